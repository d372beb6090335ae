// Shader variants: installation with the shadow-quality fallback, and the
// editor's use lists.
#include "Common/Render/Shading/xShaderVariant.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Windows/xRenderSettings.h"

#include <set>
#include <string>

// Ties a shader and a variant key to a GPU program, and manages the files that record which keys
// are in use. Request takes a dynamic resource from the library, fills in key and shader under the
// lock, and lets Unlock install it through the render module. When that fails, Unlock lowers the
// shadow quality in the key step by step before giving up. The use lists are separate from this:
// each entry is a file whose name carries shader and key, so listing and copying work on names
// alone.
xREGISTER_CLASS(xCShaderVariant);

namespace
{
// The lowest four bits of the key's low part; Unlock retries only while at least one of them is
// set.
constexpr xUInt32 c_u32ShadowBits = 0xFu;

// The use folder under the resource root, ending with "/".
xCTString<char> _ShaderUseFolder()
{
    xCTString<char> sFolder(g_sArchiveManagerResourceRootDirectory);
    // With an empty root no separator is added, so the folder stays relative instead of starting
    // at "/".
    if (!sFolder.IsEmpty())
        xFilePath::AddEndingSeparatorIfNone(sFolder);
    sFolder.AddStr(xCTStr<char>(xCShaderVariant::c_szShaderUseFolder));
    return sFolder;
}

// A key text: decimal digits only (the number reader alone would take
// "abc" for 0), within 64 bits.
bool _ParseKey(xCTStr<char> const& text, unsigned long long& key)
{
    if (text.IsEmpty())
        return false;
    for (unsigned i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // The view may end inside a longer text, as a key followed by the file extension does, so the
    // number reader gets a terminated copy.
    xCTString<char> const sText(text);
    xBool bOk = false;
    key = xStrToUInt64(sText.Sz(), bOk);
    return bOk;
}
// A variant without a program leaves what draws with it unseen: said once
// per shader, with the key and the setting that chose its source.
void _LogInstallFailure(xCShaderVariant const& variant)
{
    xCShader const* const pShader = variant.GetShader();
    if (!pShader)
        return;
    static std::set<std::string> s_oLogged;
    std::string const sShader(pShader->GetStreamId().Sz());
    // The set holds stream ids without keys, so a second failing key of the same shader is not
    // logged.
    if (!s_oLogged.insert(sShader).second)
        return;
    bool const bCooked = xCRenderSettings::Get().m_bCookedVariantsEnabled;
    xLog(xSLogLevel::Error, "xShaderVariant",
         "the shader %s has no program for the variant key %llu (EnableCookedVariants=%d: %s)", sShader.c_str(),
         variant.GetKey().GetProgramUid(), bCooked ? 1 : 0,
         bCooked ? "its cooked variant files are missing or do not build" : "its GLSL sources do not build");
}
} // namespace

void xCShaderVariant::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("xCShaderVariant"_xs);
    xMETA_GETTER_PROPERTY(oClass, 0x02645D2C, UiGetParams).SetLabel("Params"_xs);
    // Programs go with the GPU context: uninstalled when it is lost.
    g_oShaderVariantLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
}

xCShaderVariant::xCShaderVariant() : m_oKey(xCShaderCompileParam::Default), m_pShader(nullptr) {}

xCShaderVariant::~xCShaderVariant() = default;

xCTResourcePtr<xCShaderVariant> xCShaderVariant::Request(xCShader& shader, xCShaderCompileParam const& key)
{
    xCTResourcePtr<xCShaderVariant> pVariant;
    g_oShaderVariantLibrary._RequestResource(c_rrDynamicResourceRef, xCRscRequest::Default, pVariant.GrabBaseHandle(),
                                             nullptr);
    // The caller gets the empty handle and has to test it.
    if (pVariant.IsNull())
        return pVariant;
    pVariant->Lock();
    pVariant->m_oKey = key;
    // A plain pointer: the variant does not keep the shader alive. Key and shader must both be set
    // before Unlock, which installs with them.
    pVariant->m_pShader = &shader;
    pVariant->Unlock();
    return pVariant;
}

void xCShaderVariant::Unlock()
{
    // A variant that is not installed is only unlocked; no program is built for it here.
    if (!IsInstalled())
    {
        xIResource::Unlock();
        return;
    }
    for (;;)
    {
        if (InstallResource())
        {
            xIResource::Unlock();
            return;
        }
        // A key of quality 2 is tried at 2, 1 and 0 as long as its shadow bits stay set. The loop
        // ends because each retry lowers the quality by one and zero stops it.
        unsigned const uQuality = m_oKey.GetShadowQuality();
        if ((m_oKey.GetLow() & c_u32ShadowBits) == 0 || uQuality == 0)
            break;
        // The lowered quality stays in the key, so GetKey tells which program was really built.
        m_oKey.SetShadowQuality(uQuality - 1);
    }
    // No program: the variant must not count as installed, or batches would
    // draw with it.
    _LogInstallFailure(*this);
    SetInstalled(false);
    xIResource::LoadDefault();
}

