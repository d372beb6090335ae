// Steering behaviours in the manner of classic autonomous agents: reflected
// settings, forces towards, away from or around targets and neighbouring
// positioning nodes, interception, an integrator and one-dimensional
// steering of a value. Geometry is horizontal unless said otherwise.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"

// Declares steering as free functions around one settings class. A behaviour takes an
// xCSteeringDef, the mover as loose vectors or as a positioning node, and a target or neighbours,
// and returns a horizontal vector. The caller keeps the motion state: the integrator takes a force
// and updates position and velocity through references, and the one-dimensional controller does
// the same for a value and its speed. Neighbour behaviours work on a list of node pointers, which
// can be gathered once and passed to several of them.
class xCColor;
class xCDebugDrawInfo;
class xCGlobalPositioningNode;
class xCImRenderer;
// Used below only by reference, so the forward declaration is enough here; code that builds a step
// needs the full type.
struct xSTime;

using xTGpnList = xCTVector<xCGlobalPositioningNode const*>;

// Settings shared by the behaviours, which take them by const reference and so leave them
// unchanged. The fields are public and independent: setting one does not adjust another.
class xCSteeringDef : public xISerializable
{
    xMETA_CLASS(xCSteeringDef, xISerializable, 0x0C3A8FA9u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    // The vector times the weight, no longer than a security above 1e-7.
    xCVec3 ApplyWeightAndSecurity(xCVec3 const& force) const;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, xCVec3 position, xCVec3 direction,
                   xCColor const& color) const;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, xCGlobalPositioningNode const& node,
                   xCColor const& color) const;

    // Two pi radians, a whole turn, which agrees with m_bFullCircle being true by default.
    float m_fAngle = 6.2831855f;
    bool m_bFullCircle = true;
    float m_fRadius = 10.0f;
    // One leaves the length of a force as it is.
    float m_fWeight = 1.0f;
    // Zero lies below the 1e-7 threshold, so by default the weighted force is not shortened. With
    // weight 2 and security 5, a force of length 3 grows to 6 and is cut to 5.
    float m_fSecurity = 0.0f;
};

xCVec3 xSteeringSeek(xCSteeringDef const& def, xCVec3 const& position, xCVec3 const& velocity, xCVec3 const& target,
                     float maxSpeed);
xCVec3 xSteeringFlee(xCSteeringDef const& def, xCVec3 const& position, xCVec3 const& velocity, xCVec3 const& target,
                     float maxSpeed);
xCVec3 xSteeringArrival(xCSteeringDef const& def, xCVec3 const& position, xCVec3 const& velocity,
                        xCVec3 const& target, float maxSpeed);
xCVec3 xSteeringArrivalAtSpeed(xCSteeringDef const& def, xCVec3 const& position, xCVec3 const& velocity,
                               xCVec3 const& target, float maxSpeed, xCVec3 const& arrivalVelocity);
// The node forms take the node's position and velocity (zero without one).
xCVec3 xSteeringSeek(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCVec3 const& target,
                     float maxSpeed);
xCVec3 xSteeringFlee(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCVec3 const& target,
                     float maxSpeed);
xCVec3 xSteeringArrival(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCVec3 const& target,
                        float maxSpeed);
xCVec3 xSteeringArrivalAtSpeed(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xCVec3 const& target,
                               float maxSpeed, xCVec3 const& arrivalVelocity);
// The list holds plain pointers and owns no node, so the neighbours must stay alive during the
// call.
xCVec3 xSteeringSeparation(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xTGpnList const& neighbours);
xCVec3 xSteeringCohesion(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xTGpnList const& neighbours);
xCVec3 xSteeringAlignement(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xTGpnList const& neighbours);
xCVec3 xSteeringEvade(xCSteeringDef const& def, xCGlobalPositioningNode const& node, xTGpnList const& neighbours);
// The forms over a tree and a kind list evaluate no neighbour: zero.
xCVec3 xSteeringSeparation(xCSteeringDef const& def, xCGlobalPositioningNode const& node,
                           xCGlobalPositioningNode const& tree, int kind);
// kinds is a pointer, so a literal 0 compiles here as null, while the separation form above reads
// it as kind 0.
xCVec3 xSteeringCohesion(xCSteeringDef const& def, xCGlobalPositioningNode const& node,
                         xCGlobalPositioningNode const& tree, xCTBuffer<int> const* kinds);
xCVec3 xSteeringAlignement(xCSteeringDef const& def, xCGlobalPositioningNode const& node,
                           xCGlobalPositioningNode const& tree, xCTBuffer<int> const* kinds);
xCVec3 xSteeringEvade(xCSteeringDef const& def, xCGlobalPositioningNode const& node,
                      xCGlobalPositioningNode const& tree, xCTBuffer<int> const* kinds);
// out has the type that the list forms take as neighbours, so its result can go straight into
// them.
void xGetAllGpnInSteeringDef(xCSteeringDef const& def, xCGlobalPositioningNode const& node,
                             xCGlobalPositioningNode const& tree, xTGpnList& out);
xCVec3 xComputeSpeedToAvoid(xCVec3 const& velocity);

xCVec3 xComputeSpeedTo(xCVec3 const& from, xCVec3 const& to, float speed);
xCVec3 xComputeArrivalSpeedTo(xCVec3 const& from, xCVec3 const& to, float maxSpeed, float slowingDistance);
xCVec3 xComputeArrivalSpeedToAtSpeed(xCVec3 const& from, xCVec3 const& to, float maxSpeed, float slowingDistance,
                                     xCVec3 const& arrivalVelocity);
// position and velocity are both input and output: pass the same two variables on each step to
// carry the motion on.
void xComputeNewPosVelocityFromForce(xCVec3& position, xCVec3& velocity, xCVec3 const& force, float mass,
                                     float maxForce, float maxSpeed, xSTime const& step);
float xGetTimeToIntercept(xCVec3 const& pursuer, float speed, xCVec3 const& target, xCVec3 const& targetVelocity);
// time is an optional output; its null default lets a caller leave it out.
xCVec3 xGetPositionToIntercept(xCVec3 const& pursuer, float speed, xCVec3 const& target, xCVec3 const& targetVelocity,
                               float* time = nullptr);
// Has no time output; a caller that needs the time uses the form above with the target's position
// and velocity.
xCVec3 xGetPositionToInterceptGpn(xCVec3 const& pursuer, float speed, xCGlobalPositioningNode const& target);
// The gain that removes a constant speed error in time t when acceleration is error times ratio:
// 0.02 gives 50. A t of zero gives infinity.
inline float xComputeSteeringRatioFromTime(float t) { return 1.0f / t; }
inline float xComputeSteeringRatioFromDist(float a, float b) { return a / b; }
void xComputeSteeringTo(float& value, float& speed, float target, float brakeDistance, float maxSpeed, float maxAcc,
                        float ratio, xSTime const& step);
// Adds wantedSpeed right after target. The other parameters are floats too, so only the argument
// count, nine against eight, selects the overload, and swapped values compile silently.
void xComputeSteeringTo(float& value, float& speed, float target, float wantedSpeed, float brakeDistance,
                        float maxSpeed, float maxAcc, float ratio, xSTime const& step);
