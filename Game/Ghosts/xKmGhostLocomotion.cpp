// Where a roaming ghost goes next and how every ghost moves: the next halt
// among the waypoints or in the dark zone, walks and jumps toward a point,
// the heading with bounded acceleration, the push out of light and the rule
// that gives up a halt when the ghost is stuck against light.
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Scene/xKmGameScene.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float c_fLightMargin = 0.2f;
constexpr float c_fSubStep = 0.1f;
// Squared horizontal distance, compared without taking a root: 2e-6 means about 0.0014 from the
// target.
constexpr float c_fArrived2 = 2e-6f;
constexpr float c_fPi = 3.14159265f;
// Bounds the search for an unlit halt. If the tenth draw is lit too it is kept, so a fully lit
// area still yields a halt.
constexpr unsigned c_uHaltAttempts = 10;

float _xOrdered(xCRandom& random, float a, float b) { return random.GetFloat(std::min(a, b), std::max(a, b)); }

// Height is ignored and the rim counts as inside. The axis tests also settle a negative radius: no
// distance lies below it, so the answer is false, while its square alone would let points in.
bool _xInHorizontalCircle(xCVec3 const& centre, xCVec3 const& point, float radius)
{
    float const fDx = point.m_fX - centre.m_fX;
    float const fDz = point.m_fZ - centre.m_fZ;
    return std::fabs(fDx) <= radius && std::fabs(fDz) <= radius && fDx * fDx + fDz * fDz <= radius * radius;
}

// Brings an angle difference into 0..pi and drops its sign, since the speed depends on how far off
// the heading is, not on the side. 3/2 pi becomes 2 pi - 3/2 pi = pi/2.
float _xFoldAngle(float angle)
{
    float fError = std::fmod(std::fabs(angle), 2.0f * c_fPi);
    return fError > c_fPi ? 2.0f * c_fPi - fError : fError;
}
} // namespace

// Falls linearly from 1 when facing the target to 0 at a quarter turn and stays 0 beyond; 45
// degrees off gives 1 - 2/pi * pi/4 = 0.5. A ghost with its target behind it thus turns on the
// spot first.
float xCKmGhostGo::_ComputeSpeedFactor(float headingError)
{
    return std::max(0.0f, 1.0f - 2.0f / c_fPi * _xFoldAngle(headingError));
}

// Snaps the heading instead of turning to it. The angular speed is cleared because
// _UpdateCurrentRotation would otherwise carry the old spin into its next turn.
void xCKmGhostGo::_SetTargetAndCurrentAngle(float angle)
{
    m_fTargetAngle = m_fCurrentAngle = angle;
    m_fAngularSpeed = 0.0f;
    float const fHalf = 0.5f * angle;
    _SetHeading(xCQuaternion(0.0f, std::sin(fHalf), 0.0f, std::cos(fHalf)));
}

// The three sums are cleared together because _HandleContinuousRepelUnlock weighs them against
// each other over one unbroken run of pushed moves.
void xCKmGhostGo::_ResetContinuousRepelStats() { m_fRepelTime = m_fRequestedDistance = m_fRepelledDistance = 0.0f; }

// Draws the next walk-then-jump pair. Both lengths are zeroed first, and the move code reads a
// walk of zero as jumps being off, so missing settings need no further test there.
void xCKmGhostGo::_ComputeRoamingNextJump()
{
    m_fRoamingWalkLeft = m_fRoamingJumpLength = 0.0f;
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    if (!pSettings || !pSettings->m_bUseRoamingJumps)
        return;
    m_fRoamingWalkLeft = _xOrdered(GrabRandom(), pSettings->m_fRoamingWalkLengthMin, pSettings->m_fRoamingWalkLengthMax);
    m_fRoamingJumpLength =
        _xOrdered(GrabRandom(), pSettings->m_fRoamingJumpLengthMin, pSettings->m_fRoamingJumpLengthMax);
}

void xCKmGhostGo::_ComputeAttackNextJump()
{
    m_fAttackWalkLeft = m_fAttackJumpLength = 0.0f;
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    if (!pSettings || !pSettings->m_bUseAttackJumps)
        return;
    m_fAttackWalkLeft = _xOrdered(GrabRandom(), pSettings->m_fAttackWalkLengthMin, pSettings->m_fAttackWalkLengthMax);
    m_fAttackJumpLength = _xOrdered(GrabRandom(), pSettings->m_fAttackJumpLengthMin, pSettings->m_fAttackJumpLengthMax);
}

