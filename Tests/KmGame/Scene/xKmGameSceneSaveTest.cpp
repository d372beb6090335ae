// The game scene's progress saves through the saves manager in a temporary
// external data folder: the write with the profile, the save parameter, the
// auto-save countdown, the reloads from the manager's bytes and from a file,
// and the hero's state through a fake hero.
#include "Common/Game/Framework/xGoState.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Scene/xKmGameScene.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

// The hero's saved state as the fake hero keeps it.
class xCTestSceneHeroState : public xIGoState
{
    xMETA_CLASS(xCTestSceneHeroState, xIGoState, 0x5A7E1011u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    bool Serialize(xISerializer& serializer) override
    {
        // The base part goes first, and a failure there stops before the match count. The same
        // method serves the write and the read, so the order here is the order of the stored
        // bytes.
        return xIGoState::Serialize(serializer) && serializer.Serialize(m_iMatches, "");
    }
    int m_iMatches = 0;
};
xREGISTER_CLASS(xCTestSceneHeroState);

// Another object state, not the hero's.
class xCTestOtherState : public xIGoState
{
    xMETA_CLASS(xCTestOtherState, xIGoState, 0x5A7E1012u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
};
xREGISTER_CLASS(xCTestOtherState);

namespace
{
// A hero that is a game object and keeps its match count in its state.
class xCFakeHero : public xCGameObject, public xIKmSceneHero
{
public:
    // Names the class a state must have to reach LoadGoState below. A record that carries another
    // state class has its load refused with an error, as a later test checks.
    xIMetaType const* GetGoStateType() const override { return xCTRegisterClass<xCTestSceneHeroState>::MetaClass(); }
    void SaveGoState(xIGoState& state) const override
    {
        // The cast checks nothing at run time. It relies on the caller handing over a state of the
        // class that GetGoStateType names.
        static_cast<xCTestSceneHeroState&>(state).m_iMatches = m_iMatches;
    }
    void LoadGoState(xIGoState const& state) override
    {
        m_iMatches = static_cast<xCTestSceneHeroState const&>(state).m_iMatches;
        // Counted so that a test can tell a load that did not reach the hero from one that brought
        // back an equal match count.
        ++m_uLoads;
    }
    float GetMaxSanity() const override { return 100.0f; }
    bool CanUseInputs() const override { return true; }
    int GetJournalInputLockCount() const override { return 0; }
    int GetTextPanelLockCount() const override { return 0; }
    int GetMashLockCount() const override { return 0; }
    int GetDetailsCameraLockCount() const override { return 0; }
    bool IsDead() const override { return false; }
    bool IsDeathCinematicEnded() const override { return false; }
    void InstantGameOver() override {}
    xCVec3 GetScenePosition() const override { return xCVec3::Null; }
    int GetStashCount() const override { return 0; }
    bool IsMatchBurning(float) const override { return false; }
    float GetCurrentMatchSanityFlow() const override { return 0.0f; }
    void BlowMatch() override {}

