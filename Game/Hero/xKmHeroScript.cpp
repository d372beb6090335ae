// The hero's script methods, counted locks and queries: what cinematics,
// panels, menus, level calls, ghosts and detectors ask of him.
#include "Common/Input/xInputKeyAction.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Game/Hero/xKmHeroAnimProba.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroTapPath.h"
#include "Game/Hero/xKmHeroMatchesItem.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Touch/xKmTouchFaces.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Game/App/xKmInputs.h"
#include "Game/Saves/xKmProfile.h"

#include <algorithm>

namespace
{
// A count at or below zero stays at zero.
template <class T>
void _xGiveBack(T& counter)
{
    // A plain decrement of an unsigned lock counter at 0 would wrap to the largest value, and the
    // != 0 tests in HasInputsDisabled would then see a lock that nobody holds.
    if (counter > 0)
        --counter;
}

// Without a scene the time is 0, so the burn timer can still be asked.
float _xSceneTime(xCGameScene const* scene) { return scene ? scene->GetGameTime().m_fTotal : 0.0f; }
} // namespace

void xCKmHeroGo::Sc_Die()
{
    if (xCKmGameScene* const pScene = GetKmScene())
        pScene->KillHero();
}

void xCKmHeroGo::Sc_InstantGameOver()
{
    if (xCKmGameScene* const pScene = GetKmScene())
        pScene->InstantGameOver();
}

// Gives back one generic lock and leaves the other counters alone. After two generic locks it
// takes two calls, and a journal or panel lock still blocks the inputs afterwards.
void xCKmHeroGo::Sc_EnableInputs() { _xGiveBack(m_uInputLockGeneric); }

void xCKmHeroGo::Sc_RemoveAllTextDisplays()
{
    if (xCKmGameScene* const pScene = GetKmScene())
        pScene->RemoveAllDisplays();
}

// The caller names the counter of its own reason, so one reason's release cannot undo another's
// lock. Calls nest: two disables and one enable leave the counter at 1, still locked.
void xCKmHeroGo::SetInputsEnabled(bool enabled, unsigned& counter)
{
    if (enabled)
    {
        _xGiveBack(counter);
        return;
    }
    ++counter;
    // Each lock, nested ones too, drops the tapped destination, and giving the lock back does not
    // restore it. He therefore does not set off again towards an old tap.
    _ResetPathfinding();
}

void xCKmHeroGo::_ResetPathfinding()
{
    if (xCGameObject* const pMark = m_oHeroMark.GetTarget())
        pMark->SetVisible(false);
    m_bPathfindingActive = false;
    m_uPathfindingLookAtMode = 0;
    m_v3PathfindingTappedPos = m_v3PathfindingTargetPos = xCVec3::Null;
    m_v3PathfindingLookAt = m_v3PathfindingRayDir = xCVec3::Null;
    m_bPathfindingTargetOutOfScreen = false;
    m_pPathfindingClickableZone = nullptr;
    // The one value here that does not go back to zero, null or false: the stop distance returns
    // to its default.
    m_fPathfindingStopDistance = 0.25f;
    if (m_pTapPath)
        m_pTapPath->m_oPathfindingRequest.TerminateIfAvailable();
}

void xCKmHeroGo::Stash()
{
    // Only the outermost call hides him, and _Stash runs while the count is still 0. Stash, Stash,
    // Unstash leaves the count at 1 and him still hidden.
    if (m_iStashCount == 0)
        _Stash();
    ++m_iStashCount;
}

void xCKmHeroGo::Unstash()
{
    // Only the release that takes the last hold shows him again. An extra call at 0 does nothing,
    // so it cannot unbalance the next Stash.
    if (m_iStashCount == 1)
        _Unstash();
    _xGiveBack(m_iStashCount);
}

// The light refreshes after the count changes, so that it sees the new count.
void xCKmHeroGo::HideLight()
{
    ++m_iHideLightCount;
    if (m_iHideLightCount == 1)
        _HideLight();
}

void xCKmHeroGo::UnHideLight()
{
    // An extra release has to leave here: with the count already at 0, the test below would pass
    // and refresh the light for nothing.
    if (m_iHideLightCount == 0)
        return;
    --m_iHideLightCount;
    if (m_iHideLightCount == 0)
        _UnhideLight();
}

