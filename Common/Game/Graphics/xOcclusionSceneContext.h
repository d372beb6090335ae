// The occlusion context of a scene: lists the scene's quad occluders and, at
// each view set-up, turns every rectangle the eye can see into the volume it
// hides, dropping rectangles hidden by another. A view layer that culls with
// its plane-sets culler rejects what lies wholly inside one of the volumes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Draw/xRenderCuller.h"

class xCQuadOccluderGo;

class xCOcclusionSceneContext : public xIGameSceneContext
{
    xMETA_CLASS(xCOcclusionSceneContext, xIGameSceneContext, 0x0BE736D0u);

public:
    xCOcclusionSceneContext();
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    xCOcclusionSceneContext(xCOcclusionSceneContext const&) = delete;
    xCOcclusionSceneContext& operator=(xCOcclusionSceneContext const&) = delete;
    // Its occluders forget it.
    ~xCOcclusionSceneContext() override;

    // Leaving the scene, the context lets its occluders go.
    void RemoveFromScene(xIGameScene& scene) override;

    void RegisterQuadOccluderGo(xCQuadOccluderGo& occluder);
    // The first entry that is the occluder; nothing when it is absent.
    void UnregisterQuadOccluderGo(xCQuadOccluderGo& occluder);
    xCTVector<xCQuadOccluderGo*> const& GetOccluders() const { return m_vpOccluders; }

    // The culler a view layer is given.
    xCPlanesetsRenderCuller& GrabCuller() { return m_oCuller; }
    // The culler's set-up: rebuilds the hidden volumes for the view.
    void _CullerSetup(xCRenderCullerSetupParam const& param);

private:
    void _ForgetOccluders();

    xCTVector<xCQuadOccluderGo*> m_vpOccluders;
    xCPlanesetsRenderCuller m_oCuller;
    // The boxes of the kept volumes (the first m_uKeptCount), parallel to the
    // culler's sets; their storage stays, so a warm set-up allocates nothing.
    xCTVector<xCBox3> m_vKeptBoxes;
    unsigned m_uKeptCount = 0;
};
