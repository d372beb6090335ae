// The game scene's frame: the sanity rule that turns darkness, light,
// matches and ghosts into the hero's sanity and the one feedback ratio.
#include "Game/Scene/xKmGameScene.h"

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Game/App/xKmInputs.h"
#include "Game/Scene/xKmHighlightManager.h"
#include "Game/Settings/xKmSku.h"

#include <cmath>

namespace
{
constexpr char c_szTag[] = "xKmGameScene";
// Stands for no ghost at all. It is the largest finite float, so any real ratio compares below it
// and it never lowers the ratio limit of 1.
constexpr float c_fNoRatio = 3.4028235e38f;
} // namespace

char const* xSKmDeathCause::GetLabel(EType cause)
{
    switch (cause)
    {
    case eGhostStrike: return "ghost strike";
    case eHands: return "hands";
    case eDarkness: return "darkness";
    case eLevelCall: return "level call";
    case eNone: break;
    }
    return "none";
}

// The cause is noted before sanity is set to zero, because _NoteDeathCause records one only while
// sanity is above zero. The name may be null.
void xCKmGameScene::KillHero(xSKmDeathCause::EType cause, char const* by)
{
    _NoteDeathCause(cause, by);
    m_fSanity = 0.0f;
}

void xCKmGameScene::_NoteDeathCause(xSKmDeathCause::EType cause, char const* by)
{
    // Sanity already gone: the first cause stands.
    if (!(m_fSanity > 0.0f) || !m_pHero)
        return;
    m_eDeathCause = cause;
    m_sDeathCauseBy = by ? by : "";
    if (m_sDeathCauseBy.IsEmpty())
        xLog(xSLogLevel::Info, c_szTag, "the hero's sanity was taken by %s", xSKmDeathCause::GetLabel(cause));
    else
        xLog(xSLogLevel::Info, c_szTag, "the hero's sanity was taken by %s (%s)", xSKmDeathCause::GetLabel(cause),
             m_sDeathCauseBy.Sz());
}

// Back to the calm state: no limit, a full ratio and no light. Sanity itself is not touched.
void xCKmGameScene::ResetSanityFeedback()
{
    m_fRatioLimit = 1.0f;
    m_fFeedbackRatio = 1.0f;
    m_bHeroInLight = false;
}

// Finds the zone holding the position that drains fastest. Both out parameters are optional and
// gather over all zones that hold the point, not just the worst: whether any blows matches, and
// the lowest ratio limit.
xIKmSceneDarkZone* xCKmGameScene::_ComputeWorstDarkZone(xCVec3 const& position, bool* blowsMatches, float* limit) const
{
    xIKmSceneDarkZone* pWorst = nullptr;
    // Starting at 0 with a strict comparison, only a draining zone can be the worst. Flows of 0.1,
    // -0.2 and -0.5 pick the last; if none is below 0 the result is null, though the limit and the
    // match flag still count.
    float fWorstFlow = 0.0f;
    float fLimit = 1.0f;
    bool bBlows = false;
    for (xSDarkZoneBound const& rBound : GetDarkZoneBounds())
        if (xIKmSceneDarkZone* const pZone = rBound.m_pZone; rBound.MayHold(position))
        {
            if (!pZone->CurrentContainsPoint(position))
                continue;
            bBlows = bBlows || pZone->GetBlowsMatches();
            float fFlow = pZone->GetSanityFlow();
            float fZoneLimit = pZone->GetSanityRatioLimitator();
            // Level data: a value that is not finite counts as no flow and no limit.
            if (!std::isfinite(fFlow) || !std::isfinite(fZoneLimit))
            {
                // Logged once per scene object, since this runs each frame and would otherwise
                // fill the log.
                if (!m_bBadDataLogged)
                    xLogText(xSLogLevel::Error, c_szTag, "a dark zone's flow or limit is not finite: 0 and 1 are used");
                m_bBadDataLogged = true;
                fFlow = std::isfinite(fFlow) ? fFlow : 0.0f;
                fZoneLimit = std::isfinite(fZoneLimit) ? fZoneLimit : 1.0f;
            }
            if (fFlow < fWorstFlow)
            {
                fWorstFlow = fFlow;
                pWorst = pZone;
            }
            if (fZoneLimit < fLimit)
                fLimit = fZoneLimit;
        }
    if (blowsMatches)
        *blowsMatches = bBlows;
    if (limit)
        *limit = fLimit;
    return pWorst;
}

