// The area-mark component: placement, registration, the per-frame apply and
// the invalidation of tiles when the mark moves or changes.
#include "Common/Navigation/Game/xDetourAreaMarkGoCpt.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourFlagSet.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourGame.h"

// Keeps an area mark's box and matrix in step with the owning object and brings the mark to bear
// on the navigation world in two ways. Moving or editing the mark invalidates the tiles it
// touches, while apply requests write flags straight into existing polygons. Requests only set
// members, and the scheduled update carries them out. Registration finds the scene context that
// the world calls depend on; without it GetDtWorld gives null and they are skipped.
xREGISTER_CLASS(xCDetourAreaMarkGoCpt);

namespace
{
constexpr char const* c_szTag = "DetourAreaMark";
using xTStep = xCTGameAtomArrayScheduleStep<xCDetourAreaMarkGoCpt, &xCDetourAreaMarkGoCpt::_GameUpdate,
                                            xGameAtomSteps::DetourAreaMarkGoCpt.m_iPriority,
                                            xGameAtomSteps::DetourAreaMarkGoCpt.m_u32Id, false>;
} // namespace

xSDetourFlagsPresetEntry xDetourFlagsPresetEntry(unsigned id)
{
    xSDetourFlagsPresetEntry oEntry;
    oEntry.m_uId = id;
    // The custom identifier is tested first, so it is never looked up in the flags manager.
    if (id == c_uDetourCustomFlagsPreset)
    {
        oEntry.m_sLabel = "Custom"_xs;
        oEntry.m_sIconPath = xIcons::UiClear;
    }
    else if (xCDetourAreaFlagsPreset const* const pPreset = g_oDetourFlagsMgr.FindAreaFlagsPreset(id))
    {
        oEntry.m_sLabel = pPreset->m_sLabel;
        oEntry.m_sIconPath = pPreset->m_sIconPath;
    }
    else
        xStringBlindFormat(oEntry.m_sLabel, "Unknown ({})", id);
    return oEntry;
}

void xDetourListFlagsPresetEntries(xCTVector<xSDetourFlagsPresetEntry>& out)
{
    out.Clear();
    xCTVector<xCDetourAreaFlagsPreset> const& vPresets = g_oDetourFlagsMgr.GetAreaFlagsPresets();
    if (vPresets.IsEmpty())
        return;
    for (xCDetourAreaFlagsPreset const& rPreset : vPresets)
        out.AddCopy(xDetourFlagsPresetEntry(rPreset.m_uId));
    out.AddCopy(xDetourFlagsPresetEntry(c_uDetourCustomFlagsPreset));
}

void xCDetourAreaMarkGoCpt::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour area mark"_xs).Version(1, c_uMinor).Icon(xIcons::PathFinding);
    xDetourSetGoMetaClassCategory(meta);
}

// The context, step membership, callback state and pending request are not copied. They start at
// their defaults, so the copy has to be registered in its own right.
xCDetourAreaMarkGoCpt::xCDetourAreaMarkGoCpt(xCDetourAreaMarkGoCpt const& other)
    : xCGoComponent(other), m_b3LocalBounds(other.m_b3LocalBounds), m_m4Transform(other.m_m4Transform),
      m_bDrawMark(other.m_bDrawMark), m_bDrawExtended(other.m_bDrawExtended),
      m_bAuthorizedRebuildNavmesh(other.m_bAuthorizedRebuildNavmesh), m_bFollowGoTransform(other.m_bFollowGoTransform),
      m_bFollowGoRotate(other.m_bFollowGoRotate), m_bInsideOnly(other.m_bInsideOnly)
{
    // Assigning only the base part leaves the copy's mark out of the world's list.
    static_cast<xCDetourAreaMarkBase&>(m_oAreaMark) = other.m_oAreaMark;
    // The mark points at a matrix, so the pointer must be set to this component's own. Taking over
    // the other's pointer would tie the copy to the other's placement and leave it dangling once
    // the other is destroyed.
    m_oAreaMark.m_pm4Transform = other.m_oAreaMark.IsAxisAligned() ? &xCMatrix4::Identity : &m_m4Transform;
    for (int i = 0; i < 5; ++i)
        m_abEditorSwitches[i] = other.m_abEditorSwitches[i];
}

