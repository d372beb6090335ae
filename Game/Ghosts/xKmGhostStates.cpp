// The ghost's state machine: overrides and radii, zone tests, the feedback
// ratio, entering a state, the frame's rules, the end of an animation, the
// kill and the script methods.
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// A value of zero or less in the ghost means "not set", so a ghost cannot override a setting with
// zero. With own 0 and a settings value of 5 the result is 5; with own 3 it is 3. The settings
// value is taken as it is, even when zero, and the fallback counts only without settings.
float _xOverride(float own, xCKmGhostSettingsGo const* settings, float xCKmGhostSettingsGo::*member, float fallback)
{
    if (own > 0.0f)
        return own;
    return settings ? settings->*member : fallback;
}

// Within the square of half side radius around the origin, then within its circle.
bool _xInSquareAndCircle(float dx, float dz, float radius)
{
    // Both bounds are inclusive: with dx 3, dz 4 and radius 5 the sum 25 is not above 25, so the
    // point is inside. A negative radius contains nothing. The square test drops far points before
    // any multiplication.
    return !(std::fabs(dx) > radius || std::fabs(dz) > radius || dx * dx + dz * dz > radius * radius);
}

// Angle around the vertical axis, measured from +Z towards +X: (0, 1) gives 0 and (1, 0) gives a
// quarter turn. When dz is almost zero the sign of dx alone decides, and dx of zero gives the
// positive quarter turn, so a target at the ghost's own place still yields a defined angle.
float _xHeadingTo(float dx, float dz)
{
    if (std::fabs(dz) < 1e-6f)
        return dx < 0.0f ? -1.5707963f : 1.5707963f;
    return std::atan2(dx, dz);
}
} // namespace

// Overrides and radii.

float xCKmGhostGo::GetKillRadius() const
{
    return _xOverride(m_fKillRadius, GetSettings(), &xCKmGhostSettingsGo::m_fKillRadius, 0.5f);
}

// Raised to the kill radius when smaller, so the attack circle always covers the kill circle. An
// own attack radius of 0.3 with a kill radius of 0.5 gives 0.5.
float xCKmGhostGo::GetAttackRadius() const
{
    float const fKill = GetKillRadius();
    float const fAttack = _xOverride(m_fAttackRadius, GetSettings(), &xCKmGhostSettingsGo::m_fAttackRadius, 2.0f);
    return fAttack < fKill ? fKill : fAttack;
}

// At least the attack radius, whatever the multiplier does; otherwise a hero could be inside the
// attack zone and already count as escaped.
float xCKmGhostGo::GetEscapeRadius() const
{
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    float const fAttack = GetAttackRadius();
    float fEscape = _xOverride(m_fEscapeRadius, pSettings, &xCKmGhostSettingsGo::m_fEscapeRadius, 0.5f);
    // The multiplier needs both settings and a hero, and scales the ghost's own override too. With
    // an escape radius of 5.5, a multiplier of 0.5 and an attack radius of 5, the product 2.75 is
    // raised back to 5.
    if (pSettings && m_pHero && !m_pHero->IsMatchBurning(_Now()))
    {
        fEscape *= pSettings->m_fEscapeRadiusMultiplierWithoutLight;
        return fEscape < fAttack ? fAttack : fEscape;
    }
    return fEscape < fAttack ? fAttack : fEscape;
}

// Zero without an override or settings, which means no reaction phase: IsInAttackReaction is then
// false from the first moment of an attack.
float xCKmGhostGo::GetAttackReacDuration() const
{
    return _xOverride(m_fAttackReacDuration, GetSettings(), &xCKmGhostSettingsGo::m_fAttackReacDuration, 0.0f);
}
// Like the rotation and speed getters below, this falls back to zero, so a ghost with neither an
// override nor settings has no speed to turn or walk with.
float xCKmGhostGo::GetRoamingRotationSpeed() const
{
    return _xOverride(m_fRoamingRotationSpeed, GetSettings(), &xCKmGhostSettingsGo::m_fRoamingRotationSpeed, 0.0f);
}
float xCKmGhostGo::GetRoamingSpeed() const
{
    return _xOverride(m_fRoamingSpeed, GetSettings(), &xCKmGhostSettingsGo::m_fRoamingSpeed, 0.0f);
}
float xCKmGhostGo::GetRoamingHaltDurationMin() const
{
    return _xOverride(m_fRoamingHaltDurationMin, GetSettings(), &xCKmGhostSettingsGo::m_fRoamingHaltDurationMin, 0.0f);
}
float xCKmGhostGo::GetRoamingHaltDurationMax() const
{
    return _xOverride(m_fRoamingHaltDurationMax, GetSettings(), &xCKmGhostSettingsGo::m_fRoamingHaltDurationMax, 0.0f);
}
float xCKmGhostGo::GetAttackReacRotationSpeed() const
{
    return _xOverride(m_fAttackReacRotationSpeed, GetSettings(), &xCKmGhostSettingsGo::m_fAttackReacRotationSpeed,
                      0.0f);
}
float xCKmGhostGo::GetAttackReacRotationAccel() const
{
    return _xOverride(m_fAttackReacRotationAccel, GetSettings(), &xCKmGhostSettingsGo::m_fAttackReacRotationAccel,
                      0.0f);
}
float xCKmGhostGo::GetAttackRotationSpeed() const
{
    return _xOverride(m_fAttackRotationSpeed, GetSettings(), &xCKmGhostSettingsGo::m_fAttackRotationSpeed, 0.0f);
}
float xCKmGhostGo::GetAttackRotationAccel() const
{
    return _xOverride(m_fAttackRotationAccel, GetSettings(), &xCKmGhostSettingsGo::m_fAttackRotationAccel, 0.0f);
}
float xCKmGhostGo::GetAttackSpeed() const
{
    return _xOverride(m_fAttackSpeed, GetSettings(), &xCKmGhostSettingsGo::m_fAttackSpeed, 0.0f);
}
// Has no override in the ghost. Without settings the limit is zero, so _AttackGoesOn sends a ghost
// that can move back to Returning on its first call.
float xCKmGhostGo::GetAttackDurationMax() const
{
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    return pSettings ? pSettings->m_fAttackDurationMax : 0.0f;
}

