// The area-mark component: an area mark attached to a game object, kept in
// step with it, registered in the scene's navigation world, and applied to
// the existing polygons in its box on its first two updates and on request.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Navigation/Detour/xDetourAreaMark.h"

class xCDetourSceneContext;
class xCDetourWorld;
struct xSTime;

// One entry of the editor's drop-down of flag presets.
struct xSDetourFlagsPresetEntry
{
    unsigned m_uId = 0;
    xCTString<char> m_sLabel;
    // The icon texture's path: the preset's own, or the clear icon for custom flags.
    xCTString<char> m_sIconPath;
};

// What the editor shows for a preset identifier: "Custom" for custom flags,
// the preset's label and icon, or "Unknown (id)" for one the flags manager
// does not know.
xSDetourFlagsPresetEntry xDetourFlagsPresetEntry(unsigned id);
// The drop-down's entries: every preset of the flags manager in order, then
// the custom one. Empty (the drop-down is not shown) without presets.
void xDetourListFlagsPresetEntries(xCTVector<xSDetourFlagsPresetEntry>& out);

class xCDetourAreaMarkGoCpt : public xCGoComponent
{
    xMETA_CLASS(xCDetourAreaMarkGoCpt, xCGoComponent, 0xED8u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 9;

    xCDetourAreaMarkGoCpt() = default;
    // Settings, bounds, matrix and mark; the copy's mark is in no list.
    xCDetourAreaMarkGoCpt(xCDetourAreaMarkGoCpt const& other);
    xCDetourAreaMarkGoCpt& operator=(xCDetourAreaMarkGoCpt const&) = delete;
    ~xCDetourAreaMarkGoCpt() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    void SetFollowGoTransform(bool follow);
    void SetFollowGoRotate(bool follow);
    void SetLocalBounds(xCBox3 const& box, bool unused = false);
    void SetPriority(int priority) { _SetPriority(priority, true); }
    void _SetPriority(int priority, bool invalidate);
    // Both arguments are ignored; the request is applied at the next update.
    void ApplyAreaFlagsInBounds(xUInt8 unusedFlags = 0, bool unusedAll = false);
    void ApplyAreaInvertedFlagsInBounds(xUInt8 unusedFlags = 0, bool unusedAll = false);
    // A mask of 0xFF stands for the mark's own mask.
    void ChangeAreaFlagsInBounds(xUInt8 value, xUInt8 mask, bool allMeshes);
    bool CountPolygonsInBounds(unsigned& count, bool insideOnly) const;
    void RebuildTilesFromBoundsChange(xCBox3 const& oldBounds);
    void RebuildTilesWithBounds(xCVec3 const& min, xCVec3 const& max);
    bool IsAuthorizedRebuildNavmesh() const { return m_bAuthorizedRebuildNavmesh && !IsStarted(); }
    xCDetourWorld* GetDtWorld() const;
    xCDetourSceneContext* GetDtCtx() const { return m_pDtCtx; }

    // Editor rules: the flags value and mask are edited only while the flags
    // are custom; the bounds, the radius extension and the priority follow
    // the first three editor switches.
    bool Ui_AreFlagsEditable() const { return m_oAreaMark.m_uFlagsPresetId == 0xFFFFFFFFu; }
    bool Ui_AreBoundsEditable() const { return m_abEditorSwitches[0]; }
    bool Ui_IsExtendByRadiusEditable() const { return m_abEditorSwitches[1]; }
    bool Ui_IsPriorityEditable() const { return m_abEditorSwitches[2]; }

    // The step's call: one apply when asked, or on the first two updates.
    void _GameUpdate(xSTime const& time);
    void _GoInitTransformChanged(unsigned int mask);
    void _GoCurTransformChanged(unsigned int mask);
    void _UpdateMarkAreaBounds();

    xCDetourAreaMark const& GetAreaMark() const { return m_oAreaMark; }
    xCDetourAreaMark& GrabAreaMark() { return m_oAreaMark; }
    xCBox3 const& GetLocalBounds() const { return m_b3LocalBounds; }
    xCMatrix4 const& GetTransform() const { return m_m4Transform; }

    xCBox3 m_b3LocalBounds{xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)};
    xCMatrix4 m_m4Transform = xCMatrix4::Identity;
    xCDetourAreaMark m_oAreaMark;
    bool m_bDrawMark = true;
    bool m_bDrawExtended = false;
    bool m_abEditorSwitches[5] = {false, false, false, false, false};
    bool m_bAuthorizedRebuildNavmesh = true;
    bool m_bFollowGoTransform = false;
    bool m_bFollowGoRotate = false;
    bool m_bInsideOnly = true;
    xCDetourSceneContext* m_pDtCtx = nullptr;
    bool m_bApplyInverted = false;
    bool m_bApplyPending = false;
    xUInt32 m_uAppliedCount = 0;

private:
    void _RegisterTransformCallbacks(bool add);
    // The matrix from the owner's initial (or current) transform, or the identity.
    void _ComputeTransform(bool current);
    xCBox3 _ComputeWorldBounds() const;
    void _Invalidate(xCBox3 const& bounds) const;

    bool m_bInStep = false;
    bool m_bCallbacks = false;
};
