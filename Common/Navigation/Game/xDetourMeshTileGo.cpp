// The tile object: linking, insertion after registration, its name and box,
// and the editor's tile operations.
#include "Common/Navigation/Game/xDetourMeshTileGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Game/xDetourGame.h"

// Keeps one navigation tile as a game object of its own, tied by reference to the object that
// holds the mesh. Registration resolves the reference and links the tile, post-registration
// inserts a built tile, and unregistration removes and unlinks it again. The mesh linked at
// registration is remembered apart from the reference, so that teardown works on the same mesh.
// The editor operations forward to the tile and act on the mesh only while the reference is
// resolved.
xREGISTER_CLASS(xCBasicDetourMeshTileGo);

namespace
{
constexpr char const* c_szTag = "DetourMeshTileGo";
}

void xCBasicDetourMeshTileGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour tile"_xs).Version(1, c_uMinor).Icon(xIcons::PathFinding);
    xDetourSetGoMetaClassCategory(meta);
}

xCBasicDetourMeshTileGo::xCBasicDetourMeshTileGo() : m_pNavMeshGo(*this, xSGoPtrContext::eDefault) {}

xCBasicDetourMeshTileGo::~xCBasicDetourMeshTileGo()
{
    // The owner check limits this to a tile that still belongs to the remembered mesh. After a
    // normal unregistration the pointer is null and nothing happens.
    if (m_pLinkedMesh && m_oTile.GetOwner() == m_pLinkedMesh)
    {
        if (m_oTile.IsInserted())
            m_oTile.RemoveFromNavMesh(*m_pLinkedMesh);
        m_oTile.UnlinkTile(*m_pLinkedMesh);
    }
}

bool xCBasicDetourMeshTileGo::Serialize(xISerializer& serializer)
{
    return xCPosRotGo::Serialize(serializer) && m_pNavMeshGo.Serialize(serializer, "m_pNavMeshGo") &&
           serializer.Serialize(m_oTile, "m_oTile");
}

xCDetourNavMeshByTiles* xCBasicDetourMeshTileGo::GetMesh() const
{
    // Only reads an already resolved reference and never resolves one itself, so the result is
    // null until OnGameRegister has succeeded.
    xCBasicDetourNavMeshByTilesGo* const pGo = m_pNavMeshGo.GetResolved();
    return pGo ? &pGo->GrabNavMesh() : nullptr;
}

void xCBasicDetourMeshTileGo::BuildShortName(xCTString<char>& name) const
{
    xCBasicDetourNavMeshByTilesGo* const pGo = m_pNavMeshGo.GetResolved();
    if (!pGo)
        return;
    // The text is built apart and assigned at the end; without a mesh object the given name stays
    // unchanged. Column 3, row 5 and generation 2 end in "Tile 3.5  v2".
    xCTString<char> sName;
    xStringBlindFormat(sName, "{0} Tile {1}.{2}  v{3}", pGo->GetGoName(), m_oTile.GetIndex().m_iX,
                       m_oTile.GetIndex().m_iY, m_oTile.m_iBuildGeneration);
    name = sName;
}

void xCBasicDetourMeshTileGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    // The reference must be resolved before GetMesh is asked, or the tile would stay unlinked.
    m_pNavMeshGo._TryToResolve();
    if (xCDetourNavMeshByTiles* const pMesh = GetMesh())
    {
        m_oTile.LinkTile(*pMesh);
        m_pLinkedMesh = pMesh;
    }
}

void xCBasicDetourMeshTileGo::InsertTile()
{
    xCDetourNavMeshByTiles* const pMesh = GetMesh();
    if (!pMesh || !m_oTile.IsBuilt() || m_oTile.m_bInNavMeshCopy)
        return;
    // An inserted flag that is already set does not describe this mesh yet, so it is cleared
    // before the actual insertion.
    m_oTile.m_bInserted = false;
    m_oTile.InsertInNavMesh(*pMesh);
}

