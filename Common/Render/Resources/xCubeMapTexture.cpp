// The cube-map texture resource: the "*.cmap" file, the stored form, the
// install through the render module and the handle forms.
#include "Common/Render/Resources/xCubeMapTexture.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xResourceHandleSerialize.h"

// Fills the six face handles either from the ini file, in LoadFromEntry, or from a serialized
// stream, in Serialize. Both ways go through _RequestFace, so the faces are asked for with the
// same request. Install and Uninstall then hand the whole object to the render module, and Unload
// lets the faces go. The formatting functions at the end read the same handles.
xREGISTER_CLASS(xCCubeMapTexture);
xCRscRequest const xCCubeMapTexture::c_oFaceRequest(xCTexture::eRqKeepPixels);

namespace
{
constexpr char const* c_szTag = "xCubeMapTexture";

// A face path stays inside the cube map's archive: not absolute, no "..".
bool _IsArchiveRelative(xCTStr<char> const& path)
{
    // An empty path is refused as well. The leading backslash has its own test, so "\a" is refused
    // whatever IsAbsolute makes of it.
    if (path.IsEmpty() || path[0] == '\\' || xFilePath::IsAbsolute(path))
        return false;
    // uStart is the first character of the current segment. In "a/../b" the separator at i = 4
    // closes a segment that starts at 2; it is two characters long and both are dots, so the path
    // is refused.
    unsigned uStart = 0;
    // Runs one step past the last character so that the final segment is tested too: in "a/.." it
    // is closed by i = 4, the length. The bound test inside keeps that step from reading path[i].
    for (unsigned i = 0; i <= path.GetLength(); ++i)
    {
        if (i < path.GetLength() && path[i] != '/' && path[i] != '\\')
            continue;
        // Only a segment of exactly two dots counts; "..x" has three characters and passes.
        if (i - uStart == 2 && path[uStart] == '.' && path[uStart + 1] == '.')
            return false;
        uStart = i + 1;
    }
    return true;
}

void _RequestFace(xCTResourcePtr<xCTexture>& face, xCResourceRef const& reference)
{
    face = xCTexture::Request(reference, xCCubeMapTexture::c_oFaceRequest);
}
} // namespace

void xCCubeMapTexture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("CubeMap Texture"_xs).Version(1, 0);
    xIResource::RegisterResourceFileExtensions(meta, "*.cmap"_xs);
    g_oCCubeMapTextureLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
}

xCTResourcePtr<xCCubeMapTexture> xCCubeMapTexture::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCCubeMapTexture> pCubeMap;
    g_oCCubeMapTextureLibrary._RequestResource(reference, request, pCubeMap.GrabBaseHandle(), nullptr);
    return pCubeMap;
}

bool xCCubeMapTexture::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer))
        return false;
    for (xCTResourcePtr<xCTexture>& rFace : m_apFaces)
    {
        xCResourceRef oReference;
        // A null face is written as an empty reference, so a complete save holds six entries and
        // loading can read them by position.
        if (serializer.IsSaving() && !rFace.IsNull())
            oReference = rFace->ComputeResourceRef();
        if (!oReference.Serialize(serializer, "Face"))
            return false;
        if (serializer.IsSaving())
            continue;
        // An empty entry clears the face, so a texture held before the load does not survive it.
        if (oReference.IsEmpty())
            rFace.Release();
        else
            _RequestFace(rFace, oReference);
    }
    return true;
}

bool xCCubeMapTexture::LoadFromEntry()
{
    xCArchiveEntry const& rEntry = GetArchiveEntry();
    xCConfigFile oFile;
    if (!oFile.Open(rEntry.GetFilePath()))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot open the cube map \"%s\"", rEntry.GetFilePath().Sz());
        return false;
    }
    xCTString<char> const sFolder = xFilePath::GetDirectory(GetStreamId());
    for (unsigned uFace = 0; uFace < c_uFaceCount; ++uFace)
    {
        xCTString<char> sKey;
        xStringBlindFormat(sKey, "Map{0}", uFace);
        xCTString<char> sValue;
        if (!oFile.ReadString("Maps", sKey.Sz(), sValue))
        {
            xLog(xSLogLevel::Error, c_szTag, "\"%s\": no key %s in section Maps", rEntry.GetFilePath().Sz(), sKey.Sz());
            return false;
        }
        // The value is tested alone, before the folder goes in front: in the joined path a leading
        // separator would no longer stand first.
        if (!_IsArchiveRelative(sValue))
        {
            xLog(xSLogLevel::Error, c_szTag, "\"%s\": face %s \"%s\" leaves the archive", rEntry.GetFilePath().Sz(),
                 sKey.Sz(), sValue.Sz());
            return false;
        }
        // The two strings are joined as they stand. No separator is put between them, so a folder
        // that is not empty must already end in one.
        xCTString<char> sPath(sFolder);
        sPath.AddStr(sValue);
        // The face is looked up under the cube map's own archive id, which is why the path had to
        // be relative.
        _RequestFace(m_apFaces[uFace], xCResourceRef(GetArchiveId(), sPath, nullptr));
    }
    return true;
}

bool xCCubeMapTexture::Install()
{
    // Without a render module, installing and uninstalling both report false.
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->InstallCubeMapTexture(*this);
}

bool xCCubeMapTexture::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->UninstallCubeMapTexture(*this);
}

bool xCCubeMapTexture::ReinstallAfterHardwareContextRestored()
{
    // The cube map is installed again before the base class takes its turn; the value returned is
    // the base class's.
    InstallResource();
    return xIResource::ReinstallAfterHardwareContextRestored();
}

void xCCubeMapTexture::Unload()
{
    for (xCTResourcePtr<xCTexture>& rFace : m_apFaces)
        rFace.Release();
    xIResource::Unload();
}

bool xSTSerialize<xCTResourcePtr<xCCubeMapTexture>>::Serialize(xISerializer& serializer,
                                                                xCTResourcePtr<xCCubeMapTexture>& handle,
                                                                char const* name)
{
    return xSerializeResourceHandle(serializer, handle, g_oCCubeMapTextureLibrary, name);
}

namespace
{
// One body serves both character types; the two overloads below only choose TChar.
template <class TChar>
void _FormatCubeMapHandle(xCCubeMapTexture const* cubeMap, xCTString<TChar>& out)
{
    if (!cubeMap)
    {
        out._AddStr("<null rsc ptr>"_xs);
        return;
    }
    out._AddStr("CubeMap["_xs);
    for (unsigned uFace = 0; uFace < xCCubeMapTexture::c_uFaceCount; ++uFace)
    {
        // The separator goes before each face except the first, so six faces give five commas.
        if (uFace != 0)
            out._AddStr(", "_xs);
        _xFormatTextureHandle(cubeMap->GetFace(uFace).Get(), out);
    }
    out._AddStr("]"_xs);
}
} // namespace

void _xFormatCubeMapHandle(xCCubeMapTexture const* cubeMap, xCTString<char>& out) { _FormatCubeMapHandle(cubeMap, out); }
void _xFormatCubeMapHandle(xCCubeMapTexture const* cubeMap, xCTString<wchar_t>& out)
{
    _FormatCubeMapHandle(cubeMap, out);
}
