// Archive entries taken from the cooking folder during the archive scan: the
// cooked file names read back as resource ids, the switches that turn the
// import on and off, and cooked names that name no resource.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Resources/xTextStream.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Flattens an archive into a sorted map, so one comparison covers ids and paths together, whatever
// order the archive lists them in. A missing or an extra entry fails the test as much as a wrong
// path does.
class xArchiveCookingImportTest : public xCArchiveTestFixture
{
protected:
    // Resource id to file path, every entry of the archive.
    static std::map<std::string, std::string> Entries(xCArchive& archive)
    {
        std::map<std::string, std::string> oEntries;
        // emplace keeps the first entry of an id, so a duplicate would not show in the map; the
        // entry count at the end of the first test covers that.
        for (xCArchiveEntry* pEntry : archive.GetResourcesList())
            oEntries.emplace(pEntry->GetResourceId().Sz(), pEntry->GetFilePath().Sz());
        return oEntries;
    }
};
} // namespace

TEST_F(xArchiveCookingImportTest, CookedFilesBecomeEntriesOfTheirArchives)
{
    // Comes first because the cooked name built near the end needs the meta class of xCTextStream.
    xStartReflectionForTests();
    // a.png has a source file and a cooked file; the two must end as one entry.
    MakeRootFile("Textures/ui/a.png");
    // A "!" in a cooked name reads back as a folder separator, and the type and ".gen" fall away:
    // "ui/menu!back.png.Texture.gen" becomes "ui/menu/back.png".
    MakeRootFile("_Cooking/Textures/ui/menu!back.png.Texture.gen");
    MakeRootFile("_Cooking/Textures/ui/a.png.Texture.gen");
    MakeRootFile("_Cooking/Textures/top.png.Texture.gen");
    // A comma is read as a separator too, giving "old/style.png".
    MakeRootFile("_Cooking/Textures/old,style.png.Texture.gen");
    MakeRootFile("_Cooking/@Scripts/ai/boss!intro.gm.TextStream.gen");
    // Lies directly in the cooking folder, so no archive folder claims it and the archive count
    // stays at two.
    MakeRootFile("_Cooking/Loose.gen");
    ASSERT_TRUE(Scan());
    ASSERT_TRUE(m_pManager->GetImportCookingEntries());

    xCArchive* const pTextures = Archive("Textures");
    ASSERT_NE(pTextures, nullptr);
    // The source entry keeps its file; cooked-only entries have none.
    std::map<std::string, std::string> const oExpected = {
        {"ui/a.png", m_sRoot + "Textures/ui/a.png"},
        {"ui/menu/back.png", ""},
        {"top.png", ""},
        {"old/style.png", ""},
    };
    EXPECT_EQ(Entries(*pTextures), oExpected);

    // An archive found only in the cooking folder, named without its "@".
    EXPECT_EQ(m_pManager->GetArchivesCount(), 2u);
    xCArchive* const pScripts = Archive("Scripts");
    ASSERT_NE(pScripts, nullptr);
    EXPECT_TRUE(pScripts->IsAtSignFolder());
    EXPECT_EQ(std::string(pScripts->GetMainDirectory().Sz()), m_sRoot + "@Scripts/");
    EXPECT_EQ(std::string(pScripts->GetCookingDirectory().Sz()), m_sRoot + "_Cooking/@Scripts/");
    xCArchiveEntry* const pBoss = pScripts->FindEntry("ai/boss/intro.gm"_xs);
    ASSERT_NE(pBoss, nullptr);
    EXPECT_TRUE(pBoss->GetFilePath().IsEmpty());

    // The entry names its cooked file again.
    xCTString<char> sCooked;
    // The way back from id to file: the first folder stays a folder and the next separator becomes
    // "!", so "ai/boss/intro.gm" gives "ai/boss!intro.gm".
    _xBuildCookedFileName(*pBoss, *xCTRegisterClass<xCTextStream>::MetaClass(), c_sGenCookExtension, c_sCookingFolder, sCooked);
    EXPECT_EQ(std::string(sCooked.Sz()), m_sRoot + "_Cooking/@Scripts/ai/boss!intro.gm.TextStream.gen");

    // Importing again finds every entry there.
    EXPECT_FALSE(m_pManager->ImportEntriesFromCookingDir());
    // The second import returned false because it added nothing, and the count shows no entry was
    // doubled.
    EXPECT_EQ(pTextures->GetEntriesCount(), 4u);
}

