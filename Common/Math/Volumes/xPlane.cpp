// The plane's line crossings and its half-space tests of spheres, boxes and
// cones.
#include "Common/Math/Volumes/xPlane.h"

#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xGeometry.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xSphere.h"

#include <cmath>

// Solves line and segment crossings and decides whether spheres, boxes and cones lie wholly on one
// side of the plane. Each shape is reduced to its extreme reach along the normal, which is then
// compared with m_fDistance. The crossing overloads that return a point build on the one that
// returns t, and the cone queries for both sides share _IsConeOnPositiveSide.
xBool xCPlane::GetIntersectionWithLine(xCVec3 const& a, xCVec3 const& b, xFloat& t) const
{
    xFloat const fA = m_v3Normal.Dot(a);
    xFloat const fDen = m_v3Normal.Dot(b) - fA;
    // The limit is absolute, not relative to the length of b - a, so two nearly coincident points
    // count as parallel whatever their direction.
    if (std::fabs(fDen) < 1e-6f)
        return false;
    // With normal (0, 1, 0), distance 2, a.y = 0 and b.y = 8, fDen is 8 and t is 0.25.
    t = (m_fDistance - fA) / fDen;
    return true;
}

xBool xCPlane::GetIntersectionWithLine(xCVec3 const& a, xCVec3 const& b, xCVec3& out) const
{
    xFloat t;
    if (!GetIntersectionWithLine(a, b, t))
        return false;
    out = a * (1.0f - t) + b * t;
    return true;
}

xBool xCPlane::GetIntersectionWithSegment(xCVec3 const& a, xCVec3 const& b, xCVec3& out) const
{
    xFloat t;
    // The order matters: t holds a value only once the line test has succeeded.
    if (!GetIntersectionWithLine(a, b, t) || t < 0.0f || t > 1.0f)
        return false;
    out = a * (1.0f - t) + b * t;
    return true;
}

xBool xCPlane::ComputeIntersectionWithPlanes(xCPlane const& p2, xCPlane const& p3, xCVec3& out) const
{
    return xGeometry::Compute3PlanesIntersection(m_v3Normal, m_fDistance, p2.m_v3Normal, p2.m_fDistance,
                                                 p3.m_v3Normal, p3.m_fDistance, out);
}

xBool xCPlane::IsSphereInsidePositiveHalfSpace(xCSphere const& s) const
{
    return m_v3Normal.Dot(s.m_v3Center) > s.m_fRadius + m_fDistance;
}

xBool xCPlane::IsSphereInsideNegativeHalfSpace(xCSphere const& s) const
{
    return m_v3Normal.Dot(s.m_v3Center) < m_fDistance - s.m_fRadius;
}

xCVec3 xCPlane::GetBoxLowestCorner(xCBox3 const& b) const
{
    xCVec3 v;
    for (xUInt i = 0; i < 3; ++i)
        v[i] = std::signbit(m_v3Normal[i]) ? b.m_v3Max[i] : b.m_v3Min[i];
    return v;
}

xCVec3 xCPlane::GetBoxHighestCorner(xCBox3 const& b) const
{
    xCVec3 v;
    for (xUInt i = 0; i < 3; ++i)
        v[i] = std::signbit(m_v3Normal[i]) ? b.m_v3Min[i] : b.m_v3Max[i];
    return v;
}

xBool xCPlane::IsBoxInsidePositiveHalfSpace(xCBox3 const& b) const
{
    return m_v3Normal.Dot(GetBoxLowestCorner(b)) > m_fDistance;
}

xBool xCPlane::IsBoxInsideNegativeHalfSpace(xCBox3 const& b) const
{
    return m_v3Normal.Dot(GetBoxHighestCorner(b)) < m_fDistance;
}

xBool xCPlane::IsBoxInsideNegativeHalfSpace(xCBox3 const& b, xCMatrix4 const& m) const
{
    xCBox3 oWorld;
    // The world bounds enclose the turned box and can reach farther, so a box wholly on the
    // negative side may still give false.
    oWorld.Transform(m, b.m_v3Min, b.m_v3Max);
    return IsBoxInsideNegativeHalfSpace(oWorld);
}

xBool xCPlane::_IsConeOnPositiveSide(xCVec3 const& normal, xFloat distance, xCVec3 const& apex, xCVec3 const& axis,
                                     xFloat length, xFloat halfAngle, xBool bStrictRim)
{
    xFloat const a = normal.Dot(apex);
    if (distance >= a)
        return false;
    xFloat const c = normal.Dot(axis);
    // A cone is the convex hull of its apex and base rim, so once the apex has passed only the
    // rim's lowest point matters. f is the height of the base centre along the normal.
    xFloat const f = a + c * length;
    xFloat const fRho = length * std::tan(halfAngle);
    // The rim can't drop more than its full radius below the base centre, so passing here settles
    // the answer without the square root.
    if (distance < f - fRho)
        return true;
    // The sine of the angle between axis and normal, the share of the rim radius that counts along
    // the normal. The clamp keeps rounding in c * c from giving the square root a negative input.
    xFloat const s = std::sqrt(std::fmax(0.0f, 1.0f - c * c));
    // For a plane at height 5 facing up, an apex at 10, an axis straight down, length 4 and a half
    // angle of 45 degrees, f is 6 and s is 0, so the lowest point is 6 and the cone passes.
    xFloat const fLowest = f - fRho * s;
    return bStrictRim ? fLowest > distance : fLowest >= distance;
}

xBool xCPlane::IsConeInsidePositiveHalfSpace(xCVec3 const& apex, xCVec3 const& axis, xFloat length,
                                             xFloat halfAngle) const
{
    return _IsConeOnPositiveSide(m_v3Normal, m_fDistance, apex, axis, length, halfAngle, false);
}

xBool xCPlane::IsConeInsidePositiveHalfSpace(xCCone const& c) const
{
    return IsConeInsidePositiveHalfSpace(c.m_v3Apex, c.m_v3At, c.m_fHeight, c.m_fHalfAngle);
}

xBool xCPlane::IsConeInsideNegativeHalfSpace(xCVec3 const& apex, xCVec3 const& axis, xFloat length,
                                             xFloat halfAngle) const
{
    // Negating both normal and distance keeps the same plane but swaps its sides, so the
    // positive-side test answers for the negative side.
    return _IsConeOnPositiveSide(-m_v3Normal, -m_fDistance, apex, axis, length, halfAngle, false);
}

xBool xCPlane::IsConeInsideNegativeHalfSpace(xCCone const& c) const
{
    return IsConeInsideNegativeHalfSpace(c.m_v3Apex, c.m_v3At, c.m_fHeight, c.m_fHalfAngle);
}
