// The demo house's apparition and hands on real frames, keys edition, on a
// fixed step: the walk to the first door (forward, a quarter turn right,
// forward, a match struck, "Action") opens the doorway onto the second room,
// where the apparition shown at the level's start lights the floor beside
// her; a match struck 2.4 m from the hands in the dark half (forward to the
// doorway's line, then the strike) makes them rise out of the floor over
// their 3 s appearance.
#include "Platform/Host/Launcher/xLauncherOptions.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using xLauncherBundledRun::c_u32Height;
using xLauncherBundledRun::c_u32Width;
using xLauncherBundledRun::ReadFrame;
using xLauncherBundledRun::xSFrame;

// The sum of the three channels over a square of 5 x 5 pixels.
int Brightness(xSFrame const& frame, uint32_t x, uint32_t y)
{
    int iSum = 0;
    for (uint32_t v = y - 2; v <= y + 2; ++v)
        for (uint32_t u = x - 2; u <= x + 2; ++u)
            iSum += frame.At(u, v, 0) + frame.At(u, v, 1) + frame.At(u, v, 2);
    return iSum / 25;
}

// Pixels of the hands' blue on the floor of the picture's left half, below
// the back wall's blue checker.
unsigned BlueCount(xSFrame const& frame)
{
    unsigned uCount = 0;
    for (uint32_t y = 265; y < c_u32Height; ++y)
        for (uint32_t x = 0; x < c_u32Width / 2; ++x)
            if (frame.At(x, y, 2) > frame.At(x, y, 0) + 40 && frame.At(x, y, 2) > frame.At(x, y, 1) + 40)
                ++uCount;
    return uCount;
}

// Scripts start 2.5 s after the first frame, once the house has loaded.
constexpr int c_iStart = 2500;
constexpr unsigned FrameOf(int scriptTime) { return unsigned((c_iStart + scriptTime) * 30 / 1000); }
constexpr int c_iDoorStrike = 7300;
constexpr int c_iEnd = 13000;
constexpr int c_iHandsStrike = 3700;
constexpr int c_iHandsEnd = 9000;
// On the last frame, the second room's floor seen through the doorway beside her.
constexpr uint32_t c_uProbeX = 400;
constexpr uint32_t c_uProbeY = 280;

std::string Script(std::vector<std::pair<int, char const*>> const& vLines)
{
    std::string sScript;
    for (auto const& rLine : vLines)
        sScript += std::to_string(c_iStart + rLine.first) + " " + rLine.second + "\n";
    return sScript;
}
std::string const c_sDoorScript =
    Script({{0, "keydown W"}, {3500, "keyup W"}, {3700, "keydown D"}, {4900, "keyup D"}, {5100, "keydown W"},
            {7100, "keyup W"}, {c_iDoorStrike, "key Return"}, {9300, "key Space"}, {c_iEnd, "quit"}});
std::string const c_sHandsScript =
    Script({{0, "keydown W"}, {3500, "keyup W"}, {c_iHandsStrike, "key Return"}, {c_iHandsEnd, "quit"}});

class xLauncherApparitionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    }
    // A walk in the house, the frames listed kept beside the last one.
    void Run(char const* name, std::string const& script, char const* switches, std::vector<unsigned> const& frames,
             std::vector<xSFrame>& listed, xSFrame& last)
    {
        std::string const sScript = m_oFolder.Path() + "/" + name + ".txt";
        std::string const sShot = m_oFolder.Path() + "/" + name + ".png";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/" + name,
                                               "--size", "640x360", "--screenshot", sShot, "--script", sScript,
                                               "--fixed-fps", "30", "--facts", "--args",
                                               std::string("-kmsku=Steam -kmghostlight -kmcook ") + switches +
                                                   "-kmsave=NewGame.xb"};
        std::string sFrames;
        for (unsigned uFrame : frames)
            sFrames += (sFrames.empty() ? "" : ",") + std::to_string(uFrame);
        if (!sFrames.empty())
        {
            vArguments.push_back("--screenshot-frames");
            vArguments.push_back(sFrames);
        }
        xSLauncherRunResult const oRun = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oRun.m_sOutput;
        listed.assign(frames.size(), xSFrame());
        for (std::size_t i = 0; i < frames.size(); ++i)
            ASSERT_TRUE(ReadFrame(xLauncher::GetListedScreenshotPath(sShot, frames[i]), listed[i])) << frames[i];
        ASSERT_TRUE(ReadFrame(sShot, last)) << sShot;
    }

    xCLauncherTestFolder const m_oFolder;
};
} // namespace

TEST_F(xLauncherApparitionTest, TheApparitionShownInTheSecondRoomLightsTheFloorBesideHer)
{
    std::vector<xSFrame> vNone;
    xSFrame oShown, oHidden;
    ASSERT_NO_FATAL_FAILURE(Run("shown", c_sDoorScript, "", {}, vNone, oShown));
    ASSERT_NO_FATAL_FAILURE(Run("hidden", c_sDoorScript, "-kmapparitionhidden ", {}, vNone, oHidden));
    // Through the open doorway, the second room's floor beside where she
    // stands out of sight behind the wall.
    int const iShown = Brightness(oShown, c_uProbeX, c_uProbeY);
    int const iHidden = Brightness(oHidden, c_uProbeX, c_uProbeY);
    EXPECT_GE(iShown, 2 * iHidden + 6) << iShown << " against " << iHidden;
}

TEST_F(xLauncherApparitionTest, AMatchStruckNearTheHandsMakesThemRiseOverTheirAppearance)
{
    // Before the strike, then every second of the rise and after it.
    std::vector<unsigned> const vFrames = {FrameOf(c_iHandsStrike) - 3, FrameOf(c_iHandsStrike + 1000),
                                           FrameOf(c_iHandsStrike + 2000), FrameOf(c_iHandsStrike + 5000)};
    std::vector<xSFrame> vFramesRead;
    xSFrame oLast;
    ASSERT_NO_FATAL_FAILURE(Run("hands", c_sHandsScript, "", vFrames, vFramesRead, oLast));
    std::vector<unsigned> vBlue;
    for (xSFrame const& rFrame : vFramesRead)
        vBlue.push_back(BlueCount(rFrame));
    // None before the match; more as they rise, most once risen.
    EXPECT_LT(vBlue[0], 20u);
    EXPECT_GT(vBlue[3], 2000u);
    EXPECT_LT(vBlue[1], vBlue[3] * 3 / 4) << vBlue[1] << " of " << vBlue[3];
    EXPECT_LE(vBlue[1], vBlue[2] + 20);
    EXPECT_LE(vBlue[2], vBlue[3] + 40);
}
