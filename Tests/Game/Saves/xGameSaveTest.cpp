// The game save: its file formats by name, capture and application of a
// whole game, saves of the former class id, and damaged or unusable saves.
#include "Tests/Game/Saves/xSaveTestSupport.h"

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xGameSave.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xLogCapture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
// The tests fill or capture a game save, write it to a file or stream in the test folder, read it
// into another save and compare entries, levels and, where a scene is involved, the objects'
// counters and switch state. The scene and its levels come from the base fixture, whose lookups by
// name give the tests their objects. FillSave builds a small save without a scene for the tests
// that are only about files. Several tests edit the written file between saving and loading, so
// they depend on the save's text form or on its size.
class xCGameSaveTest : public xCSaveSceneTest
{
protected:
    std::string SavePath(char const* name) const { return Path(name); }
    // Adds a multi entry whose index is the value, and the master level.
    static void FillSave(xCGameSave& save, unsigned value)
    {
        save.GrabLevels().AddCopy(Ref("master"));
        save.GrabStateSave().AddMultiEntry("switch"_xs).m_uState = value;
    }
};
} // namespace

TEST_F(xCGameSaveTest, TheNameChoosesTheFormat)
{
    xCGameSave oSave;
    FillSave(oSave, 1);
    struct xSCase
    {
        char const* m_szName;
        bool m_bBinary;
    };
    // The extension counts in any mix of upper and lower case, and a name without one, even "b",
    // means text.
    for (xSCase const& rCase : {xSCase{"SAVE.XB", true}, xSCase{"save.Xb", true}, xSCase{"save.xt", false},
                                xSCase{"b", false}})
    {
        std::string const sPath = SavePath(rCase.m_szName);
        // The file is written in the format the case expects, while the load gets only the name,
        // so a wrong choice by name would fail to read it.
        ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), rCase.m_bBinary));
        xCGameSave oRead;
        EXPECT_TRUE(oRead.LoadGameSaveFromFile(xCTStr<char>(sPath.c_str()))) << rCase.m_szName;
        // The fatal form guards the access to element 0 in the next check.
        ASSERT_EQ(oRead.GetStateSave().GetMultiEntries().GetCount(), 1u) << rCase.m_szName;
        EXPECT_EQ(oRead.GetStateSave().GetMultiEntries()[0]->m_uState, 1u);
        ASSERT_EQ(oRead.GetLevels().GetCount(), 1u);
        EXPECT_EQ(oRead.GetLevels()[0], Ref("master"));
    }
    // Reading into a save that holds entries replaces them.
    xCGameSave oFull;
    FillSave(oFull, 7);
    FillSave(oFull, 8);
    // This is the file the third case left behind, holding the value 1, so neither the 7 nor the 8
    // may remain.
    ASSERT_TRUE(oFull.LoadGameSaveFromFile(xCTStr<char>(SavePath("save.xt").c_str())));
    ASSERT_EQ(oFull.GetStateSave().GetMultiEntries().GetCount(), 1u);
    EXPECT_EQ(oFull.GetStateSave().GetMultiEntries()[0]->m_uState, 1u);
    EXPECT_EQ(oFull.GetLevels().GetCount(), 1u);
}

TEST_F(xCGameSaveTest, CaptureNamesTheLastMasterAndWritingWithoutSyncKeepsWhatWasCaptured)
{
    LoadMaster();
    xCStreamedGameLevel* pHall = nullptr;
    // The masters are now "master" and then "hall", and the capture below must name the second.
    ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Ref("hall"), pHall, true));
    xCGameSave oSave(m_pScene.get());
    Store<xCMultiStateStoreGo>("switch").SetCurrentState(1, false);
    oSave.SynchroCurrentSaveFromScene();
    ASSERT_EQ(oSave.GetLevels().GetCount(), 1u);
    EXPECT_EQ(oSave.GetLevels()[0], Ref("hall"));

    // Changed after the capture: with false the write must not capture again, so the file holds 1,
    // where a fresh capture would give 0.
    Store<xCMultiStateStoreGo>("switch").SetCurrentState(0, false);
    std::string const sPath = SavePath("progress.xb");
    ASSERT_TRUE(oSave.WriteSaveGameToFile(xCTStr<char>(sPath.c_str()), false));
    xCGameSave oRead;
    ASSERT_TRUE(oRead.LoadGameSaveFromFile(xCTStr<char>(sPath.c_str())));
    ASSERT_EQ(oRead.GetStateSave().GetMultiEntries().GetCount(), 1u);
    EXPECT_EQ(oRead.GetStateSave().GetMultiEntries()[0]->m_uState, 1u);
}

