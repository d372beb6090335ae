// The follow-path component: travels along a polyline at a constant speed,
// one step per game update, and keeps the point reached; at the ends it
// stops, wraps round or turns back. The owner reads the point.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Values/xVec3.h"

class xCGoCptFollowPath : public xCGoComponent
{
    xMETA_CLASS(xCGoCptFollowPath, xCGoComponent, 0x003BFE65u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The path (0, 0, 0), (1, 0, 0), (0, 1, 0).
    xCGoCptFollowPath();
    xCGoCptFollowPath(xCGoCptFollowPath const& other) = default;
    ~xCGoCptFollowPath() override = default;

    // The component, the path, ping-pong, speed, loop.
    bool Serialize(xISerializer& serializer) override;
    // Measures the path and goes back to its start, forwards.
    void OnGameRegister() override;
    // One step of the scene's current step delta (not the argument's).
    void GameUpdate(xSTime const& time) override;
    bool IsGameUpdatable() const override { return true; }

    // One step of delta seconds.
    void Step(float delta);

    float GetSpeed() const { return m_fSpeed; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    bool GetLoop() const { return m_bLoop; }
    void SetLoop(bool loop) { m_bLoop = loop; }
    bool GetPingPong() const { return m_bPingPong; }
    void SetPingPong(bool pingPong) { m_bPingPong = pingPong; }
    xCVec3 const& GetCurrentPoint() const { return m_v3Current; }
    float GetDistance() const { return m_fDistance; }
    float GetPathLength() const { return m_fPathLength; }
    int GetDirection() const { return m_iDirection; }

    xCLine3d m_oPath;

private:
    bool m_bPingPong = true;
    bool m_bLoop = true;
    float m_fSpeed = 2.0f;
    xCVec3 m_v3Current{0.0f, 0.0f, 0.0f};
    float m_fPathLength = 0.0f;
    float m_fDistance = 0.0f;
    int m_iDirection = 1;
};
