// The achievement, statistic and store-review calls on the player's profile.
#include "Common/Game/Levels/xGameState.h"
#include "Game/Calls/xKmProfileCalls.h"
#include "Game/Menus/xKmAskForReviewMessageGs.h"
#include "Game/Saves/xKmProfile.h"
#include "Tests/KmGame/Calls/xKmCallsTestSupport.h"

namespace
{
// Fires the profile and review calls and reads the results from the one global profile and from
// the game's state stack. The fixture empties the profile before and after each test, since its
// counts and statistics would otherwise carry over. The calls are reused within a test with
// changed fields, so each expectation builds on the runs before it.
class xCPlainBaseState : public xIGameState
{
};

class xCKmProfileCallsTest : public xCKmCallsTest
{
protected:
    void SetUp() override
    {
        xCKmCallsTest::SetUp();
        // A profile that exists already is borrowed and left in place; one created here is ended
        // again by TearDown.
        m_bOwnProfile = GrabKmProfile() == nullptr;
        if (m_bOwnProfile)
            _xInitTermKmProfile(true);
        GrabKmProfile()->ClearAll();
    }
    void TearDown() override
    {
        m_oGame.GetStateStack().PopAll();
        GrabKmProfile()->ClearAll();
        if (m_bOwnProfile)
            _xInitTermKmProfile(false);
        xCKmCallsTest::TearDown();
    }
    static xCKmProfile& Profile() { return *GrabKmProfile(); }
    // Names and values are parallel arrays: the name at index i belongs to the value at index i. A
    // name that is not found gives 0, the same as a stored 0.
    static unsigned Stat(xCKmProfileStats const& stats, char const* name)
    {
        for (unsigned i = 0; i < stats.m_vsUIntNames.GetCount(); ++i)
            if (stats.m_vsUIntNames[i].Equals(xCTStr<char>(name)))
                return stats.m_vuUIntValues[i];
        return 0;
    }
    bool m_bOwnProfile = false;
};
} // namespace

TEST_F(xCKmProfileCallsTest, CompletionIgnoresTheStoredProgressUnlessAsked)
{
    StartWithSignal();
    xCKmAchievementCompleteCall& rCall = Add<xCKmAchievementCompleteCall>();
    Register();
    // An empty name does nothing.
    Run(rCall);
    EXPECT_EQ(Profile().m_vsProgressNames.GetCount(), 0u);
    rCall.m_sAchievementId = "ACH_TEST"_xs;
    // Without the flag, 2 of 5 is stored as 1 of 1, a finished achievement. With it, the same
    // entry at index 0 is written again as 2 of 5.
    rCall.m_uProgress = 2;
    rCall.m_uMaximum = 5;
    Run(rCall);
    ASSERT_EQ(Profile().m_vsProgressNames.GetCount(), 1u);
    EXPECT_EQ(Profile().m_vuProgressValues[0], 1u);
    EXPECT_EQ(Profile().m_vuProgressTargets[0], 1u);
    rCall.m_bUseProgress = true;
    Run(rCall);
    EXPECT_EQ(Profile().m_vuProgressValues[0], 2u);
    EXPECT_EQ(Profile().m_vuProgressTargets[0], 5u);
    xCTString<char> sName;
    rCall.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "ACH_TEST");
}

TEST_F(xCKmProfileCallsTest, AStatisticGrowsOnlyWithTheIncrementFlag)
{
    StartWithSignal();
    xCKmAchievementStatCall& rCall = Add<xCKmAchievementStatCall>();
    Register();
    rCall.m_uAmount = 3;
    // The first firing still has an empty name; the second has one but no increment flag.
    Run(rCall);
    rCall.m_sStatName = "STAT_TEST"_xs;
    Run(rCall);
    EXPECT_EQ(Stat(Profile().m_oLifetimeStats, "STAT_TEST"), 0u) << "the larger of two is not kept";
    rCall.m_bIncrement = true;
    Run(rCall);
    Run(rCall);
    // Two increments of 3 make 6, which also shows that the firings before the flag added nothing.
    EXPECT_EQ(Stat(Profile().m_oLifetimeStats, "STAT_TEST"), 6u);
}

TEST_F(xCKmProfileCallsTest, TheReviewIsOfferedOnTouchEditionsWhileTheCountsAllowIt)
{
    StartWithSignal();
    xCKmReviewOpportunityCall& rCall = Add<xCKmReviewOpportunityCall>();
    Register();
    xCPlainBaseState* const pBase = new xCPlainBaseState;
    m_oGame.GetStateStack().Push(*pBase);
    struct
    {
        char const* m_szSku;
        // A single refusal or a finished review ends the offers. Being asked does so later: 3
        // earlier times still allow one, 4 do not.
        unsigned m_uRefused, m_uDone, m_uAsked;
        bool m_bOffered;
    } const aCases[] = {
        {"Steam", 0, 0, 0, false},
        {"XOne", 0, 0, 0, false},
        {"Android", 0, 0, 0, true},
        {"Ios", 0, 0, 3, true},
        {"Android", 0, 0, 4, false},
        {"Android", 1, 0, 0, false},
        {"Android", 0, 1, 0, false},
    };
    for (auto const& rCase : aCases)
    {
        g_sKmSku = xCTStr<char>(rCase.m_szSku);
        Profile().m_uReviewRefusedCount = rCase.m_uRefused;
        Profile().m_uReviewDoneCount = rCase.m_uDone;
        Profile().m_uReviewAskedCount = rCase.m_uAsked;
        Run(rCall);
        xIGameState* const pTop = m_oGame.GetStateStack().GetTop();
        // Without an offer the plain base state stays on top, and the cast gives null.
        bool const bOffered = dynamic_cast<xCKmAskForReviewMessageGs*>(pTop) != nullptr;
        EXPECT_EQ(bOffered, rCase.m_bOffered) << rCase.m_szSku << rCase.m_uRefused << rCase.m_uDone << rCase.m_uAsked;
        if (bOffered)
        {
            EXPECT_EQ(pTop->GetParent(), pBase);
            // Takes the offer off again so that pBase is on top for the next row. Left there, it
            // would make a row that expects no offer look like one.
            m_oGame.GetStateStack().Pop();
        }
    }
}
