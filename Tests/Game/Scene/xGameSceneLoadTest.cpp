// The scene with level files and the streamer: the three loading forms in
// their progress bracket, the pending master level applied by the update,
// and the saving of the current state.
#include "Tests/Game/Scene/xGameSceneTestSupport.h"

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Saves/xGameSave.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Game/Objects/xGameObjectTestSupport.h"

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
// Counts the progress notifications and checks that they pair.
struct xSProgress
{
    // Counts only the begin and end messages and ignores other kinds. It is static, so that its
    // plain address can be installed as the platform's notify function.
    static int Notify(xPlatform::EProcessMsg::Type message, xSNotifyProcessParam const&)
    {
        if (message == xPlatform::EProcessMsg::Begin)
            ++ms_iBegins;
        else if (message == xPlatform::EProcessMsg::End)
            ++ms_iEnds;
        return 0;
    }
    // The counters are shared by all tests in the process, so SetUp sets them to zero before each
    // one.
    inline static int ms_iBegins = 0;
    inline static int ms_iEnds = 0;
};

class xCGameSceneLoadTest : public xCGameSceneTest
{
protected:
    void SetUp() override
    {
        xCGameSceneTest::SetUp();
        // The previous function is kept because the hook is global to the process. TearDown puts
        // it back, so later tests do not notify these counters.
        m_pOldNotify = xPlatform::GetNotifyProcessFunction();
        xPlatform::SetNotifyProcessFunction(&xSProgress::Notify);
        xSProgress::ms_iBegins = xSProgress::ms_iEnds = 0;
        // The process id and the test's name keep the folders of parallel runs and of different
        // tests apart, so fixed file names such as "hall.level.xt" cannot collide.
        m_oFolder = std::filesystem::path(::testing::TempDir()) /
                    ("xGameSceneLoadTest_" + std::to_string(getpid()) + "_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_oFolder);
    }
    void TearDown() override
    {
        // The base goes first, so anything notified while the fixture is taken down still reaches
        // the counter. The files are removed last.
        xCGameSceneTest::TearDown();
        xPlatform::SetNotifyProcessFunction(m_pOldNotify);
        std::filesystem::remove_all(m_oFolder);
    }
    // Only joins the folder and the name. The file need not exist, which the tests for missing
    // files rely on.
    std::string Path(char const* name) const { return (m_oFolder / name).string(); }

    // A level of two placed objects.
    static void FillLevel(xCGameLevel& level)
    {
        level.AddGameObject(*new xCPlacedTestGo("left"));
        level.AddGameObject(*new xCPlacedTestGo("right"));
    }

    xPlatform::xTNotifyProcessFunction m_pOldNotify = nullptr;
    std::filesystem::path m_oFolder;
};
} // namespace

