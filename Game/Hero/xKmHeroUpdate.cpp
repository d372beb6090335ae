// The hero's frame: input, matches, turning, walking, the physics character,
// the smoothed pose every other object reads, and the special bones.
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputVirtualStick.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmInputs.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMatchesItem.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"

#include <algorithm>
#include <cmath>

namespace
{
// Angles are in radians between the hero's facing and the wanted direction: 0.19634955 is pi/16,
// or 11.25 degrees, and 2.5132742 is 0.8 pi, or 144 degrees.
constexpr float c_fStraightAngle = 0.19634955f;
constexpr float c_fBackwardAngle = 2.5132742f;
// Compared with the dot of two unit vectors, so 0.15 lets the hero walk when the wanted direction
// is within about 81 degrees of his facing.
constexpr float c_fWalkDot = 0.15f;
constexpr float c_fSmoothPosDuration = 0.5f;
constexpr float c_fRunHoldDuration = 0.5f;
constexpr float c_fSmoothTurnSpeed = 1.0f;

// A null scene and a game of another class both give nullptr, so each caller must choose its own
// answer for "no game".
xCKmGame const* _xKmGameOf(xCGameScene const* scene)
{
    return scene ? dynamic_cast<xCKmGame const*>(scene->GetGame()) : nullptr;
}

xCQuaternion _xSlerp(xCQuaternion const& a, xCQuaternion const& b, float t)
{
    xCQuaternion q;
    q.Slerp(a, b, t);
    return q;
}

xCVec3 _xLerp(xCVec3 const& a, xCVec3 const& b, float t) { return a + (b - a) * t; }
} // namespace

bool xKmHeroMovesWithTouch(xCGameScene const* scene)
{
    xCKmGame const* const pGame = _xKmGameOf(scene);
    return pGame && pGame->IsMovingWithTouch();
}

// Unlike the two questions around it, this one answers true when there is no game.
bool xKmHeroDeathRule(xCGameScene const* scene)
{
    xCKmGame const* const pGame = _xKmGameOf(scene);
    return !pGame || pGame->GetDeathRule();
}

bool xKmHeroTankControls(xCGameScene const* scene)
{
    xCKmGame const* const pGame = _xKmGameOf(scene);
    return pGame && pGame->GetOptions().m_bOnScreenTankControls && pGame->GetOptions().m_bOnScreenMovePad;
}


// Takes the hand and foot bones from the pose in use. It runs early in the frame, before the
// animation update and the move, so it pairs the pose with the position and rotation left by the
// frame before. A bone that is out of range or has no matrix leaves its last stored values alone.
void xCKmHeroGo::_ComputeSpecialBoneWorldTransforms()
{
    xCAnimGraphic3dObject const* const pObject = m_oBody.GetAnim3dObject();
    if (!pObject)
        return;
    int const iBones = int(pObject->GetPoseInUse().m_vm4Matrices.GetCount());
    xCMatrix4 mBone;
    if (m_iHandBoneId >= 0 && m_iHandBoneId < iBones && pObject->GetPoseBoneMatrix(m_iHandBoneId, mBone))
        m_v3HandPos = mBone.GetTranslation();
    xCMatrix4 mWorld;
    mWorld.SetOrientation(m_qCurRot);
    mWorld.SetTranslation(m_v3CurPos);
    auto const foot = [&](int bone, xCVec3& pos, xCQuaternion& rot) {
        if (bone < 0 || bone >= iBones || !pObject->GetPoseBoneMatrix(bone, mBone))
            return;
        xCMatrix4 mFoot;
        mFoot.Mul(mWorld, mBone);
        xCVec3 const v3Pos = mFoot.GetTranslation();
        // Only X and Z follow the bone. The height is that of the smoothed hero position, so a
        // foot lifted in mid-step still reports the hero's own height.
        pos = xCVec3(v3Pos.m_fX, m_v3SmoothPos.m_fY, v3Pos.m_fZ);
        rot.SetFromMatrix(mFoot);
    };
    foot(m_iLeftFootBoneId, m_v3LeftFootPos, m_qLeftFootRot);
    foot(m_iRightFootBoneId, m_v3RightFootPos, m_qRightFootRot);
}

