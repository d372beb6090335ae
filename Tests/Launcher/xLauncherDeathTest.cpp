// A death in the demo house, keys edition, on a fixed step: the facts and
// the log name what took the hero's sanity, and once his death's cinematic
// is over the play state shows its game-over screen. A ghost killed before
// the progress save stays dead in the game continued from it.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using xLauncherBundledRun::FactFrame;
using xLauncherBundledRun::FactLines;
using xLauncherBundledRun::ReadFrame;
using xLauncherBundledRun::xSFrame;



// The first fact line holding the text, and its frame (0 without one).
unsigned FirstFrameOf(std::vector<std::string> const& facts, std::string const& text, std::string* line = nullptr)
{
    for (std::string const& rLine : facts)
        if (rLine.find(text) != std::string::npos)
        {
            if (line)
                *line = rLine;
            return FactFrame(rLine);
        }
    return 0;
}

class xLauncherDeathTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    }
    // A run on the bundled data in the data folder named, its facts on.
    xSLauncherRunResult Run(char const* name, char const* data, std::string const& script, std::string const& switches)
    {
        std::string const sScript = m_oFolder.Path() + "/" + name + ".txt";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/" + data,
                                               "--size", "640x360", "--screenshot",
                                               m_oFolder.Path() + "/" + name + ".png", "--script", sScript,
                                               "--fixed-fps", "30", "--facts", "--args", "-kmsku=Steam -kmcook " + switches};
        std::vector<std::string> const vImage = xImageArguments(X_BUNDLED_DATA_DIR "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        return xRunLauncher(X_LAUNCHER_PATH, vArguments);
    }

    xCLauncherTestFolder const m_oFolder;
};
} // namespace

// Into the dark half with no match, the waiting ghost strikes; with a match
// lit near the grabbing hands, they rise and take him once he comes close.
TEST_F(xLauncherDeathTest, ADeathNamesWhatTookTheSanityAndTheGameOverScreenFollows)
{
    struct xSCase
    {
        char const* m_szName;
        char const* m_szScript;
        char const* m_szSwitches;
        char const* m_szCause;
    } const aCases[] = {
        {"ghost", "500 keydown W\n4700 keyup W\n13000 quit\n", "", "ghost strike Ghost"},
        // To the doorway's line, a match, and once they have risen an eighth
        // of a turn left and on toward them; the ghost there dies in light.
        {"hands",
         "2500 keydown W\n6000 keyup W\n6200 key Return\n9400 keydown A\n9900 keyup A\n10000 keydown W\n"
         "11500 keyup W\n15000 quit\n",
         "-kmghostlight ", "hands Hands"},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        xSLauncherRunResult const oRun = Run(c.m_szName, c.m_szName, c.m_szScript, std::string(c.m_szSwitches) + "-kmsave=NewGame.xb");
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        std::vector<std::string> const vFacts = FactLines(oRun.m_sOutput);
        std::string sDeath;
        unsigned const uDead = FirstFrameOf(vFacts, " dead 1 ");
        unsigned const uCause = FirstFrameOf(vFacts, " death ", &sDeath);
        ASSERT_NE(uDead, 0u) << oRun.m_sOutput;
        EXPECT_EQ(uCause, uDead);
        EXPECT_EQ(sDeath.substr(sDeath.find(" death ") + 7), c.m_szCause);
        EXPECT_NE(oRun.m_sOutput.find(std::string("I/xKmGameScene: the hero's sanity was taken by ") +
                                      std::string(c.m_szCause).insert(std::string(c.m_szCause).rfind(' ') + 1, "(") +
                                      ")"),
                  std::string::npos)
            << oRun.m_sOutput;
        // The death's cinematic (1.5 s), then the game-over screen: its red
        // "QUIT" (no progress save: no "PLAY").
        unsigned const uGameOver = FirstFrameOf(vFacts, " gameover shown");
        ASSERT_NE(uGameOver, 0u) << oRun.m_sOutput;
        EXPECT_GE(uGameOver, uDead + 44);
        EXPECT_LE(uGameOver, uDead + 50);
        xSFrame oLast;
        ASSERT_TRUE(ReadFrame(m_oFolder.Path() + "/" + c.m_szName + ".png", oLast));
        uint32_t const uX = 400, uY = 238;
        EXPECT_GT(oLast.At(uX, uY, 0), 150);
        EXPECT_LT(oLast.At(uX, uY, 1), 80);
        EXPECT_LT(oLast.At(uX, uY, 2), 80);
    }
}