TEST_F(xCGameSceneLoadTest, LoadsTextAndBinaryFilesAndStreamsIntoTheScene)
{
    // The source level never joins the scene. It only supplies the same two objects in three
    // stored forms.
    xCGameLevel oSource;
    FillLevel(oSource);
    std::string const sText = Path("hall.level.xt");
    std::string const sBinary = Path("hall.level.xb");
    ASSERT_TRUE(oSource.SaveToTextFile(xCTStr<char>(sText.c_str()), false, nullptr, nullptr));
    ASSERT_TRUE(oSource.SaveToBinaryFile(xCTStr<char>(sBinary.c_str()), false, nullptr, nullptr));
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(oSource.SaveToBinaryStream(oStream, false, nullptr, nullptr));
    xCSceneTestGame oGame;
    xIGame* const pGame = &oGame;

    // The ending of the path picks the reader: ".xt" is read as text and anything else as binary.
    // One loop therefore covers both file forms.
    for (std::string const& sPath : {sText, sBinary})
    {
        // The level is kept in the fixture's list because the scene goes on referring to it after
        // this round of the loop.
        xCGameLevel& rLevel = *m_vLevels.emplace_back(std::make_unique<xCGameLevel>());
        ASSERT_TRUE(Scene().LoadLevel(*pGame, rLevel, xCTStr<char>(sPath.c_str()), true, nullptr, nullptr)) << sPath;
        ASSERT_EQ(rLevel.GetGameObjects().GetCount(), 2u);
        EXPECT_EQ(rLevel.GetScene(), &Scene());
        // The second object is checked rather than the first, so a load that bound or registered
        // only the first one would be noticed.
        EXPECT_EQ(rLevel.GetGameObjects()[1]->GetGame(), pGame);
        EXPECT_TRUE(rLevel.GetGameObjects()[1]->IsRegistered());
    }
    xCGameLevel& rFromStream = *m_vLevels.emplace_back(std::make_unique<xCGameLevel>());
    // The stream is read from its start wherever it stands.
    ASSERT_TRUE(Scene().LoadLevel(*pGame, rFromStream, oStream, false, nullptr, nullptr));
    // Three levels of two objects each make 6. Unloading the streamed one below leaves 4.
    EXPECT_EQ(Scene().GetGameObjects().GetCount(), 6u);
    EXPECT_EQ(Scene().GetLevels().GetCount(), 3u);
    // One begin and one end for each load, two from files and one from the stream.
    EXPECT_EQ(xSProgress::ms_iBegins, 3);
    EXPECT_EQ(xSProgress::ms_iEnds, 3);

    Scene().UnloadLevel(*pGame, rFromStream);
    // Unloading empties the level, whereas RemoveLevel takes it out of the scene and leaves its
    // objects in it.
    EXPECT_TRUE(rFromStream.GetGameObjects().IsEmpty());
    EXPECT_EQ(Scene().GetGameObjects().GetCount(), 4u);
}

