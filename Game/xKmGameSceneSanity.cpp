// The game scene's frame: the sanity rule that turns darkness, light,
// matches and ghosts into the hero's sanity and the one feedback ratio.
#include "Game/xKmGameScene.h"

#include "Common/Basis/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Game/xKmSku.h"

#include <cmath>

namespace
{
// Turns what surrounds the hero in a frame into a sanity flow per second, adds it to the sanity
// and moves one feedback ratio towards the lower of the sanity ratio and a limit. Dark zones give
// both flow and limit, light zones and a burning match add flow, and ghosts only lower the limit.
// GameUpdate runs the engine's update first and applies the rule to the state it leaves; the
// helpers only search the zone lists. The ratio then sets the pad's vibration and stays readable
// for other feedback.
constexpr char c_szTag[] = "xKmGameScene";
// Start value for the search of the lowest ghost ratio: so large that, with no ghost, it cannot
// lower the limit of 1.
constexpr float c_fNoRatio = 3.4028235e38f;
} // namespace

void xCKmGameScene::ResetSanityFeedback()
{
    // Sanity itself is left alone. The light flag must be cleared because GameUpdate reads it
    // before setting it, and an old true would skip the ghosts in the first frame.
    m_fRatioLimit = 1.0f;
    m_fFeedbackRatio = 1.0f;
    m_bHeroInLight = false;
}

xIKmSceneDarkZone* xCKmGameScene::_ComputeWorstDarkZone(xCVec3 const& position, bool* blowsMatches, float* limit) const
{
    xIKmSceneDarkZone* pWorst = nullptr;
    // Starting at 0 means that only a draining (negative) flow can make a zone the worst. The
    // strict comparison keeps the first of equals: Death at -2, Warn at -5 and Detect at -5 give
    // the Warn zone.
    float fWorstFlow = 0.0f;
    float fLimit = 1.0f;
    bool bBlows = false;
    for (unsigned uType : {xSKmDarkZoneType::eDeath, xSKmDarkZoneType::eWarn, xSKmDarkZoneType::eDetect})
        for (xIKmSceneDarkZone* pZone = m_aoDarkZones[uType].GetFirst(); pZone; pZone = pZone->GetNextInScene())
        {
            if (!pZone->CurrentContainsPoint(position))
                continue;
            bBlows = bBlows || pZone->GetBlowsMatches();
            float fFlow = pZone->GetSanityFlow();
            float fZoneLimit = pZone->GetSanityRatioLimitator();
            // Level data: a value that is not finite counts as no flow and no limit.
            if (!std::isfinite(fFlow) || !std::isfinite(fZoneLimit))
            {
                if (!m_bBadDataLogged)
                    xLogText(xSLogLevel::Error, c_szTag, "a dark zone's flow or limit is not finite: 0 and 1 are used");
                m_bBadDataLogged = true;
                // Minus infinity would otherwise win as the worst flow and empty the sanity in one
                // frame.
                fFlow = std::isfinite(fFlow) ? fFlow : 0.0f;
                fZoneLimit = std::isfinite(fZoneLimit) ? fZoneLimit : 1.0f;
            }
            if (fFlow < fWorstFlow)
            {
                fWorstFlow = fFlow;
                pWorst = pZone;
            }
            // Limits of 1 or more change nothing. Zones with 0.8 and 0.5 together give 0.5, even
            // when neither drains.
            if (fZoneLimit < fLimit)
                fLimit = fZoneLimit;
        }
    if (blowsMatches)
        *blowsMatches = bBlows;
    if (limit)
        *limit = fLimit;
    return pWorst;
}

float xCKmGameScene::_ComputeLightZonesSanityFlowSum(xCVec3 const& position) const
{
    float fSum = 0.0f;
    for (xIKmSceneLightZone const* pZone = m_oLightZones.GetFirst(); pZone; pZone = pZone->GetNextInScene())
        if (pZone->IsActive() && pZone->ContainsPosition(position))
        {
            float const fFlow = pZone->GetSanityFlow();
            // Light adds up where darkness counts only its worst zone: flows of 3 and 4 give 7. A
            // single NaN would spoil the whole sum.
            fSum += std::isfinite(fFlow) ? fFlow : 0.0f;
        }
    return fSum;
}

void xCKmGameScene::_UpdateGroundZone()
{
    m_pCurrentGroundZone = nullptr;
    if (!m_pHero)
        return;
    xCVec3 const vPosition = m_pHero->GetScenePosition();
    // The highest priority wins; between equals the first in the list stays, which is the one
    // registered last.
    for (xIKmSceneGroundZone* pZone = m_oGroundZones.GetFirst(); pZone; pZone = pZone->GetNextInScene())
        if (pZone->ContainsPoint(vPosition) &&
            (!m_pCurrentGroundZone || pZone->GetPriority() > m_pCurrentGroundZone->GetPriority()))
            m_pCurrentGroundZone = pZone;
}

