// The level streamer on level files written at test time: masters, manual
// levels, siblings and dependencies with their counts, cycles, replacing the
// masters, failed links; the game stream resource; the level database.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xLevelDatabase.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Game/Levels/xLevelTestSupport.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Names a level by its bare name: "hall" becomes the path "hall.level.xt" in the "Maps" archive.
// WriteLevel saves to the matching file under m_sRoot, so the same short name serves for writing a
// level, linking to it and looking it up.
xCResourceRef Ref(char const* name)
{
    return xCResourceRef("Maps"_xs, xCTStr<char>((std::string(name) + ".level.xt").c_str()), nullptr);
}

// Keeps the streamer's own callbacks in call order, apart from the scene events that m_oServices
// records. A test can therefore check what the streamer announces separately from what enters or
// leaves the scene.
class xCStreamerRecorder
{
public:
    void OnAdded(xCStreamedGameLevel& level) { m_vEvents.push_back("added:" + xCLevelTestSceneServices::Name(level.m_oLevel)); }
    void OnRemoving(xCStreamedGameLevel& level)
    {
        m_vEvents.push_back("removing:" + xCLevelTestSceneServices::Name(level.m_oLevel));
    }
    std::vector<std::string> m_vEvents;
};

// A test first writes its files with WriteLevel, then calls Start to scan them and set up the
// library, and only then adds levels. Describe turns the streamer's whole state into one string,
// so a single comparison catches a wrong count as well as a level that should not be there.
class xGameStreamerTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The scene and both callbacks are in place before a test can add a level, so the recorder
        // misses no event.
        m_oStreamer.SetScene(xLevelTestScene());
        m_oStreamer.AddLevelAddedCallback(xCGameStreamer::xTLevelCall(&m_oRecorder, &xCStreamerRecorder::OnAdded));
        m_oStreamer.AddLevelRemovingCallback(
            xCGameStreamer::xTLevelCall(&m_oRecorder, &xCStreamerRecorder::OnRemoving));
    }
    void TearDown() override
    {
        // Releasing the masters has to empty the streamer, so a count that leaks fails whichever
        // test leaked it. A test that adds manual levels must remove them itself, once per add.
        // The resources are cleared and flushed after the levels are gone and before the base
        // fixture is torn down.
        m_oStreamer.RemoveAllMasterLevels();
        EXPECT_EQ(Describe(), "");
        g_oGameStreamLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        xCArchiveTestFixture::TearDown();
    }

    // A level file holding one object named after the level, with its links.
    void WriteLevel(char const* name, std::vector<char const*> const& siblings,
                    std::vector<char const*> const& dependencies, char const* shortId = "")
    {
        // Links are written as given, without checking that their targets exist. Tests rely on
        // this to make links to missing files and cycles such as a to b to a.
        xCGameLevel oLevel;
        oLevel.AddGameObject(*new xCLevelTestGo(name));
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(Ref(name));
        oIdentifier.UiSetLevelShortId(xCTString<char>(shortId));
        xCGameLevelLinks oLinks;
        for (char const* szLink : siblings)
            oLinks.m_voSiblings.Add().SetupNew(Ref(szLink));
        for (char const* szLink : dependencies)
            oLinks.m_voDependencies.Add().SetupNew(Ref(szLink));
        MakeRootFile(std::string("Maps/") + name + ".level.xt", "");
        // The identifier and the links are saved in the same file as the level, which is what lets
        // ScanLevelIdentifier and ScanLevelLinks read them later. A failing ASSERT returns from
        // this helper only; the calling test carries on.
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Maps/" + name + ".level.xt").c_str()), false,
                                          &oIdentifier, &oLinks));
    }
    void Start()
    {
        // The scan has to find the level files first, so files written after this call are not
        // part of what it found.
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
    }
    bool AddMaster(char const* name)
    {
        xCStreamedGameLevel* pLevel = nullptr;
        bool const bAdded = m_oStreamer.AddMasterLevel(Ref(name), pLevel, true);
        // Ties the result to the out pointer: success must give a record, and failure must leave
        // the pointer null. Tests that expect a failed add get this check as well.
        EXPECT_EQ(bAdded, pLevel != nullptr) << name;
        return bAdded;
    }
    xCStreamedGameLevel* Find(char const* name) const { return m_oStreamer.FindLevel(Ref(name)); }
    // Every record with its counts, sorted.
    std::string Describe() const
    {
        // A record reads as 'name',M/S/D. M counts the times it was added as a master or by hand,
        // S the holds from levels naming it as a sibling, D the holds from levels naming it as a
        // dependency. 'common',M0/S0/D2 is thus a level kept alive only by two dependency holds.
        std::vector<std::string> vLevels;
        for (xCStreamedGameLevel* pLevel = m_oStreamer.GetLevels().GetFirst(); pLevel; pLevel = pLevel->GetNext())
        {
            xCTString<char> sText;
            xCTStr<char> const sCode;
            xCTTextTypeFormatParam<char> oParam(sCode);
            xSTStringFormat<xCStreamedGameLevel, char>::Format(*pLevel, sText, oParam);
            vLevels.push_back(sText.Sz());
        }
        // Sorting takes the streamer's list order out of the comparison. Tests that care about
        // load order compare m_vEvents instead.
        std::sort(vLevels.begin(), vLevels.end());
        std::string sOut;
        for (std::string const& sLevel : vLevels)
            sOut += (sOut.empty() ? "" : " ") + sLevel;
        return sOut;
    }

    // Declared before m_oServices, which is built with its address. It is also destroyed after the
    // recorder its callbacks point to, so TearDown must have emptied it by then.
    xCGameStreamer m_oStreamer;
    xCLevelTestSceneServices m_oServices{&m_oStreamer};
    xCStreamerRecorder m_oRecorder;
};
} // namespace

