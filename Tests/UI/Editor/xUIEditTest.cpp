// The text field and the number field: typing through the focus, commits on
// Return and on the loss of the focus, the tab hand-over with and without
// Shift, and the number field's reading of its text.
#include "Common/Input/xInputModule.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Tests/UI/xUITestDesktop.h"

#include <string>

namespace
{
class xUIEditTest : public xCUITestDesktop
{
protected:
    void TearDown() override
    {
        xCInputModule::GetKeyState(xSInputKey::KEY_Shift) = xCInputKeyState();
        xCUITestDesktop::TearDown();
    }
    void Type(char const* text)
    {
        for (char const* p = text; *p; ++p)
            m_pMgr->InjectCharPress(*p);
    }
    static std::string Text(xCUIWindow const& window)
    {
        return std::string(window.GetTitle().Sz(), window.GetTitle().GetLength());
    }
    xCUIEdit& AddFocusedEdit(char const* text)
    {
        xCUIEdit& rEdit = *m_pDesktop->AddEdit(xCTStr<char>(text));
        rEdit.m_oOnValueChanged = m_oValues.ValueCall();
        m_pMgr->SetFocus(&rEdit);
        return rEdit;
    }

    xSUIClickRecorder m_oValues;
};

TEST_F(xUIEditTest, TypingEditsTheTitleAndReturnCommits)
{
    xCUIEdit& rEdit = AddFocusedEdit("ab");
    // The focus selects the whole text; End keeps the text and drops the selection.
    EXPECT_EQ(2, rEdit.GrabSelection().GetSelectionSize());
    m_pMgr->InjectKeyDown(xSInputKey::KEY_End);
    EXPECT_EQ(2, rEdit.GrabSelection().GetSelectionPos());
    EXPECT_EQ(0, rEdit.GrabSelection().GetSelectionSize());
    Type("cd");
    EXPECT_EQ("abcd", Text(rEdit));
    EXPECT_EQ(2, m_oValues.m_iValues);
    EXPECT_FALSE(m_oValues.m_bFinal);
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Left);
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Backspace);
    EXPECT_EQ("abd", Text(rEdit));
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Begin);
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Delete);
    EXPECT_EQ("bd", Text(rEdit));
    // Shift extends the selection, which typing then replaces.
    xCInputModule::GetKeyState(xSInputKey::KEY_Shift).Strike(0.0f);
    m_pMgr->InjectKeyDown(xSInputKey::KEY_End);
    xCInputModule::GetKeyState(xSInputKey::KEY_Shift).Release();
    Type("z");
    EXPECT_EQ("z", Text(rEdit));
    int const iBefore = m_oValues.m_iValues;
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Return);
    EXPECT_EQ(iBefore + 1, m_oValues.m_iValues);
    EXPECT_TRUE(m_oValues.m_bFinal);
    // Key releases and control characters change nothing.
    m_pMgr->InjectKeyUp(xSInputKey::KEY_Backspace);
    m_pMgr->InjectCharPress(char(7));
    EXPECT_EQ("z", Text(rEdit));
    EXPECT_EQ(iBefore + 1, m_oValues.m_iValues);
}

TEST_F(xUIEditTest, LosingTheFocusCommitsOnlyAnEditedText)
{
    xCUIEdit& rEdit = AddFocusedEdit("");
    xCUIWindow& rOther = *m_pDesktop->AddWindow();
    m_pMgr->SetFocus(&rOther);
    EXPECT_EQ(0, m_oValues.m_iValues);
    m_pMgr->SetFocus(&rEdit);
    Type("x");
    m_pMgr->SetFocus(&rOther);
    EXPECT_EQ(2, m_oValues.m_iValues);
    EXPECT_TRUE(m_oValues.m_bFinal);
}

TEST_F(xUIEditTest, TabAsksTheParentForTheNextFieldShiftForThePrevious)
{
    // One field a row, as a form lays them out.
    xCUIWindow& rForm = *m_pDesktop->AddWindow();
    xCUIEdit* apEdits[3];
    for (xCUIEdit*& p : apEdits)
        p = rForm.AddWindow()->AddEdit(xCTStr<char>());
    m_pMgr->SetFocus(apEdits[1]);
    m_pMgr->InjectCharPress(xCUIEdit::c_cTab);
    EXPECT_TRUE(apEdits[2]->GetHasFocus());
    EXPECT_EQ("", Text(*apEdits[1]));
    xCInputModule::GetKeyState(xSInputKey::KEY_Shift).Strike(0.0f);
    m_pMgr->InjectCharPress(xCUIEdit::c_cTab);
    m_pMgr->InjectCharPress(xCUIEdit::c_cTab);
    EXPECT_TRUE(apEdits[0]->GetHasFocus());
}

TEST_F(xUIEditTest, SpinnerReadsItsTextOnCommit)
{
    struct xSCase
    {
        char const* m_szTyped;
        float m_fValue;
        char const* m_szShown;
    };
    // Range 0 to 255, whole numbers, starting at 10.
    xSCase const aCases[] = {
        {"128", 128.0f, "128"},
        {"300", 255.0f, "255"},
        {"-4", 0.0f, "0"},
        {"12.6", 13.0f, "13"},
        // Texts that do not read as numbers give back the last value.
        {"abc", 10.0f, "10"},
        {"nan", 10.0f, "10"},
        {"", 10.0f, "10"},
    };
    for (xSCase const& c : aCases)
    {
        xCUISpinner& rSpinner = *new xCUISpinner();
        m_pDesktop->AddChild(rSpinner);
        rSpinner.SetInteger(true);
        rSpinner.SetRange(0.0f, 255.0f);
        rSpinner.SetValue(10.0f);
        EXPECT_EQ("10", Text(rSpinner));
        m_pMgr->SetFocus(&rSpinner);
        rSpinner.GrabSelection().SelectAll();
        m_pMgr->InjectKeyDown(xSInputKey::KEY_Delete);
        Type(c.m_szTyped);
        m_pMgr->InjectKeyDown(xSInputKey::KEY_Return);
        EXPECT_FLOAT_EQ(c.m_fValue, rSpinner.GetValue()) << c.m_szTyped;
        EXPECT_EQ(c.m_szShown, Text(rSpinner)) << c.m_szTyped;
        rSpinner.DestroyAndDelete();
    }
    xCUISpinner oFree;
    oFree.SetValue(0.25f);
    EXPECT_EQ("0.25", Text(oFree));
    // A reversed range is refused.
    oFree.SetRange(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(0.25f, oFree.GetValue());
}
} // namespace
