// The off-mesh-link object: a placed link that moves its end points with
// itself and that level logic opens and closes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Navigation/Game/xDetourOffMeshLinkGoCpt.h"

class xCBasicDetourOffMeshLinkGo : public xCPosRotGo
{
    xMETA_CLASS(xCBasicDetourOffMeshLinkGo, xCPosRotGo, 0xE75u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicDetourOffMeshLinkGo();
    xCBasicDetourOffMeshLinkGo(xCBasicDetourOffMeshLinkGo const&) = delete;
    xCBasicDetourOffMeshLinkGo& operator=(xCBasicDetourOffMeshLinkGo const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    // The link opens or closes as m_bOpenAtStart says.
    void GameStart() override;
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::None; }
    // Carries both end points along; re-adds the link when it refreshes in game.
    void SetInitialPos(xCVec3 const& pos) override;

    void Sc_Open() { m_oLinkCpt.Open(); }
    void Sc_Close() { m_oLinkCpt.Close(); }

    xCDetourOffMeshLinkGoCpt& GrabLinkCpt() { return m_oLinkCpt; }

    xCDetourOffMeshLinkGoCpt m_oLinkCpt;
    bool m_bOpenAtStart = true;
};
