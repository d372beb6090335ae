// Geometric queries on loose shapes.
#include "Common/Math/Volumes/xGeometry.h"

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

#include <algorithm>
#include <cmath>

namespace
{
// A unit vector's complement, kept real when rounding pushes a component
// slightly past 1.
xFloat _xGeometry_Complement(xFloat f)
{
    // For f = 1.0000001 the difference is slightly negative, and without the max the root would be
    // NaN and spread into the box corners.
    return std::sqrt(std::max(0.0f, 1.0f - f * f));
}

// The distance h from the apex that is equally far from the base rim: h² = (length - h)² + (length
// × tan angle)², so h = length × (1 + tan²) / 2, written here through tan(90° - 2 × angle). At 45°
// it equals length, which puts the centre on the base; at 30° it is 2/3 of length.
xFloat _xGeometry_ConeBoundingDistance(xFloat length, xFloat angle)
{
    return (1.0f - std::tan(angle) * std::tan(1.5707964f - 2.0f * angle)) * length;
}

// The first of the equally farthest points from p among pts[first ...], and
// its squared distance; project maps a point into the space measured in.
template <typename TProject>
xCVec3 _xGeometry_FindFarest(xCVec3 const* pts, xUInt first, xUInt n, xCVec3 const& p, TProject project,
                             xFloat& squareDistance)
{
    // Read before any test against n, so callers must pass first < n.
    xCVec3 vBest = project(pts[first]);
    squareDistance = (vBest - p).GetSquareNorm();
    for (xUInt i = first + 1; i < n; ++i)
    {
        xCVec3 const v = project(pts[i]);
        xFloat const f = (v - p).GetSquareNorm();
        // Strictly greater, so among equally far points the one with the lowest index is kept.
        if (f > squareDistance)
        {
            squareDistance = f;
            vBest = v;
        }
    }
    return vBest;
}

xCVec3 _xGeometry_FindFarestPoint(xCVec3 const* pts, xUInt first, xUInt n, xCVec3 const& p, xFloat& squareDistance)
{
    return _xGeometry_FindFarest(pts, first, n, p, [](xCVec3 const& v) { return v; }, squareDistance);
}

xCVec3 _xGeometry_FindFarestPointXZ(xCVec3 const* pts, xUInt first, xUInt n, xCVec3 const& p, xFloat& squareDistance)
{
    return _xGeometry_FindFarest(
        pts, first, n, p, [](xCVec3 const& v) { return xCVec3(v.GetX(), 0.0f, v.GetZ()); }, squareDistance);
}

// Starts from two points far apart, then grows the sphere until the farthest point fits. Every
// point passes through find, so the same steps serve 3-D and XZ bounds, and the centre lies in the
// space find projects to.
template <typename TFind>
void _xGeometry_BoundPoints(xCVec3 const* pts, xUInt n, TFind find, xCVec3& centre, xFloat& radius)
{
    xFloat fSquare;
    // A single point needs its own path: the search for vP below starts at index 1 and would read
    // past the array.
    if (n == 1)
    {
        centre = find(pts, 0, 1, xCVec3(), fSquare);
        radius = 0.0f;
        return;
    }
    xCVec3 const vFirst = find(pts, 0, 1, xCVec3(), fSquare);
    xCVec3 const vP = find(pts, 1, n, vFirst, fSquare);
    xCVec3 const vQ = find(pts, 0, n, vP, fSquare);
    centre = (vP + vQ) / 2.0f;
    radius = (vP - vQ).GetNorm();
    xFloat fThreshold = (vP - vQ).GetSquareNorm() + 1e-5f;
    for (;;)
    {
        // Each pass looks at the farthest point only; once that one fits, all the others do too.
        xCVec3 const vF = find(pts, 0, n, centre, fSquare);
        if (fSquare <= fThreshold)
            return;
        xFloat const fD = std::sqrt(fSquare);
        // With radius 4 and the farthest point at distance 6, the shift is 1 and the new radius 5:
        // the point ends up on the surface and the old sphere's far side stays covered.
        centre.SelfSetCloser(vF, (fD - radius) / 2.0f);
        radius = (radius + fD) / 2.0f;
        // The small slack absorbs rounding; without it a point lying on the surface could keep
        // testing as outside and the loop might not end.
        fThreshold = radius * radius + 1e-5f;
    }
}

// The point of the box nearest to p, or p itself when inside. std::clamp requires min <= max on
// each axis.
xCVec3 _xGeometry_Clamp(xCVec3 const& p, xCVec3 const& min, xCVec3 const& max)
{
    return xCVec3(std::clamp(p.GetX(), min.GetX(), max.GetX()), std::clamp(p.GetY(), min.GetY(), max.GetY()),
                  std::clamp(p.GetZ(), min.GetZ(), max.GetZ()));
}

// K of the line-sphere quadratic, in the expanded form the results are
// defined on.
xFloat _xGeometry_SphereK(xCVec3 const& p, xCVec3 const& c, xFloat r)
{
    // Equal to |p - c|² - r²: negative with p inside the sphere, zero on it, positive outside.
    return p.GetSquareNorm() + c.GetSquareNorm() - 2.0f * p.Dot(c) - r * r;
}
} // namespace

