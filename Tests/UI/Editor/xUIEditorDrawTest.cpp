// What the editor windows draw, read from the recording 2-D module: the
// dock's strip and current tab, an empty dock's grey fill, and a colour
// zone's checkerboard behind a transparent colour.
#include "Common/UI/Editor/xUIColorPickWindow.h"
#include "Common/UI/Editor/xUIDockTabWindow.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>

namespace
{
// Each test sets up one window on a 600 by 400 desktop, has Draw record a single pass of it, then
// asks FindQuad where an expected rectangle sits in that recording. The index found doubles as the
// draw order: a higher one was recorded later and so lies on top.
class xUIEditorDrawTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        // The view, the desktop and the clip rectangle in Draw share the size 600 by 400; change
        // them together.
        m_oRecorder.m_u2View = xCUInt2(600, 400);
        m_pDesktop->SetSize(600, 400, true);
    }
    void Draw(xCUIWindow& window)
    {
        // Emptying the records first makes an index, or a -1, speak of this pass alone.
        m_oRecorder.m_vQuadLists.clear();
        m_oRecorder.m_vQuads.clear();
        m_oRecorder.m_vLines.clear();
        xCUiDrawer oDrawer(&m_oRecorder);
        // The window is drawn directly, not through its parent, so its origin is set by hand; for
        // a direct child of the desktop, the expected rectangles are then its position plus an
        // offset.
        oDrawer.m_i2Origin = window.GetPosition();
        oDrawer.m_i2ClientOrigin = xCInt2(window.GetPosition().m_iX + window.GetInnerMargin().m_i32Left,
                                          window.GetPosition().m_iY + window.GetInnerMargin().m_i32Top);
        oDrawer.m_oClipRect = xCIntRect(0, 0, 600, 400);
        window.DrawWithChildren(oDrawer);
    }
    // The index of the first quad drawn over exactly that rectangle in that colour, or -1.
    int FindQuad(xCIntRect const& rect, xCColor const& colour) const
    {
        // Only m_vQuads is searched, so lines and quad lists are never found. Edges may be off by
        // less than half a pixel, colour channels by less than 0.02.
        for (unsigned i = 0; i < m_oRecorder.m_vQuads.size(); ++i)
        {
            xC2dUvRect const& q = m_oRecorder.m_vQuads[i];
            bool const bPlace = std::fabs(q.m_v2Min.m_fX - float(rect.m_i2TopLeft.m_iX)) < 0.5f &&
                                std::fabs(q.m_v2Min.m_fY - float(rect.m_i2TopLeft.m_iY)) < 0.5f &&
                                std::fabs(q.m_v2Max.m_fX - float(rect.m_i2TopLeft.m_iX + rect.m_i2Size.m_iX)) < 0.5f &&
                                std::fabs(q.m_v2Max.m_fY - float(rect.m_i2TopLeft.m_iY + rect.m_i2Size.m_iY)) < 0.5f;
            bool const bColour = std::fabs(q.m_oColor.m_fR - colour.m_fR) < 0.02f &&
                                 std::fabs(q.m_oColor.m_fG - colour.m_fG) < 0.02f &&
                                 std::fabs(q.m_oColor.m_fB - colour.m_fB) < 0.02f &&
                                 std::fabs(q.m_oColor.m_fA - colour.m_fA) < 0.02f;
            if (bPlace && bColour)
                return int(i);
        }
        return -1;
    }
};

TEST_F(xUIEditorDrawTest, DockStripAndCurrentTab)
{
    xCUIDockTabWindow& rDock = *new xCUIDockTabWindow();
    m_pDesktop->AddChild(rDock);
    rDock.SetPosition(xCInt2(10, 30));
    rDock.SetSize(400, 200, true);
    Draw(rDock);
    // Without tabs the whole dock is grey under the strip.
    EXPECT_GE(FindQuad(xCIntRect(10, 30, 400, 200), xColors::Gray), 0);
    for (char const* szTitle : {"One", "Two"})
    {
        xCUIWindow& rTab = *new xCUIWindow();
        rTab.SetTitle(xCTStr<char>(szTitle));
        // Both tabs are added with false, yet the first is expected to be current.
        rDock.AddTab(rTab, false);
    }
    rDock._Update();
    Draw(rDock);
    int const iStrip = FindQuad(xCIntRect(10, 30, 400, 20), xColors::DarkGray);
    int const iCurrent = FindQuad(xCIntRect(10, 32, 119, 18), xColors::LightGray);
    EXPECT_GE(iStrip, 0);
    // This also fails when the header is missing, as -1 is never above a valid index.
    EXPECT_GT(iCurrent, iStrip);
    // The second header would start at 130, 120 right of the first.
    EXPECT_EQ(-1, FindQuad(xCIntRect(130, 32, 119, 18), xColors::LightGray));
    EXPECT_EQ(-1, FindQuad(xCIntRect(10, 30, 400, 200), xColors::Gray));
}

TEST_F(xUIEditorDrawTest, ColourZoneCheckerboardOnlyBehindTransparency)
{
    xCUIColorZoneWindow& rZone = *new xCUIColorZoneWindow();
    m_pDesktop->AddChild(rZone);
    rZone.SetPosition(xCInt2(20, 20));
    rZone.SetSize(32, 16, true);
    rZone.SetColor(xCColor(1.0f, 0.0f, 0.0f, 0.5f));
    Draw(rZone);
    int const iWhite = FindQuad(xCIntRect(20, 20, 32, 16), xColors::White);
    // The 32 by 16 zone splits into 16 by 8 quarters: black at (20, 20) and (36, 28), white
    // showing through the other two.
    int const iTopLeft = FindQuad(xCIntRect(20, 20, 16, 8), xColors::Black);
    int const iBottomRight = FindQuad(xCIntRect(36, 28, 16, 8), xColors::Black);
    int const iColour = FindQuad(xCIntRect(20, 20, 32, 16), xCColor(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_GE(iWhite, 0);
    EXPECT_GT(iTopLeft, iWhite);
    EXPECT_GT(iBottomRight, iWhite);
    EXPECT_GT(iColour, iBottomRight);
    // A bright colour is drawn normalised; opaque, no checkerboard.
    rZone.SetColor(xCColor(2.0f, 1.0f, 0.0f, 1.0f));
    Draw(rZone);
    EXPECT_EQ(-1, FindQuad(xCIntRect(20, 20, 16, 8), xColors::Black));
    // Dividing by the largest channel, 2, turns (2, 1, 0) into (1, 0.5, 0).
    EXPECT_GE(FindQuad(xCIntRect(20, 20, 32, 16), xCColor(1.0f, 0.5f, 0.0f, 1.0f)), 0);
}
} // namespace
