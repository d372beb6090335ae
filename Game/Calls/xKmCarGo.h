// The driving sequence: the player steers a car along a road whose centre
// line is an animation's first track, speeds up and slows down, drifts off
// the road and is pulled back. The object places the car mesh, two
// headlights and the game camera, plays effects, three sounds and the pad's
// vibration, and fires signals at each crash on the border and at the road's
// end. It runs its own step and reads the input module, not the hero.
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Scheduling/xCallScheduleStep.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"

class xCFxGo;
struct xSTime;

// Whether the pointer's left button (the touch) is held.
bool xKmIsTabletIsPressed();

class xCKmCarGo : public xCGameObject
{
    xMETA_CLASS(xCKmCarGo, xCGameObject, xKmClassId("xCKmCarGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 10;
    static constexpr int c_iStepPriority = -20999;
    // The fixed step of the pre-warm and of the first placement.
    static constexpr float c_fPreWarmStep = 1.0f / 30.0f;
    // Seconds of road per metre when the road gives none.
    static constexpr float c_fDefaultTimeScale = 0.25f;
    // The road ends this long before the animation does.
    static constexpr float c_fEndMargin = 0.5f;
    static constexpr float c_fPadThreshold = 0.2f;

    xCKmCarGo();
    xCKmCarGo(xCKmCarGo const&) = delete;
    xCKmCarGo& operator=(xCKmCarGo const&) = delete;
    ~xCKmCarGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xCVec3 GetPos() const override { return m_v3Pos; }
    xCQuaternion GetRot() const override { return m_qRot; }

    void Sc_StartGameplay() { StartGameplay(); }
    void Sc_StopGameplay() { StopGameplay(); }
    // The speed drops by the obstacle's loss, not below the minimum.
    void Sc_HitObstacle();
    void StartGameplay();
    void StopGameplay();

    xCTResourceRef<xCAnimation> UiGetAnimationRef() const { return m_rrAnimation; }
    // The loaded road released, the new one loaded.
    void UiSetAnimationRef(xCTResourceRef<xCAnimation> const& reference);
    // The road loaded unless empty; the geometry put at the road's start.
    void ReloadAnim();
    // The road's pose at road time t; left as given where the road has no direction.
    void EvaluateTransform(float time, xCVec3& position, xCQuaternion& rotation) const;
    // Mesh, lights and camera placed for the car's state.
    void ApplyToGraph(float dt, bool smoothCamera);
    // Seconds of road animation per metre driven along it.
    void ComputeTimeScale();
    void _UpdateCar(float dt);
    void _GameUpdate(xSTime const& time);

    bool IsActive() const { return m_bActive; }
    float GetSpeed() const { return m_fSpeed; }
    float GetTurnSpeed() const { return m_fTurnSpeed; }
    float GetLateralOffset() const { return m_fLateral; }
    float GetRoadTime() const { return m_fRoadTime; }
    float GetTimeScale() const { return m_fTimeScale; }
    float GetCameraSideOffset() const { return m_fCameraSide; }
    xCSmoothFloat const& GetVibration() const { return m_oVibration; }
    unsigned GetUpdateCount() const { return m_uUpdates; }
    xCTResourcePtr<xCAnimation> const& GetLoadedAnimation() const { return m_hAnimation; }
    xCFModEvent3dInstance const& GetCollisionInstance() const { return m_oCollisionInstance; }
    xCFModEvent3dInstance const& GetEngineInstance() const { return m_oEngineInstance; }
    // Tests set the state a step starts from.
    void _SetState(float speed, float turnSpeed, float lateral)
    {
        m_fSpeed = speed;
        m_fTurnSpeed = turnSpeed;
        m_fLateral = lateral;
    }

    xCGoCptGeometry m_oGeometry;
    xCGoCptSpotLight m_oLeftLight;
    xCGoCptSpotLight m_oRightLight;

    bool m_bActiveOnStart = true;
    float m_fRoadHalfWidth = 3.0f;
    xCVec3 m_v3LightOffset{0.0f, 0.0f, 0.0f};
    float m_fAxisDeadZone = 0.1f;
    float m_fPreWarmTime = 1.0f;
    float m_fTurnAcceleration = 1.0f;
    float m_fTurnMaxSpeed = 20.0f;
    float m_fTurnAccelerationBackOnRoadOnImpact = 2.0f;
    float m_fTurnAccelerationBackOnRoad = 1.0f;
    float m_fMeshTurnRatio = 0.1f;
    float m_fMeshRollRatio = 0.1f;
    float m_fMeshRollSmooth = 5.0f;
    float m_fAcceleration = 1.0f;
    float m_fAutoDeceleration = 0.3f;
    float m_fMinSpeed = 0.5f;
    float m_fMaxSpeed = 1.5f;
    float m_fOutOfRoadDeceleration = 1.0f;
    float m_fHitObstacleSpeedLoss = 0.5f;
    xCVec3 m_v3CameraPosOffset{0.0f, 10.0f, 10.0f};
    xCVec3 m_v3CameraLookOffset{0.0f, 0.0f, 5.0f};
    float m_fCameraSmooth = 2.0f;
    float m_fCameraFov = 70.0f;
    float m_fCameraFar = 0.0f;
    float m_fCameraRoll = 0.0f;
    float m_fCameraLROffsetMoveOnRStick = 1.0f;
    float m_fCameraLRReturnToZero = 0.25f;
    float m_fCameraLRMaxOffset = 3.0f;
    xCTGoPtr<xCFxGo> m_pTireFx;
    xCTGoPtr<xCFxGo> m_pAccelFx;
    xCTGoPtr<xCFxGo> m_pOutOfRoadFx;
    float m_fVibrationValueForMinSpeed = 0.0f;
    float m_fVibrationValueForMaxSpeed = 0.2f;
    float m_fVibrationImpactValue = 1.0f;
    float m_fVibrationDownSpeed = 1.0f;
    xCGameCallSignal m_oEndOfRoad;
    xCGameCallSignal m_oCrashOnBorder;
    xCFModEvent m_oEngineSound;
    xCFModEvent m_oDriftSound;
    xCFModEvent m_oCollisionSound;
    float m_fSpeedToRpmFactor = 100.0f;
    float m_fTurnAccelerationSoundTrigger = 0.5f;

private:
    void _HideAll();

    xCTResourceRef<xCAnimation> m_rrAnimation;
    xCTResourcePtr<xCAnimation> m_hAnimation;
    bool m_bActive = false;
    bool m_bStepAdded = false;
    bool m_bAccelerating = false;
    float m_fTurnSpeed = 0.0f;
    float m_fLateral = 0.0f;
    float m_fCameraSide = 0.0f;
    float m_fTurnAccelSmoothed = 0.0f;
    float m_fSpeed = 0.0f;
    float m_fRoadTime = 0.0f;
    float m_fTimeScale = c_fDefaultTimeScale;
    unsigned m_uUpdates = 0;
    xCSmoothFloat m_oVibration{0.0f, 0.0f, 1.0f};
    xCVec3 m_v3Pos{0.0f, 0.0f, 0.0f};
    xCQuaternion m_qRot = xCQuaternion::Identity;
    xCFModEvent3dInstance m_oEngineInstance;
    xCFModEvent3dInstance m_oDriftInstance;
    xCFModEvent3dInstance m_oCollisionInstance;
    xCCallScheduleStep m_oStep;
};
