// The multi-tile object: a tiled mesh that keeps all its tiles inside one
// object, row by row (column x, row y is element x + y * row length).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Navigation/Game/xDetourNavMeshByTilesGo.h"

class xCDetourMeshTile;

class xCBasicDetourMultiTileNavMeshGo : public xCGameObject
{
    xMETA_CLASS(xCBasicDetourMultiTileNavMeshGo, xCGameObject, 0x0DA14E29u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    // The most tiles stored data may ask for.
    static constexpr xUInt32 c_uMaxTiles = 1u << 16;

    xCBasicDetourMultiTileNavMeshGo();
    xCBasicDetourMultiTileNavMeshGo(xCBasicDetourMultiTileNavMeshGo const&) = delete;
    xCBasicDetourMultiTileNavMeshGo& operator=(xCBasicDetourMultiTileNavMeshGo const&) = delete;
    ~xCBasicDetourMultiTileNavMeshGo() override;

    // "Values" must hold "RowLength" x "RowsCount" tiles: otherwise the load fails.
    bool Serialize(xISerializer& serializer) override;
    // Links every tile, and inserts those built.
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;

    xCDetourMeshTile const& GetTile(unsigned x, unsigned y) const { return *m_vpTiles[x + y * m_uRowLength]; }
    xCDetourMeshTile& GrabTile(unsigned x, unsigned y) { return *m_vpTiles[x + y * m_uRowLength]; }
    unsigned GetRowLength() const { return m_uRowLength; }
    unsigned GetRowsCount() const { return m_uRowsCount; }
    // Makes the tiles of a grid of that size (none linked).
    void SetGridSize(unsigned rowLength, unsigned rowsCount);

    // The mesh's grid, sized to the tiles, then every tile indexed and linked.
    void _BuildGrid();
    // Steps the physics world once, lays the grid out when needed, builds and inserts every tile.
    void BuildAllTiles();
    void RemoveAllTiles();
    void Scale(xCVec3 const& scale) { xDetourNavMeshGo::Scale(*m_pNavMeshByTiles, scale); }
    xCDetourWorld* GetDetourWorld() const { return xDetourNavMeshGo::FindWorld(*this); }
    xCDetourNavMeshByTiles& GrabNavMesh() { return *m_pNavMeshByTiles; }
    xCDetourNavMeshByTiles const& GetNavMesh() const { return *m_pNavMeshByTiles; }

    xCDetourNavMeshByTiles* m_pNavMeshByTiles;
    // Owned; stored in the embedded-tile vector form.
    xCTVector<xCDetourMeshTile*> m_vpTiles;
    xUInt32 m_uRowLength = 0;
    xUInt32 m_uRowsCount = 0;
    xCVec3 m_v3AnchorPos = xCVec3::Null;

private:
    template <class F>
    void _ForEachTile(F&& call)
    {
        for (xUInt32 x = 0; x < m_uRowLength; ++x)
            for (xUInt32 y = 0; y < m_uRowsCount; ++y)
                call(x, y, GrabTile(x, y));
    }
    void _DestroyTiles();
    void _IndexAndLinkTiles();
};
