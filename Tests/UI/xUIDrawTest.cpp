// Drawing the window tree into the recording 2-D module: skipped children,
// clip intersections, the rotation matrix, skin frames, the desktop's own
// alpha, the drag indicator and highlights.
#include "Common/Kernel/Values/xRandom48.h"
#include "Common/UI/xUIHighlightWindow.h"
#include "Common/UI/xUIWindow.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>
#include <map>
#include <vector>

namespace
{
// Keeps the 2-D transforms it is given.
class xCMatrixRecorder : public xCRecording2dModule
{
public:
    void SetMatrix(xCMatrix2 const& matrix) override { m_vMatrices.push_back(matrix); }
    std::vector<xCMatrix2> m_vMatrices;
};

class xUIDrawTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        // The view size has to stand before the first draw: it is the clip rectangle of a window
        // that nothing cuts, here (0, 0, 200, 100).
        m_oRecorder.m_u2View = xCUInt2(200, 100);
    }
    // Records the clip rectangle each window is painted with.
    void WatchPaints(xCUIWindow& window)
    {
        window.m_oOnPaint = xCTCall1<xCUIPaintEvent&>(this, &xUIDrawTest::OnPaint);
    }
    void OnPaint(xCUIPaintEvent& event) { m_mClips[event.m_pWindow] = event.m_pDrawer->m_oClipRect; }

    std::map<xCUIWindow*, xCIntRect> m_mClips;
};
} // namespace

TEST_F(xUIDrawTest, ChildClipsAreIntersectionsAndFadedChildrenAreSkipped)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(10, 10, 50, 40));
    // Client origin (15, 15); the child reaches past the parent's right edge.
    xCUIWindow& rChild = AddWindow(rParent, xCIntRect(30, 5, 60, 10));
    // Its left part lies outside rChild. rChild's client origin is (15 + 30 + 5, 15 + 5 + 5) =
    // (50, 25), so this window spans x 30 to 60 and the part left of 50 is cut, leaving 50 to 60.
    xCUIWindow& rGrandChild = AddWindow(rChild, xCIntRect(-20, 0, 30, 5));
    xCUIWindow& rUnclipped = AddWindow(rParent, xCIntRect(0, 20, 5, 5));
    // The flag is cleared on the child, not on rParent: with it, the clip would be the child's own
    // (15, 35, 5, 5).
    rUnclipped.SetFlags(xCUIWindow::eFlagClipChildren, false);
    xCUIWindow& rFaded = AddWindow(rParent, xCIntRect(0, 0, 5, 5));
    rFaded._SetAlpha(0.0f);
    for (xCUIWindow* pWindow : {&rParent, &rChild, &rGrandChild, &rUnclipped, &rFaded})
        WatchPaints(*pWindow);
    DrawDesktop();

    EXPECT_EQ(m_mClips[&rParent], xCIntRect(0, 0, 200, 100)) << "the desktop does not clip";
    // The parent's area starts at its client origin, with its full size.
    EXPECT_EQ(m_mClips[&rChild], xCIntRect(45, 20, 20, 10)) << "cut at the parent area's edge";
    EXPECT_EQ(m_mClips[&rGrandChild], xCIntRect(50, 25, 10, 5));
    EXPECT_EQ(m_mClips[&rUnclipped], xCIntRect(15, 15, 50, 40)) << "a child without the flag gets the parent area";
    // count does not insert, while operator[] would add an empty rectangle for a window that was
    // not painted.
    EXPECT_EQ(m_mClips.count(&rFaded), 0u) << "alpha 0 is not drawn";
}

