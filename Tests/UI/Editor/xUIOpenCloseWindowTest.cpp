// Open/close sections: the remembered states, a click and a middle click on
// the header, title-only sections, the margin bar, the title and the label
// class, and the relayout when content arrives.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/UI/Editor/xUIOpenCloseWindow.h"
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUILabel.h"
#include "Tests/UI/xUITestDesktop.h"

#include <string>

namespace
{
// A class of its own derived from the section: a middle click leaves it alone.
class xCDerivedSection : public xCUIOpenCloseWindow
{
public:
    // The differing id is the one thing this class changes. The middle-click test expects it to
    // stay open among sections that close, so deriving from the section is not enough to be swept
    // along.
    xUInt32 GetClassId() const override { return 0x7E57u; }
};

// Copies the event's values so that a test can check them after the handler has returned. Each
// call overwrites the last state and window, while the count adds up.
struct xSOpenCloseRecorder
{
    void OnOpenClose(xCUIOpenCloseEvent& event)
    {
        ++m_iCalls;
        m_bOpen = event.m_bOpen;
        m_pWindow = event.m_pWindow;
    }
    // Needed beside m_bOpen, which is false both before any call and after a closing event. A
    // count of 1 is what proves that the handler ran.
    int m_iCalls = 0;
    bool m_bOpen = false;
    xCUIWindow* m_pWindow = nullptr;
};

class xUIOpenCloseWindowTest : public xCUITestDesktop
{
protected:
    // The remembered states sit behind static functions and so outlast one desktop. Without this
    // clearing, an "x" stored earlier would override the default state that a test passes in.
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        xCUIOpenCloseWindow::_ClearOpenStatusMap();
    }
    void TearDown() override
    {
        // Cleared again so that no state is left for tests of other fixtures in the same program,
        // which do not run this SetUp.
        xCUIOpenCloseWindow::_ClearOpenStatusMap();
        xCUITestDesktop::TearDown();
    }
    // A press of the button in the middle of the header.
    static void ClickHeader(xCUIOpenCloseWindow& section, xCUIMouseBtnStatus::EButton button)
    {
        xCUIEvent oEvent(&section);
        xCUILayoutWindow const& rHeader = *section.GetHeader();
        // The header's own position is added because the point is relative to the section. A
        // header at (0, 0) of 150 × 20 would give (75, 10). It is worked out on each call, so it
        // still hits after a relayout.
        oEvent.m_i2Position = xCInt2(rHeader.GetPosition().m_iX + rHeader.GetWidth() / 2,
                                     rHeader.GetPosition().m_iY + rHeader.GetHeight() / 2);
        // Pressed marks the change in this event and down the held state, so a press sets both. No
        // release is sent: the tests rely on the press alone toggling the section.
        oEvent.m_oButtons.m_aButtons[button].m_bPressed = true;
        oEvent.m_oButtons.m_aButtons[button].m_bDown = true;
        section.OnMouseEvent(oEvent);
    }

    // A fixture member outlives the test body and TearDown, so a section given a pointer to it
    // does not outlast the texture in between.
    xCTexture m_oIcon;
};

TEST_F(xUIOpenCloseWindowTest, MemoIdentifiersRememberTheState)
{
    xCUIOpenCloseWindow& rFirst = *m_pDesktop->AddOpenClose("First"_xs, nullptr);
    EXPECT_TRUE(rFirst.IsOpen());
    // Nothing is stored under "x" yet, so the state passed here applies and is also stored, as the
    // lookup below shows.
    rFirst.SetOpenCloseMemoId("x"_xs, false);
    EXPECT_FALSE(rFirst.IsOpen());
    EXPECT_FALSE(rFirst.GetPanel()->IsVisible());
    // Closing hides just the panel. The header has to stay, as it is what the user clicks to open
    // the section again.
    EXPECT_TRUE(rFirst.GetHeader()->IsVisible());
    // ASSERT stops the test on null, because the next line dereferences the result.
    ASSERT_NE(nullptr, xCUIOpenCloseWindow::_FindOpenStatus("x"_xs));
    EXPECT_FALSE(*xCUIOpenCloseWindow::_FindOpenStatus("x"_xs));
    xCUIOpenCloseWindow& rSecond = *m_pDesktop->AddOpenClose("Second"_xs, nullptr);
    // The stored false wins over the true passed here; the argument counts only for an identifier
    // without a state.
    rSecond.SetOpenCloseMemoId("x"_xs, true);
    EXPECT_FALSE(rSecond.IsOpen());
    // Opening records the new state for the next section.
    rSecond.SetOpen(true);
    EXPECT_TRUE(*xCUIOpenCloseWindow::_FindOpenStatus("x"_xs));
    xCUIOpenCloseWindow& rThird = *m_pDesktop->AddOpenClose("Third"_xs, nullptr);
    // The reverse case: the map now holds true, so the false passed here is ignored.
    rThird.SetOpenCloseMemoId("x"_xs, false);
    EXPECT_TRUE(rThird.IsOpen());
    xCUIOpenCloseWindow::_ClearOpenStatusMap();
    EXPECT_EQ(nullptr, xCUIOpenCloseWindow::_FindOpenStatus("x"_xs));
}