bool xCShaderVariant::ReinstallAfterHardwareContextRestored()
{
    // One attempt with the current key, which already carries any quality lowered by Unlock; there
    // is no further fallback here.
    if (!InstallResource())
    {
        _LogInstallFailure(*this);
        return false;
    }
    return xIResource::ReinstallAfterHardwareContextRestored();
}

bool xCShaderVariant::Install()
{
    // Success without a shader lets a variant count as installed before it is given one, which
    // Unlock requires before it will build a program.
    if (!m_pShader)
        return true;
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->InstallShaderVariant(*this);
}

bool xCShaderVariant::Uninstall()
{
    if (!m_pShader)
        return true;
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    // Without a render module there is nothing to remove the program from, so this succeeds,
    // whereas Install fails in that case.
    return !pModule || pModule->UninstallShaderVariant(*this);
}

bool xCShaderVariant::LoadFromEntry() { return true; }
void xCShaderVariant::LoadDefault() { xIResource::LoadDefault(); }
void xCShaderVariant::Unload() { xIResource::Unload(); }
bool xCShaderVariant::UsesCooking() const { return xCRenderSettings::Get().m_bCookedVariantsEnabled; }
bool xCShaderVariant::LoadFromCooking(xCTStr<char> const&) { return true; }

void xCShaderVariant::GetShaderUseVariants(xCTStr<char> const& shaderPath, xCTVector<unsigned long long>& keys)
{
    // Device folders list with "*" only: the "<name>~*" pattern is applied here.
    xCTString<char> sPrefix = xFilePath::GetFileNameWithoutAllExtensions(shaderPath);
    // The "~" closes the name, so "Water" does not also match "WaterDeep~5.ShaderUse".
    sPrefix.AddChar('~');
    xCDirectoryContent oContent;
    xGetDirectoryFiles(_ShaderUseFolder(), oContent, "*"_xs, false);
    xCTStr<char> const sExtension(c_szShaderUseExtension);
    for (xSDirectoryContentEntry const& oEntry : oContent)
    {
        xCTStr<char> const sName(oEntry.m_sName);
        bool const bPrefixed =
            sName.GetLength() > sPrefix.GetLength() && xCTStr<char>(sName.Sz(), sPrefix.GetLength()).Equals(sPrefix);
        if (!bPrefixed || !sName.EndsWith(sExtension))
            continue;
        xCTStr<char> const sAfter = sName.FindLast('~');
        // For "Water~12.ShaderUse" the tail is "~12.ShaderUse", 13 characters; less the "~" and
        // the 10 of the extension, 2 remain: "12". The extension holds no "~", so the length
        // cannot drop below zero.
        xCTStr<char> const sKey(sAfter.Sz() + 1, sAfter.GetLength() - 1 - sExtension.GetLength());
        unsigned long long u64Key = 0;
        // Keys are appended; what the caller's vector already holds stays.
        if (_ParseKey(sKey, u64Key))
            keys.AddCopy(u64Key);
        else
            xLog(xSLogLevel::Warn, "xShaderVariant", "use list entry %s skipped: no key", sName.Sz());
    }
}

void xCShaderVariant::ShaderVariantsUseCopy(xCTStr<char> const& sourcePath, xCTStr<char> const& destinationName)
{
    xCTVector<unsigned long long> vKeys;
    GetShaderUseVariants(sourcePath, vKeys);
    xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance();
    bool const bAddNormal = pCommandLine && pCommandLine->Has("-copyshaderaddnormal"_xs);
    xCTString<char> const sFolder = _ShaderUseFolder();
    for (unsigned long long u64Key : vKeys)
    {
        // Two keys that differ only in this bit become the same here; the second then finds the
        // first one's file and is skipped.
        if (bAddNormal)
            u64Key |= xCShaderCompileParam::eNormalMap;
        xCTString<char> sPath(sFolder);
        sPath.AddStr(destinationName);
        sPath.AddPrint("~%llu", u64Key);
        sPath.AddStr(xCTStr<char>(c_szShaderUseExtension));
        if (xFile::GetFileExists(sPath.Sz()))
            continue;
        // The content is a mere placeholder, since the listing reads only file names.
        if (!xCAtomicFileWriter::WriteWholeFile(sPath, "-", 1))
            xLog(xSLogLevel::Error, "xShaderVariant", "cannot write the use list entry %s", sPath.Sz());
    }
}