TEST_F(xUIDrawTest, ATurnedWindowDrawsWithTheRotationAboutItsClientCentre)
{
    xCMatrixRecorder oRecorder;
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(20, 10, 40, 30));
    rWindow.SetAngle(float(M_PI / 2));
    xCUiDrawer oDrawer(&oRecorder);
    oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), nullptr);
    ASSERT_EQ(oRecorder.m_vMatrices.size(), 2u);
    // Client centre (25 + 15, 15 + 10); c = 0, s = 1.
    xCMatrix2 const& m = oRecorder.m_vMatrices[0];
    // Order M00, M01, M10, M11, TX, TY. For a turn about (x, y) the translation is (x - c * x + s
    // * y, y - s * x - c * y), which with c = 0 and s = 1 gives (40 + 25, 25 - 40) = (65, -15).
    float const afExpected[6] = {0.0f, 1.0f, -1.0f, 0.0f, 40.0f + 25.0f, 25.0f - 40.0f};
    float const afGot[6] = {m.m_fM00, m.m_fM01, m.m_fM10, m.m_fM11, m.m_fTX, m.m_fTY};
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_NEAR(afGot[i], afExpected[i], 1e-4f) << i;
    // The centre stays put, a point right of it goes below it.
    xCVec2 const v2Centre = m.TransformPoint(xCVec2(40, 25));
    EXPECT_NEAR(v2Centre.m_fX, 40.0f, 1e-4f);
    EXPECT_NEAR(v2Centre.m_fY, 25.0f, 1e-4f);
    xCVec2 const v2Right = m.TransformPoint(xCVec2(50, 25));
    EXPECT_NEAR(v2Right.m_fX, 40.0f, 1e-4f);
    EXPECT_NEAR(v2Right.m_fY, 35.0f, 1e-4f);
    // The reset is the identity, so what is drawn after the turned window is not turned with it.
    xCMatrix2 const& rReset = oRecorder.m_vMatrices[1];
    EXPECT_EQ(rReset.m_fM00, 1.0f);
    EXPECT_EQ(rReset.m_fTX, 0.0f);
}

TEST_F(xUIDrawTest, SkinFramesAreNineSlicesFortyThreePixelsApart)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(20, 10, 100, 50));
    rWindow.SetAlphaWhenVisible(0.5f);
    xCUiDrawer oDrawer(&m_oRecorder);
    // SkinDraw is called without the walk through the tree, so the test supplies the window's
    // origin itself.
    oDrawer.m_i2Origin = xCInt2(20, 10);
    rWindow.SkinDraw(oDrawer, 2, 0.0f);
    ASSERT_EQ(m_oRecorder.m_vQuads.size(), 9u);
    xC2dUvRect const& rFirst = m_oRecorder.m_vQuads.front();
    xC2dUvRect const& rCentre = m_oRecorder.m_vQuads[4];
    xC2dUvRect const& rLast = m_oRecorder.m_vQuads.back();
    // Turns a texture coordinate back into texels of a 196 by 326 image; the rounding removes the
    // division's error so that the comparisons can be exact.
    auto const Texel = [](xCVec2 const& uv) { return xCVec2(std::round(uv.m_fX * 196.0f), std::round(uv.m_fY * 326.0f)); };
    // Frame 2 starts at row 2 * 43 = 86 and ends at 129. With borders of 6 texels its centre runs
    // from (6, 92) to (190, 123).
    EXPECT_EQ(Texel(rFirst.m_av2Uv[0]), xCVec2(0, 86));
    EXPECT_EQ(Texel(rLast.m_av2Uv[2]), xCVec2(196, 129));
    EXPECT_EQ(Texel(rCentre.m_av2Uv[0]), xCVec2(6, 92));
    EXPECT_EQ(Texel(rCentre.m_av2Uv[2]), xCVec2(190, 123));
    EXPECT_EQ(rFirst.m_v2Min, xCVec2(20, 10));
    EXPECT_EQ(rLast.m_v2Max, xCVec2(120, 60));
    EXPECT_EQ(rCentre.m_v2Min, xCVec2(26, 16));
    EXPECT_FLOAT_EQ(rFirst.m_oColor.m_fA, 0.5f) << "alpha 0 takes the effective alpha";
    EXPECT_EQ(rLast.m_oColor, xCColor(1, 1, 1, 0.5f));

    // A scaled drawer moves the corners through its transform; the identity
    // above passes them on as they are.
    m_oRecorder.m_vQuads.clear();
    oDrawer.SetScale(2.0f);
    oDrawer.SetTranslation(xCVec2(3.5f, 1));
    rWindow.SkinDraw(oDrawer, 0, 1.0f);
    ASSERT_EQ(m_oRecorder.m_vQuads.size(), 9u);
    // 20 * 2 + 3.5 = 43.5 and 120 * 2 + 3.5 = 243.5: the half pixel is dropped, so the skin stays
    // on whole pixels.
    EXPECT_EQ(m_oRecorder.m_vQuads.front().m_v2Min, xCVec2(43, 21));
    EXPECT_EQ(m_oRecorder.m_vQuads.back().m_v2Max, xCVec2(243, 121));
    EXPECT_EQ(m_oRecorder.m_vQuads.back().m_oColor, xCColor(1, 1, 1, 1));
}

