// Fakes of the objects that register with the game scene: a hero, dark,
// light and ground zones, ghosts, the game settings and an inventory, each
// answering from plain fields the tests set.
#pragma once

#include "Game/Scene/xKmSceneMembers.h"

#include <cmath>

// Stands in for the scene's collaborators in tests. Getters answer from public fields, so a test
// sets up a situation by writing fields and reads the result back from them, or from counters of
// the calls that act on the fake. The dark and light zones decide containment from x alone, the
// ghost measures distance along x and the ground zone answers from a flag, so a scene can be laid
// out on one axis. The fakes hold no link to each other, except that the settings can point to a
// journal.
class xCFakeHero : public xIKmSceneHero
{
public:
    float GetMaxSanity() const override { return m_fMaxSanity; }
    bool CanUseInputs() const override { return m_bCanUseInputs; }
    int GetJournalInputLockCount() const override { return m_iJournal; }
    int GetTextPanelLockCount() const override { return m_iTextPanel; }
    int GetMashLockCount() const override { return m_iMash; }
    int GetDetailsCameraLockCount() const override { return m_iDetails; }
    bool IsDead() const override { return m_bDead; }
    bool IsDeathCinematicEnded() const override { return m_bDeathEnded; }
    // Only counts the call: m_bDead and m_bDeathEnded stay as the test set them.
    void InstantGameOver() override { ++m_uGameOvers; }
    xCVec3 GetScenePosition() const override { return m_vPosition; }
    int GetStashCount() const override { return m_iStash; }
    // Ignores its argument, so a match burns until BlowMatch or the test clears the flag.
    bool IsMatchBurning(float) const override { return m_bMatch; }
    float GetCurrentMatchSanityFlow() const override { return m_fMatchFlow; }
    // Counts calls, not matches put out: two calls on one burning match leave m_uBlown at 2.
    void BlowMatch() override
    {
        m_bMatch = false;
        ++m_uBlown;
    }

    float GetHandLightIntensity() const override { return m_fHandLight; }
    // The rotation is dropped; the next GetScenePosition already returns the new place.
    void Teleport(xCVec3 const& position, xCQuaternion const&) override
    {
        m_vPosition = position;
        ++m_uTeleports;
    }
    bool GetRequiresOutline() const override { return m_bRequiresOutline; }
    xCVec3 GetHandLightPosition() const override { return m_vHandLight; }
    float GetHandLightRadius() const override { return m_fHandLightRadius; }

    float m_fHandLight = 1.0f;
    unsigned m_uTeleports = 0;
    bool m_bRequiresOutline = false;
    // Separate from m_vPosition: Teleport leaves the light behind unless the test moves it too.
    xCVec3 m_vHandLight;
    float m_fHandLightRadius = 0.0f;
    xCVec3 m_vPosition;
    int m_iStash = 0;
    bool m_bMatch = false;
    float m_fMatchFlow = 0.0f;
    unsigned m_uBlown = 0;
    float m_fMaxSanity = 10.0f;
    bool m_bCanUseInputs = true;
    // Raising one of these does not change CanUseInputs, which answers from its own flag.
    int m_iJournal = 0, m_iTextPanel = 0, m_iMash = 0, m_iDetails = 0;
    bool m_bDead = false, m_bDeathEnded = false;
    unsigned m_uGameOvers = 0;
};

// A dark zone over x in [m_fMin, m_fMax].
class xCFakeDarkZone : public xIKmSceneDarkZone
{
public:
    explicit xCFakeDarkZone(unsigned type, float flow = -1.0f, float limit = 1.0f, float minX = 0.0f,
                            float maxX = 10.0f)
        : m_uType(type), m_fFlow(flow), m_fLimit(limit), m_fMin(minX), m_fMax(maxX)
    {
    }
    unsigned GetDangerType() const override { return m_uType; }
    // Both ends count as inside and y and z are ignored: with the default range, x = 10 is in and
    // x = 10.5 is out.
    bool CurrentContainsPoint(xCVec3 const& p) const override { return p.m_fX >= m_fMin && p.m_fX <= m_fMax; }
    float GetSanityFlow() const override { return m_fFlow; }
    bool GetBlowsMatches() const override { return m_bBlows; }
    float GetSanityRatioLimitator() const override { return m_fLimit; }
    xCFModEvent const* GetHeroThreatSound() const override { return m_pThreat; }
    float GetHeroThreatDanger() const override { return m_fDanger; }
    xCFModEvent const* m_pThreat = nullptr;
    float m_fDanger = 0.0f;
    unsigned m_uType;
    float m_fFlow, m_fLimit, m_fMin, m_fMax;
    bool m_bBlows = false;
};