TEST_F(xGameStreamerTest, AMasterLevelComesWithItsDependenciesIntoTheScene)
{
    WriteLevel("hall", {}, {"common"}, "Hall");
    WriteLevel("common", {}, {});
    Start();
    xCStreamedGameLevel* pLevel = nullptr;
    ASSERT_TRUE(m_oStreamer.AddMasterLevel(Ref("hall"), pLevel, true));
    // Adding hall puts one master count on hall and one dependency count on common; common gets no
    // master count of its own.
    EXPECT_EQ(Describe(), "'common',M0/S0/D1 'hall',M1/S0/D0");
    EXPECT_TRUE(pLevel->m_oLevel.IsMaster());
    EXPECT_FALSE(Find("common")->m_oLevel.IsMaster());
    EXPECT_EQ(pLevel->m_oLevel.GetScene(), xLevelTestScene());
    // The dependency enters the scene before the level that needs it, and the streamer's callbacks
    // follow the same order.
    EXPECT_EQ(m_oServices.m_vEvents, (std::vector<std::string>{"add:common", "add:hall"}));
    EXPECT_EQ(m_oRecorder.m_vEvents, (std::vector<std::string>{"added:common", "added:hall"}));
    EXPECT_GE(m_oServices.m_iPostRegisters, 1);
    EXPECT_EQ(m_oStreamer.GetMasterLevels().GetCount(), 1u);
    EXPECT_EQ(m_oStreamer.FindLevelFromShortName("Hall"_xs), pLevel);
    EXPECT_EQ(m_oStreamer.FindLevelFromShortName(""_xs), nullptr);
    EXPECT_EQ(m_oStreamer.FindLevel(pLevel->m_oLevel), pLevel);
    xCTString<char> sName;
    EXPECT_TRUE(m_oStreamer.TryGetShortNameFromLevel(pLevel->m_oLevel, sName));
    EXPECT_EQ(xText(sName), "Hall");
    EXPECT_TRUE(m_oStreamer.TryGetNameFromLevel(pLevel->m_oLevel, sName));
    // The two names differ only in case: "Hall" is the short id saved in the identifier, "hall"
    // comes from the file name.
    EXPECT_EQ(xText(sName), "hall");
    // The level's name as the scene's streamer holds it.
    xCTString<char> sAppended("at "_xs);
    // The name is added behind the text already in the string and loses its ".level.xt", whereas
    // FindNameFromSceneStreamer keeps the extension.
    pLevel->m_oLevel.AppendNameFromSceneStreamer(sAppended);
    EXPECT_EQ(xText(sAppended), "at hall");
    EXPECT_EQ(xText(pLevel->m_oLevel.FindNameFromSceneStreamer()), "hall.level.xt");

    m_oStreamer.RemoveMasterLevel(*pLevel, true);
    EXPECT_EQ(Describe(), "");
    // Only the prefix is compared, which leaves open whether hall or common is announced last.
    EXPECT_EQ(m_oRecorder.m_vEvents.back().substr(0, 9), "removing:");
    EXPECT_TRUE(m_oStreamer.GetMasterLevels().IsEmpty());
}

