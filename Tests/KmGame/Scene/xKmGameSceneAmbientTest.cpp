// The scene's one ambient event at a time on the sound stand-in, its
// footsteps and surface effects through the game settings, and the save sound.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Kernel/Values/xRandom48.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <memory>
#include <vector>

namespace
{
// Rain and Wind run for 100000 with a fade of 500, so neither ends by itself within a test, while
// one second is enough to finish a fade. Rain allows 4 playbacks because a restarted Rain overlaps
// its own fading instance.
constexpr char c_szAmbientProject[] = R"(project Test
category amb
group Km
  event Rain id=1 length=100000 mode=2d fadeout=500 maxplaybacks=4
  event Wind id=2 length=100000 mode=2d fadeout=500
  event Saved id=3 length=1000 mode=2d
end
)";

class xCKmGameSceneAmbientTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        // The project has to exist before the loop below binds events to it by name.
        MakeFile("Sound/Test.fev", c_szAmbientProject);
        xCFModEvent* const apEvents[] = {&m_oRain, &m_oRainAgain, &m_oWind, &m_oMissing, &m_oSaved};
        char const* const aszNames[] = {"Km/Rain", "Km/Rain", "Km/Wind", "Km/NoSuchEvent", "Km/Saved"};
        // The count of 5 has to match both arrays above, which pair up by index: the same position
        // gives the event object and its name.
        for (unsigned u = 0; u < 5; ++u)
        {
            apEvents[u]->SetProjectRefAndEventName(ProjectRef(), xCTStr<char>(aszNames[u]));
            apEvents[u]->Initialize();
        }
        // Checks one real event up front, so that a project that failed to load is not mistaken
        // for a scene that plays nothing. On failure the body is skipped, but TearDown still runs,
        // with the scene pointer null.
        ASSERT_NE(m_oRain.GetDesc(), nullptr);
        m_pScene = std::make_unique<xCKmGameScene>();
    }
    void TearDown() override
    {
        // The scene goes first, since it keeps pointers to the events that the loop below
        // terminates.
        m_pScene.reset();
        for (xCFModEvent* pEvent : {&m_oRain, &m_oRainAgain, &m_oWind, &m_oMissing, &m_oSaved})
            pEvent->Terminate();
        xCAudioEventTest::TearDown();
    }
    // Steps the stand-in's clock by 0.1 s a step until the time has passed.
    static void Run(float seconds)
    {
        xHost::SetFModClockStep(0.1);
        // Adding 0.5 rounds to the nearest step instead of cutting off: 1.0 s gives 10.5 and so 10
        // steps, 0.1 s gives 1.5 and so 1 step.
        Step(int(seconds * 10.0f + 0.5f));
    }
    FMOD::Event* Current() const
    {
        xCFModEvent2dInstance const* const pInstance = m_pScene->GetCurrentAmbientInstance();
        return pInstance ? pInstance->GetFModDescFromInstance() : nullptr;
    }

    // m_oRain and m_oRainAgain are separate objects naming the same event, and m_oMissing names
    // one the project does not have.
    xCFModEvent m_oRain, m_oRainAgain, m_oWind, m_oMissing, m_oSaved;
    std::unique_ptr<xCKmGameScene> m_pScene;
};
} // namespace

TEST_F(xCKmGameSceneAmbientTest, TheSameEventTwiceDoesNothingUnlessForced)
{
    m_pScene->StartAmbientEvent(m_oRain, false);
    FMOD::Event* const pFirst = Current();
    ASSERT_NE(pFirst, nullptr);
    // In these checks state 1 is an instance that plays and state 2 one that is fading out.
    EXPECT_EQ(Info(pFirst).m_iState, 1);

    // The same object, or another of the same project and name.
    m_pScene->StartAmbientEvent(m_oRain, false);
    m_pScene->StartAmbientEvent(m_oRainAgain, false);
    EXPECT_EQ(Current(), pFirst);
    // The recorded event is still the object given first; the ignored start with m_oRainAgain has
    // not replaced the pointer.
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &m_oRain);
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 1u);

    // Forced: the old one fades out while the new one plays.
    m_pScene->StartAmbientEvent(m_oRain, true);
    FMOD::Event* const pSecond = Current();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pFirst);
    EXPECT_EQ(Info(pFirst).m_iState, 2);
    EXPECT_EQ(Info(pSecond).m_iState, 1);
    // A fading instance counts until it has finished, so the old and the new one make two.
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 2u);

    // The faded instance leaves the list; the current one stays.
    Run(1.0f);
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 1u);
    EXPECT_EQ(Current(), pSecond);
    EXPECT_EQ(Info(pSecond).m_iState, 1);
}

