// Off-mesh links: their stored form, their place in a mesh and the flags
// of their baked connections.
#include "Common/Navigation/Detour/xDetourOffMeshLink.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"

#include <cmath>

// Keeps a link's two points, radius, direction and flags, and ties them to the connection that
// Detour bakes from them. AddToMesh registers the link and rebuilds the tiles at its start;
// RemoveFromMesh takes it off the list before rebuilding the same tiles. ApplyFlagsToTiles changes
// a baked connection in place, finding it by position because the link stores no polygon
// reference. m_iIndex tells whether the link is added, and m_pNavMesh which mesh it belongs to.
xREGISTER_CLASS(xCDetourOffMeshLink);

namespace
{
bool IsFinite(xCVec3 const& v) { return std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ); }

float SquareDistance(float const* a, xCVec3 const& b)
{
    float const dx = a[0] - b.m_fX, dy = a[1] - b.m_fY, dz = a[2] - b.m_fZ;
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

bool _xCDetourOffMeshLink_IsFreeFromMesh(xCDetourOffMeshLink const&) { return true; }

bool _xCDetourOffMeshLink_IsRadiusEnables(xCDetourOffMeshLink const& link)
{
    return !link.IsAddedToMesh() && link.m_bUseRadius;
}

void xCDetourOffMeshLink::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, c_uMinor);
    auto& rStart = xMETA_PROPERTY(oClass, 239195640u, GetStartPosition, Ui_SetStartPosition);
    rStart.SetLabel("Start position"_xs);
    rStart.SetUnit(xCUnit::M);
    auto& rEnd = xMETA_PROPERTY(oClass, 239195641u, GetEndPosition, Ui_SetEndPosition);
    rEnd.SetLabel("End position"_xs);
    rEnd.SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 239195642u, m_bBidirectional);
    xMETA_ATTRIBUTE(oClass, 239195643u, m_bUseRadius);
    auto& rRadius = xMETA_ATTRIBUTE(oClass, 239195644u, m_fRadius);
    rRadius.SetUnit(xCUnit::M);
    rRadius.SetMin(0.0f);
    xMETA_ATTRIBUTE(oClass, 239195645u, m_oFlags);
}

xCDetourOffMeshLink::~xCDetourOffMeshLink()
{
    if (m_pNavMesh)
        m_pNavMesh->RemoveOffMeshLink(*this);
}

bool xCDetourOffMeshLink::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer))
        return false;
    if (bSaving || uMinor >= 2)
    {
        // The index goes through unsigned, so the -1 of a link in no mesh is stored as 0xFFFFFFFF
        // and comes back as -1.
        unsigned uIndex = unsigned(m_iIndex);
        if (!serializer.Serialize(uIndex, nullptr))
            return false;
        m_iIndex = int(uIndex);
    }
    else
    {
        // Data before minor 2 holds an int here; it must still be read to keep the later fields in
        // place, and m_iIndex keeps its value.
        int iDropped = 0;
        if (!serializer.Serialize(iDropped, nullptr))
            return false;
    }
    if (!m_v3StartPosition.Serialize(serializer, nullptr) || !m_v3EndPosition.Serialize(serializer, nullptr))
        return false;
    if (!bSaving && uMinor == 0)
    {
        int iFlags = 0;
        if (!serializer.Serialize(iFlags, nullptr))
            return false;
        m_oFlags.SetFlags(xUInt8(iFlags & 0xFF));
    }
    // The mesh is a reference into the object table, re-pointed by the mesh after loading.
    xISerializable* pMesh = m_pNavMesh;
    if (!serializer.Serialize(pMesh, nullptr))
        return false;
    if (!bSaving)
    {
        // The cast itself checks nothing, so the class id is compared first; null or an object of
        // another class leaves the link without a mesh.
        m_pNavMesh = pMesh && pMesh->GetClassId() == xCDetourNavMeshByTiles::c_u32MetaClassId
                         ? static_cast<xCDetourNavMeshByTiles*>(pMesh)
                         : nullptr;
        m_bOpen = true;
    }
    // Minor 0 ends with the mesh reference; the radius and both switches keep the values they had.
    if (!bSaving && uMinor == 0)
        return true;
    if (!serializer.Serialize(m_fRadius, nullptr) || !serializer.Serialize(m_bUseRadius, nullptr) ||
        !serializer.Serialize(m_bBidirectional, nullptr))
        return false;
    return m_oFlags.Serialize(serializer, nullptr);
}