// Counted apart from HideLight, so the effects of the light can be hidden while the light itself
// is not.
void xCKmHeroGo::HideLightFx()
{
    ++m_iHideLightFxCount;
    if (m_iHideLightFxCount == 1)
        _HideLightFx();
}

void xCKmHeroGo::UnHideLightFx()
{
    if (m_iHideLightFxCount == 0)
        return;
    --m_iHideLightFxCount;
    if (m_iHideLightFxCount == 0)
        _UnHideLightFx();
}

void xCKmHeroGo::_Stash()
{
    if (m_pGraphNode)
        m_pGraphNode->SetVisible(false);
    m_oBody.SetVisible(false);
    for (xCTGoPtr<xCFxGo>* const pFx : {&m_oMatchFlameFx, &m_oHandLightFx, &m_oMatchStrikeFx})
        if (xCFxGo* const pTarget = pFx->GetResolved())
            pTarget->Stop();
    m_oOldLensFlare.SetVisible(false);
    m_oLensFlare.SetVisible(false);
}

// Only the node and the body come back here. The effects that _Stash stopped are not started and
// the flares are not shown.
void xCKmHeroGo::_Unstash()
{
    if (m_pGraphNode)
        m_pGraphNode->SetVisible(true);
    m_oBody.SetVisible(true);
}

// The four hooks make the same refresh with a null time step. The difference lies in the counters,
// which their callers have changed before.
void xCKmHeroGo::_HideLight() { _UpdateHandLight(xSTime::Null, false, false); }
void xCKmHeroGo::_UnhideLight() { _UpdateHandLight(xSTime::Null, false, false); }
void xCKmHeroGo::_HideLightFx() { _UpdateHandLight(xSTime::Null, false, false); }
void xCKmHeroGo::_UnHideLightFx() { _UpdateHandLight(xSTime::Null, false, false); }

bool xCKmHeroGo::HasInputsDisabled() const
{
    // One reason is enough to block. m_fInputBlockEndTime is compared with 0 and not with the
    // scene time, so that block lasts until the field is set back to 0, as _InitStartOrLoad does.
    return m_oAnimLogic.m_fExternalHoldTime > 0.0f || m_oAnimLogic.IsPlayingMatchAnim() ||
           m_oAnimLogic.IsPlayingLaunchAnim() || m_uInputLockGeneric != 0 || m_uInputLockJournal != 0 ||
           m_uInputLockTextPanel != 0 || m_uInputLockMash != 0 || m_uInputLockDetailsCamera != 0 ||
           m_uInputLockCall != 0 || m_uInputLockCine != 0 || m_fInputBlockEndTime > 0.0f || m_bAutoMoving;
}

// Stash and death are added here and are not part of HasInputsDisabled, so a caller that needs the
// full answer has to ask this one.
bool xCKmHeroGo::CanUseInputs() const { return m_iStashCount <= 0 && !HasInputsDisabled() && !IsDead(); }

bool xCKmHeroGo::IsCurrentlyDetectable() const
{
    // Built on the inputs, so whatever locks them, such as an open journal or a playing match
    // animation, also keeps him from being detected.
    return CanUseInputs() && m_eAction != xSKmHeroAction::PlayingCinematicAnimatic;
}

bool xCKmHeroGo::IsDead() const
{
    xCKmGameScene const* const pScene = GetKmScene();
    // With the death rule off he is never dead, even at zero sanity. The test of the maximum also
    // keeps the division below from dividing by zero.
    if (!pScene || !xKmHeroDeathRule(pScene) || pScene->GetMaxSanity() <= 0.0f)
        return false;
    return pScene->GetSanity() / pScene->GetMaxSanity() <= 0.0f;
}

void xCKmHeroGo::InstantGameOver()
{
    // The feedback jumps to the worst at once rather than easing out.
    if (xCKmGameScene* const pScene = GetKmScene())
    {
        pScene->KillHero();
        pScene->SetFeedbackSanityRatio(0.0f);
    }
    // Set even without a scene. The death counts as started and its cinematic as over, while
    // m_bDeathCinematicPlayed stays as it was; _InitStartOrLoad clears all three.
    m_bDeathStarted = true;
    m_bDeathCinematicEnded = true;
}

bool xCKmHeroGo::IsHeroBuffer(xCMeshBuffer const& buffer) const
{
    xCTResourcePtr<xCGeometry> const& rGeometry = m_oBody.GetGeometry();
    return !rGeometry.IsNull() && rGeometry->ContainsBuffer(buffer);
}

