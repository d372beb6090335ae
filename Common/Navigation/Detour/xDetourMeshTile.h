// One tile of a tiled navigation mesh: its built Detour data, its place in
// the mesh's grid, and the build, insert, remove and destroy steps.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Volumes/xBox3.h"

class dtNavMesh;
struct rcConfig;
class xCDetourNavMeshByTiles;
class xCImRenderer;
class xCDetourNavMeshConfig;
class xCParamInBuildTileMesh;
class xCParamOutDetourTriangleBuilder;

// The argument of a tile build: ready input, or null for the input of the
// triangle builder of the mesh.
class xCDetourNavMeshBuildInfo
{
public:
    xCParamOutDetourTriangleBuilder* m_pInput = nullptr;
};

// The size and data a tile build gives; (0, null) when nothing was built.
struct xSDetourTileData
{
    int m_iSize = 0;
    unsigned char* m_pData = nullptr;
};

class xCDetourMeshTile : public xISerializable
{
    xMETA_CLASS(xCDetourMeshTile, xISerializable, 0x0DBC43C6u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCDetourMeshTile() = default;
    xCDetourMeshTile(xCDetourMeshTile const&) = delete;
    xCDetourMeshTile& operator=(xCDetourMeshTile const&) = delete;
    // Frees the data; the owner removes the tile from the Detour mesh first.
    ~xCDetourMeshTile() override;

    // Minor 8; the chessboard of older data follows the application name.
    bool Serialize(xISerializer& serializer) override;

    // The Recast pipeline over one tile's input, ending in dtCreateNavMeshData.
    static xSDetourTileData BuildTileMesh(xCParamInBuildTileMesh const& in, xCDetourNavMeshConfig const& config,
                                          xCParamOutDetourTriangleBuilder const& input);

    // False without a built grid; true at once when already built.
    bool BuildTile(xCDetourNavMeshByTiles& navMesh, xCDetourNavMeshBuildInfo const& buildInfo);
    // Checks the data and adds it to the Detour mesh; whether inserted.
    bool InsertInNavMesh(xCDetourNavMeshByTiles& navMesh);
    void RemoveFromNavMesh(xCDetourNavMeshByTiles& navMesh);
    void DestroyTile(xCDetourNavMeshByTiles& navMesh);
    // Remove, destroy, build and insert on the owner; whether inserted.
    bool RebuildLinkedTile(xCDetourNavMeshBuildInfo const& buildInfo);
    void CleanupTile();
    void LinkTile(xCDetourNavMeshByTiles& navMesh);
    void UnlinkTile(xCDetourNavMeshByTiles& navMesh);

    // The tile's box: its grid cell over the configuration's full height.
    void ComputeWorldAABBox(xCBox3& out, xCDetourNavMeshConfig const& config) const;
    bool IsIndexInGrid(rcConfig const& config) const;
    void InvalidateWithinBounds();
    // Polygons of the Detour tile; 0 without owner or tile.
    int GetPolyNumber() const;
    xCInt2 const& GetIndex() const { return m_i2Index; }
    void SetIndex(xCInt2 const& index) { m_i2Index = index; }

    bool IsBuilt() const { return m_bBuilt; }
    bool IsInserted() const { return m_bInserted; }
    bool IsEmpty() const { return m_bEmpty; }
    int GetDataSize() const { return m_iDataSize; }
    unsigned char const* GetData() const { return m_pData; }
    xCDetourNavMeshByTiles* GetOwner() const { return m_pOwner; }

    // The box (with its label) in the colour of the tile's state, then DrawPoly.
    void DebugDraw(xCImRenderer const& renderer, xCDetourNavMeshByTiles const& navMesh) const;
    // Only the cache: a dirty polygon debug mesh is rebuilt from the tile's
    // data in the Detour mesh (triangles, no colours); nothing is drawn.
    void DebugDraw(xCImRenderer const& renderer, dtNavMesh const& mesh);
    xSTriangleMesh const& GetDebugMesh() const { return m_oDebugMesh; }
    // Green inserted and current; red outside the grid; cyan empty; orange
    // current and built; purple current or not built; yellow built older.
    xCColor GetStateColor(xCDetourNavMeshByTiles const& navMesh) const;
    // Outlines the debug polygon while the tile is inserted.
    void DrawPoly(xCImRenderer const& renderer, xCDetourNavMeshByTiles const& navMesh) const;

    // Frees the data with the Detour allocator and forgets it; safe on none.
    void _FreeData();
    // The data-freeing half of a destroy: counts and flags follow.
    void _DestroyBuilt(xCDetourNavMeshByTiles& navMesh);
    void _SetDebugMeshesDirty();

    unsigned m_uTileRef = 0;
    int m_iDataSize = 0;
    unsigned char* m_pData = nullptr;
    // The size and polygon limit the data last passed its check with; -1
    // while unchecked (reset whenever the data is freed or replaced).
    int m_iCheckedDataSize = -1;
    int m_iCheckedMaxPolys = -1;
    bool m_bInNavMeshCopy = false;
    unsigned m_uDebugPolyRef = 0;
    xCColor m_cDebugColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_abStored[5] = {true, true, false, false, false};
    bool m_bBuilt = false;
    bool m_bInserted = false;
    bool m_bEmpty = false;
    bool m_bOwnBuild = false;
    int m_iBuildGeneration = 0;
    xCInt2 m_i2Index{0, 0};
    bool m_bChessBoard = false;
    unsigned m_uChessBoardSize = 25;
    unsigned m_uChessBoardFlag = 5;
    xCDetourNavMeshByTiles* m_pOwner = nullptr;
    xCBox3 m_b3Bounds = xCBox3::Null;
    xSTriangleMesh m_oDebugMesh;
    xSTriangleMesh m_oDebugBoundsMesh;
    bool m_bDebugMeshDirty = true;
    bool m_bDebugBoundsMeshDirty = true;
};
