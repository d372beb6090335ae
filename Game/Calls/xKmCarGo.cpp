// The driving sequence: stored form, the road's pose, the control step, the
// placement of mesh, lights and camera, start, stop and debug drawing.
#include "Game/Calls/xKmCarGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPad.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Game/App/xKmInputs.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Settings/xKmSku.h"

#include <cmath>
#include <vector>

// Drives a car along a road that is the first track of an animation, with the player's input
// changing its speed and its sideways offset. Registration requests the animation and derives the
// time scale, GameStart adds the scheduler step, and StartGameplay resets the motion and shows the
// car. While the car is active each step runs _UpdateCar, which turns input into speed, turn
// speed, lateral offset and road time. ApplyToGraph then places the mesh, lights and camera from
// that state and stores the pose for later effects and sounds. Reaching the road's end stops the
// sequence.
xREGISTER_CLASS(xCKmCarGo);

namespace
{
// Zero counts as positive, so the result is 1 or -1 and a pull multiplied by it keeps its full
// size.
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

// The rotation by angle about a unit axis.
xCQuaternion AxisRotation(xCVec3 const& axis, float angle)
{
    // A quaternion holds half the angle: a turn of 90 degrees takes the sine and cosine of 45,
    // about 0.707 each.
    float const fSin = std::sin(angle * 0.5f);
    return xCQuaternion(axis.m_fX * fSin, axis.m_fY * fSin, axis.m_fZ * fSin, std::cos(angle * 0.5f));
}
} // namespace

// No edition is checked here, so the left mouse button switches _UpdateCar to pointer control on a
// desktop as well.
bool xKmIsTabletIsPressed() { return xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft).IsPressed(); }

void xCKmCarGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM car"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/icon_km_car.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 0x072DCBB3, m_bActiveOnStart);
    // Goes through the accessor pair and not straight to the field, so that setting it also drops
    // the loaded animation and poses the mesh on the new road.
    xMETA_PROPERTY(oClass, 0x072DA67F, UiGetAnimationRef, UiSetAnimationRef);
    xMETA_ATTRIBUTE(oClass, 0x072DA842, m_fRoadHalfWidth).SetUnit(xCUnit::M);
    auto& rLight = xMETA_ATTRIBUTE(oClass, 0x072DBF15, m_v3LightOffset);
    rLight.SetUnit(xCUnit::M);
    rLight.SetLabel("Left light position"_xs);
    xMETA_ATTRIBUTE(oClass, 0x072DCF32, m_fAxisDeadZone);
    xMETA_ATTRIBUTE(oClass, 0x089CF3DF, m_fPreWarmTime).SetUnit(xCUnit::S);
    oClass.Category("Turn"_xs);
    xMETA_ATTRIBUTE(oClass, 0x072DB151, m_fTurnAcceleration).SetUnit(xCUnit::Rad_S2);
    xMETA_ATTRIBUTE(oClass, 0x072DBCBE, m_fTurnMaxSpeed).SetUnit(xCUnit::Rad_S);
    xMETA_ATTRIBUTE(oClass, 0x072DCF49, m_fTurnAccelerationBackOnRoadOnImpact).SetUnit(xCUnit::Rad_S2);
    xMETA_ATTRIBUTE(oClass, 0x089CB6D4, m_fTurnAccelerationBackOnRoad).SetUnit(xCUnit::Rad_S2);
    xMETA_ATTRIBUTE(oClass, 0x072DB927, m_fMeshTurnRatio);
    xMETA_ATTRIBUTE(oClass, 0x072DC85F, m_fMeshRollRatio);
    xMETA_ATTRIBUTE(oClass, 0x072DCF25, m_fMeshRollSmooth);
    oClass.Category("Speed"_xs);
    xMETA_ATTRIBUTE(oClass, 0x072DB1BE, m_fAcceleration).SetUnit(xCUnit::M_S2);
    xMETA_ATTRIBUTE(oClass, 0x072DDF14, m_fAutoDeceleration).SetUnit(xCUnit::M_S2);
    xMETA_ATTRIBUTE(oClass, 0x072DBCC0, m_fMinSpeed).SetUnit(xCUnit::M_S);
    xMETA_ATTRIBUTE(oClass, 0x072DBCC2, m_fMaxSpeed).SetUnit(xCUnit::M_S);
    xMETA_ATTRIBUTE(oClass, 0x0731B8CF, m_fOutOfRoadDeceleration).SetUnit(xCUnit::M_S2);
    xMETA_ATTRIBUTE(oClass, 0x0731CA41, m_fHitObstacleSpeedLoss).SetUnit(xCUnit::M_S);
    oClass.Category("Camera"_xs);
    xMETA_ATTRIBUTE(oClass, 0x072DCE28, m_v3CameraPosOffset).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x072DCE29, m_v3CameraLookOffset).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x072DCE2A, m_fCameraSmooth);
    xMETA_ATTRIBUTE(oClass, 0x073500D4, m_fCameraFov).SetUnit(xCUnit::Deg);
    xMETA_ATTRIBUTE(oClass, 0x073500D5, m_fCameraFar).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x07F70818, m_fCameraRoll).SetUnit(xCUnit::Rad);
    xMETA_ATTRIBUTE(oClass, 0x089CB6F6, m_fCameraLROffsetMoveOnRStick);
    xMETA_ATTRIBUTE(oClass, 0x089CB7E9, m_fCameraLRReturnToZero);
    xMETA_ATTRIBUTE(oClass, 0x089CC4AF, m_fCameraLRMaxOffset).SetUnit(xCUnit::M);
    oClass.Category("Fx"_xs);
    xMETA_ATTRIBUTE(oClass, 0x072DD271, m_pTireFx);
    xMETA_ATTRIBUTE(oClass, 0x072DD273, m_pAccelFx);
    xMETA_ATTRIBUTE(oClass, 0x072DD275, m_pOutOfRoadFx);
    xMETA_ATTRIBUTE(oClass, 0x08A7B3EC, m_fVibrationValueForMinSpeed);
    xMETA_ATTRIBUTE(oClass, 0x08A79D04, m_fVibrationValueForMaxSpeed);
    xMETA_ATTRIBUTE(oClass, 0x08A79BAD, m_fVibrationImpactValue);
    xMETA_ATTRIBUTE(oClass, 0x08A79BAE, m_fVibrationDownSpeed);
    oClass.Category("Events"_xs);
    xMETA_ATTRIBUTE(oClass, 0x08A7A07D, m_oEndOfRoad);
    xMETA_ATTRIBUTE(oClass, 0x08A7A07E, m_oCrashOnBorder);
    oClass.Category("Sound"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0731B332, m_oEngineSound);
    xMETA_ATTRIBUTE(oClass, 0x0731B358, m_oDriftSound);
    xMETA_ATTRIBUTE(oClass, 0x0731B35A, m_oCollisionSound);
    xMETA_ATTRIBUTE(oClass, 0x0731B61E, m_fSpeedToRpmFactor);
    // Its own id: the one it was given repeats the rpm factor's.
    xMETA_ATTRIBUTE(oClass, 0x0731B61F, m_fTurnAccelerationSoundTrigger);
    oClass.Category(xCTStr<char>());
    xMETA_METHOD(oClass, 0x072DCB8A, Sc_StartGameplay);
    xMETA_METHOD(oClass, 0x072DCB37, Sc_StopGameplay);
    xMETA_METHOD(oClass, 0x0731CA1F, Sc_HitObstacle);
}

