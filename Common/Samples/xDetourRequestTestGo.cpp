// The path-request test object.
#include "Common/Samples/xDetourRequestTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourGame.h"
#include "Common/Navigation/Game/xDetourNavMeshByTilesGo.h"
#include "Common/Samples/xSamples.h"

#include <recastnavigation/DetourNavMeshQuery.h>

namespace
{
// Zero is allowed and gives a flat box. A NaN component fails its comparison, so it is refused
// like a negative one.
bool IsHalfSize(xCVec3 const& v) { return v.m_fX >= 0.0f && v.m_fY >= 0.0f && v.m_fZ >= 0.0f; }

// Two boxes overlap when their ranges meet on all three axes. The bounds are inclusive: 0 to 1 and
// 1 to 2 count as overlapping, so a search box that just touches a mesh still selects it.
bool Overlaps(xCBox3 const& a, xCBox3 const& b)
{
    return a.m_v3Min.m_fX <= b.m_v3Max.m_fX && b.m_v3Min.m_fX <= a.m_v3Max.m_fX && a.m_v3Min.m_fY <= b.m_v3Max.m_fY &&
           b.m_v3Min.m_fY <= a.m_v3Max.m_fY && a.m_v3Min.m_fZ <= b.m_v3Max.m_fZ && b.m_v3Min.m_fZ <= a.m_v3Max.m_fZ;
}

xCVec3 const c_v3Up(0.0f, 1.0f, 0.0f);

void DrawText(xCImRenderer const& renderer, xCTStr<char> const& text, xCVec3 const& at, xCColor const& color)
{
    renderer.DrawFacing3dText(text, xCTResourcePtr<xCFont>(), at, 1.0f, color);
}
} // namespace

void xCDetourRequestTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour Request test"_xs).Version(1, c_uMinor);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xSamplesSetTestCategory(meta);
    xMETA_METHOD(oClass, 0x00534246u, Sc_Refresh);
}

xCDetourRequestTestGo::xCDetourRequestTestGo()
    : xIScheduleStep(0, "Schedule step"_xs), m_pMeshGo(*this, xSGoPtrContext::eDefault)
{
}

xCDetourRequestTestGo::~xCDetourRequestTestGo()
{
    // The object may still be scheduled if it was never unregistered; leaving first keeps the
    // scheduler from running a destroyed step.
    if (xCScheduler* const pScheduler = GetScheduler())
        pScheduler->RemoveStep(*this);
    m_oPathFollow.Clear();
    m_oRequest.Terminate();
}

// Each minor adds fields at the end, so a file is read up to its own minor and later fields keep
// their values. A minor 3 file, for example, supplies the area costs and the flags but not the
// half sizes. New fields must go last, behind a new minor.
bool xCDetourRequestTestGo::Serialize(xISerializer& serializer)
{
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    // Two floats in the stream no longer have a member. They still have to pass through, or
    // m_bDrawSearchBoxes and what follows would be read from the wrong place.
    float fDropped = 0.0f;
    if (!xCPosRotGo::Serialize(serializer) || !m_v3StartPoint.Serialize(serializer, "m_v3StartPoint") ||
        !m_v3EndPoint.Serialize(serializer, "m_v3EndPoint") || !serializer.Serialize(m_fSpeed, "m_fSpeed") ||
        !m_v3Marker.Serialize(serializer, "m_v3Marker") || !serializer.Serialize(fDropped, nullptr) ||
        !serializer.Serialize(fDropped, nullptr) || !serializer.Serialize(m_bDrawSearchBoxes, "m_bDrawSearchBoxes") ||
        !m_pMeshGo.Serialize(serializer, "m_pMeshGo"))
        return false;
    if (m >= 1 && !serializer.Serialize(m_bDrawStateLabels, "m_bDrawStateLabels"))
        return false;
    // The minor is part of the loop condition, so older files run no iteration. The number of
    // costs is not stored, which makes c_uAreaCount part of the format.
    for (unsigned i = 0; m >= 2 && i < c_uAreaCount; ++i)
        if (!serializer.Serialize(m_afAreaCosts[i], nullptr))
            return false;
    if (m >= 3 && (!m_oIncludeFlags.Serialize(serializer, "m_oIncludeFlags") ||
                   !m_oExcludeFlags.Serialize(serializer, "m_oExcludeFlags")))
        return false;
    if (m >= 4 && (!m_v3StartHalfSize.Serialize(serializer, "m_v3StartHalfSize") ||
                   !m_v3EndHalfSize.Serialize(serializer, "m_v3EndHalfSize")))
        return false;
    if (m >= 5 && !serializer.Serialize(m_bDrawPathPolys, "m_bDrawPathPolys"))
        return false;
    if (m >= 6 && (!serializer.Serialize(m_bShowFirstPoly, "m_bShowFirstPoly") ||
                   !serializer.Serialize(m_bShowLastPoly, "m_bShowLastPoly")))
        return false;
    if (m >= 7 && (!serializer.Serialize(m_bDetailedDraw, "m_bDetailedDraw") ||
                   !serializer.Serialize(m_bPathOnPolyHeights, "m_bPathOnPolyHeights")))
        return false;
    // A file below minor 8 ends before this field and counts as a success.
    return m < 8 || serializer.Serialize(m_bStartFromMarker, "m_bStartFromMarker");
}

void xCDetourRequestTestGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    // The step joins the main scheduler on registration, not at game start, so the marker can move
    // without a running game. The check on GetScheduler() keeps a step that is already held from
    // being added twice.
    if (xCMainScheduler* const pMain = xCMainScheduler::GetInstance())
        if (!GetScheduler())
            pMain->AddStep(*this);
    m_pMeshGo._TryToResolve();
}

void xCDetourRequestTestGo::OnPostGameRegister()
{
    xCPosRotGo::OnPostGameRegister();
    m_pMeshGo.SceneChanged();
}

void xCDetourRequestTestGo::OnGameUnregister()
{
    xCPosRotGo::OnGameUnregister();
    if (xCScheduler* const pScheduler = GetScheduler())
        pScheduler->RemoveStep(*this);
    if (m_oPathFollow.HasFoundPath())
        m_oPathFollow.Clear();
    m_pMeshGo.Unresolve();
}

// Moves both path ends along with the object. Going from (0, 0, 0) to (5, 0, 0) takes a start
// point of (1, 0, 0) to (6, 0, 0).
void xCDetourRequestTestGo::SetInitialPos(xCVec3 const& pos)
{
    xCVec3 const v3Delta = pos - m_v3InitialPosCopy;
    m_v3StartPoint += v3Delta;
    m_v3EndPoint += v3Delta;
    // The copy has to follow each move, or the next difference would include this one again.
    m_v3InitialPosCopy = pos;
    Refresh();
}

// Picks the mesh to query: the resolved mesh object if there is one, else the first mesh in the
// scene world's list whose bounds meet the start point's search box. The end point plays no part
// in the choice. Returns null without a scene context or a matching mesh.
xCDetourNavMeshByTiles* xCDetourRequestTestGo::_FindNavMesh() const
{
    if (xCBasicDetourNavMeshByTilesGo* const pGo = m_pMeshGo.GetResolved())
        return &pGo->GrabNavMesh();
    xCDetourSceneContext* const pContext = xDetourFindSceneContext(GetScene());
    if (!pContext)
        return nullptr;
    xCVec3 const v3Start = TransformInitialPosition(m_v3StartPoint);
    // A start of (10, 0, 10) with half size (1, 2, 1) searches (9, -2, 9) to (11, 2, 11).
    xCBox3 const b3Search(v3Start - m_v3StartHalfSize, v3Start + m_v3StartHalfSize);
    for (xCDetourNavMeshByTiles const& rMesh : pContext->GetWorld().GetNavMeshes())
        if (Overlaps(rMesh.m_b3WorldBounds, b3Search))
            // The world lists its meshes as constant; the request queries one.
            return const_cast<xCDetourNavMeshByTiles*>(&rMesh);
    return nullptr;
}

