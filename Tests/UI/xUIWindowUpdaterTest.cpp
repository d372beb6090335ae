// Window updaters: the size animation along its curves, its first and last
// steps, and updaters that leave with a destroyed window.
#include "Common/UI/xUIWindowUpdater.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>

namespace
{
class xUIWindowUpdaterTest : public xCUITestDesktop
{
};

// Counts its steps and whether Stop ran; reports where it lives.
class xCCountingUpdater : public xCSizeWindowUpdater
{
public:
    // The counters belong to the test and are held by pointer, so they can still be read after the
    // updater has deleted itself. They must outlive it, because the destructor writes through
    // m_pAlive.
    xCCountingUpdater(bool deleteWhenDone, int* alive, int* stops) :
        xCSizeWindowUpdater(deleteWhenDone), m_pAlive(alive), m_pStops(stops)
    {
        ++*m_pAlive;
    }
    ~xCCountingUpdater() override { --*m_pAlive; }
    void Stop(xSTime const&) override { ++*m_pStops; }

    int* m_pAlive;
    int* m_pStops;
};
} // namespace

TEST_F(xUIWindowUpdaterTest, CurvesEaseTheFraction)
{
    struct xSCase
    {
        unsigned m_uCurve;
        float m_fK;
    };
    // At the midpoint curve 1 lags (0.2929) and curve 2 leads by the same amount (0.7071). Curves
    // 0 and 3 both give 0.5 there, so this table can't tell them apart. 17 stands for a number
    // outside the known curves and has to act like the plain fraction.
    xSCase const aCases[] = {{0, 0.5f}, {1, 0.2929f}, {2, 0.7071f}, {3, 0.5f}, {17, 0.5f}};
    for (xSCase const& c : aCases)
        EXPECT_NEAR(xUIEaseFraction(c.m_uCurve, 0.5f), c.m_fK, 1e-4f) << c.m_uCurve;
    EXPECT_FLOAT_EQ(xUIEaseFraction(3, 1.0f), 1.0f);
}

TEST_F(xUIWindowUpdaterTest, ASizeAnimationRunsAndHandsBackToAutomaticSizing)
{
    struct xSCase
    {
        float m_fFrom, m_fTo;
        float m_fAtQuarter, m_fAtHalf;
    };
    // Growing and shrinking run the same way.
    xSCase const aCases[] = {{100.0f, 300.0f, 150.0f, 200.0f}, {300.0f, 100.0f, 250.0f, 200.0f}};
    for (xSCase const& c : aCases)
    {
        xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 40, 20));
        xCSizeWindowUpdater oUpdater(false);
        oUpdater.m_v2InitSize = xCVec2(c.m_fFrom, 20.0f);
        oUpdater.m_v2TargetSize = xCVec2(c.m_fTo, 20.0f);
        rWindow.RegisterUpdater(oUpdater);
        // The first step after registering only applies the initial size. Time counts from the
        // next one: 0.25 gives 100 + 0.25 * 200 = 150, another 0.25 gives 200, and the final 0.5
        // completes a duration of 1.
        Step(0.0f);
        EXPECT_EQ(rWindow.GetWidth(), xInt32(c.m_fFrom));
        Step(0.25f);
        EXPECT_EQ(rWindow.GetWidth(), xInt32(c.m_fAtQuarter));
        EXPECT_FALSE(rWindow.IsAutoWidth());
        Step(0.25f);
        EXPECT_EQ(rWindow.GetWidth(), xInt32(c.m_fAtHalf));
        rWindow.SetSize(7, 7, true);
        Step(0.5f);
        // The last step sets no size; automatic sizing is back.
        EXPECT_TRUE(rWindow.IsAutoWidth());
        EXPECT_TRUE(rWindow.IsAutoHeight());
        // The updater was built with false, so it outlives its run and can be inspected here,
        // already detached from the window.
        EXPECT_EQ(oUpdater.GetWindow(), nullptr);
        EXPECT_EQ(oUpdater.m_v2CurrentSize.m_fX, c.m_fTo);
        rWindow.DestroyAndDelete();
    }
}

