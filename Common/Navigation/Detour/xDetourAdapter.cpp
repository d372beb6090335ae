// The adapter unit: hooks, version differences and tile-data checks.
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourAlloc.h"

#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xGlobalFunctionPriority.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Memory/xMemUtils.h"
#include "Common/Navigation/Detour/xDetourFlags.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourAssert.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/RecastAlloc.h>
#include <recastnavigation/RecastAssert.h>

#include <cmath>
#include <cstring>

#ifdef NDEBUG
// The headers declare the assertion hooks only for builds with assertions;
// the installed libraries export them in any case.
typedef void(dtAssertFailFunc)(char const* expression, char const* file, int line);
void dtAssertFailSetCustom(dtAssertFailFunc* assertFailFunc);
typedef void(rcAssertFailFunc)(char const* expression, char const* file, int line);
void rcAssertFailSetCustom(rcAssertFailFunc* assertFailFunc);
#endif

namespace
{
constexpr char const* c_szTag = "xDetour";

// The libraries' handlers take the file and line as well.
void _xIgnoreAssertFail(char const* expression, char const*, int) { _xDetourAssert(expression); }

xCGlobalFunction s_oInitTermDetourMemory(&_xInitTermDetourMemory, xSGlobalFunctionPriority::eMemory,
                                         "_xInitTermDetourMemory");

// Rounds up to a multiple of four by adding 3 and clearing the two lowest bits: 5 becomes 8 and 8
// stays 8.
constexpr xInt64 Align4(xInt64 size)
{
    return (size + 3) & ~xInt64(3);
}

// Coordinates beyond this, squared, overflow the library's float distances.
constexpr float c_fMaxCoordinate = 1e6f;

// NaN fails both comparisons, so it is refused along with the infinities.
bool IsSaneCoordinate(float f)
{
    return f >= -c_fMaxCoordinate && f <= c_fMaxCoordinate;
}

// The result is false in every case, so that a check can log and fail in one return statement.
bool Refuse(char const* reason)
{
    xLog(xSLogLevel::Error, c_szTag, "Tile data refused: %s", reason);
    return false;
}
} // namespace

namespace xDetour
{
// The engine's allocator takes an xUInt. A larger size must fail here, because the cast would drop
// its high bits and yield a block that is too small.
void* DtAlloc(std::size_t size, dtAllocHint)
{
    if (size > std::size_t(xCt::uMax))
        return nullptr;
    return _xCrtMalloc(xUInt(size));
}

void DtFree(void* block)
{
    if (block)
        _xCrtFree(block);
}

// Recast shares Detour's allocator, so the same size limit holds and a block from either library
// can go through either free function.
void* RcAlloc(std::size_t size, rcAllocHint) { return DtAlloc(size, DT_ALLOC_PERM); }

void RcFree(void* block) { DtFree(block); }
} // namespace xDetour

// Does nothing, so once the hooks are installed execution continues past a failed library
// assertion. Bad input has to be stopped earlier, by checks such as xDetourCheckTileData.
void _xDetourAssert(char const*) {}

void _xInitTermDetourMemory(bool start)
{
    // The hooks stay for the life of the process: what is freed after
    // shut-down is freed by the allocator that made it.
    if (!start)
        return;
    // This must run before the libraries allocate anything, or a block from their default
    // allocator would end up in _xCrtFree.
    dtAllocSetCustom(&xDetour::DtAlloc, &xDetour::DtFree);
    rcAllocSetCustom(&xDetour::RcAlloc, &xDetour::RcFree);
}

void _xDetourInstallAssertHooks()
{
    dtAssertFailSetCustom(&_xIgnoreAssertFail);
    rcAssertFailSetCustom(&_xIgnoreAssertFail);
}

dtQueryFilter const& xDetourDefaultFilter()
{
    // Built on the first call and shared by all callers. It is const, so a caller that wants other
    // area costs needs a filter of its own.
    static dtQueryFilter const s_oFilter;
    return s_oFilter;
}

int xDetourClampQueryNodes(int nodes)
{
    return nodes < 1 ? 1 : (nodes > c_iDetourMaxQueryNodes ? c_iDetourMaxQueryNodes : nodes);
}

