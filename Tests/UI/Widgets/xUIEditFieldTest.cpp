// The edit field's typing filter, shared double press, undo depth, Return's
// single validation and the disabled field; the spinner's drag steps and the
// graph that has no data source.
#include "Common/Input/xInputModule.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Widgets/xUIGraph.h"
#include "Tests/UI/xUITestDesktop.h"

#include <string>
#include <vector>

namespace
{
// Drives edit fields, spinners and a graph by injected keys, typed codepoints and hand-built mouse
// events, then checks the text, selection, focus and reported changes. Characters and keys go
// through the manager to the focused window, while mouse events are handed straight to the widget.
// Value changes of the fields and of most spinners end in one shared recorder, so a test that
// needs an exact number compares the count before and after a step. Time moves only by Step, which
// the double-press test relies on. Held modifier keys are set in the input module itself and have
// to be put back.
class xUIEditFieldTest : public xCUITestDesktop
{
protected:
    void TearDown() override
    {
        // Key states belong to the input module and outlive the fixture, so a Ctrl left down by an
        // undo test would still be held in the next test.
        for (unsigned key : {xSInputKey::KEY_Shift, xSInputKey::KEY_Ctrl})
            xCInputModule::GetKeyState(key) = xCInputKeyState();
        xCUITestDesktop::TearDown();
    }
    static std::string Text(xCUIWindow const& window) { return window.GetTitle().Sz(); }
    // Adds a field that reports to m_oValues and holds the focus on return. A second call moves
    // the focus to the new field, and both then count in the same recorder.
    xCUIEdit& AddFocusedEdit(char const* text)
    {
        xCUIEdit& rEdit = *m_pDesktop->AddEdit(xCTStr<char>(text));
        rEdit.SetSize(80, 14, true);
        rEdit.m_oOnValueChanged = m_oValues.ValueCall();
        m_pMgr->SetFocus(&rEdit);
        return rEdit;
    }
    void TypeCode(unsigned code) { m_pMgr->InjectTypedCodepoint(code); }
    // Builds a left-button event from three independent flags: the button just went down, is held,
    // or just came up. A drag goes through them as (true, true, false), then (false, true, false),
    // then (false, false, true).
    static xCUIEvent Press(xCUIWindow& window, xCInt2 const& at, bool pressed, bool down, bool released)
    {
        xCUIEvent oEvent(&window);
        oEvent.m_i2Position = at;
        xCUISingleMouseBtnStatus& rLeft = oEvent.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left];
        rLeft.m_bPressed = pressed;
        rLeft.m_bDown = down;
        rLeft.m_bReleased = released;
        return oEvent;
    }

    xSUIClickRecorder m_oValues;
};
} // namespace

TEST_F(xUIEditFieldTest, OnlyPrintableAsciiIsTyped)
{
    xCUIEdit& rEdit = AddFocusedEdit("");
    // 31 and 127 lie just outside the accepted range; its two ends, 32 and 126, are typed further
    // down.
    for (unsigned uCode : {7u, 31u, 127u, 0xE9u, 0x263Au})
    {
        TypeCode(uCode);
        EXPECT_EQ(Text(rEdit), "") << uCode;
    }
    // A refused character raises no change either.
    EXPECT_EQ(m_oValues.m_iValues, 0);
    for (unsigned uCode : {32u, 65u, 126u})
        TypeCode(uCode);
    EXPECT_EQ(Text(rEdit), " A~");
}