// Zone tests.

bool xCKmGhostGo::IsAltitudeInAttackRange(float y) const
{
    // Heights up to 2 units above or below the ghost count, both ends included, so a hero on
    // another floor is not noticed through the ceiling when the floors are further apart than
    // that.
    float const fDelta = GetPos().m_fY - y;
    return fDelta >= -2.0f && fDelta <= 2.0f;
}

// Common test of the kill, attack and escape zones: height band first, then distance, then the
// dark zone, which is only asked for points that passed the cheaper checks. Lying within either
// radius is enough.
bool xCKmGhostGo::_ZoneTest(xCVec3 const& p, float radius, float orRadius) const
{
    xCVec3 const g = GetPos();
    if (!IsAltitudeInAttackRange(p.m_fY))
        return false;
    float const fDx = p.m_fX - g.m_fX;
    float const fDz = p.m_fZ - g.m_fZ;
    if (!_xInSquareAndCircle(fDx, fDz, radius) && !_xInSquareAndCircle(fDx, fDz, orRadius))
        return false;
    // A ghost without a dark zone is limited by height and distance alone. With one, a point
    // outside the zone is out of reach even right beside the ghost.
    xCKmDarkZoneGo const* const pZone = GetDarkZone();
    return !pZone || pZone->ContainsPoint(p);
}

bool xCKmGhostGo::IsPositionInKillZone(xCVec3 const& position) const
{
    float const fKill = GetKillRadius();
    return _ZoneTest(position, fKill, fKill);
}

bool xCKmGhostGo::IsPositionInAttackZone(xCVec3 const& position) const
{
    // The kill zone or the attack circle: their height band and dark zone tested once.
    float const fKill = GetKillRadius();
    // The same rule as GetAttackRadius, written out here because the kill radius is already at
    // hand.
    float const fAttack = _xOverride(m_fAttackRadius, GetSettings(), &xCKmGhostSettingsGo::m_fAttackRadius, 2.0f);
    return _ZoneTest(position, fKill, fAttack < fKill ? fKill : fAttack);
}

// The radius depends on the hero's match, so a hero who stands still can drop out of this zone
// when the match goes out and the multiplier is below 1.
bool xCKmGhostGo::IsPositionInEscapeZone(xCVec3 const& position) const
{
    float const fEscape = GetEscapeRadius();
    return _ZoneTest(position, fEscape, fEscape);
}

// Without a scene the hero counts as being in the dark.
bool xCKmGhostGo::_HeroInLight() const
{
    xCKmGameScene const* const pScene = _GetKmScene();
    return pScene && pScene->IsHeroInLight();
}

// Light is not considered here, unlike in IsHeroInAttackZone: a hero within the kill radius can be
// struck even in a light zone.
bool xCKmGhostGo::IsHeroInKillZone() const { return m_pHero && IsPositionInKillZone(m_pHero->GetScenePosition()); }

bool xCKmGhostGo::IsHeroInAttackZone() const
{
    return m_pHero && !_HeroInLight() && IsPositionInAttackZone(m_pHero->GetScenePosition());
}

// True only with a hero, so callers may use m_pHero after it without a check of their own. A match
// still held by the hero does not count.
bool xCKmGhostGo::_DropMatchBurning() const
{
    return m_pHero && m_pHero->IsLightDetached() && m_pHero->IsMatchBurning(_Now());
}

bool xCKmGhostGo::IsDropMatchInAttackZone() const
{
    // A dropped match lying in a light zone does not attract the ghost.
    return _DropMatchBurning() && !m_pHero->IsDetachedLightInLightZone() &&
           IsPositionInAttackZone(m_pHero->GetDroppedLightPosition());
}

// Leaves out the light zone test of IsDropMatchInAttackZone: once the ghost is this close, only
// the burning match and the distance matter.
bool xCKmGhostGo::IsDropMachInKillRadius() const
{
    return _DropMatchBurning() && IsPositionInKillZone(m_pHero->GetDroppedLightPosition());
}

bool xCKmGhostGo::IsInAttackReaction() const { return IsAttacking() && m_fAttackTime < GetAttackReacDuration(); }

// Feedback.

float xCKmGhostGo::ComputeFeedbackDistanceRatio(xCVec3 const& position) const
{
    // The state and the feedback mode decide here whether there is any feedback;
    // _ComputeFeedbackDistanceRatio then turns the distance into a value. States missing from the
    // switch give none.
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    if (!pSettings)
        return c_fNoFeedback;
    xSKmGhostFeedback::EType const eMode = pSettings->m_eSanityFeedback;
    bool bGo = false;
    switch (m_eCurrentState)
    {
    case xSKmGhostState::AttackingHeroFromZone:
    case xSKmGhostState::AttackingHeroFromTrigger:
    case xSKmGhostState::AttackingDropMatch:
        // AtAttack waits until the reaction is over: with a reaction of 2 seconds, an attack time
        // of 1.5 gives no feedback and 2.0 does. AtReacAndAttack starts with the reaction.
        bGo = eMode == xSKmGhostFeedback::Always || eMode == xSKmGhostFeedback::AtReacAndAttack ||
              (eMode == xSKmGhostFeedback::AtAttack && m_fAttackTime >= GetAttackReacDuration());
        break;
    case xSKmGhostState::Roaming:
    case xSKmGhostState::Returning: bGo = eMode == xSKmGhostFeedback::Always; break;
    case xSKmGhostState::StrikingHero:
    // A strike gives feedback in every mode but None.
    case xSKmGhostState::StrikingDropMatch: bGo = eMode != xSKmGhostFeedback::None; break;
    default: break;
    }
    return bGo ? _ComputeFeedbackDistanceRatio(position) : c_fNoFeedback;
}