xCDetourAreaMarkGoCpt::~xCDetourAreaMarkGoCpt()
{
    // Neither the world's list nor the step may keep a destroyed mark.
    if (xCDetourWorld* const pWorld = GetDtWorld())
        pWorld->UnregisterAreaMark(m_oAreaMark);
    // OnGameUnregister clears both the context and this flag, so the two blocks here act only on a
    // component destroyed while still registered.
    if (m_bInStep && GetScene())
        xTStep::Leave(GetScene()->GrabScheduler(), *this);
}

bool xCDetourAreaMarkGoCpt::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // The order of the reads below is the stream layout, and each minor test tells whether a field
    // exists in the stream being loaded.
    xUInt16 const m = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCGoComponent::Serialize(serializer) || !m_oAreaMark.Serialize(serializer, "m_oAreaMark"))
        return false;
    if (m >= 1 && !m_b3LocalBounds.Serialize(serializer, "m_b3LocalBounds"))
        return false;
    if (m >= 9 && !m_m4Transform.Serialize(serializer, "m_m4Transform"))
        return false;
    bool bDropped = false;
    // Minor 8 has an extra switch at this point and minors 4 to 8 have another further down. Both
    // are read into a dummy to keep the later fields aligned; a minor 8 stream passes through both
    // reads.
    if (!bSaving && m == 8 && !serializer.Serialize(bDropped, nullptr))
        return false;
    if (m >= 1 && !serializer.Serialize(m_bAuthorizedRebuildNavmesh, "m_bAuthorizedRebuildNavmesh"))
        return false;
    // The stream order differs from the array order: a minor 2 stream fills indices 0, 2 and then
    // 1. From minor 7 on the switches are not stored and keep the values they had before loading.
    if (!bSaving && m >= 1 && m <= 6)
    {
        // Switches 1 and 3 from minor 1, 2 from minor 2, 4 and 5 from minor 3.
        if (!serializer.Serialize(m_abEditorSwitches[0], nullptr) ||
            !serializer.Serialize(m_abEditorSwitches[2], nullptr))
            return false;
        if (m >= 2 && !serializer.Serialize(m_abEditorSwitches[1], nullptr))
            return false;
        if (m >= 3 && (!serializer.Serialize(m_abEditorSwitches[3], nullptr) ||
                       !serializer.Serialize(m_abEditorSwitches[4], nullptr)))
            return false;
    }
    if (!bSaving && m >= 4 && m <= 8 && !serializer.Serialize(bDropped, nullptr))
        return false;
    if (m >= 4 && !serializer.Serialize(m_bDrawMark, "m_bDrawMark"))
        return false;
    if (m >= 5 && !serializer.Serialize(m_bInsideOnly, "m_bInsideOnly"))
        return false;
    return m < 6 || serializer.Serialize(m_bDrawExtended, "m_bDrawExtended");
}

xCDetourWorld* xCDetourAreaMarkGoCpt::GetDtWorld() const { return m_pDtCtx ? &m_pDtCtx->GetWorld() : nullptr; }

void xCDetourAreaMarkGoCpt::_RegisterTransformCallbacks(bool add)
{
    // Adding twice, or removing what was never added, does nothing, so callers need not check
    // first.
    if (add == m_bCallbacks)
        return;
    // The registration takes base class member pointers, hence the casts; they are valid because
    // they are called on an object of this class.
    _RegisterGoTransformChangedCallbacks(
        static_cast<void (xCGoComponent::*)(unsigned int)>(&xCDetourAreaMarkGoCpt::_GoInitTransformChanged),
        static_cast<void (xCGoComponent::*)(unsigned int)>(&xCDetourAreaMarkGoCpt::_GoCurTransformChanged), add);
    m_bCallbacks = add;
}

