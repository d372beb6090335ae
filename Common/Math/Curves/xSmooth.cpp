// Bounded-speed and bounded-acceleration approaches of floats, angles and
// points.
#include "Common/Math/Curves/xSmooth.h"

#include <algorithm>
#include <cmath>

namespace
{
// Moves floats, angles and points towards a target by a step derived from the elapsed time, and
// returns the target itself once the step would reach it; the asymptotic angle covers a fraction
// of the gap instead. The angle updates first wrap the difference to find the shorter way round,
// then wrap the result. Those wraps correct by a single turn, so target and current must already
// lie within about [-pi, pi]. The accelerating versions carry their speed from one call to the
// next, so one object serves one moving value.
constexpr xFloat c_fPi = 3.14159265358979f;
constexpr xFloat c_fTwoPi = 2.0f * c_fPi;

// Once into [-pi, pi): a difference of two wrapped angles needs no more.
xFloat _WrapHalfOpen(xFloat a)
{
    // With target 3 and current -3 the difference 6 becomes about -0.283, so the turn goes the
    // short way, across the seam at pi.
    if (a >= c_fPi)
        return a - c_fTwoPi;
    if (a < -c_fPi)
        return a + c_fTwoPi;
    return a;
}

// Once into [-pi, pi].
xFloat _WrapClosed(xFloat a)
{
    if (a > c_fPi)
        return a - c_fTwoPi;
    if (a < -c_fPi)
        return a + c_fTwoPi;
    return a;
}
} // namespace

xFloat xSmoothFloat(xFloat current, xFloat target, xFloat dt, xFloat speedUp, xFloat speedDown)
{
    if (current < target)
        return std::min(target, current + dt * speedUp);
    if (current > target)
        return std::max(target, current - dt * speedDown);
    return target;
}

xFloat xCSmoothFloat::UpdateCurrentValue(xFloat dt)
{
    if (m_fCurrent == m_fTarget)
        return m_fCurrent;
    xFloat const fStep = m_fSpeed * dt;
    if (std::fabs(m_fTarget - m_fCurrent) <= fStep)
        m_fCurrent = m_fTarget;
    else if (m_fTarget > m_fCurrent)
        m_fCurrent += fStep;
    else
        m_fCurrent -= fStep;
    return m_fCurrent;
}

void xCSmoothFloatAccelDecelAlgo::SetMaxSpeed(xFloat maxSpeed)
{
    m_fMaxSpeed = maxSpeed;
    if (m_fSpeed > maxSpeed)
        m_fSpeed = maxSpeed;
}

xFloat xCSmoothFloatAccelDecelAlgo::Update(xFloat target, xFloat current, xFloat dt)
{
    if (target == current)
        return current;
    // The deceleration is added with its own sign: at -4 and dt 0.5 the speed drops by 2 and may
    // turn negative, which makes the step below go downwards.
    m_fSpeed += (target > current ? m_fAcceleration : m_fDeceleration) * dt;
    m_fSpeed = std::max(-m_fMaxSpeed, std::min(m_fMaxSpeed, m_fSpeed));
    xFloat const fStep = m_fSpeed * dt;
    // The speed is not reset on arrival, so the next move starts from it.
    if (std::fabs(target - current) < std::fabs(fStep))
        return target;
    return current + fStep;
}

xFloat xCSmoothAngleSpeedAlgo::Update(xFloat target, xFloat current, xFloat dt) const
{
    if (target == current)
        return current;
    xFloat const fD = _WrapHalfOpen(target - current);
    // The shorter way is never longer than pi. Capping the step there also keeps the sum below
    // within one turn of the range, where a single correction is enough.
    xFloat const fStep = std::clamp(m_fSpeed * dt, -c_fPi, c_fPi);
    if (fStep >= std::fabs(fD))
        return target;
    if (fD >= 0.0f)
    {
        xFloat const fResult = current + fStep;
        return fResult > c_fPi ? fResult - c_fTwoPi : fResult;
    }
    xFloat const fResult = current - fStep;
    return fResult < -c_fPi ? fResult + c_fTwoPi : fResult;
}

xFloat xCSmoothAngleAccelAlgo::Update(xFloat target, xFloat current, xFloat dt)
{
    if (target == current)
        return current;
    xFloat const fD = _WrapHalfOpen(target - current);
    xFloat const fAccel = std::fabs(m_fAcceleration * dt);
    // After a change of side the old speed may still point away from the target; the acceleration
    // then wears it down over several calls before the turn reverses.
    xFloat const fSpeed = std::max(-m_fMaxSpeed, std::min(m_fMaxSpeed, m_fSpeed + (fD >= 0.0f ? fAccel : -fAccel)));
    if (std::fabs(fD) <= std::fabs(fSpeed * dt))
    {
        // Clearing the speed makes the next turn start from rest.
        m_fSpeed = 0.0f;
        return target;
    }
    m_fSpeed = fSpeed;
    return _WrapHalfOpen(current + fSpeed * dt);
}

xCVec3 xCSmoothVec3SpeedAlgo::Update(xCVec3 const& target, xCVec3 const& current, xFloat dt) const
{
    if (target == current)
        return current;
    xFloat const fStep = m_fSpeed * dt;
    xCVec3 const v3Delta = target - current;
    xFloat const fSquareDistance = v3Delta.GetSquareNorm();
    // Comparing squares needs no root, and a squared distance that underflows to zero leaves here
    // instead of reaching the division below.
    if (fSquareDistance <= fStep * fStep)
        return target;
    return current + v3Delta * (fStep / std::sqrt(fSquareDistance));
}

xFloat xCAsymptoticAngle::UpdateCurrentAngle(xFloat dt)
{
    if (m_fCurrent != m_fTarget)
    {
        xFloat const fD = _WrapClosed(m_fTarget - m_fCurrent);
        xFloat const fK = m_fRate * dt;
        // With rate 2 and dt 0.5, fK is 1 and half the gap is covered. For a non-negative fK the
        // fraction stays below 1, so a long frame cannot overshoot.
        m_fCurrent = _WrapClosed(m_fCurrent + fD * fK / (fK + 1.0f));
    }
    return m_fCurrent;
}