// The light switched on over the waiting ghost kills it and the game saves
// once it is dead; continued from that save, the ghost is dead from the
// first frame and stays so as the hero walks into the dark half.
TEST_F(xLauncherDeathTest, AGhostKilledBeforeTheSaveStaysDeadAfterContinue)
{
    xSLauncherRunResult const oFirst = Run("killed", "data", "6500 quit\n", "-kmghostlight -kmsave=NewGame.xb");
    ASSERT_EQ(oFirst.m_iExitCode, 0) << oFirst.m_sOutput;
    ASSERT_TRUE(std::filesystem::exists(m_oFolder.Path() + "/data/KestrelMoor/SaveProgress.xb")) << oFirst.m_sOutput;
    xSLauncherRunResult const oNext = Run("continued", "data", "2000 keydown W\n6500 keyup W\n9000 quit\n", "-kmcontinue");
    ASSERT_EQ(oNext.m_iExitCode, 0) << oNext.m_sOutput;
    EXPECT_EQ(oNext.m_sOutput.find("\nE/"), std::string::npos) << oNext.m_sOutput;
    std::vector<std::string> const vFacts = FactLines(oNext.m_sOutput);
    unsigned uGhostLines = 0;
    for (std::string const& rLine : vFacts)
        if (rLine.find(" ghost Ghost ") != std::string::npos)
        {
            ++uGhostLines;
            EXPECT_NE(rLine.find(" ghost Ghost Dead "), std::string::npos) << rLine;
        }
    EXPECT_GT(uGhostLines, 5u) << oNext.m_sOutput;
    EXPECT_NE(FirstFrameOf(vFacts, " dark 1 "), 0u) << oNext.m_sOutput;
    EXPECT_EQ(FirstFrameOf(vFacts, " dead 1 "), 0u) << oNext.m_sOutput;
}

// W held from before the continued game shows: the load's own update of the
// hero frames the stick by the camera of before the load (looking elsewhere);
// framed again once the game camera follows him, he walks straight ahead.
TEST_F(xLauncherDeathTest, AKeyHeldThroughTheLoadOfAContinuedGameWalksWhereTheCameraLooks)
{
    xSLauncherRunResult const oFirst = Run("saved", "data", "6500 quit\n", "-kmautosave -kmsave=NewGame.xb");
    ASSERT_EQ(oFirst.m_iExitCode, 0) << oFirst.m_sOutput;
    xSLauncherRunResult const oNext = Run("held", "data", "500 keydown W\n4700 keyup W\n6000 quit\n", "-kmcontinue");
    ASSERT_EQ(oNext.m_iExitCode, 0) << oNext.m_sOutput;
    float afFirst[3] = {}, afLast[3] = {};
    bool bAny = false;
    for (std::string const& rLine : FactLines(oNext.m_sOutput))
    {
        std::string::size_type const uAt = rLine.find(" hero pos ");
        float afPos[3] = {};
        if (uAt == std::string::npos ||
            std::sscanf(rLine.c_str() + uAt, " hero pos %f %f %f", &afPos[0], &afPos[1], &afPos[2]) != 3)
            continue;
        if (!bAny)
            std::copy(afPos, afPos + 3, afFirst);
        std::copy(afPos, afPos + 3, afLast);
        bAny = true;
    }
    ASSERT_TRUE(bAny) << oNext.m_sOutput;
    // Toward the back wall (-Z) from the spawn point, as he faced.
    EXPECT_LT(afLast[2], afFirst[2] - 2.5f) << oNext.m_sOutput;
    EXPECT_LT(std::fabs(afLast[0] - afFirst[0]), 0.2f) << oNext.m_sOutput;
}
