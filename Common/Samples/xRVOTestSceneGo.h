// The settings a group of velocity-obstacle test agents share, and the tree
// of positioning nodes in which they see each other.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"
#include "Common/Navigation/Steering/xRVO.h"
#include "Common/Navigation/Steering/xSteering.h"

class xCRVOTestSceneGo : public xCPosRotGo
{
    xMETA_CLASS(xCRVOTestSceneGo, xCPosRotGo, 0x0CBBCC3Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 3;

    xCRVOTestSceneGo() { SetGameUpdatable(true); }
    xCRVOTestSceneGo(xCRVOTestSceneGo const&) = delete;
    xCRVOTestSceneGo& operator=(xCRVOTestSceneGo const&) = delete;

    // Items come in by minor as 2, 1, 3, 1, not in rising order.
    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCGlobalPositioningNode& GrabRoot() { return m_oRoot; }
    xCGlobalPositioningNode const& GetRoot() const { return m_oRoot; }

    xCRVOSettings m_oRVOSettings;
    float m_fRadius = 1.0f;
    float m_fVelocityMax = 5.0f;
    xCSteeringDef m_oTargetSteering;
    float m_fMinSteeringToMove = 1.0f;
    float m_fMinSpeedToMove = 1.0f;
    float m_fMaxSteeringToStop = 0.5f;
    float m_fMaxSpeedToStop = 0.1f;

private:
    xCGlobalPositioningNode m_oRoot;
};
