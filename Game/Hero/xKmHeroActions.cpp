// What other objects play on the hero's body: cinematic animatics and the
// door and activation animatics with their hold and input block, facial
// animations, frozen poses, turning toward a point, and the automatic move
// that walks him to a spot before an animation starts.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// An automatic move lasts the base time plus a time per metre once it is long enough to walk: 2
// metres take 0.5 + 0.8 * 2 = 2.1 seconds. Shorter ones slide in the base time alone.
constexpr float c_fAutoMoveBaseDuration = 0.5f;
constexpr float c_fAutoMoveSecondsPerMetre = 0.8f;
constexpr float c_fAutoMoveSlideDistance = 0.3f;
// In radians: a turn smaller than this is applied at once.
constexpr float c_fLookAtSnapAngle = 0.05f;
constexpr float c_fMinPlaySpeed = 1e-7f;

// Without a scene the clock reads zero.
float _xSceneTimeOf(xCGameScene const* scene) { return scene ? scene->GetGameTime().m_fTotal : 0.0f; }

float _xGroupBlendIn(xCAlternateAnimatic const& alternate)
{
    return alternate.m_pGroup ? alternate.m_pGroup->GetBlendInDuration() : xCAnimaticsGroup::c_fDefaultBlendIn;
}
} // namespace

// The hold ends one blend-in before the animation does: 2 seconds with a 0.25 blend give 1.75. The
// result is not clamped, so an animation shorter than its blend gives a negative hold.
float xCKmHeroGo::_AnimaticHold(xCAlternateAnimatic const* alternate, float blendIn)
{
    return alternate ? alternate->GetAnimDuration() - blendIn : 0.0f;
}

// Gives a point in scene time, not a duration, to be stored in m_fInputBlockEndTime.
float xCKmHeroGo::_AnimaticBlockEnd(xCAlternateAnimatic const& alternate, xCAnimPlayParam const& params,
                                    float blendIn) const
{
    if (!alternate.IsAnimLoaded())
        return 1.0f;
    float const fNow = _xSceneTimeOf(GetScene());
    // A still play would never release the input: it ends now instead.
    if (std::abs(params.m_fSpeed) < c_fMinPlaySpeed)
        return fNow;
    // The part left to play is scaled by the speed, then shortened by the blend. At time 10, a 3
    // second animation started at 1 with speed 2 and a 0.25 blend ends the block at 10 + 1 - 0.25
    // = 10.75. A negative speed makes the quotient negative, which the max turns into zero.
    return fNow + std::max(0.0f, (alternate.GetAnimDuration() - params.m_fStartTime) / params.m_fSpeed) - blendIn;
}

xCAlternateAnimatic* xCKmHeroGo::PlayCinematicAnimatic(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params,
                                                       bool keepPhysics)
{
    // The mark is hidden before it is known whether the group has anything to play, so it is
    // hidden even when null is returned.
    if (xCGameObject* const pMark = m_oHeroMark.GetTarget())
        pMark->SetVisible(false);
    xCAlternateAnimatic* const pAlternate =
        group.GetAlternateCount() > 0 ? m_oAnimLogic.GrabAnimaticsPlayer().BlendExternalAnimaticGroup(group, params)
                                      : nullptr;
    if (!pAlternate)
    {
        // An empty group plays nothing: nothing to hold, nothing to wait for.
        m_eAction = xSKmHeroAction::None;
        m_bPhysicDuringAction = false;
        m_oAnimLogic.m_fExternalHoldTime = 0.0f;
        m_fInputBlockEndTime = 0.0f;
        m_bFreeMoveNotified = false;
        return nullptr;
    }
    m_eAction = xSKmHeroAction::PlayingCinematicAnimatic;
    m_bPhysicDuringAction = keepPhysics;
    // The hold uses the blend-in of the group passed in, while the input block set by the next
    // call takes that of the alternate's own group.
    m_oAnimLogic.m_fExternalHoldTime = _AnimaticHold(pAlternate, group.GetBlendInDuration());
    _StartedPlayingAnimatic(*pAlternate, params, true);
    return pAlternate;
}

// If nothing could be blended, the hero's action, physics flag, input block and mark are left as
// they were, unlike the group overload, which resets the action.
xCAlternateAnimatic* xCKmHeroGo::PlayCinematicAnimatic(xCResourceRef const& animation, xCAnimPlayParam const& params)
{
    xCAlternateAnimatic* const pAlternate = m_oAnimLogic.BlendAnimatic(animation, params);
    if (!pAlternate)
        return nullptr;
    if (xCGameObject* const pMark = m_oHeroMark.GetTarget())
        pMark->SetVisible(false);
    m_eAction = xSKmHeroAction::PlayingCinematicAnimatic;
    m_bPhysicDuringAction = false;
    _StartedPlayingAnimatic(*pAlternate, params, true);
    return pAlternate;
}

