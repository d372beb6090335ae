// The game's saves manager in a temporary player folder: the timing of
// queued writes and of the save icon, the missing-file paths, writes that
// fail, damaged files, requests made while busy, and the text forms.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
using xSFileKind = xCKmSavesManager::xSFileKind;
using xSState = xCKmSavesManager::xSState;

xTKmBytes Bytes(std::string const& text)
{
    // Pointer and length are passed together, so a zero byte in the text would count as content.
    return xTKmBytes(reinterpret_cast<unsigned char const*>(text.data()), unsigned(text.size()));
}

std::string Text(xCMemoryBinaryStream const& stream)
{
    // Built from the start and end of the buffer, because stream content has no terminator.
    return std::string(stream.GetContent().GetData(), stream.GetContent().GetData() + stream.GetContent().GetCount());
}

// The player folder "KestrelMoor/" lies in the test's folder.
class xCKmSavesManagerTest : public xCTestFolder
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    // Sets only the path and leaves Initialize to the tests, since some of them must put files in
    // the player folder before the manager looks.
    void SetUp() override
    {
        xCTestFolder::SetUp();
        m_sOldExternal = xAndroid::g_sExternalDataPath;
        // Drops the last character of the folder's path, because the manager adds its own folder
        // below it.
        std::string const sRoot = m_sRoot.substr(0, m_sRoot.size() - 1);
        xAndroid::g_sExternalDataPath = xCTStr<char>(sRoot.c_str());
    }
    void TearDown() override
    {
        // Runs first, while the path still points at the temporary folder, because it may write
        // waiting requests. Some tests have already called it, so a second call must do no harm.
        // m_pMgr must not be null here.
        m_pMgr->Terminate();
        m_pMgr.reset();
        xAndroid::g_sExternalDataPath = m_sOldExternal;
        xCTestFolder::TearDown();
    }
    std::string Player(std::string const& name) const { return "KestrelMoor/" + name; }
    bool Exists(std::string const& name) const { return std::filesystem::exists(Path(Player(name))); }
    // One Update with the given frame time. The time object is new in each call and carries only
    // this one step.
    void Frame(float delta = 1.0f / 30.0f)
    {
        xSTime oTime;
        oTime.Increment(delta);
        m_pMgr->Update(oTime);
    }
    // Frames until the file appears: the 1-based frame, or 0 within the limit.
    unsigned FramesUntil(std::string const& name, unsigned limit, float delta = 1.0f / 30.0f)
    {
        for (unsigned i = 1; i <= limit; ++i)
        {
            Frame(delta);
            // Looks after the Update, so a file written by the first one gives 1. A file that was
            // there beforehand gives 1 too.
            if (Exists(name))
                return i;
        }
        return 0;
    }

    xCTString<char> m_sOldExternal;
    std::unique_ptr<xCKmSavesManager> m_pMgr = std::make_unique<xCKmSavesManager>();
};
} // namespace