// The draw hands a child the knowledge that its ancestors are all opaque:
// a translucent window on the way, or a translucent desktop, must still
// reach every skin below it, and a translucent branch none of its siblings.
TEST_F(xUIDrawTest, SkinAlphaIsTheProductOfTheWindowsAndItsAncestorsAlphas)
{
    // Three branches under the desktop: A to D nested with two translucent windows, E and F
    // opaque, G translucent above an opaque H. The offsets keep the top left corners apart, which
    // the lookup below depends on.
    xCUIWindow& rA = AddWindow(*m_pDesktop, xCIntRect(10, 10, 60, 60));
    xCUIWindow& rB = AddWindow(rA, xCIntRect(3, 4, 50, 50));
    xCUIWindow& rC = AddWindow(rB, xCIntRect(3, 4, 40, 40));
    xCUIWindow& rD = AddWindow(rC, xCIntRect(3, 4, 30, 30));
    xCUIWindow& rE = AddWindow(*m_pDesktop, xCIntRect(80, 10, 40, 40));
    xCUIWindow& rF = AddWindow(rE, xCIntRect(3, 4, 30, 30));
    xCUIWindow& rG = AddWindow(*m_pDesktop, xCIntRect(130, 10, 40, 40));
    xCUIWindow& rH = AddWindow(rG, xCIntRect(3, 4, 30, 30));
    rB._SetAlpha(0.5f);
    rD._SetAlpha(0.3f);
    rG._SetAlpha(0.8f);
    // The alpha of the skin drawn at the window's place, or -1 when none is.
    auto const SkinAlpha = [this](xCUIWindow const& window) {
        xCVec2 const v2Origin(window.ComputeScreenPosition());
        for (auto const& rList : m_oRecorder.m_vQuadLists)
            if (!rList.m_vQuads.empty() && rList.m_vQuads.front().m_v2Min == v2Origin)
                return rList.m_vQuads.front().m_oColor.m_fA;
        return -1.0f;
    };
    for (float const fDesktop : {1.0f, 0.7f})
    {
        m_pDesktop->_SetAlpha(fDesktop);
        // The lookup returns the first match, so the lists of the previous desktop alpha would
        // hide the new ones.
        m_oRecorder.m_vQuadLists.clear();
        DrawDesktop();
        for (xCUIWindow* pWindow : {&rA, &rB, &rC, &rD, &rE, &rF, &rG, &rH})
            EXPECT_EQ(SkinAlpha(*pWindow), pWindow->GetAlphaRecursive())
                << "desktop " << fDesktop << ", window at " << pWindow->ComputeScreenPosition().m_iX;
        // 0.15 at desktop alpha 1 and 0.105 at 0.7. The tolerance allows for another order of
        // multiplication; the loop above asks for exact equality with GetAlphaRecursive.
        EXPECT_FLOAT_EQ(SkinAlpha(rD), 0.3f * 0.5f * fDesktop);
        EXPECT_FLOAT_EQ(SkinAlpha(rF), fDesktop) << "after a translucent branch";
        EXPECT_FLOAT_EQ(SkinAlpha(rH), 0.8f * fDesktop);
    }
}

