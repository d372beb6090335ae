// The 4 × 4 transform: products, point and direction transforms, inverses,
// rotation, projection and view builders, blending and text form.
#include "Common/Math/Values/xMatrix4.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xMatrix2.h"
#include "Common/Math/Values/xQuaternion.h"

#include <cmath>

namespace
{
// The determinant test of every inversion (strict).
constexpr xFloat c_fMinInvertibleDet = 1e-7f;
// Below this squared length a view axis counts as zero.
constexpr xFloat c_fMinSqAxis = 3e-6f;

// Rows of the quarter turns about each signed axis, as axes.
constexpr xAxis3d::EType c_aaeQuarterTurnRows[xAxis3d::c_uCount][3] = {
    {xAxis3d::Right, xAxis3d::At, xAxis3d::Bottom}, {xAxis3d::Back, xAxis3d::Up, xAxis3d::Right},
    {xAxis3d::Up, xAxis3d::Left, xAxis3d::At},      {xAxis3d::Right, xAxis3d::Back, xAxis3d::Up},
    {xAxis3d::At, xAxis3d::Up, xAxis3d::Left},      {xAxis3d::Bottom, xAxis3d::Right, xAxis3d::At},
};

// The rows of the Euler rotation Rx × Ry × Rz.
void _EulerRows(xCVec3 const& angles, xCVec3& r0, xCVec3& r1, xCVec3& r2)
{
    // With angles (0, 0, 90 degrees) the rows become (0, 1, 0), (-1, 0, 0) and (0, 0, 1): the X
    // axis turns onto Y. The rows are orthonormal, which SetInverseRotation relies on.
    xFloat const sx = std::sin(angles.m_fX), cx = std::cos(angles.m_fX);
    xFloat const sy = std::sin(angles.m_fY), cy = std::cos(angles.m_fY);
    xFloat const sz = std::sin(angles.m_fZ), cz = std::cos(angles.m_fZ);
    r0.Set(cy * cz, cy * sz, -sy);
    r1.Set(sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy);
    r2.Set(cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy);
}

// An array form: the single form element by element, on a local copy of the
// matrix so that its entries stay in registers even when out overlaps it.
template <xCVec3 (xCMatrix4::*Single)(xCVec3 const&) const>
void _TransformArray(xCMatrix4 const& m, xCVec3 const* in, xCVec3* out, xUInt count)
{
    // Each result is complete before it is stored, so in and out may be the same array. If out
    // started later inside in, the loop would read its own results. A count of zero does nothing.
    xCMatrix4 const oM(m);
    for (xUInt i = 0; i < count; ++i)
        out[i] = (oM.*Single)(in[i]);
}

// The orthogonal array forms multiply by the three reciprocals, computed
// once, where the single forms divide; results may differ in the last bit.
// Directions pass a zero translation.
void _OrthoInvTransformArray(xCMatrix4 const& m, xCVec3 const& translation, xCVec3 const* in, xCVec3* out, xUInt count)
{
    xCVec3 const r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), t = translation;
    // A row of length zero makes its reciprocal infinite. For a row (2, 0, 0) the factor is 0.25,
    // so an offset of (6, 0, 0) gives 12 × 0.25 = 3, and 3 steps of length 2 lead back to 6.
    xFloat const k0 = 1.0f / r0.GetSquareNorm(), k1 = 1.0f / r1.GetSquareNorm(), k2 = 1.0f / r2.GetSquareNorm();
    for (xUInt i = 0; i < count; ++i)
    {
        xCVec3 const d = in[i] - t;
        out[i] = xCVec3(d.Dot(r0) * k0, d.Dot(r1) * k1, d.Dot(r2) * k2);
    }
}
} // namespace

void xCMatrix4::TransformMatrix(xCMatrix4 const& other, xCMatrix4& out) const
{
    // The result is built in a local because out may be this matrix or other, both of which are
    // still being read. It starts as the identity and the row setters write three entries each,
    // which is what keeps column 3 at (0, 0, 0, 1).
    xCMatrix4 oResult;
    oResult._SetRows3x3(TransformVector(other.GetRow(0)), TransformVector(other.GetRow(1)),
                        TransformVector(other.GetRow(2)));
    oResult.SetTranslation(TransformPoint(other.GetTranslation()));
    out = oResult;
}

