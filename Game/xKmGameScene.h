// The game's running scene: the engine's game scene with the physics and
// camera contexts, the level preloaded in the background and the current
// progress save, which it reads from files and applies to its levels.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/xKmClassTable.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Game/xKmGameSave.h"
#include "Game/xKmSceneMembers.h"
#include "Game/xKmStateObject.h"

class xCCameraSceneContext;
class xCMetaClass;
class xIPhysicSceneContext;

class xCKmGameScene : public xCGameScene, public xCTStateObject<xCKmGameScene, xSTime const&, 0>
{
    xMETA_CLASS(xCKmGameScene, xCGameScene, xKmClassId("xCKmGameScene"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The physics module's context, then a camera context, join the scene.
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

    // Reads the named file into the current save (binary for ".xb", any
    // case) and applies it with its play time; a file that cannot be read
    // leaves the scene as it was. The flags are not used.
    void LoadFileSave(xCTStr<char> const& name, bool applyNow, bool debugSave);
    void ClearCurrentSave() { m_oCurrentSave.Clear(); }
    xCKmGameSave& GrabCurrentSave() { return m_oCurrentSave; }
    xCKmGameSave const& GetCurrentSave() const { return m_oCurrentSave; }

    float GetPlayTime() const { return m_fPlayTime; }
    void SetPlayTime(float seconds) { m_fPlayTime = seconds; }
    void SetIsCurrentlyLoading(bool loading) { m_bCurrentlyLoading = loading; }
    bool GetIsCurrentlyLoading() const { return m_bCurrentlyLoading; }

    xIPhysicSceneContext* GetPhysicContext() const { return m_pPhysicContext; }
    xCCameraSceneContext* GetCameraContext() const { return m_pCameraContext; }

    // Registers. A hero set (the same one too) starts at its maximum sanity;
    // the hero set before leaves sanity at -1.
    void SetHero(xIKmSceneHero* hero);
    xIKmSceneHero* GetHero() const { return m_pHero; }
    // The first inventory stays; null clears it.
    void SetInventory(xIKmSceneInventory* inventory);
    xIKmSceneInventory* GetInventory() const { return m_pInventory; }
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
    void RegisterLightZone(xIKmSceneLightZone& zone) { m_oLightZones.PushFront(zone); }
    void UnregisterLightZone(xIKmSceneLightZone& zone) { m_oLightZones.Remove(zone); }
    void RegisterOccluder(xIKmSceneOccluder& occluder) { m_oOccluders.PushFront(occluder); }
    void UnregisterOccluder(xIKmSceneOccluder& occluder) { m_oOccluders.Remove(occluder); }

    xCTKmSceneList<xIKmSceneGhost> const& GetGhosts() const { return m_oGhosts; }
    xCTKmSceneList<xIKmSceneGroundZone> const& GetGroundZones() const { return m_oGroundZones; }
    xCTKmSceneList<xIKmSceneClickableZone> const& GetClickableZones() const { return m_oClickableZones; }
    xCTKmSceneList<xIKmSceneDarkZone> const& GetDarkZones(unsigned type) const;
    xCTKmSceneList<xIKmSceneLightZone> const& GetLightZones() const { return m_oLightZones; }
    xCTKmSceneList<xIKmSceneOccluder> const& GetOccluders() const { return m_oOccluders; }
    xIKmSceneGroundZone* GetCurrentGroundZone() const { return m_pCurrentGroundZone; }
    void SetCurrentGroundZone(xIKmSceneGroundZone* zone) { m_pCurrentGroundZone = zone; }
    xIKmSceneDarkZone* GetWorstDarkZone() const { return m_pWorstDarkZone; }
    void SetWorstDarkZone(xIKmSceneDarkZone* zone) { m_pWorstDarkZone = zone; }

    // Sanity and the one feedback ratio (0 worst, 1 calm) every feedback reads.
    float GetSanity() const { return m_fSanity; }
    float GetMaxSanity() const { return m_fMaxSanity; }
    float GetPadFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetThreatSoundFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetSanitySoundFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetUiFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetCameraFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    float GetHandLightFeedbackSanityRatio() const { return m_fFeedbackRatio; }
    // A hero that cannot use its inputs: sanity does not change.
    bool GetSanityFrozen() const;
    void KillHero() { m_fSanity = 0.0f; }
    void SetSanity(float sanity) { m_fSanity = sanity; }
    void InstantGameOver();
    // Whether ghosts run; detailsCameraAllowed lets them while the details camera holds the hero.
    bool GetGhostUpdateEnabled(bool detailsCameraAllowed) const;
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
    // Game start's part of the sanity rule: calm feedback, no light.
    void ResetSanityFeedback();
    // The worst draining zone holding the position (Death, Warn, Detect, each
    // from its front); every holding zone counts for the flag and the limit.
    xIKmSceneDarkZone* _ComputeWorstDarkZone(xCVec3 const& position, bool* blowsMatches, float* limit) const;
    float _ComputeLightZonesSanityFlowSum(xCVec3 const& position) const;
    void _UpdateGroundZone();
    float GetLastSanityFlow() const { return m_fLastSanityFlow; }
    float GetRatioLimit() const { return m_fRatioLimit; }
    bool IsHeroInLight() const { return m_bHeroInLight; }
    float GetSanityPadMagnitude() const { return m_fSanityPadMagnitude; }
    void SetDisplayOnly(bool displayOnly) { m_bDisplayOnly = displayOnly; }

private:
    xCKmGameSave m_oCurrentSave;
    float m_fPlayTime = 0.0f;
    xIPhysicSceneContext* m_pPhysicContext = nullptr;
    xCCameraSceneContext* m_pCameraContext = nullptr;
    xCResourceRef m_oPreloadDesc;
    bool m_bCurrentlyLoading = false;

    xIKmSceneHero* m_pHero = nullptr;
    xIKmSceneInventory* m_pInventory = nullptr;
    xIKmSceneGameSettings* m_pGameSettings = nullptr;
    float m_fMaxSanity = -1.0f;
    float m_fSanity = -1.0f;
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
};
