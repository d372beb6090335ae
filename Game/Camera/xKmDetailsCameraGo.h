// The details camera: the game's close-up inspection. Played by a level call,
// it fades to black and back, locks the hero's input and shows a fixed camera
// placed in the level, which the player turns within limits (camera mode) or
// with which he scrubs a cinematic (cinematic mode). Up to eight action zones
// can be pointed at and triggered through a floating pictogram; the cancel
// key or a close button ends the inspection with another fade.
#pragma once

#include "Common/Animation/CameraBlocs/xCineBlocBlackBars.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Cameras/xCameraModifier.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Camera/xKmCameraSettingsGo.h"

// Declares a level object whose public fields hold what the level sets up (view, limits, zones,
// cinematic, signals) and whose private fields hold the progress of one inspection. m_eState
// carries that progress through its six values, while separate flags note what has been done to
// the hero, the view and the camera chain. The const getters let other code read this progress.
// For saved games a second, much smaller class carries one cinematic time.
class xC2dElementEvent;
class xC2dWindowDescWindow;
class xCBaseLightGo;
class xCCameraSceneContext;
class xCCinematicGo;
class xCGameStream;
class xCKmActionZoneGo;
class xCKmGameOptions;
class xCKmGameScene;
class xCKmHeroGo;
class xCSpotLightShadowMaskGo;
class xCTexture;
class xCUIWindow;
struct xSTime;

