// The player character: placed once in a level, he registers as the game
// scene's hero, reads the player's stick, pad and keys every frame, turns and
// walks (through a physics character when asked), lights and blows out
// matches, and reports his smoothed pose and his locks to every other object.
// One class in units by topic: the object and its life cycle, the frame
// update, the stored settings and saved state, the script and its locks.
#pragma once

#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Framework/xGameVar.h"
#include "Common/Game/Lights/xGoCptLensFlare.h"
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Scheduling/xCallScheduleStep.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmGoControl.h"
#include "Game/Scene/xKmSceneMembers.h"
#include "Game/Scene/xKmStateObject.h"

class xCBasic3dGraphNode;
class xCCinematicGo;
class xCFxGo;
class xCGoStateKmHero;
class xCKmGame;
class xCKmGameScene;
class xIKmMatchesItem;
class xCMeshBuffer;
class xIPhysicCharacter;
struct xSLensFlareEmissionParam;
struct xSTime;

struct xSKmHeroAction
{
    // 1, 2 and 7 are not used.
    enum EType : int
    {
        None = 0,
        OpeningDoor = 3,
        ClosingDoor = 4,
        Activating = 5,
        PlayingCinematicAnimatic = 6,
        AutoMoving = 8,
        DetachingLight = 9
    };
};