TEST_F(xCGameSaveTest, AWholeGameComesBackInAFreshSceneInBothFormats)
{
    for (char const* szName : {"game.xb", "game.xt"})
    {
        std::string const sPath = SavePath(szName);
        LoadMaster();
        m_pScene->GameStart();
        Store<xCMultiStateStoreGo>("switch").SetCurrentState(1, true);
        // The chest is in "barn" and the door in "house", so the values have to be gathered from
        // two streamed levels.
        Counter("chest").m_iValue = 11;
        Counter("door").m_iValue = 12;
        {
            xCGameSave oSave(m_pScene.get());
            oSave.SynchroCurrentSaveFromScene();
            ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()),
                                                          xCTStr<char>(szName).EndsWith(".xb"_xs)));
        }
        // Nothing of the first scene is left, so whatever comes back below comes from the file.
        DropScene();

        m_pScene = std::make_unique<xCGameScene>();
        xCStreamedGameLevel* pHall = nullptr;
        // The fresh scene starts from another master on purpose: applying the save has to replace
        // "hall", and its "bench" must be gone afterwards.
        ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Ref("hall"), pHall, true));
        m_pScene->GameStart();
        xCGameSave oRead(m_pScene.get());
        ASSERT_TRUE(oRead.LoadGameSaveFromFile(xCTStr<char>(sPath.c_str()))) << szName;
        ASSERT_TRUE(oRead.ApplyToScene()) << szName;
        EXPECT_TRUE(m_pScene->IsStarted());
        ASSERT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 1u);
        EXPECT_EQ(m_pScene->GetStreamer().GetMasterLevels()[0], Ref("master"));
        EXPECT_EQ(m_pScene->FindGameObjectByName("bench"_xs), nullptr);
        EXPECT_EQ(Store<xCMultiStateStoreGo>("switch").GetCurrentState(), 1u) << szName;
        // The lamp's value is not stored as a counter of its own. State 1 of the switch records 20
        // for it, and a lamp nobody applied anything to would stay at 0.
        EXPECT_EQ(Counter("lamp").m_iValue, 20) << szName;
        EXPECT_EQ(Counter("chest").m_iValue, 11) << szName;
        EXPECT_EQ(Counter("door").m_iValue, 12) << szName;
        DropScene();
        // The next pass begins with LoadMaster and needs an empty scene; after the last pass
        // TearDown drops this one.
        m_pScene = std::make_unique<xCGameScene>();
    }
}

TEST_F(xCGameSaveTest, ApplyingRefusesASaveWithoutMasterAndComesBackFromAMissingOne)
{
    LoadMaster();
    m_pScene->GameStart();
    // Nothing is captured into this save, so its list of levels is empty, which is the case
    // refused first.
    xCGameSave oSave(m_pScene.get());
    {
        xCLogCapture oLog;
        EXPECT_FALSE(oSave.ApplyToScene());
    }
    EXPECT_TRUE(m_pScene->IsStarted());
    // The refusal comes without harm to the running game: still started, still one master.
    EXPECT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 1u);

    // No level of this name is written by the fixture, so the save names a master that cannot be
    // loaded.
    oSave.GrabLevels().AddCopy(Ref("missing"));
    {
        xCLogCapture oLog;
        EXPECT_FALSE(oSave.ApplyToScene());
    }
    // The former master is back and the scene runs again.
    EXPECT_TRUE(m_pScene->IsStarted());
    ASSERT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 1u);
    EXPECT_EQ(m_pScene->GetStreamer().GetMasterLevels()[0], Ref("master"));
    // The chest belongs to "barn", so finding it shows that the streamed levels came back along
    // with the master.
    EXPECT_NE(m_pScene->FindGameObjectByName("chest"_xs), nullptr);
}

