// The basic hero: stored form, life cycle, script operations and the frame
// update (steering, movement, cameras, look-mode aiming).
#include "Common/Physics/Game/xBasicHeroGo.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/LevelLogic/xLogicSignals.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xVecUtils.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xBasicCamGo.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Render/Cameras/xCamera.h"

#include <cmath>

// Turns stick, keys or an AI order into a forward and a turn amount per frame, and moves and
// animates the hero from these two numbers. _GameUpdate is the hub: steering, yaw and velocity,
// position, cameras and look-mode aiming, then the body and its animation. AiMove and the script
// operations store targets and flags that a later update reads. Registration loads the animations
// that GameStart and _ChooseAnimation look up; GameStart joins the scene's scheduler and GameStop
// leaves it. m_fYaw is the master heading, from which the rotation is rebuilt in the update.
xREGISTER_CLASS(xCBasicHeroGo);
xREGISTER_CLASS(xCTGoPtr<xCBasicHeroGo>);

namespace
{
constexpr xUInt16 c_uCurrentMinor = 14;
constexpr float c_fPi = 3.1415927f;
constexpr float c_fTwoPi = 6.2831853f;
// Steering values this small are none.
constexpr float c_fSteerDeadZone = 0.1f;
// The look ray's length.
constexpr float c_fLookDistance = 100.0f;
// A new locomotion animation fades in over this long.
constexpr float c_fAnimBlendTime = 0.25f;

using xTStep = xCTGameAtomArrayScheduleStep<xCBasicHeroGo, &xCBasicHeroGo::_GameUpdate, 40, 41709178u, false>;

// Cuts off without rescaling: 0.1 becomes 0, while 0.12 stays 0.12.
float _xSteer(float value)
{
    return std::abs(value) <= c_fSteerDeadZone ? 0.0f : value;
}

bool _xHeld(unsigned key)
{
    return xCInputModule::GetKeyState(key).IsPressed();
}

bool _xStroked(unsigned key)
{
    return xCInputModule::GetKeyState(key).IsJustStroke();
}

// A turn about the Y axis, built from the half angle: a yaw of pi/2 gives about (0, 0.707, 0,
// 0.707).
xCQuaternion _xYawRotation(float yaw)
{
    return xCQuaternion(0.0f, std::sin(0.5f * yaw), 0.0f, std::cos(0.5f * yaw));
}

// The heading of a rotation's forward axis.
float _xYawOf(xCQuaternion const& rot)
{
    xCVec3 const v3At = rot.ComputeAt();
    // A forward axis with almost no Z part is taken as exactly sideways, and the sign of X picks
    // the side. Yaw 0 faces +Z and pi/2 faces +X, which matches the sine and cosine used for the
    // velocity in _GameUpdate.
    if (std::abs(v3At.m_fZ) < 1e-6f)
        return v3At.m_fX >= 0.0f ? 0.5f * c_fPi : -0.5f * c_fPi;
    return std::atan2(v3At.m_fX, v3At.m_fZ);
}

// Into [-pi, pi) by whole turns.
float _xWrapAngle(float angle)
{
    // For example 3.5 lies one whole turn too high, since floor((3.5 + 3.1416) / 6.2832) is 1, and
    // becomes about -2.783.
    return angle - c_fTwoPi * std::floor((angle + c_fPi) / c_fTwoPi);
}

bool _xSerializeAnims(xISerializer& serializer, std::initializer_list<xCTResourceRef<xCAnimation>*> anims)
{
    for (xCTResourceRef<xCAnimation>* const pAnim : anims)
        if (!pAnim->Serialize(serializer, nullptr))
            return false;
    return true;
}

bool _xSerializeEmbedded(xISerializer& serializer, xISerializable& object)
{
    return serializer.Serialize(object, "");
}
} // namespace

void xCBasicHeroGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Basic hero"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Character);
}

xCBasicHeroGo::xCBasicHeroGo()
    : m_oOnDetectorInRange(*this), m_oOnDetectorOutOfRange(*this), m_oOnDetectorUse(*this),
      m_oOnLookModeEnter(*this), m_oOnLookModeLeave(*this), m_oOnJump(*this), m_oOnAiMoveDone(*this),
      m_oInputProbe(*this), m_pFollowCam(*this, xSGoPtrContext::eDefault), m_pLookCam(*this, xSGoPtrContext::eDefault),
      m_pLookMarker(*this, xSGoPtrContext::eDefault)
{
    AddExistingComponent(m_oBody, "Animated body"_xs);
    AddExistingComponent(m_oStick, "Stick"_xs);
    AddExistingComponent(m_oCharacter, "Character"_xs);
}