xCQuaternion xCMatrix4::TransformRotation(xCQuaternion const& q) const
{
    // Only the at and up axes pass through the matrix and the rotation is rebuilt from those two.
    // A quaternion cannot hold a reflection, so a mirroring matrix loses it here.
    return xCQuaternion::FromAtAndUp(TransformVector(q.ComputeAt()), TransformVector(q.ComputeUp()));
}

void xCMatrix4::TransformPoints(xCVec3 const* in, xCVec3* out, xUInt count) const
{
    _TransformArray<&xCMatrix4::TransformPoint>(*this, in, out, count);
}

void xCMatrix4::TransformVectors(xCVec3 const* in, xCVec3* out, xUInt count) const
{
    _TransformArray<&xCMatrix4::TransformVector>(*this, in, out, count);
}

void xCMatrix4::TransformPointsH(xCVec3 const* in, xCVec3* out, xUInt count) const
{
    _TransformArray<&xCMatrix4::TransformPointH>(*this, in, out, count);
}

void xCMatrix4::TransformVectorsH(xCVec3 const* in, xCVec3* out, xUInt count) const
{
    _TransformArray<&xCMatrix4::TransformVectorH>(*this, in, out, count);
}

void xCMatrix4::OrthoNormInvTransformPoints(xCVec3 const* in, xCVec3* out, xUInt count) const
{
    _TransformArray<&xCMatrix4::OrthoNormInvTransformPoint>(*this, in, out, count);
}

void xCMatrix4::OrthoNormInvTransformVectors(xCVec3 const* in, xCVec3* out, xUInt count) const
{
    _TransformArray<&xCMatrix4::OrthoNormInvTransformVector>(*this, in, out, count);
}

void xCMatrix4::OrthoInvTransformPoints(xCVec3 const* in, xCVec3* out, xUInt count) const
{
    _OrthoInvTransformArray(*this, GetTranslation(), in, out, count);
}

void xCMatrix4::OrthoInvTransformVectors(xCVec3 const* in, xCVec3* out, xUInt count) const
{
    _OrthoInvTransformArray(*this, xCVec3::Null, in, out, count);
}

xCQuaternion xCMatrix4::OrthoNormInvTransformRotation(xCQuaternion const& q) const
{
    return xCQuaternion::FromAtAndUp(OrthoNormInvTransformVector(q.ComputeAt()),
                                     OrthoNormInvTransformVector(q.ComputeUp()));
}

xCQuaternion xCMatrix4::OrthoInvTransformRotation(xCQuaternion const& q) const
{
    return xCQuaternion::FromAtAndUp(OrthoInvTransformVector(q.ComputeAt()), OrthoInvTransformVector(q.ComputeUp()));
}

namespace
{
// The 2 × 2 minors of rows 0-1 (s) and of rows 2-3 (c), shared by the
// determinant and the adjugate.
struct xSMinors
{
    // Each minor takes one pair of columns: index 0 is columns 0 and 1, then 0-2, 0-3, 1-2, 1-3,
    // and 5 is columns 2 and 3. The s and c minors use the same numbering.
    explicit xSMinors(xFloat const (&m)[4][4])
        : s0(m[0][0] * m[1][1] - m[1][0] * m[0][1]), s1(m[0][0] * m[1][2] - m[1][0] * m[0][2]),
          s2(m[0][0] * m[1][3] - m[1][0] * m[0][3]), s3(m[0][1] * m[1][2] - m[1][1] * m[0][2]),
          s4(m[0][1] * m[1][3] - m[1][1] * m[0][3]), s5(m[0][2] * m[1][3] - m[1][2] * m[0][3]),
          c5(m[2][2] * m[3][3] - m[3][2] * m[2][3]), c4(m[2][1] * m[3][3] - m[3][1] * m[2][3]),
          c3(m[2][1] * m[3][2] - m[3][1] * m[2][2]), c2(m[2][0] * m[3][3] - m[3][0] * m[2][3]),
          c1(m[2][0] * m[3][2] - m[3][0] * m[2][2]), c0(m[2][0] * m[3][1] - m[3][0] * m[2][1])
    {
    }

