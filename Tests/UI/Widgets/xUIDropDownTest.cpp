// The drop-down list: no menu without entries, choosing an entry, sorting
// with a selection, labels from values, tooltips and refused selections.
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Widgets/xUIDropDown.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Tests/UI/xUITestDesktop.h"

#include <string>
#include <vector>

namespace
{
class xUIDropDownTest : public xCUITestDesktop
{
protected:
    xCUIDropDown& AddDropDown()
    {
        xCUIDropDown& rDrop = *new xCUIDropDown();
        m_pDesktop->AddChild(rDrop);
        rDrop.SetSize(60, 12, true);
        rDrop.SetPosition(xCInt2(10, 10));
        rDrop.m_oOnValueChanged = m_oValues.ValueCall();
        rDrop.m_oOnBeforeDrop = m_oValues.ClickCall();
        return rDrop;
    }
    // The menu the drop-down showed: the top of the modal stack.
    xCUIMenu* OpenMenu() const { return static_cast<xCUIMenu*>(m_pMgr->GetTopModal()); }

    xSUIClickRecorder m_oValues;
};
} // namespace

TEST_F(xUIDropDownTest, NoEntriesNoMenuButTheBeforeDropCallbackRuns)
{
    xCUIDropDown& rDrop = AddDropDown();
    rDrop.DropDown();
    EXPECT_EQ(m_oValues.m_iClicks, 1);
    EXPECT_FALSE(rDrop.IsDropped());
    EXPECT_FALSE(m_pMgr->HasTopModal());
}

TEST_F(xUIDropDownTest, ChoosingAnEntrySetsItsLabelAndRaisesOneFinalChange)
{
    xCUIDropDown& rDrop = AddDropDown();
    rDrop.AddEntry("one"_xs, 1, xCTResourcePtr<xCTexture>(), 0, "first"_xs);
    rDrop.AddEntry("two"_xs, 2, xCTResourcePtr<xCTexture>(), 4, xCTStr<char>());
    rDrop.DropDown();
    ASSERT_TRUE(rDrop.IsDropped());
    xCUIMenu* const pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetItemCount(), 2u);
    EXPECT_TRUE(pMenu->GetItem(1)->m_sHelp.Equals("two"));
    EXPECT_EQ(pMenu->GetItem(1)->m_uIndent, 4u);
    // Directly below the drop-down.
    EXPECT_EQ(pMenu->GetPosition(), xCInt2(10, 22));
    xCUIKeyEvent oDown(pMenu, xSInputKey::KEY_Down, true);
    pMenu->OnKeyEvent(oDown);
    xCUIKeyEvent oReturn(pMenu, xSInputKey::KEY_Return, true);
    pMenu->OnKeyEvent(oReturn);
    EXPECT_EQ(rDrop.GetSelectedIndex(), 1);
    EXPECT_TRUE(rDrop.GetTitle().Equals("two"));
    EXPECT_EQ(m_oValues.m_iValues, 1);
    EXPECT_TRUE(m_oValues.m_bFinal);
    EXPECT_FALSE(rDrop.IsDropped());
    Step(0.1f);
}

TEST_F(xUIDropDownTest, SortingKeepsTheSelectedValueTheFirstOfEqualValues)
{
    xCUIDropDown& rDrop = AddDropDown();
    xCTResourcePtr<xCTexture> const hNone;
    rDrop.AddEntry("c"_xs, 5, hNone, 0, xCTStr<char>());
    rDrop.AddEntry("b"_xs, 9, hNone, 0, xCTStr<char>());
    rDrop.AddEntry("a"_xs, 5, hNone, 0, xCTStr<char>());
    rDrop.SetSelectedIndex(0);
    rDrop.SortItemsByLabel();
    EXPECT_TRUE(rDrop.GetEntry(0).m_sLabel.Equals("a"));
    EXPECT_EQ(rDrop.GetSelectedIndex(), 0);
    EXPECT_TRUE(rDrop.GetTitle().Equals("a"));
}

TEST_F(xUIDropDownTest, ValueLabelsTooltipsAndSelectionsNoEntryHolds)
{
    xCUIDropDown& rDrop = AddDropDown();
    xCTResourcePtr<xCTexture> const hNone;
    EXPECT_EQ(rDrop.AddEntry(7, hNone, 0, xCTStr<char>()), 0u);
    EXPECT_TRUE(rDrop.GetEntry(0).m_sLabel.Equals("7"));
    EXPECT_EQ(rDrop.AddEntry(xSUiDropDownEntry(-3, "minus"_xs, "help"_xs)), 1u);
    rDrop.SetSelectedValue(7);
    EXPECT_TRUE(rDrop.GetToolTip().Equals("7"));
    rDrop.SetSelectedLabel("minus"_xs);
    EXPECT_EQ(rDrop.GetSelectedIndex(), 1);
    EXPECT_TRUE(rDrop.GetToolTip().Equals("help"));
    // What no entry holds changes nothing.
    rDrop.SetSelectedIndex(2);
    rDrop.SetSelectedValue(8);
    rDrop.SetSelectedLabel("none"_xs);
    EXPECT_EQ(rDrop.GetSelectedIndex(), 1);
    EXPECT_TRUE(rDrop.GetTitle().Equals("minus"));
    rDrop.ClearSelectedValue();
    EXPECT_EQ(rDrop.GetSelectedEntry(), nullptr);
    EXPECT_TRUE(rDrop.GetTitle().IsEmpty());
}

TEST_F(xUIDropDownTest, FreeEditionEmbedsAFieldWhoseTextBecomesTheTitle)
{
    xCUIDropDown& rDrop = AddDropDown();
    rDrop.SetAllowFreeEdition(true);
    xCUIEdit* const pEdit = rDrop.GetEmbeddedEdit();
    ASSERT_NE(pEdit, nullptr);
    m_pMgr->SetFocus(pEdit);
    m_pMgr->InjectCharPress('q');
    EXPECT_TRUE(rDrop.GetTitle().Equals("q"));
    rDrop.SetAllowFreeEdition(false);
    EXPECT_EQ(rDrop.GetEmbeddedEdit(), nullptr);
}

TEST_F(xUIDropDownTest, ADropDownGoingWhileDroppedClosesItsMenuSilently)
{
    xCUIDropDown& rDrop = AddDropDown();
    rDrop.AddEntry("one"_xs, 1, xCTResourcePtr<xCTexture>(), 0, xCTStr<char>());
    rDrop.DropDown();
    xCUIMenu* const pMenu = OpenMenu();
    ASSERT_NE(pMenu, nullptr);
    rDrop.DestroyAndDelete();
    EXPECT_FALSE(pMenu->IsVisible());
    EXPECT_EQ(m_oValues.m_iValues, 0);
    Step(0.1f);
    // And one left dropped goes with the manager.
    xCUIDropDown& rOther = AddDropDown();
    rOther.AddEntry("two"_xs, 2, xCTResourcePtr<xCTexture>(), 0, xCTStr<char>());
    rOther.DropDown();
    EXPECT_TRUE(rOther.IsDropped());
}