namespace xGeometry
{
void ComputeConeBoundingSphere(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat angle, xCVec3& centre,
                               xFloat& radius)
{
    // One value serves as both the centre's distance and the radius, which is what puts the apex
    // on the surface; this holds only for a unit axis.
    xFloat const fB = _xGeometry_ConeBoundingDistance(length, angle);
    centre = apex + axis * fB;
    radius = fB;
}

void ComputeConeBoundingAABox(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat angle, xCVec3& min,
                              xCVec3& max)
{
    xCVec3 const vBase = apex + axis * length;
    xFloat const fRho = length * std::tan(angle);
    for (xUInt i = 0; i < 3; ++i)
    {
        // A disc of radius rho reaches rho × sqrt(1 - axis[i]²) along coordinate i. For an axis of
        // +Y, length 2 and 45°, rho is 2: x and z span -2 to 2, while y gets no widening and spans
        // 0 to 2.
        xFloat const fK = _xGeometry_Complement(axis[i]);
        min[i] = std::min(apex[i], vBase[i] - fRho * fK);
        max[i] = std::max(apex[i], vBase[i] + fRho * fK);
    }
}

void ComputeCylinderBoundingAABox(xCMatrix4 const& m, xFloat h1, xFloat h2, xFloat radius, xCVec3& min, xCVec3& max)
{
    xCVec3 const vY = m.GetRow(1);
    xCVec3 const vT = m.GetTranslation();
    for (xUInt i = 0; i < 3; ++i)
    {
        // The same disc reach as for the cone's base, applied to both caps. Row 1 must be a unit
        // vector, and radius is taken in world units, not scaled by m.
        xFloat const fK = _xGeometry_Complement(vY[i]);
        xFloat const f1 = vT[i] + vY[i] * h1, f2 = vT[i] + vY[i] * h2;
        // Taking min and max of the two cap centres lets h1 and h2 come in either order.
        min[i] = std::min(f1, f2) - radius * fK;
        max[i] = std::max(f1, f2) + radius * fK;
    }
}

void ComputeAABoxBoundingSphere(xCVec3 const& min, xCVec3 const& max, xCVec3& centre, xFloat& radius)
{
    centre = (min + max) / 2.0f;
    radius = (max - min).GetNorm() / 2.0f;
}

void ComputePointsBoundingSphere(xCVec3 const* pts, xUInt n, xCVec3& centre, xFloat& radius)
{
    _xGeometry_BoundPoints(pts, n, _xGeometry_FindFarestPoint, centre, radius);
}

void ComputePointsBoundingCircleXZ(xCVec3 const* pts, xUInt n, xCVec2& centre, xFloat& radius)
{
    xCVec3 vCentre;
    // The XZ search flattens each point to y = 0 before measuring, so heights affect neither the
    // centre nor the radius.
    _xGeometry_BoundPoints(pts, n, _xGeometry_FindFarestPointXZ, vCentre, radius);
    centre.Set(vCentre.GetX(), vCentre.GetZ());
}

void ComputePointsBoundingCylinder(xCVec3 const* pts, xUInt n, xCVec3& centre, xFloat& radius, xFloat& height)
{
    xCVec2 vCircle;
    ComputePointsBoundingCircleXZ(pts, n, vCircle, radius);
    // Needs at least one point; the height range starts from the first.
    xFloat fMin = pts[0].GetY(), fMax = fMin;
    for (xUInt i = 1; i < n; ++i)
    {
        fMin = std::min(fMin, pts[i].GetY());
        fMax = std::max(fMax, pts[i].GetY());
    }
    // The circle's second coordinate holds z. The centre sits halfway up, so the cylinder extends
    // height / 2 above and below it.
    centre.Set(vCircle.m_fX, (fMin + fMax) / 2.0f, vCircle.m_fY);
    height = fMax - fMin;
}

xBool AABoxIntersectsSphere(xCVec3 const& min, xCVec3 const& max, xCVec3 const& c, xFloat r)
{
    xCVec3 const vQ = _xGeometry_Clamp(c, min, max);
    // A gap larger than r on one axis already rules out contact. This also rejects a negative r,
    // which the squared comparison below would accept.
    for (xUInt i = 0; i < 3; ++i)
        if (r < std::fabs(vQ[i] - c[i]))
            return false;
    return r * r >= (vQ - c).GetSquareNorm();
}

xBool AABoxIntersectsHalfSpace(xCVec3 const& min, xCVec3 const& max, xCVec3 const& n, xFloat d)
{
    xCVec3 const vCenter = (min + max) / 2.0f;
    xCVec3 vHalf = vCenter - min;
    // Giving the half extents the signs of n makes centre - half the corner with the smallest n ·
    // p. If that corner is not below d, no part of the box is: with n = +Y and y from 1 to 3, d =
    // 2 passes and d = 1 fails.
    vHalf.SelfCopySign(n);
    return n.Dot(vCenter - vHalf) < d;
}

xBool AABoxIntersectsHalfSpace(xCVec3 const& min, xCVec3 const& max, xCVec3 const& a, xCVec3 const& b,
                               xCVec3 const& c)
{
    xCVec3 const vNormal = (a - b).Cross(a - c);
    // The cross product's length is twice the triangle's area, so areas below 0.05 are refused,
    // small but well-formed triangles included.
    if (vNormal.GetSquareNorm() < 0.01f)
        return false;
    // The normal stays unnormalised; d carries the same factor, so the comparison is unaffected.
    // Swapping b and c flips the side being tested.
    return AABoxIntersectsHalfSpace(min, max, vNormal, vNormal.Dot(a));
}

xBool PointIsInNegativeHalfPlane(xCVec3 const& p, xCVec3 const& n, xFloat d)
{
    return n.Dot(p) < d;
}

xBool SegmentIntersectsAABox(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& min, xCVec3 const& max, xFloat* t)
{
    // The part of the segment still inside all slabs seen so far, as parameters from p0 (0) to p1
    // (1).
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
            // Starting at -1 and ending at 3 against a slab from 0 to 1 gives entry 0.25 and exit
            // 0.5. A start already inside the slab enters at 0.
            fEntry = s < lo ? (lo - s) / (e - s) : 0.0f;
            fExit = e <= hi ? 1.0f : (hi - s) / (e - s);
        }
        else
        {
            // Also a segment parallel to the slab: no division happens then.
            if (e > hi || s < lo)
                return false;
            // Travelling downwards, the segment enters through the high face and leaves through
            // the low one.
            fEntry = s > hi ? (hi - s) / (e - s) : 0.0f;
            fExit = e < lo ? (lo - s) / (e - s) : 1.0f;
        }
        fMin = fEntry > fMin ? fEntry : fMin;
        fMax = fExit < fMax ? fExit : fMax;
        // The segment left one slab before entering another, so it is never inside all three at
        // once.
        if (fMax < fMin)
            return false;
    }
    // Stays 0 when p0 is inside the box; on a miss t is not written.
    if (t)
        *t = fMin;
    return true;
}