// Returns the ghost with the lowest distance ratio to the hero and puts that ratio in the
// parameter. With no hero, no ghost or a hero in the light, the result is null and the ratio is
// c_fNoRatio.
xIKmSceneGhost* xCKmGameScene::_ComputeWorstGhostForHero(float& ratio) const
{
    ratio = c_fNoRatio;
    if (!m_pHero || m_bHeroInLight)
        return nullptr;
    xCVec3 const vPosition = m_pHero->GetScenePosition();
    xIKmSceneGhost* pWorst = nullptr;
    for (xIKmSceneGhost* pGhost = m_oGhosts.GetFirst(); pGhost; pGhost = pGhost->GetNextInScene())
    {
        float const fRatio = pGhost->ComputeFeedbackDistanceRatio(vPosition);
        if (fRatio < ratio)
        {
            ratio = fRatio;
            pWorst = pGhost;
        }
    }
    return pWorst;
}

// Adds up the flow of every active light zone holding the position, so overlapping lights help
// together, unlike dark zones, where only the worst one drains.
float xCKmGameScene::_ComputeLightZonesSanityFlowSum(xCVec3 const& position) const
{
    float fSum = 0.0f;
    for (xSLightZoneBound const& rBound : GetLightZoneBounds())
        if (xIKmSceneLightZone const* const pZone = rBound.m_pZone;
            rBound.MayReach(position, 0.0f) && pZone->IsActive() && pZone->ContainsPosition(position))
        {
            float const fFlow = pZone->GetSanityFlow();
            fSum += std::isfinite(fFlow) ? fFlow : 0.0f;
        }
    return fSum;
}

// Picks the zone of highest priority under the hero; between equal priorities the first in the
// list stays.
void xCKmGameScene::_UpdateGroundZone()
{
    m_pCurrentGroundZone = nullptr;
    if (!m_pHero)
        return;
    xCVec3 const vPosition = m_pHero->GetScenePosition();
    for (xIKmSceneGroundZone* pZone = m_oGroundZones.GetFirst(); pZone; pZone = pZone->GetNextInScene())
        if (pZone->ContainsPoint(vPosition) &&
            (!m_pCurrentGroundZone || pZone->GetPriority() > m_pCurrentGroundZone->GetPriority()))
            m_pCurrentGroundZone = pZone;
}

// Runs the sanity rule for one frame and returns the pad vibration it wants. Sanity moves with
// scene time, while the feedback ratio is smoothed with the update step.
float xCKmGameScene::_UpdateSanity(xSTime const& sceneTime, xSTime const& step)
{
    float fMagnitude = 0.0f;
    m_fRatioLimit = 1.0f;
    if (!m_pHero || m_pHero->IsDead() || m_pHero->GetStashCount() >= 1)
    {
        // A dead or stashed hero is outside the rule: no zone, no light and no vibration. His
        // sanity and the feedback ratio keep their last values.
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
        if (!std::isfinite(fFlow))
            fFlow = 0.0f;

        float fGhostRatio = c_fNoRatio;
        // This runs before m_bHeroInLight is set below, so the ghost test uses the light state of
        // the former update. Only the ratio is needed here, not the ghost.
        _ComputeWorstGhostForHero(fGhostRatio);

        float const fLight = _ComputeLightZonesSanityFlowSum(vPosition);
        m_bHeroInLight = fLight > 0.0f;
        fFlow += fLight;

        // A burning match adds its own flow, unless a zone holding the hero blows matches; it is
        // then put out and adds nothing in this frame.
        if (m_pHero->IsMatchBurning(sceneTime.m_fTotal))
        {
            if (bBlowsMatches)
                m_pHero->BlowMatch();
            else
                fFlow += m_pHero->GetCurrentMatchSanityFlow();
        }

        // While inputs are locked sanity stands still, and so does the last flow that the sounds
        // and highlights read.
        if (m_pHero->CanUseInputs())
        {
            // For example, sanity 50 with a dark flow of -5 and a light flow of 8 over 0.5 gives
            // 50 + 3 * 0.5 = 51.5, then kept between 0 and the maximum.
            float const fSanity = m_fSanity + fFlow * sceneTime.m_fDelta;
            if (fSanity <= 0.0f)
            {
                auto const* const pZone = dynamic_cast<xCGameObject const*>(m_pWorstDarkZone);
                // Noted before m_fSanity is written, while the old value is still above zero; on
                // later frames at zero the call does nothing. With no worst zone the cast gives
                // null and the cause has no name.
                _NoteDeathCause(xSKmDeathCause::eDarkness, pZone ? pZone->GetGoName().Sz() : nullptr);
            }
            m_fSanity = fSanity <= 0.0f ? 0.0f : fSanity >= m_fMaxSanity ? m_fMaxSanity : fSanity;
            m_fLastSanityFlow = fFlow;
        }

        if (fGhostRatio < m_fRatioLimit)
            m_fRatioLimit = fGhostRatio;
        if (fZoneLimit < m_fRatioLimit)
            m_fRatioLimit = fZoneLimit;
        // No maximum to divide by: calm.
        float const fSanityRatio = m_fMaxSanity > 0.0f ? m_fSanity / m_fMaxSanity : 1.0f;
        // The lowest of sanity, ghost and zone limit wins. Sanity 30 of 100 gives 0.3; with a
        // ghost at 0.5 and a zone limit of 0.2 the target is 0.2, so feedback can be strong while
        // sanity is still high.
        float const fTarget = fSanityRatio < m_fRatioLimit ? fSanityRatio : m_fRatioLimit;
        // Rising and falling have their own speeds from the settings; without settings the ratio
        // jumps to the target.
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
        if (m_pGameSettings)
        {
            if (m_pWorstDarkZone && m_pWorstDarkZone->HasResolvedSettings() &&
                m_pWorstDarkZone->GetHeroThreatSound())
                _SetCurrentHeroThreatFModEvent(*m_pWorstDarkZone, m_pWorstDarkZone->GetCurrentPosition());
            else if (m_pThreatEvent)
                _EndThreatInstance(false);
        }
    }
    return fMagnitude;
}

