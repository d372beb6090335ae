// What a run shows of play from outside: the options that name the frames to
// keep, switch on the facts of play and fix the step; runs of the bundled
// data that log their facts and keep their frames, and repeat exactly.
#include "Platform/Host/Launcher/xLauncherOptions.h"
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherDamagedData.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using xLauncherBundledRun::FactFrame;
using xLauncherBundledRun::FactLines;
bool Parse(std::vector<std::string> const& arguments, xLauncher::xSLauncherOptions& options, std::string& error)
{
    std::vector<char const*> vArgv;
    for (std::string const& rArgument : arguments)
        vArgv.push_back(rArgument.c_str());
    return xLauncher::ParseLauncherOptions(int(vArgv.size()), vArgv.data(), options, error);
}

// The RGBA pixels of a PNG, rows from the top; empty when it cannot be read.
std::vector<uint8_t> ReadImage(std::string const& path, uint32_t& width, uint32_t& height)
{
    png_image oImage{};
    oImage.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> vPixels;
    if (!png_image_begin_read_from_file(&oImage, path.c_str()))
        return vPixels;
    oImage.format = PNG_FORMAT_RGBA;
    vPixels.assign(PNG_IMAGE_SIZE(oImage), 0);
    if (!png_image_finish_read(&oImage, nullptr, vPixels.data(), 0, nullptr))
        vPixels.clear();
    width = oImage.width;
    height = oImage.height;
    return vPixels;
}

} // namespace

TEST(xLauncherDarkOptionsTest, FrameListsStepsAndFactsAreParsedStrictly)
{
    struct xSCase
    {
        std::vector<std::string> m_vArguments;
        bool m_bParsed;
    } const aCases[] = {
        {{"--screenshot-frames", "30,90,150"}, true},
        {{"--screenshot-frames", "7"}, true},
        {{"--screenshot-frames", "0"}, false},
        {{"--screenshot-frames", "30,,90"}, false},
        {{"--screenshot-frames", "30,30"}, false},
        {{"--screenshot-frames", "30,"}, false},
        {{"--screenshot-frames", "-3"}, false},
        {{"--screenshot-frames"}, false},
        {{"--fixed-fps", "30"}, true},
        {{"--fixed-fps", "0"}, false},
        {{"--fixed-fps", "1001"}, false},
        {{"--fixed-fps", "30.5"}, false},
        {{"--facts"}, true},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_vArguments.back());
        xLauncher::xSLauncherOptions oOptions;
        std::string sError;
        EXPECT_EQ(Parse(c.m_vArguments, oOptions, sError), c.m_bParsed) << sError;
        EXPECT_EQ(sError.empty(), c.m_bParsed);
    }
    xLauncher::xSLauncherOptions oOptions;
    std::string sError;
    ASSERT_TRUE(Parse({"--screenshot-frames", "90,30", "--fixed-fps", "30", "--facts"}, oOptions, sError));
    EXPECT_EQ(oOptions.m_vScreenshotFrames, (std::vector<unsigned>{90, 30}));
    EXPECT_EQ(oOptions.m_uFixedFps, 30u);
    EXPECT_TRUE(oOptions.m_bFacts);
    // Off unless asked for.
    xLauncher::xSLauncherOptions const oDefault;
    EXPECT_FALSE(oDefault.m_bFacts);
    EXPECT_EQ(oDefault.m_uFixedFps, 0u);
    EXPECT_TRUE(oDefault.m_vScreenshotFrames.empty());
}

TEST(xLauncherDarkOptionsTest, ListedFramesNeedTheScreenshotThatNamesThem)
{
    xLauncher::xSLauncherOptions oOptions;
    oOptions.m_vScreenshotFrames = {30};
    std::string sError;
    EXPECT_FALSE(xLauncher::CheckLauncherScreenshotPath(oOptions, sError));
    EXPECT_NE(sError.find("--screenshot"), std::string::npos) << sError;
    EXPECT_EQ(xLauncher::GetListedScreenshotPath("/tmp/a.b/walk.png", 30), "/tmp/a.b/walk-30.png");
    EXPECT_EQ(xLauncher::GetListedScreenshotPath("Walk.PNG", 7), "Walk-7.PNG");
    std::string const sUsage = xLauncher::GetLauncherUsage();
    for (char const* szOption : {"--screenshot-frames", "--facts", "--fixed-fps"})
        EXPECT_NE(sUsage.find(szOption), std::string::npos) << szOption;
}

class xLauncherDarkRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    }
    // The bundled data, the game's command line given, a cooking run.
    std::vector<std::string> Arguments(std::string const& data, std::vector<std::string> const& more) const
    {
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", data, "--size", "640x360"};
        vArguments.insert(vArguments.end(), more.begin(), more.end());
        std::vector<std::string> const vImage = xImageArguments(X_BUNDLED_DATA_DIR "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        return vArguments;
    }

    xCLauncherTestFolder const m_oFolder;
};

