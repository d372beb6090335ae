// The material resource: its stored form with the repairs of older files,
// its setters and change flags, clones and the forced render pass.
#include "Common/Render/Shading/xMaterial.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

// Loads, saves, edits and clones materials. Serialize chooses fields by the stored minor version,
// mends values from older files and at the end requests the shader its reference names. Setters
// such as SetAlphaMode raise a change flag when the value differs; Lock clears the flags and
// Unlock reinstalls an installed material through the render module, so edits belong between the
// two. Clear drops the shader, its reference and the parameters together, for LoadDefault and
// Unload alike. The forced render pass is found by name on demand and cached against the
// pipeline's stamp.
xREGISTER_CLASS(xCMaterial);

xCShaderParamSetEx xCMaterial::ms_oGlobalParams;

namespace
{
// A repaired shader path that a stored reference could not hold (a ".." in
// it, a drive, a rooted path) gives the default shader, as it would on the
// next load of the saved material.
void xSetRepairedShaderRef(xCResourceRef& reference, xCTStr<char> const& archive, xCTStr<char> const& path)
{
    // The archive is checked as well as the path, since the repair in Serialize passes on the
    // archive name read from the file.
    if (xCResourceRef::IsUnsafePath(path) || xCResourceRef::IsUnsafePath(archive))
    {
        xLog(xSLogLevel::Error, "xMaterial", "the shader path %s is not a reference a material can keep: the default shader",
             xCTString<char>(path).Sz());
        reference.Set(c_sShaderArchive, "u_Diffuse.px.xt"_xs, xTGetMetaClassOf<xCShader>());
        return;
    }
    reference.Set(archive, path, xTGetMetaClassOf<xCShader>());
}
} // namespace

namespace
{
char const c_szTag[] = "xMaterial";
// Old files: the slots of textures before parameter sets held them.
constexpr unsigned c_uOldTextureSlots = 8;

// An unsigned field that holds an enumeration.
template <class TEnum>
bool _SerializeEnum(xISerializer& serializer, TEnum& value, char const* name)
{
    // The number read is cast without a range check, so a bad value gets through here;
    // _RepairLoadedValues deals with alpha mode and face culling afterwards. A failed read leaves
    // the value unchanged.
    unsigned int uValue = unsigned(value);
    if (!serializer.Serialize(uValue, name))
        return false;
    value = TEnum(uValue);
    return true;
}

// Text without the tail stays as it is, so callers can try several tails in a row.
void _CutEnd(xCTString<char>& text, xCTStr<char> const& tail)
{
    text.ReplaceEndIfIs(tail, xCTStr<char>());
}
} // namespace

void xCMaterial::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Material"_xs).Version(1, c_uVersionMinor).Icon(xIcons::Material);
    xIResource::RegisterResourceFileExtensions(meta, "*.mat.xt"_xs);
    xMETA_GETTER_PROPERTY(oClass, 0x02645CBD, UiGetShader).SetLabel("Shader"_xs);
    // The two multipliers are edited through UiSet methods, whose Lock and Unlock reinstall an
    // installed material.
    auto& rExponent = xMETA_PROPERTY(oClass, 0x015D53AD, GetSpecExponentMul, UiSetSpecExponentMul);
    rExponent.SetLabel("Spec exp multiplier"_xs);
    rExponent.SetUnit(xCUnit::Percent);
    auto& rIntensity = xMETA_PROPERTY(oClass, 0x015D53B7, GetSpecIntensityMul, UiSetSpecIntensityMul);
    rIntensity.SetLabel("Spec intensity multiplier"_xs);
    rIntensity.SetUnit(xCUnit::Percent);
    xMETA_ATTRIBUTE(oClass, 0x0665F0A3, m_bUsesTbnInput);
    xMETA_ATTRIBUTE(oClass, 0x079BFFF1, m_bUsesVertexColor);
}

// The grid starts at one cell because a zero on either side would be a division by zero for
// particle quads.
xCMaterial::xCMaterial() : m_u2UvGridSize(1, 1), m_oShaderRef(xTGetMetaClassOf<xCShader>()) {}

xCMaterial::~xCMaterial() = default;

