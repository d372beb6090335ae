// The game scene's registers and the questions other objects ask it.
#include "Game/Scene/xKmGameScene.h"

#include "Common/Input/xInputModule.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmHighlightManager.h"
#include "Game/Render/xKmRenderLayers.h"
#include "Game/Render/xKmViewRenderCuller.h"

#include <cmath>
#include <limits>

// Prepares what the objects need, starts them through the base class, then sets up what depends on
// them: the hero's place, the sanity sound and the streamer callbacks. A display-only scene skips
// the notification, highlights, options and outline. GameStop undoes these steps.
void xCKmGameScene::GameStart()
{
    GrabMasterLevelChangingCallbacks().AddCopy(
        xCMasterLevelCallback(this, &xCKmGameScene::_OnMasterLevelChanging));
    GrabMasterLevelChangedCallbacks().AddCopy(xCMasterLevelCallback(this, &xCKmGameScene::_OnMasterLevelChanged));
    xCKmGame* const pGame = dynamic_cast<xCKmGame*>(GetGame());
    if (!m_bDisplayOnly)
    {
        // The notification's layout and the text background live with the scene.
        g_oKmCollectibleNotification.Load();
        g_oKmTextBgTexture.Load();
        // A start without a stop in between would otherwise leak the former manager; deleting null
        // is harmless.
        delete m_pHighlightManager;
        m_pHighlightManager = new xCKmHighlightManager();
        if (pGame)
        {
            pGame->GetOptions().ApplyAll();
            m_oOutlineBlit.GameStart(*pGame);
            pGame->SetShadowLayerUserData(this);
        }
    }
    // The fade window is there, faded in, before any object starts.
    _CreateFadeWindow();
    xCGameScene::GameStart();
    // The teleport comes after the base start, when the level's objects have started and may have
    // registered the hero.
    TeleportHeroToSpawnPoint();
    m_pCurrentAmbientInstance = nullptr;
    m_pCurrentAmbientEvent = nullptr;
    // A new game plays the threat of whatever zone the hero meets first.
    m_pThreatEvent = nullptr;
    // This covers settings registered before or during the start. Settings that come later start
    // the sound themselves in RegisterGameSettings.
    if (m_bSanityAmbientEnabled && m_pGameSettings)
        _StartSanityAmbientSound();
    ResetSanityFeedback();
    // The two calls are kept in members because GameStop hands the same ones back to the streamer
    // to remove them.
    m_oLevelLoadedCall = xCGameStreamer::xTLevelCall(this, &xCKmGameScene::_OnLevelLoaded);
    m_oLevelUnloadingCall = xCGameStreamer::xTLevelCall(this, &xCKmGameScene::_OnLevelUnloading);
    GrabStreamer().AddLevelAddedCallback(m_oLevelLoadedCall);
    GrabStreamer().AddLevelRemovingCallback(m_oLevelUnloadingCall);
    m_pRunningHint = nullptr;
}

// Deletes the view culler after taking it off the scene, glow and no-effect layers. It may be
// called repeatedly: GameStop, GameClearing and GameAssigned all use it, and with no culler it
// returns at once.
void xCKmGameScene::_DeleteViewCuller()
{
    if (!m_pViewCuller)
        return;
    // The layers forget it before it goes, so a later deletion finds nothing.
    if (xCKmGame* const pGame = dynamic_cast<xCKmGame*>(GetGame()))
        for (xCViewRenderLayer* pLayer : {pGame->GetSceneLayer(), static_cast<xCViewRenderLayer*>(pGame->GetGlowLayer()),
                                          pGame->GetNoFxLayer()})
            if (pLayer)
                pLayer->SetCuller(nullptr);
    delete m_pViewCuller;
    m_pViewCuller = nullptr;
}

// Gives the game's three layers a new culler built on this scene. The former one is removed first,
// so no layer is left pointing at a deleted culler.
void xCKmGameScene::GameAssigned()
{
    if (m_bDisplayOnly)
        return;
    _DeleteViewCuller();
    m_pViewCuller = new xCKmViewRenderCuller(*this);
    if (xCKmGame* const pGame = dynamic_cast<xCKmGame*>(GetGame()))
        for (xCViewRenderLayer* pLayer : {pGame->GetSceneLayer(), static_cast<xCViewRenderLayer*>(pGame->GetGlowLayer()),
                                          pGame->GetNoFxLayer()})
            if (pLayer)
                pLayer->SetCuller(m_pViewCuller);
}

