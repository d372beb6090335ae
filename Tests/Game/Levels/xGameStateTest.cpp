// Game states on their stack: the order of the hooks on push and pop, a pop
// asked while entering, deferred pushes and modal windows, the engine's quit
// flag, lookups by class, the cursor mode and the states' key actions.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Game/Levels/xGameStateStack.h"
#include "Common/Game/Levels/xRunLevelGs.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// One list shared by all test states, so the hooks of parent and child end up in a single order.
// It lives outside the states because they write to it from their destructors too.
std::vector<std::string>& Log()
{
    static std::vector<std::string> s_vLog;
    return s_vLog;
}

// Writes "<name>.<hook>" for every hook; can ask to pop while entering.
class xCGsTestState : public xIGameState
{
    // The class id is used again by the lookup test to find this class, so the two classes here
    // need different ones.
    xMETA_CLASS(xCGsTestState, xIGameState, 0x7E65A001);

public:
    explicit xCGsTestState(std::string name = "S", bool popOnEnter = false)
        : m_sName(std::move(name)), m_bPopOnEnter(popOnEnter)
    {
    }
    // Writes down the moment the stack deletes the state, which lets a test check that this
    // happens after the exit hooks and before the parent gets its focus back.
    ~xCGsTestState() override { Note("Deleted"); }

    void OnEnter(xSTime const& time) override
    {
        Note("OnEnter");
        xIGameState::OnEnter(time);
        // The request comes after the base's OnEnter, so the state has fully entered by the time
        // it asks to leave.
        if (m_bPopOnEnter)
            AskPopThisStateRec();
    }
    void OnExit(xSTime const& time) override
    {
        Note("OnExit");
        xIGameState::OnExit(time);
    }
    // The four child hooks and the updates just write their names, while the enter, exit and focus
    // hooks also pass the call on to the base.
    void OnChildPushing(xSTime const&) override { Note("OnChildPushing"); }
    void OnChildPushed(xSTime const&) override { Note("OnChildPushed"); }
    void OnChildPoping(xSTime const&) override { Note("OnChildPoping"); }
    void OnChildPoped(xSTime const&) override { Note("OnChildPoped"); }
    void OnLooseFocus(xSTime const& time) override
    {
        Note("OnLooseFocus");
        xIGameState::OnLooseFocus(time);
    }
    void OnGainFocus(xSTime const& time) override
    {
        Note("OnGainFocus");
        xIGameState::OnGainFocus(time);
    }
    void PreUpdate(xSTime const&) override { Note("PreUpdate"); }
    void PostUpdate(xSTime const&) override { Note("PostUpdate"); }
    void OnGameStopping() override { Note("OnGameStopping"); }

private:
    void Note(char const* hook) { Log().push_back(m_sName + "." + hook); }

    std::string m_sName;
    bool m_bPopOnEnter;
};

// Adds nothing but a class id of its own, so that a lookup for the exact class and one that
// accepts derived classes give different answers.
class xCGsTestDerivedState : public xCGsTestState
{
    xMETA_CLASS(xCGsTestDerivedState, xCGsTestState, 0x7E65A002);

public:
    using xCGsTestState::xCGsTestState;
};

// Registration is what lets FindMetaClass return the two classes by their ids.
xREGISTER_CLASS(xCGsTestState);
xREGISTER_CLASS(xCGsTestDerivedState);

// An engine that opens no window: the tests need it for its quit flag, and the two overrides are
// there because the base asks for them.
class xCGsTestEngine : public xIEngine
{
public:
    xIRenderWindow* AddRenderWindow(xCUIWindowMgr&, xCUInt2 const&, bool, xCTStr<char> const&, bool, bool) override
    {
        return nullptr;
    }
    void _RemoveRenderWindow(xIRenderWindow*) override {}
};

class xCGsTestGame : public xIGame
{
public:
    void SetWindowMgr(xCUIWindowMgr* manager) { m_pWindowMgr = manager; }
};

class xCGameStateTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override { Log().clear(); }
    // The quit flag goes off first. With it set, states count as asked to pop and parents get no
    // focus, so the states left over would not be popped in the usual way.
    void TearDown() override
    {
        m_oEngine.m_bQuit = false;
        Stack().PopAll();
    }

    xCGameStateStack& Stack() { return m_oGame.GetStateStack(); }
    // Pushes a state and forgets what the push wrote.
    xCGsTestState& Push(xCGsTestState& state)
    {
        // The stack owns the state from here on and deletes it when it is popped, so the returned
        // reference is good for just as long as the state stays on the stack.
        Stack().Push(state);
        Log().clear();
        return state;
    }
    // A window the manager only keeps the address of.
    xCUIWindow& Window() { return *reinterpret_cast<xCUIWindow*>(&m_aWindow); }

    // Members are destroyed in reverse order, so the game with its stack goes before the window
    // manager and the engine it may refer to.
    xCGsTestEngine m_oEngine;
    xCUIWindowMgr m_oWindowMgr;
    xCGsTestGame m_oGame;
    alignas(16) unsigned char m_aWindow[16] = {};
};