// Zero at the max radius or nearer, rising towards 1 at the min radius, so a smaller result means
// a closer ghost. The min radius is the outer one: with 7 and 5, a distance of 6 gives (6 - 5) /
// (7 - 5) = 0.5, and a distance of 3 is held at 0.
float xCKmGhostGo::_ComputeFeedbackDistanceRatio(xCVec3 const& position) const
{
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    if (!pSettings || !IsAltitudeInAttackRange(position.m_fY))
        return c_fNoFeedback;
    xCVec3 const g = GetPos();
    float const fDx = g.m_fX - position.m_fX;
    float const fDz = g.m_fZ - position.m_fZ;
    float const fD2 = fDx * fDx + fDz * fDz;
    float const fMin = pSettings->m_fMinFeedbackRadius;
    float const fMax = pSettings->m_fMaxFeedbackRadius;
    // Compared as squares, so the root is only taken for points that get a ratio. A point exactly
    // on the outer radius gets no feedback.
    if (!(fD2 < fMin * fMin))
        return c_fNoFeedback;
    xCKmDarkZoneGo const* const pZone = GetDarkZone();
    if (pZone && !pZone->ContainsPoint(position))
        return c_fNoFeedback;
    // Guards the division below: equal radii, or an inner radius larger than the outer one, switch
    // the feedback off instead of giving an infinite or negative scale.
    if (!(fMin - fMax > 1e-7f))
        return c_fNoFeedback;
    return std::max(0.0f, (std::sqrt(fD2) - fMax) / (fMin - fMax));
}

// Entering a state.

void xCKmGhostGo::_StartSettingsSound(ESound sound, xCFModCodeDrivenEvent xCKmGhostSettingsGo::*event)
{
    // Without settings nothing is started. The sound begins at the ghost's present position, so a
    // caller that also moves the ghost must choose the order.
    if (xCKmGhostSettingsGo* const pSettings = GetSettings())
        _StartSound(sound, pSettings->*event, GetPos());
}

void xCKmGhostGo::_ChangeState(xSKmGhostState::EType state)
{
    using S = xSKmGhostState;
    // Entry order: the new state is stored, sounds that do not fit it are stopped, the alive
    // effect and presence are set, the state's own entry work runs, and visibility comes last.
    // There is no test for an unchanged state, so entering the same state again restarts its
    // animation and timers.
    xCKmGhostSettingsGo* const pSettings = GetSettings();
    m_eCurrentState = state;
    // Only attacks and strikes on the hero count; going for a dropped match, like any other state,
    // passes false.
    _JoinAttackers(state == S::AttackingHeroFromZone || state == S::AttackingHeroFromTrigger || state == S::StrikingHero);

    // Decides which sound Roaming stops: a ghost that wanders drops its standing sound, any other
    // its moving sound.
    bool const bWandering = m_eCurrentRoaming == xSKmGhostRoaming::ZoneRandom ||
                            m_eCurrentRoaming == xSKmGhostRoaming::Waypoints;
    switch (state)
    {
    case S::Inactive: _StopSound(eSoundMove, false); break;
    case S::Roaming: _StopSound(bWandering ? eSoundStand : eSoundMove, false); break;
    case S::AttackingHeroFromZone:
    case S::AttackingHeroFromTrigger:
    case S::AttackingDropMatch:
        _StopSound(eSoundStand, false);
        _StopSound(eSoundAttackReac, false);
        _StopSound(eSoundAttackLoop, false);
        break;
    case S::Returning: _StopSound(eSoundStand, false); break;
    case S::Dying:
    case S::Dead:
    case S::Disabled:
        _StopSound(eSoundStand, false);
        _StopSound(eSoundMove, false);
        break;
    default: break;
    }

    // Relies on the order of the enum: every state numbered below Dying counts as alive. A new
    // state must be placed on the right side of Dying, or the alive effect goes wrong.
    bool const bAlive = int(state) < int(S::Dying);
    // Acts only when life or death changes, so moving between two living states leaves the running
    // effect alone.
    if (bAlive != m_bAliveEffectOn)
    {
        m_bAliveEffectOn = bAlive;
        if (bAlive)
            _StartEffect(eEffectAlive);
        else
            _StopEffect(eEffectAlive);
    }
    // Dying starts at full presence; _GameUpdate then lowers or raises it along the death curve.
    // The value reaches the ghost later, through _ApplyPresence.
    m_fPresence = state == S::Dead ? 0.0f : 1.0f;

    // While m_bLoadingState is set the entry signals are held back, so scripts do not react again
    // to an attack or death that is only being restored. Animation, sounds and effects start as
    // usual.
    bool const bSignals = !m_bLoadingState;
    switch (state)
    {
    case S::Inactive:
        _SetTargetAndCurrentAngle(GetInitialRot().ComputeAtXZAngle());
        _PlaceAtInitialPos();
        _PlayAnim(xSKmGhostAnim::Idle, true);
        if (pSettings)
            _StartSound(eSoundStand, pSettings->m_oStandSoundEvent, GetInitialPos());
        break;
    case S::Roaming:
        _ComputeRandomRoamingNextHalt(false);
        _PlayAnim(m_eCurrentRoaming == xSKmGhostRoaming::InitPos ? xSKmGhostAnim::Idle : xSKmGhostAnim::Move, true);
        if (m_eCurrentRoaming == xSKmGhostRoaming::InitPos)
        {
            // A sound already running is kept, so a ghost coming from Returning into a wandering
            // kind of roaming does not restart its movement sound.
            if (!_IsSoundPlaying(eSoundStand))
                _StartSettingsSound(eSoundStand, &xCKmGhostSettingsGo::m_oStandSoundEvent);
        }
        else if (!_IsSoundPlaying(eSoundMove))
            _StartSettingsSound(eSoundMove, &xCKmGhostSettingsGo::m_oMoveSoundEvent);
        _ComputeRoamingNextJump();
        break;
    case S::AttackingHeroFromZone:
    case S::AttackingHeroFromTrigger:
        // Starts the reaction phase; _AttackGoesOn advances this time and compares it with the
        // reaction and maximum durations.
        m_fAttackTime = 0.0f;
        _PlayAnim(xSKmGhostAnim::AttackReac, false);
        if (bSignals)
        {
            _Fire(m_oStartsAttackingHeroSignal);
            if (pSettings)
                _Fire(pSettings->m_oStartsAttackingHeroSignal);
        }
        _StartSettingsSound(eSoundAttackReac, &xCKmGhostSettingsGo::m_oAttackHeroReacSoundEvent);
        _StopSound(eSoundAttackMatch, false);
        _ComputeAttackNextJump();
        break;
    case S::AttackingDropMatch:
        m_fAttackTime = 0.0f;
        _PlayAnim(xSKmGhostAnim::AttackReac, false);
        // Only the ghost's own signal fires for a dropped match; the one in the settings does not.
        if (bSignals)
            _Fire(m_oStartsAttackingHeroSignal);
        _StartSettingsSound(eSoundAttackMatch, &xCKmGhostSettingsGo::m_oAttackMatchSoundEvent);
        _StopSound(eSoundAttackReac, false);
        _StopSound(eSoundAttackLoop, false);
        _ComputeAttackNextJump();
        break;
    case S::StrikingHero:
        // Allows one kill for this strike. _KillHero sets the flag again, and both of its callers
        // test it.
        m_bKilledThisStrike = false;
        _PlayAnim(xSKmGhostAnim::StrikePlayer, true);
        _StartSettingsSound(eSoundStrike, &xCKmGhostSettingsGo::m_oStrikeSoundEvent);
        break;
    case S::StrikingDropMatch: _PlayAnim(xSKmGhostAnim::StrikeMatch, true); break;
    case S::Returning:
        _PlayAnim(xSKmGhostAnim::Move, true);
        if (!_IsSoundPlaying(eSoundMove))
            _StartSettingsSound(eSoundMove, &xCKmGhostSettingsGo::m_oMoveSoundEvent);
        _ComputeRoamingNextJump();
        break;
    case S::Dying:
        _PlayAnim(xSKmGhostAnim::Death, false);
        if (bSignals)
        {
            _Fire(m_oStartsDyingSignal);
            if (pSettings)
                _Fire(pSettings->m_oStartsDyingSignal);
        }
        _StartSettingsSound(eSoundDeath, &xCKmGhostSettingsGo::m_oDeathSoundEvent);
        // The dying ghost takes its dark zone with it, if that is still active.
        if (xCKmDarkZoneGo* const pZone = GetDarkZone(); pZone && pZone->Sc_IsActive())
            pZone->_Deactivate();
        _StartEffect(eEffectDeath);
        for (EEffect const e : {eEffectAlive, eEffectMove, eEffectReturnJump})
            _StopEffect(e);
        // Records that these effects are now off; otherwise _GameUpdate would see a moving ghost
        // that has stopped and stop the effect a second time.
        m_bAliveEffectOn = m_bMoveEffectOn = false;
        break;
    case S::Dead:
        // The death sound is spared, so it can outlast the death animation.
        for (unsigned i = 0; i < eSoundCount; ++i)
            if (i != eSoundDeath)
                _StopSound(ESound(i), true);
        break;
    default: break;
    }
    // Dead and Disabled hide the ghost and end all effects, the death effect included. An inactive
    // ghost stays visible at its initial position.
    bool const bShown = state != S::Dead && state != S::Disabled;
    if (!bShown)
        for (unsigned i = 0; i < eEffectCount; ++i)
            _StopEffect(EEffect(i));
    SetVisible(bShown);
}