TEST_F(xCKmGameSceneAmbientTest, AnotherEventReplacesTheCurrentOne)
{
    m_pScene->StartAmbientEvent(m_oRain, false);
    // The handle is kept now because Current() answers with Wind's instance after the next start.
    FMOD::Event* const pRain = Current();
    m_pScene->StartAmbientEvent(m_oWind, false);
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &m_oWind);
    EXPECT_EQ(Info(pRain).m_iState, 2);
    EXPECT_EQ(Info(Current()).m_iState, 1);
}

TEST_F(xCKmGameSceneAmbientTest, StopAnyKeepsTheEventRecordedUntilItsInstanceHasFinished)
{
    m_pScene->StartAmbientEvent(m_oRain, false);
    FMOD::Event* const pRain = Current();
    m_pScene->StopAnyAmbientEvent(false);
    // Passing false lets the instance fade out, so it goes to state 2 and does not end at once.
    EXPECT_EQ(Info(pRain).m_iState, 2);
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &m_oRain);

    // Still recorded: starting it again does nothing.
    m_pScene->StartAmbientEvent(m_oRain, false);
    EXPECT_EQ(Current(), pRain);
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 1u);

    // Ten steps of 0.1 s take the clock past the fade of 500. Only then does the scene drop both
    // the instance and the recorded event.
    Run(1.0f);
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), nullptr);
    EXPECT_EQ(m_pScene->GetCurrentAmbientInstance(), nullptr);
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 0u);

    // Finished, it starts again, on a node back from the pool.
    m_pScene->StartAmbientEvent(m_oRain, false);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Info(Current()).m_iState, 1);
}

TEST_F(xCKmGameSceneAmbientTest, StopAmbientEventStopsOnlyTheCurrentEventAndForgetsItAtOnce)
{
    m_pScene->StartAmbientEvent(m_oRain, false);
    FMOD::Event* const pRain = Current();
    // Wind is not the current event, so the call changes nothing, even with true as its second
    // argument.
    m_pScene->StopAmbientEvent(m_oWind, true);
    EXPECT_EQ(Info(pRain).m_iState, 1);
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &m_oRain);

    m_pScene->StopAmbientEvent(m_oRain, false);
    EXPECT_EQ(Info(pRain).m_iState, 2);
    // Unlike StopAnyAmbientEvent, this call clears the record while the instance is still fading,
    // which is why the next start is not ignored.
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), nullptr);
    // Forgotten, the same event starts again while the old one fades.
    m_pScene->StartAmbientEvent(m_oRain, false);
    EXPECT_NE(Current(), pRain);
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 2u);
    Run(1.0f);
    // Only the faded instance has gone; the one started after it remains.
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 1u);
}

TEST_F(xCKmGameSceneAmbientTest, AnEventWithoutInstancePlaysNothingButTheOldOneStillStops)
{
    m_pScene->StartAmbientEvent(m_oRain, false);
    FMOD::Event* const pRain = Current();
    m_pScene->StartAmbientEvent(m_oMissing, false);
    // The old instance is stopped even though nothing can follow it. Event and instance stay
    // recorded as Rain below, just as after StopAnyAmbientEvent.
    EXPECT_EQ(Info(pRain).m_iState, 2);
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &m_oRain);
    EXPECT_EQ(Current(), pRain);
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 1u);
}

TEST_F(xCKmGameSceneAmbientTest, TheSceneGoingStopsEveryAmbientInstanceAtOnce)
{
    m_pScene->StartAmbientEvent(m_oRain, false);
    FMOD::Event* const pRain = Current();
    m_pScene->StartAmbientEvent(m_oWind, false);
    // Rain is fading and Wind is playing, so both kinds of instance are there when the scene goes.
    // CountLive asks the sound side and still answers once the scene is gone.
    EXPECT_EQ(CountLive(), 2u);
    m_pScene.reset();
    // Well within the fade-out: only a stop at once has ended them.
    Run(0.1f);
    EXPECT_EQ(CountLive(), 0u);
    EXPECT_NE(Info(pRain).m_iState, 1);
}

