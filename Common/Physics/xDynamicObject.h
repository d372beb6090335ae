// The moving sphere-physics object: speed, mass, gravity factor and the
// sleep countdown that lets a slow object fall asleep.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/xPhysicalObject.h"

struct xSTime;

class xIDynamicObject : public xIPhysicalObject
{
    xMETA_ABSTRACT_CLASS(xIDynamicObject, xIPhysicalObject, 0x000017B0);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base form; with the data switch mass, gravity factor, reserved,
    // sleep speed and delay; with the state switch speed and countdown.
    bool Serialize(xISerializer& serializer) override;
    // As the base; enabling also restarts the sleep countdown.
    void SetEnabled(bool enabled) override;

    // One sub-step: the engine's drag, then the move.
    void Move(xSTime const& time);
    void ApplyGravity(float delta);

    virtual xCVec3 const& GetPosition() const = 0;
    virtual void SetPosition(xCVec3 const& position) = 0;
    virtual void UpdatePartitioningAgentBounding() {}
    virtual void SetSpeed(xCVec3 const& speed) { m_v3Speed = speed; }

    // Units per second.
    xCVec3 m_v3Speed{0.0f, 0.0f, 0.0f};
    // Divides the drag.
    float m_fMass = 1.0f;
    // Multiplies the engine's gravity; 0 switches it off.
    float m_fGravityFactor = 1.0f;
    float m_fReserved = 0.0f;
    // At or below it the countdown runs; exactly -3 switches sleeping off.
    float m_fSleepSpeed = 0.5f;
    float m_fSleepDelay = 3.0f;
    // Seconds left; -1 means asleep.
    float m_fSleepCountdown = -1.0f;
};
