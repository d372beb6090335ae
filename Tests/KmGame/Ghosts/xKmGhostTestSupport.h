// A ghost on a game scene with a fake hero: the ghost's faces to animation,
// sound and signals record what it asked, the hero keeps a list of
// attackers and a dropped match the tests set.
#pragma once

#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Tests set the public fields directly and the overrides return them. The attacker list is handed
// out by address, so what a ghost adds or removes shows up in m_oAttackers at once.
class xCGhostFakeHero : public xCFakeHero
{
public:
    bool IsLightDetached() const override { return m_bLightDetached; }
    bool IsDetachedLightInLightZone() const override { return m_bDroppedInLight; }
    xCVec3 GetDroppedLightPosition() const override { return m_vDropped; }
    xCTKmSceneList<xIKmSceneAttacker>* GrabAttackers() override { return &m_oAttackers; }
    void AttackersChanged() override { ++m_uAttackerChanges; }

    bool m_bLightDetached = false;
    bool m_bDroppedInLight = false;
    xCVec3 m_vDropped;
    xCTKmSceneList<xIKmSceneAttacker> m_oAttackers;
    // Counts the notifications, not the attackers in the list.
    unsigned m_uAttackerChanges = 0;
};

// Stands between the ghost's logic and its output. Sounds, signals and presence are only recorded
// and never reach the base class; animations are recorded and also passed on. Tests clear the
// vectors themselves when they want only later events.
class xCRecordingGhost : public xCKmGhostGo
{
public:
    using xCKmGhostGo::_GetCurrentAnimTime;

    bool _HasAnimatedMesh() const override { return m_bHasMesh; }
    void _PlayAnim(xSKmGhostAnim::EType group, bool loop) override
    {
        xCKmGhostGo::_PlayAnim(group, loop);
        m_vAnims.push_back(group);
    }
    float _GetCurrentAnimDuration() const override
    {
        // A negative index means that no animation is current; it must not reach the array and
        // gives a length of 0.
        return m_iCurrentAnim >= 0 ? m_afDurations[m_iCurrentAnim] : 0.0f;
    }
    void _StartSound(ESound sound, xCFModEvent&, xCVec3 const&) override { m_vSounds.push_back(sound); }
    // The address is stored, so a signal is known by being the same object, not by its content.
    // The entries are valid only while the ghost that owns the signals lives.
    void _Fire(xCGameCallSignal& signal) override { m_vFired.push_back(&signal); }
    void _ApplyPresence(float presence) override { m_vPresence.push_back(presence); }

    unsigned CountFired(xCGameCallSignal const& signal) const
    {
        unsigned u = 0;
        for (xCGameCallSignal const* p : m_vFired)
            u += p == &signal ? 1u : 0u;
        return u;
    }
    unsigned CountSounds(ESound sound) const
    {
        unsigned u = 0;
        for (ESound e : m_vSounds)
            u += e == sound ? 1u : 0u;
        return u;
    }

    bool m_bHasMesh = true;
    // One length for each animation group. A larger c_uCount would leave the added entries at 0,
    // so this list has to grow with it.
    float m_afDurations[xSKmGhostAnim::c_uCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<xSKmGhostAnim::EType> m_vAnims;
    std::vector<ESound> m_vSounds;
    std::vector<xCGameCallSignal const*> m_vFired;
    std::vector<float> m_vPresence;
};

// The player's profile, in a data folder of the test's own, for the counts
// the ghosts keep there.
class xCGhostTestProfile
{
public:
    // The root is joined without a separator: "/tmp/a/" gives "/tmp/a/ext", but "/tmp/a" gives
    // "/tmp/aext". A null old path is remembered as an empty string.
    explicit xCGhostTestProfile(std::string const& root)
        : m_sOldExternal(xAndroid::g_sExternalDataPath.Sz() ? xAndroid::g_sExternalDataPath.Sz() : ""),
          m_sExternal(root + "ext")
    {
        std::filesystem::create_directories(m_sExternal);
        xAndroid::g_sExternalDataPath = xCTStr<char>(m_sExternal.c_str());
        // The path is already switched here, so a profile created now starts with the test's
        // folder. A profile that exists already is used as it is and not ended by the destructor.
        m_bOwn = GrabKmProfile() == nullptr;
        if (m_bOwn)
            _xInitTermKmProfile(true);
    }
    // Undoes the constructor in reverse: the profile ends while the path still names the test's
    // folder, and only then is the old path put back.
    ~xCGhostTestProfile()
    {
        if (m_bOwn)
            _xInitTermKmProfile(false);
        xAndroid::g_sExternalDataPath = xCTStr<char>(m_sOldExternal.c_str());
    }
    xCKmProfile& Grab() const { return *GrabKmProfile(); }

private:
    std::string m_sOldExternal;
    std::string m_sExternal;
    bool m_bOwn = false;
};

// Start builds and links a ghost, Frame advances the time and updates the scene, and the tests
// read the recordings. The settings, zone and hero are members, so they outlive the ghost that
// refers to them.
class xCKmGhostTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        // Restarts the ghosts' random numbers, so a test does not depend on the draws of those run
        // before it.
        xCKmGhostGo::ResetRandom();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->SetHero(&m_oHero);
        m_oSettings._SetScene(m_pScene.get());
        m_oZone._SetScene(m_pScene.get());
        m_oZone.GrabExtent().SetBox(xCVec3(20.0f, 5.0f, 20.0f));
        m_oHero.m_vPosition = xCVec3(4.0f, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        // A running ghost is stopped while its scene and hero still exist, and is destroyed before
        // them.
        if (m_pGhost && m_pGhost->GetCurrentState() != xSKmGhostState::Disabled)
            m_pGhost->GameStop();
        m_pGhost.reset();
        m_pScene->SetHero(nullptr);
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    // A ghost at the origin facing +z, in roaming mode roaming, started.
    xCRecordingGhost& Start(xSKmGhostRoaming::EType roaming = xSKmGhostRoaming::InitPos,
                            xSKmGhostState::EType state = xSKmGhostState::Roaming)
    {
        // A second Start in one test destroys the previous ghost, and references to it end there.
        m_pGhost = std::make_unique<xCRecordingGhost>();
        m_pGhost->_SetScene(m_pScene.get());
        // The links are resolved by hand, and together with the initial values they must be in
        // place before GameStart.
        m_pGhost->m_oSettings._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oSettings);
        m_pGhost->m_oDarkZone._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oZone);
        m_pGhost->m_eInitialRoaming = roaming;
        m_pGhost->m_eInitialState = state;
        // The scene's light flag of the last frame, before the ghost runs.
        Frame(0.0f);
        m_pGhost->GameStart();
        return *m_pGhost;
    }
    void Frame(float dt = 1.0f / 30.0f)
    {
        m_oTime.Increment(dt);
        m_pScene->GameUpdate(m_oTime);
    }
    void Frames(float seconds, float dt = 1.0f / 30.0f)
    {
        // The half rounds to the nearest whole frame: 1 second at 1/30 gives 30 even if the float
        // quotient falls just below it. 0.01 seconds gives 0.3 + 0.5, cut to 0, so no frame runs.
        for (int i = int(seconds / dt + 0.5f); i > 0; --i)
            Frame(dt);
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    xCGhostFakeHero m_oHero;
    xCKmGhostSettingsGo m_oSettings;
    xCKmDarkZoneGo m_oZone;
    xCKmDarkZoneSettingsGo m_oDarkSettings;
    std::unique_ptr<xCRecordingGhost> m_pGhost;
    xSTime m_oTime;
};
