// The off-mesh-link component: its properties, stored form and refresh.
#include "Common/Navigation/Game/xDetourOffMeshLinkGoCpt.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Game/xDetourGame.h"

// Owns one off-mesh link and connects it to the tiled mesh of another object, which it refers to
// by name. Registration resolves the reference, and until then GetMesh gives null and adding,
// removing and drawing do nothing. Position edits are written to the link first and reach the mesh
// by taking the link out and adding it again, when m_bRefreshInGame allows it. Opening and closing
// only reapply flags to the tiles.
xREGISTER_CLASS(xCDetourOffMeshLinkGoCpt);

namespace
{
constexpr char const* c_szTag = "DetourOffMeshLinkCpt";

// The default link is 2 metres long, from x = -1 to x = 1. It also serves as the replacement when
// a load brings no usable link.
xCDetourOffMeshLink* NewLink()
{
    xCDetourOffMeshLink* const pLink = new xCDetourOffMeshLink();
    pLink->SetPositions(xCVec3(-1.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f));
    return pLink;
}
} // namespace

void xCDetourOffMeshLinkGoCpt::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour offMesh link component"_xs).Version(1, c_uMinor).Icon(xIcons::PathFinding);
    xDetourSetGoMetaClassCategory(meta);
    xMETA_METHOD(oClass, 0xE41D602u, Ui_Add).SetLabel("Add"_xs);
    xMETA_METHOD(oClass, 0xE41D603u, Ui_Remove).SetLabel("Remove"_xs);
    xMETA_ATTRIBUTE(oClass, 0xE41D604u, m_pMeshGo).SetLabel("Detour nav mesh"_xs);
    auto& rStart = xMETA_PROPERTY(oClass, 0xE41D605u, Ui_GetStartPosition, Ui_SetStartPosition);
    rStart.SetLabel("Start position"_xs);
    rStart.SetUnit(xCUnit::M);
    auto& rEnd = xMETA_PROPERTY(oClass, 0xE41D606u, Ui_GetEndPosition, Ui_SetEndPosition);
    rEnd.SetLabel("End position"_xs);
    rEnd.SetUnit(xCUnit::M);
    xMETA_PROPERTY(oClass, 0xE41D607u, Ui_GetBidirictional, Ui_SetBidirictional);
    xMETA_PROPERTY(oClass, 0xE41D608u, Ui_GetUseRadius, Ui_SetUseRadius);
    auto& rRadius = xMETA_PROPERTY(oClass, 0xE41D609u, Ui_GetRadius, Ui_SetRadius);
    rRadius.SetUnit(xCUnit::M);
    rRadius.SetMin(0.0f);
    xMETA_ATTRIBUTE(oClass, 0xE41D60Au, m_bRefreshInEditor).SetLabel("Refresh In Editor"_xs);
    xMETA_ATTRIBUTE(oClass, 0xE41D60Bu, m_bRefreshInGame).SetLabel("Refresh In Game"_xs);
    xMETA_PROPERTY(oClass, 0xE41D60Cu, Ui_GetFlags, Ui_SetFlags);
}

xCDetourOffMeshLinkGoCpt::xCDetourOffMeshLinkGoCpt() : m_pMeshGo(*this, xSGoPtrContext::eDefault), m_pLink(NewLink()) {}

// Each component deletes its link, so the copy makes its own instead of sharing the pointer. The
// mesh reference is bound to the new component and takes over only the target's name, to be
// resolved at registration.
xCDetourOffMeshLinkGoCpt::xCDetourOffMeshLinkGoCpt(xCDetourOffMeshLinkGoCpt const& other)
    : xCGoComponent(other), m_pMeshGo(*this, xSGoPtrContext::eDefault), m_pLink(NewLink()),
      m_bRefreshInEditor(other.m_bRefreshInEditor), m_bRefreshInGame(other.m_bRefreshInGame)
{
    m_pMeshGo.SetTargetName(other.m_pMeshGo.GetTargetName());
    xCDetourOffMeshLink const& rFrom = *other.m_pLink;
    // Copied field by field. Whether the other link is in a mesh is not carried over.
    m_pLink->SetPositions(rFrom.GetStartPosition(), rFrom.GetEndPosition());
    m_pLink->m_fRadius = rFrom.m_fRadius;
    m_pLink->m_bUseRadius = rFrom.m_bUseRadius;
    m_pLink->m_bBidirectional = rFrom.m_bBidirectional;
    m_pLink->m_oFlags = rFrom.m_oFlags;
}

xCDetourOffMeshLinkGoCpt::~xCDetourOffMeshLinkGoCpt() { delete m_pLink; }