TEST_F(xCKmGameSceneAmbientTest, TheSaveSoundPlaysThroughTheSettings)
{
    // Settings whose save sound can be switched between none and a real event, to cover each
    // reason for silence separately.
    struct xCSettings : xCFakeSettings
    {
        xCFModEvent const* GetSaveFinishedSoundEvent() const override { return m_pSaved; }
        xCFModEvent const* m_pSaved = nullptr;
    } oSettings;
    m_pScene->PlaySaveSound();
    EXPECT_FALSE(m_pScene->GetSaveSoundInstance().HasEvent());
    m_pScene->RegisterGameSettings(oSettings);
    m_pScene->PlaySaveSound();
    // Settings are registered now, but they give a null event, so the instance must still be
    // empty.
    EXPECT_FALSE(m_pScene->GetSaveSoundInstance().HasEvent());
    oSettings.m_pSaved = &m_oSaved;
    m_pScene->PlaySaveSound();
    ASSERT_TRUE(m_pScene->GetSaveSoundInstance().HasEvent());
    EXPECT_EQ(Info(m_pScene->GetSaveSoundInstance().GetFModDescFromInstance()).m_iState, 1);
    // oSettings is a local and the scene lasts until TearDown, so it is taken out before it is
    // destroyed.
    m_pScene->UnregisterGameSettings(oSettings);
}

namespace
{
// One recorded call to the settings. m_bSurface tells which of the two calls it was, and for a
// surface effect m_bScuff is always false.
struct xSStep
{
    unsigned m_uKind;
    bool m_bScuff;
    xCVec3 m_vPosition;
    bool m_bSurface;
};

// Records what the scene asks for instead of playing it, leaving out the rotation.
class xCStepSettings : public xCFakeSettings
{
public:
    void PlayFootStep(unsigned kind, bool scuff, xCVec3 const& position, xCQuaternion const&) const override
    {
        m_vSteps.push_back({kind, scuff, position, false});
    }
    void PlayContinuousSurfaceFx(unsigned kind, xCVec3 const& position, xCQuaternion const&) const override
    {
        m_vSteps.push_back({kind, false, position, true});
    }
    // Mutable because the overrides that fill it are const.
    mutable std::vector<xSStep> m_vSteps;
};

// The first foot at x = 1, the second at x = 2.
class xCFootHero : public xCFakeHero
{
public:
    xCVec3 GetFootPosition(bool first) const override { return xCVec3(first ? 1.0f : 2.0f, 0.0f, 0.0f); }
};

class xCKindZone : public xCFakeGroundZone
{
public:
    explicit xCKindZone(unsigned kind) : m_uKind(kind) {}
    unsigned GetGroundKind() const override { return m_uKind; }
    unsigned m_uKind;
};

// Fixed draws to install as the random function; the test depends only on one being odd and the
// other even.
long DrawOdd() { return 7; }
long DrawEven() { return 8; }
} // namespace

TEST_F(xCKmGameSceneAmbientTest, TheHerosStepsSoundOnItsGroundOrTheDefault)
{
    xCKmGameScene& oScene = *m_pScene;
    xCStepSettings oSettings;
    xCFootHero oHero;
    xCKindZone oStone(5);

    // Without settings or a hero nothing plays.
    oScene.PlayHeroFootStep(true, false);
    oScene.SetHero(&oHero);
    oScene.PlayHeroFootStep(true, false);
    oScene.RegisterGameSettings(oSettings);
    oScene.SetHero(nullptr);
    oScene.PlayHeroFootStep(true, false);
    // Three calls were made: with neither settings nor hero, with a hero only, and with settings
    // only. None may reach the settings.
    EXPECT_TRUE(oSettings.m_vSteps.empty());
    oScene.SetHero(&oHero);

    // Outside every ground zone: the default kind, past the last one.
    oScene.PlayHeroFootStep(true, true);
    oScene.RegisterGroundZone(oStone);
    // The current zone is set by hand because this test runs no GameUpdate that would choose it.
    oScene.SetCurrentGroundZone(&oStone);
    oScene.PlayHeroFootStep(false, false);
    // A direct call passes its own kind and position on: 3 at x = 9 is recorded although the
    // current zone has kind 5.
    oScene.PlayFootStep(3, true, xCVec3(9.0f, 0.0f, 0.0f), xCQuaternion::Identity);
    // Has to be an ASSERT, since the lines below index the vector and would read past its end.
    ASSERT_EQ(oSettings.m_vSteps.size(), 3u);
    EXPECT_EQ(oSettings.m_vSteps[0].m_uKind, 17u);
    EXPECT_TRUE(oSettings.m_vSteps[0].m_bScuff);
    EXPECT_EQ(oSettings.m_vSteps[0].m_vPosition.m_fX, 1.0f);
    EXPECT_EQ(oSettings.m_vSteps[1].m_uKind, 5u);
    EXPECT_FALSE(oSettings.m_vSteps[1].m_bScuff);
    EXPECT_EQ(oSettings.m_vSteps[1].m_vPosition.m_fX, 2.0f);
    EXPECT_EQ(oSettings.m_vSteps[2].m_uKind, 3u);
    EXPECT_EQ(oSettings.m_vSteps[2].m_vPosition.m_fX, 9.0f);

    oScene.UnregisterGroundZone(oStone);
    oScene.UnregisterGameSettings(oSettings);
    oScene.SetHero(nullptr);
}