xCTResourcePtr<xCMaterial> xCMaterial::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCMaterial> pMaterial;
    g_oMaterialLibrary._RequestResource(reference, request, pMaterial.GrabBaseHandle(), nullptr);
    return pMaterial;
}

// The clone is a separate resource requested under the dynamic reference, then filled with the
// source's values. When the source is missing, the clone comes back without copied values; when
// the copy fails, the error is logged and the clone is still returned.
xCTResourcePtr<xCMaterial> xCMaterial::RequestClone(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCMaterial> pSource = Request(reference, request);
    xCTResourcePtr<xCMaterial> pClone;
    g_oMaterialLibrary._RequestResource(c_rrDynamicResourceRef, request, pClone.GrabBaseHandle(), nullptr);
    if (pSource && pClone && !xISerializable::CopyValues(*pClone, *pSource))
        xLog(xSLogLevel::Error, c_szTag, "the clone of %s did not take every value", pSource->GetStreamId().Sz());
    return pClone;
}

void xCMaterial::_ReInstanciateAllMaterials() { g_oMaterialLibrary.ReloadAll(); }

xCTStr<char> xCMaterial::GetAlphaModeLabel(xUInt32 mode)
{
    switch (mode)
    {
    case AlphaMode::Binary:
        return "Binary"_xs;
    case AlphaMode::Blend:
        return "Blend"_xs;
    case AlphaMode::Additive:
        return "Additive"_xs;
    default:
        return "Opaque"_xs;
    }
}

xCTStr<char> xCMaterial::GetTexCoordModeLabel(xUInt32 mode)
{
    switch (mode)
    {
    case TexCoordMode::Mesh:
        return "Mesh"_xs;
    case TexCoordMode::Screen:
        return "Screen"_xs;
    default:
        return "None"_xs;
    }
}

// ---------------------------------------------------------------------------
// Stored form.

bool xCMaterial::_SerializeOldFields(xISerializer& serializer, xUInt32 minor, xCTString<char>& oldPixelShader)
{
    // Fields that no longer exist are read into locals and discarded, so that the fields after
    // them are read from the right place. The pixel shader name and the shadow flag survive: the
    // first goes to _RepairShaderRef, the second into m_oCastsShadows.
    if (minor <= 5)
    {
        xCTString<char> sVertexShader;
        if (!serializer.Serialize(oldPixelShader, "PixelShader") || !serializer.Serialize(sVertexShader, "VertexShader"))
            return false;
    }
    if (minor <= 16)
    {
        xCColor oColor;
        if (!xSTSerialize<xCColor>::Serialize(serializer, oColor, "Color"))
            return false;
    }
    if (minor <= 6)
    {
        bool bCastsShadows = false;
        if (!serializer.Serialize(bCastsShadows, "CastsShadows"))
            return false;
        m_oCastsShadows = xCTriBool(bCastsShadows ? xCTriBool::True : xCTriBool::False);
    }
    if (minor <= 16)
    {
        bool abDropped[2] = {false, false};
        if (!serializer.Serialize(abDropped[0], "Old0") || !serializer.Serialize(abDropped[1], "Old1"))
            return false;
        // Minor 0 stored one texture slot, minors 1 to 16 eight.
        unsigned const uSlots = minor == 0 ? 1 : c_uOldTextureSlots;
        for (unsigned i = 0; i < uSlots; ++i)
        {
            bool bPresent = false;
            if (!serializer.Serialize(bPresent, "TexturePresent"))
                return false;
            // A reference follows the flag only when the flag is true; reading one for an empty
            // slot would consume the next field.
            xCResourceRef oTexture;
            if (bPresent && !oTexture.Serialize(serializer, "Texture"))
                return false;
        }
    }
    return true;
}

