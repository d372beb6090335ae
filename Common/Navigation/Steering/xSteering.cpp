// The steering behaviours, the interception and the one-dimensional steering.
#include "Common/Navigation/Steering/xSteering.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"

#include <cmath>

// Turns positions and velocities into steering forces, and forces into motion. The behaviours with
// one target build a desired velocity, and Finish expresses its gap to the present velocity as a
// fraction of the top speed. The group behaviours combine or choose among neighbours instead, and
// both kinds end in ApplyWeightAndSecurity. The interception solves a triangle for the meeting
// time, and SteerValue moves a single number under speed and acceleration limits. Nothing is kept
// between calls: callers own the positions, velocities and values that are updated.
xREGISTER_CLASS(xCSteeringDef);

namespace
{
// Direction and the interception compare this with a squared length, which makes the limit about
// 0.0017; separation and evasion compare it with a plain distance.
constexpr float c_fSmall = 3e-6f;
constexpr float c_fPi = 3.14159265f;

float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// The unit direction from a to b; the fallback when they nearly meet.
xCVec3 Direction(xCVec3 const& a, xCVec3 const& b, xCVec3 const& fallback, float* distance = nullptr)
{
    xCVec3 const d = b - a;
    float const fSq = d.GetSquareNorm();
    // Written before the fallback is chosen, so the arrival ramps get the true distance even at
    // the target.
    if (distance)
        *distance = std::sqrt(fSq);
    if (fSq <= c_fSmall)
        return fallback;
    return d / std::sqrt(fSq);
}

// Shortens but never lengthens: (3, 0, 4) held to 2.5 becomes (1.5, 0, 2). The test on fLen keeps
// a null vector from being divided by its length.
xCVec3 Shorten(xCVec3 const& v, float length)
{
    float const fLen = v.GetNorm();
    return fLen > length && fLen > 0.0f ? v * (length / fLen) : v;
}

// A desired speed of 4 against 1 in the same direction, at a top speed of 4, gives 0.75 before the
// weight. A top speed near zero yields no force instead of a division by zero.
xCVec3 Finish(xCSteeringDef const& def, xCVec3 const& desired, xCVec3 const& velocity, float maxSpeed)
{
    if (maxSpeed <= 1e-7f)
        return xCVec3::Null;
    return def.ApplyWeightAndSecurity((desired - velocity) / maxSpeed);
}

xCVec3 NodeVelocity(xCGlobalPositioningNode const& node) { return node.m_bHasVelocity ? node.m_v3Velocity : xCVec3::Null; }
float Radius(xCGlobalPositioningNode const& node) { return node.m_bHasRadius ? node.m_fRadius : 0.0f; }
} // namespace

void xCSteeringDef::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Steering settings"_xs).Version(1, 0);
    auto& rAngle = xMETA_ATTRIBUTE(oClass, 0x0E41CF03u, m_fAngle);
    rAngle.SetLabel("Angle"_xs);
    rAngle.SetUnit(xCUnit::Rad);
    rAngle.Clamp(0.0f, 6.2831855f);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF04u, m_bFullCircle).SetLabel("Full circle"_xs);
    auto& rRadius = xMETA_ATTRIBUTE(oClass, 0x0E41CF05u, m_fRadius);
    rRadius.SetLabel("Radius"_xs);
    rRadius.SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF06u, m_fWeight).SetLabel("Weight"_xs);
    auto& rSecurity = xMETA_ATTRIBUTE(oClass, 0x0E41CF07u, m_fSecurity);
    rSecurity.SetLabel("Security (Max)"_xs);
    rSecurity.SetHelp(" 0 = none"_xs);
}

// The stored order starts with m_bFullCircle and differs from the order of registration above.
// There is no version test, so changing the order changes how existing data is read. The first
// failure ends the chain and leaves the later members as they were.
bool xCSteeringDef::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bFullCircle, "m_bFullCircle") &&
           serializer.Serialize(m_fAngle, "m_fAngle") && serializer.Serialize(m_fRadius, "m_fRadius") &&
           serializer.Serialize(m_fWeight, "m_fWeight") && serializer.Serialize(m_fSecurity, "m_fSecurity");
}

// The cap comes after the weight, so it bounds the final length: a force of 3 with weight 2 and
// security 4 grows to 6 and is cut to 4. A security of zero means no cap.
xCVec3 xCSteeringDef::ApplyWeightAndSecurity(xCVec3 const& force) const
{
    xCVec3 const v = force * m_fWeight;
    return m_fSecurity > 1e-7f ? Shorten(v, m_fSecurity) : v;
}

