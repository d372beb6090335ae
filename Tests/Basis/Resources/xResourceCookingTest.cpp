// Cooked names and their inverse, cache patterns, and the settings walk of a
// source file.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Kernel/Streams/xConfigFileSet.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The first folder stays a folder, every later separator turns into '!' and '#' turns into '_'.
// For "a#b/c#d/e.png" the first folder becomes "a_b" and the rest "c_d!e.png", so a cooked file
// lies at most one folder below its archive's name. An id with no folder, such as "back.png",
// passes through unchanged.
TEST(xResourceCookingTest, CookedNamesKeepTheFirstFolderAndFlattenTheRest)
{
    struct xSCase
    {
        char const* m_szId;
        char const* m_szName;
    } const aCases[] = {
        {"ui/menu/back.png", "/r/_Cooking/Textures/ui/menu!back.png"},
        {"back.png", "/r/_Cooking/Textures/back.png"},
        {"a#b/c#d/e.png", "/r/_Cooking/Textures/a_b/c_d!e.png"},
    };
    for (xSCase const& oCase : aCases)
    {
        xCTString<char> sName;
        _xComputeCookedBaseFileName("/r/"_xs, "Textures/"_xs, xCTStr<char>(oCase.m_szId), c_sCookingFolder, sName);
        EXPECT_STREQ(sName.Sz(), oCase.m_szName) << oCase.m_szId;
    }
}

TEST(xResourceCookingTest, FullCookedNameAndItsInverse)
{
    xStartReflectionForTests();
    xIMetaClass const* pClass = xCTRegisterClass<xCLocalText>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    // This short name, without the class prefix, is what stands in the cooked name below and what
    // replaces "[RSCTYPE]" in a pattern.
    EXPECT_STREQ(xCTString<char>(_xGetResourceClassShortName(*pClass)).Sz(), "LocalText");
    xCTString<char> sName;
    // The name is built in two steps whose order matters: the first call fills sName with the base
    // path, and the second appends ".LocalText.gen" to what it finds there.
    _xComputeCookedBaseFileName("/r/"_xs, "Textures/"_xs, "ui/menu/back.png"_xs, c_sCookingFolder, sName);
    _xAddResourceTypeCookName(*pClass, c_sGenCookExtension, sName);
    EXPECT_STREQ(sName.Sz(), "/r/_Cooking/Textures/ui/menu!back.png.LocalText.gen");

    // Going back turns '!' into '/' in both rows, but only the ".gen" ending is cut off together
    // with the class name before it. With ".bin" the whole tail stays, giving
    // "a/b.png.Texture.bin".
    struct xSCase
    {
        char const* m_szCooked;
        char const* m_szBase;
    } const aCases[] = {{"ui/menu!back.png.Texture.gen", "ui/menu/back.png"}, {"a!b.png.Texture.bin", "a/b.png.Texture.bin"}};
    for (xSCase const& oCase : aCases)
    {
        xCTString<char> sBase(oCase.m_szCooked);
        _xComputeBaseFileName(sBase);
        EXPECT_STREQ(sBase.Sz(), oCase.m_szBase);
    }
    xCTString<char> sPattern;
    _xResolveCookedPattern("/c/a.[RSCTYPE].gen"_xs, *pClass, sPattern);
    EXPECT_STREQ(sPattern.Sz(), "/c/a.LocalText.gen");
}

class xCookingSettingsTest : public xCTestFolder
{
};

