// The off-mesh-link component: one link of a tiled-mesh object's mesh,
// attached to a game object, with its end points, flags and options as
// editor properties; it adds the link to that mesh or removes it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Navigation/Detour/xDetourOffMeshLink.h"
#include "Common/Navigation/Game/xDetourNavMeshByTilesGo.h"

class xCDetourOffMeshLinkGoCpt : public xCGoComponent
{
    xMETA_CLASS(xCDetourOffMeshLinkGoCpt, xCGoComponent, 0xF3Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 1;

    xCDetourOffMeshLinkGoCpt();
    // A new link with the same points, flags and options, in no mesh.
    xCDetourOffMeshLinkGoCpt(xCDetourOffMeshLinkGoCpt const& other);
    xCDetourOffMeshLinkGoCpt& operator=(xCDetourOffMeshLinkGoCpt const&) = delete;
    // The link leaves its mesh's list (without a rebuild) with itself.
    ~xCDetourOffMeshLinkGoCpt() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    void Ui_Add();
    void Ui_Remove();
    xCVec3 Ui_GetStartPosition() const { return m_pLink->GetStartPosition(); }
    void Ui_SetStartPosition(xCVec3 const& p);
    xCVec3 Ui_GetEndPosition() const { return m_pLink->GetEndPosition(); }
    void Ui_SetEndPosition(xCVec3 const& p);
    // The three options read and write the link's own (stored) fields.
    bool Ui_GetBidirictional() const { return m_pLink->m_bBidirectional; }
    void Ui_SetBidirictional(bool const& b) { m_pLink->m_bBidirectional = b; }
    bool Ui_GetUseRadius() const { return m_pLink->m_bUseRadius; }
    void Ui_SetUseRadius(bool const& b) { m_pLink->m_bUseRadius = b; }
    float Ui_GetRadius() const { return m_pLink->m_fRadius; }
    void Ui_SetRadius(float const& r) { m_pLink->m_fRadius = r; }
    xCDetourFlagSet Ui_GetFlags() const { return m_pLink->m_oFlags; }
    void Ui_SetFlags(xCDetourFlagSet const& flags) { m_pLink->m_oFlags = flags; }
    void SetPositions(xCVec3 const& start, xCVec3 const& end);
    void Open();
    void Close();
    void _Refresh();
    void _RefreshInEditor() { _ReAdd(); }
    void _RefreshInGame() { _ReAdd(); }

    // The mesh of the resolved tiled-mesh object, null else.
    xCDetourNavMeshByTiles* GetMesh() const;
    xCDetourOffMeshLink& GrabLink() { return *m_pLink; }
    xCDetourOffMeshLink const& GetLink() const { return *m_pLink; }

    xCTGoPtrImpl<xCBasicDetourNavMeshByTilesGo> m_pMeshGo;
    xCDetourOffMeshLink* m_pLink;
    bool m_bRefreshInEditor = false;
    bool m_bRefreshInGame = false;

private:
    void _ReAdd();
};
