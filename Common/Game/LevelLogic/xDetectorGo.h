// The detector: a placed, oriented trigger volume that watches one target
// object and fires a signal when the target comes inside its extent, on
// every detection step while it stays inside, and when it goes out again.
// Detection runs in a per-class step of the scene scheduler, only while the
// detector is active. The game may install one program-wide getter that
// gives each detector an additional condition on its target.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/Volumes/xExtentUnion.h"

class xCMatrix4;
struct xSTime;

// The saved state of a detector: whether it is active.
class xCGoStateDetectorGo : public xIGoState
{
    xMETA_CLASS(xCGoStateDetectorGo, xIGoState, 0x06E65D74u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    bool m_bActive = false;
};

class xCDetectorGo : public xCPosRotGo
{
    xMETA_CLASS(xCDetectorGo, xCPosRotGo, 0x0000201Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // A further yes-or-no on the target, asked after the volume test.
    using xTAdditionalDetectCondition = bool (*)(xCDetectorGo const& detector, xCGameObject const& target);
    // Gives a detector its additional condition when it starts (null for none).
    using xTAdditionalDetectConditionGetter = xTAdditionalDetectCondition (*)(xCDetectorGo const& detector);

    static void SetAdditionalDetectConditionGetter(xTAdditionalDetectConditionGetter getter);
    static xTAdditionalDetectConditionGetter GetAdditionalDetectConditionGetter();

    xCDetectorGo();

    // The game-object part, the initial transform, the initially-active flag,
    // (a dropped box in minor 0), the target, the three signals, the extent
    // (from minor 1) and the auto-deactivation flag (from minor 2).
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    // Takes the additional condition, the initial transform, resolves the
    // target and activates when initially active. The inside flag is kept.
    void GameStart() override;
    void GameStop() override;
    // In play: gray inactive, yellow with the target outside, green inside;
    // else the class icon and the extent in orange.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The extent's local bounds under the current axes and position.
    void GetWorldOBox(xCOBox3& box) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    // Joins or leaves the step to match the saved flag; no signal fires.
    void LoadGoState(xIGoState const& state) override;
    // Initial and current transform together.
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_v3CurrentPos; }
    void SetPos(xCVec3 const& pos) override { SetCurrentPosition(pos); }
    xCQuaternion GetRot() const override { return m_qCurrentRot; }
    void SetRot(xCQuaternion const& rot) override { SetCurrentRotation(rot); }

    void SetCurrentPosition(xCVec3 const& pos) { m_v3CurrentPos = pos; }
    void SetCurrentRotation(xCQuaternion const& rot);
    void SetTargetPtrName(xCTStr<char> const& name) { m_pTarget.SetTargetName(name); }
    void Scale(xCVec3 const& scale) { m_oExtent.Scale(scale); }

    // The step function: one detection with its signals while active.
    void GameUpdateDetector(xSTime const& time);
    void _DetectAndNotify();
    // The target's position inside the extent, in the detector's frame
    // (scale plays no part), and the additional condition.
    bool _Detect() const;
    // Fire one signal with the detector as sender at its position; no flag changes.
    void _TargetEnters();
    void _TargetIsIn();
    void _TargetLeaves();
    // Join the step and set the active flag, without testing it first.
    void _Activate();
    // Leave the step and clear the active flag.
    void _Deactivate(bool unused = false);

    void Sc_EnableDetection();
    void Sc_DisableDetection();
    bool Sc_ContainsTarget() const { return m_bActive && m_bInside; }
    // The resolved target with its own meta class; null when unresolved.
    xCTypedPtr Sc_GetTarget() const;

    bool IsActive() const { return m_bActive; }
    bool IsInside() const { return m_bInside; }
    xCExtentUnion const& GetExtent() const { return m_oExtent; }
    xCGameObject* GetTarget() const { return m_pTarget.GetResolved(); }
    xTAdditionalDetectCondition GetAdditionalDetectCondition() const { return m_pAdditionalCondition; }
    xCVec3 const& GetAxisX() const { return m_v3AxisX; }
    xCVec3 const& GetAxisY() const { return m_v3AxisY; }
    xCVec3 const& GetAxisZ() const { return m_v3AxisZ; }

    bool m_bInitiallyActive = true;
    bool m_bAutoDeactivate = false;
    xCExtentUnion m_oExtent{xCVec3(1.0f, 0.5f, 1.0f)};
    xCTGoPtr<xCGameObject> m_pTarget;

private:
    void _ResetCurrentTransform();
    void _ComputeAxes();
    // The transform of the three axes and the current position.
    xCMatrix4 _GetCurrentMatrix() const;

    // What a detection step reads lies together, next to the extent and the target.
    xCVec3 m_v3CurrentPos = xCVec3::Null;
    xCVec3 m_v3AxisX = xCVec3(1.0f, 0.0f, 0.0f);
    xCVec3 m_v3AxisY = xCVec3(0.0f, 1.0f, 0.0f);
    xCVec3 m_v3AxisZ = xCVec3(0.0f, 0.0f, 1.0f);
    bool m_bActive = false;
    bool m_bInside = false;
    xTAdditionalDetectCondition m_pAdditionalCondition = nullptr;
    xCQuaternion m_qCurrentRot = xCQuaternion::Identity;

public:
    xCGameCallSignal m_oTargetEnters;
    xCGameCallSignal m_oTargetIsIn;
    xCGameCallSignal m_oTargetLeaves;
};
