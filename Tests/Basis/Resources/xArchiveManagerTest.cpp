// The archive manager over device folders, package assets and the master
// zip: archives, entries, inclusions, aliases and the used-resource cache.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xUsedResourceCache.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestZip.h"

#include <android/native_activity.h>
#include <gtest/gtest.h>
#include <xHost/xHostAndroid.h>

namespace
{
// Joins the ids, sorted, with single spaces, so a test can compare an archive with one string. The
// set hides duplicates; where these matter, check GetEntriesCount as well.
std::string Ids(xCArchive& archive)
{
    std::set<std::string> oIds;
    for (xCArchiveEntry* pEntry : archive.GetResourcesList())
        oIds.insert(pEntry->GetResourceId().Sz());
    std::string sOut;
    for (std::string const& s : oIds)
        sOut += (sOut.empty() ? "" : " ") + s;
    return sOut;
}
} // namespace

// Adds nothing to the fixture. It gives the tests their suite name, and the death tests below run
// on it under an alias.
class xArchiveManagerTest : public xCArchiveTestFixture
{
};

TEST_F(xArchiveManagerTest, FolderScanBuildsArchivesAndEntries)
{
    MakeRootFile("Textures/ui/menu/back.png");
    MakeRootFile("Textures/a.png");
    MakeRootFile("@Common/c.txt");
    // Both folders starting with "_Cooking" and the loose file must not become archives, which
    // leaves Textures and @Common for the count of two.
    MakeRootFile("_Cooking/Textures/x.gen");
    MakeRootFile("_CookingOld/y.gen");
    MakeRootFile("Loose.txt");
    // Without the cooking import, which lists the archives it adds to.
    ASSERT_TRUE(Scan("[Debug]\nUseRscCache=0\n[Resource]\nLoadCooking=0\n"));

    EXPECT_EQ(m_pManager->GetArchivesCount(), 2u);
    // The lookup ignores case, while the archive's id keeps the spelling of the folder.
    xCArchive* const pTex = Archive("textures");
    ASSERT_NE(pTex, nullptr);
    EXPECT_STREQ(pTex->GetId().Sz(), "Textures");
    EXPECT_FALSE(pTex->IsAtSignFolder());
    EXPECT_STREQ(pTex->GetFolderName().Sz(), "Textures/");
    EXPECT_EQ(std::string(pTex->GetCookingDirectory().Sz()), m_sRoot + "_Cooking/Textures/");
    // On demand by default: nothing listed before the first lookup.
    EXPECT_TRUE(pTex->IsLoadOnDemand());
    EXPECT_EQ(pTex->GetEntriesCount(), 0u);
    // The first lookup lists the folder, so the count of zero has to be checked before it. Case
    // and backslashes do not matter to the search.
    xCArchiveEntry* const pBack = pTex->FindEntry(xCTStr<char>("UI\\Menu\\BACK.png"));
    ASSERT_NE(pBack, nullptr);
    EXPECT_STREQ(pBack->GetResourceId().Sz(), "ui/menu/back.png");
    EXPECT_EQ(std::string(pBack->GetFilePath().Sz()), m_sRoot + "Textures/ui/menu/back.png");
    EXPECT_TRUE(pTex->IsLoaded());
    EXPECT_EQ(Ids(*pTex), "a.png ui/menu/back.png");
    // Name and extension can be given apart, the extension without its dot and in either case. The
    // next line shows that a name which is merely the start of an id does not match.
    EXPECT_NE(pTex->FindEntry("ui/menu/back", "PNG"), nullptr);
    EXPECT_EQ(pTex->FindEntry("ui/menu/bac", "png"), nullptr);

    xCArchive* const pCommon = Archive("Common");
    ASSERT_NE(pCommon, nullptr);
    EXPECT_TRUE(pCommon->IsAtSignFolder());
    EXPECT_EQ(Ids(*pCommon), "c.txt");
    EXPECT_EQ(Archive("_Cooking"), nullptr);
    // A reserved name rather than a folder: it leads to the static default archive, which
    // GetArchivesCount did not include above.
    EXPECT_EQ(m_pManager->FindArchive(xCTStr<char>(">DEFARCHIVE"), true), &xCArchiveManager::GetDefaultArchive());

    xCResourceRef const oRef(xCTStr<char>("TEXTURES"), xCTStr<char>("A.PNG"), nullptr);
    EXPECT_NE(m_pManager->FindArchiveEntry(oRef), nullptr);
    // The end of a path is enough here: "MENU/BACK.PNG" finds "ui/menu/back.png" without its first
    // folder.
    EXPECT_EQ(m_pManager->FindArchiveEntryFromFileName(xCTStr<char>("MENU/BACK.PNG")), pBack);
    EXPECT_EQ(m_pManager->FindArchiveEntryFromFilePath(xCTStr<char>((m_sRoot + "TEXTURES/ui/menu/back.png").c_str())),
              pBack);
}