void xCKmGameScene::GameClearing() { _DeleteViewCuller(); }

// Undoes GameStart. It copes with steps that never ran: callbacks are looked up before removal,
// deleting a null manager does nothing, and the culler may already be gone.
void xCKmGameScene::GameStop()
{
    xCTVector<xCMasterLevelCallback>& rChanging = GrabMasterLevelChangingCallbacks();
    // Find is given a freshly built call, so it matches by object and method. xCt::uMax means not
    // found.
    unsigned const uCall = rChanging.Find(xCMasterLevelCallback(this, &xCKmGameScene::_OnMasterLevelChanging));
    if (uCall != xCt::uMax)
        rChanging.Remove(uCall);
    xCTVector<xCMasterLevelCallback>& rChanged = GrabMasterLevelChangedCallbacks();
    unsigned const uChanged = rChanged.Find(xCMasterLevelCallback(this, &xCKmGameScene::_OnMasterLevelChanged));
    if (uChanged != xCt::uMax)
        rChanged.Remove(uChanged);
    if (!m_bDisplayOnly)
    {
        // Every highlight leaves its object before the manager goes.
        delete m_pHighlightManager;
        m_pHighlightManager = nullptr;
        xCInputModule::GrabFirstPadState().SetVibration(0.0f);
        g_oKmCollectibleNotification.Unload();
        g_oKmTextBgTexture.Unload();
    }
    // The base class stops the objects while the fade window, the culler and the streamer
    // callbacks still exist; these are taken down afterwards.
    xCGameScene::GameStop();
    _StopSanityAmbientSound(true);
    _DestroyFadeWindow();
    RemoveAllDisplays();
    if (m_pCurrentAmbientInstance && m_pCurrentAmbientInstance->HasEvent())
        m_pCurrentAmbientInstance->Stop(true);
    m_oSaveSoundInstance.TryStop(true);
    xCKmGame* const pGame = dynamic_cast<xCKmGame*>(GetGame());
    if (!m_bDisplayOnly)
    {
        m_oOutlineBlit.GameStop();
        // The outline mask is put back to plain white, so the post effects no longer use the one
        // from this scene.
        if (pGame && pGame->Ui_GetEnablePostFx())
            if (xIRenderModule const* const pModule = xIRenderModule::GetInstance())
                pGame->SetPostFxOutlineMask(pModule->GetWhiteTexture());
        if (xCFModModule* const pFMod = dynamic_cast<xCFModModule*>(xIAudioModule::GetInstance()))
            pFMod->SetGlobalReverbOff();
        _DeleteViewCuller();
    }
    // Values that belong to the played level are reset, so a later start does not inherit a ground
    // zone, a pending autosave or save tokens.
    m_pCurrentGroundZone = nullptr;
    m_fAutoSaveCountdown = c_fNoAutoSave;
    m_iSaveTokens = 0;
    GrabStreamer().RemoveLevelAddedCallback(m_oLevelLoadedCall);
    GrabStreamer().RemoveLevelRemovingCallback(m_oLevelUnloadingCall);
}

void xCKmGameScene::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameScene::GameCheck(kind, report);
    // The missing settings are reported only after the start, since objects may register them
    // while starting.
    if (kind == xSGameCheck::ePostStart && !m_pGameSettings)
        report.AddEntry(xSGameReportLevel::eError, "No KM game setting found in scene"_xs, 0u,
                        static_cast<void const*>(this));
}

// Replaces the hero and tells the listeners in two rounds, first that the former left and then
// that the new one came. m_pHero already holds the new hero in both rounds. Passing null is
// allowed, and the second round then gets null twice.
void xCKmGameScene::SetHero(xIKmSceneHero* hero)
{
    xIKmSceneHero* const pFormer = m_pHero;
    // With no hero, both sanity values are -1. A new hero starts with full sanity, the maximum
    // being read from him once, here.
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
    unsigned const uAt = m_voHeroChangeListeners.Find(call);
    if (uAt < m_voHeroChangeListeners.GetCount())
        m_voHeroChangeListeners.Remove(uAt);
}

