// The game's running scene: the engine's game scene with the physics and
// camera contexts, the level preloaded in the background and the current
// progress save, which it reads from files and applies to its levels.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/App/xKmClassTable.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/Scene/xKmMeshTileTriangleBuilder.h"
#include "Game/Render/xKmOutlineBlit.h"
#include "Game/Scene/xKmSceneMembers.h"
#include "Game/Scene/xKmStateObject.h"
#include "Game/Scene/xKmUiInfoSlide.h"

#include <cmath>
#include <vector>

class xCCameraSceneContext;
class xCDetourSceneContext;
class xCFModEvent;
class xCKmHighlightManager;
class xCKmFModEventMixGo;
class xCKmViewRenderCuller;
class xCMetaClass;
class xCTexture;
class xCUIEvent;
class xCUIPicture;
class xCUiDrawer;
class xCIntRect;
class xCFont;
class xCGameStream;
struct xSKmHighlightParams;
class xIPhysicSceneContext;

// What took the hero's sanity: a ghost's strike, the grabbing hands, a dark
// zone's drain, or a level call (the hero's or the scene's script calls).
struct xSKmDeathCause
{
    enum EType
    {
        eNone,
        eGhostStrike,
        eHands,
        eDarkness,
        eLevelCall,
    };
    // "ghost strike", "hands", "darkness", "level call"; "none".
    static char const* GetLabel(EType cause);
};