using xCLog = std::vector<std::string>;
} // namespace

TEST_F(xCGameStateTest, PushAndPopCallTheHooksInOrderAndLinkTheChain)
{
    xCGsTestState& rRoot = *new xCGsTestState("R");
    Stack().Push(rRoot);
    EXPECT_EQ(Log(), (xCLog{"R.OnEnter", "R.OnGainFocus"}));
    Log().clear();

    // The parent gives up its focus before the child enters, so at no time do two states have it.
    // The child gains focus last, when it is already linked to its parent.
    xCGsTestState& rChild = *new xCGsTestState("C");
    Stack().Push(rChild);
    EXPECT_EQ(Log(), (xCLog{"R.OnChildPushing", "R.OnLooseFocus", "R.OnChildPushed", "C.OnEnter", "C.OnGainFocus"}));
    EXPECT_EQ(rRoot.GetChild(), &rChild);
    EXPECT_EQ(rChild.GetParent(), &rRoot);
    EXPECT_EQ(rChild.GetStack(), &Stack());
    EXPECT_EQ(rChild.GetGame(), &m_oGame);
    EXPECT_FALSE(rRoot.HasFocus(false));
    EXPECT_TRUE(rChild.HasFocus(false));
    Log().clear();

    // Root first, each state's pre-update before its child's update.
    Stack().Update(xSTime::Null);
    Stack().StoppingGame();
    EXPECT_EQ(Log(), (xCLog{"R.PreUpdate", "C.PreUpdate", "C.PostUpdate", "R.PostUpdate", "R.OnGameStopping",
                            "C.OnGameStopping"}));
    Log().clear();

    // The child loses focus, exits and is deleted before the parent regains focus, so by then the
    // parent has no child left to look at. The reference to the child must not be used after this
    // line.
    Stack().Pop();
    EXPECT_EQ(Log(), (xCLog{"R.OnChildPoping", "C.OnLooseFocus", "C.OnExit", "C.Deleted", "R.OnGainFocus",
                            "R.OnChildPoped"}));
    EXPECT_EQ(rRoot.GetChild(), nullptr);
    EXPECT_TRUE(rRoot.HasFocus(false));
}

TEST_F(xCGameStateTest, AStateThatAsksToPopWhileEnteringLeavesInsidePushWithoutFocus)
{
    xCGsTestState& rRoot = Push(*new xCGsTestState("R"));
    Stack().Push(*new xCGsTestState("C", true));
    // C gets neither OnGainFocus nor OnLooseFocus, since it leaves before the focus reaches it.
    // The whole pop runs inside Push, so a caller may find that the state it just pushed is
    // already deleted.
    EXPECT_EQ(Log(), (xCLog{"R.OnChildPushing", "R.OnLooseFocus", "R.OnChildPushed", "C.OnEnter", "R.OnChildPoping",
                            "C.OnExit", "C.Deleted", "R.OnGainFocus", "R.OnChildPoped"}));
    EXPECT_EQ(Stack().GetCount(), 1u);
    EXPECT_TRUE(rRoot.HasFocus(false));
    EXPECT_EQ(rRoot.GetChild(), nullptr);
}

TEST_F(xCGameStateTest, AChildAskedToPopIsPoppedByItsParentsUpdateBeforeItUpdates)
{
    Push(*new xCGsTestState("R"));
    // Asking just marks the state; nothing is written to the log until the update. R then pops C
    // between its own pre-update and post-update, so C's update hooks are not called at all.
    Push(*new xCGsTestState("C")).AskPopThisStateRec();
    Stack().Update(xSTime::Null);
    EXPECT_EQ(Log(), (xCLog{"R.PreUpdate", "R.OnChildPoping", "C.OnLooseFocus", "C.OnExit", "C.Deleted",
                            "R.OnGainFocus", "R.OnChildPoped", "R.PostUpdate"}));
    EXPECT_EQ(Stack().GetCount(), 1u);
}