// The held flag is not consulted, so a borrowed kept query must have been released before this
// object is destroyed.
xCDetourKeptQuery::~xCDetourKeptQuery() { dtFreeNavMeshQuery(m_pQuery); }

// The first taker gets the kept query, and a caller that arrives while it is held gets a temporary
// one. The value of kept must go back to _Release unchanged, since it decides between returning
// and freeing. After a null result there is nothing to release.
dtNavMeshQuery* xCDetourKeptQuery::_Acquire(dtNavMesh const* navMesh, int nodes, bool& kept)
{
    if (!navMesh)
        return nullptr;
    bool bFree = false;
    // The acquire order pairs with the release store in _Release, so the new holder sees the
    // m_pQuery that the previous one stored. The flag also guards m_pQuery itself, which is read
    // and written only while held.
    kept = m_bHeld.compare_exchange_strong(bFree, true, std::memory_order_acquire);
    dtNavMeshQuery* pQuery = kept ? m_pQuery : nullptr;
    if (!pQuery)
        pQuery = dtAllocNavMeshQuery();
    // Stored before init runs, so a failed init does not lose the query and the next holder can
    // use it again.
    if (kept)
        m_pQuery = pQuery;
    // Each acquisition runs init again, because the mesh or the node count may differ from the
    // last use.
    if (pQuery && dtStatusSucceed(pQuery->init(navMesh, xDetourClampQueryNodes(nodes))))
        return pQuery;
    // The query may be null here, but the call is still needed: without it a failed allocation
    // would leave the flag held for good.
    _Release(pQuery, kept);
    return nullptr;
}

void xCDetourKeptQuery::_Release(dtNavMeshQuery* query, bool kept)
{
    // Another thread may take the query as soon as this store is visible, so the caller must be
    // finished with it.
    if (kept)
        m_bHeld.store(false, std::memory_order_release);
    else
        dtFreeNavMeshQuery(query);
}

bool xDetourInitNavMesh(dtNavMesh& navMesh, dtNavMeshParams const& params)
{
    bool const bFinite = std::isfinite(params.orig[0]) && std::isfinite(params.orig[1]) &&
                         std::isfinite(params.orig[2]) && std::isfinite(params.tileWidth) &&
                         std::isfinite(params.tileHeight);
    if (params.maxTiles < 1 || params.maxPolys < 1 || !bFinite || !(params.tileWidth > 0.0f) ||
        !(params.tileHeight > 0.0f))
    {
        xLog(xSLogLevel::Error, c_szTag, "Navigation mesh refused: %d tiles, %d polygons per tile", params.maxTiles,
             params.maxPolys);
        return false;
    }
    // The checks above do not guarantee success, since init can still fail, for instance when it
    // runs out of memory.
    return dtStatusSucceed(navMesh.init(&params));
}

bool xDetourClosestPointOnPoly(dtNavMeshQuery const& query, dtPolyRef ref, float const* pos, float* closest)
{
    return dtStatusSucceed(query.closestPointOnPoly(ref, pos, closest, nullptr));
}

bool xDetourGetPolyHeight(dtNavMeshQuery const& query, dtPolyRef ref, float const* pos, float& height)
{
    // Detour also fails this query when pos is not above or below the polygon, so false can simply
    // mean a position beside it.
    return dtStatusSucceed(query.getPolyHeight(ref, pos, &height));
}