TEST_F(xArchiveManagerTest, ArchiveSettingsAndCommonInclusions)
{
    MakeRootFile("Levels/l1.level.xt");
    // Include0 uses a backslash and must still reach Shared/Lev. Include1 names a folder that does
    // not exist, which must not make the scan fail.
    MakeRootFile("Levels/Archive.ini",
                 "[Updates]\nLoadOnDemand=0\nWatchUpdates=0\n[Include]\nInclude0=Shared\\Lev\nInclude1=Missing\n"
                 "Include3=Other\n");
    MakeRootFile("Shared/Lev/common.mat.xt");
    MakeRootFile("Shared/Lev/l1.level.xt");
    MakeRootFile("Other/o.txt");
    ASSERT_TRUE(Scan());

    xCArchive* const pLevels = Archive("Levels");
    ASSERT_NE(pLevels, nullptr);
    // With LoadOnDemand=0 the entries are there without a lookup, so the count is checked before
    // FindEntry is called.
    EXPECT_FALSE(pLevels->IsLoadOnDemand());
    EXPECT_FALSE(pLevels->GetWatchUpdates());
    // Listed at scan time; the first file of an id wins, "Include3" is past the gap.
    EXPECT_EQ(pLevels->GetEntriesCount(), 3u);
    EXPECT_EQ(Ids(*pLevels), "Archive.ini common.mat.xt l1.level.xt");
    // Both folders hold l1.level.xt. The archive's own folder comes before its inclusions, so its
    // file is the one kept.
    EXPECT_EQ(std::string(pLevels->FindEntry(xCTStr<char>("l1.level.xt"))->GetFilePath().Sz()),
              m_sRoot + "Levels/l1.level.xt");
    EXPECT_EQ(pLevels->GetIncludeDirectories().GetCount(), 2u);
}

TEST_F(xArchiveManagerTest, InclusionsStayInsideTheResourceRoot)
{
    // Folders outside the root that a path could name.
    MakeFile("secret.txt", "x");
    std::filesystem::create_directories(Path("Outside"));
    MakeFile("Outside/leak.txt", "x");
    // Values with either separator, relative and absolute. "Shared/../../Outside" goes down one
    // folder and up two, so it ends beside the root although it begins inside it.
    struct
    {
        char const* m_szValue;
        bool m_bIncluded;
    } const aCases[] = {
        {"../Outside", false},
        {"..\\Outside", false},
        {"Shared/../../Outside", false},
        {"Shared\\..\\..", false},
        {"..", false},
        {"/Outside", false},
        {"\\Outside", false},
        {"C:\\Outside", false},
        {"Shared/Lev", true},
    };
    for (auto const& rCase : aCases)
    {
        // A value with a leading slash is rebuilt on the test's own folder, so "/Outside" is tried
        // as an absolute path of this run. The other values go into the settings as they stand.
        std::string const sAbsolute = rCase.m_szValue[0] == '/' ? Path("") + (rCase.m_szValue + 1) : rCase.m_szValue;
        // Include1 is valid in each case: common.mat.xt must still arrive, which shows that a
        // refused Include0 does not end the reading of the list. LoadOnDemand=0 makes the scan
        // itself list the inclusions.
        MakeRootFile("Levels/Archive.ini", "[Updates]\nLoadOnDemand=0\n[Include]\nInclude0=" + sAbsolute +
                                               "\nInclude1=Shared/Lev\n");
        MakeRootFile("Shared/Lev/common.mat.xt");
        // A manager of its own per case: a scan keeps the inclusions it found.
        m_pManager->ShutDown();
        m_pManager.reset();
        m_pManager = std::make_unique<xCArchiveManager>();
        // Made anew in each round and before the scan, so a message from an earlier case cannot
        // satisfy this one.
        xCLogCapture oLog;
        ASSERT_TRUE(Scan()) << rCase.m_szValue;
        xCArchive* const pLevels = Archive("Levels");
        ASSERT_NE(pLevels, nullptr);
        EXPECT_EQ(Ids(*pLevels), "Archive.ini common.mat.xt") << rCase.m_szValue;
        // The count is the same for refused and accepted values. In the last row both lines name
        // Shared/Lev, and the folder is not counted twice.
        EXPECT_EQ(pLevels->GetIncludeDirectories().GetCount(), 2u) << rCase.m_szValue;
        // rfind with position 0 tests for a prefix: each folder listed has to begin with the root.
        for (xCTString<char> const& sFolder : pLevels->GetIncludeDirectories())
            EXPECT_EQ(std::string(sFolder.Sz()).rfind(m_sRoot, 0), 0u) << sFolder.Sz();
        xSLogLine oLine;
        // The message must appear for a refused value and must be absent for an accepted one. Find
        // fills oLine, which is read below just for the refused cases.
        EXPECT_EQ(oLog.Find("leaves the resource root", oLine), !rCase.m_bIncluded) << rCase.m_szValue;
        if (!rCase.m_bIncluded)
        {
            EXPECT_NE(oLine.m_sText.find(std::string("Include0=")), std::string::npos) << oLine.m_sText;
        }
    }
}

