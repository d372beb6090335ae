// Meshes and geometries for the tests, benchmarks and fuzz targets:
// builders of materials and box meshes, and the flush of their libraries.
#pragma once

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Shading/xMaterial.h"

// A new dynamic material from the material library.
inline xCTResourcePtr<xCMaterial> xTestNewMaterial()
{
    return xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest(0));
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
    g_oMaterialLibrary.FlushPendingResources();
}
