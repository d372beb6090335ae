// The mesh tile: build, insert, remove and destroy on its mesh, its grid
// box, and its stored form.
#include "Common/Navigation/Detour/xDetourMeshTile.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Application/xPlatform.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourBuildTileMesh.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"

#include <recastnavigation/DetourAlloc.h>

#include <memory>

// Takes one tile of a tiled navigation mesh through its life: BuildTile makes the data,
// InsertInNavMesh hands it to the library, RemoveFromNavMesh takes it out and DestroyTile frees
// it. The tile owns the data buffer throughout, even while the library is using it, so removal has
// to come before destruction. The flags m_bBuilt and m_bInserted guard these steps and are matched
// by counters on the mesh, so both must change together. Serialize stores the buffer along with
// the state, so a loaded tile can be inserted without a new build.
xREGISTER_CLASS(xCDetourMeshTile);

namespace
{
constexpr char const* c_szTag = "xDetour";
constexpr xUInt16 c_uTileMinor = 8;
} // namespace

void xCDetourMeshTile::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Mesh tile"_xs).Version(1, c_uTileMinor);
}

xCDetourMeshTile::~xCDetourMeshTile()
{
    _FreeData();
}

void xCDetourMeshTile::_FreeData()
{
    if (m_pData)
        dtFree(m_pData);
    m_pData = nullptr;
    m_iDataSize = 0;
    // A new buffer may have the same size as the old one, so the remembered size is reset to force
    // a fresh check on the next insertion.
    m_iCheckedDataSize = -1;
}

void xCDetourMeshTile::_SetDebugMeshesDirty()
{
    m_bDebugMeshDirty = true;
    m_bDebugBoundsMeshDirty = true;
}

// The mesh's count is lowered without a test, so this may be called just for a tile that is built;
// DestroyTile ensures that.
void xCDetourMeshTile::_DestroyBuilt(xCDetourNavMeshByTiles& navMesh)
{
    _FreeData();
    _SetDebugMeshesDirty();
    m_bBuilt = false;
    --navMesh.m_iBuiltTileCount;
    navMesh.m_bDebugMeshDirty = true;
}

// True means the tile was dealt with, not that it has data: an already built tile, an empty one
// and one outside the grid return true as well. Only a mesh without a grid gives false.
bool xCDetourMeshTile::BuildTile(xCDetourNavMeshByTiles& navMesh, xCDetourNavMeshBuildInfo const& buildInfo)
{
    if (!navMesh.m_bGridBuilt)
        return false;
    if (m_bBuilt)
        return true;
    // The bounds must be current before the chessboard marking and the mesh build below read them.
    ComputeWorldAABBox(m_b3Bounds, navMesh.GetConfig());

    xCParamOutDetourTriangleBuilder oOwnInput;
    // A caller can supply the triangles; otherwise they are gathered here. The chessboard marking
    // applies just to triangles gathered here.
    xCParamOutDetourTriangleBuilder& rInput = buildInfo.m_pInput ? *buildInfo.m_pInput : oOwnInput;
    if (!buildInfo.m_pInput)
    {
        xCParamInDetourTriangleBuilder oIn;
        oIn.Init(navMesh, *this);
        navMesh.GetTriangleBuilder().Build(oIn, oOwnInput);
        if (m_bChessBoard)
        {
            // Flag index 3 gives 0x08; an index of 8 or more gives no bit.
            xUInt8 const u8Bit = m_uChessBoardFlag < 8 ? xUInt8(1u << m_uChessBoardFlag) : xUInt8(0);
            oOwnInput.AddChessBoardMarkAreas(oIn, m_b3Bounds, float(m_uChessBoardSize), 0, u8Bit, u8Bit, u8Bit);
        }
    }

    if (!IsIndexInGrid(navMesh.GetConfig().GetRcConfig()))
        m_bOwnBuild = false;
    else if (rInput.IsNotEmpty())
    {
        m_bOwnBuild = true;
        // The links' table is large: it lives on the heap.
        auto pIn = std::make_unique<xCParamInBuildTileMesh>();
        pIn->m_iTileX = m_i2Index.m_iX;
        pIn->m_iTileY = m_i2Index.m_iY;
        float const afMin[3] = {m_b3Bounds.m_v3Min.m_fX, m_b3Bounds.m_v3Min.m_fY, m_b3Bounds.m_v3Min.m_fZ};
        float const afMax[3] = {m_b3Bounds.m_v3Max.m_fX, m_b3Bounds.m_v3Max.m_fY, m_b3Bounds.m_v3Max.m_fZ};
        // The input holds pointers to these local arrays, which is enough because it is used
        // within this block.
        pIn->m_pfTileMin = afMin;
        pIn->m_pfTileMax = afMax;
        navMesh.GetOffMeshLinksInfo(pIn->m_oLinks);
        _FreeData();
        xSDetourTileData const oData = BuildTileMesh(*pIn, navMesh.GetConfig(), rInput);
        m_iDataSize = oData.m_iSize;
        m_pData = oData.m_pData;
        // The tile counts as built whatever the mesh build returned, so InsertInNavMesh tests the
        // pointer and size for itself.
        m_bBuilt = true;
        ++navMesh.m_iBuiltTileCount;
        navMesh.m_bDebugMeshDirty = true;
    }
    else
    {
        // The mark tells a tile without input from one that was not tried; it stays until
        // DestroyTile.
        m_bEmpty = true;
        m_bBuilt = false;
    }
    m_iBuildGeneration = navMesh.m_iBuildGeneration;
    // This empties the caller's input too if one was supplied, so it cannot be reused for another
    // tile without refilling.
    rInput.Clear();
    return true;
}