TEST_F(xCGameStateTest, AskingToPopTheChildChainPopsItFromTheTopDown)
{
    xCGsTestState& rRoot = Push(*new xCGsTestState("R"));
    Push(*new xCGsTestState("A"));
    Push(*new xCGsTestState("B"));
    // Marks the states above R and not R itself, which is why R still answers that it was not
    // asked. One update is enough to bring the stack from three states down to one.
    rRoot.AskPopChildStateRec();
    EXPECT_FALSE(rRoot.AskedForPop());
    // R's update meets A unfocused and lets it update; A pops B, regains
    // focus and then pops itself.
    Stack().Update(xSTime::Null);
    EXPECT_EQ(Stack().GetCount(), 1u);
    EXPECT_TRUE(rRoot.HasFocus(false));
}

TEST_F(xCGameStateTest, OnlyTheLastOfTwoAskedChildrenIsPushedAndTheFirstIsDeleted)
{
    xCGsTestState& rRoot = Push(*new xCGsTestState("R"));
    // A state holds one pending child at a time and owns it. The second request deletes the first
    // child at once, without waiting for an update and without it ever having entered.
    rRoot.AskPushChildState(*new xCGsTestState("First"));
    xCGsTestState& rSecond = *new xCGsTestState("Second");
    rRoot.AskPushChildState(rSecond);
    EXPECT_EQ(Log(), (xCLog{"First.Deleted"}));
    // Asking again for the same state keeps it.
    rRoot.AskPushChildState(rSecond);
    Log().clear();

    Stack().Update(xSTime::Null);
    EXPECT_EQ(Stack().GetCount(), 2u);
    EXPECT_EQ(Stack().GetTop(), &rSecond);
    EXPECT_EQ(rRoot.GetPendingChildState(), nullptr);
    EXPECT_EQ(Log().front(), "R.OnChildPushing");
}

TEST_F(xCGameStateTest, APendingChildWaitsForFocusOrAModalWindow)
{
    m_oGame.SetWindowMgr(&m_oWindowMgr);
    xCGsTestState& rRoot = Push(*new xCGsTestState("R"));
    xCGsTestState& rChild = Push(*new xCGsTestState("C"));
    rRoot.AskPushChildState(*new xCGsTestState("P"));
    // R is not on top and no modal window is open, so P stays pending and the count remains 2.
    Stack().Update(xSTime::Null);
    EXPECT_EQ(Stack().GetCount(), 2u);
    EXPECT_FALSE(rRoot.HasFocus(true));

    // The argument of HasFocus says whether an open modal window counts as focus. With one open, R
    // passes with true and still fails with false, and the first answer is what lets its pending
    // child go in the next update.
    m_oWindowMgr._PushModalWindow(Window());
    EXPECT_TRUE(rRoot.HasFocus(true));
    EXPECT_FALSE(rRoot.HasFocus(false));
    Stack().Update(xSTime::Null);
    // A push always goes on top of the stack.
    ASSERT_EQ(Stack().GetCount(), 3u);
    // P was asked for by R, but its parent is C: the link follows the position on the stack and
    // not the state that made the request.
    EXPECT_EQ(Stack().GetTop()->GetParent(), &rChild);
    m_oWindowMgr._RemoveModalWindow(Window());
    EXPECT_FALSE(m_oWindowMgr.HasTopModal());
    m_oGame.SetWindowMgr(nullptr);
}

TEST_F(xCGameStateTest, ALeavingStateDeletesTheChildItStillHeld)
{
    Push(*new xCGsTestState("R"));
    // P is held by C and not yet on the stack, so popping C is the last chance to delete it;
    // without that it would leak.
    Push(*new xCGsTestState("C")).AskPushChildState(*new xCGsTestState("P"));
    Stack().Pop();
    EXPECT_NE(std::find(Log().begin(), Log().end(), "P.Deleted"), Log().end());
}

TEST_F(xCGameStateTest, WithTheQuitFlagAPopGivesTheParentNoFocus)
{
    xCGsTestState& rRoot = Push(*new xCGsTestState("R"));
    Push(*new xCGsTestState("C"));
    m_oEngine.m_bQuit = true;
    // Nobody asked R to pop: the engine's quit flag alone makes the answer true.
    EXPECT_TRUE(rRoot.AskedForPop());
    Stack().Pop();
    // The pop runs as usual except that R.OnGainFocus is left out; R is still told that its child
    // is gone.
    EXPECT_EQ(Log(), (xCLog{"R.OnChildPoping", "C.OnLooseFocus", "C.OnExit", "C.Deleted", "R.OnChildPoped"}));
    EXPECT_FALSE(rRoot.HasFocus(false));

    // A state pushed while quitting enters and leaves at once.
    Log().clear();
    // Q counts as asked to pop from the start, so it takes the same way as a state that asks while
    // entering: it is gone when Push returns and has not had focus.
    Stack().Push(*new xCGsTestState("Q"));
    EXPECT_EQ(Stack().GetCount(), 1u);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "Q.OnGainFocus"), 0);
}