TEST_F(xCKmGameSceneAmbientTest, TheSurfaceEffectNeedsAGroundZoneAndTakesAFootAtRandom)
{
    xCKmGameScene& oScene = *m_pScene;
    xCStepSettings oSettings;
    xCFootHero oHero;
    xCKindZone oMud(9);
    oScene.RegisterGameSettings(oSettings);
    oScene.SetHero(&oHero);

    // Settings and hero are there, but no zone. A footstep would fall back to kind 17 here, while
    // the surface effect stays silent.
    oScene.PlayHeroContinuousSurfaceFx();
    EXPECT_TRUE(oSettings.m_vSteps.empty());

    oScene.RegisterGroundZone(oMud);
    oScene.SetCurrentGroundZone(&oMud);
    // The random function is shared by the whole process, so the old one is kept and put back.
    xTRandom48Function const pfOld = xGetRandom48Function();
    xSetRandom48Function(&DrawOdd);
    oScene.PlayHeroContinuousSurfaceFx();
    xSetRandom48Function(&DrawEven);
    oScene.PlayHeroContinuousSurfaceFx();
    // Restored before the ASSERT below, which may leave the test early and would otherwise leave
    // the fixed draw installed.
    xSetRandom48Function(pfOld);

    ASSERT_EQ(oSettings.m_vSteps.size(), 2u);
    for (xSStep const& rStep : oSettings.m_vSteps)
    {
        EXPECT_TRUE(rStep.m_bSurface);
        EXPECT_EQ(rStep.m_uKind, 9u);
    }
    // An odd draw takes the second foot, an even one the first.
    EXPECT_EQ(oSettings.m_vSteps[0].m_vPosition.m_fX, 2.0f);
    EXPECT_EQ(oSettings.m_vSteps[1].m_vPosition.m_fX, 1.0f);

    oScene.UnregisterGroundZone(oMud);
    oScene.UnregisterGameSettings(oSettings);
    oScene.SetHero(nullptr);
}

TEST_F(xCKmGameSceneAmbientTest, TheFadeLosesTheStepFromAlphaOneAndIsThenHidden)
{
    xCKmGameScene& oScene = *m_pScene;
    xSTime oStep;
    // From alpha 1, three steps of 0.3 give 0.7, 0.4 and 0.1; the fourth would go below 0, and
    // that hides the fade.
    oStep.m_fDelta = 0.3f;
    oScene.FadeIn();
    EXPECT_TRUE(oScene.IsFadeShown());
    EXPECT_EQ(oScene.GetFadeAlpha(), 1.0f);
    for (float fExpected : {0.7f, 0.4f, 0.1f})
    {
        oScene.UpdateState(oStep);
        EXPECT_TRUE(oScene.IsFadeShown());
        // Compared with a tolerance because 0.3 has no exact float value and the error adds up
        // with each step.
        EXPECT_NEAR(oScene.GetFadeAlpha(), fExpected, 1e-5f);
    }
    oScene.UpdateState(oStep);
    EXPECT_FALSE(oScene.IsFadeShown());
    EXPECT_TRUE(oScene.IsInState(&xCKmGameScene::_StateFadedIn));
    // Faded in, further frames change nothing; a new fade starts from 1 again.
    oScene.UpdateState(oStep);
    EXPECT_FALSE(oScene.IsFadeShown());
    oScene.FadeIn();
    EXPECT_EQ(oScene.GetFadeAlpha(), 1.0f);
    // One step of 1.0 takes alpha to exactly 0, so this shows that reaching 0 already hides the
    // fade, not only passing it.
    oStep.m_fDelta = 1.0f;
    oScene.UpdateState(oStep);
    EXPECT_FALSE(oScene.IsFadeShown());
}