TEST_F(xCGameSceneLoadTest, FailedLoadsAddNothingAndEndTheirProgress)
{
    xCSceneTestGame oGame;
    xIGame* const pGame = &oGame;
    std::string const sDamaged = Path("damaged.level.xt");
    FILE* const pFile = std::fopen(sDamaged.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fputs("not a level\n", pFile);
    std::fclose(pFile);
    xCMemoryBinaryStream oEmpty;
    // An empty handle stands for a level resource that was never found. It goes through the third
    // loading form, the one that takes a game stream.
    xCTResourcePtr<xCGameStream> hNone;

    xCGameLevel oLevel;
    // The string made by Path lives until the end of the whole statement, so the pointer passed on
    // stays valid during the load.
    EXPECT_FALSE(Scene().LoadLevel(*pGame, oLevel, xCTStr<char>(Path("missing.level.xt").c_str()), false, nullptr, nullptr));
    EXPECT_FALSE(Scene().LoadLevel(*pGame, oLevel, xCTStr<char>(Path("missing.level.xb").c_str()), false, nullptr, nullptr));
    EXPECT_FALSE(Scene().LoadLevel(*pGame, oLevel, xCTStr<char>(sDamaged.c_str()), false, nullptr, nullptr));
    EXPECT_FALSE(Scene().LoadLevel(*pGame, oLevel, oEmpty, false, nullptr, nullptr));
    EXPECT_FALSE(Scene().LoadLevel(*pGame, oLevel, hNone, false, nullptr, nullptr));
    EXPECT_TRUE(Scene().GetLevels().IsEmpty());
    EXPECT_EQ(oLevel.GetScene(), nullptr);
    // Five failing loads follow: two missing files, one damaged text, one empty stream and one
    // empty handle. Each must still open and close its progress, since an unmatched begin would
    // leave the process looking busy.
    EXPECT_EQ(xSProgress::ms_iBegins, 5);
    EXPECT_EQ(xSProgress::ms_iEnds, 5);
    oLevel.Clear();
}

TEST_F(xCGameSceneLoadTest, PendingMasterEqualToTheCurrentOneIsOnlyCleared)
{
    xCGameLevel oSource;
    FillLevel(oSource);
    xCMemoryBinaryStream oStream;
    xCGameLevelIdentifier oIdentifier;
    xCGameLevelLinks oLinks;
    ASSERT_TRUE(oSource.SaveToBinaryStream(oStream, false, &oIdentifier, &oLinks));
    xCResourceRef const oHall(">DEFARCHIVE"_xs, "Levels/hall.level.xt"_xs, nullptr);
    xCStreamedGameLevel* pRecord = nullptr;
    // The level is built from the stream in memory and entered under the hall reference, so no
    // file has to exist at that path.
    ASSERT_TRUE(Scene().GrabStreamer().AddInternalMasterLevel(oHall, oStream, pRecord));
    ASSERT_EQ(Scene().GrabStreamer().GetMasterLevels().GetCount(), 1u);
    xCStreamedGameLevel* const pHall = Scene().GrabStreamer().FindLevel(oHall);
    ASSERT_NE(pHall, nullptr);
    EXPECT_EQ(pHall->m_oLevel.GetScene(), &Scene());

    int iChanged = 0;
    struct xSCounter
    {
        int* m_pCount;
        void OnChanged(xCResourceRef const&) { ++*m_pCount; }
    } oCounter{&iChanged};
    // The callback holds the counter's address, and the counter in turn points at iChanged. The
    // count can therefore be read from the local variable after each frame.
    Scene().GrabMasterLevelChangedCallbacks().AddCopy(xCGameScene::xCMasterLevelCallback(&oCounter, &xSCounter::OnChanged));
    Scene().GameStart();
    // Asked for through the level itself: its streamed reference.
    EXPECT_TRUE(Scene().AsyncChangeMasterLevel(pHall->m_oLevel));
    // The request is only stored. The switch waits for the next update, so code running inside the
    // current frame does not lose its level midway.
    EXPECT_EQ(Scene().GetPendingMasterLevel(), oHall);
    Frame();
    EXPECT_TRUE(Scene().GetPendingMasterLevel().IsEmpty());
    // The hall is already the master, so the update clears the request without calling back. The
    // record found below is the same object as before, which shows that nothing was loaded again.
    EXPECT_EQ(iChanged, 0);
    EXPECT_EQ(Scene().GrabStreamer().GetMasterLevels().GetCount(), 1u);
    EXPECT_EQ(Scene().GrabStreamer().FindLevel(oHall), pHall);

    // Under game pause the change is still applied; a failing one still calls back.
    Scene().GamePause(true);
    xCResourceRef const oMissing(">DEFARCHIVE"_xs, "Levels/missing.level.xt"_xs, nullptr);
    // The request succeeds although nothing exists under that path, because a reference is not
    // looked up until the update applies it.
    EXPECT_TRUE(Scene().AsyncChangeMasterLevel(oMissing));
    Frame();
    EXPECT_TRUE(Scene().GetPendingMasterLevel().IsEmpty());
    EXPECT_EQ(iChanged, 1);
    // The 0.1 comes from the first frame alone. The paused second frame applied the change without
    // moving the game time.
    EXPECT_EQ(Scene().GetGameTime().m_fTotal, 0.1f);

    Scene().GameStop();
    Scene().GrabStreamer().RemoveAllMasterLevels();
}

TEST_F(xCGameSceneLoadTest, SaveCurrentStateWritesTheMasterAndTheStores)
{
    std::string const sSave = Path("progress.xb");
    // No master level: nothing is written.
    EXPECT_FALSE(Scene().SaveCurrentState(xCTStr<char>(sSave.c_str())));
    EXPECT_FALSE(std::filesystem::exists(sSave));

    // An edition master gives the scene a master level without any file behind it. That is enough
    // for the save to go ahead, and its reference is written as an empty one, as the check on the
    // first level shows.
    xCStreamedGameLevel* pEdition = Scene().GrabStreamer().AddEditionMasterLevel();
    ASSERT_NE(pEdition, nullptr);
    xCGameLevel oLevel;
    xCMultiStateStoreGo* const pSwitch = new xCMultiStateStoreGo();
    pSwitch->SetGoName("switch"_xs);
    pSwitch->SetCurrentState(1, false);
    xCMonoStateStoreGo* const pStore = new xCMonoStateStoreGo();
    pStore->SetGoName("store"_xs);
    xCPlacedTestGo* const pChest = new xCPlacedTestGo("chest");
    // The chest is listed in the store and also added to the level, so the store has an object of
    // this scene to save.
    pStore->AddGo(*pChest);
    oLevel.AddGameObject(*pChest);
    oLevel.AddGameObject(*pSwitch);
    oLevel.AddGameObject(*pStore);
    // Stores enter the scene's lists when they are registered, so the level must be added before
    // the save. Otherwise neither store would be visited.
    Scene().AddLevel(oLevel, false);

    ASSERT_TRUE(Scene().SaveCurrentState(xCTStr<char>(sSave.c_str())));
    xCGameSave oRead;
    ASSERT_TRUE(xISerializable::LoadContentFromFile(oRead, xCTStr<char>(sSave.c_str()), true));
    ASSERT_EQ(oRead.GetLevels().GetCount(), 1u);
    EXPECT_TRUE(oRead.GetLevels()[0].IsEmpty());
    xCMultiStateSaveEntry const* const pSwitchEntry = oRead.GetStateSave().FindMultiEntry("switch"_xs);
    ASSERT_NE(pSwitchEntry, nullptr);
    // The state set to 1 above has to come back as 1, which shows that the value itself is written
    // and not just the name of the entry.
    EXPECT_EQ(pSwitchEntry->m_uState, 1u);
    EXPECT_NE(oRead.GetStateSave().FindMonoEntry("store"_xs), nullptr);

    // The level is a local of this body, so it leaves the scene before it goes out of scope.
    Scene().RemoveLevel(oLevel);
    Scene().GrabStreamer().RemoveEditionMasterLevel(*pEdition);
}

TEST_F(xCGameSceneLoadTest, SaveReadsBackAndRefusesADamagedCount)
{
    xCGameSave oSave;
    oSave.GrabLevels().AddCopy(xCResourceRef(">DEFARCHIVE"_xs, "Levels/hall.level.xt"_xs, nullptr));
    std::string const sSave = Path("progress.xt");
    // The last argument picks text here, where the previous test reads binary with true. The
    // damage below is done by editing that text.
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sSave.c_str()), false));
    xCGameSave oRead;
    ASSERT_TRUE(xISerializable::LoadContentFromFile(oRead, xCTStr<char>(sSave.c_str()), false));
    ASSERT_EQ(oRead.GetLevels().GetCount(), 1u);
    EXPECT_EQ(oRead.GetLevels()[0].GetPath(), "Levels/hall.level.xt"_xs);

    // A count no save holds fails the load instead of allocating it.
    for (char const* szField : {"u|Vector.Length=1", "u|Vector.Length=0"})
    {
        FILE* pFile = std::fopen(sSave.c_str(), "rb");
        ASSERT_NE(pFile, nullptr);
        std::string sText;
        // c is an int, so that the end marker stays distinct from any byte value. The assignment
        // inside the condition reads and tests in one step.
        for (int c; (c = std::fgetc(pFile)) != EOF;)
            sText += char(c);
        std::fclose(pFile);
        std::string const sField(szField);
        size_t const uAt = sText.find(sField);
        ASSERT_NE(uAt, std::string::npos) << szField;
        // Replaces the final digit of the first match, so "u|Vector.Length=1" becomes
        // "u|Vector.Length=4000000000". That number still fits an unsigned 32-bit value, so it
        // reads as a valid number and has to be refused as a count.
        sText.replace(uAt, sField.size(), sField.substr(0, sField.size() - 1) + "4000000000");
        // Written to a second file, so that the next round starts again from the undamaged save.
        std::string const sDamaged = Path("damaged.xt");
        pFile = std::fopen(sDamaged.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fputs(sText.c_str(), pFile);
        std::fclose(pFile);
        xCGameSave oDamaged;
        EXPECT_FALSE(xISerializable::LoadContentFromFile(oDamaged, xCTStr<char>(sDamaged.c_str()), false)) << szField;
    }
}