TEST_F(xCGameSaveTest, ASaveOfTheFormerClassIdLoads)
{
    xCGameSave oSave;
    FillSave(oSave, 1);
    std::string const sPath = SavePath("old.xt");
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), false));
    // Read and written back in binary mode, so that nothing but the id changes in the file.
    std::ifstream oIn(sPath, std::ios::binary);
    std::string sText((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    oIn.close();
    std::string const sNew = std::to_string(xCGameSave::c_u32MetaClassId);
    std::string const sOld = std::to_string(xCGameSave::c_u32FormerClassId);
    // The text form holds the class id as a decimal number. Only its first occurrence is replaced.
    size_t const uAt = sText.find(sNew);
    ASSERT_NE(uAt, std::string::npos) << sText;
    sText.replace(uAt, sNew.size(), sOld);
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the load opens it.
    std::ofstream(sPath, std::ios::binary) << sText;
    xCGameSave oRead;
    ASSERT_TRUE(oRead.LoadGameSaveFromFile(xCTStr<char>(sPath.c_str())));
    EXPECT_EQ(oRead.GetStateSave().GetMultiEntries().GetCount(), 1u);
}

TEST_F(xCGameSaveTest, ADamagedSaveIsKeptAsideAndGivesAnEmptySave)
{
    xCGameSave oSave;
    FillSave(oSave, 1);
    std::string const sPath = SavePath("progress.xb");
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), true));
    // Cutting the file in half leaves a beginning that looks right and a record that ends too
    // early.
    std::filesystem::resize_file(sPath, std::filesystem::file_size(sPath) / 2);
    // Taken after the cut, to show later that the file kept aside is the cut one, unchanged in
    // length.
    std::uintmax_t const uSize = std::filesystem::file_size(sPath);
    xCGameSave oRead;
    // The target starts with an entry and a level, so finding it empty afterwards is the work of
    // the failed load.
    FillSave(oRead, 4);
    {
        xCLogCapture oLog;
        EXPECT_FALSE(oRead.LoadGameSaveFromFile(xCTStr<char>(sPath.c_str())));
        bool bTold = false;
        // The tag and the word have to stand in the same log line.
        for (xSLogLine const& rLine : oLog.GetLines())
            bTold = bTold || (rLine.m_sTag == "xGameSave" && rLine.m_sText.find("damaged") != std::string::npos);
        EXPECT_TRUE(bTold);
    }
    EXPECT_TRUE(oRead.GetStateSave().GetMultiEntries().IsEmpty());
    EXPECT_TRUE(oRead.GetLevels().IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(sPath));
    ASSERT_TRUE(std::filesystem::exists(sPath + ".damaged"));
    EXPECT_EQ(std::filesystem::file_size(sPath + ".damaged"), uSize);
    // A save that is not there is no damage.
    {
        xCLogCapture oLog;
        EXPECT_FALSE(oRead.LoadGameSaveFromFile(xCTStr<char>(SavePath("none.xb").c_str())));
    }
    EXPECT_FALSE(std::filesystem::exists(SavePath("none.xb.damaged")));
}

