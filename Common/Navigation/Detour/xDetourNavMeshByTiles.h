// A tiled navigation mesh: the build settings a designer edits, the active
// configuration derived from them, the grid of tiles over its bounds and
// the Detour mesh the tiles are added to. It points at its tiles, links and
// requests without owning them (tiles stored inside old data excepted).
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourNavMeshConfig.h"

#include <recastnavigation/DetourNavMesh.h>

class xCDetourMeshTile;
class xCImDrawOpt;
class xCImRenderer;
class xCDetourOffMeshLink;
class xCDetourRequest;
class xCDetourWorld;
class xIDetourMeshTileTriangleBuilder;
struct xSDetourMeshLinksInfo;

// 2 to the power (31 - bits - ceil(log2(maxTiles))); a capacity below 1
// counts as 1.
int _xDetourComputePolyCountMax(int maxTiles, int bits);
// The integer ceil(log2(n)), 0 for n of 1 or less.
int _xDetourCeilLog2(int n);
class xCDetourNavMeshByTiles;
// The editor enables a mesh's settings while no tile is built or while it
// is rebuildable.
bool _xCDetourNavMeshByTiles_IsLabelEnabled(xCDetourNavMeshByTiles const& navMesh);

class xCDetourNavMeshByTiles : public xISerializable, public xCTNodeListNode<xCDetourNavMeshByTiles>
{
    xMETA_CLASS(xCDetourNavMeshByTiles, xISerializable, 0x0DBC43C5u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The largest grid: tile and polygon indexes share 19 bits.
    static constexpr int c_iMaxTilesCount = 1 << 19;
    // The narrowest tile a Detour mesh is made for, in metres.
    static constexpr float c_fMinTileWidth = 0.1f;

    xCDetourNavMeshByTiles();
    xCDetourNavMeshByTiles(xCDetourNavMeshByTiles const&) = delete;
    xCDetourNavMeshByTiles& operator=(xCDetourNavMeshByTiles const&) = delete;
    ~xCDetourNavMeshByTiles() override;

    // Minor 10; older data also holds the tiles (which the mesh then owns).
    bool Serialize(xISerializer& serializer) override;
    void OnPostLoad(xISerializerPostLoad& serializer) override { xISerializable::OnPostLoad(serializer); }
    bool GetHasPostLoad() const override { return true; }

    void RefreshConfig();
    // Refused while a tile is inserted, or when the grid would be invalid.
    void BuildGrid();
    void AutoBuildGrid();
    void SetLocalBoundsMin(xCVec3 const& min);
    void SetLocalBoundsMax(xCVec3 const& max);
    void SetLocalBounds(xCBox3 const& bounds);
    void SetAnchor(xCVec3 const* anchor) { m_pv3Anchor = anchor; }
    // Anchor + local bounds; without an anchor the outputs stay untouched.
    void ComputeWorldBounds(xCVec3& min, xCVec3& max) const;
    // A new, empty Detour mesh; false when the library refuses it.
    bool Build();
    dtNavMeshParams BuildParams() const;
    void InitForLoad();
    int GetTileSize() const { return m_oConfig.GetTileSize(); }
    void SetTileSize(int cells);
    static void RcCalcGridSize(xCVec3 const& min, xCVec3 const& max, float cell, int& width, int& height);

    int GetTileLinearIndex(int x, int y) const { return int(xInt64(x) + xInt64(y) * m_iTilesCountX); }
    int GetTileLinearIndex(xCDetourMeshTile const& tile) const;
    void LinkTile(xCDetourMeshTile& tile);
    void UnlinkTile(xCDetourMeshTile& tile);
    void _SetTilesLength(unsigned count);
    // The tiles of the ring around the bounds (one extra tile each side).
    void FindTilesInBounds(xCVec3 const& min, xCVec3 const& max, xCTVector<xCDetourMeshTile*>& out) const;
    void FindTilesInBounds(xCBox3 const& bounds, xCTVector<xCDetourMeshTile*>& out) const
    {
        FindTilesInBounds(bounds.m_v3Min, bounds.m_v3Max, out);
    }
    int RebuildTilesWithinBounds(xCVec3 const& min, xCVec3 const& max);
    int RebuildTilesAtPosition(xCVec3 const& p) { return RebuildTilesWithinBounds(p, p); }
    int RebuildTiles(xCTBuffer<xCDetourMeshTile* const> tiles);
    bool FindTileBoundsWithPosition(xCVec3 const& p, xCBox3& out) const;

    void AddToWorld(xCDetourWorld& world) { m_pWorld = &world; }
    void RemoveFromWorld() { m_pWorld = nullptr; }
    void Cleanup() {}
    // The connections of the links, handed to tile builds; their count.
    int GetOffMeshLinksInfo(xSDetourMeshLinksInfo& out) const;
    bool CanAddOffMeshLink() const;
    // At most 256 links; identifiers are never reused. Nothing is rebuilt.
    bool AddOffMeshLink(xCDetourOffMeshLink& link);
    void RemoveOffMeshLink(xCDetourOffMeshLink& link);
    // The entry as a link; null for an object of another class.
    xCDetourOffMeshLink* GetOffMeshLink(unsigned index) const;

    // The builder of tile builds without ready input: the one set here, else
    // the world's (through the hook the world installs), else the null one.
    xIDetourMeshTileTriangleBuilder& GetTriangleBuilder() const;
    void SetTriangleBuilder(xIDetourMeshTileTriangleBuilder* builder) { m_pTriangleBuilder = builder; }
    using xTWorldBuilderAccess = xIDetourMeshTileTriangleBuilder* (*)(xCDetourWorld& world);
    static void SetWorldBuilderAccess(xTWorldBuilderAccess access) { ms_pfWorldBuilderAccess = access; }
    // The world's invalidation of tiles within bounds (through its hook).
    void InvalidateWorldWithinBounds(xCBox3 const& bounds) const;
    using xTWorldInvalidate = void (*)(xCDetourWorld& world, xCBox3 const& bounds);
    static void SetWorldInvalidate(xTWorldInvalidate invalidate) { ms_pfWorldInvalidate = invalidate; }
    // Whether the tile's index lies inside the laid-out grid.
    bool IsTileInGrid(xCDetourMeshTile const& tile) const;
    // The Detour tile coordinates of a position, kept within one tile of the grid.
    void ComputeTileLocation(xCVec3 const& p, int& x, int& y) const;

    // Path requests bound to this mesh (not owned).
    void RegisterRequest(xCDetourRequest& request);
    void UnregisterRequest(xCDetourRequest& request);
    // Kind 2 drops every found path; kind 3 those crossing a link near its
    // start; other kinds change nothing.
    void RefreshRequest(int unused, int kind);
    // Terminates every bound request.
    void CleanRequests();
    xCTNodeList<xCDetourRequest> const& GetRequests() const { return m_oRequests; }
    // The start positions of the mesh's off-mesh links.
    xCTVector<xCVec3> _GetOffMeshLinkStarts() const;

    // Polygon queries on the Detour mesh through short-lived queries and the
    // library's default filter. False (or null) when nothing answers.
    bool FindFlagsFromPosition(xCVec3 const& position, xCVec3 const& extents, xUInt8& flags) const;
    // True with a reference of 0 when no polygon lies within the extents.
    bool FindPolyRefFromPosition(xCVec3 const& position, xCVec3 const& extents, unsigned& polyRef,
                                 xCVec3* nearest = nullptr) const;
    bool FindFlagsFromPolyRef(unsigned polyRef, xUInt8& flags) const;
    // The point of the nearest polygon (on its detail surface) closest to the position.
    bool GetPolyPosFromPosition(xCVec3 const& position, xCVec3 const& extents, xCVec3& out) const;
    bool GetTileAndPolyByRef(unsigned polyRef, dtMeshTile const*& tile, dtPoly const*& poly) const;
    static void GetPolyVertices(dtMeshTile const& tile, dtPoly const& poly, xCTVector<xCVec3>& out);
    unsigned DecodePolyRef(unsigned polyRef, unsigned& salt, unsigned& tile, unsigned& poly) const;
    // Inside-only first grows the box by two cells; the radius flag grows it
    // by the walkable radius.
    bool FindPolyRefsInBounds(xCBox3 const& box, bool insideOnly, bool extendByRadius, unsigned* refs, int capacity,
                              int& count) const;
    bool FindPolyRefsInBounds(xCOBox3 const& box, bool insideOnly, bool extendByRadius, unsigned* refs,
                              int capacity, int& count) const;
    // Area and flags become (value & mask) | (old area & ~mask).
    void ChangeAreaFlags(unsigned const* refs, int count, xUInt8 value, xUInt8 mask);
    void ChangeAreaFlagsInBounds(xCBox3 const& box, xUInt8 value, xUInt8 mask, bool insideOnly, bool extendByRadius);
    void ChangeAreaFlagsInBounds(xCOBox3 const& box, xUInt8 value, xUInt8 mask, bool insideOnly,
                                 bool extendByRadius);
    bool CountPolygonsInBounds(xCBox3 const& box, bool insideOnly, bool extendByRadius, unsigned& count) const;
    bool CountPolygonsInBounds(xCOBox3 const& box, bool insideOnly, bool extendByRadius, unsigned& count) const;
    // Up to 128 polygons around the box take the byte as flags and area.
    void RefreshTileFlags(xCBox3 const& box, xUInt8 flags);
    static constexpr int c_iMaxPolysInBounds = 1000;

    // Drawing: the polygons through the library's drawing (inner boundaries
    // as set, outer ones on) and the links; nothing without polygons.
    void DebugDraw(xCImRenderer const& renderer);
    // Every ground polygon's detail triangles in green.
    void BuildDebugDrawTriangleMesh(xSTriangleMesh& mesh) const;
    // The polygon's quantised vertex boxes, their union on request, and its outline.
    void DrawPoly(xCImRenderer const& renderer, xCImDrawOpt const& options, unsigned polyRef, bool drawUnion) const;
    // Up to 1000 polygons around the box, each in a colour of its rank.
    void DrawPolysWithPositionAndExtend(xCBox3 const& box, xCImRenderer const& renderer, xCImDrawOpt const& options) const;

    dtNavMesh* GetNavMesh() const { return m_pNavMesh; }
    xCDetourNavMeshConfig const& GetConfig() const { return m_oConfig; }
    xCTVector<xCDetourMeshTile*> const& GetTiles() const { return m_vpTiles; }
    int GetBuiltTileCount() const { return m_iBuiltTileCount; }
    int GetInsertedTileCount() const { return m_iInsertedTileCount; }

    // The entry of column x and row y when the cell lies in the grid and its
    // storage (counts of damaged data may say otherwise); null else.
    xCDetourMeshTile* _GetGridEntry(int x, int y) const;
    // The ring walk of FindTilesInBounds and RebuildTilesWithinBounds.
    void _CollectRing(xCVec3 const& min, xCVec3 const& max, xCTVector<xCDetourMeshTile*>& out) const;
    // Steps 1 to 3 of a ring rebuild for one tile; whether it was rebuilt.
    bool _RebuildOne(xCDetourMeshTile& tile);
    void _DestroyNavMesh();
    // Lets go of the links, destroying those read with the mesh.
    void _ReleaseOffMeshLinks();

    // Build settings.
    float m_fCellSize = 0.3f;
    float m_fCellHeight = 0.2f;
    float m_fAgentHeight = 2.0f;
    float m_fAgentRadius = 0.6f;
    float m_fAgentMaxClimb = 0.9f;
    float m_fAgentMaxSlope = 45.0f;
    int m_iRegionMinSize = 8;
    int m_iRegionMergeSize = 20;
    int m_iEdgeMaxLen = 4000;
    float m_fEdgeMaxError = 1.3f;
    int m_iVertsPerPoly = 6;
    float m_fDetailSampleDist = 6.0f;
    float m_fDetailSampleMaxError = 1.0f;
    int m_iTileSize = 16;

    // State.
    dtNavMesh* m_pNavMesh = nullptr;
    // The nearest-polygon queries' own, freed before the mesh.
    mutable xCDetourKeptQuery m_oNearestQuery;
    int m_iMaxPolysPerTile = 0;
    int m_iMaxTiles = 0;
    int m_iTilesCountX = 0;
    int m_iTilesCountY = 0;
    unsigned m_uNextOffMeshLinkId = 0;
    int m_iBuildGeneration = 0;
    xCTCall0<void> m_oOnGridBuilt;
    bool m_bDebugMeshDirty = false;
    bool m_bAutoTileSize = false;
    bool m_bUseAllCollisionShapes = true;
    bool m_bRebuildable = false;
    bool m_bDrawNavMesh = true;
    bool m_bAutoBuildGrid = false;
    bool m_bGridBuilt = false;
    bool m_bDrawInnerBoundaries = true;
    float m_fDrawOffset = 0.1f;
    bool m_bDrawTileBounds = true;
    xCBox3 m_b3WorldBounds = xCBox3::Inverted;
    xCBox3 m_b3LocalBounds{xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)};
    xCVec3 const* m_pv3Anchor = nullptr;
    xCDetourNavMeshConfig m_oConfig;
    xCTVector<xCDetourMeshTile*> m_vpTiles;
    // The links of the mesh, as stored (entries of another class are skipped).
    xCTVector<xISerializable*> m_vpOffMeshLinks;
    // The links read with the mesh: owned here.
    xCTVector<xISerializable*> m_vpOwnedOffMeshLinks;
    xCTNodeList<xCDetourRequest> m_oRequests;
    int m_iBuiltTileCount = 0;
    int m_iInsertedTileCount = 0;
    xCDetourWorld* m_pWorld = nullptr;
    bool m_bEnabled = false;
    bool m_bEnabledAtStart = true;
    // Values kept for the stored form.
    bool m_bStored1 = false;
    bool m_bStored2 = false;
    bool m_abStored[6] = {true, true, false, false, false, false};
    float m_fStored = 0.0f;

    // Tiles read from data that stored them inside the mesh: owned here.
    xCTVector<xCDetourMeshTile*> m_vpOwnedTiles;
    xIDetourMeshTileTriangleBuilder* m_pTriangleBuilder = nullptr;
    xSTriangleMesh m_oDebugPolyMesh;
    static inline xTWorldBuilderAccess ms_pfWorldBuilderAccess = nullptr;
    static inline xTWorldInvalidate ms_pfWorldInvalidate = nullptr;
};