TEST_F(xArchiveCookingImportTest, SettingsAndSwitchesDecideTheImport)
{
    // The last two rows set the switch against the settings, and the switch wins both times.
    struct xSCase
    {
        char const* m_szSettings;
        char const* m_szSwitch;
        bool m_bImported;
    } const aCases[] = {
        {"[Debug]\nUseRscCache=0\n", nullptr, true},
        {"[Debug]\nUseRscCache=0\n[Resource]\nLoadCooking=0\n", nullptr, false},
        {"[Debug]\nUseRscCache=0\n", "-UseNoCookEntries", false},
        {"[Debug]\nUseRscCache=0\n[Resource]\nLoadCooking=0\n", "-UseCookEntries", true},
    };
    MakeRootFile("Textures/a.png");
    MakeRootFile("_Cooking/Textures/ui/menu!back.png.Texture.gen");
    for (xSCase const& oCase : aCases)
    {
        // Set in each round, with an empty list where the row has no switch, so the switch of the
        // row before does not carry over.
        SetCommandLine(oCase.m_szSwitch ? std::vector<char const*>{oCase.m_szSwitch} : std::vector<char const*>{});
        EXPECT_TRUE(Scan(oCase.m_szSettings));
        EXPECT_EQ(m_pManager->GetImportCookingEntries(), oCase.m_bImported) << oCase.m_szSettings << oCase.m_szSwitch;
        xCArchive* const pTextures = Archive("Textures");
        ASSERT_NE(pTextures, nullptr);
        EXPECT_EQ(pTextures->FindEntry("ui/menu/back.png"_xs) != nullptr, oCase.m_bImported)
            << oCase.m_szSettings << oCase.m_szSwitch;
        // The same manager scans again in the next round, so its archives have to go first.
        m_pManager->ShutDown();
    }
}

TEST_F(xArchiveCookingImportTest, OnlyCookedEntriesWithoutFolderScan)
{
    MakeRootFile("Textures/a.png");
    MakeRootFile("_Cooking/Textures/b.png.Texture.gen");
    SetCommandLine({"-DoNotLoadNotCooked"});
    ASSERT_TRUE(Scan());
    xCArchive* const pTextures = Archive("Textures");
    ASSERT_NE(pTextures, nullptr);
    // a.png is on disk, but with this switch the folders are not listed and the cooked names alone
    // make entries.
    EXPECT_EQ(pTextures->FindEntry("a.png"_xs), nullptr);
    EXPECT_NE(pTextures->FindEntry("b.png"_xs), nullptr);
}

TEST_F(xArchiveCookingImportTest, NoCookingFolderImportsNothing)
{
    MakeRootFile("Textures/a.png");
    ASSERT_TRUE(Scan());
    EXPECT_FALSE(m_pManager->ImportEntriesFromCookingDir());
}

TEST_F(xArchiveCookingImportTest, NamesOfNoResourceAreSkippedAndLogged)
{
    // Four ways to name nothing: no name before the extension, empty folder names ("!!x.png"), a
    // step to the parent ("..!x.png") and a separator at the end ("x.png!").
    MakeRootFile("_Cooking/Textures/.gen");
    MakeRootFile("_Cooking/Textures/ui/!!x.png.Texture.gen");
    MakeRootFile("_Cooking/Textures/ui/..!x.png.Texture.gen");
    MakeRootFile("_Cooking/Textures/ui/x.png!.Texture.gen");
    MakeRootFile("_Cooking/Textures/good.png.Texture.gen");
    // Must exist before the scan, since the skipped names are logged while it runs.
    xCLogCapture oLog;
    ASSERT_TRUE(Scan());
    xCArchive* const pTextures = Archive("Textures");
    ASSERT_NE(pTextures, nullptr);
    EXPECT_EQ(Entries(*pTextures), (std::map<std::string, std::string>{{"good.png", ""}}));
    for (char const* szFile : {"_Cooking/Textures/.gen", "_Cooking/Textures/ui/!!x.png.Texture.gen",
                               "_Cooking/Textures/ui/..!x.png.Texture.gen", "_Cooking/Textures/ui/x.png!.Texture.gen"})
        EXPECT_TRUE(oLog.Has("Cooking: \"" + m_sRoot + szFile + "\" names no resource, skipped")) << szFile;
}
