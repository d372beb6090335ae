// The title page on real frames: the launcher at 640 × 360 on the Android
// edition in a cooking run (the boot's splashes are instant) shows the title
// page with one moon; taps on "PLAY" and "NEW_GAME" start the new game, here
// the room; the room's pause menu comes with the pause key and goes with a tap
// on "PAUSE_RESUME" (in the house: only a game with a hero pauses);
// quitting from it ends the cooking run, as a cooking run ends by itself
// after 20 s of play.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherDamagedData.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t c_u32Width = 640;
constexpr uint32_t c_u32Height = 360;
// The title layout lies in the menu veil, 50 pixels in from the sides and 10 from the top and bottom.
constexpr float c_fVeilX = 50.0f, c_fVeilY = 10.0f;

struct xSMenuFrame
{
    std::vector<uint8_t> m_vPixels;
    int At(uint32_t x, uint32_t y, int channel) const
    {
        return m_vPixels[(std::size_t(y) * c_u32Width + x) * 4 + std::size_t(channel)];
    }
    bool Near(uint32_t x, uint32_t y, unsigned char const* rgb, int tolerance) const
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(At(x, y, c) - int(rgb[c])) > tolerance)
                return false;
        return true;
    }
};

bool ReadFrame(std::string const& path, xSMenuFrame& frame)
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

// The centre of a title-page element, in window pixels.
uint32_t TitleX(float left, float width) { return uint32_t(c_fVeilX + (left + width / 2.0f) * (c_u32Width - 2.0f * c_fVeilX)); }
uint32_t TitleY(float top, float height) { return uint32_t(c_fVeilY + (top + height / 2.0f) * (c_u32Height - 2.0f * c_fVeilY)); }
// The centre of a full-screen layout's element.
uint32_t ScreenX(float left, float width) { return uint32_t((left + width / 2.0f) * c_u32Width); }
uint32_t ScreenY(float top, float height) { return uint32_t((top + height / 2.0f) * c_u32Height); }

class xLauncherMainMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        // A copy of the bundled data whose new game is the room.
        m_sObb = xCopyBundledImage(m_oFolder.Path());
        SetNewGame("Room.xb");
    }
    void SetNewGame(char const* save) const
    {
        for (auto const& rEntry : std::filesystem::recursive_directory_iterator(m_sObb))
            if (rEntry.path().filename() == "SaveGames.ini")
                std::ofstream(rEntry.path(), std::ios::binary | std::ios::trunc) << "[Savegame]\nNEW_GAME=" << save << "\n";
    }
    void Run(char const* name, std::string const& script, xSMenuFrame& frame)
    {
        std::string const sScript = m_oFolder.Path() + "/" + name + ".txt";
        std::string const sShot = m_oFolder.Path() + "/" + name + ".png";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/data",
                                               "--size", "640x360", "--screenshot", sShot, "--script", sScript,
                                               "--args", "-kmcook"};
        std::vector<std::string> const vImage = xImageArguments(m_oFolder.Path() + "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        // Game time on a fixed step: the boot's pictures and the menus at the same frames on a slow machine.
        vArguments.insert(vArguments.end(), {"--fixed-fps", "30"});
        xSLauncherRunResult const oRun = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        m_sOutput = oRun.m_sOutput;
        ASSERT_TRUE(ReadFrame(sShot, frame)) << sShot;
    }
    static std::string Tap(int ms, uint32_t x, uint32_t y)
    {
        return std::to_string(ms) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    static uint32_t PlayX() { return TitleX(xDemoData::c_fTitlePlayLeft, xDemoData::c_fTitlePlaySize); }
    static uint32_t PlayY() { return TitleY(xDemoData::c_fTitlePlayTop, xDemoData::c_fTitlePlaySize); }
    // A point of a button above its centred text.
    static uint32_t PlayProbeY() { return TitleY(xDemoData::c_fTitlePlayTop, 0.0f) + 8; }
    static std::string StartNewGame()
    {
        return Tap(1500, PlayX(), PlayY()) +
               Tap(2800, ScreenX(xDemoData::c_fNewGameLeft, xDemoData::c_fNewGameWidth),
                   ScreenY(xDemoData::c_fNewGameTop, xDemoData::c_fNewGameHeight));
    }
    static void ExpectTitlePage(xSMenuFrame const& frame)
    {
        EXPECT_TRUE(frame.Near(PlayX(), PlayProbeY(), xDemoData::c_au8TitlePlayRgb, 24)) << "\"PLAY\"";
        // The moon follows the host's date: any one of the eight.
        uint32_t const uX = TitleX(xDemoData::c_fMoonLeft, xDemoData::c_fMoonSize);
        uint32_t const uY = TitleY(xDemoData::c_fMoonTop, xDemoData::c_fMoonSize);
        int iMoons = 0;
        for (auto const& rRgb : xDemoData::c_au8MoonRgb)
            iMoons += frame.Near(uX, uY, rRgb, 24) ? 1 : 0;
        EXPECT_EQ(iMoons, 1) << frame.At(uX, uY, 0) << " " << frame.At(uX, uY, 1) << " " << frame.At(uX, uY, 2);
    }
    static void ExpectRoom(xSMenuFrame const& frame)
    {
        EXPECT_NEAR(frame.At(320, 300, 1), 152, 16) << "floor green";
        EXPECT_GT(frame.At(320, 300, 1), 2 * frame.At(320, 300, 0));
        EXPECT_NEAR(frame.At(40, 180, 0), 134, 16) << "left wall red";
    }
    static uint32_t ResumeX() { return ScreenX(xDemoData::c_fPauseResumeLeft, xDemoData::c_fPauseResumeWidth); }
    static uint32_t ResumeY() { return ScreenY(xDemoData::c_fPauseResumeTop, xDemoData::c_fPauseResumeHeight); }
    static uint32_t ResumeProbeY() { return ScreenY(xDemoData::c_fPauseResumeTop, 0.0f) + 8; }

    xCLauncherTestFolder const m_oFolder;
    std::string m_sObb;
    std::string m_sOutput;
};
} // namespace

