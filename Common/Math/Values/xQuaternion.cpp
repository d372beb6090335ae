// Quaternion conversions (Euler angles, matrices, direction pairs), axes,
// angle measures, interpolation and text form.
#include "Common/Math/Values/xQuaternion.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xMatrix4.h"

#include <algorithm>
#include <cmath>

namespace
{
// Builds unit quaternions from other descriptions of a rotation and reads angles back out of them.
// The readers assume unit length, so Euler, matrix and interpolation results all end in
// SelfNormalize. Matrix rows are the right, up and at axes; FromAtAndUp assembles such rows and
// hands them to SetFromMatrix. ComputeEuler feeds the text form directly and the reflected
// property through Ui_ComputeEuler, while edits come back through SetFromEuler.
constexpr xFloat c_fPi = 3.14159265f;
constexpr xFloat c_fTwoPi = 6.28318531f;
constexpr xFloat c_fHalfPi = 1.57079633f;
// Below this squared length a cross product counts as zero.
constexpr xFloat c_fMinSqCross = 3e-6f;
// Closer rotations blend linearly: sin θ is too small to divide by.
constexpr xFloat c_fSlerpLinearBelow = 0.05f;

xFloat _WrapAngle(xFloat a)
{
    // The upper bound is excluded, so pi itself becomes -pi; 3.5 becomes about -2.783.
    while (a >= c_fPi)
        a -= c_fTwoPi;
    while (a < -c_fPi)
        a += c_fTwoPi;
    return a;
}
} // namespace

void xCQuaternion::SetFromEuler(xCVec3 const& angles)
{
    xFloat const sx = std::sin(angles.m_fX * 0.5f), cx = std::cos(angles.m_fX * 0.5f);
    xFloat const sy = std::sin(angles.m_fY * 0.5f), cy = std::cos(angles.m_fY * 0.5f);
    xFloat const sz = std::sin(angles.m_fZ * 0.5f), cz = std::cos(angles.m_fZ * 0.5f);
    // This is the product qz * qy * qx written out, with X applied first. A quarter turn about X
    // alone gives (0.7071, 0, 0, 0.7071).
    Set(sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
        cx * cy * cz + sx * sy * sz);
    SelfNormalize();
}

// Reads the angles from matrix elements: Z from the right axis, X from the z parts of up and at, Y
// from -right.z. Y stays within a quarter turn, so a Y set to 2 returns as about 1.14, with X and
// Z each half a turn away.
xCVec3 xCQuaternion::ComputeEuler() const
{
    xFloat const x = m_fX, y = m_fY, z = m_fZ, w = m_fW;
    xFloat const fAz = std::atan2(2.0f * (x * y + w * z), w * w + x * x - y * y - z * z);
    xFloat const fAx = std::atan2(2.0f * (y * z + x * w), w * w - x * x - y * y + z * z);
    // 2(yw - xz) rather than -2(xz - yw): the same value, but the identity
    // gives +0 and so prints as 0.
    xFloat const fAy = xASin(std::clamp(2.0f * (y * w - x * z), -1.0f, 1.0f));
    return xCVec3(fAx, fAy, fAz);
}

xCVec3 xCQuaternion::Ui_ComputeEuler() const
{
    xCVec3 const v = ComputeEuler();
    return xCVec3(_WrapAngle(v.m_fX), _WrapAngle(v.m_fY), _WrapAngle(v.m_fZ));
}

void xCQuaternion::SetFromMatrix(xCMatrix4 const& m)
{
    xFloat const(&a)[4][4] = m.m_aafM;
    xFloat const t = a[0][0] + a[1][1] + a[2][2] + 1.0f;
    // For a rotation matrix t is 4w², so s is 4w. Near a half turn w vanishes and cannot be a
    // divisor, so the largest diagonal element picks x, y or z instead: diagonal (1, -1, -1) gives
    // t = 0, then s = 4 and x = 1.
    if (t > 1e-4f)
    {
        xFloat const s = 2.0f * std::sqrt(t);
        Set((a[1][2] - a[2][1]) / s, (a[2][0] - a[0][2]) / s, (a[0][1] - a[1][0]) / s, s / 4.0f);
    }
    else if (a[0][0] > a[1][1] && a[0][0] > a[2][2])
    {
        xFloat const s = 2.0f * std::sqrt(1.0f + a[0][0] - a[1][1] - a[2][2]);
        Set(s / 4.0f, (a[0][1] + a[1][0]) / s, (a[0][2] + a[2][0]) / s, (a[1][2] - a[2][1]) / s);
    }
    else if (a[1][1] > a[2][2])
    {
        xFloat const s = 2.0f * std::sqrt(1.0f + a[1][1] - a[0][0] - a[2][2]);
        Set((a[0][1] + a[1][0]) / s, s / 4.0f, (a[1][2] + a[2][1]) / s, (a[2][0] - a[0][2]) / s);
    }
    else
    {
        xFloat const s = 2.0f * std::sqrt(1.0f + a[2][2] - a[0][0] - a[1][1]);
        Set((a[0][2] + a[2][0]) / s, (a[1][2] + a[2][1]) / s, s / 4.0f, (a[0][1] - a[1][0]) / s);
    }
    SelfNormalize();
}