xCKmCarGo::xCKmCarGo()
    : m_pTireFx(*this, xSGoPtrContext::eDefault), m_pAccelFx(*this, xSGoPtrContext::eDefault),
      m_pOutOfRoadFx(*this, xSGoPtrContext::eDefault), m_oEndOfRoad(*this), m_oCrashOnBorder(*this),
      m_oStep(c_iStepPriority, "Call schedule step"_xs)
{
    m_pTireFx.ClearTargetName();
    m_pAccelFx.ClearTargetName();
    m_pOutOfRoadFx.ClearTargetName();
    AddExistingComponent(m_oGeometry, xCTStr<char>());
    AddExistingComponent(m_oLeftLight, "Left light"_xs);
    AddExistingComponent(m_oRightLight, "Right light"_xs);
    // The step is only bound here; it does not run until GameStart adds it to the scene's
    // scheduler.
    m_oStep.SetCall(xCCallScheduleStep::xCCall(this, &xCKmCarGo::_GameUpdate));
}

xCKmCarGo::~xCKmCarGo() = default;

// Reads and writes through the same calls, so the order below is the stored format. A new field
// goes at the end under a higher minor. A file of minor 4, for example, ends after the camera
// roll, and the later fields keep the values they had before loading.
bool xCKmCarGo::Serialize(xISerializer& serializer)
{
    bool const bLoading = !serializer.IsSaving();
    xUInt32 const uMinor =
        bLoading ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() : xUInt32(c_uCurrentMinor);
    auto const Float = [&](float& value) { return serializer.Serialize(value, ""); };
    auto const Vec = [&](xCVec3& value) { return value.Serialize(serializer, ""); };
    auto const Embedded = [&](xISerializable& object) { return serializer.Serialize(object, ""); };
    auto const Signal = [&](xCGameCallSignal& signal)
    {
        if (!signal.Serialize(serializer, ""))
            return false;
        // The signal is completed only after its own data has been read; saving has nothing to
        // complete.
        if (bLoading)
            signal.PostLoad();
        return true;
    };
    if (!xCGameObject::Serialize(serializer) || !m_rrAnimation.Serialize(serializer, "") ||
        !Float(m_fRoadHalfWidth) || !Embedded(m_oGeometry) || !Float(m_fAcceleration) ||
        !Float(m_fAutoDeceleration) || !Float(m_fTurnAcceleration) || !Float(m_fMinSpeed) || !Float(m_fMaxSpeed) ||
        !Float(m_fMeshTurnRatio) || !Float(m_fTurnMaxSpeed) || !Embedded(m_oLeftLight) || !Embedded(m_oRightLight) ||
        !Vec(m_v3LightOffset) || !Float(m_fMeshRollRatio) || !serializer.Serialize(m_bActiveOnStart, "") ||
        !Vec(m_v3CameraPosOffset) || !Vec(m_v3CameraLookOffset) || !Float(m_fCameraSmooth) ||
        !Float(m_fMeshRollSmooth) || !Float(m_fAxisDeadZone) || !Float(m_fTurnAccelerationBackOnRoadOnImpact) ||
        !m_pTireFx.Serialize(serializer, "") || !m_pAccelFx.Serialize(serializer, "") ||
        !m_pOutOfRoadFx.Serialize(serializer, ""))
        return false;
    if (uMinor >= 1 && (!Embedded(m_oEngineSound) || !Embedded(m_oDriftSound) || !Embedded(m_oCollisionSound) ||
                        !Float(m_fSpeedToRpmFactor) || !Float(m_fOutOfRoadDeceleration) ||
                        !Float(m_fHitObstacleSpeedLoss)))
        return false;
    if (uMinor >= 2 && !Float(m_fTurnAccelerationSoundTrigger))
        return false;
    if (uMinor >= 3 && !Float(m_fCameraFov))
        return false;
    if (uMinor >= 4 && !Float(m_fCameraRoll))
        return false;
    if (uMinor >= 5 && (!Float(m_fTurnAccelerationBackOnRoad) || !Float(m_fCameraLROffsetMoveOnRStick) ||
                        !Float(m_fCameraLRReturnToZero) || !Float(m_fCameraLRMaxOffset)))
        return false;
    if (uMinor >= 6 && !Float(m_fPreWarmTime))
        return false;
    if (uMinor >= 7 &&
        (!Float(m_fVibrationValueForMaxSpeed) || !Float(m_fVibrationImpactValue) || !Float(m_fVibrationDownSpeed)))
        return false;
    if (uMinor >= 8 && (!Signal(m_oEndOfRoad) || !Signal(m_oCrashOnBorder)))
        return false;
    // Stored apart from the maximum-speed value of minor 7 because it came with a later minor;
    // moving it up would shift the reads that follow in existing files.
    if (uMinor >= 9 && !Float(m_fVibrationValueForMinSpeed))
        return false;
    return uMinor < 10 || Float(m_fCameraFar);
}