TEST_F(xGameStreamerTest, TwoMastersShareADependency)
{
    WriteLevel("hall", {}, {"common"});
    WriteLevel("attic", {}, {"common"});
    WriteLevel("common", {}, {});
    Start();
    ASSERT_TRUE(AddMaster("hall"));
    ASSERT_TRUE(AddMaster("attic"));
    // Each master adds its own hold on common, giving D2. Removing hall gives one back, so common
    // stays at D1 for attic and the last scene event is the removal of hall, not of common.
    EXPECT_EQ(Describe(), "'attic',M1/S0/D0 'common',M0/S0/D2 'hall',M1/S0/D0");
    m_oStreamer.RemoveMasterLevel(Ref("hall"), false);
    EXPECT_EQ(Describe(), "'attic',M1/S0/D0 'common',M0/S0/D1");
    EXPECT_EQ(m_oServices.m_vEvents.back(), "remove:hall");
}

TEST_F(xGameStreamerTest, SiblingsNamingEachOtherLoadOnce)
{
    WriteLevel("a", {"b"}, {});
    WriteLevel("b", {"a"}, {});
    Start();
    ASSERT_TRUE(AddMaster("a"));
    // The sibling's own siblings are not loaded with it.
    EXPECT_EQ(Describe(), "'a',M1/S0/D0 'b',M0/S1/D0");
    ASSERT_TRUE(AddMaster("b"));
    // Adding b as a master now follows b's own sibling link, which raises a to S1. Both levels
    // were already loaded, so the scene still sees one add for each.
    EXPECT_EQ(Describe(), "'a',M1/S1/D0 'b',M1/S1/D0");
    EXPECT_EQ(m_oServices.m_vEvents, (std::vector<std::string>{"add:b", "add:a"}));
    m_oStreamer.RemoveMasterLevel(Ref("a"), false);
    // Removing a takes back its master count and the sibling count it held on b. It stays loaded
    // because b still names it as a sibling.
    EXPECT_EQ(Describe(), "'a',M0/S1/D0 'b',M1/S0/D0");
}

TEST_F(xGameStreamerTest, ADependencyCycleLoadsEachLevelOnce)
{
    WriteLevel("a", {}, {"b"});
    WriteLevel("b", {}, {"a"});
    WriteLevel("c", {}, {"b"});
    Start();
    ASSERT_TRUE(AddMaster("a"));
    // The link from b back to a is counted too, so a stands at D1 besides its master count.
    EXPECT_EQ(Describe(), "'a',M1/S0/D1 'b',M0/S0/D1");
    EXPECT_EQ(m_oServices.m_vEvents, (std::vector<std::string>{"add:b", "add:a"}));
    // Another master reaching into the cycle gives back exactly what it took.
    ASSERT_TRUE(AddMaster("c"));
    m_oStreamer.RemoveMasterLevel(Ref("c"), false);
    EXPECT_EQ(Describe(), "'a',M1/S0/D1 'b',M0/S0/D1");
    // Once its master count is gone, a is still held by b and b by a. Counts alone would keep both
    // at D1 for good, so the streamer has to release the cycle as a whole.
    m_oStreamer.RemoveMasterLevel(Ref("a"), false);
    EXPECT_EQ(Describe(), "");
}

TEST_F(xGameStreamerTest, ReplacingMastersLoadsTheNewBeforeReleasingTheOld)
{
    WriteLevel("a", {}, {"common"});
    WriteLevel("b", {}, {});
    WriteLevel("c", {}, {"common"});
    WriteLevel("common", {}, {});
    Start();
    ASSERT_TRUE(AddMaster("a"));
    ASSERT_TRUE(AddMaster("b"));
    // Drops the events of the first two adds, so the list below holds only what the replacement
    // does.
    m_oServices.m_vEvents.clear();
    xCResourceRef const aNew[] = {Ref("b"), Ref("c")};
    ASSERT_TRUE(m_oStreamer.ReplaceMasterLevels(xCTBuffer<xCResourceRef const>(aNew, 2)));
    // b is in both sets and is neither removed nor added again. c takes its hold on common before
    // a lets go, so common never falls to zero; releasing a first would show up here as common
    // leaving and coming back.
    EXPECT_EQ(m_oServices.m_vEvents, (std::vector<std::string>{"add:c", "remove:a"}));
    EXPECT_EQ(Describe(), "'b',M1/S0/D0 'c',M1/S0/D0 'common',M0/S0/D1");
    ASSERT_EQ(m_oStreamer.GetMasterLevels().GetCount(), 2u);
    // The master list follows the order of the array passed in.
    EXPECT_TRUE(m_oStreamer.GetMasterLevels()[0] == Ref("b"));
    EXPECT_TRUE(m_oStreamer.GetMasterLevels()[1] == Ref("c"));
}

