// Ground-plane sweep tests for crowd avoidance.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCVec3;

namespace xGeometryXZ
{
// A circle of radius r1 at c1 moving with velocity v against a circle of
// radius r2 at c2: t0 and t1 are the times contact begins and ends. False
// when they never touch or v is too slow (squared length below 1e-4). All
// three coordinates take part: pass zero y for the ground plane.
xBool SweepCircleCircle(xCVec3 const& c1, xFloat r1, xCVec3 const& v, xCVec3 const& c2, xFloat r2, xFloat& t0,
                        xFloat& t1);
} // namespace xGeometryXZ