// Runs one frame in a fixed order: highlights, the objects through the base class, then the sanity
// rule and its sounds, and the pad vibration last. While paused, the state, play time and sanity
// stand still, but the ambient sound and the save are still updated.
void xCKmGameScene::GameUpdate(xSTime const& step)
{
    xCInputPadState& rPad = xCInputModule::GrabFirstPadState();
    if (!m_bDisplayOnly)
    {
        if (m_pHighlightManager)
        {
            // Highlights fade with the hand light while sanity drains in the dark.
            float fFactor = 1.0f;
            // Sanity is computed later in the frame, so the flow and the light state read here are
            // those of the last update.
            if (m_fLastSanityFlow < 0.0f && !m_bHeroInLight && m_pHero)
                fFactor = m_pHero->GetHandLightIntensity();
            m_pHighlightManager->Update(step, fFactor);
        }
        // Cleared before the objects update, so the value read after it is what they asked for in
        // this frame.
        rPad.SetVibration(0.0f);
    }
    xCGameScene::GameUpdate(step);
    // A change asked during the update is applied in this frame too.
    if (!GetPendingMasterLevel().IsEmpty())
    {
        // The second pass gets a tiny time step and the same total, so it carries out the change
        // while the scene hardly advances.
        xSTime oSecond;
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
        fMagnitude = _UpdateSanity(rSceneTime, step);
        _UpdateSlides(step);
        // The same condition as GetAllowOpenJournal; the two must be changed together.
        if ((!m_pHero || m_pHero->CanUseInputs() || m_pHero->GetDetailsCameraLockCount() != 0) &&
            xKmGetKeyAction(xSKmKeyActions::eJournal).GetJustStroke())
            ShowMainJournal();
    }
    _UpdateSanityAmbientSound();
    _UpdateCurrentSave(step);
    m_fSanityPadMagnitude = fMagnitude;
    // The stronger one wins and they are not added: 0.4 asked by an object and 0.7 from sanity
    // give 0.7.
    if (!m_bDisplayOnly)
        rPad.SetVibration(fRequestedVibration > fMagnitude ? fRequestedVibration : fMagnitude);
}

// The parameters are released before the instance they were bound to is stopped. m_pThreatEvent is
// not cleared here.
void xCKmGameScene::_EndThreatInstance(bool immediate)
{
    for (xCFModCodeDrivenEventParameterInstance& rParam : m_aoThreatParams)
        rParam.TryTerminate();
    m_oThreatInstance.TryStop(immediate);
}

