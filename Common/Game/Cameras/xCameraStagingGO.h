// The camera staging volume: a placed oriented box that offers its camera
// object to the scene's camera context while its activator stands inside.
// Stagings carry a priority and an optional parent; detection can be
// switched, forced on or off, saved, and limited to master levels.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Math/Volumes/xOBox3.h"

class xCCameraGameObject;
class xCCameraSceneContext;
class xCColor;

// The saved state of a staging: whether its detection is enabled.
class xCCameraStagingGoState : public xIGoState
{
    xMETA_CLASS(xCCameraStagingGoState, xIGoState, 0x00001606u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    bool m_bDetectionEnabled = true;
};

class xCCameraStagingGO : public xCGameObject, public xCTNodeListNode<xCCameraStagingGO, 0u>
{
    xMETA_CLASS(xCCameraStagingGO, xCGameObject, 0x02849207u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr int c_iStepPriority = 80;
    static constexpr xUInt32 c_u32StepId = 42242567u;

    struct xSForcedActivation
    {
        enum EType : xUInt32
        {
            eNone = 0,
            eForcedOn = 1,
            eForcedOff = 2
        };
    };

    xCCameraStagingGO();
    ~xCCameraStagingGO() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    // The volume, coloured by its state in the run-time view; selected, the
    // links to its camera, its activator and its parent staging.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override { box = m_oVolume; }
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::All; }
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    xCVec3 GetInitialPos() const override { return m_oVolume.m_m4Transform.GetTranslation(); }
    void SetInitialPos(xCVec3 const& pos) override { m_oVolume.m_m4Transform.SetTranslation(pos); }
    xCQuaternion GetInitialRot() const override;
    // Keeps the length of each axis row.
    void SetInitialRot(xCQuaternion const& rot) override;
    // Half the box's extent on each axis.
    xCVec3 GetInitialScale() const;
    // Twice the half extents around the box's centre, inverted axes swapped.
    void SetInitialScale(xCVec3 const& halfExtents);

    void SetActivationForced(xSForcedActivation::EType forced);
    xSForcedActivation::EType GetActivationForced() const { return m_eForced; }
    void SetActivatorPtrName(xCTStr<char> const& name) { m_oActivator.SetTargetName(name); }
    // The staging is this one's resolved parent.
    bool IsStagingParent(xCCameraStagingGO const& staging) const;
    // The staging is on this one's parent chain, 21 links at most.
    bool IsStagingParentRec(xCCameraStagingGO const& staging) const;
    // False when this one is on the other's parent chain; otherwise whether
    // the other's priority is strictly lower.
    bool Overrides(xCCameraStagingGO const& other) const;

    // The per-frame containment test.
    void _GameUpdate(xSTime const& time);
    void _MasterLevelStateChange(bool master);
    // Activation and deactivation on the context's list (with the context).
    void _SetActive(bool active) { m_bActive = active; }
    using xTActiveNode = xCTNodeListNode<xCCameraStagingGO, 0u>;
    bool _IsInActiveList() const { return xTActiveNode::IsInList(); }
    _xCNodeListBase* _GetActiveList() const { return xTActiveNode::GetList(); }
    xCCameraStagingGO* _GetNextActive() const { return xTActiveNode::GetNext(); }

    void Sc_ForceActivated() { SetActivationForced(xSForcedActivation::eForcedOn); }
    void Sc_ForceDeactivated() { SetActivationForced(xSForcedActivation::eForcedOff); }
    void Sc_NoForcedActivation() { SetActivationForced(xSForcedActivation::eNone); }
    void Sc_EnableDetection() { _SetDetectionEnabled(true); }
    void Sc_DisableDetection() { _SetDetectionEnabled(false); }

    xCCameraStagingGO* GetParentStaging() const { return m_oParent.GetResolved(); }
    xCCameraGameObject* GetCamera() const;
    bool IsActive() const { return m_bActive; }
    bool IsUpdating() const { return m_bUpdating; }
    bool IsDetectionEnabled() const { return m_bDetectionEnabled; }
    bool IsMasterLevelActive() const { return m_bMasterLevelActive; }

    xCTGoPtrImpl<xCCameraStagingGO> m_oParent;
    xCTGoPtrImpl<xCGameObject> m_oActivator;
    xCTGoPtrImpl<xCCameraGameObject> m_oCamera;
    xCOBox3 m_oVolume{xCMatrix4::Identity, xCBox3(xCVec3(-30.0f, 0.0f, -30.0f), xCVec3(30.0f, 10.0f, 30.0f))};
    float m_fRadius = 0.5f;
    float m_fBlendTime = 0.0f;
    int m_iPriority = 0;
    bool m_bDetectionAtStart = true;
    bool m_bOnlyInMasterLevel = false;

private:
    // Detection off, camera or activator missing, inactive, active.
    xCColor const& _GetStateColor() const;
    void _SetDetectionEnabled(bool enabled);
    // Joins or leaves the step as the updating rule says.
    void _RefreshUpdating();
    void _StopUpdating();
    void _Activate();
    void _Deactivate();

    bool m_bDetectionEnabled = false;
    xSForcedActivation::EType m_eForced = xSForcedActivation::eNone;
    bool m_bMasterLevelActive = false;
    bool m_bActive = false;
    bool m_bUpdating = false;
    xCCameraSceneContext* m_pContext = nullptr;
};