xFloat ComputePointPenetrationInAAbox(xCVec3 const& p, xCVec3 const& min, xCVec3 const& max)
{
    xFloat fResult = p[0] - min[0];
    // The smallest of the six signed face distances. Outside it is the worst single-axis
    // overshoot, not the true distance: 3 past in x and 4 past in z gives -4, not -5.
    for (xUInt i = 0; i < 3; ++i)
        fResult = std::min(fResult, std::min(p[i] - min[i], max[i] - p[i]));
    return fResult;
}

xFloat ComputePointSquareDistanceToAAbox(xCVec3 const& p, xCVec3 const& min, xCVec3 const& max)
{
    return (_xGeometry_Clamp(p, min, max) - p).GetSquareNorm();
}

xFloat ComputePointDistanceToAAbox(xCVec3 const& p, xCVec3 const& min, xCVec3 const& max)
{
    return std::sqrt(ComputePointSquareDistanceToAAbox(p, min, max));
}

xBool LineIntersectsSphere(xCVec3 const& p, xCVec3 const& dir, xCVec3 const& c, xFloat r)
{
    xFloat const fA = dir.GetSquareNorm();
    xFloat const fB = 2.0f * dir.Dot(p - c);
    // A non-negative discriminant means a real root, so no square root is needed. dir may have any
    // non-zero length.
    return fB * fB >= 4.0f * fA * _xGeometry_SphereK(p, c, r);
}