TEST_F(xCKmSavesManagerTest, QueuedWritesRunOnTheUpdateAfterTheirCountdownWentBelowZero)
{
    // The countdown is tested before the frame time is taken off it.
    struct
    {
        char const* m_szCase;
        xSFileKind::EType m_eKind;
        float m_fDelay;
        unsigned m_uFrame;
        // With delay 0 the first Update finds 0, not below 0, and takes the time off; the second
        // writes. A negative delay is written by the first. At 0.25 s a frame, 1 s reaches exactly
        // 0 after four Updates, the fifth takes it below and the sixth writes.
        float m_fDelta = 1.0f / 30.0f;
    } const aCases[] = {
        // Thirty float frame times of 1/30 s take the countdown just below 0.
        {"profile, 1 s at 30 frames per second", xSFileKind::eProfile, 1.0f, 31},
        {"progress, delay 0", xSFileKind::eProgress, 0.0f, 2},
        {"progress, negative delay", xSFileKind::eProgress, -1.0f, 1},
        {"options, delay 0", xSFileKind::eOptions, 0.0f, 2},
        {"options, 1 s", xSFileKind::eOptions, 1.0f, 31},
        {"options, 1 s at 4 frames per second", xSFileKind::eOptions, 1.0f, 6, 0.25f},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szCase);
        // An empty folder and a new manager for each case, so the file that FramesUntil finds was
        // written by this case.
        std::filesystem::remove_all(Path("KestrelMoor"));
        m_pMgr = std::make_unique<xCKmSavesManager>();
        m_pMgr->Initialize();
        std::string const sName = rCase.m_eKind == xSFileKind::eProfile   ? "Profile.xb"
                                  : rCase.m_eKind == xSFileKind::eOptions ? "GameOptions.xt"
                                                                          : "SaveProgress.xb";
        if (rCase.m_eKind == xSFileKind::eProfile)
            m_pMgr->StartSavingProfile(Bytes("profile"), rCase.m_fDelay);
        else if (rCase.m_eKind == xSFileKind::eOptions)
            m_pMgr->StartSavingOptions(Bytes("options"), rCase.m_fDelay);
        else
            m_pMgr->StartSavingProgress(Bytes("progress"), xTKmBytes(), rCase.m_fDelay);
        // The state is pending from the request on, before any Update.
        EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::ePending));
        EXPECT_EQ(FramesUntil(sName, 40, rCase.m_fDelta), rCase.m_uFrame);
        // Published by the next Update, ended by the one after.
        EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::ePending));
        // If the file is written in Update n, success shows in n + 1 and the manager is free again
        // in n + 2.
        Frame();
        EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::eSucceeded));
        Frame();
        EXPECT_TRUE(m_pMgr->IsAvailable());
    }
}

TEST_F(xCKmSavesManagerTest, AProfileSaveWithNoDelayIsWrittenWithinTheCall)
{
    m_pMgr->Initialize();
    m_pMgr->StartSavingProfile(Bytes("now"), 0.0f);
    // No Update has run yet. A delay of 0 writes a profile within the call, while options and
    // progress with the same delay wait for their second Update.
    EXPECT_EQ(ReadFile(Player("Profile.xb")), "now");
    EXPECT_FALSE(m_pMgr->IsQueued());
}

TEST_F(xCKmSavesManagerTest, TheSaveIconShowsAfterTheRequestAndFadesTwoUpdatesAfterTheWrite)
{
    // Declared in the test, so it ends before TearDown. The manager is therefore terminated below
    // while the desktop still exists.
    xCUIWindowMgr oWindows;
    xCUIDesktop* const pDesktop = oWindows._AddDesktop(nullptr);
    ASSERT_NE(pDesktop, nullptr);
    m_pMgr->Initialize();
    // The first Update makes the icon as a child of the desktop; it stays hidden until there is
    // something to save.
    Frame();
    ASSERT_NE(m_pMgr->GetSaveIcon(), nullptr);
    EXPECT_FALSE(m_pMgr->IsSaveIconDisplayed());
    EXPECT_EQ(m_pMgr->GetSaveIcon()->GetParent(), pDesktop);

    m_pMgr->StartSavingProfile(Bytes("p"), 1.0f);
    Frame();
    EXPECT_TRUE(m_pMgr->IsSaveIconDisplayed());
    unsigned uFrames = 1;
    // The limit ends the loop if nothing is written. A delay of 1 s at this frame time is due in
    // Update 31.
    while (!Exists("Profile.xb") && uFrames < 40)
    {
        Frame();
        ++uFrames;
    }
    ASSERT_TRUE(Exists("Profile.xb"));
    // This Update publishes the result with the icon still up. The next one frees the manager and
    // hides the icon.
    Frame();
    EXPECT_TRUE(m_pMgr->IsSaveIconDisplayed());
    EXPECT_FALSE(m_pMgr->IsAvailable());
    Frame();
    EXPECT_TRUE(m_pMgr->IsAvailable());
    EXPECT_FALSE(m_pMgr->GetSaveIcon()->IsVisible());

    // Deletions never show the icon.
    m_pMgr->StartDeletingProgress(xCKmSavesManager::c_fWaitBeforeDeleting);
    Frame();
    Frame();
    EXPECT_FALSE(m_pMgr->IsSaveIconDisplayed());
    // Terminate gives up the icon while its parent is still alive.
    m_pMgr->Terminate();
    EXPECT_EQ(m_pMgr->GetSaveIcon(), nullptr);
}

