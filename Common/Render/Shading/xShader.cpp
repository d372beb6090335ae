// The shader resource and its variant table.
#include "Common/Render/Shading/xShader.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xGlobalFunctionPriority.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Windows/xRenderSettings.h"

// Keeps the compiled forms of one shader in a table sorted by 64-bit key and ties their lifetime
// to the resource's. Lookups share one binary search: FindVariant only reads, while _GetVariant
// requests a missing variant and inserts it at its sorted place. Loading, unloading, uninstalling
// and destruction all empty the table, so variants are requested again on the next demand.
// Installing and uninstalling are passed on to the render module when there is one.
xREGISTER_CLASS(xCShader);

xCTCall1<xCShaderVariant&> xCShader::s_oVariantCookCall;

namespace
{
xCGlobalFunction const s_oShaderAdditionnalRscDependencies(&_xShaderAdditionnalRscDependencies,
                                                           xSGlobalFunctionPriority::eEditor, nullptr);
} // namespace

void _xShaderAdditionnalRscDependencies(bool) {}

void xCShader::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Shader"_xs).Icon("Editor/Icon/16-shader-graph.png"_xs);
    xIResource::RegisterResourceFileExtensions(meta, "*.px.xt;*.shader.xt;"_xs);
}

xCShader::xCShader() = default;

xCShader::~xCShader() { ClearAllVariants(); }

xCTResourcePtr<xCShader> xCShader::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCShader> pShader;
    g_oShaderLibrary._RequestResource(reference, request, pShader.GrabBaseHandle(), nullptr);
    return pShader;
}

// Halves the range [uLow, uHigh) until it closes on the first key not below the wanted one. With
// keys 0x30, 0xB0 and 0x1B0, looking for 0xB0 tests index 1, then index 0, and returns 1. A key
// above all entries returns the count, so callers must check the index before reading an entry.
unsigned xCShader::_LowerBound(unsigned long long key) const
{
    // The key as one number compares the high word first, both unsigned.
    unsigned uLow = 0, uHigh = m_voVariants.GetCount();
    xSVariantEntry const* const pEntries = m_voVariants.GetData();
    while (uLow < uHigh)
    {
        unsigned const uMiddle = (uLow + uHigh) / 2;
        if (pEntries[uMiddle].m_u64Key < key)
            uLow = uMiddle + 1;
        else
            uHigh = uMiddle;
    }
    return uLow;
}

xCShaderVariant* xCShader::FindVariant(xCShaderCompileParam const& key) const
{
    unsigned long long const u64Key = key.GetProgramUid();
    unsigned const uIndex = _LowerBound(u64Key);
    if (uIndex < m_voVariants.GetCount() && m_voVariants[uIndex].m_u64Key == u64Key)
        return m_voVariants[uIndex].m_pVariant.Get();
    // Null therefore means either that the key has no entry or that its entry holds an empty
    // handle.
    return nullptr;
}

// The entry is filed under the key asked for, even when the default key was compiled in its place,
// so asking again finds it without a new request. The returned reference points into the table:
// copy the handle before anything inserts, removes or clears.
xCTResourcePtr<xCShaderVariant>& xCShader::_GetVariant(xCShaderCompileParam const& key)
{
    unsigned long long const u64Key = key.GetProgramUid();
    unsigned const uIndex = _LowerBound(u64Key);
    if (uIndex < m_voVariants.GetCount() && m_voVariants[uIndex].m_u64Key == u64Key)
        return m_voVariants[uIndex].m_pVariant;
    // Only a shader found in an archive has a source to compile keys from.
    xCShaderCompileParam const& oCompiled = _GetEntry() ? key : xCShaderCompileParam::Default;
    xCTResourcePtr<xCShaderVariant> pVariant = xCShaderVariant::Request(*this, oCompiled);
    // The request may have changed nothing here, but look the place up again
    // rather than trust an index taken before it.
    unsigned const uPlace = _LowerBound(u64Key);
    // Inserting at the lower bound is what keeps the table sorted, which every binary search here
    // depends on.
    xSVariantEntry& oEntry = m_voVariants.Insert(uPlace);
    oEntry.m_u64Key = u64Key;
    oEntry.m_pVariant = pVariant;
    return oEntry.m_pVariant;
}

void xCShader::ClearAllVariants()
{
    // Releasing a handle may reach the library: empty the table first.
    xCTVector<xSVariantEntry> voVariants;
    voVariants.TransferFrom(m_voVariants);
    voVariants.Clear();
}

void xCShader::ReleaseVariant(xCShaderCompileParam const& key)
{
    unsigned long long const u64Key = key.GetProgramUid();
    unsigned const uIndex = _LowerBound(u64Key);
    if (uIndex >= m_voVariants.GetCount() || m_voVariants[uIndex].m_u64Key != u64Key)
        return;
    // Releasing the handle may reach the library: out of the table first.
    xCTResourcePtr<xCShaderVariant> pVariant = m_voVariants[uIndex].m_pVariant;
    m_voVariants.Remove(uIndex);
}

void xCShader::SetAllVariantModified()
{
    for (xSVariantEntry& oEntry : m_voVariants)
        if (xCShaderVariant* const pVariant = oEntry.m_pVariant.Get())
            pVariant->GrabUniforms().SetAllModified();
}

void xCShader::Unlock()
{
    // An installed shader is installed again while still locked; the base class unlocks it last.
    if (IsInstalled())
        InstallResource();
    xIResource::Unlock();
}

void xCShader::GetDependantResources(xCTVector<xCResourceRef>& references) { xIResource::GetDependantResources(references); }

bool xCShader::Install()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    // Without a render module there is nothing to install into, and that counts as success.
    return !pModule || pModule->InstallShader(*this);
}

bool xCShader::Uninstall()
{
    // The variants go first, whatever the module then answers.
    ClearAllVariants();
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->UninstallShader(*this);
}

bool xCShader::LoadFromEntry()
{
    // Variants requested before a reload must not outlive it, or _GetVariant would keep returning
    // them.
    ClearAllVariants();
    return true;
}

void xCShader::LoadDefault() { xIResource::LoadDefault(); }

void xCShader::Unload()
{
    ClearAllVariants();
    xIResource::Unload();
}

bool xCShader::UsesCooking() const { return xCRenderSettings::Get().m_bCookedVariantsEnabled; }

bool xCShader::LoadFromCooking(xCTStr<char> const&) { return true; }
