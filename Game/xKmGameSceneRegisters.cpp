// The game scene's registers and the questions other objects ask it.
#include "Game/xKmGameScene.h"

#include "Common/Basis/Input/xInputModule.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Game/xKmGame.h"

// Holds the scene's registers, through which level objects make themselves known, and answers
// questions from them: whether ghosts run, whether the journal may open, where light reaches. The
// registers refer to objects they do not own, so an object has to unregister before it is
// destroyed, and pointers to a current or worst zone are cleared with it. Starting applies the
// options before the base start and resets the feedback after it; stopping clears what must not
// reach the next start.
void xCKmGameScene::GameStart()
{
    xCKmGame* const pGame = dynamic_cast<xCKmGame*>(GetGame());
    if (!m_bDisplayOnly && pGame)
    {
        pGame->GetOptions().ApplyAll();
        pGame->SetShadowLayerUserData(this);
    }
    xCGameScene::GameStart();
    ResetSanityFeedback();
}

void xCKmGameScene::GameStop()
{
    // GameUpdate rewrites the vibration each frame; once it no longer runs, the last value would
    // stay on the pad.
    if (!m_bDisplayOnly)
        xCInputModule::GrabFirstPadState().SetVibration(0.0f);
    xCGameScene::GameStop();
    xCKmGame* const pGame = dynamic_cast<xCKmGame*>(GetGame());
    if (!m_bDisplayOnly && pGame && pGame->Ui_GetEnablePostFx())
        if (xIRenderModule const* const pModule = xIRenderModule::GetInstance())
            pGame->SetPostFxOutlineMask(pModule->GetWhiteTexture());
    m_pCurrentGroundZone = nullptr;
    m_fAutoSaveCountdown = c_fNoAutoSave;
    m_iSaveTokens = 0;
}

void xCKmGameScene::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameScene::GameCheck(kind, report);
    // A missing settings object is reported but does not stop the scene: GameUpdate then moves the
    // feedback ratio without smoothing and adds no sanity vibration.
    if (kind == xSGameCheck::ePostStart && !m_pGameSettings)
        report.AddEntry(xSGameReportLevel::eError, "No KM game setting found in scene"_xs, 0u,
                        static_cast<void const*>(this));
}

void xCKmGameScene::SetHero(xIKmSceneHero* hero)
{
    // Listeners are told in two rounds, after the fields have changed: going from A to B, each one
    // hears (A, null) before the first hears (null, B). A first hero still makes both rounds, the
    // first with two nulls.
    xIKmSceneHero* const pFormer = m_pHero;
    // The value -1 stands for no hero and stays when the new hero is null.
    if (m_pHero)
        m_fMaxSanity = m_fSanity = -1.0f;
    m_pHero = hero;
    if (m_pHero)
        m_fMaxSanity = m_fSanity = m_pHero->GetMaxSanity();
    // A copy: a listener may leave while it is called.
    xCTVector<xTHeroChangeCall> const voListeners = m_voHeroChangeListeners;
    for (xTHeroChangeCall const& rCall : voListeners)
        rCall(pFormer, nullptr);
    for (xTHeroChangeCall const& rCall : voListeners)
        rCall(nullptr, hero);
}

void xCKmGameScene::RemoveHeroChangeListener(xTHeroChangeCall const& call)
{
    // An unknown call gives an index outside the list and is ignored. A listener removed during
    // SetHero still gets the remaining calls, as both rounds walk the copy.
    unsigned const uAt = m_voHeroChangeListeners.Find(call);
    if (uAt < m_voHeroChangeListeners.GetCount())
        m_voHeroChangeListeners.Remove(uAt);
}

void xCKmGameScene::SetInventory(xIKmSceneInventory* inventory)
{
    // To change inventories, set null first and then the new one; a direct swap is ignored.
    if (!m_pInventory || !inventory)
        m_pInventory = inventory;
}