TEST_F(xCKmSavesManagerTest, MissingPlayerFiles)
{
    m_pMgr->Initialize();
    EXPECT_TRUE(std::filesystem::is_directory(Path("KestrelMoor")));
    // The answers about existing files are brought up to date by an Update, so one has to run
    // before they are asked.
    Frame();
    EXPECT_FALSE(m_pMgr->IsProfileExisting());
    EXPECT_FALSE(m_pMgr->IsProgressExisting());
    EXPECT_FALSE(m_pMgr->IsOptionsExisting());

    for (xSFileKind::EType eKind : {xSFileKind::eProgress, xSFileKind::eProfile, xSFileKind::eOptions})
    {
        // True means that the load was started, not that it worked. The absent file shows as a
        // failed state straight away.
        ASSERT_TRUE(m_pMgr->StartLoading(eKind));
        EXPECT_EQ(m_pMgr->GetLoadingState(), unsigned(xSState::eFailed));
        EXPECT_TRUE(m_pMgr->IsLoadingCompleted());
        // A finished load, even a failed one, holds its state until it is cleared, so each kind
        // starts from a free manager.
        m_pMgr->ClearLoading();
    }

    m_pMgr->StartDeletingProgress(0.0f);
    Frame();
    Frame();
    // The goal is that no progress file exists, so deleting an absent one counts as success.
    EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::eSucceeded));
    EXPECT_FALSE(m_pMgr->IsProgressExisting());
    m_pMgr->ClearSaving();
}

TEST_F(xCKmSavesManagerTest, InitializeLearnsWhichFilesExistAndDeletionRemovesTheProgress)
{
    std::filesystem::create_directory(Path("KestrelMoor"));
    MakeFile(Player("SaveProgress.xb"), "old");
    MakeFile(Player("GameOptions.xt"), "opt");
    m_pMgr->Initialize();
    // The file is already on disk, but the answer stays false until the first Update.
    EXPECT_FALSE(m_pMgr->IsProgressExisting());
    Frame();
    EXPECT_TRUE(m_pMgr->IsProgressExisting());
    EXPECT_TRUE(m_pMgr->IsOptionsExisting());
    EXPECT_FALSE(m_pMgr->IsProfileExisting());

    m_pMgr->StartDeletingProgress(0.0f);
    Frame();
    // The same countdown as for writes: with delay 0 the first Update only takes off the frame
    // time, and the second deletes.
    EXPECT_TRUE(Exists("SaveProgress.xb"));
    Frame();
    EXPECT_FALSE(Exists("SaveProgress.xb"));
    // A deletion publishes its result in the Update that carries it out, one earlier than a write
    // does.
    EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::eSucceeded));
    // The answer about existence changes one Update after the file has gone.
    Frame();
    EXPECT_FALSE(m_pMgr->IsProgressExisting());
}

TEST_F(xCKmSavesManagerTest, AProgressRequestWritesTheProfileOnlyWhenItHasItsBytes)
{
    m_pMgr->Initialize();
    // One request carries two files; with a negative delay the next Update writes both.
    m_pMgr->StartSavingProgress(Bytes("progress"), Bytes("profile"), -1.0f);
    Frame();
    EXPECT_EQ(ReadFile(Player("SaveProgress.xb")), "progress");
    EXPECT_EQ(ReadFile(Player("Profile.xb")), "profile");
    // The last save holds the bytes of the progress only, although the profile was written in the
    // same request.
    EXPECT_EQ(Text(m_pMgr->GetLastSave()), "progress");
    // Two Updates, one to publish and one to end, free the manager for the next request.
    Frame();
    Frame();
    ASSERT_TRUE(m_pMgr->IsAvailable());
    EXPECT_TRUE(m_pMgr->IsProgressExisting());
    EXPECT_TRUE(m_pMgr->IsProfileExisting());

    // With the file gone, a profile left over from the first request would be noticed if it were
    // written again.
    std::filesystem::remove(Path(Player("Profile.xb")));
    EXPECT_TRUE(m_pMgr->SaveContentToUserFile(Bytes("second"), xSFileKind::eProgress, -1.0f));
    Frame();
    EXPECT_EQ(ReadFile(Player("SaveProgress.xb")), "second");
    EXPECT_FALSE(Exists("Profile.xb"));
    // Empty content is refused, which keeps a file from being replaced by nothing.
    EXPECT_FALSE(m_pMgr->SaveContentToUserFile(xTKmBytes(), xSFileKind::eProfile, 0.0f));
}

