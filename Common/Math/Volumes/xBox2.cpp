// The 2-D box's ground-plane helpers and its segment and triangle tests.
#include "Common/Math/Volumes/xBox2.h"

#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xVec3.h"

#include <cmath>

namespace
{
// Tests segments and triangles against a 2-D box and converts to it from the x and z of 3-D
// values. Segments are clipped by out codes: one bit for each border that a point lies beyond, 0
// for a point inside or on the border. The triangle test builds on the segment test and adds a
// check of the box's corners. The four codes must remain separate bits, because they are combined
// and compared with | and &.
constexpr xUInt c_uLeft = 1;
constexpr xUInt c_uRight = 2;
constexpr xUInt c_uTop = 4;
constexpr xUInt c_uBottom = 8;

// The point of the line a-b at x (or, with bY, at y) = v.
xCVec2 PointAt(xCVec2 const& a, xCVec2 const& b, xFloat v, xBool bY)
{
    // The divisor is not zero: Clip gets here when one end is beyond the border and the other is
    // not, so their coordinates differ. v itself is returned unchanged, so the moved end lies
    // exactly on the border and loses that code.
    if (bY)
        return xCVec2(a.m_fX + (b.m_fX - a.m_fX) * (v - a.m_fY) / (b.m_fY - a.m_fY), v);
    return xCVec2(v, a.m_fY + (b.m_fY - a.m_fY) * (v - a.m_fX) / (b.m_fX - a.m_fX));
}

// Moves a (else b) onto the line value when it carries the code.
void Clip(xCVec2& a, xCVec2& b, xUInt codeA, xUInt codeB, xUInt code, xFloat v, xBool bY)
{
    if (codeA & code)
        a = PointAt(a, b, v, bY);
    else if (codeB & code)
        b = PointAt(a, b, v, bY);
}
} // namespace

void xCBox2::SetFromXZ(xCBox3 const& b)
{
    Set(b.m_v3Min.m_fX, b.m_v3Min.m_fZ, b.m_v3Max.m_fX, b.m_v3Max.m_fZ);
}

xBool xCBox2::EqualsXZ(xCBox3 const& b) const
{
    return m_v2Min.m_fX == b.m_v3Min.m_fX && m_v2Min.m_fY == b.m_v3Min.m_fZ && m_v2Max.m_fX == b.m_v3Max.m_fX &&
           m_v2Max.m_fY == b.m_v3Max.m_fZ;
}

void xCBox2::SetOrExtend(xCVec3 const& p, xFloat r)
{
    xCBox2 const oSquare(p.m_fX - r, p.m_fZ - r, p.m_fX + r, p.m_fZ + r);
    // The all-zero box stands for "nothing yet". Without this case, a first square around (5,5)
    // with r = 1 would give 0 to 6 instead of 4 to 6.
    if (*this == Null)
    {
        *this = oSquare;
        return;
    }
    Set(std::fmin(m_v2Min.m_fX, oSquare.m_v2Min.m_fX), std::fmin(m_v2Min.m_fY, oSquare.m_v2Min.m_fY),
        std::fmax(m_v2Max.m_fX, oSquare.m_v2Max.m_fX), std::fmax(m_v2Max.m_fY, oSquare.m_v2Max.m_fY));
}

xUInt xCBox2::_GetOutCode(xCVec2 const& p) const
{
    xUInt uCode = 0;
    if (p.m_fX < m_v2Min.m_fX)
        uCode |= c_uLeft;
    else if (p.m_fX > m_v2Max.m_fX)
        uCode |= c_uRight;
    if (p.m_fY < m_v2Min.m_fY)
        uCode |= c_uBottom;
    else if (p.m_fY > m_v2Max.m_fY)
        uCode |= c_uTop;
    return uCode;
}

xBool xCBox2::LineIntersects(xCVec2 a, xCVec2 b) const
{
    xUInt uA = _GetOutCode(a), uB = _GetOutCode(b);
    if ((uA | uB) == 0)
        return true;
    // A shared bit means that both ends lie beyond the same border, so no point between them can
    // reach the box.
    if (uA & uB)
        return false;
    Clip(a, b, uA, uB, c_uLeft, m_v2Min.m_fX, false);
    Clip(a, b, uA, uB, c_uRight, m_v2Max.m_fX, false);
    // Moving an end along x changes its y as well, so the codes are taken afresh before the y
    // borders. In a box from (0,0) to (10,10), a (-2,4) and b (2,12) first give a = (0,8), then b
    // = (1,10), which is a hit.
    uA = _GetOutCode(a);
    uB = _GetOutCode(b);
    if ((uA | uB) == 0)
        return true;
    if (uA & uB)
        return false;
    Clip(a, b, uA, uB, c_uBottom, m_v2Min.m_fY, true);
    Clip(a, b, uA, uB, c_uTop, m_v2Max.m_fY, true);
    return Contains(a) || Contains(b);
}

xBool xCBox2::TriangleIntersects(xCVec2 a, xCVec2 b, xCVec2 c) const
{
    xFloat const d = (b.m_fX - a.m_fX) * (c.m_fY - a.m_fY) - (c.m_fX - a.m_fX) * (b.m_fY - a.m_fY);
    xCVec2 const aCorners[4] = {m_v2Min, xCVec2(m_v2Min.m_fX, m_v2Max.m_fY), xCVec2(m_v2Max.m_fX, m_v2Min.m_fY),
                                m_v2Max};
    // A corner inside the triangle catches a box that lies wholly within it, where no edge meets
    // the box. u and v are the corner's weights along ab and ac, and dividing by the signed d
    // makes either winding work. For a triangle without area d is 0, the weights become infinite
    // or NaN, no corner passes, and the edges decide.
    for (xCVec2 const& p : aCorners)
    {
        xFloat const u = ((c.m_fY - a.m_fY) * (p.m_fX - a.m_fX) - (c.m_fX - a.m_fX) * (p.m_fY - a.m_fY)) / d;
        xFloat const v = ((b.m_fX - a.m_fX) * (p.m_fY - a.m_fY) - (b.m_fY - a.m_fY) * (p.m_fX - a.m_fX)) / d;
        if (u > 0.0f && v > 0.0f && u + v <= 1.0f)
            return true;
    }
    if (LineIntersects(a, b) || LineIntersects(b, c) || LineIntersects(c, a))
        return true;
    return Contains(a) || Contains(b) || Contains(c);
}