void xCKmGameScene::SetInventory(xIKmSceneInventory* inventory)
{
    // The first inventory stays until null is passed; a second one offered meanwhile is ignored.
    if (!m_pInventory || !inventory)
        m_pInventory = inventory;
}

void xCKmGameScene::RegisterGameSettings(xIKmSceneGameSettings& settings)
{
    m_pGameSettings = &settings;
    // Before the start nothing plays yet; GameStart starts the sound then.
    if (IsStarted() && m_bSanityAmbientEnabled)
        _StartSanityAmbientSound();
}

void xCKmGameScene::UnregisterGameSettings(xIKmSceneGameSettings& settings)
{
    // Settings that were already replaced may unregister late, and must not take the current ones
    // away.
    if (m_pGameSettings != &settings)
        return;
    // The sound is stopped while the settings are still registered.
    _StopSanityAmbientSound(true);
    m_pGameSettings = nullptr;
}

void xCKmGameScene::UnregisterGroundZone(xIKmSceneGroundZone& zone)
{
    m_oGroundZones.Remove(zone);
    // The current zone is a bare pointer that PlayHeroFootStep reads between updates, so it must
    // not outlive the zone's registration.
    if (m_pCurrentGroundZone == &zone)
        m_pCurrentGroundZone = nullptr;
}

void xCKmGameScene::RegisterDarkZone(xIKmSceneDarkZone& zone)
{
    unsigned const uType = zone.GetDangerType();
    // The type indexes m_aoDarkZones, so a value out of range is logged and the zone stays out of
    // every list.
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
    // The worst zone is kept from one update to the next, so it is dropped together with the
    // registration.
    if (m_pWorstDarkZone == &zone)
        m_pWorstDarkZone = nullptr;
}

xCTKmSceneList<xIKmSceneDarkZone> const& xCKmGameScene::GetDarkZones(unsigned type) const
{
    // A type out of range gives the list of type 0 rather than reading past the array.
    return m_aoDarkZones[type < xSKmDarkZoneType::eCount ? type : 0u];
}

bool xCKmGameScene::GetSanityFrozen() const { return m_pHero && !m_pHero->CanUseInputs(); }

void xCKmGameScene::InstantGameOver()
{
    if (m_pHero)
        m_pHero->InstantGameOver();
}

bool xCKmGameScene::GetAllowOpenJournal() const
{
    // The journal may open with no hero, with a hero who has his inputs, or while the details
    // camera holds its lock even though inputs are off.
    return !m_pHero || m_pHero->CanUseInputs() || m_pHero->GetDetailsCameraLockCount() != 0;
}

// Rebuilds the cached boxes of all light zones in list order. The change count of the list is
// stored with them to tell later whether they are stale, and the gathering number changes so that
// masks built on the former order are refused.
std::vector<xCKmGameScene::xSLightZoneBound> const& xCKmGameScene::_GatherLightZoneBounds() const
{
    m_uLightZoneListChanges = m_oLightZones.GetChangeCount();
    // Never 0, which no walker's memory holds once it was filled.
    m_uLightZoneGathering = m_uLightZoneGathering + 1 ? m_uLightZoneGathering + 1 : 1;
    m_vLightZoneBounds.clear();
    float const fEndless = std::numeric_limits<float>::infinity();
    for (xIKmSceneLightZone const* pZone = m_oLightZones.GetFirst(); pZone; pZone = pZone->GetNextInScene())
    {
        // A zone that gives neither box nor sphere keeps an endless box, so the quick test never
        // rules it out and its own test decides.
        xSLightZoneBound oBound{pZone, xCBox3(xCVec3(-fEndless, -fEndless, -fEndless),
                                              xCVec3(fEndless, fEndless, fEndless))};
        xCBox3 oBox;
        xCVec3 vCenter;
        // A box is preferred; else a sphere is turned into the box around it. Centre (10, 0, 5)
        // with radius 2 gives (8, -2, 3) to (12, 2, 7). A negative radius means there is no
        // sphere.
        if (pZone->GetBoundingBox(oBox))
            oBound.m_b3Box = oBox;
        else if (float const fRadius = pZone->GetBoundingSphere(vCenter); fRadius >= 0.0f)
            oBound.m_b3Box = xCBox3(vCenter - xCVec3(fRadius, fRadius, fRadius), vCenter + xCVec3(fRadius, fRadius, fRadius));
        m_vLightZoneBounds.push_back(oBound);
    }
    m_bLightZoneBoundsValid = true;
    return m_vLightZoneBounds;
}