xCBasicHeroGo::~xCBasicHeroGo() = default;

bool xCBasicHeroGo::Serialize(xISerializer& serializer)
{
    // These fields carry no version test, so they are present in data of any minor. Their order is
    // the stored layout.
    if (!xCPosRotGo::Serialize(serializer) || !_xSerializeEmbedded(serializer, m_oBody) ||
        !_xSerializeAnims(serializer, {&m_rrIdleAnim, &m_rrWalkAnim}) ||
        !serializer.Serialize(m_fWalkSpeed, nullptr) || !serializer.Serialize(m_fTurnSpeed, nullptr) ||
        !_xSerializeEmbedded(serializer, m_oStick) || !_xSerializeEmbedded(serializer, m_oCharacter) ||
        !serializer.Serialize(m_bUsePhysic, nullptr))
        return false;
    // Saving uses the current minor, so all the blocks below are written. Loading uses the minor
    // found in the data: with minor 5 the blocks up to m_bUseInputs are read and the later fields
    // keep the values they already had. A new field needs a higher c_uCurrentMinor and its own
    // test at the end.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const signals = [&](std::initializer_list<xCGameCallSignal*> list) {
        for (xCGameCallSignal* const pSignal : list)
            if (!xLogicSignals::Serialize(serializer, *pSignal))
                return false;
        return true;
    };
    if (uMinor >= 2 && !serializer.Serialize(m_bTankControls, nullptr))
        return false;
    if (uMinor >= 3 &&
        (!_xSerializeAnims(serializer, {&m_rrFallAnim, &m_rrRunAnim}) || !serializer.Serialize(m_fRunSpeed, nullptr)))
        return false;
    if (uMinor >= 4 &&
        (!serializer.Serialize(m_bShowBody, nullptr) || !m_v2StickSmoothing.Serialize(serializer, nullptr)))
        return false;
    if (uMinor >= 5 && !serializer.Serialize(m_bUseInputs, nullptr))
        return false;
    if (uMinor >= 6 && (!m_pFollowCam.Serialize(serializer, nullptr) || !m_pLookCam.Serialize(serializer, nullptr) ||
                        !m_pLookMarker.Serialize(serializer, nullptr)))
        return false;
    if (uMinor >= 7 && !_xSerializeAnims(serializer, {&m_rrTurnAnim}))
        return false;
    if (uMinor >= 8 && !serializer.Serialize(m_fDetectRange, nullptr))
        return false;
    if (uMinor >= 9 && !signals({&m_oOnDetectorInRange, &m_oOnDetectorOutOfRange, &m_oOnDetectorUse, &m_oOnJump}))
        return false;
    if (uMinor >= 10 && !serializer.Serialize(m_fRunStickThreshold, nullptr))
        return false;
    if (uMinor >= 11 && !xSerializeVectorWith(serializer, m_vrrExtraAnims,
                                              [](xISerializer& s, xCTResourceRef<xCAnimation>& anim, char const* name) {
                                                  return anim.Serialize(s, name);
                                              }))
        return false;
    if (uMinor >= 12 && !_xSerializeEmbedded(serializer, m_oInputProbe))
        return false;
    if (uMinor >= 13 && !signals({&m_oOnLookModeEnter, &m_oOnLookModeLeave}))
        return false;
    // Data older than minor 14 ends before this signal and still counts as a success.
    return uMinor < 14 || signals({&m_oOnAiMoveDone});
}

void xCBasicHeroGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    // A hero that starts hidden asks for no physics object, even with physics enabled.
    m_oCharacter.m_bCreatePhysicOnStart = IsVisibleOnStart() && m_bUsePhysic;
    _LoadAnimations();
    xLogicSignals::Register(*this, {&m_oOnDetectorInRange, &m_oOnDetectorOutOfRange, &m_oOnDetectorUse, &m_oOnJump});
    m_oInputProbe.OnGameRegister();
    xLogicSignals::Register(*this, {&m_oOnLookModeEnter, &m_oOnLookModeLeave, &m_oOnAiMoveDone});
    m_pFollowCam._TryToResolve();
    m_pLookCam._TryToResolve();
    m_pLookMarker._TryToResolve();
}

