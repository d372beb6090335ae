// The points of a trail and the box of their edges.
#include "Common/Render/Geometry/xTrail.h"

// Keeps a trail's points, oldest first, and a box around both edges of each, position minus and
// plus side. Adding a point grows the box. Removing one rebuilds it from the remaining points, but
// only if the removed point touched the boundary.
void xCTrail::_Extend(xCTrailPoint const& point)
{
    m_oBounds.Extend(point.m_v3Pos - point.m_v3Side);
    m_oBounds.Extend(point.m_v3Pos + point.m_v3Side);
}

// Exact comparison works because the box was built from these same sums. With a maximum x of 10,
// an edge at x 10 touches and one at 9 does not.
bool xCTrail::_TouchesBounds(xCTrailPoint const& point) const
{
    auto const OnBoundary = [&](xCVec3 const& p) {
        return p.m_fX == m_oBounds.m_v3Min.m_fX || p.m_fY == m_oBounds.m_v3Min.m_fY || p.m_fZ == m_oBounds.m_v3Min.m_fZ ||
               p.m_fX == m_oBounds.m_v3Max.m_fX || p.m_fY == m_oBounds.m_v3Max.m_fY || p.m_fZ == m_oBounds.m_v3Max.m_fZ;
    };
    return OnBoundary(point.m_v3Pos - point.m_v3Side) || OnBoundary(point.m_v3Pos + point.m_v3Side);
}

xCTrailPoint& xCTrail::InsertLastPoint(xCTrailPoint const& point)
{
    xCTrailPoint& rPoint = m_vPoints.Add();
    rPoint = point;
    _Extend(point);
    return rPoint;
}

void xCTrail::SetLastPoint(xCTrailPoint const& point)
{
    if (m_vPoints.IsEmpty())
    {
        InsertLastPoint(point);
        return;
    }
    // The box still covers the replaced point until ComputeBounds runs.
    m_vPoints[m_vPoints.GetCount() - 1] = point;
    _Extend(point);
}

void xCTrail::RecycleFirstPointToLast(xCTrailPoint const& point)
{
    if (m_vPoints.IsEmpty())
    {
        InsertLastPoint(point);
        return;
    }
    // Asked before the removal, after which index 0 is another point.
    bool const bRecompute = _TouchesBounds(m_vPoints[0]);
    m_vPoints.Remove(0);
    m_vPoints.Add() = point;
    if (bRecompute)
        ComputeBounds();
    else
        _Extend(point);
}

void xCTrail::RemoveFirstPoint()
{
    if (m_vPoints.IsEmpty())
        return;
    bool const bRecompute = _TouchesBounds(m_vPoints[0]);
    m_vPoints.Remove(0);
    if (bRecompute)
        ComputeBounds();
}

void xCTrail::RemoveAllPoints()
{
    m_vPoints.Clear();
    m_oBounds = xCBox3::Inverted;
}

void xCTrail::ComputeBounds()
{
    m_oBounds = xCBox3::Inverted;
    for (xCTrailPoint const& rPoint : m_vPoints)
        _Extend(rPoint);
}
