// The plane set's outside and inside tests and its constructions from a
// pyramid and from an occluding rectangle.
#include "Common/Math/Volumes/xPlaneSet.h"

#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xPyramid.h"
#include "Common/Math/Volumes/xSphere.h"
#include "Common/Math/Values/xVec2.h"

#include <cmath>

namespace
{
// Tests shapes against a set of outward-facing planes and builds such sets from a pyramid or a
// rectangle seen from an eye point. The planes are held twice: m_aPlanes, which the point, cone
// and projection code reads, and a four-lane copy, which the box and sphere tests read.
// _UpdateLanes derives the copy from the planes and the count, so it has to run after either
// changes. Transformed boxes and lines are first turned into axis-aligned boxes and then take the
// same box test.
xCBox3 WorldBox(xCBox3 const& b, xCMatrix4 const& m)
{
    xCBox3 oWorld;
    oWorld.Transform(m, b.m_v3Min, b.m_v3Max);
    return oWorld;
}

xCPlane PlaneThrough(xCVec3 const& normal, xCVec3 const& p)
{
    return xCPlane(normal, normal.Dot(p));
}
} // namespace

xCPlaneSet::xCPlaneSet(xCPlaneSet const& other) : m_uCount(other.m_uCount)
{
    // SetCount doesn't limit the count, so the second condition keeps the copy within the array.
    for (xUInt i = 0; i < m_uCount && i < c_uMaxPlanes; ++i)
        m_aPlanes[i] = other.m_aPlanes[i];
    _UpdateLanes();
}

void xCPlaneSet::_UpdateLanes()
{
    for (xUInt i = 0; i < 2 * 4; ++i)
    {
        xSLanes& l = m_aLanes[i / 4];
        xUInt const uLane = i % 4;
        // There are eight lanes but six plane slots, so lanes 6 and 7 stay unused and the slot
        // limit prevents a read past the array.
        xBool const bUsed = i < m_uCount && i < c_uMaxPlanes;
        xCPlane const oPlane = bUsed ? m_aPlanes[i] : xCPlane();
        l.m_vX[uLane] = oPlane.m_v3Normal.m_fX;
        l.m_vY[uLane] = oPlane.m_v3Normal.m_fY;
        l.m_vZ[uLane] = oPlane.m_v3Normal.m_fZ;
        l.m_vDistance[uLane] = oPlane.m_fDistance;
        // -1 sets every bit of the lane, which _Select needs because it blends whole floats with
        // bitwise operations.
        l.m_vSignX[uLane] = std::signbit(oPlane.m_v3Normal.m_fX) ? -1 : 0;
        l.m_vSignY[uLane] = std::signbit(oPlane.m_v3Normal.m_fY) ? -1 : 0;
        l.m_vSignZ[uLane] = std::signbit(oPlane.m_v3Normal.m_fZ) ? -1 : 0;
        // Unused lanes hold a zero plane, and 0 < 0 fails the inside tests, so without this mask
        // an empty slot would make every shape count as not inside.
        l.m_vUsed[uLane] = bUsed ? -1 : 0;
    }
    m_bSecondGroup = m_uCount > 4;
}

xBool xCPlaneSet::IsPointOutside(xCVec3 const& p) const
{
    for (xUInt i = 0; i < m_uCount; ++i)
        if (m_aPlanes[i].m_v3Normal.Dot(p) > m_aPlanes[i].m_fDistance)
            return true;
    return false;
}

xBool xCPlaneSet::IsSphereOutside(xCSphere const& s) const
{
    return IsSphereOutside(s.m_v3Center, s.m_fRadius);
}

xBool xCPlaneSet::IsBoxOutside(xCBox3 const& b, xCMatrix4 const& m) const
{
    return IsBoxOutside(WorldBox(b, m));
}

xBool xCPlaneSet::IsBoxOutside(xCOBox3 const& ob) const
{
    return IsBoxOutside(ob.m_b3Box, ob.m_m4Transform);
}

xBool xCPlaneSet::IsBoxInside(xCBox3 const& b, xCMatrix4 const& m) const
{
    return IsBoxInside(WorldBox(b, m));
}

xBool xCPlaneSet::IsBoxInside(xCOBox3 const& ob) const
{
    return IsBoxInside(ob.m_b3Box, ob.m_m4Transform);
}

xBool xCPlaneSet::IsLineOutside(xCVec3 const& a, xCVec3 const& b) const
{
    return IsLineOutside(a, b, 0.0f);
}

xBool xCPlaneSet::IsLineOutside(xCVec3 const& a, xCVec3 const& b, xFloat margin) const
{
    xCBox3 oBox;
    for (xUInt i = 0; i < 3; ++i)
    {
        // With a.x = 5, b.x = 1 and a margin of 0.5 the box runs from 0.5 to 5.5 on x.
        oBox.m_v3Min[i] = std::fmin(a[i], b[i]) - margin;
        oBox.m_v3Max[i] = std::fmax(a[i], b[i]) + margin;
    }
    // The box is larger than a slanted line, so a line that passes diagonally beyond a plane may
    // still be reported as not outside.
    return IsBoxOutside(oBox);
}