void xCKmGameScene::GameUpdate(xSTime const& step)
{
    xCInputPadState& rPad = xCInputModule::GrabFirstPadState();
    // Zeroed before the update so that the value read back holds only this frame's requests.
    // Otherwise the maximum written at the end of the last frame would count as a request and the
    // vibration could not fall.
    if (!m_bDisplayOnly)
        rPad.SetVibration(0.0f);
    xCGameScene::GameUpdate(step);
    // A change asked during the update is applied in this frame too.
    if (!GetPendingMasterLevel().IsEmpty())
    {
        xSTime oSecond;
        // A tiny step at the same total time, so the extra pass hardly advances the scene.
        oSecond.m_fDelta = 0.001f;
        oSecond.m_fTotal = step.m_fTotal;
        xCGameScene::GameUpdate(oSecond);
    }
    float const fRequestedVibration = m_bDisplayOnly ? 0.0f : rPad.m_aVibrations[0].GetValue();
    float fMagnitude = 0.0f;
    if (!IsPaused())
    {
        xSTime const& rSceneTime = GetGameTime();
        UpdateState(rSceneTime);
        m_fPlayTime += rSceneTime.m_fDelta;
        _UpdateCurrentSave(rSceneTime);
        m_fRatioLimit = 1.0f;
        // Without a hero, or with one dead or stashed, sanity and the feedback ratio keep their
        // values and the sanity adds no vibration.
        if (!m_pHero || m_pHero->IsDead() || m_pHero->GetStashCount() >= 1)
        {
            m_pWorstDarkZone = nullptr;
            m_bHeroInLight = false;
        }
        else
        {
            xCVec3 const vPosition = m_pHero->GetScenePosition();
            bool bBlowsMatches = false;
            float fZoneLimit = 1.0f;
            m_pWorstDarkZone = _ComputeWorstDarkZone(vPosition, &bBlowsMatches, &fZoneLimit);
            float fFlow = m_pWorstDarkZone ? m_pWorstDarkZone->GetSanityFlow() : 0.0f;
            // The zone is asked for its raw flow again, so the finite test is needed here as well.
            if (!std::isfinite(fFlow))
                fFlow = 0.0f;

            float fGhostRatio = c_fNoRatio;
            // The flag still holds the previous frame's answer here; it is renewed below, once the
            // light flow is known.
            if (!m_bHeroInLight)
                for (xIKmSceneGhost const* pGhost = m_oGhosts.GetFirst(); pGhost; pGhost = pGhost->GetNextInScene())
                {
                    float const fRatio = pGhost->ComputeFeedbackDistanceRatio(vPosition);
                    if (fRatio < fGhostRatio)
                        fGhostRatio = fRatio;
                }

            float const fLight = _ComputeLightZonesSanityFlowSum(vPosition);
            // Standing in a light zone is not enough: the summed flow must be above 0.
            m_bHeroInLight = fLight > 0.0f;
            fFlow += fLight;

            if (m_pHero->IsMatchBurning(rSceneTime.m_fTotal))
            {
                // A match blown out here adds no flow in this frame.
                if (bBlowsMatches)
                    m_pHero->BlowMatch();
                else
                    fFlow += m_pHero->GetCurrentMatchSanityFlow();
            }

            if (m_pHero->CanUseInputs())
            {
                // With sanity 50, darkness -20, light 5 and a delta of 0.1, the result is 50 - 15
                // * 0.1 = 48.5. It is held between 0 and the maximum.
                float const fSanity = m_fSanity + fFlow * rSceneTime.m_fDelta;
                m_fSanity = fSanity <= 0.0f ? 0.0f : fSanity >= m_fMaxSanity ? m_fMaxSanity : fSanity;
                m_fLastSanityFlow = fFlow;
            }

            if (fGhostRatio < m_fRatioLimit)
                m_fRatioLimit = fGhostRatio;
            if (fZoneLimit < m_fRatioLimit)
                m_fRatioLimit = fZoneLimit;
            // No maximum to divide by: calm.
            float const fSanityRatio = m_fMaxSanity > 0.0f ? m_fSanity / m_fMaxSanity : 1.0f;
            // Sanity 60 of 100 with a ghost ratio of 0.4 aims at 0.4: a near ghost is felt before
            // sanity has dropped.
            float const fTarget = fSanityRatio < m_fRatioLimit ? fSanityRatio : m_fRatioLimit;
            if (m_pGameSettings)
                m_fFeedbackRatio = xSmoothFloat(m_fFeedbackRatio, fTarget, step.m_fDelta,
                                                m_pGameSettings->GetSanityRatioIncreaseSpeed(),
                                                m_pGameSettings->GetSanityRatioDecreaseSpeed());
            else
                m_fFeedbackRatio = fTarget;

            if (!xKmSku::IsTablet() && m_pGameSettings && m_pHero->GetDetailsCameraLockCount() == 0 &&
                m_pHero->GetJournalInputLockCount() == 0 && m_pHero->GetTextPanelLockCount() == 0)
                fMagnitude = m_pGameSettings->GetPadVibrationMagnitude(m_fFeedbackRatio);
            _UpdateGroundZone();
        }
    }
    m_fSanityPadMagnitude = fMagnitude;
    if (!m_bDisplayOnly)
        rPad.SetVibration(fRequestedVibration > fMagnitude ? fRequestedVibration : fMagnitude);
}