TEST_F(xUIOpenCloseWindowTest, ClicksToggleAndTheMiddleButtonReachesNestedSectionsOfTheClass)
{
    xCUIOpenCloseWindow& rOuter = *m_pDesktop->AddOpenClose("Outer"_xs, nullptr);
    rOuter.SetSize(150, 90, true);
    xSOpenCloseRecorder oRecorder;
    rOuter.m_oOnOpenClose = xCTCall1<xCUIOpenCloseEvent&>(&oRecorder, &xSOpenCloseRecorder::OnOpenClose);
    xCUIOpenCloseWindow& rInner = *rOuter.GetPanel()->AddOpenClose("Inner"_xs, nullptr);
    xCUIOpenCloseWindow& rClosedInner = *rInner.GetPanel()->AddOpenClose("Deep"_xs, nullptr);
    // Deep starts closed to tell two behaviours apart. Toggling each nested section would open it
    // on the first middle click, while handing down the outer section's new state keeps it closed.
    rClosedInner.SetOpen(false);
    xCDerivedSection& rDerived = *new xCDerivedSection();
    rOuter.GetPanel()->AddChild(rDerived);

    ClickHeader(rOuter, xCUIMouseBtnStatus::Left);
    EXPECT_FALSE(rOuter.IsOpen());
    EXPECT_EQ(1, oRecorder.m_iCalls);
    EXPECT_FALSE(oRecorder.m_bOpen);
    EXPECT_EQ(&rOuter, oRecorder.m_pWindow);
    // A left click changes the clicked section alone, so Inner keeps its state inside the hidden
    // panel.
    EXPECT_TRUE(rInner.IsOpen());
    ClickHeader(rOuter, xCUIMouseBtnStatus::Left);
    EXPECT_TRUE(rOuter.IsOpen());

    // Every nested section closes, whatever its own state; the derived one stays.
    ClickHeader(rOuter, xCUIMouseBtnStatus::Middle);
    EXPECT_FALSE(rOuter.IsOpen());
    EXPECT_FALSE(rInner.IsOpen());
    EXPECT_FALSE(rClosedInner.IsOpen());
    EXPECT_TRUE(rDerived.IsOpen());
    EXPECT_TRUE(rOuter.GetHasFocus());
    EXPECT_FALSE(rOuter.IsLayoutLocked());
    ClickHeader(rOuter, xCUIMouseBtnStatus::Middle);
    // Deep was closed before the first middle click and is open after the second: earlier states
    // are not restored, and nested sections take the state of the clicked one.
    EXPECT_TRUE(rClosedInner.IsOpen());

    // A click on the content does nothing.
    xCUIEvent oBelow(&rOuter);
    // Five pixels below the header's lower edge, so the press lands in the section but outside its
    // header.
    oBelow.m_i2Position = xCInt2(20, rOuter.GetHeader()->GetHeight() + 5);
    oBelow.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = true;
    rOuter.OnMouseEvent(oBelow);
    EXPECT_TRUE(rOuter.IsOpen());
}