// The frame.

void xCKmGhostGo::_GameUpdate(xSTime const& time)
{
    using S = xSKmGhostState;
    // Stored because _Return is not given the time and reads the step from here.
    m_oStep = time;
    xCKmGameScene* const pScene = _GetKmScene();
    // When the scene holds ghosts back, everything below pauses together: animation, attack time,
    // trigger cooling and effect timers.
    if (!pScene || !pScene->GetGhostUpdateEnabled(m_bUpdateDuringDetailsCamera))
        return;
    m_fCurrentAnimTime += time.m_fDelta;
    _UpdateAnimation(time);
    // Most of a ghost's sounds are silent most of the time: only playing ones
    // follow it, and only slots a start filled are read (one found empty is forgotten).
    unsigned const uFollowing = 1u << eSoundMove | 1u << eSoundAttackReac | 1u << eSoundAttackLoop |
                                1u << eSoundAttackMatch;
    if (m_uStartedSounds & uFollowing)
    {
        xCVec3 const v3Sounds = GetPos();
        // Visits only the set bits: ctz gives the lowest slot and u &= u - 1 clears it, so 1010 in
        // binary handles slot 1, then slot 3. The loop runs on a copy, so forgetting a slot in
        // m_uStartedSounds does not disturb it.
        for (unsigned u = m_uStartedSounds & uFollowing; u; u &= u - 1)
        {
            unsigned const e = unsigned(__builtin_ctz(u));
            if (m_aoSounds[e].HasEvent())
                m_aoSounds[e].TryUpdate3d(v3Sounds);
            else
                m_uStartedSounds &= ~(1u << e);
        }
    }

    // Light kills the ghost before its state gets to act, and the switch below already handles
    // Dying in the same frame. The test relies on the enum order: states numbered after Returning
    // are exempt.
    if (int(m_eCurrentState) <= int(S::Returning))
    {
        xCVec3 const v3At = GetPos();
        if (pScene->IsPositionInAnyLightZone(v3At, m_oNearLights))
            _ChangeState(S::Dying);
    }
    if (m_fReturnJumpEffectTimeLeft > 0.0f)
    {
        m_fReturnJumpEffectTimeLeft -= time.m_fDelta;
        if (m_fReturnJumpEffectTimeLeft <= 0.0f)
        {
            m_fReturnJumpEffectTimeLeft = 0.0f;
            _StopEffect(eEffectReturnJump);
        }
    }

    xCKmGhostSettingsGo* const pSettings = GetSettings();
    bool bMoving = false;
    switch (m_eCurrentState)
    {
    case S::Roaming:
        // A ghost starts no attack while the hero cannot use inputs, but it keeps roaming and its
        // trigger amount keeps cooling.
        if (m_pHero && m_pHero->CanUseInputs())
        {
            // Tested before the hero, so a burning dropped match draws the ghost away from a hero
            // who is also in range.
            if (IsDropMatchInAttackZone())
                _ChangeState(S::AttackingDropMatch);
            else if (!_HeroInLight() && IsPositionInAttackZone(m_pHero->GetScenePosition()))
            {
                _ChangeState(S::AttackingHeroFromZone);
                return;
            }
            else if (pSettings && m_fAttackTriggerAmount > pSettings->m_fAttackTriggerAmountMax)
            {
                // The limit must be exceeded, not just reached. With a maximum of 2 and cooling of
                // 0.5 per second, two script calls are not enough; a third one attacks if less
                // than about two seconds have passed since the first. Clearing the amount makes
                // the next attack need new calls.
                m_fAttackTriggerAmount = 0.0f;
                _ChangeState(S::AttackingHeroFromTrigger);
                return;
            }
        }
        if (pSettings)
            m_fAttackTriggerAmount =
                std::max(0.0f, m_fAttackTriggerAmount - time.m_fDelta * pSettings->m_fAttackTriggerCoolDownSpeed);
        _RoamingMovement(time, bMoving);
        break;
    case S::AttackingHeroFromZone:
    case S::AttackingHeroFromTrigger:
        // The order is the priority: a missing or dead hero ends the attack, a dropped match
        // distracts from it, the kill zone leads to a strike, and only then is escape considered.
        // A hero within the kill radius is therefore struck even when standing in light.
        if (!m_pHero || m_pHero->IsDead())
            _ChangeState(S::Returning);
        else if (IsDropMatchInAttackZone())
            _ChangeState(S::AttackingDropMatch);
        else if (IsHeroInKillZone())
            _ChangeState(S::StrikingHero);
        else if (IsPositionInEscapeZone(m_pHero->GetScenePosition()) && !_HeroInLight())
            _AttackGoesOn(time, bMoving);
        else
        {
            if (pSettings)
                _Fire(pSettings->m_oHeroEscapeSignal);
            // A StayStill ghost has not left its place during the attack, so it has nowhere to
            // return to and roams at once.
            _ChangeState(m_eCurrentRoaming == xSKmGhostRoaming::StayStill ? S::Roaming : S::Returning);
        }
        break;
    case S::AttackingDropMatch:
        // No time limit and no zone test apply here: the ghost follows the match until it reaches
        // it or the match stops burning.
        if (IsDropMachInKillRadius())
            _ChangeState(S::StrikingDropMatch);
        else if (!_DropMatchBurning())
            _ChangeState(S::Returning);
        else
        {
            _UpdateCurrentRotationAndPositionToward(m_pHero->GetDroppedLightPosition(), time.m_fDelta, GetAttackSpeed(),
                                                    true);
            bMoving = true;
        }
        break;
    // A hero in the kill zone dies at once. One who has slipped out still dies when the strike has
    // played longer than the kill delay, or at the latest when _OnAnimEnd reports the end of the
    // animation.
    case S::StrikingHero:
        // Once per entry: the kill's signals and death count do not repeat.
        if (m_pHero && !m_pHero->IsDead() && !m_bKilledThisStrike &&
            (IsHeroInKillZone() || (pSettings && _GetCurrentAnimTime() > pSettings->m_fKillDelay)))
            _KillHero();
        break;
    case S::StrikingDropMatch:
        // The ghost stays with the match until it is out, then turns on the hero if he is in range
        // and in the dark.
        if (!_DropMatchBurning())
            _ChangeState(IsHeroInAttackZone() ? S::AttackingHeroFromZone : S::Returning);
        break;
    case S::Returning: _Return(bMoving); break;
    case S::Dying:
    {
        float const fDuration = _GetCurrentAnimDuration();
        // A death without animatic, or of no length, ends at once.
        float const fX = fDuration > 0.0f ? std::clamp(_GetCurrentAnimTime() / fDuration, 0.0f, 1.0f) : 1.0f;
        // The curve is read by the share of the animation played: 1.5 of 3 seconds reads it at
        // 0.5.
        if (pSettings)
            m_fPresence = pSettings->m_oDeathPresenceCurve.EvalAt(fX);
        // With no length to play, the end is reported from here with reason 0, the only one
        // _OnAnimEnd accepts. It also applies the final presence, so the rest of the frame can be
        // skipped.
        if (fDuration <= 0.0f)
        {
            _OnAnimEnd(xSKmGhostAnim::Death, 0);
            return;
        }
        break;
    }
    default: break;
    }
    // Branches above only set bMoving; the effect is started or stopped here, and only when that
    // changes.
    if (bMoving != m_bMoveEffectOn)
    {
        m_bMoveEffectOn = bMoving;
        if (bMoving)
            _StartEffect(eEffectMove);
        else
            _StopEffect(eEffectMove);
    }
    if (m_eCurrentState == S::Dying)
        _PlaceEffect(eEffectDeath);
    // An exact comparison is enough, as the applied value is a copy of the earlier one; an
    // unchanged presence costs nothing.
    if (m_fPresence != m_fAppliedPresence)
    {
        m_fAppliedPresence = m_fPresence;
        _ApplyPresence(m_fPresence);
    }
}