void xCBasicHeroGo::OnGameUnregister()
{
    m_pFollowCam.Unresolve();
    m_pLookCam.Unresolve();
    m_pLookMarker.Unresolve();
    xLogicSignals::Unregister({&m_oOnDetectorInRange, &m_oOnDetectorOutOfRange, &m_oOnDetectorUse, &m_oOnJump});
    if (m_oInputProbe.IsGameRegistered())
        m_oInputProbe.OnGameUnregister();
    xLogicSignals::Unregister({&m_oOnLookModeEnter, &m_oOnLookModeLeave, &m_oOnAiMoveDone});
    _ReleaseAnimations();
    xCPosRotGo::OnGameUnregister();
}

void xCBasicHeroGo::_LoadAnimations()
{
    // The slot order must match the indices in _FindLoadedAnim, or the hero would play the wrong
    // animation.
    xCTResourceRef<xCAnimation> const* const apRefs[5] = {&m_rrIdleAnim, &m_rrWalkAnim, &m_rrFallAnim, &m_rrRunAnim,
                                                         &m_rrTurnAnim};
    // Slots already filled are not requested again, and empty references leave their slot null.
    for (unsigned i = 0; i < 5; ++i)
        if (m_apLoadedAnims[i].IsNull() && !apRefs[i]->IsEmpty())
            m_apLoadedAnims[i] = xCAnimation::Request(*apRefs[i], xCRscRequest::Default);
    // Keeps the loaded list parallel to m_vrrExtraAnims, so that one index serves both.
    m_vpLoadedExtraAnims.SetLength(m_vrrExtraAnims.GetCount(), true);
    for (unsigned i = 0; i < m_vrrExtraAnims.GetCount(); ++i)
        if (m_vpLoadedExtraAnims[i].IsNull() && !m_vrrExtraAnims[i].IsEmpty())
            m_vpLoadedExtraAnims[i] = xCAnimation::Request(m_vrrExtraAnims[i], xCRscRequest::Default);
}

void xCBasicHeroGo::_ReleaseAnimations()
{
    for (xCTResourcePtr<xCAnimation>& rAnim : m_apLoadedAnims)
        rAnim.Release();
    m_vpLoadedExtraAnims.Clear();
}

// The address of the reference is the key, not its content: two references to the same animation
// remain separate entries. Extra animations are recognised by lying inside the storage of
// m_vrrExtraAnims, so that vector must not be resized while m_pExtraAnim, m_pPendingExtraAnim or
// m_pCurrentAnim points into it.
xCTResourcePtr<xCAnimation> const* xCBasicHeroGo::_FindLoadedAnim(xCTResourceRef<xCAnimation> const* entry) const
{
    xCTResourcePtr<xCAnimation> const* pLoaded = nullptr;
    if (entry == &m_rrIdleAnim)
        pLoaded = &m_apLoadedAnims[0];
    else if (entry == &m_rrWalkAnim)
        pLoaded = &m_apLoadedAnims[1];
    else if (entry == &m_rrFallAnim)
        pLoaded = &m_apLoadedAnims[2];
    else if (entry == &m_rrRunAnim)
        pLoaded = &m_apLoadedAnims[3];
    else if (entry == &m_rrTurnAnim)
        pLoaded = &m_apLoadedAnims[4];
    else if (!m_vrrExtraAnims.IsEmpty() && entry >= m_vrrExtraAnims.begin() && entry < m_vrrExtraAnims.end())
    {
        unsigned const uIndex = unsigned(entry - m_vrrExtraAnims.begin());
        // Extra references added after loading have no slot yet and count as not loaded.
        if (uIndex < m_vpLoadedExtraAnims.GetCount())
            pLoaded = &m_vpLoadedExtraAnims[uIndex];
    }
    return pLoaded && !pLoaded->IsNull() ? pLoaded : nullptr;
}

