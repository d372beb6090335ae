// The follow camera: stored form, life cycle and frame update.
#include "Common/Physics/Game/xBasicCamGo.h"

#include "Common/Audio/xAudioModule.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Values/xSpherical.h"
#include "Common/Math/Values/xVecUtils.h"
#include "Common/Physics/World/xPhysicWorld.h"

#include <algorithm>
#include <cmath>

// Places a camera relative to a target object once per frame and feeds the result to the scene
// camera through a position modifier. GameStart puts that modifier under the camera context's root
// and joins the scheduled step, and GameStop undoes both. In between, _GameUpdate builds the eye
// and look-at points from the target, swings them by the free look and the obstacle pull, smooths
// them and stores them in the modifier. The modifier's stored points double as the smoothing
// history, so each frame starts from the last one's result. m_pContext is set only while the
// camera is joined, and the clean-up code relies on that.
xREGISTER_CLASS(xCBasicCamGo);

namespace
{
char const* const c_szTag = "xBasicCamGo";
// Shared by the class version and Serialize: a new stored field needs a higher number here and its
// own check at the end of Serialize.
constexpr xUInt16 c_uCurrentMinor = 6;
constexpr float c_fTwoPi = 6.2831853f;
// Swung points stay this far from the poles.
constexpr float c_fMaxLatitude = 1.4707963f;
// A manual orientation ends once the target moved or turned this much.
constexpr float c_fManualMove = 0.2f;
constexpr float c_fManualTurn = 0.3926991f;
// Ground and obstacle rays.
constexpr float c_fGroundProbe = 10.0f;
constexpr float c_fGroundClearance = 1.0f;
// Free-look units per second, not radians: with a vertical position amplitude of 1, one second of
// blocked view turns the eye by 0.25 rad.
constexpr float c_fPullSpeed = 0.25f;

using xTStep = xCTGameAtomArrayScheduleStep<xCBasicCamGo, &xCBasicCamGo::_GameUpdate, 40, 41701168u, false>;

// The point around the centre, turned in longitude and latitude.
xCVec3 _xSwing(xCVec3 const& centre, xCVec3 const& point, float longitude, float latitude)
{
    xCSpherical oSpherical;
    oSpherical.Set(point - centre);
    // fmod keeps the sign of its input, so the longitude ends between minus and plus one full
    // turn.
    oSpherical.m_fLongitude = std::fmod(oSpherical.m_fLongitude + longitude, c_fTwoPi);
    // The limit is 0.1 rad short of a quarter turn. It holds for the sum, so a point that already
    // starts nearer to a pole is brought back to the limit as well.
    oSpherical.m_fLatitude = std::clamp(oSpherical.m_fLatitude + latitude, -c_fMaxLatitude, c_fMaxLatitude);
    xCVec3 v3Offset;
    v3Offset.Set(oSpherical);
    return centre + v3Offset;
}

// True when the points are more than the distance apart. One axis beyond it settles the answer;
// otherwise the squared length decides. With 0.2, a delta of (0.15, 0.15, 0) passes each axis
// test, but 0.045 exceeds 0.04, so it counts as farther. The distance must not be negative.
bool _xIsFarther(xCVec3 const& a, xCVec3 const& b, float distance)
{
    xCVec3 const v3Delta = a - b;
    return std::abs(v3Delta.m_fX) > distance || std::abs(v3Delta.m_fY) > distance ||
           std::abs(v3Delta.m_fZ) > distance || v3Delta.Dot(v3Delta) > distance * distance;
}
} // namespace

void xCBasicCamGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic cam"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/camera-go.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x028BE9B6, m_pTarget);
    xMETA_ATTRIBUTE(oClass, 0x0A54131F, m_fTargetRadius);
    xMETA_ATTRIBUTE(oClass, 0x027C7A37, m_v3CamPosOffset).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x027C7A38, m_v3CamTgtOffset).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x027C7A39, m_fCamPosSmooth);
    xMETA_ATTRIBUTE(oClass, 0x027C7A3A, m_fCamTgtSmooth);
    xMETA_ATTRIBUTE(oClass, 0x0B41352A, m_fSmoothIntensity);
    xMETA_ATTRIBUTE(oClass, 0x027C7E87, m_fCamHeightFov).SetUnit(xCUnit::Deg);
    xMETA_ATTRIBUTE(oClass, 0x027C7C94, m_fFreeLookSmooth);
    xMETA_ATTRIBUTE(oClass, 0x027C7C95, m_v2FreeLookTgtAmplitude).SetUnit(xCUnit::Rad);
    xMETA_ATTRIBUTE(oClass, 0x027C802E, m_v2FreeLookPosAmplitude).SetUnit(xCUnit::Rad);
    xMETA_ATTRIBUTE(oClass, 0x027C802F, m_bEnableManualOrientation);
    xMETA_ATTRIBUTE(oClass, 0x0A540805, m_fManualOrientationFadeOutTime);
    xMETA_ATTRIBUTE(oClass, 0x027C8030, m_bMoveWithLeftPad);
    xMETA_ATTRIBUTE(oClass, 0x0A540919, m_bAssignAudioListener);
    xMETA_ATTRIBUTE(oClass, 0x0A54091A, m_bUsePhysicCollision);
}

