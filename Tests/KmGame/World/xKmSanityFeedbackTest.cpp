// Sanity feedback: entering, within and exiting signals over the scene's
// sanity ratio, activation and the shared seeded waits.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/World/xKmSanityFeedbackGo.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <memory>
#include <string>

namespace
{
// Records what fires: E, W or X.
class xCRecordingFeedbackGo : public xCKmSanityFeedbackGo
{
public:
    std::string m_sFired;

protected:
    // Nothing is passed on to the base class, so a signal leaves only a letter here. The two known
    // signals are told apart by address, and whatever is neither entering nor within is written
    // down as X.
    void _Fire(xCGameCallSignal& signal) override
    {
        m_sFired += &signal == &m_oEntering ? 'E' : &signal == &m_oWithin ? 'W' : 'X';
    }
};

class xCKmSanityFeedbackTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        // The generator is shared by all feedback objects, so draws made in one test would shift
        // the waits of the next without this reset.
        xCKmSanityFeedbackGo::ResetRandom();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->SetHero(&m_oHero);
        m_oFeedback._SetScene(m_pScene.get());
        m_oFeedback.m_oSanityRange = xCFloatInterval(0.2f, 0.5f);
        // With both ends equal, the wait is 1 s whatever number is drawn.
        m_oFeedback.m_oWaitBetweenWithinCalls = xCFloatInterval(1.0f, 1.0f);
    }
    void TearDown() override
    {
        // The hero and the feedback are members of the fixture and outlive the scene destroyed
        // here, which is why each test that registers the feedback also unregisters it before it
        // ends.
        m_pScene->SetHero(nullptr);
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    // One update at the ratio, a second after the last.
    void At(float ratio)
    {
        // The factor turns a ratio into sanity points: 0.3 becomes 3, inside the range of 0.2 to
        // 0.5.
        m_pScene->SetSanity(ratio * 10.0f);
        // The total is not set back between the cases of a test, so time only runs forward.
        m_fTime += 1.0f;
        xSTime oTime;
        oTime.m_fDelta = 1.0f;
        oTime.m_fTotal = m_fTime;
        m_oFeedback.GameUpdateSignal(oTime);
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    xCFakeHero m_oHero;
    xCRecordingFeedbackGo m_oFeedback;
    float m_fTime = 0.0f;
};
} // namespace

TEST_F(xCKmSanityFeedbackTest, SignalsFollowTheRatioThroughTheRange)
{
    struct xSCase
    {
        char const* m_szName;
        float m_afRatios[4];
        char const* m_szFired;
    };
    // Waits of exactly 1 s: the within signal fires on each later second.
    xSCase const aCases[] = {
        {"bounds are inside", {0.2f, 0.5f, 0.6f, 0.6f}, "EWX"},
        {"crossing the whole range fires nothing", {0.9f, 0.1f, 0.9f, 0.1f}, ""},
        {"staying inside", {0.3f, 0.3f, 0.3f, 0.3f}, "EWWW"},
        {"leaving and coming back", {0.3f, 0.7f, 0.3f, 0.3f}, "EXEW"},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        m_oFeedback.OnGameRegister();
        // Start each case outside the range.
        At(1.0f);
        // A case may begin with the state the last one left, such as "staying inside", which ends
        // within the range. Whatever the step to 1.0 fired is dropped here.
        m_oFeedback.m_sFired.clear();
        // In "leaving and coming back", 0.3 enters (E), 0.7 leaves (X), 0.3 enters again (E), and
        // the last 0.3 comes a full wait later (W). The crossing case jumps from 0.9 to 0.1, so no
        // update ever sees a ratio inside.
        for (float const fRatio : rCase.m_afRatios)
            At(fRatio);
        EXPECT_EQ(m_oFeedback.m_sFired, rCase.m_szFired);
        m_oFeedback.OnGameUnregister();
    }
}

TEST_F(xCKmSanityFeedbackTest, ActivatingInsideGivesWithinSignalsButNoEntering)
{
    m_oFeedback.m_bInitiallyActive = false;
    m_oFeedback.OnGameRegister();
    EXPECT_FALSE(m_oFeedback.Sc_IsActive());
    // While inactive, the feedback still follows the ratio but fires nothing.
    At(0.3f);
    At(0.3f);
    EXPECT_TRUE(m_oFeedback.Sc_IsWithin());
    EXPECT_EQ(m_oFeedback.m_sFired, "");
    m_oFeedback.Sc_Activate();
    // It was already within before activation, so there is no outside-to-inside step to fire E,
    // and both updates give W.
    At(0.3f);
    At(0.3f);
    EXPECT_EQ(m_oFeedback.m_sFired, "WW");
    m_oFeedback.Sc_Deactivate();
    // Leaving while inactive clears the within state without an X.
    At(0.9f);
    EXPECT_EQ(m_oFeedback.m_sFired, "WW");
    EXPECT_FALSE(m_oFeedback.Sc_IsWithin());
    m_oFeedback.OnGameUnregister();
}

TEST_F(xCKmSanityFeedbackTest, WaitsComeFromOneGeneratorSeededOne)
{
    m_oFeedback.m_oWaitBetweenWithinCalls = xCFloatInterval(0.0f, 3.0f);
    m_oFeedback.OnGameRegister();
    At(0.3f);
    // Seed 1 has to match the state that ResetRandom left in SetUp.
    xCRandom oExpected(1);
    float const fFirst = oExpected.GetFloat(0.0f, 3.0f);
    // The generator drew once on entering (and once more if that wait was 0).
    xCRandom oCheck(1);
    oCheck.GetFloat(0.0f, 3.0f);
    if (fFirst <= 0.0f)
        oCheck.GetFloat(0.0f, 3.0f);
    // Equal seeds show that the same number of draws was made, which comparing a single wait would
    // not.
    EXPECT_EQ(xCKmSanityFeedbackGo::GrabRandom().GetSeed(), oCheck.GetSeed());
    m_oFeedback.OnGameUnregister();
}

TEST_F(xCKmSanityFeedbackTest, TheScenesStepDrivesItFromRegistrationToUnregistration)
{
    m_oFeedback.OnGameRegister();
    m_pScene->SetSanity(3.0f);
    xSTime oStep;
    oStep.m_fDelta = 1.0f;
    m_pScene->GameUpdate(oStep);
    EXPECT_TRUE(m_oFeedback.Sc_IsWithin());
    // Only the first letter matters here, so a within signal in the same step would not fail the
    // test.
    EXPECT_EQ(m_oFeedback.m_sFired.substr(0, 1), "E");
    m_oFeedback.OnGameUnregister();
    m_pScene->SetSanity(9.0f);
    m_pScene->GameUpdate(oStep);
    // A sanity of 9 is outside the range, so the state can stay within only because the scene's
    // step no longer reaches the feedback.
    EXPECT_TRUE(m_oFeedback.Sc_IsWithin());
}

TEST_F(xCKmSanityFeedbackTest, ItsShortNameAddsNothing)
{
    xCTString<char> sName("kept"_xs);
    m_oFeedback.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "kept");
    // The object's own name is emptied so that anything left in the tree name would have to come
    // from the class.
    m_oFeedback.SetGoName(xCTStr<char>());
    xCTString<char> sTree;
    m_oFeedback.GetTvName(sTree);
    EXPECT_TRUE(sTree.IsEmpty());
}
