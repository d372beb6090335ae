// The hero's matches and hand light: the frame's strike and blow decision,
// striking, the burn and its pauses, the flickering light that follows the
// hand, the tinted lens flare, the dropped match and putting a match out.
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Blocs/xPlayFModEventCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Game/Lights/xAdvancedLensFlare.h"
#include "Common/Game/Lights/xHaloLensFlare.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMatchesItem.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/World/xKmDarkZone.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Decides once per call whether a match is struck, blown out or burned out, then moves and
// flickers the light that goes with it. _UpdateMatches makes that decision and starts or stops the
// burn timer through ActivateHandLight and DeactivateHandLight. _UpdateHandLight takes the
// resulting state and drives the omni lights, spots, effects and flare from one smoothed
// intensity. _DetachLight hands the light over to a falling match; while m_bLightDetached is set,
// strikes are refused and _UpdateHandLight takes a separate early-return path. The spot records
// must be filled before the spots are scaled, since scaling starts from them.
float xCKmHeroGo::ms_fHandLightJitterClock = 0.0f;

namespace
{
constexpr float c_fPi = 3.14159265f;
// In seconds. It sets both the burn timer and m_fMatchFailTimeLeft after a failed strike, so the
// two run out together unless the timer is shifted.
constexpr float c_fFailedStrikeDuration = 2.0f;
constexpr float c_fLensFlareTintSpeed = 5.0f;

float _xNoise(float x) { return xCPerlinNoise1d::InterpolatedNoise25(x); }

xCFxGo* _xFx(xCTGoPtr<xCFxGo> const& pointer) { return pointer.GetResolved(); }

void _xStopFx(xCTGoPtr<xCFxGo> const& pointer)
{
    if (xCFxGo* const pFx = _xFx(pointer))
        pFx->Stop();
}

xCKmDarkZoneSettingsGo const* _xCurrentDarkZoneSettings(xCKmGameScene const* scene)
{
    // Gives null when there is no scene, no zone or a zone of another type, since dynamic_cast
    // passes null through. Callers test the result and fall back to the hero's own values.
    xCKmDarkZoneGo const* const pZone =
        scene ? dynamic_cast<xCKmDarkZoneGo const*>(scene->GetWorstDarkZone()) : nullptr;
    return pZone ? pZone->GetSettings() : nullptr;
}

// The nearest hit of the drop's line other than the hero's own character.
struct xSDropHit
{
    xIPhysicObject const* m_pIgnore = nullptr;
    // Starts beyond the 0 to 1 range of a ray, so the first hit that is not ignored is accepted.
    float m_fFraction = 2.0f;
    bool m_bHit = false;
};

void _xDropHitCallback(xIPhysicObject& object, xCVec3 const&, float fraction, void* userData)
{
    xSDropHit& rHit = *static_cast<xSDropHit*>(userData);
    // Hits may arrive in any order: a hit at 0.7 followed by one at 0.4 leaves 0.4, and a later
    // 0.5 is dropped.
    if (&object == rHit.m_pIgnore || fraction >= rHit.m_fFraction)
        return;
    rHit.m_fFraction = fraction;
    rHit.m_bHit = true;
}
} // namespace