TEST_F(xUIEditFieldTest, TwoPressesCloseInTimeSelectTheSecondFieldsWholeText)
{
    xCUIEdit& rFirst = AddFocusedEdit("first");
    xCUIEdit& rSecond = AddFocusedEdit("second");
    // With this off, a whole-text selection can't come from the field merely gaining the focus.
    rSecond.SetSelectAllOnFocus(false);
    Step(5.0f);
    xCUIEvent oPress = Press(rFirst, xCInt2(4, 4), true, true, false);
    rFirst.OnMouseEvent(oPress);
    // The two presses are 0.15 s apart and on different fields, so the time of the last press has
    // to be shared by the fields for the second to count as double.
    Step(0.15f);
    // Starts from an empty selection, so the 6 characters checked below are selected by the press
    // itself.
    rSecond.GrabSelection().SetSelectionPosExtent(0, 0);
    oPress = Press(rSecond, xCInt2(4, 4), true, true, false);
    rSecond.OnMouseEvent(oPress);
    EXPECT_EQ(rSecond.GrabSelection().GetSelectionSize(), 6);
    // A press well after the last one places the caret instead.
    Step(1.0f);
    rSecond.OnMouseEvent(oPress);
    EXPECT_EQ(rSecond.GrabSelection().GetSelectionSize(), 0);
}

TEST_F(xUIEditFieldTest, UndoWalksBackNineteenTextsAndNeverTheShownOne)
{
    xCUIEdit& rEdit = AddFocusedEdit("");
    // Index i holds the text after i edits. The 21 edits make 22 texts, more than the undo stack
    // keeps.
    std::vector<std::string> vTexts{""};
    for (int i = 0; i < 21; ++i)
    {
        TypeCode(unsigned('a' + i));
        vTexts.push_back(Text(rEdit));
    }
    EXPECT_EQ(rEdit.GetUndoStack().GetCount(), xCUIEdit::c_uUndoDepth);
    // Ctrl stays down for all the Z presses below; TearDown lets it go.
    xCInputModule::GetKeyState(xSInputKey::KEY_Ctrl).Strike(0.0f);
    std::vector<std::string> vRestored;
    // More presses than there are texts to restore. Only real changes are recorded, so those after
    // the oldest text add nothing.
    for (int i = 0; i < 25; ++i)
    {
        std::string const sBefore = Text(rEdit);
        m_pMgr->InjectKeyDown(xSInputKey::KEY_Z);
        if (Text(rEdit) != sBefore)
            vRestored.push_back(Text(rEdit));
    }
    // From the text after edit 20 back to the one after edit 2.
    EXPECT_EQ(vRestored, std::vector<std::string>(vTexts.rbegin() + 1, vTexts.rend() - 2));
    // Walking back does not clear the modified state; in these tests validation with Return does.
    EXPECT_TRUE(rEdit.IsModified());
}

TEST_F(xUIEditFieldTest, ReturnWithAParentValidatesOnceAndNotAtAllWithoutAnEdit)
{
    xCUIEdit& rEdit = AddFocusedEdit("x");
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Return);
    // Return on an untouched field only hands the focus to the parent and reports nothing.
    EXPECT_EQ(m_oValues.m_iValues, 0);
    EXPECT_EQ(m_pMgr->GetFocus(), m_pDesktop);

    m_pMgr->SetFocus(&rEdit);
    TypeCode('y');
    // Typing raises changes of its own, so the count is taken after it. Exactly one more may
    // follow, although Return both validates and moves the focus away.
    int const iTyped = m_oValues.m_iValues;
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Return);
    EXPECT_EQ(m_oValues.m_iValues, iTyped + 1);
    EXPECT_TRUE(m_oValues.m_bFinal);
    EXPECT_FALSE(rEdit.IsModified());
}