void xCBasicHeroGo::GameStart()
{
    xCPosRotGo::GameStart();
    m_bLookMode = false;
    // Twice the character's width, fixed for the whole run: a width of 0.5 gives a radius of 1.0.
    m_fAiArrivalRadius = 2.0f * m_oCharacter.m_fWidth;
    m_pExtraAnim = nullptr;
    m_pPendingExtraAnim = nullptr;
    // A hero hidden at start gets no animated object and does not join the scheduler. m_bStarted
    // stays false, which tells GameStop that there is nothing to leave.
    if (!IsVisibleOnStart())
        return;
    m_bStarted = true;
    m_v3CurPos = m_v3InitialPos;
    m_qCurRot = m_qInitialRot;
    // The update rebuilds the rotation from the yaw, so the yaw has to start from the placed
    // rotation.
    m_fYaw = _xYawOf(m_qInitialRot);
    m_pAnimObject = m_oBody.GrabAnim3dObject();
    if (xCTResourcePtr<xCAnimation> const* const pIdle = _FindLoadedAnim(&m_rrIdleAnim); pIdle && m_pAnimObject)
    {
        // The idle animation is set directly, as there is nothing to blend from. Remembering it
        // keeps _ChooseAnimation from blending it in again on the first frame.
        m_pAnimObject->SetAnimation(*pIdle, true, xSRootMotion::eNone);
        m_pCurrentAnim = &m_rrIdleAnim;
    }
    m_oBody.SetVisible(IsVisible() && m_bShowBody);
    m_oCharacter.SetPos(m_v3InitialPos);
    m_oCharacter.SetRot(m_qInitialRot);
    if (GetScene())
        xTStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCBasicHeroGo::GameStop()
{
    // The list holds plain pointers to physics objects of this run; emptying it makes the next
    // run's first visible update collect them anew.
    m_vpIgnoredPhysicObjects.Clear();
    if (m_bStarted)
    {
        m_pCurrentAnim = nullptr;
        m_pAnimObject = nullptr;
        if (GetScene())
            xTStep::Leave(GetScene()->GrabScheduler(), *this);
        m_bStarted = false;
    }
    xCPosRotGo::GameStop();
}

void xCBasicHeroGo::SetVisible(bool visible)
{
    xCGameObject::SetVisible(visible);
    m_oBody.SetVisible(visible && m_bShowBody);
}

void xCBasicHeroGo::GetWorldOBox(xCOBox3& box) const
{
    box = xCOBox3(xCMatrix4::Identity, m_oBody.GetWorldBox());
}

xCAxisFreedom xCBasicHeroGo::GetRotFreedom() const
{
    return xCAxisFreedom::Y;
}

void xCBasicHeroGo::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    // In a started scene the body's transform belongs to _GameUpdate, so a changed initial
    // position leaves it alone. Having no scene counts as not started.
    if (!GetScene() || !GetScene()->IsStarted())
        m_oBody.SetTranslation(pos);
}

void xCBasicHeroGo::SetInitialRot(xCQuaternion const& rot)
{
    xCPosRotGo::SetInitialRot(rot);
    if (!GetScene() || !GetScene()->IsStarted())
        m_oBody.SetRotation(rot);
}

void xCBasicHeroGo::SetPos(xCVec3 const& pos)
{
    m_v3CurPos = pos;
    // With physics the update reads the position back from the character, so changing m_v3CurPos
    // alone would be lost on the next frame.
    m_oCharacter.SetPos(pos);
}

void xCBasicHeroGo::SetRot(xCQuaternion const& rot)
{
    m_qCurRot = rot;
    // Without this the next update would turn the hero back to the old yaw. Just the heading of
    // the rotation survives that update; any tilt is dropped.
    m_fYaw = _xYawOf(rot);
    m_oCharacter.SetRot(rot);
}

// Nothing moves here: _SteerToDestination works towards the stored pose, frame by frame, until it
// clears m_bAiMoving or Sc_AiStop does.
void xCBasicHeroGo::AiMove(xCVec3 const& pos, xCQuaternion const& rot)
{
    m_v3AiTargetPos = pos;
    m_qAiTargetRot = rot;
    m_bAiMoving = true;
}

bool xCBasicHeroGo::Sc_AiMoveTo(xCTypedPtr target)
{
    xCVec3 v3Pos;
    if (!FindScriptPosFromParameter(target, v3Pos))
        return false;
    // Just the position is replaced. The heading wanted on arrival stays the one stored last,
    // identity if there was none.
    m_v3AiTargetPos = v3Pos;
    m_bAiMoving = true;
    return true;
}

bool xCBasicHeroGo::Sc_AiLookAt(xCTypedPtr target)
{
    xCVec3 v3Pos;
    if (!FindScriptPosFromParameter(target, v3Pos))
        return false;
    m_qAiTargetRot = xCQuaternion::FromAtAndUp(v3Pos - m_v3CurPos, xCVec3(0.0f, 1.0f, 0.0f));
    m_bAiMoving = true;
    return true;
}