void xCKmCarGo::UiSetAnimationRef(xCTResourceRef<xCAnimation> const& reference)
{
    // Released first because ReloadAnim requests nothing for an empty reference; a handle left
    // over would pose the mesh on the old road.
    m_hAnimation.Release();
    m_rrAnimation = reference;
    ReloadAnim();
}

// Previews the start of the road by placing the mesh at time 0. Without a loaded animation the
// mesh keeps the pose it has.
void xCKmCarGo::ReloadAnim()
{
    if (!m_rrAnimation.IsEmpty())
        m_hAnimation = xCAnimation::Request(m_rrAnimation, xCRscRequest::Default);
    if (!m_hAnimation)
        return;
    // Preset because EvaluateTransform leaves both untouched when the track gives no pose.
    xCVec3 v3Pos(0.0f, 0.0f, 0.0f);
    xCQuaternion qRot = xCQuaternion::Identity;
    EvaluateTransform(0.0f, v3Pos, qRot);
    m_oGeometry.SetTranslation(v3Pos);
    m_oGeometry.SetRotation(qRot);
}

// Finds how much track time one metre of road takes, so that a speed in metres per second can
// advance the road time. A track lasting 20 over 200 m of keys gives 0.1, and 10 m of driving then
// moves the road time by 1.
void xCKmCarGo::ComputeTimeScale()
{
    // Set before the checks, so that each early return leaves the default and not the scale of an
    // earlier road.
    m_fTimeScale = c_fDefaultTimeScale;
    xCAnimation const* const pAnim = m_hAnimation.Get();
    if (!pAnim || pAnim->GetTrackCount() == 0)
        return;
    xCAnimationTrack const& rTrack = pAnim->GetTrack(0);
    xCTVector<xCAnimKeyTr> const& rKeys = rTrack.GetKeys();
    if (rKeys.GetCount() < 2)
        return;
    float fLength = 0.0f;
    // Sums the straight distances between neighbouring keys, so a curve between two keys counts as
    // its chord.
    for (unsigned i = 1; i < rKeys.GetCount(); ++i)
        fLength += (rKeys[i].m_v3Position - rKeys[i - 1].m_v3Position).GetNorm();
    // Keys that all share one position give no length to divide by.
    float const fScale = rTrack.GetDuration() / fLength;
    if (fLength > 0.0f && std::isfinite(fScale))
        m_fTimeScale = fScale;
}

