// The 2-D float vector: screen and texture coordinates, ground-plane
// positions (x and z of a 3-D point), sizes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xInvSqRoot.h"
#include "Common/Math/Values/xMathTextForm.h"

#include <cmath>

class xCMetaClass;
class xISerializer;

class xCInt2;
class xCUInt2;
class xCVec3;

class xCVec2
{
    xMETA_CLASS(xCVec2, xCNullClass, 0x001CBAD2);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCVec2 Null;
    static const xCVec2 UnitX;
    static const xCVec2 UnitY;
    static const xCVec2 UnitAll;
    static const xCVec2 NegUnitX;
    static const xCVec2 NegUnitY;
    static const xCVec2 NegUnitAll;
    static const xCVec2 MinFloat;
    static const xCVec2 MaxFloat;

    constexpr xCVec2() : m_fX(0.0f), m_fY(0.0f) {}
    constexpr xCVec2(xFloat x, xFloat y) : m_fX(x), m_fY(y) {}
    // Each integer converted to float.
    explicit xCVec2(xCInt2 const& v);
    explicit xCVec2(xCUInt2 const& v);

    void Set(xFloat x, xFloat y)
    {
        m_fX = x;
        m_fY = y;
    }
    // (v.x, v.z): the ground-plane position of a 3-D point.
    void SetFromXZ(xCVec3 const& v);
    // Exact equality with (v.x, v.z).
    xBool EqualsXZ(xCVec3 const& v) const;

    // Each component of v mapped from [inMin, inMax] to [outMin, outMax],
    // without clamping; an empty input range gives infinities or NaN.
    void Rescale(xCVec2 const& v, xFloat inMin, xFloat inMax, xFloat outMin, xFloat outMax);
    void SelfRescale(xFloat inMin, xFloat inMax, xFloat outMin, xFloat outMax)
    {
        Rescale(*this, inMin, inMax, outMin, outMax);
    }

    xFloat Dot(xCVec2 const& v) const { return m_fX * v.m_fX + m_fY * v.m_fY; }
    // The 2-D cross product x1 y2 - y1 x2.
    xFloat Cross(xCVec2 const& v) const { return m_fX * v.m_fY - m_fY * v.m_fX; }

    // Whether two triangles overlap, in either winding; touching counts.
    static xBool ComputeTriangleOverlap(xCVec2 const& p1, xCVec2 const& q1, xCVec2 const& r1, xCVec2 const& p2,
                                        xCVec2 const& q2, xCVec2 const& r2);
    // Inside when the three edge functions all fall on the same side of 0.01,
    // so points within that of an edge count as outside it.
    static xBool IsPointInTriangle(xCVec2 const& p, xCVec2 const& a, xCVec2 const& b, xCVec2 const& c);
    // Whether segments p1p2 and p3p4 cross.
    static xBool SegmentIntersect(xCVec2 const& p1, xCVec2 const& p2, xCVec2 const& p3, xCVec2 const& p4, xFloat eps);
    // The meeting point of lines ab and cd; false only when both are vertical
    // (parallel lines give non-finite coordinates).
    static xBool GetLinesIntersection(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c, xCVec2 const& d, xCVec2& out);
    static xBool GetSegmentsIntersection(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c, xCVec2 const& d,
                                         xCVec2& out, xFloat eps);
    xFloat GetSquareNorm() const { return Dot(*this); }
    xFloat GetNorm() const { return std::sqrt(GetSquareNorm()); }
    // Asserts a non-zero length; there is no fallback.
    void SelfNormalize() { *this *= xInvSqRoot(GetSquareNorm()); }
    xCVec2 GetNormalized() const
    {
        xCVec2 v(*this);
        v.SelfNormalize();
        return v;
    }

    constexpr xCVec2 operator-() const { return xCVec2(-m_fX, -m_fY); }
    constexpr xCVec2 operator+(xCVec2 const& v) const { return xCVec2(m_fX + v.m_fX, m_fY + v.m_fY); }
    constexpr xCVec2 operator-(xCVec2 const& v) const { return xCVec2(m_fX - v.m_fX, m_fY - v.m_fY); }
    constexpr xCVec2 operator*(xFloat s) const { return xCVec2(m_fX * s, m_fY * s); }
    constexpr xCVec2 operator/(xFloat s) const { return xCVec2(m_fX / s, m_fY / s); }
    xCVec2& operator+=(xCVec2 const& v) { return *this = *this + v; }
    xCVec2& operator-=(xCVec2 const& v) { return *this = *this - v; }
    xCVec2& operator*=(xFloat s) { return *this = *this * s; }
    xCVec2& operator/=(xFloat s) { return *this = *this / s; }
    constexpr xBool operator==(xCVec2 const& v) const { return m_fX == v.m_fX && m_fY == v.m_fY; }
    constexpr xBool operator!=(xCVec2 const& v) const { return !(*this == v); }

    // The components in order, unnamed; the name is not used. False at the first
    // component that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    xFloat m_fX;
    xFloat m_fY;
};

constexpr xCVec2 operator*(xFloat s, xCVec2 const& v)
{
    return v * s;
}

inline constexpr xCVec2 xCVec2::Null{0.0f, 0.0f};
inline constexpr xCVec2 xCVec2::UnitX{1.0f, 0.0f};
inline constexpr xCVec2 xCVec2::UnitY{0.0f, 1.0f};
inline constexpr xCVec2 xCVec2::UnitAll{1.0f, 1.0f};
inline constexpr xCVec2 xCVec2::NegUnitX{-1.0f, 0.0f};
inline constexpr xCVec2 xCVec2::NegUnitY{0.0f, -1.0f};
inline constexpr xCVec2 xCVec2::NegUnitAll{-1.0f, -1.0f};
inline constexpr xCVec2 xCVec2::MinFloat{-3.4028235e38f, -3.4028235e38f};
inline constexpr xCVec2 xCVec2::MaxFloat{3.4028235e38f, 3.4028235e38f};

// Appends "[x|y]", each float as "%g" prints it.
template <class TChar>
struct xSTStringFormat<xCVec2, TChar>
{
    static void Format(xCVec2 const& v, xCTString<TChar>& out, xITypeFormatParam& param);
};
