// The on-screen stick: its layout on the desktop, a finger's deflection into
// the move-stick state, the dead centre, the release and the idle fade.
#include "Common/Input/xInputVirtualStick.h"
#include "Common/UI/xUIEvents.h"
#include "Game/App/xKmInputs.h"
#include "Game/Touch/xKmVirtualStickWnd.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

#include <cmath>

namespace
{
class xCKmVirtualStickWndTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        m_pDesktop = new xCUILayoutWindow;
        m_pDesktop->SetSize(1280, 720, true);
        m_pStick = new xCKmVirtualStickWnd(*m_pHero, m_pDesktop);
    }
    void TearDown() override
    {
        delete m_pDesktop;
        delete m_pHero;
        m_pHero = nullptr;
        xKmGrabMoveStickState().m_bPositionSet = false;
        xCKmHeroTest::TearDown();
    }
    static xCUIMouseBtnStatus Buttons(bool down, bool pressed = false, bool released = false)
    {
        xCUIMouseBtnStatus oStatus;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bDown = down;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = pressed;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bReleased = released;
        return oStatus;
    }

    xCUILayoutWindow* m_pDesktop = nullptr;
    xCKmVirtualStickWnd* m_pStick = nullptr;
};
} // namespace

TEST_F(xCKmVirtualStickWndTest, WithoutADensityTheStickTakesTheFallbackSizeHalfItsSizeFromTheCorner)
{
    // The host's Java side gives no density here: 0.825 inch at 160 dpi.
    EXPECT_EQ(m_pStick->m_uStickSize, 132u);
    EXPECT_EQ(m_pStick->m_uKnobSize, 44u);
    EXPECT_EQ(m_pStick->GetSize().m_iX, 132);
    EXPECT_EQ(m_pStick->GetPosition().m_iX, 66);
    EXPECT_EQ(m_pStick->GetPosition().m_iY, 720 - 132 - 66);
    EXPECT_EQ(m_pStick->m_i2KnobPos.m_iX, 66);
    // A desktop of no height still gives a stick of the fallback size.
    m_pDesktop->SetSize(0, 0, true);
    m_pStick->Replace();
    EXPECT_EQ(m_pStick->m_uStickSize, 132u);
}

TEST_F(xCKmVirtualStickWndTest, TheFingerDeflectsTheStickWithADeadCentreAndLeavingReleasesIt)
{
    xCInputVirtualStickState& rState = xKmGrabMoveStickState();
    struct xSCase
    {
        char const* m_szWhat;
        xCInt2 m_i2Touch;
        float m_fRatio;
        float m_fX, m_fY;
    } const aCases[] = {
        // Deflection sqrt(2) before the clamp.
        {"corner", xCInt2(0, 0), 1.0f, -0.70710678f, -0.70710678f},
        {"right edge", xCInt2(132, 66), 1.0f, 1.0f, 0.0f},
        {"half way up", xCInt2(66, 33), 0.5f, 0.0f, -0.5f},
        // Within a fifth of the radius: the hero stands, the keys are not read.
        {"near the centre", xCInt2(76, 66), 10.0f / 66.0f, 0.0f, 0.0f},
    };
    m_pStick->OnMouseOver(xCInt2(66, 66), Buttons(true, true));
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        m_pStick->OnMouseOver(c.m_i2Touch, Buttons(true));
        EXPECT_NEAR(m_pStick->m_fStickRatio, c.m_fRatio, 1e-5f);
        EXPECT_TRUE(rState.m_bPositionSet);
        EXPECT_NEAR(rState.GetPosition().m_fX, c.m_fX, 1e-5f);
        EXPECT_NEAR(rState.GetPosition().m_fY, c.m_fY, 1e-5f);
    }
    // The knob still follows the finger in the dead centre.
    EXPECT_EQ(m_pStick->m_i2KnobPos.m_iX, 76);
    // Leaving the window is a release.
    m_pStick->OnMouseQuit();
    EXPECT_FALSE(rState.m_bPositionSet);
    EXPECT_FLOAT_EQ(m_pStick->m_fStickRatio, 0.0f);
    EXPECT_EQ(m_pStick->m_i2KnobPos.m_iX, 66);
    EXPECT_EQ(m_pStick->m_i2KnobPos.m_iY, 66);
    // So is a release inside it.
    m_pStick->OnMouseOver(xCInt2(0, 66), Buttons(true));
    EXPECT_TRUE(rState.m_bPositionSet);
    m_pStick->OnMouseOver(xCInt2(0, 66), Buttons(false, false, true));
    EXPECT_FALSE(rState.m_bPositionSet);
}

TEST_F(xCKmVirtualStickWndTest, AHeldFingerMovesTheStickOnlyOnceATouchHasBegunOnIt)
{
    xCInputVirtualStickState& rState = xKmGrabMoveStickState();
    // Slid onto the window before any touch began on it: nothing.
    m_pStick->OnMouseOver(xCInt2(0, 66), Buttons(true));
    EXPECT_FALSE(rState.m_bPositionSet);
    m_pStick->OnMouseOver(xCInt2(66, 66), Buttons(true, true));
    m_pStick->OnMouseQuit();
    // After the first touch a finger sliding in from outside moves it.
    m_pStick->OnMouseOver(xCInt2(0, 66), Buttons(true));
    EXPECT_TRUE(rState.m_bPositionSet);
    EXPECT_NEAR(rState.GetPosition().m_fX, -1.0f, 1e-5f);
}

TEST_F(xCKmVirtualStickWndTest, TheCircleFadesToAFifthBetweenFiveAndEightSecondsIdle)
{
    struct xSCase
    {
        float m_fIdle, m_fAlpha;
    } const aCases[] = {{0.0f, 0.3f}, {5.0f, 0.3f}, {6.5f, 0.6f * 0.3f}, {8.0f, 0.2f * 0.3f}, {60.0f, 0.2f * 0.3f}};
    for (xSCase const& c : aCases)
        EXPECT_NEAR(xCKmVirtualStickWnd::ComputeIdleAlpha(c.m_fIdle), c.m_fAlpha, 1e-6f) << c.m_fIdle;
    // A touch restarts the idle time.
    xSTime oStep;
    oStep.m_fDelta = 9.0f;
    m_pStick->Update(oStep);
    EXPECT_FLOAT_EQ(m_pStick->m_fIdleTime, 9.0f);
    m_pStick->OnMouseOver(xCInt2(66, 66), Buttons(true, true));
    EXPECT_FLOAT_EQ(m_pStick->m_fIdleTime, 0.0f);
}

TEST_F(xCKmVirtualStickWndTest, AStickDeletedWithItsDesktopLeavesTheHeroWithoutOne)
{
    m_pHero->m_pStickWnd = m_pStick;
    delete m_pDesktop;
    m_pDesktop = nullptr;
    EXPECT_EQ(m_pHero->m_pStickWnd, nullptr);
    // A hero that lets go of his stick first leaves nothing for it to touch.
    m_pDesktop = new xCUILayoutWindow;
    m_pHero->m_pStickWnd = new xCKmVirtualStickWnd(*m_pHero, m_pDesktop);
    m_pHero->_DestroyVirtualStick();
    EXPECT_EQ(m_pHero->m_pStickWnd, nullptr);
}