TEST_F(xLauncherMainMenuTest, TheTitlePageShowsPlayAndOneMoonAndItsNewGameIsTheRoom)
{
    xSMenuFrame oFrame;
    Run("title", "2000 quit\n", oFrame);
    ExpectTitlePage(oFrame);
    Run("play", StartNewGame() + "6500 quit\n", oFrame);
    ExpectRoom(oFrame);
    EXPECT_NE(m_sOutput.find("[Levels/Demo/Room.level.xt]"), std::string::npos) << m_sOutput;
}

TEST_F(xLauncherMainMenuTest, ThePauseMenuComesWithItsKeyGoesWithResumeAndItsQuitEndsTheCookingRun)
{
    // The house: a hero plays there, and only a living hero's game pauses.
    SetNewGame(xDemoData::c_szNewGame);
    xSMenuFrame oFrame;
    // The touch editions' pause key is the phone's Back.
    std::string const sPause = StartNewGame() + "6500 keydown PhoneBack\n6550 keyup PhoneBack\n";
    Run("paused", sPause + "8000 quit\n", oFrame);
    EXPECT_TRUE(oFrame.Near(ResumeX(), ResumeProbeY(), xDemoData::c_au8PauseRgb, 24))
        << oFrame.At(ResumeX(), ResumeProbeY(), 0) << " " << oFrame.At(ResumeX(), ResumeProbeY(), 1) << " "
        << oFrame.At(ResumeX(), ResumeProbeY(), 2);
    Run("resumed", sPause + Tap(8000, ResumeX(), ResumeY()) + "10000 quit\n", oFrame);
    EXPECT_FALSE(oFrame.Near(ResumeX(), ResumeProbeY(), xDemoData::c_au8PauseRgb, 24)) << "the house again";
    EXPECT_FALSE(oFrame.Near(PlayX(), PlayProbeY(), xDemoData::c_au8TitlePlayRgb, 24));
    uint32_t const uQuitX = ScreenX(xDemoData::c_fPauseQuitLeft, xDemoData::c_fPauseResumeWidth);
    uint32_t const uQuitY = ScreenY(xDemoData::c_fPauseQuitTop, xDemoData::c_fPauseResumeHeight);
    // The question's "YES", in the veil: a point inside it on the touch and the other layout.
    // In a cooking run the title page then leaves, and the program ends before the script's quit.
    Run("quit", sPause + Tap(8000, uQuitX, uQuitY) + Tap(9000, 240, 260) + "20000 quit\n", oFrame);
    EXPECT_NE(m_sOutput.find("kestrelmoor: the game ended by itself"), std::string::npos) << m_sOutput;
}

TEST_F(xLauncherMainMenuTest, ACookingRunStartsItsNewGameAndEndsByItself)
{
    SetNewGame(xDemoData::c_szNewGame);
    xSMenuFrame oFrame;
    // No input: the new game after 3 s, more than 20 s of play, then the end, well within the frames given.
    Run("cooked", "120000 quit\n", oFrame);
    EXPECT_NE(m_sOutput.find("kestrelmoor: the game ended by itself"), std::string::npos) << m_sOutput;
    EXPECT_NE(m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos);
    // Its display went with it (the window system's connection included).
    EXPECT_EQ(m_sOutput.find("kestrelmoor: left open:"), std::string::npos) << m_sOutput;
}