// A light zone over x in [m_fMin, m_fMax] that pushes positions to its right edge plus the margin.
class xCFakeLightZone : public xIKmSceneLightZone
{
public:
    xCFakeLightZone(float minX, float maxX) : m_fMin(minX), m_fMax(maxX) {}
    bool IsActive() const override { return m_bActive; }
    // Does not look at m_bActive: a switched-off zone still contains its points.
    bool ContainsPosition(xCVec3 const& position) const override
    {
        return position.m_fX >= m_fMin && position.m_fX <= m_fMax;
    }
    // The start time itself counts: with m_fRepelFrom at 2, time 1.9 gives false and 2.0 gives
    // true, as long as the zone is active.
    bool GetRepelActive(float time) const override { return m_bActive && time >= m_fRepelFrom; }
    xCVec3 RepelPosition(xCVec3 const& position, float margin) const override
    {
        if (!ContainsPosition(position))
            return position;
        // The push goes right wherever the point was: in a zone from 2 to 6 with margin 0.5, x = 3
        // becomes 6.5. With margin 0 it lands on 6, which still counts as inside.
        return xCVec3(m_fMax + margin, position.m_fY, position.m_fZ);
    }
    float GetSanityFlow() const override { return m_fFlow; }
    float m_fMin, m_fMax;
    float m_fFlow = 1.0f;
    bool m_bActive = true;
    float m_fRepelFrom = 0.0f;
};

class xCFakeGroundZone : public xIKmSceneGroundZone
{
public:
    // The flag answers for every point, so overlapping zones that differ only in priority need no
    // geometry.
    explicit xCFakeGroundZone(int priority = 0, bool contains = true) : m_iPriority(priority), m_bContains(contains) {}
    bool ContainsPoint(xCVec3 const&) const override { return m_bContains; }
    int GetPriority() const override { return m_iPriority; }
    int m_iPriority;
    bool m_bContains;
};
// A ghost at x = m_fX whose ratio is its distance divided by 10.
class xCFakeGhost : public xIKmSceneGhost
{
public:
    explicit xCFakeGhost(float x = 0.0f) : m_fX(x) {}
    // Same on both sides of the ghost and not clamped: a ghost at 0 gives 2.5 for a point at x =
    // 25.
    float ComputeFeedbackDistanceRatio(xCVec3 const& p) const override { return std::fabs(p.m_fX - m_fX) / 10.0f; }
    float m_fX;
};
class xCFakeSettings : public xIKmSceneGameSettings
{
public:
    float GetSanityRatioIncreaseSpeed() const override { return m_fUp; }
    float GetSanityRatioDecreaseSpeed() const override { return m_fDown; }
    // Falls as the ratio grows: 0.25 gives 0.75, and a ratio above 1 gives a negative magnitude.
    float GetPadVibrationMagnitude(float ratio) const override { return 1.0f - ratio; }
    xIKmSceneJournal* GetMainJournal() const override { return m_pJournal; }
    float GetAutoSaveDelay() const override { return m_fAutoSaveDelay; }
    xCFModEvent const* GetSanityAmbientSoundEvent() const override { return m_pAmbient; }
    bool GetInvertSanityParam() const override { return m_bInvert; }
    xCFloatInterval GetOutlineMinMax() const override { return m_oOutline; }
    float GetOutlineFadeTime() const override { return m_fFadeTime; }
    bool GetOutlineUsesSanityInShadows() const override { return m_bSanityInShadows; }
    // The curve: half the sanity ratio.
    float GetOutlineValueForSanity(float ratio) const override { return 0.5f * ratio; }
    float GetHandLightRevealOverSize() const override { return m_fReveal; }
    float GetHandLightPermanentSize() const override { return m_fPermanent; }

    float m_fUp = 0.5f, m_fDown = 1.0f;
    // Not owned, and null until a test sets it; the journal must outlive its use through the
    // settings.
    xIKmSceneJournal* m_pJournal = nullptr;
    float m_fAutoSaveDelay = 2.0f;
    xCFModEvent const* m_pAmbient = nullptr;
    bool m_bInvert = false;
    xCFloatInterval m_oOutline{0.0f, 1.0f};
    float m_fFadeTime = 0.5f;
    bool m_bSanityInShadows = false;
    float m_fReveal = 0.75f;
    float m_fPermanent = 0.0f;
};
class xCFakeJournal : public xIKmSceneJournal
{
public:
    bool IsJournalOpen() const override { return m_bOpen; }
    // Counts hiding as well as showing, and repeats that change nothing.
    void ShowJournal(bool show) override
    {
        m_bOpen = show;
        ++m_uShown;
    }
    bool m_bOpen = false;
    unsigned m_uShown = 0;
};
// Overrides nothing; it only gives tests an object of the interface's type.
class xCFakeInventory : public xIKmSceneInventory
{
};