    int m_iMatches = 0;
    unsigned m_uLoads = 0;
};

class xCFakeSettings : public xIKmSceneGameSettings
{
public:
    float GetSanityRatioIncreaseSpeed() const override { return 1.0f; }
    float GetSanityRatioDecreaseSpeed() const override { return 1.0f; }
    float GetPadVibrationMagnitude(float) const override { return 0.0f; }
    float GetAutoSaveDelay() const override { return m_fDelay; }
    // Asked by the save sound alone.
    xCFModEvent const* GetSaveFinishedSoundEvent() const override
    {
        // The getter is const, so the counter it raises is mutable. With null returned there is no
        // event to play, and the count alone shows that the sound was asked for.
        ++m_uSoundAsks;
        return nullptr;
    }
    float m_fDelay = 2.0f;
    mutable unsigned m_uSoundAsks = 0;
};

// Gives each test a scene of its own around the saves manager, the profile and the external data
// path, which are shared by the whole program. Whatever SetUp changes in those three, TearDown
// puts back, so a test must not leave the manager or the path in a state that TearDown does not
// handle.
class xCKmGameSceneSaveTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_sOldExternal = xAndroid::g_sExternalDataPath;
        m_sExternal = m_sRoot + "ext";
        std::filesystem::create_directories(m_sExternal);
        xAndroid::g_sExternalDataPath = xCTStr<char>(m_sExternal.c_str());
        // A profile may exist already. It is created here only when there is none, and TearDown
        // ends it only in that case, so a profile that someone else set up stays alive.
        m_bOwnProfile = GrabKmProfile() == nullptr;
        if (m_bOwnProfile)
            _xInitTermKmProfile(true);
        // Comes after the external path is replaced, so that any file the manager looks for from
        // here on is looked for in the temporary folder.
        g_oKmSavesMgr.Initialize();
        // The manager outlives a single test. Without this, LoadCurrentSave could read bytes left
        // by the test before, and a fresh start would not be fresh.
        g_oKmSavesMgr.GrabLastSave().SetEmptyBuffer(0);
        m_pScene = std::make_unique<xCKmGameScene>();
    }
    void TearDown() override
    {
        // The hero and the levels are let go while the scene still exists, then the scene goes,
        // and the manager is terminated last. The opposite order would leave the scene alive with
        // a manager already ended.
        m_pScene->SetHero(nullptr);
        m_pScene->GrabStreamer().RemoveAllMasterLevels();
        m_pScene.reset();
        g_oKmSavesMgr.Terminate();
        g_oKmSavesMgr.ClearLoading();
        g_oKmSavesMgr.GrabLastSave().SetEmptyBuffer(0);
        if (m_bOwnProfile)
            _xInitTermKmProfile(false);
        xAndroid::g_sExternalDataPath = m_sOldExternal;
        xCKmRouteTest::TearDown();
    }
    std::string PlayerFile(char const* name) const { return m_sExternal + "/KestrelMoor/" + name; }
    // More than a second of manager frames at 30 frames per second.
    static void ManagerFrames(unsigned count = 40)
    {
        // The default 40 frames make about 1.33 seconds, which is enough in these tests for a
        // started write to reach the disk and for the manager to be available again.
        for (unsigned i = 0; i < count; ++i)
        {
            // A new time in each turn gives the manager a single step of 1/30 second every frame,
            // and not a growing total.
            xSTime oTime;
            oTime.Increment(1.0f / 30.0f);
            g_oKmSavesMgr.Update(oTime);
        }
    }
    // The scene in the room, with the play time and the hero's matches.
    void StartInRoom(float playTime)
    {
        m_pScene->GrabCurrentSave().GrabLevels().AddCopy(Room());
        m_pScene->GrabCurrentSave().ApplyToScene(true);
        // Set after the record is applied, so that applying it cannot replace the value the test
        // chose.
        m_pScene->SetPlayTime(playTime);
    }

    xCTString<char> m_sOldExternal;
    std::string m_sExternal;
    bool m_bOwnProfile = false;
    std::unique_ptr<xCKmGameScene> m_pScene;
    // A member and not a local of the tests: when an assertion ends a test early, the hero is
    // still there for the scene until TearDown detaches it.
    xCFakeHero m_oHero;
};
} // namespace

TEST_F(xCKmGameSceneSaveTest, TheSaveParameterIsWholeHoursAndRemainingMinutes)
{
    // Nothing is rounded up and the minutes are not padded. 3725.9 seconds are 1 hour and 125.9
    // seconds, so 2 whole minutes and "1:2"; 7199 seconds are 1 hour and 3599 seconds, so 59
    // minutes. A negative time counts as zero.
    struct
    {
        float m_fPlayTime;
        char const* m_szParam;
    } const aCases[] = {{3725.9f, "1:2"}, {0.0f, "0:0"}, {59.9f, "0:0"}, {3600.0f, "1:0"}, {7199.0f, "1:59"}, {-5.0f, "0:0"}};
    for (auto const& rCase : aCases)
    {
        xCTString<char> sParam;
        xCKmGameScene::FormatSaveParam(rCase.m_fPlayTime, sParam);
        EXPECT_STREQ(sParam.Sz(), rCase.m_szParam) << rCase.m_fPlayTime;
    }
}