TEST_F(xArchiveManagerTest, AliasesRedirectAndFallBack)
{
    MakeRootFile("Mod/a.png");
    MakeRootFile("Tex/a.png");
    MakeRootFile("Tex/b.png");
    // The first switch is complete: Mod stands in for Tex. The others lack the first name, the
    // separator with the second name, or the second name itself, and must add no alias.
    SetCommandLine({"-override@Mod@Tex", "-override@@Tex", "-override@X", "-override@X@"});
    ASSERT_TRUE(Scan());
    ASSERT_EQ(m_pManager->GetAliases().GetCount(), 1u);
    xCArchive* const pMod = Archive("Mod");
    xCArchive* const pTex = Archive("Tex");
    // One alias links both ways: a lookup of Tex is redirected to Mod, and Mod falls back to Tex.
    EXPECT_EQ(pMod->GetFallback(), pTex);
    EXPECT_EQ(pTex->GetRedirect(), pMod);
    // The second argument decides whether the redirect is followed: true gives Mod, false gives
    // Tex itself.
    EXPECT_EQ(m_pManager->FindArchive(xCTStr<char>("tex"), true), pMod);
    EXPECT_EQ(m_pManager->FindArchive(xCTStr<char>("tex"), false), pTex);
}

TEST_F(xArchiveManagerTest, MissingRootFindsNothing)
{
    // The folder is never created, so the scan reports failure and leaves the manager without
    // archives.
    EXPECT_FALSE(Scan("[Debug]\nUseRscCache=0\n", Path("Nowhere/")));
    EXPECT_EQ(m_pManager->GetArchivesCount(), 0u);
}

TEST_F(xArchiveManagerTest, UsedResourceCacheBuildsArchives)
{
    // Present on disk but not in the cache. It must not turn up, since the cache replaces the
    // folder listing.
    MakeRootFile("Tex/ignored-on-disk.png");
    // A record is three lines: archive, resource, cooked name. Both line endings are accepted. The
    // second record repeats the first in other case and is dropped, so the first cooked name
    // stays. The empty line ends the reading, so Late is never built.
    MakeRootFile("UsedRscCache.xt.Android",
                 "Tex\r\nui\\a.png\r\nTex/ui!a.png.[RSCTYPE].gen\r\n"
                 "Tex\nUI/A.PNG\nTex/other.gen\n"
                 "Common\nc.txt\n@Common/c.txt.gen\n"
                 "\nLate\nl.txt\nLate/l.gen\n");
    ASSERT_TRUE(Scan("[Debug]\nUseRscCache=1\n"));
    EXPECT_TRUE(m_pManager->GetUseCache());
    EXPECT_EQ(m_pManager->GetArchivesCount(), 2u);
    xCArchive* const pTex = Archive("tex");
    ASSERT_NE(pTex, nullptr);
    EXPECT_EQ(Ids(*pTex), "ui/a.png");
    xCArchiveEntry const* const pEntry = pTex->FindEntry(xCTStr<char>("ui/a.png"));
    // The record supplies a cooked name and no source path, so the file path stays empty.
    EXPECT_TRUE(pEntry->GetFilePath().IsEmpty());
    EXPECT_EQ(std::string(pEntry->GetCookedName().Sz()), m_sRoot + "_Cooking/Tex/ui!a.png.[RSCTYPE].gen");
    EXPECT_EQ(std::string(pTex->GetMainDirectory().Sz()), m_sRoot + "Tex/");
    xCArchive* const pCommon = Archive("Common");
    ASSERT_NE(pCommon, nullptr);
    // The record calls the archive "Common"; the "@" is known from the folder in its cooked name,
    // "@Common/c.txt.gen".
    EXPECT_TRUE(pCommon->IsAtSignFolder());
    EXPECT_EQ(std::string(pCommon->GetMainDirectory().Sz()), m_sRoot + "@Common/");
    EXPECT_EQ(Archive("Late"), nullptr);

    // An empty cache is a valid one with no records: the scan succeeds with no archives. A missing
    // file stops the program instead, as the death test shows.
    MakeRootFile("UsedRscCache.xt.Android", "");
    m_pManager->ShutDown();
    EXPECT_TRUE(Scan("[Debug]\nUseRscCache=1\n"));
    EXPECT_EQ(m_pManager->GetArchivesCount(), 0u);
}

