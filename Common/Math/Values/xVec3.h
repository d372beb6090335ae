// The 3-D float vector: positions, directions, sizes and Euler angles, in a
// right-handed world with +Y up.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xBaseProperty.h"
#include "Common/Math/Values/xInvSqRoot.h"
#include "Common/Math/Values/xMathTextForm.h"
#include "Common/Math/Values/xVec2.h"

#include <cmath>

class xCMetaClass;
class xISerializer;

class xCCylindrical;
class xCSpherical;

class xCVec3
{
    xMETA_CLASS(xCVec3, xCNullClass, 0x001CBAD1);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCVec3 Null;
    static const xCVec3 UnitX;
    static const xCVec3 UnitY;
    static const xCVec3 UnitZ;
    static const xCVec3 UnitAll;
    static const xCVec3 MinFloat;
    static const xCVec3 MaxFloat;

    constexpr xCVec3() : m_fX(0.0f), m_fY(0.0f), m_fZ(0.0f) {}
    constexpr xCVec3(xFloat x, xFloat y, xFloat z) : m_fX(x), m_fY(y), m_fZ(z) {}
    // (s, s, s).
    constexpr explicit xCVec3(xFloat s) : m_fX(s), m_fY(s), m_fZ(s) {}
    // (v.x, v.y, 0).
    constexpr explicit xCVec3(xCVec2 const& v) : m_fX(v.m_fX), m_fY(v.m_fY), m_fZ(0.0f) {}

    void Set(xFloat x, xFloat y, xFloat z)
    {
        m_fX = x;
        m_fY = y;
        m_fZ = z;
    }

    xFloat GetX() const { return m_fX; }
    xFloat GetY() const { return m_fY; }
    xFloat GetZ() const { return m_fZ; }
    void SetX(xFloat x) { m_fX = x; }
    void SetY(xFloat y) { m_fY = y; }
    void SetZ(xFloat z) { m_fZ = z; }
    // Component 0, 1 or 2; any larger index reads z.
    xFloat operator[](xUInt i) const { return i == 0 ? m_fX : (i == 1 ? m_fY : m_fZ); }
    xFloat& operator[](xUInt i) { return i == 0 ? m_fX : (i == 1 ? m_fY : m_fZ); }

    // x = v.x and z = v.y, y kept: a ground-plane position.
    void SetXZ(xCVec2 const& v)
    {
        m_fX = v.m_fX;
        m_fZ = v.m_fY;
    }
    // x = v.x and y = v.y, z kept.
    void SetXY(xCVec2 const& v)
    {
        m_fX = v.m_fX;
        m_fY = v.m_fY;
    }

    xFloat Dot(xCVec3 const& v) const { return m_fX * v.m_fX + m_fY * v.m_fY + m_fZ * v.m_fZ; }
    // this × v (right-handed).
    constexpr xCVec3 Cross(xCVec3 const& v) const
    {
        return xCVec3(m_fY * v.m_fZ - m_fZ * v.m_fY, m_fZ * v.m_fX - m_fX * v.m_fZ, m_fX * v.m_fY - m_fY * v.m_fX);
    }
    xFloat GetSquareNorm() const { return Dot(*this); }
    // The length.
    xFloat GetNorm() const { return std::sqrt(GetSquareNorm()); }
    // Asserts a non-zero length; there is no fallback.
    void SelfNormalize() { *this *= xInvSqRoot(GetSquareNorm()); }
    xCVec3 GetNormalized() const
    {
        xCVec3 v(*this);
        v.SelfNormalize();
        return v;
    }
    // Normalised when the squared length exceeds minSquareNorm, else fallback.
    xCVec3 GetNormalizedOr(xFloat minSquareNorm, xCVec3 const& fallback) const
    {
        return GetSquareNorm() > minSquareNorm ? GetNormalized() : fallback;
    }

    // The index of the largest (smallest) component; ties go to the lower index.
    xUInt GetMaxIndex() const { return _GetMaxIndex(m_fX, m_fY, m_fZ); }
    xUInt GetMinIndex() const { return _GetMinIndex(m_fX, m_fY, m_fZ); }
    // The component, with its sign, of the largest (smallest) magnitude.
    xFloat GetAbsMax() const;
    xFloat GetAbsMin() const;

    // Each component keeps its magnitude and takes the sign bit of s's (-0 is negative).
    void SelfCopySign(xCVec3 const& s);
    // The magnitudes of m with the sign bits of s.
    void CopySign(xCVec3 const& s, xCVec3 const& m);

