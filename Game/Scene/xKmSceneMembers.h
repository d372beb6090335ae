// What the game scene asks of the objects that register with it: the hero,
// the zones, the ghosts, the occluders, the inventory and the level's game
// settings. The game's objects derive from these faces (each is also its
// place in the scene's register of its kind), so the scene knows them only
// through what it reads.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xPlaneSet.h"
#include "Game/Scene/xKmSceneRegister.h"

class xCKmHeroAnimLogic;
class xCResourceRef;
class xCKmHeroAnimProbaGo;
class xCFModEvent;
class xCTexture;
class xIKmSceneAttacker;

class xIKmSceneHero
{
public:
    virtual ~xIKmSceneHero() = default;
    virtual float GetMaxSanity() const = 0;
    // False while a cinematic, a menu or a lock holds the player's inputs.
    virtual bool CanUseInputs() const = 0;
    virtual int GetJournalInputLockCount() const = 0;
    virtual int GetTextPanelLockCount() const = 0;
    virtual int GetMashLockCount() const = 0;
    virtual int GetDetailsCameraLockCount() const = 0;
    virtual bool IsDead() const = 0;
    virtual bool IsDeathCinematicEnded() const = 0;
    virtual void InstantGameOver() = 0;
    virtual xCVec3 GetScenePosition() const = 0;
    // Hidden from the game (a cinematic took it out): at least 1.
    virtual int GetStashCount() const = 0;
    // Whether a lit match burns at the scene time, and what it gives per second.
    virtual bool IsMatchBurning(float time) const = 0;
    virtual float GetCurrentMatchSanityFlow() const = 0;
    virtual void BlowMatch() = 0;
    // The hero's animation logic, for objects that reweight its groups.
    virtual xCKmHeroAnimLogic* GrabHeroAnimLogic() { return nullptr; }
    // Applies the object's coefficients to the animation logic; a hero that
    // restores them after a reload also records the object.
    virtual void SetAnimaticGroupProbabilities(xCKmHeroAnimProbaGo const& object);
    // What the hand light gives now (0 to 1); the highlights fade with it in the dark.
    virtual float GetHandLightIntensity() const { return 1.0f; }
    virtual void Teleport(xCVec3 const& position, xCQuaternion const& rotation)
    {
        (void)position;
        (void)rotation;
    }
    // Whether the outline mask reveals around the hand light (else a small
    // permanent volume around the hero), where and how far the light reaches.
    virtual bool GetRequiresOutline() const { return false; }
    virtual xCVec3 GetHandLightPosition() const { return GetScenePosition(); }
    virtual float GetHandLightRadius() const { return 0.0f; }
    // Where a foot is (first: the hero's first foot), for its steps and effects.
    virtual xCVec3 GetFootPosition(bool first) const
    {
        (void)first;
        return GetScenePosition();
    }
    virtual xCQuaternion GetFootRotation(bool first) const
    {
        (void)first;
        return xCQuaternion::Identity;
    }
    // What ghosts read of the hero: the match he dropped (in flight or
    // burning, lying in a light zone, where it is) and his list of attacking
    // ghosts, told when it changes (none for a hero without one).
    virtual bool IsLightDetached() const { return false; }
    virtual bool IsDetachedLightInLightZone() const { return false; }
    virtual xCVec3 GetDroppedLightPosition() const { return GetScenePosition(); }
    virtual xCTKmSceneList<xIKmSceneAttacker>* GrabAttackers() { return nullptr; }
    virtual void AttackersChanged() {}
    // Ghost frames: no journal, text panel or mash lock (nor a details camera
    // lock unless allowed), and not dead with the death cinematic over. One
    // call per ghost and frame; a hero may answer from its own members.
    virtual bool AllowsGhostUpdate(bool detailsCameraAllowed) const
    {
        return GetJournalInputLockCount() == 0 && GetTextPanelLockCount() == 0 && GetMashLockCount() == 0 &&
               (detailsCameraAllowed || GetDetailsCameraLockCount() == 0) && !(IsDead() && IsDeathCinematicEnded());
    }
};

// The journal the journal key opens.
class xIKmSceneJournal
{
public:
    virtual ~xIKmSceneJournal() = default;
    virtual bool IsJournalOpen() const = 0;
    virtual void ShowJournal(bool show) = 0;
};

