// The convex volume of up to six planes whose normals point out of it: what
// every culling decision is made with. A point is inside a plane when
// normal · p <= distance. A shape that touches a plane is neither outside
// nor inside it.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/xPlane.h"

class xCBox3;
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
    xCPlane const& GetPlane(xUInt i) const { return m_aPlanes[i]; }
    xCPlane& GetPlane(xUInt i) { return m_aPlanes[i]; }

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
};