void xCMaterial::_RepairShaderRef(xUInt32 minor, xCTString<char>& oldPixelShader)
{
    // Reduces a stored file name to its base: "u_Skin.gl.px" becomes "u_Skin", to which ".px.xt"
    // is added below. A name without a dot has nothing to cut.
    if (!oldPixelShader.FindFirst('.').IsEmpty())
    {
        _CutEnd(oldPixelShader, ".gl.vx"_xs);
        _CutEnd(oldPixelShader, ".gl.px"_xs);
    }
    if (oldPixelShader.IsEmpty())
        oldPixelShader = "u_Diffuse"_xs;
    // From minor 6 on the file holds a shader reference, which Serialize reads later, so the old
    // name matters only up to minor 5.
    if (minor > 5)
        return;
    // The shader held so far belongs to the former reference. Serialize requests the new one once
    // all fields are read.
    m_pShader.Release();
    xCTString<char> sPath(oldPixelShader);
    sPath.AddStr(".px.xt"_xs);
    xSetRepairedShaderRef(m_oShaderRef, c_sShaderArchive, sPath);
}

void xCMaterial::_RepairLoadedValues()
{
    if (m_eAlphaMode == 3)
        m_eAlphaMode = AlphaMode::Opaque;
    // The cast turns a negative value into a large one, so a single comparison covers both ends of
    // the range.
    if (unsigned(m_eFaceCulling) > xSFaceCulling::eBack)
    {
        xLog(xSLogLevel::Error, c_szTag, "face culling %u is none of 0, 1, 2: culling back faces", unsigned(m_eFaceCulling));
        m_eFaceCulling = xSFaceCulling::eBack;
    }
    // Particle quads divide the texture by the grid.
    if (m_u2UvGridSize.m_uX == 0 || m_u2UvGridSize.m_uY == 0)
    {
        xLog(xSLogLevel::Error, c_szTag, "UV grid %u x %u has no cell: 1 x 1", m_u2UvGridSize.m_uX, m_u2UvGridSize.m_uY);
        m_u2UvGridSize = xCUInt2(1, 1);
    }
}

bool xCMaterial::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving uses the current version, so every field tested with >= below is a candidate for
    // writing; loading follows the minor number recorded for this class. A new field needs a
    // higher minor and its own test, placed where it is stored, or existing files would be read
    // out of step.
    xUInt32 const u32Minor = bSaving ? c_uVersionMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();

    if (!_SerializeEnum(serializer, m_eAlphaMode, "AlphaMode"))
        return false;
    if (!bSaving && m_eAlphaMode == 3)
        m_eAlphaMode = AlphaMode::Opaque;

    xCTString<char> sOldPixelShader;
    // The old fields lie between the alpha mode and the parameters and are only read, never
    // written.
    if (!bSaving)
    {
        if (!_SerializeOldFields(serializer, u32Minor, sOldPixelShader))
            return false;
        _RepairShaderRef(u32Minor, sOldPixelShader);
    }
    if (u32Minor >= 3 && !serializer.Serialize(static_cast<xISerializable&>(m_oParams), "Params"))
        return false;
    if (u32Minor >= 4 && (!serializer.Serialize(m_fSpecExponentMul, "SpecExponentMul") ||
                          !serializer.Serialize(m_fSpecIntensityMul, "SpecIntensityMul")))
        return false;
    // Minors 5 and 6 stored this as a plain bool, which becomes True or False here. From minor 7
    // it is stored as a three-state value, after the shader reference.
    if (!bSaving && (u32Minor == 5 || u32Minor == 6))
    {
        bool bReceives = false;
        if (!serializer.Serialize(bReceives, "ReceivesShadow"))
            return false;
        m_oReceivesShadow = xCTriBool(bReceives ? xCTriBool::True : xCTriBool::False);
    }
    // For a file of minor 5 or less nothing is read here, and the reference set by
    // _RepairShaderRef stands.
    if (u32Minor >= 6 && !m_oShaderRef.Serialize(serializer, "Shader"))
        return false;
    if (!bSaving)
    {
        if (!m_oShaderRef.IsEmpty())
        {
            if (!m_oShaderRef.GetPath().EndsWith(".px.xt"_xs))
            {
                xCTString<char> sPath(m_oShaderRef.GetPath());
                // The tails are tried twice because a path can carry both, in either order:
                // "u_Skin.px.vx" loses ".vx", then ".px", and "u_Skin.vx.px" loses ".px", then
                // ".vx" in the second round. Both end as "u_Skin.px.xt".
                for (xCTStr<char> const& sTail : {".vx"_xs, ".px"_xs, ".vx"_xs, ".px"_xs})
                    _CutEnd(sPath, sTail);
                sPath.AddStr(".px.xt"_xs);
                // The archive name is copied because the call rewrites the reference it is taken
                // from.
                xSetRepairedShaderRef(m_oShaderRef, xCTString<char>(m_oShaderRef.GetArchiveName()), sPath);
            }
        }
        else
            m_oShaderRef.Set(c_sShaderArchive, "u_Diffuse.px.xt"_xs, xTGetMetaClassOf<xCShader>());
    }
    if (u32Minor >= 7 &&
        (!m_oCastsShadows.Serialize(serializer, "CastsShadows") || !m_oReceivesShadow.Serialize(serializer, "ReceivesShadow")))
        return false;
    if (u32Minor >= 8 && !serializer.Serialize(m_bUsesTbnInput, "UsesTbnInput"))
        return false;
    if (u32Minor >= 9 && !_SerializeEnum(serializer, m_eFaceCulling, "FaceCulling"))
        return false;
    if (u32Minor >= 10)
    {
        if (!serializer.Serialize(m_sForceRenderPassName, "ForceRenderPass"))
            return false;
        // The cached pass was found under the previous name, so the next GetForceRenderPass has to
        // search again.
        if (!bSaving)
            m_pForcedPass = nullptr;
    }
    if (u32Minor >= 11 && !serializer.Serialize(m_bSelfIlluminated, "SelfIlluminated"))
        return false;
    if (u32Minor >= 12)
        for (unsigned i = 0; i < c_uTexCoordChannels; ++i)
            if (!_SerializeEnum(serializer, m_aeTexCoordModes[i], "TexCoordMode"))
                return false;
    if (u32Minor >= 13 && !serializer.Serialize(m_bUsesVertexColor, "UsesVertexColor"))
        return false;
    if (u32Minor >= 14 && !m_u2UvGridSize.Serialize(serializer, "UvGridSize"))
        return false;
    if (u32Minor >= 15 && !serializer.Serialize(m_bWireframe, "Wireframe"))
        return false;
    if (u32Minor >= 16 && !serializer.Serialize(m_bFogAllowed, "FogAllowed"))
        return false;
    if (!bSaving)
        _RepairLoadedValues();
    // Requested only now, when the reference has its final, repaired form. An empty reference
    // requests nothing.
    if (!m_oShaderRef.IsEmpty())
        _RequestShader();
    return true;
}