// Shared last step of the cinematic, door and activation starts: it puts the current pose on the
// graph and opens the input block. resetYaw drops a turn still pending from SmoothLookAt, which
// would otherwise compete with the animation.
void xCKmHeroGo::_StartedPlayingAnimatic(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params, bool resetYaw)
{
    if (resetYaw)
        m_fTargetYaw = c_fNoYaw;
    ApplyToGraph(m_v3CurPos, m_qCurRot);
    m_fInputBlockEndTime = _AnimaticBlockEnd(alternate, params, _xGroupBlendIn(alternate));
    m_bFreeMoveNotified = false;
}

// Clears the hold on actions and input, then teleports to the smoothed pose, so that the hero goes
// on from there. With touch movement the path being followed is dropped as well.
void xCKmHeroGo::StopCinematicAnim()
{
    m_bPhysicDuringAction = false;
    m_oAnimLogic.StopCinematicAnim();
    m_eAction = xSKmHeroAction::None;
    m_fInputBlockEndTime = 0.0f;
    m_bFreeMoveNotified = false;
    Teleport(m_v3SmoothPos, m_qSmoothRot);
    if (xKmHeroMovesWithTouch(GetScene()))
    {
        m_bPathfindingActive = false;
        m_uPathfindingLookAtMode = 0;
    }
}

void xCKmHeroGo::StartDoorOpening(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params)
{
    m_eAction = xSKmHeroAction::OpeningDoor;
    m_oAnimLogic.GrabAnimaticsPlayer().BlendAnimatic(alternate, params);
    m_oAnimLogic.m_fExternalHoldTime = _AnimaticHold(&alternate, _xGroupBlendIn(alternate));
    _StartedPlayingAnimatic(alternate, params, true);
}

// The action must be set after the call, because StartDoorOpening sets it to OpeningDoor; the rest
// of the start is the same for both.
void xCKmHeroGo::StartDoorClosing(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params)
{
    StartDoorOpening(alternate, params);
    m_eAction = xSKmHeroAction::ClosingDoor;
}

// Differs from the group cinematic in three ways: the hero mark stays as it is,
// m_bPhysicDuringAction is not touched, and a pending turn is kept, since false is passed for
// resetYaw.
xCAlternateAnimatic* xCKmHeroGo::StartActivation(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params)
{
    xCAlternateAnimatic* const pAlternate =
        group.GetAlternateCount() > 0 ? m_oAnimLogic.GrabAnimaticsPlayer().BlendExternalAnimaticGroup(group, params)
                                      : nullptr;
    if (!pAlternate)
    {
        m_eAction = xSKmHeroAction::None;
        m_oAnimLogic.m_fExternalHoldTime = 0.0f;
        m_fInputBlockEndTime = 0.0f;
        m_bFreeMoveNotified = false;
        return nullptr;
    }
    m_eAction = xSKmHeroAction::Activating;
    m_oAnimLogic.m_fExternalHoldTime = _AnimaticHold(pAlternate, group.GetBlendInDuration());
    _StartedPlayingAnimatic(*pAlternate, params, false);
    return pAlternate;
}

void xCKmHeroGo::SetCinematicAnimPose(xCTResourcePtr<xCAnimation> const& animation, bool unused, float time)
{
    m_oAnimLogic.SetCinematicAnimPose(animation, unused, time);
    // The special bones' world transforms depend on the pose, so they are computed again after it
    // changes.
    _ComputeSpecialBoneWorldTransforms();
}

// The hero is moved first, so that the bone transforms computed by the other overload use the new
// place. Without an animated body the move is skipped, but the pose is still passed on.
void xCKmHeroGo::SetCinematicAnimPose(xCMatrix4 const& transform, xCTResourcePtr<xCAnimation> const& animation,
                                      bool unused, float time)
{
    if (m_oBody.GetAnim3dObject())
        Teleport(transform.GetRow(3), transform.GetRow(2));
    SetCinematicAnimPose(animation, unused, time);
}

// On false, transform is left untouched. The graph node's matrix is preferred; without a node, the
// current position and rotation stand in for it.
bool xCKmHeroGo::GetCurrentRootBoneTransform(xCMatrix4& transform) const
{
    xCAnimGraphic3dObject const* const pObject = m_oBody.GetAnim3dObject();
    if (!pObject)
        return false;
    xCMatrix4 mWorld;
    if (xCBasic3dGraphNode const* const pNode = m_oBody.GetNode())
        mWorld = pNode->GetWorldMatrix();
    else
    {
        mWorld.SetOrientation(m_qCurRot);
        mWorld.SetTranslation(m_v3CurPos);
    }
    transform.Mul(mWorld, pObject->GetFirstRootBoneMatrix());
    return true;
}