// The matrix takes the owner's placement only when the mark follows rotation. Otherwise it stays
// the identity and _UpdateMarkAreaBounds moves the box instead.
void xCDetourAreaMarkGoCpt::_ComputeTransform(bool current)
{
    m_m4Transform = xCMatrix4::Identity;
    xCGameObject const* const pOwner = GetOwner();
    if (!m_bFollowGoRotate || !pOwner)
        return;
    m_m4Transform.SetOrientation(current ? pOwner->GetRot() : pOwner->GetInitialRot());
    m_m4Transform.SetTranslation(current ? pOwner->GetPos() : pOwner->GetInitialPos());
}

// The placement lives in one of two places, never in both. A rotating mark keeps the local box and
// relies on the matrix, so _ComputeTransform must have run before. Any other mark gets an identity
// matrix and a shifted box: local bounds of -1 to 1 on each axis with the owner at (10, 0, 5) give
// (9, -1, 4) to (11, 1, 6).
void xCDetourAreaMarkGoCpt::_UpdateMarkAreaBounds()
{
    m_oAreaMark.m_pm4Transform = &m_m4Transform;
    if (m_bFollowGoRotate)
    {
        m_oAreaMark.m_b3Box = m_b3LocalBounds;
        return;
    }
    m_m4Transform = xCMatrix4::Identity;
    xCGameObject const* const pOwner = GetOwner();
    xCVec3 const v3Pos = !pOwner ? xCVec3::Null : (IsStarted() ? pOwner->GetPos() : pOwner->GetInitialPos());
    m_oAreaMark.m_b3Box = xCBox3(m_b3LocalBounds.m_v3Min + v3Pos, m_b3LocalBounds.m_v3Max + v3Pos);
}

xCBox3 xCDetourAreaMarkGoCpt::_ComputeWorldBounds() const
{
    xCBox3 oBounds;
    m_oAreaMark.ComputeWorldBounds(oBounds);
    return oBounds;
}

void xCDetourAreaMarkGoCpt::_Invalidate(xCBox3 const& bounds) const
{
    // This only hands the box to the world's invalidated space; no tile is rebuilt by this call.
    if (xCDetourWorld* const pWorld = GetDtWorld())
        pWorld->InvalidateTilesWithinBounds(bounds.m_v3Min, bounds.m_v3Max);
}

void xCDetourAreaMarkGoCpt::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_pDtCtx = xDetourFindSceneContext(GetScene());
    if (!m_pDtCtx)
    {
        xLog(xSLogLevel::Warn, c_szTag, "An area mark in a scene without a navigation context does nothing");
        return;
    }
    if (m_bFollowGoTransform)
        _RegisterTransformCallbacks(true);
    m_pDtCtx->GetWorld().RegisterAreaMark(m_oAreaMark);
    _ComputeTransform(false);
    _UpdateMarkAreaBounds();
    // The result of the join is kept, so the step is left only by a component that really joined
    // it.
    if (GetScene() && !m_bInStep)
        m_bInStep = xTStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCDetourAreaMarkGoCpt::OnGameUnregister()
{
    if (m_bInStep && GetScene())
        xTStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
    _RegisterTransformCallbacks(false);
    // The mark must leave the world before the context is cleared, since GetDtWorld reads the
    // context.
    if (xCDetourWorld* const pWorld = GetDtWorld())
        pWorld->UnregisterAreaMark(m_oAreaMark);
    m_pDtCtx = nullptr;
    xCGoComponent::OnGameUnregister();
}

void xCDetourAreaMarkGoCpt::SetFollowGoTransform(bool follow)
{
    // Before registration only the flag is stored, and OnGameRegister acts on it later.
    m_bFollowGoTransform = follow;
    if (IsRegistered() && m_pDtCtx)
        _RegisterTransformCallbacks(follow);
}

void xCDetourAreaMarkGoCpt::SetFollowGoRotate(bool follow)
{
    // Without registration there are no tiles to invalidate yet; OnGameRegister will compute the
    // matrix and box from the flag.
    if (!IsRegistered())
    {
        m_bFollowGoRotate = follow;
        return;
    }
    // The old bounds have to be taken before the flag and matrix change, because the tiles the
    // mark leaves need a rebuild as well as those it enters.
    xCBox3 const oOld = _ComputeWorldBounds();
    m_bFollowGoRotate = follow;
    _ComputeTransform(false);
    _UpdateMarkAreaBounds();
    if (m_bAuthorizedRebuildNavmesh && !IsStarted() && GetScene() && GetScene()->IsEditing())
        RebuildTilesFromBoundsChange(oOld);
}