TEST_F(xCKmGameSceneSaveTest, AWrittenSaveReadsBackWithTheHeroStateAndThePlayTime)
{
    m_pScene->SetHero(&m_oHero);
    StartInRoom(3725.9f);
    // Changed after the scene has started, so the 7 can get into the record only if the write
    // itself asks the hero for its state.
    m_oHero.m_iMatches = 7;
    m_pScene->WriteCurrentSave();
    // The parameter is ready as soon as the write is asked, but the file is not there yet: the
    // manager puts it on the disk during its own updates.
    EXPECT_STREQ(g_oKmSavesMgr.GetSaveParam1().Sz(), "1:2");
    EXPECT_FALSE(std::filesystem::exists(PlayerFile("SaveProgress.xb")));
    ManagerFrames();
    EXPECT_TRUE(std::filesystem::exists(PlayerFile("SaveProgress.xb")));
    EXPECT_TRUE(std::filesystem::exists(PlayerFile("Profile.xb")));
    ASSERT_TRUE(g_oKmSavesMgr.IsAvailable());

    // Read back through the manager: the play time restarts from 0.
    m_oHero.m_iMatches = 0;
    // The hero's count and the play time now differ from the saved ones, so the checks below
    // cannot pass on values the scene simply kept.
    m_pScene->SetPlayTime(99.0f);
    // Reading by the bare file name takes the manager's bytes, so the manager's load is started
    // first. No manager frame runs in between: these two calls must complete the load by
    // themselves.
    ASSERT_TRUE(g_oKmSavesMgr.StartLoading(xCKmSavesManager::xSFileKind::eProgress));
    m_pScene->LoadFileSave(xKmGetGameProgressFileNameOnly(), true, false);
    EXPECT_EQ(m_oHero.m_iMatches, 7);
    EXPECT_EQ(m_pScene->GetPlayTime(), 0.0f);
    EXPECT_EQ(g_oKmSavesMgr.GetLoadingState(), unsigned(xCKmSavesManager::xSState::eAvailable));
    // The bytes read stay in the manager's last save, and LoadCurrentSave below reads them from
    // there without a new load from the disk.
    EXPECT_FALSE(g_oKmSavesMgr.GetLastSave().GetContent().IsEmpty());
    EXPECT_FALSE(m_pScene->GetIsCurrentlyLoading());

    // And from the last save, again.
    m_oHero.m_iMatches = 1;
    m_pScene->LoadCurrentSave();
    EXPECT_EQ(m_oHero.m_iMatches, 7);

    // Read by its path, the saved play time comes back.
    m_oHero.m_iMatches = 2;
    m_pScene->LoadFileSave(xCTStr<char>(PlayerFile("SaveProgress.xb").c_str()), true, false);
    EXPECT_EQ(m_oHero.m_iMatches, 7);
    EXPECT_NEAR(m_pScene->GetPlayTime(), 3725.9f, 0.01f);
}