void xCKmGhostGo::_AttackGoesOn(xSTime const& time, bool& moving)
{
    // The time before the step is kept to detect the update in which the reaction ends. With a
    // reaction of 2 and a maximum of 8 seconds, the ghost turns until 2, chases until 8 and then
    // returns.
    float const fBefore = m_fAttackTime;
    m_fAttackTime += time.m_fDelta;
    // A StayStill ghost only counts time: it neither turns nor moves here, and the maximum
    // duration does not end its attack.
    if (m_eCurrentRoaming == xSKmGhostRoaming::StayStill)
        return;
    // The maximum includes the reaction time, so a maximum no longer than the reaction means the
    // ghost never chases.
    if (m_fAttackTime >= GetAttackDurationMax())
    {
        _ChangeState(xSKmGhostState::Returning);
        return;
    }
    xCVec3 const v3Hero = m_pHero->GetScenePosition();
    float const fReac = GetAttackReacDuration();
    if (m_fAttackTime < fReac)
    {
        xCVec3 const g = GetPos();
        // During the reaction the ghost only turns to face the hero, without taking a step.
        _SetTargetAngle(_xHeadingTo(v3Hero.m_fX - g.m_fX, v3Hero.m_fZ - g.m_fZ));
        _UpdateCurrentRotation(time.m_fDelta);
        return;
    }
    // True on the update that crosses the end of the reaction, for example from 1.99 to 2.01 with
    // a reaction of 2 seconds. Later updates do not restart the animation and the loop sound.
    if (fBefore < fReac)
    {
        _PlayAnim(xSKmGhostAnim::AttackMove, true);
        _StartSettingsSound(eSoundAttackLoop, &xCKmGhostSettingsGo::m_oAttackHeroLoopSoundEvent);
    }
    _UpdateCurrentRotationAndPositionToward(v3Hero, time.m_fDelta, GetAttackSpeed(), true);
    moving = true;
}