bool xCDetourOffMeshLinkGoCpt::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt16 const m = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCGoComponent::Serialize(serializer) || !m_pMeshGo.Serialize(serializer, "m_pMeshGo"))
        return false;
    if (bSaving)
    {
        xISerializable* pObject = m_pLink;
        if (!serializer.Serialize(pObject, "m_pLink"))
            return false;
    }
    else
    {
        // The old link goes first. Every path below sets the pointer again before returning, since
        // the other methods use it without a check.
        delete m_pLink;
        m_pLink = nullptr;
        xISerializable* pObject = nullptr;
        bool const bRead = serializer.Serialize(pObject, "m_pLink");
        // As the owner will delete the link, it is taken from the serializer first. An object of
        // another class is destroyed through its metaclass.
        if (pObject && serializer.TakeLoadedObject(*pObject))
        {
            m_pLink = dynamic_cast<xCDetourOffMeshLink*>(pObject);
            if (!m_pLink)
                pObject->GetMetaClass()->DestroyObject(pObject);
        }
        if (!m_pLink)
        {
            if (bRead)
                xLog(xSLogLevel::Error, c_szTag, "An off-mesh-link component without its link");
            // The load still fails, but the component keeps a link it can work with.
            m_pLink = NewLink();
            return false;
        }
        if (!bRead)
            return false;
    }
    // Data of minor version 0 ends here, and both refresh flags keep their values.
    return m < 1 || (serializer.Serialize(m_bRefreshInEditor, "m_bRefreshInEditor") &&
                     serializer.Serialize(m_bRefreshInGame, "m_bRefreshInGame"));
}

xCDetourNavMeshByTiles* xCDetourOffMeshLinkGoCpt::GetMesh() const
{
    xCBasicDetourNavMeshByTilesGo* const pGo = m_pMeshGo.GetResolved();
    return pGo ? &pGo->GrabNavMesh() : nullptr;
}

void xCDetourOffMeshLinkGoCpt::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_pMeshGo._TryToResolve();
    // An empty reference is allowed and stays silent. Only a name that leads to no object is
    // reported.
    if (!m_pMeshGo.IsResolved() && m_pMeshGo.IsNotEmpty())
        xLog(xSLogLevel::Warn, c_szTag, "Off-mesh link: mesh object '%s' not found",
             xCTString<char>(m_pMeshGo.GetGoNameOnly()).Sz());
}

void xCDetourOffMeshLinkGoCpt::OnGameUnregister()
{
    // From here on GetMesh finds nothing, so a later refresh leaves the mesh alone.
    m_pMeshGo.Unresolve();
    xCGoComponent::OnGameUnregister();
}

void xCDetourOffMeshLinkGoCpt::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    if (xCDetourNavMeshByTiles const* const pMesh = GetMesh(); pMesh && m_pLink)
        m_pLink->DebugDraw(renderer, *pMesh);
}

void xCDetourOffMeshLinkGoCpt::Ui_Add()
{
    // The check keeps a link from being added twice. Ui_Remove has the opposite one.
    if (xCDetourNavMeshByTiles* const pMesh = GetMesh(); pMesh && !m_pLink->IsAddedToMesh())
        m_pLink->AddToMesh(*pMesh);
}

void xCDetourOffMeshLinkGoCpt::Ui_Remove()
{
    if (GetMesh() && m_pLink->IsAddedToMesh())
        m_pLink->RemoveFromMesh();
}

void xCDetourOffMeshLinkGoCpt::Ui_SetStartPosition(xCVec3 const& p)
{
    // The link must hold the new position before the refresh, which adds it to the mesh with the
    // values it has then.
    m_pLink->Ui_SetStartPosition(p);
    _Refresh();
}

void xCDetourOffMeshLinkGoCpt::Ui_SetEndPosition(xCVec3 const& p)
{
    m_pLink->Ui_SetEndPosition(p);
    _Refresh();
}

void xCDetourOffMeshLinkGoCpt::SetPositions(xCVec3 const& start, xCVec3 const& end)
{
    m_pLink->SetPositions(start, end);
    _Refresh();
}

void xCDetourOffMeshLinkGoCpt::Open()
{
    // The flag is set before the tiles are updated from it. The link is not added again, so this
    // works whatever m_bRefreshInGame says.
    m_pLink->m_bOpen = true;
    m_pLink->ApplyFlagsToTiles();
}

void xCDetourOffMeshLinkGoCpt::Close()
{
    m_pLink->m_bOpen = false;
    m_pLink->ApplyFlagsToTiles();
}

void xCDetourOffMeshLinkGoCpt::_Refresh()
{
    // With the flag off, the new positions stay in the link and the mesh is not updated here.
    if (m_bRefreshInGame)
        _ReAdd();
}

void xCDetourOffMeshLinkGoCpt::_ReAdd()
{
    xCDetourNavMeshByTiles* const pMesh = GetMesh();
    if (!pMesh)
        return;
    // A link already in the mesh has to come out before it goes in with its new end points. One
    // that was not in the mesh is simply added, so a refresh can also be what first puts it there.
    if (m_pLink->IsAddedToMesh())
        m_pLink->RemoveFromMesh();
    m_pLink->AddToMesh(*pMesh);
}
