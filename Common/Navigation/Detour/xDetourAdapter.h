// The one unit that knows the installed Recast/Detour: its allocation and
// assertion hooks, the area colour of its debug drawing, the limits and
// calls where this version differs from what the navigation code expects,
// and the checks on tile data before it reaches the library.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <recastnavigation/DebugDraw.h>
#include <recastnavigation/DetourNavMesh.h>

#include <atomic>
#include <cstddef>

class dtNavMeshQuery;
class dtQueryFilter;

// Tile references are stored and compared as 32-bit words everywhere.
static_assert(sizeof(dtPolyRef) == 4 && sizeof(dtTileRef) == 4, "Detour must be built with 32-bit references");

// The most search nodes dtNavMeshQuery::init takes (it refuses 65,536).
inline constexpr int c_iDetourMaxQueryNodes = 65535;
// The largest tile data accepted from stored data.
inline constexpr int c_iDetourMaxTileDataSize = 16 * 1024 * 1024;

// The allocation hooks are declared in xDetourAlloc.h.
// Start-up function (priority 10000): installs the allocation hooks at
// start; nothing at shut-down.
void _xInitTermDetourMemory(bool start);
// The handler of failed library assertions: it ignores them.
void _xDetourAssert(char const* expression);
// Installs that handler into both libraries; every navigation world does.
void _xDetourInstallAssertHooks();

// The default filter (every polygon, every area at cost 1), made once: its
// constructor sets each area's cost, a loop too long for every query.
dtQueryFilter const& xDetourDefaultFilter();

// The node count for dtNavMeshQuery::init: at least 1, at most 65,535.
int xDetourClampQueryNodes(int nodes);
// A query kept between the position queries of one mesh: init on an existing
// query only clears its pools, where a new one allocates them on every call.
// A call that finds it held (by another thread, or a call inside a call) gets
// a query of its own. Copies keep their own query.
class xCDetourKeptQuery
{
public:
    xCDetourKeptQuery() = default;
    xCDetourKeptQuery(xCDetourKeptQuery const&) {}
    xCDetourKeptQuery& operator=(xCDetourKeptQuery const&) { return *this; }
    ~xCDetourKeptQuery();

    // Runs call(query) on a query set on the mesh with the given nodes; false,
    // without the call, when no query can start on it.
    template <class F>
    bool Use(dtNavMesh const* navMesh, int nodes, F&& call)
    {
        bool bKept = false;
        dtNavMeshQuery* const pQuery = _Acquire(navMesh, nodes, bKept);
        if (!pQuery)
            return false;
        bool const bResult = call(*pQuery);
        _Release(pQuery, bKept);
        return bResult;
    }

private:
    dtNavMeshQuery* _Acquire(dtNavMesh const* navMesh, int nodes, bool& kept);
    void _Release(dtNavMeshQuery* query, bool kept);

    // Taken with acquire and given back with release: the query's pools pass
    // from one holder to the next.
    std::atomic<bool> m_bHeld{false};
    dtNavMeshQuery* m_pQuery = nullptr;
};

// dtNavMesh::init with the checks the library lacks: null parameters, a
// tile or polygon capacity below 1 and non-finite origins are refused.
bool xDetourInitNavMesh(dtNavMesh& navMesh, dtNavMeshParams const& params);
// The nearest point on a polygon and the height of a polygon at a position,
// through the query's public calls (the mesh keeps its own private).
bool xDetourClosestPointOnPoly(dtNavMeshQuery const& query, dtPolyRef ref, float const* pos, float* closest);
bool xDetourGetPolyHeight(dtNavMeshQuery const& query, dtPolyRef ref, float const* pos, float& height);

// Whether size bytes are tile data that addTile may take: the size cap, the
// magic and version, counts that fit the data, and indexes inside their
// arrays; maxPolys (when positive) caps the polygon count. A refusal is
// logged with its reason.
bool xDetourCheckTileData(unsigned char const* data, int size, int maxPolys);

// The base of debug drawers: polygons take the flags' mixed colour.
class xCDetourDebugDrawBase : public duDebugDraw
{
public:
    unsigned int areaToCol(unsigned int area) override;
};
