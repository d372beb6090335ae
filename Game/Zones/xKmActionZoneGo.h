// An action zone: a placed volume where the hero, facing its target, acts on
// something with the action key. The press turns him, tests the activation
// condition and starts one of three outcomes (success, failure, missing
// light), each with signals, a sentence, a count and a profile record; with
// settings the hero first plays an outcome animatic that delivers the outcome
// through its trigger bloc. A success may force a camera staging for a while
// and switch the zone off.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Game/Touch/xKmTouchFaces.h"
#include "Game/Doors/xKmCondition.h"
#include "Game/Props/xKmLocalSentence.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"

// Holds the stored set-up of a zone, its play state and the calls that carry a press to its
// outcome. The _Start methods open an outcome and the _Trigger methods deliver it; the settings
// object calls the latter back when it plays the outcome, so they have to stay public. One matrix,
// m_m4Initial, serves as both the initial and the world placement. The counts, the ever-triggered
// flags and the active flag have twins in xCKmActionZoneGoState, so new play state that must
// survive a save needs a field there too.
class xCCameraStagingGO;
class xCKmActionZoneSettingsGo;
class xCKmGameScene;
class xCKmHeroGo;
class xCKmMeshGo;
class xCKmUiInfoSlide;
class xCTexture;
struct xSTime;

struct xSKmActionZoneTargetLookAt
{
    // The explicit numbers keep each mode's value fixed even if the names are reordered.
    enum EType : int
    {
        None = 0,
        Instant = 1,
        Smooth = 2
    };
    // Covers the values 0 to 2, so a new mode has to raise it together with the enum.
    static constexpr unsigned c_uCount = 3;
    static constexpr xUInt32 c_u32EnumClassId = 38400;
};

