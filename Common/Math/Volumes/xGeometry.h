// Geometric queries on shapes given as loose vectors and floats: bounding
// volumes, containment, overlap and penetration of boxes, spheres and cones.
// A box is its min and max corners; a cone is apex, unit axis, length and
// half angle (radians); an "AACone" has its apex at the origin and opens
// along +Y up to a height.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCVec2;
class xCVec3;
class xCMatrix4;

namespace xGeometry
{
// Bounding volumes.
// The sphere through the apex and the base rim.
void ComputeConeBoundingSphere(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat angle, xCVec3& centre,
                               xFloat& radius);
void ComputeConeBoundingAABox(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat angle, xCVec3& min,
                              xCVec3& max);
// The cylinder runs along m's Y axis from T + Y × h1 to T + Y × h2.
void ComputeCylinderBoundingAABox(xCMatrix4 const& m, xFloat h1, xFloat h2, xFloat radius, xCVec3& min, xCVec3& max);
void ComputeAABoxBoundingSphere(xCVec3 const& min, xCVec3 const& max, xCVec3& centre, xFloat& radius);
// Approximate bounds of n >= 1 points.
void ComputePointsBoundingSphere(xCVec3 const* pts, xUInt n, xCVec3& centre, xFloat& radius);
// The same on x and z only; centre receives (x, z).
void ComputePointsBoundingCircleXZ(xCVec3 const* pts, xUInt n, xCVec2& centre, xFloat& radius);
void ComputePointsBoundingCylinder(xCVec3 const* pts, xUInt n, xCVec3& centre, xFloat& radius, xFloat& height);

// Boxes.
xBool AABoxIntersectsSphere(xCVec3 const& min, xCVec3 const& max, xCVec3 const& c, xFloat r);
// Some part of the box lies strictly on the negative side (n · p < d).
xBool AABoxIntersectsHalfSpace(xCVec3 const& min, xCVec3 const& max, xCVec3 const& n, xFloat d);
// The same for the plane through a, b and c with normal (a - b) × (a - c);
// false for a degenerate triangle (squared normal below 0.01).
xBool AABoxIntersectsHalfSpace(xCVec3 const& min, xCVec3 const& max, xCVec3 const& a, xCVec3 const& b,
                               xCVec3 const& c);
xBool PointIsInNegativeHalfPlane(xCVec3 const& p, xCVec3 const& n, xFloat d);
// The slab test of the segment p0-p1 against the box min-max, faces
// included; on success t (when given) receives the entry parameter.
xBool SegmentIntersectsAABox(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& min, xCVec3 const& max, xFloat* t);
// Distance to the nearest face, positive inside.
xFloat ComputePointPenetrationInAAbox(xCVec3 const& p, xCVec3 const& min, xCVec3 const& max);
// 0 inside.
xFloat ComputePointSquareDistanceToAAbox(xCVec3 const& p, xCVec3 const& min, xCVec3 const& max);
xFloat ComputePointDistanceToAAbox(xCVec3 const& p, xCVec3 const& min, xCVec3 const& max);

// Spheres.
// The unbounded line p + dir × t touches or crosses the sphere.
xBool LineIntersectsSphere(xCVec3 const& p, xCVec3 const& dir, xCVec3 const& c, xFloat r);
// Also gives both crossing parameters.
xBool LineIntersectsSphere(xCVec3 const& p, xCVec3 const& dir, xCVec3 const& c, xFloat r, xFloat& t1, xFloat& t2);
// p0 lies inside or on the sphere and the segment reaches the surface at
// or before p1.
xBool SegmentIntersectsSphere(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& c, xFloat r);
xBool SphereIntersectsCone(xCVec3 const& c, xFloat r, xCVec3 const& apex, xCVec3 const& axis, xFloat length,
                           xFloat angle);

// Cones.
// Some part of the cone lies strictly on the negative side (n · p < d).
xBool ConeIntersectsHalfSpace(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat angle, xCVec3 const& n,
                              xFloat d);
xBool AABoxIntersectsCone(xCVec3 const& min, xCVec3 const& max, xCVec3 const& apex, xCVec3 const& axis, xFloat length,
                          xFloat angle);
xBool PointIsInAACone(xCVec3 const& p, xFloat angle, xFloat height);
// The cone grown by margin on every side.
xBool PointIsInAACone(xCVec3 const& p, xFloat angle, xFloat height, xFloat margin);
// Distance to the nearest side, positive inside.
xFloat ComputePointPenetrationInAACone(xCVec3 const& p, xFloat angle, xFloat height);
// Also gives the normal of the side the penetration is measured to.
xFloat ComputePointPenetrationAndNormalInAACone(xCVec3 const& p, xFloat angle, xFloat height, xCVec3& n);

// The point where three planes meet; false when |na · (nb × nc)| <= 1e-7.
xBool Compute3PlanesIntersection(xCVec3 const& na, xFloat da, xCVec3 const& nb, xFloat db, xCVec3 const& nc,
                                 xFloat dc, xCVec3& out);
} // namespace xGeometry
