// Values that approach a target at a bounded speed or acceleration (head
// turns, fades, camera follow). Angles are in radians and wrap to about
// [-pi, pi]. Each Update takes the target, then the current value, then the
// elapsed seconds, and returns the new value; only xCSmoothFloat and
// xCAsymptoticAngle keep the value themselves.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

// Moves current towards target by dt speedUp (rising) or dt speedDown
// (falling) without passing it.
xFloat xSmoothFloat(xFloat current, xFloat target, xFloat dt, xFloat speedUp, xFloat speedDown);

class xCSmoothFloat
{
public:
    xCSmoothFloat() : m_fTarget(0.0f), m_fCurrent(0.0f), m_fSpeed(0.0f) {}
    xCSmoothFloat(xFloat target, xFloat current, xFloat speed) : m_fTarget(target), m_fCurrent(current), m_fSpeed(speed)
    {
    }

    // Moves the current value by speed dt towards the target, landing on it
    // when closer than that; returns the current value.
    xFloat UpdateCurrentValue(xFloat dt);

    xFloat m_fTarget;
    xFloat m_fCurrent;
    // Units per second.
    xFloat m_fSpeed;
};

class xCSmoothFloatAccelDecelAlgo
{
public:
    xCSmoothFloatAccelDecelAlgo(xFloat acceleration, xFloat deceleration, xFloat maxSpeed)
        : m_fAcceleration(acceleration), m_fDeceleration(deceleration), m_fMaxSpeed(maxSpeed), m_fSpeed(0.0f)
    {
    }

    void SetAcceleration(xFloat acceleration) { m_fAcceleration = acceleration; }
    // Added as given while the value must come down, so usually negative.
    void SetDeceleration(xFloat deceleration) { m_fDeceleration = deceleration; }
    // Lowers a current speed above the new maximum; a speed below -maximum stays.
    void SetMaxSpeed(xFloat maxSpeed);
    xFloat GetSpeed() const { return m_fSpeed; }

    xFloat Update(xFloat target, xFloat current, xFloat dt);

private:
    xFloat m_fAcceleration;
    xFloat m_fDeceleration;
    xFloat m_fMaxSpeed;
    xFloat m_fSpeed;
};

class xCSmoothAngleSpeedAlgo
{
public:
    explicit xCSmoothAngleSpeedAlgo(xFloat speed) : m_fSpeed(speed) {}

    // Turns by at most speed dt along the shorter way round.
    xFloat Update(xFloat target, xFloat current, xFloat dt) const;

    // Radians per second.
    xFloat m_fSpeed;
};

class xCSmoothAngleAccelAlgo
{
public:
    xCSmoothAngleAccelAlgo(xFloat acceleration, xFloat maxSpeed)
        : m_fAcceleration(acceleration), m_fMaxSpeed(maxSpeed), m_fSpeed(0.0f)
    {
    }

    xFloat GetSpeed() const { return m_fSpeed; }
    // The speed a turn resumes from (an owner keeping it between frames).
    void SetSpeed(xFloat speed) { m_fSpeed = speed; }
    // Speeds up towards the target along the shorter way round; reaching it
    // stops the turn.
    xFloat Update(xFloat target, xFloat current, xFloat dt);

private:
    xFloat m_fAcceleration;
    xFloat m_fMaxSpeed;
    xFloat m_fSpeed;
};

class xCSmoothVec3SpeedAlgo
{
public:
    explicit xCSmoothVec3SpeedAlgo(xFloat speed) : m_fSpeed(speed) {}

    // Moves by at most speed dt along the straight line to the target.
    xCVec3 Update(xCVec3 const& target, xCVec3 const& current, xFloat dt) const;

    xFloat m_fSpeed;
};

class xCAsymptoticAngle
{
public:
    xCAsymptoticAngle() : m_fTarget(0.0f), m_fCurrent(0.0f), m_fRate(0.0f) {}
    xCAsymptoticAngle(xFloat target, xFloat current, xFloat rate) : m_fTarget(target), m_fCurrent(current), m_fRate(rate)
    {
    }

    // Covers the fraction k / (1 + k), k = rate dt, of the remaining angle;
    // returns the current angle.
    xFloat UpdateCurrentAngle(xFloat dt);

    xFloat m_fTarget;
    xFloat m_fCurrent;
    xFloat m_fRate;
};
