// The multi-tile object: its stored form, registration and the editor's
// whole-grid builds.
#include "Common/Navigation/Game/xDetourMultiTileNavMeshGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Game/xDetourGame.h"
#include "Common/Physics/World/xPhysicWorld.h"

// Holds a navigation mesh together with its whole grid of tiles in one game object, which owns
// both. Loading rebuilds the tile vector from the stored grid size, registration links the tiles
// and inserts the built ones, and unregistration undoes this in reverse. The editor builds fit the
// object's grid to the mesh's, then build or clear all tiles. Row length times rows count has to
// match the number of tiles, and a tile must be unlinked from the mesh before it is deleted.
xREGISTER_CLASS(xCBasicDetourMultiTileNavMeshGo);

namespace
{
constexpr char const* c_szTag = "DetourMultiTileGo";
}

void xCBasicDetourMultiTileNavMeshGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour MultiTile NavMesh"_xs).Version(1, 0).Icon(xIcons::PathFinding);
    xDetourSetGoMetaClassCategory(meta);
}

xCBasicDetourMultiTileNavMeshGo::xCBasicDetourMultiTileNavMeshGo() : m_pNavMeshByTiles(new xCDetourNavMeshByTiles())
{
    // The mesh is given the address of a member, so the anchor and the mesh share this object's
    // lifetime.
    m_pNavMeshByTiles->SetAnchor(&m_v3AnchorPos);
}

xCBasicDetourMultiTileNavMeshGo::~xCBasicDetourMultiTileNavMeshGo()
{
    // Tiles leave the mesh first, then they are deleted, and the mesh goes last, because removing
    // and unlinking both need it alive.
    for (xCDetourMeshTile* pTile : m_vpTiles)
        if (pTile && pTile->GetOwner() == m_pNavMeshByTiles)
        {
            if (pTile->IsInserted())
                pTile->RemoveFromNavMesh(*m_pNavMeshByTiles);
            pTile->UnlinkTile(*m_pNavMeshByTiles);
        }
    _DestroyTiles();
    delete m_pNavMeshByTiles;
}

void xCBasicDetourMultiTileNavMeshGo::_DestroyTiles()
{
    // Only frees the tiles and does not unlink them, so a caller with linked tiles has to do that
    // beforehand.
    for (xCDetourMeshTile* pTile : m_vpTiles)
        delete pTile;
    m_vpTiles.Clear();
}

void xCBasicDetourMultiTileNavMeshGo::SetGridSize(unsigned rowLength, unsigned rowsCount)
{
    _DestroyTiles();
    // The product is taken in 64 bits, since 65536 by 65536 would wrap to 0 in 32 bits and pass
    // the limit. A refused size leaves an empty 0 by 0 grid, the old tiles being gone already.
    if (xUInt64(rowLength) * rowsCount > c_uMaxTiles)
    {
        xLog(xSLogLevel::Error, c_szTag, "A grid of %u by %u tiles refused", rowLength, rowsCount);
        rowLength = rowsCount = 0;
    }
    m_uRowLength = rowLength;
    m_uRowsCount = rowsCount;
    m_vpTiles.SetLength(rowLength * rowsCount, true);
    // Each slot gets its own new tile, so later code can dereference the entries without a null
    // check.
    for (xCDetourMeshTile*& rpTile : m_vpTiles)
        rpTile = new xCDetourMeshTile();
}

bool xCBasicDetourMultiTileNavMeshGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    if (!bSaving)
    {
        // Loading replaces the old content, so tiles and sizes are dropped before anything is
        // read.
        _DestroyTiles();
        m_uRowLength = m_uRowsCount = 0;
    }
    bool const bHead = xCGameObject::Serialize(serializer) &&
                       xDetourNavMeshGo::SerializeMesh(serializer, m_pNavMeshByTiles, m_v3AnchorPos) &&
                       serializer.Serialize(m_uRowLength, "RowLength") && serializer.Serialize(m_uRowsCount, "RowsCount");
    if (!bHead)
    {
        m_uRowLength = m_uRowsCount = 0;
        return false;
    }
    if (bSaving)
        return xSerializeVectorWith(serializer, m_vpTiles,
                                    [](xISerializer& rSerializer, xCDetourMeshTile*& rpTile, char const* name) {
                                        return rSerializer.Serialize(*rpTile, name);
                                    });
    // The vector form read by hand, so that a count that breaks the grid is
    // refused before any tile is made.
    unsigned uCount = 0;
    bool bTrailer = false;
    if (!_xLoadSerializedVectorCount(serializer, uCount, bTrailer))
        return false;
    // The stored count must equal the grid, again compared in 64 bits: a 4 by 3 grid accepts only
    // 12. The limit also bounds how many tiles a damaged file can make this loop allocate.
    if (xUInt64(m_uRowLength) * m_uRowsCount != uCount || uCount > c_uMaxTiles)
    {
        xLog(xSLogLevel::Error, c_szTag, "%u tiles stored for a grid of %u by %u", uCount, m_uRowLength, m_uRowsCount);
        m_uRowLength = m_uRowsCount = 0;
        return false;
    }
    for (unsigned i = 0; i < uCount; ++i)
    {
        // The tile enters the vector before it is read, so if reading fails _DestroyTiles frees it
        // along with the earlier ones.
        m_vpTiles.AddCopy(new xCDetourMeshTile());
        if (!serializer.Serialize(*m_vpTiles[i], ""))
        {
            m_uRowLength = m_uRowsCount = 0;
            _DestroyTiles();
            return false;
        }
    }
    // The trailer follows the elements, so it can be read only after the last tile.
    if (bTrailer)
        _xLoadSerializedVectorTrailer(serializer);
    return true;
}

void xCBasicDetourMultiTileNavMeshGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    // The mesh is registered before any tile is linked or inserted into it.
    xDetourNavMeshGo::RegisterMesh(*this, *m_pNavMeshByTiles);
    _ForEachTile([this](xUInt32, xUInt32, xCDetourMeshTile& rTile) {
        rTile.LinkTile(*m_pNavMeshByTiles);
        if (rTile.IsBuilt())
        {
            // The flag is reset because a built tile still has to be put into this mesh;
            // InsertInNavMesh then does the real work.
            rTile.m_bInserted = false;
            rTile.InsertInNavMesh(*m_pNavMeshByTiles);
        }
    });
}

void xCBasicDetourMultiTileNavMeshGo::OnGameUnregister()
{
    _ForEachTile([this](xUInt32, xUInt32, xCDetourMeshTile& rTile) {
        // An inserted tile is taken out while it is still linked, and the mesh is unregistered
        // only once all tiles are detached.
        if (rTile.IsInserted())
            rTile.RemoveFromNavMesh(*m_pNavMeshByTiles);
        rTile.UnlinkTile(*m_pNavMeshByTiles);
    });
    xDetourNavMeshGo::UnregisterMesh(*m_pNavMeshByTiles);
    xCGameObject::OnGameUnregister();
}

void xCBasicDetourMultiTileNavMeshGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // When navigation is not drawn, the base class's drawing is skipped as well.
    if (!xDetourNavMeshGo::IsNavigationDrawn(*m_pNavMeshByTiles, info))
        return;
    xCGameObject::DebugDraw(renderer, info);
    xDetourNavMeshGo::DrawMesh(renderer, info, *m_pNavMeshByTiles);
}

void xCBasicDetourMultiTileNavMeshGo::GetWorldOBox(xCOBox3& box) const
{
    xDetourNavMeshGo::GetWorldOBox(*m_pNavMeshByTiles, box);
}

void xCBasicDetourMultiTileNavMeshGo::_IndexAndLinkTiles()
{
    _ForEachTile([this](xUInt32 x, xUInt32 y, xCDetourMeshTile& rTile) {
        // The index is set before linking, so the tile is linked under its current column and row.
        rTile.SetIndex(xCInt2(int(x), int(y)));
        rTile.LinkTile(*m_pNavMeshByTiles);
    });
}

void xCBasicDetourMultiTileNavMeshGo::_BuildGrid()
{
    m_pNavMeshByTiles->BuildGrid();
    // If the mesh could not make a grid, its tile counts are not used and the object's tiles stay
    // as they were.
    if (!m_pNavMeshByTiles->m_bGridBuilt)
        return;
    unsigned const uX = unsigned(m_pNavMeshByTiles->m_iTilesCountX), uY = unsigned(m_pNavMeshByTiles->m_iTilesCountY);
    // The object's grid follows the mesh's while no tile is built.
    if ((uX != m_uRowLength || uY != m_uRowsCount) && m_pNavMeshByTiles->GetBuiltTileCount() == 0)
    {
        // SetGridSize deletes the tiles, so they are unlinked first; otherwise the mesh could be
        // left pointing at freed ones. An object of 4 by 3 over a mesh of 5 by 3 gets 15 new
        // tiles.
        _ForEachTile([this](xUInt32, xUInt32, xCDetourMeshTile& rTile) { rTile.UnlinkTile(*m_pNavMeshByTiles); });
        SetGridSize(uX, uY);
    }
    _IndexAndLinkTiles();
}

void xCBasicDetourMultiTileNavMeshGo::BuildAllTiles()
{
    if (xCGameScene* const pScene = GetScene())
        if (xIPhysicWorld* const pWorld = pScene->GetPhysicWorld())
        {
            // The physics world is stepped once by a sixtieth of a second before any tile is
            // built.
            xSTime oStep;
            oStep.m_fDelta = 1.0f / 60.0f;
            oStep.m_fTotal = 0.0f;
            pWorld->Update(oStep);
        }
    if (!m_pNavMeshByTiles->m_bGridBuilt)
        _BuildGrid();
    _ForEachTile([this](xUInt32, xUInt32, xCDetourMeshTile& rTile) {
        // Built tiles are left alone, so a repeated call only fills the gaps; RemoveAllTiles has
        // to run first for a full rebuild.
        if (rTile.IsBuilt())
            return;
        rTile.BuildTile(*m_pNavMeshByTiles, xCDetourNavMeshBuildInfo());
        // The build may leave the tile unbuilt, and it may already be inserted, so both are
        // checked before inserting.
        if (rTile.IsBuilt() && !rTile.IsInserted())
            rTile.InsertInNavMesh(*m_pNavMeshByTiles);
    });
}

void xCBasicDetourMultiTileNavMeshGo::RemoveAllTiles()
{
    _ForEachTile([this](xUInt32, xUInt32, xCDetourMeshTile& rTile) {
        if (!rTile.IsBuilt())
            return;
        // An inserted tile leaves the mesh before its data is destroyed.
        if (rTile.IsInserted())
            rTile.RemoveFromNavMesh(*m_pNavMeshByTiles);
        rTile.DestroyTile(*m_pNavMeshByTiles);
    });
    // With the tiles destroyed and the mesh cleaned up, the grid is made anew. This is also when
    // the object can take on a changed grid size, as _BuildGrid resizes only while no tile is
    // built.
    m_pNavMeshByTiles->Cleanup();
    _BuildGrid();
}
