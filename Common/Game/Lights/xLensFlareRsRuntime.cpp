// The lens-flare element bases: registration, the emission of one build and
// the depth-read occlusion test.
#include "Common/Game/Lights/xLensFlareRsRuntime.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Lights/xLensFlareRuntimePool.h"
#include "Common/Game/Lights/xLensQuadBuild.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Windows/xRenderSettings.h"

#include <cmath>

// Gives lens-flare elements their common ground: loading material and texture, keeping the
// camera's directions, filling and checking ramps, and testing a source against stored depth. The
// camera directions live in one shared record that each update overwrites. An element can test its
// source before adding geometry, or build first and have _CheckOcclusionOnMesh cut the mesh back
// to its earlier counts.
xREGISTER_CLASS(xILensFlareRsSettings);
xREGISTER_CLASS(xILensFlareRsRuntime);

// An empty reference leaves its output handle untouched, so a caller that wants it cleared must
// release it first.
void _xLoadLensMaterialAndTexture(xCResourceRef const& material, xCResourceRef const& texture,
                                  xCTResourcePtr<xCMaterial>& outMaterial, xCTResourcePtr<xCTexture>& outTexture)
{
    if (!material.IsEmpty())
        _xLoadResourceByType(material, *xTGetMetaClassOf<xCMaterial>(), outMaterial.GrabBaseHandle(),
                             &xCRscRequest::DefaultMaterial, nullptr);
    if (!texture.IsEmpty())
        _xLoadResourceByType(texture, *xTGetMetaClassOf<xCTexture>(), outTexture.GrabBaseHandle(),
                             &xCRscRequest::Default, nullptr);
}

// Stores the position, target and up vector along with the directions derived from them. The
// returned reference is to the shared record, so a later update for another camera changes what it
// shows.
xSLensCameraAxes const& _xUpdateLensCameraAxes(xCCamera const& camera)
{
    xSLensCameraAxes& rAxes = g_oLensCameraAxes;
    rAxes.m_v3Pos = camera.GetPos();
    rAxes.m_v3LookAt = camera.GetLookAt();
    rAxes.m_v3Up = camera.GetRequiredUp();
    // The forward direction; +Z when the eye sits on the target.
    xCVec3 const v3Forward = camera.GetLookAt() - camera.GetPos();
    // Squares under 1e-7, a distance of about 0.0003, count as no direction, which avoids dividing
    // by nearly zero. A target 4 units away has square 16 and is scaled by 0.25.
    float const fSquare = v3Forward.GetSquareNorm();
    rAxes.m_v3Forward = fSquare < 1e-7f ? xCVec3::UnitZ : v3Forward * (1.0f / std::sqrt(fSquare));
    rAxes.m_v3Left = camera.GetLeftDir();
    rAxes.m_bSet = true;
    return rAxes;
}

xCVec3 _xComputeLensForward(xCCamera const& camera) { return _xLensCameraAxes(camera).m_v3Forward; }

xCVec3 _xComputeLensLeft(xCCamera const& camera) { return _xLensCameraAxes(camera).m_v3Left; }

void _xSetLensRamp(xCFloatRamp& ramp, float at0, float at1)
{
    // Keys between 0 and 1 would otherwise survive and bend the default.
    ramp.Clear();
    ramp.SetOrInsertAt(0.0f, at0);
    ramp.SetOrInsertAt(1.0f, at1);
}

bool _xCheckLensRamp(xCFloatRamp& ramp, float at0, float at1, char const* name)
{
    for (auto const& rKey : ramp.GetData())
        if (std::isnan(rKey.m_tKey) || std::isnan(rKey.m_tValue))
        {
            // A NaN key answers NaN everywhere.
            xLog(xSLogLevel::Error, "xLensFlare", "the %s of a lens flare has a NaN key: its default is used", name);
            // Resetting clears the keys this loop is walking, so the function must return straight
            // afterwards.
            _xSetLensRamp(ramp, at0, at1);
            return false;
        }
    return true;
}

