// What the README has a newcomer run does what it says: its scripts run with
// the command lines it gives (the sample keys, the walk in the house), and
// run.sh without a display writes its last frame to a fixed place and names
// it, and ends cleanly on Ctrl-C, which reaches the launcher and not the
// virtual X server.
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherReadme.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using xLauncherReadme::xSScript;

std::string ReadFile(std::string const& path)
{
    std::ifstream oIn(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
}

// The README's command for a script, run in the folder: its launcher is the
// tests' and its files the folder's; the player files there too.
xSLauncherRunResult RunAsTheReadmeSays(xSScript const& script, std::string const& folder)
{
    std::ofstream(folder + "/" + script.m_sName, std::ios::binary | std::ios::trunc) << script.m_sText;
    std::vector<std::string> vArguments = {"--data", folder + "/data"};
    for (std::size_t i = 1; i < script.m_vCommand.size(); ++i)
    {
        std::string const& rWord = script.m_vCommand[i];
        bool const bFile = rWord == script.m_sName || (rWord.size() > 4 && rWord.substr(rWord.size() - 4) == ".png");
        vArguments.push_back(bFile ? folder + "/" + rWord : rWord);
    }
    return xRunLauncher(X_LAUNCHER_PATH, vArguments);
}

struct xSHeroAt
{
    unsigned m_uFrame = 0;
    float m_afPos[3] = {};
};

std::vector<xSHeroAt> HeroFacts(std::string const& output)
{
    std::vector<xSHeroAt> vHero;
    std::istringstream oIn(output);
    for (std::string sLine; std::getline(oIn, sLine);)
    {
        std::string::size_type const uHero = sLine.find(" hero pos ");
        std::string::size_type const uFrame = sLine.find(" frame=");
        xSHeroAt oAt;
        if (sLine.rfind("V/KmFacts: ", 0) == 0 && uHero != std::string::npos && uFrame != std::string::npos &&
            std::sscanf(sLine.c_str() + uFrame, " frame=%u", &oAt.m_uFrame) == 1 &&
            std::sscanf(sLine.c_str() + uHero, " hero pos %f %f %f", &oAt.m_afPos[0], &oAt.m_afPos[1],
                        &oAt.m_afPos[2]) == 3)
            vHero.push_back(oAt);
    }
    return vHero;
}

class xLauncherReadmeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    }

    xCLauncherTestFolder const m_oFolder;
};

// run.sh on the tests' launcher (KM_LAUNCHER: nothing built), without a
// display, its output in the log; Ctrl-C (SIGINT to its process group, as a
// terminal sends it) once the log holds the awaited text, unless empty.
int RunScript(std::vector<std::string> const& arguments, std::string const& log, std::string const& awaited)
{
    pid_t const iChild = fork();
    if (iChild == 0)
    {
        setpgid(0, 0);
        signal(SIGINT, SIG_DFL);
        int const iLog = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(iLog, 1);
        dup2(iLog, 2);
        unsetenv("DISPLAY");
        setenv("KM_LAUNCHER", X_LAUNCHER_PATH, 1);
        std::vector<char*> vArgv;
        std::string sScript = X_SOURCE_DIR "/scripts/run.sh";
        vArgv.push_back(sScript.data());
        std::vector<std::string> vCopies = arguments;
        for (std::string& rArgument : vCopies)
            vArgv.push_back(rArgument.data());
        vArgv.push_back(nullptr);
        execv(vArgv[0], vArgv.data());
        _exit(127);
    }
    if (iChild < 0)
        return -1;
    setpgid(iChild, iChild);
    if (!awaited.empty())
    {
        auto const oGiveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (ReadFile(log).find(awaited) == std::string::npos && std::chrono::steady_clock::now() < oGiveUp &&
               waitpid(iChild, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(-iChild, SIGINT);
    }
    int iStatus = 0;
    if (waitpid(iChild, &iStatus, 0) != iChild)
        return -1;
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
}
} // namespace

TEST_F(xLauncherReadmeTest, TheHeadlessRunWritesItsLastFrameBesideTheLauncherAndNamesIt)
{
    std::string const sLog = m_oFolder.Path() + "/run.log";
    std::string const sShot = std::filesystem::path(X_LAUNCHER_PATH).parent_path().string() + "/last-frame.png";
    std::filesystem::remove(sShot);
    int const iExit = RunScript({"--frames", "20", "--data", m_oFolder.Path() + "/data"}, sLog, "");
    std::string const sOutput = ReadFile(sLog);
    ASSERT_EQ(iExit, 0) << sOutput;
    EXPECT_NE(sOutput.find("frames shown: 20"), std::string::npos) << sOutput;
    EXPECT_NE(sOutput.find("The last frame shown is in " + sShot + "\n"), std::string::npos) << sOutput;
    xLauncherBundledRun::xSFrame oFrame;
    EXPECT_TRUE(xLauncherBundledRun::ReadFrame(sShot, oFrame)) << sShot;
}

// Ctrl-C while the game plays: the launcher keeps its display to finish the
// game (pause, stop, destroy), writes the screenshot and its count, and the
// script exits 0.
TEST_F(xLauncherReadmeTest, CtrlCOnTheHeadlessRunEndsItCleanly)
{
    std::string const sLog = m_oFolder.Path() + "/interrupted.log";
    std::string const sShot = m_oFolder.Path() + "/interrupted.png";
    int const iExit = RunScript({"--frames", "100000", "--data", m_oFolder.Path() + "/data", "--screenshot", sShot},
                                sLog, "the game's first frame is shown");
    std::string const sOutput = ReadFile(sLog);
    ASSERT_EQ(iExit, 0) << sOutput;
    EXPECT_NE(sOutput.find("frames shown: "), std::string::npos) << sOutput;
    EXPECT_EQ(sOutput.find("X connection"), std::string::npos) << sOutput;
    EXPECT_NE(sOutput.find("The last frame shown is in " + sShot), std::string::npos) << sOutput;
    xLauncherBundledRun::xSFrame oFrame;
    EXPECT_TRUE(xLauncherBundledRun::ReadFrame(sShot, oFrame)) << sShot;
}

// The sample of keys by name, a tap, a pause and back runs to its quit.
TEST_F(xLauncherReadmeTest, TheSampleKeysRunToTheirQuit)
{
    xSScript const oKeys = xLauncherReadme::FindScript("keys.txt");
    ASSERT_FALSE(oKeys.m_sText.empty());
    ASSERT_GE(oKeys.m_vCommand.size(), 3u);
    EXPECT_EQ(oKeys.m_vCommand[0], "build/release/kestrelmoor");
    xSLauncherRunResult const oRun = RunAsTheReadmeSays(oKeys, m_oFolder.Path());
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("frames shown: "), std::string::npos) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("refused"), std::string::npos) << oRun.m_sOutput;
}