TEST_F(xCKmSavesManagerTest, AWriteThatFailsReportsFailureAndKeepsWhatWasThere)
{
    // A folder where the file should be: the replacement cannot be put in place.
    std::filesystem::create_directories(Path("KestrelMoor/SaveProgress.xb"));
    m_pMgr->Initialize();
    m_pMgr->StartSavingProgress(Bytes("new"), xTKmBytes(), -1.0f);
    Frame();
    // A failure is published one Update after the attempt, just like a success.
    Frame();
    EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::eFailed));
    EXPECT_TRUE(std::filesystem::is_directory(Path("KestrelMoor/SaveProgress.xb")));
    // The folder is the only entry, so the failed attempt left no temporary file behind.
    EXPECT_EQ(List("KestrelMoor"), "SaveProgress.xb");
    Frame();
    EXPECT_TRUE(m_pMgr->IsAvailable());

    // An old file stays whole when its replacement fails.
    std::filesystem::remove_all(Path("KestrelMoor/SaveProgress.xb"));
    MakeFile(Player("Profile.xb"), "old profile");
    std::filesystem::create_directories(Path("KestrelMoor/SaveProgress.xb"));
    // The two files of one request are written separately. The profile goes through and takes its
    // new content, while the progress fails on the folder in its place.
    m_pMgr->StartSavingProgress(Bytes("new"), Bytes("new profile"), -1.0f);
    Frame();
    Frame();
    // One failed file is enough for the whole request to report failure.
    EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::eFailed));
    EXPECT_EQ(ReadFile(Player("Profile.xb")), "new profile");
}

