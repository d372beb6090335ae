// The off-mesh-link object.
#include "Common/Navigation/Game/xDetourOffMeshLinkGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Navigation/Game/xDetourGame.h"

// Places an off-mesh link in the level by way of an embedded link component. The object shifts the
// link's end points when it is moved, and sets it open or closed at game start. The scripted calls
// go straight to the component.
xREGISTER_CLASS(xCBasicDetourOffMeshLinkGo);

void xCBasicDetourOffMeshLinkGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic detour offMesh Link"_xs).Version(1, 0).Icon(xIcons::PathFinding);
    xDetourSetGoMetaClassCategory(meta);
    // The mark of classes offering script methods.
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 0xAF29u, Sc_Open);
    xMETA_METHOD(oClass, 0xAF28u, Sc_Close);
    xMETA_ATTRIBUTE(oClass, 0xAF2Au, m_bOpenAtStart);
}

xCBasicDetourOffMeshLinkGo::xCBasicDetourOffMeshLinkGo() { AddExistingComponent(m_oLinkCpt, xCTStr<char>()); }

bool xCBasicDetourOffMeshLinkGo::Serialize(xISerializer& serializer)
{
    return xCPosRotGo::Serialize(serializer) && serializer.Serialize(m_oLinkCpt, "m_oLinkCpt") &&
           serializer.Serialize(m_bOpenAtStart, "m_bOpenAtStart");
}

void xCBasicDetourOffMeshLinkGo::GameStart()
{
    xCPosRotGo::GameStart();
    m_bOpenAtStart ? m_oLinkCpt.Open() : m_oLinkCpt.Close();
}

void xCBasicDetourOffMeshLinkGo::SetInitialPos(xCVec3 const& pos)
{
    xCDetourOffMeshLink& rLink = m_oLinkCpt.GrabLink();
    // Taken before the base class stores the new position, or the difference would be zero. Moving
    // from x = 2 to x = 5 gives 3, so a start point at x = 1 goes to x = 4 and the link keeps its
    // length and direction.
    xCVec3 const v3Delta = pos - GetInitialPos();
    rLink.SetPositions(rLink.GetStartPosition() + v3Delta, rLink.GetEndPosition() + v3Delta);
    m_oLinkCpt._Refresh();
    xCPosRotGo::SetInitialPos(pos);
}