xCBasicCamGo::xCBasicCamGo() : m_pTarget(*this, xSGoPtrContext::eDefault) {}

xCBasicCamGo::~xCBasicCamGo()
{
    // GameStop clears m_pContext, so this removal runs only for a camera destroyed while still
    // joined.
    if (m_pContext)
        m_pContext->GrabRootModifier().RemoveModifier(m_oModifier);
}

bool xCBasicCamGo::Serialize(xISerializer& serializer)
{
    // The order of these calls is the stored format. Reordering them would misread existing data;
    // the order of the attributes in StaticConstructor does not matter here.
    if (!xCPosRotGo::Serialize(serializer) || !m_v3CamPosOffset.Serialize(serializer, nullptr) ||
        !m_v3CamTgtOffset.Serialize(serializer, nullptr) || !serializer.Serialize(m_fCamPosSmooth, nullptr) ||
        !serializer.Serialize(m_fCamTgtSmooth, nullptr) || !serializer.Serialize(m_fFreeLookSmooth, nullptr) ||
        !m_v2FreeLookTgtAmplitude.Serialize(serializer, nullptr) ||
        !m_v2FreeLookPosAmplitude.Serialize(serializer, nullptr) || !m_pTarget.Serialize(serializer, nullptr))
        return false;
    // Saving takes the current minor and so writes every field. Loading takes the minor of the
    // stored data: at minor 3 it reads up to the manual orientation flag, and the later fields
    // keep the values they had.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && !serializer.Serialize(m_fCamHeightFov, nullptr))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bMoveWithLeftPad, nullptr))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_bEnableManualOrientation, nullptr))
        return false;
    if (uMinor >= 4 && (!serializer.Serialize(m_fManualOrientationFadeOutTime, nullptr) ||
                        !serializer.Serialize(m_bUsePhysicCollision, nullptr) ||
                        !serializer.Serialize(m_fTargetRadius, nullptr)))
        return false;
    if (uMinor >= 5 && !serializer.Serialize(m_fSmoothIntensity, nullptr))
        return false;
    return uMinor < 6 || serializer.Serialize(m_bAssignAudioListener, nullptr);
}

void xCBasicCamGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    // The target may still be unresolved after this; _GameUpdate asks for it every frame and does
    // nothing without one.
    m_pTarget._TryToResolve();
}

void xCBasicCamGo::OnGameUnregister()
{
    xCPosRotGo::OnGameUnregister();
    m_pTarget.Unresolve();
}

