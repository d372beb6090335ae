// The 2-D vector's tests on triangles, segments and lines.
#include "Common/Math/Values/xVec2.h"

namespace
{
// Twice the signed area of abc: positive when a, b, c turn counter-clockwise.
xFloat _Orient(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c)
{
    return (a.m_fX - c.m_fX) * (b.m_fY - c.m_fY) - (a.m_fY - c.m_fY) * (b.m_fX - c.m_fX);
}

// p1 lies in the region of a vertex of the second triangle.
xBool _TestVertex(xCVec2 const& p1, xCVec2 const& q1, xCVec2 const& r1, xCVec2 const& p2, xCVec2 const& q2,
                  xCVec2 const& r2)
{
    // The corner in question is r2. p1 lies strictly outside the edge from r2 to p2, so q1 and
    // then r1 are tried for its inner side. When neither reaches it, that edge separates the
    // triangles and the last line returns false.
    if (_Orient(r2, p2, q1) >= 0.0f)
    {
        // The edge between q2 and r2 is read backwards here, so zero or less is its inner side.
        if (_Orient(r2, q2, q1) <= 0.0f)
        {
            if (_Orient(p1, p2, q1) > 0.0f)
                return _Orient(p1, q2, q1) <= 0.0f;
            return _Orient(p1, p2, r1) >= 0.0f && _Orient(q1, r1, p2) >= 0.0f;
        }
        return _Orient(p1, q2, q1) <= 0.0f && _Orient(r2, q2, r1) <= 0.0f && _Orient(q1, r1, q2) >= 0.0f;
    }
    if (_Orient(r2, p2, r1) >= 0.0f)
    {
        if (_Orient(q1, r1, r2) >= 0.0f)
            return _Orient(p1, p2, r1) >= 0.0f;
        return _Orient(q1, r1, q2) >= 0.0f && _Orient(r2, r1, q2) >= 0.0f;
    }
    return false;
}

// p1 lies in the region of an edge of the second triangle.
xBool _TestEdge(xCVec2 const& p1, xCVec2 const& q1, xCVec2 const& r1, xCVec2 const& p2, xCVec2 const& /*q2*/,
                xCVec2 const& r2)
{
    // p1 is strictly outside the edge from r2 to p2 and inside the other two, so q2 is not needed.
    // q1 or r1 must reach the inner side of this edge before the triangles can meet.
    if (_Orient(r2, p2, q1) >= 0.0f)
    {
        if (_Orient(p1, p2, q1) >= 0.0f)
            return _Orient(p1, q1, r2) >= 0.0f;
        return _Orient(q1, r1, p2) >= 0.0f && _Orient(r1, p1, p2) >= 0.0f;
    }
    if (_Orient(r2, p2, r1) >= 0.0f && _Orient(p1, p2, r1) >= 0.0f)
        return _Orient(p1, r1, r2) >= 0.0f || _Orient(q1, r1, r2) >= 0.0f;
    return false;
}

// Both triangles counter-clockwise: classify p1 against the edges of the second.
xBool xCVec2_ccw_tri_tri_intersection_2d(xCVec2 const& p1, xCVec2 const& q1, xCVec2 const& r1, xCVec2 const& p2,
                                         xCVec2 const& q2, xCVec2 const& r2)
{
    // Zero counts as inside, so p1 lying on an edge of the second triangle already makes an
    // overlap.
    if (_Orient(p2, q2, p1) >= 0.0f)
    {
        if (_Orient(q2, r2, p1) >= 0.0f)
        {
            if (_Orient(r2, p2, p1) >= 0.0f)
                return true;
            return _TestEdge(p1, q1, r1, p2, q2, r2);
        }
        // The second triangle is rotated, never mirrored, so it stays counter-clockwise. The
        // rotation makes the edge that p1 is beyond, here q2 to r2, run from the last argument to
        // the first, as _TestEdge expects.
        if (_Orient(r2, p2, p1) >= 0.0f)
            return _TestEdge(p1, q1, r1, r2, p2, q2);
        return _TestVertex(p1, q1, r1, p2, q2, r2);
    }
    if (_Orient(q2, r2, p1) >= 0.0f)
    {
        if (_Orient(r2, p2, p1) >= 0.0f)
            return _TestEdge(p1, q1, r1, q2, r2, p2);
        return _TestVertex(p1, q1, r1, q2, r2, p2);
    }
    // p1 is outside both edges that meet at q2, so q2 is passed last, where _TestVertex expects
    // the corner.
    return _TestVertex(p1, q1, r1, r2, p2, q2);
}

xBool xCVec2_tri_tri_overlap_test_2d(xCVec2 const& p1, xCVec2 const& q1, xCVec2 const& r1, xCVec2 const& p2,
                                     xCVec2 const& q2, xCVec2 const& r2)
{
    // Swapping the last two points reverses the winding: (0,0), (0,1), (1,0) gives -1 and is
    // passed on as (0,0), (1,0), (0,1). This lets callers use either order.
    xBool const bFlip1 = _Orient(p1, q1, r1) < 0.0f;
    xBool const bFlip2 = _Orient(p2, q2, r2) < 0.0f;
    return xCVec2_ccw_tri_tri_intersection_2d(p1, bFlip1 ? r1 : q1, bFlip1 ? q1 : r1, p2, bFlip2 ? r2 : q2,
                                              bFlip2 ? q2 : r2);
}

// Whether w sees uv turning clockwise (or nearly straight, within eps).
xBool _Side(xCVec2 const& u, xCVec2 const& v, xCVec2 const& w, xFloat eps)
{
    // eps is compared with a cross product, which is twice an area and not a distance.
    return (u - w).Cross(v - w) < eps;
}

xBool _IsVertical(xCVec2 const& a, xCVec2 const& b)
{
    // The comparison is exact because it keeps _Slope from dividing by zero; two equal points
    // count as vertical too.
    return a.m_fX == b.m_fX;
}

xFloat _Slope(xCVec2 const& a, xCVec2 const& b)
{
    return (b.m_fY - a.m_fY) / (b.m_fX - a.m_fX);
}
} // namespace