void xCSteeringDef::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, xCVec3 position,
                              xCVec3 direction, xCColor const& color) const
{
    if (m_bFullCircle)
        renderer.DrawCircle(position, m_fRadius, xCVec3(0.0f, 1.0f, 0.0f), xCImDrawOpt(info.m_oDrawOpt, color));
    else
        renderer.DrawFlatYCone(position, direction, color, m_fRadius, m_fAngle);
}

// Works on a copy so that the node's own radius can be added to the drawn reach without changing
// the settings.
void xCSteeringDef::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info,
                              xCGlobalPositioningNode const& node, xCColor const& color) const
{
    xCSteeringDef oDef = *this;
    oDef.m_fRadius += Radius(node);
    oDef.DebugDraw(renderer, info, node.m_v3Position, node.m_v3Direction, color);
}

// At the target itself there is no direction, and the fallback asks for full speed along +z.
xCVec3 xSteeringSeek(xCSteeringDef const& def, xCVec3 const& position, xCVec3 const& velocity, xCVec3 const& target,
                     float maxSpeed)
{
    xCVec3 const vd = Direction(position, target, xCVec3(0.0f, 0.0f, 1.0f)) * maxSpeed;
    return Finish(def, vd, velocity, maxSpeed);
}

xCVec3 xSteeringFlee(xCSteeringDef const& def, xCVec3 const& position, xCVec3 const& velocity, xCVec3 const& target,
                     float maxSpeed)
{
    xCVec3 const vd = xCVec3::Null - Direction(position, target, xCVec3(0.0f, 0.0f, 1.0f)) * maxSpeed;
    return Finish(def, vd, velocity, maxSpeed);
}

// The definition's radius serves as the slowing distance here.
xCVec3 xSteeringArrival(xCSteeringDef const& def, xCVec3 const& position, xCVec3 const& velocity,
                        xCVec3 const& target, float maxSpeed)
{
    return Finish(def, xComputeArrivalSpeedTo(position, target, maxSpeed, def.m_fRadius), velocity, maxSpeed);
}

// The arrival velocity is added to the ramped approach, so the desired velocity is exactly
// arrivalVelocity at the target. xComputeArrivalSpeedToAtSpeed blends the two instead.
xCVec3 xSteeringArrivalAtSpeed(xCSteeringDef const& def, xCVec3 const& position, xCVec3 const& velocity,
                               xCVec3 const& target, float maxSpeed, xCVec3 const& arrivalVelocity)
{
    return Finish(def, xComputeArrivalSpeedTo(position, target, maxSpeed, def.m_fRadius) + arrivalVelocity, velocity,
                  maxSpeed);
}

// The node forms pass on the node's position and velocity; a node without a velocity counts as
// standing still.
xCVec3 xSteeringSeek(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCVec3 const& target,
                     float maxSpeed)
{
    return xSteeringSeek(def, node.m_v3Position, NodeVelocity(node), target, maxSpeed);
}

xCVec3 xSteeringFlee(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCVec3 const& target,
                     float maxSpeed)
{
    return xSteeringFlee(def, node.m_v3Position, NodeVelocity(node), target, maxSpeed);
}

xCVec3 xSteeringArrival(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCVec3 const& target,
                        float maxSpeed)
{
    return xSteeringArrival(def, node.m_v3Position, NodeVelocity(node), target, maxSpeed);
}

xCVec3 xSteeringArrivalAtSpeed(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCVec3 const& target,
                               float maxSpeed, xCVec3 const& arrivalVelocity)
{
    return xSteeringArrivalAtSpeed(def, node.m_v3Position, NodeVelocity(node), target, maxSpeed, arrivalVelocity);
}