// Gives the road's position and heading at a time. The heading comes from where the track goes
// next, not from the rotation stored in its keys. When there is no track, no value or no movement,
// neither output is written, so callers must fill both beforehand.
void xCKmCarGo::EvaluateTransform(float time, xCVec3& position, xCQuaternion& rotation) const
{
    xCAnimation const* const pAnim = m_hAnimation.Get();
    if (!pAnim || pAnim->GetTrackCount() == 0)
        return;
    xCAnimationTrack const& rTrack = pAnim->GetTrack(0);
    xCAnimKeyTr oNow, oAhead;
    // The second sample, 0.5 further on, is there only to give the direction of travel.
    if (!rTrack.ComputeValueAtTime(time, oNow, false) || !rTrack.ComputeValueAtTime(time + 0.5f, oAhead, false))
        return;
    xCVec3 const v3Direction = oAhead.m_v3Position - oNow.m_v3Position;
    // The limit is on the squared length, so points closer than about 0.0017 apart count as one
    // and give no usable heading.
    if (v3Direction.GetSquareNorm() <= 3e-6f)
        return;
    position = oNow.m_v3Position;
    // World up is used throughout, so the road pitches with its slope but does not bank.
    rotation = xCQuaternion::FromAtAndUp(v3Direction, xCVec3(0.0f, 1.0f, 0.0f));
}

void xCKmCarGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    if (!m_rrAnimation.IsEmpty())
        m_hAnimation = xCAnimation::Request(m_rrAnimation, xCRscRequest::Default);
    // Without a scene the signals stay unregistered, which is why OnGameUnregister asks each one
    // before unregistering it.
    if (xCGameScene* const pScene = GetScene())
    {
        m_oEndOfRoad.OnGameRegister(*pScene);
        m_oCrashOnBorder.OnGameRegister(*pScene);
    }
    m_pTireFx._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
    m_pAccelFx._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
    m_pOutOfRoadFx._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
    for (xCFModEvent* pEvent : {&m_oEngineSound, &m_oDriftSound, &m_oCollisionSound})
        pEvent->Initialize();
    // Has to follow the animation request above, because it measures the track behind that handle.
    ComputeTimeScale();
}

void xCKmCarGo::OnGameUnregister()
{
    if (m_oEndOfRoad.IsGameRegistered())
        m_oEndOfRoad.OnGameUnregister();
    if (m_oCrashOnBorder.IsGameRegistered())
        m_oCrashOnBorder.OnGameUnregister();
    m_hAnimation.Release();
    m_pTireFx.Unresolve();
    m_pAccelFx.Unresolve();
    m_pOutOfRoadFx.Unresolve();
    // The playing instances are stopped before the events they were started from are terminated.
    for (xCFModEvent3dInstance* pInstance : {&m_oEngineInstance, &m_oDriftInstance, &m_oCollisionInstance})
        pInstance->TryStop(true);
    for (xCFModEvent* pEvent : {&m_oEngineSound, &m_oDriftSound, &m_oCollisionSound})
        pEvent->Terminate();
    xCGameObject::OnGameUnregister();
}

void xCKmCarGo::GameStart()
{
    xCGameObject::GameStart();
    // The flag keeps a second GameStart from adding the same step twice.
    if (GetScene() && !m_bStepAdded)
    {
        GetScene()->GrabScheduler().AddStep(m_oStep);
        m_bStepAdded = true;
    }
    // Comes before the optional start, since hiding afterwards would undo what StartGameplay has
    // just shown.
    _HideAll();
    if (m_bActiveOnStart)
        StartGameplay();
}

void xCKmCarGo::GameStop()
{
    StopGameplay();
    if (m_bStepAdded)
    {
        // The step itself is asked for its scheduler, so removal does not depend on the scene, and
        // a step that is in no scheduler is skipped.
        if (xCScheduler* const pScheduler = m_oStep.GetScheduler())
            pScheduler->RemoveStep(m_oStep);
        m_bStepAdded = false;
    }
    xCGameObject::GameStop();
}

void xCKmCarGo::_HideAll()
{
    m_oGeometry.SetVisible(false);
    m_oLeftLight.SetVisible(false);
    m_oRightLight.SetVisible(false);
}

