// The timed pop-ups on a game's state stack: the phases, the entry frame,
// the close keys, a child state freezing the timers, and the picture pop-up
// without a picture.
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameStateStack.h"
#include "Common/Input/xInputModule.h"
#include "Common/UI/Layouts/xAutoPopGs.h"
#include "Common/UI/xUIPicture.h"
#include "Tests/UI/xUITestDesktop.h"

#include <gtest/gtest.h>

namespace
{
// Runs timed picture pop-ups on a game state stack and judges them by the windows they put on the
// test desktop. The fixture lends its window manager to a small game, and Frame moves the shared
// clock before it updates the stack. Key strokes go straight into the input module's key state
// with the same clock, so the order of clock step, key update and stack update decides what the
// pop-up sees.
class xCPopTestGame : public xIGame
{
public:
    void SetWindowMgr(xCUIWindowMgr* manager) { m_pWindowMgr = manager; }
};

class xCPopTestState : public xIGameState
{
};

class xAutoPopGsTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_oGame.SetWindowMgr(m_pMgr);
    }
    void TearDown() override
    {
        // The states go first, while the game still has the manager and the desktop their windows
        // belong to.
        m_oGame.GetStateStack().PopAll();
        m_oGame.SetWindowMgr(nullptr);
        xCUITestDesktop::TearDown();
    }
    void Frame(float delta)
    {
        m_oTime.Increment(delta);
        m_oGame.GetStateStack().Update(m_oTime);
    }

    xCPopTestGame m_oGame;
};

TEST_F(xAutoPopGsTest, WithNoDurationsThePopUpPopsOnTheSecondUpdateUnseen)
{
    auto* pPop = new xCAutoPopPictureGs();
    pPop->m_rrPicture.Set("nowhere"_xs, "splash.png"_xs);
    pPop->SetFadeInDuration(0.0f);
    pPop->SetDisplayDuration(0.0f);
    pPop->SetFadeOutDuration(0.0f);
    unsigned const uBefore = m_pDesktop->GetChildCount();
    m_oGame.GetStateStack().Push(m_oTime, *pPop);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore + 1);
    EXPECT_EQ(pPop->GetCursorMode().GetValue(), xCTriBool::False);
    Frame(0.1f);
    EXPECT_FALSE(pPop->IsPopAsked());
    // The picture is reached by position: last child of the pop-up's background, which is itself
    // the desktop's last child.
    xCUIWindow* const pPicture = m_pDesktop->GetChildren().GetLast()->GetChildren().GetLast();
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pPicture->GetAlphaWhenVisible(), 0.0f);
    // Asked in the second update, and popped by the stack in the same one.
    Frame(0.1f);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore);
    EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty());
}

TEST_F(xAutoPopGsTest, APicturePopUpWithoutAPictureShowsBlackForOneUpdate)
{
    auto* pPop = new xCAutoPopPictureGs();
    unsigned const uBefore = m_pDesktop->GetChildCount();
    // The durations stay at their defaults. With a picture, the next test's pop-up outlives
    // several frames on them, so the pop after one update here comes from the missing picture.
    m_oGame.GetStateStack().Push(m_oTime, *pPop);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore + 1);
    EXPECT_EQ(m_pDesktop->GetChildren().GetLast()->GetChildCount(), 0u);
    Frame(0.1f);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore);
}

TEST_F(xAutoPopGsTest, OnlyAStrokeAfterTheEntryFrameClosesAndAChildFreezesTheTimers)
{
    xCInputKeyState& rEsc = xCInputModule::GetKeyState(73);
    auto* pPop = new xCAutoPopPictureGs();
    pPop->m_rrPicture.Set("nowhere"_xs, "splash.png"_xs);
    // Stroked before and in the entry frame, then held: nothing closes.
    rEsc.Update(m_oTime, true);
    m_oGame.GetStateStack().Push(m_oTime, *pPop);
    Frame(0.1f);
    m_oTime.Increment(0.1f);
    rEsc.Update(m_oTime, true);
    // A step of zero updates the stack at the very time the key was updated.
    Frame(0.0f);
    EXPECT_FALSE(pPop->IsPopAsked());

    // A child on top: the picture's fade does not move.
    auto* pChild = new xCPopTestState();
    pPop->PushChildState(*pChild);
    Frame(0.1f);
    xCUIWindow* const pBackground = m_pDesktop->GetChildren().GetLast();
    ASSERT_NE(pBackground, nullptr);
    xCUIWindow* const pPicture = pBackground->GetChildren().GetLast();
    ASSERT_NE(pPicture, nullptr);
    // Read after a frame with the child already in place, so the next frame is compared with a
    // value that was frozen before it.
    float const fFrozen = pPicture->GetAlphaWhenVisible();
    Frame(0.1f);
    EXPECT_EQ(pPicture->GetAlphaWhenVisible(), fFrozen);
    pChild->AskPopThisStateRec();
    Frame(0.1f);
    Frame(0.25f);
    EXPECT_GT(pPicture->GetAlphaWhenVisible(), fFrozen);

    // Released and stroked again: closed.
    m_oTime.Increment(0.1f);
    rEsc.Update(m_oTime, false);
    m_oTime.Increment(0.1f);
    rEsc.Update(m_oTime, true);
    unsigned const uShown = m_pDesktop->GetChildCount();
    Frame(0.0f);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uShown - 1);
    m_oTime.Increment(0.1f);
    // The key state belongs to the input module and not to the fixture, so a key left down would
    // reach later tests.
    rEsc.Update(m_oTime, false);
}
} // namespace