// Starts a new stick frame: the camera's flat directions, the same two as yaw rotations to blend
// from, and the stick position from which later travel is measured.
void xCKmHeroGo::_CaptureStickFrame(xCVec2 const& stick)
{
    xIGame* const pGame = GetScene() ? GetScene()->GetGame() : nullptr;
    if (!pGame)
        return;
    xCCamera const& rCamera = pGame->IsFreeCamEnabled() ? pGame->GetFreeCamera() : pGame->GrabCamera();
    m_aStickFrame.m_bSet = true;
    m_aStickFrame.m_v3At = rCamera.GetAtDirFlat();
    m_aStickFrame.m_v3Left = rCamera.GetLeftDirFlat();
    m_aStickFrame.m_qAt = xKmYawRotation(xKmAngleXZ(m_aStickFrame.m_v3At));
    m_aStickFrame.m_qLeft = xKmYawRotation(xKmAngleXZ(m_aStickFrame.m_v3Left));
    m_aStickFrame.m_v2Stick = stick;
}

// Turns the stick into move and turn values relative to the camera, while keeping a held stick
// steady through a camera change. The outputs are written only when there is something to do, so
// the caller must set them to zero first.
void xCKmHeroGo::_ReadCameraRelativeStick(xCVec2 const& stick, float& move, float& turn)
{
    xIGame* const pGame = GetScene() ? GetScene()->GetGame() : nullptr;
    if (!pGame)
        return;
    bool const bX = std::abs(stick.m_fX) >= m_fStickDeadZone;
    bool const bY = std::abs(stick.m_fY) >= m_fStickDeadZone;
    if (!bX && !bY)
    {
        // Letting go of the stick drops the frame, so the next push is read against the camera of
        // that moment.
        m_aStickFrame = xSStickFrame();
        return;
    }
    xCCamera const& rCamera = pGame->GrabCamera();
    xCVec3 const v3CamAt = rCamera.GetAtDirFlat();
    xCVec3 const v3CamLeft = rCamera.GetLeftDirFlat();
    xCCameraSceneContext const* const pContext = xCCameraSceneContext::Find(GetScene());
    // Without a camera context the time is the largest float, so the blend below is at its end.
    float const fSinceChange = pContext ? pContext->GetTimeSinceCameraChange() : 3.4028235e38f;
    if (!m_aStickFrame.m_bSet)
        _CaptureStickFrame(stick);
    else if (pContext && fSinceChange == 0.0f)
    {
        // The camera changed this very frame. The directions used last frame become the start of
        // the blend, so a held stick goes on meaning the same way in the world and then drifts to
        // the new camera.
        m_aStickFrame.m_qAt = xKmYawRotation(xKmAngleXZ(m_aStickFrame.m_v3At));
        m_aStickFrame.m_qLeft = xKmYawRotation(xKmAngleXZ(m_aStickFrame.m_v3Left));
        m_aStickFrame.m_v2Stick = stick;
    }
    xCVec2 const v2Travel(stick.m_fX - m_aStickFrame.m_v2Stick.m_fX, stick.m_fY - m_aStickFrame.m_v2Stick.m_fY);
    // Moving the stick far enough from where it was captured counts as a new intention, so the
    // frame is taken from the camera again instead of finishing the blend.
    if (std::sqrt(v2Travel.m_fX * v2Travel.m_fX + v2Travel.m_fY * v2Travel.m_fY) > m_fStickFrameRecaptureDistance)
        _CaptureStickFrame(stick);
    // With a duration of 0.5 and 0.25 seconds since the change, the curve is read at 0.5. A
    // duration of zero goes straight to 1 and avoids the division.
    float const fBlend = m_fStickFrameBlendDuration > 0.0f ? fSinceChange / m_fStickFrameBlendDuration : 1.0f;
    float const k = m_rStickFrameBlendCurve.EvalAt(std::clamp(fBlend, 0.0f, 1.0f));
    m_aStickFrame.m_v3At = _xSlerp(m_aStickFrame.m_qAt, xKmYawRotation(xKmAngleXZ(v3CamAt)), k).ComputeAt();
    m_aStickFrame.m_v3Left = _xSlerp(m_aStickFrame.m_qLeft, xKmYawRotation(xKmAngleXZ(v3CamLeft)), k).ComputeAt();

    xCVec3 v3Wanted = xCVec3::Null;
    // The stick's Y is negative when pushed forward, hence the subtraction: Y of -1 adds the full
    // camera direction, and X of -1 adds the full left direction.
    if (bY)
        v3Wanted = v3Wanted - m_aStickFrame.m_v3At * stick.m_fY;
    if (bX)
        v3Wanted = v3Wanted - m_aStickFrame.m_v3Left * stick.m_fX;
    v3Wanted = v3Wanted.GetNormalizedOr(0.0f, xCVec3::Null);
    xCVec3 const v3Facing = m_qCurRot.ComputeAt();
    float const a = std::atan2(v3Facing.m_fX, v3Facing.m_fZ);
    float const b = xKmAngleXZ(v3Wanted);
    // Wrapping keeps the difference on the short way round. With a facing yaw of 0 and a wanted
    // yaw of 0.5 it is -0.5, so the turn becomes 0.5 and raises the yaw towards the target.
    // Differences over one radian turn at the full rate.
    float const fDiff = xKmWrapAngle(a - b);
    float const fDot = v3Wanted.Dot(v3Facing);
    float const fAbs = std::abs(fDiff);
    if (!m_bAllowBackwardWalk)
    {
        // Inside 11.25 degrees no turn is given, which stops the hero from trembling around the
        // wanted direction. Beyond about 81 degrees he turns on the spot until the dot passes the
        // walking limit.
        if (fAbs > c_fStraightAngle)
            turn = std::clamp(-fDiff, -1.0f, 1.0f);
        if (fDot > c_fWalkDot)
            move = 1.0f;
    }
    else
    {
        // Past 144 degrees the hero does not turn and simply walks backward. In between both can
        // happen: at 90 degrees the dot is 0, so he turns at the full rate with a move of -1 until
        // the angle drops below about 81 degrees.
        if (fAbs >= c_fStraightAngle && fAbs <= c_fBackwardAngle)
            turn = std::clamp(-fDiff, -1.0f, 1.0f);
        if (fDot > c_fWalkDot)
            move = 1.0f;
        else if (fDot < c_fWalkDot && fAbs > c_fStraightAngle)
            move = -1.0f;
    }
}