TEST_F(xUIOpenCloseWindowTest, TitleOnlySectionsStayOpen)
{
    xCUIOpenCloseWindow& rSection = *m_pDesktop->AddOpenClose("Plain"_xs, nullptr);
    // Closed first, so that SetTitleOnly itself has to open the section. From then on
    // SetOpen(false) and both kinds of click have no effect.
    rSection.SetOpen(false);
    rSection.SetTitleOnly(true);
    EXPECT_TRUE(rSection.IsOpen());
    rSection.SetOpen(false);
    EXPECT_TRUE(rSection.IsOpen());
    ClickHeader(rSection, xCUIMouseBtnStatus::Left);
    ClickHeader(rSection, xCUIMouseBtnStatus::Middle);
    EXPECT_TRUE(rSection.IsOpen());
    EXPECT_TRUE(rSection.GetPanel()->IsVisible());
    // The left margin is a bare 2, without the label height + 4 that the arrow takes in a section
    // that can close.
    EXPECT_EQ(2, rSection.GetHeader()->GetOuterMargin().m_i32Left);
}

TEST_F(xUIOpenCloseWindowTest, TitleLabelMarginsAndContent)
{
    xCUIOpenCloseWindow& rSection = *m_pDesktop->AddOpenClose("Title"_xs, nullptr);
    EXPECT_EQ("Title", std::string(rSection.GetTitle().Sz()));
    EXPECT_EQ("Title", std::string(rSection.GetTitleLabel()->GetTitle().Sz()));
    EXPECT_EQ("Title", std::string(rSection.GetPanel()->GetToolTip().Sz()));
    // Guards the static_cast in the next line, which is valid only if the title window really is a
    // label.
    ASSERT_EQ(xCUILabel::c_u32MetaClassId, rSection.GetTitleLabel()->GetClassId());
    EXPECT_FLOAT_EQ(3.0f, static_cast<xCUILabel*>(rSection.GetTitleLabel())->GetTextZoom());
    EXPECT_EQ(xInt32(xCUIOpenCloseWindow::c_uDefaultMarginBar), rSection.GetPanel()->GetInnerMargin().m_i32Left);
    // Room for the arrow (label height + 4) and the left icon (label height + 2).
    rSection.SetLeftIcon(xCTResourcePtr<xCTexture>(&m_oIcon));
    xInt32 const iLabel = rSection.GetTitleLabel()->GetHeight();
    // The sum of both places: (label + 4) + (label + 2). A label 20 high gives 24 + 22 = 46.
    EXPECT_EQ(2 * iLabel + 6, rSection.GetHeader()->GetOuterMargin().m_i32Left);
    rSection.SetMarginBarSize(0);
    EXPECT_EQ(xCUIMargin(0, 0, 0, 0), rSection.GetPanel()->GetInnerMargin());

    // Content added to the panel makes the section relay out.
    xInt32 const iBefore = rSection.GetHeight();
    xCUIWindow& rContent = *new xCUIWindow();
    rContent.SetMinClientSize(xCInt2(40, 60));
    rContent.SetSize(50, 70, true);
    rSection.GetPanel()->AddChild(rContent);
    // A lower bound, using the content's minimum client height of 60 and not its set height of 70,
    // so the check does not depend on the margins added around it.
    EXPECT_GE(rSection.GetHeight(), iBefore + 60);

    // The icon window sits at the header's right end, once.
    xCUILayoutWindow* const pIcons = rSection.GetHeaderIconWnd();
    EXPECT_EQ(pIcons, rSection.GetHeaderIconWnd());
    // The title label and the icon window make two. Had the second call to GetHeaderIconWnd
    // created another window, there would be three.
    EXPECT_EQ(2u, rSection.GetHeader()->GetChildCount());
    EXPECT_EQ(5, pIcons->GetOuterMargin().m_i32Left);

    // A window class makes the title label; anything else gives a label.
    xCUIOpenCloseWindow& rButtonTitled =
        *m_pDesktop->AddOpenClose("B"_xs, xCTRegisterClass<xCUIButton>::ms_pMetaClass);
    EXPECT_EQ(xCUIButton::c_u32MetaClassId, rButtonTitled.GetTitleLabel()->GetClassId());
    xCUIOpenCloseWindow& rPanelTitled =
        *m_pDesktop->AddOpenClose("P"_xs, xCTRegisterClass<xCUIOpenCloseWindowPanel>::ms_pMetaClass);
    // The requested panel class is not used here. The fallback label means that GetTitleLabel
    // still has a window to return.
    EXPECT_EQ(xCUILabel::c_u32MetaClassId, rPanelTitled.GetTitleLabel()->GetClassId());
}
} // namespace