// Switches the threat sound to the one of this zone. If its event is already recorded the call
// returns at once, so moving between zones that share an event does not restart it.
void xCKmGameScene::_SetCurrentHeroThreatFModEvent(xIKmSceneDarkZone const& zone, xCVec3 const& position)
{
    xCFModEvent const* const pEvent = zone.GetHeroThreatSound();
    if (!pEvent || pEvent == m_pThreatEvent || !m_pGameSettings)
        return;
    if (m_pThreatEvent && m_oThreatInstance.HasEvent())
        _EndThreatInstance(false);
    if (pEvent->Get3dInstance(m_oThreatInstance) && m_oThreatInstance.HasEvent())
    {
        xCTStr<char> const asNames[3] = {m_pGameSettings->GetHeroThreatZoneDangerParamName(),
                                         m_pGameSettings->GetSanityFlowSoundEventParamName(),
                                         m_pGameSettings->GetSanityAmountSoundEventParamName()};
        float const fAmount = m_pGameSettings->GetInvertSanityParam() ? 1.0f - m_fFeedbackRatio : m_fFeedbackRatio;
        // Same order as the names above: danger, flow, amount. With the inverted setting, a
        // feedback ratio of 0.3 is sent as 0.7. The values are applied before Start, so the sound
        // begins with them.
        float const afValues[3] = {zone.GetHeroThreatDanger(), m_fLastSanityFlow, fAmount};
        for (unsigned u = 0; u < 3; ++u)
            if (m_aoThreatParams[u].Initialize(m_oThreatInstance, asNames[u]))
                m_aoThreatParams[u].TryApplyValue(afValues[u]);
        m_oThreatInstance.m_oFinishedCall =
            xCFModEventInstance::xTFinishedCall(this, &xCKmGameScene::_HeroThreatFModEventFinished);
        m_oThreatInstance.Start(position);
    }
    // Recorded even when no instance could be made, so a failing event is not tried again on every
    // frame.
    m_pThreatEvent = pEvent;
}

void xCKmGameScene::StopHeroThreatEvent(bool immediate)
{
    if (m_pThreatEvent)
        _EndThreatInstance(immediate);
}

void xCKmGameScene::UnregisterDarkZoneSettings(xCFModEvent const* heroThreatSound)
{
    // The event stays recorded: the same settings coming back start no new sound.
    if (heroThreatSound && heroThreatSound == m_pThreatEvent)
        _EndThreatInstance(true);
}

void xCKmGameScene::_StartSanityAmbientSound()
{
    xCFModEvent const* const pEvent = m_pGameSettings ? m_pGameSettings->GetSanityAmbientSoundEvent() : nullptr;
    if (!pEvent || !pEvent->Get2dInstance(m_oSanityAmbientInstance) || !m_oSanityAmbientInstance.HasEvent())
        return;
    // The order danger, flow, amount is fixed: _UpdateSanityAmbientSound writes to the parameters
    // by these indices.
    xCTStr<char> const asNames[3] = {m_pGameSettings->GetSanityZoneDangerParamName(),
                                     m_pGameSettings->GetSanityFlowSoundEventParamName(),
                                     m_pGameSettings->GetSanityAmountSoundEventParamName()};
    for (unsigned u = 0; u < 3; ++u)
    {
        // A restart may find parameters bound to the former instance, so they are released before
        // being bound again.
        m_aoSanityParams[u].TryTerminate();
        m_aoSanityParams[u].Initialize(m_oSanityAmbientInstance, asNames[u]);
    }
    // The current values are sent before Start, so the sound does not begin with its default ones.
    _UpdateSanityAmbientSound();
    m_oSanityAmbientInstance.Start();
}

void xCKmGameScene::_StopSanityAmbientSound(bool immediate)
{
    if (!m_oSanityAmbientInstance.HasEvent())
        return;
    for (xCFModCodeDrivenEventParameterInstance& rParam : m_aoSanityParams)
        rParam.TryTerminate();
    m_oSanityAmbientInstance.TryStop(immediate);
}

// Sends the three values every frame, paused or not. With no hero or a dead one the amount is the
// calm 1, or 0 when inverted, and the danger is 0.
void xCKmGameScene::_UpdateSanityAmbientSound()
{
    bool const bAlive = m_pHero && !m_pHero->IsDead();
    m_aoSanityParams[1].TryApplyValue(m_fLastSanityFlow);
    float fAmount = bAlive ? m_fFeedbackRatio : 1.0f;
    if (m_pGameSettings && m_pGameSettings->GetInvertSanityParam())
        fAmount = 1.0f - fAmount;
    m_aoSanityParams[2].TryApplyValue(fAmount);
    float const fDanger = bAlive && m_pWorstDarkZone && m_pWorstDarkZone->HasResolvedSettings()
                              ? m_pWorstDarkZone->GetHeroThreatDanger()
                              : 0.0f;
    m_aoSanityParams[0].TryApplyValue(fDanger);
}
