// Brute-force ray casts against a triangle mesh's triangles, for picking and
// placement where no physics shape exists. A hit parameter r places the hit at
// (1 - r) from + r to; r must be at least 0 and may exceed 1.
#include "Common/Math/Meshes/xTriangleMesh.h"

#include <cfloat>
#include <cmath>

// Returns 1 for a hit, 0 for a miss, -1 for a triangle without area and 2 for a ray lying in the
// triangle's plane. r is written only for 1. For a triangle (0,0,0), (1,0,0), (0,1,0), a ray from
// (0.25, 0.25, 1) to (0.25, 0.25, 0.5) gives r = 2.
int intersect_RayTriangle(xCVec3 p0, xCVec3 p1, xCVec3 a, xCVec3 b, xCVec3 c, xFloat* r)
{
    xCVec3 const u = b - a;
    xCVec3 const v = c - a;
    xCVec3 const n = u.Cross(v);
    if (n.m_fX == 0.0f && n.m_fY == 0.0f && n.m_fZ == 0.0f)
        return -1;
    xCVec3 const dir = p1 - p0;
    xCVec3 const w0 = p0 - a;
    xFloat const s0 = -n.Dot(w0);
    xFloat const s1 = n.Dot(dir);
    // n and dir are not normalised, so this limit for a parallel ray also depends on the
    // triangle's size and the ray's length.
    if (std::fabs(xDouble(s1)) < 1e-8)
        return n.Dot(w0) == 0.0f ? 2 : 0;
    xFloat const fR = s0 / s1;
    if (fR < 0.0f)
        return 0;
    xCVec3 const I = p0 + dir * fR;
    xCVec3 const w = I - a;
    xFloat const uu = u.Dot(u);
    xFloat const uv = u.Dot(v);
    xFloat const vv = v.Dot(v);
    xFloat const wu = w.Dot(u);
    xFloat const wv = w.Dot(v);
    // D is minus the squared length of n, so it is not zero once the degenerate case has returned.
    xFloat const D = uv * uv - uu * vv;
    xFloat const s = (uv * wv - vv * wu) / D;
    // s and t are the shares of u and v in the hit point. The slack of 0.01 lets neighbouring
    // triangles overlap a little, so a ray through a shared edge does not slip between them.
    if (xDouble(s) < -0.01 || xDouble(s) > 1.01)
        return 0;
    xFloat const t = (uv * wu - uu * wv) / D;
    if (xDouble(t) < -0.01 || xDouble(s + t) > 1.01)
        return 0;
    *r = fR;
    return 1;
}

namespace
{
// Calls hit(r) for every triangle the ray hits, in list order, until it answers false.
template <class THit>
void _xCastRay(xSTriangleMesh const& mesh, xCVec3 const& from, xCVec3 const& to, bool frontFaces, THit&& hit)
{
    xCTVector<xSVertex> const& rVertices = mesh.GetVertices();
    xCVec3 const v3Dir = to - from;
    for (xSTriangle const& t : mesh.GetTriangles())
    {
        xCVec3 const& v0 = rVertices[t.m_uA].m_v3Position;
        xCVec3 const& v1 = rVertices[t.m_uB].m_v3Position;
        xCVec3 const& v2 = rVertices[t.m_uC].m_v3Position;
        xCVec3 const n = (v1 - v0).Cross(v2 - v0);
        // Skips faces of an area up to about 1.5e-6, half of the square root of this limit.
        if (n.GetSquareNorm() <= 9e-12f)
            continue;
        // A front face has its normal against the ray. The negated test also drops faces seen
        // edge-on.
        if (frontFaces && !(v3Dir.Dot(n) < 0.0f))
            continue;
        xFloat r = 0.0f;
        // Only 1 counts, so a ray within a triangle's plane is no hit.
        if (intersect_RayTriangle(from, to, v0, v1, v2, &r) == 1 && !hit(r))
            return;
    }
}

xCVec3 _xPointAt(xCVec3 const& from, xCVec3 const& to, xFloat r)
{
    return from * (1.0f - r) + to * r;
}
} // namespace

// Takes the first hit in list order, which need not be the nearest; RayCastClosest finds that one.
// On a miss hit keeps its value.
bool xSTriangleMesh::RayCast(xCVec3 const& from, xCVec3 const& to, xCVec3* hit) const
{
    bool bHit = false;
    _xCastRay(*this, from, to, false, [&](xFloat r) {
        *hit = _xPointAt(from, to, r);
        bHit = true;
        return false;
    });
    return bHit;
}

bool xSTriangleMesh::RayCastFrontFaceCulling(xCVec3 const& from, xCVec3 const& to, xCVec3* hit) const
{
    bool bHit = false;
    _xCastRay(*this, from, to, true, [&](xFloat r) {
        *hit = _xPointAt(from, to, r);
        bHit = true;
        return false;
    });
    return bHit;
}

// Visits every triangle, as the callback always asks for more, and keeps the smallest r. FLT_MAX
// left unchanged means that nothing was hit.
bool xSTriangleMesh::RayCastClosest(xCVec3 const& from, xCVec3 const& to, xCVec3* hit) const
{
    xFloat fBest = FLT_MAX;
    _xCastRay(*this, from, to, false, [&](xFloat r) {
        fBest = r < fBest ? r : fBest;
        return true;
    });
    if (fBest == FLT_MAX)
        return false;
    *hit = _xPointAt(from, to, fBest);
    return true;
}

// Finds a height under or over a point of the xz plane. The first fitting triangle in the list
// wins, not the highest, and color is that of its first vertex without blending.
bool xSTriangleMesh::RayCastY(xCVec2 const& xz, xCVec3* hit, xCColor* color) const
{
    for (xSTriangle const& t : m_voTriangles)
    {
        xSVertex const& rFirst = m_voVertices[t.m_uA];
        xCVec3 const& v0 = rFirst.m_v3Position;
        xCVec3 const& v1 = m_voVertices[t.m_uB].m_v3Position;
        xCVec3 const& v2 = m_voVertices[t.m_uC].m_v3Position;
        xCVec3 n = (v1 - v0).Cross(v2 - v0);
        if (n.m_fX == 0.0f && n.m_fY == 0.0f && n.m_fZ == 0.0f)
            continue;
        n.SelfNormalize();
        // Skips faces within about 6 degrees of vertical, which cover almost no area seen from
        // above.
        if (std::fabs(n.m_fY) < 0.1f)
            continue;
        if (!xCVec2::IsPointInTriangle(xz, xCVec2(v0.m_fX, v0.m_fZ), xCVec2(v1.m_fX, v1.m_fZ), xCVec2(v2.m_fX, v2.m_fZ)))
            continue;
        xFloat const fHigh = std::fmax(v0.m_fY, std::fmax(v1.m_fY, v2.m_fY));
        xFloat const fLow = std::fmin(v0.m_fY, std::fmin(v1.m_fY, v2.m_fY));
        // The vertical ray starts 1 above the triangle and ends 1 below it. For heights from 2 to
        // 4 it runs from 5 to 1, and r = 0.5 means a height of 3.
        xFloat const fTop = fHigh + 1.0f;
        xFloat const fBottom = fLow - 1.0f;
        xFloat r = 0.0f;
        intersect_RayTriangle(xCVec3(xz.m_fX, fTop, xz.m_fY), xCVec3(xz.m_fX, fBottom, xz.m_fY), v0, v1, v2, &r);
        *hit = xCVec3(xz.m_fX, (1.0f - r) * fTop + r * fBottom, xz.m_fY);
        if (color)
            *color = rFirst.m_oColor;
        return true;
    }
    return false;
}