xBool xCVec2::ComputeTriangleOverlap(xCVec2 const& p1, xCVec2 const& q1, xCVec2 const& r1, xCVec2 const& p2,
                                     xCVec2 const& q2, xCVec2 const& r2)
{
    return xCVec2_tri_tri_overlap_test_2d(p1, q1, r1, p2, q2, r2);
}

xBool xCVec2::IsPointInTriangle(xCVec2 const& p, xCVec2 const& a, xCVec2 const& b, xCVec2 const& c)
{
    xBool const b1 = (p - b).Cross(a - b) < 0.01f;
    xBool const b2 = (p - c).Cross(b - c) < 0.01f;
    xBool const b3 = (p - a).Cross(c - a) < 0.01f;
    // Only agreement matters, so both windings work. With a (0,0), b (4,0), c (0,4), the point
    // (1,1) gives 4, 8 and 4, three equal answers; (5,5) gives 20 and -24, which disagree.
    return b1 == b2 && b2 == b3;
}

xBool xCVec2::SegmentIntersect(xCVec2 const& p1, xCVec2 const& p2, xCVec2 const& p3, xCVec2 const& p4, xFloat eps)
{
    // Each segment must have its ends on different sides of the other. Segments on one common line
    // give zero at both ends, so they do not intersect here even when they overlap.
    return _Side(p1, p2, p4, eps) != _Side(p1, p2, p3, eps) && _Side(p3, p4, p1, eps) != _Side(p3, p4, p2, eps);
}

xBool xCVec2::GetLinesIntersection(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c, xCVec2 const& d, xCVec2& out)
{
    xBool const bFirstVertical = _IsVertical(a, b);
    xBool const bSecondVertical = _IsVertical(c, d);
    // out is left untouched in this case.
    if (bFirstVertical && bSecondVertical)
        return false;
    if (bFirstVertical)
    {
        xFloat const m2 = _Slope(c, d);
        out.Set(a.m_fX, (c.m_fY - m2 * c.m_fX) + m2 * a.m_fX);
        return true;
    }
    xFloat const m1 = _Slope(a, b);
    xFloat const k1 = a.m_fY - m1 * a.m_fX;
    if (bSecondVertical)
    {
        out.Set(c.m_fX, k1 + m1 * c.m_fX);
        return true;
    }
    xFloat const m2 = _Slope(c, d);
    xFloat const k2 = c.m_fY - m2 * c.m_fX;
    // Equates k1 + m1·x with k2 + m2·x. For (0,0)-(2,2) and (0,2)-(2,0), the slopes are 1 and -1
    // and the intercepts 0 and 2, so x is 1 and y is 1.
    xFloat const x = (k2 - k1) / (m1 - m2);
    out.Set(x, k1 + m1 * x);
    return true;
}

xBool xCVec2::GetSegmentsIntersection(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c, xCVec2 const& d,
                                      xCVec2& out, xFloat eps)
{
    // Parallel segments drop out here, since both ends of one give the same cross product against
    // the other.
    if (!SegmentIntersect(a, b, c, d, eps))
        return false;
    return GetLinesIntersection(a, b, c, d, out);
}