class xCKmGameScene : public xCGameScene, public xCTStateObject<xCKmGameScene, xSTime const&, 0>
{
    xMETA_CLASS(xCKmGameScene, xCGameScene, xKmClassId("xCKmGameScene"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The physics module's context, a camera context, the outline context
    // and the navigation context (whose world builds its tiles with the
    // scene's triangle builder) join the scene in that order.
    xCKmGameScene();
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    ~xCKmGameScene() override;

    // The current save, refreshed, written in the binary format.
    bool SaveCurrentState(xCTStr<char> const& path) override;

    // A reference no master level equals joins the masters (while loading);
    // an empty one takes the preloaded level out. Either is kept.
    void SetPreloadDesc(xCResourceRef const& reference);
    xCResourceRef const& GetPreloadDesc() const { return m_oPreloadDesc; }

    // "SaveProgress.xb" with a progress file just loaded by the saves manager
    // reads the manager's bytes and restarts the play time; any other name
    // (or no bytes loaded) reads the named file (binary for ".xb", any case)
    // with its play time. A record that does not read leaves the scene as it
    // was, and progress bytes that do not read are kept aside as a damaged
    // file. The flags are not used. True when the record read and its levels
    // loaded.
    bool LoadFileSave(xCTStr<char> const& name, bool applyNow, bool debugSave);
    void _KeepDamagedProgressAside();

    // The current save refreshed, the save sound played, and the save handed
    // with the profile to the saves manager (written after its delay).
    void WriteCurrentSave();
    // Starts the auto-save countdown (the game settings' delay) unless one runs.
    void WriteCurrentSaveAfterAutoSaveDelay();
    // The countdown step of the frame: writes when the countdown runs out.
    void _UpdateCurrentSave(xSTime const& time);
    void RequestCurrentSaveToken() { ++m_iSaveTokens; }
    void ReleaseCurrentSaveToken() { --m_iSaveTokens; }
    int GetSaveTokens() const { return m_iSaveTokens; }
    float GetAutoSaveCountdown() const { return m_fAutoSaveCountdown; }
    // Both loads first remove every slide. Reloads the game from the saves
    // manager's last progress bytes, the play time from 0; nothing without them.
    void LoadCurrentSave();
    // The first save parameter: whole hours and remaining minutes, "{0}:{1}".
    static void FormatSaveParam(float playTime, xCTString<char>& out);
    void ClearCurrentSave() { m_oCurrentSave.Clear(); }
    xCKmGameSave& GrabCurrentSave() { return m_oCurrentSave; }
    xCKmGameSave const& GetCurrentSave() const { return m_oCurrentSave; }

    float GetPlayTime() const { return m_fPlayTime; }
    void SetPlayTime(float seconds) { m_fPlayTime = seconds; }
    void SetIsCurrentlyLoading(bool loading) { m_bCurrentlyLoading = loading; }
    bool GetIsCurrentlyLoading() const { return m_bCurrentlyLoading; }

    xIPhysicSceneContext* GetPhysicContext() const { return m_pPhysicContext; }
    xCCameraSceneContext* GetCameraContext() const { return m_pCameraContext; }
    xCOutlineBlitSceneContext* GetOutlineContext() const { return m_pOutlineContext; }
    xCDetourSceneContext* GetNavigationContext() const { return m_pNavigationContext; }
    xCKmMeshTileTriangleBuilder& GrabTileTriangleBuilder() { return m_oTileTriangleBuilder; }

    // Unless display only, a view culler for the game's scene, glow and
    // no-effect layers; clearing (or stopping) deletes it and takes it out of them.
    void GameAssigned() override;
    void GameClearing() override;
    xCKmViewRenderCuller* GetViewCuller() const { return m_pViewCuller; }
    xCKmHighlightManager* GetHighlightManager() const { return m_pHighlightManager; }

    // With the game's highlights option on: the object through the manager;
    // every pick-up, save point and door of the scene, and the action zones
    // told to highlight themselves.
    void HighlightObject(xCGameObject& object, xSKmHighlightParams const& params);
    void HighlightAll(xSKmHighlightParams const& params);
    void ShowMainJournal();

    // The hero to the first active spawn point of the one master level, else
    // of the whole scene; nowhere found, it stays.
    void TeleportHeroToSpawnPoint();
    void _OnMasterLevelChanging(xCResourceRef const& reference);
    // The current save's state values to a level that comes, and from a
    // level that goes (which also loses its highlights).
    void _OnLevelLoaded(xCStreamedGameLevel& level);
    void _OnLevelUnloading(xCStreamedGameLevel& level);
    // Debug texts written to the path; false when the file cannot be written.
    bool DumpAllFeeds(xCTStr<char> const& path) const;
    bool DumpAllSoundCategories(xCTStr<char> const& path) const;

    // The game's resources flushed on editions short of memory, installed by the game.
    using xTFlushResources = void (*)(bool all);
    static inline xTFlushResources ms_pfFlushResources = nullptr;

    // The outline: forced white (count above 0) or black (below), or made
    // from every light of the scene rather than the camera's level.
    void OutlineOverride(bool on) { m_iOutlineOverrideCount += on ? 1 : -1; }
    void SetForceOutlineToUseAllSceneLights(bool on) { m_iOutlineUsesAllLightsCount += on ? 1 : -1; }
    int GetOutlineOverrideCount() const { return m_iOutlineOverrideCount; }
    int GetOutlineUsesAllLightsCount() const { return m_iOutlineUsesAllLightsCount; }
    xCKmOutlineBlit& GrabOutlineBlit() { return m_oOutlineBlit; }
    bool GetOutlineActive() const { return m_bOutlineActive; }
    void SetOutlineActive(bool active) { m_bOutlineActive = active; }
    float GetOutlineFade() const { return m_fOutlineFade; }
    void SetOutlineFade(float fade) { m_fOutlineFade = fade; }
    // The strength last given to the post effect.
    float GetOutlineForce() const { return m_fOutlineForce; }
    void SetOutlineForce(float force) { m_fOutlineForce = force; }

    // Sounds: the threat of the worst zone's settings and the sanity ambience.
    void _StartSanityAmbientSound();
    void _StopSanityAmbientSound(bool immediate);
    void _UpdateSanityAmbientSound();
    void _SetCurrentHeroThreatFModEvent(xIKmSceneDarkZone const& zone, xCVec3 const& position);
    void StopHeroThreatEvent(bool immediate);
    void _HeroThreatFModEventFinished(xCFModEventInstance&, bool) {}
    // A dark zone's settings going: their threat sound stops at once.
    void UnregisterDarkZoneSettings(xCFModEvent const* heroThreatSound);
    void SetSanityAmbientEnabled(bool enabled) { m_bSanityAmbientEnabled = enabled; }
    xCFModEvent const* GetCurrentThreatEvent() const { return m_pThreatEvent; }
    xCFModEvent3dInstance const& GetThreatInstance() const { return m_oThreatInstance; }
    xCFModEvent2dInstance const& GetSanityAmbientInstance() const { return m_oSanityAmbientInstance; }

    // Registers. A hero set (the same one too) starts at its maximum sanity;
    // the hero set before leaves sanity at -1.
    void SetHero(xIKmSceneHero* hero);
    xIKmSceneHero* GetHero() const { return m_pHero; }
    // Called by SetHero with (former, null), then (null, new hero).
    using xTHeroChangeCall = xCTCall2<xIKmSceneHero*, xIKmSceneHero*>;
    void AddHeroChangeListener(xTHeroChangeCall const& call) { m_voHeroChangeListeners.AddCopy(call); }
    // The first equal call leaves.
    void RemoveHeroChangeListener(xTHeroChangeCall const& call);
    // The first inventory stays; null clears it.
    void SetInventory(xIKmSceneInventory* inventory);
    xIKmSceneInventory* GetInventory() const { return m_pInventory; }
    // A scene already started starts the sanity ambience of the new settings.
    void RegisterGameSettings(xIKmSceneGameSettings& settings);
    void UnregisterGameSettings(xIKmSceneGameSettings& settings);
    xIKmSceneGameSettings* GetGameSettings() const { return m_pGameSettings; }
    void RegisterGhost(xIKmSceneGhost& ghost) { m_oGhosts.PushFront(ghost); }
    void UnregisterGhost(xIKmSceneGhost& ghost) { m_oGhosts.Remove(ghost); }
    void RegisterGroundZone(xIKmSceneGroundZone& zone) { m_oGroundZones.PushFront(zone); }
    // The current ground zone leaving clears it.
    void UnregisterGroundZone(xIKmSceneGroundZone& zone);
    void RegisterClickableZone(xIKmSceneClickableZone& zone) { m_oClickableZones.PushFront(zone); }
    void UnregisterClickableZone(xIKmSceneClickableZone& zone) { m_oClickableZones.Remove(zone); }
    // Filed under the type of the zone's settings; a type out of range is
    // refused (logged). A zone leaves the list it is in, whatever its type is
    // by then; the worst zone leaving clears it.
    void RegisterDarkZone(xIKmSceneDarkZone& zone);
    void UnregisterDarkZone(xIKmSceneDarkZone& zone);
    void RegisterLightZone(xIKmSceneLightZone& zone)
    {
        m_oLightZones.PushFront(zone);
        InvalidateLightZoneBounds();
    }
    void UnregisterLightZone(xIKmSceneLightZone& zone)
    {
        m_oLightZones.Remove(zone);
        InvalidateLightZoneBounds();
    }
    void RegisterOccluder(xIKmSceneOccluder& occluder) { m_oOccluders.PushFront(occluder); }
    void UnregisterOccluder(xIKmSceneOccluder& occluder) { m_oOccluders.Remove(occluder); }

    xCTKmSceneList<xIKmSceneGhost> const& GetGhosts() const { return m_oGhosts; }
    xCTKmSceneList<xIKmSceneGroundZone> const& GetGroundZones() const { return m_oGroundZones; }
    xCTKmSceneList<xIKmSceneClickableZone> const& GetClickableZones() const { return m_oClickableZones; }
    xCTKmSceneList<xIKmSceneDarkZone> const& GetDarkZones(unsigned type) const;
    xCTKmSceneList<xIKmSceneLightZone> const& GetLightZones() const { return m_oLightZones; }
    // Light zones' boxes in the list's order: gathered again once the list
    // changes (a zone comes, goes or is destroyed) or a zone says it moved,
    // so that the rules walking the zones for a point skip the far ones
    // without asking them. A zone without a box is bounded by its sphere;
    // one bounding nothing gets an endless box.
    struct xSLightZoneBound
    {
        xIKmSceneLightZone const* m_pZone;
        xCBox3 m_b3Box;
        // False only when the position is surely farther than the margin
        // outside (not a number is not). All six sides at once: which one
        // rejects changes from zone to zone, a branch each would miss.
        bool MayReach(xCVec3 const& p, float margin) const
        {
            return !((p.m_fX < m_b3Box.m_v3Min.m_fX - margin) | (p.m_fX > m_b3Box.m_v3Max.m_fX + margin) |
                     (p.m_fZ < m_b3Box.m_v3Min.m_fZ - margin) | (p.m_fZ > m_b3Box.m_v3Max.m_fZ + margin) |
                     (p.m_fY < m_b3Box.m_v3Min.m_fY - margin) | (p.m_fY > m_b3Box.m_v3Max.m_fY + margin));
        }
    };
    std::vector<xSLightZoneBound> const& GetLightZoneBounds() const
    {
        if (m_bLightZoneBoundsValid && m_uLightZoneListChanges == m_oLightZones.GetChangeCount())
            return m_vLightZoneBounds;
        return _GatherLightZoneBounds();
    }
    std::vector<xSLightZoneBound> const& _GatherLightZoneBounds() const;
    void InvalidateLightZoneBounds() const { m_bLightZoneBoundsValid = false; }
    // The walks below with near: the same zones asked in the same order as
    // the plain walks, but a walker far from every zone tests none. near
    // keeps the places of the zones whose boxes come within its slack
    // (plus the margin) of its centre, gathered again when the boxes are,
    // when the walker leaves the slack or asks a wider margin.
    bool IsPositionInAnyLightZone(xCVec3 const& position, xSKmLightZoneNear& near) const;
    // Pushed out of every zone repelling at the time, in list order.
    xCVec3 RepelPositionFromLightZones(xCVec3 const& position, float margin, float time,
                                       xSKmLightZoneNear& near) const;
    // The places near the position (all bits set for more than 64 zones, which are walked in full).
    unsigned long long _GetLightZonesNear(xCVec3 const& position, float margin, xSKmLightZoneNear& near) const
    {
        float const fSlack = xSKmLightZoneNear::c_fSlack;
        xCVec3 const d = position - near.m_v3Center;
        // Not a number is never within the slack.
        if (m_bLightZoneBoundsValid && m_uLightZoneListChanges == m_oLightZones.GetChangeCount() &&
            near.m_uGathering == m_uLightZoneGathering && near.m_pScene == this && margin <= near.m_fMargin &&
            std::fabs(d.m_fX) <= fSlack && std::fabs(d.m_fY) <= fSlack && std::fabs(d.m_fZ) <= fSlack)
            return m_vLightZoneBounds.size() > 64 ? ~0ull : near.m_uZones;
        return _GatherLightZonesNear(position, margin, near);
    }
    unsigned long long _GatherLightZonesNear(xCVec3 const& position, float margin, xSKmLightZoneNear& near) const;
    // Whether near, as it stands, says that no zone comes within the margin
    // of the segment between the two points (both within its slack, so the
    // whole segment is); false whenever it cannot tell.
    bool IsNoLightZoneNear(xCVec3 const& from, xCVec3 const& to, float margin, xSKmLightZoneNear const& near) const
    {
        float const fSlack = xSKmLightZoneNear::c_fSlack;
        xCVec3 const a = from - near.m_v3Center, b = to - near.m_v3Center;
        return near.m_uZones == 0 && m_bLightZoneBoundsValid &&
               m_uLightZoneListChanges == m_oLightZones.GetChangeCount() && near.m_uGathering == m_uLightZoneGathering &&
               near.m_pScene == this && margin <= near.m_fMargin && m_vLightZoneBounds.size() <= 64 &&
               std::fabs(a.m_fX) <= fSlack && std::fabs(a.m_fY) <= fSlack && std::fabs(a.m_fZ) <= fSlack &&
               std::fabs(b.m_fX) <= fSlack && std::fabs(b.m_fY) <= fSlack && std::fabs(b.m_fZ) <= fSlack;
    }
    mutable std::vector<xSLightZoneBound> m_vLightZoneBounds;
    mutable unsigned m_uLightZoneListChanges = 0;
    mutable unsigned m_uLightZoneGathering = 0;
    mutable bool m_bLightZoneBoundsValid = false;
    // The dark zones' boxes, in the order the sanity rule walks their lists
    // (death, warn, detect); gathered again once a list changes (a zone
    // comes, goes or is destroyed) or a zone says it moved. A zone without
    // a box gets an endless one.
    struct xSDarkZoneBound
    {
        xIKmSceneDarkZone* m_pZone;
        xCBox3 m_b3Box;
        // False only when the position is surely outside (not a number is not).
        bool MayHold(xCVec3 const& p) const
        {
            return !(p.m_fX < m_b3Box.m_v3Min.m_fX || p.m_fX > m_b3Box.m_v3Max.m_fX ||
                     p.m_fZ < m_b3Box.m_v3Min.m_fZ || p.m_fZ > m_b3Box.m_v3Max.m_fZ ||
                     p.m_fY < m_b3Box.m_v3Min.m_fY || p.m_fY > m_b3Box.m_v3Max.m_fY);
        }
    };
    std::vector<xSDarkZoneBound> const& GetDarkZoneBounds() const;
    void InvalidateDarkZoneBounds() const { m_bDarkZoneBoundsValid = false; }
    mutable std::vector<xSDarkZoneBound> m_vDarkZoneBounds;
    mutable unsigned m_auDarkZoneListChanges[xSKmDarkZoneType::eCount] = {};
    mutable bool m_bDarkZoneBoundsValid = false;
    xCTKmSceneList<xIKmSceneOccluder> const& GetOccluders() const { return m_oOccluders; }
    xIKmSceneGroundZone* GetCurrentGroundZone() const { return m_pCurrentGroundZone; }
    void SetCurrentGroundZone(xIKmSceneGroundZone* zone) { m_pCurrentGroundZone = zone; }
    // The water surface: effect zones of fixed height publish it each frame; 0 until one does.
    float GetWaterLevel() const { return m_fWaterLevel; }
    void SetWaterLevel(float level) { m_fWaterLevel = level; }
    float m_fWaterLevel = 0.0f;
    xIKmSceneDarkZone* GetWorstDarkZone() const { return m_pWorstDarkZone; }
    void SetWorstDarkZone(xIKmSceneDarkZone* zone) { m_pWorstDarkZone = zone; }

    // Sanity and the one feedback ratio (0 worst, 1 calm) every feedback reads.
    float GetSanity() const { return m_fSanity; }
    // Sanity over its maximum; 1 without a maximum to divide by.
    float GetSanityRatio() const { return m_fMaxSanity > 0.0f ? m_fSanity / m_fMaxSanity : 1.0f; }
    float GetMaxSanity() const { return m_fMaxSanity; }
    float GetPadFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetThreatSoundFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetSanitySoundFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetUiFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetCameraFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetHandLightFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    // A hero that cannot use its inputs: sanity does not change.
    bool GetSanityFrozen() const;
    // The feedback ratio set at once, without smoothing.
    void SetFeedbackSanityRatio(float ratio) { m_fFeedbackRatio = ratio; }
    // Sanity 0; what took it is noted (and logged) when the hero still had some.
    void KillHero(xSKmDeathCause::EType cause = xSKmDeathCause::eLevelCall, char const* by = nullptr);
    void SetSanity(float sanity)
    {
        if (sanity <= 0.0f)
            _NoteDeathCause(xSKmDeathCause::eLevelCall, nullptr);
        m_fSanity = sanity;
    }
    // What took the sanity at the hero's last death (eNone while he lives), and
    // the object that took it (empty when none did).
    xSKmDeathCause::EType GetDeathCause() const { return m_fSanity > 0.0f ? xSKmDeathCause::eNone : m_eDeathCause; }
    xCTString<char> const& GetDeathCauseBy() const
    {
        static xCTString<char> const s_sNone;
        return m_fSanity > 0.0f ? s_sNone : m_sDeathCauseBy;
    }
    // Level calls: the sanity set to a ratio of its maximum (clamped to [0, 1]) and
    // shown at once, without smoothing; nothing without a hero's maximum.
    void ForceSanityRatio(float ratio)
    {
        if (!(m_fMaxSanity > 0.0f))
            return;
        float const fRatio = ratio > 0.0f ? (ratio < 1.0f ? ratio : 1.0f) : 0.0f;
        if (fRatio <= 0.0f)
            _NoteDeathCause(xSKmDeathCause::eLevelCall, nullptr);
        m_fSanity = fRatio * m_fMaxSanity;
        m_fFeedbackRatio = fRatio;
    }
    void InstantGameOver();
    // Whether ghosts run; detailsCameraAllowed lets them while the details camera holds the hero.
    // Inline: every ghost asks it at the start of its frame.
    bool GetGhostUpdateEnabled(bool detailsCameraAllowed) const
    {
        return !m_pHero || m_pHero->AllowsGhostUpdate(detailsCameraAllowed);
    }
    bool GetAllowOpenJournal() const;
    bool IsPositionInAnyLightZone(xCVec3 const& position) const;
    // Pushed out of every zone repelling at the scene's time, in list order.
    xCVec3 RepelPositionFromLightZones(xCVec3 const& position, float margin) const;

    // Unless display only, the game's options applied and the scene handed to
    // the shadow layers; the base start; calm feedback.
    void GameStart() override;
    // Unless display only, the pad stilled and the outline mask made white;
    // the base stop; no current ground zone.
    void GameStop() override;

    // The base check; at the post-start check, an error when the level
    // brought no game settings.
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;

    // The frame: the base update (twice when a master-level change was asked
    // during it), then, unless paused, the sanity rule; the first pad
    // vibrates with the larger of what objects asked and the sanity's magnitude.
    void GameUpdate(xSTime const& step) override;
    // The sanity rule's step of an unpaused frame: zones, ghosts, light and
    // match give the flow, sanity and the feedback follow, the ground zone and
    // the threat sound are chosen. The pad magnitude it asks.
    float _UpdateSanity(xSTime const& sceneTime, xSTime const& step);
    // Game start's part of the sanity rule: calm feedback, no light.
    void ResetSanityFeedback();
    // The worst draining zone holding the position (Death, Warn, Detect, each
    // from its front); every holding zone counts for the flag and the limit.
    xIKmSceneDarkZone* _ComputeWorstDarkZone(xCVec3 const& position, bool* blowsMatches, float* limit) const;
    // The nearest ghost to the hero and its ratio; none (and the largest
    // float) while the hero stood in light last frame or no ghost is registered.
    xIKmSceneGhost* _ComputeWorstGhostForHero(float& ratio) const;
    float _ComputeLightZonesSanityFlowSum(xCVec3 const& position) const;
    void _UpdateGroundZone();
    // A living hero's sanity taken: the cause kept and logged.
    void _NoteDeathCause(xSKmDeathCause::EType cause, char const* by);
    float GetLastSanityFlow() const { return m_fLastSanityFlow; }
    float GetRatioLimit() const { return m_fRatioLimit; }
    bool IsHeroInLight() const { return m_bHeroInLight; }
    float GetSanityPadMagnitude() const { return m_fSanityPadMagnitude; }
    void SetDisplayOnly(bool displayOnly) { m_bDisplayOnly = displayOnly; }
    bool GetDisplayOnly() const { return m_bDisplayOnly; }

    // One ambient event plays at a time; instances fading out stay listed
    // until they finish. Unless forced, the current event (or one of the same
    // project and name) is not started again.
    void StartAmbientEvent(xCFModEvent& event, bool force);
    // Only the current event stops; it is forgotten at once.
    void StopAmbientEvent(xCFModEvent& event, bool immediate);
    // The current event stays recorded until its instance has finished.
    void StopAnyAmbientEvent(bool immediate);
    void _AmbientFModEventFinished(xCFModEventInstance& instance, bool stolen);
    xCFModEvent* GetCurrentAmbientEvent() const { return m_pCurrentAmbientEvent; }
    xCFModEvent2dInstance const* GetCurrentAmbientInstance() const { return m_pCurrentAmbientInstance; }
    unsigned GetAmbientInstanceCount() const { return m_vpAmbientNodes.GetCount(); }

    // Steps and surface effects through the game settings; the hero's ground
    // kind is its current ground zone's, 17 (the default) outside every zone.
    void PlayFootStep(unsigned groundKind, bool scuff, xCVec3 const& position, xCQuaternion const& rotation) const;
    void PlayHeroFootStep(bool firstFoot, bool scuff) const;
    void PlayHeroContinuousSurfaceFx() const;
    void PlaySaveSound();
    xCFModEvent2dInstance const& GetSaveSoundInstance() const { return m_oSaveSoundInstance; }

    // The fade window over the desktop goes from alpha 1 to hidden in one
    // second of scene time.
    void FadeIn();
    // The settings' fade texture when loaded, else the render module's black one.
    xCTResourcePtr<xCTexture> const& GetFadeTexture() const;
    void _StateFadingIn(xStateEvent::EType event, xSTime const& time);
    void _StateFadedIn(xStateEvent::EType event, xSTime const& time);
    float GetFadeAlpha() const { return m_fFadeAlpha; }
    bool IsFadeShown() const { return m_bFadeShown; }
    xCUIPicture* GetFadeWindow() const { return m_pFadeWindow; }

    // Slides on the game's desktop (none without one). A new text hides the
    // texts of its list; a duration of 0 is the text's read time.
    xCKmUiInfoSlide* _DisplayText(xCTStr<char> const& text, xCColor const& colour, xCTResourcePtr<xCFont> const& font,
                                  float duration, bool skippable, xCKmUiInfoSlide::xTList& list, float vertical,
                                  float heightRatio, xCTResourcePtr<xCGameStream> const& layout, bool background,
                                  xCTResourcePtr<xCTexture> const& icon);
    xCKmUiInfoSlide* DisplayBottomText(xCTStr<char> const& text, xCColor const& colour,
                                       xCTResourcePtr<xCFont> const& font, float duration, bool skippable);
    // As high as the desktop and centred on it; it does not hide the pictures shown.
    xCKmUiInfoSlide* DisplayPicture(xCTResourcePtr<xCTexture> const& picture, float stayTime, bool skippable);
    // White, not skippable, centred; its time and height are the settings'.
    xCKmUiInfoSlide* DisplayCollectibleNotification(xCTStr<char> const& text, xCTResourcePtr<xCTexture> icon);
    void HideAnyCollectibleNotification();
    void RemoveAllDisplays();
    // Each slide advanced; those finished leave and are deleted.
    static void _UpdateSlideWndList(xCKmUiInfoSlide::xTList& list, xSTime const& step);
    xCKmUiInfoSlide::xTList& GrabPictureSlides() { return m_oPictureSlides; }
    xCKmUiInfoSlide::xTList& GrabBottomTextSlides() { return m_oBottomTextSlides; }
    xCKmUiInfoSlide::xTList& GrabCollectibleSlides() { return m_oCollectibleSlides; }
    // The level going: its objects' slide calls are dropped.
    void _ClearSlidesOnLevelUnloading(xCGameLevel const& level);
    void _UpdateSlides(xSTime const& step);

    // A notification's icon touched on touch editions: the main journal opens when it is closed.
    void _JournalNotifMouseEvent(xCUIEvent& event);
    // The text background as a nine-slice of 32-pixel corners over exactly the
    // rectangle (x, y, width, height), its corners desktop width x 0.0075 wide.
    void DrawTextBgTexture(xCUiDrawer& drawer, xCIntRect const& rect, float alpha) const;

    // Sound mixes: the mix object of that name in the loaded level of that
    // name, of exactly the mix class; the loading mix is "MIX_MENU_LOADING" in "AC".
    xCKmFModEventMixGo* FindMixGo(xCTStr<char> const& name, xCTStr<char> const& level) const;
    xCKmFModEventMixGo* FindLoadingMixGo() const;
    // Applied, every category object takes its setups at once.
    void ApplyLoadingMixGo();
    // Only when found and applied.
    void UnapplyLoadingMixGo();

    // The end of the story: set by the scene information's game-end call; the play state then shows the credits.
    bool IsGameEnded() const { return m_bGameEnded; }
    void SetGameEnded(bool ended) { m_bGameEnded = ended; }

    // Master-level change listeners (the level preloaders); _NotifyMasterLevelChanged tells each.
    using xTMasterLevelListener = xCTCall1<xCResourceRef const&>;
    void AddMasterLevelListener(xTMasterLevelListener const& listener) { m_vMasterLevelListeners.AddCopy(listener); }
    // The first entry equal to listener.
    void RemoveMasterLevelListener(xTMasterLevelListener const& listener)
    {
        for (unsigned i = 0; i < m_vMasterLevelListeners.GetCount(); ++i)
            if (m_vMasterLevelListeners[i] == listener)
            {
                m_vMasterLevelListeners.Remove(i);
                return;
            }
    }
    unsigned GetMasterLevelListenerCount() const { return m_vMasterLevelListeners.GetCount(); }
    void _NotifyMasterLevelChanged(xCResourceRef const& reference) const
    {
        for (unsigned i = 0; i < m_vMasterLevelListeners.GetCount(); ++i)
            m_vMasterLevelListeners[i](reference);
    }
    xCTVector<xTMasterLevelListener> m_vMasterLevelListeners;
    // Master-level notification: the engine scene's changed signal, bound while started, tells the listeners.
    void _OnMasterLevelChanged(xCResourceRef const& reference) { _NotifyMasterLevelChanged(reference); }

    // Hints: the one hint that runs in the scene (null when none does).
    class xCKmHintGo* GetRunningHint() const { return m_pRunningHint; }
    void SetRunningHint(class xCKmHintGo* hint) { m_pRunningHint = hint; }
    class xCKmHintGo* m_pRunningHint = nullptr;

private:
    struct xSAmbientNode
    {
        xCFModEvent2dInstance m_oInstance;
    };
    void _ReleaseAmbientNode(unsigned index);
    // Every ambient instance stopped at once and the nodes freed (the scene going).
    void _StopAndFreeAmbientEvents();
    void _ShowFade(bool shown, float alpha);
    // GameStart's fade window on the game's desktop (none without one), faded in.
    void _CreateFadeWindow();
    void _DestroyFadeWindow();
    void _OnFadeWindowDestroyed(xCUIEvent& event);

    void _DeleteViewCuller();
    // The threat's parameters end and its instance stops.
    void _EndThreatInstance(bool immediate);

    xCKmGameSave m_oCurrentSave;
    float m_fPlayTime = 0.0f;
    // No auto-save is counting down.
    static constexpr float c_fNoAutoSave = -3.4028235e38f;
    float m_fAutoSaveCountdown = c_fNoAutoSave;
    int m_iSaveTokens = 0;
    xIPhysicSceneContext* m_pPhysicContext = nullptr;
    xCCameraSceneContext* m_pCameraContext = nullptr;
    xCOutlineBlitSceneContext* m_pOutlineContext = nullptr;
    xCDetourSceneContext* m_pNavigationContext = nullptr;
    xCKmMeshTileTriangleBuilder m_oTileTriangleBuilder;
    xCKmViewRenderCuller* m_pViewCuller = nullptr;
    xCKmHighlightManager* m_pHighlightManager = nullptr;
    xCKmOutlineBlit m_oOutlineBlit;
    bool m_bOutlineActive = false;
    float m_fOutlineFade = 0.0f;
    float m_fOutlineForce = 0.0f;
    int m_iOutlineOverrideCount = 0;
    int m_iOutlineUsesAllLightsCount = 0;
    xCGameStreamer::xTLevelCall m_oLevelLoadedCall;
    xCGameStreamer::xTLevelCall m_oLevelUnloadingCall;
    xCFModEvent const* m_pThreatEvent = nullptr;
    xCFModEvent3dInstance m_oThreatInstance;
    xCFModCodeDrivenEventParameterInstance m_aoThreatParams[3];
    xCFModEvent2dInstance m_oSanityAmbientInstance;
    xCFModCodeDrivenEventParameterInstance m_aoSanityParams[3];
    bool m_bSanityAmbientEnabled = true;
    xCResourceRef m_oPreloadDesc;
    bool m_bCurrentlyLoading = false;

    xIKmSceneHero* m_pHero = nullptr;
    xCTVector<xTHeroChangeCall> m_voHeroChangeListeners;
    xIKmSceneInventory* m_pInventory = nullptr;
    xIKmSceneGameSettings* m_pGameSettings = nullptr;
    float m_fMaxSanity = -1.0f;
    float m_fSanity = -1.0f;
    xSKmDeathCause::EType m_eDeathCause = xSKmDeathCause::eNone;
    xCTString<char> m_sDeathCauseBy;
    float m_fFeedbackRatio = 1.0f;
    float m_fLastSanityFlow = 0.0f;
    float m_fRatioLimit = 1.0f;
    bool m_bHeroInLight = false;
    float m_fSanityPadMagnitude = 0.0f;
    bool m_bDisplayOnly = false;
    // Data that is not finite is logged once per scene.
    mutable bool m_bBadDataLogged = false;
    xCTKmSceneList<xIKmSceneGroundZone> m_oGroundZones;
    xCTKmSceneList<xIKmSceneClickableZone> m_oClickableZones;
    xIKmSceneGroundZone* m_pCurrentGroundZone = nullptr;
    xCTKmSceneList<xIKmSceneLightZone> m_oLightZones;
    xCTKmSceneList<xIKmSceneDarkZone> m_aoDarkZones[xSKmDarkZoneType::eCount];
    xIKmSceneDarkZone* m_pWorstDarkZone = nullptr;
    xCTKmSceneList<xIKmSceneGhost> m_oGhosts;
    xCTKmSceneList<xIKmSceneOccluder> m_oOccluders;
    // The ambient instances, the newest first, and the spare nodes.
    xCTVector<xSAmbientNode*> m_vpAmbientNodes;
    xCTVector<xSAmbientNode*> m_vpAmbientPool;
    xCFModEvent2dInstance* m_pCurrentAmbientInstance = nullptr;
    xCFModEvent* m_pCurrentAmbientEvent = nullptr;
    xCFModEvent2dInstance m_oSaveSoundInstance;
    xCUIPicture* m_pFadeWindow = nullptr;
    xCKmUiInfoSlide::xTList m_oPictureSlides;
    xCKmUiInfoSlide::xTList m_oBottomTextSlides;
    xCKmUiInfoSlide::xTList m_oCollectibleSlides;
    float m_fFadeAlpha = 0.0f;
    bool m_bFadeShown = false;
    // The end of the story (play state).
    bool m_bGameEnded = false;
};