bool xCDetourMeshTile::InsertInNavMesh(xCDetourNavMeshByTiles& navMesh)
{
    if (!m_bBuilt || m_bInserted)
        return false;
    dtNavMesh* const pNavMesh = navMesh.GetNavMesh();
    if (m_pData && m_iDataSize > 0 && pNavMesh)
    {
        // The data is the tile's own and only the library writes into it (its
        // links): once checked, it is checked again only when replaced or
        // when the mesh's polygon limit changes.
        bool const bChecked = m_iCheckedDataSize == m_iDataSize && m_iCheckedMaxPolys == navMesh.m_iMaxPolysPerTile;
        // The library takes counts and offsets from the buffer's header on trust, so the data is
        // checked before it is added.
        if (!bChecked && !xDetourCheckTileData(m_pData, m_iDataSize, navMesh.m_iMaxPolysPerTile))
        {
            xLog(xSLogLevel::Error, c_szTag, "Tile (%d, %d) not inserted: damaged data", m_i2Index.m_iX,
                 m_i2Index.m_iY);
            return false;
        }
        m_iCheckedDataSize = m_iDataSize;
        m_iCheckedMaxPolys = navMesh.m_iMaxPolysPerTile;
        dtTileRef uRef = 0;
        // Flags of 0 leave ownership of the buffer with this tile, and the library works on it in
        // place. It must not be freed or moved until the tile is removed.
        if (dtStatusSucceed(pNavMesh->addTile(m_pData, m_iDataSize, 0, 0, &uRef)))
        {
            m_uTileRef = uRef;
            m_bInserted = true;
            m_bInNavMeshCopy = true;
        }
        else if (m_bOwnBuild && !m_bEmpty)
            _FreeData();
    }
    if (m_bInserted)
    {
        ++navMesh.m_iInsertedTileCount;
        navMesh.m_bDebugMeshDirty = true;
    }
    return m_bInserted;
}

void xCDetourMeshTile::RemoveFromNavMesh(xCDetourNavMeshByTiles& navMesh)
{
    dtNavMesh* const pNavMesh = navMesh.GetNavMesh();
    if (!m_bBuilt || !m_bInserted || !m_pData || !pNavMesh)
        return;
    // No output pointers are needed because the tile still has its own pointer to the data. The
    // state changes only after success, so a failed removal leaves the tile marked as inserted.
    if (dtStatusFailed(pNavMesh->removeTile(m_uTileRef, nullptr, nullptr)))
        return;
    m_bInserted = false;
    m_bInNavMeshCopy = false;
    m_uTileRef = 0;
    --navMesh.m_iInsertedTileCount;
    navMesh.m_bDebugMeshDirty = true;
}

void xCDetourMeshTile::DestroyTile(xCDetourNavMeshByTiles& navMesh)
{
    // An inserted tile is left alone, since the library still reads its buffer.
    if (m_bBuilt && !m_bInserted)
        _DestroyBuilt(navMesh);
    m_bEmpty = false;
}

bool xCDetourMeshTile::RebuildLinkedTile(xCDetourNavMeshBuildInfo const& buildInfo)
{
    if (!m_pOwner)
        return false;
    // The order matters, as each step requires the state left by the one before. If removal fails,
    // DestroyTile skips the tile, BuildTile finds it already built and the insertion returns
    // false. A tile that turns out empty also gives false.
    RemoveFromNavMesh(*m_pOwner);
    DestroyTile(*m_pOwner);
    BuildTile(*m_pOwner, buildInfo);
    return InsertInNavMesh(*m_pOwner);
}

void xCDetourMeshTile::CleanupTile()
{
    // Unlike _DestroyBuilt, this leaves m_bBuilt and the mesh's counters as they are.
    _FreeData();
    _SetDebugMeshesDirty();
}

void xCDetourMeshTile::LinkTile(xCDetourNavMeshByTiles& navMesh)
{
    // The owner is a raw pointer on which RebuildLinkedTile, GetPolyNumber and
    // InvalidateWithinBounds depend, so the mesh must stay alive until UnlinkTile.
    m_pOwner = &navMesh;
    navMesh.LinkTile(*this);
}

void xCDetourMeshTile::UnlinkTile(xCDetourNavMeshByTiles& navMesh)
{
    m_pOwner = nullptr;
    navMesh.UnlinkTile(*this);
}