TEST_F(xCKmGameSceneSaveTest, TwoAutoSaveRequestsWithinTheDelayMakeOneSave)
{
    xCFakeSettings oSettings;
    m_pScene->RegisterGameSettings(oSettings);
    StartInRoom(10.0f);
    m_pScene->WriteCurrentSaveAfterAutoSaveDelay();
    xSTime oStep;
    oStep.Increment(1.0f);
    m_pScene->_UpdateCurrentSave(oStep);
    // Falls halfway through the 2 seconds of the first request. The 1 second left is kept and not
    // set back to 2, and no second token is taken.
    m_pScene->WriteCurrentSaveAfterAutoSaveDelay();
    EXPECT_EQ(m_pScene->GetSaveTokens(), 1);
    EXPECT_FLOAT_EQ(m_pScene->GetAutoSaveCountdown(), 1.0f);
    EXPECT_TRUE(g_oKmSavesMgr.IsAvailable());
    // Brings the countdown from 1 to exactly 0, which is already enough to start the write. The
    // token is given back and the countdown turns negative, the mark that none is running.
    m_pScene->_UpdateCurrentSave(oStep);
    EXPECT_EQ(g_oKmSavesMgr.GetSavingState(), unsigned(xCKmSavesManager::xSState::ePending));
    EXPECT_EQ(m_pScene->GetSaveTokens(), 0);
    EXPECT_LT(m_pScene->GetAutoSaveCountdown(), 0.0f);
    // Nothing more counts down.
    ManagerFrames();
    // The frames above finished the pending write, so the manager could be busy after this step
    // only if a spent countdown had fired a second time.
    m_pScene->_UpdateCurrentSave(oStep);
    EXPECT_TRUE(g_oKmSavesMgr.IsAvailable());

    // A delay of 0 saves at the next frame instead of never.
    oSettings.m_fDelay = 0.0f;
    m_pScene->WriteCurrentSaveAfterAutoSaveDelay();
    m_pScene->_UpdateCurrentSave(oStep);
    EXPECT_EQ(g_oKmSavesMgr.GetSavingState(), unsigned(xCKmSavesManager::xSState::ePending));
    // The settings are a local while the scene lives until TearDown, so they are taken out before
    // they go out of scope.
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmGameSceneSaveTest, LoadCurrentSaveAfterAFreshStartChangesNothing)
{
    StartInRoom(5.0f);
    // SetUp emptied the last save, so there are no bytes to read. The scene must then keep its
    // play time and its single level, and not be cleared for a load that cannot happen.
    m_pScene->LoadCurrentSave();
    EXPECT_FLOAT_EQ(m_pScene->GetPlayTime(), 5.0f);
    ASSERT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 1u);
    EXPECT_FALSE(m_pScene->GetIsCurrentlyLoading());
}

TEST_F(xCKmGameSceneSaveTest, AWriteSoundsTheSaveAndEveryLoadFirstRemovesTheSlides)
{
    xCFakeSettings oSettings;
    m_pScene->RegisterGameSettings(oSettings);
    StartInRoom(1.0f);
    m_pScene->WriteCurrentSave();
    // Checked before any manager frame: the sound belongs to the request for the save, not to the
    // end of the write on the disk.
    EXPECT_EQ(oSettings.m_uSoundAsks, 1u);
    ManagerFrames();

    // A load with nothing to read still clears what the slides show.
    std::string const sGone = PlayerFile("NoSuchSave.xb");
    for (bool bFromFile : {false, true})
    {
        // Each turn needs a new slide, since the load of the turn before emptied the list. Init
        // puts it in the scene's list, and the test does not delete it.
        auto* const pSlide = new xCKmUiInfoSlide();
        pSlide->Init(*m_pScene, m_pScene->GrabBottomTextSlides(), 0.5f, 0.5f, 0.5f, 0.8f, 0.8f, 0.84f, 0.5f, 10.0f,
                     false);
        ASSERT_FALSE(m_pScene->GrabBottomTextSlides().IsEmpty());
        // Empties whatever the write above left in the last save, so that LoadCurrentSave has
        // nothing to read, just as the other turn names a file that was not written.
        g_oKmSavesMgr.GrabLastSave().SetEmptyBuffer(0);
        if (bFromFile)
            m_pScene->LoadFileSave(xCTStr<char>(sGone.c_str()), true, false);
        else
            m_pScene->LoadCurrentSave();
        EXPECT_TRUE(m_pScene->GrabBottomTextSlides().IsEmpty()) << bFromFile;
        EXPECT_FALSE(m_pScene->GetIsCurrentlyLoading());
    }
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmGameSceneSaveTest, ARecordWithoutAHeroLeavesTheNewScenesHeroAsItStarts)
{
    StartInRoom(1.0f);
    m_pScene->WriteCurrentSave();
    ManagerFrames();
    EXPECT_EQ(m_pScene->GetCurrentSave().GetHeroState(), nullptr);

    // The hero joins after the record was written, with a count that the record knows nothing of.
    m_oHero.m_iMatches = 4;
    m_pScene->SetHero(&m_oHero);
    m_pScene->LoadCurrentSave();
    EXPECT_EQ(m_oHero.m_iMatches, 4);
    // The unchanged count alone would not prove that the hero was left out; zero calls to
    // LoadGoState do.
    EXPECT_EQ(m_oHero.m_uLoads, 0u);
}

