// A standalone bench of the velocity-obstacle solver: nodes scattered with
// random velocities around the object, and every frame the best velocity of
// one test agent placed at the object. Nothing moves.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"
#include "Common/Navigation/Steering/xRVO.h"

class xCRVOTestGo : public xCPosRotGo
{
    xMETA_CLASS(xCRVOTestGo, xCPosRotGo, 0x0CB8D299u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 2;

    xCRVOTestGo();
    xCRVOTestGo(xCRVOTestGo const&) = delete;
    xCRVOTestGo& operator=(xCRVOTestGo const&) = delete;
    ~xCRVOTestGo() override;

    bool Serialize(xISerializer& serializer) override;
    // Spawns the nodes: three lrand48 draws each, angle, distance, heading.
    void GameStart() override;
    void GameStop() override;
    void GameUpdate(xSTime const& time) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The agent and the solver set from the fields, as each frame does.
    void ApplySettings();

    xCTVector<xCGlobalPositioningNode*> const& GetSpawned() const { return m_vpSpawned; }
    xCRVOResult const& GetSolver() const { return m_oSolver; }

    float m_fGpnRadius = 1.0f;
    xUInt32 m_uGpnCount = 0;
    float m_fGpnSpawnRadius = 10.0f;
    float m_fGpnSpeed = 5.0f;
    float m_fTestMaxSpeed = 5.0f;
    float m_fTestTargetSpeed = 2.5f;
    float m_fTestCurSpeed = 1.0f;
    xCRVOSettings m_oRVOSettings;

private:
    void _DestroySpawned();

    xCGlobalPositioningNode m_oRoot;
    xCGlobalPositioningNode m_oAgentNode;
    xCTVector<xCGlobalPositioningNode*> m_vpSpawned;
    xCGlobalPositioningNode::xTResult m_vpNodes;
    xCRVOResult m_oSolver;
};