void xCKmGameScene::RegisterGameSettings(xIKmSceneGameSettings& settings) { m_pGameSettings = &settings; }

void xCKmGameScene::UnregisterGameSettings(xIKmSceneGameSettings& settings)
{
    // The latest settings registered win, so older ones that leave afterwards must not clear their
    // successor.
    if (m_pGameSettings == &settings)
        m_pGameSettings = nullptr;
}

void xCKmGameScene::UnregisterGroundZone(xIKmSceneGroundZone& zone)
{
    m_oGroundZones.Remove(zone);
    if (m_pCurrentGroundZone == &zone)
        m_pCurrentGroundZone = nullptr;
}

void xCKmGameScene::RegisterDarkZone(xIKmSceneDarkZone& zone)
{
    // The type is read once, here. A zone whose type changes later stays in this list and keeps
    // this list's place in the worst-zone search.
    unsigned const uType = zone.GetDangerType();
    if (uType >= xSKmDarkZoneType::eCount)
    {
        xLog(xSLogLevel::Error, "xKmGameScene", "a dark zone of danger type %u is not registered", uType);
        return;
    }
    m_aoDarkZones[uType].PushFront(zone);
}

void xCKmGameScene::UnregisterDarkZone(xIKmSceneDarkZone& zone)
{
    // The list the zone is in, not the one of its type now.
    for (xCTKmSceneList<xIKmSceneDarkZone>& rList : m_aoDarkZones)
        if (rList.Remove(zone))
            break;
    if (m_pWorstDarkZone == &zone)
        m_pWorstDarkZone = nullptr;
}

xCTKmSceneList<xIKmSceneDarkZone> const& xCKmGameScene::GetDarkZones(unsigned type) const
{
    // An unknown type gets list 0, so the returned reference is valid for any argument.
    return m_aoDarkZones[type < xSKmDarkZoneType::eCount ? type : 0u];
}

bool xCKmGameScene::GetSanityFrozen() const { return m_pHero && !m_pHero->CanUseInputs(); }

void xCKmGameScene::InstantGameOver()
{
    if (m_pHero)
        m_pHero->InstantGameOver();
}

bool xCKmGameScene::GetGhostUpdateEnabled(bool detailsCameraAllowed) const
{
    if (!m_pHero)
        return true;
    // A dead hero alone does not stop the ghosts: they run on through the death cinematic and stop
    // when it has ended.
    return m_pHero->GetJournalInputLockCount() == 0 && m_pHero->GetTextPanelLockCount() == 0 &&
           m_pHero->GetMashLockCount() == 0 && (detailsCameraAllowed || m_pHero->GetDetailsCameraLockCount() == 0) &&
           !(m_pHero->IsDead() && m_pHero->IsDeathCinematicEnded());
}

bool xCKmGameScene::GetAllowOpenJournal() const
{
    // The details camera is the exception: the journal may open under its lock even when the hero
    // cannot use inputs.
    return !m_pHero || m_pHero->CanUseInputs() || m_pHero->GetDetailsCameraLockCount() != 0;
}

bool xCKmGameScene::IsPositionInAnyLightZone(xCVec3 const& position) const
{
    for (xIKmSceneLightZone const* pZone = m_oLightZones.GetFirst(); pZone; pZone = pZone->GetNextInScene())
        if (pZone->IsActive() && pZone->ContainsPosition(position))
            return true;
    return false;
}

xCVec3 xCKmGameScene::RepelPositionFromLightZones(xCVec3 const& position, float margin) const
{
    float const fTime = GetGameTime().m_fTotal;
    xCVec3 vPosition = position;
    for (xIKmSceneLightZone const* pZone = m_oLightZones.GetFirst(); pZone; pZone = pZone->GetNextInScene())
        if (pZone->GetRepelActive(fTime))
            vPosition = pZone->RepelPosition(vPosition, margin);
    return vPosition;
}
