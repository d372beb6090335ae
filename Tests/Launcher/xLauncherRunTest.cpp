// Whole launcher runs: the test game headless for a number of frames with a
// screenshot, a run ended by a signal, a scripted life cycle, the Java
// side's failure report, a leak in the game that the sanitizer builds still
// report, the game's fatal stop, the real game library's empty game, and
// the bundled demo room it shows through its new-game route. Without a
// desktop the launcher runs under xvfb-run.
#include "Platform/Host/Tools/DemoData/xDemoSound.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"
#include "Tests/Launcher/xLauncherDamagedData.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define X_TEST_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define X_TEST_HAS_ASAN 1
#endif
#endif

namespace
{
// Runs the launcher with the arguments, standard error joined to the output.
xSLauncherRunResult RunLauncher(std::vector<std::string> const& arguments)
{
    return xRunLauncher(X_LAUNCHER_PATH, arguments);
}

class xLauncherRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        m_sAssets = m_oFolder.Path() + "/assets";
        ASSERT_EQ(mkdir(m_sAssets.c_str(), 0755), 0);
    }
    // The test game in a small window, its data in the test folder.
    std::vector<std::string> GameArguments(std::vector<std::string> const& more) const
    {
        std::vector<std::string> vArguments = {"--library", X_TEST_GAME_PATH, "--entry", "xLauncherTestGame_onCreate",
                                               "--assets", m_sAssets, "--data", m_oFolder.Path() + "/data",
                                               "--size", "320x200"};
        vArguments.insert(vArguments.end(), more.begin(), more.end());
        return vArguments;
    }

    // The real game library, likewise.
    std::vector<std::string> GameLibraryArguments(std::vector<std::string> const& more) const
    {
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--assets", m_sAssets, "--data",
                                               m_oFolder.Path() + "/data", "--size", "320x200"};
        vArguments.insert(vArguments.end(), more.begin(), more.end());
        return vArguments;
    }

    xCLauncherTestFolder const m_oFolder;
    std::string m_sAssets;
};

// The RGBA pixels of a PNG, rows from the top; false when it cannot be read.
bool ReadImage(std::string const& path, uint32_t& width, uint32_t& height, std::vector<uint8_t>& pixels)
{
    png_image oImage{};
    oImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&oImage, path.c_str()))
        return false;
    oImage.format = PNG_FORMAT_RGBA;
    pixels.assign(PNG_IMAGE_SIZE(oImage), 0);
    if (!png_image_finish_read(&oImage, nullptr, pixels.data(), 0, nullptr))
        return false;
    width = oImage.width;
    height = oImage.height;
    return true;
}

// The colour of pixel (x, y) of a PNG; false when it cannot be read.
bool ReadPixel(std::string const& path, uint32_t& width, uint32_t& height, uint32_t x, uint32_t y, uint8_t (&rgba)[4])
{
    std::vector<uint8_t> vPixels;
    if (!ReadImage(path, width, height, vPixels) || x >= width || y >= height)
        return false;
    for (int i = 0; i < 4; ++i)
        rgba[i] = vPixels[(std::size_t(y) * width + x) * 4 + std::size_t(i)];
    return true;
}
} // namespace

TEST_F(xLauncherRunTest, HeadlessFramesEndCleanlyWithTheClearedFrame)
{
    std::string const sShot = m_oFolder.Path() + "/shot.png";
    xSLauncherRunResult const oRun = RunLauncher(GameArguments({"--frames", "120", "--screenshot", sShot}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("Loop will begin"), std::string::npos) << oRun.m_sOutput;

    uint32_t u32Width = 0, u32Height = 0;
    uint8_t au8Rgba[4] = {};
    ASSERT_TRUE(ReadPixel(sShot, u32Width, u32Height, 160, 100, au8Rgba));
    EXPECT_EQ(u32Width, 320u);
    EXPECT_EQ(u32Height, 200u);
    // The test game's clear colour, (0.25, 0.5, 0.75, 1).
    EXPECT_NEAR(au8Rgba[0], 64, 1);
    EXPECT_NEAR(au8Rgba[1], 128, 1);
    EXPECT_NEAR(au8Rgba[2], 191, 1);
    EXPECT_EQ(au8Rgba[3], 255);
}

TEST_F(xLauncherRunTest, FramesCountTheGameFramesOnly)
{
    // The glue's clear of the new window is no frame of the game's: the
    // first frame is already the game's colour.
    for (unsigned const uFrames : {1u, 3u})
    {
        std::string const sShot = m_oFolder.Path() + "/shot" + std::to_string(uFrames) + ".png";
        xSLauncherRunResult const oRun =
            RunLauncher(GameArguments({"--frames", std::to_string(uFrames), "--screenshot", sShot}));
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find("kestrelmoor: frames shown: " + std::to_string(uFrames) + "\n"), std::string::npos)
            << oRun.m_sOutput;
        uint32_t u32Width = 0, u32Height = 0;
        uint8_t au8Rgba[4] = {};
        ASSERT_TRUE(ReadPixel(sShot, u32Width, u32Height, 160, 100, au8Rgba)) << uFrames;
        EXPECT_NEAR(au8Rgba[2], 191, 1) << uFrames;
    }
}

TEST_F(xLauncherRunTest, SigtermFinishesTheRunAndKeepsItsLastFrame)
{
    std::string const sShot = m_oFolder.Path() + "/term.png";
    xSLauncherRunResult const oRun = xRunLauncherAndSignal(
        X_LAUNCHER_PATH, GameArguments({"--screenshot", sShot}), m_oFolder.Path() + "/term.log",
        "kestrelmoor: the game's first frame is shown", "TERM");
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    std::string::size_type const uTerm = sLog.find("kestrelmoor: SIGTERM: finishing the activity");
    ASSERT_NE(uTerm, std::string::npos) << sLog;
    // The activity went through its ordinary end.
    EXPECT_NE(sLog.find("activityState=14", uTerm), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("kestrelmoor: frames shown: 0\n"), std::string::npos) << sLog;
    uint32_t u32Width = 0, u32Height = 0;
    uint8_t au8Rgba[4] = {};
    ASSERT_TRUE(ReadPixel(sShot, u32Width, u32Height, 160, 100, au8Rgba)) << sLog;
    EXPECT_EQ(u32Width, 320u);
    EXPECT_NEAR(au8Rgba[0], 64, 1);
    EXPECT_NEAR(au8Rgba[2], 191, 1);
}

TEST_F(xLauncherRunTest, SigtermTakesTheGameThroughPauseStopAndDestroy)
{
    // Files a game writes on pause are only safe when the pause comes
    // before the end, as on a finished activity.
    xSLauncherRunResult const oRun = xRunLauncherAndSignal(
        X_LAUNCHER_PATH, GameArguments({}), m_oFolder.Path() + "/order.log",
        "kestrelmoor: the game's first frame is shown", "TERM");
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    std::string::size_type uAt = sLog.find("kestrelmoor: SIGTERM: finishing the activity");
    ASSERT_NE(uAt, std::string::npos) << sLog;
    for (char const* const szStep : {"activityState=13", "WindowFocusChanged", "APP_CMD_TERM_WINDOW", "activityState=14",
                                     "xLauncherTestGame: the activity is destroyed", "kestrelmoor: frames shown:"})
    {
        std::string::size_type const uNext = sLog.find(szStep, uAt);
        ASSERT_NE(uNext, std::string::npos) << szStep << " after the signal, in order\n" << sLog;
        uAt = uNext;
    }
    // Focus goes with the pause: it is lost, not gained again.
    std::string::size_type const uFocus = sLog.find("WindowFocusChanged", sLog.find("activityState=13"));
    EXPECT_NE(sLog.find(" -- 0", uFocus), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find(" -- 1", uFocus), std::string::npos) << sLog;
}

TEST_F(xLauncherRunTest, AFatalStopInTheGameSaysSoAndAborts)
{
    // No core file for an abort made on purpose.
    std::vector<std::string> vArguments = GameArguments({"--frames", "100000"});
    vArguments.insert(vArguments.begin(), {"-c", "ulimit -c 0; exec \"$0\" \"$@\"", "/usr/bin/env", "X_TEST_GAME_FATAL=1",
                                           X_LAUNCHER_PATH});
    xSLauncherRunResult const oRun = xRunLauncher("/bin/sh", vArguments);
    std::string const& sLog = oRun.m_sOutput;
    EXPECT_NE(oRun.m_iExitCode, 0) << sLog;
    // WIFEXITED is false when the launcher itself died; a shell in between
    // answers 128 + SIGABRT.
    EXPECT_TRUE(oRun.m_iExitCode == -1 || oRun.m_iExitCode == 128 + SIGABRT) << oRun.m_iExitCode << "\n" << sLog;
    std::string::size_type const uStop = sLog.find("xAndroidInterrupt @");
    ASSERT_NE(uStop, std::string::npos) << sLog;
    std::string const sLine = "kestrelmoor: the game stopped on a fatal error; see the log above\n";
    std::string::size_type const uLine = sLog.find(sLine, uStop);
    ASSERT_NE(uLine, std::string::npos) << sLog;
    EXPECT_EQ(sLog.find(sLine, uLine + 1), std::string::npos) << "said once\n" << sLog;
    EXPECT_EQ(sLog.find("kestrelmoor: frames shown:"), std::string::npos) << sLog;
}

