// Line intersections returning points or parameters: a segment against a
// sphere, a ring, an arc, another 2-D segment.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCVec2;
class xCVec3;
class xCOArc3;

namespace xIntersect
{
// The segment a-b against the sphere. With no output: a starts inside and
// the segment reaches the surface. With out1 only: out1 receives the point
// nearest the centre when it lies on the segment. With both: the exit point
// must lie on the segment; out1 receives it and out2 the entry point (which
// may lie behind a).
xBool LineSphere(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xFloat r, xCVec3* out1, xCVec3* out2);
// The line a-b crosses the circle's plane within thickness of its rim; t is
// the crossing parameter, written whenever the plane is crossed.
xBool LineCircle(xCVec3 const& a, xCVec3 const& b, xCVec3 const& centre, xCVec3 const& normal, xFloat radius,
                 xFloat thickness, xFloat& t);
// The same for an arc, whose angles lie within -pi ... pi.
xBool LineArc(xCVec3 const& a, xCVec3 const& b, xCOArc3 const& arc, xFloat thickness, xFloat& t);
// Two 2-D segments, within 1e-6 of their ends; parallel ones never meet.
xBool LineLine(xCVec2 const& a0, xCVec2 const& a1, xCVec2 const& b0, xCVec2 const& b1, xCVec2& out);
// Not implemented: never reports an intersection.
xBool AABox_Cone(xCVec3 const& min, xCVec3 const& max, xCVec3 const& apex, xCVec3 const& axis, xFloat length,
                 xFloat angle);
} // namespace xIntersect