bool xCKmHeroGo::IsMouseOverMatchesIcon() const
{
    xCKmGameScene const* const pScene = GetKmScene();
    // The inventory is asked for its touch face by a cast. No scene, no inventory or one without
    // that face gives null, and the answer is then false.
    xIKmTouchHud const* const pHud = pScene ? dynamic_cast<xIKmTouchHud const*>(pScene->GetInventory()) : nullptr;
    return GetMatchesItem() && GetMatchesCount() >= 1 && pHud && pHud->IsMouseOverMatchesHud();
}

bool xCKmHeroGo::IsPhysicActive() const
{
    // The physics pauses only for a cinematic animatic, and even then m_bPhysicDuringAction can
    // keep it on.
    return m_eAction != xSKmHeroAction::PlayingCinematicAnimatic || m_bPhysicDuringAction;
}

bool xCKmHeroGo::HasRootMotionApplicationDisabled() const
{
    // These panel and journal counters are not those of the input locks: a lock held only by a
    // call or a cinematic leaves the root motion applied.
    return m_iStashCount > 0 || IsDead() || m_iRootMotionLockPanel != 0 || m_iRootMotionLockJournal != 0;
}

// The offset ends the answer early: with 0.5 s of hold left, an offset of 0.3 still gives true and
// one of 0.5 gives false.
bool xCKmHeroGo::IsPlayingCinematicAnim(float offset) const { return m_oAnimLogic.m_fExternalHoldTime - offset > 0.0f; }

bool xCKmHeroGo::GetActionActivateJustStroke() const
{
    return CanUseInputs() && xKmGetKeyAction(xSKmKeyActions::eAction).GetJustStroke();
}

bool xCKmHeroGo::GetActionLightJustStroke() const
{
    return CanUseInputs() && xKmGetKeyAction(xSKmKeyActions::eLight).GetJustStroke();
}

bool xCKmHeroGo::GetActionLightPressed() const
{
    return CanUseInputs() && xKmGetKeyAction(xSKmKeyActions::eLight).GetPressed();
}

bool xCKmHeroGo::EatActionActivateJustStroke() const
{
    // Tested before the key is touched, so a stroke made while he cannot use inputs is not eaten
    // here.
    if (!CanUseInputs())
        return false;
    xCInputKeyAction& rAction = xKmGetKeyAction(xSKmKeyActions::eAction);
    return rAction._GetAndEat(rAction.GetJustStroke());
}

bool xCKmHeroGo::EatActionLightJustStroke() const
{
    if (!CanUseInputs())
        return false;
    xCInputKeyAction& rAction = xKmGetKeyAction(xSKmKeyActions::eLight);
    return rAction._GetAndEat(rAction.GetJustStroke());
}

// Whether a match burns is read from the timer, not from the light's intensity, which may still be
// fading.
bool xCKmHeroGo::HasHandLightActive() const { return m_oBurnTimer.IsStarted(_xSceneTime(GetScene())); }

float xCKmHeroGo::GetHandLightCurTimeLeft() const
{
    return m_oBurnTimer.GetTimeLeftToNextReady(_xSceneTime(GetScene()));
}

unsigned xCKmHeroGo::GetMatchesCount() const
{
    xIKmMatchesItem const* const pItem = GetMatchesItem();
    return pItem ? pItem->GetCurrentCount() : 0u;
}

void xCKmHeroGo::SetMaxMatchesAllowed(unsigned count)
{
    m_uMaxMatchesAllowed = count;
    if (xIKmMatchesItem* const pItem = GetMatchesItem())
    {
        // The maximum goes first because SetCount caps at it: going from 5 to 12, the other order
        // would stop at 5. The item is also filled to the new maximum, not merely limited by it.
        pItem->SetMaxCount(count);
        pItem->SetCount(count);
    }
}

void xCKmHeroGo::SetAllowUseMatches(bool allow)
{
    m_bAllowUseMatches = allow;
    xIKmMatchesItem* const pItem = GetMatchesItem();
    if (!pItem)
        return;
    bool bHidden = !allow;
    unsigned const uCount = pItem->GetCurrentCount();
    // With tablet inputs, a count of 0 or above 12 shows the item only while a match burns. If use
    // is allowed, 15 matches are hidden without a light and shown with one, and 5 are shown either
    // way. If use is forbidden, the item is hidden in every case.
    if (xKmGetTabletInputsActive() && (uCount == 0 || uCount > 12))
        bHidden = HasHandLightActive() ? !allow : true;
    pItem->SetHidden(bHidden);
}