// Checks run from the header to the section sizes and then to the contents, and each stage relies
// on the one before: the counts bound the offsets, and the offsets bound the loops. A maxPolys of
// 0 or less turns off the polygon limit.
bool xDetourCheckTileData(unsigned char const* data, int size, int maxPolys)
{
    if (!data || size < int(sizeof(dtMeshHeader)))
        return Refuse("shorter than its header");
    if (size > c_iDetourMaxTileDataSize)
        return Refuse("larger than 16 MiB");
    dtMeshHeader oHeader;
    // Copied out because data need not be aligned for the structure. The records below are read
    // the same way.
    std::memcpy(&oHeader, data, sizeof(oHeader));
    if (oHeader.magic != DT_NAVMESH_MAGIC)
        return Refuse("not navigation data");
    if (oHeader.version != DT_NAVMESH_VERSION)
        return Refuse("another data version");
    int const aiCounts[] = {oHeader.polyCount,       oHeader.vertCount,     oHeader.maxLinkCount,
                            oHeader.detailMeshCount, oHeader.detailVertCount, oHeader.detailTriCount,
                            oHeader.bvNodeCount,     oHeader.offMeshConCount, oHeader.offMeshBase};
    // An element takes at least one byte, so no real count exceeds size. Together with the size
    // limit this keeps int products such as vertCount * 3 from overflowing.
    for (int iCount : aiCounts)
        if (iCount < 0 || iCount > size)
            return Refuse("a negative or huge count");
    if (maxPolys > 0 && oHeader.polyCount > maxPolys)
        return Refuse("more polygons than a tile holds");
    // The library links polygons through its link array: it must have room.
    if (oHeader.maxLinkCount < 1 || oHeader.offMeshBase > oHeader.polyCount ||
        oHeader.detailMeshCount < oHeader.offMeshBase)
        return Refuse("inconsistent counts");
    for (float f : {oHeader.bmin[0], oHeader.bmin[1], oHeader.bmin[2], oHeader.bmax[0], oHeader.bmax[1],
                    oHeader.bmax[2]})
        if (!IsSaneCoordinate(f))
            return Refuse("bounds out of range");
    if (!std::isfinite(oHeader.bvQuantFactor))
        return Refuse("a non-finite quantisation");

    // These are the sections in the order Detour stores them, each padded to four bytes. The sums
    // use 64 bits so that large counts cannot wrap round and pass the comparison with size.
    xInt64 const iHeader = Align4(sizeof(dtMeshHeader));
    xInt64 const iVerts = Align4(12LL * oHeader.vertCount);
    xInt64 const iPolys = Align4(xInt64(sizeof(dtPoly)) * oHeader.polyCount);
    xInt64 const iLinks = Align4(xInt64(sizeof(dtLink)) * oHeader.maxLinkCount);
    xInt64 const iDetailMeshes = Align4(xInt64(sizeof(dtPolyDetail)) * oHeader.detailMeshCount);
    xInt64 const iDetailVerts = Align4(12LL * oHeader.detailVertCount);
    xInt64 const iDetailTris = Align4(4LL * oHeader.detailTriCount);
    xInt64 const iBvTree = Align4(xInt64(sizeof(dtBVNode)) * oHeader.bvNodeCount);
    xInt64 const iOffMesh = Align4(xInt64(sizeof(dtOffMeshConnection)) * oHeader.offMeshConCount);
    xInt64 const iTotal =
        iHeader + iVerts + iPolys + iLinks + iDetailMeshes + iDetailVerts + iDetailTris + iBvTree + iOffMesh;
    // From here on each section is known to lie inside data. Extra bytes at the end are accepted.
    if (iTotal > size)
        return Refuse("counts beyond the data");

    unsigned char const* pCursor = data + iHeader;
    float const* pfVerts = reinterpret_cast<float const*>(pCursor);
    pCursor += iVerts;
    unsigned char const* pPolys = pCursor;
    // The links are stepped over unchecked because Detour fills that array itself when the tile is
    // added.
    pCursor += iPolys + iLinks;
    unsigned char const* pDetailMeshes = pCursor;
    pCursor += iDetailMeshes + iDetailVerts;
    unsigned char const* pDetailTris = pCursor;
    pCursor += iDetailTris;
    unsigned char const* pBvTree = pCursor;
    pCursor += iBvTree;
    unsigned char const* pOffMesh = pCursor;

    float const* const pfDetailVerts = reinterpret_cast<float const*>(pDetailMeshes + iDetailMeshes);
    // One loop covers both vertex sections. With 4 tile vertices and 2 detail vertices, i from 0
    // to 11 reads the first section and 12 to 17 the second.
    for (int i = 0; i < oHeader.vertCount * 3 + oHeader.detailVertCount * 3; ++i)
    {
        float f;
        std::memcpy(&f, i < oHeader.vertCount * 3 ? pfVerts + i : pfDetailVerts + (i - oHeader.vertCount * 3), sizeof(f));
        if (!IsSaneCoordinate(f))
            return Refuse("a vertex out of range");
    }
    for (int i = 0; i < oHeader.polyCount; ++i)
    {
        dtPoly oPoly;
        std::memcpy(&oPoly, pPolys + i * sizeof(dtPoly), sizeof(oPoly));
        bool const bOffMesh = oPoly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        // Ground polygons come first and off-mesh ones start at offMeshBase: with a base of 10,
        // polygon 9 must be ground and polygon 10 off-mesh. The vertex count is checked before it
        // is used to index the fixed arrays verts and neis.
        if (bOffMesh != (i >= oHeader.offMeshBase) || oPoly.vertCount > DT_VERTS_PER_POLYGON ||
            oPoly.vertCount < (bOffMesh ? 2 : 3))
            return Refuse("a malformed polygon");
        for (int j = 0; j < oPoly.vertCount; ++j)
        {
            // A neighbour is 0 for none, carries DT_EXT_LINK at a tile border, and is otherwise a
            // polygon index plus one. With 8 polygons, 8 means polygon 7 and 9 is refused.
            int const iNei = oPoly.neis[j];
            if (oPoly.verts[j] >= oHeader.vertCount ||
                ((iNei & DT_EXT_LINK) == 0 && iNei != 0 && iNei - 1 >= oHeader.polyCount))
                return Refuse("a polygon index out of range");
        }
        // Detail meshes are guaranteed only for the ground polygons, so reading one for an
        // off-mesh polygon could leave the section.
        if (bOffMesh)
            continue;
        dtPolyDetail oDetail;
        std::memcpy(&oDetail, pDetailMeshes + i * sizeof(dtPolyDetail), sizeof(oDetail));
        // The library's nearest point on a polygon needs a detail triangle.
        if (xInt64(oDetail.vertBase) + oDetail.vertCount > oHeader.detailVertCount ||
            xInt64(oDetail.triBase) + oDetail.triCount > oHeader.detailTriCount || oDetail.triCount == 0)
            return Refuse("a detail mesh out of range");
        for (unsigned t = 0; t < oDetail.triCount; ++t)
        {
            unsigned char const* pTri = pDetailTris + (oDetail.triBase + t) * 4;
            // Indices count the polygon's own vertices first and then its extra detail vertices:
            // with 4 and 2 of them, 0 to 5 are valid. The fourth byte is not an index and is left
            // alone.
            for (int k = 0; k < 3; ++k)
                if (pTri[k] >= oPoly.vertCount + oDetail.vertCount)
                    return Refuse("a detail triangle out of range");
        }
    }
    for (int i = 0; i < oHeader.bvNodeCount; ++i)
    {
        dtBVNode oNode;
        std::memcpy(&oNode, pBvTree + i * sizeof(dtBVNode), sizeof(oNode));
        // A leaf holds a polygon index, and an inner node holds the negated number of nodes to
        // skip when its box is missed. A skip may land just past the last node: of 10 nodes, node
        // 7 may hold -3 but not -4. Negating in 64 bits also copes with the lowest int.
        if ((oNode.i >= 0 && oNode.i >= oHeader.polyCount) || (oNode.i < 0 && -xInt64(oNode.i) > oHeader.bvNodeCount - i))
            return Refuse("a bounding-volume node out of range");
    }
    for (int i = 0; i < oHeader.offMeshConCount; ++i)
    {
        dtOffMeshConnection oCon;
        std::memcpy(&oCon, pOffMesh + i * sizeof(dtOffMeshConnection), sizeof(oCon));
        // The polygon loop has already shown that indices from offMeshBase up are off-mesh
        // polygons, so this range test also settles the polygon's type.
        if (oCon.poly < oHeader.offMeshBase || oCon.poly >= oHeader.polyCount)
            return Refuse("an off-mesh connection out of range");
        for (float f : oCon.pos)
            if (!IsSaneCoordinate(f))
                return Refuse("an off-mesh connection out of range");
        if (!IsSaneCoordinate(oCon.rad))
            return Refuse("an off-mesh connection out of range");
    }
    return true;
}

unsigned int xCDetourDebugDrawBase::areaToCol(unsigned int area)
{
    // Only the low eight bits of area are passed on, so 256 gets the same colour as 0.
    return _xDetourAreaToCol(xUInt8(area), 255);
}