// Returns the cached boxes, rebuilt only when one of the lists by danger type has changed since
// they were gathered.
std::vector<xCKmGameScene::xSDarkZoneBound> const& xCKmGameScene::GetDarkZoneBounds() const
{
    bool bValid = m_bDarkZoneBoundsValid;
    for (unsigned uType = 0; uType < xSKmDarkZoneType::eCount; ++uType)
        bValid = bValid && m_auDarkZoneListChanges[uType] == m_aoDarkZones[uType].GetChangeCount();
    if (bValid)
        return m_vDarkZoneBounds;
    for (unsigned uType = 0; uType < xSKmDarkZoneType::eCount; ++uType)
        m_auDarkZoneListChanges[uType] = m_aoDarkZones[uType].GetChangeCount();
    m_vDarkZoneBounds.clear();
    // The order counts: _ComputeWorstDarkZone keeps the first of equal flows, so a death zone wins
    // over a warning zone, and that one over a detection zone.
    for (unsigned uType : {xSKmDarkZoneType::eDeath, xSKmDarkZoneType::eWarn, xSKmDarkZoneType::eDetect})
        for (xIKmSceneDarkZone* pZone = m_aoDarkZones[uType].GetFirst(); pZone; pZone = pZone->GetNextInScene())
        {
            float const fEndless = std::numeric_limits<float>::infinity();
            xSDarkZoneBound oBound{pZone, xCBox3(xCVec3(-fEndless, -fEndless, -fEndless),
                                                 xCVec3(fEndless, fEndless, fEndless))};
            xCBox3 oBox;
            if (pZone->GetBoundingBox(oBox))
                oBound.m_b3Box = oBox;
            m_vDarkZoneBounds.push_back(oBound);
        }
    m_bDarkZoneBoundsValid = true;
    return m_vDarkZoneBounds;
}

bool xCKmGameScene::IsPositionInAnyLightZone(xCVec3 const& position) const
{
    for (xSLightZoneBound const& rBound : GetLightZoneBounds())
        if (rBound.MayReach(position, 0.0f) && rBound.m_pZone->IsActive() && rBound.m_pZone->ContainsPosition(position))
            return true;
    return false;
}

namespace
{
bool _xWithinSlack(xSKmLightZoneNear const& near, xCVec3 const& position)
{
    float const fSlack = xSKmLightZoneNear::c_fSlack;
    xCVec3 const d = position - near.m_v3Center;
    // Not a number is never within.
    return std::fabs(d.m_fX) <= fSlack && std::fabs(d.m_fY) <= fSlack && std::fabs(d.m_fZ) <= fSlack;
}
} // namespace

// Returns a mask with bit i set when zone i may reach the position within the margin. The caller's
// memory is reused while the scene and gathering are the same, the margin is no larger and the
// point is still within the slack of the remembered centre.
unsigned long long xCKmGameScene::_GatherLightZonesNear(xCVec3 const& position, float margin,
                                                        xSKmLightZoneNear& near) const
{
    // Fetched first, because this may regather the zones and change the gathering number compared
    // below.
    std::vector<xSLightZoneBound> const& vBounds = GetLightZoneBounds();
    // More than 64 zones do not fit in the mask. All bits set tells the caller to walk every zone,
    // which also gives the right answer when exactly 64 zones are all near.
    if (vBounds.size() > 64)
        return ~0ull;
    if (near.m_uGathering == m_uLightZoneGathering && near.m_pScene == this && margin <= near.m_fMargin &&
        _xWithinSlack(near, position))
        return near.m_uZones;
    near.m_pScene = this;
    near.m_v3Center = position;
    near.m_fMargin = margin;
    near.m_uGathering = m_uLightZoneGathering;
    near.m_uZones = 0;
    // A little more than the slack, for the rounding of the tests.
    float const fReach = margin + xSKmLightZoneNear::c_fSlack * 1.001f + 1e-3f;
    for (std::size_t i = 0; i < vBounds.size(); ++i)
        if (vBounds[i].MayReach(position, fReach))
            near.m_uZones |= 1ull << i;
    return near.m_uZones;
}