void xCKmHeroGo::_GainMatches(unsigned count)
{
    xIKmMatchesItem* const pItem = GetMatchesItem();
    if (!pItem)
        return;
    // A gain shows the item even where SetAllowUseMatches had hidden it.
    pItem->SetHidden(false);
    pItem->GainCount(count);
}

void xCKmHeroGo::_LooseMatches(unsigned count)
{
    xIKmMatchesItem* const pItem = GetMatchesItem();
    if (!pItem)
        return;
    unsigned const uCount = pItem->GetCurrentCount();
    // Never more than he has, or the unsigned subtraction below would wrap. Losing 5 out of 3
    // takes 3 and leaves 0.
    unsigned const uLost = std::min(uCount, count);
    if (uLost != 0)
    {
        pItem->SetCount(uCount - uLost);
        pItem->PlayLossSound();
    }
    if (pItem->GetCurrentCount() == 0)
        if (xCKmProfile* const pProfile = GrabKmProfile())
            pProfile->IncrementRunOutOfMatches();
}

void xCKmHeroGo::SetRotAngleXZ(float yaw)
{
    // Turns him at once. The yaw and the quaternion have to change together, since both describe
    // the same heading; the smooth rotation and the physics character are not touched, unlike in
    // Teleport.
    m_fCurYaw = yaw;
    m_qCurRot = xKmYawRotation(yaw);
    ApplyToGraph(m_v3CurPos, m_qCurRot);
}

// Sets only the target, wrapped into one turn: 1.5 pi becomes -0.5 pi.
void xCKmHeroGo::SetSmoothRotAngleXZ(float yaw) { m_fTargetYaw = xKmWrapAngle(yaw); }

void xCKmHeroGo::Teleport(xCVec3 const& pos, xCQuaternion const& rot)
{
    // The smooth pose moves along because SaveGoState writes it: a save right after the teleport
    // would otherwise hold the old place.
    m_v3CurPos = m_v3SmoothPos = pos;
    // Only the yaw of the given rotation is kept, so a tilted marker still leaves him upright.
    m_fCurYaw = xKmYawOf(rot);
    m_qCurRot = m_qSmoothRot = xKmYawRotation(m_fCurYaw);
    ApplyToGraph(pos, m_qCurRot);
    if (m_pPhysicCharacter)
    {
        m_pPhysicCharacter->SetPosition(pos);
        m_pPhysicCharacter->SetRotation(m_qCurRot);
    }
}

void xCKmHeroGo::Teleport(xCVec3 const& pos, xCVec3 const& dir) { Teleport(pos, xKmYawRotation(xKmAngleXZ(dir))); }

void xCKmHeroGo::Teleport(xCVec3 const& pos)
{
    // Already there: neither the graph nor the physics character is set again. Otherwise the
    // heading stays and only the position changes.
    if (pos == m_v3CurPos)
        return;
    m_v3CurPos = m_v3SmoothPos = pos;
    ApplyToGraph(pos, m_qCurRot);
    if (m_pPhysicCharacter)
        m_pPhysicCharacter->SetPosition(pos);
}

// From here on SaveGoState writes this pose instead of the smooth one, until _InitStartOrLoad
// clears the flag.
void xCKmHeroGo::EnableOverridePosRotSave(xCVec3 const& pos, xCQuaternion const& rot)
{
    m_bOverridePosRotSave = true;
    m_v3OverrideSavePos = pos;
    m_qOverrideSaveRot = rot;
}

void xCKmHeroGo::SetAnimaticGroupProbabilities(xCKmHeroAnimProbaGo const& object)
{
    m_oAnimLogic.SetAnimProbaScriptCoeffs(object);
    // The object applies at once, but a save needs names rather than a pointer. The level and
    // object names recorded here let LoadGoState find it again; without a scene there is no
    // streamer to take them from.
    if (xCGameScene const* const pScene = GetScene())
        xKmRecordAnimProbaForReload(object, pScene->GetStreamer(), m_asAnimProbaLvlId, m_asAnimProbaGoName);
}