    // Expansion along the upper two rows: every s is paired with the c of the other two columns,
    // so the indices add up to 5. For the identity only s0 and c5 are non-zero and the result is
    // 1.
    xFloat GetDeterminent() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }

    xFloat s0, s1, s2, s3, s4, s5;
    xFloat c5, c4, c3, c2, c1, c0;
};
} // namespace

xFloat xCMatrix4::GetDeterminent() const
{
    return xSMinors(m_aafM).GetDeterminent();
}

xFloat xCMatrix4::GetDeterminent3x3() const
{
    // The triple product of the rows; translation and column 3 take no part. Rows scaled by 2, 3
    // and 4 along the axes give 24.
    return GetRow(0).Dot(GetRow(1).Cross(GetRow(2)));
}

xBool xCMatrix4::CanBeInverted() const
{
    // The limit is absolute, so small scales count as singular: a uniform scale of 0.004 has
    // determinant 6.4e-8 and fails, while 0.005 has 1.25e-7 and passes. A NaN determinant also
    // gives false.
    return std::fabs(GetDeterminent()) > c_fMinInvertibleDet;
}

void xCMatrix4::Invert(xCMatrix4 const& m, xFloat det)
{
    xFloat const(&a)[4][4] = m.m_aafM;
    xSMinors const n(a);
    xFloat const k = 1.0f / det;
    // All 16 entries are finished before _SetAll writes them, because a refers to m's own storage
    // and m may be this matrix. Each entry is a cofactor built from three of the shared minors,
    // already in transposed position.
    xFloat const aafInv[4][4] = {
        {(a[1][1] * n.c5 - a[1][2] * n.c4 + a[1][3] * n.c3) * k,
         (-a[0][1] * n.c5 + a[0][2] * n.c4 - a[0][3] * n.c3) * k,
         (a[3][1] * n.s5 - a[3][2] * n.s4 + a[3][3] * n.s3) * k,
         (-a[2][1] * n.s5 + a[2][2] * n.s4 - a[2][3] * n.s3) * k},
        {(-a[1][0] * n.c5 + a[1][2] * n.c2 - a[1][3] * n.c1) * k,
         (a[0][0] * n.c5 - a[0][2] * n.c2 + a[0][3] * n.c1) * k,
         (-a[3][0] * n.s5 + a[3][2] * n.s2 - a[3][3] * n.s1) * k,
         (a[2][0] * n.s5 - a[2][2] * n.s2 + a[2][3] * n.s1) * k},
        {(a[1][0] * n.c4 - a[1][1] * n.c2 + a[1][3] * n.c0) * k,
         (-a[0][0] * n.c4 + a[0][1] * n.c2 - a[0][3] * n.c0) * k,
         (a[3][0] * n.s4 - a[3][1] * n.s2 + a[3][3] * n.s0) * k,
         (-a[2][0] * n.s4 + a[2][1] * n.s2 - a[2][3] * n.s0) * k},
        {(-a[1][0] * n.c3 + a[1][1] * n.c1 - a[1][2] * n.c0) * k,
         (a[0][0] * n.c3 - a[0][1] * n.c1 + a[0][2] * n.c0) * k,
         (-a[3][0] * n.s3 + a[3][1] * n.s1 - a[3][2] * n.s0) * k,
         (a[2][0] * n.s3 - a[2][1] * n.s1 + a[2][2] * n.s0) * k},
    };
    _SetAll(aafInv);
}

void xCMatrix4::Invert(xCMatrix4 const& m)
{
    Invert(m, m.GetDeterminent());
}

xBool xCMatrix4::TryInvert(xCMatrix4 const& m)
{
    xFloat const fDet = m.GetDeterminent();
    // Written as a negated "greater than" so that a NaN determinant is rejected too; a plain "less
    // or equal" would let it through.
    if (!(std::fabs(fDet) > c_fMinInvertibleDet))
        return false;
    Invert(m, fDet);
    return true;
}

