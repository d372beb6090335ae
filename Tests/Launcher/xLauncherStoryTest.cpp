// The bundled story on real frames, in the touch edition: a tap shows the
// skip button of its cinematic, a tap on the button loads the room as the
// master level (its lit floor and walls appear).
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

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
