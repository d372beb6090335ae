// Windows drawn on Mesa by the real GL 2-D module from a skin laid out as
// the bundled one (flat colours per frame part), read back at probes.
#include "Tests/UI/xUIMesaDesktop.h"

#include <cmath>

namespace
{
constexpr xSRgb c_oCorner{255, 0, 0}, c_oEdge{0, 0, 255}, c_oMiddle{255, 255, 0}, c_oBlack{0, 0, 0};

class xUIMesaTest : public xCUIMesaDesktop
{
protected:
    // Frame 0 of the skin: corners, edges and middle of their own colours.
    xSRgb SkinTexel(unsigned x, unsigned y) const override
    {
        unsigned const uY = y % 43;
        bool const bEdgeX = x < 6 || x >= 190, bEdgeY = uY < 6 || uY >= 37;
        return bEdgeX && bEdgeY ? c_oCorner : (bEdgeX || bEdgeY ? c_oEdge : c_oMiddle);
    }
};
} // namespace

TEST_F(xUIMesaTest, ASkinnedWindowShowsFrameZerosColours)
{
    AddWindow(*m_pDesktop, xCIntRect(8, 8, 48, 40));
    DrawFrame();
    EXPECT_TRUE(At(10, 10, c_oCorner)) << "top-left corner";
    EXPECT_TRUE(At(53, 45, c_oCorner)) << "bottom-right corner";
    EXPECT_TRUE(At(32, 10, c_oEdge)) << "top edge";
    EXPECT_TRUE(At(10, 28, c_oEdge)) << "left edge";
    EXPECT_TRUE(At(32, 28, c_oMiddle)) << "middle";
    EXPECT_TRUE(At(4, 4, c_oBlack)) << "outside";
    EXPECT_TRUE(At(60, 52, c_oBlack)) << "outside";
}

TEST_F(xUIMesaTest, AChildReachingPastItsParentIsCutAtTheParentsEdge)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(8, 8, 30, 40));
    rParent.SetInnerMargin(xCUIMargin());
    AddWindow(rParent, xCIntRect(10, 10, 40, 20));
    DrawFrame();
    EXPECT_TRUE(At(34, 28, c_oMiddle)) << "the child over its parent";
    EXPECT_TRUE(At(36, 28, c_oMiddle));
    EXPECT_TRUE(At(39, 28, c_oBlack)) << "past the parent's right edge";
    EXPECT_TRUE(At(45, 28, c_oBlack));
}

TEST_F(xUIMesaTest, HalfAlphaBlendsHalfWay)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(8, 8, 48, 40));
    rWindow.SetAlphaWhenVisible(0.5f);
    DrawFrame();
    EXPECT_TRUE(At(32, 28, xSRgb{128, 128, 0}, 6));
    EXPECT_TRUE(At(32, 10, xSRgb{0, 0, 128}, 6));
}

TEST_F(xUIMesaTest, AWindowTurnedAQuarterShowsItsFrameTurned)
{
    // 48 × 32 about its client centre (32, 32): turned, it spans x 16 to 48
    // and y 8 to 56.
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(8, 16, 48, 32));
    DrawFrame();
    EXPECT_TRUE(At(10, 32, c_oEdge)) << "unturned: the left edge";
    EXPECT_TRUE(At(32, 11, c_oBlack)) << "unturned: above the window";
    rWindow.SetAngle(float(M_PI / 2));
    DrawFrame();
    EXPECT_TRUE(At(10, 32, c_oBlack)) << "turned: left of the window";
    EXPECT_TRUE(At(32, 10, c_oEdge)) << "turned: an edge along the top";
    EXPECT_TRUE(At(18, 10, c_oCorner)) << "turned: a corner";
    EXPECT_TRUE(At(32, 32, c_oMiddle));
}