float xCDetourOffMeshLink::GetFinalRadius() const
{
    return (m_bUseRadius || !m_pNavMesh) ? m_fRadius : m_pNavMesh->m_fAgentRadius;
}

bool xCDetourOffMeshLink::IsInGrid(xCDetourNavMeshByTiles const& navMesh) const
{
    dtNavMesh const* pNavMesh = navMesh.GetNavMesh();
    if (!pNavMesh || !IsFinite(m_v3StartPosition) || !IsFinite(m_v3EndPosition))
        return false;
    int const iTile = navMesh.GetConfig().GetTileSize();
    if (iTile <= 0)
        return false;
    // The highest tile index, with a partly filled tile counted: width 100 and tile size 32 give
    // 131 / 32 - 1 = 3.
    int const iMaxX = (navMesh.GetConfig().GetRcConfig().width + iTile - 1) / iTile - 1;
    int const iMaxY = (navMesh.GetConfig().GetRcConfig().height + iTile - 1) / iTile - 1;
    for (xCVec3 const* p : {&m_v3StartPosition, &m_v3EndPosition})
    {
        int x = 0, y = 0;
        pNavMesh->calcTileLoc(&p->m_fX, &x, &y);
        if (x < 0 || y < 0 || x > iMaxX || y > iMaxY)
            return false;
    }
    return true;
}

bool xCDetourOffMeshLink::AddToMesh(xCDetourNavMeshByTiles& navMesh)
{
    if (IsAddedToMesh() || !IsInGrid(navMesh) || !navMesh.AddOffMeshLink(*this))
        return false;
    // Both bounds are the start, since Detour stores a connection in the tile of its start point.
    navMesh.RebuildTilesWithinBounds(m_v3StartPosition, m_v3StartPosition);
    return true;
}

int xCDetourOffMeshLink::RemoveFromMesh()
{
    if (!IsAddedToMesh() || !m_pNavMesh)
        return -1;
    // Taken before the removal, so the rebuild does not depend on what RemoveOffMeshLink leaves in
    // m_pNavMesh.
    xCDetourNavMeshByTiles& rMesh = *m_pNavMesh;
    rMesh.RemoveOffMeshLink(*this);
    return rMesh.RebuildTilesWithinBounds(m_v3StartPosition, m_v3StartPosition);
}

int xCDetourOffMeshLink::ApplyFlagsToTiles()
{
    if (!IsAddedToMesh() || !m_pNavMesh || !m_pNavMesh->GetNavMesh() || !IsFinite(m_v3StartPosition))
        return -1;
    dtNavMesh& rNavMesh = *m_pNavMesh->GetNavMesh();
    int iX = 0, iY = 0;
    rNavMesh.calcTileLoc(&m_v3StartPosition.m_fX, &iX, &iY);
    int iCount = 0;
    // Searches the start's tile and its eight neighbours, on layer 0: for tile (4, 2), x runs from
    // 3 to 5 and y from 1 to 3.
    for (int y = iY - 1; y <= iY + 1; ++y)
        for (int x = iX - 1; x <= iX + 1; ++x)
        {
            dtMeshTile const* pTile = rNavMesh.getTileAt(x, y, 0);
            if (!pTile || !pTile->header)
                continue;
            dtPolyRef const uBase = rNavMesh.getPolyRefBase(pTile);
            for (int i = 0; i < pTile->header->offMeshConCount; ++i)
            {
                dtOffMeshConnection const& rCon = pTile->offMeshCons[i];
                // One end within 0.1 units is enough: an offset of (0.06, 0, 0.06) gives 0.0072
                // and matches, (0.1, 0, 0.05) gives 0.0125 and does not.
                if (SquareDistance(&rCon.pos[0], m_v3StartPosition) <= c_fMatchSquareDistance ||
                    SquareDistance(&rCon.pos[3], m_v3EndPosition) <= c_fMatchSquareDistance)
                {
                    // The polygon index is or-ed into the tile's base reference. A closed link
                    // passes 0 here, which no include mask of a dtQueryFilter accepts, so later
                    // searches avoid the connection.
                    rNavMesh.setPolyFlags(uBase | dtPolyRef(rCon.poly), GetFlags());
                    ++iCount;
                }
            }
        }
    return iCount;
}
