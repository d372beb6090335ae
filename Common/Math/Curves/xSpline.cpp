// Cubic Bezier points and tangents.
#include "Common/Math/Curves/xSpline.h"

namespace xSpline
{
// Weights the control points or their differences with the cubic Bernstein polynomials, keeping no
// state and leaving t unchecked.
xCVec3 GetSplinePos(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& p2, xCVec3 const& p3, xFloat t)
{
    xFloat const fU = 1.0f - t;
    xFloat const fU3 = xFloat(xDouble(fU) * xDouble(fU) * xDouble(fU));
    xFloat const fT3 = xFloat(xDouble(t) * xDouble(t) * xDouble(t));
    xFloat const fB1 = 3.0f * fU * fU * t;
    xFloat const fB2 = 3.0f * fU * t * t;
    return p0 * fU3 + p1 * fB1 + p2 * fB2 + p3 * fT3;
}

xCVec3 GetSplineTan(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& p2, xCVec3 const& p3, xFloat t)
{
    xFloat const fU = 1.0f - t;
    // At t = 0.5 the weights are 0.75, 1.5 and 0.75, so control points spaced evenly by d give a
    // tangent of 3d.
    return (p1 - p0) * (3.0f * fU * fU) + (p2 - p1) * (6.0f * fU * t) + (p3 - p2) * (3.0f * t * t);
}
} // namespace xSpline