xCKmHeroGo::xSMatchOutcome xCKmHeroGo::_UpdateMatches(float time, bool lit, bool keyStrike, bool keyBlow)
{
    xSMatchOutcome oOutcome;
    oOutcome.m_bLit = lit;
    xCTriBool oForced;
    // Requests are consumed even when a match is already lit, so they do not linger and fire
    // later. If both are set while unlit, the failure wins because it is written last.
    if (m_bCrackRequested)
    {
        m_bCrackRequested = false;
        if (!lit)
            oForced = xCTriBool(true);
    }
    if (m_bCrackFailRequested)
    {
        m_bCrackFailRequested = false;
        if (!lit)
            oForced = xCTriBool(false);
    }
    // Must be computed before the flag is cleared on the next line. A blow requested with nothing
    // lit is dropped, not kept for the next match.
    bool const bRequestedBlow = m_bBlowRequested && lit;
    m_bBlowRequested = false;
    xIKmMatchesItem* const pItem = GetMatchesItem();

    // A strike key or a forced strike takes priority: a blow arriving in the same call is then not
    // handled.
    if (!keyStrike && oForced.GetValue() == xCTriBool::Default)
    {
        if (keyBlow || bRequestedBlow)
        {
            if (lit && !m_bLightDetached)
            {
                DeactivateHandLight();
                m_bBlewMatchThisFrame = true;
                oOutcome.m_bBlown = true;
                oOutcome.m_bLit = false;
                // Only the player's own blow counts; a dark zone, a save point or a script does not.
                if (keyBlow && !bRequestedBlow)
                    if (xCKmProfile* const pProfile = GrabKmProfile())
                    {
                        pProfile->IncrementPutOutMatchesCount();
                        // The count was already reduced when this match was struck, so 0 here
                        // means the match just blown out was the last one.
                        if (!pItem || pItem->GetCurrentCount() == 0)
                            pProfile->IncrementPutOutLastMatch();
                    }
            }
        }
        else if (m_bMatchWasLit && !lit && !m_bLightDetached)
        {
            DeactivateHandLight();
            oOutcome.m_bBurnedOut = true;
        }
        return oOutcome;
    }
    if (!lit && !m_bLightDetached && pItem && pItem->GetCurrentCount() > 0)
    {
        oOutcome.m_bStruck = true;
        oOutcome.m_bSucceeded = ActivateHandLight(time, oForced);
        // Reported as lit even when the strike failed, because a failed strike also starts the
        // burn timer, for its short duration.
        oOutcome.m_bLit = true;
    }
    return oOutcome;
}

// Starts the timer and uses up a match whether or not the strike succeeds; the return value tells
// which. A forced value of True or False decides the result, and Default leaves it to the fail
// rules and chance. Without a matches item the strike fails.
bool xCKmHeroGo::ActivateHandLight(float time, xCTriBool forced)
{
    m_fHandLightStartTime = time;
    m_fHandLightNoisePhase = 0.0f;
    // Taken straight from the target, so a new match does not begin with the tint left by the
    // previous one and fade from there.
    m_cHandLightCurColor = _GetTargetHandLightColor();
    xIKmMatchesItem* const pItem = GetMatchesItem();
    bool bSuccess = false;
    if (pItem)
    {
        if (forced.GetValue() == xCTriBool::True)
            bSuccess = true;
        else if (forced.GetValue() == xCTriBool::Default)
            bSuccess = m_uMatchContiguousFails >= m_uMaxContiguousCrackFails ||
                       pItem->GetCurrentCount() <= m_uCrackSafeMatchesCount ||
                       g_oHeroHandLightFailRandom.GetUnit() >= m_fCrackFailProbability;
    }
    float fDuration = c_fFailedStrikeDuration;
    if (bSuccess)
    {
        m_fMatchFailTimeLeft = 0.0f;
        // Built from the initial value rather than the current one, so the variation given to one
        // match does not carry over into the next.
        fDuration = m_oBurnTimer.GetInitialValue();
        if (m_fBurnDurationVariation > 0.0f)
            fDuration += g_oHeroHandLightDurationRandom.GetFloatAroundZero(m_fBurnDurationVariation);
        m_uMatchContiguousFails = 0;
    }
    else
    {
        m_fMatchFailTimeLeft = c_fFailedStrikeDuration;
        // Forced failures count toward the streak too, and so bring the guaranteed success closer.
        ++m_uMatchContiguousFails;
    }
    m_oBurnTimer.SetCurrentValue(fDuration);
    m_oBurnTimer.ForceStart(time);

    // One match goes either way.
    ++m_uMatchesUsed;
    xCKmProfile* const pProfile = GrabKmProfile();
    unsigned const uCount = pItem ? pItem->GetCurrentCount() : 0u;
    // The count is unsigned, so subtracting 1 from 0 would wrap to a huge number.
    if (pItem && uCount > 0)
    {
        pItem->SetCount(uCount - 1);
        pItem->PlayLossSound();
    }
    if (pProfile)
    {
        // uCount is the number before this strike: 1 means the last match has just been used.
        if (uCount <= 1)
            pProfile->IncrementRunOutOfMatches();
        pProfile->IncrementCrackedMatchesCount();
    }
    return bSuccess;
}