void xCKmCarGo::_GameUpdate(xSTime const& time)
{
    // The step stays scheduled between runs; this flag alone decides whether the car moves.
    if (m_bActive)
        _UpdateCar(time.m_fDelta);
}

// Takes a fixed loss off the speed but never goes below the minimum: at 20 with a loss of 15 and a
// minimum of 10, the car goes on at 10. While the car is inactive the call has no lasting effect,
// because StartGameplay sets the speed again.
void xCKmCarGo::Sc_HitObstacle()
{
    float const fSpeed = m_fSpeed - m_fHitObstacleSpeedLoss;
    m_fSpeed = fSpeed > m_fMinSpeed ? fSpeed : m_fMinSpeed;
}

void xCKmCarGo::StartGameplay()
{
    // A start during a run is ignored, so it does not send the car back to the beginning of the
    // road.
    if (m_bActive)
        return;
    // Set before the pre-warm loop, which tests it, and before StopGameplay could be reached from
    // there, since that returns at once when the flag is off.
    m_bActive = true;
    m_fSpeed = m_fMinSpeed;
    m_fRoadTime = 0.0f;
    m_fTurnSpeed = m_fLateral = m_fCameraSide = m_fTurnAccelSmoothed = 0.0f;
    m_oGeometry.SetVisible(true);
    m_oLeftLight.SetVisible(true);
    m_oRightLight.SetVisible(!xKmSku::IsTablet());
    if (m_oEngineSound.Get3dInstance(m_oEngineInstance))
    {
        m_oEngineInstance.Update3d(m_v3Pos);
        m_oEngineInstance.Start(m_v3Pos);
    }
    m_oVibration = xCSmoothFloat(0.0f, 0.0f, m_fVibrationDownSpeed);
    // Places the car at the start with the camera unsmoothed, so the view jumps there and does not
    // glide over from wherever the camera was.
    ApplyToGraph(c_fPreWarmStep, false);
    // Drives the car ahead in fixed steps before the first frame. The time is rounded up to whole
    // steps: 2.5 steps' worth runs three updates. Reaching the road's end clears the active flag
    // and ends the loop early.
    for (float fLeft = m_fPreWarmTime; fLeft > 0.0f && m_bActive; fLeft -= c_fPreWarmStep)
        _UpdateCar(c_fPreWarmStep);
}

// Reached from a script, from GameStop and from the road's end; calls after the first do nothing
// until the next start.
void xCKmCarGo::StopGameplay()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    // Updates set the pad's strength only while the car is active, so the last value has to be
    // cleared here.
    xCInputModule::GrabFirstPadState().SetVibration(0.0f);
    for (xCTGoPtr<xCFxGo>* pFx : {&m_pTireFx, &m_pAccelFx, &m_pOutOfRoadFx})
        if (xCFxGo* const pResolved = pFx->GetResolved())
            pResolved->Stop();
    _HideAll();
    for (xCFModEvent3dInstance* pInstance : {&m_oEngineInstance, &m_oDriftInstance, &m_oCollisionInstance})
        pInstance->TryStop(false);
}