xBool LineIntersectsSphere(xCVec3 const& p, xCVec3 const& dir, xCVec3 const& c, xFloat r, xFloat& t1, xFloat& t2)
{
    xFloat const fA = dir.GetSquareNorm();
    xFloat const fB = 2.0f * dir.Dot(p - c);
    xFloat const fD = fB * fB - 4.0f * fA * _xGeometry_SphereK(p, c, r);
    if (fD < 0.0f)
        return false;
    xFloat const fS = std::sqrt(fD);
    // The smaller root, so t1 is the entry and t2 the exit, in multiples of dir and possibly
    // negative. From (-3, 0, 0) along +X, the unit sphere at the origin gives B = -6, K = 8, D =
    // 4, hence 2 and 4.
    t1 = (fB + fS) * (-0.5f / fA);
    t2 = (fB - fS) * (-0.5f / fA);
    return true;
}

xBool SegmentIntersectsSphere(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& c, xFloat r)
{
    xCVec3 const vDir = p1 - p0;
    xFloat const fA = vDir.GetSquareNorm();
    xFloat const fB = 2.0f * vDir.Dot(p0 - c);
    xFloat const fD = fB * fB - 4.0f * fA * _xGeometry_SphereK(p0, c, r);
    xFloat const fEnd = 2.0f * fA + fB;
    // The first test holds when p0 is inside or on the sphere, the second when the exit root is at
    // most 1. Squaring the second is sound because of the first: if 2A + B is negative, its square
    // is below B² and so below D.
    return fB * fB <= fD && fD <= fEnd * fEnd;
}

xBool SphereIntersectsCone(xCVec3 const& c, xFloat r, xCVec3 const& apex, xCVec3 const& axis, xFloat length,
                           xFloat angle)
{
    xCVec3 const vV = c - apex;
    xFloat const fD = vV.Dot(axis);
    // Rejects spheres wholly behind the apex or past the base; the base case below relies on this.
    if (fD < -r || fD > r + length)
        return false;
    xFloat const fE = vV.GetNorm();
    // Handled before fE is used as a divisor.
    if (fE <= 3e-6f)
        return true;
    // More than 90° + angle away from the axis, the apex itself is the cone's nearest point.
    if (fD < -fE * std::sin(angle))
        return r >= fE;
    xFloat const fQ2 = (vV - axis * fD).GetSquareNorm();
    xFloat const fRho = length * std::tan(angle);
    // Straight past the base disc, the gap is fD - length, already known to be at most r.
    if (length <= fD && fQ2 <= fRho * fRho)
        return true;
    // Clamped: on the axis d / e may round past 1.
    xFloat const fPhi = std::acos(std::clamp(fD / fE, -1.0f, 1.0f)) - angle;
    // Within the slant length the nearest point is on the side, at distance fE × sin(fPhi),
    // negative inside the cone. At 45° and length 4, a centre 2 to the side of the apex is about
    // 1.41 away.
    if (fE * std::cos(fPhi) <= length / std::cos(angle))
        return r >= fE * std::sin(fPhi);
    // What remains is nearest to the base rim, measured in the plane through the axis and the
    // centre.
    xFloat const fAlong = fD - length, fAcross = std::sqrt(fQ2) - fRho;
    return fAlong * fAlong + fAcross * fAcross <= r * r;
}

xBool ConeIntersectsHalfSpace(xCVec3 const& apex, xCVec3 const& axis, xFloat length, xFloat angle, xCVec3 const& n,
                              xFloat d)
{
    xFloat const fApex = n.Dot(apex);
    if (d >= fApex)
        return true;
    xFloat const fK = n.Dot(axis);
    xFloat const fF = fApex + fK * length;
    xFloat const fRho = length * std::tan(angle);
    // The rim lowers n · p by at most rho, so this rejects clear misses without the square root. n
    // must be a unit vector here and below.
    if (d < fF - fRho)
        return false;
    return fF - fRho * _xGeometry_Complement(fK) < d;
}

xBool AABoxIntersectsCone(xCVec3 const& min, xCVec3 const& max, xCVec3 const& apex, xCVec3 const& axis, xFloat length,
                          xFloat angle)
{
    xCVec3 vCentre;
    xFloat fRadius;
    ComputeConeBoundingSphere(apex, axis, length, angle, vCentre, fRadius);
    // Both steps swap one shape for its bounding sphere, so false rules out an overlap while true
    // may be a near miss. vCentre and fRadius are reused for the box afterwards.
    if (!AABoxIntersectsSphere(min, max, vCentre, fRadius))
        return false;
    ComputeAABoxBoundingSphere(min, max, vCentre, fRadius);
    return SphereIntersectsCone(vCentre, fRadius, apex, axis, length, angle);
}