TEST_F(xCKmGameSceneSaveTest, AHeroStateOfAnotherClassFailsTheLoadWhenTheSceneHasAHero)
{
    StartInRoom(1.0f);
    m_pScene->GrabCurrentSave().SetHeroState(new xCTestOtherState());
    xCMemoryBinaryStream oBytes;
    // No hero is set yet, so the foreign state is written without complaint. The class is compared
    // with the hero's when the record is read.
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(m_pScene->GrabCurrentSave(), oBytes));

    m_pScene->SetHero(&m_oHero);
    xCLogCapture oLog;
    EXPECT_FALSE(m_pScene->GrabCurrentSave().LoadSavegameFromStream(oBytes));
    EXPECT_TRUE(HasError(oLog, "not of the hero's state class"));
    // The refused state is not left in the record, where a later use could cast it to the hero's
    // class.
    EXPECT_EQ(m_pScene->GetCurrentSave().GetHeroState(), nullptr);
    // Without a hero any object state reads.
    m_pScene->SetHero(nullptr);
    // The same stream is read a second time, so this load must start from its beginning however
    // far the refused one got.
    EXPECT_TRUE(m_pScene->GrabCurrentSave().LoadSavegameFromStream(oBytes));
}

// A save asked while the player files are busy is not lost: the manager keeps
// it and writes it once the write under way is done.
TEST_F(xCKmGameSceneSaveTest, ASaveAskedWhileTheProfileIsBeingWrittenIsWrittenAfterIt)
{
    m_pScene->SetHero(&m_oHero);
    StartInRoom(10.0f);
    m_oHero.m_iMatches = 6;
    xCMemoryBinaryStream oProfile;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(*GrabKmProfile(), oProfile));
    // The stream stays alive until the end of the test, so the data pointer handed over below
    // remains valid during the manager's frames.
    xCTVector<unsigned char> const& rBytes = oProfile.GetContent();
    g_oKmSavesMgr.StartSavingProfile(xTKmBytes(rBytes.GetData(), rBytes.GetCount()), 1.0f);
    // The point of the test rests on this: if the manager were free here, the save below would
    // take the ordinary path and prove nothing about waiting.
    ASSERT_FALSE(g_oKmSavesMgr.IsAvailable());
    m_pScene->WriteCurrentSave();
    // 120 frames make 4 seconds, room for the profile's write and then for the kept save, where
    // the default count is meant for one write.
    ManagerFrames(120);
    EXPECT_TRUE(std::filesystem::exists(PlayerFile("SaveProgress.xb")));
    EXPECT_TRUE(g_oKmSavesMgr.IsAvailable());
    m_oHero.m_iMatches = 0;
    m_pScene->LoadFileSave(xCTStr<char>(PlayerFile("SaveProgress.xb").c_str()), true, false);
    EXPECT_EQ(m_oHero.m_iMatches, 6);
}