void xCKmGhostGo::_RoamingMovement(xSTime const& time, bool& moving)
{
    switch (m_eCurrentRoaming)
    {
    case xSKmGhostRoaming::InitPos: _GoToHalt(time.m_fDelta, moving); return;
    case xSKmGhostRoaming::StayStill:
        if (_GetCurrentAnimGroup() != xSKmGhostAnim::Idle)
            _PlayAnim(xSKmGhostAnim::Idle, true);
        return;
    default: break;
    }
    // When this returns true, the waiting and arrival logic is skipped for the frame and the ghost
    // just heads for its halt target.
    if (_HandleContinuousRepelUnlock())
    {
        _GoToHalt(time.m_fDelta, moving);
        return;
    }
    xCVec3 const g = GetPos();
    if (g == m_v3HaltTarget)
    {
        // The end time is pushed back by each frame spent walking: if it is 13 at time 10 and the
        // walk takes 4 seconds, it becomes 17 and the full 3 seconds remain on arrival.
        if (time.m_fTotal >= m_fHaltEndTime)
            _ComputeRandomRoamingNextHalt(false);
    }
    else
    {
        float const fDx = m_v3HaltTarget.m_fX - g.m_fX;
        float const fDz = m_v3HaltTarget.m_fZ - g.m_fZ;
        float const r = m_fHaltReachRadius;
        // Coming within the reach radius already picks the next halt, so such a halt is passed
        // without standing on it. Height is ignored.
        if (std::fabs(fDx) <= r && std::fabs(fDz) <= r && fDx * fDx + fDz * fDz <= r * r)
        {
            _ComputeRandomRoamingNextHalt(false);
            _PlayAnim(xSKmGhostAnim::Move, true);
        }
        // A halt's waiting time only starts at arrival.
        m_fHaltEndTime += time.m_fDelta;
    }
    _GoToHalt(time.m_fDelta, moving);
}

void xCKmGhostGo::_GoToHalt(float dt, bool& moving)
{
    // Kept in a register: the move's call could otherwise change what moving refers to.
    bool const bMoving = GetPos() != m_v3HaltTarget;
    moving = bMoving;
    _UpdateCurrentRotationAndPositionToward(m_v3HaltTarget, dt, GetRoamingSpeed(), bMoving);
    xSKmGhostAnim::EType const eWanted = bMoving ? xSKmGhostAnim::Move : xSKmGhostAnim::Idle;
    // Changes the animation only when the wanted group is not already playing; starting it every
    // frame would hold it at its beginning.
    if (_GetCurrentAnimGroup() != int(eWanted))
        _PlayAnim(eWanted, true);
}

void xCKmGhostGo::_Return(bool& moving)
{
    xCKmGhostSettingsGo* const pSettings = GetSettings();
    xCVec3 v3Target = m_v3HaltTarget;
    // An InitPos ghost goes back to its initial position, any other to its present halt target.
    if (m_eCurrentRoaming == xSKmGhostRoaming::InitPos)
        v3Target = GetInitialPos();
    else
        _HandleContinuousRepelUnlock();
    if (pSettings && pSettings->m_bReturnJump)
    {
        // The jump replaces the walk back. Effect and sound are started before SetPos, so the
        // sound comes from the place the ghost leaves.
        _StartEffect(eEffectReturnJump);
        m_fReturnJumpEffectTimeLeft = pSettings->m_fReturnJumpEffectDuration;
        _StartSettingsSound(eSoundJump, &xCKmGhostSettingsGo::m_oJumpSoundEvent);
        SetPos(v3Target);
        _SetTargetAndCurrentAngle(GetInitialRot().ComputeAtXZAngle());
        _ChangeState(xSKmGhostState::Roaming);
        return;
    }
    xCVec3 const g = GetPos();
    float const fDx = v3Target.m_fX - g.m_fX;
    float const fDz = v3Target.m_fZ - g.m_fZ;
    // Arrival means within 0.0001 units horizontally; 1e-8 is the square of that distance. SetPos
    // then closes the remaining gap, height included.
    if (std::fabs(fDx) <= 1e-4f && std::fabs(fDz) <= 1e-4f && fDx * fDx + fDz * fDz <= 1e-8f)
    {
        SetPos(v3Target);
        _ChangeState(xSKmGhostState::Roaming);
        return;
    }
    _UpdateCurrentRotationAndPositionToward(v3Target, m_oStep.m_fDelta, GetRoamingSpeed(), true);
    moving = true;
}