// Refuses a landing within the attack radius plus 0.5 of the hero, measured horizontally. With no
// scene or no hero there is nothing to keep clear of.
bool xCKmGhostGo::_AllowRoamingJump(xCVec3 const& point) const
{
    xCKmGameScene const* const pScene = _GetKmScene();
    xIKmSceneHero const* const pHero = pScene ? pScene->GetHero() : nullptr;
    if (!pHero)
        return true;
    return !_xInHorizontalCircle(point, pHero->GetScenePosition(), GetAttackRadius() + 0.5f);
}

// Sets the end time, target, heading and reach radius of the next halt. The initial place is
// written first and the waypoint or zone branch replaces it, so an empty waypoint list or a
// missing zone ends in a halt there. The stuck rule passes avoidLight as true.
void xCKmGhostGo::_ComputeRandomRoamingNextHalt(bool avoidLight)
{
    xCRandom& rRandom = GrabRandom();
    float const fA = GetRoamingHaltDurationMin();
    float const fB = GetRoamingHaltDurationMax();
    // Keeps the halt at 0.1 or longer whatever the settings say: 0 and 0.05 become the range 0.1
    // to 0.1.
    float const fLow = std::max(std::min(fA, fB), 0.1f);
    float const fHigh = std::max(fA, fB);
    m_fHaltEndTime = _Now() + rRandom.GetFloat(fLow, std::max(fLow, fHigh));

    m_v3HaltTarget = GetInitialPos();
    _ResetContinuousRepelStats();
    m_fHaltAngle = GetInitialRot().ComputeAtXZAngle();
    m_fHaltReachRadius = 0.0f;
    float const fMargin = GetKillRadius();
    xCKmGameScene const* const pScene = _GetKmScene();
    auto const lit = [pScene](xCVec3 const& p) { return pScene && pScene->IsPositionInAnyLightZone(p); };
    xCKmDarkZoneGo const* const pZone = GetDarkZone();

    if (m_eCurrentRoaming == xSKmGhostRoaming::Waypoints && !m_vpWaypoints.IsEmpty())
    {
        unsigned const uCount = std::min(m_vpWaypoints.GetCount(), xCKmGhostWaypoint::c_uMaxCount);
        float afWeights[xCKmGhostWaypoint::c_uMaxCount];
        xCKmGhostWaypoint const* pChosen = nullptr;
        xCVec3 v3Candidate;
        bool bHaveCandidate = false;
        for (unsigned uAttempt = 1;; ++uAttempt)
        {
            float fSum = 0.0f;
            int iLastUsable = -1;
            for (unsigned i = 0; i < uCount; ++i)
            {
                xCKmGhostWaypoint const& rWaypoint = *m_vpWaypoints[i];
                xCDummyGo const* const pDummy = rWaypoint.GetDummy();
                bool bUsable = pDummy && !lit(pDummy->GetPos());
                // A waypoint whose circle already holds the ghost is skipped so that it moves on;
                // under avoidLight that waypoint stays usable.
                if (bUsable && !avoidLight)
                    bUsable = !_xInHorizontalCircle(pDummy->GetPos(), GetPos(), rWaypoint.m_fRadius);
                if (bUsable)
                {
                    // Running sums make the draw weighted. Weights 2, unusable, 3 store 2, -1, 5:
                    // a draw of 1.5 stops at the first, while 3.5 passes both and falls to the
                    // third.
                    fSum += rWaypoint.m_fProba;
                    afWeights[i] = fSum;
                    iLastUsable = int(i);
                }
                else
                    afWeights[i] = -1.0f;
            }
            // On the first pass this leaves the halt at the initial place set above; on a later
            // pass the previous candidate is kept.
            if (iLastUsable < 0)
            {
                if (!bHaveCandidate)
                    return;
                break;
            }
            float const fDraw = fSum * rRandom.GetFloat(0.0f, 1.0f);
            int iChosen = iLastUsable;
            for (unsigned j = 0; j + 1 < uCount; ++j)
                if (afWeights[j] >= fDraw)
                {
                    iChosen = int(j);
                    break;
                }
            pChosen = m_vpWaypoints[unsigned(iChosen)];
            float const fAngle = rRandom.GetFloat(0.0f, 2.0f * c_fPi);
            float const fDistance = rRandom.GetFloat(0.0f, pChosen->m_fRadius);
            v3Candidate = pChosen->GetDummy()->GetPos() +
                          xCVec3(std::sin(fAngle) * fDistance, 0.0f, std::cos(fAngle) * fDistance);
            bHaveCandidate = true;
            if (uAttempt >= c_uHaltAttempts || !lit(v3Candidate))
                break;
        }
        xCVec3 v3Target = v3Candidate;
        if (pZone)
            pZone->ClampPoint(v3Target, v3Candidate, -fMargin);
        v3Target.m_fY = GetInitialPos().m_fY;
        m_v3HaltTarget = v3Target;
        _ResetContinuousRepelStats();
        if (pChosen && pChosen->GetDummy())
            m_fHaltAngle = pChosen->GetDummy()->GetRot().ComputeAtXZAngle();
        // With this probability the reach radius becomes 40 to 60 percent of the distance to the
        // halt, say 4 to 6 when it is 10 away; otherwise it stays 0.
        if (rRandom.GetFloat(0.0f, 1.0f) < m_fWaypointRetargetProba)
        {
            xCVec3 const g = GetPos();
            float const fDx = m_v3HaltTarget.m_fX - g.m_fX;
            float const fDz = m_v3HaltTarget.m_fZ - g.m_fZ;
            m_fHaltReachRadius = std::sqrt(fDx * fDx + fDz * fDz) * rRandom.GetFloat(0.4f, 0.6f);
        }
        return;
    }
    if (m_eCurrentRoaming == xSKmGhostRoaming::ZoneRandom && pZone)
    {
        xCVec3 v3Point = GetInitialPos();
        for (unsigned uAttempt = 1; uAttempt <= c_uHaltAttempts; ++uAttempt)
        {
            pZone->ComputeRandomPoint(v3Point, rRandom, -fMargin);
            if (!lit(v3Point))
                break;
        }
        m_v3HaltTarget = xCVec3(v3Point.m_fX, GetInitialPos().m_fY, v3Point.m_fZ);
        _ResetContinuousRepelStats();
        m_fHaltAngle = rRandom.GetFloat(-c_fPi, c_fPi);
    }
}