TEST_F(xUIEditFieldTest, MultiLineReturnBreaksTheLineAndTheClearButtonEmptiesAndValidates)
{
    xCUIEdit& rLines = AddFocusedEdit("");
    rLines.SetMultiLine(true);
    TypeCode('a');
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Return);
    TypeCode('b');
    EXPECT_EQ(Text(rLines), "a\nb");
    EXPECT_EQ(m_pMgr->GetFocus(), &rLines);
    // Changes raised while typing are not final, and a line break does not validate.
    EXPECT_FALSE(m_oValues.m_bFinal);
    // Escape hands the focus to the parent, which validates the edits.
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Esc);
    EXPECT_EQ(m_pMgr->GetFocus(), m_pDesktop);
    EXPECT_TRUE(m_oValues.m_bFinal);

    xCUIEdit& rField = AddFocusedEdit("text");
    rField.SetClearButton(true);
    int const iBefore = m_oValues.m_iValues;
    // A release left of the button's place keeps the text.
    xCUIEvent oRelease = Press(rField, xCInt2(20, 5), false, false, true);
    rField.OnMouseEvent(oRelease);
    EXPECT_EQ(Text(rField), "text");
    // The field is 80 wide: x 70 hits the button at its right end, x 20 above does not. The
    // release alone is enough, with no press before it.
    oRelease = Press(rField, xCInt2(70, 5), false, false, true);
    rField.OnMouseEvent(oRelease);
    EXPECT_EQ(Text(rField), "");
    EXPECT_EQ(m_oValues.m_iValues, iBefore + 1);
    EXPECT_TRUE(m_oValues.m_bFinal);
    EXPECT_EQ(m_pMgr->GetFocus(), m_pDesktop);
}

TEST_F(xUIEditFieldTest, ADisabledFieldMovesItsCaretButNeitherEditsNorUndoes)
{
    xCUIEdit& rEdit = AddFocusedEdit("abc");
    // The focus had selected all of "abc", so the typed character replaces it instead of being
    // added.
    TypeCode('d');
    ASSERT_EQ(Text(rEdit), "d");
    rEdit.SetEnabled(false);
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Left);
    EXPECT_EQ(rEdit.GrabSelection().GetSelectionPos(), 0);
    TypeCode('e');
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Delete);
    // There is an earlier text to go back to, "abc", so the unchanged "d" shows that undo is
    // refused as well.
    xCInputModule::GetKeyState(xSInputKey::KEY_Ctrl).Strike(0.0f);
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Z);
    EXPECT_EQ(Text(rEdit), "d");
}

TEST_F(xUIEditFieldTest, SpinnerDragStepsFollowShiftCtrlAndWholeSteps)
{
    struct xSCase
    {
        char const* m_szText;
        xSInputKey::EType m_eHeld;
        bool m_bWhole;
        float m_fExpected;
    };
    // Each drag covers 10 pixels. A pixel is worth 0.05 plain (1.5 + 0.5 = 2.0), 0.01 with Shift
    // and 1 with Ctrl. Whole steps take 1 a pixel even with Shift held, and a text that is no
    // number starts from 0.
    for (xSCase const& oCase : {xSCase{"1.5", xSInputKey::KEY_None, false, 2.0f},
                                xSCase{"1.5", xSInputKey::KEY_Shift, false, 1.6f},
                                xSCase{"1.5", xSInputKey::KEY_Ctrl, false, 11.5f},
                                xSCase{"1.5", xSInputKey::KEY_Shift, true, 11.5f},
                                xSCase{"abc", xSInputKey::KEY_None, false, 0.5f}})
    {
        xCUISpinner& rSpinner = *new xCUISpinner();
        m_pDesktop->AddChild(rSpinner);
        rSpinner.SetTitle(xCTStr<char>(oCase.m_szText));
        rSpinner.SetWholeSteps(oCase.m_bWhole);
        rSpinner.m_oOnValueChanged = m_oValues.ValueCall();
        if (oCase.m_eHeld != xSInputKey::KEY_None)
            xCInputModule::GetKeyState(oCase.m_eHeld).Strike(0.0f);
        xCUIEvent oEvent = Press(rSpinner, xCInt2(5, 5), true, true, false);
        rSpinner.OnMouseEvent(oEvent);
        EXPECT_TRUE(rSpinner.IsDragging());
        // Held but not newly pressed: this is the move of the drag, from x 5 to x 15.
        oEvent = Press(rSpinner, xCInt2(15, 5), false, true, false);
        rSpinner.OnMouseEvent(oEvent);
        EXPECT_NEAR(rSpinner.GetValue(), oCase.m_fExpected, 1e-5f) << oCase.m_szText << " " << oCase.m_eHeld;
        // The change is already final while the button is still down.
        EXPECT_TRUE(m_oValues.m_bFinal);
        oEvent = Press(rSpinner, xCInt2(15, 5), false, false, true);
        rSpinner.OnMouseEvent(oEvent);
        EXPECT_FALSE(rSpinner.IsDragging());
        // Each case holds its own key, so both are let go before the next one.
        xCInputModule::GetKeyState(xSInputKey::KEY_Shift) = xCInputKeyState();
        xCInputModule::GetKeyState(xSInputKey::KEY_Ctrl) = xCInputKeyState();
        rSpinner.DestroyAndDelete();
    }
}