void xCMaterial::_RequestShader() { m_pShader = xCShader::Request(m_oShaderRef, xCRscRequest::Default); }

bool xCMaterial::LoadFromEntry()
{
    // On a reload the former shader and parameters go before the file is read. If opening or
    // parsing then fails, they are not restored, and the caller learns of it through the false
    // result.
    m_pShader.Release();
    m_oParams.Clear();
    xCTString<char> sPath;
    xCArchiveManager::GetEntryFilePath(GetArchiveEntry(), sPath);
    xCTextLoader oLoader;
    if (!oLoader.Open(sPath))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot open the material %s", sPath.Sz());
        return false;
    }
    if (!oLoader.ProcessObjectAndPointers(*this, "Material"))
    {
        xLog(xSLogLevel::Error, c_szTag, "the material %s did not load: %s", sPath.Sz(), oLoader.GetLastError().Sz());
        return false;
    }
    oLoader.Close();
    return true;
}

bool xCMaterial::LoadFromCooking(xCTStr<char> const& path) { return xISerializable::LoadContentFromFile(*this, path, true); }

void xCMaterial::LoadDefault()
{
    xIResource::LoadDefault();
    // A failed load may have left part of a file's values.
    Clear();
    // The shader and its colour have to be set after Clear, which would empty both the reference
    // and the parameters.
    SetShaderName("u_EmissiveColor"_xs);
    m_oParams.AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(xColors::Purple.m_fR, xColors::Purple.m_fG,
                                                                xColors::Purple.m_fB, xColors::Purple.m_fA));
    SetCastsShadows(xCTriBool(xCTriBool::False));
    SetReceivesShadow(xCTriBool(xCTriBool::False));
}

void xCMaterial::Clear()
{
    m_pShader.Release();
    m_oShaderRef = xCResourceRef(xTGetMetaClassOf<xCShader>());
    m_oParams.Clear();
}

