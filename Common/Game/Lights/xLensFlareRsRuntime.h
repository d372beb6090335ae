// The bases of lens-flare elements: the settings every element of a flare's
// group derives from, and the runtime that is at the same time the lens
// render quad the lens layer asks to build every frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Game/Framework/xRsSettings.h"
#include "Common/Game/Lights/xLensFlareEmissionParam.h"
#include "Common/Render/Pipeline/xLensRenderQuad.h"

class xCColor;
class xCFloatRamp;
class xCLensFlareRuntimePool;
class xCResourceRef;
class xCVec2;

class xILensFlareRsSettings : public xIRsSettings
{
    xMETA_CLASS(xILensFlareRsSettings, xIRsSettings, 0x04BEBF2Au);
};

class xILensFlareRsRuntime : public xIRsRuntime, public xILensRenderQuad
{
    xMETA_CLASS(xILensFlareRsRuntime, xIRsRuntime, 0x04BEBF2Bu);

public:
    xILensFlareRsRuntime() = default;
    ~xILensFlareRsRuntime() override;

    // The base appends nothing.
    void BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                   xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest) const override;

    // The depth-read test: true when the scene depth under the point is
    // nearer than the point. The matrix is not used. A point behind the eye
    // or off the depth target is never occluded.
    bool _IsPointOccluded(xCVec3 const& point, xCMatrix4 const& viewProj, xCCamera const& camera,
                          xCTResourcePtr<xCRenderTarget> const& depth) const;
    // Cuts the mesh back to the counts, removing what the caller just
    // appended, when something was appended, the target is set and the
    // emission position is occluded.
    void _CheckOcclusionOnMesh(xSLensFlareEmissionParam const& param, xSTriangleMesh& mesh, xCMatrix4 const& viewProj,
                               xCCamera const& camera, xCTResourcePtr<xCRenderTarget> const& depth,
                               unsigned vertexCount, unsigned triangleCount) const;

    // The pool that owns it, set when the pool adds it.
    xCLensFlareRuntimePool* GetPool() const { return m_pPool; }
    void _SetPool(xCLensFlareRuntimePool* pool) { m_pPool = pool; }

protected:
    // The starting parameters overwritten by the pool's emission step (none without a pool).
    void _ComputeEmission(xSLensFlareEmissionParam& param) const;
    // Takes the pair when it differs from the quad's.
    void _TakeMaterialAndTexture(xCTResourcePtr<xCMaterial> const& material, xCTResourcePtr<xCTexture> const& texture);

private:
    xCLensFlareRuntimePool* m_pPool = nullptr;
};

// Shared by the elements.
// Whether depth-read lens occlusion is on in the render settings.
bool xIsLensDepthOcclusionEnabled();
// Loads the set references (the libraries' defaults as fallbacks).
void _xLoadLensMaterialAndTexture(xCResourceRef const& material, xCResourceRef const& texture,
                                  xCTResourcePtr<xCMaterial>& outMaterial, xCTResourcePtr<xCTexture>& outTexture);
// A ramp of two keys, at 0 and at 1.
void _xSetLensRamp(xCFloatRamp& ramp, float at0, float at1);
// False, logged, and the two-key ramp in its place when a key is NaN.
bool _xCheckLensRamp(xCFloatRamp& ramp, float at0, float at1, char const* name);
// The unit direction from the eye to the target; +Z when the eye sits on the target.
xCVec3 _xComputeLensForward(xCCamera const& camera);
// The camera's left direction, as xCCamera::GetLeftDir answers it.
xCVec3 _xComputeLensLeft(xCCamera const& camera);
// The kept camera directions, _xIsLensQuadOnScreen and _xAddLensQuad: xLensQuadBuild.h.
