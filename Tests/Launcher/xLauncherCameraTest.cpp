// The bundled house on real frames, in the keys edition: at full sanity the
// game camera's noise is still, so two pictures taken 0.2 s apart show the
// same view; the journal key opens the journal's parchment page over the
// room and a second press closes it.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
using xSHouseFrame = xLauncherBundledRun::xSFrame;

class xLauncherCameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        ASSERT_TRUE(xLauncherBundledRun::CopyWithNewGame(m_oFolder.Path(), xDemoData::c_szNewGame));
    }
    void Run(char const* name, std::string const& script, xSHouseFrame& frame)
    {
        xSLauncherRunResult const oRun =
            xLauncherBundledRun::Run(m_oFolder.Path(), name, script,
                                     std::string("-kmsku=Steam -kmcook -kmsave=") + xDemoData::c_szNewGame);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oRun.m_sOutput;
        std::string const sShot = m_oFolder.Path() + "/" + name + ".png";
        ASSERT_TRUE(xLauncherBundledRun::ReadFrame(sShot, frame)) << sShot;
    }

    xCLauncherTestFolder const m_oFolder;
};
} // namespace

TEST_F(xLauncherCameraTest, AtFullSanityTwoPicturesApartShowTheSameView)
{
    xSHouseFrame oFirst, oLater;
    Run("first", "3000 quit\n", oFirst);
    Run("later", "3200 quit\n", oLater);
    // The floor, the left wall, the back wall and the ceiling's edge.
    struct xSProbe
    {
        uint32_t m_u32X, m_u32Y;
    };
    for (xSProbe const& p : {xSProbe{320, 300}, xSProbe{40, 180}, xSProbe{320, 150}, xSProbe{600, 60}})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(oFirst.At(p.m_u32X, p.m_u32Y, c), oLater.At(p.m_u32X, p.m_u32Y, c), 1)
                << p.m_u32X << ", " << p.m_u32Y << " channel " << c;
}

TEST_F(xLauncherCameraTest, TheJournalKeyOpensThePageOverTheRoomAndASecondPressClosesIt)
{
    xSHouseFrame oRoom, oJournal, oClosed;
    Run("room", "3000 quit\n", oRoom);
    Run("journal", "1500 key J\n3000 quit\n", oJournal);
    Run("closed", "1500 key J\n2200 key J\n3500 quit\n", oClosed);
    // The floor's probe: the room's, then the page's parchment, then the room's again.
    unsigned char const au8Parchment[3] = {222, 200, 150};
    // The room's green floor has little red; the parchment much.
    EXPECT_GT(oJournal.At(320, 300, 0) - oRoom.At(320, 300, 0), 60);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(oJournal.At(320, 300, c), au8Parchment[c], 12) << "channel " << c;
        EXPECT_NEAR(oClosed.At(320, 300, c), oRoom.At(320, 300, c), 8) << "channel " << c;
    }
}
