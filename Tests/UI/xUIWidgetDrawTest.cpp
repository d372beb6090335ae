// What the pictures, the buttons and the check box draw: texture readiness,
// source quads, flip-book frames and their stepping, nine slices, the
// button's frame rows and the picture button's highlighted look.
#include "Common/UI/xUIAnimPicture.h"
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUISplitPicture.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>

namespace
{
// Fixture for checking which part of the skin a widget draws and in which colour. SetUp makes the
// skin texture ready, Draw records one widget's quads, and Texel turns their texture coordinates
// back into whole skin texels. Each test puts a widget into a state, draws it and compares the
// recorded quads, mostly by their first corner.
class xUIWidgetDrawTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_oRecorder.m_u2View = xCUInt2(200, 100);
        // The base gives the skin its size but not its readiness, and a picture draws nothing
        // until both of these are set.
        m_oSkinTexture.SetResourceState(xIResource::ELoadState::eLoaded);
        m_oSkinTexture.SetInstalled(true);
    }
    xCTResourcePtr<xCTexture> Skin() { return xCTResourcePtr<xCTexture>(&m_oSkinTexture); }
    // A quad's first corner in skin texels.
    static xCVec2 Texel(xCVec2 const& uv)
    {
        // The factors are the skin size set by the base and have to change with it. Rounding
        // removes the float error left by dividing by that size.
        return xCVec2(std::round(uv.m_fX * 196.0f), std::round(uv.m_fY * 326.0f));
    }
    void Draw(xCUIWindow& window)
    {
        m_oRecorder.m_vQuads.clear();
        xCUiDrawer oDrawer(&m_oRecorder);
        oDrawer.m_i2Origin = oDrawer.m_i2ClientOrigin = xCInt2(0, 0);
        window.Draw(oDrawer);
    }
};
} // namespace

TEST_F(xUIWidgetDrawTest, APictureDrawsOnlyAReadyTextureThroughItsQuad)
{
    xCUIPicture* const pPicture = m_pDesktop->AddPicture(Skin());
    EXPECT_EQ(pPicture->GetSize(), xCInt2(196, 326));
    EXPECT_FALSE(pPicture->IsAutoWidth());
    // The rectangle is a corner and a size, so it runs from (25, 301) to (50, 326), the bottom
    // edge of the skin.
    pPicture->SetPixelUVs(xCIntRect(25, 301, 25, 25), m_oSkinTexture);
    struct xSCase
    {
        xIResource::ELoadState::Type m_eState;
        bool m_bInstalled;
        bool m_bDraws;
    };
    // The middle row shows that a loaded texture is not enough: it must be installed too.
    xSCase const aCases[] = {{xIResource::ELoadState::eNotLoaded, false, false},
                             {xIResource::ELoadState::eLoaded, false, false},
                             {xIResource::ELoadState::eLoaded, true, true}};
    for (xSCase const& c : aCases)
    {
        m_oSkinTexture.SetResourceState(c.m_eState);
        m_oSkinTexture.SetInstalled(c.m_bInstalled);
        Draw(*pPicture);
        EXPECT_EQ(m_oRecorder.m_vQuads.size(), c.m_bDraws ? 1u : 0u);
    }
    // Another texture is shown through the same quad.
    xCTexture oOther;
    // Same size as the skin, so the quad's coordinates still convert to the same texels.
    oOther.SetDimensions(xCUInt2(196, 326));
    oOther.SetResourceState(xIResource::ELoadState::eLoaded);
    oOther.SetInstalled(true);
    pPicture->SetTexture(xCTResourcePtr<xCTexture>(&oOther));
    Draw(*pPicture);
    ASSERT_EQ(m_oRecorder.m_vQuads.size(), 1u);
    EXPECT_EQ(Texel(m_oRecorder.m_vQuads[0].m_av2Uv[0]), xCVec2(25, 301));
    EXPECT_EQ(Texel(m_oRecorder.m_vQuads[0].m_av2Uv[2]), xCVec2(50, 326));
    // The picture lives on until TearDown but oOther ends with this test, so the picture must let
    // go of it here.
    pPicture->SetTexture(xCTResourcePtr<xCTexture>());
}

