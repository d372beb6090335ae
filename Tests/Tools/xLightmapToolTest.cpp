// The light-map tool on the generated demo room: it bakes the room's six
// boxes under its lamp into one page, writes the box's chart map and lists
// each instance's page and offset; bad arguments and a missing level fail.
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
class xLightmapToolTest : public xCTestFolder
{
protected:
    int Run(std::string const& arguments) const
    {
        std::string const sCommand =
            std::string("'") + X_LIGHTMAP_PATH + "' " + arguments + " > '" + Path("run.log") + "' 2>&1";
        return std::system(sCommand.c_str());
    }
    bool Generate() const
    {
        std::string const sCommand =
            std::string("'") + X_DEMODATA_PATH + "' '" + Path("data") + "' > '" + Path("gen.log") + "' 2>&1";
        return std::system(sCommand.c_str()) == 0;
    }
    std::string Root() const { return Path("data/obb/main.1.com.KestrelMoor.KestrelMoor.obb/KMoorResources/"); }
};
} // namespace

TEST_F(xLightmapToolTest, BakesTheDemoRoomIntoPagesChartsAndAList)
{
    ASSERT_TRUE(Generate()) << ReadFile("gen.log");
    // The tool makes its output folder.
    ASSERT_EQ(Run("'" + Root() + "' Demo/Room.level.xt --out '" + Path("out") + "' --threads 3 --seed 5"), 0)
        << ReadFile("run.log");
    EXPECT_TRUE(std::filesystem::exists(Path("out/page0.png")));
    EXPECT_FALSE(std::filesystem::exists(Path("out/page1.png")));
    bool bCharts = false;
    for (auto const& oEntry : std::filesystem::directory_iterator(Path("out")))
        bCharts = bCharts || oEntry.path().filename().string().rfind("charts_", 0) == 0;
    EXPECT_TRUE(bCharts);
    std::istringstream oList(ReadFile("out/lightmaps.txt"));
    std::string sLine;
    int iInstances = 0;
    while (std::getline(oList, sLine))
    {
        ++iInstances;
        EXPECT_NE(sLine.find("\tpage 0\t"), std::string::npos) << sLine;
    }
    EXPECT_EQ(iInstances, 6);
    std::string const sLog = ReadFile("run.log");
    EXPECT_NE(sLog.find("6 instances"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("1 omni"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("baked:"), std::string::npos) << sLog;
}

TEST_F(xLightmapToolTest, BadArgumentsAndAMissingLevelFail)
{
    EXPECT_NE(Run(""), 0);
    EXPECT_NE(Run("'" + Path("") + "' Demo/Room.level.xt --threads x"), 0);
    EXPECT_NE(Run("'" + Path("") + "' Demo/Room.level.xt --bogus 1"), 0);
    // A folder without archives.
    EXPECT_NE(Run("'" + Path("") + "' Demo/Room.level.xt"), 0);
    EXPECT_NE(ReadFile("run.log").find("no archive"), std::string::npos) << ReadFile("run.log");
}