TEST_F(xUIWindowUpdaterTest, TheInitialSizeIsReadAtStartWhenUnset)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 40, 20));
    xCSizeWindowUpdater oSet(false), oUnset(false);
    // Takes the width of 40 now, before the window is resized to 80, so the first step puts 40
    // back.
    oSet.SetInitSize(rWindow);
    oSet.m_v2TargetSize = xCVec2(140.0f, 20.0f);
    oUnset.m_v2TargetSize = xCVec2(140.0f, 20.0f);
    rWindow.RegisterUpdater(oSet);
    rWindow.SetSize(80, 20, true);
    Step(0.0f);
    EXPECT_EQ(rWindow.GetWidth(), 40);
    rWindow.UnregisterUpdater(oSet);
    rWindow.SetSize(60, 20, true);
    rWindow.RegisterUpdater(oUnset);
    // Even a first step of 0.5 advances nothing: the width stays at the 60 read at the start. The
    // next 0.5 is half way, 60 + 0.5 * (140 - 60) = 100.
    Step(0.5f);
    EXPECT_EQ(rWindow.GetWidth(), 60);
    Step(0.5f);
    EXPECT_EQ(rWindow.GetWidth(), 100);
}

TEST_F(xUIWindowUpdaterTest, AZeroDurationFinishesOnTheFirstStep)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 40, 20));
    // NaN needs its own case because every ordered comparison with it is false, so a plain "<= 0"
    // check would miss it.
    for (float fDuration : {0.0f, -1.0f, NAN})
    {
        int iAlive = 0, iStops = 0;
        xCCountingUpdater* const pUpdater = new xCCountingUpdater(true, &iAlive, &iStops);
        pUpdater->m_fDuration = fDuration;
        pUpdater->m_v2TargetSize = xCVec2(90.0f, 30.0f);
        rWindow.RegisterUpdater(*pUpdater);
        Step(0.0f);
        // The updater has deleted itself by now, so only the counters may be read, not pUpdater.
        // The width stays 40 instead of 90, as the finishing step sets no size.
        EXPECT_EQ(iStops, 1) << fDuration;
        EXPECT_EQ(iAlive, 0) << fDuration;
        EXPECT_EQ(rWindow.GetWidth(), 40);
    }
}

TEST_F(xUIWindowUpdaterTest, ADestroyedWindowFreesItsUpdatersWithoutStoppingThem)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 40, 20));
    // Declared before oKept so that they are still there when its destructor counts down at the
    // end of the test.
    int iAlive = 0, iStops = 0;
    xCCountingUpdater* const pOwned = new xCCountingUpdater(true, &iAlive, &iStops);
    xCCountingUpdater oKept(false, &iAlive, &iStops);
    pOwned->m_v2TargetSize = oKept.m_v2TargetSize = xCVec2(90.0f, 30.0f);
    rWindow.RegisterUpdater(*pOwned);
    rWindow.RegisterUpdater(oKept);
    Step(0.1f);
    EXPECT_EQ(iAlive, 2);
    rWindow.DestroyAndDelete();
    // The one left is oKept, which the test owns; pOwned went with the window.
    EXPECT_EQ(iAlive, 1);
    EXPECT_EQ(iStops, 0);
    EXPECT_EQ(oKept.GetWindow(), nullptr);
    // Nothing of them is left on the desktop's update list.
    Step(0.1f);
    EXPECT_EQ(iStops, 0);
}

TEST_F(xUIWindowUpdaterTest, APositionAnimationMovesAndWidensThroughTheMinimum)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 40, 20));
    xCPositionSizeWindowUpdater oUpdater(false);
    oUpdater.m_v2TargetPosition = xCVec2(100.0f, 50.0f);
    oUpdater.m_v2TargetSize = xCVec2(80.0f, 20.0f);
    rWindow.RegisterUpdater(oUpdater);
    Step(0.0f);
    // Half way from (0, 0) to (100, 50) is (50, 25), and from width 40 to 80 is 60. The width is
    // checked on the minimum client size, which is what this updater drives.
    Step(0.5f);
    EXPECT_EQ(rWindow.GetPosition(), xCInt2(50, 25));
    EXPECT_EQ(rWindow.GetMinClientSize().m_iX, 60);
}
