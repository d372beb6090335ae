// Cubic Bezier curves on four control points, for t in [0, 1].
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

namespace xSpline
{
// p0 at t = 0, p3 at t = 1.
xCVec3 GetSplinePos(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& p2, xCVec3 const& p3, xFloat t);
// The derivative with respect to t, not normalised: 3 (p1 - p0) at t = 0.
xCVec3 GetSplineTan(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& p2, xCVec3 const& p3, xFloat t);
} // namespace xSpline
