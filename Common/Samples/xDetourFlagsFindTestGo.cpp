// The navigation-flags test object.
#include "Common/Samples/xDetourFlagsFindTestGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Common/Navigation/Detour/xDetourNavDebugDraw.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourGame.h"
#include "Common/Navigation/Game/xDetourNavMeshByTilesGo.h"
#include "Common/Samples/xSamples.h"

#include <cmath>

namespace
{
using xTStep = xCTArrayScheduleStep<xCDetourFlagsFindTestGo, &xCDetourFlagsFindTestGo::_GameUpdate>;
// Bits 0 to 5 have a label to print. BuildFlagsText ignores higher bits, so a value of 0x40 alone
// reads "none". The mask 0x3F in DebugDraw covers the same six bits.
constexpr unsigned c_uFlagCount = 6;
} // namespace

void xCDetourFlagsFindTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour flags find tester"_xs).Version(1, c_uMinor).Icon(xIcons::PathFinding);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x00D2A18Du, m_pMeshGo).SetLabel("NavMesh"_xs);
    auto& rHalfExtent = xMETA_ATTRIBUTE(oClass, 0x00D2A190u, m_v3HalfExtent);
    rHalfExtent.SetLabel("Radius"_xs);
    rHalfExtent.SetUnit(xCUnit::M);
    auto& rFlags = xMETA_ATTRIBUTE(oClass, 0x00D2A18Fu, m_u8Flags);
    rFlags.SetLabel("Flags"_xs);
    // _Refresh overwrites the flags with what it finds, so an edited value would not last.
    rFlags.SetReadOnly(true);
    xMETA_ATTRIBUTE(oClass, 0x00D2A18Eu, m_bWDrawPolyWireframe);
    xMETA_GETTER_PROPERTY(oClass, 0x0B9479FAu, Ui_GetPolyRef);
}

xCDetourFlagsFindTestGo::xCDetourFlagsFindTestGo() : m_pMeshGo(*this, xSGoPtrContext::eDefault) {}

xCDetourFlagsFindTestGo::~xCDetourFlagsFindTestGo()
{
    // A step still registered refers to this object, so it has to leave the scheduler before the
    // object goes.
    if (m_bInStep)
        GameStop();
}

// The minor decides which fields the stream holds, and their order is the file format. The clamp
// comes last so that it covers both layouts of the half extent: (-2, 1, 3) becomes (0, 1, 3), and
// fmax also turns a NaN component into 0.
bool xCDetourFlagsFindTestGo::Serialize(xISerializer& serializer)
{
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    if (!xCPosRotGo::Serialize(serializer) || !m_pMeshGo.Serialize(serializer, "m_pMeshGo") ||
        !serializer.Serialize(m_u8Flags, "m_u8Flags"))
        return false;
    if (m >= 1)
    {
        if (!m_v3HalfExtent.Serialize(serializer, "m_v3HalfExtent"))
            return false;
    }
    else
    {
        // A stored radius of 2.5 becomes the half extent (2.5, 2.5, 2.5), a cube of side 5.
        float fRadius = 1.0f;
        if (!serializer.Serialize(fRadius, nullptr))
            return false;
        m_v3HalfExtent = xCVec3(fRadius, fRadius, fRadius);
    }
    // Files older than minor 2 do not hold this field, so reading it would consume bytes that
    // belong to whatever follows. The wireframe then keeps its value, true by default.
    if (m >= 2 && !serializer.Serialize(m_bWDrawPolyWireframe, "m_bWDrawPolyWireframe"))
        return false;
    // A half extent is never negative.
    m_v3HalfExtent = xCVec3(std::fmax(m_v3HalfExtent.m_fX, 0.0f), std::fmax(m_v3HalfExtent.m_fY, 0.0f),
                            std::fmax(m_v3HalfExtent.m_fZ, 0.0f));
    return true;
}

void xCDetourFlagsFindTestGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    m_pMeshGo._TryToResolve();
}

void xCDetourFlagsFindTestGo::OnGameUnregister()
{
    // Undoes OnGameRegister in reverse, letting go of the mesh object before the base class
    // unregisters.
    m_pMeshGo.Unresolve();
    xCPosRotGo::OnGameUnregister();
}