void xCDetourMeshTile::ComputeWorldAABBox(xCBox3& out, xCDetourNavMeshConfig const& config) const
{
    rcConfig const& c = config.GetRcConfig();
    // With a tile size of 32 cells of 0.5 and an origin at 0, a side is 16, and index (2, 1)
    // covers x from 32 to 48 and z from 16 to 32. The index's second part runs along z, and the
    // height is that of the whole grid.
    float const fSide = float(c.tileSize) * c.cs;
    out.m_v3Min = xCVec3(c.bmin[0] + fSide * float(m_i2Index.m_iX), c.bmin[1], c.bmin[2] + fSide * float(m_i2Index.m_iY));
    out.m_v3Max = xCVec3(out.m_v3Min.m_fX + fSide, c.bmax[1], out.m_v3Min.m_fZ + fSide);
}

bool xCDetourMeshTile::IsIndexInGrid(rcConfig const& config) const
{
    // Strictly inside: an index at the width would alias the next row.
    if (config.tileSize <= 0 || m_i2Index.m_iX < 0 || m_i2Index.m_iY < 0)
        return false;
    // A partly covered last tile counts: with tiles of 32 and a width of 100, index 3 starts at 96
    // and is inside, while index 4 starts at 128 and is not. The 64-bit product keeps large
    // indexes from overflowing.
    return xInt64(m_i2Index.m_iX) * config.tileSize < config.width &&
           xInt64(m_i2Index.m_iY) * config.tileSize < config.height;
}

void xCDetourMeshTile::InvalidateWithinBounds()
{
    // The bounds are used as stored and not recomputed here.
    if (m_pOwner)
        m_pOwner->InvalidateWorldWithinBounds(m_b3Bounds);
}

int xCDetourMeshTile::GetPolyNumber() const
{
    if (!m_pOwner || !m_pOwner->GetNavMesh() || !m_bInserted)
        return 0;
    // The library returns null for a reference that is no longer valid, hence the test below.
    dtMeshTile const* const pTile = m_pOwner->GetNavMesh()->getTileByRef(m_uTileRef);
    return pTile && pTile->header ? pTile->header->polyCount : 0;
}

bool xCDetourMeshTile::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving uses the current layout, while loading follows the stored minor version, which
    // decides the optional fields below.
    xUInt16 const uMinor = bSaving ? c_uTileMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer))
        return false;
    // Layouts up to minor 7 begin with an extra bool, which has to be read to keep the stream in
    // step and is then discarded.
    if (!bSaving && uMinor <= 7)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, nullptr))
            return false;
    }
    for (bool& bStored : m_abStored)
        if (!serializer.Serialize(bStored, nullptr))
            return false;
    if (!serializer.Serialize(m_bBuilt, nullptr) || !serializer.Serialize(m_bInserted, nullptr))
        return false;

    // A tile without a buffer stores size 0, whatever m_iDataSize says.
    int iSize = m_pData ? m_iDataSize : 0;
    if (!serializer.Serialize(iSize, nullptr))
        return false;
    if (bSaving)
    {
        if (iSize > 0 && !serializer.Serialize(m_pData, unsigned(iSize), "m_bufData"))
            return false;
    }
    else
    {
        _FreeData();
        // The limit is tested before allocating, so a damaged size cannot request a huge block. A
        // size of zero or less leaves the tile without data.
        if (iSize > c_iDetourMaxTileDataSize)
        {
            xLog(xSLogLevel::Error, c_szTag, "Tile data of %d bytes refused", iSize);
            return false;
        }
        if (iSize > 0)
        {
            // The library's allocator is used because _FreeData releases the buffer with dtFree.
            // The content is not examined here but on insertion.
            m_pData = static_cast<unsigned char*>(dtAlloc(size_t(iSize), DT_ALLOC_PERM));
            if (!m_pData)
                return false;
            m_iDataSize = iSize;
            if (!serializer.Serialize(m_pData, unsigned(iSize), "m_bufData"))
            {
                _FreeData();
                return false;
            }
        }
    }

    if (!serializer.Serialize(m_i2Index.m_iX, nullptr) || !serializer.Serialize(m_i2Index.m_iY, nullptr) ||
        !serializer.Serialize(m_iBuildGeneration, nullptr) || !serializer.Serialize(m_bOwnBuild, nullptr) ||
        !serializer.Serialize(m_bEmpty, nullptr))
        return false;
    // Fields were added at the end, so each is read from its own minor version on: a minor 6
    // stream has the polygon reference and the colour but no chessboard values.
    if (uMinor >= 5 && !serializer.Serialize(m_uDebugPolyRef, nullptr))
        return false;
    if (uMinor >= 6 && !xSTSerialize<xCColor>::Serialize(serializer, m_cDebugColor, nullptr))
        return false;
    if (uMinor >= 7)
        return serializer.Serialize(m_bChessBoard, nullptr) && serializer.Serialize(m_uChessBoardSize, nullptr) &&
               serializer.Serialize(m_uChessBoardFlag, nullptr);
    // Streams older than minor 7 do not say whether the chessboard is on, so the application's
    // name decides; the size and flag keep their present values.
    m_bChessBoard = xPlatform::GetApplicationName() == "Tvorn"_xs;
    return true;
}
