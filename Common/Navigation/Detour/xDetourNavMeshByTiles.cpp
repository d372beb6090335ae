// The tiled navigation mesh: configuration refresh, grid layout, the Detour
// mesh, tile linking and ring rebuilds, and its stored form.
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourBuildTileMesh.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourOffMeshLink.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Navigation/Detour/xDetourWorld.h"
#include "Common/Navigation/Detour/xDetourRequest.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Lays a grid of square tiles over a box, keeps one Detour mesh sized for it, and builds, links,
// finds and rebuilds the tiles. Settings flow one way: RefreshConfig copies the members into
// m_oConfig, BuildGrid derives tile counts and capacities from it, and Build makes the Detour mesh
// from those. m_vpTiles maps a grid cell to its tile, and ring searches and rebuilds go through
// it. Storage holds settings and off-mesh links but not the Detour mesh, so InitForLoad has to
// follow Serialize before the mesh can be used.
xREGISTER_CLASS(xCDetourNavMeshByTiles);

namespace
{
constexpr char const* c_szTag = "xDetour";
// The minor version written by a save. Serialize compares the loaded minor with fixed numbers, so
// a change to the stored layout needs a higher value here and a branch there for the older data.
constexpr xUInt16 c_uMeshMinor = 10;

int ClampedSquare(int n)
{
    // The product is formed in 64 bits because 46341 squared is already above INT_MAX. A negative
    // size gives the same area as its positive twin.
    xInt64 const i = xInt64(n) * xInt64(n);
    return i > INT_MAX ? INT_MAX : int(i);
}

// A float within int range, truncated; 0 for what is not a number.
int ToIntClamped(double value)
{
    // Only NaN differs from itself. Together with the two limits below this keeps the final cast
    // defined, since converting an out-of-range double to int is undefined behaviour.
    if (!(value == value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

bool IsFinite(xCBox3 const& box)
{
    return std::isfinite(box.m_v3Min.m_fX) && std::isfinite(box.m_v3Min.m_fY) && std::isfinite(box.m_v3Min.m_fZ) &&
           std::isfinite(box.m_v3Max.m_fX) && std::isfinite(box.m_v3Max.m_fY) && std::isfinite(box.m_v3Max.m_fZ);
}

void DestroyObjects(xCTVector<xCDetourMeshTile*>& tiles)
{
    // Each object is destroyed through its own meta class, and null entries are allowed. Clearing
    // the list afterwards leaves no dangling pointers and makes a second call harmless.
    for (xCDetourMeshTile* pTile : tiles)
        if (pTile)
            pTile->GetMetaClass()->DestroyObject(pTile);
    tiles.Clear();
}

void DestroyObjects(xCTVector<xISerializable*>& objects)
{
    for (xISerializable* pObject : objects)
        if (pObject)
            pObject->GetMetaClass()->DestroyObject(pObject);
    objects.Clear();
}
} // namespace

int _xDetourCeilLog2(int n)
{
    // The smallest power whose value reaches n: 5 gives 3, 8 gives 3, and 1 or less gives 0. The
    // limit of 31 is tested first so that the shift never goes past the width of an int.
    int iLog = 0;
    while (iLog < 31 && (1 << iLog) < n)
        ++iLog;
    return iLog;
}

int _xDetourComputePolyCountMax(int maxTiles, int bits)
{
    // Tile index, polygon index and the reserved bits share 31 bits. With 100 tiles and 12
    // reserved bits, 31 - 12 - 7 leaves 12, so 4096 polygons. No bits left gives 0, and the cap at
    // 1 << 30 avoids shifting into the sign bit.
    int const iShift = 31 - bits - _xDetourCeilLog2(maxTiles < 1 ? 1 : maxTiles);
    return iShift < 0 ? 0 : (iShift > 30 ? 1 << 30 : 1 << iShift);
}

bool _xCDetourNavMeshByTiles_IsLabelEnabled(xCDetourNavMeshByTiles const& navMesh)
{
    return navMesh.GetBuiltTileCount() == 0 || navMesh.m_bRebuildable;
}

void xCDetourNavMeshByTiles::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Tile mesh"_xs).Version(1, c_uMeshMinor);
}

xCDetourNavMeshByTiles::xCDetourNavMeshByTiles() = default;

xCDetourNavMeshByTiles::~xCDetourNavMeshByTiles()
{
    // Neither the world nor a request may keep a destroyed mesh.
    if (m_pWorld)
        m_pWorld->UnregisterNavMesh(*this);
    CleanRequests();
    _DestroyNavMesh();
    // Only tiles taken from a load are owned. Those entered through LinkTile are borrowed pointers
    // and are left alone.
    DestroyObjects(m_vpOwnedTiles);
    _ReleaseOffMeshLinks();
}

void xCDetourNavMeshByTiles::_DestroyNavMesh()
{
    if (m_pNavMesh)
        dtFreeNavMesh(m_pNavMesh);
    // Reset to null so that Build may call this first and again on failure, and the destructor
    // after either.
    m_pNavMesh = nullptr;
}

xIDetourMeshTileTriangleBuilder& xCDetourNavMeshByTiles::GetTriangleBuilder() const
{
    // The mesh's own builder wins, then the one the world hands out through the hook, then the
    // null builder. The caller therefore gets a usable reference even without a world.
    if (m_pTriangleBuilder)
        return *m_pTriangleBuilder;
    if (m_pWorld && ms_pfWorldBuilderAccess)
        if (xIDetourMeshTileTriangleBuilder* pBuilder = ms_pfWorldBuilderAccess(*m_pWorld))
            return *pBuilder;
    return xIDetourMeshTileTriangleBuilder::GetNullBuilder();
}

void xCDetourNavMeshByTiles::InvalidateWorldWithinBounds(xCBox3 const& bounds) const
{
    if (m_pWorld && ms_pfWorldInvalidate)
        ms_pfWorldInvalidate(*m_pWorld, bounds);
}

xCDetourOffMeshLink* xCDetourNavMeshByTiles::GetOffMeshLink(unsigned index) const
{
    if (index >= m_vpOffMeshLinks.GetCount())
        return nullptr;
    xISerializable* const pObject = m_vpOffMeshLinks[index];
    // The list holds any serializable object, since it is filled from stored data, so the class id
    // must match before the cast. Callers have to treat null as an entry to skip, not as the end
    // of the list.
    return pObject && pObject->GetClassId() == xCDetourOffMeshLink::c_u32MetaClassId
               ? static_cast<xCDetourOffMeshLink*>(pObject)
               : nullptr;
}

void xCDetourNavMeshByTiles::_ReleaseOffMeshLinks()
{
    // The links must still be alive here, as their class and back pointer are read; the owned ones
    // are destroyed last. A link that meanwhile points at another mesh keeps that pointer.
    for (unsigned i = 0; i < m_vpOffMeshLinks.GetCount(); ++i)
        if (xCDetourOffMeshLink* pLink = GetOffMeshLink(i); pLink && pLink->m_pNavMesh == this)
            pLink->m_pNavMesh = nullptr;
    m_vpOffMeshLinks.Clear();
    DestroyObjects(m_vpOwnedOffMeshLinks);
}

int xCDetourNavMeshByTiles::GetOffMeshLinksInfo(xSDetourMeshLinksInfo& out) const
{
    out.m_iCount = 0;
    for (unsigned i = 0; i < m_vpOffMeshLinks.GetCount() && out.m_iCount < c_iDetourMaxOffMeshLinks; ++i)
    {
        xCDetourOffMeshLink const* pLink = GetOffMeshLink(i);
        if (!pLink)
            continue;
        // The output is packed: skipped entries leave no gap, so n can be lower than i. Each link
        // takes six floats, start then end, so link 2 begins at float 12.
        int const n = out.m_iCount++;
        xCVec3 const& a = pLink->m_v3StartPosition;
        xCVec3 const& b = pLink->m_v3EndPosition;
        float* v = &out.m_afVerts[n * 6];
        v[0] = a.m_fX, v[1] = a.m_fY, v[2] = a.m_fZ, v[3] = b.m_fX, v[4] = b.m_fY, v[5] = b.m_fZ;
        out.m_afRadii[n] = pLink->GetFinalRadius();
        out.m_au8Dirs[n] = pLink->m_bBidirectional ? 1 : 0;
        out.m_au8Areas[n] = pLink->GetFlags();
        out.m_au16Flags[n] = pLink->GetFlags();
        // The link's own id goes out rather than its place in the list, so it stays valid when
        // other links are removed.
        out.m_au32UserIds[n] = xUInt32(pLink->m_iIndex);
    }
    return out.m_iCount;
}

bool xCDetourNavMeshByTiles::CanAddOffMeshLink() const
{
    return m_vpOffMeshLinks.GetCount() < unsigned(c_iDetourMaxOffMeshLinks);
}

bool xCDetourNavMeshByTiles::AddOffMeshLink(xCDetourOffMeshLink& link)
{
    if (!CanAddOffMeshLink())
        return false;
    // Ids come from a rising counter that is stored with the mesh, so removing a link doesn't free
    // its id for the next one. The list keeps only the pointer and the link isn't added to the
    // owned ones: the caller must keep it alive until it is removed.
    link.m_iIndex = int(m_uNextOffMeshLinkId++);
    link.m_pNavMesh = this;
    m_vpOffMeshLinks.AddCopy(&link);
    return true;
}

void xCDetourNavMeshByTiles::RemoveOffMeshLink(xCDetourOffMeshLink& link)
{
    // Find reports a missing link with an index outside the list. The link's back pointer and id
    // are reset even then. A link that came from a load stays in m_vpOwnedOffMeshLinks and is
    // still destroyed by _ReleaseOffMeshLinks.
    unsigned const uAt = m_vpOffMeshLinks.Find(&link);
    if (uAt < m_vpOffMeshLinks.GetCount())
        m_vpOffMeshLinks.Remove(uAt);
    link.m_pNavMesh = nullptr;
    link.m_iIndex = -1;
}

void xCDetourNavMeshByTiles::RefreshConfig()
{
    // 1. Rebuildable: the linked tiles leave the Detour mesh and drop their data.
    xCTVector<xCDetourMeshTile*> vpTiles;
    if (m_bRebuildable && !m_vpTiles.IsEmpty())
        for (xCDetourMeshTile* pTile : m_vpTiles)
        {
            if (!pTile)
                continue;
            // The tiles are remembered in a local list because BuildGrid below empties m_vpTiles.
            // They have to leave the mesh before that too, since BuildGrid does nothing while
            // m_iInsertedTileCount is above 0.
            vpTiles.AddCopy(pTile);
            pTile->RemoveFromNavMesh(*this);
            pTile->DestroyTile(*this);
        }

    // 2. to 4.
    m_oConfig.SetProbeCellWidth(m_fCellSize);
    m_oConfig.SetProbeCellHeight(m_fCellHeight);
    m_oConfig.SetDesiredWalkableHeight(m_fAgentHeight);
    m_oConfig.SetWalkableClimb(m_fAgentMaxClimb);
    m_oConfig.SetWalkableRadius(m_fAgentRadius);
    m_oConfig.SetWalkableSlopeAngle(m_fAgentMaxSlope);
    m_oConfig.SetMinRegionArea(ClampedSquare(m_iRegionMinSize));
    m_oConfig.SetMergeRegionArea(ClampedSquare(m_iRegionMergeSize));
    m_oConfig.SetEdgeMaxLength(m_iEdgeMaxLen);
    m_oConfig.SetMaxSimplificationError(m_fEdgeMaxError);
    m_oConfig.SetMaxVertPerPoly(m_iVertsPerPoly);
    if (m_bAutoTileSize)
    {
        double const dExtent = std::fmax(double(m_b3WorldBounds.GetExtentX()), double(m_b3WorldBounds.GetExtentZ()));
        // One tile spans the longer horizontal side: 60 m by 40 m with cells of 0.25 m gives 240
        // cells. A cell size of zero yields infinity, clamped to INT_MAX, or NaN for an empty box
        // and so 0, which BuildGrid refuses.
        m_iTileSize = ToIntClamped(dExtent / double(m_fCellSize));
    }
    m_oConfig.SetTileSize(m_iTileSize);
    m_oConfig.SetBorderSize();
    m_oConfig.SetDetailSampleDist(m_fDetailSampleDist);
    m_oConfig.SetDetailSampleMaxError(m_fDetailSampleMaxError);

    // 5.
    if (m_pv3Anchor)
        m_b3WorldBounds = xCBox3(*m_pv3Anchor + m_b3LocalBounds.m_v3Min, *m_pv3Anchor + m_b3LocalBounds.m_v3Max);
    m_oConfig.SetBounding(m_b3WorldBounds);

    // 6. A fresh mesh has no tile capacity: it counts as one tile.
    m_iMaxPolysPerTile = 1 << (19 - _xDetourCeilLog2(m_iMaxTiles < 1 ? 1 : (m_iMaxTiles > c_iMaxTilesCount ? c_iMaxTilesCount : m_iMaxTiles)));

    // 7.
    if (!m_bRebuildable)
        return;
    // This can't recurse: BuildGrid calls RefreshConfig only for a mesh that is not rebuildable,
    // and such a mesh has already returned above.
    BuildGrid();
    xCDetourNavMeshBuildInfo const oEmpty;
    for (xCDetourMeshTile* pTile : vpTiles)
    {
        pTile->BuildTile(*this, oEmpty);
        // BuildTile may leave the tile without a result or already inserted, so both are checked
        // before inserting.
        if (pTile->IsBuilt() && !pTile->IsInserted())
            pTile->InsertInNavMesh(*this);
    }
}

void xCDetourNavMeshByTiles::BuildGrid()
{
    // A new grid replaces the Detour mesh and clears every tile slot, so it is not allowed while
    // tiles are still inserted.
    if (m_iInsertedTileCount > 0)
        return;
    if (!m_bRebuildable)
        RefreshConfig();

    xCBox3 oBounds = m_b3WorldBounds;
    if (m_pv3Anchor)
        oBounds = xCBox3(*m_pv3Anchor + m_b3LocalBounds.m_v3Min, *m_pv3Anchor + m_b3LocalBounds.m_v3Max);
    // This test and the two after it guard the tile counts, which are divisions by the tile width
    // over these bounds. A refusal leaves the current counts, tile slots and Detour mesh as they
    // were.
    if (!IsFinite(oBounds))
    {
        xLog(xSLogLevel::Error, c_szTag, "Tile grid refused: bounds not finite");
        return;
    }
    if (m_oConfig.GetTileSize() <= 0)
    {
        xLog(xSLogLevel::Error, c_szTag, "Tile grid refused: tile size %d", m_oConfig.GetTileSize());
        return;
    }
    float const fTileWidth = float(m_oConfig.GetTileSize()) * m_oConfig.GetProbeCellWidth();
    // Written as a negated comparison so that a NaN width is refused as well.
    if (!(fTileWidth >= c_fMinTileWidth))
    {
        xLog(xSLogLevel::Error, c_szTag, "Tile grid refused: tiles of %g m", double(fTileWidth));
        return;
    }
    m_oConfig.SetBounding(oBounds);
    int const iCountX = m_oConfig.GetTilesCountMaxX();
    int const iCountY = m_oConfig.GetTilesCountMaxY();
    // Multiplied in 64 bits: 65536 by 65536 tiles would wrap to 0 in 32 bits and pass the limit.
    xInt64 const iCount = xInt64(iCountX) * xInt64(iCountY);
    if (iCount > c_iMaxTilesCount)
    {
        xLog(xSLogLevel::Error, c_szTag, "Tile grid refused: %d x %d tiles leave no polygon capacity", iCountX,
             iCountY);
        return;
    }
    m_iTilesCountX = iCountX;
    m_iTilesCountY = iCountY;
    // Tiles and polygons share 19 bits. A grid of 20 by 15 has 300 tiles, which rounds up to 512
    // (9 bits) and leaves 10 bits, so 1024 polygons per tile. Doubling the tile capacity halves
    // the polygons a tile may hold.
    int const iLog = _xDetourCeilLog2(int(iCount));
    m_iMaxTiles = 1 << iLog;
    m_iMaxPolysPerTile = 1 << (19 - iLog);

    m_bGridBuilt = Build();
    m_bStored2 = true;
    // From here on no tile is linked: the slots are all null until LinkTile fills them. The
    // callback comes last so that its listeners see the new counts and slots.
    _SetTilesLength(unsigned(iCount));
    if (!m_oOnGridBuilt.IsEmpty())
        m_oOnGridBuilt();
}

void xCDetourNavMeshByTiles::AutoBuildGrid()
{
    // The generation rises on every call, even when no grid is built. A rebuildable mesh rebuilds
    // its grid and tiles at once; any other gets a new grid only with the automatic flag set and
    // no tile built or inserted.
    ++m_iBuildGeneration;
    if (m_bRebuildable)
        RefreshConfig();
    else if (m_bAutoBuildGrid && m_iBuiltTileCount == 0 && m_iInsertedTileCount == 0)
        BuildGrid();
}

void xCDetourNavMeshByTiles::SetLocalBoundsMin(xCVec3 const& min)
{
    m_b3LocalBounds.m_v3Min = min;
    AutoBuildGrid();
}

void xCDetourNavMeshByTiles::SetLocalBoundsMax(xCVec3 const& max)
{
    m_b3LocalBounds.m_v3Max = max;
    AutoBuildGrid();
}

void xCDetourNavMeshByTiles::SetLocalBounds(xCBox3 const& bounds)
{
    // Changing both corners through this method costs one rebuild. Setting them one after the
    // other would rebuild twice, the first time over a box made of one old and one new corner.
    m_b3LocalBounds = bounds;
    AutoBuildGrid();
}

void xCDetourNavMeshByTiles::ComputeWorldBounds(xCVec3& min, xCVec3& max) const
{
    // Without an anchor the outputs are not written, so the caller must give them a value
    // beforehand.
    if (!m_pv3Anchor)
        return;
    min = *m_pv3Anchor + m_b3LocalBounds.m_v3Min;
    max = *m_pv3Anchor + m_b3LocalBounds.m_v3Max;
}

bool xCDetourNavMeshByTiles::Build()
{
    // The requests' queries point at the Detour mesh that goes: they are
    // unbound first, as when the mesh leaves its world.
    CleanRequests();
    // The old mesh goes before the new settings are checked, so each refusal below leaves
    // m_pNavMesh null. Code that uses the pointer has to allow for that.
    _DestroyNavMesh();
    m_bDebugMeshDirty = true;
    dtNavMeshParams const oParams = BuildParams();
    if (oParams.maxTiles > c_iMaxTilesCount)
    {
        xLog(xSLogLevel::Error, c_szTag, "Navigation mesh refused: %d tiles", oParams.maxTiles);
        return false;
    }
    // The library's queries visit every tile a search box touches: tiles of
    // damaged settings, a hair wide, would make one query last for ever.
    if (!(oParams.tileWidth >= c_fMinTileWidth))
    {
        xLog(xSLogLevel::Error, c_szTag, "Navigation mesh refused: tiles of %g m", double(oParams.tileWidth));
        return false;
    }
    m_pNavMesh = dtAllocNavMesh();
    if (m_pNavMesh && xDetourInitNavMesh(*m_pNavMesh, oParams))
        return true;
    _DestroyNavMesh();
    return false;
}

dtNavMeshParams xCDetourNavMeshByTiles::BuildParams() const
{
    dtNavMeshParams oParams{};
    oParams.orig[0] = m_b3WorldBounds.m_v3Min.m_fX;
    oParams.orig[1] = m_b3WorldBounds.m_v3Min.m_fY;
    oParams.orig[2] = m_b3WorldBounds.m_v3Min.m_fZ;
    // Tiles are square on the ground: Detour's tile width runs along X and its tile height along
    // Z. The values are passed on unchecked, as Build tests them.
    oParams.tileWidth = float(m_oConfig.GetTileSize()) * m_oConfig.GetProbeCellWidth();
    oParams.tileHeight = oParams.tileWidth;
    oParams.maxTiles = m_iMaxTiles;
    oParams.maxPolys = m_iMaxPolysPerTile;
    return oParams;
}

void xCDetourNavMeshByTiles::InitForLoad()
{
    m_bEnabled = m_bEnabledAtStart;
    // The Detour mesh isn't stored, so it is made again, without tiles, from the loaded capacity
    // and configuration. A capacity of 0 means there is no grid to make it for.
    if (m_iMaxTiles > 0)
        Build();
    // Stored links point back at the mesh they were read with.
    for (unsigned i = 0; i < m_vpOffMeshLinks.GetCount(); ++i)
        if (xCDetourOffMeshLink* pLink = GetOffMeshLink(i))
            pLink->m_pNavMesh = this;
}

void xCDetourNavMeshByTiles::SetTileSize(int cells)
{
    m_iTileSize = cells;
    // BuildParams reads the size from the configuration and RefreshConfig copies it from the
    // member, so both are set. The Detour mesh itself keeps its old tile size until the next
    // Build.
    m_oConfig.SetTileSize(cells);
}

void xCDetourNavMeshByTiles::RcCalcGridSize(xCVec3 const& min, xCVec3 const& max, float cell, int& width, int& height)
{
    // Adding one half before truncating rounds to the nearest cell: 10 m in cells of 3 m gives 3,
    // and 11 m gives 4. The grid's height comes from Z, because Y points up.
    width = ToIntClamped(double((max.m_fX - min.m_fX) / cell) + 0.5);
    height = ToIntClamped(double((max.m_fZ - min.m_fZ) / cell) + 0.5);
}

int xCDetourNavMeshByTiles::GetTileLinearIndex(xCDetourMeshTile const& tile) const
{
    return GetTileLinearIndex(tile.GetIndex().m_iX, tile.GetIndex().m_iY);
}

bool xCDetourNavMeshByTiles::IsTileInGrid(xCDetourMeshTile const& tile) const
{
    int const iX = tile.GetIndex().m_iX;
    int const iY = tile.GetIndex().m_iY;
    // No grid is larger than the capacity of a Detour mesh.
    return tile.IsIndexInGrid(m_oConfig.GetRcConfig()) && iX < m_iTilesCountX && iY < m_iTilesCountY &&
           xInt64(iX) + xInt64(iY) * m_iTilesCountX < c_iMaxTilesCount;
}

xCDetourMeshTile* xCDetourNavMeshByTiles::_GetGridEntry(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_iTilesCountX || y >= m_iTilesCountY)
        return nullptr;
    xInt64 const iIndex = xInt64(x) + xInt64(y) * m_iTilesCountX;
    // The counts are loaded from storage while the slots may not be, so a cell inside the counts
    // can still lie beyond the list and must be checked against its length.
    return iIndex < xInt64(m_vpTiles.GetCount()) ? m_vpTiles[unsigned(iIndex)] : nullptr;
}

void xCDetourNavMeshByTiles::LinkTile(xCDetourMeshTile& tile)
{
    // The grid test comes first because the index decides how far the list grows. Without it a
    // stray tile index could ask for a huge or negative slot.
    if (!IsTileInGrid(tile))
        return;
    unsigned const uIndex = unsigned(GetTileLinearIndex(tile));
    if (uIndex >= m_vpTiles.GetCount())
    {
        unsigned const uOld = m_vpTiles.GetCount();
        m_vpTiles.SetLength(uIndex + 1, true);
        for (unsigned i = uOld; i < m_vpTiles.GetCount(); ++i)
            m_vpTiles[i] = nullptr;
    }
    // A tile already linked at this cell is replaced without being told. It isn't destroyed here.
    m_vpTiles[uIndex] = &tile;
}

void xCDetourNavMeshByTiles::UnlinkTile(xCDetourMeshTile& tile)
{
    if (!IsTileInGrid(tile))
        return;
    // Only the tile's own slot: another tile linked at the same index stays.
    unsigned const uIndex = unsigned(GetTileLinearIndex(tile));
    if (uIndex < m_vpTiles.GetCount() && m_vpTiles[uIndex] == &tile)
        m_vpTiles[uIndex] = nullptr;
}

void xCDetourNavMeshByTiles::_SetTilesLength(unsigned count)
{
    m_vpTiles.Clear();
    // One slot more than there are cells: 300 cells give 301 entries, and the last one is never
    // reached by a grid index.
    m_vpTiles.SetLength(count + 1, true);
    for (xCDetourMeshTile*& rpTile : m_vpTiles)
        rpTile = nullptr;
}

void xCDetourNavMeshByTiles::ComputeTileLocation(xCVec3 const& p, int& x, int& y) const
{
    // The existing mesh's own parameters are preferred, since the configuration may have changed
    // after the mesh was made.
    dtNavMeshParams const oParams = m_pNavMesh ? *m_pNavMesh->getParams() : BuildParams();
    // Rounded down rather than truncated, so that a point half a tile before the origin lands in
    // tile -1 and not in tile 0.
    double const dX = std::floor(double(p.m_fX - oParams.orig[0]) / double(oParams.tileWidth));
    double const dY = std::floor(double(p.m_fZ - oParams.orig[2]) / double(oParams.tileHeight));
    // Anything further out than one tile beyond the grid finds nothing more.
    auto Clamp = [](double d, int limit) { return !(d == d) ? -2 : (d < -2.0 ? -2 : (d > double(limit) ? limit : int(d))); };
    // The limits -2 and count + 1 stay outside the grid even after a caller widens them by one
    // cell. Stopping at INT_MAX - 2 also keeps that widening from overflowing an int.
    x = Clamp(dX, int(std::clamp<xInt64>(xInt64(m_iTilesCountX) + 1, 0, INT_MAX - 2)));
    y = Clamp(dY, int(std::clamp<xInt64>(xInt64(m_iTilesCountY) + 1, 0, INT_MAX - 2)));
}

void xCDetourNavMeshByTiles::_CollectRing(xCVec3 const& min, xCVec3 const& max, xCTVector<xCDetourMeshTile*>& out) const
{
    if (m_vpTiles.IsEmpty())
        return;
    int iX0, iY0, iX1, iY1;
    ComputeTileLocation(min, iX0, iY0);
    ComputeTileLocation(max, iX1, iY1);
    // Only cells of the grid's storage are walked, whatever the counts say.
    xInt64 const iColumns = m_iTilesCountX < 1 ? 1 : m_iTilesCountX;
    // The ring adds one cell on each side: with tiles of 10 m from origin 0, a box from 12 to 18
    // lies in tile 1 and covers cells 0 to 2. The slot count bounds the walk when damaged data
    // holds enormous tile counts.
    xInt64 const iLastX = std::min<xInt64>({xInt64(iX1) + 1, xInt64(m_iTilesCountX) - 1, xInt64(m_vpTiles.GetCount()) - 1});
    xInt64 const iLastY = std::min<xInt64>({xInt64(iY1) + 1, xInt64(m_iTilesCountY) - 1, xInt64(m_vpTiles.GetCount()) / iColumns});
    for (xInt64 y = std::max<xInt64>(xInt64(iY0) - 1, 0); y <= iLastY; ++y)
        for (xInt64 x = std::max<xInt64>(xInt64(iX0) - 1, 0); x <= iLastX; ++x)
            if (xCDetourMeshTile* pTile = _GetGridEntry(int(x), int(y)))
                out.AddCopy(pTile);
}

void xCDetourNavMeshByTiles::FindTilesInBounds(xCVec3 const& min, xCVec3 const& max,
                                               xCTVector<xCDetourMeshTile*>& out) const
{
    // The result includes the neighbouring ring, so some tiles may not touch the box. Tiles are
    // appended, and what the list already held stays.
    _CollectRing(min, max, out);
}

bool xCDetourNavMeshByTiles::_RebuildOne(xCDetourMeshTile& tile)
{
    if (tile.IsBuilt() && tile.IsInserted())
    {
        tile.RemoveFromNavMesh(*this);
        // Still inserted means the removal failed. The Detour mesh may still be using the tile's
        // data, so the tile is left as it is instead of being destroyed under it.
        if (tile.IsInserted())
        {
            tile.m_bEmpty = false;
            return false;
        }
    }
    if (tile.IsBuilt())
        tile._DestroyBuilt(*this);
    tile.m_bEmpty = false;
    tile.BuildTile(*this, xCDetourNavMeshBuildInfo());
    // Nothing to insert when the build gave no result, and nothing left to do when the tile is
    // already in the mesh. Neither case counts as rebuilt.
    if (!tile.IsBuilt() || tile.IsInserted())
        return false;
    tile.InsertInNavMesh(*this);
    return true;
}

int xCDetourNavMeshByTiles::RebuildTilesWithinBounds(xCVec3 const& min, xCVec3 const& max)
{
    xCTVector<xCDetourMeshTile*> vpTiles;
    // The tiles are gathered before the first rebuild, so changes to m_vpTiles during a build
    // can't disturb the loop. The ring holds no null entries, unlike the caller's buffer in
    // RebuildTiles.
    _CollectRing(min, max, vpTiles);
    int iCount = 0;
    for (xCDetourMeshTile* pTile : vpTiles)
        iCount += _RebuildOne(*pTile) ? 1 : 0;
    return iCount;
}

int xCDetourNavMeshByTiles::RebuildTiles(xCTBuffer<xCDetourMeshTile* const> tiles)
{
    int iCount = 0;
    for (xCDetourMeshTile* pTile : tiles)
        if (pTile)
            iCount += _RebuildOne(*pTile) ? 1 : 0;
    return iCount;
}

bool xCDetourNavMeshByTiles::FindTileBoundsWithPosition(xCVec3 const& p, xCBox3& out) const
{
    if (m_vpTiles.IsEmpty())
        return false;
    int iX, iY;
    ComputeTileLocation(p, iX, iY);
    xCDetourMeshTile const* pFound = nullptr;
    for (int x = iX - 1; x <= iX + 1; ++x)
        for (int y = iY - 1; y <= iY + 1; ++y)
            if (xCDetourMeshTile const* pTile = _GetGridEntry(x, y))
                pFound = pTile;
    if (!pFound)
        return false;
    pFound->ComputeWorldAABBox(out, m_oConfig);
    return true;
}

bool xCDetourNavMeshByTiles::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // A save writes the current layout, so the branches for older minors apply to loads alone. The
    // order of the calls below is the storage format and can't be changed without a new minor.
    xUInt16 const uMinor = bSaving ? c_uMeshMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_fCellSize, nullptr))
        return false;
    // Up to minor 9 the capacity is stored here and once more further down, where the later value
    // replaces this one.
    if (!bSaving && uMinor <= 9 && !serializer.Serialize(m_iMaxTiles, nullptr))
        return false;
    if (!serializer.Serialize(m_iBuiltTileCount, nullptr) || !serializer.Serialize(m_iMaxPolysPerTile, nullptr) ||
        !serializer.Serialize(m_bStored1, nullptr) || !serializer.Serialize(m_bGridBuilt, nullptr) ||
        !serializer.Serialize(m_fDrawOffset, nullptr) || !serializer.Serialize(m_bDrawInnerBoundaries, nullptr) ||
        !serializer.Serialize(m_bStored2, nullptr) || !serializer.Serialize(m_bAutoBuildGrid, nullptr))
        return false;
    if (uMinor <= 4)
    {
        if (!m_b3LocalBounds.m_v3Min.Serialize(serializer, nullptr) ||
            !m_b3LocalBounds.m_v3Max.Serialize(serializer, nullptr))
            return false;
    }
    else if (!m_b3LocalBounds.Serialize(serializer, nullptr))
        return false;
    for (bool& bStored : m_abStored)
        if (!serializer.Serialize(bStored, nullptr))
            return false;
    if (!serializer.Serialize(m_fStored, nullptr) || !serializer.Serialize(m_bDrawTileBounds, nullptr) ||
        !m_b3WorldBounds.Serialize(serializer, nullptr))
        return false;

    if (!bSaving && uMinor <= 3)
    {
        // Off-mesh connections of old data: read and dropped.
        int iCount = 0;
        if (!serializer.Serialize(iCount, nullptr))
            return false;
        // The count is checked before it drives the loops, so damaged data can't cause an endless
        // read or overflow 6 * iCount.
        if (iCount < 0 || iCount > c_iDetourMaxOffMeshLinks)
        {
            xLog(xSLogLevel::Error, c_szTag, "Tile mesh: %d old off-mesh connections", iCount);
            return false;
        }
        for (int i = 0; i < iCount; ++i)
        {
            float fRadius;
            xUInt8 u8Dir, u8Area;
            xUInt16 u16Flags;
            unsigned uUserId;
            if (!serializer.Serialize(fRadius, nullptr) || !serializer.Serialize(u8Dir, nullptr) ||
                !serializer.Serialize(u16Flags, nullptr) || !serializer.Serialize(u8Area, nullptr) ||
                !serializer.Serialize(uUserId, nullptr))
                return false;
        }
        for (int i = 0; i < 6 * iCount; ++i)
        {
            float fDropped;
            if (!serializer.Serialize(fDropped, nullptr))
                return false;
        }
        int iDropped = 0;
        if (!serializer.Serialize(iDropped, nullptr))
            return false;
    }

    if (!bSaving && uMinor <= 8)
    {
        // Up to minor 8 the tiles are stored inside the mesh. Those of an earlier load are
        // destroyed first, because the read replaces the pointers to them.
        DestroyObjects(m_vpOwnedTiles);
        if (!xSTSerialize<xCTVector<xCDetourMeshTile*>>::Serialize(serializer, m_vpTiles, nullptr))
        {
            // Even after a failed read, the tiles that did arrive are taken over and recorded as
            // owned, so the destructor can destroy them.
            xTakeLoadedObjects(serializer, m_vpTiles);
            for (xCDetourMeshTile* pTile : m_vpTiles)
                if (pTile)
                    m_vpOwnedTiles.AddCopy(pTile);
            return false;
        }
        bool const bTaken = xTakeLoadedObjects(serializer, m_vpTiles);
        for (xCDetourMeshTile* pTile : m_vpTiles)
            if (pTile)
                m_vpOwnedTiles.AddCopy(pTile);
        if (!bTaken)
            return false;
    }

    // The old links are released while the list still names them; reading over it would lose the
    // pointers.
    if (!bSaving)
        _ReleaseOffMeshLinks();
    // The result is held back until the loaded links have been taken and recorded as owned, so a
    // read that fails halfway doesn't leave them without an owner.
    bool const bLinks = xSTSerialize<xCTVector<xISerializable*>>::Serialize(serializer, m_vpOffMeshLinks, nullptr);
    if (!bSaving && !xTakeLoadedObjects(serializer, m_vpOffMeshLinks))
        return false;
    if (!bSaving)
        m_vpOwnedOffMeshLinks = m_vpOffMeshLinks;
    if (!bLinks)
        return false;

    // The cell size appears twice in the data, first near the start and again here. Both must be
    // read, and this later value is the one that stays.
    if (!serializer.Serialize(m_fCellSize, nullptr) || !serializer.Serialize(m_fCellHeight, nullptr) ||
        !serializer.Serialize(m_fAgentHeight, nullptr) || !serializer.Serialize(m_fAgentRadius, nullptr) ||
        !serializer.Serialize(m_fAgentMaxClimb, nullptr) || !serializer.Serialize(m_fAgentMaxSlope, nullptr) ||
        !serializer.Serialize(m_iRegionMinSize, nullptr) || !serializer.Serialize(m_iRegionMergeSize, nullptr) ||
        !serializer.Serialize(m_iEdgeMaxLen, nullptr) || !serializer.Serialize(m_fEdgeMaxError, nullptr) ||
        !serializer.Serialize(m_iVertsPerPoly, nullptr) || !serializer.Serialize(m_fDetailSampleDist, nullptr) ||
        !serializer.Serialize(m_fDetailSampleMaxError, nullptr) || !serializer.Serialize(m_iTileSize, nullptr))
        return false;
    if (!serializer.Serialize(static_cast<xISerializable&>(m_oConfig), nullptr) ||
        !serializer.Serialize(m_bUseAllCollisionShapes, nullptr) || !serializer.Serialize(m_iBuildGeneration, nullptr) ||
        !serializer.Serialize(m_iMaxTiles, nullptr) || !serializer.Serialize(m_iTilesCountX, nullptr) ||
        !serializer.Serialize(m_iTilesCountY, nullptr) || !serializer.Serialize(m_bDrawNavMesh, nullptr))
        return false;
    // Fields added by later minors are skipped for older data and keep the value they had before
    // the load. A save passes all three tests.
    if (uMinor >= 4 && !serializer.Serialize(m_uNextOffMeshLinkId, nullptr))
        return false;
    if (uMinor >= 6 && !serializer.Serialize(m_bAutoTileSize, nullptr))
        return false;
    if (uMinor >= 7 && !serializer.Serialize(m_bRebuildable, nullptr))
        return false;
    if (uMinor < 8)
    {
        // Data before minor 8 has no such flag. It is set to true because InitForLoad copies it
        // into m_bEnabled, and an older mesh would otherwise depend on whatever value was there.
        m_bEnabledAtStart = true;
        return true;
    }
    return serializer.Serialize(m_bEnabledAtStart, nullptr);
}