xCQuaternion xCQuaternion::FromAtAndUp(xCVec3 const& at, xCVec3 const& up)
{
    xCVec3 const a = at.GetNormalized();
    xCVec3 const u = up.GetNormalized();
    // When up is parallel to at the cross product has no direction, so UnitX stands in: with both
    // along +Y, the up row becomes -Z.
    xCVec3 const r = u.Cross(a).GetNormalizedOr(c_fMinSqCross, xCVec3::UnitX);
    xCVec3 const v = a.Cross(r).GetNormalizedOr(c_fMinSqCross, xCVec3::UnitY);
    xCMatrix4 oRotation;
    oRotation.SetRow(0, r);
    oRotation.SetRow(1, v);
    oRotation.SetRow(2, a);
    xCQuaternion q;
    q.SetFromMatrix(oRotation);
    return q;
}

void xCQuaternion::ComputeBase(xCVec3& right, xCVec3& up, xCVec3& at) const
{
    right = ComputeRight();
    up = ComputeUp();
    at = ComputeAt();
}

xFloat xCQuaternion::ComputeAtXZAngle() const
{
    xFloat const fAx = 2.0f * (m_fX * m_fZ + m_fY * m_fW);
    xFloat const fAz = 1.0f - 2.0f * (m_fX * m_fX + m_fY * m_fY);
    // With almost no z part the heading snaps to a quarter turn; an at axis pointing straight up
    // gives +pi/2.
    if (std::fabs(fAz) < 1e-6f)
        return fAx >= 0.0f ? c_fHalfPi : -c_fHalfPi;
    return std::atan2(fAx, fAz);
}

xFloat xCQuaternion::ComputeAngleWith(xCQuaternion const& q) const
{
    return 2.0f * xACos(std::clamp(Dot(q), -1.0f, 1.0f));
}

void xCQuaternion::Slerp(xCQuaternion const& a, xCQuaternion const& b, xFloat t)
{
    xCQuaternion oA(a);
    xFloat c = oA.Dot(b);
    // q and -q are the same rotation; flipping one end keeps the arc short and θ at most pi/2.
    if (c < 0.0f)
    {
        oA = -oA;
        c = -c;
    }
    xFloat k0 = 1.0f - t;
    xFloat k1 = t;
    // Blends by sines once c is 0.95 or less. Rounding that lifts c above 1 takes the linear path,
    // so xACos never sees it.
    if (1.0f - c >= c_fSlerpLinearBelow)
    {
        xFloat const fTheta = xACos(c);
        xFloat const fSin = std::sin(fTheta);
        k0 = std::sin((1.0f - t) * fTheta) / fSin;
        k1 = std::sin(t * fTheta) / fSin;
    }
    Set(k0 * oA.m_fX + k1 * b.m_fX, k0 * oA.m_fY + k1 * b.m_fY, k0 * oA.m_fZ + k1 * b.m_fZ, k0 * oA.m_fW + k1 * b.m_fW);
    SelfNormalize();
}

void xCQuaternion::SetRotationFromTo(xCVec3 const& from, xCVec3 const& to, xCVec3 const& halfTurnAxis)
{
    xCVec3 const c = from.Cross(to);
    xFloat const fSqCross = c.GetSquareNorm();
    xFloat const fDot = from.Dot(to);
    if (fSqCross >= c_fMinSqCross)
    {
        // Both atan2 arguments scale with the two lengths, so the inputs need not be normalised.
        // From +X to +Y the half angle is pi/4, giving (0, 0, 0.7071, 0.7071).
        xFloat const fHalfAngle = 0.5f * std::atan2(std::sqrt(fSqCross), fDot);
        xCVec3 const v = c.GetNormalized() * std::sin(fHalfAngle);
        Set(v.m_fX, v.m_fY, v.m_fZ, std::cos(fHalfAngle));
    }
    else if (fDot < -1e-7f)
    {
        // The cosine of half a half turn is 0, hence w = 0. The axis must be non-zero and
        // perpendicular to from, or the turn does not end on to.
        xCVec3 const v = halfTurnAxis.GetNormalized();
        Set(v.m_fX, v.m_fY, v.m_fZ, 0.0f);
    }
    else
        *this = Identity;
}

template <class TChar>
void xSTStringFormat<xCQuaternion, TChar>::Format(xCQuaternion const& q, xCTString<TChar>& out,
                                                 xITypeFormatParam& param)
{
    xSTStringFormat<xCVec3, TChar>::Format(q.ComputeEuler(), out, param);
}

// The body of Format is visible only here, so another character type needs its own instantiation.
template struct xSTStringFormat<xCQuaternion, char>;
template struct xSTStringFormat<xCQuaternion, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection: edited as Euler angles.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Values/xMathUnit.h"

static_assert(!std::is_polymorphic_v<xCQuaternion> && sizeof(xCQuaternion) == 16);

xREGISTER_CLASS(xCQuaternion);

void xCQuaternion::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Quaternion"_xs);
    _xDeclareMathField(xMETA_PROPERTY(oClass, 0x0150FC03, Ui_ComputeEuler, SetFromEuler), "Angles"_xs, xCUnit::Rad);
}
