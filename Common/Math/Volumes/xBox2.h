// The 2-D axis-aligned box, mostly in the ground plane (x is world x, y is
// world z): quad-trees, navigation and 2-D overlap tests.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec2.h"

class xCBox3;
class xCVec3;

class xCBox2
{
public:
    static const xCBox2 Null;
    static const xCBox2 UnitAll;
    static const xCBox2 Normal;
    static const xCBox2 MinFloat;
    static const xCBox2 MaxFloat;

    constexpr xCBox2() = default;
    constexpr xCBox2(xFloat minX, xFloat minY, xFloat maxX, xFloat maxY) : m_v2Min(minX, minY), m_v2Max(maxX, maxY) {}

    void Set(xFloat minX, xFloat minY, xFloat maxX, xFloat maxY)
    {
        m_v2Min.Set(minX, minY);
        m_v2Max.Set(maxX, maxY);
    }
    // (b.min.x, b.min.z, b.max.x, b.max.z).
    void SetFromXZ(xCBox3 const& b);
    // Exact equality with those four values.
    xBool EqualsXZ(xCBox3 const& b) const;
    // The square of half size r around (p.x, p.z): taken as is by the
    // all-zero box, otherwise added to the box.
    void SetOrExtend(xCVec3 const& p, xFloat r);

    // Borders included.
    xBool Contains(xCVec2 const& p) const
    {
        return p.m_fX >= m_v2Min.m_fX && p.m_fX <= m_v2Max.m_fX && p.m_fY >= m_v2Min.m_fY && p.m_fY <= m_v2Max.m_fY;
    }
    // Whether the segment a-b meets the box, borders included.
    xBool LineIntersects(xCVec2 a, xCVec2 b) const;
    // Whether the triangle and the box overlap.
    xBool TriangleIntersects(xCVec2 a, xCVec2 b, xCVec2 c) const;

    constexpr xBool operator==(xCBox2 const& b) const { return m_v2Min == b.m_v2Min && m_v2Max == b.m_v2Max; }
    constexpr xBool operator!=(xCBox2 const& b) const { return !(*this == b); }

    xCVec2 m_v2Min;
    xCVec2 m_v2Max;

private:
    xUInt _GetOutCode(xCVec2 const& p) const;
};

inline constexpr xCBox2 xCBox2::Null{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr xCBox2 xCBox2::UnitAll{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr xCBox2 xCBox2::Normal{-1.0f, -1.0f, 1.0f, 1.0f};
inline constexpr xCBox2 xCBox2::MinFloat{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
inline constexpr xCBox2 xCBox2::MaxFloat{3.4028235e38f, 3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