TEST_F(xGameStreamerTest, AFailedReplacementKeepsTheOldMasters)
{
    WriteLevel("a", {}, {});
    Start();
    ASSERT_TRUE(AddMaster("a"));
    int const iPostRegisters = m_oServices.m_iPostRegisters;
    // No file was written for "missing", so the load of the new master fails before the old one is
    // released. The unchanged post-register count shows that the scene was not registered anew
    // either.
    EXPECT_FALSE(m_oStreamer.ReplaceMasterLevel(Ref("missing")));
    EXPECT_EQ(Describe(), "'a',M1/S0/D0");
    EXPECT_EQ(m_oServices.m_iPostRegisters, iPostRegisters);
}

TEST_F(xGameStreamerTest, AMissingLinkFailsTheLevelAndGivesBackWhatItTook)
{
    WriteLevel("held", {}, {});
    WriteLevel("a", {"held"}, {"common", "missing"});
    WriteLevel("common", {"side"}, {});
    WriteLevel("side", {}, {});
    Start();
    ASSERT_TRUE(AddMaster("held"));
    m_oServices.m_vEvents.clear();
    EXPECT_FALSE(AddMaster("a"));
    // By the time "missing" fails, other links of a may already have been taken. All of it is
    // given back: held returns to S0, and common and side leave no record. The empty event list
    // shows that nothing reached the scene in between.
    EXPECT_EQ(Describe(), "'held',M1/S0/D0");
    EXPECT_EQ(m_oStreamer.GetMasterLevels().GetCount(), 1u);
    EXPECT_TRUE(m_oServices.m_vEvents.empty());

    m_oStreamer.SetKeepGoingOnMissingLinks(true);
    EXPECT_TRUE(AddMaster("a"));
    // With the flag set, the missing link is passed over and the rest loads. side comes in as a
    // sibling of the dependency common, although the siblings of a sibling are not followed.
    EXPECT_EQ(Describe(), "'a',M1/S0/D0 'common',M0/S0/D1 'held',M1/S1/D0 'side',M0/S1/D0");
}

TEST_F(xGameStreamerTest, AManualLevelAddedTwiceStaysUntilRemovedTwice)
{
    WriteLevel("ui", {}, {"common"});
    WriteLevel("common", {}, {});
    Start();
    xCStreamedGameLevel* pFirst = nullptr;
    xCStreamedGameLevel* pSecond = nullptr;
    ASSERT_TRUE(m_oStreamer.AddManualLevelIfNotExist(Ref("ui"), pFirst, false));
    ASSERT_TRUE(m_oStreamer.AddManualLevelIfNotExist(Ref("ui"), pSecond, false));
    EXPECT_EQ(pFirst, pSecond);
    // The second call returns the same record but still counts: ui goes to M2 and its dependency
    // to D2. Each add therefore needs its own removal.
    EXPECT_EQ(Describe(), "'common',M0/S0/D2 'ui',M2/S0/D0");
    // Manual levels use the M count without being listed among the masters.
    EXPECT_TRUE(m_oStreamer.GetMasterLevels().IsEmpty());
    m_oStreamer.RemoveManualLevel(*pFirst, false);
    EXPECT_EQ(Describe(), "'common',M0/S0/D1 'ui',M1/S0/D0");
    m_oStreamer.RemoveManualLevel(*pFirst, false);
    EXPECT_EQ(Describe(), "");
}