bool xCKmGameScene::IsPositionInAnyLightZone(xCVec3 const& position, xSKmLightZoneNear& near) const
{
    unsigned long long const uNear = _GetLightZonesNear(position, 0.0f, near);
    std::vector<xSLightZoneBound> const& vBounds = m_vLightZoneBounds;
    if (uNear == ~0ull)
        return IsPositionInAnyLightZone(position);
    // Takes the set bits from the lowest up; u &= u - 1 clears the one just done. A mask of binary
    // 10100 visits zones 2 and 4.
    for (unsigned long long u = uNear; u; u &= u - 1)
        if (xSLightZoneBound const& rBound = vBounds[unsigned(__builtin_ctzll(u))];
            rBound.MayReach(position, 0.0f) && rBound.m_pZone->IsActive() && rBound.m_pZone->ContainsPosition(position))
            return true;
    return false;
}

// Pushes the position out of the repelling zones in list order, each push starting from the result
// of the last. It gives what the overload without memory gives, but tests only the near zones as
// long as the mask holds.
xCVec3 xCKmGameScene::RepelPositionFromLightZones(xCVec3 const& position, float margin, float time,
                                                  xSKmLightZoneNear& near) const
{
    unsigned long long const uNear = _GetLightZonesNear(position, margin, near);
    std::vector<xSLightZoneBound> const& vBounds = m_vLightZoneBounds;
    xCVec3 vPosition = position;
    // The index where the plain walk at the end begins: 0 without a usable mask, the zone count
    // when the mask was enough, or the zone after the push that left the slack.
    std::size_t uFrom = 0;
    if (uNear != ~0ull)
    {
        uFrom = vBounds.size();
        for (unsigned long long u = uNear; u; u &= u - 1)
        {
            unsigned const i = unsigned(__builtin_ctzll(u));
            xSLightZoneBound const& rBound = vBounds[i];
            if (!rBound.MayReach(vPosition, margin) || !rBound.m_pZone->GetRepelActive(time))
                continue;
            vPosition = rBound.m_pZone->RepelPosition(vPosition, margin);
            // Pushed beyond the slack, the point may come near any later zone.
            if (!_xWithinSlack(near, vPosition))
            {
                // The plain walk takes over from the next zone. If bits 2 and 5 are set and zone 2
                // pushes the point too far, zones 3, 4, 5 and on are all tested. Earlier zones are
                // not tested again, as in the other overload.
                uFrom = i + 1;
                break;
            }
        }
    }
    for (std::size_t i = uFrom; i < vBounds.size(); ++i)
        if (xSLightZoneBound const& rBound = vBounds[i];
            rBound.MayReach(vPosition, margin) && rBound.m_pZone->GetRepelActive(time))
            vPosition = rBound.m_pZone->RepelPosition(vPosition, margin);
    return vPosition;
}

xCVec3 xCKmGameScene::RepelPositionFromLightZones(xCVec3 const& position, float margin) const
{
    float const fTime = GetGameTime().m_fTotal;
    xCVec3 vPosition = position;
    // Zones are applied one after another to the moving point, so their order can change the
    // result.
    for (xSLightZoneBound const& rBound : GetLightZoneBounds())
        if (rBound.MayReach(vPosition, margin) && rBound.m_pZone->GetRepelActive(fTime))
            vPosition = rBound.m_pZone->RepelPosition(vPosition, margin);
    return vPosition;
}