// A FIFO in a player file's place: an open for reading would wait for a
// writer for good. The helper plays that writer only once someone reads, so
// a blocking open ends (and fails the test) instead of hanging it.
TEST_F(xCKmSavesManagerTest, APlayerFileThatIsNotAFileIsRefusedWithoutWaiting)
{
    std::filesystem::create_directory(Path("KestrelMoor"));
    // Two of the places hold a FIFO and the third a folder, so both kinds of wrong entry are
    // covered.
    ASSERT_EQ(mkfifo(Path(Player("Profile.xb")).c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(Path(Player("SaveProgress.xb")).c_str(), 0600), 0);
    std::filesystem::create_directory(Path(Player("GameOptions.xt")));
    // Shared by two threads, so it is atomic; it tells the helper to stop.
    std::atomic<bool> bDone(false);
    std::thread oWriter([&] {
        while (!bDone.load())
        {
            for (char const* szName : {"Profile.xb", "SaveProgress.xb"})
            {
                // With O_NONBLOCK, opening a FIFO for writing fails at once while nobody reads.
                // When a reader waits, the open succeeds and releases it, and closing then gives
                // that reader the end of the file.
                int const iFile = open(Path(Player(szName)).c_str(), O_WRONLY | O_NONBLOCK);
                if (iFile >= 0)
                    close(iFile);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    m_pMgr->Initialize();
    Frame();
    // Something of that name is there, but only a regular file counts as existing.
    EXPECT_FALSE(m_pMgr->IsProfileExisting());
    EXPECT_FALSE(m_pMgr->IsProgressExisting());
    EXPECT_FALSE(m_pMgr->IsOptionsExisting());
    struct
    {
        xSFileKind::EType m_eKind;
        char const* m_szName;
    } const aCases[] = {{xSFileKind::eProfile, "Profile.xb"},
                        {xSFileKind::eProgress, "SaveProgress.xb"},
                        {xSFileKind::eOptions, "GameOptions.xt"}};
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        // A capture of its own for each case, so a message from an earlier file cannot satisfy the
        // check.
        xCLogCapture oLog;
        // The load is accepted and fails within the call, so no Update is needed.
        ASSERT_TRUE(m_pMgr->StartLoading(rCase.m_eKind));
        EXPECT_EQ(m_pMgr->GetLoadingState(), unsigned(xSState::eFailed));
        xSLogLine oLine;
        EXPECT_TRUE(oLog.Find(std::string(rCase.m_szName) + " is not a regular file", oLine))
            << testing::PrintToString(oLog.GetTexts());
        m_pMgr->ClearLoading();
    }
    bDone = true;
    // The helper uses this function's locals by reference, so it is joined before they go out of
    // scope.
    oWriter.join();
    // The defaults go on: nothing was moved or replaced.
    EXPECT_EQ(List("KestrelMoor"), "GameOptions.xt Profile.xb SaveProgress.xb");
    EXPECT_TRUE(m_pMgr->IsAvailable());
}

// A write that fails says why, so a full or read-only disk is told apart
// from a file-size limit.
TEST_F(xCKmSavesManagerTest, AFailedWriteNamesItsCause)
{
    struct
    {
        char const* m_szCase;
        // Chooses how the write fails: by the lowered limit, or by the folder that is otherwise
        // put in the file's place.
        bool m_bLimit;
        char const* m_szCause;
    } const aCases[] = {
        {"a folder in the file's place", false, "(Is a directory)"},
        {"a file-size limit below the file", true, "(File too large)"},
    };
    m_pMgr->Initialize();
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szCase);
        // Removes the folder of the first case, so that the second meets only the size limit.
        std::filesystem::remove_all(Path(Player("Profile.xb")));
        if (!rCase.m_bLimit)
            std::filesystem::create_directory(Path(Player("Profile.xb")));
        xCLogCapture oLog;
        rlimit oOld{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oOld), 0);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return the error "File too large" instead.
        void (*pOldSignal)(int) = signal(SIGXFSZ, SIG_IGN);
        if (rCase.m_bLimit)
        {
            rlimit oLimit = oOld;
            // 16 bytes is less than the 64 written below. Only the soft limit is lowered, so the
            // process may raise it again.
            oLimit.rlim_cur = 16;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &oLimit), 0);
        }
        // Delay 0 writes a profile within this call, so the limit covers just this one write.
        m_pMgr->StartSavingProfile(Bytes(std::string(64, 'p')), 0.0f);
        // The limit goes back before the signal handler, so no later write can meet the low limit
        // with the old handler in place.
        setrlimit(RLIMIT_FSIZE, &oOld);
        signal(SIGXFSZ, pOldSignal);
        Frame();
        EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::eFailed));
        xSLogLine oLine;
        EXPECT_TRUE(oLog.Find(std::string("Profile.xb could not be written ") + rCase.m_szCause, oLine))
            << testing::PrintToString(oLog.GetTexts());
        // The manager has to be free again before the next case asks for a write.
        Frame();
        Frame();
        ASSERT_TRUE(m_pMgr->IsAvailable());
    }
}

TEST_F(xCKmSavesManagerTest, ADamagedFileIsKeptAsideAndNeverOverwritten)
{
    std::filesystem::create_directory(Path("KestrelMoor"));
    MakeFile(Player("GameOptions.xt"), "not an object");
    m_pMgr->Initialize();
    xCKmGameOptions oOptions;
    // A file that cannot be read as an object is renamed with ".damaged" at the end, and its
    // content stays as it was.
    EXPECT_FALSE(m_pMgr->LoadObject(xSFileKind::eOptions, oOptions));
    EXPECT_EQ(ReadFile(Player("GameOptions.xt.damaged")), "not an object");
    EXPECT_FALSE(Exists("GameOptions.xt"));
    // LoadObject clears its own load, so the save below can start without a call of ClearLoading.
    EXPECT_TRUE(m_pMgr->IsAvailable());

    // The next save makes a new file beside the damaged one.
    ASSERT_TRUE(m_pMgr->SaveContentToUserFile(oOptions, xSFileKind::eOptions, -1.0f));
    Frame();
    EXPECT_EQ(ReadFile(Player("GameOptions.xt.damaged")), "not an object");
    xCKmGameOptions oRead;
    // The write happened in the Update above. These two publish and end it, since a load is
    // refused while a write is under way.
    Frame();
    Frame();
    EXPECT_TRUE(m_pMgr->LoadObject(xSFileKind::eOptions, oRead));
}

