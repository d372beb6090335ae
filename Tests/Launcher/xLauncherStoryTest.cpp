// The bundled story on real frames, in the touch edition: a tap shows the
// skip button of its cinematic, a tap on the button loads the room as the
// master level (its lit floor and walls appear).
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherDamagedData.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t c_u32Width = 640;
constexpr uint32_t c_u32Height = 360;

struct xSStoryFrame
{
    std::vector<uint8_t> m_vPixels;
    int At(uint32_t x, uint32_t y, int channel) const
    {
        return m_vPixels[(std::size_t(y) * c_u32Width + x) * 4 + std::size_t(channel)];
    }
};

bool ReadFrame(std::string const& path, xSStoryFrame& frame)
{
    png_image oImage{};
    oImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&oImage, path.c_str()))
        return false;
    oImage.format = PNG_FORMAT_RGBA;
    frame.m_vPixels.assign(PNG_IMAGE_SIZE(oImage), 0);
    return png_image_finish_read(&oImage, nullptr, frame.m_vPixels.data(), 0, nullptr) && oImage.width == c_u32Width &&
           oImage.height == c_u32Height;
}

class xLauncherStoryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        // A copy of the bundled data whose new game is the story's.
        std::string const sObb = xCopyBundledImage(m_oFolder.Path());
        std::string sIniPath;
        for (auto const& rEntry : std::filesystem::recursive_directory_iterator(sObb))
            if (rEntry.path().filename() == "SaveGames.ini")
                sIniPath = rEntry.path().string();
        ASSERT_FALSE(sIniPath.empty());
        std::ofstream(sIniPath, std::ios::binary | std::ios::trunc)
            << "[Savegame]\nNEW_GAME=" << xDemoData::c_szNewStoryGame << "\n";
    }
    // The run of the script, its last frame read; the log of a clean run.
    void Run(char const* name, std::string const& script, xSStoryFrame& frame)
    {
        std::string const sScript = m_oFolder.Path() + "/" + name + ".txt";
        std::string const sShot = m_oFolder.Path() + "/" + name + ".png";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/data",
                                               "--size", "640x360", "--screenshot", sShot, "--script", sScript,
                                               // A cooking run: the boot's splashes last a tenth of a
                                               // second; the story's save straight into play.
                                               "--args", std::string("-kmcook -kmsave=") + xDemoData::c_szNewStoryGame};
        std::vector<std::string> const vImage = xImageArguments(m_oFolder.Path() + "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        xSLauncherRunResult const oRun = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find("[Levels/Story/Story.level.xt]"), std::string::npos) << oRun.m_sOutput;
        ASSERT_TRUE(ReadFrame(sShot, frame)) << sShot;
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