void xCMatrix4::InvertTranspose3x3(xCMatrix4 const& m)
{
    // The rows are copied out first, since m may be this matrix, which is reset to the identity
    // before the new rows are stored.
    xCVec3 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2);
    xFloat const fDet = m.GetDeterminent3x3();
    if (std::fabs(fDet) > c_fMinInvertibleDet)
    {
        // The cross products of the rows, divided by the determinant, are the rows of the inverse
        // transpose. For rows (2, 0, 0), (0, 1, 0), (0, 0, 1) the determinant is 2, c0 is (1, 0,
        // 0) and c1 is (0, 2, 0), so the new diagonal is 0.5, 1, 1.
        xCVec3 const c0 = r1.Cross(r2), c1 = r2.Cross(r0), c2 = r0.Cross(r1);
        r0 = c0 / fDet;
        r1 = c1 / fDet;
        r2 = c2 / fDet;
    }
    *this = Identity;
    _SetRows3x3(r0, r1, r2);
}

void xCMatrix4::SetOrientation(xCQuaternion const& q)
{
    xCVec3 r, u, a;
    q.ComputeBase(r, u, a);
    _SetRows3x3(r, u, a);
}

void xCMatrix4::SetOrientation(xCQuaternion const& q, xCVec3 const& scale)
{
    xCVec3 r, u, a;
    q.ComputeBase(r, u, a);
    // Scaling whole rows applies the scale before the rotation, along the object's own axes.
    _SetRows3x3(r * scale.m_fX, u * scale.m_fY, a * scale.m_fZ);
}

void xCMatrix4::SetOrientation(xAxis3d::EType axis)
{
    // Keeps the table index in range: a value outside the six axes, a negative one included once
    // it is unsigned, is treated as Right.
    xUInt const uAxis = xUInt(axis) < xAxis3d::c_uCount ? xUInt(axis) : xUInt(xAxis3d::Right);
    xAxis3d::EType const(&aeRows)[3] = c_aaeQuarterTurnRows[uAxis];
    _SetRows3x3(c_av3Axis3d[aeRows[0]], c_av3Axis3d[aeRows[1]], c_av3Axis3d[aeRows[2]]);
}

void xCMatrix4::SetRotation(xCVec3 const& angles)
{
    xCVec3 r0, r1, r2;
    _EulerRows(angles, r0, r1, r2);
    _SetRows3x3(r0, r1, r2);
}

void xCMatrix4::SetRotation(xCVec3 const& angles, xCVec3 const& centre)
{
    SetRotation(angles);
    // The rotation has to be set first, as TransformVector reads the new rows. The centre then
    // maps to itself: for a half turn about Z around (1, 0, 0) the rotated centre is (-1, 0, 0)
    // and the translation becomes (2, 0, 0).
    SetTranslation(centre - TransformVector(centre));
}

void xCMatrix4::SetInverseRotation(xCVec3 const& angles)
{
    xCVec3 r0, r1, r2;
    _EulerRows(angles, r0, r1, r2);
    // Each new row gathers one component from all three old rows. Since those are orthonormal,
    // this transpose is the inverse.
    _SetRows3x3(xCVec3(r0.m_fX, r1.m_fX, r2.m_fX), xCVec3(r0.m_fY, r1.m_fY, r2.m_fY),
                xCVec3(r0.m_fZ, r1.m_fZ, r2.m_fZ));
}

void xCMatrix4::SetRotationFromAtBestUp(xCVec3 const& at, xCVec3 const& bestUp)
{
    // Only the right axis is normalised. It is perpendicular to at, so with a unit at the second
    // cross product already has length 1.
    xCVec3 const r = bestUp.Cross(at).GetNormalized();
    _SetRows3x3(r, at.Cross(r), at);
}

void xCMatrix4::Set(xCMatrix2 const& m)
{
    *this = xCMatrix4(m.m_fM00, m.m_fM01, 0, 0, m.m_fM10, m.m_fM11, 0, 0, 0, 0, 1, 0, m.m_fTX, m.m_fTY, 0, 1);
}

xBool xCMatrix4::IsRotationIdentity() const
{
    // The diagonal is not looked at, so a pure scale such as 2, 3, 4 also returns true. Negative
    // zero counts as zero.
    xFloat const(&m)[4][4] = m_aafM;
    return m[0][1] == 0.0f && m[0][2] == 0.0f && m[1][0] == 0.0f && m[1][2] == 0.0f && m[2][0] == 0.0f &&
           m[2][1] == 0.0f;
}

