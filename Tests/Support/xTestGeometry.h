// Meshes and geometries for the tests, benchmarks and fuzz targets:
// builders of materials and box meshes, and the flush of their libraries.
#pragma once

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderVariant.h"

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

// A new node under the parent, at the translation, drawing a box from min to
// max whose material draws with the shader of the "shaders" archive; the
// parent owns the node. The material is given back when asked for.
inline xCBasic3dGraphNode& xTestAddBoxNode(xI3dGraphNode& parent, xCVec3 const& translation, xCVec3 const& min,
                                           xCVec3 const& max, xCTStr<char> const& shader,
                                           xCMaterial** material = nullptr)
{
    xCTResourcePtr<xCMesh> pMesh = xTestNewBoxMesh(min, max);
    pMesh->GetMaterial()->SetShaderRef(xCResourceRef(c_sShaderArchive, shader, nullptr));
    if (material)
        *material = pMesh->GetMaterial().Get();
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    pGeometry->_AddMesh(pMesh);
    pGeometry->RecomputeBBox();
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    pNode->SetTranslation(translation);
    pNode->AttachObject(*new xCGraphic3dObject(pGeometry));
    parent.AttachChild(*pNode);
    return *pNode;
}

// Destroys the released materials, meshes, buffers and geometries.
inline void xTestFlushGeometryLibraries()
{
    g_oGeometryLibrary.FlushPendingResources();
    g_oMeshLibrary.FlushPendingResources();
    g_oMeshBufferLibrary.FlushPendingResources();
    g_oMaterialLibrary.FlushPendingResources();
}

// Empties the libraries of materials, shaders, variants, render targets,
// mesh buffers and textures, holders before what they hold, freeing what
// each release leaves pending.
inline void xTestClearRenderLibraries()
{
    for (xILibrary* pLibrary :
         {static_cast<xILibrary*>(&g_oMaterialLibrary), static_cast<xILibrary*>(&g_oShaderLibrary),
          static_cast<xILibrary*>(&g_oShaderVariantLibrary), static_cast<xILibrary*>(&g_oRenderTargetLibrary),
          static_cast<xILibrary*>(&g_oMeshBufferLibrary), static_cast<xILibrary*>(&g_oTextureLibrary)})
    {
        g_oLibraryManager.FlushPendingResources(true);
        pLibrary->Clear();
    }
    g_oLibraryManager.FlushPendingResources(true);
}