bool xCBasicHeroGo::Sc_AiMoveToAndPlayExtraAnim(xCTypedPtr target, unsigned index, bool loop)
{
    xCVec3 v3Pos;
    xCQuaternion qRot = xCQuaternion::Identity;
    if (!FindScriptPosRotFromParameter(target, v3Pos, qRot))
        return false;
    AiMove(v3Pos, qRot);
    // An index out of range still lets the move run, but with no animation after it; it also drops
    // one left pending by an earlier order.
    m_pPendingExtraAnim = index < m_vrrExtraAnims.GetCount() ? &m_vrrExtraAnims[index] : nullptr;
    m_bPendingExtraAnimLoop = loop;
    return true;
}

// The entry takes precedence over the locomotion animations from the next update until
// Sc_StopExtraAnim, even when it does not loop. An index out of range leaves the current one
// playing.
void xCBasicHeroGo::Sc_PlayExtraAnim(unsigned index, bool loop)
{
    if (index >= m_vrrExtraAnims.GetCount())
        return;
    m_pExtraAnim = &m_vrrExtraAnims[index];
    m_bExtraAnimLoop = loop;
}

// Collects the characters of all basic heroes in the scene, this one and derived classes included,
// so that the look ray passes through them. Heroes without a physics object add nothing.
void xCBasicHeroGo::_FindIgnoredPhysicObjects()
{
    xCGameScene const* const pScene = GetScene();
    if (!pScene)
        return;
    xIMetaClass const* const pHeroClass = xTGetMetaClassOf<xCBasicHeroGo>();
    for (xCGameObject* const pObject : pScene->GetGameObjects())
    {
        xIMetaClass const* const pClass = pObject->GetMetaClass();
        if (!pClass || !pClass->IsKindOf(*pHeroClass))
            continue;
        if (xIPhysicObject* const pPhysic = static_cast<xCBasicHeroGo*>(pObject)->m_oCharacter.TryGetPhysicObject())
            m_vpIgnoredPhysicObjects.AddCopy(pPhysic);
    }
}

// The free camera replaces the game's camera while it is enabled, so stick steering and aiming
// follow what it sees. Null without a scene or a game.
xCCamera const* xCBasicHeroGo::_GetGameCamera() const
{
    xIGame* const pGame = GetScene() ? GetScene()->GetGame() : nullptr;
    if (!pGame)
        return nullptr;
    return pGame->IsFreeCamEnabled() ? &pGame->GetFreeCamera() : &pGame->GrabCamera();
}

void xCBasicHeroGo::_SteerWithStick(float dt, float& forward, float& turn)
{
    m_v2SmoothedStick = xSmoothTimeLerp(m_v2SmoothedStick, m_oStick.GetAbsolutePosition(), m_v2StickSmoothing, dt, 0.01f);
    xCVec2 const& v2Stick = m_v2SmoothedStick;
    if (m_bTankControls)
    {
        // Tank controls use the stick directly, with neither camera nor dead zone: X turns the
        // hero and negative Y drives it forward.
        turn = -v2Stick.m_fX;
        forward = -v2Stick.m_fY;
        return;
    }
    xCCamera const* const pCamera = _GetGameCamera();
    if (!pCamera)
        return;
    // The stick is read relative to the camera's ground directions: (0, -1) means away from the
    // camera and (1, 0) means to its right. The two dot products then express that wish in the
    // hero's own axes.
    xCVec3 const v3Wanted = pCamera->GetAtDirFlat() * -v2Stick.m_fY - pCamera->GetLeftDirFlat() * v2Stick.m_fX;
    float const fForward = _xSteer(v3Wanted.Dot(m_qCurRot.ComputeAt()));
    float const fRight = _xSteer(v3Wanted.Dot(m_qCurRot.ComputeRight()));
    // A wish pointing behind the hero turns it on the spot at full rate until the direction lies
    // ahead. Forward -0.5 with right 0.3 gives forward 0 and turn 1; exactly behind also turns
    // with 1.
    if (fForward < 0.0f)
    {
        forward = 0.0f;
        turn = fRight >= 0.0f ? 1.0f : -1.0f;
        return;
    }
    forward = fForward;
    turn = fRight;
}