class xCKmHeroGo : public xCPosRotGo, public xCTStateObject<xCKmHeroGo, xSTime const&, 0>, public xIKmSceneHero
{
    xMETA_CLASS(xCKmHeroGo, xCPosRotGo, xKmClassId("xCKmHeroGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr int c_iStepPriority = -1000;
    static constexpr float c_fNoYaw = -3.4028235e38f;
    static constexpr xUInt16 c_uCurrentMinor = 69;

    xCKmHeroGo();
    // Every member built afresh; the source is not read and no component is added.
    xCKmHeroGo(xCKmHeroGo const& other);
    xCKmHeroGo& operator=(xCKmHeroGo const&) = delete;
    ~xCKmHeroGo() override;

    // Settings and saved state (unit xKmHeroSettings.cpp).
    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    void _InitStartOrLoad();

    // Life cycle (unit xKmHeroGo.cpp).
    void OnGameRegister() override;
    void GameStart() override;
    void GameStop() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    bool IsImRVisibleWhenHidden() const override { return true; }
    // The hero's places, facing, lights, moves and path; on touch editions
    // only for a highlighted or selected hero, and the shapes only for one.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    bool UiIsRegisteredForSave() const override { return true; }
    xCAxisFreedom GetRotFreedom() const override;
    void UiResetObjectToInitState() override;

    void SetPos(xCVec3 const& pos) override;
    void SetInitialPos(xCVec3 const& pos) override;
    // Only the yaw of the rotation is kept.
    void SetRot(xCQuaternion const& rot) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_v3SmoothPos; }
    xCQuaternion GetRot() const override { return m_qSmoothRot; }
    void GetWorldOBox(xCOBox3& box) const override;
    void SetVisible(bool visible) override;
    void ApplyToGraph(xCVec3 const& pos, xCQuaternion const& rot);
    // Aims both spots at the hero-local point.
    void SetHandLightSpotsPosition(xCVec3 const& target);
    // The first omni light's top shadow, borrowed from the front spot (front
    // spot's place and aim in the hero's frame).
    void _UpdateOmniShadowFromSpot(xCVec3 const& frontPos, xCQuaternion const& frontRot);
    void ComputeHandLensFlareEmissionParam(xSLensFlareEmissionParam& param);

    // The frame (unit xKmHeroUpdate.cpp).
    void _GameUpdate(xSTime const& time);
    void _ComputeSpecialBoneWorldTransforms();
    // Operations the tap-to-move, hand-light and detach code fill.
    void _InputTablet(xSTime const& time);
    void _PathfindingUpdate(xSTime const& time, float& move, float& turn);
    bool _LookAtTheTarget(xSTime const& time, float& move, float& turn);
    void _ResetPathfinding();
    bool ActivateHandLight(float time, xCTriBool forced);
    void _UpdateHandLight(xSTime const& time, bool strikeFx, bool running);
    void _DetachLight();
    void _StartDetachingLight();
    // Does nothing: the hero never sets a current state.
    void _UpdateBase(xStateEvent::EType, xSTime const&) {}
    void _UpdateCrackingMatch(xStateEvent::EType, xSTime const&) {}
    void _UpdateBlowingMatch(xStateEvent::EType, xSTime const&) {}
    void _UpdateOpeningDoor(xStateEvent::EType, xSTime const&) {}
    void _UpdatePlayingCinematicAnim(xStateEvent::EType, xSTime const&) {}
    void _UpdateDying(xStateEvent::EType, xSTime const&) {}

    // Script methods (unit xKmHeroScript.cpp).
    bool Sc_GetActionActivateJustStroke() const { return GetActionActivateJustStroke(); }
    bool Sc_GetActionLightPressed() const { return GetActionLightPressed(); }
    bool Sc_HasHandLightActive() { return HasHandLightActive(); }
    void Sc_CrackOneMatch() { m_bCrackRequested = true; }
    void Sc_CrackOneMatchFail() { m_bCrackFailRequested = true; }
    void Sc_BlowMatch() { m_bBlowRequested = true; }
    bool Sc_IsDead() { return IsDead(); }
    void Sc_Die();
    void Sc_InstantGameOver();
    unsigned Sc_GetMatchesCount() const { return GetMatchesCount(); }
    void Sc_GainMatches(unsigned count) { _GainMatches(count); }
    void Sc_LooseMatches(unsigned count) { _LooseMatches(count); }
    void Sc_DisableInputs() { ++m_uInputLockGeneric; }
    void Sc_EnableInputs();
    bool Sc_HasInputsDisabled() { return m_uInputLockGeneric != 0; }
    bool Sc_HasInputsEnabled() { return m_uInputLockGeneric == 0; }
    void Sc_GainOneMatch() { _GainMatches(1); }
    void Sc_Stash() { Stash(); }
    void Sc_Unstash() { Unstash(); }
    void Sc_HideLight() { HideLight(); }
    void Sc_UnHideLight() { UnHideLight(); }
    void Sc_HideLightFx() { HideLightFx(); }
    void Sc_UnHideLightFx() { UnHideLightFx(); }
    void Sc_EnableGhostAttackAnims() { m_bAllowGhostAttackAnims = true; }
    void Sc_EnableRunAnims() { m_bAllowRunAnims = true; }
    void Sc_DisableGhostAttackAnims() { m_bAllowGhostAttackAnims = false; }
    void Sc_DisableRunAnims() { m_bAllowRunAnims = false; }
    void Sc_RemoveAllTextDisplays();
    void Sc_DisableMatches() { SetAllowUseMatches(false); }
    void Sc_EnableMatches() { SetAllowUseMatches(true); }

    // Animatics, poses, look-at and automatic moves others play on the hero (unit xKmHeroActions.cpp).
    xCAlternateAnimatic* PlayCinematicAnimatic(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params,
                                               bool keepPhysics);
    // Null and nothing changed when the hero's set has no animatic of that animation.
    xCAlternateAnimatic* PlayCinematicAnimatic(xCResourceRef const& animation, xCAnimPlayParam const& params);
    void _StartedPlayingAnimatic(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params, bool resetYaw);
    void StopCinematicAnim();
    void StartDoorOpening(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params);
    void StartDoorClosing(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params);
    xCAlternateAnimatic* StartActivation(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params);
    void PlayFacialAnim(xCTResourcePtr<xCAnimation> const& animation) { m_oAnimLogic.PlayFacialAnim(animation); }
    void StopFacialAnim() { m_oAnimLogic.StopFacialAnim(); }
    void UiSetCinematicFacial(xCTResourcePtr<xCAnimation> const& animation, float time)
    {
        m_oAnimLogic.UiSetCinematicFacial(animation, time);
    }
    void SetCinematicAnimPose(xCTResourcePtr<xCAnimation> const& animation, bool unused, float time);
    void SetCinematicAnimPose(xCMatrix4 const& transform, xCTResourcePtr<xCAnimation> const& animation, bool unused,
                              float time);
    bool GetCurrentRootBoneTransform(xCMatrix4& transform) const;
    void InstantLookAt(xCVec3 const& target);
    void SmoothLookAt(xCVec3 const& target);
    // In [0, pi].
    float ComputeTargetAbsAngle(xCVec3 const& target) const;
    void AutoMoveToPosition(xCVec3 const& pos, xCVec3 const& facing, xCTCall0<void> const& done, bool unused);
    void CancelAutoMove();
    // The animatic's duration less its group's blend-in; 0 without an alternate.
    static float _AnimaticHold(xCAlternateAnimatic const* alternate, float blendIn);
    float _AnimaticBlockEnd(xCAlternateAnimatic const& alternate, xCAnimPlayParam const& params, float blendIn) const;

    // Counted locks: an unlock without its lock leaves the counter at 0.
    void SetInputsEnabled(bool enabled, unsigned& counter);
    void SetInputsEnabledByCall(bool enabled) { SetInputsEnabled(enabled, m_uInputLockCall); }
    void SetInputsEnabledByCine(bool enabled) { SetInputsEnabled(enabled, m_uInputLockCine); }
    void SetInputsEnabledByTextPanel(bool enabled) { SetInputsEnabled(enabled, m_uInputLockTextPanel); }
    void SetInputsEnabledByJournal(bool enabled) { SetInputsEnabled(enabled, m_uInputLockJournal); }
    void SetInputsEnabledByDetailsCamera(bool enabled) { SetInputsEnabled(enabled, m_uInputLockDetailsCamera); }
    // The sequence is not used and the movement is not stopped.
    template <class TMashCinematic>
    void SetInputsEnabledByMashCine(bool enabled, TMashCinematic&)
    {
        _CountLock(!enabled, m_uInputLockMash);
    }
    void SetRootMotionDisabledByPanel(bool disabled) { _CountLock(disabled, m_iRootMotionLockPanel); }
    void SetRootMotionDisabledByJournal(bool disabled) { _CountLock(disabled, m_iRootMotionLockJournal); }
    void Stash();
    void Unstash();
    void HideLight();
    void UnHideLight();
    void HideLightFx();
    void UnHideLightFx();
    void _Stash();
    void _Unstash();
    void _HideLight();
    void _UnhideLight();
    void _HideLightFx();
    void _UnHideLightFx();

    // Queries.
    bool CanUseInputs() const override;
    bool HasInputsDisabled() const;
    bool IsCurrentlyDetectable() const;
    bool GetCanBeAttackedByAGhost() const { return CanUseInputs(); }
    bool IsDead() const override;
    bool IsDeathCinematicEnded() const override { return m_bDeathCinematicEnded; }
    void InstantGameOver() override;
    bool IsPhysicActive() const;
    bool HasRootMotionApplicationDisabled() const;
    bool IsPlayingCinematicAnim(float offset) const;
    bool GetActionActivateJustStroke() const;
    bool GetActionLightJustStroke() const;
    bool GetActionLightPressed() const;
    bool EatActionActivateJustStroke() const;
    bool EatActionLightJustStroke() const;
    float GetActionLightMashRatio() const { return m_fLightMashRatio; }
    bool HasHandLightActive() const;
    float GetHandLightCurDuration() const { return m_oBurnTimer.GetCurrentValue(); }
    float GetHandLightCurTimeLeft() const;
    unsigned GetMatchesCount() const;
    void SetMaxMatchesAllowed(unsigned count);
    void SetAllowUseMatches(bool allow);
    void _GainMatches(unsigned count);
    void _LooseMatches(unsigned count);
    float GetRotAngleXZ() const { return m_fCurYaw; }
    void SetRotAngleXZ(float yaw);
    void SetSmoothRotAngleXZ(float yaw);
    void Teleport(xCVec3 const& pos, xCQuaternion const& rot) override;
    void Teleport(xCVec3 const& pos, xCVec3 const& dir);
    void Teleport(xCVec3 const& pos);
    xCVec3 FindBestTeleportPos(xCVec3 const& pos) const { return pos; }
    void EnableOverridePosRotSave(xCVec3 const& pos, xCQuaternion const& rot);
    void DisableOverridePosRotSave() { m_bOverridePosRotSave = false; }
    bool GetRequiresOutline() const override;
    void FreeMoveCineBlocNotify() { m_bFreeMoveNotified = true; }
    // The body geometry holds the buffer; false without a geometry.
    bool IsHeroBuffer(xCMeshBuffer const& buffer) const;
    // At least one match, and the pointer over the matches item's icon.
    bool IsMouseOverMatchesIcon() const;

    // What the scene reads of its hero.
    float GetMaxSanity() const override { return m_fMaxSanity; }
    int GetJournalInputLockCount() const override { return int(m_uInputLockJournal); }
    int GetTextPanelLockCount() const override { return int(m_uInputLockTextPanel); }
    int GetMashLockCount() const override { return int(m_uInputLockMash); }
    int GetDetailsCameraLockCount() const override { return int(m_uInputLockDetailsCamera); }
    xCVec3 GetScenePosition() const override { return m_v3SmoothPos; }
    int GetStashCount() const override { return m_iStashCount; }
    // Ghost frames: the locks and the death read straight from the members.
    bool AllowsGhostUpdate(bool detailsCameraAllowed) const override
    {
        return m_uInputLockJournal == 0 && m_uInputLockTextPanel == 0 && m_uInputLockMash == 0 &&
               (detailsCameraAllowed || m_uInputLockDetailsCamera == 0) && !(m_bDeathCinematicEnded && IsDead());
    }
    xCKmHeroAnimLogic* GrabHeroAnimLogic() override { return &m_oAnimLogic; }
    // Applies the object's coefficients and records it for the reload.
    void SetAnimaticGroupProbabilities(xCKmHeroAnimProbaGo const& object) override;
    bool IsMatchBurning(float time) const override { return m_oBurnTimer.IsStarted(time); }
    float GetCurrentMatchSanityFlow() const override { return 0.0f; }
    void BlowMatch() override { m_bBlowRequested = true; }

    xCKmGameScene* GetKmScene() const;
    // Null outside a scene or in another game.
    xCKmGame* GetKmGame() const;
    xIKmMatchesItem* GetMatchesItem() const;
    xIPhysicCharacter* GetPhysicCharacter() const { return m_pPhysicCharacter; }
    xCCallScheduleStep const& GetScheduleStep() const { return m_oStep; }

    // Root motion (unit xKmHeroRootMotion.cpp).
    struct xSRootMotionMove
    {
        xCVec3 m_v3NewPos;
        xCVec3 m_v3Velocity;
        // Longer than the frame's limit: placed there, nothing walked.
        bool m_bJumped = false;
    };
    static constexpr float c_fRootMotionMaxSpeed = 6.0f;
    // The frame's move from the logic's root motion (translation in the body's
    // frame, heading change); yaw takes the heading change.
    xSRootMotionMove _ApplyRootMotion(float dt, xCVec3 const& base, xCVec3 const& translation,
                                      xCQuaternion const& rotation, float& yaw);
    xCQuaternion _GetBodyWorldRotation() const;

    // Components, in the order they are added.
    xCGoCptGeometryAnim m_oBody;
    xCGoCptSpotLight m_oSpotFront;
    xCGoCptSpotLight m_oSpotBack;
    xCGoCptOmniLight m_oOmni;
    xCGoCptOmniLight m_oOmni2;
    xCGoCptLensFlare m_oOldLensFlare;
    xCGoCptLensFlareRuntime m_oLensFlare;

    // Settings, in their stored order.
    float m_fForwardSpeed = 1.0f;
    float m_fStandTurnSpeed = 1.5707964f;
    float m_fStickDeadZone = 0.3f;
    float m_fReserved1 = 2.0f;
    float m_fBackwardSpeed = 0.5f;
    float m_fWalkTurnSpeed = 1.5707964f;
    bool m_bUsePhysicCharacter = false;
    xCTString<char> m_sHandBoneName;
    xCDelayGameVar m_oBurnTimer;
    xCFloatRamp m_rReservedRamp1;
    float m_fOmniRadius = 3.0f;
    float m_fOmniRadiusNoise = 0.2f;
    float m_fFlickerFrequency = 12.0f;
    float m_fOmniFalloffRatio = 0.3f;
    float m_fOmniRadiusInsanityDelta = -2.0f;
    float m_fOmniRadiusNoiseInsanityDelta = 0.4f;
    float m_fFlickerInsanitySpeed = 3.0f;
    float m_fJitterSpeed = 12.0f;
    float m_fJitterAmplitude = 0.05f;
    xCVec3 m_v3SpotFrontPos{0.0f, 2.5f, 2.0f};
    xCVec3 m_v3SpotBackPos{0.0f, 2.5f, -1.0f};
    bool m_bOmniLightsEnabled = true;
    bool m_bSpotFrontEnabled = true;
    bool m_bSpotBackEnabled = true;
    xCQuaternion m_qSpotFrontRot = xCQuaternion::Identity;
    xCQuaternion m_qSpotBackRot = xCQuaternion::Identity;
    xCFloatRamp m_rReservedRamp2;
    bool m_bDebugDrawCameraDirection = true;
    float m_fReserved2 = 0.5f;
    bool m_bAllowBackwardWalk = false;
    xCResourceRef m_rrTextFont;
    float m_fReserved3 = 20.0f;
    float m_fReserved4 = 0.1f;
    xCColor m_cHandLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fMaxSanity = 10.0f;
    float m_fReserved5 = 3.0f;
    xCTGoPtr<xCFxGo> m_oMatchFlameFx;
    float m_fReserved6 = 50.0f;
    xCTString<char> m_sLeftFootBoneName;
    xCTString<char> m_sRightFootBoneName;
    xCTGoPtr<xCCinematicGo> m_oDeathCinematic;
    bool m_bGameOverAnimOnDeath = true;
    // The inventory item that counts the matches (an xIKmMatchesItem).
    xCTGoPtr<xCGameObject> m_oMatchesItem;
    float m_fHandLightFadeTime = 0.3f;
    float m_fBurnDurationVariation = 1.0f;
    float m_fHandLightHeight = 1.5f;
    float m_fHandLightMaxDistance = 0.5f;
    float m_fHandHeightFollow = 0.8f;
    float m_fDebugDrawDistance = 1.5f;
    float m_fDroppedLightDuration = 5.0f;
    float m_fDropDistance = 2.0f;
    float m_fDropFallDuration = 0.5f;
    float m_fDroppedLightHeight = 0.25f;
    float m_fDropHeight = 0.05f;
    float m_fDropWallOffset = 0.1f;
    float m_fLightMashStep = 0.3f;
    float m_fLightMashDecay = 1.0f;
    xCTGoPtr<xCFxGo> m_oFallingLightFx;
    xCTGoPtr<xCFxGo> m_oDroppedLightFx;
    xCTGoPtr<xCFxGo> m_oMatchStrikeFx;
    bool m_bOmniShadowFromSpot = false;
    float m_fCrackFailProbability = 0.1f;
    unsigned m_uCrackSafeMatchesCount = 1;
    unsigned m_uMaxContiguousCrackFails = 2;
    float m_fOmni2RadiusFactor = 0.0f;
    xCFloatRamp m_rStickFrameBlendCurve;
    float m_fStickFrameBlendDuration = 2.0f;
    unsigned m_uInitialMaxMatches = 8;
    bool m_bInitialAllowRunAnims = false;
    bool m_bInitialAllowGhostAttackAnims = false;
    float m_fStickFrameRecaptureDistance = 0.3f;
    bool m_bTintLensFlare = false;
    xCTGoPtr<xCFxGo> m_oHandLightFx;
    xCTGoPtr<xCGameObject> m_oShadowSpotLight;
    xCVec3 m_v3HandLightOffset{0.0f, 0.0f, 0.0f};
    xCLocalSentencesSet m_oRunWithMatchSentences;
    xCTString<char> m_sMatchLoopEventName;
    float m_fRunBurnRateFactor = 1.5f;
    float m_fRunJitterFactor = 1.5f;
    float m_fRunJitterSpeedFactor = 1.5f;
    xCTGoPtr<xCGameObject> m_oHeroMark;
    unsigned m_uMinMatchesOnLoad = 2;

    // Transform.
    xCVec3 m_v3CurPos = xCVec3::Null;
    xCQuaternion m_qCurRot = xCQuaternion::Identity;
    float m_fCurYaw = 0.0f;
    float m_fTargetYaw = c_fNoYaw;
    xCVec3 m_v3SmoothPos = xCVec3::Null;
    xCQuaternion m_qSmoothRot = xCQuaternion::Identity;
    float m_fSmoothPosTimer = 0.0f;
    bool m_bOverridePosRotSave = false;
    xCVec3 m_v3OverrideSavePos = xCVec3::Null;
    xCQuaternion m_qOverrideSaveRot = xCQuaternion::Identity;

    // Skeleton: indices (-1 when not found) and the frame's special bones.
    int m_iHandBoneId = -1;
    int m_iLeftFootBoneId = -1;
    int m_iRightFootBoneId = -1;
    xCVec3 m_v3HandPos = xCVec3::Null;
    xCVec3 m_v3LeftFootPos = xCVec3::Null;
    xCQuaternion m_qLeftFootRot = xCQuaternion::Identity;
    xCVec3 m_v3RightFootPos = xCVec3::Null;
    xCQuaternion m_qRightFootRot = xCQuaternion::Identity;

    // Action.
    xSKmHeroAction::EType m_eAction = xSKmHeroAction::None;
    float m_fInputBlockEndTime = 0.0f;
    bool m_bFreeMoveNotified = false;
    bool m_bPhysicDuringAction = false;
    bool m_bAutoMoving = false;
    xCVec3 m_v3AutoMoveStartPos = xCVec3::Null;
    xCQuaternion m_qAutoMoveStartRot = xCQuaternion::Identity;
    xCVec3 m_v3AutoMoveTargetPos = xCVec3::Null;
    xCQuaternion m_qTargetRot = xCQuaternion::Identity;
    xCQuaternion m_qAutoMoveMiddleRot = xCQuaternion::Identity;
    float m_fAutoMoveDuration = 0.0f;
    float m_fAutoMoveTimeLeft = 0.0f;
    bool m_bAutoMoveWalks = false;
    xCTCall0<void> m_oAutoMoveCallback;

    // Matches.
    float m_fHandLightCurIntensity = 0.0f;
    float m_fTargetHandLightIntensity = 0.0f;
    float m_fRequestedHandLightIntensity = 0.0f;
    bool m_bCrackRequested = false;
    bool m_bCrackFailRequested = false;
    bool m_bBlowRequested = false;
    bool m_bMatchWasLit = false;
    bool m_bBlewMatchThisFrame = false;
    bool m_bMatchStrikeFx = false;
    bool m_bLightDetached = false;
    bool m_bDetachedLightInLightZone = false;
    float m_fMatchEndTime = 0.0f;
    float m_fLightMashRatio = 0.0f;
    float m_fMatchFailTimeLeft = 0.0f;
    unsigned m_uMatchesUsed = 0;
    unsigned m_uMatchContiguousFails = 0;
    unsigned m_uMaxMatchesAllowed = 0;
    xCVec3 m_av3HandLightJitter[3];

    // Permissions and running.
    bool m_bAllowRunAnims = false;
    bool m_bAllowGhostAttackAnims = false;
    bool m_bAllowUseMatches = true;
    float m_fRunTimer = 0.0f;
    float m_fRunMove = 0.0f;

    // Death.
    bool m_bDeathStarted = false;
    bool m_bDeathCinematicEnded = false;

    // Counters.
    int m_iStashCount = 0;
    int m_iHideLightCount = 0;
    int m_iHideLightFxCount = 0;
    int m_iRootMotionLockPanel = 0;
    int m_iRootMotionLockJournal = 0;
    unsigned m_uInputLockGeneric = 0;
    unsigned m_uInputLockJournal = 0;
    unsigned m_uInputLockTextPanel = 0;
    unsigned m_uInputLockMash = 0;
    unsigned m_uInputLockDetailsCamera = 0;
    unsigned m_uInputLockCall = 0;
    unsigned m_uInputLockCine = 0;

    // The stick's movement frame: the camera's flat directions when the
    // stick was first pushed, their rotations about up, the stick there.
    struct xSStickFrame
    {
        bool m_bSet = false;
        xCVec3 m_v3At = xCVec3::Null;
        xCVec3 m_v3Left = xCVec3::Null;
        xCQuaternion m_qAt = xCQuaternion::Identity;
        xCQuaternion m_qLeft = xCQuaternion::Identity;
        xCVec2 m_v2Stick{0.0f, 0.0f};
    };
    xSStickFrame m_aStickFrame;

    // The ghosts attacking or striking the hero; -1 ends the list.
    struct xSAttackers
    {
        int m_iCount = 0;
        int m_iFirst = -1;
        int m_iLast = -1;
    };
    xSAttackers m_aAttackers;

    // Tap-to-move.
    bool m_bPathfindingActive = false;
    unsigned m_uPathfindingLookAtMode = 0;
    bool m_bPathfindingRun = false;
    bool m_bPathfindingTargetOutOfScreen = false;
    xCVec2 m_v2PathfindingScreenPos{0.0f, 0.0f};
    xCVec3 m_v3PathfindingTappedPos = xCVec3::Null;
    xCVec3 m_v3PathfindingTargetPos = xCVec3::Null;
    xCVec3 m_v3PathfindingLookAt = xCVec3::Null;
    xCVec3 m_v3PathfindingRayDir = xCVec3::Null;
    xCVec3 m_v3PathfindingEndPos = xCVec3::Null;
    float m_fPathfindingStopDistance = 0.25f;
    xCGameObject* m_pPathfindingClickableZone = nullptr;
    // Tap-to-move paths, facing, the off-screen arrow and the hero mark (unit xKmHeroTablet.cpp).
    // A search in place of the navigation world's: fills the request's path
    // and answers whether it found one (tests and tools install one).
    using xTTapPathSearch = bool (*)(xCKmHeroGo& hero, class xCDetourRequest& request, xCVec3 const& start,
                                     xCVec3 const& end, class xCDetourRequestProfile const& profile);
    static inline xTTapPathSearch ms_pfTapPathSearch = nullptr;
    bool _RaycastToTappedPosition(xCVec2 const& screenPos);
    // The tap's ray from its near to its far point; pushFurther is the screen-bottom rule.
    bool _RaycastTapRay(xCVec3 const& nearPoint, xCVec3 const& farPoint, xCVec3 const& eye, xCVec3 const& viewDir,
                        bool pushFurther);
    void _PathfindingRequest();
    void _InitHeroMark();
    bool _IsPathfindingTargetOutOfScreen(xCVec3 const& point, class xCCamera const& camera) const;
    void _ComputePathfindingScreenPos(xCVec3 const& point, xCCamera const& camera, xCVec2& screenPos);
    // The target object while it is still one of the scene's objects, else null (and forgotten).
    xCGameObject* _GetPathfindingTargetGo();
    void _UpdateVirtualStick(xSTime const& time, bool released, bool touched, bool overHud);
    // On the game's desktop, hidden; nothing without a game.
    void _CreateVirtualStick();
    void _DestroyVirtualStick();
    // The on-screen stick pushed to its edge: the hero runs.
    bool _IsVirtualStickFullyPushed() const;
    class xCUInt2 _GetTapViewportSize() const;
    // The path's request and follower, made on first use (xKmHeroTapPath.h).
    struct xSKmHeroTapPath& _GrabTapPath();
    // The stick and the path go with the hero.
    void _DestroyTapPlay();
    xCGameObject* m_pPathfindingTargetGo = nullptr;
    float m_fLastTapTime = 0.0f;
    bool m_bDoubleTap = false;
    xSKmHeroTapPath* m_pTapPath = nullptr;
    xCVec3 m_v3PathfindingCorner = xCVec3::Null;
    xCVec3 m_v3HeroMarkPos = xCVec3::Null;
    class xCKmVirtualStickWnd* m_pStickWnd = nullptr;

    xCGameObject* m_pFrameInteractor = nullptr;
    xCBasic3dGraphNode* m_pLightFxNode = nullptr;
    xCKmGoControl m_oGoControl;
    // The animation-probability objects applied: level identifier, object name.
    xCTString<char> m_asAnimProbaLvlId[16];
    xCTString<char> m_asAnimProbaGoName[16];
    xCKmHeroAnimLogic m_oAnimLogic;
    // What the frame hands the animation logic's update, in its order.
    struct xSAnimInputs
    {
        bool m_bCrack = false;
        bool m_bCrackSuccess = true;
        bool m_bBlown = false;
        bool m_bBurnedOut = false;
        bool m_bLit = false;
        float m_fMove = 0.0f;
        float m_fTurnRatio = 0.0f;
        float m_fDYaw = 0.0f;
        bool m_bDying = false;
        bool m_bControlled = false;
        bool m_bRunning = false;
        bool m_bAttack = false;
    };
    xSAnimInputs m_oAnimInputs;

    // Matches and the hand light (unit xKmHeroMatches.cpp).
    struct xSMatchOutcome
    {
        bool m_bStruck = false;
        bool m_bSucceeded = true;
        bool m_bBlown = false;
        bool m_bBurnedOut = false;
        // Lit after the decision: true after a strike.
        bool m_bLit = false;
    };
    // The frame's requests (the player's stroke and the script's flags) acted on.
    xSMatchOutcome _UpdateMatches(float time, bool lit, bool keyStrike, bool keyBlow);
    bool DeactivateHandLight();
    xCColor const& _GetTargetHandLightColor() const;
    void _StopFModCineBlocId(xCTStr<char> const& eventName);
    void SetHandLightSpotsIntensity(float ratio);
    void _RecordHandLightSpots();
    void _UpdateHandLightLensFlare(xSTime const& time);
    void _UpdateHandLightLensFlareSettingsGroupColor(xCLensFlareSettingsGroup& group);
    float GetHandLightIntensity() const override { return m_fHandLightCurIntensity; }
    xCVec3 GetHandLightPosition() const override { return m_v3HandLightPos; }
    float GetHandLightRadius() const override { return m_oOmni.GetRadius(); }
    float m_fHandLightStartTime = 0.0f;
    float m_fHandLightNoisePhase = 0.0f;
    float m_fHandLightOutline = 0.0f;
    float m_fHandLightSpotsRatio = 0.0f;
    xCColor m_cHandLightCurColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCVec3 m_v3HandLightShake = xCVec3::Null;
    xCVec3 m_v3HandLightPos = xCVec3::Null;
    xCVec3 m_v3HandLightOmniPos = xCVec3::Null;
    float m_fDroppedLightTimeLeft = 0.0f;
    float m_fDropFallTime = 0.0f;
    xCVec3 m_v3DropStart = xCVec3::Null;
    xCVec3 m_v3DropEnd = xCVec3::Null;
    xCVec3 m_v3DroppedLightPos = xCVec3::Null;
    // The spots' maximum angle and intensities at start, which the light scales.
    struct xSSpotRecord
    {
        float m_fAngleMax = 0.0f;
        float m_fDiffuse = 0.0f;
        float m_fAmbient = 0.0f;
    };
    xSSpotRecord m_aSpotRecords[2];
    bool m_bSpotsRecorded = false;
    // One jitter clock for every hero.
    static float ms_fHandLightJitterClock;
    // Ghosts: the dropped match they read and the list of those attacking him.
    bool IsLightDetached() const override { return m_bLightDetached; }
    bool IsDetachedLightInLightZone() const override { return m_bDetachedLightInLightZone; }
    xCVec3 GetDroppedLightPosition() const override;
    xCTKmSceneList<xIKmSceneAttacker>* GrabAttackers() override { return &m_oGhostAttackers; }
    void AttackersChanged() override;
    xCTKmSceneList<xIKmSceneAttacker> m_oGhostAttackers;

private:
    void _BuildComponents();
    void _DestroyPhysicCharacter();
    void _StartDropCharacter();
    void _ResolvePointers();
    void _UnresolvePointers();
    template <class T>
    static void _CountLock(bool take, T& counter)
    {
        if (take)
            ++counter;
        else if (counter > 0)
            --counter;
    }
    // The walk's frame of the stick: move and turn of camera-relative mode.
    void _ReadCameraRelativeStick(xCVec2 const& stick, float& move, float& turn);
    void _CaptureStickFrame(xCVec2 const& stick);

    xCCallScheduleStep m_oStep;
    xCBasic3dGraphNode* m_pGraphNode = nullptr;
    xIPhysicCharacter* m_pPhysicCharacter = nullptr;
    bool m_bStepAdded = false;
    bool m_bDeathCinematicPlayed = false;
};