// Neighbours are summed, not averaged, so a crowd pushes harder than one neighbour, up to the
// security cap.
xCVec3 xSteeringSeparation(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xTGpnList const& neighbours)
{
    if (def.m_fWeight <= 0.0f)
        return xCVec3::Null;
    xCVec3 v3Sum = xCVec3::Null;
    for (xCGlobalPositioningNode const* pOther : neighbours)
    {
        if (!pOther)
            continue;
        xCVec3 const d = node.m_v3Position - pOther->m_v3Position;
        float const D = std::sqrt(d.m_fX * d.m_fX + d.m_fZ * d.m_fZ);
        // Coincident centres give no direction, so a fixed unit push along z replaces the division
        // by D.
        if (D < c_fSmall)
        {
            v3Sum.m_fZ += 1.0f;
            continue;
        }
        xCVec3 const u = d / D;
        float const R = Radius(node) + Radius(*pOther);
        // The push is full up to fInner and fades to nothing at fOuter. Summed radii of 1 and a
        // radius of 2 give 1 and 3, so a distance of 2 pushes at 0.5. With a zero or negative
        // radius both limits are equal, the fading branch is not reached, and the division by
        // their difference never happens.
        float const fInner = def.m_fRadius <= 0.0f ? R + def.m_fRadius : R;
        float const fOuter = R + def.m_fRadius;
        if (D <= fInner)
            v3Sum = v3Sum + u;
        else if (D <= fOuter)
            v3Sum = v3Sum + u * ((fOuter - D) / (fOuter - fInner));
    }
    return def.ApplyWeightAndSecurity(v3Sum);
}

xCVec3 xSteeringCohesion(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xTGpnList const& neighbours)
{
    if (def.m_fWeight <= 0.0f || def.m_fRadius <= 1e-7f)
        return xCVec3::Null;
    xCVec3 v3Sum = xCVec3::Null;
    for (xCGlobalPositioningNode const* pOther : neighbours)
    {
        if (!pOther)
            continue;
        // The offset is scaled by distance over radius, so the pull grows with the square of the
        // distance: on level ground with radius 10, a neighbour 5 away pulls with 2.5 and one 10
        // away with 10. A node without a position gets a factor of zero.
        float k = node.m_bHasPosition ? node.GetDistanceX0Z(pOther->m_v3Position) : -1.0f;
        k = (k < 0.0f ? 0.0f : k) / def.m_fRadius;
        v3Sum = v3Sum + (pOther->m_v3Position - node.m_v3Position) * k;
    }
    return def.ApplyWeightAndSecurity(v3Sum);
}

// Averages the neighbours that have a velocity and subtracts the node's own. The result stays in
// units of speed, as it is not divided by a top speed.
xCVec3 xSteeringAlignement(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xTGpnList const& neighbours)
{
    if (def.m_fWeight <= 0.0f)
        return xCVec3::Null;
    xCVec3 v3Sum = xCVec3::Null;
    unsigned uCount = 0;
    for (xCGlobalPositioningNode const* pOther : neighbours)
        if (pOther && pOther->m_bHasVelocity)
        {
            v3Sum = v3Sum + pOther->m_v3Velocity;
            ++uCount;
        }
    if (uCount == 0)
        return xCVec3::Null;
    return def.ApplyWeightAndSecurity(v3Sum / float(uCount) - NodeVelocity(node));
}

// Reacts to one neighbour, the one with the smallest gap below the radius: s is overwritten, not
// summed, each time a closer one is found. The force is sideways, at right angles to the heading.
xCVec3 xSteeringEvade(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xTGpnList const& neighbours)
{
    if (def.m_fWeight <= 0.0f)
        return xCVec3::Null;
    xCVec3 const h = node.m_v3Direction;
    float fBest = def.m_fRadius;
    float s = 0.0f;
    for (xCGlobalPositioningNode const* pOther : neighbours)
    {
        if (!pOther)
            continue;
        xCVec3 v = node.m_v3Position - pOther->m_v3Position;
        float const D = v.GetNorm();
        float fGap = D;
        if (D < c_fSmall)
            v.m_fZ += 1.0f;
        else
        {
            v = v / D;
            float const fGapRaw = D - Radius(node) - Radius(*pOther);
            fGap = fGapRaw > 0.0f ? fGapRaw : 0.0f;
        }
        if (!(fGap < fBest))
            continue;
        float fAlpha = 0.0f, fDg = D;
        if (pOther->m_bHasRadius)
        {
            float const rr = pOther->m_fRadius + Radius(node);
            // Half the angle that the neighbour fills as seen from the node, with both radii
            // counted. When the circles overlap it becomes pi, so k below is 1 whatever the
            // heading.
            fAlpha = rr > D ? c_fPi : std::asin(D > 0.0f ? rr / D : 1.0f);
            fDg = D - pOther->m_fRadius;
        }
        // v points from the neighbour to the node, hence the minus: fBeta is the angle between the
        // heading and the way to the neighbour. The clamp keeps rounding from pushing acos out of
        // its domain.
        float const fBeta = std::acos(Clamp(-(h.m_fX * v.m_fX + h.m_fY * v.m_fY + h.m_fZ * v.m_fZ), -1.0f, 1.0f));
        float const fH = def.m_bFullCircle ? c_fPi : def.m_fAngle * 0.5f;
        float const fDiff = std::fabs(fBeta) - std::fabs(fAlpha);
        // Full strength while the heading meets the neighbour's disc, then falling with the angle
        // left over. With fBeta 45, fAlpha 30 and half a view of 60 degrees, k is 1 - 15 / 60 =
        // 0.75.
        float const k = fDiff > 0.0f ? 1.0f - fDiff / fH : 1.0f;
        // Picks the side away from the neighbour. Heading +z with the neighbour ahead towards +x
        // gives +1 and a force along -x. A neighbour dead ahead gives zero, which counts as
        // positive, so a side is still chosen.
        float const fSign = h.m_fX * v.m_fZ - h.m_fZ * v.m_fX >= 0.0f ? 1.0f : -1.0f;
        s = fSign * k * (1.0f - fDg / def.m_fRadius);
        fBest = fGap;
    }
    return def.ApplyWeightAndSecurity(xCVec3(-h.m_fZ * s, 0.0f, h.m_fX * s));
}

