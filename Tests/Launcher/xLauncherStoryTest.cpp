// The bundled story on real frames, in the touch edition: its 2-D text and
// picture at the top left; a tap shows the skip button of its cinematic, a
// tap on the button loads the room as the master level (its lit floor and
// walls appear).
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
using xLauncherBundledRun::c_u32Height;
using xLauncherBundledRun::c_u32Width;
using xSStoryFrame = xLauncherBundledRun::xSFrame;

class xLauncherStoryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        // A copy of the bundled data whose new game is the story's.
        ASSERT_TRUE(xLauncherBundledRun::CopyWithNewGame(m_oFolder.Path(), xDemoData::c_szNewStoryGame));
    }
    // The run of the script, its last frame read; the log of a clean run.
    void Run(char const* name, std::string const& script, xSStoryFrame& frame)
    {
        // A cooking run (the boot's splashes last a tenth of a second), the story's
        // save straight into play.
        xSLauncherRunResult const oRun = xLauncherBundledRun::Run(
            m_oFolder.Path(), name, script, std::string("-kmcook -kmsave=") + xDemoData::c_szNewStoryGame);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find("[Levels/Story/Story.level.xt]"), std::string::npos) << oRun.m_sOutput;
        std::string const sShot = m_oFolder.Path() + "/" + name + ".png";
        ASSERT_TRUE(xLauncherBundledRun::ReadFrame(sShot, frame)) << sShot;
    }
    static uint32_t SkipX() { return uint32_t((xDemoData::c_fStorySkipLeft + 0.2f * xDemoData::c_fStorySkipSize) * c_u32Width); }
    static uint32_t SkipY() { return uint32_t((xDemoData::c_fStorySkipTop + 0.2f * xDemoData::c_fStorySkipSize) * c_u32Height); }
    static void ExpectSkipColour(xSStoryFrame const& frame, bool shown)
    {
        for (int c = 0; c < 3; ++c)
        {
            // Hidden, the empty level shows the play state's white clear.
            int const iExpected = shown ? xDemoData::c_au8StorySkipRgb[c] : 255;
            EXPECT_NEAR(frame.At(SkipX(), SkipY(), c), iExpected, 24) << "channel " << c;
        }
    }

    xCLauncherTestFolder const m_oFolder;
};
} // namespace

TEST_F(xLauncherStoryTest, ATapShowsTheSkipButtonAndATapOnItLoadsTheRoom)
{
    xSStoryFrame oFrame;
    // Untouched, the button stays hidden over the story's empty level.
    Run("untouched", "1500 quit\n", oFrame);
    ExpectSkipColour(oFrame, false);
    Run("touched", "1000 tap 320 200\n2500 quit\n", oFrame);
    ExpectSkipColour(oFrame, true);
    // The second tap presses the button: the room replaces the story, its floor green and its left wall red.
    std::string const sTapSkip = "1000 tap 320 200\n2000 tap " + std::to_string(SkipX()) + " " +
                                 std::to_string(SkipY()) + "\n4500 quit\n";
    Run("skipped", sTapSkip, oFrame);
    EXPECT_NEAR(oFrame.At(320, 300, 1), 152, 16) << "floor green";
    EXPECT_GT(oFrame.At(320, 300, 1), 2 * oFrame.At(320, 300, 0));
    EXPECT_NEAR(oFrame.At(40, 180, 0), 134, 16) << "left wall red";
}

TEST_F(xLauncherStoryTest, ItsTextAndFramedPictureShowAtTheTopLeft)
{
    xSStoryFrame oFrame;
    Run("elements", "1500 quit\n", oFrame);
    // The picture: texel (u, v) of the 32 covers zoom x zoom pixels from its corner.
    float const fTexel = xDemoData::c_fStoryPictureZoom;
    float const fLeft = xDemoData::c_fStoryPictureLeft * float(c_u32Width);
    float const fTop = xDemoData::c_fStoryPictureTop * float(c_u32Height);
    auto const ExpectTexel = [&](float u, float v, unsigned char const (&rgb)[3], char const* what) {
        uint32_t const x = uint32_t(fLeft + (u + 0.5f) * fTexel), y = uint32_t(fTop + (v + 0.5f) * fTexel);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(oFrame.At(x, y, c), rgb[c], 24) << what << " at " << x << ", " << y << " channel " << c;
    };
    ExpectTexel(16.0f, 16.0f, xDemoData::c_au8StoryPictureCentreRgb, "the centre");
    ExpectTexel(5.0f, 12.0f, xDemoData::c_au8StoryPictureFieldRgb, "the field");
    ExpectTexel(1.0f, 20.0f, xDemoData::c_au8StoryPictureFrameRgb, "the frame");
    // Beyond its far corner the level's white clear.
    float const fSize = fTexel * float(xDemoData::c_uStoryPictureTexels);
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(oFrame.At(uint32_t(fLeft + fSize + 4.0f), uint32_t(fTop + fSize + 4.0f), c), 230);

    // The text: red ink from its left, in one line above the third of the screen.
    uint32_t const uTextLeft = uint32_t(xDemoData::c_fStory2dTextLeft * float(c_u32Width));
    uint32_t const uTextTop = uint32_t(xDemoData::c_fStory2dTextTop * float(c_u32Height));
    int iRed = 0, iLeft = int(c_u32Width), iBottom = 0;
    for (uint32_t y = uTextTop; y < c_u32Height / 3; ++y)
        for (uint32_t x = uTextLeft; x < c_u32Width * 3 / 4; ++x)
            if (oFrame.At(x, y, 0) > oFrame.At(x, y, 1) + 60 && oFrame.At(x, y, 0) > oFrame.At(x, y, 2) + 60)
            {
                ++iRed;
                iLeft = std::min(iLeft, int(x));
                iBottom = std::max(iBottom, int(y));
            }
    EXPECT_GT(iRed, 50) << "no red text";
    EXPECT_LT(iLeft, int(uTextLeft) + 12) << "the text starts at its place";
    EXPECT_LT(iBottom, int(c_u32Height) / 5) << "one line";
}