xBool PointIsInAACone(xCVec3 const& p, xFloat angle, xFloat height)
{
    xFloat const fY = p.GetY();
    if (fY < 0.0f || fY > height)
        return false;
    // At the apex atan2(0, 0) is 0, so the apex counts as inside.
    return angle >= std::atan2(std::sqrt(p.GetX() * p.GetX() + p.GetZ() * p.GetZ()), fY);
}

xBool PointIsInAACone(xCVec3 const& p, xFloat angle, xFloat height, xFloat margin)
{
    xFloat const fY = p.GetY();
    if (fY < -margin || fY > height + margin)
        return false;
    xFloat const fR2 = p.GetX() * p.GetX() + p.GetZ() * p.GetZ();
    // A needle-thin cone is treated as a cylinder of radius margin, since the shift below divides
    // by sin(angle).
    if (angle <= 1e-7f)
        return fR2 <= margin * margin;
    // Lowering the apex by margin / sin(angle) moves the side outwards by exactly margin: 2 units
    // down for margin 1 at 30°.
    return angle >= std::atan2(std::sqrt(fR2), fY + margin / std::sin(angle));
}

namespace
{
// The penetration measured to the cone's side.
xFloat _xGeometry_AAConeSide(xCVec3 const& p, xFloat angle, xFloat r)
{
    // The angle left between p and the side, turned into a perpendicular distance: (0, 2, 0) in a
    // 30° cone gives 2 × sin 30° = 1. Negative outside the side.
    return p.GetNorm() * std::sin(angle - std::atan2(r, p.GetY()));
}
} // namespace

xFloat ComputePointPenetrationInAACone(xCVec3 const& p, xFloat angle, xFloat height)
{
    xFloat const fY = p.GetY();
    if (fY <= 0.0f)
        return fY;
    xFloat const fT = height - fY;
    if (fT <= 0.0f)
        return fT;
    // Between apex and top, the nearer of top and side wins; a point beside the cone gets a
    // negative result from the side.
    return std::min(fT, _xGeometry_AAConeSide(p, angle, std::sqrt(p.GetX() * p.GetX() + p.GetZ() * p.GetZ())));
}

xFloat ComputePointPenetrationAndNormalInAACone(xCVec3 const& p, xFloat angle, xFloat height, xCVec3& n)
{
    xFloat const fY = p.GetY();
    if (fY <= 0.0f)
    {
        n = -xCVec3::UnitY;
        return fY;
    }
    xFloat const fT = height - fY;
    if (fT > 0.0f)
    {
        xFloat const fR = std::sqrt(p.GetX() * p.GetX() + p.GetZ() * p.GetZ());
        xFloat const fS = _xGeometry_AAConeSide(p, angle, fR);
        // On a tie the top is chosen, through the common exit at the end.
        if (fT > fS)
        {
            // On the axis every side is nearest: take the one towards +X.
            xFloat const fCosX = fR > 0.0f ? p.GetX() / fR : 1.0f;
            xFloat const fCosZ = fR > 0.0f ? p.GetZ() / fR : 0.0f;
            xFloat const fCos = std::cos(angle);
            n.Set(fCos * fCosX, fS * std::sin(angle), fCos * fCosZ);
            return fS;
        }
    }
    // Reached from above the top, where fT is zero or negative, and from inside when the top is
    // nearest.
    n = xCVec3::UnitY;
    return fT;
}

xBool Compute3PlanesIntersection(xCVec3 const& na, xFloat da, xCVec3 const& nb, xFloat db, xCVec3 const& nc,
                                 xFloat dc, xCVec3& out)
{
    xCVec3 const vBC = nb.Cross(nc);
    xFloat const fDet = na.Dot(vBC);
    if (std::fabs(fDet) <= 1e-7f)
        return false;
    // Cramer's rule for planes n · p = d. The planes x = 1, y = 2 and z = 3 have determinant 1 and
    // give (1, 2, 3). The cutoff above is absolute, so it depends on the normals' lengths; out is
    // untouched on failure.
    out = (vBC * da + nc.Cross(na) * db + na.Cross(nb) * dc) / fDet;
    return true;
}
} // namespace xGeometry