TEST_F(xArchiveManagerTest, UsedResourceCacheSwitches)
{
    MakeRootFile("Tex/a.png");
    // The switch outranks the setting: no cache file exists yet, and the scan works from the
    // folders with the cooking import on.
    SetCommandLine({"-usenocache"});
    EXPECT_TRUE(Scan("[Debug]\nUseRscCache=1\n"));
    EXPECT_FALSE(m_pManager->GetUseCache());
    EXPECT_TRUE(m_pManager->GetImportCookingEntries());
    m_pManager->ShutDown();
    // The opposite direction: Scan() without arguments leaves the cache off in the other tests,
    // and this switch turns it on. The cache file therefore has to be written before the scan.
    SetCommandLine({"-usecache"});
    MakeRootFile("UsedRscCache.xt.Android", "Tex\na.png\nTex/a.gen\n");
    EXPECT_TRUE(Scan());
    EXPECT_TRUE(m_pManager->GetUseCache());
}

// The reader under the stop answers the fault; records before a cut one stay built.
TEST_F(xArchiveManagerTest, UsedResourceCacheTextReaderAnswersCutRecords)
{
    // Init without a scan: ReadText is called directly, so what the archives hold comes from the
    // text alone.
    m_pManager->Init(xCTStr<char>(m_sRoot.c_str()));
    struct xSCase
    {
        char const* m_szText;
        char const* m_szReason;
    };
    // The cut comes after the archive line, after the resource line, or at a blank resource line.
    // A blank line ends the text between records, but inside one it counts as a missing line.
    xSCase const aoCases[] = {{"Tex\na.png\nTex/a.gen\nCut\n", "the last record has no resource line"},
                              {"Tex\na.png\nTex/a.gen\nCut\nb.png\n", "the last record has no cooked-name line"},
                              {"Tex\na.png\nTex/a.gen\nCut\n\nx\n", "the last record has no resource line"}};
    for (xSCase const& oCase : aoCases)
    {
        char const* szReason = nullptr;
        EXPECT_FALSE(xCUsedResourceCache::ReadText(*m_pManager, xCTStr<char>(oCase.m_szText), szReason));
        EXPECT_STREQ(szReason, oCase.m_szReason) << oCase.m_szText;
        ASSERT_NE(Archive("Tex"), nullptr);
        // The rounds share one manager, so a.png is read again each time. In the second case b.png
        // must stay out, although its resource line was read.
        EXPECT_EQ(Ids(*Archive("Tex")), "a.png");
    }
    char const* szReason = nullptr;
    // A later read adds to the archive that is already there instead of replacing it.
    EXPECT_TRUE(xCUsedResourceCache::ReadText(*m_pManager, xCTStr<char>("Tex\nb.png\nTex/b.gen\n"), szReason));
    EXPECT_EQ(Ids(*Archive("Tex")), "a.png b.png");
}