TEST_F(xLauncherDarkRunTest, TheHouseLogsItsFactsOnlyWhenAskedAndKeepsTheListedFrames)
{
    std::string const sShot = m_oFolder.Path() + "/house.png";
    xSLauncherRunResult const oRun = xRunLauncher(
        X_LAUNCHER_PATH, Arguments(m_oFolder.Path() + "/data",
                                   {"--frames", "75", "--screenshot", sShot, "--screenshot-frames", "40,20",
                                    "--fixed-fps", "30", "--facts", "--args", "-kmsku=Steam -kmcook -kmsave=NewGame.xb"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    for (char const* szFrame : {"-20.png", "-40.png", ".png"})
    {
        uint32_t u32Width = 0, u32Height = 0;
        std::string const sPath = m_oFolder.Path() + "/house" + szFrame;
        EXPECT_FALSE(ReadImage(sPath, u32Width, u32Height).empty()) << sPath;
        EXPECT_EQ(u32Width, 640u);
        EXPECT_EQ(u32Height, 360u);
    }
    std::vector<std::string> const vFacts = FactLines(oRun.m_sOutput);
    ASSERT_FALSE(vFacts.empty()) << oRun.m_sOutput;
    // The first frame says everything; the play state comes after the boot's.
    EXPECT_EQ(vFacts.front().rfind("t=", 0), 0u) << vFacts.front();
    EXPECT_NE(vFacts.front().find(" frame=1 state "), std::string::npos) << vFacts.front();
    bool bPlay = false, bHero = false, bSecond = false;
    for (std::string const& rLine : vFacts)
    {
        bPlay = bPlay || rLine.find(" state xCKmPlayGs") != std::string::npos;
        bHero = bHero || rLine.find(" hero pos ") != std::string::npos;
        // 75 frames of 1/30 s: the facts of the second second.
        bSecond = bSecond || rLine.rfind("t=1.0", 0) == 0;
    }
    EXPECT_TRUE(bPlay) << oRun.m_sOutput;
    EXPECT_TRUE(bHero) << oRun.m_sOutput;
    EXPECT_TRUE(bSecond) << oRun.m_sOutput;

    // Without the option the game writes none.
    xSLauncherRunResult const oQuiet = xRunLauncher(
        X_LAUNCHER_PATH, Arguments(m_oFolder.Path() + "/quiet", {"--frames", "20", "--args", "-kmcook -kmsave=Room.xb"}));
    ASSERT_EQ(oQuiet.m_iExitCode, 0) << oQuiet.m_sOutput;
    EXPECT_EQ(oQuiet.m_sOutput.find("KmFacts"), std::string::npos) << oQuiet.m_sOutput;
}

// With a fixed step the same script meets the same frames: two runs log the
// same facts at the same times and frames and keep the same pictures.
TEST_F(xLauncherDarkRunTest, AScriptOnAFixedStepRepeatsItsFactsAndFrames)
{
    std::string const sScript = m_oFolder.Path() + "/walk.txt";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc)
        << "1000 keydown W\n2500 keyup W\n2600 keydown A\n3200 keyup A\n3600 quit\n";
    std::vector<std::string> vFacts[2];
    std::vector<uint8_t> vPixels[2][2];
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        std::string const sShot = m_oFolder.Path() + "/walk" + std::to_string(iRun) + ".png";
        xSLauncherRunResult const oRun = xRunLauncher(
            X_LAUNCHER_PATH, Arguments(m_oFolder.Path() + "/data" + std::to_string(iRun),
                                       {"--script", sScript, "--screenshot", sShot, "--screenshot-frames", "60,100",
                                        "--fixed-fps", "30", "--facts", "--args", "-kmsku=Steam -kmcook -kmsave=NewGame.xb"}));
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        vFacts[iRun] = FactLines(oRun.m_sOutput);
        for (int f = 0; f < 2; ++f)
        {
            uint32_t u32Width = 0, u32Height = 0;
            vPixels[iRun][f] = ReadImage(xLauncher::GetListedScreenshotPath(sShot, f ? 100 : 60), u32Width, u32Height);
            ASSERT_EQ(vPixels[iRun][f].size(), 640u * 360u * 4u);
        }
    }
    EXPECT_EQ(vFacts[0], vFacts[1]);
    // The walk moved him more than a metre toward the back wall.
    float afFirst[3] = {}, afLast[3] = {};
    bool bFirst = false;
    for (std::string const& rLine : vFacts[0])
    {
        std::string::size_type const uAt = rLine.find(" hero pos ");
        if (uAt == std::string::npos)
            continue;
        float* const pfPos = bFirst ? afLast : afFirst;
        ASSERT_EQ(std::sscanf(rLine.c_str() + uAt, " hero pos %f %f %f", &pfPos[0], &pfPos[1], &pfPos[2]), 3) << rLine;
        bFirst = true;
    }
    EXPECT_GT(afFirst[2] - afLast[2], 1.0f);
    for (int f = 0; f < 2; ++f)
    {
        int iWorst = 0;
        for (std::size_t i = 0; i < vPixels[0][f].size(); ++i)
            iWorst = std::max(iWorst, std::abs(int(vPixels[0][f][i]) - int(vPixels[1][f][i])));
        EXPECT_LE(iWorst, 2) << "frame " << (f ? 100 : 60);
    }
    // The two pictures differ: he walked between them.
    int iMoved = 0;
    for (std::size_t i = 0; i < vPixels[0][0].size(); ++i)
        iMoved = std::max(iMoved, std::abs(int(vPixels[0][0][i]) - int(vPixels[0][1][i])));
    EXPECT_GT(iMoved, 16);
}

namespace
{

// The hero's sanity on a hero line.
float FactSanity(std::string const& line)
{
    float fSanity = -1.0f;
    std::string::size_type const uAt = line.find(" sanity ");
    return uAt != std::string::npos && std::sscanf(line.c_str() + uAt, " sanity %f", &fSanity) == 1 ? fSanity : -1.0f;
}

// A pixel of the ghost in the dark: its pale blue glow, blue the strongest
// channel and none below 40 % of it, far brighter than the dim walls, floor
// and checker around it (the house's lamp is dim; they are strongly tinted).
bool IsGhostGlow(uint8_t const* p)
{
    int const iMax = std::max({p[0], p[1], p[2]}), iMin = std::min({p[0], p[1], p[2]});
    return iMax > 40 && p[2] == iMax && iMin > 0.4 * iMax;
}

// The ghost's pixels below the ceiling.
unsigned PaleArea(std::vector<uint8_t> const& pixels)
{
    unsigned uArea = 0;
    for (std::size_t y = 60; y < 360; ++y)
        for (std::size_t x = 0; x < 640; ++x)
            uArea += IsGhostGlow(&pixels[(y * 640 + x) * 4]);
    return uArea;
}
} // namespace

// The ghost waiting 6 m ahead in the dark half is drawn; once the hero walks
// into its dark zone it turns for 2 s, comes, grows on the screen and kills
// him within 3 s more, while his sanity drains in the dark.
TEST_F(xLauncherDarkRunTest, TheGhostInTheDarkHalfAttacksTheHeroWhoEntersIt)
{
    std::string const sScript = m_oFolder.Path() + "/attack.txt";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc) << "500 keydown W\n4700 keyup W\n9500 quit\n";
    std::string sFrames;
    for (unsigned f = 40; f <= 300; f += 5)
        sFrames += (sFrames.empty() ? "" : ",") + std::to_string(f);
    std::string const sShot = m_oFolder.Path() + "/attack.png";
    xSLauncherRunResult const oRun = xRunLauncher(
        X_LAUNCHER_PATH, Arguments(m_oFolder.Path() + "/data", {"--script", sScript, "--screenshot", sShot,
                                                                "--screenshot-frames", sFrames, "--fixed-fps", "30",
                                                                "--facts", "--args", "-kmsku=Steam -kmcook -kmsave=NewGame.xb"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
    std::vector<std::string> const vFacts = FactLines(oRun.m_sOutput);
    unsigned uEnter = 0, uAttack = 0, uDead = 0;
    float fSanityAtEntry = -1.0f, fSanityLater = -1.0f;
    for (std::string const& rLine : vFacts)
    {
        unsigned const uFrame = FactFrame(rLine);
        bool const bHero = rLine.find(" hero pos ") != std::string::npos;
        if (bHero && !uEnter && rLine.find(" dark 1 ") != std::string::npos)
        {
            uEnter = uFrame;
            fSanityAtEntry = FactSanity(rLine);
        }
        if (bHero && uEnter && !uDead && uFrame >= uEnter + 30 && fSanityLater < 0.0f)
            fSanityLater = FactSanity(rLine);
        if (!uAttack && rLine.find(" ghost Ghost Attacking hero") != std::string::npos)
            uAttack = uFrame;
        if (bHero && !uDead && rLine.find(" dead 1 ") != std::string::npos)
            uDead = uFrame;
    }
    ASSERT_NE(uEnter, 0u) << oRun.m_sOutput;
    ASSERT_NE(uAttack, 0u) << oRun.m_sOutput;
    ASSERT_NE(uDead, 0u) << oRun.m_sOutput;
    EXPECT_LE(uAttack, uEnter + 2);
    EXPECT_GT(fSanityAtEntry, fSanityLater);
    // Dead within 3 s of the picture 2.5 s after he entered.
    EXPECT_LE(uDead, uEnter + 75 + 90);

    auto const Picture = [&](unsigned frame) {
        // The listed frame at or after it.
        unsigned const uListed = std::min(300u, (frame + 4) / 5 * 5);
        uint32_t u32Width = 0, u32Height = 0;
        std::vector<uint8_t> vPixels =
            ReadImage(xLauncher::GetListedScreenshotPath(sShot, uListed), u32Width, u32Height);
        EXPECT_EQ(vPixels.size(), 640u * 360u * 4u) << uListed;
        vPixels.resize(640u * 360u * 4u);
        return vPixels;
    };
    // Before he goes: the ghost's glowing middle against the blue of the wall beside it.
    std::vector<uint8_t> const vStart = Picture(40);
    uint8_t const* const pGhost = &vStart[(std::size_t(190) * 640 + 320) * 4];
    uint8_t const* const pWall = &vStart[(std::size_t(150) * 640 + 220) * 4];
    EXPECT_TRUE(IsGhostGlow(pGhost)) << int(pGhost[0]) << " " << int(pGhost[1]) << " " << int(pGhost[2]);
    EXPECT_GT(pWall[2], 1.5 * std::max(pWall[0], pWall[1]));
    unsigned const uAreaThen = PaleArea(Picture(uEnter));
    unsigned const uAreaLater = PaleArea(Picture(uEnter + 75));
    EXPECT_GT(uAreaThen, 1000u);
    EXPECT_GE(uAreaLater, 2 * uAreaThen) << uAreaThen;
}

// The game's switch has the level's timer turn the light zone over the
// ghost on a second after the start: it dies along its death clip (1.5 s)
// and the wall shows where it stood.
TEST_F(xLauncherDarkRunTest, TheLightZoneSwitchedOnOverTheGhostKillsIt)
{
    std::string const sShot = m_oFolder.Path() + "/light.png";
    xSLauncherRunResult const oRun = xRunLauncher(
        X_LAUNCHER_PATH, Arguments(m_oFolder.Path() + "/data",
                                   {"--frames", "150", "--screenshot", sShot, "--screenshot-frames", "40",
                                    "--fixed-fps", "30", "--facts", "--args", "-kmsku=Steam -kmcook -kmghostlight -kmsave=NewGame.xb"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
    unsigned uDying = 0, uDead = 0;
    for (std::string const& rLine : FactLines(oRun.m_sOutput))
    {
        if (!uDying && rLine.find(" ghost Ghost Dying ") != std::string::npos)
            uDying = FactFrame(rLine);
        if (!uDead && rLine.find(" ghost Ghost Dead ") != std::string::npos)
            uDead = FactFrame(rLine);
    }
    ASSERT_NE(uDying, 0u) << oRun.m_sOutput;
    ASSERT_NE(uDead, 0u) << oRun.m_sOutput;
    EXPECT_NEAR(double(uDead - uDying), 45.0, 3.0);
    uint32_t u32Width = 0, u32Height = 0;
    std::vector<uint8_t> const vBefore = ReadImage(xLauncher::GetListedScreenshotPath(sShot, 40), u32Width, u32Height);
    std::vector<uint8_t> const vAfter = ReadImage(sShot, u32Width, u32Height);
    ASSERT_EQ(vBefore.size(), 640u * 360u * 4u);
    ASSERT_EQ(vAfter.size(), 640u * 360u * 4u);
    std::size_t const uProbe = (std::size_t(190) * 640 + 320) * 4;
    // Its glow before; the wall's blue once it is dead.
    EXPECT_TRUE(IsGhostGlow(&vBefore[uProbe]));
    EXPECT_GT(vAfter[uProbe + 2], 1.5 * std::max(vAfter[uProbe], vAfter[uProbe + 1]));
}

namespace
{
// The amplitude of one frequency over the last block of the mono sum, through a Hann window.
double ToneAtEnd(std::vector<double> const& mono, uint32_t rate, double frequency, std::size_t block)
{
    if (mono.size() < block || rate == 0)
        return 0.0;
    double const dPi = std::acos(-1.0);
    double dRe = 0.0, dIm = 0.0;
    std::size_t const uStart = mono.size() - block;
    for (std::size_t k = 0; k < block; ++k)
    {
        double const dWindow = 0.5 - 0.5 * std::cos(2.0 * dPi * double(k) / double(block));
        double const dPhase = 2.0 * dPi * frequency * double(uStart + k) / rate;
        dRe += dWindow * mono[uStart + k] * std::cos(dPhase);
        dIm += dWindow * mono[uStart + k] * std::sin(dPhase);
    }
    return 4.0 * std::hypot(dRe, dIm) / double(block);
}
} // namespace

// The ghost ahead drones: its 40 Hz stands far above the frequencies beside
// it in the capture of the house, where nothing else sounds that low.
TEST_F(xLauncherDarkRunTest, TheGhostsDroneIsHeardInTheHouse)
{
    std::string const sCapture = m_oFolder.Path() + "/house.wav";
    xSLauncherRunResult const oRun = xRunLauncher(
        X_LAUNCHER_PATH, Arguments(m_oFolder.Path() + "/data", {"--frames", "120", "--fixed-fps", "30",
                                                                "--audio-capture", sCapture, "--args",
                                                                "-kmsku=Steam -kmcook -kmsave=NewGame.xb"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    uint32_t u32Rate = 0;
    std::vector<double> const vMono = xLauncherBundledRun::ReadMonoCapture(sCapture, u32Rate);
    ASSERT_GT(vMono.size(), std::size_t(u32Rate)) << oRun.m_sOutput;
    std::size_t const uBlock = u32Rate / 2;
    double const dDrone = ToneAtEnd(vMono, u32Rate, 40.0, uBlock);
    double const dBeside = std::max(ToneAtEnd(vMono, u32Rate, 47.0, uBlock), ToneAtEnd(vMono, u32Rate, 33.0, uBlock));
    EXPECT_GT(dDrone, 0.003);
    EXPECT_GT(dDrone, 10.0 * dBeside) << dBeside;
}

namespace
{
// The matches count on a hero line, or -1.
int FactMatches(std::string const& line)
{
    int iMatches = -1;
    std::string::size_type const uAt = line.find(" matches ");
    return uAt != std::string::npos && std::sscanf(line.c_str() + uAt, " matches %d", &iMatches) == 1 ? iMatches : -1;
}
} // namespace

// After the ghost of the dark half is gone (the game switch lights it away,
// and its dark zone goes with it: the back half is only dim now), the hero
// walks 4 m to the back and strikes a match with the "Light" key (Enter):
// the floor ahead is lit at least threefold within 2 s and the matches'
// icon stands top left from the second second on, one match fewer; it burns
// its 10 ± 1 s after the strike's second, and the floor is dim again. A
// cooking run's play ends by itself after 20 s: every frame lies before.
TEST_F(xLauncherDarkRunTest, AMatchStruckInTheDarkLightsTheFloorUntilItBurnsOut)
{
    std::string const sScript = m_oFolder.Path() + "/match.txt";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc)
        << "3500 keydown W\n7700 keyup W\n8000 key Return\n20000 quit\n";
    std::string const sShot = m_oFolder.Path() + "/match.png";
    unsigned const auFrame[] = {90, 240, 300, 600};
    xSLauncherRunResult const oRun = xRunLauncher(
        X_LAUNCHER_PATH,
        Arguments(m_oFolder.Path() + "/data", {"--script", sScript, "--screenshot", sShot, "--screenshot-frames",
                                               "90,240,300,600", "--fixed-fps", "30", "--facts", "--args",
                                               "-kmsku=Steam -kmcook -kmghostlight -kmsave=NewGame.xb"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
    std::vector<std::string> const vFacts = FactLines(oRun.m_sOutput);
    int iMatchesFirst = -1, iMatchesLit = -1;
    unsigned uLit = 0, uOut = 0;
    float fZ = 0.0f;
    for (std::string const& rLine : vFacts)
    {
        std::string::size_type const uAt = rLine.find(" hero pos ");
        if (uAt == std::string::npos)
            continue;
        if (iMatchesFirst < 0)
            iMatchesFirst = FactMatches(rLine);
        if (!uLit && rLine.find(" burning 1 ") != std::string::npos)
        {
            uLit = FactFrame(rLine);
            iMatchesLit = FactMatches(rLine);
            float fX = 0.0f, fY = 0.0f;
            EXPECT_EQ(std::sscanf(rLine.c_str() + uAt, " hero pos %f %f %f", &fX, &fY, &fZ), 3) << rLine;
        }
        if (uLit && !uOut && rLine.find(" burning 0 ") != std::string::npos)
            uOut = FactFrame(rLine);
    }
    ASSERT_GT(iMatchesFirst, 0) << oRun.m_sOutput;
    ASSERT_NE(uLit, 0u) << oRun.m_sOutput;
    ASSERT_NE(uOut, 0u) << oRun.m_sOutput;
    EXPECT_EQ(iMatchesLit, iMatchesFirst - 1);
    // Struck in the back half (it begins at z = 0), his back to the lit start.
    EXPECT_LT(fZ, 0.0f);
    // The strike's second, then 10 ± 1 s of burning (a draw below 10 s
    // happens: 299 frames was seen).
    EXPECT_GE(uOut - uLit, 30u * 9u);
    EXPECT_LE(uOut - uLit, 30u * 12u);
    ASSERT_LT(uLit, 300u);
    ASSERT_LT(uOut, 600u);

    std::vector<uint8_t> vFrames[4];
    for (int f = 0; f < 4; ++f)
    {
        uint32_t u32Width = 0, u32Height = 0;
        vFrames[f] = ReadImage(xLauncher::GetListedScreenshotPath(sShot, auFrame[f]), u32Width, u32Height);
        ASSERT_EQ(vFrames[f].size(), 640u * 360u * 4u) << auFrame[f];
    }
    auto const Probe = [&](int f, std::size_t x, std::size_t y) {
        std::size_t const uAt = (y * 640 + x) * 4;
        return int(vFrames[f][uAt]) + vFrames[f][uAt + 1] + vFrames[f][uAt + 2];
    };
    EXPECT_GE(Probe(2, 320, 300), 3 * Probe(1, 320, 300)) << Probe(1, 320, 300);
    EXPECT_LE(Probe(3, 320, 300), Probe(1, 320, 300) * 3 / 2 + 3) << Probe(1, 320, 300);
    // The matchbox icon fills its square from the second second on, lit or
    // not, its strip along the top; the dim wall stands beside it.
    auto const Near = [&](int f, std::size_t x, std::size_t y, xUInt8 const (&rgb)[3]) {
        std::size_t const uAt = (y * 640 + x) * 4;
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(vFrames[f][uAt + c]) - int(rgb[c])) > 24)
                return false;
        return true;
    };
    for (int f : {0, 1, 2, 3})
    {
        SCOPED_TRACE(auFrame[f]);
        for (std::size_t const uAt : {std::size_t(40), std::size_t(64), std::size_t(88)})
            EXPECT_TRUE(Near(f, uAt, 64, xDemoData::c_au8HouseMatchesIconRgb)) << "icon at " << uAt;
        EXPECT_TRUE(Near(f, 64, 88, xDemoData::c_au8HouseMatchesIconRgb));
        EXPECT_TRUE(Near(f, 64, 36, xDemoData::c_au8HouseMatchesIconStripRgb));
        EXPECT_FALSE(Near(f, 64, 112, xDemoData::c_au8HouseMatchesIconRgb)) << "below the icon";
        EXPECT_FALSE(Near(f, 112, 64, xDemoData::c_au8HouseMatchesIconRgb)) << "right of the icon";
    }
}

namespace
{
// Pixels below the heads-up display whose channels differ by more than 2
// between two pictures of the same size.
unsigned SceneDifference(std::vector<uint8_t> const& first, std::vector<uint8_t> const& second)
{
    unsigned uCount = 0;
    for (std::size_t y = 110; y < 360; ++y)
        for (std::size_t x = 0; x < 640; ++x)
        {
            std::size_t const uAt = (y * 640 + x) * 4;
            int iWorst = 0;
            for (int c = 0; c < 3; ++c)
                iWorst = std::max(iWorst, std::abs(int(first[uAt + c]) - int(second[uAt + c])));
            uCount += iWorst > 2;
        }
    return uCount;
}
} // namespace

// The camera trembles as sanity falls: the hero stands in the dark back half
// (its ghost lit away, the room's darkness stays) and sees the same view 0.2 s
// apart while his sanity is still nearly full, and two pictures that differ
// along the edges of the room once it is low.
TEST_F(xLauncherDarkRunTest, InTheDarkHalfAtLowSanityThePicturesDiffer)
{
    std::string const sScript = m_oFolder.Path() + "/dark.txt";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc) << "2000 keydown W\n6200 keyup W\n20000 quit\n";
    std::string const sShot = m_oFolder.Path() + "/dark.png";
    unsigned const auFrame[] = {220, 226, 580, 586};
    xSLauncherRunResult const oRun = xRunLauncher(
        X_LAUNCHER_PATH,
        Arguments(m_oFolder.Path() + "/data", {"--script", sScript, "--screenshot", sShot, "--screenshot-frames",
                                               "220,226,580,586", "--fixed-fps", "30", "--facts", "--args",
                                               "-kmsku=Steam -kmcook -kmghostlight -kmsave=NewGame.xb"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
    // The hero's last line before each pair.
    std::string asHero[2];
    for (std::string const& rLine : FactLines(oRun.m_sOutput))
        for (int i = 0; i < 2; ++i)
            if (rLine.find(" hero pos ") != std::string::npos && FactFrame(rLine) <= auFrame[2 * i])
                asHero[i] = rLine;
    std::string asPos[2];
    for (int i = 0; i < 2; ++i)
    {
        std::string::size_type const uAt = asHero[i].find(" hero pos ");
        ASSERT_NE(uAt, std::string::npos) << oRun.m_sOutput;
        EXPECT_NE(asHero[i].find(" dark 1 "), std::string::npos) << asHero[i];
        asPos[i] = asHero[i].substr(uAt, asHero[i].find(" sanity ") - uAt);
    }
    // Standing in the same place: nearly full, then a third.
    EXPECT_GT(FactSanity(asHero[0]), 9.0f);
    EXPECT_LT(FactSanity(asHero[1]), 4.0f);
    EXPECT_EQ(asPos[0], asPos[1]);
    std::vector<uint8_t> vPictures[4];
    for (int f = 0; f < 4; ++f)
    {
        uint32_t u32Width = 0, u32Height = 0;
        vPictures[f] = ReadImage(xLauncher::GetListedScreenshotPath(sShot, auFrame[f]), u32Width, u32Height);
        ASSERT_EQ(vPictures[f].size(), 640u * 360u * 4u) << auFrame[f];
    }
    unsigned const uNearlyFull = SceneDifference(vPictures[0], vPictures[1]);
    unsigned const uLow = SceneDifference(vPictures[2], vPictures[3]);
    EXPECT_GE(uLow, 100u);
    EXPECT_GE(uLow, 4 * uNearlyFull) << uNearlyFull;
}

// With a fixed step a script that pauses, sends the game home and back and
// turns the phone still reaches its quit: while no frame can be shown the
// script's clock runs on the wall clock.
TEST_F(xLauncherDarkRunTest, OnAFixedStepAScriptThroughTheLifeCycleReachesItsQuit)
{
    std::string const sScript = m_oFolder.Path() + "/life.txt";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc)
        << "500 pause\n1000 resume\n1200 home\n1500 return\n1700 rotate\n2500 quit\n";
    xSLauncherRunResult const oRun =
        xRunLauncher(X_LAUNCHER_PATH, Arguments(m_oFolder.Path() + "/data", {"--script", sScript, "--fixed-fps", "30",
                                                                             "--args", "-kmcook -kmsave=Room.xb"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("refused"), std::string::npos) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("was not let go"), std::string::npos) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("activity onCreate with"), std::string::npos) << oRun.m_sOutput;
}

namespace
{
// The mean luminance (Rec. 601 weights) of the picture's rows [top, bottom).
double MeanLuminance(std::vector<uint8_t> const& pixels, std::size_t top, std::size_t bottom)
{
    double dSum = 0.0;
    for (std::size_t y = top; y < bottom; ++y)
        for (std::size_t x = 0; x < 640; ++x)
        {
            std::size_t const uAt = (y * 640 + x) * 4;
            dSum += 0.299 * pixels[uAt] + 0.587 * pixels[uAt + 1] + 0.114 * pixels[uAt + 2];
        }
    return dSum / double((bottom - top) * 640);
}

// The mean of the three channels over a box of the picture.
double BoxMean(std::vector<uint8_t> const& pixels, std::size_t x0, std::size_t x1, std::size_t y0, std::size_t y1)
{
    double dSum = 0.0;
    for (std::size_t y = y0; y < y1; ++y)
        for (std::size_t x = x0; x < x1; ++x)
        {
            std::size_t const uAt = (y * 640 + x) * 4;
            dSum += pixels[uAt] + pixels[uAt + 1] + pixels[uAt + 2];
        }
    return dSum / double(3 * (x1 - x0) * (y1 - y0));
}

// Pixels of the lower half that pass the test on their red, green and blue.
template <class TTest>
unsigned LowerHalfCount(std::vector<uint8_t> const& pixels, TTest const& test)
{
    unsigned uCount = 0;
    for (std::size_t uAt = 180 * 640 * 4; uAt + 3 < pixels.size(); uAt += 4)
        uCount += test(int(pixels[uAt]), int(pixels[uAt + 1]), int(pixels[uAt + 2])) ? 1u : 0u;
    return uCount;
}
} // namespace

// The hero walks into the dark half and strikes a match (at frame 242) while
// its ghost comes at him (his light shrinks and shakes as the threat grows):
// on each of two seconds of frames from the strike's fifth the lower half
// holds the flame (yellow to orange, red far above blue) above the match in
// his left hand, and from the time the hands have risen (0.8 s) both
// hands; its light flickers, but no frame's lower half is a third brighter
// or darker than the one before.
TEST_F(xLauncherDarkRunTest, AStruckMatchShowsItsFlameAndTheHandsAndFlickersWithoutJumps)
{
    std::string const sScript = m_oFolder.Path() + "/flame.txt";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc)
        << "3500 keydown W\n7700 keyup W\n8000 key Return\n11000 quit\n";
    std::string const sShot = m_oFolder.Path() + "/flame.png";
    constexpr unsigned c_uFirst = 246, c_uCount = 60, c_uHandsUp = 266;
    std::string sFrames = "240";
    for (unsigned f = c_uFirst; f < c_uFirst + c_uCount; ++f)
        sFrames += "," + std::to_string(f);
    xSLauncherRunResult const oRun = xRunLauncher(
        X_LAUNCHER_PATH, Arguments(m_oFolder.Path() + "/data", {"--script", sScript, "--screenshot", sShot,
                                                                "--screenshot-frames", sFrames, "--fixed-fps", "30",
                                                                "--facts", "--args", "-kmsku=Steam -kmcook -kmsave=NewGame.xb"}));
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
    // Lit before the first listed frame and still burning after the last.
    unsigned uLit = 0, uOut = 0;
    bool bAttacked = false;
    for (std::string const& rLine : FactLines(oRun.m_sOutput))
    {
        bAttacked = bAttacked || rLine.find(" ghost Ghost Attacking") != std::string::npos;
        if (rLine.find(" hero pos ") == std::string::npos)
            continue;
        if (!uLit && rLine.find(" burning 1 ") != std::string::npos)
            uLit = FactFrame(rLine);
        if (uLit && !uOut && rLine.find(" burning 0 ") != std::string::npos)
            uOut = FactFrame(rLine);
    }
    ASSERT_NE(uLit, 0u) << oRun.m_sOutput;
    ASSERT_LT(uLit, c_uFirst);
    EXPECT_TRUE(uOut == 0 || uOut > c_uFirst + c_uCount) << uOut;
    EXPECT_TRUE(bAttacked) << oRun.m_sOutput;

    auto const Flame = [](int r, int, int b) { return r >= 150 && r > b + 80; };
    auto const Warm = [](int r, int, int b) { return r >= 40 && r > b + 20; };
    uint32_t u32Width = 0, u32Height = 0;
    std::vector<uint8_t> const vBefore =
        ReadImage(xLauncher::GetListedScreenshotPath(sShot, 240), u32Width, u32Height);
    ASSERT_EQ(vBefore.size(), 640u * 360u * 4u);
    EXPECT_EQ(LowerHalfCount(vBefore, Flame), 0u) << "no flame before the strike";
    double dLast = -1.0;
    for (unsigned f = c_uFirst; f < c_uFirst + c_uCount; ++f)
    {
        SCOPED_TRACE(f);
        std::vector<uint8_t> const vFrame = ReadImage(xLauncher::GetListedScreenshotPath(sShot, f), u32Width, u32Height);
        ASSERT_EQ(vFrame.size(), 640u * 360u * 4u);
        EXPECT_GE(LowerHalfCount(vFrame, Flame), 50u);
        // Risen, the hands' faces and the flame's glow around it are warm;
        // the left hand under the flame and the right beside it hide the
        // ghost's blue glow behind them.
        if (f >= c_uHandsUp)
        {
            EXPECT_GE(LowerHalfCount(vFrame, Warm), 400u);
            for (std::size_t const uX : {std::size_t(262), std::size_t(378)})
            {
                std::size_t const uAt = (std::size_t(318) * 640 + uX) * 4;
                EXPECT_GE(int(vFrame[uAt]), int(vFrame[uAt + 2])) << "hand at " << uX;
            }
        }
        double const dLower = MeanLuminance(vFrame, 180, 360);
        if (dLast >= 0.0)
        {
            EXPECT_LT(std::fabs(dLower - dLast), dLast / 3.0) << dLast << " then " << dLower;
        }
        dLast = dLower;
    }
}

// The house started at three places by its saves: in the dark corridor and
// the dark far room nothing lights the walls but a trace of their colour,
// and a struck match lights them; the second room's lamps light it, and its
// table lamp (which casts shadows) leaves the floor beside the table, behind
// the table from the lamp, in the table's shadow. In the far room the ghost,
// which comes at the hero from the dark, glows its pale blue.
TEST_F(xLauncherDarkRunTest, DarkRoomsStayDarkUntilAMatchTheTableCastsItsShadowAndTheGhostGlows)
{
    struct xSPlace
    {
        char const* m_szSave;
        std::vector<uint8_t> m_avFrames[2];
    } aoPlaces[] = {{xDemoData::c_szHouseCorridorSave, {}}, {xDemoData::c_szHouseFarRoomSave, {}},
                    {xDemoData::c_szHouseTableSave, {}}};
    std::string const sScript = m_oFolder.Path() + "/places.txt";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc) << "1500 key Return\n4000 quit\n";
    for (xSPlace& rPlace : aoPlaces)
    {
        SCOPED_TRACE(rPlace.m_szSave);
        std::string const sShot = m_oFolder.Path() + "/" + rPlace.m_szSave + ".png";
        xSLauncherRunResult const oRun = xRunLauncher(
            X_LAUNCHER_PATH,
            Arguments(m_oFolder.Path() + "/data-" + rPlace.m_szSave,
                      {"--script", sScript, "--screenshot", sShot, "--screenshot-frames", "40,100", "--fixed-fps", "30",
                       "--facts", "--args", std::string("-kmsku=Steam -kmcook -kmsave=") + rPlace.m_szSave}));
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        bool bBurning = false;
        for (std::string const& rLine : FactLines(oRun.m_sOutput))
            bBurning = bBurning || (rLine.find(" burning 1 ") != std::string::npos && FactFrame(rLine) < 100);
        EXPECT_TRUE(bBurning) << oRun.m_sOutput;
        for (int i = 0; i < 2; ++i)
        {
            uint32_t u32Width = 0, u32Height = 0;
            rPlace.m_avFrames[i] =
                ReadImage(xLauncher::GetListedScreenshotPath(sShot, i == 0 ? 40 : 100), u32Width, u32Height);
            ASSERT_EQ(rPlace.m_avFrames[i].size(), 640u * 360u * 4u);
        }
    }
    double const dLit = MeanLuminance(aoPlaces[2].m_avFrames[0], 0, 360);
    for (int p = 0; p < 2; ++p)
    {
        SCOPED_TRACE(aoPlaces[p].m_szSave);
        double const dDark = MeanLuminance(aoPlaces[p].m_avFrames[0], 0, 360);
        double const dMatch = MeanLuminance(aoPlaces[p].m_avFrames[1], 0, 360);
        EXPECT_LT(dDark, 0.5 * dLit) << dLit;
        EXPECT_GT(dMatch, 1.5 * dDark + 2.0);
    }
    // The floor in the table's shadow against the floor the lamp lights left of it.
    std::vector<uint8_t> const& rTable = aoPlaces[2].m_avFrames[0];
    double const dShadow = BoxMean(rTable, 285, 325, 272, 295);
    double const dLitFloor = BoxMean(rTable, 205, 245, 272, 295);
    EXPECT_LT(2.0 * dShadow, dLitFloor) << dShadow;
    // The far room's ghost: its glow's pale blue where the dark room is near black.
    EXPECT_GE(PaleArea(aoPlaces[1].m_avFrames[0]), 2000u);
}
