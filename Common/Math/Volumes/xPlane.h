// The plane: a unit normal and a distance. A point p is on the positive side
// when normal · p > distance.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCBox3;
class xCCone;
class xCMatrix4;
class xCSphere;

class xCPlane
{
public:
    constexpr xCPlane() = default;
    constexpr xCPlane(xCVec3 const& normal, xFloat distance) : m_v3Normal(normal), m_fDistance(distance) {}

    // normal · p - distance.
    xFloat GetSignedDistance(xCVec3 const& p) const { return m_v3Normal.Dot(p) - m_fDistance; }

    // The unbounded line through a and b; false (out untouched) when it runs
    // parallel (|normal · (b - a)| < 1e-6).
    xBool GetIntersectionWithLine(xCVec3 const& a, xCVec3 const& b, xCVec3& out) const;
    xBool GetIntersectionWithLine(xCVec3 const& a, xCVec3 const& b, xFloat& t) const;
    // The same, and false unless 0 <= t <= 1.
    xBool GetIntersectionWithSegment(xCVec3 const& a, xCVec3 const& b, xCVec3& out) const;
    // The point where this plane and two others meet.
    xBool ComputeIntersectionWithPlanes(xCPlane const& p2, xCPlane const& p3, xCVec3& out) const;

    // Wholly on one side; a shape touching the plane is on neither.
    xBool IsSphereInsidePositiveHalfSpace(xCSphere const& s) const;
    xBool IsSphereInsideNegativeHalfSpace(xCSphere const& s) const;
    xBool IsBoxInsidePositiveHalfSpace(xCBox3 const& b) const;
    xBool IsBoxInsideNegativeHalfSpace(xCBox3 const& b) const;
    // On the world-space bounds of b under m.
    xBool IsBoxInsideNegativeHalfSpace(xCBox3 const& b, xCMatrix4 const& m) const;
    xBool IsConeInsidePositiveHalfSpace(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat halfAngle) const;
    xBool IsConeInsidePositiveHalfSpace(xCCone const& c) const;
    xBool IsConeInsideNegativeHalfSpace(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat halfAngle) const;
    xBool IsConeInsideNegativeHalfSpace(xCCone const& c) const;

    // The corner of b with the smallest (largest) normal · p; a -0 component
    // of the normal counts as negative.
    xCVec3 GetBoxLowestCorner(xCBox3 const& b) const;
    xCVec3 GetBoxHighestCorner(xCBox3 const& b) const;
    // The whole cone lies on the positive side of normal · p = distance, the
    // apex strictly; bStrictRim also rejects a base rim that touches the plane.
    static xBool _IsConeOnPositiveSide(xCVec3 const& normal, xFloat distance, xCVec3 const& apex, xCVec3 const& axis,
                                       xFloat length, xFloat halfAngle, xBool bStrictRim);

    xCVec3 m_v3Normal;
    xFloat m_fDistance = 0.0f;
};
