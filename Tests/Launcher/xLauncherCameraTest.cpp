// The bundled house on real frames, in the keys edition: at full sanity the
// game camera's noise is still, so two pictures taken 0.2 s apart show the
// same view; the journal key opens the journal's parchment page over the
// room and a second press closes it.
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

struct xSHouseFrame
{
    std::vector<uint8_t> m_vPixels;
    int At(uint32_t x, uint32_t y, int channel) const
    {
        return m_vPixels[(std::size_t(y) * c_u32Width + x) * 4 + std::size_t(channel)];
    }
};

bool ReadFrame(std::string const& path, xSHouseFrame& frame)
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

class xLauncherCameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        std::string const sObb = xCopyBundledImage(m_oFolder.Path());
        std::string sIniPath;
        for (auto const& rEntry : std::filesystem::recursive_directory_iterator(sObb))
            if (rEntry.path().filename() == "SaveGames.ini")
                sIniPath = rEntry.path().string();
        ASSERT_FALSE(sIniPath.empty());
        std::ofstream(sIniPath, std::ios::binary | std::ios::trunc)
            << "[Savegame]\nNEW_GAME=" << xDemoData::c_szNewHouseGame << "\n";
    }
    void Run(char const* name, std::string const& script, xSHouseFrame& frame)
    {
        std::string const sScript = m_oFolder.Path() + "/" + name + ".txt";
        std::string const sShot = m_oFolder.Path() + "/" + name + ".png";
        std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", m_oFolder.Path() + "/data",
                                               "--size", "640x360", "--screenshot", sShot, "--script", sScript,
                                               "--args", "-kmsku=Steam -kmcook"};
        std::vector<std::string> const vImage = xImageArguments(m_oFolder.Path() + "/obb");
        vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
        xSLauncherRunResult const oRun = xRunLauncher(X_LAUNCHER_PATH, vArguments);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        EXPECT_EQ(oRun.m_sOutput.find("\nE/"), std::string::npos) << oRun.m_sOutput;
        EXPECT_NE(oRun.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oRun.m_sOutput;
        ASSERT_TRUE(ReadFrame(sShot, frame)) << sShot;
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
