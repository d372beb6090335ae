// The game scene's sanity sounds on the sound stand-in: the threat of the
// worst dark zone with its three parameters, and the sanity ambience whose
// parameters follow every frame, through walking into the light and out.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Kernel/Time/xTime.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <memory>
#include <string>

namespace
{
// Events are addressed as group/event, so this text yields "Km/Threat" and "Km/Ambience". The
// parameter names must match the strings passed to Param below. The modes fit the instances the
// scene plays them with: 3d for the threat, 2d for the ambience.
constexpr char c_szSanityProject[] = R"(project Test
category amb
group Km
  event Threat id=1 length=100000 mode=3d min=1 max=20
  param Danger 0 10
  param SanityFlow -10 10
  param SanityAmount 0 1
  event Ambience id=2 length=100000 mode=2d
  param Danger 0 10
  param SanityFlow -10 10
  param SanityAmount 0 1
end
)";

class xCKmGameSceneSoundsTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        // The project file has to be written before the events are initialized, since their
        // descriptions are looked up in it by project and event name.
        MakeFile("Sound/Test.fev", c_szSanityProject);
        for (xCFModEvent* pEvent : {&m_oThreat, &m_oAmbience})
            pEvent->SetProjectRefAndEventName(ProjectRef(), pEvent == &m_oThreat ? "Km/Threat"_xs : "Km/Ambience"_xs);
        m_oThreat.Initialize();
        m_oAmbience.Initialize();
        ASSERT_NE(m_oThreat.GetDesc(), nullptr);
        m_pScene = std::make_unique<xCKmGameScene>();
    }
    void TearDown() override
    {
        // A test may end with the scene still running, as the second one does. The scene is
        // stopped and destroyed before the events it plays are terminated.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        m_pScene->SetHero(nullptr);
        m_pScene.reset();
        m_oThreat.Terminate();
        m_oAmbience.Terminate();
        xCAudioEventTest::TearDown();
    }
    // The value the stand-in holds for the parameter of the instance's event.
    static float Param(xCFModEventInstance const& instance, char const* name)
    {
        xHost::xSFModEventInfo const oInfo = Info(instance.GetFModDescFromInstance());
        for (auto const& rParam : oInfo.m_vParameters)
            if (rParam.first == name)
                return rParam.second;
        ADD_FAILURE() << "no parameter " << name;
        return -100.0f;
    }
    static unsigned CountEvents(char const* name)
    {
        // Every listed event of that name counts, whatever its state. The number is therefore only
        // useful when compared before and after a step.
        unsigned uCount = 0;
        for (xHost::xSFModEventInfo const& rInfo : xHost::GetFModEvents())
            uCount += rInfo.m_sName == name;
        return uCount;
    }

    // The fixture owns both events; settings and zones only point at them. The scene is declared
    // last, so it is also destroyed first by default.
    xCFModEvent m_oThreat;
    xCFModEvent m_oAmbience;
    std::unique_ptr<xCKmGameScene> m_pScene;
};
} // namespace

