// Meshes and geometries for the tests, benchmarks and fuzz targets: a
// stand-in of the material resource (its class id, a library and one stored
// value) for as long as the engine has no material class of its own, and
// builders of materials and box meshes.
#pragma once

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Geometry/xGeometry.h"

#if !__has_include("Common/Render/Shading/xMaterial.h")

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Serialization/xSerializer.h"

class xCTestMaterial : public xIResource
{
    xMETA_CLASS(xCTestMaterial, xIResource, 0x000016BEu);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return xIResource::Serialize(serializer) && serializer.Serialize(m_iValue, "Value");
    }

    int m_iValue = 0;
};

xREGISTER_CLASS(xCTestMaterial);
inline xCTLibrary<xCTestMaterial> g_oTestMaterialLibrary;

#define X_TEST_MATERIAL_STAND_IN 1
#endif

// A new dynamic material from the material library (null without one).
inline xCTResourcePtr<xIResource> xTestNewMaterial()
{
    xCTResourcePtr<xIResource> pMaterial;
    if (xILibrary* const pLibrary = xCMesh::FindMaterialLibrary())
        pLibrary->_RequestResource(c_rrDynamicResourceRef, xCRscRequest(0), pMaterial, nullptr);
    return pMaterial;
}

// A new dynamic mesh buffer holding the triangle mesh.
inline xCTResourcePtr<xCMeshBuffer> xTestNewMeshBuffer(xSTriangleMesh const& mesh)
{
    xCTResourcePtr<xCMeshBuffer> pBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    pBuffer->LoadFromTriangleMesh(mesh);
    return pBuffer;
}

// A new dynamic mesh of a new material and a buffer holding the mesh.
inline xCTResourcePtr<xCMesh> xTestNewMesh(xSTriangleMesh const& mesh)
{
    xCTResourcePtr<xCMesh> pMesh = xCMesh::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    pMesh->SetMeshBuffer(xTestNewMeshBuffer(mesh));
    pMesh->SetMaterialResource(xTestNewMaterial());
    return pMesh;
}

// A mesh of the box from min to max, built by the triangle-mesh builder.
inline xCTResourcePtr<xCMesh> xTestNewBoxMesh(xCVec3 const& min, xCVec3 const& max)
{
    xSTriangleMesh oBox;
    oBox.BuildBox(min, max, xColors::White, true);
    return xTestNewMesh(oBox);
}

// Destroys the released materials, meshes, buffers and geometries.
inline void xTestFlushGeometryLibraries()
{
    g_oGeometryLibrary.FlushPendingResources();
    g_oMeshLibrary.FlushPendingResources();
    g_oMeshBufferLibrary.FlushPendingResources();
    if (xILibrary* const pLibrary = xCMesh::FindMaterialLibrary())
        pLibrary->FlushPendingResources();
}
