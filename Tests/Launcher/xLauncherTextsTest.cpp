// The bundled texts on real frames at 640 × 360 (edition "Android"): the
// title page's "PLAY" shows its English sentence in the gameplay font, ink
// inside the button's text band and none above or below it, nor past the
// button's sides; the save warning's sentence wraps over several lines inside
// its box, and its "OK" shows its text; the story's show-text bloc writes its
// sentence in the bottom band.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using xLauncherBundledRun::c_u32Height;
using xLauncherBundledRun::c_u32Width;
using xLauncherBundledRun::xSFrame;

// A rectangle of window pixels, its end excluded.
struct xSRect
{
    int m_iLeft, m_iTop, m_iRight, m_iBottom;
};

bool IsNear(xSFrame const& frame, int x, int y, unsigned char const* rgb)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(frame.At(uint32_t(x), uint32_t(y), c) - int(rgb[c])) > 24)
            return false;
    return true;
}

// The flat rectangle of the colour around a point of it: along the point's
// row, then down and up a column near its left edge, clear of a centred text.
xSRect FindFlatRect(xSFrame const& frame, int x, int y, unsigned char const* rgb)
{
    xSRect oRect{x, y, x + 1, y + 1};
    while (oRect.m_iLeft > 0 && IsNear(frame, oRect.m_iLeft - 1, y, rgb))
        --oRect.m_iLeft;
    while (oRect.m_iRight < int(c_u32Width) && IsNear(frame, oRect.m_iRight, y, rgb))
        ++oRect.m_iRight;
    int const iColumn = oRect.m_iLeft + 2;
    while (oRect.m_iTop > 0 && IsNear(frame, iColumn, oRect.m_iTop - 1, rgb))
        --oRect.m_iTop;
    while (oRect.m_iBottom < int(c_u32Height) && IsNear(frame, iColumn, oRect.m_iBottom, rgb))
        ++oRect.m_iBottom;
    return oRect;
}

xSRect ScreenRect(float left, float top, float width, float height)
{
    return {int(left * c_u32Width + 0.5f), int(top * c_u32Height + 0.5f), int((left + width) * c_u32Width + 0.5f),
            int((top + height) * c_u32Height + 0.5f)};
}

// Pixels of a rectangle far from a flat colour: the ink drawn over it, with its bounds.
struct xSInk
{
    int m_iCount = 0;
    int m_iRows = 0;
    xSRect m_oBounds{c_u32Width, c_u32Height, -1, -1};
};
bool IsInk(xSFrame const& frame, int x, int y, unsigned char const* rgb)
{
    int iDistance = 0;
    for (int c = 0; c < 3; ++c)
        iDistance += std::abs(frame.At(uint32_t(x), uint32_t(y), c) - int(rgb[c]));
    return iDistance > 90;
}
xSInk FindInk(xSFrame const& frame, xSRect const& rect, unsigned char const* rgb)
{
    xSInk oInk;
    for (int y = rect.m_iTop; y < rect.m_iBottom; ++y)
    {
        bool bRow = false;
        for (int x = rect.m_iLeft; x < rect.m_iRight; ++x)
            if (IsInk(frame, x, y, rgb))
            {
                ++oInk.m_iCount;
                bRow = true;
                oInk.m_oBounds.m_iLeft = std::min(oInk.m_oBounds.m_iLeft, x);
                oInk.m_oBounds.m_iTop = std::min(oInk.m_oBounds.m_iTop, y);
                oInk.m_oBounds.m_iRight = std::max(oInk.m_oBounds.m_iRight, x + 1);
                oInk.m_oBounds.m_iBottom = std::max(oInk.m_oBounds.m_iBottom, y + 1);
            }
        oInk.m_iRows += bRow ? 1 : 0;
    }
    return oInk;
}

class xLauncherTextsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        ASSERT_TRUE(xLauncherBundledRun::CopyWithNewGame(m_oFolder.Path(), xDemoData::c_szRoomSave));
    }
    // On a fixed step of 30 frames a second: the script's times count in frames.
    void Run(char const* name, std::string const& script, std::string const& gameArguments, xSFrame& frame,
             std::vector<std::string> const& more = {})
    {
        std::string const sScript = m_oFolder.Path() + "/" + name + ".txt";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/data",
                                               "--size", "640x360", "--fixed-fps", "30", "--screenshot",
                                               m_oFolder.Path() + "/" + name + ".png", "--script", sScript};
        if (!gameArguments.empty())
            vArguments.insert(vArguments.end(), {"--args", gameArguments});
        std::vector<std::string> const vImage = xImageArguments(m_oFolder.Path() + "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        vArguments.insert(vArguments.end(), more.begin(), more.end());
        xSLauncherRunResult const oRun = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("default content"), std::string::npos) << oRun.m_sOutput;
        ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/" + name + ".png", frame));
    }

    xCLauncherTestFolder const m_oFolder;
};
} // namespace

