// The 3-D vector's direction predicates, base tests, projections and
// distance clamps.
#include "Common/Math/Values/xVec3.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// A tolerance between m·2^-15 and m·2^-14: the float two to the power
// (exponent of m − 14) with its lowest mantissa bit set; the smallest
// subnormal when that exponent would leave the normal range.
xFloat _RelativeTolerance(xFloat m)
{
    // Reads the exponent straight from the bits. For m = 1 it is 0 and the result is just above
    // 2^-14, about 0.000061; for m = 1000 it is 9 and the result is just above 2^-5, or 0.03125.
    xInt const iExponent = xInt((std::bit_cast<xUInt32>(m) >> 23) & 0xFFu) - 127;
    // At -112 the result's exponent field is 1, the lowest normal one. Below that a tiny non-zero
    // value is returned, so that an exact zero still passes the callers' strict comparison.
    if (iExponent < -112)
        return std::bit_cast<xFloat>(xUInt32(1));
    return std::bit_cast<xFloat>((xUInt32(iExponent - 14 + 127) << 23) | 1u);
}

xFloat _NormProduct(xCVec3 const& a, xCVec3 const& b)
{
    return std::sqrt(a.GetSquareNorm() * b.GetSquareNorm());
}

xFloat _CollinearGap(xCVec3 const& a, xCVec3 const& b)
{
    // The dot product's magnitude equals the product of the lengths only for parallel or opposite
    // vectors: (1,0,0) and (-2,0,0) give 2 - 2 = 0. The outer fabs covers rounding that makes the
    // difference negative.
    return std::fabs(_NormProduct(a, b) - std::fabs(a.Dot(b)));
}

xBool _IsCollinearToAxis(xFloat norm, xFloat component)
{
    return std::fabs(norm - std::fabs(component)) < _RelativeTolerance(std::max(norm, 1.0f));
}

xFloat _SmallestAxisGap(xCVec3 const& v, xFloat norm)
{
    return std::min(std::min(std::fabs(norm - std::fabs(v.m_fX)), std::fabs(norm - std::fabs(v.m_fY))),
                    std::fabs(norm - std::fabs(v.m_fZ)));
}

xBool _IsNormal(xCVec3 const& v)
{
    // Tests the squared length, which saves a root; the length itself may be off by about 0.0005.
    return std::fabs(v.GetSquareNorm() - 1.0f) <= 0.001f;
}
} // namespace

xBool xCVec3::IsOrthogonal(xCVec3 const& b) const
{
    // Unlike the collinear tests, this has no lower bound of 1 on the scale, so short vectors get
    // a proportionally smaller tolerance.
    return std::fabs(Dot(b)) < _RelativeTolerance(_NormProduct(*this, b));
}

xBool xCVec3::IsOrthogonal(xCVec3 const& b, xFloat eps) const
{
    return std::fabs(Dot(b)) < eps;
}

xBool xCVec3::IsCollinear(xCVec3 const& b) const
{
    // The bound of 1 keeps the tolerance from shrinking for short vectors; a zero vector is
    // collinear with any finite one.
    return _CollinearGap(*this, b) < _RelativeTolerance(std::max(_NormProduct(*this, b), 1.0f));
}

xBool xCVec3::IsCollinear(xCVec3 const& b, xFloat eps) const
{
    return _CollinearGap(*this, b) < eps;
}

xBool xCVec3::IsCollinearToX() const
{
    return _IsCollinearToAxis(GetNorm(), m_fX);
}

xBool xCVec3::IsCollinearToY() const
{
    return _IsCollinearToAxis(GetNorm(), m_fY);
}

xBool xCVec3::IsCollinearToZ() const
{
    return _IsCollinearToAxis(GetNorm(), m_fZ);
}

xBool xCVec3::IsCollinearToOneAxis() const
{
    xFloat const fNorm = GetNorm();
    return _SmallestAxisGap(*this, fNorm) < _RelativeTolerance(std::max(fNorm, 1.0f));
}

xBool xCVec3::IsCollinearToOneAxis(xFloat eps) const
{
    return _SmallestAxisGap(*this, GetNorm()) < eps;
}

xBool xCVec3::IsBaseNormal(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c)
{
    return _IsNormal(a) && _IsNormal(b) && _IsNormal(c);
}

xBool xCVec3::IsBaseOrthogonal(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c)
{
    return IsBaseOrthogonal(a, b, c, 0.001f);
}

xBool xCVec3::IsBaseOrthogonal(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xFloat eps)
{
    return std::fabs(a.Dot(b)) < eps && std::fabs(b.Dot(c)) < eps && std::fabs(a.Dot(c)) < eps;
}

xBool xCVec3::IsBaseOrthonormal(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c)
{
    return IsBaseNormal(a, b, c) && IsBaseOrthogonal(a, b, c);
}

void xCVec3::BuildBaseFromAtBestUp(xCVec3& right, xCVec3& up, xCVec3 const& at, xCVec3 const& bestUp)
{
    right = bestUp.Cross(at).GetNormalized();
    // Already of unit length, because at and right are perpendicular unit vectors. at is read
    // again after right is written, so the two must not be the same object.
    up = at.Cross(right);
}

xCVec3 xCVec3::ExtractColinear(xCVec3 const& axis) const
{
    // Holds for a unit axis only: an axis of length 2 would give four times the true part.
    return axis * Dot(axis);
}

xCVec3 xCVec3::ExtractOrthogonal(xCVec3 const& axis) const
{
    return *this - ExtractColinear(axis);
}

void xCVec3::ExtractOrthogonalAndColinear(xCVec3 const& axis, xCVec3& colinear, xCVec3& orthogonal) const
{
    // Either output may be this vector itself.
    xCVec3 const v(*this);
    colinear = v.ExtractColinear(axis);
    orthogonal = v - colinear;
}

xBool xCVec3::SelfSetAtLeastDistant(xCVec3 const& p, xFloat d)
{
    xCVec3 const vDiff = *this - p;
    // One axis difference above d already proves the point is far enough, without computing
    // squares.
    if (std::fabs(vDiff.m_fX) > d || std::fabs(vDiff.m_fY) > d || std::fabs(vDiff.m_fZ) > d)
        return false;
    xFloat const fSquare = vDiff.GetSquareNorm();
    if (fSquare >= d * d)
        return false;
    *this = p + vDiff * (d * xInvSqRoot(fSquare));
    return true;
}

xBool xCVec3::SelfSetNoMoreDistant(xCVec3 const& p, xFloat d)
{
    xCVec3 const vDiff = *this - p;
    xFloat const fSquare = vDiff.GetSquareNorm();
    // A point exactly at distance d is not rejected, so it is rewritten and reported as moved. The
    // tiny-distance case below goes straight to p, which avoids dividing by zero.
    if (fSquare < d * d)
        return false;
    *this = fSquare <= 1e-12f ? p : p + vDiff * (d / std::sqrt(fSquare));
    return true;
}

xBool xCVec3::SetCloser(xCVec3 const& from, xCVec3 const& to, xFloat step)
{
    xCVec3 const vDiff = to - from;
    xFloat const fSquare = vDiff.GetSquareNorm();
    // Arrival includes a step that would overshoot. From (0,0,0) to (3,4,0), a step of 5 lands on
    // the target, while a step of 2 gives (1.2, 1.6, 0) and false. The second test avoids a
    // division by zero.
    if (fSquare <= step * step || fSquare <= 1e-24f)
    {
        *this = to;
        return true;
    }
    *this = from + vDiff * (step / std::sqrt(fSquare));
    return false;
}