TEST_F(xUIEditFieldTest, ASpinnerWhoseTextReadsAsInfiniteDragsFromItsLastValue)
{
    xCUISpinner& rSpinner = *new xCUISpinner();
    m_pDesktop->AddChild(rSpinner);
    rSpinner.SetValue(3.0f);
    // Sets the text to something that parses as infinite, while the value 3 set before stays as
    // the fallback. Ten pixels then give 3 + 10 * 0.05 = 3.5, and the text is written anew.
    rSpinner.SetTitle("inf"_xs);
    xCUIEvent oEvent = Press(rSpinner, xCInt2(5, 5), true, true, false);
    rSpinner.OnMouseEvent(oEvent);
    oEvent = Press(rSpinner, xCInt2(15, 5), false, true, false);
    rSpinner.OnMouseEvent(oEvent);
    EXPECT_FLOAT_EQ(rSpinner.GetValue(), 3.5f);
    EXPECT_EQ(Text(rSpinner), "3.5");
}

TEST_F(xUIEditFieldTest, ADoubleClickOpensTheEditorWhoseOkWritesTheTextBack)
{
    xCUIEdit& rEdit = AddFocusedEdit("short");
    xCUIEvent oEvent = Press(rEdit, xCInt2(4, 4), false, false, false);
    // Only the double-click flag is set, so the editor opens without a press or a release in the
    // same event.
    oEvent.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bDoubleClick = true;
    rEdit.OnMouseEvent(oEvent);
    xCUIEditWnd* const pEditor = dynamic_cast<xCUIEditWnd*>(m_pMgr->GetTopModal());
    ASSERT_NE(pEditor, nullptr);
    ASSERT_NE(pEditor->GetInnerEdit(), nullptr);
    EXPECT_TRUE(pEditor->GetInnerEdit()->IsMultiLine());
    EXPECT_EQ(Text(*pEditor->GetInnerEdit()), "short");
    EXPECT_EQ(m_pMgr->GetFocus(), pEditor->GetInnerEdit());
    // Changes only the editor's own copy; the field gets the text when OK is clicked.
    pEditor->GetInnerEdit()->SetTitle("a longer text"_xs);
    int const iBefore = m_oValues.m_iValues;
    xCUIEvent oClick(pEditor);
    pEditor->OkClick(oClick);
    EXPECT_EQ(Text(rEdit), "a longer text");
    EXPECT_EQ(m_oValues.m_iValues, iBefore + 1);
    EXPECT_TRUE(m_oValues.m_bFinal);
    EXPECT_EQ(m_pMgr->GetFocus(), &rEdit);
    // The editor is only queued here and goes in the next Step, so pEditor must not be used after
    // that.
    EXPECT_TRUE(m_pMgr->IsDelayDeleteWindow(*pEditor));
    Step(0.1f);
}

TEST_F(xUIEditFieldTest, AGraphWithoutADataSourceDrawsNothing)
{
    xCUIGraph& rGraph = *new xCUIGraph();
    m_pDesktop->AddChild(rGraph);
    rGraph.SetSize(40, 20, true);
    // Draws the graph alone with a drawer of its own, so nothing from the desktop or its other
    // windows can reach the recorder.
    xCUiDrawer oDrawer(&m_oRecorder);
    rGraph.Draw(oDrawer);
    EXPECT_TRUE(m_oRecorder.m_vQuadLists.empty());
    EXPECT_TRUE(m_oRecorder.m_vBatches.empty());
}