bool xCBasicHeroGo::_SteerToDestination(float& forward, float& turn, xCVec3& direction)
{
    direction = m_v3AiTargetPos - m_v3CurPos;
    float const fDistance = std::sqrt(direction.Dot(direction));
    // A nearly zero offset stays unnormalised, which avoids dividing by zero on the spot.
    if (direction.Dot(direction) > 3e-6f)
        direction = direction * (1.0f / fDistance);
    xCVec3 const v3Right = m_qCurRot.ComputeRight();
    // Inside the arrival radius the hero stops advancing and turns in place. The turn amount is
    // the dot product of its right axis and the wanted forward axis, so 0.5 turns at half rate and
    // anything under 0.1 ends the move.
    if (fDistance < m_fAiArrivalRadius)
    {
        float const fAlignment = v3Right.Dot(m_qAiTargetRot.ComputeAt());
        if (std::abs(fAlignment) < 0.1f)
        {
            // The move is closed and the pending animation promoted before the signal fires, so a
            // new order given in response to the signal is not wiped out by these lines.
            m_bAiMoving = false;
            forward = turn = 0.0f;
            if (m_pPendingExtraAnim)
            {
                m_pExtraAnim = m_pPendingExtraAnim;
                m_bExtraAnimLoop = m_bPendingExtraAnimLoop;
                m_pPendingExtraAnim = nullptr;
            }
            xLogicSignals::Fire(m_oOnAiMoveDone, *this);
            return false;
        }
        forward = 0.0f;
        turn = fAlignment;
        return false;
    }
    float const fForward = _xSteer(direction.Dot(m_qCurRot.ComputeAt()));
    float const fRight = _xSteer(direction.Dot(v3Right));
    if (fForward < 0.0f)
    {
        forward = 0.0f;
        turn = fRight >= 0.0f ? 1.0f : -1.0f;
    }
    else if (fRight == 0.0f)
    {
        forward = m_fWalkSpeed;
        turn = 0.0f;
    }
    else
    {
        forward = fForward;
        turn = fRight;
    }
    // Asks for running beyond three widths. With a width of 0.5 that is farther than 1.5, which
    // leaves a walked stretch down to the arrival radius of 1.0.
    return fDistance > 3.0f * m_oCharacter.m_fWidth;
}

void xCBasicHeroGo::_SwitchCameras(bool look)
{
    xCBasicCamGo* const pFollow = m_pFollowCam.GetResolved();
    xCBasicCamGo* const pLook = m_pLookCam.GetResolved();
    // Both cameras are needed: with one unresolved nothing switches, m_bLookMode keeps its value
    // and no signal fires.
    if (!pFollow || !pLook)
        return;
    (look ? pLook : pFollow)->SetVisible(true);
    (look ? pFollow : pLook)->SetVisible(false);
    // Visibility is set again on each call, but the signals fire just on a change of mode.
    if (look == m_bLookMode)
        return;
    m_bLookMode = look;
    xLogicSignals::Fire(look ? m_oOnLookModeEnter : m_oOnLookModeLeave, *this);
}

// The distance is written only when a detector is found, so the caller must check the result
// first.
xCDetectorGo* xCBasicHeroGo::FindLookedDetector(xCVec3 const& from, xCVec3 const& to, float& distance) const
{
    xCGameScene const* const pScene = GetScene();
    if (!pScene)
        return nullptr;
    xCDetectorGo* pBest = nullptr;
    for (xCGameObject* const pObject : pScene->GetGameObjects())
    {
        // An exact class match, which leaves out derived detectors and makes the cast below valid.
        if (pObject->GetClassId() != xCDetectorGo::c_u32MetaClassId || !pObject->IsVisible())
            continue;
        xCDetectorGo* const pDetector = static_cast<xCDetectorGo*>(pObject);
        if (!pDetector->IsActive())
            continue;
        // The segment is brought into the detector's own space, where its extent can be tested
        // without rotation. Moving and rotating keep lengths, so the distance measured there also
        // holds in the world.
        xCQuaternion const qRot = pDetector->GetRot();
        xCVec3 const v3From = qRot.InvTransformVector(from - pDetector->GetPos());
        xCVec3 const v3To = qRot.InvTransformVector(to - pDetector->GetPos());
        xCVec3 v3Hit;
        if (!pDetector->GetExtent().IntersectsRay(v3From, v3To, &v3Hit))
            continue;
        xCVec3 const v3Delta = v3Hit - v3From;
        float const fDistance = std::sqrt(v3Delta.Dot(v3Delta));
        // Ties keep the first in scene order.
        if (!pBest || fDistance < distance)
        {
            pBest = pDetector;
            distance = fDistance;
        }
    }
    return pBest;
}

