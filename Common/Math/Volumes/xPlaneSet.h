// The convex volume of up to six planes whose normals point out of it: what
// every culling decision is made with. A point is inside a plane when
// normal · p <= distance. A shape that touches a plane is neither outside
// nor inside it.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Volumes/xPlane.h"


class xCMatrix4;
class xCOBox3;
class xCPyramid;
class xCSphere;

class xCPlaneSet
{
public:
    static constexpr xUInt c_uMaxPlanes = 6;

    xCPlaneSet() { _UpdateLanes(); }
    // Only the planes in use are copied; the other slots become zero.
    xCPlaneSet(xCPlaneSet const& other);
    xCPlaneSet& operator=(xCPlaneSet const& other) = default;

    xUInt GetCount() const { return m_uCount; }
    void SetCount(xUInt count)
    {
        m_uCount = count;
        _UpdateLanes();
    }
    // i < c_uMaxPlanes. Planes change only through SetPlane, the builders and
    // derived classes, which refresh the four-lane form after writing.
    xCPlane const& GetPlane(xUInt i) const { return m_aPlanes[i]; }
    void SetPlane(xUInt i, xCPlane const& plane)
    {
        m_aPlanes[i] = plane;
        _UpdateLanes();
    }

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
    // Shared by the quad sets: the plane through the eye and the edge a to b,
    // normal (a - eye) x (b - eye) normalised; false when the eye is on the
    // edge's line (squared normal not above 3e-6).
    static xBool ComputeEdgePlane(xCVec3 const& eye, xCVec3 const& a, xCVec3 const& b, xCPlane& out);
    // Whether a quad's side planes turn over: the eye behind it and each
    // negative half size flip them in turn.
    static xBool IsQuadFlipped(xBool eyeBehind, xCVec2 const& half)
    {
        return ((eyeBehind ? 1u : 0u) + (half.m_fX < 0.0f ? 1u : 0u) + (half.m_fY < 0.0f ? 1u : 0u)) % 2 == 1;
    }
    static xCPlane Negated(xCPlane const& p) { return xCPlane(-p.m_v3Normal, -p.m_fDistance); }

protected:
    // Derived builders that write m_aPlanes or m_uCount call it afterwards.
    void _UpdateLanes();

    xCPlane m_aPlanes[c_uMaxPlanes];
    xUInt32 m_uCount = 0;

private:
    // Four lanes; the alignment of one float, so a plane set may live in any
    // allocation.
    typedef xFloat _xTFloat4 __attribute__((vector_size(16), aligned(4)));
    typedef xInt32 _xTMask4 __attribute__((vector_size(16), aligned(4)));

    // Planes 0-3 and 4-7, one component per vector. The sign masks are all
    // ones where the normal's sign bit is set (so -0 picks the box maximum);
    // the used mask is all ones for the planes below the count.
    struct xSLanes
    {
        _xTFloat4 m_vX, m_vY, m_vZ, m_vDistance;
        _xTMask4 m_vSignX, m_vSignY, m_vSignZ, m_vUsed;
    };

    static _xTFloat4 _Splat(xFloat f) { return _xTFloat4{f, f, f, f}; }
    static _xTFloat4 _Select(_xTMask4 mask, _xTFloat4 whenSet, _xTFloat4 whenClear)
    {
        return reinterpret_cast<_xTFloat4>((mask & reinterpret_cast<_xTMask4>(whenSet)) |
                                           (~mask & reinterpret_cast<_xTMask4>(whenClear)));
    }
    // Per lane, n · (the corner of b chosen per axis: hi where the normal's
    // sign bit is set, else lo), summed x, y, z in that order as the scalar
    // form would.
    static _xTFloat4 _DotCorners(xSLanes const& l, xCVec3 const& hi, xCVec3 const& lo)
    {
        _xTFloat4 const x = _Select(l.m_vSignX, _Splat(hi.m_fX), _Splat(lo.m_fX));
        _xTFloat4 const y = _Select(l.m_vSignY, _Splat(hi.m_fY), _Splat(lo.m_fY));
        _xTFloat4 const z = _Select(l.m_vSignZ, _Splat(hi.m_fZ), _Splat(lo.m_fZ));
        return l.m_vX * x + l.m_vY * y + l.m_vZ * z;
    }
    // Per lane, n · p.
    static _xTFloat4 _DotPoint(xSLanes const& l, xCVec3 const& p)
    {
        return l.m_vX * _Splat(p.m_fX) + l.m_vY * _Splat(p.m_fY) + l.m_vZ * _Splat(p.m_fZ);
    }
    static xBool _AnyLane(_xTMask4 m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

    xSLanes m_aLanes[2] = {};
    // Whether planes 4-7 hold any plane in use: the quad sets (three or five
    // planes) then test one group only.
    xBool m_bSecondGroup = false;
};

// The per-drawable culling tests, inline and without a branch per plane
// (over a scene the plane that culls varies from box to box): a box is
// outside when its lowest corner along some normal is beyond that plane
// (touching is not outside), inside when its highest corner along every
// normal is short of the plane.
inline xBool xCPlaneSet::IsBoxOutside(xCBox3 const& b) const
{
    _xTMask4 const m0 = _DotCorners(m_aLanes[0], b.m_v3Max, b.m_v3Min) > m_aLanes[0].m_vDistance;
    if (!m_bSecondGroup)
        return _AnyLane(m0 & m_aLanes[0].m_vUsed);
    _xTMask4 const m1 = _DotCorners(m_aLanes[1], b.m_v3Max, b.m_v3Min) > m_aLanes[1].m_vDistance;
    return _AnyLane((m0 & m_aLanes[0].m_vUsed) | (m1 & m_aLanes[1].m_vUsed));
}

// A sphere is outside when its centre is farther than the radius beyond some
// plane, inside when it is farther than the radius short of every plane.
inline xBool xCPlaneSet::IsSphereOutside(xCVec3 const& c, xFloat r) const
{
    _xTMask4 const m0 = _DotPoint(m_aLanes[0], c) > m_aLanes[0].m_vDistance + _Splat(r);
    _xTMask4 const m1 = _DotPoint(m_aLanes[1], c) > m_aLanes[1].m_vDistance + _Splat(r);
    return _AnyLane((m0 & m_aLanes[0].m_vUsed) | (m1 & m_aLanes[1].m_vUsed));
}

inline xBool xCPlaneSet::IsSphereInside(xCVec3 const& c, xFloat r) const
{
    _xTMask4 const m0 = _DotPoint(m_aLanes[0], c) < m_aLanes[0].m_vDistance - _Splat(r);
    _xTMask4 const m1 = _DotPoint(m_aLanes[1], c) < m_aLanes[1].m_vDistance - _Splat(r);
    return !_AnyLane((~m0 & m_aLanes[0].m_vUsed) | (~m1 & m_aLanes[1].m_vUsed));
}

inline xBool xCPlaneSet::IsBoxInside(xCBox3 const& b) const
{
    _xTMask4 const m0 = _DotCorners(m_aLanes[0], b.m_v3Min, b.m_v3Max) < m_aLanes[0].m_vDistance;
    if (!m_bSecondGroup)
        return !_AnyLane(~m0 & m_aLanes[0].m_vUsed);
    _xTMask4 const m1 = _DotCorners(m_aLanes[1], b.m_v3Min, b.m_v3Max) < m_aLanes[1].m_vDistance;
    return !_AnyLane((~m0 & m_aLanes[0].m_vUsed) | (~m1 & m_aLanes[1].m_vUsed));
}
