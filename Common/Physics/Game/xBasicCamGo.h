// The follow camera: an eye and a look-at point at offsets in a target's
// frame, swung around it by a pad stick (free look, optionally kept as a
// manual orientation), kept above the ground and over obstacles by the
// scene's physics world, smoothed, faded in and out with its visibility, and
// written into the scene camera through a position modifier under the camera
// context's root. It can also place the 3-D audio listener.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraModifier.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

class xCCameraSceneContext;
struct xSTime;

class xCBasicCamGo : public xCPosRotGo
{
    xMETA_CLASS(xCBasicCamGo, xCPosRotGo, 0x027C4F30u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr int c_iStepPriority = 40;
    static constexpr xUInt32 c_u32StepId = 0x027C4F30u;

    xCBasicCamGo();
    ~xCBasicCamGo() override;

    // After the placed object: offsets, smoothing, free-look amplitudes and
    // the target, then what each later minor added.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // Joins the camera's step and starts the modifier at weight 0; in a scene
    // without camera context the camera logs once and stays inert.
    void GameStart() override;
    void GameStop() override;
    // Hidden during the game, the weight drops to 0 at once.
    void SetVisible(bool visible) override;
    xCVec3 GetPos() const override { return m_v3CurPos; }
    xCQuaternion GetRot() const override { return m_qCurRot; }

    // One frame: eye and look-at point, ground and obstacle tests, smoothing,
    // weight, the modifier and the listener.
    void _GameUpdate(xSTime const& time);

    float GetWeight() const { return m_fWeight; }
    float GetObstaclePull() const { return m_fObstaclePull; }
    xCVec2 const& GetFreeLook() const { return m_v2FreeLook; }
    bool IsManualOrientation() const { return m_bManualOrientation; }
    float GetManualFadeTimer() const { return m_fManualFadeTimer; }
    xCPositionCameraModifier const& GetModifier() const { return m_oModifier; }

    xCTGoPtr<xCGameObject> m_pTarget;
    float m_fTargetRadius = 1.5f;
    xCVec3 m_v3CamPosOffset = xCVec3::Null;
    xCVec3 m_v3CamTgtOffset = xCVec3::Null;
    float m_fCamPosSmooth = 0.0f;
    float m_fCamTgtSmooth = 0.0f;
    float m_fSmoothIntensity = 0.0f;
    float m_fCamHeightFov = 70.0f;
    float m_fFreeLookSmooth = 0.0f;
    xCVec2 m_v2FreeLookTgtAmplitude{0.0f, 0.0f};
    xCVec2 m_v2FreeLookPosAmplitude{0.0f, 0.0f};
    bool m_bEnableManualOrientation = false;
    float m_fManualOrientationFadeOutTime = 1.5f;
    bool m_bMoveWithLeftPad = false;
    bool m_bAssignAudioListener = true;
    bool m_bUsePhysicCollision = true;

private:
    // The position modifier at the camera's own weight times the tree's.
    class xCWeightedModifier : public xCPositionCameraModifier
    {
    public:
        void Apply(xSTime const& time, xCCamera& camera, float weight) override;
        float m_fCamWeight = 0.0f;
    };

    void _UpdateFreeLook(xCVec2 const& stick, xCVec3 const& targetPos, xCQuaternion const& targetRot, float dt);

    xCVec3 m_v3CurPos = xCVec3::Null;
    xCQuaternion m_qCurRot = xCQuaternion::Identity;
    xCVec2 m_v2FreeLook{0.0f, 0.0f};
    bool m_bManualOrientation = false;
    xCVec3 m_v3ManualTargetPos = xCVec3::Null;
    xCQuaternion m_qManualTargetRot = xCQuaternion::Identity;
    float m_fManualFadeTimer = 0.0f;
    float m_fObstaclePull = 0.0f;
    float m_fWeight = 0.0f;
    xCWeightedModifier m_oModifier;
    // Set while the modifier is under the context's root.
    xCCameraSceneContext* m_pContext = nullptr;
};
