// The go control's hand-over and the match-intensity bloc's ramp on the hero.
#include "Game/Story/xKmMatchIntensityCineBloc.h"

#include "Game/Scene/xKmGoControl.h"
#include "Tests/KmGame/Story/xKmStoryTestSupport.h"

TEST(xCKmGoControlTest, ALaterControllerTakesOverAndTheFirstCannotClearIt)
{
    xCKmMatchIntensityCineBloc oFirst, oSecond;
    xCKmGoControl oControl;
    EXPECT_FALSE(oControl.IsAnyCurrent());
    oControl._SetCurrent(oFirst, true);
    oControl._SetCurrent(oSecond, true);
    EXPECT_TRUE(oControl.IsCurrent(oSecond));
    EXPECT_FALSE(oControl.IsCurrent(oFirst));
    // The first one leaving does not take the second's control away.
    oControl._SetCurrent(oFirst, false);
    EXPECT_TRUE(oControl.IsCurrent(oSecond));
    oControl._SetCurrent(oSecond, false);
    EXPECT_FALSE(oControl.IsAnyCurrent());
}

using xCKmMatchIntensityCineBlocTest = xCKmStoryTest;

TEST_F(xCKmMatchIntensityCineBlocTest, TheRampScaledByTheMagnitudeIsWrittenEachFrame)
{
    auto& rBloc = Add(0.0f, new xCKmMatchIntensityCineBloc);
    rBloc.SetDuration(2.0f);
    rBloc.m_fMagnitude = 2.0f;
    Play();
    // Bloc time over the duration is the ramp's time.
    struct
    {
        float m_fStep;
        float m_fValue;
    } const aCases[] = {
        {0.1f, 2.0f * 0.5f},  // 0.05 on the ramp: half way up to 1
        {0.1f, 2.0f * 1.0f},  // 0.1
        {0.5f, 2.0f * 0.8f},  // 0.35
        {1.2f, 2.0f * 0.2f},  // 0.95: a quarter of the way down from 0.8
    };
    for (auto const& c : aCases)
    {
        Step(c.m_fStep);
        EXPECT_NEAR(Hero().m_fRequestedHandLightIntensity, c.m_fValue, 1e-3f);
    }
    std::vector<xCVec2> vExpected = {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.4f, 0.8f}, {1.6f, 0.8f}, {2.0f, 0.0f}};
    xCTVector<xCVec2> vPoints;
    rBloc.GetUiPoints(vPoints);
    ASSERT_EQ(vPoints.GetCount(), vExpected.size());
    for (unsigned i = 0; i < vPoints.GetCount(); ++i)
    {
        EXPECT_NEAR(vPoints[i].m_fX, vExpected[i].m_fX, 1e-5f);
        EXPECT_NEAR(vPoints[i].m_fY, vExpected[i].m_fY, 1e-5f);
    }
}

TEST_F(xCKmMatchIntensityCineBlocTest, WithoutABurningMatchTheLightOnlyBlocWritesNothing)
{
    auto& rBloc = Add(0.0f, new xCKmMatchIntensityCineBloc);
    rBloc.m_bEnableOnlyIfPlayerHasLight = true;
    rBloc.m_bPlayCrackFxOnStart = true;
    Play();
    for (int i = 0; i < 15; ++i)
    {
        Hero().m_fRequestedHandLightIntensity = 0.0f;
        Step(0.05f);
        EXPECT_EQ(Hero().m_fRequestedHandLightIntensity, 0.0f);
    }
    EXPECT_FALSE(rBloc.IsActing());
    // The crack request does not depend on the light.
    EXPECT_TRUE(Hero().m_bMatchStrikeFx);
}

TEST_F(xCKmMatchIntensityCineBlocTest, WithoutAHeroNothingIsWrittenAndNothingFails)
{
    m_pScene->SetHero(nullptr);
    auto& rBloc = Add(0.0f, new xCKmMatchIntensityCineBloc);
    rBloc.m_bPlayCrackFxOnStart = true;
    Play();
    Step(0.5f);
    EXPECT_EQ(Hero().m_fRequestedHandLightIntensity, 0.0f);
    EXPECT_FALSE(Hero().m_bMatchStrikeFx);
}
