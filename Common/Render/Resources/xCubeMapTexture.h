// The cube-map texture resource: six face textures, +X, -X, +Y, -Y, +Z, -Z
// (the order in which the back end uploads them).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Render/Resources/xTexture.h"

class xCMetaClass;

class xCCubeMapTexture : public xIResource
{
    xMETA_CLASS(xCCubeMapTexture, xIResource, 0x0CB8F782u);

public:
    static constexpr unsigned int c_uFaceCount = 6;

    static void StaticConstructor(xCMetaClass& meta);

    xCTResourcePtr<xCTexture> m_apFaces[c_uFaceCount];
};

extern xCTLibrary<xCCubeMapTexture> g_oCCubeMapTextureLibrary;

// The handle is stored as its resource reference.
template <>
struct xSTSerialize<xCTResourcePtr<xCCubeMapTexture>>
{
    static bool Serialize(xISerializer& serializer, xCTResourcePtr<xCCubeMapTexture>& handle, char const* name);
};