bool xIsLensDepthOcclusionEnabled() { return xCRenderSettings::Get().m_bLensOcclusion; }

xILensFlareRsRuntime::~xILensFlareRsRuntime() = default;

// An element that does not override this adds nothing to the mesh.
void xILensFlareRsRuntime::BuildMesh(xSTriangleMesh&, xCMatrix4 const&, xCCamera const&, float,
                                     xCTResourcePtr<xCRenderTarget> const&, bool) const
{
}

void xILensFlareRsRuntime::_ComputeEmission(xSLensFlareEmissionParam& param) const
{
    _xComputeLensEmission(m_pPool, param);
}

void xILensFlareRsRuntime::_TakeMaterialAndTexture(xCTResourcePtr<xCMaterial> const& material,
                                                  xCTResourcePtr<xCTexture> const& texture)
{
    // Setting is skipped only when both handles are unchanged; a change in one passes both on.
    if (material == GetMaterial() && texture == GetTexture())
        return;
    SetMaterialAndTexture(material, texture);
}

// Answers false whenever the test cannot be made, so a flare stays visible without a target or
// render module. The matrix passed in is not used; one is computed for the size of the target
// being read.
bool xILensFlareRsRuntime::_IsPointOccluded(xCVec3 const& point, xCMatrix4 const&, xCCamera const& camera,
                                            xCTResourcePtr<xCRenderTarget> const& depth) const
{
    xCRenderTarget const* const pTarget = depth.Get();
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!pTarget || !pModule)
        return false;
    xCTexture const* const pColor = pTarget->GetColor(0).Get();
    xCUInt2 const u2Size = pColor ? pColor->GetDimensions() : pTarget->GetSize();
    xCMatrix4 m4ViewProj;
    camera.ComputeViewProjectionMatrix(u2Size, m4ViewProj);
    xCVec3 const q = m4ViewProj.TransformPoint(point);
    // Behind the eye the division flips the pixel: nothing hides such a point.
    if (!(q.m_fZ > 0.0f))
        return false;
    // Maps -1..1 to pixels: on a target 1920 wide, 0 lands on 960 and -1 on 0, while 1 gives 1920,
    // which is already outside.
    float const fX = (q.m_fX / q.m_fZ * 0.5f + 0.5f) * float(u2Size.m_uX);
    float const fY = (q.m_fY / q.m_fZ * 0.5f + 0.5f) * float(u2Size.m_uY);
    // Off the target there is no stored depth to compare with.
    if (!(fX >= 0.0f && fY >= 0.0f && fX < float(u2Size.m_uX) && fY < float(u2Size.m_uY)))
        return false;
    // The range test has also excluded NaN and negative values, which could not be converted to
    // unsigned. Conversion truncates, so 960.7 reads pixel 960.
    float const d = pModule->ReadAndDecodeRenderTargetDepth(*pTarget, xCUInt2(unsigned(fX), unsigned(fY)),
                                                            camera.GetNear(), camera.GetFar());
    // Equal depth counts as hidden: a point at 10 shows in front of a stored 12, but not against
    // 10 or 8.
    return !(q.m_fZ < d);
}

// The counts are those from before the element was built. If its vertices raised 8 to 12 and its
// triangles 4 to 6, a hidden source brings them back to 8 and 4.
void xILensFlareRsRuntime::_CheckOcclusionOnMesh(xSLensFlareEmissionParam const& param, xSTriangleMesh& mesh,
                                                 xCMatrix4 const& viewProj, xCCamera const& camera,
                                                 xCTResourcePtr<xCRenderTarget> const& depth, unsigned vertexCount,
                                                 unsigned triangleCount) const
{
    // An unchanged vertex count means nothing was added, which saves the depth read.
    if (mesh.GetNbVertices() == vertexCount || depth.IsNull() ||
        !_IsPointOccluded(param.m_v3Position, viewProj, camera, depth))
        return;
    mesh.GrabVertices().SetLength(vertexCount, false);
    mesh.GrabTriangles().SetLength(triangleCount, false);
}
