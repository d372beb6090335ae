// Editor widgets drawn on Mesa by the real GL 2-D module, read back at
// probes: the menu's filter bar and selected row, the edit field's selection.
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Tests/UI/xUIMesaDesktop.h"

namespace
{
// The skin is one flat grey; glyphs advance 4 pixels and draw nothing, so
// the probes see only the widgets' rectangles.
constexpr xSRgb c_oSkin{128, 128, 128}, c_oFilterBar{255, 255, 0}, c_oSelection{178, 178, 255};

class xUIWidgetsMesaTest : public xCUIMesaWidgetDesktop
{
protected:
    xSRgb SkinTexel(unsigned, unsigned) const override { return c_oSkin; }
    // A window placed at the corner, sized by hand, with no margins.
    template <class T>
    T& AddFixed(T& window, xCInt2 const& size)
    {
        m_pDesktop->AddChild(window);
        window.SetInnerMargin(xCUIMargin());
        window.SetPosition(xCInt2(0, 0));
        window.SetSize(size, true);
        window._SetVisible(true, true);
        return window;
    }

};
} // namespace

TEST_F(xUIWidgetsMesaTest, AFilteredMenuDrawsTheFilterBarAndTheSelectedRow)
{
    xCUIMenu& rMenu = AddFixed(*new xCUIMenu(), xCInt2(c_iSize, 50));
    rMenu.AddItem("ab x"_xs);
    rMenu.AddItem("ab y"_xs);
    rMenu.AddItem("cd"_xs);
    for (char const c : {'a', 'b'})
    {
        xCUIKeyEvent oEvent(&rMenu, xSInputKey::KEY_None, false);
        oEvent.m_cChar = c;
        rMenu.OnKeyEvent(oEvent);
    }
    rMenu.SetPreselectedIndex(1);
    ASSERT_EQ(rMenu.GetPreselectedIndex(), 1);
    DrawFrame();
    // Rows of 10: the filter bar, "ab x", then the selected "ab y"; "cd" is hidden.
    EXPECT_TRUE(At(50, 5, c_oFilterBar)) << "filter bar";
    EXPECT_TRUE(At(50, 15, c_oSkin)) << "unselected row";
    EXPECT_TRUE(At(50, 25, c_oSelection)) << "selected row";
    EXPECT_TRUE(At(50, 35, c_oSkin)) << "below the rows";
}

TEST_F(xUIWidgetsMesaTest, AnEditFieldDrawsTheSelectionBehindTheSelectedCharacters)
{
    xCUIEdit& rEdit = AddFixed(*new xCUIEdit(), xCInt2(c_iSize, 16));
    rEdit.SetTitle("abcdefgh"_xs);
    m_pMgr->SetFocus(&rEdit);
    // Characters 2 to 5: x 8 to 24 at 4 pixels a character.
    rEdit.GrabSelection().SetSelectionStartEnd(2, 6);
    DrawFrame();
    EXPECT_TRUE(At(14, 8, c_oSelection)) << "inside the selection";
    EXPECT_TRUE(At(20, 8, c_oSelection)) << "inside the selection";
    EXPECT_TRUE(At(3, 8, c_oSkin)) << "before it";
    EXPECT_TRUE(At(40, 8, c_oSkin)) << "after it";
}
