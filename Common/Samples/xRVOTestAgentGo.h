// One agent of a velocity-obstacle test group: each frame it asks its solver
// for a velocity towards its target that avoids the others, steers to it and
// moves. Its work runs in two array steps of the scene scheduler: all agents
// move, then all publish their state to their nodes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"
#include "Common/Navigation/Steering/xRVO.h"

#include <memory>

class xCRVOTestSceneGo;

class xCRVOTestAgentGo : public xCPosRotGo
{
    xMETA_CLASS(xCRVOTestAgentGo, xCPosRotGo, 0x0CBBCC3Au);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 5;
    static constexpr int c_iDynamicPriority = 10;
    static constexpr int c_iGpnPriority = 5;
    static constexpr unsigned c_uStepId = 0x0CBBCC3Au;

    xCRVOTestAgentGo();
    xCRVOTestAgentGo(xCRVOTestAgentGo const&) = delete;
    xCRVOTestAgentGo& operator=(xCRVOTestAgentGo const&) = delete;
    ~xCRVOTestAgentGo() override;

    // Minors 4 and below hold old settings before the target; minor 3 more after.
    bool Serialize(xISerializer& serializer) override;
    // Joins the first test scene of the game scene and both steps.
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    void _DynamicUpdate(xSTime const& time);
    void _GpnUpdate(xSTime const& time);

    xCVec3 const& GetPosition() const { return m_v3Position; }
    xCVec3 const& GetCurrentVelocity() const { return m_v3CurrentVelocity; }
    bool IsStopped() const { return m_bStopped; }
    xCGlobalPositioningNode const& GetNode() const { return m_oNode; }
    xCRVOTestSceneGo const* GetTestScene() const { return m_pTestScene; }

    xCVec3 m_v3Target = xCVec3::Null;

private:
    xCRVOTestSceneGo* m_pTestScene = nullptr;
    xCGlobalPositioningNode m_oNode;
    std::unique_ptr<xCRVOResult> m_pSolver;
    xCGlobalPositioningNode::xTResult m_vpNodes;
    xCVec3 m_v3Position = xCVec3::Null;
    xCVec3 m_v3CurrentVelocity = xCVec3::Null;
    xCVec3 m_v3IntegratedVelocity = xCVec3::Null;
    xCVec3 m_v3DesiredVelocity = xCVec3::Null;
    xCVec3 m_v3Steering = xCVec3::Null;
    bool m_bStopped = true;
    bool m_bInSteps = false;
};