TEST_F(xLauncherRunTest, PathsThatCannotBeUsedAreRefusedBeforeTheRun)
{
    std::string const sRoot = m_oFolder.Path();
    std::string const sFile = sRoot + "/file";
    std::ofstream(sFile) << "x";
    ASSERT_EQ(mkdir((sRoot + "/folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((sRoot + "/fifo.png").c_str(), 0644), 0);
    ASSERT_EQ(symlink("file", (sRoot + "/link.png").c_str()), 0);
    ASSERT_EQ(mkdir((sRoot + "/owned").c_str(), 0755), 0);
    std::ofstream(sRoot + "/owned/internal") << "x";
    struct xSCase
    {
        std::vector<std::string> m_vArguments;
        std::string m_sMessage;
    };
    xSCase const aCases[] = {
        {{"--data", sRoot + "/data", "--screenshot", sRoot + "/folder"},
         "kestrelmoor: cannot write the screenshot \"" + sRoot + "/folder\": Is a directory\n"},
        {{"--data", sRoot + "/data", "--screenshot", sRoot + "/missing/shot.png"},
         "kestrelmoor: cannot write the screenshot \"" + sRoot + "/missing/shot.png\": No such file or directory\n"},
        {{"--data", sRoot + "/data", "--script", sRoot + "/folder"},
         "kestrelmoor: cannot read the script \"" + sRoot + "/folder\"\n"},
        // Special files are made here, never under /dev: an endless script
        // and targets the screenshot would replace.
        {{"--data", sRoot + "/data", "--script", sRoot + "/fifo.png"},
         "kestrelmoor: cannot read the script \"" + sRoot + "/fifo.png\": not a regular file\n"},
        {{"--data", sRoot + "/data", "--screenshot", sRoot + "/fifo.png"},
         "kestrelmoor: cannot write the screenshot \"" + sRoot + "/fifo.png\": not a regular file\n"},
        {{"--data", sRoot + "/data", "--screenshot", sRoot + "/link.png"},
         "kestrelmoor: cannot write the screenshot \"" + sRoot + "/link.png\": not a regular file\n"},
        // The message names the part of the path that is in the way.
        {{"--data", sFile + "/data"},
         "kestrelmoor: cannot make the data folder \"" + sFile + "/data\": \"" + sFile + "\": Not a directory\n"},
        {{"--data", sRoot + "/owned"},
         "kestrelmoor: cannot make the data folder \"" + sRoot + "/owned\": \"" + sRoot +
             "/owned/internal\": Not a directory\n"},
    };
    for (xSCase const& oCase : aCases)
    {
        std::vector<std::string> vArguments = GameArguments({});
        vArguments.insert(vArguments.end(), oCase.m_vArguments.begin(), oCase.m_vArguments.end());
        xSLauncherRunResult const oRun = RunLauncher(vArguments);
        EXPECT_EQ(oRun.m_iExitCode, 2) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find(oCase.m_sMessage), std::string::npos) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("Loop will begin"), std::string::npos) << oRun.m_sOutput;
    }
    struct stat oStat;
    ASSERT_EQ(lstat((sRoot + "/fifo.png").c_str(), &oStat), 0);
    EXPECT_TRUE(S_ISFIFO(oStat.st_mode));
    ASSERT_EQ(lstat((sRoot + "/link.png").c_str(), &oStat), 0);
    EXPECT_TRUE(S_ISLNK(oStat.st_mode));
}

TEST_F(xLauncherRunTest, ALeakInTheGameIsStillReported)
{
#ifndef X_TEST_HAS_ASAN
    GTEST_SKIP() << "built without AddressSanitizer: nothing reports leaks";
#else
    char const* const szOptions = std::getenv("ASAN_OPTIONS");
    if (szOptions && std::string(szOptions).find("detect_leaks=0") != std::string::npos)
        GTEST_SKIP() << "ASAN_OPTIONS turns leak detection off";
    // The GL stack's own leaks are suppressed; this one is the game's.
    std::vector<std::string> vArguments = GameArguments({"--frames", "3"});
    vArguments.insert(vArguments.begin(), {"X_TEST_GAME_LEAK=1", X_LAUNCHER_PATH});
    xSLauncherRunResult const oRun = xRunLauncher("/usr/bin/env", vArguments);
    std::string const& sLog = oRun.m_sOutput;
    EXPECT_NE(oRun.m_iExitCode, 0) << sLog;
    std::string::size_type const uReport = sLog.find("ERROR: LeakSanitizer: detected memory leaks");
    ASSERT_NE(uReport, std::string::npos) << sLog;
    EXPECT_NE(sLog.find("48 byte(s)", uReport), std::string::npos) << sLog;
    EXPECT_TRUE(sLog.find("LeakABlockOnPurpose", uReport) != std::string::npos ||
                sLog.find("libxLauncherTestGame.so", uReport) != std::string::npos)
        << sLog;
    // Every library is still there to name its frames.
    EXPECT_EQ(sLog.find("<unknown module>", uReport), std::string::npos) << sLog;
#endif
}

TEST_F(xLauncherRunTest, AScriptedLifeCycleRunsToItsQuit)
{
    std::string const sScript = m_oFolder.Path() + "/script.txt";
    std::ofstream(sScript) << "100 tap 10 10\n110 key 4\n120 pad 96\n130 accel 0 9.8 0\n"
                              "200 pause\n250 focus-lost\n300 window-lost\n350 save-state\n"
                              "400 window-new\n450 resume\n500 focus-gained\n"
                              "550 low-memory\n560 config-changed\n3000 quit\n";
    std::string const sShot = m_oFolder.Path() + "/last.png";
    xSLauncherRunResult const oRun = RunLauncher(GameArguments({"--script", sScript, "--screenshot", sShot, "--locale", "fr_FR"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    EXPECT_NE(sLog.find("New input event: type=2"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("New input event: type=1"), std::string::npos);
    EXPECT_NE(sLog.find("activityState=13"), std::string::npos);
    EXPECT_NE(sLog.find("APP_CMD_SAVE_STATE"), std::string::npos);
    EXPECT_NE(sLog.find("lang=fr cnt=FR"), std::string::npos);
    // The window came back: a second window was made, and frames after it.
    std::string::size_type const uFirst = sLog.find("APP_CMD_INIT_WINDOW");
    ASSERT_NE(uFirst, std::string::npos);
    EXPECT_NE(sLog.find("APP_CMD_INIT_WINDOW", uFirst + 1), std::string::npos);
    uint32_t u32Width = 0, u32Height = 0;
    uint8_t au8Rgba[4] = {};
    ASSERT_TRUE(ReadPixel(sShot, u32Width, u32Height, 0, 0, au8Rgba));
    EXPECT_NEAR(au8Rgba[2], 191, 1);
}

TEST_F(xLauncherRunTest, AJavaFailureClosesTheGameAfterItsWait)
{
    auto const oStart = std::chrono::steady_clock::now();
    xSLauncherRunResult const oRun = RunLauncher(GameArguments({"--java-init-fails"}));
    auto const oTaken = std::chrono::steady_clock::now() - oStart;
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string::size_type const uClose = oRun.m_sOutput.find("Game will close");
    ASSERT_NE(uClose, std::string::npos) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("ExitZero", uClose), std::string::npos) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("Loop will begin"), std::string::npos);
    EXPECT_GE(oTaken, std::chrono::seconds(3));
}

TEST_F(xLauncherRunTest, TheGameLibraryRunsAnEmptyGameThroughItsEngine)
{
    std::string const sShot = m_oFolder.Path() + "/game.png";
    xSLauncherRunResult const oRun = RunLauncher(GameLibraryArguments({"--frames", "30", "--screenshot", sShot}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("Loop will begin"), std::string::npos) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("signed out"), std::string::npos) << "the application ended" << oRun.m_sOutput;

    // The game's pipeline on the main window clears each frame to black.
    uint32_t u32Width = 0, u32Height = 0;
    uint8_t au8Rgba[4] = {};
    ASSERT_TRUE(ReadPixel(sShot, u32Width, u32Height, 160, 100, au8Rgba));
    EXPECT_EQ(au8Rgba[0], 0);
    EXPECT_EQ(au8Rgba[1], 0);
    EXPECT_EQ(au8Rgba[2], 0);
    EXPECT_EQ(au8Rgba[3], 255);
}

TEST_F(xLauncherRunTest, WithoutAssetsTheGameRunsOnTheGameDataOrAnEmptyFolder)
{
    // There is no game data yet: a first run needs no --assets.
    xSLauncherRunResult const oRun =
        RunLauncher({"--library", X_TEST_GAME_PATH, "--entry", "xLauncherTestGame_onCreate", "--data",
                     m_oFolder.Path() + "/data", "--size", "320x200", "--frames", "2"});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("kestrelmoor: frames shown: 2\n"), std::string::npos) << oRun.m_sOutput;
}

TEST_F(xLauncherRunTest, BadSetUpIsRefusedWithAReason)
{
    struct xSCase
    {
        std::vector<std::string> m_vArguments;
        int m_iExitCode;
        std::string m_sMessage;
    };
    xSCase const aCases[] = {
        {{"--frames", "none"}, 2, "--frames takes a positive number"},
        {{"--assets", "/nonexistent/assets"}, 2, "the assets folder \"/nonexistent/assets\" does not exist"},
        {{"--assets", m_sAssets, "--library", "/nonexistent/lib.so"}, 1, "cannot load the game library"},
        {{"--assets", m_sAssets, "--script", "/nonexistent/s.txt"}, 2, "cannot read the script"},
        // A data symbol of the game library, and a function it only reaches
        // through a dependency: neither is called.
        {{"--assets", m_sAssets, "--library", X_GAME_LIBRARY_PATH, "--entry", "g_oZipMgr"}, 1,
         "the entry g_oZipMgr (--entry) is not a function of the game library " X_GAME_LIBRARY_PATH},
        {{"--assets", m_sAssets, "--library", X_GAME_LIBRARY_PATH, "--entry", "malloc"}, 1,
         "the entry malloc (--entry) is not a function of the game library " X_GAME_LIBRARY_PATH},
        {{"--assets", m_sAssets, "--library", X_GAME_LIBRARY_PATH, "--entry", "NoSuchEntry"}, 1,
         "the game library " X_GAME_LIBRARY_PATH " lacks NoSuchEntry or the Java reports"},
        // An expansion folder given must hold the main expansion file.
        {{"--assets", m_sAssets, "--obb", "/nonexistent/obb"}, 2,
         "the expansion files' folder \"/nonexistent/obb\" given with --obb does not exist"},
        // The game itself (no --library) refuses to run without its data.
        {{"--assets", m_sAssets}, 2,
         "no resource root: the assets folder \"" + m_sAssets +
             "\" (--assets) is empty and there is no main expansion file \"" + m_oFolder.Path() +
             "/data/obb/main.1.com.KestrelMoor.KestrelMoor.obb\" (--obb sets its folder)"},
        {{"--assets", m_sAssets, "--obb", m_sAssets}, 2,
         ("no main expansion file \"" + m_sAssets + "/main.1.com.KestrelMoor.KestrelMoor.obb\" in the folder given with --obb")},
    };
    for (xSCase const& oCase : aCases)
    {
        std::vector<std::string> vArguments = oCase.m_vArguments;
        vArguments.insert(vArguments.end(), {"--data", m_oFolder.Path() + "/data"});
        xSLauncherRunResult const oRun = RunLauncher(vArguments);
        EXPECT_EQ(oRun.m_iExitCode, oCase.m_iExitCode) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find(oCase.m_sMessage), std::string::npos) << oRun.m_sOutput;
    }
}

namespace
{
// The run's frame at a few probes, RGBA each.
std::vector<uint32_t> ProbeFrame(std::string const& path)
{
    std::vector<uint32_t> vProbes;
    static constexpr uint32_t c_aau32Probes[3][2] = {{1, 1}, {160, 100}, {318, 198}};
    for (uint32_t const(&pAt)[2] : c_aau32Probes)
    {
        uint32_t u32Width = 0, u32Height = 0;
        uint8_t au8Rgba[4] = {};
        if (!ReadPixel(path, u32Width, u32Height, pAt[0], pAt[1], au8Rgba))
            return {};
        vProbes.push_back(uint32_t(au8Rgba[0]) << 24 | uint32_t(au8Rgba[1]) << 16 | uint32_t(au8Rgba[2]) << 8 |
                          au8Rgba[3]);
    }
    return vProbes;
}
} // namespace

TEST_F(xLauncherRunTest, TheGameFrameComesBackAfterTheWindowIsLostAndMadeAgain)
{
    std::string const sBefore = m_oFolder.Path() + "/before.png";
    xSLauncherRunResult const oPlain = RunLauncher(GameLibraryArguments({"--frames", "40", "--screenshot", sBefore}));
    ASSERT_EQ(oPlain.m_iExitCode, 0) << oPlain.m_sOutput;

    std::string const sScript = m_oFolder.Path() + "/loss.txt";
    std::ofstream(sScript) << "100 window-lost\n300 window-new\n";
    std::string const sAfter = m_oFolder.Path() + "/after.png";
    xSLauncherRunResult const oLoss =
        RunLauncher(GameLibraryArguments({"--frames", "200", "--script", sScript, "--screenshot", sAfter}));
    ASSERT_EQ(oLoss.m_iExitCode, 0) << oLoss.m_sOutput;
    std::string const& sLog = oLoss.m_sOutput;
    std::string::size_type const uSecond = sLog.find("APP_CMD_INIT_WINDOW", sLog.find("APP_CMD_INIT_WINDOW") + 1);
    ASSERT_NE(uSecond, std::string::npos) << sLog;
    EXPECT_NE(sLog.find("2-D programs after the context restore: both loaded", uSecond), std::string::npos) << sLog;
    std::vector<uint32_t> const vBefore = ProbeFrame(sBefore);
    ASSERT_FALSE(vBefore.empty());
    EXPECT_EQ(ProbeFrame(sAfter), vBefore);
}

TEST_F(xLauncherRunTest, TheScreenshotKeyWritesOnePngOfTheNextFrameIntoTheDataFolder)
{
    std::string const sScript = m_oFolder.Path() + "/shot.txt";
    std::ofstream(sScript) << "100 key PrintScreen\n";
    std::string const sData = m_oFolder.Path() + "/data";
    xSLauncherRunResult const oRun = RunLauncher(GameLibraryArguments({"--frames", "60", "--script", sScript}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::vector<std::string> vShots;
    for (auto const& rEntry : std::filesystem::directory_iterator(sData))
        if (rEntry.path().extension() == ".png")
            vShots.push_back(rEntry.path().string());
    ASSERT_EQ(vShots.size(), 1u) << oRun.m_sOutput;
    uint32_t u32Width = 0, u32Height = 0;
    uint8_t au8Rgba[4] = {};
    ASSERT_TRUE(ReadPixel(vShots[0], u32Width, u32Height, 160, 100, au8Rgba));
    EXPECT_EQ(u32Width, 320u);
    EXPECT_EQ(u32Height, 200u);
    EXPECT_EQ(au8Rgba[3], 255);
}

namespace
{
// Whether the texts come in this order in the log, each after the one before.
::testing::AssertionResult InOrder(std::string const& log, std::vector<std::string> const& texts,
                                   std::string::size_type from = 0)
{
    std::string::size_type uAt = from;
    for (std::string const& sText : texts)
    {
        uAt = log.find(sText, uAt);
        if (uAt == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << sText << "\" missing or out of order";
        uAt += sText.size();
    }
    return ::testing::AssertionSuccess();
}
} // namespace

// How often the text comes in the log.
unsigned CountIn(std::string const& log, std::string const& text)
{
    unsigned uCount = 0;
    for (std::string::size_type uAt = log.find(text); uAt != std::string::npos; uAt = log.find(text, uAt + 1))
        ++uCount;
    return uCount;
}

// The sign-in screen goes over the activity (paused under it, its result
// handed back, resumed); ten rotations then keep the player signed in (the
// services are made again for each new activity and sign in by themselves),
// and an achievement unlocked after them reaches the service. Only the
// finishing activity signs out.
TEST_F(xLauncherRunTest, PlayGamesKeepsThePlayerSignedInAcrossRotations)
{
    std::string sScript = "200 key G\n";
    for (int i = 0; i < 10; ++i)
        sScript += std::to_string(1000 + 300 * i) + " rotate\n";
    sScript += "5000 key U\n5500 key H\n6500 quit\n";
    std::string const sPath = m_oFolder.Path() + "/turns.txt";
    std::ofstream(sPath) << sScript;
    xSLauncherRunResult const oRun = RunLauncher(GameArguments({"--script", sPath}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    EXPECT_TRUE(InOrder(sLog, {"the sign-in screen opens", "a Play Games screen (request 9001) covers the activity",
                               "activity onPause", "activity onActivityResult", "activity result 9001 -1",
                               "activity onResume", "xHostPlayGames: signed in"}))
        << sLog;
    EXPECT_EQ(CountIn(sLog, "activity onCreate with"), 10u) << sLog;
    std::string::size_type const uUnlock = sLog.find("xHostPlayGames: unlock ACH_TEST_GAME");
    ASSERT_NE(uUnlock, std::string::npos) << sLog;
    EXPECT_EQ(sLog.rfind("xHostPlayGames: signed out", uUnlock), std::string::npos) << sLog;
    EXPECT_EQ(CountIn(sLog, "xHostPlayGames: signed out"), 1u) << sLog;
    EXPECT_EQ(sLog.find("the services' activity is destroyed"), std::string::npos) << sLog;
    // The achievements screen goes over the activity too.
    EXPECT_TRUE(InOrder(sLog, {"the achievements screen opens", "a Play Games screen (request 9002) covers the activity",
                               "activity onPause", "activity result 9002 -1", "activity onResume"},
                        uUnlock))
        << sLog;
    std::ifstream oFile(m_oFolder.Path() + "/data/internal/PlayGamesAchievements.txt");
    std::string const sAchievements((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(sAchievements.find("ACH_TEST_GAME 3 0"), std::string::npos) << sAchievements;
}

// Events a stopped or resumed activity cannot take: no surface while
// stopped, and the system kills only a process in the background.
TEST_F(xLauncherRunTest, NoWindowWhileStoppedAndNoKillWhileResumed)
{
    std::string const sScript = m_oFolder.Path() + "/stopped.txt";
    std::ofstream(sScript) << "100 home\n200 window-new\n300 return\n400 kill\n1000 quit\n";
    xSLauncherRunResult const oRun = RunLauncher(GameArguments({"--script", sScript}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_TRUE(InOrder(oRun.m_sOutput, {"window-new refused: the activity is stopped",
                                         "kill refused: the activity is resumed"}))
        << oRun.m_sOutput;
}

TEST_F(xLauncherRunTest, HomeAndReturnPlayTheDevicesOrderAndFramesComeBack)
{
    std::string const sScript = m_oFolder.Path() + "/home.txt";
    std::ofstream(sScript) << "100 home\n300 tap 10 10\n600 return\n30000 quit\n";
    // Game time on a fixed step: the quit is a guard far past the 120 frames
    // however slowly the machine draws them.
    xSLauncherRunResult const oRun =
        RunLauncher(GameLibraryArguments({"--frames", "120", "--fixed-fps", "30", "--script", sScript}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    std::string::size_type const uHome = sLog.find("activity onPause");
    ASSERT_NE(uHome, std::string::npos) << sLog;
    EXPECT_TRUE(InOrder(sLog,
                        {"activity onPause", "activity onWindowFocusChanged", "activity onStop",
                         "activity onSaveInstanceState", "activity onNativeWindowDestroyed", "activity onStart",
                         "activity onResume", "activity onNativeWindowCreated", "activity onNativeWindowResized",
                         "activity onContentRectChanged", "activity onNativeWindowRedrawNeeded",
                         "activity onWindowFocusChanged"},
                        uHome))
        << sLog;
    EXPECT_NE(sLog.find("line 2: tap dropped: the window has no focus"), std::string::npos) << sLog;
    // The run ended on its frame count, after the return.
    EXPECT_NE(sLog.find("frames shown: 120"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("APP_CMD_INIT_WINDOW", sLog.find("activity onNativeWindowCreated", uHome)), std::string::npos);
}

TEST_F(xLauncherRunTest, RotateMakesTheActivityAgainWithItsStateOrSendsAConfigurationChange)
{
    std::string const sScript = m_oFolder.Path() + "/rotate.txt";
    std::ofstream(sScript) << "100 rotate\n30000 quit\n";
    // Not declared: the real game is destroyed, then made again in this
    // process with the saved state; its engine starts again (reflection,
    // pools, the quit flag of the first run) and draws the rest of the frames.
    // On a fixed step, so the quit stays a guard past the frames on a slow machine.
    xSLauncherRunResult const oAgain =
        RunLauncher(GameLibraryArguments({"--frames", "120", "--fixed-fps", "30", "--script", sScript}));
    ASSERT_EQ(oAgain.m_iExitCode, 0) << oAgain.m_sOutput;
    std::string const& sAgain = oAgain.m_sOutput;
    EXPECT_TRUE(InOrder(sAgain, {"orien=2", "Loop will begin", "activity onPause", "activity onStop",
                                 "activity onSaveInstanceState", "activity onDestroy", "activity onCreate with ",
                                 "orien=1", "activity onStart", "activity onResume", "activity onNativeWindowCreated",
                                 "Loop will begin", "frames shown: 120"}))
        << sAgain;
    EXPECT_EQ(sAgain.find("activity onCreate with 0 bytes"), std::string::npos) << sAgain;
    EXPECT_EQ(sAgain.find("the game ended by itself"), std::string::npos) << sAgain;
    EXPECT_EQ(sAgain.find("AddressSanitizer"), std::string::npos) << sAgain;
    EXPECT_EQ(sAgain.find("runtime error"), std::string::npos) << sAgain;

    // Declared: one activity, a configuration change and a resize.
    xSLauncherRunResult const oKept =
        RunLauncher(GameLibraryArguments(
            {"--frames", "120", "--fixed-fps", "30", "--script", sScript, "--config-changes"}));
    ASSERT_EQ(oKept.m_iExitCode, 0) << oKept.m_sOutput;
    std::string const& sKept = oKept.m_sOutput;
    // The activity's calls in their order, and the game's answer on its own
    // thread: it may take the change before the resize is called or after.
    EXPECT_TRUE(InOrder(sKept, {"orien=2", "activity onConfigurationChanged", "activity onNativeWindowResized",
                                "activity onDestroy", "frames shown: 120"}))
        << sKept;
    EXPECT_TRUE(InOrder(sKept, {"orien=2", "activity onConfigurationChanged", "APP_CMD_CONFIG_CHANGED", "orien=1",
                                "activity onDestroy", "frames shown: 120"}))
        << sKept;
    EXPECT_EQ(sKept.find("activity onCreate with"), std::string::npos);
    EXPECT_EQ(sKept.find("activity onDestroy"), sKept.rfind("activity onDestroy"));
}

TEST_F(xLauncherRunTest, EventsTheDeviceWouldNotSendAreRefusedAndInputWaitsForTheFocus)
{
    std::string const sScript = m_oFolder.Path() + "/refused.txt";
    std::ofstream(sScript) << "100 resume\n150 start\n200 pause\n250 pause\n300 stop\n350 resume\n"
                              "400 start\n450 resume\n500 focus-lost\n550 tap 10 10\n600 focus-gained\n"
                              "650 touch2 30 40 50 60\n1500 quit\n";
    xSLauncherRunResult const oRun = RunLauncher(GameArguments({"--script", sScript}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    EXPECT_TRUE(InOrder(sLog, {"resume refused: the activity is not paused",
                               "start refused: the activity is started (a second start needs a stop)",
                               "pause refused: the activity is not resumed",
                               "resume refused: the activity is stopped"}))
        << sLog;
    EXPECT_NE(sLog.find("line 10: tap dropped: the window has no focus"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("touch at 10 10"), std::string::npos) << sLog;
    // The first finger of the two lands where it was put.
    EXPECT_NE(sLog.find("touch at 30 40"), std::string::npos) << sLog;
}

// What no device produces in the activity's state is refused or dropped with
// a line naming it; the focus follows the device's order around pauses and
// windows.
TEST_F(xLauncherRunTest, StatesNoDeviceProducesAreRefusedAndTheFocusFollowsTheDevicesOrder)
{
    std::string const sScript = m_oFolder.Path() + "/states.txt";
    std::ofstream(sScript) << "100 home\n150 focus-gained\n200 accel 0 9.8 0\n250 tap 10 10\n300 rotate\n"
                              "350 return\n400 window-lost\n450 focus-gained\n500 window-new\n550 pause\n"
                              "600 key Space\n650 resume\n1500 quit\n";
    xSLauncherRunResult const oRun = RunLauncher(GameArguments({"--script", sScript}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    // Stopped and windowless after home: no focus, no readings, no input, no turn.
    EXPECT_TRUE(InOrder(sLog, {"focus-gained refused: the activity is not resumed",
                               "line 3: accel dropped: the activity is not resumed",
                               "line 4: tap dropped: the window has no focus",
                               "rotate refused: the activity is not resumed"}))
        << sLog;
    // Back, then the window goes: the focus goes first, comes back only with
    // a window, and goes again after a pause.
    std::string::size_type const uBack = sLog.find("activity onStart", sLog.find("rotate refused"));
    ASSERT_NE(uBack, std::string::npos) << sLog;
    EXPECT_TRUE(InOrder(sLog,
                        {"activity onResume", "activity onWindowFocusChanged", "activity onWindowFocusChanged",
                         "activity onNativeWindowDestroyed", "focus-gained refused: there is no window",
                         "activity onNativeWindowCreated", "activity onWindowFocusChanged", "activity onPause",
                         "activity onWindowFocusChanged", "line 11: key dropped: the window has no focus",
                         "activity onResume", "activity onWindowFocusChanged"},
                        uBack))
        << sLog;
}

// The bundled demo room, shown by the real game library through its new-game
// route: probes of the lit surfaces, the floor's light under the lamp, the
// two side walls and the back wall's checker.
namespace
{
struct xSRoomFrame
{
    uint32_t m_u32Width = 0;
    uint32_t m_u32Height = 0;
    std::vector<uint8_t> m_vPixels;

    int At(uint32_t x, uint32_t y, int channel) const
    {
        return m_vPixels[(std::size_t(y) * m_u32Width + x) * 4 + std::size_t(channel)];
    }
    int Sum(uint32_t x, uint32_t y) const { return At(x, y, 0) + At(x, y, 1) + At(x, y, 2); }
};

struct xSRoomProbe
{
    uint32_t m_u32X, m_u32Y;
    char const* m_szSurface;
    int m_aiRgb[3];
};

// Pixels from the top-left, bytes within 8.
constexpr xSRoomProbe c_aRoomProbes[] = {
    {320, 300, "floor", {71, 152, 71}},     {320, 273, "floor below the lamp", {74, 159, 74}},
    {40, 180, "left wall", {134, 47, 47}},  {600, 180, "right wall", {134, 126, 39}},
    {320, 40, "ceiling", {164, 164, 164}},
};

// The rows of the back wall's checker cells are 13 pixels high; this one
// crosses the middle of a row of cells, away from the edges that filtering blends.
constexpr uint32_t c_u32CheckerRow = 144;

class xLauncherRoomTest : public xLauncherRunTest
{
protected:
    // The bundled data (its package's assets and expansion image), the data
    // folder in the test folder.
    // The game runs as a cooking run ("-kmcook", added to any game arguments
    // given), whose boot splashes last a tenth of a second, straight into the
    // room's save ("-kmsave=Room.xb"), so that the room comes within the frames.
    std::vector<std::string> RoomArguments(std::string const& shot, std::vector<std::string> const& more) const
    {
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/data",
                                               "--frames", "60", "--size", "640x360", "--screenshot", shot};
        vArguments.insert(vArguments.end(), more.begin(), more.end());
        return Cooking(vArguments);
    }
    static std::vector<std::string> Cooking(std::vector<std::string> arguments)
    {
        for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
            if (arguments[i] == "--args")
            {
                arguments[i + 1] += " -kmcook -kmsave=Room.xb";
                return arguments;
            }
        arguments.insert(arguments.end(), {"--args", "-kmcook -kmsave=Room.xb"});
        return arguments;
    }
    // The run ended well, logged no error and no default content, and its
    // scene plays the preload level, then the room.
    static void ExpectCleanRun(xSLauncherRunResult const& run)
    {
        ASSERT_EQ(run.m_iExitCode, 0) << run.m_sOutput;
        std::string const& sLog = run.m_sOutput;
        EXPECT_TRUE(sLog.rfind("E/", 0) != 0 && sLog.find("\nE/") == std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("default content"), std::string::npos) << sLog;
        EXPECT_NE(sLog.find("the scene plays the levels [Levels/Final/Game_PreloadDef.level.xt], "
                            "[Levels/Demo/Room.level.xt]\n"),
                  std::string::npos)
            << sLog;
    }
    // The same, run until the script's quit.
    std::vector<std::string> ScriptedRoomArguments(std::string const& shot, std::string const& script) const
    {
        return Cooking({"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/data", "--size", "640x360",
                        "--screenshot", shot, "--script", script});
    }
    // A copy of the bundled expansion image in the test folder: its resource
    // folder. CopiedImage gives the assets and image arguments for it.
    std::string CopyBundledImage() const { return xCopyBundledImage(m_oFolder.Path()); }
    std::vector<std::string> CopiedImage() const { return xImageArguments(m_oFolder.Path() + "/obb"); }
    // A copy of the bundled expansion image whose engine settings have each
    // text replaced by its pair: the assets and image arguments.
    std::vector<std::string> BundledDataWithSettings(std::vector<std::pair<std::string, std::string>> const& edits) const
    {
        std::string const sObb = CopyBundledImage();
        std::string sSettingsPath;
        for (auto const& rEntry : std::filesystem::recursive_directory_iterator(sObb))
            if (rEntry.path().filename() == "EngineSettings.ini")
                sSettingsPath = rEntry.path().string();
        EXPECT_FALSE(sSettingsPath.empty());
        std::ifstream oIn(sSettingsPath);
        std::string sSettings((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
        oIn.close();
        for (auto const& rEdit : edits)
        {
            std::string::size_type const uAt = sSettings.find(rEdit.first);
            EXPECT_NE(uAt, std::string::npos) << rEdit.first << "\n" << sSettings;
            if (uAt != std::string::npos)
                sSettings.replace(uAt, rEdit.first.size(), rEdit.second);
        }
        std::ofstream(sSettingsPath, std::ios::binary | std::ios::trunc) << sSettings;
        return CopiedImage();
    }
    std::vector<std::string> BundledDataWithBinaryCache() const
    {
        return BundledDataWithSettings({{"UseLocalBinaryCache=0", "UseLocalBinaryCache=1"}});
    }
    static xSRoomFrame ReadFrame(std::string const& shot)
    {
        xSRoomFrame oFrame;
        if (!ReadImage(shot, oFrame.m_u32Width, oFrame.m_u32Height, oFrame.m_vPixels) || oFrame.m_u32Width != 640 ||
            oFrame.m_u32Height != 360)
            ADD_FAILURE() << "no 640x360 picture at " << shot;
        return oFrame;
    }
    static void ExpectRoom(xSRoomFrame const& frame)
    {
        if (frame.m_vPixels.empty())
            return;
        for (xSRoomProbe const& rProbe : c_aRoomProbes)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(frame.At(rProbe.m_u32X, rProbe.m_u32Y, c), rProbe.m_aiRgb[c], 8)
                    << rProbe.m_szSurface << " channel " << c;

        // Column 320: the floor is brightest below the lamp and darker towards both ends.
        uint32_t u32Peak = 214;
        for (uint32_t y = 214; y < 360; ++y)
            if (frame.Sum(320, y) > frame.Sum(320, u32Peak))
                u32Peak = y;
        EXPECT_GE(u32Peak, 265u);
        EXPECT_LE(u32Peak, 281u);
        double const dPeak = frame.Sum(320, u32Peak);
        EXPECT_LE(frame.Sum(320, 218) / dPeak, 0.6);
        EXPECT_LE(frame.Sum(320, 355) / dPeak, 0.9);

        // The side walls share their light, so their red agrees within 3 %.
        int const iLeft = frame.At(40, 180, 0);
        int const iRight = frame.At(600, 180, 0);
        EXPECT_LE(std::abs(iLeft - iRight), 0.03 * std::max(iLeft, iRight));

        ExpectChecker(frame);
    }
    // The back wall along the row: blue above red and green, and blue steps
    // between two levels in the ratio 0.75 every 36 pixels or so.
    static void ExpectChecker(xSRoomFrame const& frame)
    {
        uint32_t const y = c_u32CheckerRow;
        std::vector<int> vBlue;
        for (uint32_t x = 190; x <= 450; ++x)
        {
            EXPECT_GT(frame.At(x, y, 2), std::max(frame.At(x, y, 0), frame.At(x, y, 1))) << x;
            vBlue.push_back(frame.At(x, y, 2));
        }
        // A step: the blue four pixels on differs by more than 15 %; the
        // pixels of one step make one edge.
        struct xSEdge
        {
            std::size_t m_uFirst, m_uLast;
        };
        std::vector<xSEdge> vEdges;
        for (std::size_t i = 0; i + 4 < vBlue.size(); ++i)
        {
            int const iLow = std::min(vBlue[i], vBlue[i + 4]);
            int const iHigh = std::max(vBlue[i], vBlue[i + 4]);
            if (iLow >= 0.85 * iHigh)
                continue;
            if (!vEdges.empty() && vEdges.back().m_uLast + 1 >= i)
                vEdges.back().m_uLast = i;
            else
                vEdges.push_back({i, i});
        }
        ASSERT_GE(vEdges.size(), 5u);
        for (std::size_t e = 0; e < vEdges.size(); ++e)
        {
            xSEdge const& rEdge = vEdges[e];
            if (rEdge.m_uFirst == 0 || rEdge.m_uLast + 5 >= vBlue.size())
                continue;
            int const iBefore = vBlue[rEdge.m_uFirst - 1];
            int const iAfter = vBlue[rEdge.m_uLast + 5];
            EXPECT_NEAR(double(std::min(iBefore, iAfter)) / std::max(iBefore, iAfter), 0.75, 0.05) << "edge " << e;
            if (e > 0)
            {
                // Up, then down, in turn.
                EXPECT_NE(iAfter > iBefore, vBlue[vEdges[e - 1].m_uLast + 4] > vBlue[vEdges[e - 1].m_uFirst])
                    << "edge " << e;
                std::size_t const uRun = (rEdge.m_uFirst + rEdge.m_uLast) / 2 -
                                         (vEdges[e - 1].m_uFirst + vEdges[e - 1].m_uLast) / 2;
                EXPECT_NEAR(double(uRun), 36.0, 4.0) << "edge " << e;
            }
        }
    }
};
} // namespace

TEST_F(xLauncherRoomTest, TheBundledRoomIsShownLitThroughTheNewGameRoute)
{
    std::string const sShot = m_oFolder.Path() + "/room.png";
    xSLauncherRunResult const oRun = RunLauncher(RoomArguments(sShot, {}));
    ExpectCleanRun(oRun);
    EXPECT_NE(oRun.m_sOutput.find("kestrelmoor: frames shown: 60\n"), std::string::npos) << oRun.m_sOutput;
    ExpectRoom(ReadFrame(sShot));
}

namespace
{
// The mean pixel run between the checker's steps along a row, 0 with fewer than three steps.
double xCheckerRunAt(xSRoomFrame const& frame, uint32_t y, std::size_t& edges)
{
    std::vector<int> vBlue;
    for (uint32_t x = 120; x <= 520; ++x)
        vBlue.push_back(frame.At(x, y, 2));
    std::vector<std::size_t> vEdges;
    for (std::size_t i = 0; i + 4 < vBlue.size(); ++i)
    {
        int const iLow = std::min(vBlue[i], vBlue[i + 4]);
        int const iHigh = std::max(vBlue[i], vBlue[i + 4]);
        if (iLow >= 0.85 * iHigh)
            continue;
        if (vEdges.empty() || vEdges.back() + 6 < i)
            vEdges.push_back(i);
    }
    edges = vEdges.size();
    if (vEdges.size() < 3)
        return 0.0;
    return double(vEdges.back() - vEdges.front()) / double(vEdges.size() - 1);
}

// The same along the rows about the checker's row (the checker's own rows
// move as the eye comes nearer): the row that shows the most steps.
double xCheckerRun(xSRoomFrame const& frame)
{
    double dBest = 0.0;
    std::size_t uBest = 0;
    for (uint32_t y = c_u32CheckerRow - 8; y <= c_u32CheckerRow + 8; ++y)
    {
        std::size_t uEdges = 0;
        double const dRun = xCheckerRunAt(frame, y, uEdges);
        if (uEdges > uBest)
        {
            uBest = uEdges;
            dBest = dRun;
        }
    }
    return dBest;
}
} // namespace

// In the keys-and-pad edition the house's hero walks under "Move up" toward
// the back wall (its checker grows from 7.5 m to 5.5 m away: its steps read
// a longer run, though the ghost standing before it cuts the row) and turns
// in place under "Move left" until the left wall fills the middle.
TEST_F(xLauncherRoomTest, TheHouseHeroWalksTowardTheBackWallAndTurnsToTheLeftWall)
{
    // The new game: the house.
    CopyBundledImage();
    struct xSCase
    {
        char const* m_szScript;
        double m_dRun;
        bool m_bLeftWall;
    } const aCases[] = {
        // The house's lamp gives a tenth of its light: the dim checker's
        // steps read a shorter run than the lit room's 49 at the same place.
        {"0 key Space\n3000 quit\n", 30.0, false},
        {"500 keydown W\n2500 keyup W\n3200 quit\n", 37.0, false},
        {"500 keydown W\n2500 keyup W\n2800 keydown A\n4000 keyup A\n4600 quit\n", 0.0, true},
    };
    double adRuns[2] = {};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szScript);
        std::string const sScript = m_oFolder.Path() + "/walk.txt";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << c.m_szScript;
        std::string const sShot = m_oFolder.Path() + "/house" + std::to_string(&c - aCases) + ".png";
        std::vector<std::string> vArguments = ScriptedRoomArguments(sShot, sScript);
        // Straight into the new game, without the title page; the keys held
        // for as many frames however fast the machine draws them.
        vArguments.insert(vArguments.end(),
                          {"--args", "-kmsku=Steam -kmcook -kmsave=NewGame.xb", "--fixed-fps", "30"});
        std::vector<std::string> const vImage = CopiedImage();
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        xSLauncherRunResult const oRun = RunLauncher(vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        xSRoomFrame const oFrame = ReadFrame(sShot);
        if (c.m_bLeftWall)
        {
            // The left wall's red, as the room's (40, 180) probe shows it.
            int const iRed = oFrame.At(320, 180, 0);
            EXPECT_GT(iRed, oFrame.At(320, 180, 1)) << oRun.m_sOutput;
            EXPECT_GT(iRed, oFrame.At(320, 180, 2));
        }
        else
        {
            adRuns[&c - aCases] = xCheckerRun(oFrame);
            EXPECT_NEAR(adRuns[&c - aCases], c.m_dRun, 6.0) << oRun.m_sOutput;
        }
        if (std::getenv("X_KEEP_HOUSE_SHOTS"))
            std::filesystem::copy_file(sShot, std::string(std::getenv("X_KEEP_HOUSE_SHOTS")) + "/house" +
                                                  std::to_string(&c - aCases) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_GT(adRuns[1], adRuns[0] * 1.1);
}

// The arguments reach the game as its command line, which chooses the
// keys-and-pad edition; without them the edition stays the touch one.
TEST_F(xLauncherRoomTest, TheArgumentsAreTheGamesCommandLine)
{
    std::string const sShot = m_oFolder.Path() + "/room.png";
    xSLauncherRunResult const oRun = RunLauncher(RoomArguments(sShot, {"--args", "-kmsku=Steam"}));
    ExpectCleanRun(oRun);
    EXPECT_NE(oRun.m_sOutput.find("xKmSku: edition Steam from the command line"), std::string::npos) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("Command line: -kmsku=Steam"), std::string::npos);
    xSLauncherRunResult const oPlain = RunLauncher(RoomArguments(sShot, {}));
    ExpectCleanRun(oPlain);
    EXPECT_EQ(oPlain.m_sOutput.find("from the command line"), std::string::npos);
}

// The halo at the lamp (the default lens layer, no occlusion test) and the
// checker decal left on the floor.
TEST_F(xLauncherRoomTest, TheLampsHaloAndTheFloorDecalAreDrawn)
{
    std::string const sShot = m_oFolder.Path() + "/room.png";
    xSLauncherRunResult const oRun = RunLauncher(RoomArguments(sShot, {}));
    ExpectCleanRun(oRun);
    xSRoomFrame const oFrame = ReadFrame(sShot);
    if (oFrame.m_vPixels.empty())
        return;
    // The glow is warm white at its centre and fades out within some 20 pixels
    // over the grey ceiling.
    EXPECT_GE(oFrame.At(320, 90, 0), 240);
    EXPECT_GE(oFrame.At(320, 90, 0) - oFrame.At(320, 90, 2), 3);
    EXPECT_GE(oFrame.Sum(320, 90), 2 * oFrame.Sum(280, 90));
    EXPECT_NEAR(oFrame.Sum(280, 90), oFrame.Sum(360, 90), 24);
    // The decal's row: grey and white cells where the floor is green around.
    int iGrey = 0, iLow = 255, iHigh = 0;
    for (uint32_t x = 140; x <= 208; ++x)
    {
        int const r = oFrame.At(x, 272, 0), g = oFrame.At(x, 272, 1), b = oFrame.At(x, 272, 2);
        if (std::abs(r - g) < 12 && std::abs(g - b) < 12 && r > 150)
            ++iGrey;
        iLow = std::min(iLow, r);
        iHigh = std::max(iHigh, r);
    }
    EXPECT_GE(iGrey, 60);
    EXPECT_GE(iHigh - iLow, 40) << "both checker cells";
    EXPECT_GT(oFrame.At(120, 272, 1), oFrame.At(120, 272, 0) + 30) << "green floor beside it";
}

// The dust under the lamp right of the probes' column, and left of it the
// sparks of the effect played at the start (half a second late): light specks
// in front of the back wall, where no surface of the room has all three
// channels bright, and none between the two.
TEST_F(xLauncherRoomTest, TheDustAndTheStartEffectsSparksAreDrawn)
{
    std::string const sShot = m_oFolder.Path() + "/room.png";
    // The boot's splashes come before the room, whose sparks begin half a
    // second in: frames enough for both however fast they go.
    std::vector<std::string> vArguments = RoomArguments(sShot, {});
    vArguments[5] = "150";
    xSLauncherRunResult const oRun = RunLauncher(vArguments);
    ExpectCleanRun(oRun);
    xSRoomFrame const oFrame = ReadFrame(sShot);
    if (oFrame.m_vPixels.empty())
        return;
    auto const fSpecks = [&](uint32_t x0, uint32_t x1) {
        int iSpecks = 0;
        for (uint32_t y = 165; y <= 235; ++y)
            for (uint32_t x = x0; x <= x1; ++x)
                if (std::min({oFrame.At(x, y, 0), oFrame.At(x, y, 1), oFrame.At(x, y, 2)}) >= 110)
                    ++iSpecks;
        return iSpecks;
    };
    EXPECT_GE(fSpecks(380, 450), 4) << "dust";
    EXPECT_GE(fSpecks(200, 262), 4) << "sparks";
    EXPECT_EQ(fSpecks(275, 365), 0) << "between";
}

namespace
{
// A capture of the sound stand-in: its format and its interleaved samples.
struct xSCapture
{
    uint16_t m_u16Channels = 0;
    uint32_t m_u32Rate = 0;
    std::vector<float> m_vSamples;
    double Seconds() const { return m_u16Channels && m_u32Rate ? double(m_vSamples.size()) / m_u16Channels / m_u32Rate : 0.0; }
};

// False when the file is no WAV with a data chunk inside it.
bool ReadCapture(std::string const& path, xSCapture& capture)
{
    std::ifstream oFile(path, std::ios::binary);
    std::string const sBytes((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    if (sBytes.size() <= 44 || sBytes.compare(0, 4, "RIFF") != 0)
        return false;
    // Walk the chunks to the samples.
    std::size_t uAt = 12;
    while (uAt + 8 <= sBytes.size())
    {
        uint32_t u32Size = 0;
        std::memcpy(&u32Size, sBytes.data() + uAt + 4, 4);
        if (sBytes.compare(uAt, 4, "fmt ") == 0)
        {
            std::memcpy(&capture.m_u16Channels, sBytes.data() + uAt + 10, 2);
            std::memcpy(&capture.m_u32Rate, sBytes.data() + uAt + 12, 4);
        }
        if (sBytes.compare(uAt, 4, "data") == 0)
        {
            if (uAt + 8 + u32Size > sBytes.size())
                return false;
            capture.m_vSamples.resize(u32Size / sizeof(float));
            std::memcpy(capture.m_vSamples.data(), sBytes.data() + uAt + 8, capture.m_vSamples.size() * sizeof(float));
            return true;
        }
        uAt += 8 + u32Size + (u32Size & 1u);
    }
    return false;
}

// The capture's mono sum through a second difference: the wind's band (1.5 to
// 6 kHz) stays, the hum's and the chords' (200 Hz and below) fall some
// thousand times below it.
std::vector<float> WindBand(xSCapture const& capture)
{
    std::size_t const uFrames = capture.m_vSamples.size() / 2;
    std::vector<float> vBand(uFrames, 0.0f);
    auto const fMono = [&](std::size_t i) { return 0.5f * (capture.m_vSamples[2 * i] + capture.m_vSamples[2 * i + 1]); };
    for (std::size_t i = 2; i < uFrames; ++i)
        vBand[i] = fMono(i) - 2.0f * fMono(i - 1) + fMono(i - 2);
    return vBand;
}

// The RMS of each whole block of the samples.
std::vector<double> BlockRms(std::vector<float> const& samples, std::size_t block)
{
    std::vector<double> vRms;
    for (std::size_t uAt = 0; uAt + block <= samples.size(); uAt += block)
    {
        double dSum = 0.0;
        for (std::size_t i = uAt; i < uAt + block; ++i)
            dSum += double(samples[i]) * samples[i];
        vRms.push_back(std::sqrt(dSum / double(block)));
    }
    return vRms;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The first index from "from" on whose value passes the test, or -1.
template <class F>
int FirstFrom(std::vector<double> const& values, int from, F&& test);

// The first 100 ms block that sounds: the room's start after the silent boot; -1 when none does.
int RoomStart(std::vector<double> const& rms)
{
    return FirstFrom(rms, 0, [](double value) { return value > 0.01; });
}

template <class F>
int FirstFrom(std::vector<double> const& values, int from, F&& test)
{
    for (int i = std::max(from, 0); i < int(values.size()); ++i)
        if (test(values[std::size_t(i)]))
            return i;
    return -1;
}
} // namespace


// The visual effect by the left wall, played on start on a looping line:
// its particles rise between the left wall's probe and the sparks, where the
// red wall has no bright blue.
TEST_F(xLauncherRoomTest, TheWallEffectsParticlesAreDrawn)
{
    std::string const sShot = m_oFolder.Path() + "/room.png";
    // On a fixed step: how far the particles have risen by the shot does not
    // hang on the machine's load.
    xSLauncherRunResult const oRun = RunLauncher(RoomArguments(sShot, {"--fixed-fps", "30"}));
    ExpectCleanRun(oRun);
    xSRoomFrame const oFrame = ReadFrame(sShot);
    if (oFrame.m_vPixels.empty())
        return;
    int iSpecks = 0;
    for (uint32_t y = 150; y <= 240; ++y)
        for (uint32_t x = 70; x <= 185; ++x)
            if (std::min({oFrame.At(x, y, 0), oFrame.At(x, y, 1), oFrame.At(x, y, 2)}) >= 110)
                ++iSpecks;
    EXPECT_GE(iSpecks, 4);
}

// The capture holds the whole run at 48 kHz stereo float, and sounds from its
// first second on: the room plays its hum, its music and its wind at the start.
// On a fixed step the capture holds the game's time: 60 frames are 2 s.
TEST_F(xLauncherRoomTest, TheRoomsRunCapturesItsSoundFromTheFirstSecond)
{
    std::string const sShot = m_oFolder.Path() + "/room.png";
    std::string const sWav = m_oFolder.Path() + "/run.wav";
    xSLauncherRunResult const oRun =
        RunLauncher(RoomArguments(sShot, {"--audio-capture", sWav, "--fixed-fps", "30"}));
    ExpectCleanRun(oRun);
    xSCapture oCapture;
    ASSERT_TRUE(ReadCapture(sWav, oCapture)) << "no capture: the audio module did not mix";
    EXPECT_EQ(oCapture.m_u16Channels, 2);
    EXPECT_EQ(oCapture.m_u32Rate, 48000u);
    // The module's step mixed every frame, and no more than one step each.
    EXPECT_GT(oCapture.Seconds(), 0.5);
    EXPECT_LE(oCapture.Seconds(), 60.0 / 30.0 + 0.5) << oRun.m_sOutput;
    std::vector<double> const vRms = BlockRms(oCapture.m_vSamples, 2 * 4800);
    ASSERT_GE(vRms.size(), 5u);
    // The boot's splashes are silent; the room sounds from its first frame on.
    int const iRoom = RoomStart(vRms);
    ASSERT_GE(iRoom, 0) << "the room never sounded";
    EXPECT_LE(iRoom, 15) << "the room within a second and a half";
    for (std::size_t i = std::size_t(iRoom); i < std::min<std::size_t>(vRms.size(), std::size_t(iRoom) + 10); ++i)
        EXPECT_GT(vRms[i], 0.01) << "silent at " << double(i) / 10.0 << " s";
}

// About 14 s of the room, sent home at 12 s and back at 13 s. In the wind's
// band of the capture: the wind at a steady level; the mix that its timer
// applies at 5 s brings it to 0.2 of that in 0.8 s (down at 1 per second);
// unapplied 5 s later it climbs back at 0.5 per second. The menu's click at
// the effect timer's end and the effect's own click half a second later stand
// out of the wind. While the activity is paused every sound is silent, the
// plain sounds with the events, and all come back on its return.
TEST_F(xLauncherRoomTest, TheRoomsMixQuietensTheWindForFiveSecondsAndAPauseSilencesEverySound)
{
    std::string const sShot = m_oFolder.Path() + "/room.png";
    std::string const sWav = m_oFolder.Path() + "/run.wav";
    std::string const sScript = m_oFolder.Path() + "/away.txt";
    // A second later than the room's own times: the boot comes first.
    std::ofstream(sScript) << "13000 home\n14000 return\n15500 quit\n";
    std::vector<std::string> vArguments = ScriptedRoomArguments(sShot, sScript);
    vArguments.insert(vArguments.end(), {"--audio-capture", sWav});
    xSLauncherRunResult const oRun = RunLauncher(vArguments);
    ExpectCleanRun(oRun);
    xSCapture oCapture;
    ASSERT_TRUE(ReadCapture(sWav, oCapture));
    ASSERT_EQ(oCapture.m_u16Channels, 2);
    ASSERT_GT(oCapture.Seconds(), 14.0) << "the run and its pause";
    // Timed from the room's first sound, to the sample: the boot before it is silent.
    std::size_t uRoom = 0;
    while (uRoom < oCapture.m_vSamples.size() / 2 && std::fabs(oCapture.m_vSamples[2 * uRoom]) < 1e-4f &&
           std::fabs(oCapture.m_vSamples[2 * uRoom + 1]) < 1e-4f)
        ++uRoom;
    ASSERT_LE(uRoom, std::size_t(48000 * 3 / 2)) << "the room within a second and a half";
    std::vector<float> const vWholeBand = WindBand(oCapture);
    std::vector<float> const vBand(vWholeBand.begin() + std::ptrdiff_t(std::min(uRoom, vWholeBand.size())),
                                   vWholeBand.end());

    // 100 ms windows; the wind's level from 1 to 4.5 s.
    double const c_dWindow = 0.1;
    std::vector<double> const vWind = BlockRms(vBand, 4800);
    int const iRoom = 0;
    ASSERT_GT(vWind.size(), std::size_t(iRoom) + 45);
    double const dLevel = Median(std::vector<double>(vWind.begin() + iRoom + 10, vWind.begin() + iRoom + 45));
    ASSERT_GT(dLevel, 0.01) << "the wind sounds";
    auto const fBelow = [&](double fraction) { return [=](double rms) { return rms < fraction * dLevel; }; };
    auto const fAbove = [&](double fraction) { return [=](double rms) { return rms > fraction * dLevel; }; };
    int const iFall = FirstFrom(vWind, iRoom + 30, fBelow(0.9));
    ASSERT_GE(iFall, 0) << "the mix never applied";
    EXPECT_NEAR((iFall - iRoom) * c_dWindow, 5.0, 0.6) << "the timer applies the mix 5 s after the start";
    int const iFallHalf = FirstFrom(vWind, iFall, fBelow(0.6));
    int const iLow = FirstFrom(vWind, iFall, fBelow(0.22));
    ASSERT_GE(iLow, 0);
    EXPECT_LE((iLow - iFall) * c_dWindow, 0.8 + 0.15) << "0.2 within 0.8 s";
    EXPECT_NEAR((iFallHalf - iFall) * c_dWindow, 0.3, 0.15) << "down at 1 per second";
    // Held at 0.2 until the second timer, short of the two windows of the
    // climb to 0.3 (0.2 s at 0.5 per second, wherever the windows fall).
    int const iRise = FirstFrom(vWind, iLow + 1, fAbove(0.3));
    ASSERT_GE(iRise, 0) << "the mix was never unapplied";
    for (int i = iLow + 1; i + 2 < iRise; ++i)
        EXPECT_NEAR(vWind[std::size_t(i)] / dLevel, 0.2, 0.04) << "held at " << i * c_dWindow << " s";
    EXPECT_NEAR((iRise - iFall) * c_dWindow, 5.0, 0.3) << "unapplied 5 s after";
    // From 0.3 to 0.7 of the level at 0.5 per second: 0.8 s; the level again after 1.6 s.
    int const iRiseMost = FirstFrom(vWind, iRise, fAbove(0.7));
    int const iBack = FirstFrom(vWind, iRise, fAbove(0.95));
    ASSERT_GE(iRiseMost, 0);
    ASSERT_GE(iBack, 0);
    EXPECT_NEAR((iRiseMost - iRise) * c_dWindow, 0.8, 0.2) << "up at 0.5 per second";
    // 0.95 of it 1.3 s after 0.3 on the ramp, to a window either way; the
    // band's windows sit a few percent around the ramp, which moves the
    // crossing by a window more.
    EXPECT_NEAR((iBack - iRise) * c_dWindow, 1.4, 0.35);

    // The pause: the wind band silent for most of a second after the rise,
    // and the whole mix with it (the hum and the chords too); on the return
    // they sound again.
    int const iPause = FirstFrom(vWind, iBack, fBelow(0.05));
    ASSERT_GE(iPause, 0) << "the events sounded on while paused";
    int const iResume = FirstFrom(vWind, iPause, fAbove(0.5));
    ASSERT_GE(iResume, 0) << "the events did not come back";
    EXPECT_NEAR((iResume - iPause) * c_dWindow, 1.0, 0.3);
    std::vector<double> const vAll = BlockRms(
        std::vector<float>(oCapture.m_vSamples.begin() + std::ptrdiff_t(2 * uRoom), oCapture.m_vSamples.end()), 2 * 4800);
    for (int i = iPause + 1; i + 1 < iResume; ++i)
        EXPECT_LT(vAll[std::size_t(i)], 1e-6) << "a sound played on while paused, at " << i * c_dWindow << " s";
    for (int i = iResume + 1; i < iResume + 5 && i < int(vWind.size()); ++i)
    {
        EXPECT_GT(vWind[std::size_t(i)], 0.9 * dLevel) << "the wind back at its level";
        EXPECT_GT(vAll[std::size_t(i)], 0.01) << "the plain sounds back";
    }

    // The two clicks in the first two seconds: onsets of 2 ms blocks standing
    // well out of the wind, the second half a second (and at most a frame or
    // two) after the first.
    std::size_t const uFrom = std::size_t(iRoom) * 4800;
    ASSERT_GE(vBand.size(), uFrom + 2 * 48000);
    std::vector<double> const vFine =
        BlockRms(std::vector<float>(vBand.begin() + std::ptrdiff_t(uFrom), vBand.begin() + std::ptrdiff_t(uFrom) + 2 * 48000), 96);
    std::vector<double> vOnsets;
    for (int i = 1; i < int(vFine.size()); ++i)
        if (vFine[std::size_t(i)] > 2.5 * dLevel && vFine[std::size_t(i) - 1] <= 2.5 * dLevel &&
            (vOnsets.empty() || i * 0.002 - vOnsets.back() > 0.1))
            vOnsets.push_back(i * 0.002);
    ASSERT_EQ(vOnsets.size(), 2u) << "the menu's click and the effect's";
    EXPECT_GE(vOnsets[1] - vOnsets[0], 0.5 - 0.01);
    EXPECT_LE(vOnsets[1] - vOnsets[0], 0.5 + 0.045);
}

// The amplitude of one frequency in each whole block of the capture's mono
// sum, through a Hann window: the chords (at most 200 Hz) and the wind (from
// 1.5 kHz) stay far below a tone between them.
std::vector<double> ToneLevel(xSCapture const& capture, double frequency, std::size_t block)
{
    std::size_t const uFrames = capture.m_vSamples.size() / 2;
    double const dStep = 2.0 * std::acos(-1.0) * frequency / capture.m_u32Rate;
    std::vector<double> vLevel;
    for (std::size_t uAt = 0; uAt + block <= uFrames; uAt += block)
    {
        double dRe = 0.0, dIm = 0.0;
        for (std::size_t k = 0; k < block; ++k)
        {
            std::size_t const i = uAt + k;
            double const dWindow = 0.5 - 0.5 * std::cos(2.0 * std::acos(-1.0) * double(k) / double(block));
            double const dMono = 0.5 * (double(capture.m_vSamples[2 * i]) + capture.m_vSamples[2 * i + 1]);
            dRe += dWindow * dMono * std::cos(dStep * double(i));
            dIm += dWindow * dMono * std::sin(dStep * double(i));
        }
        // The Hann window's mean is a half: a sine of amplitude A gives A.
        vLevel.push_back(4.0 * std::hypot(dRe, dIm) / double(block));
    }
    return vLevel;
}

// About 4.5 s of the room. The wall effect's line loops every second and its
// sound sub-effect is entered with each loop: its tone burst starts in the
// first seconds, again about once a second, and is silent between.
TEST_F(xLauncherRoomTest, TheWallEffectsSoundStartsAgainWithEachLoopOfItsLine)
{
    std::string const sShot = m_oFolder.Path() + "/room.png";
    std::string const sWav = m_oFolder.Path() + "/run.wav";
    std::string const sScript = m_oFolder.Path() + "/quit.txt";
    std::ofstream(sScript) << "4500 quit\n";
    std::vector<std::string> vArguments = ScriptedRoomArguments(sShot, sScript);
    // The loops and the capture on the game's time, however fast it draws.
    vArguments.insert(vArguments.end(), {"--audio-capture", sWav, "--fixed-fps", "30"});
    xSLauncherRunResult const oRun = RunLauncher(vArguments);
    ExpectCleanRun(oRun);
    xSCapture oCapture;
    ASSERT_TRUE(ReadCapture(sWav, oCapture));
    ASSERT_EQ(oCapture.m_u16Channels, 2);
    ASSERT_GT(oCapture.Seconds(), 3.5);

    // 10 ms blocks: whole periods of the tone.
    double const c_dBlock = 0.01;
    std::vector<double> const vTone = ToneLevel(oCapture, xDemoData::c_dDemoVfxToneHz, 480);
    double const dPeak = *std::max_element(vTone.begin(), vTone.end());
    ASSERT_GT(dPeak, 0.02) << "the effect's tone never sounded";
    // The burst's level, before any volume and spread over two channels.
    EXPECT_LE(dPeak, xDemoData::c_dDemoVfxToneAmplitude);
    // An onset: the level rising through half the peak, a burst's length or
    // more after the last.
    std::vector<double> vOnsets;
    for (int i = 1; i < int(vTone.size()); ++i)
        if (vTone[std::size_t(i)] > 0.5 * dPeak && vTone[std::size_t(i) - 1] <= 0.5 * dPeak &&
            (vOnsets.empty() || i * c_dBlock - vOnsets.back() > 0.3))
            vOnsets.push_back(i * c_dBlock);
    ASSERT_GE(vOnsets.size(), 3u) << "the burst did not start again with the line's loops";
    EXPECT_LE(vOnsets[0], 2.0) << "the effect plays on start";
    // Between two bursts, nothing of the tone.
    for (std::size_t o = 0; o < vOnsets.size(); ++o)
    {
        if (o > 0)
        {
            EXPECT_NEAR(vOnsets[o] - vOnsets[o - 1], 1.0, 0.1) << "loop " << o;
        }
        std::size_t const uQuiet = std::size_t(std::lround((vOnsets[o] + 0.5) / c_dBlock));
        if (uQuiet < vTone.size())
        {
            EXPECT_LT(vTone[uQuiet], 0.1 * dPeak) << "the tone still sounds half a second after onset " << o;
        }
    }
    // Over the run the line loops as often as the time allows: no loop missed.
    double const dSpan = vOnsets.back() - vOnsets.front();
    EXPECT_NEAR(dSpan / double(vOnsets.size() - 1), 1.0, 0.05);
}

TEST_F(xLauncherRoomTest, AWindowTakenAwayAndGivenBackEndsOnTheSameRoom)
{
    std::string const sPlain = m_oFolder.Path() + "/plain.png";
    ExpectCleanRun(RunLauncher(RoomArguments(sPlain, {})));
    std::string const sScript = m_oFolder.Path() + "/loss.txt";
    std::ofstream(sScript) << "100 window-lost\n300 window-new\n";
    std::string const sLoss = m_oFolder.Path() + "/loss.png";
    xSLauncherRunResult const oLoss = RunLauncher(RoomArguments(sLoss, {"--script", sScript}));
    ExpectCleanRun(oLoss);
    // The window came back with a new GL context.
    std::string const& sLog = oLoss.m_sOutput;
    EXPECT_NE(sLog.find("APP_CMD_INIT_WINDOW", sLog.find("APP_CMD_INIT_WINDOW") + 1), std::string::npos) << sLog;
    xSRoomFrame const oPlain = ReadFrame(sPlain);
    xSRoomFrame const oAfter = ReadFrame(sLoss);
    ExpectRoom(oAfter);
    if (oPlain.m_vPixels.empty() || oAfter.m_vPixels.empty())
        return;
    for (xSRoomProbe const& rProbe : c_aRoomProbes)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(oAfter.At(rProbe.m_u32X, rProbe.m_u32Y, c), oPlain.At(rProbe.m_u32X, rProbe.m_u32Y, c), 2)
                << rProbe.m_szSurface << " channel " << c;
}

namespace
{
// Each file of the folder's tree with its inode and change time: a file
// written again is a new inode (the writer renames a temporary over it).
std::vector<std::string> FileStamps(std::string const& folder)
{
    std::vector<std::string> vStamps;
    std::error_code oError;
    for (auto const& rEntry : std::filesystem::recursive_directory_iterator(folder, oError))
    {
        struct stat oStat;
        if (rEntry.is_regular_file() && stat(rEntry.path().c_str(), &oStat) == 0)
            vStamps.push_back(rEntry.path().string() + " " + std::to_string(oStat.st_ino) + " " +
                              std::to_string(oStat.st_mtim.tv_sec) + "." + std::to_string(oStat.st_mtim.tv_nsec));
    }
    std::sort(vStamps.begin(), vStamps.end());
    return vStamps;
}
} // namespace

TEST_F(xLauncherRoomTest, WithTheLocalBinaryCacheASecondRunCompilesNoShader)
{
    std::vector<std::string> const vData = BundledDataWithBinaryCache();
    std::string const sFirst = m_oFolder.Path() + "/first.png";
    ExpectCleanRun(RunLauncher(RoomArguments(sFirst, vData)));
    std::string const sCache = m_oFolder.Path() + "/data/internal";
    std::vector<std::string> const vCached = FileStamps(sCache);
    ASSERT_FALSE(vCached.empty()) << "the first run cached no program";

    // Every program comes from the cache: no file is written again or added.
    std::string const sSecond = m_oFolder.Path() + "/second.png";
    ExpectCleanRun(RunLauncher(RoomArguments(sSecond, vData)));
    EXPECT_EQ(FileStamps(sCache), vCached);
    ExpectRoom(ReadFrame(sSecond));
}

// Under a file-size limit the cache's writes fail with the reason and the
// game goes on, where the limit's signal used to end it.
TEST_F(xLauncherRoomTest, AFileSizeLimitFailsTheCacheWritesAndTheGameGoesOn)
{
    std::vector<std::string> vArguments = {"-c", "ulimit -f 1; exec \"$0\" \"$@\"", X_LAUNCHER_PATH,
                                           "--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/data",
                                           "--frames", "60", "--size", "320x200"};
    std::vector<std::string> const vData = BundledDataWithBinaryCache();
    vArguments.insert(vArguments.end(), vData.begin(), vData.end());
    // Straight into the room, whose programs are compiled and cached: the
    // boot's frames alone may draw with none.
    xSLauncherRunResult const oRun = xRunLauncher("/bin/sh", Cooking(vArguments));
    EXPECT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find(": File too large\n"), std::string::npos) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("kestrelmoor: frames shown: 60"), std::string::npos) << oRun.m_sOutput;
}

// Damaged data runs, and each names what is wrong: settings that turn the
// cooked data off leave the room's textures and meshes without an archive,
// an image zipped without folder entries lacks its resource folder, and a
// cut event project and a damaged looping sound leave their defaults.
TEST_F(xLauncherRoomTest, DamagedDataRunsNameWhatIsWrong)
{
    struct xSCase
    {
        char const* m_szCase;
        std::function<std::vector<std::string>()> m_fData;
        std::vector<std::string> m_vLines;
    };
    xSCase const aCases[] = {
        {"cooked data off",
         [this] {
             return BundledDataWithSettings({{"LoadCooking=1", "LoadCooking=0"}, {"UseRscCache=1", "UseRscCache=0"}});
         },
         {"[Textures/Room/Checker.png] (xCTexture) holds its class's default content: no archive \"Textures\" is loaded",
          "[Meshes/Room/Box.xgeo] (xCGeometry) holds its class's default content: no archive \"Meshes\" is loaded"}},
        {"zip without folder entries",
         [this] { return xZipBundledImage(m_oFolder.Path(), false, ""); },
         {"the folder /ZZ/KMoorResources/ is missing from the archive: it holds files under it but no entry for the "
          "folder"}},
        {"cut sound data",
         [this] {
             std::string const sRoot = CopyBundledImage();
             std::filesystem::resize_file(sRoot + "/Sounds/Demo.fev", 150);
             std::filesystem::resize_file(sRoot + "/_Cooking/Sounds/hum~L.wav.Sound.gen", 30);
             return CopiedImage();
         },
         {"_Cooking/Sounds/hum~L.wav.Sound.gen\" could not be made: The sound's format is not supported or its data "
          "is damaged.",
          "Sounds:hum~L.wav holds its class's default content", "Sounds:Demo.fev holds its class's default content"}},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szCase);
        std::filesystem::remove_all(m_oFolder.Path() + "/data");
        std::filesystem::remove_all(m_oFolder.Path() + "/obb");
        // A cooking run, whose boot reaches the room within the frames.
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/data",
                                               "--frames", "90", "--size", "320x200", "--args", "-kmcook -kmsave=Room.xb"};
        std::vector<std::string> const vData = rCase.m_fData();
        vArguments.insert(vArguments.end(), vData.begin(), vData.end());
        xSLauncherRunResult const oRun = RunLauncher(vArguments);
        EXPECT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        for (std::string const& rLine : rCase.m_vLines)
            EXPECT_NE(oRun.m_sOutput.find(rLine + "\n"), std::string::npos) << rLine << "\n" << oRun.m_sOutput;
    }
}

// The launcher's closing line of its peak resident memory, in KiB; 0 when missing.
long PeakMemoryKiB(std::string const& output)
{
    std::string const sKey = "kestrelmoor: peak memory: ";
    std::string::size_type const uAt = output.rfind(sKey);
    return uAt == std::string::npos ? 0 : std::atol(output.c_str() + uAt + sKey.size());
}

// Damaged data that once grew the game without bound stays within 64 MiB of
// the pristine run's peak. The sanitizer tree reserves far more address space
// than any limit would allow, so the peak resident memory is compared.
TEST_F(xLauncherRoomTest, DamagedDataStaysWithin64MiBOfThePristinePeak)
{
    long iPristine = 0;
    for (xSDamagedDataCase const& rCase : xDamagedDataCases())
    {
        SCOPED_TRACE(rCase.m_szName);
        std::string const sFolder = m_oFolder.Path() + "/damaged";
        std::filesystem::remove_all(sFolder);
        std::filesystem::create_directory(sFolder);
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", sFolder + "/data",
                                               "--frames", "10", "--size", "320x200"};
        std::vector<std::string> const vData = rCase.m_pfMake(sFolder);
        vArguments.insert(vArguments.end(), vData.begin(), vData.end());
        xSLauncherRunResult const oRun = RunLauncher(vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        long const iPeak = PeakMemoryKiB(oRun.m_sOutput);
        ASSERT_GT(iPeak, 0) << oRun.m_sOutput;
        if (iPristine == 0)
            iPristine = iPeak;
        EXPECT_LE(iPeak, iPristine + (64l << 10)) << iPristine << " KiB pristine";
    }
    std::filesystem::remove_all(m_oFolder.Path() + "/damaged");
}

// The UI test game on the bundled data: a message box "Kestrel Moor" over a
// plain window whose child reaches past it, drawn with the generated skin.
TEST_F(xLauncherRoomTest, AMessageBoxShowsOverAClippedWindowWithTheSkinsColours)
{
    std::string const sShot = m_oFolder.Path() + "/ui.png";
    xSLauncherRunResult const oRun =
        RunLauncher({"--library", X_UI_TEST_GAME_PATH, "--data", m_oFolder.Path() + "/data", "--frames", "60", "--size",
                     "640x360", "--screenshot", sShot});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_TRUE(oRun.m_sOutput.rfind("E/", 0) != 0 && oRun.m_sOutput.find("\nE/") == std::string::npos) << oRun.m_sOutput;
    int iBoxX = 0, iBoxY = 0, iBoxW = 0, iBoxH = 0, iLabelX = 0, iLabelY = 0, iLabelW = 0, iLabelH = 0;
    std::string::size_type const uBox = oRun.m_sOutput.find("xUiTestGame: box ");
    ASSERT_NE(uBox, std::string::npos) << oRun.m_sOutput;
    ASSERT_EQ(std::sscanf(oRun.m_sOutput.c_str() + uBox, "xUiTestGame: box %d %d %d %d label %d %d %d %d", &iBoxX, &iBoxY,
                          &iBoxW, &iBoxH, &iLabelX, &iLabelY, &iLabelW, &iLabelH),
              8);
    EXPECT_EQ(iBoxX, (640 - iBoxW) / 2) << "centred";
    EXPECT_EQ(iBoxY, (360 - iBoxH) / 2);
    xSRoomFrame const oFrame = ReadFrame(sShot);
    ASSERT_FALSE(oFrame.m_vPixels.empty());
    struct xSProbe
    {
        int m_iX, m_iY;
        char const* m_szWhat;
        int m_aiRgb[3];
    };
    // Frame 0 of the skin: red corners, blue edges, a yellow middle.
    xSProbe const aProbes[] = {
        {iBoxX + 2, iBoxY + 2, "box corner", {255, 0, 0}},
        {iBoxX + iBoxW / 2, iBoxY + 2, "box top edge", {0, 0, 255}},
        {iBoxX + 2, iBoxY + iBoxH / 2, "box left edge", {0, 0, 255}},
        {iBoxX + 8, iLabelY + iLabelH / 2, "box middle beside the label", {255, 255, 0}},
        {42, 42, "plain window corner", {255, 0, 0}},
        {100, 100, "plain window middle", {255, 255, 0}},
        // The child reaches past the window's right edge (240) to 315; the
        // window's client area, 200 wide from x 45, cuts it at 245.
        {243, 125, "child, inside the cut", {255, 255, 0}},
        {250, 125, "child, past the cut", {0, 0, 0}},
        {300, 125, "child, past the cut", {0, 0, 0}},
    };
    for (xSProbe const& rProbe : aProbes)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(oFrame.At(uint32_t(rProbe.m_iX), uint32_t(rProbe.m_iY), c), rProbe.m_aiRgb[c], 8)
                << rProbe.m_szWhat << " channel " << c;
    // Text pixels: the label's black ink on the box's yellow middle.
    unsigned uInk = 0;
    for (int y = iLabelY; y < iLabelY + iLabelH; ++y)
        for (int x = iLabelX; x < iLabelX + iLabelW; ++x)
            uInk += oFrame.Sum(uint32_t(x), uint32_t(y)) < 100 ? 1u : 0u;
    EXPECT_GT(uInk, 40u) << "the label's text is drawn";
    EXPECT_LT(uInk, unsigned(iLabelW * iLabelH)) << "over the box's middle";
}

// Pointer and pad from a script, on the UI test game's right-hand widgets: "Ok"
// takes the message box off the modal stack, a
// tapped button stays hovered (the skin's row 129) with its tooltip at the
// pointer + (20, 20), a button never touched rests (row 172), a tapped check
// box shows its checked cell, the right arrow moves the pad's highlight.
TEST_F(xLauncherRoomTest, ScriptedPointerAndPadDriveTheWidgets)
{
    std::string const sScript = m_oFolder.Path() + "/pointer.txt";
    // "Ok" of the message box at (284, 188), 72 × 12, first: the pad's focus
    // waits for the box to go. Then the check box's picture at (440, 120), 45
    // square, the right arrow and the button "Hover" at (440, 40), 120 × 30.
    std::ofstream(sScript) << "100 tap 320 194\n400 tap 462 142\n700 key Right\n1000 tap 500 55\n1600 quit\n";
    std::string const sShot = m_oFolder.Path() + "/pointer.png";
    // Sixty frames a second of game time, as the display's: the same frames however slowly the machine draws.
    xSLauncherRunResult const oRun =
        RunLauncher({"--library", X_UI_TEST_GAME_PATH, "--data", m_oFolder.Path() + "/data", "--size", "640x360",
                     "--script", sScript, "--screenshot", sShot, "--fixed-fps", "60"});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    // No modal box is left at frame 30.
    EXPECT_NE(oRun.m_sOutput.find("widgets ok 0 0 0 0 hover 440 40 120 30 rest 440 80 120 30 check 440 120 45 45 "
                                  "pad0 445 175 40 40 pad1 505 175 40 40"),
              std::string::npos)
        << oRun.m_sOutput;
    xSRoomFrame const oFrame = ReadFrame(sShot);
    ASSERT_FALSE(oFrame.m_vPixels.empty());
    struct xSProbe
    {
        uint32_t m_uX, m_uY;
        char const* m_szWhat;
        int m_aiRgb[3];
    };
    xSProbe const aProbes[] = {
        {452, 55, "hovered button, row 129's middle", {0, 128, 0}},
        {452, 95, "resting button, row 172's middle", {255, 255, 255}},
        {462, 142, "checked cell (25, 301)", {192, 64, 192}},
        {465, 195, "first picture button, no longer highlighted", {0, 0, 255}},
        {525, 195, "second picture button, highlighted", {255, 0, 0}},
        {520, 75, "tooltip's corner at the pointer + (20, 20)", {255, 0, 0}},
        {510, 75, "nothing left of the tooltip", {0, 0, 0}},
        {320, 175, "no message box after its \"Ok\"", {0, 0, 0}},
    };
    for (xSProbe const& rProbe : aProbes)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(oFrame.At(rProbe.m_uX, rProbe.m_uY, c), rProbe.m_aiRgb[c], 8)
                << rProbe.m_szWhat << " channel " << c;
}

// The UI test game's layout level, loaded into a description window over the
// whole screen: its root at (0, 0.55) sized 0.3125 × 0.2 of 640 × 360 is
// (0, 198, 200, 72), a quarter of it each part. After "Ok" of the message
// box, a tap on the check box shows its checked part.
TEST_F(xLauncherRoomTest, ALayoutLevelShowsItsPartsWhereItsFractionsPutThem)
{
    std::string const sScript = m_oFolder.Path() + "/menu.txt";
    std::ofstream(sScript) << "100 tap 320 194\n400 tap 50 252\n900 quit\n";
    std::string const sShot = m_oFolder.Path() + "/menu.png";
    // Sixty frames a second of game time, as the display's: the same frames however slowly the machine draws.
    xSLauncherRunResult const oRun =
        RunLauncher({"--library", X_UI_TEST_GAME_PATH, "--data", m_oFolder.Path() + "/data", "--size", "640x360",
                     "--script", sScript, "--screenshot", sShot, "--fixed-fps", "60"});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_TRUE(oRun.m_sOutput.rfind("E/", 0) != 0 && oRun.m_sOutput.find("\nE/") == std::string::npos) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("menu ok 100 198 100 36 box 0 234 100 36 title 100 234 100 36"), std::string::npos)
        << oRun.m_sOutput;
    xSRoomFrame const oFrame = ReadFrame(sShot);
    ASSERT_FALSE(oFrame.m_vPixels.empty());
    struct xSProbe
    {
        uint32_t m_uX, m_uY;
        char const* m_szWhat;
        int m_aiRgb[3];
    };
    xSProbe const aProbes[] = {
        {104, 202, "the button's picture, tinted green", {0, 255, 0}},
        {195, 230, "the button's picture, its far corner", {0, 255, 0}},
        {203, 216, "right of the layout", {0, 0, 0}},
        {10, 240, "the check box after the tap: its checked part", {255, 0, 255}},
        {95, 266, "the checked part, its far corner", {255, 0, 255}},
        {50, 275, "below the layout", {0, 0, 0}},
    };
    for (xSProbe const& rProbe : aProbes)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(oFrame.At(rProbe.m_uX, rProbe.m_uY, c), rProbe.m_aiRgb[c], 8)
                << rProbe.m_szWhat << " channel " << c;
    // The label's white text inside its quarter, on black.
    unsigned uInk = 0;
    for (uint32_t y = 234; y < 270; ++y)
        for (uint32_t x = 100; x < 200; ++x)
            uInk += oFrame.Sum(x, y) > 300 ? 1u : 0u;
    EXPECT_GT(uInk, 20u) << "the label's text is drawn";
    EXPECT_LT(uInk, 100u * 36u / 2u) << "text, not a filled block";
}

// After "Ok" of the message box (drawn over everything while it is up), the
// key P pushes a picture pop-up held half-way through its fade-in: the
// white picture, square and centred over opaque black, at half brightness.
TEST_F(xLauncherRoomTest, APicturePopUpHalfWayThroughItsFadeInShowsHalfBright)
{
    std::string const sScript = m_oFolder.Path() + "/pop.txt";
    std::ofstream(sScript) << "100 tap 320 194\n300 key P\n1500 quit\n";
    std::string const sShot = m_oFolder.Path() + "/pop.png";
    // The tap, the key and the fade held on the game's frames.
    xSLauncherRunResult const oRun =
        RunLauncher({"--library", X_UI_TEST_GAME_PATH, "--data", m_oFolder.Path() + "/data", "--size", "640x360",
                     "--script", sScript, "--screenshot", sShot, "--fixed-fps", "60"});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    xSRoomFrame const oFrame = ReadFrame(sShot);
    ASSERT_FALSE(oFrame.m_vPixels.empty());
    struct xSProbe
    {
        uint32_t m_uX, m_uY;
        char const* m_szWhat;
        int m_iLevel;
    };
    // The square of the screen's height, from x 140 to 500.
    xSProbe const aProbes[] = {
        {320, 180, "the picture's middle", 128},
        {150, 20, "the picture's top left", 128},
        {490, 340, "the picture's bottom right", 128},
        {100, 180, "left of the picture: the black background over the widgets", 0},
        {540, 55, "right of it, over the button \"Hover\"", 0},
    };
    for (xSProbe const& rProbe : aProbes)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(oFrame.At(rProbe.m_uX, rProbe.m_uY, c), rProbe.m_iLevel, 20)
                << rProbe.m_szWhat << " channel " << c;
}

// The same run's layout built in code: the bar gauge at 0.5, red over blue,
// its fill ending half-way along it.
TEST_F(xLauncherRoomTest, ALayoutGaugeFillsHalfItsWidth)
{
    std::string const sShot = m_oFolder.Path() + "/layout.png";
    xSLauncherRunResult const oRun =
        RunLauncher({"--library", X_UI_TEST_GAME_PATH, "--data", m_oFolder.Path() + "/data", "--frames", "60", "--size",
                     "640x360", "--screenshot", sShot});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_TRUE(oRun.m_sOutput.rfind("E/", 0) != 0 && oRun.m_sOutput.find("\nE/") == std::string::npos) << oRun.m_sOutput;
    int iX = 0, iY = 0, iW = 0, iH = 0;
    std::string::size_type const uAt = oRun.m_sOutput.find("xUiTestGame: gauge ");
    ASSERT_NE(uAt, std::string::npos) << oRun.m_sOutput;
    ASSERT_EQ(std::sscanf(oRun.m_sOutput.c_str() + uAt, "xUiTestGame: gauge %d %d %d %d", &iX, &iY, &iW, &iH), 4);
    // 0.3 of 640 from x 192, 0.1 of 360 from y 288.
    EXPECT_EQ(iX, 192);
    EXPECT_EQ(iY, 288);
    EXPECT_EQ(iW, 192);
    EXPECT_EQ(iH, 36);
    xSRoomFrame const oFrame = ReadFrame(sShot);
    ASSERT_FALSE(oFrame.m_vPixels.empty());
    uint32_t const uRow = uint32_t(iY + iH / 2);
    // The last lit column of the primary fill: the last red one along the row.
    int iLastRed = -1;
    for (int x = iX; x < iX + iW; ++x)
        if (oFrame.At(uint32_t(x), uRow, 0) > 200 && oFrame.At(uint32_t(x), uRow, 2) < 60)
            iLastRed = x;
    EXPECT_NEAR(iLastRed, iX + iW / 2 - 1, 1);
    int const aiLeft[3] = {255, 0, 0}, aiRight[3] = {0, 0, 255};
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(oFrame.At(uint32_t(iX + iW / 2 - 4), uRow, c), aiLeft[c], 8) << "fill, channel " << c;
        EXPECT_NEAR(oFrame.At(uint32_t(iX + iW / 2 + 4), uRow, c), aiRight[c], 8) << "back, channel " << c;
    }
}

namespace
{
// The open files at the end of a run and before its game was loaded.
bool ReadOpenFiles(std::string const& log, unsigned& end, unsigned& before)
{
    std::string::size_type const uAt = log.find("kestrelmoor: open files: ");
    return uAt != std::string::npos &&
           std::sscanf(log.c_str() + uAt, "kestrelmoor: open files: %u (%u before", &end, &before) == 2;
}
} // namespace

// Twenty of each life cycle a player puts the game through, on the bundled
// room under the sanitizers: the run ends cleanly, leaks nothing (memory or
// files) and the room is still shown at the end.
TEST_F(xLauncherRoomTest, TwentyCyclesOfEachLifeCycleEndCleanlyOnTheRoom)
{
    struct xSCycle
    {
        char const* m_szName;
        std::vector<char const*> m_vEvents;
        bool m_bConfigChanges;
    };
    xSCycle const aCycles[] = {
        {"home", {"home", "return"}, false},
        {"rotation made again", {"rotate"}, false},
        {"rotation handled", {"rotate"}, true},
        {"focus loss", {"focus-lost", "focus-gained"}, false},
        {"window loss", {"window-lost", "window-new"}, false},
    };
    for (xSCycle const& rCycle : aCycles)
    {
        SCOPED_TRACE(rCycle.m_szName);
        std::string const sScript = m_oFolder.Path() + "/cycles.txt";
        std::ofstream oScript(sScript);
        unsigned uAt = 100;
        // An even number of rotations ends in the first orientation.
        for (int i = 0; i < 20; ++i)
            for (char const* szEvent : rCycle.m_vEvents)
            {
                oScript << uAt << ' ' << szEvent << '\n';
                uAt += 150;
            }
        // The last cycle boots the game again: its splashes come before the room.
        oScript << uAt + 1500 << " quit\n";
        oScript.close();
        std::string const sShot = m_oFolder.Path() + "/cycles.png";
        std::vector<std::string> vArguments = ScriptedRoomArguments(sShot, sScript);
        // On a fixed step the events fall between the same frames however slowly the machine draws.
        vArguments.insert(vArguments.end(), {"--fixed-fps", "30"});
        if (rCycle.m_bConfigChanges)
            vArguments.push_back("--config-changes");
        xSLauncherRunResult const oRun = RunLauncher(vArguments);
        ExpectCleanRun(oRun);
        std::string const& sLog = oRun.m_sOutput;
        EXPECT_EQ(sLog.find("refused"), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("AddressSanitizer"), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("LeakSanitizer"), std::string::npos) << sLog;
        unsigned uEnd = 0, uBefore = 0;
        ASSERT_TRUE(ReadOpenFiles(sLog, uEnd, uBefore)) << sLog;
        EXPECT_LE(uEnd, uBefore) << sLog;
        // None named either: the input queue a re-creation renews is the system's, gone with the activity.
        EXPECT_EQ(sLog.find("kestrelmoor: left open:"), std::string::npos) << sLog;
        ExpectRoom(ReadFrame(sShot));
    }
}

// A rotation the game handles itself: the next frames fill the turned window
// (a picture kept at the old size would leave the top of it black).
TEST_F(xLauncherRoomTest, AfterAHandledRotationTheFrameFillsTheNewWindow)
{
    std::string const sScript = m_oFolder.Path() + "/rotate.txt";
    std::ofstream(sScript) << "100 rotate\n1500 quit\n";
    std::string const sShot = m_oFolder.Path() + "/turned.png";
    std::vector<std::string> vArguments = ScriptedRoomArguments(sShot, sScript);
    // Game time on a fixed step: the rotation and the quit come at the same frames on a slow machine.
    vArguments.insert(vArguments.end(), {"--config-changes", "--fixed-fps", "30"});
    xSLauncherRunResult const oRun = RunLauncher(vArguments);
    ExpectCleanRun(oRun);
    EXPECT_NE(oRun.m_sOutput.find("The window is now 360x640"), std::string::npos) << oRun.m_sOutput;
    uint32_t u32Width = 0, u32Height = 0;
    std::vector<uint8_t> vPixels;
    ASSERT_TRUE(ReadImage(sShot, u32Width, u32Height, vPixels));
    ASSERT_EQ(u32Width, 360u);
    ASSERT_EQ(u32Height, 640u);
    // Rows near the top, the middle and the bottom all show the lit room.
    for (uint32_t const y : {20u, 320u, 620u})
    {
        int iLit = 0;
        for (uint32_t x = 0; x < 360; x += 8)
        {
            std::size_t const uAt = (std::size_t(y) * 360 + x) * 4;
            iLit += vPixels[uAt] + vPixels[uAt + 1] + vPixels[uAt + 2] > 60;
        }
        EXPECT_GE(iLit, 40) << "row " << y;
    }
}

// The boot on the bundled data, in real frames (edition "Android", no cooking
// run): the publisher's logo, the mobile legal notice, the save warning that
// waits for its "OK", then the headphones advice after a tap on it. Each
// picture is a flat colour of its own; a screenshot when the script quits.
TEST_F(xLauncherRoomTest, TheBootShowsTheLogoTheNoticeTheWarningAndTheAdvice)
{
    struct xSCase
    {
        char const* m_szWhat;
        char const* m_szScript;
        uint32_t m_u32X, m_u32Y;
        int m_aiRgb[3];
    };
    // The publisher 0 to 4.5 s, the studio to 9 s, the notice to 13.5 s, then the warning.
    xSCase const aCases[] = {
        {"publisher logo", "3000 quit\n", 320, 180, {40, 90, 200}},
        {"legal notice", "11500 quit\n", 320, 180, {120, 200, 220}},
        // Above the "OK" text of the warning's button and the headphones advice's text.
        {"save warning", "16000 quit\n", 320, 258, {30, 230, 120}},
        {"headphones advice", "15500 tap 320 277\n18500 quit\n", 320, 90, {90, 220, 200}},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        std::string const sScript = m_oFolder.Path() + "/boot.txt";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << c.m_szScript;
        std::string const sShot = m_oFolder.Path() + "/boot.png";
        // The boot's pictures follow game time: on a fixed step each shot is the same however slow the machine.
        std::vector<std::string> const vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data",
                                                     m_oFolder.Path() + "/data", "--size", "640x360",
                                                     "--screenshot", sShot, "--script", sScript,
                                                     "--fixed-fps", "30"};
        xSLauncherRunResult const oRun = RunLauncher(vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("default content"), std::string::npos) << oRun.m_sOutput;
        xSRoomFrame const oFrame = ReadFrame(sShot);
        if (oFrame.m_vPixels.empty())
            continue;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(oFrame.At(c.m_u32X, c.m_u32Y, i), c.m_aiRgb[i], 12) << "channel " << i;
    }
}