void xCBasicHeroGo::_LeaveDetectorRange()
{
    // Called on frames with nothing in range as well; the flag limits the signal to one per stay
    // in range.
    if (!m_bInDetectorRange)
        return;
    m_bInDetectorRange = false;
    xLogicSignals::Fire(m_oOnDetectorOutOfRange, *this);
}

void xCBasicHeroGo::_AimInLookMode(bool probe)
{
    xCCamera const* const pCamera = _GetGameCamera();
    if (!pCamera)
        return;
    xCVec3 const v3Eye = pCamera->GetPos();
    xCVec3 v3Dir = pCamera->GetLookAt() - v3Eye;
    float const fLength = std::sqrt(v3Dir.Dot(v3Dir));
    // When the eye and the look-at point coincide, the direction stays as it is instead of being
    // divided by zero.
    if (fLength > 1e-6f)
        v3Dir = v3Dir * (1.0f / fLength);
    xCVec3 const v3End = v3Eye + v3Dir * c_fLookDistance;

    xIPhysicWorld* const pWorld = GetScene() ? GetScene()->GetPhysicWorld() : nullptr;
    // The marker needs a physics world for its ray, while the detector search below works without
    // one.
    if (xCGameObject* const pMarker = m_pLookMarker.GetResolved(); pMarker && pWorld)
    {
        xCVec3 v3Hit;
        xIPhysicWorld::xTIgnoreList const oIgnore(m_vpIgnoredPhysicObjects.GetData(), m_vpIgnoredPhysicObjects.GetCount());
        if (pWorld->RayCast(xCPhysicFilter::All, v3Eye, v3End, oIgnore, &v3Hit, nullptr, nullptr))
        {
            pMarker->SetCurPos(v3Hit);
            // Turns the marker's forward axis from the hit point towards the hero.
            pMarker->SetCurRot(xCQuaternion::FromAtAndUp(m_v3CurPos - v3Hit, xCVec3(0.0f, 1.0f, 0.0f)));
            pMarker->SetVisible(true);
        }
        else
            pMarker->SetVisible(false);
    }

    float fDistance = 0.0f;
    xCDetectorGo* const pDetector = FindLookedDetector(v3Eye, v3End, fDistance);
    // The distance runs from the camera's eye, not from the hero, and the limit itself is outside:
    // with a range of 10 a hit at 9.9 counts and one at 10 does not.
    if (!pDetector || fDistance >= m_fDetectRange)
    {
        _LeaveDetectorRange();
        return;
    }
    if (!m_bInDetectorRange)
    {
        m_bInDetectorRange = true;
        xLogicSignals::Fire(m_oOnDetectorInRange, *this);
    }
    // Use comes after the in-range signal, so a detector first met and used in the same frame
    // reports both in that order.
    if (probe && (_xStroked(xSInputKey::KEY_Return) || _xStroked(xSInputKey::KEY_PadButton0)))
    {
        pDetector->_TargetEnters();
        xLogicSignals::Fire(m_oOnDetectorUse, *this);
    }
}

void xCBasicHeroGo::_ChooseAnimation(bool onGround, bool running, float forward, float turn)
{
    xCTResourceRef<xCAnimation> const* pEntry = m_pExtraAnim;
    bool bLoop = m_bExtraAnimLoop;
    // Without an extra animation the movement decides: falling comes first, then standing or
    // turning on the spot, then walking or running. These all loop.
    if (!pEntry)
    {
        bLoop = true;
        if (!onGround)
            pEntry = &m_rrFallAnim;
        else if (forward == 0.0f)
            pEntry = turn != 0.0f ? &m_rrTurnAnim : &m_rrIdleAnim;
        else
            pEntry = running ? &m_rrRunAnim : &m_rrWalkAnim;
    }
    // Entries are compared by address, so a blend starts once per change and not each frame.
    // Asking for the running entry with another loop flag therefore changes nothing.
    if (pEntry == m_pCurrentAnim)
        return;
    // Without an animated body object there is nothing to blend; the entry
    // is remembered so that the change is not asked again.
    if (!m_pAnimObject)
    {
        m_pCurrentAnim = pEntry;
        return;
    }
    // An animation not loaded is asked again next frame.
    if (xCTResourcePtr<xCAnimation> const* const pAnimation = _FindLoadedAnim(pEntry))
    {
        m_pAnimObject->BlendAnimation(*pAnimation, c_fAnimBlendTime, bLoop, xSRootMotion::eNone);
        m_pCurrentAnim = pEntry;
    }
}

