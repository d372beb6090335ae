// The panels drawn on Mesa by the real GL 2-D module, read back at probes:
// the pad test window's button rings and a tree view's selected row.
#include "Common/Input/xInputPad.h"
#include "Common/UI/Panels/xUITreeView.h"
#include "Common/UI/Panels/xUiInputPadTestWindow.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/UI/xUIMesaDesktop.h"

namespace
{
// A black skin; glyphs advance 4 pixels and draw nothing, so the probes see
// only lines and rectangles.
class xUIPanelsMesaTest : public xCUIMesaWidgetDesktop
{
protected:
    xSRgb SkinTexel(unsigned, unsigned) const override { return xSRgb{0, 0, 0}; }
};
} // namespace

TEST_F(xUIPanelsMesaTest, PadTestWindowShowsPressedAndReleasedButtons)
{
    xCInputPadState oPad;
    oPad.SetButton(0, true);
    xCUiInputPadTestWindow& rWindow = *new xCUiInputPadTestWindow();
    m_pDesktop->AddChild(rWindow);
    rWindow.SetSize(700, 500, true);
    // Buttons 0 (597, 316) and 1 (638, 279) brought into the 64 x 64 view at
    // (12, 50) and (53, 13).
    rWindow.SetPosition(xCInt2(12 - 597, 50 - 316));
    rWindow.SetPad(&oPad);
    rWindow._SetVisible(true, true);
    DrawFrame();
    // The rightmost point of each ring, radius 7.
    EXPECT_TRUE(At(19, 50, xSRgb{0, 255, 255}, 8)) << "button 0 pressed: the active colour";
    EXPECT_TRUE(At(60, 13, xSRgb{0, 0, 255}, 8)) << "button 1 released: the idle colour";
    EXPECT_TRUE(At(12, 50, xSRgb{0, 0, 0}, 8)) << "inside the ring: the background";
}

TEST_F(xUIPanelsMesaTest, TreeViewFillsTheSelectedRow)
{
    xCUITreeView& rTree = *new xCUITreeView();
    m_pDesktop->AddChild(rTree);
    rTree.m_bDrawBackground = false;
    rTree.Add("a"_xs, true);
    xCUITreeViewItem* const pB = rTree.Add("b"_xs, true);
    rTree.Add("c"_xs, true);
    rTree.SetSize(64, 64, true);
    rTree.SetPosition(xCInt2(0, 0));
    rTree.SetSingleSelected(pB, false);
    rTree._SetVisible(true, true);
    DrawFrame();
    xInt32 const iRow = rTree.GetItemHeight();
    int const iTop = rTree.GetInnerMargin().m_i32Top;
    int const iX = rTree.GetInnerMargin().m_i32Left + rTree.GetClientSize().m_iX - 3;
    ASSERT_GT(iX, 40);
    xSRgb const oSelection{178, 178, 255};
    EXPECT_TRUE(At(iX, iTop + iRow + iRow / 2, oSelection, 8)) << "the selected second row";
    EXPECT_FALSE(At(iX, iTop + iRow / 2, oSelection, 8)) << "the first row";
    EXPECT_FALSE(At(iX, iTop + 2 * iRow + iRow / 2, oSelection, 8)) << "the third row";
}
