// Geometric queries on loose shapes.
#include "Common/Math/xGeometry.h"

#include "Common/Math/xVec3.h"

#include <cmath>

namespace xGeometry
{
// Clips a segment against a box, tests a box against a half-space and intersects three planes,
// keeping no state between calls. The segment test narrows the range 0 to 1 by the slab of each
// axis and fails once the range is empty. The three-point half-space test builds its plane from
// the triangle and hands it to the form that takes a normal and a distance.
xBool SegmentIntersectsAABox(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& min, xCVec3 const& max, xFloat* t)
{
    xFloat fMin = 0.0f;
    xFloat fMax = 1.0f;
    for (xUInt i = 0; i < 3; ++i)
    {
        xFloat const s = p0[i], e = p1[i], lo = min[i], hi = max[i];
        xFloat fEntry, fExit;
        if (e > s)
        {
            if (s > hi || e < lo)
                return false;
            // A division happens only when s < lo <= e, so e - s is above zero. With s = -1, e = 3
            // and lo = 0 the entry is 0.25.
            fEntry = s < lo ? (lo - s) / (e - s) : 0.0f;
            fExit = e <= hi ? 1.0f : (hi - s) / (e - s);
        }
        else
        {
            // Also a segment parallel to the slab: no division happens then.
            if (e > hi || s < lo)
                return false;
            fEntry = s > hi ? (hi - s) / (e - s) : 0.0f;
            fExit = e < lo ? (lo - s) / (e - s) : 1.0f;
        }
        fMin = fEntry > fMin ? fEntry : fMin;
        fMax = fExit < fMax ? fExit : fMax;
        if (fMax < fMin)
            return false;
    }
    if (t)
        *t = fMin;
    return true;
}

xBool AABoxIntersectsHalfSpace(xCVec3 const& min, xCVec3 const& max, xCVec3 const& n, xFloat d)
{
    xCVec3 const vCenter = (min + max) / 2.0f;
    xCVec3 vHalf = vCenter - min;
    // Given the signs of n, the half size leads from the centre back to the corner lowest along n.
    // If that corner is not below d, no other is.
    vHalf.SelfCopySign(n);
    return n.Dot(vCenter - vHalf) < d;
}

xBool AABoxIntersectsHalfSpace(xCVec3 const& min, xCVec3 const& max, xCVec3 const& a, xCVec3 const& b,
                               xCVec3 const& c)
{
    xCVec3 const vNormal = (a - b).Cross(a - c);
    if (vNormal.GetSquareNorm() < 0.01f)
        return false;
    return AABoxIntersectsHalfSpace(min, max, vNormal, vNormal.Dot(a));
}

xBool Compute3PlanesIntersection(xCVec3 const& na, xFloat da, xCVec3 const& nb, xFloat db, xCVec3 const& nc,
                                 xFloat dc, xCVec3& out)
{
    xCVec3 const vBC = nb.Cross(nc);
    xFloat const fDet = na.Dot(vBC);
    if (std::fabs(fDet) <= 1e-7f)
        return false;
    // Dotting the sum with na cancels the db and dc terms and leaves da * fDet, hence the
    // division.
    out = (vBC * da + nc.Cross(na) * db + na.Cross(nb) * dc) / fDet;
    return true;
}
} // namespace xGeometry