void xCDetourAreaMarkGoCpt::SetLocalBounds(xCBox3 const& box, bool)
{
    xCBox3 const oOld = _ComputeWorldBounds();
    m_b3LocalBounds = box;
    _UpdateMarkAreaBounds();
    // Once the owner has started, new bounds move the mark but invalidate nothing.
    if (IsAuthorizedRebuildNavmesh())
        RebuildTilesFromBoundsChange(oOld);
}

void xCDetourAreaMarkGoCpt::_SetPriority(int priority, bool invalidate)
{
    xCDetourWorld* const pWorld = GetDtWorld();
    // A mark outside the list just stores the value, which then counts when it is registered.
    if (!pWorld || !m_oAreaMark.IsInList())
    {
        m_oAreaMark.m_iPriority = priority;
        return;
    }
    // The world keeps its marks in priority order, so the mark is taken out and registered again.
    // Changing the value in place would leave it at its old position.
    pWorld->UnregisterAreaMark(m_oAreaMark);
    m_oAreaMark.m_iPriority = priority;
    pWorld->RegisterAreaMark(m_oAreaMark);
    if (invalidate && IsRegistered() && m_bAuthorizedRebuildNavmesh)
        _Invalidate(_ComputeWorldBounds());
}

void xCDetourAreaMarkGoCpt::_GoInitTransformChanged(unsigned int)
{
    xCBox3 const oOld = _ComputeWorldBounds();
    _ComputeTransform(false);
    _UpdateMarkAreaBounds();
    if (m_bAuthorizedRebuildNavmesh)
        RebuildTilesFromBoundsChange(oOld);
}

// Movement during play updates only the matrix and box. No tiles are invalidated, and polygons
// keep their flags until the next apply.
void xCDetourAreaMarkGoCpt::_GoCurTransformChanged(unsigned int)
{
    _ComputeTransform(true);
    _UpdateMarkAreaBounds();
}

void xCDetourAreaMarkGoCpt::RebuildTilesFromBoundsChange(xCBox3 const& oldBounds)
{
    // One box spans the old and new bounds, including the gap between them: a move from 0 to 2 on
    // an axis to 6 to 8 invalidates 0 to 8.
    xCBox3 oUnion = oldBounds;
    oUnion.Extend(_ComputeWorldBounds());
    _Invalidate(oUnion);
}

void xCDetourAreaMarkGoCpt::RebuildTilesWithBounds(xCVec3 const& min, xCVec3 const& max) { _Invalidate(xCBox3(min, max)); }

void xCDetourAreaMarkGoCpt::ApplyAreaFlagsInBounds(xUInt8, bool)
{
    // The variant and the pending flag are shared with the inverted request, so of several
    // requests between two updates only the last is carried out.
    m_bApplyInverted = false;
    m_bApplyPending = true;
}

void xCDetourAreaMarkGoCpt::ApplyAreaInvertedFlagsInBounds(xUInt8, bool)
{
    m_bApplyInverted = true;
    m_bApplyPending = true;
}

void xCDetourAreaMarkGoCpt::_GameUpdate(xSTime const&)
{
    // Counts 0 and 1 let the first two updates apply without a request; from 2 on a request is
    // needed. Requested applies count too, and the chosen variant stays set, so an inverted
    // request before the first update is applied on both.
    if (!m_bApplyPending && m_uAppliedCount > 1)
        return;
    // The inversion is kept to the low six bits: flags of 0x05 become 0xFA when complemented and
    // 0x3A after the mask.
    xUInt8 const u8Flags = m_bApplyInverted ? xUInt8(~m_oAreaMark.m_u8Flags & 0x3F) : m_oAreaMark.m_u8Flags;
    // The mask of 0xFF selects the mark's own mask, and the last argument leaves disabled meshes
    // out.
    ChangeAreaFlagsInBounds(u8Flags, 0xFF, false);
    m_bApplyPending = false;
    ++m_uAppliedCount;
}