// Steps horizontally toward the target, then turns. The step is cut by the heading error left from
// the previous update, and a used-up walk length can swap it for a jump. The light push comes
// before SetPos, so the position stored is the corrected one. The turn comes last and affects the
// next call's step.
void xCKmGhostGo::_UpdateCurrentRotationAndPositionToward(xCVec3 const& target, float dt, float speed, bool repel)
{
    using S = xSKmGhostState;
    xCVec3 const v3Old = GetPos();
    xCVec3 v3Start = v3Old;
    xCVec3 const d = target - v3Old;
    float const fD2 = d.m_fX * d.m_fX + d.m_fZ * d.m_fZ;
    xCVec3 v3New = target;
    xCKmGhostSettingsGo* const pSettings = GetSettings();
    if (!(fD2 < c_fArrived2))
    {
        float const fDist = std::sqrt(fD2);
        float fStep = std::max(0.0f, speed * dt * _ComputeSpeedFactor(m_fCurrentAngle - m_fTargetAngle));
        if (pSettings)
        {
            if (m_eCurrentState == S::AttackingHeroFromZone || m_eCurrentState == S::AttackingHeroFromTrigger ||
                m_eCurrentState == S::AttackingDropMatch)
            {
                if (m_fAttackWalkLeft > 0.0f)
                {
                    m_fAttackWalkLeft -= fStep;
                    if (m_fAttackWalkLeft <= 0.0f)
                    {
                        _StartSound(eSoundJump, pSettings->m_oJumpSoundEvent, GetPos());
                        // The length has to be taken before _ComputeAttackNextJump overwrites it
                        // with the next draw.
                        fStep = m_fAttackJumpLength;
                        _ComputeAttackNextJump();
                        // The offset takes d.z in x and d.x in z, as the game always did.
                        float const r = GrabRandom().GetFloat(-pSettings->m_fAttackJumpStrafeMax,
                                                              pSettings->m_fAttackJumpStrafeMax);
                        v3Start.m_fX += r / fDist * d.m_fZ;
                        v3Start.m_fZ += r / fDist * d.m_fX;
                    }
                }
            }
            else if (m_eCurrentState == S::Roaming || m_eCurrentState == S::Returning)
            {
                if (m_fRoamingWalkLeft > 0.0f)
                {
                    m_fRoamingWalkLeft -= fStep;
                    if (m_fRoamingWalkLeft <= 0.0f)
                    {
                        float const fJump = m_fRoamingJumpLength;
                        // Drawing the next pair before the jump is accepted means a refused jump
                        // costs a fresh walk instead of being retried at the next move; the old
                        // length survives in fJump.
                        _ComputeRoamingNextJump();
                        if (fJump > 1e-7f)
                        {
                            xCVec3 const v3Landing =
                                v3Old + xCVec3(fJump / fDist * d.m_fX, 0.0f, fJump / fDist * d.m_fZ);
                            if (_AllowRoamingJump(v3Landing))
                            {
                                float const r = GrabRandom().GetFloat(-pSettings->m_fRoamingJumpStrafeMax,
                                                                      pSettings->m_fRoamingJumpStrafeMax);
                                v3Start.m_fX += r / fDist * d.m_fZ;
                                v3Start.m_fZ += r / fDist * d.m_fX;
                                _StartSound(eSoundJump, pSettings->m_oJumpSoundEvent, GetPos());
                                fStep = fJump;
                            }
                        }
                    }
                }
            }
        }
        // A step longer than the distance leaves v3New at the target, so neither walk nor jump
        // overshoots. Height closes in proportion: with 4 to go, 1 to climb and a step of 1, the
        // ghost rises 0.25.
        if (fStep <= fDist)
            v3New = v3Start + xCVec3(d.m_fX, target.m_fY - v3Old.m_fY, d.m_fZ) * (fStep / fDist);
    }
    if (repel)
        v3New = _RepelMove(v3New, v3Old);
    else
        _ResetContinuousRepelStats();
    SetPos(v3New);

    // The distance dates from before the move, so the halt's heading is taken up on the call after
    // arrival.
    if (fD2 < c_fArrived2)
    {
        if (m_eCurrentState == S::Inactive || m_eCurrentState == S::Roaming)
            _SetTargetAngle(m_fHaltAngle);
    }
    else if (std::fabs(d.m_fZ) < 1e-6f)
        _SetTargetAngle(d.m_fX < 0.0f ? -c_fPi / 2.0f : c_fPi / 2.0f);
    else
        _SetTargetAngle(std::atan2(d.m_fX, d.m_fZ));
    _UpdateCurrentRotation(dt);
    _PlaceMovingEffects(m_bAliveEffectOn, m_bMoveEffectOn);
}