void xCKmGhostGo::_KillHero()
{
    // Set before the signals and the scene call, so nothing they set off can count the same kill
    // twice.
    m_bKilledThisStrike = true;
    _Fire(m_oKillsHeroSignal);
    if (xCKmGhostSettingsGo* const pSettings = GetSettings())
        _Fire(pSettings->m_oStartsStrikingingSignal);
    // The ghost's name is passed along with the cause of death. A missing scene or profile only
    // skips its own step.
    if (xCKmGameScene* const pScene = _GetKmScene())
        pScene->KillHero(xSKmDeathCause::eGhostStrike, GetGoName().Sz());
    if (xCKmProfile* const pProfile = GrabKmProfile())
        pProfile->IncrementDeathsCount();
}

void xCKmGhostGo::_OnAnimEnd(int group, unsigned reason)
{
    using S = xSKmGhostState;
    // Only reason 0 is handled; an end reported with any other reason changes nothing.
    if (reason != 0)
        return;
    switch (m_eCurrentState)
    {
    case S::AttackingHeroFromZone:
    case S::AttackingHeroFromTrigger:
    case S::AttackingDropMatch:
        // Bridges the gap when the reaction animation is shorter than the reaction time: the ghost
        // idles until _AttackGoesOn starts the attack movement. The group is checked so that the
        // end of some other animation does not interfere.
        if (group == xSKmGhostAnim::AttackReac)
            _PlayAnim(xSKmGhostAnim::Idle, true);
        break;
    case S::Dying:
        if (group == xSKmGhostAnim::Death)
        {
            // Counted when the death is complete, not when it begins, and whether light or a
            // script caused it.
            if (xCKmProfile* const pProfile = GrabKmProfile())
                pProfile->IncrementGhostKillsCount();
            _ChangeState(S::Dead);
            // Applied here because the state change has just set the presence to 0, and
            // _GameUpdate may return straight after this call without reaching its own update.
            m_fAppliedPresence = m_fPresence;
            _ApplyPresence(m_fPresence);
        }
        break;
    case S::StrikingHero:
        // Last chance for a strike whose kill delay was not reached; the hero's distance no longer
        // matters.
        if (group == xSKmGhostAnim::StrikePlayer && m_pHero && !m_pHero->IsDead() && !m_bKilledThisStrike)
            _KillHero();
        break;
    default: break;
    }
}

// Script methods.

void xCKmGhostGo::Sc_Disable()
{
    // A death under way or finished is left alone, so disabling cannot interrupt it.
    if (m_eCurrentState != xSKmGhostState::Dying && m_eCurrentState != xSKmGhostState::Dead &&
        m_eCurrentState != xSKmGhostState::Disabled)
        _ChangeState(xSKmGhostState::Disabled);
}

void xCKmGhostGo::Sc_Roam()
{
    using S = xSKmGhostState;
    // Also brings back a disabled ghost. Dying and Dead are not listed, and none of the script
    // methods here leads out of Dead.
    switch (m_eCurrentState)
    {
    case S::Inactive:
    case S::AttackingHeroFromZone:
    case S::AttackingHeroFromTrigger:
    case S::AttackingDropMatch:
    case S::StrikingHero:
    case S::Returning:
    case S::Disabled: _ChangeState(S::Roaming); break;
    default: break;
    }
}

void xCKmGhostGo::Sc_ForceAttack()
{
    using S = xSKmGhostState;
    // The hero must still be in the attack zone and out of the light. An attack from the zone is
    // turned into one from the trigger, which resets the attack time and so begins the reaction
    // again.
    bool const bState = m_eCurrentState == S::Inactive || m_eCurrentState == S::Roaming ||
                        m_eCurrentState == S::AttackingHeroFromZone || m_eCurrentState == S::Returning;
    if (bState && m_pHero && !_HeroInLight() && IsPositionInAttackZone(m_pHero->GetScenePosition()))
        _ChangeState(S::AttackingHeroFromTrigger);
}

void xCKmGhostGo::Sc_TriggerForAttack()
{
    // Calls outside Roaming are lost, not saved up.
    if (m_eCurrentState != xSKmGhostState::Roaming)
        return;
    m_fAttackTriggerAmount += 1.0f;
    xCKmGhostSettingsGo* const pSettings = GetSettings();
    // Sounds only while the amount is below the maximum: with a maximum of 2, the first call
    // reaches 1 and is heard, while a second right after it reaches 2 and is silent. The attack
    // itself is started by _GameUpdate.
    if (pSettings && m_fAttackTriggerAmount < pSettings->m_fAttackTriggerAmountMax)
        _StartSound(eSoundTriggerAmount, pSettings->m_oAttackTriggerPartialAmountSoundEvent, GetPos());
}

void xCKmGhostGo::Sc_Die()
{
    using S = xSKmGhostState;
    // Dying and Dead are not listed, so a second call cannot restart a death or have it counted
    // twice.
    switch (m_eCurrentState)
    {
    case S::Inactive:
    case S::Roaming:
    case S::AttackingHeroFromZone:
    case S::StrikingHero:
    case S::Returning: _ChangeState(S::Dying); break;
    default: break;
    }
}

void xCKmGhostGo::Sc_Inactive()
{
    using S = xSKmGhostState;
    switch (m_eCurrentState)
    {
    case S::Roaming:
    case S::AttackingHeroFromZone:
    case S::AttackingHeroFromTrigger:
    case S::AttackingDropMatch:
    case S::StrikingHero:
    case S::Returning:
    // A disabled ghost becomes visible again, back at its initial position and angle.
    case S::Disabled: _ChangeState(S::Inactive); break;
    default: break;
    }
}