void xCMatrix4::Rotate(xAxis3d::EType axis)
{
    // The new rows are the old ones swapped and negated, so no rounding builds up and four equal
    // turns restore the values. The signs match c_aaeQuarterTurnRows: on the identity, Up gives
    // (0, 0, -1), (0, 1, 0), (1, 0, 0).
    xCVec3 const r0 = GetRow(0), r1 = GetRow(1), r2 = GetRow(2);
    switch (axis)
    {
    case xAxis3d::Up:
        _SetRows3x3(-r2, r1, r0);
        break;
    case xAxis3d::At:
        _SetRows3x3(r1, -r0, r2);
        break;
    case xAxis3d::Left:
        _SetRows3x3(r0, -r2, r1);
        break;
    case xAxis3d::Bottom:
        _SetRows3x3(r2, r1, -r0);
        break;
    case xAxis3d::Back:
        _SetRows3x3(-r1, r0, r2);
        break;
    default:
        _SetRows3x3(r0, r2, -r1);
        break;
    }
}

void xCMatrix4::Rotate(xCVec3 const& angles)
{
    xCMatrix4 oRotation;
    oRotation.SetRotation(angles);
    // Every axis is sent through the rotation, which therefore acts after this matrix, about the
    // outer axes. The quarter-turn overload instead recombines the rows and turns about the
    // matrix's own axes.
    _SetRows3x3(oRotation.TransformVector(GetRow(0)), oRotation.TransformVector(GetRow(1)),
                oRotation.TransformVector(GetRow(2)));
}

void xCMatrix4::LocalTranslate(xCVec3 const& v)
{
    // The axes are used at their full length: with a right row of length 2, a v of (1, 0, 0) moves
    // by 2.
    SetTranslation(GetTranslation() + TransformVector(v));
}

void xCMatrix4::ComputeLocalTranslation(xCMatrix4 const& other, xCVec3 const& v)
{
    xCVec3 const t = other.GetTranslation() + other.TransformVector(v);
    *this = other;
    SetTranslation(t);
}

void xCMatrix4::PerspectiveRH(xFloat fovY, xFloat aspect, xFloat zNear, xFloat zFar, xBool zeroToOne)
{
    xFloat const fHalf = fovY * 0.5f;
    // The cotangent of half the vertical angle: 90 degrees gives 1. An angle of zero, a zero
    // aspect or equal depth planes would divide by zero.
    xFloat const f = std::cos(fHalf) / std::sin(fHalf);
    xFloat const fRange = zFar - zNear;
    // Column 3 holds -1 in row 2, so w is the distance ahead of the camera. With planes 1 and 3
    // and zeroToOne, m22 and m32 are both -1.5: z = -1 gives 0 / 1 = 0 and z = -3 gives 3 / 3 = 1.
    // Otherwise they are -2 and -3, giving -1 and 1.
    xFloat const m22 = zeroToOne ? -zFar / fRange : -(zNear + zFar) / fRange;
    xFloat const m32 = zeroToOne ? -zNear * zFar / fRange : -2.0f * zNear * zFar / fRange;
    *this = xCMatrix4(f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, m22, -1, 0, 0, m32, 0);
}

void xCMatrix4::OrthographicRH(xFloat width, xFloat height, xFloat zNear, xFloat zFar)
{
    // Near minus far is negative, which turns the negative view z into a rising depth: z = -zNear
    // gives 0 and z = -zFar gives 1.
    xFloat const fRange = zNear - zFar;
    *this = xCMatrix4(2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, 1.0f / fRange, 0, 0, 0, zNear / fRange, 1);
}

void xCMatrix4::OrthographicRH(xFloat left, xFloat top, xFloat right, xFloat bottom, xFloat zNear, xFloat zFar)
{
    xFloat const fWidth = right - left;
    // Top maps to +1 and bottom to -1 whichever is larger. With top 0 and bottom 600 the height is
    // -600, so y = 0 gives 1 and y = 600 gives -1.
    xFloat const fHeight = top - bottom;
    xFloat const fDepth = zFar - zNear;
    *this = xCMatrix4(2.0f / fWidth, 0, 0, 0, 0, 2.0f / fHeight, 0, 0, 0, 0, -2.0f / fDepth, 0,
                      -(left + right) / fWidth, -(top + bottom) / fHeight, -(zNear + zFar) / fDepth, 1);
}