TEST_F(xCookingSettingsTest, CookedFileOfAnArchiveEntry)
{
    xStartReflectionForTests();
    g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
    xCArchive& oArchive = g_oArchiveManager._CreateArchive("Textures"_xs, false);
    oArchive._SetMainDirectory(xCTStr<char>(Path("Textures/").c_str()));
    xCArchiveEntry& oEntry = oArchive.AddEntry(xCTStr<char>(Path("Textures/ui/menu/back.png").c_str()), "ui/menu/back.png"_xs);
    xIMetaClass const& oClass = *xCTRegisterClass<xCLocalText>::MetaClass();
    xCConfigFileSet oSet;
    // The cooked path is complete once the object is constructed: it joins the manager's root, the
    // cooking folder, the archive's name and the flattened entry path. The temporary folder
    // repeats the cooking folder's name below "_Temp/".
    xCResourceCookingInfo const oInfo(oClass, oEntry, c_sGenCookExtension, c_sCookingFolder, oSet);
    EXPECT_EQ(std::string(oInfo.GetCookedFilePath().Sz()), Path("_Cooking/Textures/ui/menu!back.png.LocalText.gen"));
    EXPECT_EQ(std::string(oInfo.GetTmpFolder().Sz()), Path("_Temp/_Cooking/"));

    // A cache pattern is used only when it holds the extension asked for.
    xCTString<char> sName;
    oEntry.SetCookedName("/c/back.[RSCTYPE].gen"_xs);
    _xBuildCookedFileName(oEntry, oClass, c_sGenCookExtension, c_sCookingFolder, sName);
    EXPECT_STREQ(sName.Sz(), "/c/back.LocalText.gen");
    // "/c/back.[RSCTYPE].gen" does not contain ".bin", so the pattern is passed over and the name
    // is computed from the entry, as if no pattern had been set.
    _xBuildCookedFileName(oEntry, oClass, ".bin"_xs, c_sCookingFolder, sName);
    EXPECT_EQ(std::string(sName.Sz()), Path("_Cooking/Textures/ui/menu!back.png.LocalText.bin"));
    g_oArchiveManager.ShutDown();
}

TEST_F(xCookingSettingsTest, SettingsWalkStopsAtCommonResources)
{
    std::filesystem::create_directories(Path("CommonResources/Tex/ui"));
    MakeFile("CommonResources/Tex/ui/a.png.ini", "[a.png]\nTextureDefaultCooking=.dxt\n");
    MakeFile("CommonResources/Tex/ui/xImport.ini", "[All]\nTextureDefaultCooking=.ui\n");
    MakeFile("CommonResources/Tex/xImportEditor.ini", "[All]\nTextureDefaultCooking=.ed\n");
    MakeFile("CommonResources/xImport.ini", "[All]\nX=1\n");
    MakeFile("xImport.ini", "[All]\nX=2\n"); // above CommonResources: not read
    xCConfigFileSet oSet;
    // The platform argument brings in the file with the "Editor" suffix. In the resulting set it
    // stands ahead of the plain files, even though it lies one folder above the two found in "ui".
    xCResourceCookingInfo::ConfigureConfigFileSet(xCTStr<char>(Path("CommonResources/Tex/ui/a.png").c_str()), oSet,
                                                  &xCCookingPlatform::PfmEditor);
    std::string sFiles;
    // The root is cut from each path, so the comparison covers the order of the files and not
    // where the test folder happens to be.
    for (xCConfigFile const& oFile : oSet.GetFiles())
        sFiles += std::string(oFile.GetPath().Sz()).substr(m_sRoot.size()) + " ";
    EXPECT_EQ(sFiles, "CommonResources/Tex/xImportEditor.ini CommonResources/Tex/ui/a.png.ini CommonResources/Tex/ui/xImport.ini "
                      "CommonResources/xImport.ini ");
    xCTString<char> sValue;
    xCTStr<char> const aSections[] = {"a.png"_xs, "All"_xs};
    // The order of files counts before the order of sections. xImportEditor.ini comes first and
    // has only [All], yet its ".ed" beats the ".dxt" that a.png.ini, second in the set, holds
    // under the more specific [a.png].
    ASSERT_TRUE(xCResourceCookingInfo::ReadString(oSet, xCTBuffer<xCTStr<char> const>(aSections, 2), "TextureDefaultCooking", sValue));
    EXPECT_STREQ(sValue.Sz(), ".ed");
}
