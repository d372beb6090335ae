// The convex volume of up to six planes whose normals point out of it: what
// every culling decision is made with. A point is inside a plane when
// normal · p <= distance. A shape that touches a plane is neither outside
// nor inside it.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/xBox3.h"
#include "Common/Math/xPlane.h"

#include <cmath>

class xCMatrix4;
class xCOBox3;
class xCPyramid;
class xCSphere;
class xCVec2;

class xCPlaneSet
{
public:
    static constexpr xUInt c_uMaxPlanes = 6;

    xCPlaneSet() = default;
    // Only the planes in use are copied; the other slots become zero.
    xCPlaneSet(xCPlaneSet const& other);
    xCPlaneSet& operator=(xCPlaneSet const& other) = default;

    xUInt GetCount() const { return m_uCount; }
    void SetCount(xUInt count) { m_uCount = count; }
    // i < c_uMaxPlanes. Planes change only through SetPlane, the builders and
    // derived classes, so that a cached form of them can follow.
    xCPlane const& GetPlane(xUInt i) const { return m_aPlanes[i]; }
    void SetPlane(xUInt i, xCPlane const& plane) { m_aPlanes[i] = plane; }

    // With no planes every outside test is false and every inside test true.
    xBool IsPointOutside(xCVec3 const& p) const;
    xBool IsSphereOutside(xCVec3 const& c, xFloat r) const;
    xBool IsSphereOutside(xCSphere const& s) const;
    xBool IsSphereInside(xCVec3 const& c, xFloat r) const;
    xBool IsBoxOutside(xCBox3 const& b) const;
    // On the world-space bounds of b under m.
    xBool IsBoxOutside(xCBox3 const& b, xCMatrix4 const& m) const;
    xBool IsBoxOutside(xCOBox3 const& ob) const;
    xBool IsBoxInside(xCBox3 const& b) const;
    xBool IsBoxInside(xCBox3 const& b, xCMatrix4 const& m) const;
    xBool IsBoxInside(xCOBox3 const& ob) const;
    // On the box spanned by a and b, optionally grown by margin (a negative
    // margin shrinks it).
    xBool IsLineOutside(xCVec3 const& a, xCVec3 const& b) const;
    xBool IsLineOutside(xCVec3 const& a, xCVec3 const& b, xFloat margin) const;
    xBool IsConeOutside(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat halfAngle) const;
    xBool IsConeInside(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat halfAngle) const;

    // out[i] = p projected onto plane i, for at most size planes.
    void ComputeProjectedPointOnPlanes(xCVec3 const& p, xCVec3* out, xUInt size) const;
    // Fills all six slots, sides then apex and base planes; the caller sets
    // the count.
    void ComputeFromPyramid(xCPyramid const& py);
    // The volume that the rectangle of half size half in m's XY plane hides
    // from the eye: five planes. False, with count 0, for a degenerate side.
    xBool ComputeFromXYQuad(xCVec3 const& eye, xCMatrix4 const& m, xCVec2 const& half);

protected:
    xCPlane m_aPlanes[c_uMaxPlanes];
    xUInt32 m_uCount = 0;

private:
    // n · (the corner of b chosen per axis: the maximum where the normal's
    // sign bit is set, so -0 picks the maximum). With lowest, the corner
    // farthest along -n, else the one farthest along n.
    static xFloat _DotBoxCorner(xCVec3 const& n, xCBox3 const& b, xBool lowest)
    {
        xCVec3 const& rNeg = lowest ? b.m_v3Max : b.m_v3Min;
        xCVec3 const& rPos = lowest ? b.m_v3Min : b.m_v3Max;
        xFloat const x = std::signbit(n.m_fX) ? rNeg.m_fX : rPos.m_fX;
        xFloat const y = std::signbit(n.m_fY) ? rNeg.m_fY : rPos.m_fY;
        xFloat const z = std::signbit(n.m_fZ) ? rNeg.m_fZ : rPos.m_fZ;
        return n.m_fX * x + n.m_fY * y + n.m_fZ * z;
    }
};

// The per-drawable culling tests, inline: a box is outside when its lowest
// corner along some normal is beyond that plane (touching is not outside),
// inside when its highest corner along every normal is short of the plane.
inline xBool xCPlaneSet::IsBoxOutside(xCBox3 const& b) const
{
    for (xUInt i = 0; i < m_uCount; ++i)
        if (_DotBoxCorner(m_aPlanes[i].m_v3Normal, b, true) > m_aPlanes[i].m_fDistance)
            return true;
    return false;
}

inline xBool xCPlaneSet::IsBoxInside(xCBox3 const& b) const
{
    for (xUInt i = 0; i < m_uCount; ++i)
        if (!(_DotBoxCorner(m_aPlanes[i].m_v3Normal, b, false) < m_aPlanes[i].m_fDistance))
            return false;
    return true;
}