// The walk in the house: he walks forward and turns, the frames named are
// kept beside the screenshot and differ, and the script's quit ends it.
TEST_F(xLauncherReadmeTest, TheWalkInTheHouseWalks)
{
    xSScript const oWalk = xLauncherReadme::FindScript("walk.txt");
    ASSERT_FALSE(oWalk.m_sText.empty());
    ASSERT_GE(oWalk.m_vCommand.size(), 3u);
    EXPECT_EQ(oWalk.m_vCommand[0], "build/release/kestrelmoor");
    xSLauncherRunResult const oRun = RunAsTheReadmeSays(oWalk, m_oFolder.Path());
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oRun.m_sOutput;
    std::vector<xSHeroAt> const vHero = HeroFacts(oRun.m_sOutput);
    ASSERT_GE(vHero.size(), 2u) << oRun.m_sOutput;
    float const fWalked = std::hypot(vHero.back().m_afPos[0] - vHero.front().m_afPos[0],
                                     vHero.back().m_afPos[2] - vHero.front().m_afPos[2]);
    EXPECT_GT(fWalked, 1.0f) << oRun.m_sOutput;
    // The frames it names, as the walk changes the view.
    std::vector<std::string> vFrames;
    for (std::size_t i = 0; i + 1 < oWalk.m_vCommand.size(); ++i)
        if (oWalk.m_vCommand[i] == "--screenshot-frames")
        {
            std::stringstream oList(oWalk.m_vCommand[i + 1]);
            for (std::string sFrame; std::getline(oList, sFrame, ',');)
                vFrames.push_back(m_oFolder.Path() + "/walk-" + sFrame + ".png");
        }
    ASSERT_EQ(vFrames.size(), 2u);
    xLauncherBundledRun::xSFrame oFirst, oSecond, oLast;
    ASSERT_TRUE(xLauncherBundledRun::ReadFrame(vFrames[0], oFirst));
    ASSERT_TRUE(xLauncherBundledRun::ReadFrame(vFrames[1], oSecond));
    ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/walk.png", oLast));
    EXPECT_NE(oFirst.m_vPixels, oSecond.m_vPixels);
}

namespace
{
// The state lines' classes, each once as it comes.
std::vector<std::string> States(std::string const& output)
{
    std::vector<std::string> vStates;
    std::istringstream oIn(output);
    for (std::string sLine; std::getline(oIn, sLine);)
    {
        std::string::size_type const uAt = sLine.find(" state ");
        if (sLine.rfind("V/KmFacts: ", 0) == 0 && uAt != std::string::npos &&
            (vStates.empty() || vStates.back() != sLine.substr(uAt + 7)))
            vStates.push_back(sLine.substr(uAt + 7));
    }
    return vStates;
}

unsigned FirstPlayFrame(std::string const& output)
{
    std::vector<xSHeroAt> const vHero = HeroFacts(output);
    return vHero.empty() ? 0u : vHero.front().m_uFrame;
}
} // namespace