class xIKmSceneInventory
{
public:
    virtual ~xIKmSceneInventory() = default;
    // The action pictogram interactive objects offer: each remembers its owner, and a call without a
    // picture takes it down only for that owner (doors, action zones, pick-ups, save points).
    virtual void SetActionPicture(void const* /*owner*/, xCResourceRef const* /*picture*/, unsigned /*number*/,
                                  float /*scale*/) {}
    virtual void ActionPictureBounce() {}
};

class xIKmSceneGameSettings
{
public:
    virtual ~xIKmSceneGameSettings() = default;
    // Per second, how fast the feedback ratio may rise and fall.
    virtual float GetSanityRatioIncreaseSpeed() const = 0;
    virtual float GetSanityRatioDecreaseSpeed() const = 0;
    virtual float GetPadVibrationMagnitude(float feedbackRatio) const = 0;
    virtual xIKmSceneJournal* GetMainJournal() const { return nullptr; }
    // Seconds between asking for an automatic save and writing it.
    virtual float GetAutoSaveDelay() const { return 2.0f; }
    // The sounds: the ambient event (null when it names none), the names of
    // the three parameters and whether the amount is given as 1 - ratio.
    virtual xCFModEvent const* GetSanityAmbientSoundEvent() const { return nullptr; }
    virtual xCTStr<char> GetHeroThreatZoneDangerParamName() const { return "Danger"_xs; }
    virtual xCTStr<char> GetSanityZoneDangerParamName() const { return "Danger"_xs; }
    virtual xCTStr<char> GetSanityFlowSoundEventParamName() const { return "SanityFlow"_xs; }
    virtual xCTStr<char> GetSanityAmountSoundEventParamName() const { return "SanityAmount"_xs; }
    virtual bool GetInvertSanityParam() const { return false; }
    // The outline: its strength at the lowest and highest force, its fade
    // time, the cap sanity puts on it in the dark, the hand light's reveal.
    virtual xCFloatInterval GetOutlineMinMax() const { return xCFloatInterval(0.0f, 1.0f); }
    virtual float GetOutlineFadeTime() const { return 0.5f; }
    virtual bool GetOutlineUsesSanityInShadows() const { return true; }
    virtual float GetOutlineValueForSanity(float sanityRatio) const { return sanityRatio; }
    virtual float GetHandLightRevealOverSize() const { return 0.75f; }
    virtual float GetHandLightPermanentSize() const { return 0.0f; }
    // Steps and surface effects by ground kind (0 to 16; any higher kind
    // plays the default step or scuff), and the sound of a finished save.
    virtual void PlayFootStep(unsigned groundKind, bool scuff, xCVec3 const& position, xCQuaternion const& rotation) const
    {
        (void)groundKind, (void)scuff, (void)position, (void)rotation;
    }
    virtual void PlayContinuousSurfaceFx(unsigned groundKind, xCVec3 const& position, xCQuaternion const& rotation) const
    {
        (void)groundKind, (void)position, (void)rotation;
    }
    virtual xCFModEvent const* GetSaveFinishedSoundEvent() const { return nullptr; }
    // The fade window's texture (null: the black one).
    virtual xCTResourcePtr<xCTexture> const* GetFadeTexture() const { return nullptr; }
    // Bottom texts' height, a fraction of the desktop's, and whether texts get
    // a dark background.
    virtual float GetUiMessagesHeightRatio() const { return 0.05f; }
    virtual bool GetUseBlackBgUnderFont() const { return false; }
    // A collectible notification's time on screen and text height.
    virtual float GetUiCollectibleNotifTime() const { return 3.0f; }
    virtual float GetJournalNotifHeightRatio() const { return 0.05f; }
};

// The danger types of dark zones, each a register of its own.
struct xSKmDarkZoneType
{
    enum EType : unsigned
    {
        eDetect = 0,
        eWarn = 1,
        eDeath = 2,
        eCount = 3
    };
};

class xIKmSceneDarkZone : public xCTKmSceneLink<xIKmSceneDarkZone>
{
public:
    virtual ~xIKmSceneDarkZone() = default;
    // The type of the zone's settings (0 to 2).
    virtual unsigned GetDangerType() const = 0;
    virtual bool CurrentContainsPoint(xCVec3 const& position) const = 0;
    // Of the zone's settings: sanity per second (negative drains), whether it
    // blows matches out, and the ceiling it puts on the feedback ratio.
    virtual float GetSanityFlow() const = 0;
    virtual bool GetBlowsMatches() const = 0;
    virtual float GetSanityRatioLimitator() const = 0;
    // Whether the zone's settings are resolved; their threat sound (null when
    // it names no event) and its danger; where the zone is now.
    virtual bool HasResolvedSettings() const { return true; }
    virtual xCFModEvent const* GetHeroThreatSound() const { return nullptr; }
    virtual float GetHeroThreatDanger() const { return 0.0f; }
    virtual xCVec3 GetCurrentPosition() const { return xCVec3::Null; }
    // Quick rejection: a scene-space box around every point the zone holds;
    // false (the default) for a zone that bounds nothing and is always asked.
    virtual bool GetBoundingBox(xCBox3& box) const
    {
        (void)box;
        return false;
    }
};