void xCKmHeroGo::InstantLookAt(xCVec3 const& target)
{
    float const dx = target.m_fX - m_v3CurPos.m_fX;
    float const dz = target.m_fZ - m_v3CurPos.m_fZ;
    // A target less than about 0.3 mm away on the ground plane has no usable direction, so the
    // facing is kept. Height plays no part.
    if (dx * dx + dz * dz < 1e-7f)
        return;
    m_fCurYaw = xKmAngleXZ(xCVec3(dx, 0.0f, dz));
    // Current and smoothed rotation are set together, so that no smoothing remains between them.
    m_qCurRot = m_qSmoothRot = xKmYawRotation(m_fCurYaw);
    ApplyToGraph(m_v3CurPos, m_qCurRot);
}

void xCKmHeroGo::SmoothLookAt(xCVec3 const& target)
{
    float const dx = target.m_fX - m_v3CurPos.m_fX;
    float const dz = target.m_fZ - m_v3CurPos.m_fZ;
    if (dx * dx + dz * dz < 1e-7f)
        return;
    float const fYaw = xKmAngleXZ(xCVec3(dx, 0.0f, dz));
    // Two yaws on either side of the wrap look far apart: 3.13 and -3.13 differ by 6.26, though
    // the real turn is about 0.02. The second half of the test catches this, as 6.26 is above 2 pi
    // - 0.05, and the hero snaps instead of making a full turn.
    float const fOff = std::abs(fYaw - m_fCurYaw);
    if (fOff > c_fLookAtSnapAngle && fOff < 2.0f * c_fKmPi - c_fLookAtSnapAngle)
        m_fTargetYaw = xKmWrapAngle(fYaw);
    else
        InstantLookAt(target);
}

float xCKmHeroGo::ComputeTargetAbsAngle(xCVec3 const& target) const
{
    float const fFacing = xKmAngleXZ(m_qCurRot.ComputeAt());
    float const fToTarget = xKmAngleXZ(target - m_v3CurPos);
    // Folds the difference into 0 to pi, whichever side the target is on: facings of 3.0 and -3.0
    // differ by 6.0, which becomes 2 pi - 6.0, about 0.28. The final clamp only absorbs rounding.
    float fDiff = std::fmod(std::abs(fFacing - fToTarget), 2.0f * c_fKmPi);
    if (fDiff > c_fKmPi)
        fDiff = 2.0f * c_fKmPi - fDiff;
    return std::clamp(fDiff, 0.0f, c_fKmPi);
}

// Records the start, middle and end of the move, and sets the time left and the action. A second
// call replaces the first one's target and callback, without calling the earlier callback.
void xCKmHeroGo::AutoMoveToPosition(xCVec3 const& pos, xCVec3 const& facing, xCTCall0<void> const& done, bool)
{
    m_bAutoMoving = true;
    m_fAutoMoveDuration = c_fAutoMoveBaseDuration;
    // Starts from the smoothed pose, so that the move begins without a jump from it.
    m_v3AutoMoveStartPos = m_v3SmoothPos;
    m_qAutoMoveStartRot = m_qSmoothRot;
    m_v3AutoMoveTargetPos = pos;
    m_qTargetRot = xKmYawRotation(xKmAngleXZ(facing));
    xCVec3 const v3Path = pos - m_v3AutoMoveStartPos;
    float const d = std::sqrt(v3Path.Dot(v3Path));
    m_bAutoMoveWalks = d >= c_fAutoMoveSlideDistance;
    if (m_bAutoMoveWalks)
    {
        m_fAutoMoveDuration += c_fAutoMoveSecondsPerMetre * d;
        // A walking hero turns along his path in between and takes the requested facing at the
        // end; a sliding one has the final facing as his middle rotation too.
        m_qAutoMoveMiddleRot = xKmYawRotation(xKmAngleXZ(v3Path));
    }
    else
        m_qAutoMoveMiddleRot = m_qTargetRot;
    m_oAutoMoveCallback = done;
    m_fAutoMoveTimeLeft = m_fAutoMoveDuration;
    m_eAction = xSKmHeroAction::AutoMoving;
}

// The callback is replaced by an empty one without being called, so whoever waits for the arrival
// is not told of the cancellation. The hero's position is not changed here.
void xCKmHeroGo::CancelAutoMove()
{
    m_bAutoMoving = false;
    m_eAction = xSKmHeroAction::None;
    m_oAutoMoveCallback = xCTCall0<void>();
}