TEST_F(xLauncherTextsTest, TheTitlePagesPlayShowsItsSentenceInsideItsButton)
{
    xSFrame oFrame;
    // A cooking run: the splashes are instant and the title page stays 3 s before its new game.
    Run("title", "2000 quit\n", "-kmcook", oFrame);
    // "PLAY" is the title page's top left button; a point of it near its top, above its text.
    xSRect const oPlay = FindFlatRect(oFrame, int(0.15f * c_u32Width), int(0.14f * c_u32Height),
                                      xDemoData::c_au8TitlePlayRgb);
    ASSERT_GT(oPlay.m_iRight - oPlay.m_iLeft, 100) << "no \"PLAY\" button";
    ASSERT_GT(oPlay.m_iBottom - oPlay.m_iTop, 60) << "no \"PLAY\" button";
    int const iHeight = oPlay.m_iBottom - oPlay.m_iTop;
    // One pixel in from the edges, where the picture's filtering meets the veil.
    xSRect const oInside{oPlay.m_iLeft + 1, oPlay.m_iTop + 1, oPlay.m_iRight - 1, oPlay.m_iBottom - 1};
    xSInk const oInk = FindInk(oFrame, oInside, xDemoData::c_au8TitlePlayRgb);
    // "Play": four glyphs of seven rows on a line of 0.4 of the button's height,
    // each glyph five columns of its twelve-column advance.
    float const fTexel = xDemoData::c_fButtonTextZoom * float(iHeight) / float(xDemoData::c_uGameFontCell);
    float const fInkWidth = (3.0f * float(xDemoData::c_uGameFontAdvance) + 10.0f) * fTexel;
    float const fInkHeight = 14.0f * fTexel;
    ASSERT_GT(oInk.m_iCount, 0) << "no text on \"PLAY\"";
    EXPECT_NEAR(float(oInk.m_oBounds.m_iRight - oInk.m_oBounds.m_iLeft), fInkWidth, 0.15f * fInkWidth);
    EXPECT_NEAR(float(oInk.m_oBounds.m_iBottom - oInk.m_oBounds.m_iTop), fInkHeight, 0.2f * fInkHeight);
    // Centred: the ink's middle within a few pixels of the button's.
    EXPECT_NEAR(oInk.m_oBounds.m_iLeft + oInk.m_oBounds.m_iRight, oPlay.m_iLeft + oPlay.m_iRight, 8);
    EXPECT_NEAR(oInk.m_oBounds.m_iTop + oInk.m_oBounds.m_iBottom, oPlay.m_iTop + oPlay.m_iBottom, 8);
    // Glyph strokes, not a filled block: a fair part of the text's box, far from all of it.
    int const iBox = (oInk.m_oBounds.m_iRight - oInk.m_oBounds.m_iLeft) * (oInk.m_oBounds.m_iBottom - oInk.m_oBounds.m_iTop);
    EXPECT_GT(oInk.m_iCount, iBox / 6);
    EXPECT_LT(oInk.m_iCount, iBox * 3 / 4);
    // Nothing of the text past the button's sides, on the text's rows: the
    // strips beside it are the colour of what lies further out.
    for (int const iSide : {-1, 1})
    {
        int const iNear = iSide < 0 ? oPlay.m_iLeft - 8 : oPlay.m_iRight + 2;
        unsigned char au8Far[3];
        for (int c = 0; c < 3; ++c)
            au8Far[c] = (unsigned char)oFrame.At(uint32_t(iNear + 6 * iSide + 3), uint32_t(oPlay.m_iTop + iHeight / 2), c);
        xSInk const oBeside =
            FindInk(oFrame, {iNear, oInk.m_oBounds.m_iTop, iNear + 6, oInk.m_oBounds.m_iBottom}, au8Far);
        EXPECT_EQ(oBeside.m_iCount, 0) << "side " << iSide;
    }
}

