// The culler of the game's scene, glow and no-effect layers: what lies outside
// the view, or wholly behind one of the level's occluders in view, is not drawn.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xPlaneSet.h"
#include "Common/Render/Draw/xRenderCuller.h"

class xCKmGameScene;

class xCKmViewRenderCuller : public xIRenderCuller
{
public:
    explicit xCKmViewRenderCuller(xCKmGameScene& scene) : m_pScene(&scene) {}
    ~xCKmViewRenderCuller() override = default;

    // The frustum's planes, and the plane sets of the occluders in view that
    // no other kept occluder hides, built from the eye. The view matrix and
    // the two distances are not used.
    void Setup(xCMatrix4 const& view, xCFrustum const& frustum, xCVec3 const& eye, float nearDistance,
               float farDistance) override;
    bool IsBoxCulled(xCBox3 const& box) const override;
    bool IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length, float angle) const override;
    bool IsSphereCulled(xCVec3 const& centre, float radius) const override;

    xCTVector<xCPlaneSet> const& GetOccluderPlaneSets() const { return m_voOccluderPlanes; }

private:
    xCPlaneSet m_oViewPlanes;
    xCTVector<xCPlaneSet> m_voOccluderPlanes;
    // Beside the sets, during Setup only.
    xCTVector<xCBox3> m_vb3OccluderBoxes;
    xCKmGameScene* m_pScene;
};