// An object that highlights itself when asked (the action zones).
class xIKmSceneHighlightable
{
public:
    virtual ~xIKmSceneHighlightable() = default;
    virtual void ForceHighlight() = 0;
};

// A spawn point's one question; the scene finds spawn points by class id.
class xIKmSceneSpawnPoint
{
public:
    virtual ~xIKmSceneSpawnPoint() = default;
    virtual bool IsSpawnActive() const = 0;
};

class xIKmSceneLightZone : public xCTKmSceneLink<xIKmSceneLightZone>
{
public:
    virtual ~xIKmSceneLightZone() = default;
    virtual bool IsActive() const = 0;
    // Whether the zone's extent, in the zone's own space, holds the position.
    virtual bool ContainsPosition(xCVec3 const& position) const = 0;
    // Whether the zone pushes positions out at that scene time.
    virtual bool GetRepelActive(float time) const = 0;
    virtual xCVec3 RepelPosition(xCVec3 const& position, float margin) const = 0;
    // Sanity per second the zone gives.
    virtual float GetSanityFlow() const = 0;
    // Quick rejection: a sphere around every position the zone holds or
    // pushes (the margin comes on top); its radius, negative (the default)
    // for a zone that bounds nothing and is always asked.
    virtual float GetBoundingSphere(xCVec3& center) const
    {
        (void)center;
        return -1.0f;
    }
    // Scene-kept light-zone boxes: a scene-space box around every position
    // the zone holds (pushes come within the margin on top); false (the
    // default) for a zone that gives none, which the scene bounds by its
    // sphere or always asks.
    virtual bool GetBoundingBox(xCBox3& box) const
    {
        (void)box;
        return false;
    }
};

// A walker's memory of the light zones whose boxes come near one place:
// their places in the scene's kept boxes as bits, valid for one gathering
// of the boxes and while the walker stays within the slack of the centre
// (the scene's ForEachLightZoneNear fills and reads it).
struct xSKmLightZoneNear
{
    static constexpr float c_fSlack = 1.0f;
    xCVec3 m_v3Center = xCVec3::Null;
    unsigned long long m_uZones = 0;
    float m_fMargin = 0.0f;
    unsigned m_uGathering = 0;
    // Whose gathering: a walker moved to another scene starts again.
    void const* m_pScene = nullptr;
};

class xIKmSceneGhost : public xCTKmSceneLink<xIKmSceneGhost>
{
public:
    virtual ~xIKmSceneGhost() = default;
    // 0 when the ghost is on the position, growing with the distance.
    virtual float ComputeFeedbackDistanceRatio(xCVec3 const& position) const = 0;
};

// A ghost's place in the hero's list of attacking ghosts.
class xIKmSceneAttacker : public xCTKmSceneLink<xIKmSceneAttacker>
{
public:
    virtual ~xIKmSceneAttacker() = default;
};

class xIKmSceneGroundZone : public xCTKmSceneLink<xIKmSceneGroundZone>
{
public:
    virtual ~xIKmSceneGroundZone() = default;
    virtual bool ContainsPoint(xCVec3 const& position) const = 0;
    virtual int GetPriority() const = 0;
    // The kind of ground its steps sound on (0 to 16).
    virtual unsigned GetGroundKind() const { return 0; }
};

class xIKmSceneClickableZone : public xCTKmSceneLink<xIKmSceneClickableZone>
{
public:
    virtual ~xIKmSceneClickableZone() = default;
};

class xIKmSceneOccluder : public xCTKmSceneLink<xIKmSceneOccluder>
{
public:
    virtual ~xIKmSceneOccluder() = default;
    // The occluder's world box; the null box by default.
    virtual xCBox3 GetOccluderBox() const { return xCBox3::Null; }
    // The planes that bound what the occluder hides from the eye; false (an
    // occluder that hides nothing for this view) by default.
    virtual bool BuildOccluder(xCPlaneSet& planes, xCVec3 const& eye) const
    {
        (void)planes;
        (void)eye;
        return false;
    }
};