// Runs the hero's whole frame in a fixed order. The player's input becomes fMove and fTurn,
// matches and yaw follow, the animation logic is updated with the results, and only then is the
// displacement taken, because root motion comes from that update. The smoothed pose comes after
// the final position and rotation, which it follows.
void xCKmHeroGo::_GameUpdate(xSTime const& time)
{
    float const dt = time.m_fDelta;
    float const t = time.m_fTotal;
    // 1. Nothing without the body's animated object and its three bones.
    if (!m_oBody.GetAnim3dObject() || m_iHandBoneId < 0 || m_iLeftFootBoneId < 0 || m_iRightFootBoneId < 0)
        return;
    xCKmGameScene* const pScene = GetKmScene();
    bool const bTouchEdition = xKmSku::IsTablet();
    bool const bMovesWithTouch = xKmHeroMovesWithTouch(GetScene());

    // 2.
    _ComputeSpecialBoneWorldTransforms();
    // Read once, before the matches are updated, so the rest of the frame works with the state at
    // its start.
    bool const bLit = m_oBurnTimer.IsStarted(t);
    // The request lasts one frame: it becomes the target and is cleared, so whoever wants the
    // light must ask again every frame or the target falls to zero.
    m_fTargetHandLightIntensity = m_fRequestedHandLightIntensity;
    m_fRequestedHandLightIntensity = 0.0f;
    m_bBlewMatchThisFrame = false;

    // 3.
    if (xKmGetTabletInputsActive())
        _InputTablet(time);

    // 4. The end of a held animation.
    if ((m_bFreeMoveNotified && xKmGetAnyInputPressed()) || (m_fInputBlockEndTime > 0.0f && m_fInputBlockEndTime <= t))
    {
        m_bPhysicDuringAction = false;
        m_oAnimLogic.StopCinematicAnim();
        m_eAction = xSKmHeroAction::None;
        m_fInputBlockEndTime = 0.0f;
        m_bFreeMoveNotified = false;
        // The hero restarts from the smoothed pose, which is where the other objects have been
        // seeing him.
        Teleport(m_v3SmoothPos, m_qSmoothRot);
        if (bMovesWithTouch)
        {
            m_bPathfindingActive = false;
            m_uPathfindingLookAtMode = 0;
        }
    }

    // 5.
    bool bRunning = false;
    // Movement by touch takes running from the path, and the tablet's virtual stick from being
    // fully pushed. The run key can still set it further down.
    if (bMovesWithTouch)
        bRunning = m_bPathfindingRun;
    else if (bTouchEdition)
        bRunning = m_bAllowRunAnims && _IsVirtualStickFullyPushed();
    bool const bAttack = m_bAllowGhostAttackAnims && m_aAttackers.m_iCount > 0;

    // 6. Death.
    if (IsDead())
    {
        if (xCCinematicGo* const pCinematic = static_cast<xCCinematicGo*>(m_oDeathCinematic._TryToResolve()))
        {
            // The first frame starts the cinematic and later frames watch for its end, so the end
            // can't be noted in the frame that starts it. When the cinematic doesn't resolve, only
            // m_bDeathStarted is set.
            if (!m_bDeathCinematicPlayed)
            {
                pCinematic->PlayCinematic(true);
                m_bDeathCinematicPlayed = true;
            }
            else if (!pCinematic->IsPlayingCinematic())
                m_bDeathCinematicEnded = true;
        }
        m_bDeathStarted = true;
    }

    // 7.
    if (bAttack && m_bPathfindingActive)
    {
        // Stored as well as used, so the hero keeps running along this path after the attackers
        // are gone.
        m_bPathfindingRun = true;
        bRunning = true;
    }

    // 8.
    m_fLightMashRatio = std::max(0.0f, m_fLightMashRatio - dt * m_fLightMashDecay);

    // 9. The player.
    float fMove = 0.0f;
    float fTurn = 0.0f;
    bool bKeyBlow = false;
    bool bKeyCrack = false;
    if (CanUseInputs())
    {
        if (m_bAllowUseMatches && xKmGetKeyAction(xSKmKeyActions::eLight).GetJustStroke())
        {
            // Repeated presses must outrun the decay above. With a step of 0.4 and no decay, the
            // ratio goes 0.4, 0.8, 1.0, and the third press blows the match out. The clamp makes
            // the comparison with exactly 1.0 below reliable. On the tablet one press is enough.
            m_fLightMashRatio = bTouchEdition ? 1.0f : std::min(m_fLightMashRatio + m_fLightMashStep, 1.0f);
            if (m_fHandLightCurIntensity > 0.5f)
                bKeyBlow = m_fLightMashRatio == 1.0f;
            else
                bKeyCrack = true;
        }
        if (bMovesWithTouch)
        {
            m_bPathfindingTargetOutOfScreen = false;
            // While a path is active it drives both values. Once it is over, the hero may still
            // have to turn to the target, and the path state is reset only when that turn reports
            // that it is done.
            if (m_bPathfindingActive)
                _PathfindingUpdate(time, fMove, fTurn);
            else if (m_uPathfindingLookAtMode != 0 && _LookAtTheTarget(time, fMove, fTurn))
                _ResetPathfinding();
        }
        else
        {
            xCVec2 const v2Stick = xKmGetMoveStickState().GetPosition();
            if (xKmHeroTankControls(GetScene()))
            {
                // Tank controls ignore the camera: X turns in proportion to the stick, while Y
                // beyond the dead zone gives a full move forward or backward.
                if (std::abs(v2Stick.m_fX) >= m_fStickDeadZone)
                    fTurn = -v2Stick.m_fX;
                if (std::abs(v2Stick.m_fY) >= m_fStickDeadZone)
                    fMove = v2Stick.m_fY < 0.0f ? 1.0f : -1.0f;
            }
            else
                _ReadCameraRelativeStick(v2Stick, fMove, fTurn);
        }
        if (m_bAllowRunAnims)
        {
            xCInputKeyAction const& rRun = xKmGetKeyAction(xSKmKeyActions::eRun);
            if (fMove != 0.0f && rRun.GetPressed())
            {
                m_fRunMove = fMove;
                if (rRun.GetJustStroke())
                {
                    m_fRunTimer = 0.0f;
                    if (bLit && pScene && !m_oRunWithMatchSentences.m_vItems.IsEmpty())
                        pScene->DisplayBottomText(m_oRunWithMatchSentences.GetRandomSentence(), xColors::White,
                                                  xCTResourcePtr<xCFont>(), 0.0f, false);
                }
                // The timer measures how long this run has lasted, for the minimum run below.
                m_fRunTimer += dt;
                bRunning = true;
            }
            else if (m_fRunTimer > 0.0f && m_fRunTimer < c_fRunHoldDuration)
            {
                m_fRunTimer += dt;
                if (fMove == 0.0f)
                    fMove = m_fRunMove;
                bRunning = true;
            }
            else
                m_fRunTimer = m_fRunMove = 0.0f;
        }
        // Comes after the run, so it also stops a backward move restored from m_fRunMove.
        if (!m_bAllowBackwardWalk && fMove < 0.0f)
            fMove = 0.0f;
    }

    // 10. The automatic move.
    float fAutoTurn = 0.0f;
    float fAutoMove = 0.0f;
    if (m_bAutoMoving)
    {
        m_fAutoMoveTimeLeft -= dt;
        if (m_fAutoMoveTimeLeft <= 0.0f)
        {
            // The last step lands exactly on the target, whatever the frame times added up to. The
            // flag and the action are cleared before the callback, so the callback can start
            // another automatic move without having it wiped here.
            Teleport(m_v3AutoMoveTargetPos, m_qTargetRot);
            m_bAutoMoving = false;
            m_eAction = xSKmHeroAction::None;
            if (!m_oAutoMoveCallback.IsEmpty())
                m_oAutoMoveCallback();
        }
        else
        {
            // Progress from 0 to 1: with a duration of 2 seconds and 1.5 left it is 0.25. A
            // duration of zero counts as finished.
            float const p =
                std::clamp(m_fAutoMoveDuration > 0.0f ? 1.0f - m_fAutoMoveTimeLeft / m_fAutoMoveDuration : 1.0f, 0.0f, 1.0f);
            xCVec3 v3Pos;
            xCQuaternion qRot;
            // Without walking, the hero slides and turns at once over the whole time. With
            // walking, the first quarter turns him to the middle rotation, the half after it moves
            // him, and the last quarter turns him to the target. At p = 0.5 he is 2 * 0.25 = 0.5
            // of the way.
            if (!m_bAutoMoveWalks)
            {
                v3Pos = _xLerp(m_v3AutoMoveStartPos, m_v3AutoMoveTargetPos, p);
                qRot = _xSlerp(m_qAutoMoveStartRot, m_qTargetRot, p);
                fAutoTurn = 1.0f;
            }
            else if (p < 0.25f)
            {
                v3Pos = m_v3AutoMoveStartPos;
                qRot = _xSlerp(m_qAutoMoveStartRot, m_qAutoMoveMiddleRot, 4.0f * p);
                fAutoTurn = 1.0f;
            }
            else if (p < 0.75f)
            {
                v3Pos = _xLerp(m_v3AutoMoveStartPos, m_v3AutoMoveTargetPos, 2.0f * (p - 0.25f));
                qRot = m_qAutoMoveMiddleRot;
                fAutoMove = 1.0f;
            }
            else
            {
                v3Pos = m_v3AutoMoveTargetPos;
                qRot = _xSlerp(m_qAutoMoveMiddleRot, m_qTargetRot, 4.0f * (p - 0.75f));
                fAutoTurn = 1.0f;
            }
            Teleport(v3Pos, qRot);
        }
    }

    // 11. Matches.
    xSMatchOutcome const oMatches = _UpdateMatches(t, bLit, bKeyCrack, bKeyBlow);

    // 12. Turning.
    float const fDYaw = fTurn == 0.0f ? 0.0f : dt * fTurn * (fMove != 0.0f ? m_fWalkTurnSpeed : m_fStandTurnSpeed);
    float fYaw = xKmWrapAngle(m_fCurYaw + fDYaw);

    // 13, 14. What the animation logic's update takes, in its order; its
    // call goes here. The strike flag is cleared before it.
    m_oAnimInputs.m_bCrack = oMatches.m_bStruck;
    m_oAnimInputs.m_bCrackSuccess = oMatches.m_bSucceeded;
    m_oAnimInputs.m_bBlown = oMatches.m_bBlown;
    m_oAnimInputs.m_bBurnedOut = oMatches.m_bBurnedOut;
    m_oAnimInputs.m_bLit = bLit;
    // The automatic values are added for the animation only. The walking displacement below uses
    // fMove alone, since Teleport has already placed the hero for this frame.
    m_oAnimInputs.m_fMove = fMove + fAutoMove;
    m_oAnimInputs.m_fTurnRatio = (m_fWalkTurnSpeed != 0.0f ? fTurn / m_fWalkTurnSpeed : 0.0f) + fAutoTurn;
    m_oAnimInputs.m_fDYaw = fDYaw;
    m_oAnimInputs.m_bDying = IsDead() && m_bGameOverAnimOnDeath;
    m_oAnimInputs.m_bControlled = m_oGoControl.IsAnyCurrent() || m_iStashCount > 0;
    m_oAnimInputs.m_bRunning = bRunning;
    m_oAnimInputs.m_bAttack = bAttack;
    m_bMatchStrikeFx = false;
    xSAnimInputs const& a = m_oAnimInputs;
    m_oAnimLogic.Update(time, m_v3CurPos, a.m_bCrack, a.m_bCrackSuccess, a.m_bBlown, a.m_bBurnedOut, a.m_bLit, a.m_fMove,
                        a.m_fTurnRatio, a.m_fDYaw, a.m_bDying, a.m_bControlled, false, a.m_bRunning, a.m_bAttack);

    // 15, 16. The displacement: the animation's root motion when it plays
    // with it, else the walking speed.
    bool const bPhysic = m_pPhysicCharacter && IsPhysicActive();
    // With physics active the move starts from the character's own position, so whatever the
    // physics did to the last move is taken into account.
    xCVec3 v3Base = bPhysic ? m_pPhysicCharacter->GetPosition() : m_v3CurPos;
    xCVec3 v3Velocity;
    xCVec3 v3NewPos;
    if (m_oAnimLogic.HasRootMotionEnabled())
    {
        xCLocalAnimPose const& rPose = m_oAnimLogic.GetLocalPose();
        xSRootMotionMove const oMove =
            _ApplyRootMotion(dt, v3Base, rPose.m_v3RootMotionTranslation, rPose.m_qRootMotionRotation, fYaw);
        v3NewPos = oMove.m_v3NewPos;
        v3Velocity = oMove.m_v3Velocity;
        // After a jump the base is moved along too, so the jump isn't counted in the profile's
        // walking distance.
        if (oMove.m_bJumped)
            v3Base = v3NewPos;
    }
    else
    {
        float const fSpeed = fMove < 0.0f ? m_fBackwardSpeed : m_fForwardSpeed;
        // Yaw 0 faces +Z. A negative fMove reverses the direction and also picks the backward
        // speed.
        v3Velocity = xCVec3(std::sin(fYaw), 0.0f, std::cos(fYaw)) * (fMove * fSpeed);
        v3NewPos = v3Base + v3Velocity * dt;
    }

    // 17.
    m_v3CurPos = v3NewPos;
    // An inactive character is given a zero move, so it doesn't carry on with an earlier velocity.
    if (m_pPhysicCharacter)
        m_pPhysicCharacter->SetMove(bPhysic ? v3Velocity : xCVec3::Null, 1.0f);
    if (xCKmProfile* const pProfile = GrabKmProfile())
        pProfile->IncrementWalkDistance(v3Base, v3NewPos);

    // 18. The smooth turn.
    if (m_fTargetYaw != c_fNoYaw)
    {
        fYaw = xCSmoothAngleSpeedAlgo(c_fSmoothTurnSpeed).Update(m_fTargetYaw, fYaw, dt);
        if (fYaw == m_fTargetYaw)
            m_fTargetYaw = c_fNoYaw;
    }
    // The rotation and the yaw hold the same angle and must be written together, since the next
    // frame turns from m_fCurYaw.
    m_qCurRot = xKmYawRotation(fYaw);
    m_fCurYaw = fYaw;
    ApplyToGraph(m_v3CurPos, m_qCurRot);

    // 19.
    _UpdateHandLight(time, m_bMatchStrikeFx, bRunning);

    // 20.
    m_bDetachedLightInLightZone = m_bLightDetached && pScene && pScene->IsPositionInAnyLightZone(m_v3DroppedLightPos);
    m_bMatchWasLit = oMatches.m_bLit;

    // 21. The smoothed pose.
    if (fTurn != 0.0f || fMove != 0.0f || HasInputsDisabled())
        m_fSmoothPosTimer = c_fSmoothPosDuration;
    if (m_fSmoothPosTimer > 0.0f)
    {
        float const k = std::min(10.0f * dt, 1.0f);
        m_fSmoothPosTimer -= dt;
        m_v3SmoothPos = _xLerp(m_v3SmoothPos, m_v3CurPos, k);
        m_qSmoothRot = _xSlerp(m_qSmoothRot, m_qCurRot, k);
    }

    // 22.
    if (pScene)
        pScene->PlayHeroContinuousSurfaceFx();

    // 23.
    if (m_eAction == xSKmHeroAction::DetachingLight && !m_oAnimLogic.IsPlayingLaunchAnim())
    {
        _DetachLight();
        m_eAction = xSKmHeroAction::None;
    }

    // 24.
    m_pFrameInteractor = nullptr;
}