TEST_F(xUIWidgetDrawTest, AFlipBookShowsTheFrameAtItsPositionAndWraps)
{
    xCUIAnimPicture* const pAnim = new xCUIAnimPicture();
    m_pDesktop->AddChild(*pAnim);
    pAnim->SetSize(40, 40, true);
    pAnim->m_oInput.m_uColumns = 4;
    pAnim->m_oInput.m_uRows = 2;
    pAnim->m_oInput.m_hTexture = Skin();
    // Frames 0 to 7 at 10 a second fill the grid of 4 × 2 and last 0.8 seconds.
    pAnim->m_oSequence = xCUIAnimPictureSequence{0, 0, 7, 10.0f, true};
    struct xSCase
    {
        float m_fPosition;
        xCVec2 m_v2Cell;
    };
    // Cells of 49 x 163 texels.
    xSCase const aCases[] = {{0.0f, xCVec2(0, 0)}, {0.25f, xCVec2(98, 0)}, {0.79f, xCVec2(147, 163)},
                             {5.0f, xCVec2(147, 163)}, {-1.0f, xCVec2(0, 0)}};
    for (xSCase const& c : aCases)
    {
        pAnim->m_fPosition = c.m_fPosition;
        Draw(*pAnim);
        ASSERT_EQ(m_oRecorder.m_vQuads.size(), 1u) << c.m_fPosition;
        EXPECT_EQ(Texel(m_oRecorder.m_vQuads[0].m_av2Uv[0]), c.m_v2Cell) << c.m_fPosition;
    }

    struct xSEnds
    {
        void OnEnd(xCUIAnimPicture&) { ++m_iCalls; }
        int m_iCalls = 0;
    } oEnds;
    pAnim->m_oOnEnd = xCTCall1<xCUIAnimPicture&>(&oEnds, &xSEnds::OnEnd);
    pAnim->m_fPosition = 0.79f;
    pAnim->StartAutoPlay();
    EXPECT_TRUE(pAnim->IsUpdateRegistered());
    // 0.79 + 0.02 passes the end at 0.8. The position goes to 0.1, where frame 1 begins, and not
    // to the 0.01 left over.
    Step(0.02f);
    EXPECT_NEAR(pAnim->m_fPosition, 0.1f, 1e-6f);
    EXPECT_EQ(oEnds.m_iCalls, 1);
    EXPECT_EQ(xCUIAnimPictureInput::FrameAt(pAnim->m_oSequence, pAnim->m_fPosition), 1u);
    // Held at the start while reversing: the end call every step.
    pAnim->m_bReverse = true;
    pAnim->m_fPosition = 0.0f;
    Step(0.1f);
    Step(0.1f);
    // One call from the wrap above and one from each of the two steps. The position is held at 0
    // and does not jump to the end.
    EXPECT_EQ(oEnds.m_iCalls, 3);
    EXPECT_EQ(pAnim->m_fPosition, 0.0f);

    // Bad grids draw nothing.
    for (int i = 0; i < 3; ++i)
    {
        // Pass 0 has no columns, pass 1 a rate of zero, and pass 2 asks for frame 0.75 × 10 = 7
        // when the grid ends at frame 3.
        xCUIAnimPictureSequence oSequence{0, 0, 7, i == 1 ? 0.0f : 10.0f, true};
        xCUIAnimPictureInput oInput;
        oInput.m_uColumns = i == 0 ? 0 : 2;
        oInput.m_uRows = 2;
        oInput.m_hTexture = Skin();
        m_oRecorder.m_vQuads.clear();
        xCUiDrawer oDrawer(&m_oRecorder);
        // A 2 x 2 grid holds no frame 7.
        oInput.Draw(oDrawer, oSequence, 0.75f, xCColor(1, 1, 1, 1), xCInt2(), xCInt2(10, 10));
        EXPECT_TRUE(m_oRecorder.m_vQuads.empty()) << i;
    }
    // oEnds is a local and the widget outlives it, so the call must not keep pointing at it.
    pAnim->m_oOnEnd = xCTCall1<xCUIAnimPicture&>();
}

TEST_F(xUIWidgetDrawTest, AutoPlayRegistersOnlyWhileTheWholeChainIsShown)
{
    xCUIWindow& rHolder = AddWindow(*m_pDesktop, xCIntRect(0, 0, 100, 100));
    xCUIAnimPicture* const pAnim = new xCUIAnimPicture();
    rHolder.AddChild(*pAnim);
    pAnim->m_oSequence = xCUIAnimPictureSequence{0, 0, 7, 10.0f, true};
    rHolder.HideRightNow();
    // Starting under a hidden parent only records the wish to play; the registration for updates
    // waits until the parent is shown.
    pAnim->StartAutoPlay();
    EXPECT_TRUE(pAnim->IsPlaying());
    EXPECT_FALSE(pAnim->IsUpdateRegistered());
    // A position other than 0, to show that appearing again restarts the sequence from the
    // beginning.
    pAnim->m_fPosition = 0.5f;
    rHolder._SetVisible(true, true);
    EXPECT_TRUE(pAnim->IsUpdateRegistered());
    EXPECT_EQ(pAnim->m_fPosition, 0.0f);
    Step(0.1f);
    EXPECT_NEAR(pAnim->m_fPosition, 0.1f, 1e-6f);
    // Detached: auto-play is off and stays off.
    rHolder.RemoveChild(*pAnim);
    EXPECT_FALSE(pAnim->IsPlaying());
    EXPECT_FALSE(pAnim->IsUpdateRegistered());
    rHolder.AddChild(*pAnim);
    EXPECT_FALSE(pAnim->IsPlaying());
    // With no registration the step passes the widget by, and the position stays where the
    // detaching left it.
    Step(0.1f);
    EXPECT_NEAR(pAnim->m_fPosition, 0.1f, 1e-6f);
}