class xCKmDetailsCameraGo : public xCGameObject
{
    xMETA_CLASS(xCKmDetailsCameraGo, xCGameObject, xKmClassId("xCKmDetailsCameraGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 17;
    static constexpr unsigned c_uZoneCount = 8;
    static constexpr float c_fPointingLength = 500.0f;

    struct xSState
    {
        // The values run in playing order: 1 and 2 are the fades into the view, 3 is the
        // inspection itself, 4 and 5 are the fades back to the game. m_eState starts at eIdle,
        // which is 0. A new step belongs where it plays, in case the numbers are compared.
        enum EType : int
        {
            eIdle = 0,
            eFadingOutBefore = 1,
            eFadingInOnView = 2,
            eInspecting = 3,
            eFadingOutAfter = 4,
            eFadingInOnGame = 5
        };
    };

    xCKmDetailsCameraGo();
    // A member-wise copy would leave two objects holding the same raw window, context and zone
    // pointers, so copying is ruled out.
    xCKmDetailsCameraGo(xCKmDetailsCameraGo const&) = delete;
    xCKmDetailsCameraGo& operator=(xCKmDetailsCameraGo const&) = delete;
    ~xCKmDetailsCameraGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    // The object's initial position is the camera position itself, with no second copy to keep in
    // step: moving the object in the level moves the view. Rotation works the same way through
    // m_qCameraRot.
    xCVec3 GetInitialPos() const override { return m_v3CameraPos; }
    void SetInitialPos(xCVec3 const& pos) override { m_v3CameraPos = pos; }
    xCQuaternion GetInitialRot() const override { return m_qCameraRot; }
    void SetInitialRot(xCQuaternion const& rot) override { m_qCameraRot = rot; }
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void Sc_Play();
    void Sc_Stop();
    void Sc_StopNow();
    void Play();
    void StopRightNow();
    void _GameUpdate(xSTime const& time);
    void _ControlsApplied(xCKmGameOptions const& options);
    void _OnLayoutEvent(xC2dElementEvent& event);

    xSState::EType GetState() const { return m_eState; }
    float GetFadeTimer() const { return m_fFadeTimer; }
    xCVec2 const& GetTurnAngles() const { return m_v2Turn; }
    xCVec3 const& GetSmoothedLookAt() const { return m_v3SmoothLookAt; }
    bool IsViewEntered() const { return m_bViewEntered; }
    bool IsHeroLocked() const { return m_bHeroLocked; }
    bool IsMoving() const { return m_bMoving; }
    float GetWantedTime() const { return m_fWantedTime; }
    float GetShownTime() const { return m_fShownTime; }
    xCKmActionZoneGo* GetPointedZone() const { return m_pPointed; }
    xCUIWindow* GetFadePicture() const { return m_pFade; }
    xC2dWindowDescWindow* GetLayout() const { return m_pLayout; }
    xCUIWindow* GetCloseButton() const { return m_pCloseButton; }
    xCPositionCameraModifier const& GetModifier() const { return m_oModifier; }
    xCInputKeyAction const& GetActivateAction() const { return m_oActivateAction; }
    xCInputKeyAction const& GetCancelAction() const { return m_oCancelAction; }
    xCCineBlocBlackBars::xCBlackBars const& GetBlackBars() const { return m_oBars; }
    // The fade duration as it acts: anything not finite or not above 0 is none.
    float GetFadeDuration() const;

    xCVec3 m_v3CameraPos;
    xCQuaternion m_qCameraRot = xCQuaternion::Identity;
    // Radians: 0.3926991 is pi / 8, so the default limit is 22.5 degrees on both axes.
    xCVec2 m_v2MaxTurnAngles{0.3926991f, 0.3926991f};
    float m_fTurnSpeed = 0.1f;
    // In degrees, unlike the turn limits: 70 radians would be more than eleven full turns.
    float m_fFov = 70.0f;
    bool m_bStashHero = false;
    xCTResourceRef<xCGameStream> m_rrLayout;
    xCGameCallSignal m_oStartSignal;
    xCGameCallSignal m_oEndSignal;
    float m_fSpare = 0.0f;
    xCTGoPtr<xCKmCameraSettingsGo> m_pSettings;
    bool m_bUseBlackBars = false;
    float m_fBlackBarsRatio = 2.35f;
    bool m_bHideHandLight = false;
    xCTGoPtr<xCGameObject> m_pHeroPlace;
    xCTGoPtr<xCKmActionZoneGo> m_apActionZones[c_uZoneCount];
    bool m_bActivateActionZones = true;
    xCTGoPtr<xCCinematicGo> m_pCinematic;
    float m_fInitialCinematicTime = 2.0f;
    float m_fCinematicSpeed = 1.0f;
    float m_fCinematicSmoothing = 1.0f;
    bool m_bTurnCamera = true;
    bool m_bHideHandLightFx = false;
    xCTGoPtr<xCGameObject> m_pPointer;
    // The value as entered, which may be 0, negative or not finite. Take the duration from
    // GetFadeDuration instead, which turns -1 or NaN into no fade; dividing a timer by this field
    // directly could divide by 0.
    float m_fFadeDuration = 0.5f;
    xCGameCallSignal m_oMoveStartSignal;
    xCGameCallSignal m_oMoveStopSignal;
    xCVec2 m_v2PictogramAnchor{0.25f, 0.25f};
    xCTGoPtr<xCSpotLightShadowMaskGo> m_pShadowMask;
    xCTGoPtr<xCBaseLightGo> m_pLight;
    bool m_bResetCinematicOnExit = false;

private:
    bool _SerializeFields(xISerializer& serializer);
    xCKmGameScene* _GetKmScene() const;
    xCKmHeroGo* _GetHero() const;
    xCUIWindow* _GetDesktop() const;
    void _SetUp();
    void _TearDown();
    void _EnterView();
    void _LeaveView();
    void _ImmediateEnd();
    void _ReleaseHero();
    void _CreateFade();
    void _DestroyFade();
    void _SetFadeAlpha(float alpha);
    void _LeaveStep();
    void _BuildLayout();
    void _ComputeModifier(float dt);
    bool _CountsAsEntered() const;
    void _PlayUpdate(xSTime const& time);
    void _Point(bool inputAllowed);
    // The pointing segment: from the pointer or the game camera, 500 units long.
    bool _PointingSegment(xCVec3& from, xCVec3& to) const;
    float _CinematicDuration() const;
    void _ShowCinematicAt(float time);
    void _FireMoving(bool moving);
    void _UnregisterControls();

    xSState::EType m_eState = xSState::eIdle;
    float m_fFadeTimer = 0.0f;
    bool m_bInStep = false;
    // This flag and m_bViewEntered stand beside m_eState and do not follow from it: setting the
    // state alone neither frees the hero nor leaves the view. Whatever ends an inspection has to
    // bring the flags back as well.
    bool m_bHeroLocked = false;
    bool m_bViewEntered = false;
    bool m_bSkipInput = false;
    bool m_bCloseClicked = false;
    bool m_bModifierInChain = false;
    xCVec2 m_v2Turn;
    xCVec3 m_v3SmoothLookAt;
    xCPositionCameraModifier m_oModifier;
    // The plain pointers from here to m_pPreviousPointed start null and have nothing that clears
    // them when their target goes, so the code that destroys or unregisters a target must reset
    // them.
    xCCameraSceneContext* m_pContext = nullptr;
    xC2dWindowDescWindow* m_pLayout = nullptr;
    xCUIWindow* m_pFade = nullptr;
    xCUIWindow* m_pCloseButton = nullptr;
    xCKmActionZoneGo* m_pPointed = nullptr;
    xCKmActionZoneGo* m_pPreviousPointed = nullptr;
    xCTVector<xCKmActionZoneGo*> m_vpZones;
    xCKmCameraSettingsGo::xRuntimeData m_oNoise;
    xCCineBlocBlackBars::xCBlackBars m_oBars;
    xCTResourcePtr<xCTexture> m_hPictogram;
    // Wanted and shown time are two values, since the picture may trail behind the time asked for;
    // m_fShownTime has its counterpart in the saved state.
    float m_fWantedTime = 0.0f;
    float m_fShownTime = 0.0f;
    bool m_bMoving = false;
    xCInputKeyAction m_oActivateAction;
    xCInputKeyAction m_oCancelAction;
};

// A default-built state holds c_fNone, so a state that was not given a time can be told from one
// that holds 0.
class xCKmDetailsCameraGoState : public xIGoState
{
    xMETA_CLASS(xCKmDetailsCameraGoState, xIGoState, xKmClassId("xCKmDetailsCameraGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 1;
    // The largest finite float, far beyond a cinematic time. It can be tested with ==, which would
    // not work with NaN, since NaN is unequal even to itself.
    static constexpr float c_fNone = 3.4028235e38f;

    bool Serialize(xISerializer& serializer) override;

    float m_fShownTime = c_fNone;
};