TEST_F(xUIDrawTest, ADesktopAtAlphaZeroDrawsNothingNotEvenTheDragIndicator)
{
    AddWindow(*m_pDesktop, xCIntRect(20, 10, 100, 50));
    m_pMgr->GrabDragData().m_voObjects.AddCopy(xCTypedPtr(this, nullptr));
    m_pMgr->GrabDragData().m_sText = "drag"_xs;
    m_oRenderWindow.m_oMousePos = xCInt2(100, 80);
    m_pDesktop->_SetAlpha(0.0f);
    DrawDesktop();
    EXPECT_TRUE(m_oRecorder.m_vQuads.empty());
    EXPECT_TRUE(m_oRecorder.m_vLines.empty());

    m_pDesktop->_SetAlpha(1.0f);
    DrawDesktop();
    EXPECT_EQ(m_oRecorder.m_uDisables, 1u) << "the pass leaves no scissor for the next frame's clears";
    ASSERT_FALSE(m_oRecorder.m_vLines.empty());
    float fBottom = 0.0f;
    for (xCRecording2dModule::xSLine const& rLine : m_oRecorder.m_vLines)
        fBottom = std::max({fBottom, rLine.m_v2A.m_fY, rLine.m_v2B.m_fY});
    EXPECT_FLOAT_EQ(fBottom, 80.0f) << "the frame's bottom edge is on the pointer's row";

    // Another render window, not focused, shows no indicator.
    m_oRecorder.m_vLines.clear();
    class xCUnfocused : public xCTestRenderWindow
    {
    public:
        bool IsFocused() const override { return false; }
    } oUnfocused;
    xCUiDrawer oDrawer(&m_oRecorder);
    // The drag is still on and the desktop opaque again, so the unfocused render window is what
    // keeps the lines away.
    oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &oUnfocused);
    EXPECT_TRUE(m_oRecorder.m_vLines.empty());
    // The data holds a pointer to this test object; it is dropped while the object still lives.
    m_pMgr->GrabDragData().Reset();
}

TEST_F(xUIDrawTest, AHighlightFadesOutAndLeavesTheDesktop)
{
    // A fixed random number makes the fade time and the alpha predictable: 1500 yields a factor of
    // 0.5 in both, so 0.3 seconds and an alpha of 0.5.
    xSetRandom48Function([]() -> long { return 1500; });
    // The flash takes the selection animation's colour as it is when made.
    xCColor const oSelect = g_cSelectAnim;
    g_cSelectAnim = xCColor(0.25f, 0.5f, 0.75f, 1.0f);
    unsigned const uChildren = m_pDesktop->GetChildCount();
    std::size_t const uLive = xCUIHighlightWindow::GetLiveCount();
    m_pDesktop->HighLight(xCInt2(10, 10), xCInt2(30, 20));
    EXPECT_EQ(xCUIHighlightWindow::GetLiveCount(), uLive + 1);
    // Restored before the draw: the quads must show the colour taken at creation, not the current
    // one.
    g_cSelectAnim = oSelect;
    ASSERT_EQ(m_pDesktop->GetChildCount(), uChildren + 1);
    xCUIWindow* const pHighlight = m_pDesktop->GetChildren().GetLast();
    EXPECT_NEAR(pHighlight->GetFadeDuration(), 0.2f + 0.2f * 0.5f, 1e-5f);
    EXPECT_NEAR(pHighlight->GetAlpha(), 0.4f + 0.2f * 0.5f, 1e-5f);
    EXPECT_FALSE(pHighlight->HasFlags(xCUIWindow::eFlagHittable));
    DrawDesktop();
    ASSERT_FALSE(m_oRecorder.m_vQuads.empty());
    EXPECT_NEAR(m_oRecorder.m_vQuads.back().m_oColor.m_fA, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(m_oRecorder.m_vQuads.back().m_oColor.m_fR, 0.25f);
    EXPECT_FLOAT_EQ(m_oRecorder.m_vQuads.back().m_oColor.m_fG, 0.5f);
    EXPECT_FLOAT_EQ(m_oRecorder.m_vQuads.back().m_oColor.m_fB, 0.75f);
    // 0.4 seconds in total outlast the fade of 0.3, so the alpha has to stop at 0 and not go below
    // it.
    for (int i = 0; i < 4; ++i)
        Step(0.1f);
    EXPECT_FLOAT_EQ(pHighlight->GetAlpha(), 0.0f);
    DrawDesktop();
    // The window outlives the step that brought it to alpha 0, which is why pHighlight can still
    // be read above. From here on the pointer must not be used.
    Step(0.0f);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uChildren) << "gone by the next pass";
    EXPECT_EQ(xCUIHighlightWindow::GetLiveCount(), uLive);
    xSetRandom48Function(nullptr);
}
