// The agent crowd: the tunables of one agent kind, one Detour crowd over the
// world's single mesh (made and destroyed by the world), and the handle of
// one agent in it.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Math/Values/xVec3.h"

#include <recastnavigation/DetourCrowd.h>

class xCDetourCrowdAgent;
class xCDetourWorld;
struct xSTime;

class xCDetourCrowdAgentSettings : public xISerializable
{
    xMETA_CLASS(xCDetourCrowdAgentSettings, xISerializable, 0x17B4u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCDetourCrowdAgentSettings();
    xCDetourCrowdAgentSettings(xCDetourCrowdAgentSettings const&) = default;
    xCDetourCrowdAgentSettings& operator=(xCDetourCrowdAgentSettings const&) = default;

    // Unversioned: seven floats, then the update flags and the avoidance type.
    bool Serialize(xISerializer& serializer) override;

    float GetAccelerationMax() const { return m_oParams.maxAcceleration; }
    void SetAccelerationMax(float x) { m_oParams.maxAcceleration = x; }
    float GetSpeedMax() const { return m_oParams.maxSpeed; }
    void SetSpeedMax(float x) { m_oParams.maxSpeed = x; }
    float GetRadius() const { return m_oParams.radius; }
    void SetRadius(float x) { m_oParams.radius = x; }
    float GetCollisionQueryRange() const { return m_oParams.collisionQueryRange; }
    void SetCollisionQueryRange(float x) { m_oParams.collisionQueryRange = x; }
    float GetPathOptimizationRange() const { return m_oParams.pathOptimizationRange; }
    void SetPathOptimizationRange(float x) { m_oParams.pathOptimizationRange = x; }
    float GetSeparationWeight() const { return m_oParams.separationWeight; }
    void SetSeparationWeight(float x) { m_oParams.separationWeight = x; }

    dtCrowdAgentParams const& GetParams() const { return m_oParams; }

    dtCrowdAgentParams m_oParams;
};

// Never stored: a plain class, not a serialisable one.
class xCDetourCrowd : public xCTNodeListNode<xCDetourCrowd>
{
public:
    // The nodes of the look-up that places a move target.
    static constexpr int c_iTargetQueryNodes = 65535;

    explicit xCDetourCrowd(xCDetourWorld& world);
    xCDetourCrowd(xCDetourCrowd const&) = delete;
    xCDetourCrowd& operator=(xCDetourCrowd const&) = delete;
    ~xCDetourCrowd();

    // Stays uninitialised while the world has no single mesh.
    void Init(xCDetourCrowdAgentSettings const& settings, unsigned maxAgents);
    void Term();
    void Update(xSTime const& time);
    void AddAgent(xCDetourCrowdAgent& agent, xCVec3 const& position);
    void AddAgent(xCDetourCrowdAgent& agent, xCDetourCrowdAgentSettings const& settings, xCVec3 const& position);
    void RemoveAgent(xCDetourCrowdAgent& agent);

    bool IsInitialized() const { return m_bInitialized; }
    xCDetourCrowdAgentSettings const* GetSettings() const { return m_pSettings; }
    unsigned GetMaxAgents() const { return m_uMaxAgents; }
    xCDetourWorld* GetWorld() const { return m_pWorld; }
    void _ClearWorld() { m_pWorld = nullptr; }
    dtCrowd& GrabDtCrowd() { return *m_pCrowd; }

private:
    xCDetourWorld* m_pWorld;
    xCDetourCrowdAgentSettings const* m_pSettings = nullptr;
    dtCrowd* m_pCrowd = nullptr;
    unsigned m_uMaxAgents = 0;
    bool m_bInitialized = false;
};

class xCDetourCrowdAgent
{
public:
    // Asks the crowd to walk to the nearest polygon point within 5 m of the
    // target; false when there is none.
    bool SetMoveTarget(xCVec3 const& target);
    // Drops the agent's target (it stops).
    bool ClearMoveTarget();
    bool ChangeMovetarget(xCVec3 const& target) { return SetMoveTarget(target); }
    dtCrowdAgent const* GetDtAgent() const;
    // The agent's position; zero when not added.
    xCVec3 GetCurrentPosition() const;
    bool IsAdded() const { return m_iIndex >= 0; }

    xCDetourCrowd* m_pCrowd = nullptr;
    int m_iIndex = -1;
    xUInt8 m_u8PendingTarget = 0;
};