TEST_F(xGameStreamerTest, InternalAndEditionMasters)
{
    WriteLevel("common", {}, {});
    Start();
    xCGameLevel oLevel;
    oLevel.AddGameObject(*new xCLevelTestGo("inner"));
    xCGameLevelLinks oLinks;
    oLinks.m_voDependencies.Add().SetupNew(Ref("common"));
    xCMemoryBinaryStream oStream;
    xCGameLevelIdentifier oIdentifier;
    ASSERT_TRUE(oLevel.SaveToBinaryStream(oStream, true, &oIdentifier, &oLinks));
    xCStreamedGameLevel* pInner = nullptr;
    // The level comes from the stream under a key that has no file in Maps. Its links are still
    // resolved, so common is loaded from its own file and held at D1.
    ASSERT_TRUE(m_oStreamer.AddInternalMasterLevel(Ref("inner"), oStream, pInner));
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(Describe(), "'common',M0/S0/D1 'inner',M1/S0/D0");

    xCStreamedGameLevel* const pEdition = m_oStreamer.AddEditionMasterLevel();
    ASSERT_NE(pEdition, nullptr);
    // An edition master has no key to be found by, so it is removed through the record returned
    // here. It does count in the master list, which holds two entries until then.
    EXPECT_TRUE(pEdition->m_oKeyRef.IsEmpty());
    EXPECT_EQ(pEdition->m_oLevel.GetScene(), xLevelTestScene());
    EXPECT_EQ(m_oStreamer.GetMasterLevels().GetCount(), 2u);
    m_oStreamer.RemoveEditionMasterLevel(*pEdition);
    EXPECT_EQ(Describe(), "'common',M0/S0/D1 'inner',M1/S0/D0");
}

TEST_F(xGameStreamerTest, TheLevelNameOfAStreamedFile)
{
    struct xSCase
    {
        char const* m_szPath;
        char const* m_szAppended;
    };
    // Folders and the ".level.xt" ending are dropped, so "rooms/attic.level.xt" gives "attic".
    // "ab.xt" lacks the full ending and gives nothing, as does a path that is the ending alone.
    xSCase const aCases[] = {{"hall.level.xt", "hall"}, {"rooms/attic.level.xt", "attic"}, {"x.level.xt", "x"},
                             {".level.xt", ""},         {"ab.xt", ""},                   {"", ""}};
    for (xSCase const& rCase : aCases)
    {
        xCResourceRef const oRef("Maps"_xs, xCTStr<char>(rCase.m_szPath), nullptr);
        xCTString<char> sOut;
        xCGameStreamerAppendLvl(sOut, &oRef);
        EXPECT_EQ(xText(sOut), rCase.m_szAppended) << rCase.m_szPath;
    }
}

// ---------------------------------------------------------------------------
// Game streams.

TEST_F(xGameStreamerTest, AGameStreamKeepsItsLevelCooked)
{
    // common gets no file here. Reading hall from its game stream reports the dependency link
    // without trying to load it.
    WriteLevel("hall", {}, {"common"});
    Start();
    xCTResourcePtr<xCGameStream> hStream = xCGameStream::Request(Ref("hall"), xCRscRequest::Default);
    ASSERT_TRUE(hStream);
    EXPECT_FALSE(hStream->IsDefaultContent());
    EXPECT_TRUE(hStream->HasBinaryData());
    EXPECT_EQ(xText(hStream->GetTextPath()), m_sRoot + "Maps/hall.level.xt");
    unsigned uRam = 0;
    unsigned uVram = 0;
    hStream->EstimateMemorySize(uRam, uVram);
    EXPECT_GE(uRam, hStream->GetBinaryData().GetContent().GetCount());

    xCGameLevel oLevel;
    xCGameLevelLinks oLinks;
    ASSERT_TRUE(oLevel.LoadFromGameStream(hStream, nullptr, &oLinks));
    EXPECT_EQ(xCLevelTestSceneServices::Name(oLevel), "hall");
    EXPECT_EQ(oLinks.m_voDependencies.GetCount(), 1u);

    // Its stored form keeps the path and the bytes.
    xCMemoryBinaryStream oStored;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(*hStream, oStored));
    xCGameStream oCopy;
    // Saving leaves the position behind the last byte written, so the stream is rewound before it
    // is read back.
    oStored.SeekToBeginning();
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oCopy, oStored));
    EXPECT_EQ(xText(oCopy.GetTextPath()), xText(hStream->GetTextPath()));
    auto const Bytes = [](xCGameStream const& stream) {
        xCTVector<unsigned char> const& rContent = stream.GetBinaryData().GetContent();
        return std::string(rContent.GetData(), rContent.GetData() + rContent.GetCount());
    };
    EXPECT_EQ(Bytes(oCopy), Bytes(*hStream));

    // Unloading drops the path together with the bytes, which brings about the state the next
    // check needs.
    hStream->Unload();
    EXPECT_FALSE(hStream->HasBinaryData());
    EXPECT_TRUE(hStream->GetTextPath().IsEmpty());
    // A stream that holds neither data nor path reads nothing, successfully.
    xCGameLevel oEmpty;
    EXPECT_TRUE(oEmpty.LoadFromGameStream(*hStream, nullptr, nullptr));
    EXPECT_TRUE(oEmpty.GetGameObjects().IsEmpty());
    // Through the handle the stream must be loaded.
    EXPECT_FALSE(oEmpty.LoadFromGameStream(hStream, nullptr, nullptr));
    oLevel.Clear();
}