    constexpr xCVec3 operator-() const { return xCVec3(-m_fX, -m_fY, -m_fZ); }
    constexpr xCVec3 operator+(xCVec3 const& v) const { return xCVec3(m_fX + v.m_fX, m_fY + v.m_fY, m_fZ + v.m_fZ); }
    constexpr xCVec3 operator-(xCVec3 const& v) const { return xCVec3(m_fX - v.m_fX, m_fY - v.m_fY, m_fZ - v.m_fZ); }
    constexpr xCVec3 operator*(xFloat s) const { return xCVec3(m_fX * s, m_fY * s, m_fZ * s); }
    constexpr xCVec3 operator/(xFloat s) const { return xCVec3(m_fX / s, m_fY / s, m_fZ / s); }
    xCVec3& operator+=(xCVec3 const& v) { return *this = *this + v; }
    xCVec3& operator-=(xCVec3 const& v) { return *this = *this - v; }
    xCVec3& operator*=(xFloat s) { return *this = *this * s; }
    xCVec3& operator/=(xFloat s) { return *this = *this / s; }
    constexpr xBool operator==(xCVec3 const& v) const { return m_fX == v.m_fX && m_fY == v.m_fY && m_fZ == v.m_fZ; }
    constexpr xBool operator!=(xCVec3 const& v) const { return !(*this == v); }

    // From angles around the origin (+Y up, heading from +Z towards +X).
    void Set(xCSpherical const& s);
    void Set(xCCylindrical const& c);

    // Predicates without a tolerance scale it with the magnitudes involved,
    // so that long vectors are judged as leniently as unit ones.
    xBool IsOrthogonal(xCVec3 const& b) const;
    xBool IsOrthogonal(xCVec3 const& b, xFloat eps) const;
    // Opposite directions are collinear too.
    xBool IsCollinear(xCVec3 const& b) const;
    xBool IsCollinear(xCVec3 const& b, xFloat eps) const;
    xBool IsCollinearToX() const;
    xBool IsCollinearToY() const;
    xBool IsCollinearToZ() const;
    xBool IsCollinearToOneAxis() const;
    xBool IsCollinearToOneAxis(xFloat eps) const;

    // Tests of three axes, each within 0.001 unless eps is given.
    static xBool IsBaseNormal(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c);
    static xBool IsBaseOrthogonal(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c);
    static xBool IsBaseOrthogonal(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xFloat eps);
    static xBool IsBaseOrthonormal(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c);
    template <xSBaseProperty::EType P>
    static xBool TestBasePropertiesT(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c)
    {
        if constexpr (P == xSBaseProperty::Orthogonal)
            return IsBaseOrthogonal(a, b, c);
        else if constexpr (P == xSBaseProperty::Orthonormal)
            return IsBaseOrthonormal(a, b, c);
        else if constexpr (P == xSBaseProperty::Normal)
            return IsBaseNormal(a, b, c);
        else
            return true;
    }
    // right = normalised bestUp × at, up = at × right. at is a unit vector
    // not parallel to bestUp; there is no fallback.
    static void BuildBaseFromAtBestUp(xCVec3& right, xCVec3& up, xCVec3 const& at, xCVec3 const& bestUp);

    // The parts along and across a unit axis.
    xCVec3 ExtractColinear(xCVec3 const& axis) const;
    xCVec3 ExtractOrthogonal(xCVec3 const& axis) const;
    void ExtractOrthogonalAndColinear(xCVec3 const& axis, xCVec3& colinear, xCVec3& orthogonal) const;

    // Pushes this point out to distance d from p when it is nearer (and no
    // axis difference exceeds d); true when it moved. This point must differ from p.
    xBool SelfSetAtLeastDistant(xCVec3 const& p, xFloat d);
    // Pulls this point in to distance d from p unless it is nearer; true when it moved.
    xBool SelfSetNoMoreDistant(xCVec3 const& p, xFloat d);
    // from moved towards to by step; true when it arrived on to.
    xBool SetCloser(xCVec3 const& from, xCVec3 const& to, xFloat step);
    xBool SelfSetCloser(xCVec3 const& to, xFloat step) { return SetCloser(*this, to, step); }

    // The components in order, unnamed; the name is not used. False at the first
    // component that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    // Append "[x|y|z]".
    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;

    xFloat m_fX;
    xFloat m_fY;
    xFloat m_fZ;

private:
    static xUInt _GetMaxIndex(xFloat x, xFloat y, xFloat z) { return (x < y ? y : x) < z ? 2u : (x < y ? 1u : 0u); }
    static xUInt _GetMinIndex(xFloat x, xFloat y, xFloat z)
    {
        if (x > y)
            return y > z ? 2u : 1u;
        return x > z ? 2u : 0u;
    }
};

constexpr xCVec3 operator*(xFloat s, xCVec3 const& v)
{
    return v * s;
}

inline constexpr xCVec3 xCVec3::Null{0.0f, 0.0f, 0.0f};
inline constexpr xCVec3 xCVec3::UnitX{1.0f, 0.0f, 0.0f};
inline constexpr xCVec3 xCVec3::UnitY{0.0f, 1.0f, 0.0f};
inline constexpr xCVec3 xCVec3::UnitZ{0.0f, 0.0f, 1.0f};
inline constexpr xCVec3 xCVec3::UnitAll{1.0f, 1.0f, 1.0f};
inline constexpr xCVec3 xCVec3::MinFloat{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
inline constexpr xCVec3 xCVec3::MaxFloat{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};

// Appends "[x|y|z]" through the "{0}" formatter, each float as "%g" prints
// it; the format code is ignored.
template <class TChar>
struct xSTStringFormat<xCVec3, TChar>
{
    static void Format(xCVec3 const& v, xCTString<TChar>& out, xITypeFormatParam& param);
};
