// The resource tool on the bundled data: a material converted to the binary
// form and back keeps its texture reference when the tool has the resource
// root, and without it the tool fails and writes nothing rather than drop
// the reference.
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr char c_szRoot[] = X_BUNDLED_DATA_DIR "/obb/main.1.com.KestrelMoor.KestrelMoor.obb/KMoorResources";

std::string ReadText(std::string const& path)
{
    std::ifstream oFile(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

xSLauncherRunResult RunTool(std::vector<std::string> const& arguments)
{
    std::string const sCommand = xLauncherCommand(X_RESOURCE_TOOL_PATH, arguments) + " 2>&1";
    xSLauncherRunResult oResult;
    std::FILE* const pPipe = popen(sCommand.c_str(), "r");
    if (!pPipe)
        return oResult;
    char acBuffer[4096];
    for (std::size_t uRead; (uRead = std::fread(acBuffer, 1, sizeof(acBuffer), pPipe)) > 0;)
        oResult.m_sOutput.append(acBuffer, uRead);
    int const iStatus = pclose(pPipe);
    oResult.m_iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return oResult;
}
} // namespace

TEST(xResourceToolTest, AConversionKeepsTheTextureReferenceOrFails)
{
    std::string const sMaterial = std::string(c_szRoot) + "/Materials/Room/Floor.mat.xt";
    std::string const sText = ReadText(sMaterial);
    ASSERT_NE(sText.find("s|=Room\\\\White.png"), std::string::npos) << sText;
    xCLauncherTestFolder const oFolder;
    std::string const sBinary = oFolder.Path() + "/Floor.mat.xb";
    std::string const sBack = oFolder.Path() + "/Floor.mat.xt";

    // No resource root: the texture is not found, and its reference is
    // written as the file gave it.
    xSLauncherRunResult const oLost = RunTool({"convert", "xCMaterial", sMaterial, sBinary});
    EXPECT_EQ(oLost.m_iExitCode, 0) << oLost.m_sOutput;
    xSLauncherRunResult const oLostBack = RunTool({"convert", "xCMaterial", sBinary, sBack});
    EXPECT_EQ(oLostBack.m_iExitCode, 0) << oLostBack.m_sOutput;
    EXPECT_EQ(ReadText(sBack), sText);

    // With it: to the binary form and back, the same text.
    xSLauncherRunResult const oThere = RunTool({"convert", "xCMaterial", sMaterial, sBinary, "--root", c_szRoot});
    ASSERT_EQ(oThere.m_iExitCode, 0) << oThere.m_sOutput;
    xSLauncherRunResult const oBack = RunTool({"convert", "xCMaterial", sBinary, sBack, "--root", c_szRoot});
    ASSERT_EQ(oBack.m_iExitCode, 0) << oBack.m_sOutput;
    EXPECT_EQ(ReadText(sBack), sText);

    // A class that is not the file's, or no class at all.
    for (char const* szClass : {"xCTexture", "xCNoSuchClass"})
    {
        xSLauncherRunResult const oWrong = RunTool({"convert", szClass, sMaterial, sBack, "--root", c_szRoot});
        EXPECT_EQ(oWrong.m_iExitCode, 1) << szClass << "\n" << oWrong.m_sOutput;
    }
}

// A save written by the game, its fields unnamed: in text they take the names
// of the members reflection knows (a vector's by element), the rest stays
// unnamed, and the named text reads back to the same bytes.
TEST(xResourceToolTest, ASavesFieldsAreNamedAfterTheMembersReflectionKnows)
{
    xCLauncherTestFolder const oFolder;
    std::string const sBinary = oFolder.Path() + "/save.xb";
    std::string const sNamed = oFolder.Path() + "/save.xt";
    std::string const sBack = oFolder.Path() + "/back.xb";
    ASSERT_EQ(RunTool({"convert", "xCKmGameSave", X_LAUNCHER_FIXTURES_DIR "/SaveHeroAtSpawn.xt", sBinary, "--root",
                       c_szRoot}).m_iExitCode, 0);
    xSLauncherRunResult const oNamed = RunTool({"convert", "xCKmGameSave", sBinary, sNamed, "--root", c_szRoot});
    ASSERT_EQ(oNamed.m_iExitCode, 0) << oNamed.m_sOutput;
    std::string const sText = ReadText(sNamed);
    for (char const* szLine : {"\nf|m_v3Pos[2]=3.5\n", "\nf|m_qRot[1]=-1\n", "\nu|m_uAvailableMatchesCount=8\n",
                               "\nf|m_fSanity=10\n", "\nf|=4.03329515\n"})
        EXPECT_NE(sText.find(szLine), std::string::npos) << szLine << sText;
    ASSERT_EQ(RunTool({"convert", "xCKmGameSave", sNamed, sBack, "--root", c_szRoot}).m_iExitCode, 0);
    EXPECT_EQ(ReadText(sBack), ReadText(sBinary));
}