void xCKmGhostGo::Sc_ChangeRoamingToInitPos()
{
    m_eCurrentRoaming = xSKmGhostRoaming::InitPos;
    // The state stays as it is: a roaming ghost walks to its initial position, since _GoToHalt
    // heads for this target.
    m_v3HaltTarget = GetInitialPos();
    _ResetContinuousRepelStats();
}

void xCKmGhostGo::Sc_ChangeRoamingToZoneRandom()
{
    m_eCurrentRoaming = xSKmGhostRoaming::ZoneRandom;
    _ComputeRandomRoamingNextHalt(false);
}

void xCKmGhostGo::Sc_ChangeRoamingToWaypoints()
{
    m_eCurrentRoaming = xSKmGhostRoaming::Waypoints;
    _ComputeRandomRoamingNextHalt(false);
}

void xCKmGhostGo::Sc_ChangeRoamingToStayStill()
{
    m_eCurrentRoaming = xSKmGhostRoaming::StayStill;
    // Placed there at once, because _RoamingMovement never walks a StayStill ghost anywhere.
    _PlaceAtInitialPos();
    _SetTargetAndCurrentAngle(GetInitialRot().ComputeAtXZAngle());
}

void xCKmGhostGo::Sc_TeleportToInitPos()
{
    // Tests the numeric values of the enum, so reordering the states changes which of them allow
    // the teleport.
    int const iState = int(m_eCurrentState);
    if (iState < 1 || iState > 4)
        return;
    _PlaceAtInitialPos();
    _SetTargetAndCurrentAngle(GetInitialRot().ComputeAtXZAngle());
    // Trigger calls made before the teleport no longer count towards an attack.
    m_fAttackTriggerAmount = 0.0f;
    m_fReturnJumpEffectTimeLeft = 0.0f;
}

// Debug drawing.

void xCKmGhostGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCDynPosRotGo::DebugDraw(renderer, info);
    // A ghost not registered for updates is drawn at its initial position.
    xCVec3 const v3At = (m_bUpdateRegistered ? GetPos() : GetInitialPos()) + xCVec3(0.0f, 0.1f, 0.0f);
    renderer.DrawCircleXZ(v3At, GetKillRadius(), xCImDrawOpt(xColors::Purple));
    renderer.DrawCircleXZ(v3At, GetAttackRadius(), xCImDrawOpt(xColors::Red));
    // The radii are the effective ones, with overrides and limits applied, so the green circle can
    // change size when the hero's match goes out.
    renderer.DrawCircleXZ(v3At, GetEscapeRadius(), xCImDrawOpt(xColors::Green));
    if (xCKmGhostSettingsGo const* const pSettings = GetSettings())
    {
        renderer.DrawCircleXZ(v3At, pSettings->m_fMaxFeedbackRadius, xCImDrawOpt(xColors::Orange));
        renderer.DrawCircleXZ(v3At, pSettings->m_fMinFeedbackRadius, xCImDrawOpt(xColors::Yellow));
    }
    for (xCKmGhostWaypoint const* const pWaypoint : m_vpWaypoints)
        if (xCDummyGo const* const pDummy = pWaypoint->GetDummy())
            renderer.DrawCircleXZ(pDummy->GetPos(), pWaypoint->m_fRadius, xCImDrawOpt());
    xCColor const& rColor = xSKmGhostState::GetDebugColor(m_eCurrentState);
    xCTResourcePtr<xCFont> const hNoFont;
    xCTString<char> sText("Anim : "_xs);
    // A negative index means no current animation and leaves the label empty.
    sText.AddStr(m_iCurrentAnim >= 0 ? xSKmGhostAnim::GetLabel(unsigned(m_iCurrentAnim)) : ""_xs);
    renderer.DrawFacing3dText(sText, hNoFont, v3At + xCVec3(0.0f, 3.0f, 0.0f), 0.0f, rColor);
    sText = xCTString<char>("State : "_xs);
    sText.AddStr(GetCurrentStateLabel());
    // Starts empty, so appending it adds nothing when neither case below applies. snprintf cuts
    // longer text to the buffer's size.
    char szMore[96] = "";
    if ((m_eCurrentState == xSKmGhostState::AttackingHeroFromZone ||
         m_eCurrentState == xSKmGhostState::AttackingHeroFromTrigger) &&
        m_fAttackTime < GetAttackReacDuration())
        std::snprintf(szMore, sizeof(szMore), " (reac %1.01f / %1.01f)", double(m_fAttackTime),
                      double(GetAttackReacDuration()));
    else if (m_eCurrentState == xSKmGhostState::StrikingHero && IsHeroInKillZone() && GetSettings() &&
             _GetCurrentAnimTime() <= GetSettings()->m_fKillDelay)
        std::snprintf(szMore, sizeof(szMore), " (delay %1.01f / %1.01f)", double(_GetCurrentAnimTime()),
                      double(GetSettings()->m_fKillDelay));
    sText.AddStr(xCTStr<char>(szMore));
    renderer.DrawFacing3dText(sText, hNoFont, v3At + xCVec3(0.0f, 3.6f, 0.0f), 0.0f, rColor);
    if (m_eCurrentState == xSKmGhostState::Roaming)
    {
        // The target is only drawn while roaming, the state that walks towards it from halt to
        // halt.
        renderer.DrawLine(v3At, m_v3HaltTarget, 0.3f, rColor, xCImDrawOpt());
        if (m_fAttackTriggerAmount > 0.0f && GetSettings())
        {
            std::snprintf(szMore, sizeof(szMore), "Attack trigger amount : %1.01f / %1.01f",
                          double(m_fAttackTriggerAmount), double(GetSettings()->m_fAttackTriggerAmountMax));
            renderer.DrawFacing3dText(xCTStr<char>(szMore), hNoFont, v3At + xCVec3(0.0f, 3.3f, 0.0f), 0.0f, rColor);
        }
    }
}