// Cooked level bytes cut short: the error names the stream they came from.
TEST_F(xGameStreamerTest, DamagedCookedLevelBytesAreNamedInTheError)
{
    WriteLevel("hall", {}, {"common"});
    Start();
    xCTResourcePtr<xCGameStream> hStream = xCGameStream::Request(Ref("hall"), xCRscRequest::Default);
    ASSERT_TRUE(hStream);
    ASSERT_TRUE(hStream->HasBinaryData());
    xCTVector<unsigned char>& rContent = hStream->GrabBinaryData().GetContent();
    // This cuts the bytes of the loaded resource itself, not a copy. The stream still has data, so
    // the load starts reading and runs out halfway. TearDown clears the stream library, which
    // keeps the damaged entry from later tests.
    rContent.SetLength(rContent.GetCount() / 2, true);
    xCLogCapture oLog;
    xCGameLevel oLevel;
    EXPECT_FALSE(oLevel.LoadFromGameStream(hStream, nullptr, nullptr));
    std::string const sExpected = std::string("cannot read the binary level ") + hStream->GetStreamId().Sz();
    EXPECT_TRUE(oLog.Has(sExpected)) << testing::PrintToString(oLog.GetTexts());
    // Makes sure that the id really names the level; the log check above would also pass with an
    // id that says nothing.
    EXPECT_NE(std::string(hStream->GetStreamId().Sz()).find("hall"), std::string::npos);
    oLevel.Clear();
}

// A cached entry has no text level: its missing cooked file is named, never
// an empty text path.
TEST_F(xGameStreamerTest, AMissingCookedLevelIsNamed)
{
    WriteLevel("hall", {}, {});
    Start();
    xCGameStream oStream;
    std::string const sCooked = m_sRoot + "_Cooking/Maps/gone.GameStream.xb";
    xCLogCapture oLog;
    // No file exists at this path. The stream is a local one without a text path, so LoadFromEntry
    // has nothing to fall back on and has to report the cooked path.
    EXPECT_FALSE(oStream.LoadFromCooking(xCTStr<char>(sCooked.c_str())));
    EXPECT_FALSE(oStream.LoadFromEntry());
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("the cooked level " + sCooked + " of ", oLine)) << testing::PrintToString(oLog.GetTexts());
    EXPECT_TRUE(oLog.Find("has no text file to be made from", oLine)) << testing::PrintToString(oLog.GetTexts());
    // A "cannot open" line would mean that the load had gone on to try the empty text path.
    EXPECT_FALSE(oLog.Find("cannot open", oLine)) << testing::PrintToString(oLog.GetTexts());
}

TEST_F(xGameStreamerTest, ADamagedLevelFileIsAFailedLoad)
{
    WriteLevel("hall", {}, {});
    // The text ends right after announcing a level id, so the file is found but cannot be read
    // through. "nowhere" covers the other case, a file that does not exist. Neither may leave a
    // record behind.
    MakeRootFile("Maps/broken.level.xt", "//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\nu|BlockVersion=1\nb|HasLvlId=1\n");
    Start();
    EXPECT_FALSE(AddMaster("broken"));
    EXPECT_FALSE(AddMaster("nowhere"));
    EXPECT_EQ(Describe(), "");
}

// ---------------------------------------------------------------------------
// The level database.