TEST_F(xCKmSavesManagerTest, TheOptionsSaveThroughTheGamesManagerAndADamagedFileGivesTheDefaults)
{
    // The game's options go through the one manager of the game.
    m_pMgr.reset();
    // Takes over the player folder from the fixture's manager, which was destroyed just before, so
    // two managers do not work on it at once.
    g_oKmSavesMgr.Initialize();
    xCKmGameOptions oOptions;
    oOptions.CreateDefault();
    // Differs from the default of 0.75, so the value read back can only come from the file.
    oOptions.m_fMasterVolume = 0.25f;
    ASSERT_TRUE(oOptions.Save());
    g_oKmSavesMgr.FlushQueued();
    xCKmGameOptions oRead;
    EXPECT_TRUE(oRead.LoadFromFile());
    EXPECT_FLOAT_EQ(oRead.m_fMasterVolume, 0.25f);

    MakeFile(Player("GameOptions.xt"), "damaged");
    EXPECT_FALSE(oRead.LoadFromFile());
    // The object held 0.25 from the earlier load, so the failed one did set the defaults.
    EXPECT_FLOAT_EQ(oRead.m_fMasterVolume, 0.75f);
    EXPECT_EQ(ReadFile(Player("GameOptions.xt.damaged")), "damaged");
    g_oKmSavesMgr.Terminate();
    // TearDown calls Terminate through this pointer, so it needs an object again.
    m_pMgr = std::make_unique<xCKmSavesManager>();
}