void xCBasicDetourMeshTileGo::OnPostGameRegister()
{
    xCPosRotGo::OnPostGameRegister();
    if (GetMesh())
        InsertTile();
    else if (m_pNavMeshGo.IsNotEmpty())
    {
        xCTString<char> sText;
        xStringBlindFormat(sText, "xCBasicDetourMeshTileGo::OnPostGameRegister MESH Not found '{0}'",
                           xCTString<char>(m_pNavMeshGo.GetGoNameOnly()));
        xLog(xSLogLevel::Warn, c_szTag, "%s", sText.Sz());
    }
}

void xCBasicDetourMeshTileGo::OnGameUnregister()
{
    xCPosRotGo::OnGameUnregister();
    // Uses the remembered mesh rather than GetMesh, as the reference may have changed since
    // linking. Removal comes before unlinking, and clearing the pointer keeps the destructor from
    // repeating both.
    if (xCDetourNavMeshByTiles* const pMesh = m_pLinkedMesh)
    {
        if (m_oTile.IsInserted())
            m_oTile.RemoveFromNavMesh(*pMesh);
        m_oTile.UnlinkTile(*pMesh);
    }
    m_pLinkedMesh = nullptr;
    m_pNavMeshGo.Unresolve();
    ClearGoName();
}

void xCBasicDetourMeshTileGo::GetWorldOBox(xCOBox3& box) const
{
    xCDetourNavMeshByTiles const* const pMesh = GetMesh();
    if (!pMesh)
        return;
    rcConfig const& c = pMesh->GetConfig().GetRcConfig();
    // A tile's side is its cell count times the cell size: 64 cells of 0.5 give 32. With bmin[0]
    // at -100, column 2 spans -36 to -4. The index's Y runs along world Z, and the height is that
    // of the whole mesh.
    float const s = float(c.tileSize) * c.cs;
    float const fX = float(m_oTile.GetIndex().m_iX), fY = float(m_oTile.GetIndex().m_iY);
    box.m_b3Box = xCBox3(xCVec3(c.bmin[0] + s * fX, c.bmin[1], c.bmin[2] + s * fY),
                         xCVec3(c.bmin[0] + s * (fX + 1.0f), c.bmax[1], c.bmin[2] + s * (fY + 1.0f)));
}

xCAxisFreedom xCBasicDetourMeshTileGo::GetPosFreedom() const
{
    // A built tile is locked in place, because its data was made for one spot in the grid.
    return m_oTile.IsBuilt() ? xCAxisFreedom::None : xCAxisFreedom::All;
}

bool xCBasicDetourMeshTileGo::VerifyPolyMax(int& max, int& count) const
{
    xCDetourNavMeshByTiles const* const pMesh = GetMesh();
    if (!pMesh)
        return false;
    // True means over the limit: 101 polygons against 100 gives true, 100 against 100 false.
    // Without a mesh both outputs stay untouched.
    max = pMesh->m_iMaxPolysPerTile;
    count = m_oTile.GetPolyNumber();
    return max < count;
}

void xCBasicDetourMeshTileGo::Ui_BuildTile()
{
    // Building does not insert the tile; that is a separate operation. Without a mesh only the
    // built flag is cleared.
    if (xCDetourNavMeshByTiles* const pMesh = GetMesh())
        m_oTile.BuildTile(*pMesh, xCDetourNavMeshBuildInfo());
    else
        m_oTile.m_bBuilt = false;
}

void xCBasicDetourMeshTileGo::Ui_DestroyTile()
{
    if (xCDetourNavMeshByTiles* const pMesh = GetMesh())
        m_oTile.DestroyTile(*pMesh);
}

void xCBasicDetourMeshTileGo::Ui_InsertTile()
{
    if (xCDetourNavMeshByTiles* const pMesh = GetMesh())
        m_oTile.InsertInNavMesh(*pMesh);
}

void xCBasicDetourMeshTileGo::Ui_RemoveTile()
{
    if (xCDetourNavMeshByTiles* const pMesh = GetMesh())
        m_oTile.RemoveFromNavMesh(*pMesh);
}

xCInt2 xCBasicDetourMeshTileGo::Ui_GetGridMaxInTile() const
{
    xCDetourNavMeshByTiles const* const pMesh = GetMesh();
    // These are tile counts along each axis, with (0, 0) standing for no mesh.
    return pMesh ? xCInt2(pMesh->m_iTilesCountX, pMesh->m_iTilesCountY) : xCInt2(0, 0);
}