TEST_F(xCGameStateTest, ExactLookupsSkipDerivedStatesWhereKindLookupsFindThem)
{
    xIMetaClass const* const pBase = xCMetaClassLister::GrabInstance().FindMetaClass(xCGsTestState::c_u32MetaClassId);
    xIMetaClass const* const pDerived =
        xCMetaClassLister::GrabInstance().FindMetaClass(xCGsTestDerivedState::c_u32MetaClassId);
    xIMetaClass const* const pRunLevel = xCMetaClassLister::GrabInstance().FindMetaClass(0x2E4);
    ASSERT_TRUE(pBase && pDerived && pRunLevel);

    xCGsTestDerivedState& rLower = *new xCGsTestDerivedState("D1");
    Stack().Push(rLower);
    xCGsTestDerivedState& rUpper = *new xCGsTestDerivedState("D2");
    Stack().Push(rUpper);
    // No state of exactly the base class is on the stack, so the exact lookup gives null, while
    // the lookup by kind accepts the derived states and returns the upper one.
    EXPECT_EQ(Stack().FindTopMost(*pBase), nullptr);
    EXPECT_EQ(Stack().FindTopMostOfKind(*pBase), &rUpper);
    EXPECT_EQ(Stack().FindTopMost(*pDerived), &rUpper);
    EXPECT_EQ(Stack().FindTopMostOfKind(*pRunLevel), nullptr);
    // The search starts at the parent and leaves out the state itself: D2 finds D1, and D1, which
    // has no parent, finds nothing although its own class matches.
    EXPECT_EQ(rUpper.FindFirstParentState(*pDerived), &rLower);
    EXPECT_EQ(rUpper.FindFirstParentState(*pBase), nullptr);
    EXPECT_EQ(rLower.FindFirstParentState(*pDerived), nullptr);
    EXPECT_EQ(rUpper.GetClassId(), xCGsTestDerivedState::c_u32MetaClassId);
}

TEST_F(xCGameStateTest, TheCursorModeShowsOrHidesTheCursorWhileFocusedAndUndefinedLeavesItAlone)
{
    struct xSCase
    {
        xCTriBool::EType m_eMode;
        bool m_bBefore;
        bool m_bFocused;
    } const aCases[] = {
        {xCTriBool::Default, true, true}, {xCTriBool::Default, false, false}, {xCTriBool::True, false, true},
        {xCTriBool::True, true, true},    {xCTriBool::False, true, false},    {xCTriBool::False, false, false},
    };
    for (xSCase const& oCase : aCases)
    {
        xPlatform::SetCursorVisible(oCase.m_bBefore);
        xCGsTestState& rState = *new xCGsTestState();
        // The mode is set before the push because it takes effect when the state gains focus.
        rState.SetCursorMode(oCase.m_eMode);
        Stack().Push(rState);
        EXPECT_EQ(xPlatform::IsCursorVisible(), oCase.m_bFocused) << oCase.m_eMode;
        // Something else changes it while the state has focus.
        if (oCase.m_eMode == xCTriBool::Default)
            xPlatform::SetCursorVisible(!oCase.m_bBefore);
        Stack().Pop();
        // True and False put back the cursor found before the push. Default must not: with the
        // cursor visible before and hidden by someone else meanwhile, it has to stay hidden after
        // the pop.
        bool const bAfter = oCase.m_eMode == xCTriBool::Default ? !oCase.m_bBefore : oCase.m_bBefore;
        EXPECT_EQ(xPlatform::IsCursorVisible(), bAfter) << oCase.m_eMode;
    }
    // The cursor is shared by the whole process, so it is left visible for the tests that follow.
    xPlatform::SetCursorVisible(true);
}