xBool xCPlaneSet::IsConeOutside(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat halfAngle) const
{
    // One plane must have the whole cone beyond it. A cone that clears the volume only past an
    // edge shared by two planes gives false.
    for (xUInt i = 0; i < m_uCount; ++i)
        if (xCPlane::_IsConeOnPositiveSide(m_aPlanes[i].m_v3Normal, m_aPlanes[i].m_fDistance, apex, axis, length,
                                           halfAngle, true))
            return true;
    return false;
}

xBool xCPlaneSet::IsConeInside(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat halfAngle) const
{
    for (xUInt i = 0; i < m_uCount; ++i)
        if (!xCPlane::_IsConeOnPositiveSide(-m_aPlanes[i].m_v3Normal, -m_aPlanes[i].m_fDistance, apex, axis, length,
                                            halfAngle, true))
            return false;
    return true;
}

void xCPlaneSet::ComputeProjectedPointOnPlanes(xCVec3 const& p, xCVec3* out, xUInt size) const
{
    for (xUInt i = 0; i < m_uCount && i < size; ++i)
        out[i] = p - m_aPlanes[i].m_v3Normal * m_aPlanes[i].GetSignedDistance(p);
}

void xCPlaneSet::ComputeFromPyramid(xCPyramid const& py)
{
    for (xUInt i = 0; i < 4; ++i)
    {
        // The modulo closes the ring: side 3 spans corners 3 and 0. All four sides pass through
        // the apex.
        xCVec3 const vNormal =
            (py.m_av3Corners[(i + 1) % 4] - py.m_v3Apex).Cross(py.m_av3Corners[i] - py.m_v3Apex).GetNormalized();
        m_aPlanes[i] = PlaneThrough(vNormal, py.m_v3Apex);
    }
    xCVec3 const vBase =
        (py.m_av3Corners[1] - py.m_av3Corners[0]).Cross(py.m_av3Corners[2] - py.m_av3Corners[0]).GetNormalized();
    // For an apex at the origin and a base at z = 10 with vBase along +z, slots 4 and 5 together
    // keep z between 0 and 10.
    m_aPlanes[4] = PlaneThrough(-vBase, py.m_v3Apex);
    m_aPlanes[5] = PlaneThrough(vBase, py.m_av3Corners[0]);
    // The lanes follow the current count, which this method leaves alone, so the new planes take
    // effect in the box and sphere tests only as far as that count reaches.
    _UpdateLanes();
}

xBool xCPlaneSet::ComputeEdgePlane(xCVec3 const& eye, xCVec3 const& a, xCVec3 const& b, xCPlane& out)
{
    xCVec3 const vNormal = (a - eye).Cross(b - eye);
    // The cross product shrinks towards zero as eye, a and b line up, and normalising it then
    // would give an unusable direction. out is left untouched.
    if (vNormal.GetSquareNorm() <= 3e-6f)
        return false;
    out = PlaneThrough(vNormal.GetNormalized(), a);
    return true;
}

xBool xCPlaneSet::ComputeFromXYQuad(xCVec3 const& eye, xCMatrix4 const& m, xCVec2 const& half)
{
    xCVec3 const t = m.GetTranslation();
    xCVec3 const x = m.GetRow(0) * half.m_fX;
    xCVec3 const y = m.GetRow(1) * half.m_fY;
    // Each edge's two corners, in the slot order -X, +X, +Y, -Y; the turn of
    // each pair makes the normal point away from the hidden region.
    xCVec3 const aEdges[4][2] = {{t - x + y, t - x - y}, {t + x - y, t + x + y}, {t + x + y, t - x + y},
                                 {t - x - y, t + x - y}};
    // The set is emptied first so that a failed edge leaves no planes in use, even though some
    // slots may already be overwritten. An empty set reports nothing as outside.
    m_uCount = 0;
    _UpdateLanes();
    for (xUInt i = 0; i < 4; ++i)
        if (!ComputeEdgePlane(eye, aEdges[i][0], aEdges[i][1], m_aPlanes[i]))
            return false;
    m_aPlanes[4] = PlaneThrough(m.GetRow(2), t);
    xBool const bEyeBehind = m_aPlanes[4].m_v3Normal.Dot(eye) < m_aPlanes[4].m_fDistance;
    // The rectangle's own plane must face the eye, so that the hidden region behind the rectangle
    // is its inner side.
    if (bEyeBehind)
        m_aPlanes[4] = Negated(m_aPlanes[4]);
    // Two reversals cancel: an eye behind the quad together with one negative half size leaves the
    // side planes as built.
    if (IsQuadFlipped(bEyeBehind, half))
        for (xUInt i = 0; i < 4; ++i)
            m_aPlanes[i] = Negated(m_aPlanes[i]);
    m_uCount = 5;
    // The lanes still describe the empty set from the start, so they are rebuilt once planes and
    // count are final.
    _UpdateLanes();
    return true;
}
