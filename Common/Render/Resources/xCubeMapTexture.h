// The cube-map texture resource: six face textures, +X, -X, +Y, -Y, +Z, -Z
// (the order in which the back end uploads them), described by an ini file
// "*.cmap" whose section "Maps" names the faces "Map0" to "Map5" relative to
// the file's folder.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Render/Resources/xTexture.h"

class xCMetaClass;

class xCCubeMapTexture : public xIResource
{
    xMETA_CLASS(xCCubeMapTexture, xIResource, 0x0CB8F782u);

public:
    static constexpr unsigned int c_uFaceCount = 6;
    // The request of the faces: their main-memory pixels are kept for the cube upload.
    static xCRscRequest const c_oFaceRequest;

    static void StaticConstructor(xCMetaClass& meta);

    static xCTResourcePtr<xCCubeMapTexture> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // Six face references after the resource base, face 0 first.
    bool Serialize(xISerializer& serializer) override;
    bool ReinstallAfterHardwareContextRestored() override;
    bool Install() override;
    bool Uninstall() override;
    // Reads the "*.cmap" file: false when it cannot be opened, a key is
    // missing or a face path leaves the cube map's archive (faces read so
    // far stay).
    bool LoadFromEntry() override;
    void Unload() override;
    bool UsesCooking() const override { return true; }

    xCTResourcePtr<xCTexture> const& GetFace(unsigned face) const { return m_apFaces[face]; }
    void SetFace(unsigned face, xCTResourcePtr<xCTexture> const& texture) { m_apFaces[face] = texture; }

    xCTResourcePtr<xCTexture> m_apFaces[c_uFaceCount];
};

extern xCTLibrary<xCCubeMapTexture> g_oCCubeMapTextureLibrary;

// The handle is stored as its resource reference.
template <>
struct xSTSerialize<xCTResourcePtr<xCCubeMapTexture>>
{
    static bool Serialize(xISerializer& serializer, xCTResourcePtr<xCCubeMapTexture>& handle, char const* name);
};

// "CubeMap[<face 0>, ..., <face 5>]", each face as a texture handle prints;
// "<null rsc ptr>" for a null handle.
void _xFormatCubeMapHandle(xCCubeMapTexture const* cubeMap, xCTString<char>& out);
void _xFormatCubeMapHandle(xCCubeMapTexture const* cubeMap, xCTString<wchar_t>& out);

template <class TChar>
struct xSTStringFormat<xCTResourcePtr<xCCubeMapTexture>, TChar>
{
    static void Format(xCTResourcePtr<xCCubeMapTexture> const& handle, xCTString<TChar>& out, xITypeFormatParam&)
    {
        _xFormatCubeMapHandle(handle.Get(), out);
    }
};