TEST_F(xCGameStateTest, KeyActionsAreLiveWhileTheStateIsOnTheStackFocusedOrNot)
{
    xCGsTestState& rState = *new xCGsTestState("K");
    // An action enters itself in the state's list when it is constructed. These two are locals of
    // the test and so live longer than the state, which the last checks need.
    xCGameStateInputKeyAction oPlain(rState);
    xCGameStateInputKeyAction oNamed(rState, "Named"_xs);
    auto* const pKeyed =
        new xCGameStateInputKeyAction(rState, "Keyed"_xs, xSInputKey::KEY_P, xSInputKeyModifier::ShiftAlt);
    EXPECT_STREQ(pKeyed->GetName().Sz(), "Keyed");
    EXPECT_EQ(pKeyed->GetValue(0).GetKey(), unsigned(xSInputKey::KEY_P));
    EXPECT_STREQ(oNamed.GetName().Sz(), "Named");
    // Newest first.
    ASSERT_EQ(rState.GetKeyActions().GetCount(), 3u);
    EXPECT_EQ(rState.GetKeyActions().GetFirst(), pKeyed);
    EXPECT_EQ(rState.GetKeyActions().GetLast(), &oPlain);
    // A deleted action takes itself out of the list, so the state is not left with a pointer to
    // it.
    delete pKeyed;
    EXPECT_EQ(rState.GetKeyActions().GetCount(), 2u);
    EXPECT_FALSE(oPlain.IsInModule());

    Stack().Push(rState);
    EXPECT_TRUE(oPlain.IsInModule());
    EXPECT_TRUE(oNamed.IsInModule());
    // Another state on top takes the focus away, yet the actions stay in the module: they depend
    // on being on the stack and not on focus.
    Stack().Push(*new xCGsTestState("Above"));
    EXPECT_TRUE(oPlain.IsInModule());
    Stack().Pop();
    // The second pop removes and deletes the state itself, so the checks after it ask the actions
    // and no longer the state.
    Stack().Pop();
    // The state is gone; its actions left the module and outlive it detached.
    EXPECT_FALSE(oPlain.IsInModule());
    EXPECT_FALSE(oNamed.IsInModule());
    EXPECT_EQ(oPlain.GetState(), nullptr);
}

TEST_F(xCGameStateTest, PoppingAnEmptyStackOrPushingFromNoStackIsALoggedError)
{
    xCLogCapture oLog;
    Stack().Pop();
    xCGsTestState oLoose("L");
    // The state L is on no stack, so there is nowhere to push to. The call has taken over the
    // child all the same and deletes it, and the caller must not do so again.
    oLoose.PushChildState(*new xCGsTestState("Orphan"));
    EXPECT_EQ(Log(), (xCLog{"Orphan.Deleted"}));
    EXPECT_TRUE(Stack().IsEmpty());
    // One line is for the pop of the empty stack and one for the push that had no stack.
    EXPECT_EQ(oLog.GetLines().size(), 2u);
}

TEST_F(xCGameStateTest, PushChildStatePushesAtOnce)
{
    xCGsTestState& rRoot = Push(*new xCGsTestState("R"));
    // Contrast with AskPushChildState: the child is on the stack when the call returns, with no
    // update in between.
    rRoot.PushChildState(xSTime::Null, *new xCGsTestState("C"));
    EXPECT_EQ(Stack().GetCount(), 2u);
    EXPECT_EQ(rRoot.GetChild(), Stack().GetTop());
}

TEST_F(xCGameStateTest, TheStackHoldsAtMost64States)
{
    for (xUInt32 i = 0; i < xCGameStateStack::c_uMaxStates; ++i)
        Stack().Push(*new xCGsTestState());
    EXPECT_EQ(Stack().GetCount(), 64u);
    // The stack does not refuse one state too many but ends the process. EXPECT_DEATH runs the
    // push in a child process, so the stack of this test still holds its 64 states and can be
    // emptied as usual.
    EXPECT_DEATH(Stack().Push(*new xCGsTestState()), "");
}

TEST_F(xCGameStateTest, TheRunLevelStateWithoutASceneKeepsItsKeysAndLogsTheMissingLevel)
{
    xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().FindMetaClass(0x2E4);
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->GetSuperClass(), xCMetaClassLister::GrabInstance().FindMetaClass(0x169E));
    EXPECT_TRUE(pClass->GetSuperClass()->IsAbstract());

    xCLogCapture oLog;
    // The stack deletes this state in the pop below. The key action is a local and outlives it, so
    // it can still be asked afterwards.
    xCRunLevelGs& rState = *new xCRunLevelGs();
    xCGameStateInputKeyAction oKey(rState);
    Stack().Push(rState);
    EXPECT_TRUE(oKey.IsInModule());
    EXPECT_EQ(rState.GetStreamedLevel(), nullptr);
    xSLogLine oLine;
    // Having no scene is logged and does not keep the state from entering: its key action is
    // already in the module, and its streamed level is null.
    EXPECT_TRUE(oLog.Find("without a game scene", oLine));
    Stack().Pop();
    EXPECT_FALSE(oKey.IsInModule());
}