// The cache is a plain file: records that would reach outside the resource
// root are dropped, each logged, and the others stay built.
TEST_F(xArchiveManagerTest, UsedResourceCacheRecordsLeavingTheRootAreSkipped)
{
    m_pManager->Init(xCTStr<char>(m_sRoot.c_str()));
    // Each record breaks the rule in one of its lines: the resource in the first, second and last,
    // the cooked name in the third, the archive name in the fourth and fifth. "ui\..\..\x.png"
    // goes down one folder and up two, so it rises above its start.
    char const* const aszRecords[] = {
        "Tex\n../../../etc/passwd\nTex/a.gen\n",
        "Tex\nui\\..\\..\\x.png\nTex/x.gen\n",
        "Tex\nb.png\n../../../b.gen\n",
        "..\nc.png\nTex/c.gen\n",
        "Tex/../..\nd.png\nTex/d.gen\n",
        "Tex\n/abs.png\nTex/e.gen\n",
    };
    std::string sText = "Tex\nkept.png\nTex/kept.gen\n";
    for (char const* szRecord : aszRecords)
        sText += szRecord;
    // ".." is not refused as such: "ui/../also-kept.png" never rises above its start, so the
    // record stays, and its id is kept as written, not shortened.
    sText += "Tex\nui/../also-kept.png\nTex/sub/../also.gen\n";
    xCLogCapture oLog;
    char const* szReason = nullptr;
    // A skipped record is no fault of the text, so the result is true, unlike for a cut record.
    EXPECT_TRUE(xCUsedResourceCache::ReadText(*m_pManager, xCTStr<char>(sText.c_str()), szReason));
    ASSERT_NE(Archive("Tex"), nullptr);
    EXPECT_EQ(Ids(*Archive("Tex")), "kept.png ui/../also-kept.png");
    EXPECT_EQ(m_pManager->GetArchivesCount(), 1u);
    int iSkipped = 0;
    // The comparison adds 1 for a matching line and 0 otherwise; six matches mean one message for
    // each bad record.
    for (std::string const& sLine : oLog.GetTexts())
        iSkipped += sLine.find("leaves the resource root and is skipped") != std::string::npos;
    EXPECT_EQ(iSkipped, 6);
    EXPECT_TRUE(oLog.Has("Used-resource cache: the record Tex, ../../../etc/passwd, Tex/a.gen leaves the resource root "
                         "and is skipped"));
}

using xArchiveManagerDeathTest = xArchiveManagerTest;

// GoogleTest runs suites whose name ends in DeathTest before the others.
TEST_F(xArchiveManagerDeathTest, MissingOrCutCacheStopsNamingTheSetting)
{
    // EXPECT_DEATH runs the scan in a child process, so the stop leaves this test's manager
    // untouched. The text is a regular expression, hence the escaped brackets around Debug.
    EXPECT_DEATH(Scan("[Debug]\nUseRscCache=1\n"), "UsedRscCache.xt.Android.*UseRscCache=0 in \\[Debug\\].*-usenocache");
    MakeRootFile("UsedRscCache.xt.Android", "Tex\na.png\n");
    // Empty settings leave UseRscCache unset, and the cache is then in use; otherwise neither of
    // the cut files would be read.
    EXPECT_DEATH(Scan(""), "no cooked-name line");
    MakeRootFile("UsedRscCache.xt.Android", "Tex\n");
    EXPECT_DEATH(Scan(""), "no resource line");
}