void xCDetourFlagsFindTestGo::GameStart()
{
    xCPosRotGo::GameStart();
    // This first search gives DebugDraw a result before the scheduler has run the step once.
    _Refresh();
    // With no scene there is no scheduler to join; m_bInStep stays false and GameStop skips the
    // removal.
    if (xCGameScene* const pScene = GetScene())
    {
        xTStep::RegisterToSchedulerT<xTStep>(pScene->GrabScheduler(), *this, xCTStr<char>(), c_iStepPriority,
                                             c_uStepId, false);
        m_bInStep = true;
    }
}

void xCDetourFlagsFindTestGo::GameStop()
{
    // Removal passes the same priority and id as the registration in GameStart. The flag is
    // cleared afterwards, so a second stop, or the destructor after a stop, does not try to remove
    // the step again.
    if (m_bInStep)
        if (xCGameScene* const pScene = GetScene())
            xTStep::UnregisterFromScheduler(pScene->GrabScheduler(), *this, c_iStepPriority, c_uStepId, false);
    m_bInStep = false;
    xCPosRotGo::GameStop();
}

void xCDetourFlagsFindTestGo::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    _Refresh();
}

void xCDetourFlagsFindTestGo::SetPos(xCVec3 const& pos)
{
    xCPosRotGo::SetPos(pos);
    _Refresh();
}

void xCDetourFlagsFindTestGo::GetWorldOBox(xCOBox3& box) const
{
    xCPosRotGo::GetWorldOBox(box);
    box.m_m4Transform.SetTranslation(GetPos());
    // Only the base box's centre is kept; its size is replaced. A centre of (0, 1, 0) with half
    // extent (1, 1, 1) gives (-1, 0, -1) to (1, 2, 1).
    xCVec3 const c = box.m_b3Box.GetCenter();
    box.m_b3Box = xCBox3(c - m_v3HalfExtent, c + m_v3HalfExtent);
}

// Searches the box around GetPos() and stores the flags, the polygon reference and whether both
// were found. A resolved m_pMeshGo takes precedence: its answer stands even when it finds nothing,
// and the scene's own navigation world is asked only when there is no such object.
void xCDetourFlagsFindTestGo::_Refresh()
{
    xCVec3 const v3Pos = GetPos();
    if (xCBasicDetourNavMeshByTilesGo* const pGo = m_pMeshGo.GetResolved())
    {
        xCDetourNavMeshByTiles const& rMesh = pGo->GetNavMesh();
        // Clearing first keeps the flags of an earlier polygon from surviving a failed search.
        m_u8Flags = 0;
        // The order matters: flags are looked up only once m_uPolyRef has been set by a successful
        // position search.
        m_bFound = rMesh.FindPolyRefFromPosition(v3Pos, m_v3HalfExtent, m_uPolyRef) &&
                   rMesh.FindFlagsFromPolyRef(m_uPolyRef, m_u8Flags);
        return;
    }
    if (xCDetourSceneContext* const pContext = xDetourFindSceneContext(GetScene()))
    {
        m_u8Flags = 0;
        // The scene world delivers flags and reference in one call, since the polygon may lie in
        // one of several meshes.
        m_bFound = pContext->GetWorld().FindFlagsFromPosition(v3Pos, m_v3HalfExtent, m_u8Flags, m_uPolyRef);
    }
}

// Appends to out without clearing it, so callers pass an empty string if they want the text alone.
void xCDetourFlagsFindTestGo::BuildFlagsText(xCTString<char>& out) const
{
    if (!m_bFound)
    {
        out.AddStr("not found"_xs);
        return;
    }
    bool bAny = false;
    for (unsigned i = 0; i < c_uFlagCount; ++i)
    {
        // With flags 5 (binary 101), bits 0 and 2 pass, giving label 0, the separator, then label
        // 2.
        if (!(m_u8Flags & (1u << i)))
            continue;
        // The separator goes before each label except the first printed, which need not be bit 0.
        if (bAny)
            out.AddStr(" | "_xs);
        out.AddStr(g_oDetourFlagsMgr.GetFlagLabel(i));
        bAny = true;
    }
    if (!bAny)
        out.AddStr("none"_xs);
}

void xCDetourFlagsFindTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCPosRotGo::DebugDraw(renderer, info);
    xCVec3 const v3Pos = GetInitialPos();
    xCBox3 const b3Box(v3Pos - m_v3HalfExtent, v3Pos + m_v3HalfExtent);
    xCBasicDetourNavMeshByTilesGo const* const pGo = m_pMeshGo.GetResolved();
    if (pGo)
    {
        xCDetourNavMeshByTiles const& rMesh = pGo->GetNavMesh();
        xCBox3 b3Tile;
        // The cell size is divided by below, so a mesh whose size is still zero is passed over.
        if (rMesh.FindTileBoundsWithPosition(v3Pos, b3Tile) && rMesh.m_fCellSize > 0.0f)
        {
            // Cells per unit: a cell size of 0.25 gives 4.
            float const fFactor = 1.0f / rMesh.m_fCellSize;
            xUInt16 auMin[3] = {}, auMax[3] = {};
            // Turns the position into whole cell numbers within its tile, then back into a world
            // box, so the purple box shows the grid cell the position falls in. The label above it
            // prints the lower cell numbers.
            xDetourQuantize(v3Pos, fFactor, b3Tile.m_v3Min, b3Tile.m_v3Max, auMin, auMax);
            xCVec3 v3CellMin, v3CellMax;
            xDetourDequantize(auMin, fFactor, b3Tile.m_v3Min, v3CellMin);
            xDetourDequantize(auMax, fFactor, b3Tile.m_v3Min, v3CellMax);
            renderer.DrawAABox(v3CellMin, v3CellMax, xCImDrawOpt(xColors::Purple));
            xCTString<char> sCell;
            xStringBlindFormat(sCell, "{} | {} | {}", unsigned(auMin[0]), unsigned(auMin[1]), unsigned(auMin[2]));
            renderer.DrawFacing3dText(sCell, xCTResourcePtr<xCFont>(), v3Pos + xCVec3(0.0f, 4.0f, 0.0f), 2.0f,
                                      m_bFound ? xColors::White : xColors::Red);
        }
    }
    // Red corners alone mean that the last search failed. A full box, coloured by the flags, means
    // a polygon was found and m_uPolyRef can be drawn.
    if (!m_bFound)
        renderer.DrawAABoxCorners(b3Box.m_v3Min, b3Box.m_v3Max, xCImRenderer::fDefaultAABoxCornerSize,
                                  xCImDrawOpt(info.m_oDrawOpt, xColors::Red));
    else
    {
        renderer.DrawAABox(b3Box.m_v3Min, b3Box.m_v3Max, xCImDrawOpt(g_oDetourFlagsMgr.ComputeColor(m_u8Flags, 0x3F)));
        // The colour tells the source: cyan for the mesh object, orange for the scene world.
        xCImDrawOpt oPoly(pGo ? xColors::Cyan : xColors::Orange);
        oPoly.m_bWireframe = m_bWDrawPolyWireframe;
        oPoly.m_fLineWidth = 1.0f;
        // A polygon reference has meaning only in the mesh that issued it, so the choice of source
        // here has to match the one in _Refresh.
        if (pGo)
            pGo->GetNavMesh().DrawPoly(renderer, oPoly, m_uPolyRef, false);
        else if (xCDetourSceneContext* const pContext = xDetourFindSceneContext(GetScene()))
            pContext->GetWorld().DrawNearestPoly(renderer, oPoly, m_uPolyRef, v3Pos, m_v3HalfExtent);
    }
    // The texts are kept for a highlighted or selected object, so that many probes in one scene do
    // not cover each other with labels.
    if (!info.m_bHighlighted && !info.m_bSelected)
        return;
    xCTString<char> sFlags, sRef;
    BuildFlagsText(sFlags);
    // The flags stand one unit above the box: at height 2 with a half extent of 1 they are at 4,
    // and the reference at 4.5.
    xCVec3 const v3Top(v3Pos.m_fX, b3Box.m_v3Max.m_fY + 1.0f, v3Pos.m_fZ);
    renderer.DrawFacing3dText(sFlags, xCTResourcePtr<xCFont>(), v3Top, 1.0f, xColors::White);
    xStringBlindFormat(sRef, "{0}", m_uPolyRef);
    renderer.DrawFacing3dText(sRef, xCTResourcePtr<xCFont>(), v3Top + xCVec3(0.0f, 0.5f, 0.0f), 1.0f, xColors::White);
}