void xCMaterial::Unload()
{
    Clear();
    xIResource::Unload();
}

// ---------------------------------------------------------------------------
// Locks, install.

void xCMaterial::Lock()
{
    xIResource::Lock();
    // Starts a new round of edits: the flags standing at Unlock are those raised since this point.
    m_u32ChangeFlags = 0;
}

// Sets every bit, so that each field counts as changed until the next Lock clears the flags.
void xCMaterial::InvalidateAllLockFlags() { m_u32ChangeFlags = 0xFFFFFFFFu; }

void xCMaterial::Unlock()
{
    // Reinstalls while the resource is still locked, before the base class ends the lock. A
    // material not yet installed has nothing to refresh.
    if (IsInstalled())
        InstallResource();
    xIResource::Unlock();
}

bool xCMaterial::Install()
{
    // Without a render module there is nothing to install into, and that counts as success;
    // Uninstall follows the same rule.
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->InstallMaterial(*this);
}

bool xCMaterial::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->UninstallMaterial(*this);
}

void xCMaterial::GetDependantResources(xCTVector<xCResourceRef>& references)
{
    xIResource::GetDependantResources(references);
    if (m_pShader)
        m_pShader->GetDependantResources(references);
    // Parameters of other types, and texture parameters with no texture set, add nothing to the
    // list.
    for (xIShaderParam* pParam : m_oParams.UiGetParams())
        if (auto* const pTexture = dynamic_cast<xCTextureShaderParam*>(pParam); pTexture && pTexture->GetValue())
            pTexture->GetValue()->GetDependantResources(references);
}

// ---------------------------------------------------------------------------
// Setters.

xCMaterial& xCMaterial::SetFaceCulling(xSFaceCulling::EType culling)
{
    if (culling != m_eFaceCulling)
    {
        m_eFaceCulling = culling;
        m_u32ChangeFlags |= eFaceCullingChanged;
    }
    return *this;
}

xCMaterial& xCMaterial::SetAlphaMode(AlphaMode::Type mode)
{
    if (mode != m_eAlphaMode)
    {
        m_eAlphaMode = mode;
        m_u32ChangeFlags |= eAlphaModeChanged;
    }
    return *this;
}

xCMaterial& xCMaterial::SetTexCoordMode(TexCoordMode::Type mode, unsigned channel)
{
    // The channel is checked before it indexes the array; one out of range is reported and changes
    // nothing.
    if (channel >= c_uTexCoordChannels)
    {
        xASSERT_UINT_GT(c_uTexCoordChannels, channel);
        return *this;
    }
    if (mode != m_aeTexCoordModes[channel])
    {
        m_aeTexCoordModes[channel] = mode;
        m_u32ChangeFlags |= eTexCoordModeChanged;
    }
    return *this;
}

xCMaterial& xCMaterial::SetCastsShadows(xCTriBool value)
{
    if (!(value == m_oCastsShadows))
    {
        m_oCastsShadows = value;
        m_u32ChangeFlags |= eCastsShadowsChanged;
    }
    return *this;
}

xCMaterial& xCMaterial::SetReceivesShadow(xCTriBool value)
{
    if (!(value == m_oReceivesShadow))
    {
        m_oReceivesShadow = value;
        m_u32ChangeFlags |= eReceivesShadowChanged;
    }
    return *this;
}

void xCMaterial::SetShaderRef(xCResourceRef const& reference)
{
    // Setting the same reference again keeps the shader and the parameter values. A real change
    // discards every parameter, so values for the new shader must be set after this call.
    if (reference == m_oShaderRef && reference.IsEmpty() == m_oShaderRef.IsEmpty())
        return;
    m_pShader.Release();
    m_oParams.Clear();
    m_oShaderRef = reference;
    m_oShaderRef.SetResourceClass(xTGetMetaClassOf<xCShader>());
    if (!m_oShaderRef.IsEmpty())
        _RequestShader();
}

