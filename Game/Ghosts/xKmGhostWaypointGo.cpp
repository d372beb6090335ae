/*
 * Registers two editor markers, draws them and reports their boxes. The waypoint marker derives
 * everything from its initial pose, while the path keeps its points in world coordinates and so
 * must rewrite them whenever it is moved or turned. Both path setters read the old pose first,
 * build a new line from the old points and then copy it over the member.
 */
#include "Game/Ghosts/xKmGhostWaypointGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"

xREGISTER_CLASS(xCKmGhostWaypointGo);
xREGISTER_CLASS(xCKmGhostPathGo);

void xCKmGhostWaypointGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ghost waypoint"_xs).Icon(xIcons::KmGhost);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    {
        auto& rRadius = xMETA_ATTRIBUTE(oClass, 5488401, m_fRadius);
        rRadius.SetUnit(xCUnit::M);
        rRadius.SetMin(0.01f);
    }
    xMETA_ATTRIBUTE(oClass, 5488402, m_fProba).SetMin(0.01f);
}

// The icon and the radius circle are drawn in every case; the facing arrow, half a unit along the
// rotation's forward axis, is added only for a selected or highlighted marker.
void xCKmGhostWaypointGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCPosRotGo::DebugDraw(renderer, info);
    xCVec3 const v3Pos = GetInitialPos();
    renderer.DrawIcon(xCTStr<char>(xIcons::KmGhost), v3Pos, 0.0f, xColors::White);
    renderer.DrawCircleXZ(v3Pos, m_fRadius, xCImDrawOpt());
    if (info.m_bSelected || info.m_bHighlighted)
        renderer.DrawArrow(v3Pos, v3Pos + GetInitialRot().ComputeAt() * 0.5f, 0.3f, info.m_oDrawOpt);
}

// The box is fixed in size and ignores m_fRadius, so a wide waypoint does not get a larger box.
void xCKmGhostWaypointGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_m4Transform.SetOrientation(GetInitialRot());
    box.m_m4Transform.SetTranslation(GetInitialPos());
    box.m_b3Box = xCBox3(xCVec3(-0.2f, -0.2f, -0.2f), xCVec3(0.2f, 0.2f, 0.2f));
}

void xCKmGhostPathGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ghost path"_xs).Icon(xIcons::KmGhost).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 5488501, m_oLine);
}

// A new path starts with three points around the world origin, so that there is a line to draw
// before anyone edits it.
xCKmGhostPathGo::xCKmGhostPathGo()
{
    m_oLine.AddPoint(xCVec3(1.0f, 0.0f, 0.0f));
    m_oLine.AddPoint(xCVec3(0.0f, 0.0f, 1.0f));
    m_oLine.AddPoint(xCVec3(-2.0f, 0.0f, 0.0f));
}

bool xCKmGhostPathGo::Serialize(xISerializer& serializer)
{
    return xCMatrixGo::Serialize(serializer) && m_oLine.Serialize(serializer);
}

void xCKmGhostPathGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCMatrixGo::DebugDraw(renderer, info);
    renderer.DrawLine3d(m_oLine, info.m_oDrawOpt);
}

// The points are already in world coordinates, so the transform stays identity; putting the
// object's pose in it would apply the position twice.
void xCKmGhostPathGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = xCMatrix4::Identity;
    m_oLine.ComputeBoundingBox(box.m_b3Box);
}

xCAxisFreedom xCKmGhostPathGo::GetRotFreedom() const { return xCAxisFreedom::Y; }

// The offset must be taken before the base stores pos, or it would come out as zero and the line
// would stay behind. Going from x = 1 to x = 3 adds 2 to each point's x.
void xCKmGhostPathGo::SetInitialPos(xCVec3 const& pos)
{
    xCVec3 const v3Delta = pos - GetInitialPos();
    xCLine3d oMoved;
    for (xCVec3 const& rPoint : m_oLine.GetPoints())
        oMoved.AddPoint(rPoint + v3Delta);
    m_oLine.CopyFrom(oMoved);
    xCMatrixGo::SetInitialPos(pos);
}

// Each point is taken relative to the position, brought out of the stored rotation and turned by
// rot, so a point on the position stays put. With an identity stored rotation, a half turn about Y
// takes an offset of (1, 0, 0) to (-1, 0, 0).
void xCKmGhostPathGo::SetInitialRot(xCQuaternion const& rot)
{
    xCVec3 const v3Centre = GetInitialPos();
    xCQuaternion const qStored = GetInitialRot();
    xCLine3d oTurned;
    for (xCVec3 const& rPoint : m_oLine.GetPoints())
        oTurned.AddPoint(v3Centre + rot.TransformVector(qStored.InvTransformVector(rPoint - v3Centre)));
    m_oLine.CopyFrom(oTurned);
}
