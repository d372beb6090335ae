// The camera game object: a camera placed in a level. It looks at a fixed
// point or at another object with an offset, follows it with a dead zone,
// carries roll, field of view, clipping and fog, and switches lights on and
// off while it is the staged camera. It writes its view into a camera when
// asked (ApplyToCamera); the camera context decides which camera is seen,
// and an object active at start also writes the game camera on its own.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Cameras/xCameraModifier.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Cameras/xCamera.h"

class xCBaseLightGo;
class xCCameraSceneContext;
class xISerializer;

struct xECameraGoOffsetMode
{
    enum EType : xUInt32
    {
        World = 0,
        TargetLocal = 1,
        CameraLocal = 2
    };
    static constexpr unsigned c_uCount = 3;

    // "World", "TargetLocal", "CameraLocal"; empty for any other value.
    static xCTStr<char> const& GetLabel(EType mode);
};

// An integer in 0..2; a failed read or a value out of range leaves the value.
template <>
struct xSTSerialize<xECameraGoOffsetMode::EType>
{
    static bool Serialize(xISerializer& serializer, xECameraGoOffsetMode::EType& value, char const* name);
};

class xCCameraGameObject : public xCGameObject
{
    xMETA_CLASS(xCCameraGameObject, xCGameObject, 0x0000164Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uLightsOn = 8;
    static constexpr unsigned c_uLightsOff = 4;
    static constexpr int c_iStepPriority = 60;
    static constexpr xUInt32 c_u32StepId = 5710u;

    xCCameraGameObject();
    ~xCCameraGameObject() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::None; }
    xCVec3 GetInitialPos() const override { return m_vPosition; }
    void SetInitialPos(xCVec3 const& pos) override { m_vPosition = pos; }
    xCQuaternion GetInitialRot() const override { return xCQuaternion::Identity; }
    void SetInitialRot(xCQuaternion const&) override {}
    xCVec3 GetPos() const override { return m_vPosition; }
    void SetPos(xCVec3 const& pos) override { m_vPosition = pos; }

    // Writes this object's view into the camera.
    virtual void ApplyToCamera(xCCamera& camera);
    // Calls OnCameraStageActiveChange when the value changes, then stores it.
    virtual void SetCameraStageActive(bool active);
    // On true: no smoothing lag, and the light settings apply.
    virtual void OnCameraStageActiveChange(bool active);

    // The point looked at: the target object's position with the offset, or the target point.
    xCVec3 ComputeTargetPosition() const;
    // In CameraLocal mode the target offset turned by the view towards the
    // point with +Y up; nothing in the other modes.
    xCVec3 ComputePostOffset(xCVec3 const& point) const;
    xCGameObject* GetTargetGo() const { return m_pTargetGo; }
    bool IsStageActive() const { return m_bStageActive; }
    bool IsActivated() const { return m_bActivated; }
    xCVec3 const& GetSmoothedLookAt() const { return m_vSmoothedLookAt; }
    xCPositionCameraModifier& GrabPositionModifier() { return m_oPositionModifier; }

    // Switches the lights as this camera's lists say.
    void _ApplyLightSettings();
    void _Activate();
    void _Deactivate();
    // The self-scheduled update.
    void _ApplyToGameCamera(xSTime const& time);

    // Applied during the scene's current step.
    bool Sc_GetCameraIsActive() const;

    xCTGoPtrImpl<xCGameObject> m_oTarget;
    bool m_bOtherLightsOff = false;
    xCTGoPtrImpl<xCBaseLightGo> m_aoLightsOn[c_uLightsOn];
    xCTGoPtrImpl<xCBaseLightGo> m_aoLightsOff[c_uLightsOff];
    xCFloatInterval m_oNearFar{0.1f, 5000.0f};
    float m_fHeightFov = 70.0f;
    float m_fRoll = 0.0f;
    xCVec3 m_vPosition;
    xCVec3 m_vTargetPoint;
    xCVec3 m_vTargetOffset;
    xCVec2 m_vDeadZone{0.2f, 0.2f};
    xCFogSettings m_oFog;
    bool m_bActiveAtStart = false;
    bool m_bEyeFromTarget = false;
    xECameraGoOffsetMode::EType m_eOffsetMode = xECameraGoOffsetMode::World;
    float m_fFollowSpeed = 0.0f;
    float m_fSpareFloat = 0.0f;
    xCVec3 m_vEyeOffset{1.0f, 1.0f, 1.0f};
    bool m_bApplyDirectly = true;

private:
    float _GetSceneTime() const;
    float _GetSceneDelta() const;
    void _ResolveLights();
    void _UnresolveLights();

    bool m_bActivated = false;
    bool m_bStageActive = false;
    xCGameObject* m_pTargetGo = nullptr;
    float m_fLastAppliedTime = 0.0f;
    xCVec3 m_vSmoothedLookAt;
    xCPositionCameraModifier m_oPositionModifier;
    xCCameraSceneContext* m_pContext = nullptr;
};