void xCKmGhostGo::_UpdateCurrentRotation(float dt)
{
    using S = xSKmGhostState;
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    if (m_fCurrentAngle != m_fTargetAngle)
    {
        float fAccel = pSettings ? pSettings->m_fRoamingRotationAccel : 0.0f;
        float fSpeed = GetRoamingRotationSpeed();
        // Strike states are tested before IsAttacking so that they take the attack values whatever
        // that call answers, and never the reaction ones.
        if (m_eCurrentState == S::StrikingHero || m_eCurrentState == S::StrikingDropMatch)
        {
            fAccel = pSettings ? pSettings->m_fAttackRotationAccel : 0.0f;
            fSpeed = GetAttackRotationSpeed();
        }
        else if (IsAttacking())
        {
            bool const bReac = m_fAttackTime < GetAttackReacDuration();
            fAccel = bReac ? GetAttackReacRotationAccel() : GetAttackRotationAccel();
            fSpeed = bReac ? GetAttackReacRotationSpeed() : GetAttackRotationSpeed();
        }
        // The algorithm carries the ghost's angular speed from frame to frame.
        xCSmoothAngleAccelAlgo oAlgo(fAccel, fSpeed);
        oAlgo.SetSpeed(m_fAngularSpeed);
        m_fCurrentAngle = oAlgo.Update(m_fTargetAngle, m_fCurrentAngle, dt);
        m_fAngularSpeed = oAlgo.GetSpeed();
    }
    float const fHalf = 0.5f * m_fCurrentAngle;
    _SetHeading(xCQuaternion(0.0f, std::sin(fHalf), 0.0f, std::cos(fHalf)));
}

bool xCKmGhostGo::_HasOwnLightZones() const
{
    // A slot naming a zone (IsNotEmpty's test, inline: it is asked at every move).
    bool bOwn = false;
    for (xCTGoPtr<xCKmLightZoneGo> const& rZone : m_aLightZones)
    {
        xCTString<char> const& rName = rZone.GetTargetName();
        bOwn = bOwn || !(rName.IsEmpty() || rName.EndsWith(':'));
    }
    return bOwn;
}