TEST_F(xCKmSavesManagerTest, RequestsMadeWhileBusyAreKeptAndWrittenLater)
{
    m_pMgr->Initialize();
    // Even with delay 0 this waits for an Update, and that keeps the manager busy for the requests
    // below.
    m_pMgr->StartSavingProgress(Bytes("first"), xTKmBytes(), 0.0f);
    // Newest bytes of each file win; the call answers that they will be written.
    EXPECT_TRUE(m_pMgr->SaveContentToUserFile(Bytes("old options"), xSFileKind::eOptions, 0.0f));
    // There is one kept request per kind of file, so these bytes replace "old options" while the
    // profile keeps its own place.
    EXPECT_TRUE(m_pMgr->SaveContentToUserFile(Bytes("options"), xSFileKind::eOptions, 0.0f));
    EXPECT_TRUE(m_pMgr->SaveContentToUserFile(Bytes("profile"), xSFileKind::eProfile, 0.0f));
    EXPECT_TRUE(m_pMgr->HasKeptRequest(xSFileKind::eOptions));
    // With delay 0 a request is written in its second Update and ends in its fourth, so 20 Updates
    // leave room for three in a row.
    for (unsigned i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(ReadFile(Player("SaveProgress.xb")), "first");
    EXPECT_EQ(ReadFile(Player("Profile.xb")), "profile");
    EXPECT_EQ(ReadFile(Player("GameOptions.xt")), "options");
    EXPECT_FALSE(m_pMgr->HasKeptRequest(xSFileKind::eOptions));
    EXPECT_TRUE(m_pMgr->IsAvailable());
}

TEST_F(xCKmSavesManagerTest, TerminateCarriesOutWhatWaitsForItsDelay)
{
    m_pMgr->Initialize();
    m_pMgr->StartSavingProgress(Bytes("progress"), Bytes("profile"), 1.0f);
    // The manager is busy with the progress, so this request is kept and has not even begun its
    // delay.
    EXPECT_TRUE(m_pMgr->SaveContentToUserFile(Bytes("options"), xSFileKind::eOptions, 1.0f));
    // No Update runs in this test. Terminate itself writes the queued request with both its files
    // and then the kept one.
    m_pMgr->Terminate();
    EXPECT_EQ(ReadFile(Player("SaveProgress.xb")), "progress");
    EXPECT_EQ(ReadFile(Player("Profile.xb")), "profile");
    EXPECT_EQ(ReadFile(Player("GameOptions.xt")), "options");
    EXPECT_TRUE(m_pMgr->IsAvailable());
    EXPECT_FALSE(m_pMgr->IsQueued());
}

TEST_F(xCKmSavesManagerTest, ALoadIsRefusedWhileAWriteWaitsAndReadsIntoItsOwnBuffers)
{
    std::filesystem::create_directory(Path("KestrelMoor"));
    MakeFile(Player("Profile.xb"), "on disk");
    m_pMgr->Initialize();
    m_pMgr->StartSavingProgress(Bytes("queued"), xTKmBytes(), 1.0f);
    // The write still has its full second to wait, so the load is refused and its state stays
    // available, not failed.
    EXPECT_FALSE(m_pMgr->StartLoading(xSFileKind::eProfile));
    EXPECT_EQ(m_pMgr->GetLoadingState(), unsigned(xSState::eAvailable));
    // A refused load leaves the queued bytes alone.
    m_pMgr->FlushQueued();
    EXPECT_EQ(ReadFile(Player("SaveProgress.xb")), "queued");
    // The flushed write still holds its result; clearing it makes room for the load.
    m_pMgr->ClearSaving();

    ASSERT_TRUE(m_pMgr->StartLoading(xSFileKind::eProfile));
    EXPECT_EQ(m_pMgr->GetLoadingState(), unsigned(xSState::eSucceeded));
    // The loaded bytes have a buffer of their own, apart from those of a save.
    EXPECT_EQ(Text(m_pMgr->GetLoadedProfile()), "on disk");
    EXPECT_EQ(m_pMgr->GetFileKind(), unsigned(xSFileKind::eProfile));
    // While loading, requests are kept, not dropped.
    EXPECT_TRUE(m_pMgr->SaveContentToUserFile(Bytes("later"), xSFileKind::eProfile, 0.0f));
    // Kept is not the same as queued: the request stays aside until the load is cleared.
    EXPECT_FALSE(m_pMgr->IsQueued());
    m_pMgr->ClearLoading();
    EXPECT_EQ(m_pMgr->GetFileKind(), unsigned(xSFileKind::eNone));
    Frame();
    Frame();
    // The content is compared because the file was there from the start. After the load is
    // cleared, two Updates are enough for the kept bytes to reach the disk.
    EXPECT_EQ(ReadFile(Player("Profile.xb")), "later");
}

TEST_F(xCKmSavesManagerTest, TextForms)
{
    m_pMgr->Initialize();
    auto const Format = [this] {
        xCTString<char> sText;
        // Goes through the general formatter, so the manager's own text conversion is what is
        // tested.
        xStringBlindFormat(sText, "{0}", *m_pMgr);
        return std::string(sText.Sz());
    };
    // A free manager is one word; a busy one gives the action, its state and the kind of file.
    EXPECT_EQ(Format(), "available");
    m_pMgr->StartSavingOptions(Bytes("o"), 0.0f);
    EXPECT_EQ(Format(), "saving pending options");
    // Three Updates: the first passes the countdown, the second writes and the third publishes. A
    // fourth would end the request and the text would be "available".
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Format(), "saving successed options");
    m_pMgr->ClearSaving();
    m_pMgr->StartDeletingProgress(0.0f);
    // Two are enough here, as a deletion publishes in the Update that carries it out.
    Frame();
    Frame();
    EXPECT_EQ(Format(), "deleting successed progress");
    m_pMgr->ClearSaving();
    ASSERT_TRUE(m_pMgr->StartLoading(xSFileKind::eProfile));
    // No profile was written in this test, so the load fails at once.
    EXPECT_EQ(Format(), "loading failed profile");
}

TEST_F(xCKmSavesManagerTest, AnIconDestroyedWithItsDesktopIsForgotten)
{
    m_pMgr->Initialize();
    {
        // The inner block ends the window manager, and the icon with it, while the saves manager
        // goes on.
        xCUIWindowMgr oWindows;
        oWindows._AddDesktop(nullptr);
        Frame();
        ASSERT_NE(m_pMgr->GetSaveIcon(), nullptr);
    }
    // The window manager took its windows with it: nothing is left to touch.
    EXPECT_EQ(m_pMgr->GetSaveIcon(), nullptr);
    // A save asked for after the desktop has gone has to work without an icon: one Update writes,
    // one publishes and one ends it.
    m_pMgr->StartSavingProfile(Bytes("p"), -1.0f);
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(m_pMgr->IsAvailable());
    EXPECT_FALSE(m_pMgr->IsSaveIconDisplayed());
}

