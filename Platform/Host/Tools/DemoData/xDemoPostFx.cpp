// The outline pass's light volumes in the archive "PostFx": "OmniLight.fbx",
// a sphere of radius 1 at the origin, and "SpotLight.fbx", a cone whose apex
// is at the origin and whose base of radius 1 lies at z = 2 (the pass scales
// it by the spot's width and half its distance along its +Z direction). Both
// white in every vertex. The pass draws them with its own material: the one
// they name (a mesh is stored with a material) is the particles' additive one.
// Beside them, the highlight manager's material "Graphs"/
// "Interface/Markers/Highlight_Default.mat.xt": a flat colour ("u_color", a
// warm yellow) blended by its alpha, which the manager fades in and out.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <cmath>

namespace xDemoData
{
namespace
{
constexpr unsigned c_uSlices = 24;

void BuildCone(xSTriangleMesh& mesh)
{
    // The apex, the base's centre, then the rim.
    xSVertex* const pVertices = mesh.AddVertices(c_uSlices + 2);
    pVertices[0].m_v3Position = xCVec3(0.0f, 0.0f, 0.0f);
    pVertices[1].m_v3Position = xCVec3(0.0f, 0.0f, c_fSpotVolumeLength);
    for (unsigned u = 0; u < c_uSlices; ++u)
    {
        float const fAngle = 2.0f * 3.14159265f * float(u) / float(c_uSlices);
        pVertices[2 + u].m_v3Position = xCVec3(std::cos(fAngle), std::sin(fAngle), c_fSpotVolumeLength);
    }
    for (unsigned u = 0; u < c_uSlices; ++u)
    {
        unsigned const uRim = 2 + u, uNext = 2 + (u + 1) % c_uSlices;
        mesh.GrabTriangles().AddCopy(xSTriangle(0, uRim, uNext));
        mesh.GrabTriangles().AddCopy(xSTriangle(1, uNext, uRim));
    }
}

bool WriteVolume(xCDemoDataTree& tree, char const* path, xSTriangleMesh& mesh)
{
    mesh.SetAllVerticesColor(xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    xCTResourcePtr<xCMeshBuffer> pBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    xCTResourcePtr<xCMesh> pMesh = xCMesh::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pBuffer.IsNull() || pMesh.IsNull() || pGeometry.IsNull() || !pBuffer->LoadFromTriangleMesh(mesh))
        return false;
    pMesh->SetMeshBuffer(pBuffer);
    pMesh->SetMaterialResource(xCMaterial::Request(
        xCResourceRef(xCTStr<char>(c_szSamples), xCTStr<char>(c_szParticleMaterial), nullptr), xCRscRequest::DefaultMaterial));
    pGeometry->_AddMesh(pMesh);
    return tree.WriteCooked(c_szPostFxArchive, path, *xTGetMetaClassOf<xCGeometry>(), *pGeometry);
}
} // namespace

void AddPostFxVolumeEntries(xCDemoDataTree& tree)
{
    tree.AddEntry(c_szPostFxArchive, c_szOmniVolume);
    tree.AddEntry(c_szPostFxArchive, c_szSpotVolume);
    tree.AddEntry(c_szHighlightArchive, c_szHighlightMaterial);
}

bool WritePostFxVolumes(xCDemoDataTree& tree)
{
    xSTriangleMesh oSphere;
    oSphere.AddSphere(xCVec3(0.0f, 0.0f, 0.0f), 1.0f, c_uSlices, c_uSlices / 2);
    xSTriangleMesh oCone;
    BuildCone(oCone);
    if (!WriteVolume(tree, c_szOmniVolume, oSphere) || !WriteVolume(tree, c_szSpotVolume, oCone))
        return false;
    xCMaterial oHighlight;
    oHighlight.SetShaderRef(xCResourceRef(xCTStr<char>(c_szShaders), "u_EmissiveColor.px.xt"_xs, nullptr));
    oHighlight.SetAlphaMode(xCMaterial::AlphaMode::Blend);
    oHighlight.SetFaceCulling(xSFaceCulling::eNone);
    oHighlight.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(
        xCVec4(c_afHighlightColor[0], c_afHighlightColor[1], c_afHighlightColor[2], c_afHighlightColor[3]));
    return tree.WriteText(c_szHighlightArchive, c_szHighlightMaterial, oHighlight) &&
           tree.WriteCooked(c_szHighlightArchive, c_szHighlightMaterial, *xTGetMetaClassOf<xCMaterial>(), oHighlight);
}
} // namespace xDemoData