TEST_F(xCKmGameSceneSoundsTest, TheThreatAndTheAmbienceFollowTheHeroIntoTheLightAndOut)
{
    xCFakeSettings oSettings;
    oSettings.m_pAmbient = &m_oAmbience;
    xCFakeHero oHero;
    oHero.m_vPosition = xCVec3(1.0f, 0.0f, 0.0f);
    xCFakeDarkZone oDark(1, -3.0f, 1.0f, 0.0f, 4.0f);
    oDark.m_pThreat = &m_oThreat;
    oDark.m_fDanger = 0.7f;
    xCFakeLightZone oLight(5.0f, 10.0f);
    m_pScene->RegisterGameSettings(oSettings);
    m_pScene->RegisterDarkZone(oDark);
    m_pScene->RegisterLightZone(oLight);
    m_pScene->SetHero(&oHero);
    m_pScene->GameStart();
    // This is a reference to the scene's own instance, so later reads through it see the current
    // event.
    xCFModEvent2dInstance const& rAmbience = m_pScene->GetSanityAmbientInstance();
    ASSERT_TRUE(rAmbience.HasEvent());

    xSTime oTime;
    // The hero moves before the update so that the update works with the new position, and Step
    // runs the sound side afterwards. Time adds up over the calls: 100 frames are about 1.67 s.
    auto Frame = [&](float x) {
        oHero.m_vPosition = xCVec3(x, 0.0f, 0.0f);
        oTime.Increment(1.0f / 60.0f);
        m_pScene->GameUpdate(oTime);
        Step();
    };
    Frame(1.0f);
    // In the Warn zone: one threat sound, given the zone's danger, the flow and the ratio.
    xCFModEvent3dInstance const& rThreat = m_pScene->GetThreatInstance();
    ASSERT_TRUE(rThreat.HasEvent());
    EXPECT_EQ(m_pScene->GetCurrentThreatEvent(), &m_oThreat);
    EXPECT_FLOAT_EQ(Param(rThreat, "Danger"), 0.7f);
    EXPECT_FLOAT_EQ(Param(rThreat, "SanityFlow"), -3.0f);
    EXPECT_NEAR(Param(rThreat, "SanityAmount"), m_pScene->GetPadFeedbackSanityRatio(), 1e-5f);
    EXPECT_EQ(Info(rThreat.GetFModDescFromInstance()).m_iState, 1);
    // The event is kept by pointer to show later that it was not replaced, and to read its state
    // once it has faded.
    FMOD::Event* const pFirstThreat = rThreat.GetFModDescFromInstance();
    for (unsigned uFrame = 2; uFrame <= 100; ++uFrame)
        Frame(1.0f);
    // The threat keeps its first values; the ambience follows every frame.
    EXPECT_EQ(rThreat.GetFModDescFromInstance(), pFirstThreat);
    // One frame at flow -3 costs 3/60 = 0.05 of a full 10, or 0.005 as a ratio, which gives 0.995.
    // The tolerance is smaller than one frame's loss, so a threat updated a second time would
    // fail.
    EXPECT_NEAR(Param(rThreat, "SanityAmount"), 1.0f - 3.0f / 600.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Param(rAmbience, "Danger"), 0.7f);
    EXPECT_FLOAT_EQ(Param(rAmbience, "SanityFlow"), -3.0f);
    EXPECT_NEAR(Param(rAmbience, "SanityAmount"), m_pScene->GetPadFeedbackSanityRatio(), 1e-5f);
    // 100 frames at 0.005 each take the ratio from 1 to 0.5.
    EXPECT_NEAR(m_pScene->GetPadFeedbackSanityRatio(), 0.5f, 1e-3f);

    // Into the light: the threat fades out, the ambience calms.
    for (unsigned uFrame = 101; uFrame <= 160; ++uFrame)
        Frame(6.0f);
    EXPECT_NE(Info(pFirstThreat).m_iState, 1);
    EXPECT_FLOAT_EQ(Param(rAmbience, "Danger"), 0.0f);
    EXPECT_FLOAT_EQ(Param(rAmbience, "SanityFlow"), 1.0f);
    EXPECT_NEAR(Param(rAmbience, "SanityAmount"), m_pScene->GetPadFeedbackSanityRatio(), 1e-5f);
    // The scene still records the threat although its sound has ended. The return to the zone
    // below depends on that record.
    EXPECT_EQ(m_pScene->GetCurrentThreatEvent(), &m_oThreat);

    // Back into the zone of the recorded threat: no new threat sound.
    unsigned const uThreats = CountEvents("Km/Threat");
    Frame(1.0f);
    EXPECT_EQ(CountEvents("Km/Threat"), uThreats);
    EXPECT_FLOAT_EQ(Param(rAmbience, "Danger"), 0.7f);

    // Stopping ends the ambience at once.
    FMOD::Event* const pAmbience = rAmbience.GetFModDescFromInstance();
    // The event pointer is taken before the stop, so its state can be read whatever the instance
    // holds afterwards.
    m_pScene->GameStop();
    Step();
    EXPECT_NE(Info(pAmbience).m_iState, 1);
    m_pScene->UnregisterLightZone(oLight);
    m_pScene->UnregisterDarkZone(oDark);
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmGameSceneSoundsTest, InvertedAmountAndADeadHeroGiveCalmValuesAndSettingsLeavingStopTheAmbience)
{
    xCFakeSettings oSettings;
    oSettings.m_pAmbient = &m_oAmbience;
    // With inversion the ambience gets 1 minus the sanity ratio, so full sanity arrives as 0.
    oSettings.m_bInvert = true;
    xCFakeHero oHero;
    m_pScene->SetHero(&oHero);
    m_pScene->GameStart();
    // Settings that come after the start start the ambience.
    m_pScene->RegisterGameSettings(oSettings);
    xCFModEvent2dInstance const& rAmbience = m_pScene->GetSanityAmbientInstance();
    ASSERT_TRUE(rAmbience.HasEvent());
    xSTime oTime;
    oTime.Increment(0.1f);
    m_pScene->GameUpdate(oTime);
    Step();
    // Calm, inverted: 1 - 1.
    EXPECT_FLOAT_EQ(Param(rAmbience, "SanityAmount"), 0.0f);
    // Both the hero's flag and the scene's own call are in place before the next update. The
    // amount was already 0, so the check is that death does not move it.
    oHero.m_bDead = true;
    m_pScene->KillHero();
    oTime.Increment(0.1f);
    m_pScene->GameUpdate(oTime);
    EXPECT_FLOAT_EQ(Param(rAmbience, "SanityAmount"), 0.0f);
    EXPECT_FLOAT_EQ(Param(rAmbience, "Danger"), 0.0f);
    FMOD::Event* const pEvent = rAmbience.GetFModDescFromInstance();
    // The scene keeps running here: taking out the settings alone must end the ambience within one
    // Step.
    m_pScene->UnregisterGameSettings(oSettings);
    Step();
    EXPECT_NE(Info(pEvent).m_iState, 1);
}