// Advances the car by one step, for the scheduler and for the pre-warm loop alike. The sections
// depend on their order: the turn speed feeds the lateral offset, speed is limited before it moves
// the road time, and the pose is applied before the engine sound and the end-of-road signal use
// it.
void xCKmCarGo::_UpdateCar(float dt)
{
    ++m_uUpdates;
    // 1. Inputs.
    xCVec2 const v2Pad = xKmGetPadDirection(c_fPadThreshold);
    float fSteer = -v2Pad.m_fX, fThrottle = -v2Pad.m_fY, fRight = 0.0f;
    if (xKmIsTabletIsPressed())
    {
        xCVec2 const& rPointer = xCInputModule::GetMousePosState().m_vPosition;
        // With no engine or window the half sizes are 0, and the checks below then leave both
        // inputs at 0 instead of dividing by it.
        xIRenderWindow const* const pWindow =
            xIEngine::GetInstance() ? xIEngine::GetInstance()->GetFirstRenderWindow() : nullptr;
        float const fHalfW = pWindow ? float(pWindow->GetPixelSize().m_uX) * 0.5f : 0.0f;
        float const fHalfH = pWindow ? float(pWindow->GetPixelSize().m_uY) * 0.5f : 0.0f;
        // Measured from the window's centre and doubled, so half-way to an edge is already 1: in a
        // window 1920 wide, x = 1440 gives 480 / 960 * 2 = 1, and the edge itself gives 2.
        fSteer = fHalfW > 0.0f ? (rPointer.m_fX - fHalfW) / fHalfW * 2.0f : 0.0f;
        fThrottle = fHalfH > 0.0f ? (rPointer.m_fY - fHalfH) / fHalfH * 2.0f : 0.0f;
    }
    else if (!xKmSku::IsTablet())
        fRight = xCInputModule::GetFirstPadState().m_oRightStick.GetPosition().m_fX;

    // 2. The pull back towards straight.
    float fTurnAccel = 0.0f;
    // The pull applies only while one step of it is smaller than the turn speed, so it cannot
    // swing past straight. With a pull of 2 and a step of 0.1, a turn speed of 0.5 drops to 0.3,
    // while 0.15 is left alone.
    if (std::fabs(m_fTurnAccelerationBackOnRoad) * dt < std::fabs(m_fTurnSpeed))
        fTurnAccel = -m_fTurnAccelerationBackOnRoad * Sign(m_fTurnSpeed);

    // 3. Off the road, or steering on it.
    if (std::fabs(m_fLateral) > m_fRoadHalfWidth)
    {
        // Put exactly on the edge, which the strict comparison above counts as on the road, so the
        // next step can steer again. Steering is ignored in this one.
        m_fLateral = Clamp(m_fLateral, -m_fRoadHalfWidth, m_fRoadHalfWidth);
        fTurnAccel -= m_fTurnAccelerationBackOnRoadOnImpact * Sign(m_fTurnSpeed);
        m_fTurnSpeed += fTurnAccel * dt;
        // May fall below the minimum for the moment; the limit at the end of section 7 restores
        // it.
        m_fSpeed -= m_fOutOfRoadDeceleration * dt;
        if (xCFxGo* const pFx = m_pOutOfRoadFx.GetResolved())
        {
            // Half the mesh's width, with the sign of the lateral offset, puts the effect on the
            // side of the car that met the edge.
            float const fHalfX = m_oGeometry.GetGeometryBox().GetExtent().m_fX * 0.5f;
            xCVec3 const v3Side(m_fLateral >= 0.0f ? fHalfX : -fHalfX, 0.0f, 0.0f);
            pFx->Play(m_v3Pos + m_qRot.TransformVector(v3Side), m_qRot, nullptr);
        }
        // One collision sound at a time: while the instance still holds an event, further contact
        // does not start another.
        if (!m_oCollisionInstance.HasEvent())
            m_oCollisionSound.TryStart3dInstance(m_oCollisionInstance, m_v3Pos);
        // Only the current value jumps to the impact strength; the target set in section 4 then
        // draws it back to the level for the speed.
        m_oVibration.m_fCurrent = m_fVibrationImpactValue;
        m_oCrashOnBorder.Call(*this, m_v3Pos);
    }
    else
    {
        if (std::fabs(fSteer) > m_fAxisDeadZone)
            fTurnAccel -= fSteer * m_fTurnAcceleration;
        m_fTurnSpeed = Clamp(m_fTurnSpeed + fTurnAccel * dt, -m_fTurnMaxSpeed, m_fTurnMaxSpeed);
        // The turn speed times the mesh ratio serves as the car's angle to the road: its sine
        // moves the car sideways here and its cosine moves it forward in section 8. At 0.1 rad, 20
        // m/s and a step of 0.05 s that is about 0.1 m sideways and 0.995 m ahead.
        m_fLateral += std::sin(m_fTurnSpeed * m_fMeshTurnRatio) * m_fSpeed * dt;
    }

    // 4. Vibration; equal bounds give no range to place the speed in.
    float const fRange = m_fMaxSpeed - m_fMinSpeed;
    float const fRatio = fRange != 0.0f ? (m_fSpeed - m_fMinSpeed) / fRange : 0.0f;
    // Blends the two strengths by speed: with limits of 10 and 30, a speed of 15 gives a ratio of
    // 0.25, so a quarter of the maximum's value and three quarters of the minimum's.
    m_oVibration.m_fTarget = m_fVibrationValueForMaxSpeed * fRatio + m_fVibrationValueForMinSpeed * (1.0f - fRatio);
    m_oVibration.UpdateCurrentValue(dt);
    // Clamped because the impact value is free to set and a speed below the minimum, possible
    // after leaving the road, makes the ratio negative.
    xCInputModule::GrabFirstPadState().SetVibration(Clamp(m_oVibration.m_fCurrent, 0.0f, 1.0f));

    // 5. The drift sound, when the smoothed turn acceleration crosses its threshold.
    float const fK = m_fMeshRollSmooth * dt;
    // Mixes a share of the new acceleration into the old: a smoothing of 5 and a step of 0.02 take
    // 0.1 of the new value and 0.9 of the old.
    float const fSmoothed = fTurnAccel * fK + m_fTurnAccelSmoothed * (1.0f - fK);
    float const fThreshold = m_fTurnAcceleration * m_fTurnAccelerationSoundTrigger;
    // Needs the old value at or under the threshold and the new one over it, so a long turn starts
    // the sound on entry and not on each step.
    if (std::fabs(m_fTurnAccelSmoothed) <= fThreshold && std::fabs(fSmoothed) > fThreshold &&
        !m_oDriftInstance.HasEvent())
        m_oDriftSound.TryStart3dInstance(m_oDriftInstance, m_v3Pos);
    // Stored after the test, which needs the previous value; ApplyToGraph takes the mesh's roll
    // from it.
    m_fTurnAccelSmoothed = fSmoothed;

    // 6. The camera's side offset.
    if (std::fabs(fRight) > m_fAxisDeadZone)
        m_fCameraSide += fRight * m_fCameraLROffsetMoveOnRStick * dt;
    // Fades the offset even while the stick is held: a return rate of 2 and a step of 0.05 keep
    // 0.9 of it each time, so the camera drifts back once the stick is let go.
    m_fCameraSide *= 1.0f - m_fCameraLRReturnToZero * dt;
    m_fCameraSide = Clamp(m_fCameraSide, -m_fCameraLRMaxOffset, m_fCameraLRMaxOffset);

    // 7. Speed; a negative throttle accelerates.
    m_bAccelerating = false;
    if (std::fabs(fThrottle) > m_fAxisDeadZone)
    {
        // The same acceleration serves both ways: -1 adds it to the speed and +1 brakes with it.
        m_fSpeed -= fThrottle * m_fAcceleration * dt;
        // At full speed the car no longer counts as accelerating, so the effect is not played and
        // the engine's load goes to 0.
        if (fThrottle < 0.0f && m_fSpeed < m_fMaxSpeed)
        {
            m_bAccelerating = true;
            if (xCFxGo* const pFx = m_pAccelFx.GetResolved())
                pFx->Play(m_v3Pos, m_qRot, nullptr);
        }
    }
    else
        m_fSpeed -= m_fAutoDeceleration * dt;
    if (xCFxGo* const pFx = m_pTireFx.GetResolved())
        pFx->Play(m_v3Pos, m_qRot, nullptr);
    // The one limit for the changes made in sections 3 and 7. The minimum holds without any
    // throttle, so an active car keeps rolling if that minimum is above 0.
    m_fSpeed = m_fSpeed <= m_fMinSpeed ? m_fMinSpeed : (m_fSpeed < m_fMaxSpeed ? m_fSpeed : m_fMaxSpeed);

    // 8. Progress along the road.
    m_fRoadTime += m_fTimeScale * std::cos(m_fTurnSpeed * m_fMeshTurnRatio) * m_fSpeed * dt;

    // 9 and 10.
    ApplyToGraph(dt, true);
    if (m_oEngineInstance.HasEvent())
    {
        // The sound follows the pose ApplyToGraph has just stored, not the one from the step
        // before.
        m_oEngineInstance.TryUpdate3d(m_v3Pos);
        m_oEngineInstance.TryApplyParameter("load"_xs, m_bAccelerating ? 1.0f : 0.0f);
        m_oEngineInstance.TryApplyParameter("rpm"_xs, m_fSpeed * m_fSpeedToRpmFactor);
    }

    // 11. The road's end.
    xCAnimation const* const pAnim = m_hAnimation.Get();
    // Without an animation there is no end to reach, and the car runs until it is stopped from
    // elsewhere.
    if (pAnim && m_fRoadTime > pAnim->GetDuration() - c_fEndMargin)
    {
        // Called while the car is still active and placed at the end of the road. If the signal's
        // calls stop the car themselves, the StopGameplay below does nothing.
        m_oEndOfRoad.Call(*this, m_v3Pos);
        StopGameplay();
    }
}

