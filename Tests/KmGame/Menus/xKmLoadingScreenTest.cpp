// The loading screen on the test clock, whose sleep moves the time on: the
// show delay, the wait flag, the half-second floor, and the progress frames.
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/Menus/xKmLoadingScreen.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xTestClock.h"

#include <cmath>

namespace
{
class xCKmLoadingScreenTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        WriteLayout("Hud/ScLoading.level.xt", {{"LOADING", false}, {"LOADING_DISC", false}});
        WriteLayout("Hud/ScBare.level.xt", {});
        StartResources();
    }
    void TearDown() override
    {
        // The screen was set up on the desktop of the base fixture, so it goes before that fixture
        // is torn down.
        m_oScreen.Destroy();
        xCKmMenuTest::TearDown();
    }
    void Init(char const* layout)
    {
        m_oScreen.Init(*m_pDesktop, xCResourceRef("Levels"_xs, xCTStr<char>(layout), nullptr),
                       xCResourceRef("Sounds"_xs, "none.fev"_xs, nullptr), "MENU/MENU_Loading"_xs);
        m_oScreen.m_oLoadStarted = xCKmLoadingScreen::xTLoadCall(this, &xCKmLoadingScreenTest::Load);
        m_oScreen.m_oLoadFinished = xCKmLoadingScreen::xTLoadCall(this, &xCKmLoadingScreenTest::Finished);
    }
    // Stands in for the loading: it notes whether the window shows and moves the clock on by the
    // length the case asks for.
    void Load(xSTime const&)
    {
        ++m_iLoads;
        m_bShownDuringLoad = m_oScreen.GetWindow()->IsVisible();
        m_oClock.Advance(m_iLoadMicroseconds);
    }
    void Finished(xSTime const&)
    {
        ++m_iFinished;
        m_bShownWhenFinished = m_oScreen.GetWindow()->IsVisible();
    }
    // Moves the frame time on by delta and returns what UpdateLoadProgress says, true in the frame
    // that loads. Frame time drives the show delay; the length of a load is measured on m_oClock,
    // which this does not touch itself.
    bool Step(float delta)
    {
        xSTime oTime = m_oTime;
        oTime.Increment(delta);
        m_oTime = oTime;
        return m_oScreen.UpdateLoadProgress(oTime);
    }

    // Declared before m_oScreen, so it is built first and destroyed last.
    xCTestClock m_oClock{1000000};
    xCKmLoadingScreen m_oScreen;
    long long m_iLoadMicroseconds = 10000;
    int m_iLoads = 0;
    int m_iFinished = 0;
    bool m_bShownDuringLoad = false;
    // Starts as true, so the check fails if the finished callback never runs.
    bool m_bShownWhenFinished = true;
};

TEST_F(xCKmLoadingScreenTest, AShortLoadStillKeepsTheScreenUpHalfASecondAndALongOneAddsNothing)
{
    Init("Hud/ScLoading.level.xt");
    struct xSCase
    {
        long long m_iLoad;
        long long m_iShown;
    };
    // A load of 10 ms is stretched by 490 ms of sleep to the floor of 500 ms; one of 700 ms is
    // past it and stays 700.
    for (xSCase const& c : {xSCase{10000, 500000}, xSCase{700000, 700000}})
    {
        m_iLoadMicroseconds = c.m_iLoad;
        m_iLoads = m_iFinished = 0;
        m_oScreen.StartLoading(0.0f);
        EXPECT_TRUE(m_oScreen.GetWindow()->IsVisible());
        long long const iBefore = m_oClock.GetMicroTime();
        EXPECT_FALSE(Step(0.05f)) << "within the show delay";
        EXPECT_EQ(m_iLoads, 0);
        // 0.05 + 0.06 s = 0.11 s since the start, past the delay, so this call does the whole load
        // and returns only when it is over.
        EXPECT_TRUE(Step(0.06f));
        EXPECT_EQ(m_oClock.GetMicroTime() - iBefore, c.m_iShown) << c.m_iLoad;
        EXPECT_EQ(m_iLoads, 1);
        EXPECT_EQ(m_iFinished, 1);
        EXPECT_TRUE(m_bShownDuringLoad);
        EXPECT_FALSE(m_bShownWhenFinished) << "hidden before the finished callback";
        EXPECT_TRUE(m_oScreen.IsFinished());
        // Done: later frames load nothing.
        EXPECT_FALSE(Step(1.0f));
        EXPECT_EQ(m_iLoads, 1);
    }
}

TEST_F(xCKmLoadingScreenTest, ALongFirstStepLoadsAtOnceAndTheWaitFlagHoldsTheLoad)
{
    Init("Hud/ScLoading.level.xt");
    m_oScreen.StartLoading(0.0f);
    EXPECT_TRUE(Step(1.0f)) << "the preloader's one-second step";
    m_oScreen.StartLoading(0.0f);
    m_oScreen.m_bWait = true;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Step(0.1f));
    EXPECT_NEAR(m_oScreen.GetElapsed(), 0.5f, 1e-5f) << "the time runs on while waiting";
    m_oScreen.m_bWait = false;
    // The half second gathered while waiting is already past the show delay, so 10 ms more is
    // enough.
    EXPECT_TRUE(Step(0.01f)) << "the first frame after the flag clears";
    EXPECT_EQ(m_iLoads, 2);
}

TEST_F(xCKmLoadingScreenTest, ProgressFramesPulseTheTextAndTurnTheDiscOrSkipWhatIsMissing)
{
    xCRecording2dModule oRecorder;
    xCUiDrawer oDrawer(&oRecorder);
    xCRenderWindowProgress oProgress(m_oRenderWindow, oDrawer, 0.0f, 0.0f, 0, 0);
    Init("Hud/ScLoading.level.xt");
    ASSERT_NE(m_oScreen.GetLoadingText(), nullptr);
    m_oScreen.StartLoading(0.0f);
    m_oScreen.OnDisplayProgress(oProgress);
    m_oScreen.OnDisplayProgress(oProgress);
    EXPECT_EQ(m_oScreen.GetFrameCount(), 2u);
    // Two frames at 0.1 each: the text's alpha is |cos(0.2)|, about 0.98. The disc turns by
    // 0.3926991 a frame, a sixteenth of a full turn in radians, so two frames make an eighth.
    EXPECT_NEAR(m_oScreen.GetLoadingText()->GetAlpha(), std::fabs(std::cos(0.2f)), 1e-5f);
    EXPECT_NEAR(m_oScreen.GetDiscAngle(), 2.0f * 0.3926991f, 1e-5f);
    xC2dElementDesc const* const pDisc =
        const_cast<xC2dElementDesc*>(m_oScreen.GetWindow()->GetRootDesc())->FindChildRec("LOADING_DISC"_xs);
    ASSERT_NE(pDisc, nullptr);
    EXPECT_NEAR(pDisc->m_fRotation, 2.0f * 0.3926991f, 1e-5f);
    // A layout without either part: frames still count, nothing else moves.
    Init("Hud/ScBare.level.xt");
    EXPECT_EQ(m_oScreen.GetLoadingText(), nullptr);
    // Counted before the load, so the zero at the end must come from a reset and not from a
    // counter that was never touched.
    m_oScreen.OnDisplayProgress(oProgress);
    m_oScreen.StartLoading(0.0f);
    EXPECT_TRUE(Step(0.2f));
    EXPECT_EQ(m_oScreen.GetFrameCount(), 0u) << "reset when the load starts";
}
} // namespace