xCVec3 xSteeringSeparation(xCSteeringDef const& def, xCGlobalPositioningNode const& node,
                           xCGlobalPositioningNode const&, int)
{
    return xSteeringSeparation(def, node, xTGpnList());
}

xCVec3 xSteeringCohesion(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCGlobalPositioningNode const&,
                         xCTBuffer<int> const*)
{
    return xSteeringCohesion(def, node, xTGpnList());
}

xCVec3 xSteeringAlignement(xCSteeringDef const& def, xCGlobalPositioningNode const& node,
                           xCGlobalPositioningNode const&, xCTBuffer<int> const*)
{
    return xSteeringAlignement(def, node, xTGpnList());
}

xCVec3 xSteeringEvade(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCGlobalPositioningNode const&,
                      xCTBuffer<int> const*)
{
    return xSteeringEvade(def, node, xTGpnList());
}

void xGetAllGpnInSteeringDef(xCSteeringDef const&, xCGlobalPositioningNode const&, xCGlobalPositioningNode const&,
                             xTGpnList&)
{
}

xCVec3 xComputeSpeedToAvoid(xCVec3 const& velocity) { return velocity; }

// Meeting points give a null velocity here, not the +z fallback of the seek and arrival functions.
xCVec3 xComputeSpeedTo(xCVec3 const& from, xCVec3 const& to, float speed)
{
    return Direction(from, to, xCVec3::Null) * speed;
}

xCVec3 xComputeArrivalSpeedTo(xCVec3 const& from, xCVec3 const& to, float maxSpeed, float slowingDistance)
{
    float fDistance = 0.0f;
    xCVec3 const u = Direction(from, to, xCVec3(0.0f, 0.0f, 1.0f), &fDistance);
    // A distance of 2.5 with a slowing distance of 10 and a top speed of 4 gives a speed of 1;
    // from 10 outwards it is 4.
    float const fRamped = fDistance / slowingDistance * maxSpeed;
    return u * (fRamped < maxSpeed ? fRamped : maxSpeed);
}

xCVec3 xComputeArrivalSpeedToAtSpeed(xCVec3 const& from, xCVec3 const& to, float maxSpeed, float slowingDistance,
                                     xCVec3 const& arrivalVelocity)
{
    float fDistance = 0.0f;
    xCVec3 const u = Direction(from, to, xCVec3(0.0f, 0.0f, 1.0f), &fDistance);
    // The share of the approach: 1 from the slowing distance outwards, 0 at the target. At 2.5 of
    // 10 the result is three quarters of the arrival velocity plus a quarter of maxSpeed towards
    // the target.
    float b = fDistance / slowingDistance;
    b = b < 1.0f ? b : 1.0f;
    return arrivalVelocity * (1.0f - b) + u * (b * maxSpeed);
}