TEST_F(xUIWidgetDrawTest, ASplitPictureWithoutBorderDrawsOnlyTheMiddle)
{
    xCUISplitPicture* const pSplit = new xCUISplitPicture();
    m_pDesktop->AddChild(*pSplit);
    pSplit->SetSize(60, 30, true);
    pSplit->m_hTexture = Skin();
    // The two corners cut the skin into nine cells, the middle one running from texel (6, 6) to
    // (190, 320).
    pSplit->m_i2CornerA = xCInt2(6, 6);
    pSplit->m_i2CornerB = xCInt2(190, 320);
    pSplit->m_u2Repeat = xCUInt2(1, 1);
    Draw(*pSplit);
    // Zero-sized corner and edge cells leave nothing on screen but the middle.
    float fArea = 0.0f;
    // Empty cells add nothing to the sum, while a border cell with any size would push it above 60
    // × 30 = 1800.
    for (xC2dUvRect const& r : m_oRecorder.m_vQuads)
        fArea += (r.m_v2Max.m_fX - r.m_v2Min.m_fX) * (r.m_v2Max.m_fY - r.m_v2Min.m_fY);
    EXPECT_FLOAT_EQ(fArea, 60.0f * 30.0f);
    bool bMiddle = false;
    // Cells above and below the middle can be 60 wide as well, with no height, so one match on the
    // source corner is enough.
    for (xC2dUvRect const& r : m_oRecorder.m_vQuads)
        if (r.m_v2Max.m_fX - r.m_v2Min.m_fX == 60.0f)
            bMiddle = bMiddle || Texel(r.m_av2Uv[0]) == xCVec2(6, 6);
    EXPECT_TRUE(bMiddle);
}

TEST_F(xUIWidgetDrawTest, AButtonsFrameRowFollowsTheHover)
{
    xCUIButton* const pButton = m_pDesktop->AddButton("Go"_xs);
    pButton->SetSize(60, 20, true);
    Draw(*pButton);
    ASSERT_FALSE(m_oRecorder.m_vQuads.empty());
    EXPECT_EQ(Texel(m_oRecorder.m_vQuads[0].m_av2Uv[0]), xCVec2(0, 172));
    // The flag is set directly, without a mouse event. It moves the source row from 172 up to 129,
    // 43 texels higher.
    pButton->SetFlags(xCUIWindow::eFlagMouseInside, true);
    Draw(*pButton);
    EXPECT_EQ(Texel(m_oRecorder.m_vQuads[0].m_av2Uv[0]), xCVec2(0, 129));
}

TEST_F(xUIWidgetDrawTest, AHighlightedPictureButtonWithoutHoverPictureTakesTheHoverColour)
{
    xCUIPictureButton* const pButton = m_pDesktop->AddPictureButton(Skin());
    pButton->m_oPictureColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
    pButton->m_oHoverPictureColor = xCColor(0.0f, 1.0f, 0.0f, 1.0f);
    // The right half of the texture: 0.5 × 196 = 98 is the first column.
    pButton->m_oPictureUvs = xCFloatRect(0.5f, 0.0f, 0.5f, 1.0f);
    Draw(*pButton);
    ASSERT_EQ(m_oRecorder.m_vQuads.size(), 1u);
    EXPECT_EQ(m_oRecorder.m_vQuads[0].m_oColor, pButton->m_oPictureColor);
    EXPECT_EQ(Texel(m_oRecorder.m_vQuads[0].m_av2Uv[0]), xCVec2(98, 0));
    // Highlighted by the focus when it follows the focus.
    pButton->m_bHighlightFollowsFocus = true;
    pButton->SetFocus();
    Draw(*pButton);
    ASSERT_EQ(m_oRecorder.m_vQuads.size(), 1u);
    EXPECT_EQ(m_oRecorder.m_vQuads[0].m_oColor, pButton->m_oHoverPictureColor);
    EXPECT_EQ(Texel(m_oRecorder.m_vQuads[0].m_av2Uv[0]), xCVec2(98, 0));
}
