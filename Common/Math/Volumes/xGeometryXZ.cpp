// Ground-plane sweep tests.
#include "Common/Math/Volumes/xGeometryXZ.h"

#include "Common/Math/Values/xVec3.h"

#include <cmath>

namespace xGeometryXZ
{
xBool SweepCircleCircle(xCVec3 const& c1, xFloat r1, xCVec3 const& v, xCVec3 const& c2, xFloat r2, xFloat& t0,
                        xFloat& t1)
{
    xFloat const fF = v.GetSquareNorm();
    if (fF < 1e-4f)
        return false;
    xCVec3 const vG = c2 - c1;
    xFloat const fK = vG.Dot(v);
    xFloat const fR = r1 + r2;
    // A quarter of the usual discriminant for |vG - v × t| = r1 + r2. Radii 1 and 1, a gap of 5
    // and speed 1 give 4, so contact lasts from 3 to 7.
    xFloat const fD = fK * fK - (vG.GetSquareNorm() - fR * fR) * fF;
    if (fD < 0.0f)
        return false;
    xFloat const fS = std::sqrt(fD);
    // Negative when the circles already overlap.
    t0 = (fK - fS) / fF;
    t1 = (fK + fS) / fF;
    return true;
}
} // namespace xGeometryXZ