// One object plays three roles: game object of the scene, highlightable thing and target of a tap.
// Copying is deleted.
class xCKmActionZoneGo : public xCGameObject, public xIKmSceneHighlightable, public xIKmTouchActionZone
{
    xMETA_CLASS(xCKmActionZoneGo, xCGameObject, xKmClassId("xCKmActionZoneGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 30;
    // Radians: 1.0471976 is a third of pi, or 60 degrees.
    static constexpr float c_fDefaultTargetAngle = 1.0471976f;
    static constexpr float c_fOnTargetAxis = 0.001f;
    // The square of c_fOnTargetAxis (0.001 * 0.001), on the scale of a squared length, which needs
    // no square root.
    static constexpr float c_fOnTargetSquared = 1.0000001e-6f;

    xCKmActionZoneGo();
    xCKmActionZoneGo(xCKmActionZoneGo const&) = delete;
    xCKmActionZoneGo& operator=(xCKmActionZoneGo const&) = delete;
    ~xCKmActionZoneGo() override;

    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    void OnPostLoad(xISerializerPostLoad&) override {}
    // Answers true although OnPostLoad() above has an empty body.
    bool GetHasPostLoad() const override { return true; }
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    xCAxisFreedom GetRotFreedom() const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    xCVec3 GetInitialPos() const override { return m_m4Initial.GetTranslation(); }
    // Writes just the translation of the matrix. The rotation is also held apart in m_qInitialRot,
    // so a turn has to go through SetInitialRot() and not through the matrix alone.
    void SetInitialPos(xCVec3 const& pos) override { m_m4Initial.SetTranslation(pos); }
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }
    void SetInitialRot(xCQuaternion const& rot) override;
    void ForceHighlight() override;

    // Script methods.
    bool Sc_GetZoneJustActivated() const { return m_bJustTriggered; }
    // Reads the same flag as Sc_GetZoneJustActivated(), so the two script names cannot give
    // different answers.
    bool Sc_GetZoneJustTriggered() const { return m_bJustTriggered; }
    // Changes the play flag and leaves m_bInitiallyActive, the stored setting, as it was.
    // Sc_EnableDetection() and Sc_DisableDetection() write this same flag, so the last call of the
    // three wins.
    void Sc_SetActive(bool active) { m_bActive = active; }
    bool Sc_IsActive() const { return m_bActive; }
    // Runs the combined test of place and angle in spite of its short name;
    // TestHeroPlacementOnly() is the one that leaves the angle out.
    bool Sc_TestHeroPlacement() const { return TestHeroPlacementAndAngle(); }
    void Sc_EnableDetection() { m_bActive = true; }
    void Sc_DisableDetection() { m_bActive = false; }
    // True as soon as one of the three counts leaves zero: with 0 successes, 2 failures and 0
    // missing lights it returns true, while Sc_AtLeastOneTriggerSuccess() still returns false.
    bool Sc_AtLeastOneTrigger() const
    {
        return m_uTriggerSuccessCount > 0 || m_uTriggerFailCount > 0 || m_uTriggerMissLightCount > 0;
    }
    bool Sc_AtLeastOneTriggerFailure() const { return m_uTriggerFailCount > 0; }
    bool Sc_AtLeastOneTriggerSuccess() const { return m_uTriggerSuccessCount > 0; }
    bool Sc_AtLeastOneTriggerMissLight() const { return m_uTriggerMissLightCount > 0; }
    void Sc_BounceActionPicture();
    void Sc_SetZoneEverTriggeredSuccessTrue();
    void Sc_SetZoneEverTriggeredSuccessFalse();
    void Sc_SetZoneEverTriggeredFailureTrue();
    void Sc_SetZoneEverTriggeredFailureFalse();
    // Reads the flag and not m_uTriggerSuccessCount. The two are separate fields, so a script that
    // needs the number of successes in play should ask the count methods.
    bool Sc_GetZoneEverTriggeredSuccess() const { return m_bSuccessEverTriggered; }
    bool Sc_GetZoneEverTriggeredFailure() const { return m_bFailureEverTriggered; }

    // The frame and the action.
    void _GameUpdate(xSTime const& time);
    void _StartAppropriateAction();
    // Adds no test of its own before the action starts: neither the active flag nor the hero's
    // placement is looked at here.
    void ForceActionTrigger() { _StartAppropriateAction(); }
    void _StartSuccess();
    void _StartFailure();
    void _StartMissLight();
    void _LookAtTarget();
    // Called by the settings object when a success has no animatic to wait for, and so can run
    // inside the call that asked for the play.
    void _TriggerSuccess();
    void _TriggerFailure();
    // The settings object has this counterpart for zones alone; a pickup gets success and failure
    // but no missing light.
    void _TriggerMissLight();
    void _TriggerSentence(xCKmLocalSentence const& sentence);
    bool _MustLooseInventoryItemIfActivated() const { return m_oCondition.MustLooseInventoryItemIfActivated(); }

    // Queries.
    bool GetEverTriggeredIconState() const;
    xCResourceRef const* GetBestActionPicture() const;
    xCResourceRef const* _GetInventoryActionPicture(bool everTriggered) const;
    void ComputeBestHeroPosition(xCVec3 const& a, xCVec3 const& b, xCVec3& position,
                                 xCVec3& direction) const override;
    // Where a tap leads: the zone's place.
    xCVec3 GetTouchPosition() const override { return GetWorldMatrix().GetTranslation(); }
    xSKmCondition::EType TestConditions() const;
    bool TestHeroPlacementAndAngle() const;
    bool TestHeroPlacementOnly() const;
    bool TestHeroAngleOnly() const;
    bool TestPointPlacement(xCVec3 const& point) const;
    float GetTargetAngle() const;
    xCVec3 GetTargetPoint() const;
    bool InfoSlideInterrupts(xCKmUiInfoSlide const& slide) const;

    // A const zone still hands out a settings object that can be changed, because playing an
    // outcome is not a const operation on it.
    xCKmActionZoneSettingsGo* GetSettings() const;
    xCKmHeroGo* GetHero() const;
    xCMatrix4 const& GetWorldMatrix() const { return m_m4Initial; }
    bool IsInStep() const { return m_bInStep; }
    // The profile keys of the zone's two records.
    void BuildProfileKey(xCTString<char>& key, bool success) const;

    xCTString<char> m_sNote;
    xCKmCondition m_oCondition;
    xCGameProbe m_oLegacyProbe;
    // The stored starting choice. It is separate from m_bActive, which begins false, so a freshly
    // built zone is inactive until something copies or sets the flag.
    bool m_bInitiallyActive = true;
    bool m_bDeactivateOnSuccess = false;
    xCTGoPtr<xCKmMeshGo> m_pHighlightMesh;
    float m_fRetriggerDelay = 1.0f;
    xCGameCallSignal m_oTriggerSuccessSignal;
    xCGameCallSignal m_oTriggerSuccessWithHandLightSignal;
    xCGameCallSignal m_oTriggerMissLightSignal;
    xCGameCallSignal m_oTriggerFailureSignal;
    xCGameCallSignal m_oTriggerFailureWithHandLightSignal;
    bool m_bSuccessSignalByHandLight = false;
    bool m_bFailureSignalByHandLight = false;
    xCKmLocalSentence m_oTriggerSuccessSentence;
    xCKmLocalSentence m_oTriggerMissLightSentence;
    xCKmLocalSentence m_oTriggerFailureSentence;
    float m_fCameraStagingDuration = 2.0f;
    xCTGoPtr<xCCameraStagingGO> m_pCameraStaging;
    // The volume tested against the hero; a new zone starts with an extent of 1 on each axis.
    xCExtentUnion m_oExtent{xCVec3(1.0f, 1.0f, 1.0f)};
    float m_fTargetAngle = 0.0f;
    xCTGoPtr<xCGameObject> m_pTarget;
    xSKmActionZoneTargetLookAt::EType m_eTargetLookAt = xSKmActionZoneTargetLookAt::None;
    xCTGoPtr<xCGameObject> m_pHighlightObject;
    xCMatrix4 m_m4Initial = xCMatrix4::Identity;
    // Kept beside the matrix so that GetInitialRot() can return a quaternion without taking the
    // matrix apart. Both must describe the same rotation.
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;
    xCExternalAnimaticsGroup m_oLegacyAnimatics1;
    xCExternalAnimaticsGroup m_oLegacyAnimatics2;
    xCTGoPtr<xCKmActionZoneSettingsGo> m_pSettings;
    xCTGoPtr<xCKmActionZoneSettingsGo> m_pFailureSettings;
    xCTGoPtr<xCKmActionZoneSettingsGo> m_pMissLightSettings;

    xUInt32 m_uTriggerSuccessCount = 0;
    xUInt32 m_uTriggerMissLightCount = 0;
    xUInt32 m_uTriggerFailCount = 0;
    bool m_bJustTriggered = false;
    bool m_bSuccessEverTriggered = false;
    bool m_bFailureEverTriggered = false;
    bool m_bActive = false;
    float m_fCameraStagingEndTime = 0.0f;
    float m_fNextDetectionTime = 0.0f;
    // Scene time of the last success, for the editor's marker.
    static constexpr float c_fNoSuccess = -3.4028235e38f;
    static constexpr float c_fSuccessMarkerTime = 0.5f;
    float m_fDebugSuccessTime = c_fNoSuccess;

private:
    bool _SerializeFields(xISerializer& serializer, char const*& failed);
    xCKmGameScene* _GetKmScene() const;
    float _SceneTime() const;
    bool _IsOnTarget(xCVec3 const& position) const;
    void _Reset();
    // The profile's record of the zone, read or written.
    void _RecordInProfile(bool success, bool set);
    bool _ProfileHolds(bool success) const;

    bool m_bInStep = false;
};

// The saved part of a zone's play state. It has no field for the camera staging end time, the next
// detection time or the just-triggered flag, so these do not travel with a save.
class xCKmActionZoneGoState : public xIGoState
{
    xMETA_CLASS(xCKmActionZoneGoState, xIGoState, xKmClassId("xCKmActionZoneGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    // Version of the saved state, counted apart from the zone's own minor version of 30.
    static constexpr xUInt16 c_uCurrentMinor = 4;

    bool Serialize(xISerializer& serializer) override;

    xCKmConditionState m_oConditionState;
    xUInt32 m_uTriggerSuccessCount = 0;
    xUInt32 m_uTriggerMissLightCount = 0;
    xUInt32 m_uTriggerFailCount = 0;
    bool m_bSuccessEverTriggered = false;
    bool m_bFailureEverTriggered = false;
    bool m_bActive = false;
};