TEST_F(xLauncherTextsTest, TheSaveWarningWrapsItsSentenceInItsBoxAndItsOkShowsItsText)
{
    xSFrame oFrame;
    // The boot without the cooking switch: logos and notice to 13.5 s, then the warning, which waits.
    Run("warning", "16000 quit\n", "", oFrame);
    // The warning's text box and its orange picture (full-screen layout).
    unsigned char const au8Orange[3] = {230, 120, 30};
    xSRect const oText = ScreenRect(0.1f, 0.1f, 0.8f, 0.5f);
    xSInk const oInk = FindInk(oFrame, {oText.m_iLeft + 1, oText.m_iTop + 1, oText.m_iRight - 1, oText.m_iBottom - 1},
                               au8Orange);
    ASSERT_GT(oInk.m_iCount, 0) << "no sentence on the warning";
    // Wrapped: more than two lines' height of ink, every line within the box's width.
    float const fLine = 0.06f * float(c_u32Height);
    EXPECT_GT(float(oInk.m_oBounds.m_iBottom - oInk.m_oBounds.m_iTop), 2.0f * fLine);
    EXPECT_GE(oInk.m_oBounds.m_iLeft, oText.m_iLeft + 2);
    EXPECT_LE(oInk.m_oBounds.m_iRight, oText.m_iRight - 2);
    // "OK" on its button.
    unsigned char const au8Green[3] = {30, 230, 120};
    xSRect const oOk = ScreenRect(0.4f, 0.7f, 0.2f, 0.15f);
    xSInk const oOkInk = FindInk(oFrame, {oOk.m_iLeft + 1, oOk.m_iTop + 1, oOk.m_iRight - 1, oOk.m_iBottom - 1}, au8Green);
    EXPECT_GT(oOkInk.m_iCount, 20) << "no text on \"OK\"";
    EXPECT_NEAR(oOkInk.m_oBounds.m_iLeft + oOkInk.m_oBounds.m_iRight, oOk.m_iLeft + oOk.m_iRight, 8);
}

TEST_F(xLauncherTextsTest, TheStorysShowTextBlocWritesItsSentenceInTheBottomBand)
{
    xSFrame oFrame;
    // The story's save straight into play; its text from 0.1 s, its empty level's clear white.
    Run("story", "1500 quit\n", std::string("-kmcook -kmsave=") + xDemoData::c_szNewStoryGame, oFrame);
    unsigned char const au8White[3] = {255, 255, 255};
    int const iW = int(c_u32Width), iH = int(c_u32Height);
    xSInk const oBottom = FindInk(oFrame, {0, iH * 6 / 10, iW, iH}, au8White);
    ASSERT_GT(oBottom.m_iCount, 200) << "no text in the bottom band";
    // The text's dark blue (its glyphs' filtered edges blend it with the white): blue over red.
    int iBlue = 0;
    for (int y = oBottom.m_oBounds.m_iTop; y < oBottom.m_oBounds.m_iBottom; ++y)
        for (int x = oBottom.m_oBounds.m_iLeft; x < oBottom.m_oBounds.m_iRight; ++x)
            if (IsInk(oFrame, x, y, au8White))
                iBlue += oFrame.At(uint32_t(x), uint32_t(y), 2) > oFrame.At(uint32_t(x), uint32_t(y), 0) + 30 ? 1 : 0;
    EXPECT_GT(iBlue, oBottom.m_iCount * 3 / 4);
    EXPECT_GT(oBottom.m_oBounds.m_iRight - oBottom.m_oBounds.m_iLeft, iW / 2);
    EXPECT_LT(oBottom.m_oBounds.m_iBottom - oBottom.m_oBounds.m_iTop, iH / 10) << "one line";
    EXPECT_NEAR(oBottom.m_oBounds.m_iLeft + oBottom.m_oBounds.m_iRight, iW, 16);
    // Nothing of it above the band, where only the hidden skip button lies.
    EXPECT_EQ(FindInk(oFrame, {0, iH / 3, iW, iH * 6 / 10}, au8White).m_iCount, 0);
}

// The device's locale chooses the menus' language: French gives "Jouer", a
// glyph wider than "Play"; a locale the menus do not have keeps English.
TEST_F(xLauncherTextsTest, TheLocaleChoosesTheMenusLanguage)
{
    struct xSCase
    {
        char const* m_szLocale;
        unsigned m_uGlyphs;
    } const aCases[] = {{"fr_FR", 5}, {"fr_CA", 5}, {"en_US", 4}, {"de_DE", 4}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szLocale);
        xSFrame oFrame;
        ASSERT_NO_FATAL_FAILURE(Run("title", "2000 quit\n", "-kmcook", oFrame, {"--locale", c.m_szLocale}));
        xSRect const oPlay = FindFlatRect(oFrame, int(0.15f * c_u32Width), int(0.14f * c_u32Height),
                                          xDemoData::c_au8TitlePlayRgb);
        ASSERT_GT(oPlay.m_iBottom - oPlay.m_iTop, 60) << "no \"PLAY\" button";
        xSInk const oInk = FindInk(oFrame, {oPlay.m_iLeft + 1, oPlay.m_iTop + 1, oPlay.m_iRight - 1, oPlay.m_iBottom - 1},
                                   xDemoData::c_au8TitlePlayRgb);
        float const fTexel =
            xDemoData::c_fButtonTextZoom * float(oPlay.m_iBottom - oPlay.m_iTop) / float(xDemoData::c_uGameFontCell);
        float const fInkWidth = (float(c.m_uGlyphs - 1) * float(xDemoData::c_uGameFontAdvance) + 10.0f) * fTexel;
        EXPECT_NEAR(float(oInk.m_oBounds.m_iRight - oInk.m_oBounds.m_iLeft), fInkWidth, 0.1f * fInkWidth);
    }
}