// A progress save that does not read starts no game (the play state then
// goes back to the title page) and is kept aside, as a damaged profile is,
// whether it came through the manager's bytes or by its path. A record that
// reads but whose level does not load starts no game either, and stays.
TEST_F(xCKmGameSceneSaveTest, ASaveOrLevelThatDoesNotLoadStartsNoGame)
{
    m_pScene->SetHero(&m_oHero);
    StartInRoom(10.0f);
    m_pScene->WriteCurrentSave();
    ManagerFrames();
    std::string const sProgress = PlayerFile("SaveProgress.xb");
    std::string const sDamaged = sProgress + ".damaged";
    // Both helpers work in binary mode, so no line-end translation can change the bytes that are
    // compared later.
    auto const Read = [](std::string const& path) {
        std::ifstream oIn(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
    };
    auto const Write = [](std::string const& path, std::string const& bytes) {
        // The unnamed stream is destroyed at the end of the statement. That closes the file, so
        // its bytes are written out before the manager or the scene opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    std::string const sWhole = Read(sProgress);
    // More than 8 bytes ensures that the cut half has at least 4: the test is about a truncated
    // record and not about an empty file.
    ASSERT_GT(sWhole.size(), 8u);
    std::string const sCut = sWhole.substr(0, sWhole.size() / 2);
    for (bool const bThroughManager : {true, false})
    {
        SCOPED_TRACE(bThroughManager ? "the manager's bytes" : "the file's path");
        // The first turn leaves its damaged copy behind. Without the removal, the second turn
        // could pass on that old copy.
        std::filesystem::remove(sDamaged);
        Write(sProgress, sCut);
        // The file was replaced without the manager's knowledge, so the manager starts over and
        // gets one frame before it is asked whether a progress save exists.
        g_oKmSavesMgr.Initialize();
        ManagerFrames(1);
        ASSERT_TRUE(g_oKmSavesMgr.IsProgressExisting());
        if (bThroughManager)
        {
            ASSERT_TRUE(g_oKmSavesMgr.StartLoading(xCKmSavesManager::xSFileKind::eProgress));
        }
        EXPECT_FALSE(m_pScene->LoadFileSave(bThroughManager ? xKmGetGameProgressFileNameOnly()
                                                            : xCTStr<char>(sProgress.c_str()),
                                            true, false));
        // The file is moved and not merely copied: its old name is free, and the damaged name
        // holds exactly the cut bytes. After one more frame the manager also reports no progress
        // save.
        EXPECT_FALSE(std::filesystem::exists(sProgress));
        EXPECT_EQ(Read(sDamaged), sCut);
        ManagerFrames(1);
        EXPECT_FALSE(g_oKmSavesMgr.IsProgressExisting());
        EXPECT_EQ(g_oKmSavesMgr.GetLoadingState(), unsigned(xCKmSavesManager::xSState::eAvailable));
    }

    // A whole record whose level is gone: nothing applied, the file kept as it is.
    Write(sProgress, sWhole);
    // Shows first that the whole record loads by its path, so the refusal further down can come
    // only from the level and not from the bytes.
    EXPECT_TRUE(m_pScene->LoadFileSave(xCTStr<char>(sProgress.c_str()), true, false));
    m_pScene->GrabCurrentSave().GrabLevels().Clear();
    m_pScene->GrabCurrentSave().GrabLevels().AddCopy(Level("Demo/Gone.level.xt"));
    std::string const sGone = PlayerFile("Gone.xb");
    // Written straight to its own file and not through the manager, which leaves the good progress
    // file untouched for the last check.
    ASSERT_TRUE(m_pScene->GrabCurrentSave().WriteSaveGameToFile(xCTStr<char>(sGone.c_str()), false));
    EXPECT_FALSE(m_pScene->LoadFileSave(xCTStr<char>(sGone.c_str()), true, false));
    EXPECT_TRUE(std::filesystem::exists(sGone));
    EXPECT_TRUE(std::filesystem::exists(sProgress));
}
