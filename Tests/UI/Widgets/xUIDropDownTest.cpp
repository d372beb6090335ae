// The drop-down list: no menu without entries, choosing an entry, sorting
// with a selection, labels from values, tooltips and refused selections.
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Widgets/xUIDropDown.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Tests/UI/xUITestDesktop.h"

#include <algorithm>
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

// A value-list entry of the property editor gives label, help, icon, indent
// and colour; a later plain Set drops the icon and resets indent and colour.
TEST_F(xUIDropDownTest, AValueListEntryCarriesItsLabelHelpIconIndentAndColour)
{
    xCTexture oIcon;
    xSDropDownValuesUiHandlerEntry oValue;
    oValue.m_sLabel = "Door"_xs;
    oValue.m_sHelp = "opens"_xs;
    oValue.m_hIcon.Set(&oIcon);
    oValue.m_uIndent = 3;
    oValue.m_oColor = xColors::White;
    xCUIDropDown& rDrop = AddDropDown();
    ASSERT_EQ(rDrop.AddEntry(12, oValue), 0u);
    xSUiDropDownEntry const& rEntry = rDrop.GetEntry(0);
    EXPECT_EQ(rEntry.m_iValue, 12);
    EXPECT_TRUE(rEntry.m_sLabel.Equals("Door"));
    EXPECT_TRUE(rEntry.m_sHelp.Equals("opens"));
    EXPECT_EQ(rEntry.m_hIcon.Get(), &oIcon);
    EXPECT_EQ(rEntry.m_uIndent, 3u);
    EXPECT_EQ(rEntry.m_oColor, xColors::White);
    xSUiDropDownEntry oCopy = rEntry;
    oCopy.Set(4, "Wall"_xs, xCTStr<char>());
    EXPECT_EQ(oCopy.m_hIcon.Get(), nullptr);
    EXPECT_EQ(oCopy.m_uIndent, 0u);
    EXPECT_EQ(oCopy.m_oColor, xColors::Black);
    rDrop.ClearEntries();
}

// The minimum is the widest entry (a line, its label, a line more with an
// icon), at least 20, one line high; a self-sizing drop-down takes it with its
// margins at once, one that does not keeps its size.
TEST_F(xUIDropDownTest, TheMinimumIsTheWidestEntryAndASelfSizingListTakesIt)
{
    xCTexture oIcon;
    for (bool bSelfSizing : {true, false})
    {
        SCOPED_TRACE(bSelfSizing);
        xCUIDropDown& rDrop = AddDropDown();
        rDrop.RecalcMinClientSize();
        EXPECT_EQ(rDrop.GetMinClientSize(), xCInt2(20, c_iLine)) << "no entries";
        rDrop.AddEntry("abc"_xs, 1, xCTResourcePtr<xCTexture>(), 0, xCTStr<char>());
        rDrop.AddEntry("abcd"_xs, 2, xCTResourcePtr<xCTexture>(&oIcon), 0, xCTStr<char>());
        rDrop.AddEntry("abcdefg"_xs, 3, xCTResourcePtr<xCTexture>(), 0, xCTStr<char>());
        rDrop.SetAutoWidth(bSelfSizing);
        rDrop.SetAutoHeight(bSelfSizing);
        rDrop.RecalcMinClientSize();
        // 10 + 32 + 10 with the icon against 10 + 56 without.
        EXPECT_EQ(rDrop.GetMinClientSize(), xCInt2(c_iLine + 7 * c_iGlyph, c_iLine));
        EXPECT_EQ(rDrop.GetSize(), bSelfSizing ? xCInt2(c_iLine + 7 * c_iGlyph + 2, c_iLine + 2) : xCInt2(60, 12));
        rDrop.ClearEntries();
        rDrop.DestroyAndDelete();
    }
}

// A primary press drops an enabled list once; a disabled one, or one already
// dropped, opens no menu.
TEST_F(xUIDropDownTest, APressDropsAnEnabledListOnce)
{
    xCUIMouseBtnStatus oPress;
    oPress.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = true;
    xCUIDropDown& rDrop = AddDropDown();
    rDrop.AddEntry("one"_xs, 1, xCTResourcePtr<xCTexture>(), 0, xCTStr<char>());
    rDrop.SetEnabled(false);
    rDrop.OnMouseOver(xCInt2(5, 5), oPress);
    EXPECT_FALSE(rDrop.IsDropped());
    rDrop.OnMouseOver(xCInt2(5, 5), xCUIMouseBtnStatus());
    rDrop.SetEnabled(true);
    rDrop.OnMouseOver(xCInt2(5, 5), xCUIMouseBtnStatus());
    EXPECT_FALSE(rDrop.IsDropped()) << "no press";
    rDrop.OnMouseOver(xCInt2(5, 5), oPress);
    ASSERT_TRUE(rDrop.IsDropped());
    xCUIMenu* const pMenu = OpenMenu();
    rDrop.OnMouseOver(xCInt2(5, 5), oPress);
    EXPECT_EQ(OpenMenu(), pMenu) << "one menu";
    EXPECT_EQ(m_oValues.m_iClicks, 1) << "one drop";
}

// Drawn: the selected entry's icon in a square of the client height less 2 at
// (1, 1) of the client area, its label after it, left-aligned.
TEST_F(xUIDropDownTest, TheSelectedIconStandsLeftAndTheLabelAfterIt)
{
    xCTexture oIcon;
    oIcon.Lock();
    oIcon.SetDimensions(xCUInt2(8, 8));
    oIcon.SetResourceState(xIResource::ELoadState::eLoaded);
    oIcon.SetInstalled(true);
    xCUIDropDown& rDrop = AddDropDown();
    rDrop.AddEntry("one"_xs, 1, xCTResourcePtr<xCTexture>(&oIcon), 0, xCTStr<char>());
    rDrop.SetSelectedIndex(0);
    DrawDesktop();
    // The client area starts at (11, 11) and is 10 high.
    std::vector<xC2dUvRect> vIcon;
    for (auto const& rList : m_oRecorder.m_vQuadLists)
        if (rList.m_pTexture == &oIcon)
            vIcon.insert(vIcon.end(), rList.m_vQuads.begin(), rList.m_vQuads.end());
    ASSERT_EQ(vIcon.size(), 1u);
    EXPECT_EQ(vIcon[0].m_v2Min, xCVec2(12.0f, 12.0f));
    EXPECT_EQ(vIcon[0].m_v2Max, xCVec2(20.0f, 20.0f));
    float fLeft = 1e9f;
    for (auto const& rBatch : m_oRecorder.m_vBatches)
        if (rBatch.m_pTexture == m_oFont.GetTexture().Get())
            for (xCVec2 const& rPos : rBatch.m_vPositions)
                fLeft = std::min(fLeft, rPos.m_fX);
    EXPECT_EQ(fLeft, 11.0f + c_iLine + 2.0f);
    rDrop.ClearEntries();
}