// Stops the timer and both hand effects but leaves the omni lights and spots as they are;
// _UpdateHandLight sets those from the intensity. The end time is 0 when there is no scene. It
// returns true in all cases.
bool xCKmHeroGo::DeactivateHandLight()
{
    m_fMatchEndTime = GetScene() ? GetScene()->GetGameTime().m_fTotal : 0.0f;
    m_oBurnTimer.Stop();
    _xStopFx(m_oMatchFlameFx);
    _xStopFx(m_oHandLightFx);
    if (xKmGetTabletInputsActive())
        if (xIKmMatchesItem* const pItem = GetMatchesItem())
            if (pItem->GetCurrentCount() == 0)
                pItem->SetHidden(true);
    return true;
}

// Returns a reference into the zone's settings or into the hero, so a caller that needs the colour
// later should copy it, as ActivateHandLight does.
xCColor const& xCKmHeroGo::_GetTargetHandLightColor() const
{
    xCKmDarkZoneSettingsGo const* const pSettings = _xCurrentDarkZoneSettings(GetKmScene());
    return pSettings ? pSettings->m_cHeroHandLightColor : m_cHandLightColor;
}

// Once: a load after a lit frame would otherwise record the scaled values.
void xCKmHeroGo::_RecordHandLightSpots()
{
    if (m_bSpotsRecorded)
        return;
    m_bSpotsRecorded = true;
    // Index 0 is the front spot and 1 the back. SetHandLightSpotsIntensity reads the records in
    // the same order, so change both together.
    xCGoCptSpotLight const* const apSpots[2] = {&m_oSpotFront, &m_oSpotBack};
    for (unsigned i = 0; i < 2; ++i)
    {
        m_aSpotRecords[i].m_fAngleMax = apSpots[i]->GetAngleMax();
        m_aSpotRecords[i].m_fDiffuse = apSpots[i]->GetDiffuseIntensity();
        m_aSpotRecords[i].m_fAmbient = apSpots[i]->GetAmbientIntensity();
    }
}

// Scales from the recorded values, not from the spots' current ones, so calling it each frame does
// not compound. A recorded angle of 40 at ratio 0.5 gives 20 however often it is called. At ratio
// 0 or when disabled, a spot is hidden and keeps its last values.
void xCKmHeroGo::SetHandLightSpotsIntensity(float ratio)
{
    xCGoCptSpotLight* const apSpots[2] = {&m_oSpotFront, &m_oSpotBack};
    bool const abEnabled[2] = {m_bSpotFrontEnabled, m_bSpotBackEnabled};
    for (unsigned i = 0; i < 2; ++i)
    {
        xCGoCptSpotLight& rSpot = *apSpots[i];
        if (ratio > 0.0f && abEnabled[i])
        {
            rSpot.SetDiffuseIntensity(m_aSpotRecords[i].m_fDiffuse * ratio);
            rSpot.SetAmbientIntensity(m_aSpotRecords[i].m_fAmbient * ratio);
            rSpot.SetAngleMax(m_aSpotRecords[i].m_fAngleMax * ratio);
            rSpot.SetVisible(true);
        }
        else
            rSpot.SetVisible(false);
    }
}

// Searches each alternate of each animatic group, because the looping event may belong to any of
// them, and stops each bloc whose event name matches.
void xCKmHeroGo::_StopFModCineBlocId(xCTStr<char> const& eventName)
{
    for (unsigned uGroup = 0; uGroup < xSKmHeroAnimatic::c_uCount; ++uGroup)
    {
        xCAnimaticsGroup const* const pGroup = m_oAnimLogic.GetAnimaticGroup(uGroup);
        if (!pGroup)
            continue;
        for (unsigned uAlternate = 0; uAlternate < pGroup->GetAlternateCount(); ++uAlternate)
        {
            xCAlternateAnimatic const* const pAlternate = pGroup->GetAlternate(uAlternate);
            if (!pAlternate)
                continue;
            for (xICineBloc* const pBloc : pAlternate->m_oCinematic.GetBlocs())
            {
                // The class id must match exactly, which is what makes the static_cast below
                // valid.
                if (!pBloc || pBloc->GetClassId() != xCPlayFModEventCineBloc::c_u32MetaClassId)
                    continue;
                xCPlayFModEventCineBloc* const pEvent = static_cast<xCPlayFModEventCineBloc*>(pBloc);
                if (pEvent->m_oEvent.GetEventName() == eventName)
                    pEvent->StopInstance(false);
            }
        }
    }
}