// The title page clears a finished load once play starts; an options write
// queued meanwhile (the options screen just left) is still written.
TEST_F(xCKmSavesManagerTest, ClearingAFinishedLoadKeepsAWriteQueuedSince)
{
    std::filesystem::create_directory(Path("KestrelMoor"));
    MakeFile(Player("Profile.xb"), "on disk");
    m_pMgr->Initialize();
    ASSERT_TRUE(m_pMgr->StartLoading(xSFileKind::eProfile));
    ASSERT_TRUE(m_pMgr->IsLoadingCompleted());
    // The load is finished but not yet cleared, so both sides of the manager hold something when
    // ClearLoading is called.
    m_pMgr->StartSavingOptions(Bytes("options"), 1.0f);
    m_pMgr->ClearLoading();
    EXPECT_EQ(m_pMgr->GetLoadingState(), unsigned(xSState::eAvailable));
    // The kind now names the waiting write. Clearing the load must not reset it to eNone, or the
    // write would lose its target.
    EXPECT_EQ(m_pMgr->GetFileKind(), unsigned(xSFileKind::eOptions));
    // The file did not exist before, so a result other than 0 proves that the queued write ran.
    EXPECT_NE(FramesUntil("GameOptions.xt", 40), 0u);
    EXPECT_EQ(ReadFile(Player("GameOptions.xt")), "options");
}

// At exit the game stops the manager before its states unwind; an options
// screen left then still hands its bytes over, and no Update follows.
TEST_F(xCKmSavesManagerTest, RequestsAfterTerminateAreWrittenAtOnce)
{
    m_pMgr->Initialize();
    m_pMgr->Terminate();
    // The delay of 1 s is not waited for, because after Terminate no Update would count it down.
    EXPECT_TRUE(m_pMgr->SaveContentToUserFile(Bytes("late options"), xSFileKind::eOptions, 1.0f));
    EXPECT_EQ(ReadFile(Player("GameOptions.xt")), "late options");
    EXPECT_TRUE(m_pMgr->IsAvailable());
    // Started again, the manager waits for its delays as before.
    m_pMgr->Initialize();
    EXPECT_TRUE(m_pMgr->SaveContentToUserFile(Bytes("queued"), xSFileKind::eOptions, 1.0f));
    // The old content is still there, which shows that the new bytes are waiting for their delay.
    EXPECT_EQ(ReadFile(Player("GameOptions.xt")), "late options");
    EXPECT_NE(FramesUntil("GameOptions.xt", 40), 0u);
}

// The title page clears the finished load of a new game after it queued the
// deletion of the progress: the deletion still runs, and a progress save
// asked later is written.
TEST_F(xCKmSavesManagerTest, ClearingALoadLeavesAQueuedDeletionToRun)
{
    std::filesystem::create_directory(Path("KestrelMoor"));
    MakeFile(Player("SaveProgress.xb"), "old");
    m_pMgr->Initialize();
    Frame();
    m_pMgr->StartDeletingProgress(0.5f);
    // No load is active here, so the call has nothing to clear and must not touch the queued
    // deletion.
    m_pMgr->ClearLoading();
    // Half a second is about 15 frame times, so 30 Updates are ample, and the loop ends as soon as
    // the file is gone.
    for (int i = 0; i < 30 && Exists("SaveProgress.xb"); ++i)
        Frame();
    EXPECT_FALSE(Exists("SaveProgress.xb"));
    EXPECT_EQ(m_pMgr->GetSavingState(), unsigned(xSState::eSucceeded));
    // Ends the finished deletion without a further Update, so that the progress save finds the
    // manager free.
    m_pMgr->ClearSaving();
    unsigned char const aBytes[] = {1, 2, 3};
    m_pMgr->SaveOrKeepProgress(xTKmBytes(aBytes, 3), xTKmBytes(), 0.0f);
    // The deletion removed the old file, so one that appears now comes from this save.
    EXPECT_NE(FramesUntil("SaveProgress.xb", 30), 0u);
}
