// Geometric queries on shapes given as loose vectors and floats: the box's
// segment and half-space tests and the meeting point of three planes.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCVec3;

namespace xGeometry
{
// The slab test of the segment p0-p1 against the box min-max, faces
// included; on success t (when given) receives the entry parameter.
xBool SegmentIntersectsAABox(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& min, xCVec3 const& max, xFloat* t);
// Some part of the box lies strictly on the negative side (n · p < d).
xBool AABoxIntersectsHalfSpace(xCVec3 const& min, xCVec3 const& max, xCVec3 const& n, xFloat d);
// The same for the plane through a, b and c with normal (a - b) × (a - c);
// false for a degenerate triangle (squared normal below 0.01).
xBool AABoxIntersectsHalfSpace(xCVec3 const& min, xCVec3 const& max, xCVec3 const& a, xCVec3 const& b,
                               xCVec3 const& c);
// The point where three planes meet; false when |na · (nb × nc)| <= 1e-7.
xBool Compute3PlanesIntersection(xCVec3 const& na, xFloat da, xCVec3 const& nb, xFloat db, xCVec3 const& nc,
                                 xFloat dc, xCVec3& out);
} // namespace xGeometry