void xCMatrix4::LookAtRH(xCVec3 const& eye, xCVec3 const& target, xCVec3 const& up)
{
    // This axis points from the target back to the eye, because the camera looks along its -Z. The
    // axes are then stored as columns, the transpose that undoes the camera's rotation, and the
    // negated dot products move the eye to the origin.
    xCVec3 const z = (eye - target).GetNormalizedOr(c_fMinSqAxis, xCVec3::UnitZ);
    xCVec3 const x = up.Cross(z).GetNormalizedOr(c_fMinSqAxis, xCVec3::UnitX);
    xCVec3 const y = z.Cross(x).GetNormalized();
    *this = xCMatrix4(x.m_fX, y.m_fX, z.m_fX, 0, x.m_fY, y.m_fY, z.m_fY, 0, x.m_fZ, y.m_fZ, z.m_fZ, 0, -x.Dot(eye),
                      -y.Dot(eye), -z.Dot(eye), 1);
}

void xCMatrix4::Slerp(xCMatrix4 const& a, xCMatrix4 const& b, xFloat t)
{
    // The exact ends skip the quaternion round trip, so scale and column 3 come through unchanged
    // there. Values of t outside 0 to 1 are not clamped, and the translation then extrapolates.
    if (t == 0.0f)
    {
        *this = a;
        return;
    }
    if (t == 1.0f)
    {
        *this = b;
        return;
    }
    xCQuaternion q;
    q.Slerp(xCQuaternion::FromAtAndUp(a.GetAt(), a.GetUp()), xCQuaternion::FromAtAndUp(b.GetAt(), b.GetUp()), t);
    // Computed, like q, before the reset to the identity, since a or b may be this matrix.
    xCVec3 const oTranslation = a.GetTranslation() * (1.0f - t) + b.GetTranslation() * t;
    *this = Identity;
    SetOrientation(q);
    SetTranslation(oTranslation);
}

xBool xCMatrix4::operator==(xCMatrix4 const& m) const
{
    // Compares values, not bits: 0 equals -0, and a matrix holding a NaN is unequal even to
    // itself.
    for (xUInt i = 0; i < 4; ++i)
        for (xUInt j = 0; j < 4; ++j)
            if (m_aafM[i][j] != m.m_aafM[i][j])
                return false;
    return true;
}

void xCMatrix4::_SetRows3x3(xCVec3 const& r0, xCVec3 const& r1, xCVec3 const& r2)
{
    // Columns 0 to 2 only. Callers that need a defined column 3 or translation must set the
    // identity first, as InvertTranspose3x3 and Slerp do.
    SetRow(0, r0);
    SetRow(1, r1);
    SetRow(2, r2);
}

void xCMatrix4::_SetAll(xFloat const (&m)[4][4])
{
    for (xUInt i = 0; i < 4; ++i)
        for (xUInt j = 0; j < 4; ++j)
            m_aafM[i][j] = m[i][j];
}

xCVec3 xInvTransformPoint(xCVec3 const& p, xCVec3 const& position, xCQuaternion const& rotation)
{
    return rotation.InvTransformVector(p - position);
}

template <class TChar>
void xSTStringFormat<xCMatrix4, TChar>::Format(xCMatrix4 const& m, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}|{2}|{3}]", L"[{0}|{1}|{2}|{3}]"), m.GetRow(0),
                       m.GetRow(1), m.GetRow(2), m.GetRow(3));
}

// Format's body is defined here and not in the header, so these two instantiations are what other
// sources link against.
template struct xSTStringFormat<xCMatrix4, char>;
template struct xSTStringFormat<xCMatrix4, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection: the class id only; the meta class default-constructs the identity.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

// Pins the layout to 16 packed floats. A virtual function or an extra member would stop the build
// here.
static_assert(!std::is_polymorphic_v<xCMatrix4> && sizeof(xCMatrix4) == 64);

xREGISTER_CLASS(xCMatrix4);

void xCMatrix4::StaticConstructor(xCMetaClass&)
{
}