TEST_F(xArchiveManagerTest, ResourceRootFromZipSourceAndExpansionMode)
{
    ASSERT_TRUE(xWriteTestZip(Path("master.zip"), {{"Res/", "", false},
                                                   {"Res/Tex/", "", false},
                                                   {"Res/Tex/a.png", "png", false},
                                                   {"Res/Snd/", "", false},
                                                   {"Res/Snd/s.wav", "wav", true}}));
    std::string const sZipArg = "-zipsource=" + Path("master.zip");
    SetCommandLine({sZipArg.c_str()});
    xCTString<char> sRoot;
    // Needs no manager, as the root is worked out before a scan. "/ZZ/" is the prefix of paths
    // inside the master zip.
    xCArchiveManager::ComputeResourceRootDirectory(xCTStr<char>("Res/"), sRoot);
    EXPECT_STREQ(sRoot.Sz(), "/ZZ/Res/");
    ASSERT_TRUE(Scan("[Debug]\nUseRscCache=0\n", "/ZZ/Res/"));
    EXPECT_TRUE(m_pManager->IsReadOnly());
    ASSERT_NE(Archive("Tex"), nullptr);
    EXPECT_EQ(Ids(*Archive("Tex")), "a.png");
    EXPECT_EQ(Ids(*Archive("Snd")), "s.wav");
    FILE* pFile = nullptr;
    ASSERT_TRUE(xCArchiveManager::OpenEntry(*Archive("Snd")->FindEntry(xCTStr<char>("s.wav")), pFile));
    // Four zeroed bytes for a read of three: the last one stays zero and ends the string for the
    // comparison.
    char acData[4] = {};
    EXPECT_TRUE(xFile::ReadFile(pFile, acData, 3));
    EXPECT_STREQ(acData, "wav");
    xFile::CloseFile(pFile);
    // The manager goes before the zip its entries come from, and the zip is closed so the next
    // part starts without one.
    m_pManager->ShutDown();
    g_oZipMgr.CloseZipArchive();

    // Mode 0: the package's assets, else the external data folder; a bundle
    // found there becomes the master zip.
    SetCommandLine({});
    // The assets folder is still empty, so "Res/" is not found there and the external folder
    // answers.
    std::filesystem::create_directories(Path("assets"));
    std::filesystem::create_directories(Path("ext/Res"));
    AAssetManager* const pAssets = xHost::CreateAssetManager(Path("assets").c_str());
    std::string const sExternal = Path("ext");
    ANativeActivity oActivity{};
    // The activity holds bare pointers to the asset manager and to the text of sExternal, so both
    // have to outlive its use.
    oActivity.assetManager = pAssets;
    oActivity.externalDataPath = sExternal.c_str();
    xAndroid::_SetActivity(&oActivity);
    xCArchiveManager::ComputeResourceRootDirectory(xCTStr<char>("Res/"), sRoot);
    EXPECT_EQ(std::string(sRoot.Sz()), sExternal + "/Res/");
    std::filesystem::copy_file(Path("master.zip"), Path("ext/Res/xAssetBundle.dat"));
    xCArchiveManager::ComputeResourceRootDirectory(xCTStr<char>("Res/"), sRoot);
    EXPECT_STREQ(sRoot.Sz(), "/ZZ/Res/");
    // The zip holds Res/ but no Other/, so the answer is the root of the zip, "/ZZ/", instead of a
    // folder in it.
    std::filesystem::create_directories(Path("ext/Other"));
    std::filesystem::copy_file(Path("master.zip"), Path("ext/Other/xAssetBundle.dat"));
    xCArchiveManager::ComputeResourceRootDirectory(xCTStr<char>("Other/"), sRoot);
    EXPECT_STREQ(sRoot.Sz(), "/ZZ/");
    g_oZipMgr.CloseZipArchive();

    // Package assets list no sub-folders: without the cache, no archive.
    std::filesystem::create_directories(Path("assets/Res/Tex"));
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before later lines look for it.
    std::ofstream(Path("assets/Res/Tex/a.png")) << "png";
    std::ofstream(Path("assets/Res/UsedRscCache.xt.Android")) << "Tex\na.png\nTex/a.png.gen\n";
    xCArchiveManager::ComputeResourceRootDirectory(xCTStr<char>("Res/"), sRoot);
    // The external folder and its bundle are still there, so this also shows that the package's
    // assets come first.
    EXPECT_STREQ(sRoot.Sz(), "/AA/Res/");
    EXPECT_FALSE(Scan("[Debug]\nUseRscCache=0\n", "/AA/Res/"));
    m_pManager->ShutDown();
    // With the cache, the asset root works.
    EXPECT_TRUE(Scan("", "/AA/Res/"));
    ASSERT_NE(Archive("Tex"), nullptr);
    EXPECT_STREQ(Archive("Tex")->GetMainDirectory().Sz(), "/AA/Res/Tex/");
    pFile = nullptr;
    // The cooked file named in the record was never written; the entry has to open all the same.
    EXPECT_TRUE(xCArchiveManager::OpenEntry(*Archive("Tex")->FindEntry(xCTStr<char>("a.png")), pFile));
    xFile::CloseFile(pFile);
    m_pManager->ShutDown();
    // The activity is cleared while oActivity and sExternal still exist, and before the asset
    // manager it points to is destroyed.
    xAndroid::_SetActivity(nullptr);
    xHost::DestroyAssetManager(pAssets);
}
