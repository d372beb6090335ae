// Key actions evaluated by the module's step: priorities that block lower
// actions, modifiers, auto-restrike, eating, callbacks, formatting and help.
#include "Tests/Support/xInputTestFixture.h"

#include "Common/Basis/Documentation/xDocWriter.h"

#include <string>

using xCInputKeyActionTest = xCInputModuleTest;

namespace
{
// Takes pointer and length, so the copy does not depend on a terminating zero.
std::string _Text(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

// Counts the calls of the three callbacks. Bind stores the address of the counter in the action,
// so the counter must stay where it is for as long as the module steps that action.
struct xSCounter
{
    int m_iStrokes = 0;
    int m_iPressed = 0;
    int m_iReleases = 0;
    void OnStroke(xCInputKeyAction const&) { ++m_iStrokes; }
    void OnPressed(xCInputKeyAction const&) { ++m_iPressed; }
    void OnRelease(xCInputKeyAction const&) { ++m_iReleases; }
    void Bind(xCInputKeyAction& action)
    {
        action.m_oStrokeCallback = xCInputKeyAction::xCCallback(this, &xSCounter::OnStroke);
        action.m_oWhilePressedCallback = xCInputKeyAction::xCCallback(this, &xSCounter::OnPressed);
        action.m_oReleaseCallback = xCInputKeyAction::xCCallback(this, &xSCounter::OnRelease);
    }
};
} // namespace

TEST_F(xCInputKeyActionTest, HigherPriorityBlocksLowerOnTheSameKey)
{
    xCInputKeyAction oLow(xSInputKey::KEY_Esc, xSInputKeyModifier::None);
    xCInputKeyAction oHigh(xSInputKey::KEY_Esc, xSInputKeyModifier::None);
    oHigh.SetDisableLowerPriorities(true);
    oLow.AddToModule(5);
    oHigh.AddToModule(10);
    // The block takes effect when the action is added; no step is needed.
    EXPECT_TRUE(oLow.IsDisabled());
    EXPECT_EQ(xCInputModule::GetKeyActionHighestPriority(), 10u);

    // 111 is the Android key code that arrives as KEY_Esc.
    Press(111);
    Step();
    EXPECT_TRUE(oHigh.GetJustStroke());
    EXPECT_FALSE(oLow.GetJustStroke());
    EXPECT_TRUE(oHigh.GetPressed());
    // A blocked action loses its stroke but still follows whether the key is down.
    EXPECT_TRUE(oLow.GetPressed());
    Release(111);
    Step();

    // Removal lifts the block at once, and the highest priority falls back to that of the
    // remaining action.
    oHigh.RemoveFromModule();
    EXPECT_FALSE(oLow.IsDisabled());
    EXPECT_EQ(xCInputModule::GetKeyActionHighestPriority(), 5u);
    Press(111);
    Step();
    EXPECT_TRUE(oLow.GetJustStroke());
}

TEST_F(xCInputKeyActionTest, BlockingNeedsACommonBinding)
{
    xCInputKeyAction oLow(xSInputKey::KEY_Esc, xSInputKeyModifier::None);
    // The same key with another modifier is a different binding, so the higher action has nothing
    // in common with oLow yet.
    xCInputKeyAction oHigh(xSInputKey::KEY_Esc, xSInputKeyModifier::Shift);
    oHigh.SetDisableLowerPriorities(true);
    oHigh.AddToModule(10);
    oLow.AddToModule(5);
    EXPECT_FALSE(oLow.IsDisabled());

    // Blocking follows the priority and the flag while added.
    oHigh.GrabValue(1).Set(xSInputKey::KEY_Esc, xSInputKeyModifier::None);
    oHigh.SetPriority(11);
    EXPECT_TRUE(oLow.IsDisabled());
    oHigh.SetDisableLowerPriorities(false);
    EXPECT_FALSE(oLow.IsDisabled());
    oHigh.SetDisableLowerPriorities(true);
    EXPECT_TRUE(oLow.IsDisabled());
    // The highest priority follows additions and removals only.
    EXPECT_EQ(xCInputModule::GetKeyActionHighestPriority(), 10u);
    // Puts the action back in line with the recorded highest priority before both actions are
    // destroyed.
    oHigh.SetPriority(10);
}

TEST_F(xCInputKeyActionTest, ModifierMatching)
{
    // Three actions for two keys: Any accepts A whatever modifier is held, None refuses it while
    // one is held, and the third is bound to the modifier key itself.
    xCInputKeyAction oAny(xSInputKey::KEY_A, xSInputKeyModifier::Any);
    xCInputKeyAction oPlain(xSInputKey::KEY_A, xSInputKeyModifier::None);
    xCInputKeyAction oShift;
    oShift.SetKeys(xSInputKey::KEY_Shift);
    // Pressing Shift also sets the Shift modifier, so a binding of that key with no modifier could
    // never match. SetKeys therefore adds the flag itself.
    EXPECT_EQ(oShift.GetValue(0).GetFlags().GetValue(), xCInputKeyModifierFlags::Shift);
    oAny.AddToModule(1);
    oPlain.AddToModule(1);
    oShift.AddToModule(1);

    Press(29);
    Step();
    EXPECT_TRUE(oAny.GetPressed());
    EXPECT_TRUE(oPlain.GetPressed());
    EXPECT_FALSE(oShift.GetPressed());
    // Shift is set in the key table while A stays down from the earlier press.
    g_aAndroidKeyDown[xSInputKey::KEY_Shift] = 1;
    Step();
    EXPECT_TRUE(oAny.GetPressed());
    EXPECT_FALSE(oPlain.GetPressed());
    // The key did not go up: the binding stopped matching when Shift came down, and that counts as
    // a release.
    EXPECT_TRUE(oPlain.GetJustReleased());
    EXPECT_TRUE(oShift.GetPressed());
    // The table is global and would otherwise carry Shift into the next test.
    g_aAndroidKeyDown[xSInputKey::KEY_Shift] = 0;
}

TEST_F(xCInputKeyActionTest, AutoRestrike)
{
    xCInputKeyAction oAction(xSInputKey::KEY_A, xSInputKeyModifier::None);
    oAction.SetAutoRestrikeDelay(0.5f);
    oAction.AddToModule(1);
    Press(29);
    std::string sStrokes;
    std::string sReleases;
    for (int k = 1; k <= 12; ++k)
    {
        // Times are absolute and worked out from k, so no rounding error builds up over the
        // frames.
        StepTo(float(k) / 10.0f);
        sStrokes += oAction.GetJustStroke() ? 'S' : '.';
        sReleases += oAction.GetJustReleased() ? 'R' : '.';
    }
    // Frames at 0.1 .. 1.2 s: the first stroke, then a restrike each time 0.5 s have been held.
    EXPECT_EQ(sStrokes, "S....S....S.");
    // The strokes fall at 0.1, 0.6 and 1.1 s. On the two restrikes the same frame reports a
    // release as well, while the first stroke has none.
    EXPECT_EQ(sReleases, ".....R....R.");
    EXPECT_TRUE(oAction.GetPressed());
    // The held time starts again at each restrike: the last was at 1.1 s, so at 1.2 s it is 0.1.
    EXPECT_NEAR(oAction.GetHeldTime(), 0.1f, 1e-5f);
}

TEST_F(xCInputKeyActionTest, BlockedWhileHeldKeepsPressedAndRunsNoCallbacks)
{
    xCInputKeyAction oLow(xSInputKey::KEY_Esc, xSInputKeyModifier::None);
    xSCounter oCounter;
    oCounter.Bind(oLow);
    oLow.AddToModule(1);
    Press(111);
    Step();
    EXPECT_EQ(oCounter.m_iStrokes, 1);
    EXPECT_EQ(oCounter.m_iPressed, 1);

    xCInputKeyAction oHigh(xSInputKey::KEY_Esc, xSInputKeyModifier::None);
    oHigh.SetDisableLowerPriorities(true);
    oHigh.AddToModule(xCInputKeyAction::c_uAbovePriority);
    // c_uAbovePriority stands for one more than the highest priority in the module, here 1 + 1 =
    // 2.
    EXPECT_EQ(oHigh.GetPriority(), 2u);
    // The key is still down, but the action is blocked now, so the pressed count has to stay at 1.
    Step();
    Release(111);
    Step();
    // A release during the block is lost to the action: neither the flag nor the callback reports
    // it.
    EXPECT_FALSE(oLow.GetJustReleased());
    EXPECT_EQ(oCounter.m_iPressed, 1);
    EXPECT_EQ(oCounter.m_iReleases, 0);
    Press(111);
    Step();
    // The new press reaches the pressed state alone; no stroke is reported, and none is counted.
    EXPECT_TRUE(oLow.GetPressed());
    EXPECT_FALSE(oLow.GetJustStroke());
    EXPECT_EQ(oCounter.m_iStrokes, 1);

    // The block ends while the key is down. The release that follows is reported in full, although
    // the press began under the block.
    oHigh.RemoveFromModule();
    Release(111);
    Step();
    EXPECT_TRUE(oLow.GetJustReleased());
    EXPECT_EQ(oCounter.m_iReleases, 1);
}

TEST_F(xCInputKeyActionTest, EatingHidesTheStrokeFromActionsSharingTheKey)
{
    xCInputKeyAction oFirst(xSInputKey::KEY_Return, xSInputKeyModifier::None);
    xCInputKeyAction oSecond;
    oSecond.SetKeys(xSInputKey::KEY_Space, xSInputKey::KEY_Return);
    // Shares the Return key with oFirst but under another modifier setting, so the eating below
    // has to work across different modifiers.
    oSecond.GrabValue(1).Set(xSInputKey::KEY_Return, xSInputKeyModifier::Any);
    xCInputKeyAction oOther(xSInputKey::KEY_Space, xSInputKeyModifier::None);
    oFirst.AddToModule(1);
    oSecond.AddToModule(1);
    oOther.AddToModule(1);
    // 66 arrives as Return and 62 as Space, so all three actions strike in the same step.
    Press(66);
    Press(62);
    Step();
    // The argument is evaluated before anything is eaten, so the call returns the true it was
    // given and hides the stroke from then on.
    EXPECT_TRUE(oFirst._GetAndEat(oFirst.GetJustStroke()));
    EXPECT_FALSE(oFirst.GetJustStroke());
    // Space struck this action too, but one key shared with oFirst is enough to lose the stroke.
    EXPECT_FALSE(oSecond.GetJustStroke());
    // Eating takes the stroke alone; the pressed state here and the later release of oFirst are
    // still reported.
    EXPECT_TRUE(oSecond.GetPressed());
    // Has no key in common with oFirst and keeps its stroke.
    EXPECT_TRUE(oOther.GetJustStroke());
    Release(66);
    Step();
    EXPECT_TRUE(oFirst.GetJustReleased());
}

TEST_F(xCInputKeyActionTest, AddToModuleAboveAnEmptyModuleAndDestruction)
{
    {
        xCInputKeyAction oAction(xSInputKey::KEY_A, xSInputKeyModifier::None);
        oAction.AddToModule(xCInputKeyAction::c_uAbovePriority);
        // An empty module has highest priority 0, so one above it is 1.
        EXPECT_EQ(oAction.GetPriority(), 1u);
        EXPECT_EQ(xCInputModule::GetKeyActions().GetCount(), 1u);
    }
    // An owner destroyed while added leaves the list.
    EXPECT_EQ(xCInputModule::GetKeyActions().GetCount(), 0u);
    EXPECT_EQ(xCInputModule::GetKeyActionHighestPriority(), 0u);
}

TEST_F(xCInputKeyActionTest, ForcedPressAndOutOfTableKeys)
{
    xCInputKeyAction oAction;
    // Key 200 lies outside the key table, so evaluating the action must treat it as never pressed
    // and not use it as an index.
    oAction.GrabValue(0).Set(200u, 0u);
    oAction.AddToModule(1);
    EXPECT_FALSE(oAction.HasAnyValidKey());
    Step();
    EXPECT_FALSE(oAction.GetPressed());
    // A forced press needs no valid key and lasts for one step: the next step reports the stroke,
    // the one after it the release.
    oAction.ForcePress();
    Step();
    EXPECT_TRUE(oAction.GetJustStroke());
    Step();
    EXPECT_TRUE(oAction.GetJustReleased());
}

TEST_F(xCInputKeyActionTest, ValuesAndFormatting)
{
    xSInputKeyActionValue const oCtrl(xSInputKey::KEY_Ctrl, false, false, true);
    // The Ctrl key brings its own modifier, as Shift does in the modifier test, and it is combined
    // with the one flag passed as true.
    EXPECT_EQ(oCtrl.GetFlags().GetValue(), xCInputKeyModifierFlags::CtrlAlt);

    xCInputKeyAction oAction("Take screen shot"_xs, xCInputKeyAction::EngineCategory);
    oAction.GrabValue(0).Set(xSInputKey::KEY_F1, xSInputKeyModifier::CtrlShift);
    // Slot 1 is left unset on purpose: the text must pass over it and put a single slash between
    // slots 0 and 2.
    oAction.GrabValue(2).Set(xSInputKey::KEY_P, xSInputKeyModifier::None);
    xCTString<char> sText;
    EXPECT_TRUE(oAction.AddFormat(sText));
    EXPECT_EQ(_Text(sText), "Ctrl+Shift+F1/P");
    EXPECT_TRUE(oAction.UsesKey(xSInputKey::KEY_P));
    // Without a key there is nothing to write, and AddFormat says so by returning false.
    EXPECT_FALSE(xCInputKeyAction().AddFormat(sText));

    xCInputKeyAction const oCopy(oAction);
    // The copy takes over the bindings, unset slots in between included, and the name.
    EXPECT_EQ(oCopy.GetValue(2), oAction.GetValue(2));
    EXPECT_EQ(_Text(oCopy.GetName()), "Take screen shot");
    EXPECT_FALSE(oCopy.IsInModule());

    xCTString<char> sFormat;
    xSTStringFormat<xCInputKeyAction, char>::Format(oCopy, sFormat, xCTTextTypeFormatParam<char>::GetEmpty());
    xCTString<char> sFalse;
    // The text for false comes from the library's own formatter, so the expected string holds
    // however booleans are spelled.
    _xStringFormatBool(false, sFalse, xCTTextTypeFormatParam<char>::GetEmpty());
    std::string const sF = _Text(sFalse);
    EXPECT_EQ(_Text(sFormat), "[P:" + sF + "|JS:" + sF + "|JR:" + sF + "]");
    xCTString<wchar_t> sWide;
    xSTStringFormat<xCInputKeyAction, wchar_t>::Format(oCopy, sWide, xCTTextTypeFormatParam<wchar_t>::GetEmpty());
    // The wide form is compared by length alone, which is enough to show that it has the same
    // parts.
    EXPECT_EQ(sWide.GetLength(), sFormat.GetLength());
}

namespace
{
// Logs the top headings and the first two columns of each table as one string and ignores the
// rest, so a test can compare the structure of the help in a single check.
class xCRecordingDocWriter : public xIDocWriter
{
public:
    // The base class gets the output string, but the test reads the separate log.
    explicit xCRecordingDocWriter(xCTString<char>& out) : xIDocWriter(out) {}
    void BeginDoc() override {}
    void H1(xCTStr<char> const& title) override { m_sLog += "H1:" + _Text(title) + ";"; }
    void H2(xCTStr<char> const&) override {}
    void H3(xCTStr<char> const&) override {}
    // Bold and italic text is passed through unchanged, so styling cannot alter what is logged.
    xCTString<char> GetBold(xCTStr<char> const& text) override { return text; }
    xCTString<char> GetItalic(xCTStr<char> const& text) override { return text; }
    void ListBegin() override {}
    void ListEntry(xCTStr<char> const&) override {}
    void ListEnd() override {}
    void Line(xCTStr<char> const&) override {}
    void TitleLink(xCTStr<char> const&, xCTStr<char> const&) override {}
    void ArrayBegin(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const&, xCTStr<char> const&,
                    xCTStr<char> const&) override
    {
        // A table opens with a bracket and its two column titles; rows follow as name=keys until
        // ArrayEnd closes the bracket.
        m_sLog += "[" + _Text(c1) + "|" + _Text(c2) + ";";
    }
    void ArrayLine(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const&, xCTStr<char> const&,
                   xCTStr<char> const&) override
    {
        m_sLog += _Text(c1) + "=" + _Text(c2) + ";";
    }
    void ArrayEnd() override { m_sLog += "]"; }
    void AbsoluteImage(xCTStr<char> const&) override {}
    void EndDoc() override {}
    std::string m_sLog;
};
} // namespace

TEST_F(xCInputKeyActionTest, HelpGroupsActionsByCategory)
{
    xCInputKeyAction oPause("pause"_xs, xCInputKeyAction::GameCategory);
    // The second key, P, leaves no trace in the expected text, as the log keeps two columns.
    oPause.SetKeys(xSInputKey::KEY_Esc, xSInputKey::KEY_P);
    xCInputKeyAction oShot("Take screen shot"_xs, xCInputKeyAction::EngineCategory);
    oShot.GrabValue(0).Set(xSInputKey::KEY_F1, xSInputKeyModifier::Ctrl);
    xCInputKeyAction oLoose("loose"_xs, ""_xs);
    // Added in the reverse of the expected order, so the result shows that the sections do not
    // follow the order of adding.
    oLoose.AddToModule(1);
    oShot.AddToModule(1);
    oPause.AddToModule(1);
    xCTString<char> sOut;
    xCRecordingDocWriter oWriter(sOut);
    xCInputModule::BuildAllKeyActionsHelp(oWriter);
    // An action without keys still gets its row, with nothing after the equals sign. Each category
    // has its own heading and table.
    EXPECT_EQ(oWriter.m_sLog, "H1:Game;[Action|Keys;pause=Escape;]H1:Engine;[Action|Keys;Take screen shot=Ctrl+F1;]"
                              "H1:Others;[Action|Keys;loose=;]");
}