void xCKmHeroGo::_UpdateHandLightLensFlareSettingsGroupColor(xCLensFlareSettingsGroup& group)
{
    for (xIRsSettings* const pSettings : group.GetSettings())
    {
        if (xCHaloLensFlareSettings* const pHalo = dynamic_cast<xCHaloLensFlareSettings*>(pSettings))
        {
            pHalo->SetColor(m_cHandLightCurColor);
            // This one halo is sized from the omni light's radius, so it pulses with the flicker.
            // The radius must therefore be set earlier in the frame, as _UpdateHandLight does.
            if (std::strstr(pHalo->GetTextureRef().GetPath().Sz(), "HaloCircleMatch.png"))
                pHalo->SetSize(1.5f * m_oOmni.GetRadius());
        }
        else if (xCAdvancedLensFlareSettings* const pAdvanced = dynamic_cast<xCAdvancedLensFlareSettings*>(pSettings))
            pAdvanced->m_oParam.m_cColor = m_cHandLightCurColor;
    }
}

void xCKmHeroGo::_UpdateHandLightLensFlare(xSTime const& time)
{
    if (!m_bTintLensFlare)
        return;
    xCColor oColor;
    // Covers a share of the remaining gap each frame, so the tint slows as it nears the target: a
    // step of 0.02 s moves it by 0.1 of what is left.
    oColor.Lerp(m_cHandLightCurColor, _GetTargetHandLightColor(), time.m_fDelta * c_fLensFlareTintSpeed);
    m_cHandLightCurColor = oColor;
    _UpdateHandLightLensFlareSettingsGroupColor(m_oOldLensFlare.GrabSettingsGroup());
}