// Pushes the point in place and tells whether it ended elsewhere than it began. Own zones push
// first in slot order, each from where the last one left the point, and the scene's zones follow.
bool xCKmGhostGo::_RepelFromLightZones(xCVec3& point, bool ownZones) const
{
    xCVec3 const v3Before = point;
    xCKmGameScene const* const pScene = _GetKmScene();
    if (!ownZones)
    {
        if (!pScene)
            return false;
        // Compared before it is stored: the point is read back at once otherwise.
        xCVec3 const v3After =
            pScene->RepelPositionFromLightZones(point, c_fLightMargin, pScene->GetGameTime().m_fTotal, m_oNearLights);
        bool const bChanged = v3After != v3Before;
        point = v3After;
        return bChanged;
    }
    for (xCTGoPtr<xCKmLightZoneGo> const& rZone : m_aLightZones)
        if (xCKmLightZoneGo const* const pZone = rZone.GetResolved(); pZone && pZone->Sc_IsActive())
            pZone->GetZone().RepelPosition(point, c_fLightMargin);
    if (pScene)
        point = pScene->RepelPositionFromLightZones(point, c_fLightMargin, _Now(), m_oNearLights);
    return point != v3Before;
}

// Each sub-step starts from the point the last push left, so a deflection carries on through the
// rest of the move. The outcome also feeds the sums that the stuck rule reads.
xCVec3 xCKmGhostGo::_RepelMove(xCVec3 newPosition, xCVec3 oldPosition)
{
    xCVec3 const v3Requested = newPosition;
    xCVec3 const v3Move = newPosition - oldPosition;
    float const fLength = v3Move.GetNorm();
    bool bChanged = false;
    bool const bOwn = _HasOwnLightZones();
    // Far from every zone, the sub-steps only add up (as they must, to the same point).
    xCKmGameScene const* const pScene = _GetKmScene();
    bool const bFar = !bOwn && pScene && pScene->IsNoLightZoneNear(oldPosition, newPosition, c_fLightMargin, m_oNearLights);
    // A move this short cannot be divided by its length. It still gets one push, so a light
    // reaching a standing ghost moves it.
    if (fLength > 1e-7f)
    {
        // Replayed in sub-steps so that a long step cannot cross a zone.
        unsigned const uSteps = unsigned(std::ceil(fLength / c_fSubStep));
        xCVec3 v3Point = oldPosition;
        for (unsigned i = 1; i <= uSteps; ++i)
        {
            // A move of 0.25 is replayed at 0.1, 0.2 and 0.25; the minimum trims the last part so
            // that the parts add up.
            float const fAt = std::min(fLength, c_fSubStep * float(i));
            xCVec3 v3Next = v3Point + v3Move * ((fAt - c_fSubStep * float(i - 1)) / fLength);
            // The call stands left of the || so that it runs at each sub-step, even after an
            // earlier one was pushed.
            if (!bFar)
                bChanged = _RepelFromLightZones(v3Next, bOwn) || bChanged;
            v3Point = v3Next;
        }
        newPosition = v3Point;
    }
    else
        bChanged = !bFar && _RepelFromLightZones(newPosition, bOwn);
    // The sums grow over consecutive pushed moves, and one free move clears them.
    if (bChanged)
    {
        m_fRepelTime += m_oStep.m_fDelta;
        m_fRequestedDistance += (v3Requested - oldPosition).GetNorm();
        m_fRepelledDistance += (newPosition - v3Requested).GetNorm();
    }
    else
        _ResetContinuousRepelStats();
    return newPosition;
}

// Gives up the halt when light has undone more than half of the movement asked for, over longer
// than the stuck time. With a stuck time of 2, sums of 2.1 in time, 3 asked and 2 pushed give a
// ratio of 0.67 and a new halt. A zero time or missing settings turn the rule off. The new draw
// clears the sums, so another release needs a whole new run.
bool xCKmGhostGo::_HandleContinuousRepelUnlock()
{
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    float const s = pSettings ? pSettings->m_fLightZoneStuckTime : 0.0f;
    float const fRatio = m_fRequestedDistance > 0.0f ? m_fRepelledDistance / m_fRequestedDistance : 0.0f;
    bool const bMode = m_eCurrentRoaming == xSKmGhostRoaming::ZoneRandom ||
                       m_eCurrentRoaming == xSKmGhostRoaming::Waypoints;
    if (s == 0.0f || !(fRatio > 0.5f) || !(m_fRepelTime > s) || !bMode)
        return false;
    _ComputeRandomRoamingNextHalt(true);
    return true;
}