// Turns the driving state into the scene's poses without advancing that state. The step length
// matters only for the camera's smoothing, so it has no effect when smoothing is off.
void xCKmCarGo::ApplyToGraph(float dt, bool smoothCamera)
{
    // 1. On the road, moved sideways.
    xCVec3 v3Pos(0.0f, 0.0f, 0.0f);
    xCQuaternion qRoad = xCQuaternion::Identity;
    EvaluateTransform(m_fRoadTime, v3Pos, qRoad);
    xCVec3 const v3RoadRight = qRoad.ComputeRight();
    // Shifted along the road's right and not the car's, so turning the car does not alter its
    // distance from the centre line.
    v3Pos += v3RoadRight * m_fLateral;
    m_oGeometry.SetTranslation(v3Pos);

    // 2. Roll about the road's right, then the turn about up.
    xCQuaternion const qRoll = AxisRotation(v3RoadRight, m_fMeshRollRatio * m_fTurnAccelSmoothed);
    // The same angle whose sine and cosine move the car in _UpdateCar; changing it in one place
    // only would make the mesh point away from its path.
    xCQuaternion const qTurn = AxisRotation(xCVec3(0.0f, 1.0f, 0.0f), m_fMeshTurnRatio * m_fTurnSpeed);
    xCQuaternion const qCar = (qRoad * qRoll) * qTurn;
    m_oGeometry.SetRotation(qCar);

    // 3. Lights; the touch editions light one, centred.
    xCVec3 v3Offset = m_v3LightOffset;
    if (xKmSku::IsTablet())
    {
        // The left light becomes the single one: with no x offset it sits on the car's centre
        // line.
        v3Offset.m_fX = 0.0f;
        m_oRightLight.SetVisible(false);
        m_oRightLight.SetVisibleOnStart(false);
    }
    m_oLeftLight.SetTranslation(v3Pos + qCar.TransformVector(v3Offset));
    // Only the left light's position is stored, and the right one mirrors it: an offset of (0.6,
    // 0.5, 1.8) becomes (-0.6, 0.5, 1.8).
    m_oRightLight.SetTranslation(v3Pos + qCar.TransformVector(xCVec3(-v3Offset.m_fX, v3Offset.m_fY, v3Offset.m_fZ)));
    m_oLeftLight.SetOrientation(qCar);
    m_oRightLight.SetOrientation(qCar);

    // 4. The game's camera.
    if (xIGame* const pGame = GetGame())
    {
        xCCamera& rCamera = pGame->GrabCamera();
        xCVec3 const v3CarRight = qCar.ComputeRight();
        // The side offset drops the height of the car's right, so moving the right stick does not
        // lift or lower the camera when the car rolls.
        xCVec3 v3Eye = v3Pos + qCar.TransformVector(m_v3CameraPosOffset) +
                       xCVec3(v3CarRight.m_fX, 0.0f, v3CarRight.m_fZ) * m_fCameraSide;
        if (smoothCamera)
        {
            // The share of the way to go in this step: 0.02 times a smoothing of 5 moves the eye a
            // tenth of the distance. The target is not smoothed, so the view stays on the car
            // while the eye trails.
            float const fC = dt * m_fCameraSmooth;
            v3Eye = v3Eye * fC + rCamera.GetPos() * (1.0f - fC);
        }
        xCVec3 const v3Target = v3Pos + qCar.TransformVector(m_v3CameraLookOffset);
        rCamera.SetHeightFovInDegree(m_fCameraFov);
        rCamera.SetPos(v3Eye);
        rCamera.SetLookAt(v3Target, true);
        // Zero means no setting of its own and leaves the camera's far distance as it is.
        if (m_fCameraFar != 0.0f)
            rCamera.SetFar(m_fCameraFar);
        // Computed from the smoothed eye, so that the roll is about the actual line of sight.
        rCamera.SetRequiredUp(xCCamera::ComputeRollUp(m_fCameraRoll, v3Eye, v3Target));
        rCamera.GrabFogSettings().m_bEnabled = false;
        rCamera.GrabClearSettings().m_cClearColor = xCColor(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // 5.
    m_v3Pos = v3Pos;
    m_qRot = qCar;
}

void xCKmCarGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCAnimation const* const pAnim = m_hAnimation.Get();
    if (pAnim && pAnim->GetTrackCount() > 0)
    {
        std::vector<xCVec3> vLeft, vRight, vCentre;
        // One sample for each key time, joined by straight lines, so a bend between two keys is
        // not drawn.
        for (float const fTime : pAnim->GetTrack(0).GetTimes())
        {
            // Reset for each key, because EvaluateTransform may write nothing and the previous
            // key's pose would be drawn again.
            xCVec3 v3Pos(0.0f, 0.0f, 0.0f);
            xCQuaternion qRot = xCQuaternion::Identity;
            EvaluateTransform(fTime, v3Pos, qRot);
            // Uses the half width that limits the lateral offset, so the outer lines mark where
            // the car's centre is held and not its sides.
            xCVec3 const v3Side = qRot.ComputeRight() * m_fRoadHalfWidth;
            vCentre.push_back(v3Pos);
            vLeft.push_back(v3Pos - v3Side);
            vRight.push_back(v3Pos + v3Side);
        }
        xCImDrawOpt const oBlue(info.m_oDrawOpt, xColors::Blue);
        for (std::vector<xCVec3> const* pLine : {&vLeft, &vRight, &vCentre})
            renderer.DrawLine3d(xCTBuffer<xCVec3 const>(pLine->data(), unsigned(pLine->size())), oBlue);
    }
    // Drawn outside the animation check, so the light cones show even when no road is set.
    for (xCGoCptSpotLight const* pLight : {&m_oLeftLight, &m_oRightLight})
        renderer.DrawCone(xCCone(pLight->GetTranslation(), pLight->GetOrientation().ComputeAt(), pLight->GetDistance(),
                                 pLight->GetAngleMax()),
                          info.m_oDrawOpt);
}
