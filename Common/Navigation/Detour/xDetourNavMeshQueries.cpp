// The tiled mesh's polygon queries, its area-flag edits and the list of the
// path requests bound to it.
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourOffMeshLink.h"
#include "Common/Navigation/Detour/xDetourRequest.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>

namespace
{
// Answers which polygons lie at a point or in a box, edits their area and flags, and keeps the
// list of path requests that depend on the mesh. Point lookups share the mesh's kept query, while
// box searches make one for the call and free it on return. A box search fills the caller's array
// with references, KeepPolysInside thins it in place, and the counting and area-changing methods
// work on what remains. Path requests are only linked here, and their found paths are dropped when
// a refresh calls for it.
constexpr int c_iNearestNodes = 2;
// Matters for the oriented box: findPolysAroundShape takes a node for each polygon it reaches, so
// this bounds how far it spreads. queryPolygons uses no nodes.
constexpr int c_iAreaNodes = 256;
constexpr int c_iRefreshPolys = 128;

// Detour allocates queries through its own allocator, so they must go back through
// dtFreeNavMeshQuery and not delete.
struct xSQueryFree
{
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using xTQuery = std::unique_ptr<dtNavMeshQuery, xSQueryFree>;

// A query on the mesh for one call; null when it cannot start.
xTQuery MakeQuery(dtNavMesh const* navMesh, int nodes)
{
    if (!navMesh)
        return nullptr;
    xTQuery pQuery(dtAllocNavMeshQuery());
    // When init fails, the smart pointer frees the half-made query on return.
    if (!pQuery || dtStatusFailed(pQuery->init(navMesh, xDetourClampQueryNodes(nodes))))
        return nullptr;
    return pQuery;
}

void Grow(xCBox3& box, float d)
{
    // Each side moves by d, height included, so every dimension grows by 2 * d.
    xCVec3 const v(d, d, d);
    box.m_v3Min = box.m_v3Min - v;
    box.m_v3Max = box.m_v3Max + v;
}

bool Contains(xCBox3 const& b, xCVec3 const& p)
{
    // Borders count as inside, so a vertex exactly on a face passes.
    return p.m_fX >= b.m_v3Min.m_fX && p.m_fX <= b.m_v3Max.m_fX && p.m_fY >= b.m_v3Min.m_fY &&
           p.m_fY <= b.m_v3Max.m_fY && p.m_fZ >= b.m_v3Min.m_fZ && p.m_fZ <= b.m_v3Max.m_fZ;
}

xCVec3 Centre(xCBox3 const& b) { return (b.m_v3Min + b.m_v3Max) * 0.5f; }
// Detour's box searches take a centre and half sizes rather than two corners.
xCVec3 HalfExtent(xCBox3 const& b) { return (b.m_v3Max - b.m_v3Min) * 0.5f; }

// Moves to the front the found polygons whose every vertex passes the test
// (all of them when inside-only is off, or when a reference does not
// resolve); answers how many stay.
template <class TInside>
int KeepPolysInside(xCDetourNavMeshByTiles const& mesh, bool insideOnly, unsigned* refs, int found, TInside inside)
{
    int iKept = 0;
    xCTVector<xCVec3> vVertices;
    for (int i = 0; i < found; ++i)
    {
        bool bKeep = true;
        dtMeshTile const* pTile = nullptr;
        dtPoly const* pPoly = nullptr;
        // A reference that does not resolve skips the vertex test and so stays in the list.
        if (insideOnly && mesh.GetTileAndPolyByRef(refs[i], pTile, pPoly))
        {
            vVertices.Clear();
            xCDetourNavMeshByTiles::GetPolyVertices(*pTile, *pPoly, vVertices);
            for (xCVec3 const& v : vVertices)
                bKeep = bKeep && inside(v);
        }
        // iKept never passes i, so the write cannot overwrite an unread entry: with A, B, C and B
        // failing, the array becomes A, C, C and the answer is 2. Order is preserved.
        if (bKeep)
            refs[iKept++] = refs[i];
    }
    return iKept;
}
} // namespace

void xCDetourNavMeshByTiles::RegisterRequest(xCDetourRequest& request)
{
    // A request already in a list, this mesh's or another's, stays where it is; moving it to this
    // mesh means unregistering it first.
    if (!request.IsInList())
        m_oRequests.AddLast(request);
}

void xCDetourNavMeshByTiles::UnregisterRequest(xCDetourRequest& request)
{
    // The owner is compared because a request may sit in another mesh's list, which must not be
    // changed from here.
    if (request.GetList() == &m_oRequests)
        m_oRequests.Remove(request);
}

xCTVector<xCVec3> xCDetourNavMeshByTiles::_GetOffMeshLinkStarts() const
{
    xCTVector<xCVec3> vStarts;
    for (unsigned i = 0; i < m_vpOffMeshLinks.GetCount(); ++i)
        if (xCDetourOffMeshLink const* pLink = GetOffMeshLink(i))
            vStarts.AddCopy(pLink->m_v3StartPosition);
    return vStarts;
}

void xCDetourNavMeshByTiles::RefreshRequest(int, int kind)
{
    if (kind == xSDetourRequestStateRefresh::AllPaths)
    {
        for (xCDetourRequest& rRequest : m_oRequests)
            rRequest.ClearFoundPath();
        return;
    }
    if (kind != xSDetourRequestStateRefresh::OffMeshLinks)
        return;
    for (xCVec3 const& rLinkStart : _GetOffMeshLinkStarts())
        for (xCDetourRequest& rRequest : m_oRequests)
        {
            unsigned const uCount = rRequest.GetPointCount();
            if (uCount < 2)
                continue;
            // Segment i starts at point i, so there is one segment fewer than points: 3 points
            // give segments 0 and 1.
            for (unsigned i = 0; i + 1 < uCount; ++i)
            {
                // Compared for equality, not as a bit test: a segment that carries a further flag
                // does not match.
                if (rRequest.GetSegmentFlags(i) != DT_STRAIGHTPATH_OFFMESH_CONNECTION)
                    continue;
                xCVec3 const& p = rRequest.GetPoint(i);
                float const dx = p.m_fX - rLinkStart.m_fX, dz = p.m_fZ - rLinkStart.m_fZ;
                // Squared distance on the ground plane, with height ignored: offsets of 0.6 and
                // 0.7 give 0.85 and drop the path, 0.8 and 0.8 give 1.28 and keep it.
                if (dx * dx + dz * dz < 1.0f)
                {
                    rRequest.ClearFoundPath();
                    // The path was just dropped, so uCount and i no longer describe it.
                    break;
                }
            }
        }
}

void xCDetourNavMeshByTiles::CleanRequests()
{
    // Takes the first entry each time instead of iterating, because terminating a request may
    // unlink it. The removal below guarantees progress, and pRequest is read after the call, so
    // terminating must leave the object alive.
    while (xCDetourRequest* pRequest = m_oRequests.GetFirst())
    {
        pRequest->TerminateIfAvailable();
        // A request already not available still leaves the list.
        if (pRequest->GetList() == &m_oRequests)
            m_oRequests.Remove(*pRequest);
    }
}

bool xCDetourNavMeshByTiles::FindFlagsFromPosition(xCVec3 const& position, xCVec3 const& extents, xUInt8& flags) const
{
    return m_oNearestQuery.Use(m_pNavMesh, c_iNearestNodes, [&](dtNavMeshQuery& query) {
        dtQueryFilter const& oFilter = xDetourDefaultFilter();
        dtPolyRef uRef = 0;
        if (dtStatusFailed(query.findNearestPoly(&position.m_fX, &extents.m_fX, &oFilter, &uRef, nullptr)))
            return false;
        unsigned short uFlags = 0;
        // The search succeeds with a reference of 0 when nothing is in reach; getPolyFlags rejects
        // 0, which turns that case into false and leaves the output untouched.
        if (dtStatusFailed(m_pNavMesh->getPolyFlags(uRef, &uFlags)))
            return false;
        // Detour holds 16 flag bits and only the low byte is reported: 0x0103 gives 0x03.
        flags = xUInt8(uFlags & 0xFF);
        return true;
    });
}

bool xCDetourNavMeshByTiles::FindPolyRefFromPosition(xCVec3 const& position, xCVec3 const& extents,
                                                     unsigned& polyRef, xCVec3* nearest) const
{
    // Cleared before the search so that a failure also reads as no polygon. Callers need to check
    // this as well as the result before using the nearest point.
    polyRef = 0;
    return m_oNearestQuery.Use(m_pNavMesh, c_iNearestNodes, [&](dtNavMeshQuery& query) {
        dtQueryFilter const& oFilter = xDetourDefaultFilter();
        dtPolyRef uRef = 0;
        bool const bOk = dtStatusSucceed(
            query.findNearestPoly(&position.m_fX, &extents.m_fX, &oFilter, &uRef, nearest ? &nearest->m_fX : nullptr));
        polyRef = uRef;
        return bOk;
    });
}

bool xCDetourNavMeshByTiles::FindFlagsFromPolyRef(unsigned polyRef, xUInt8& flags) const
{
    unsigned short uFlags = 0;
    // Needs no query, as the reference already names the polygon. One whose tile has since been
    // removed fails here.
    if (!m_pNavMesh || dtStatusFailed(m_pNavMesh->getPolyFlags(polyRef, &uFlags)))
        return false;
    flags = xUInt8(uFlags & 0xFF);
    return true;
}

bool xCDetourNavMeshByTiles::GetPolyPosFromPosition(xCVec3 const& position, xCVec3 const& extents,
                                                    xCVec3& out) const
{
    return m_oNearestQuery.Use(m_pNavMesh, c_iNearestNodes, [&](dtNavMeshQuery& query) {
        dtQueryFilter const& oFilter = xDetourDefaultFilter();
        dtPolyRef uRef = 0;
        // Unlike FindPolyRefFromPosition, finding nothing is a failure here, since the next step
        // needs a polygon to project onto.
        if (dtStatusFailed(query.findNearestPoly(&position.m_fX, &extents.m_fX, &oFilter, &uRef, nullptr)) || !uRef)
            return false;
        return xDetourClosestPointOnPoly(query, uRef, &position.m_fX, &out.m_fX);
    });
}

bool xCDetourNavMeshByTiles::GetTileAndPolyByRef(unsigned polyRef, dtMeshTile const*& tile, dtPoly const*& poly) const
{
    // The pointers lead into the mesh's own tile data and hold only while that tile stays in
    // place. On false they should not be read.
    return m_pNavMesh && dtStatusSucceed(m_pNavMesh->getTileAndPolyByRef(polyRef, &tile, &poly));
}

void xCDetourNavMeshByTiles::GetPolyVertices(dtMeshTile const& tile, dtPoly const& poly, xCTVector<xCVec3>& out)
{
    for (int i = 0; i < poly.vertCount; ++i)
    {
        // Vertices lie in one flat array of x, y, z, so index 5 starts at float 15. Results are
        // appended, so a caller that reuses the vector must clear it, as KeepPolysInside does.
        float const* v = &tile.verts[poly.verts[i] * 3];
        out.AddCopy(xCVec3(v[0], v[1], v[2]));
    }
}

unsigned xCDetourNavMeshByTiles::DecodePolyRef(unsigned polyRef, unsigned& salt, unsigned& tile, unsigned& poly) const
{
    salt = tile = poly = 0;
    if (!m_pNavMesh)
        return 0;
    // Only splits the bits by this mesh's layout; it does not check that the polygon exists.
    m_pNavMesh->decodePolyId(polyRef, salt, tile, poly);
    return poly;
}

bool xCDetourNavMeshByTiles::FindPolyRefsInBounds(xCBox3 const& box, bool insideOnly, bool extendByRadius,
                                                  unsigned* refs, int capacity, int& count) const
{
    // Set before any exit, so that count is 0 on every failure, which ChangeAreaFlagsInBounds
    // relies on.
    count = 0;
    xTQuery pQuery = MakeQuery(m_pNavMesh, c_iAreaNodes);
    if (!pQuery || !refs || capacity <= 0)
        return false;
    xCBox3 oBox = box;
    // Both growths add up and apply to the search and to the vertex test: with cells of 0.3 and a
    // radius of 0.6, each side moves by 0.6 + 0.6 = 1.2.
    if (insideOnly)
        Grow(oBox, 2.0f * m_oConfig.GetProbeCellWidth());
    if (extendByRadius)
        Grow(oBox, m_oConfig.GetWalkableRadius());
    xCVec3 const v3Centre = Centre(oBox), v3Half = HalfExtent(oBox);
    dtQueryFilter const& oFilter = xDetourDefaultFilter();
    int iFound = 0;
    // Matches polygon bounds against the box, so polygons that merely reach into it are found. A
    // full array still counts as success and the rest are left out.
    if (dtStatusFailed(pQuery->queryPolygons(&v3Centre.m_fX, &v3Half.m_fX, &oFilter, refs, &iFound, capacity)))
        return false;
    count = KeepPolysInside(*this, insideOnly, refs, iFound, [&](xCVec3 const& v) { return Contains(oBox, v); });
    return true;
}

bool xCDetourNavMeshByTiles::FindPolyRefsInBounds(xCOBox3 const& box, bool insideOnly, bool extendByRadius,
                                                  unsigned* refs, int capacity, int& count) const
{
    count = 0;
    xTQuery pQuery = MakeQuery(m_pNavMesh, c_iAreaNodes);
    if (!pQuery || !refs || capacity <= 0)
        return false;
    // Grown in the box's own space, before the transform, so that the margins follow its rotation.
    xCBox3 oLocal = box.m_b3Box;
    if (insideOnly)
        Grow(oLocal, 2.0f * m_oConfig.GetProbeCellWidth());
    if (extendByRadius)
        Grow(oLocal, m_oConfig.GetWalkableRadius());
    xCMatrix4 const& rMatrix = box.m_m4Transform;
    xCVec3 const v3Centre = rMatrix.TransformPoint(Centre(oLocal));
    // The spread needs a starting polygon near the centre: within 1 horizontally and half the
    // box's height vertically. With none there, the reference is 0 and findPolysAroundShape fails,
    // even if polygons lie nearer the edges.
    xCVec3 const v3Extent(1.0f, HalfExtent(oLocal).m_fY, 1.0f);
    dtQueryFilter const& oFilter = xDetourDefaultFilter();
    dtPolyRef uStart = 0;
    if (dtStatusFailed(pQuery->findNearestPoly(&v3Centre.m_fX, &v3Extent.m_fX, &oFilter, &uStart, nullptr)))
        return false;
    // The corners go round the rectangle in order; swapping two would make the outline cross
    // itself, while Detour expects a convex shape.
    xCVec3 const av3Local[4] = {xCVec3(oLocal.m_v3Min.m_fX, 0.0f, oLocal.m_v3Min.m_fZ),
                                xCVec3(oLocal.m_v3Min.m_fX, 0.0f, oLocal.m_v3Max.m_fZ),
                                xCVec3(oLocal.m_v3Max.m_fX, 0.0f, oLocal.m_v3Max.m_fZ),
                                xCVec3(oLocal.m_v3Max.m_fX, 0.0f, oLocal.m_v3Min.m_fZ)};
    float afShape[12];
    for (int i = 0; i < 4; ++i)
    {
        xCVec3 const v = rMatrix.TransformPoint(av3Local[i]);
        afShape[i * 3] = v.m_fX;
        // The shape is tested on the ground plane only, so height plays no part until the
        // inside-only test.
        afShape[i * 3 + 1] = 0.0f;
        afShape[i * 3 + 2] = v.m_fZ;
    }
    int iFound = 0;
    // Spreads through linked polygons from the start, so an area not connected to it is not
    // reached even when it lies under the box.
    if (dtStatusFailed(pQuery->findPolysAroundShape(uStart, afShape, 4, &oFilter, refs, nullptr, nullptr, &iFound,
                                                    capacity)))
        return false;
    // Each vertex is brought back into the box's space, where the rotated box is axis-aligned and
    // Contains applies.
    count = KeepPolysInside(*this, insideOnly, refs, iFound,
                            [&](xCVec3 const& v) { return Contains(oLocal, rMatrix.OrthoInvTransformPoint(v)); });
    return true;
}

void xCDetourNavMeshByTiles::ChangeAreaFlags(unsigned const* refs, int count, xUInt8 value, xUInt8 mask)
{
    if (!m_pNavMesh || !refs)
        return;
    for (int i = 0; i < count; ++i)
    {
        unsigned char uArea = 0;
        if (dtStatusFailed(m_pNavMesh->getPolyArea(refs[i], &uArea)))
            continue;
        // Starts from the old area, not the old flags, and writes one result to both: value 0x05,
        // mask 0x0F and old area 0x32 give 0x05 | 0x30 = 0x35.
        xUInt8 const uNew = xUInt8((value & mask) | (uArea & ~mask));
        m_pNavMesh->setPolyArea(refs[i], uNew);
        m_pNavMesh->setPolyFlags(refs[i], uNew);
    }
}

void xCDetourNavMeshByTiles::ChangeAreaFlagsInBounds(xCBox3 const& box, xUInt8 value, xUInt8 mask, bool insideOnly,
                                                     bool extendByRadius)
{
    unsigned auRefs[c_iMaxPolysInBounds];
    int iCount = 0;
    // The result need not be checked, as a failed search leaves iCount at 0 and nothing is
    // changed. Polygons beyond the first 1000 keep their area.
    FindPolyRefsInBounds(box, insideOnly, extendByRadius, auRefs, c_iMaxPolysInBounds, iCount);
    ChangeAreaFlags(auRefs, iCount, value, mask);
}

void xCDetourNavMeshByTiles::ChangeAreaFlagsInBounds(xCOBox3 const& box, xUInt8 value, xUInt8 mask, bool insideOnly,
                                                     bool extendByRadius)
{
    unsigned auRefs[c_iMaxPolysInBounds];
    int iCount = 0;
    if (FindPolyRefsInBounds(box, insideOnly, extendByRadius, auRefs, c_iMaxPolysInBounds, iCount))
        ChangeAreaFlags(auRefs, iCount, value, mask);
}

bool xCDetourNavMeshByTiles::CountPolygonsInBounds(xCBox3 const& box, bool insideOnly, bool extendByRadius,
                                                   unsigned& count) const
{
    unsigned auRefs[c_iMaxPolysInBounds];
    int iCount = 0;
    bool const bOk = FindPolyRefsInBounds(box, insideOnly, extendByRadius, auRefs, c_iMaxPolysInBounds, iCount);
    // Stops at the array's size, so 1000 means at least 1000.
    count = unsigned(iCount);
    return bOk;
}

bool xCDetourNavMeshByTiles::CountPolygonsInBounds(xCOBox3 const& box, bool insideOnly, bool extendByRadius,
                                                   unsigned& count) const
{
    // The references serve only to be counted. This overload sees just what the spread from the
    // box's centre reaches, so its count can differ from the axis-aligned one.
    unsigned auRefs[c_iMaxPolysInBounds];
    int iCount = 0;
    bool const bOk = FindPolyRefsInBounds(box, insideOnly, extendByRadius, auRefs, c_iMaxPolysInBounds, iCount);
    count = unsigned(iCount);
    return bOk;
}

void xCDetourNavMeshByTiles::RefreshTileFlags(xCBox3 const& box, xUInt8 flags)
{
    // 65,536 nodes, as first meant, fail on this library: the clamp gives 65,535.
    xTQuery pQuery = MakeQuery(m_pNavMesh, 65536);
    if (!pQuery)
        return;
    // The box is used as given, without margins or an inside test, so polygons that only touch it
    // are changed too.
    xCVec3 const v3Centre = Centre(box), v3Half = HalfExtent(box);
    dtQueryFilter const& oFilter = xDetourDefaultFilter();
    dtPolyRef auRefs[c_iRefreshPolys];
    int iFound = 0;
    if (dtStatusFailed(pQuery->queryPolygons(&v3Centre.m_fX, &v3Half.m_fX, &oFilter, auRefs, &iFound, c_iRefreshPolys)))
        return;
    for (int i = 0; i < iFound; ++i)
    {
        // Replaces both values outright, with no mask to preserve old bits as ChangeAreaFlags has.
        m_pNavMesh->setPolyFlags(auRefs[i], flags);
        m_pNavMesh->setPolyArea(auRefs[i], flags);
    }
}