// The velocity is updated and capped first, and the position then moves with the new one, so a
// step covers at most maxSpeed times the delta. A force of 10 capped to 6 on a mass of 2 adds 3
// per second. The mass must not be zero.
void xComputeNewPosVelocityFromForce(xCVec3& position, xCVec3& velocity, xCVec3 const& force, float mass,
                                     float maxForce, float maxSpeed, xSTime const& step)
{
    xCVec3 const f = Shorten(force, maxForce);
    velocity = Shorten(velocity + f / mass * step.m_fDelta, maxSpeed);
    position = position + velocity * step.m_fDelta;
}

// Solves the triangle of pursuer, target and meeting point by the sine rule. For a target 4 away
// crossing at right angles at 3, and a pursuer speed of 5, A is 90 degrees, B about 36.9 and G
// about 53.1; the way is 4 / 0.8 = 5 and the time 1. Zero is also the answer when no time can be
// found.
float xGetTimeToIntercept(xCVec3 const& pursuer, float speed, xCVec3 const& target, xCVec3 const& targetVelocity)
{
    xCVec3 const d = pursuer - target;
    if (d.GetSquareNorm() <= c_fSmall || targetVelocity.GetSquareNorm() <= c_fSmall)
        return 0.0f;
    float const vT = targetVelocity.GetNorm();
    float const D = d.GetNorm();
    float const A = std::acos(Clamp((d / D).Dot(targetVelocity / vT), -1.0f, 1.0f));
    float const s = speed > 0.01f ? speed : 0.01f;
    // A target too fast to be met at this angle would need a sine above 1; the clamp holds B at 90
    // degrees.
    float const B = std::asin(Clamp(vT / s * std::sin(A), -1.0f, 1.0f));
    float const G = c_fPi - (A + B);
    // Covers a target moving straight along the line between the two, where the triangle is flat,
    // and angles A and B that leave nothing for G.
    if (std::sin(G) < 1e-7f)
        return 0.0f;
    return D * std::sin(A) / std::sin(G) / s;
}

// When no time is found t is zero, and the target's present position is returned.
xCVec3 xGetPositionToIntercept(xCVec3 const& pursuer, float speed, xCVec3 const& target, xCVec3 const& targetVelocity,
                               float* time)
{
    float const t = xGetTimeToIntercept(pursuer, speed, target, targetVelocity);
    if (time)
        *time = t;
    return target + targetVelocity * t;
}

xCVec3 xGetPositionToInterceptGpn(xCVec3 const& pursuer, float speed, xCGlobalPositioningNode const& target)
{
    return xGetPositionToIntercept(pursuer, speed, target.m_v3Position, NodeVelocity(target));
}

namespace
{
// Closes on the target at a speed that falls linearly within brakeDistance. From value and speed
// 0, with target 10, wanted 4 and brake distance 20, h is 2; a ratio of 5 asks for an acceleration
// of 10, a maxAcc of 6 cuts it, and a step of 0.1 gives speed 0.6 and value 0.06.
void SteerValue(float& value, float& speed, float target, float wanted, float brakeDistance, float maxSpeed,
                float maxAcc, float ratio, float dt)
{
    float const g = std::fabs(target - value);
    float h = wanted;
    if (g <= brakeDistance && brakeDistance > 0.0f)
        h = std::fabs(wanted) * g / brakeDistance;
    // The direction comes from the gap alone, so the sign of the wanted speed does not matter. The
    // value is not snapped to the target; after an overshoot the sign flips and steers it back.
    float const w = target - value >= 0.0f ? std::fabs(h) : -std::fabs(h);
    float const a = Clamp((w - speed) * ratio, -maxAcc, maxAcc);
    speed = Clamp(speed + a * dt, -maxSpeed, maxSpeed);
    value += speed * dt;
}
} // namespace

void xComputeSteeringTo(float& value, float& speed, float target, float brakeDistance, float maxSpeed, float maxAcc,
                        float ratio, xSTime const& step)
{
    SteerValue(value, speed, target, maxSpeed, brakeDistance, maxSpeed, maxAcc, ratio, step.m_fDelta);
}

// maxSpeed still limits the result when wantedSpeed is larger.
void xComputeSteeringTo(float& value, float& speed, float target, float wantedSpeed, float brakeDistance,
                        float maxSpeed, float maxAcc, float ratio, xSTime const& step)
{
    SteerValue(value, speed, target, wantedSpeed, brakeDistance, maxSpeed, maxAcc, ratio, step.m_fDelta);
}
