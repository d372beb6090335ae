// The bundled game through a device's life cycles (Android edition, 640 × 360,
// a fixed step of 30 frames a second): what the player asked to keep is on
// disk before the system may end the process without notice, and the
// system's low-memory call reaches the game.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// The house's autosave is asked 2 s after the house starts (some 2.7 s into
// the script) and waits the settings' 2 s in the scene, then the player
// files' 1 s in the saves manager (written some 5.7 s in).
constexpr char c_szWaitingInTheScene[] = "3800";
constexpr char c_szWaitingInTheManager[] = "5200";

class xLauncherLifeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        ASSERT_TRUE(xLauncherBundledRun::CopyWithNewGame(m_oFolder.Path(), xDemoData::c_szNewGame));
    }
    std::string PlayerFile(char const* name) const { return m_oFolder.Path() + "/data/KestrelMoor/" + name; }
    xSLauncherRunResult RunHouse(char const* name, std::string const& script)
    {
        std::string const sArguments = std::string("-kmcook ") + xDemoData::c_szHouseAutoSaveSwitch + " -kmsave=" +
                                       xDemoData::c_szNewGame;
        return xLauncherBundledRun::Run(m_oFolder.Path(), name, script, sArguments);
    }
    // The progress save reads as a game save, and the next start continues
    // in the house from it.
    void ExpectTheSaveWhole()
    {
        ASSERT_TRUE(std::filesystem::is_regular_file(PlayerFile("SaveProgress.xb")));
        EXPECT_TRUE(std::filesystem::is_regular_file(PlayerFile("Profile.xb")));
        xSLauncherRunResult const oConvert = xRunWithDisplay(xLauncherCommand(
            X_RESOURCE_TOOL_PATH, {"convert", "xCKmGameSave", PlayerFile("SaveProgress.xb"), m_oFolder.Path() + "/save.xt",
                                   "--root", m_oFolder.Path() + "/obb/main.1.com.KestrelMoor.KestrelMoor.obb/KMoorResources"}));
        EXPECT_EQ(oConvert.m_iExitCode, 0) << oConvert.m_sOutput;
        xSLauncherRunResult const oNext =
            xLauncherBundledRun::Run(m_oFolder.Path(), "next", "1000 quit\n", "-kmcook -kmcontinue");
        ASSERT_EQ(oNext.m_iExitCode, 0) << oNext.m_sOutput;
        EXPECT_EQ(oNext.m_sOutput.find("-kmcontinue: no progress save"), std::string::npos) << oNext.m_sOutput;
        EXPECT_NE(oNext.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oNext.m_sOutput;
    }

    xCLauncherTestFolder const m_oFolder;
};
} // namespace

// A save asked just before the player leaves is whole on disk when the
// system ends the process in the background: the pause writes it.
TEST_F(xLauncherLifeTest, ASaveAskedBeforeAPauseOrHomeSurvivesTheSystemsKill)
{
    struct xSCase
    {
        char const* m_szAt;
        char const* m_szLeave;
    };
    for (xSCase const& c : {xSCase{c_szWaitingInTheScene, "home"}, xSCase{c_szWaitingInTheScene, "pause"},
                            xSCase{c_szWaitingInTheManager, "home"}})
    {
        SCOPED_TRACE(std::string(c.m_szLeave) + " at " + c.m_szAt);
        std::filesystem::remove_all(m_oFolder.Path() + "/data");
        xSLauncherRunResult const oRun =
            RunHouse(c.m_szLeave, std::string(c.m_szAt) + " " + c.m_szLeave + "\n7000 kill\n");
        EXPECT_NE(oRun.m_sOutput.find("the system kills the process (SIGKILL)"), std::string::npos) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        // Killed: no shut-down ran.
        EXPECT_EQ(oRun.m_sOutput.find("activity onDestroy"), std::string::npos) << oRun.m_sOutput;
        // Written before onPause returned: the launcher takes the focus only after the call.
        std::string::size_type const uPause = oRun.m_sOutput.find("activity onPause");
        ASSERT_NE(uPause, std::string::npos) << oRun.m_sOutput;
        std::string::size_type const uWritten =
            oRun.m_sOutput.find("paused: the player files asked for are written", uPause);
        EXPECT_LT(uWritten, oRun.m_sOutput.find("activity onWindowFocusChanged", uPause)) << oRun.m_sOutput;
        ExpectTheSaveWhole();
    }
}

// The system's low-memory call reaches the game's handler, which writes the
// save asked a moment before.
TEST_F(xLauncherLifeTest, TheLowMemoryCallRunsTheGamesHandlerAndWritesTheAskedSave)
{
    xSLauncherRunResult const oRun = RunHouse("low", std::string(c_szWaitingInTheScene) + " low-memory\n4000 quit\n");
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    std::string::size_type const uCall = sLog.find("activity onLowMemory");
    ASSERT_NE(uCall, std::string::npos) << sLog;
    EXPECT_NE(sLog.find("low memory: the player files asked for are written", uCall), std::string::npos) << sLog;
    ExpectTheSaveWhole();
}