TEST_F(xGameStreamerTest, TheDatabaseListsTheLevelTextFilesOfVisibleArchives)
{
    WriteLevel("hall", {}, {}, "Hall");
    // Its content is no level at all, yet it is listed: entries are chosen by file name and are
    // not parsed. The .bak and .xb files fail on their ending, and the last one on its _Hidden
    // folder.
    MakeRootFile("Maps/rooms/attic.level.xt", "x");
    MakeRootFile("Maps/hall.level.xt.bak", "x");
    MakeRootFile("Maps/cooked.level.xb", "x");
    MakeRootFile("_Hidden/secret.level.xt", "x");
    Start();
    xCGameLevelDatabase oDatabase;
    EXPECT_FALSE(oDatabase.IsBuilt());
    std::vector<std::string> vLevels;
    // The database was not built a moment ago; asking for the levels builds it.
    for (xCGameLevelDbEntry const& rEntry : oDatabase.GetLevels())
        vLevels.push_back(xText(rEntry.m_oRef.GetArchiveName()) + "/" + xText(rEntry.m_oRef.GetPath()));
    std::sort(vLevels.begin(), vLevels.end());
    ASSERT_EQ(vLevels.size(), 2u);
    // The sort compares whole paths, so hall comes before rooms/attic although "attic" alone would
    // sort first.
    EXPECT_NE(vLevels[0].find("hall.level.xt"), std::string::npos);
    EXPECT_NE(vLevels[1].find("attic.level.xt"), std::string::npos);

    xCGameLevelDbEntry const* const pHall = oDatabase.FindFromResourceRef(oDatabase.GetLevels()[0].m_oRef);
    ASSERT_NE(pHall, nullptr);
    EXPECT_EQ(oDatabase.FindFromEntry(*pHall->m_pEntry), pHall);
    // Built entries have null ids: a null id finds the first.
    EXPECT_EQ(oDatabase.FindFromUniqueId(xCUniqueId()), &oDatabase.GetLevels()[0]);
    oDatabase.Clear();
    EXPECT_EQ(oDatabase.FindFromResourceRef(pHall->m_oRef), nullptr);
    oDatabase.BuildFromLibrary();
    EXPECT_EQ(oDatabase.GetLevels().GetCount(), 2u);
    xCMemoryBinaryStream oStored;
    // Saving a database reports failure even when it holds levels, as it does here.
    EXPECT_FALSE(xISerializable::SaveContentToBinaryStream(oDatabase, oStored));
}

TEST_F(xGameStreamerTest, ScansReadTheIdentifierOrTheLinksAlone)
{
    // Neither cellar nor common has a file, so both scans succeed only because they read the links
    // without following them.
    WriteLevel("hall", {"cellar"}, {"common"}, "Hall");
    // This file goes straight to its objects and has no identifier block, so the identifier scan
    // has to fail on a file that exists.
    MakeRootFile("Maps/v3.level.xt", "//XPROJECT xCTextSaver\n//V1.3\n//FLAGS=0\n*Objects=0\n"
                                     "*a_pLevel=xCGameLevel(1.6);xISerializable(1.0);\n{\nu|Vector.Length=0\n=NULL\n"
                                     "u|Vector.Length=0\n}\n");
    Start();
    xCGameLevelIdentifier oIdentifier;
    EXPECT_TRUE(xCGameLevelDatabase::ScanLevelIdentifier(Ref("hall"), oIdentifier));
    EXPECT_EQ(xText(oIdentifier.GetLevelShortId()), "Hall");
    xCGameLevelLinks oLinks;
    EXPECT_TRUE(xCGameLevelDatabase::ScanLevelLinks(Ref("hall"), oLinks));
    EXPECT_EQ(oLinks.m_voSiblings.GetCount(), 1u);
    EXPECT_EQ(oLinks.m_voDependencies.GetCount(), 1u);

    xCGameLevelIdentifier oOld;
    EXPECT_FALSE(xCGameLevelDatabase::ScanLevelIdentifier(Ref("v3"), oOld));
    // A failed scan leaves the identifier empty, which is why the same object can serve for the
    // next call.
    EXPECT_TRUE(oOld.m_oIdentifier.m_oRef.IsEmpty());
    EXPECT_FALSE(xCGameLevelDatabase::ScanLevelIdentifier(Ref("nowhere"), oOld));
}