void xCMaterial::SetShaderName(xCTStr<char> const& name)
{
    xCTString<char> sFile;
    // The render module decides which file answers to the name. Without a module the file is the
    // name with the usual ending: "u_Diffuse" gives "u_Diffuse.px.xt".
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        pModule->RequestShaderFile(name, sFile);
    else
    {
        sFile = name;
        sFile.AddStr(".px.xt"_xs);
    }
    m_oShaderRef.Set(c_sShaderArchive, sFile, xTGetMetaClassOf<xCShader>());
    // Unlike SetShaderRef, this keeps the parameters, and it requests the shader and raises the
    // flag even when the name is the same as before.
    _RequestShader();
    m_u32ChangeFlags |= eShaderChanged;
}

void xCMaterial::UiSetSpecExponentMul(float value)
{
    // The pair around the assignment makes an installed material install again with the new value,
    // so callers need no lock of their own.
    Lock();
    m_fSpecExponentMul = value;
    Unlock();
}

void xCMaterial::UiSetSpecIntensityMul(float value)
{
    Lock();
    m_fSpecIntensityMul = value;
    Unlock();
}

void xCMaterial::UiSetFaceCulling(int culling)
{
    // The range is checked on the int, before the cast, so no number outside the enumeration
    // reaches the field.
    if (culling < 0 || culling > 2)
    {
        xASSERT_UINT_GT(3u, unsigned(culling));
        return;
    }
    m_eFaceCulling = xSFaceCulling::EType(culling);
}

// ---------------------------------------------------------------------------
// Shader queries, forced pass, textures.

bool xCMaterial::IsParameterPresentInShader(xCGfxId const& id, xCShaderCompileParam const& key) const
{
    if (!m_pShader)
        return false;
    // A variant made only to answer goes again: its program would stay for nothing.
    bool const bMade = !m_pShader->FindVariant(key);
    // GetVariant may create the variant, so the check for an existing one has to come before it.
    // The answer is stored in bPresent before the release, after which pVariant must not be used.
    xCShaderVariant const* const pVariant = m_pShader->GetVariant(key).Get();
    bool const bPresent = pVariant && pVariant->UiGetParams()._FindParam(id) != nullptr;
    if (bMade)
        m_pShader->ReleaseVariant(key);
    return bPresent;
}

xCArchiveEntry* xCMaterial::GetShaderEntry() const { return m_pShader ? m_pShader->_GetEntry() : nullptr; }

xCRenderPass* xCMaterial::GetForceRenderPass(xCRenderPipeline const& pipeline)
{
    // An empty name means that no pass is forced, and the pipeline is not searched.
    if (m_sForceRenderPassName.IsEmpty())
        return nullptr;
    // A pass found in another pipeline, or before the pipeline's layers
    // changed, may be gone: the stamp tells.
    if (m_pForcedPass && m_u32ForcedPassStamp == pipeline.GetStamp())
        return m_pForcedPass;
    // A pass that is not found is stored as null, which the test above does not accept as cached,
    // so the search is repeated on each call until the pass exists.
    m_pForcedPass = pipeline.FindRenderPassByName(m_sForceRenderPassName);
    m_u32ForcedPassStamp = pipeline.GetStamp();
    return m_pForcedPass;
}

int xCMaterial::SetForceRenderPassName(xCTStr<char> const& name)
{
    // Returns 1 when the name is already set, which keeps the cached pass, and 0 when a new name
    // was stored and the cache dropped.
    if (m_sForceRenderPassName.Equals(name))
        return 1;
    m_sForceRenderPassName = name;
    m_pForcedPass = nullptr;
    return 0;
}

void xCMaterial::SetAllTextureClampModeEdge()
{
    for (xIShaderParam* pParam : m_oParams.UiGetParams())
    {
        auto* const pTextureParam = dynamic_cast<xCTextureShaderParam*>(pParam);
        xCTexture* const pTexture = pTextureParam ? pTextureParam->GetValue().Get() : nullptr;
        // Textures already clamped to the edge are passed over, which spares them a needless lock.
        if (!pTexture || pTexture->GetUvClampMode() == xSTextureUvClampMode::eClampToEdge)
            continue;
        // The lock lasts to the end of this loop step and so covers the change. The mode is set on
        // the texture itself, not on the parameter, so other users of the same texture see it too.
        xCRscLocker oLock(*pTexture);
        pTexture->SetUvClampMode(xSTextureUvClampMode::eClampToEdge);
    }
}