TEST_F(xCGameSaveTest, AnEntryNoListHoldsIsFreedWithItsItemsAfterTheLoad)
{
    // A text save whose state save lists no mono entry while the file still
    // holds one, with its items: the entry owns them and frees them with itself.
    xCGameSave oSave;
    FillSave(oSave, 1);
    xCMonoStateSaveEntry& rEntry = oSave.GrabStateSave().AddMonoEntry("store"_xs);
    // The item takes over this new state. Nothing in the test frees it.
    rEntry.AddItem("barn:chest"_xs).m_pState = new xCCounterState();
    rEntry.AddItem("house:door"_xs);
    std::string const sPath = SavePath("orphan.xt");
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), false));
    std::ifstream oIn(sPath, std::ios::binary);
    std::string sText((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    oIn.close();
    std::string const sLength = "u|Vector.Length=1\n";
    size_t uAt = sText.find("Object=C");
    ASSERT_NE(uAt, std::string::npos);
    // Looks for the second list of length 1 from the marker on. The first pass may match at uAt
    // itself; the second skips the length of the match just found, since searching from the same
    // place would find it again. The loop stops at npos, so no offset is added to it.
    for (int i = 0; i < 2 && uAt != std::string::npos; ++i)
        uAt = sText.find(sLength, uAt + (i ? sLength.size() : 0));
    ASSERT_NE(uAt, std::string::npos) << sText;
    size_t const uLineEnd = sText.find('\n', uAt + sLength.size());
    // Removes two lines, the length and the single element after it, and puts a length of 0 in
    // their place. A list of length 0 must not be followed by an element. The checks below show it
    // was the mono list: that one is empty, while the multi list still counts 1.
    sText.replace(uAt, uLineEnd + 1 - uAt, "u|Vector.Length=0\n");
    std::ofstream(sPath, std::ios::binary) << sText;
    xCGameSave oRead;
    ASSERT_TRUE(oRead.LoadGameSaveFromFile(xCTStr<char>(sPath.c_str()))) << sText;
    EXPECT_EQ(oRead.GetStateSave().GetMultiEntries().GetCount(), 1u);
    EXPECT_TRUE(oRead.GetStateSave().GetMonoEntries().IsEmpty());
}

// A level's own capture and application act only for a named context and,
// for the capture, a level that holds objects; a stream is read from its
// beginning wherever it stands.
TEST_F(xCGameSaveTest, LevelByLevelOperationsNeedAContextAndStreamsReadFromTheStart)
{
    LoadMaster();
    xCGameSave oSave(m_pScene.get());
    xCStreamedGameLevel const* const pBarn = m_pScene->GetStreamer().FindLevelFromShortName("barn"_xs);
    ASSERT_NE(pBarn, nullptr);
    // The streamer gives read access only, while the calls below take a level they may change.
    xCGameLevel& rBarn = const_cast<xCGameLevel&>(pBarn->m_oLevel);
    xCGameLevel oEmpty;
    Counter("chest").m_iValue = 5;
    Counter("door").m_iValue = 6;
    oSave.ApplyCurrentLevelToSave(rBarn, ""_xs);
    // Both calls must leave the save alone: the first has objects but no context name, the second
    // a name but no objects.
    oSave.ApplyCurrentLevelToSave(oEmpty, "barn"_xs);
    EXPECT_TRUE(oSave.GetStateSave().GetMonoEntries().IsEmpty());
    oSave.ApplyCurrentLevelToSave(rBarn, "barn"_xs);
    xCMonoStateSaveEntry const* const pA = oSave.GetStateSave().FindMonoEntry("A"_xs);
    ASSERT_NE(pA, nullptr);
    // Store A lists barn:chest and house:door, but only the objects of the named level are
    // captured, so one item results and the door's 6 stays out.
    ASSERT_EQ(pA->GetItems().GetCount(), 1u);
    EXPECT_EQ(pA->GetItems()[0]->m_pTarget.GetTargetName(), "barn:chest"_xs);

    // Set away from the captured 5, so that a value coming back can be told from one never
    // changed.
    Counter("chest").m_iValue = 0;
    oSave.ApplyCurrentSaveToLevel(rBarn, ""_xs);
    EXPECT_EQ(Counter("chest").m_iValue, 0);
    // An empty level is enough here: the context name finds the entries, and the chest of the
    // scene gets its 5 back.
    oSave.ApplyCurrentSaveToLevel(oEmpty, "barn"_xs);
    EXPECT_EQ(Counter("chest").m_iValue, 5);

    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oSave, oStream));
    xCGameSave oRead;
    FillSave(oRead, 3);
    // The stream stands where the writing ended and is not rewound here, so the load itself has to
    // go back to the start.
    ASSERT_TRUE(oRead.LoadGameSaveFromStream(oStream));
    ASSERT_EQ(oRead.GetStateSave().GetMultiEntries().GetCount(), 1u);
    // The switch is never set in this test, so its state is 0. The 3 put in before the load is
    // gone.
    EXPECT_EQ(oRead.GetStateSave().GetMultiEntries()[0]->m_uState, 0u);
    ASSERT_NE(oRead.GetStateSave().FindMonoEntry("A"_xs), nullptr);
    EXPECT_EQ(oRead.GetStateSave().FindMonoEntry("A"_xs)->GetItems().GetCount(), 1u);
}