// The intensity is smoothed first for both cases. A detached match then follows its fall, burns
// down and returns early. Otherwise the burn timer is adjusted, the radius and spots are computed,
// and the lights and effects are placed.
void xCKmHeroGo::_UpdateHandLight(xSTime const& time, bool strikeFx, bool running)
{
    float const dt = time.m_fDelta;
    float const t = time.m_fTotal;
    xCKmGameScene const* const pScene = GetKmScene();

    // Smoothing, also while a dropped match burns.
    if (m_fHandLightFadeTime > 0.0f)
    {
        // A full 0 to 1 change takes m_fHandLightFadeTime. With a fade of 0.5 s and a step of 0.1
        // s the limit is 0.2, so a gap of 0.3 closes as 0.2 then 0.1, without overshoot.
        float const fStep = dt / m_fHandLightFadeTime;
        float const fGap = m_fTargetHandLightIntensity - m_fHandLightCurIntensity;
        m_fHandLightCurIntensity += std::clamp(fGap, -fStep, fStep);
    }
    else
        m_fHandLightCurIntensity = m_fTargetHandLightIntensity;

    if (m_bLightDetached)
    {
        m_fDroppedLightTimeLeft -= dt;
        m_fDropFallTime = std::min(m_fDropFallTime + dt, m_fDropFallDuration);
        // A fall duration of 0 counts as already landed, which also avoids the division.
        float const u = m_fDropFallDuration > 0.0f ? m_fDropFallTime / m_fDropFallDuration : 1.0f;
        // g drives the horizontal move and h the vertical one. Both go from 0 to 1, but halfway
        // through g is about 0.71 and h about 0.29, so the match shoots forward first and drops
        // late, in an arc.
        float const g = std::clamp(std::cos(-0.5f * c_fPi * (1.0f - u)), 0.0f, 1.0f);
        float const h = std::clamp(std::cos(-c_fPi * (1.0f - u) - 0.5f * c_fPi * u) + 1.0f, 0.0f, 1.0f);
        xCVec3 const v3Previous = m_v3DroppedLightPos;
        m_v3DroppedLightPos = xCVec3(m_v3DropStart.m_fX + (m_v3DropEnd.m_fX - m_v3DropStart.m_fX) * g,
                                     m_v3DropStart.m_fY + (m_v3DropEnd.m_fY - m_v3DropStart.m_fY) * h,
                                     m_v3DropStart.m_fZ + (m_v3DropEnd.m_fZ - m_v3DropStart.m_fZ) * g);
        if (m_fDropFallTime < m_fDropFallDuration)
        {
            if (xCFxGo* const pFalling = _xFx(m_oFallingLightFx))
            {
                // Turned toward where it came from once it moved enough.
                xCVec3 const v3Moved = v3Previous - m_v3DroppedLightPos;
                xCQuaternion qRot = xCQuaternion::Identity;
                // Compared with the squared length, so the match must have moved more than 0.1 in
                // this step. It also keeps a zero vector out of the division by its norm.
                if (v3Moved.GetSquareNorm() > 0.01f)
                    qRot = xCQuaternion::FromAtAndUp(v3Moved * (1.0f / v3Moved.GetNorm()), xCVec3(0.0f, 1.0f, 0.0f));
                pFalling->Play(m_v3DroppedLightPos, qRot, &time);
            }
        }
        else
        {
            _xStopFx(m_oFallingLightFx);
            if (xCFxGo* const pDropped = _xFx(m_oDroppedLightFx))
                pDropped->Play(m_v3DroppedLightPos, xCQuaternion::Identity, &time);
        }
        if (m_fDroppedLightTimeLeft <= 0.0f)
        {
            m_bLightDetached = false;
            m_oOmni.SetVisible(false);
            m_oOmni2.SetVisible(false);
            _xStopFx(m_oDroppedLightFx);
            return;
        }
        m_v3HandLightPos = m_v3DroppedLightPos + m_qCurRot.TransformVector(m_v3HandLightOffset);
        float const fRatio = m_fDroppedLightDuration > 0.0f ? m_fDroppedLightTimeLeft / m_fDroppedLightDuration : 0.0f;
        m_fHandLightSpotsRatio = fRatio;
        float const n = _xNoise(m_fFlickerFrequency * (t - m_fHandLightStartTime) * 5.0f);
        // A falloff ratio of 0 would divide by zero: that term is dropped.
        float const fBase = m_fOmniFalloffRatio != 0.0f ? m_fDroppedLightHeight / m_fOmniFalloffRatio : 0.0f;
        // Only the second term shrinks as the match burns down; the base stays. With height 0.5
        // and falloff ratio 0.25 the base is 2, its falloff is 1.5, and the difference between
        // them is again the height, 0.5.
        float const fRadius = fBase + fRatio * std::max(m_fOmniRadius + n * m_fOmniRadiusNoise, 0.0f);
        float const fFalloff = fRadius * (1.0f - m_fOmniFalloffRatio);
        xCVec3 const v3Light = m_v3DroppedLightPos + xCVec3(0.0f, m_fDroppedLightHeight, 0.0f);
        m_oOmni.SetVisible(true);
        m_oOmni2.SetVisible(true);
        m_oOmni.SetTranslation(v3Light);
        m_oOmni2.SetTranslation(v3Light);
        m_oOmni.SetRadius(fRadius);
        m_oOmni2.SetRadius(fRadius * m_fOmni2RadiusFactor);
        m_oOmni.SetFalloff(fFalloff);
        m_oOmni2.SetFalloff(fFalloff);
        m_oSpotFront.SetVisible(false);
        m_oSpotBack.SetVisible(false);
        return;
    }

    // The burn: paused while the hero is held, faster running and in some dark zones.
    xCKmDarkZoneSettingsGo const* const pDark = _xCurrentDarkZoneSettings(pScene);
    // While a failed strike plays out, the holds below do not pause the timer. Running and dark
    // zones still shift it.
    if (m_fMatchFailTimeLeft > 0.0f)
        m_fMatchFailTimeLeft = std::max(0.0f, m_fMatchFailTimeLeft - dt);
    else
    {
        bool const bActionHolds = m_eAction == xSKmHeroAction::OpeningDoor || m_eAction == xSKmHeroAction::Activating ||
                                  m_eAction == xSKmHeroAction::PlayingCinematicAnimatic ||
                                  m_eAction == xSKmHeroAction::AutoMoving;
        bool const bLocked = m_uInputLockGeneric != 0 || m_uInputLockJournal != 0 || m_uInputLockTextPanel != 0 ||
                             m_uInputLockMash != 0 || m_uInputLockDetailsCamera != 0 || m_uInputLockCall != 0 ||
                             m_uInputLockCine != 0 || m_fInputBlockEndTime > 0.0f;
        if (bActionHolds || m_iStashCount > 0 || m_iHideLightCount > 0 || IsPlayingCinematicAnim(0.0f) ||
            m_oAnimLogic.IsPlayingMatchAnim() || m_oAnimLogic.IsPlayingLaunchAnim() || bLocked || m_bAutoMoving)
            m_oBurnTimer.PostponeNextReady(t, dt);
    }
    float fNoiseMagnitude = 1.0f;
    float fNoiseSpeed = 1.0f;
    if (running)
    {
        // A factor above 1 gives a negative delay: at 1.5 a step of 0.02 s brings the end 0.01 s
        // closer, so 0.03 s of burn is spent. The dark zone's shift is added to this one, not
        // multiplied: 1.5 while running and 2 in the zone burn at 2.5 times the normal rate.
        m_oBurnTimer.PostponeNextReady(t, dt * (1.0f - m_fRunBurnRateFactor));
        fNoiseMagnitude = m_fRunJitterFactor;
        fNoiseSpeed = m_fRunJitterSpeedFactor;
    }
    if (pDark)
    {
        fNoiseMagnitude *= pDark->m_fMatchNoiseMagnitudeRatio;
        fNoiseSpeed *= pDark->m_fMatchNoiseSpeedRatio;
        if (pDark->m_fMatchBurnSpeedRatio != 1.0f)
            m_oBurnTimer.PostponeNextReady(t, dt * (1.0f - pDark->m_fMatchBurnSpeedRatio));
    }

    // Intensity and flicker.
    float const I = m_fHandLightCurIntensity;
    // 0 when the scene's ratio is 1 or there is no scene, and larger as the ratio falls. It raises
    // the flicker's speed and adds the insanity deltas below.
    float const s = 1.0f - (pScene ? pScene->GetHandLightFeedbackSanityRatio() : 1.0f);
    // The extra speed is accumulated step by step. Multiplying the elapsed time by a changing
    // speed would make the noise jump whenever the ratio changed.
    m_fHandLightNoisePhase += dt * s * m_fFlickerInsanitySpeed;
    float const n = _xNoise(m_fFlickerFrequency * ((t - m_fHandLightStartTime) + m_fHandLightNoisePhase));
    m_fHandLightOutline = I * 3.0f;
    // With I 0.5, s 0, radius 4, noise amount 1 and n 0.5 this gives 2 + 0.25 = 2.25. The floor at
    // 0 stops a strong negative noise from producing a negative radius.
    float const r = std::max(0.0f, I * (m_fOmniRadius + s * m_fOmniRadiusInsanityDelta) +
                                       I * n * (m_fOmniRadiusNoise + s * m_fOmniRadiusNoiseInsanityDelta));
    // Two separate counters: the first hides the lights, flares and effects together, the second
    // only the flares and effects while the omni lights stay on.
    bool const bHidden = m_iHideLightCount > 0;
    bool const bFxHidden = m_iHideLightFxCount > 0;
    if (bHidden)
    {
        m_oOmni.SetVisible(false);
        m_oOmni2.SetVisible(false);
        m_oOldLensFlare.SetVisible(false);
        m_oLensFlare.SetVisible(false);
    }
    else
    {
        bool const bShow = r > 0.0f && m_bOmniLightsEnabled;
        m_oOmni.SetVisible(bShow);
        m_oOmni2.SetVisible(bShow);
        if (bShow)
        {
            float const fFalloff = r * (1.0f - m_fOmniFalloffRatio);
            m_oOmni.SetRadius(r);
            m_oOmni.SetFalloff(fFalloff);
            m_oOmni2.SetRadius(r * m_fOmni2RadiusFactor);
            m_oOmni2.SetFalloff(fFalloff);
        }
        m_oOldLensFlare.SetVisible(!bFxHidden);
        m_oLensFlare.SetVisible(!bFxHidden);
    }
    float fSpots = 0.0f;
    // The radius is a divisor here, so 0 leaves the spots off. At full intensity with s 0, a noise
    // of 0 gives 0.9 and a noise of 0.5 gives 1.
    if (!bHidden && m_fOmniRadius != 0.0f)
        fSpots = std::clamp((0.9f + 0.2f * n) * (I + s * m_fOmniRadiusInsanityDelta / m_fOmniRadius), 0.0f, 1.0f);
    m_fHandLightSpotsRatio = fSpots;
    SetHandLightSpotsIntensity(fSpots);

    // Placement, with the jitter clock shared by every hero.
    if (strikeFx || I > 0.0f)
    {
        // Speed scales the clock's increments rather than its value, so starting to run or
        // entering a zone quickens the shake without a jump.
        ms_fHandLightJitterClock += dt * fNoiseSpeed * m_fJitterSpeed;
        float const a = fNoiseMagnitude * m_fJitterAmplitude;
        float const c = ms_fHandLightJitterClock;
        // One noise curve is read at three offsets, so the axes do not move in step.
        m_v3HandLightShake = xCVec3(_xNoise(c), _xNoise(c + 2.0f), _xNoise(c + 5.0f)) * a;
        for (xCVec3& rJitter : m_av3HandLightJitter)
            rJitter = m_v3HandLightShake;
        xCVec3 const v3Body = m_v3CurPos;
        xCVec3 const v3Hand = m_qCurRot.TransformVector(m_v3HandPos);
        // The flame sits at the hand itself. The omni lights use a second position, computed
        // below, which includes the shake and is held near the body.
        m_v3HandLightPos = v3Body + v3Hand + m_qCurRot.TransformVector(m_v3HandLightOffset);
        xCVec3 d = v3Hand + m_v3HandLightShake;
        float const fFlat = std::sqrt(d.m_fX * d.m_fX + d.m_fZ * d.m_fZ);
        if (fFlat > m_fHandLightMaxDistance && fFlat > 0.0f)
        {
            // Shortens the horizontal offset but keeps its direction: (3, 4) has length 5, and
            // with a maximum of 2.5 it becomes (1.5, 2). Height is handled separately.
            float const k = m_fHandLightMaxDistance / fFlat;
            d.m_fX *= k;
            d.m_fZ *= k;
        }
        // Blends the hand's height with a fixed one. With a follow of 0.25, a hand at 1.2 and a
        // fixed height of 1.6, the light is 0.3 + 1.2 = 1.5 above the body position. A low follow
        // keeps arm movement from swinging the light.
        float const fHeight =
            v3Body.m_fY + m_fHandHeightFollow * d.m_fY + m_fHandLightHeight * (1.0f - m_fHandHeightFollow);
        m_v3HandLightOmniPos = xCVec3(v3Body.m_fX + d.m_fX, fHeight, v3Body.m_fZ + d.m_fZ);
        if (strikeFx && m_iStashCount <= 0)
            if (xCFxGo* const pStrike = _xFx(m_oMatchStrikeFx))
                pStrike->Play(m_v3HandLightPos, xCQuaternion::Identity, &time);
    }

    xCFxGo* const pFlame = _xFx(m_oMatchFlameFx);
    if (!bHidden && I > 0.0f)
    {
        m_oOmni.SetTranslation(m_v3HandLightOmniPos);
        m_oOmni2.SetTranslation(m_v3HandLightOmniPos);
        SetHandLightSpotsPosition(m_v3HandPos);
        if (pFlame)
        {
            if (bFxHidden)
                pFlame->StopImmediate();
            else
                pFlame->Play(m_v3HandLightPos, xCQuaternion::Identity, &time);
        }
        if (xCFxGo* const pHandFx = _xFx(m_oHandLightFx))
        {
            if (bFxHidden)
                pHandFx->StopImmediate();
            else
            {
                if (m_pLightFxNode && !(m_pLightFxNode->GetTranslation() == m_v3HandLightPos))
                    m_pLightFxNode->SetTranslation(m_v3HandLightPos);
                pHandFx->Play(m_pLightFxNode ? m_pLightFxNode->GetTranslation() : m_v3HandLightPos,
                              xCQuaternion::Identity, &time);
            }
        }
        _UpdateHandLightLensFlare(time);
    }
    else
    {
        // Read before the stops below, which can change the answer. The search through the
        // animatics is then skipped on frames where the flame was not playing.
        bool const bFlameWasPlaying = pFlame && pFlame->IsPlaying();
        _xStopFx(m_oMatchFlameFx);
        _xStopFx(m_oHandLightFx);
        if (bFlameWasPlaying && !m_sMatchLoopEventName.IsEmpty())
            _StopFModCineBlocId(m_sMatchLoopEventName);
    }
}