// Drops the current path and asks for a new one from the present settings. The setters call it
// after each change, so an edit shows at once. It stops early, leaving no path to follow, when
// there is no mesh, the mesh has no built grid or the request cannot be initialized.
void xCDetourRequestTestGo::Refresh()
{
    // The old path may belong to other points or another mesh, so request and follower are both
    // reset before the mesh is chosen again.
    if (m_oRequest.GetState() != xSDetourRequestState::NotAvailable)
    {
        m_oRequest.Terminate();
        m_oPathFollow.Clear();
    }
    xCVec3 const v3Start = TransformInitialPosition(m_v3StartPoint), v3End = TransformInitialPosition(m_v3EndPoint);
    xCDetourNavMeshByTiles* const pMesh = _FindNavMesh();
    if (!pMesh)
        return;
    if (!pMesh->m_bGridBuilt)
    {
        m_oRequest.Terminate();
        return;
    }
    if (m_oRequest.GetState() == xSDetourRequestState::NotAvailable)
        m_oRequest.Initialize(*pMesh);
    // The result of Initialize is read from the state: still not available means there is nothing
    // to query.
    if (m_oRequest.GetState() == xSDetourRequestState::NotAvailable)
        return;
    xCDetourRequestProfile oProfile;
    oProfile.SetStartPolyExtent(m_v3StartHalfSize);
    oProfile.SetEndPolyExtent(m_v3EndHalfSize);
    // By Detour's filter rule a polygon is usable when it shares a bit with the include flags and
    // none with the exclude flags. With include 3 and exclude 2, a polygon flagged 1 passes and
    // one flagged 3 does not.
    oProfile.GetFilter().setIncludeFlags(m_oIncludeFlags.GetFlags());
    oProfile.GetFilter().setExcludeFlags(m_oExcludeFlags.GetFlags());
    // Detour multiplies travelled distance by the area's cost, so a cost of 2 makes one unit count
    // as two and favours detours through cheaper areas.
    for (unsigned i = 0; i < c_uAreaCount; ++i)
        oProfile.SetCostArea(i, m_afAreaCosts[i]);
    // Starting from the marker lets a path be replanned from where the follower stands. If it
    // equals the start point, the ordinary start is used.
    xCVec3 const v3First =
        m_bStartFromMarker && m_v3Marker != m_v3StartPoint ? TransformInitialPosition(m_v3Marker) : v3Start;
    // The follower is set up only on success; StepRun does nothing until it has a path.
    if (m_oRequest.FindPath(v3First, v3End, oProfile, m_bPathOnPolyHeights))
        m_oPathFollow.Initialize(m_oRequest);
}

void xCDetourRequestTestGo::StepRun(xSTime const& time)
{
    if (!m_oPathFollow.HasFoundPath())
        return;
    // Distance is speed times elapsed seconds: speed 2 over 0.5 s advances 1 unit.
    m_oPathFollow.Move(m_fSpeed * time.m_fDelta);
    // The rewind comes before the marker is computed, so the step that reaches the end already
    // shows the marker back at the start and the walk loops.
    if (m_oPathFollow.IsAtEnd())
        m_oPathFollow.MoveBackToStart();
    m_v3Marker = m_oPathFollow.ComputePosition(0.0f);
}

void xCDetourRequestTestGo::Ui_SetStartPos(xCVec3 const& pos)
{
    m_v3StartPoint = pos;
    Refresh();
}

void xCDetourRequestTestGo::Ui_SetEndPos(xCVec3 const& pos)
{
    m_v3EndPoint = pos;
    Refresh();
}

void xCDetourRequestTestGo::Ui_SetExtendMaxStartPoint(xCVec3 const& halfSize)
{
    // A refused size leaves the old one in force and does not restart the request.
    if (!IsHalfSize(halfSize))
        return;
    m_v3StartHalfSize = halfSize;
    Refresh();
}

void xCDetourRequestTestGo::Ui_SetExtendMaxEndPoint(xCVec3 const& halfSize)
{
    if (!IsHalfSize(halfSize))
        return;
    m_v3EndHalfSize = halfSize;
    Refresh();
}

// Both points are exchanged before the single Refresh, so no path is searched with start and end
// equal. The half sizes are not exchanged and stay with their own end.
void xCDetourRequestTestGo::Ui_InvertedStartEndPos()
{
    xCVec3 const v3Start = m_v3StartPoint;
    m_v3StartPoint = m_v3EndPoint;
    m_v3EndPoint = v3Start;
    Refresh();
}

unsigned xCDetourRequestTestGo::Ui_GetSegmentMaxLength() const
{
    // Five points make four segments. Without the test for zero, the unsigned subtraction would
    // wrap round to a huge number.
    unsigned const uPoints = m_oRequest.GetPointCount();
    return uPoints ? uPoints - 1 : 0;
}

void xCDetourRequestTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCPosRotGo::DebugDraw(renderer, info);
    unsigned const uState = m_oRequest.GetState();
    xCColor const oState = xSDetourRequestState::GetColor(uState);
    // The arrow points down at the marker, from two units above it to one.
    renderer.DrawArrow(m_v3Marker + c_v3Up * 2.0f, m_v3Marker + c_v3Up, 0.3f, xCImDrawOpt(xColors::Red));
    xCVec3 const v3Pos = GetPos();
    if (m_bDrawStateLabels)
    {
        xCTStr<char> const sLabel(xSDetourRequestState::GetLabel(uState));
        DrawText(renderer, sLabel, m_v3Marker + c_v3Up * 3.0f, oState);
        DrawText(renderer, sLabel, v3Pos + m_v3StartPoint + c_v3Up, oState);
        DrawText(renderer, sLabel, v3Pos + m_v3EndPoint + c_v3Up, oState);
    }
    // Until the request has points, a straight arrow in the state's colour stands in for the path,
    // so a failed or unfinished request remains visible.
    if (m_oRequest.GetPointCount() == 0)
        renderer.DrawArrow(m_v3StartPoint, m_v3EndPoint, 1.0f, xCImDrawOpt(oState));
    else
        m_oRequest.DebugDraw(renderer, info, m_bDetailedDraw);
    renderer.DrawSphere(m_v3StartPoint, 0.25f, xCImDrawOpt(xColors::White));
    renderer.DrawSphere(m_v3EndPoint, 0.25f, xCImDrawOpt(xColors::Blue));
    renderer.DrawSphere(m_v3Marker, 0.25f, xCImDrawOpt(xColors::Red));
    if (m_bDrawSearchBoxes)
    {
        renderer.DrawAABox(m_v3StartPoint - m_v3StartHalfSize, m_v3StartPoint + m_v3StartHalfSize,
                           xCImDrawOpt(xColors::Yellow));
        renderer.DrawAABox(m_v3EndPoint - m_v3EndHalfSize, m_v3EndPoint + m_v3EndHalfSize,
                           xCImDrawOpt(xColors::Yellow));
    }
    // What follows needs the mesh, because the corridor holds polygon references that only a mesh
    // can draw or decode.
    xCDetourNavMeshByTiles const* const pMesh = _FindNavMesh();
    if (!pMesh)
        return;
    xCTVector<unsigned int> const& rCorridor = m_oRequest.GetCorridor();
    // Alternating colours, yellow for even indices and cyan for odd, keep neighbouring polygons
    // apart.
    if (m_bDrawPathPolys)
        for (unsigned i = 0; i < rCorridor.GetCount(); ++i)
            pMesh->DrawPoly(renderer, xCImDrawOpt(i % 2 ? xColors::Cyan : xColors::Yellow), rCorridor[i], false);
    // The last polygon is taken at count minus one below, which an empty corridor would wrap to an
    // invalid index.
    if (m_oRequest.GetPointCount() == 0 || rCorridor.IsEmpty())
        return;
    // Stacks three lines at two, three and four units above the point: the raw reference, then the
    // tile and polygon indices decoded from it. The salt is decoded too, as the call returns it,
    // but not shown.
    auto const ShowPoly = [&](unsigned polyRef, xCVec3 const& at) {
        xCTString<char> sRef, sTile, sPoly;
        xStringBlindFormat(sRef, "{0}", polyRef);
        DrawText(renderer, sRef, at + c_v3Up * 2.0f, xColors::Red);
        unsigned uSalt = 0, uTile = 0, uPoly = 0;
        pMesh->DecodePolyRef(polyRef, uSalt, uTile, uPoly);
        xStringBlindFormat(sTile, "Tile Index: {0}", uTile);
        DrawText(renderer, sTile, at + c_v3Up * 3.0f, xColors::Red);
        xStringBlindFormat(sPoly, "Poly Index in tile : {0}", uPoly);
        DrawText(renderer, sPoly, at + c_v3Up * 4.0f, xColors::Red);
    };
    if (m_bShowFirstPoly)
        ShowPoly(rCorridor[0], v3Pos + m_v3StartPoint);
    // In a corridor of one polygon this is the same reference as the first, shown at the other
    // end.
    if (m_bShowLastPoly)
        ShowPoly(rCorridor[rCorridor.GetCount() - 1], v3Pos + m_v3EndPoint);
}