// The README's walk played by a user at the window: the taps are the mouse's
// left button and the keys the keyboard's, sent through the X server's own
// input (xdotool), each when the frame the script gives it is shown (the
// frames listed are the signal): the same states come in the same order, the
// house a frame or two apart, and the hero ends where the script leaves him.
TEST_F(xLauncherReadmeTest, TheWalkPlayedThroughTheWindowsXInputReachesTheScriptsFacts)
{
    if (!xIsProgramOnPath("xdotool"))
        GTEST_SKIP() << "no xdotool (Debian package xdotool): nothing plays the window's own input";
    xSScript const oWalk = xLauncherReadme::FindScript("walk.txt");
    ASSERT_FALSE(oWalk.m_sText.empty());
    xSLauncherRunResult const oScripted = RunAsTheReadmeSays(oWalk, m_oFolder.Path());
    ASSERT_EQ(oScripted.m_iExitCode, 0) << oScripted.m_sOutput;

    // The script's lines as X input, each at its frame (30 a second); its quit
    // is the run's last frame.
    std::string const sX = m_oFolder.Path() + "/x";
    std::filesystem::create_directories(sX);
    // The window gets the keyboard's focus, as a user's click on it gives it.
    std::string sCompanion = "w=$(xdotool search --sync --name 'Kestrel Moor' | head -n1)\n"
                             "xdotool windowfocus \"$w\"\n"
                             "at() { while [ ! -f " + xQuoteForShell(sX) + "/walk-$1.png ]; do sleep 0.01; done; }\n";
    std::string sFrames;
    unsigned uQuit = 0;
    std::istringstream oLines(oWalk.m_sText);
    for (std::string sLine; std::getline(oLines, sLine);)
    {
        std::istringstream oLine(sLine);
        unsigned uMs = 0;
        std::string sWhat, sKey;
        oLine >> uMs >> sWhat;
        unsigned uFrame = uMs * 30 / 1000;
        std::string sSend;
        if (sWhat == "tap")
        {
            // A finger's tap as a click held over three frames, as a hand holds it.
            int iX = 0, iY = 0;
            oLine >> iX >> iY;
            sCompanion += "at " + std::to_string(uFrame) + "; xdotool mousemove --window \"$w\" " +
                          std::to_string(iX) + " " + std::to_string(iY) + " mousedown 1\n";
            sFrames += (sFrames.empty() ? "" : ",") + std::to_string(uFrame);
            uFrame += 3;
            sSend = "xdotool mouseup 1";
        }
        else if (sWhat == "keydown" || sWhat == "keyup")
        {
            oLine >> sKey;
            sSend = "xdotool " + sWhat + " " + std::string(1, char(std::tolower(sKey[0])));
        }
        else if (sWhat == "quit")
        {
            uQuit = uFrame;
            continue;
        }
        ASSERT_FALSE(sSend.empty()) << sLine;
        sCompanion += "at " + std::to_string(uFrame) + "; " + sSend + "\n";
        sFrames += (sFrames.empty() ? "" : ",") + std::to_string(uFrame);
    }
    ASSERT_NE(uQuit, 0u);
    std::vector<std::string> vArguments = {"--data", sX + "/data", "--size", "640x360", "--fixed-fps", "30", "--facts",
                                           "--frames", std::to_string(uQuit), "--screenshot", sX + "/walk.png",
                                           "--screenshot-frames", sFrames, "--args", "-kmsku=Steam -kmcook"};
    std::string const sPlayer = sX + "/player.sh";
    std::ofstream(sPlayer, std::ios::binary | std::ios::trunc) << "#!/bin/sh\n" << sCompanion;
    std::filesystem::permissions(sPlayer, std::filesystem::perms::owner_all);
    xSLauncherRunResult const oPlayed = xRunLauncher(X_LAUNCHER_PATH, vArguments, sPlayer);
    ASSERT_EQ(oPlayed.m_iExitCode, 0) << oPlayed.m_sOutput;
    EXPECT_EQ(States(oPlayed.m_sOutput), States(oScripted.m_sOutput)) << oPlayed.m_sOutput;
    unsigned const uScriptedPlay = FirstPlayFrame(oScripted.m_sOutput);
    unsigned const uPlayedPlay = FirstPlayFrame(oPlayed.m_sOutput);
    ASSERT_NE(uPlayedPlay, 0u) << oPlayed.m_sOutput;
    EXPECT_NEAR(double(uPlayedPlay), double(uScriptedPlay), 4.0);
    std::vector<xSHeroAt> const vScripted = HeroFacts(oScripted.m_sOutput);
    std::vector<xSHeroAt> const vPlayed = HeroFacts(oPlayed.m_sOutput);
    ASSERT_FALSE(vScripted.empty());
    ASSERT_FALSE(vPlayed.empty());
    float const fWalked = std::hypot(vPlayed.back().m_afPos[0] - vPlayed.front().m_afPos[0],
                                     vPlayed.back().m_afPos[2] - vPlayed.front().m_afPos[2]);
    EXPECT_GT(fWalked, 1.0f) << oPlayed.m_sOutput;
    EXPECT_NEAR(vPlayed.back().m_afPos[0], vScripted.back().m_afPos[0], 0.25f);
    EXPECT_NEAR(vPlayed.back().m_afPos[2], vScripted.back().m_afPos[2], 0.25f);
}