// Changes the action and nothing else; the drop itself begins in _DetachLight.
void xCKmHeroGo::_StartDetachingLight() { m_eAction = xSKmHeroAction::DetachingLight; }

void xCKmHeroGo::_DetachLight()
{
    // Ends the hand light before the flag is set. From then on _UpdateMatches refuses strikes and
    // blows until _UpdateHandLight clears the flag when the dropped match runs out.
    DeactivateHandLight();
    m_bLightDetached = true;
    m_fDropFallTime = 0.0f;
    m_fDroppedLightTimeLeft = m_fDroppedLightDuration;
    // Must be saved now, because _UpdateHandLight overwrites m_v3HandLightPos with the dropped
    // match's position during the fall.
    m_v3DropStart = m_v3HandLightPos;
    xCVec3 const v3From = m_v3CurPos;
    xCVec3 v3End = v3From + m_qCurRot.ComputeAt() * m_fDropDistance;
    if (xIPhysicWorld* const pWorld = GetScene() ? GetScene()->GetPhysicWorld() : nullptr)
    {
        xSDropHit oHit;
        // The ray starts at the hero's own position, so his character could otherwise be reported
        // as the nearest obstacle.
        oHit.m_pIgnore = m_pPhysicCharacter;
        pWorld->RawRayCast(xCPhysicFilter::All, v3From, v3End, &_xDropHitCallback, &oHit);
        if (oHit.m_bHit)
        {
            // The fraction runs along the ray: a drop distance of 2 with a hit at 0.6 ends 1.2
            // ahead of the hero.
            v3End = v3From + (v3End - v3From) * oHit.m_fFraction;
            // Kept off the obstacle, back toward where the match left the hand.
            xCVec3 v3Back(m_v3DropStart.m_fX - v3End.m_fX, 0.0f, m_v3DropStart.m_fZ - v3End.m_fZ);
            // If the hand is directly above the hit point there is no horizontal direction to use,
            // so the hero's position supplies one. If that fails too, the end point is not
            // shifted, which avoids dividing by zero.
            if (v3Back.GetSquareNorm() <= 1e-8f)
                v3Back = xCVec3(v3From.m_fX - v3End.m_fX, 0.0f, v3From.m_fZ - v3End.m_fZ);
            if (v3Back.GetSquareNorm() > 1e-8f)
                v3End = v3End + v3Back * (m_fDropWallOffset / v3Back.GetNorm());
        }
    }
    v3End.m_fY += m_fDropHeight;
    m_v3DropEnd = v3End;
    // The first fall step measures its movement from here; a position left by an earlier drop
    // would turn the falling effect the wrong way.
    m_v3DroppedLightPos = m_v3DropStart;
}

// True when the first omni light is visible, its diffuse and ambient intensities add up to more
// than 0, and its radius minus or plus its falloff is above 0.
bool xCKmHeroGo::GetRequiresOutline() const
{
    return m_oOmni.GetVisible() && m_oOmni.GetDiffuseIntensity() + m_oOmni.GetAmbientIntensity() > 0.0f &&
           (m_oOmni.GetRadius() - m_oOmni.GetFalloff() > 0.0f || m_oOmni.GetRadius() + m_oOmni.GetFalloff() > 0.0f);
}