void xCDetourAreaMarkGoCpt::ChangeAreaFlagsInBounds(xUInt8 value, xUInt8 mask, bool allMeshes)
{
    xCDetourWorld* const pWorld = GetDtWorld();
    if (!pWorld)
        return;
    xCDetourChangeAreaFlagsParams const oParams(m_bInsideOnly, allMeshes, m_oAreaMark.m_bExtendByRadius, value,
                                                mask == 0xFF ? m_oAreaMark.m_u8FlagsMask : mask);
    // A rotating mark needs the oriented box test, as its box is still in local space.
    if (m_bFollowGoRotate)
        pWorld->ChangeAreaFlagsInBounds(xCOBox3(*m_oAreaMark.m_pm4Transform, m_oAreaMark.m_b3Box), oParams);
    else
    {
        // After _UpdateMarkAreaBounds the matrix is the identity in this mode and the box already
        // includes the owner's position, so the translation adds zero and the position is not
        // counted twice.
        xCVec3 const v3T = m_oAreaMark.m_pm4Transform->GetTranslation();
        pWorld->ChangeAreaFlagsInBounds(xCBox3(m_oAreaMark.m_b3Box.m_v3Min + v3T, m_oAreaMark.m_b3Box.m_v3Max + v3T),
                                        oParams);
    }
}

bool xCDetourAreaMarkGoCpt::CountPolygonsInBounds(unsigned& count, bool insideOnly) const
{
    xCDetourWorld const* const pWorld = GetDtWorld();
    // False means that nothing was counted, and count is left as the caller had it.
    if (!pWorld)
        return false;
    // The caller's insideOnly is used here, not the component's own setting, and disabled meshes
    // are not counted.
    xCDetourAreaParams const oParams(insideOnly, false, m_oAreaMark.m_bExtendByRadius);
    if (m_bFollowGoRotate)
        return pWorld->CountPolygonsInBounds(xCOBox3(m_m4Transform, m_b3LocalBounds), oParams, count);
    xCVec3 const v3T = m_oAreaMark.m_pm4Transform->GetTranslation();
    return pWorld->CountPolygonsInBounds(xCBox3(m_oAreaMark.m_b3Box.m_v3Min + v3T, m_oAreaMark.m_b3Box.m_v3Max + v3T),
                                         oParams, count);
}

void xCDetourAreaMarkGoCpt::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if ((info.m_u8Layer & (1u << 3)) == 0)
        return;
    if (m_bDrawMark)
        m_oAreaMark.DebugDraw(renderer, info.m_oDrawOpt);
    xCBox3 const& rBox = m_oAreaMark.m_b3Box;
    xCVec3 const v3Half = (rBox.m_v3Max - rBox.m_v3Min) / 2.0f;
    // A negative half size means an inverted box, for example min 1 and max -1 give -1, and such a
    // box has no grown outline to draw.
    if (!m_oAreaMark.m_bExtendByRadius || !m_bDrawExtended || v3Half.m_fX < 0.0f || v3Half.m_fY < 0.0f ||
        v3Half.m_fZ < 0.0f || !GetOwner() || !GetDtWorld())
        return;
    // The radius belongs to a mesh, so the first enabled mesh overlapping a box of this size
    // around the owner supplies it.
    xCDetourNavMeshByTiles const* const pMesh = GetDtWorld()->GetNavMeshesWithPos(GetOwner()->GetPos(), v3Half, false);
    if (!pMesh)
        return;
    // The outline grows by the walkable radius plus one cell width on every side: with 0.5 and
    // 0.25, a box from -1 to 1 is drawn from -1.75 to 1.75.
    float const r = pMesh->GetConfig().GetWalkableRadius() + pMesh->GetConfig().GetProbeCellWidth();
    xCBox3 const oGrown(rBox.m_v3Min - xCVec3(r, r, r), rBox.m_v3Max + xCVec3(r, r, r));
    // The options are copied so that the colour change stays out of the caller's.
    xCImDrawOpt oOpt = info.m_oDrawOpt;
    oOpt.m_oColor = xColors::Brown;
    renderer.DrawOBox(xCOBox3(*m_oAreaMark.m_pm4Transform, oGrown), oOpt);
}