void xCBasicCamGo::GameStart()
{
    xCPosRotGo::GameStart();
    m_v3CurPos = m_v3InitialPos;
    m_qCurRot = m_qInitialRot;
    m_bManualOrientation = false;
    m_fManualFadeTimer = 0.0f;
    m_fObstaclePull = 0.0f;
    m_fWeight = 0.0f;
    xCCameraSceneContext* const pContext = xCCameraSceneContext::Find(GetScene());
    if (!pContext)
    {
        xLog(xSLogLevel::Error, c_szTag, "\"%s\": no camera context in its scene, the camera stays inert",
             GetGoName().Sz());
        return;
    }
    // Set only past the check above, so GameStop leaves the step and removes the modifier only if
    // they were really joined.
    m_pContext = pContext;
    // Weight 0 keeps the modifier from touching the camera until the first _GameUpdate has filled
    // in its points.
    m_oModifier.m_fCamWeight = 0.0f;
    m_oModifier.Start(pContext->GrabRootModifier(), true);
    xTStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCBasicCamGo::GameStop()
{
    if (m_pContext)
    {
        // Undoes GameStart in reverse: first the step, then the modifier, and the base class last.
        xTStep::Leave(GetScene()->GrabScheduler(), *this);
        m_oModifier.StopAndRemove(true);
        m_pContext->GrabRootModifier().RemoveModifier(m_oModifier);
        m_pContext = nullptr;
    }
    xCPosRotGo::GameStop();
}

void xCBasicCamGo::SetVisible(bool visible)
{
    // Only hiding is handled here. The modifier's copy of the weight is cleared too, so the camera
    // lets go without waiting for the next _GameUpdate; showing it again lets that update raise
    // the weight.
    xCGameObject::SetVisible(visible);
    if (!visible && GetScene() && GetScene()->IsStarted())
        m_fWeight = m_oModifier.m_fCamWeight = 0.0f;
}

void xCBasicCamGo::xCWeightedModifier::Apply(xSTime const& time, xCCamera& camera, float weight)
{
    // Both weights multiply: 0.5 from the tree and 0.5 of its own apply as 0.25. At 0 the base is
    // not called and the camera stays as it was.
    if (weight * m_fCamWeight > 0.0f)
        xCPositionCameraModifier::Apply(time, camera, weight * m_fCamWeight);
}

void xCBasicCamGo::_UpdateFreeLook(xCVec2 const& stick, xCVec3 const& targetPos, xCQuaternion const& targetRot,
                                   float dt)
{
    xCVec2 const v2Zero(0.0f, 0.0f);
    if (!m_bEnableManualOrientation)
    {
        // Without manual orientation the free look follows the stick itself, so it returns to zero
        // once the stick is released.
        m_v2FreeLook = xSmoothTimeLerp(m_v2FreeLook, stick, m_fFreeLookSmooth, dt, 0.01f);
        return;
    }
    // Tested before the stick is read, against the target's place and rotation when the stick was
    // last used. Ending the manual orientation starts the fade timer, which holds back the
    // smoothing factors in _GameUpdate.
    if (m_bManualOrientation && (_xIsFarther(targetPos, m_v3ManualTargetPos, c_fManualMove) ||
                                 targetRot.ComputeAngleWith(m_qManualTargetRot) > c_fManualTurn))
    {
        m_bManualOrientation = false;
        m_fManualFadeTimer = m_fManualOrientationFadeOutTime;
    }
    if (stick.m_fX != 0.0f || stick.m_fY != 0.0f)
    {
        // Here the stick is a speed: held at 1 for two seconds it adds 2 to the free look, which
        // the amplitude then scales to an angle. The horizontal part has no limit, the vertical
        // one stays within the position amplitude, which must not be negative for the clamp.
        m_v2FreeLook.m_fX += dt * stick.m_fX;
        m_v2FreeLook.m_fY = std::clamp(m_v2FreeLook.m_fY + dt * stick.m_fY, -m_v2FreeLookPosAmplitude.m_fY,
                                       m_v2FreeLookPosAmplitude.m_fY);
        // Each frame with the stick in use renews the reference, so the target's movement counts
        // from the last such frame. With the stick at rest the free look is kept while manual, and
        // otherwise eases back to zero.
        m_bManualOrientation = true;
        m_v3ManualTargetPos = targetPos;
        m_qManualTargetRot = targetRot;
    }
    else if (!m_bManualOrientation)
        m_v2FreeLook = xSmoothTimeLerp(m_v2FreeLook, v2Zero, m_fFreeLookSmooth, dt, 0.01f);
}

void xCBasicCamGo::_GameUpdate(xSTime const& time)
{
    xCGameObject const* const pTarget = m_pTarget.GetResolved();
    // Without a target the modifier keeps its last points and weight.
    if (!pTarget)
        return;
    float const fDt = time.m_fDelta;
    xCVec3 const v3Target = pTarget->GetPos();
    xCQuaternion const qTarget = pTarget->GetRot();
    xCVec3 const v3Right = qTarget.ComputeRight();
    xCVec3 const v3Forward = qTarget.ComputeAt();
    // X runs along the target's right and Z along its forward, but Y is added along the world's up
    // axis, so a tilted target does not tilt the height offset.
    auto const place = [&](xCVec3 const& offset) {
        return v3Target + v3Right * offset.m_fX + xCVec3(0.0f, offset.m_fY, 0.0f) + v3Forward * offset.m_fZ;
    };
    xCVec3 v3Eye = place(m_v3CamPosOffset);
    xCVec3 v3Look = place(m_v3CamTgtOffset);

    xCInputPadState const& rPad = xCInputModule::GetFirstPadState();
    _UpdateFreeLook((m_bMoveWithLeftPad ? rPad.m_oLeftStick : rPad.m_oRightStick).GetPosition(), v3Target, qTarget,
                    fDt);
    if (m_fManualFadeTimer > 0.0f)
        m_fManualFadeTimer -= fDt;

    // A null world skips both ray tests below, and the obstacle pull then eases back to zero.
    xIPhysicWorld* const pWorld = m_bUsePhysicCollision && GetScene() ? GetScene()->GetPhysicWorld() : nullptr;
    xCVec3 v3Hit;
    // Only ever lifts the eye: at height 2 over ground at 1.5 it rises to 2.5, over ground at 0 it
    // stays at 2. This happens before the swing, which starts from the lifted point.
    if (pWorld && pWorld->RayCast(xCPhysicFilter::All, v3Eye + xCVec3(0.0f, c_fGroundProbe, 0.0f),
                                  v3Eye - xCVec3(0.0f, c_fGroundProbe, 0.0f), &v3Hit, nullptr, nullptr))
        v3Eye.m_fY = std::max(v3Eye.m_fY, v3Hit.m_fY + c_fGroundClearance);

    bool const bFreeLook = m_v2FreeLook.m_fX != 0.0f || m_v2FreeLook.m_fY != 0.0f;
    // The free look turns the look-at point and the eye in opposite directions, while the pull,
    // which is zero or negative, raises the latitude of both. The pull used here is the one left
    // by the previous frame.
    if ((bFreeLook && (m_v2FreeLookTgtAmplitude.m_fX != 0.0f || m_v2FreeLookTgtAmplitude.m_fY != 0.0f)) ||
        m_fObstaclePull != 0.0f)
        v3Look = _xSwing(v3Target, v3Look, -m_v2FreeLook.m_fX * m_v2FreeLookTgtAmplitude.m_fX,
                         -(m_v2FreeLook.m_fY + m_fObstaclePull) * m_v2FreeLookTgtAmplitude.m_fY);
    if ((bFreeLook && (m_v2FreeLookPosAmplitude.m_fX != 0.0f || m_v2FreeLookPosAmplitude.m_fY != 0.0f)) ||
        m_fObstaclePull != 0.0f)
        v3Eye = _xSwing(v3Target, v3Eye, m_v2FreeLook.m_fX * m_v2FreeLookPosAmplitude.m_fX,
                        (m_v2FreeLook.m_fY - m_fObstaclePull) * m_v2FreeLookPosAmplitude.m_fY);

    // The ray starts at the swung but not yet smoothed eye, and its result takes effect in the
    // next frame's swing. A hit within m_fTargetRadius of the target's position counts as the
    // target itself, not as an obstacle.
    if (pWorld && pWorld->RayCast(xCPhysicFilter::All, v3Eye, v3Target, &v3Hit, nullptr, nullptr) &&
        _xIsFarther(v3Hit, v3Target, m_fTargetRadius))
        m_fObstaclePull -= c_fPullSpeed * fDt;
    else
        m_fObstaclePull = xSmoothTimeLerp(m_fObstaclePull, 0.0f, 1.0f, fDt, 0.001f);

    // No fade-out time: smoothing is back at once.
    float const fSmooth =
        m_fManualOrientationFadeOutTime > 0.0f
            ? std::clamp(1.0f - m_fManualFadeTimer / m_fManualOrientationFadeOutTime, 0.0f, 1.0f)
            : 1.0f;
    // The factor runs from 0 to 1 as the fade timer runs out: with a fade-out time of 1.5 and 0.75
    // left, half of each smoothing value applies. The clamp covers a timer that has gone slightly
    // below zero.
    v3Look = xSmoothTimeLerp(m_oModifier.m_vLookAt, v3Look, fSmooth * m_fCamTgtSmooth, fDt, 0.001f);
    v3Eye = xSmoothTimeLerp(m_oModifier.m_vPos, v3Eye, fSmooth * m_fCamPosSmooth, fDt, 0.001f);

    // An intensity of 0 switches at once; otherwise it is the change of weight per second, so 0.5
    // takes two seconds from 0 to 1.
    if (m_fSmoothIntensity == 0.0f)
        m_fWeight = IsVisible() ? 1.0f : 0.0f;
    else
        m_fWeight = std::clamp(m_fWeight + (IsVisible() ? 1.0f : -1.0f) * m_fSmoothIntensity * fDt, 0.0f, 1.0f);

    m_oModifier.m_fCamWeight = m_fWeight;
    m_oModifier.m_vPos = v3Eye;
    m_oModifier.m_vLookAt = v3Look;
    m_oModifier.m_vRequiredUp = xCVec3(0.0f, 1.0f, 0.0f);
    m_oModifier.m_fHeightFov = m_fCamHeightFov;

    xIAudioModule* const pAudio = xIAudioModule::GetInstance();
    if (!m_bAssignAudioListener || !pAudio)
        return;
    // The listener faces where the camera looks.
    xCVec3 v3At = v3Look - v3Eye;
    float const fLength = std::sqrt(v3At.Dot(v3At));
    // When eye and look-at point coincide there is no direction to normalise, and the target's
    // forward stands in, avoiding a division by zero.
    v3At = fLength > 1e-6f ? v3At * (1.0f / fLength) : v3Forward;
    pAudio->Set3dListenner(v3Eye, v3At, xCVec3(0.0f, 1.0f, 0.0f), xCVec3::Null);
}