void xCBasicHeroGo::_GameUpdate(xSTime const& time)
{
    // A hidden hero stands still altogether: steering, AI moves, cameras and signals of this
    // update wait until it is visible.
    if (!IsVisible())
        return;
    float const fDt = time.m_fDelta;
    // The probe's answer gates jumping and using detectors; steering and look mode do not depend
    // on it.
    bool const bProbe = m_oInputProbe.Ask(true);
    // While no hero has a physics object the list stays empty and the search repeats on the next
    // frame.
    if (m_vpIgnoredPhysicObjects.GetCount() == 0)
        _FindIgnoredPhysicObjects();
    bool const bLook = _xHeld(xSInputKey::KEY_PadButton5) || _xHeld(xSInputKey::KEY_Ctrl);
    bool const bDriven = m_bUseInputs && !bLook;

    float fForward = 0.0f;
    float fTurn = 0.0f;
    // An AI move takes the place of the stick. In look mode the stick does not steer, but an AI
    // move carries on.
    if (m_bUseInputs && !m_bAiMoving && !bLook)
        _SteerWithStick(fDt, fForward, fTurn);
    bool bRun = false;
    xCVec3 v3AiDirection = xCVec3::Null;
    bool const bAiMove = m_bAiMoving;
    if (bAiMove)
        bRun = _SteerToDestination(fForward, fTurn, v3AiDirection);

    // Without physics the hero counts as grounded, so the fall animation is not chosen.
    bool const bOnGround = !m_bUsePhysic || m_oCharacter.IsOnGround();
    if (bDriven)
        bRun = std::abs(m_v2SmoothedStick.m_fY) > m_fRunStickThreshold;
    // The velocity below is horizontal, so without physics the height is covered here. A direction
    // with Y 0.6, walking at 1.0 over 0.02 seconds, rises by 0.012.
    if (!m_bUsePhysic && bAiMove)
        m_v3CurPos.m_fY += v3AiDirection.m_fY * (bRun ? m_fRunSpeed : m_fWalkSpeed) * fDt;

    // A turn of 1 at a turn speed of 1.5707964 adds about 0.031 radians in 0.02 seconds. Wrapping
    // keeps the yaw from growing without limit.
    m_fYaw = _xWrapAngle(m_fYaw + fDt * fTurn * m_fTurnSpeed);
    xCQuaternion const qRot = _xYawRotation(m_fYaw);
    // In the air the run speed applies, even if the hero was walking when it left the ground.
    float const fSpeed = bRun || !bOnGround ? m_fRunSpeed : m_fWalkSpeed;
    xCVec3 const v3Velocity = xCVec3(std::sin(m_fYaw), 0.0f, std::cos(m_fYaw)) * (fForward * fSpeed);

    xCVec3 v3NewPos;
    if (m_bUsePhysic)
    {
        // The world moves the body after this update: this is the last step's position.
        v3NewPos = m_oCharacter.GetPos();
        m_oCharacter.SetRot(qRot);
        m_oCharacter.Move(v3Velocity, fDt);
        // The same pad button uses a detector in look mode. bDriven excludes look mode, so one
        // press cannot do both.
        if (bDriven && bOnGround && bProbe && (_xStroked(xSInputKey::KEY_Space) || _xStroked(xSInputKey::KEY_PadButton0)))
        {
            xLogicSignals::Fire(m_oOnJump, *this);
            m_oCharacter.Jump(fDt, 1.0f);
        }
    }
    else
        v3NewPos = m_v3CurPos + v3Velocity * fDt;

    bool const bWasLookMode = m_bLookMode;
    _SwitchCameras(bLook);
    bool const bLeftLookMode = bWasLookMode && !m_bLookMode;
    if (m_bUseInputs && bLook && !bLeftLookMode)
        _AimInLookMode(bProbe);
    else
    {
        // Runs on frames without aiming, so leaving look mode or switching inputs off also ends
        // the detector range and hides the marker.
        _LeaveDetectorRange();
        if (xCGameObject* const pMarker = m_pLookMarker.GetResolved())
            pMarker->SetVisible(false);
    }

    m_oBody.SetTranslation(v3NewPos);
    m_oBody.SetRotation(qRot);
    // Steering read the previous frame's pose; the new one is stored after that, for GetPos,
    // GetRot and the next frame.
    m_v3CurPos = v3NewPos;
    m_qCurRot = qRot;
    _ChooseAnimation(bOnGround, bRun, fForward, fTurn);
}
