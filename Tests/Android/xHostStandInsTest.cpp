// The device's stand-ins keep the device's rules: the looper's poll answers
// and wakes, sensor queues that deliver only while enabled, the log's limit,
// what packaging leaves out of the assets, and unkeyed expansion mounts.
#include <gtest/gtest.h>

#include "xHost/xHostAndroid.h"
#include "xHost/xHostLog.h"
#include "xHost/xHostStorage.h"

#include <android/asset_manager.h>
#include <android/log.h>
#include <android/looper.h>
#include <android/sensor.h>
#include <android/storage_manager.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// The callbacks are registered with null data, so the count is kept here. A test that checks it
// must set it to 0 first.
int g_iCallbacks = 0;

// Takes one byte for each run, matching the one byte Signal writes. An undrained pipe would stay
// ready, and the looper would call again at every poll.
int CountAndDrain(int fd, int, void*)
{
    char cByte;
    (void)!read(fd, &cByte, 1);
    ++g_iCallbacks;
    // Answering 1 keeps the descriptor registered for the next signal; 0 would make the looper
    // drop it.
    return 1;
}

// Owns both ends: m_ai[0] is read and watched by the looper, m_ai[1] is written. The destructor
// closes them, so a test takes the descriptor off its looper before the pipe goes out of scope;
// the system may give a closed number to another file.
struct xSPipe
{
    int m_ai[2] = {-1, -1};
    xSPipe() { EXPECT_EQ(pipe(m_ai), 0); }
    ~xSPipe()
    {
        close(m_ai[0]);
        close(m_ai[1]);
    }
    void Signal() { EXPECT_EQ(write(m_ai[1], "x", 1), 1); }
};

// Each run starts on a thread that has no looper yet, so the options given to its first
// ALooper_prepare count. The join ends the body before the caller goes on. A failed ASSERT in the
// body leaves only the body, and the caller's lines after this still run.
template <class F>
void OnThreadOfItsOwn(F f)
{
    // A looper stays with the thread that made it.
    std::thread(f).join();
}
} // namespace

TEST(xHostLooperTest, PollAllRunsCallbacksAndWaitsOutItsTime)
{
    OnThreadOfItsOwn([] {
        ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
        xSPipe oPipe;
        g_iCallbacks = 0;
        // The ident 7 is never answered, because a descriptor with a callback is reported as
        // ALOOPER_POLL_CALLBACK.
        ASSERT_EQ(ALooper_addFd(pLooper, oPipe.m_ai[0], 7, ALOOPER_EVENT_INPUT, &CountAndDrain, nullptr), 1);
        oPipe.Signal();
        auto const oStart = std::chrono::steady_clock::now();
        // The byte is already waiting, so the callback runs at once, but pollAll does not return
        // for callbacks: it waits out the rest of the 100 ms and answers the timeout.
        EXPECT_EQ(ALooper_pollAll(100, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        auto const iMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - oStart).count();
        EXPECT_EQ(g_iCallbacks, 1);
        // The cast drops fractions of a millisecond, so the bound sits a little under the 100
        // asked for.
        EXPECT_GE(iMs, 95);
        // pollOnce answers the callbacks it ran; pollAll without time does not wait.
        oPipe.Signal();
        EXPECT_EQ(ALooper_pollOnce(100, nullptr, nullptr, nullptr), ALOOPER_POLL_CALLBACK);
        oPipe.Signal();
        EXPECT_EQ(ALooper_pollAll(0, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        // One run from each of the three signals: a poll with no time to wait still runs a
        // callback that is ready.
        EXPECT_EQ(g_iCallbacks, 3);
        ALooper_removeFd(pLooper, oPipe.m_ai[0]);
    });
}

// Only a looper prepared to allow them takes sources without a callback; the
// thread keeps its first preparation's options.
TEST(xHostLooperTest, SourcesWithoutCallbackNeedTheLoopersOption)
{
    OnThreadOfItsOwn([] {
        ALooper* const pLooper = ALooper_prepare(0);
        xSPipe oPipe;
        EXPECT_EQ(ALooper_addFd(pLooper, oPipe.m_ai[0], 3, ALOOPER_EVENT_INPUT, nullptr, nullptr), -1);
        EXPECT_EQ(ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS), pLooper);
        EXPECT_EQ(ALooper_addFd(pLooper, oPipe.m_ai[0], 3, ALOOPER_EVENT_INPUT, nullptr, nullptr), -1);
        // The same descriptor and ident are accepted once a callback comes with them, so the
        // missing callback was what the two calls above were refused for.
        EXPECT_EQ(ALooper_addFd(pLooper, oPipe.m_ai[0], 3, ALOOPER_EVENT_INPUT, &CountAndDrain, nullptr), 1);
        ALooper_removeFd(pLooper, oPipe.m_ai[0]);
    });
}

TEST(xHostLooperTest, ReadyFdWithoutCallbackIsAnsweredByIdentAndWakeFromAnotherThread)
{
    OnThreadOfItsOwn([] {
        ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
        EXPECT_EQ(ALooper_forThread(), pLooper);
        xSPipe oPipe;
        int iData = 0;
        // A negative ident needs a callback.
        EXPECT_EQ(ALooper_addFd(pLooper, oPipe.m_ai[0], -5, ALOOPER_EVENT_INPUT, nullptr, nullptr), -1);
        ASSERT_EQ(ALooper_addFd(pLooper, oPipe.m_ai[0], 3, ALOOPER_EVENT_INPUT, nullptr, &iData), 1);
        oPipe.Signal();
        int iFd = -1, iEvents = 0;
        void* pData = nullptr;
        // A timeout of -1 waits without end, which is fine here because the byte was written
        // first. The answer is the ident, and the three out values describe the descriptor that
        // was ready.
        EXPECT_EQ(ALooper_pollAll(-1, &iFd, &iEvents, &pData), 3);
        EXPECT_EQ(iFd, oPipe.m_ai[0]);
        EXPECT_EQ(iEvents, ALOOPER_EVENT_INPUT);
        EXPECT_EQ(pData, &iData);
        char cByte;
        // With no callback, nobody else drains the pipe. Were the byte left in, the next poll
        // would answer 3 again instead of the wake.
        ASSERT_EQ(read(oPipe.m_ai[0], &cByte, 1), 1);

        // Only EXPECTs may stand between here and the join: an ASSERT would return early and
        // destroy a std::thread that is still joinable, which terminates the process.
        std::thread oWaker([pLooper] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ALooper_wake(pLooper);
        });
        // The 5000 ms are only a bound for a wake that never comes; the wake is due after about
        // 20.
        EXPECT_EQ(ALooper_pollOnce(5000, nullptr, nullptr, nullptr), ALOOPER_POLL_WAKE);
        oWaker.join();
        // One wake is worth one answer, so the next poll finds nothing.
        EXPECT_EQ(ALooper_pollOnce(0, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        ALooper_removeFd(pLooper, oPipe.m_ai[0]);
    });
    // No looper on this thread.
    EXPECT_EQ(ALooper_pollOnce(0, nullptr, nullptr, nullptr), ALOOPER_POLL_ERROR);
}

TEST(xHostSensorTest, QueuesDeliverOnlyWhileEnabledWithTimestampsAndVersion)
{
    OnThreadOfItsOwn([] {
        ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
        ASensorManager* const pManager = ASensorManager_getInstance();
        ASensor const* const pSensor = ASensorManager_getDefaultSensor(pManager, ASENSOR_TYPE_ACCELEROMETER);
        // The queue has the ident 4 and no callback, so the looper must allow such sources, and a
        // poll answers 4 while events wait.
        ASensorEventQueue* const pQueue = ASensorManager_createEventQueue(pManager, pLooper, 4, nullptr, nullptr);
        ASSERT_TRUE(pQueue);
        ASensorEvent aEvents[4];
        // Disabled: nothing is taken, and a rate cannot be set yet.
        EXPECT_FALSE(xHost::PushAccelerometerEvent(pQueue, 1.0f, 2.0f, 3.0f));
        EXPECT_LT(ASensorEventQueue_setEventRate(pQueue, pSensor, 20000), 0);
        EXPECT_EQ(ASensorEventQueue_getEvents(pQueue, aEvents, 4), 0);

        ASSERT_EQ(ASensorEventQueue_enableSensor(pQueue, pSensor), 0);
        EXPECT_EQ(ASensorEventQueue_setEventRate(pQueue, pSensor, 20000), 0);
        EXPECT_TRUE(xHost::PushAccelerometerEvent(pQueue, 1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(xHost::PushAccelerometerEvent(pQueue, 4.0f, 5.0f, 6.0f));
        // The 4 is the queue's ident, not a count: two events wait, and they give one answer. The
        // count comes from getEvents below.
        EXPECT_EQ(ALooper_pollAll(100, nullptr, nullptr, nullptr), 4);
        ASSERT_EQ(ASensorEventQueue_getEvents(pQueue, aEvents, 4), 2);
        EXPECT_EQ(aEvents[0].version, int32_t(sizeof(ASensorEvent)));
        // Events come out in the order they went in, so the second one holds the second push.
        EXPECT_EQ(aEvents[1].data[0], 4.0f);
        // Timestamps are in nanoseconds, so this asks for more than one second on the clock. A
        // time in milliseconds would fall short: an hour is only 3600000.
        EXPECT_GT(aEvents[0].timestamp, 1000000000LL);
        EXPECT_GE(aEvents[1].timestamp, aEvents[0].timestamp);

        // Events waiting when the sensor is disabled are gone.
        EXPECT_TRUE(xHost::PushAccelerometerEvent(pQueue, 7.0f, 8.0f, 9.0f));
        EXPECT_EQ(ASensorEventQueue_disableSensor(pQueue, pSensor), 0);
        EXPECT_EQ(ASensorEventQueue_getEvents(pQueue, aEvents, 4), 0);
        // Dropping the events must also end the queue's readiness, or this poll would answer 4
        // with nothing to fetch.
        EXPECT_EQ(ALooper_pollAll(0, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        EXPECT_EQ(ASensorManager_destroyEventQueue(pManager, pQueue), 0);
    });
}

TEST(xHostSensorTest, AnUnscriptedAccelerometerReportsGravityAtItsRate)
{
    // The switch is shared by the whole process, so it is turned off again after the thread ends.
    // That line runs even if an ASSERT in the body fails, since the ASSERT returns from the body
    // alone.
    xHost::SetAccelerometerGravity(true);
    OnThreadOfItsOwn([] {
        ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
        ASensorManager* const pManager = ASensorManager_getInstance();
        ASensor const* const pSensor = ASensorManager_getDefaultSensor(pManager, ASENSOR_TYPE_ACCELEROMETER);
        ASensorEventQueue* const pQueue = ASensorManager_createEventQueue(pManager, pLooper, 4, nullptr, nullptr);
        ASSERT_TRUE(pQueue);
        ASSERT_EQ(ASensorEventQueue_enableSensor(pQueue, pSensor), 0);
        // Enabled without a rate: no reading yet.
        EXPECT_EQ(ALooper_pollAll(50, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        // The rate is a period in microseconds: 10000 is a reading every 10 ms, so about 20 in the
        // 200 ms below. Asking for only 5 leaves room for a busy machine.
        ASSERT_EQ(ASensorEventQueue_setEventRate(pQueue, pSensor, 10000), 0);
        std::vector<ASensorEvent> vGot;
        auto const oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < oEnd)
            if (ALooper_pollAll(20, nullptr, nullptr, nullptr) == 4)
            {
                ASensorEvent oEvent;
                // Several readings may have gathered by one answer, so the queue is emptied before
                // the next poll.
                while (ASensorEventQueue_getEvents(pQueue, &oEvent, 1) > 0)
                    vGot.push_back(oEvent);
            }
        ASSERT_GE(vGot.size(), 5u);
        EXPECT_EQ(vGot[0].data[0], 0.0f);
        EXPECT_FLOAT_EQ(vGot[0].data[1], 9.81f);
        EXPECT_EQ(vGot[0].data[2], 0.0f);
        // Once scripted, only scripted values arrive.
        EXPECT_TRUE(xHost::PushAccelerometerEvent(pQueue, 1.0f, 0.0f, 0.0f));
        ASensorEvent oEvent;
        // Every event read after the push must hold the scripted 1, so a gravity reading still
        // waiting in the queue would fail here too.
        while (ASensorEventQueue_getEvents(pQueue, &oEvent, 1) > 0)
            EXPECT_EQ(oEvent.data[0], 1.0f);
        // The sensor is still enabled at its rate, and 50 ms would have brought about five
        // readings of gravity.
        EXPECT_EQ(ALooper_pollAll(50, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        EXPECT_EQ(ASensorManager_destroyEventQueue(pManager, pQueue), 0);
    });
    xHost::SetAccelerometerGravity(false);
}

TEST(xHostLogTest, MessagesKeepTheDevicesLimitAndOneLineEnd)
{
    struct xSSeen
    {
        std::string m_sText;
    } oSeen;
    // The sink is a plain function pointer and can capture nothing, so the text travels through
    // the data pointer. That points at a local, so the sink has to be removed before the test
    // returns.
    xHost::SetLogSink([](int, char const*, char const* text, void* data) { static_cast<xSSeen*>(data)->m_sText = text; },
                      &oSeen);
    __android_log_write(ANDROID_LOG_INFO, "t", std::string(5000, 'a').c_str());
    EXPECT_EQ(oSeen.m_sText.size(), 4068u);
    // Besides letting go of the local, this sends messages to standard error again, which the
    // second half captures.
    xHost::SetLogSink(nullptr, nullptr);

    // On standard error a newline is added only when the text has none.
    testing::internal::CaptureStderr();
    __android_log_write(ANDROID_LOG_INFO, "t", "ends\n");
    __android_log_write(ANDROID_LOG_INFO, "t", "bare");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "I/t: ends\nI/t: bare\n");
}

TEST(xHostAssetTest, DefaultPackagingLeavesOutDotNamesAndUnderscoreFolders)
{
    // A writable array, not a literal, because mkdtemp puts the folder's real name over the X's.
    // The root string is therefore copied only after the call.
    char acFolder[] = "/tmp/xHostAssetsXXXXXX";
    ASSERT_NE(mkdtemp(acFolder), nullptr);
    std::string const sRoot = acFolder;
    // Parents come first, since mkdir makes a single level.
    for (char const* szDir : {"/Data", "/Data/_Cooking", "/.git"})
        ASSERT_EQ(mkdir((sRoot + szDir).c_str(), 0700), 0);
    // The files stay empty: packaging is decided by the names alone.
    for (char const* szFile : {"/Data/a.xt", "/Data/_kept.xt", "/Data/.hidden", "/Data/_Cooking/b.xt", "/.git/c"})
        std::fclose(std::fopen((sRoot + szFile).c_str(), "wb"));
    AAssetManager* const pManager = xHost::CreateAssetManager(acFolder);
    ASSERT_TRUE(pManager);
    // A leading dot leaves out files and folders alike, but a leading underscore only folders:
    // "_kept.xt" opens, while "b.xt" is lost with the "_Cooking" above it.
    struct
    {
        char const* m_szName;
        bool m_bOpens;
    } const aCases[] = {{"Data/a.xt", true},   {"Data/_kept.xt", true}, {"Data/.hidden", false},
                        {"Data/_Cooking/b.xt", false}, {".git/c", false}};
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        AAsset* const pAsset = AAssetManager_open(pManager, c.m_szName, AASSET_MODE_UNKNOWN);
        EXPECT_EQ(pAsset != nullptr, c.m_bOpens);
        if (pAsset)
            AAsset_close(pAsset);
    }
    std::vector<std::string> vNames;
    AAssetDir* const pDir = AAssetManager_openDir(pManager, "Data");
    while (char const* szName = AAssetDir_getNextFileName(pDir))
        vNames.push_back(szName);
    AAssetDir_close(pDir);
    // The names are compared in order: '_' sorts before 'a' in ASCII. Neither the hidden file nor
    // the subfolder is listed.
    EXPECT_EQ(vNames, (std::vector<std::string>{"_kept.xt", "a.xt"}));
    // The folder and its "b.xt" do exist on disk, yet the listing ends at once.
    AAssetDir* const pCooking = AAssetManager_openDir(pManager, "Data/_Cooking");
    EXPECT_EQ(AAssetDir_getNextFileName(pCooking), nullptr);
    AAssetDir_close(pCooking);
    xHost::DestroyAssetManager(pManager);
    std::system(("rm -rf '" + sRoot + "'").c_str());
}

// A package without assets has no folder: no name reaches the host's files
// (with no folder to join, "etc/hostname" would be "/etc/hostname").
TEST(xHostAssetTest, APackageWithoutAssetsOpensAndListsNothing)
{
    AAssetManager* const pManager = xHost::CreateEmptyAssetManager();
    ASSERT_TRUE(pManager);
    // The first two are names commonly found under a Linux root, so a lookup that fell through to
    // the host could succeed.
    for (char const* szName : {"etc/hostname", "tmp", "a.xt"})
    {
        SCOPED_TRACE(szName);
        EXPECT_EQ(AAssetManager_open(pManager, szName, AASSET_MODE_UNKNOWN), nullptr);
    }
    // The empty name is the package's own root, which must not turn into the host's "/".
    for (char const* szFolder : {"", "etc", "tmp"})
    {
        SCOPED_TRACE(szFolder);
        AAssetDir* const pDir = AAssetManager_openDir(pManager, szFolder);
        // A folder that is not there still gives a listing, only an empty one, and it has to be
        // closed like any other.
        ASSERT_TRUE(pDir);
        EXPECT_EQ(AAssetDir_getNextFileName(pDir), nullptr);
        AAssetDir_close(pDir);
    }
    xHost::DestroyAssetManager(pManager);
}

TEST(xHostStorageTest, OnlyUnkeyedImagesMountAndOnlyOnceTheAnswerIsDelivered)
{
    char acFolder[] = "/tmp/xHostObbXXXXXX";
    ASSERT_NE(mkdtemp(acFolder), nullptr);
    std::string const sPlain = std::string(acFolder) + "/plain.obb", sKeyed = std::string(acFolder) + "/keyed.obb";
    ASSERT_EQ(mkdir(sPlain.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(sKeyed.c_str(), 0700), 0);
    ASSERT_TRUE(xHost::WriteObbImageRecord(sPlain.c_str(), "p", 1, 0, nullptr));
    ASSERT_TRUE(xHost::WriteObbImageRecord(sKeyed.c_str(), "p", 1, 0, "secret"));
    // Shared by the test and the thread that delivers the answers; the mutex guards the list and
    // the flag, and the condition tells the test that the list has grown.
    struct xSAnswers
    {
        std::mutex m_oProtect;
        std::condition_variable m_oCond;
        std::vector<std::pair<std::string, int32_t>> m_vStates;
        bool m_bMountedInCallback = false;
        AStorageManager* m_pManager = nullptr;
    } oAnswers;
    AStorageManager* const pManager = AStorageManager_new();
    // Set before the first mount is asked for, because the callback uses it and may run at any
    // time after that.
    oAnswers.m_pManager = pManager;
    auto const Callback = [](char const* file, int32_t state, void* data) {
        xSAnswers& r = *static_cast<xSAnswers*>(data);
        std::lock_guard<std::mutex> const oLock(r.m_oProtect);
        // Asked from inside the callback, this shows that the image already counts as mounted when
        // its answer arrives, so a game may open its files right there.
        if (state == AOBB_STATE_MOUNTED)
            r.m_bMountedInCallback = AStorageManager_isObbMounted(r.m_pManager, file) == 1;
        // The pair keeps its own copy of the file name, so nothing depends on how long the
        // callback's pointer lives.
        r.m_vStates.emplace_back(file, state);
        r.m_oCond.notify_all();
    };
    {
        // Held: the answer cannot be delivered yet, so nothing shows as mounted.
        std::unique_lock<std::mutex> oLock(oAnswers.m_oProtect);
        AStorageManager_mountObb(pManager, sPlain.c_str(), nullptr, Callback, &oAnswers);
        // The key given is the one the image was recorded with, so the refusal checked below is
        // not about a wrong key: a keyed image does not mount at all.
        AStorageManager_mountObb(pManager, sKeyed.c_str(), "secret", Callback, &oAnswers);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(AStorageManager_getMountedObbPath(pManager, sKeyed.c_str()), nullptr);
        // Waiting releases the mutex, which is what lets the callbacks in. The predicate covers
        // early wake-ups and the first of the two answers, and the 5 seconds turn a lost answer
        // into a failure instead of a hang.
        oAnswers.m_oCond.wait_for(oLock, std::chrono::seconds(5), [&] { return oAnswers.m_vStates.size() == 2; });
    }
    ASSERT_EQ(oAnswers.m_vStates.size(), 2u);
    // The two answers may come in either order, so the state expected is chosen by file name and
    // not by position.
    for (auto const& [sFile, iState] : oAnswers.m_vStates)
        EXPECT_EQ(iState, sFile == sPlain ? AOBB_STATE_MOUNTED : AOBB_STATE_ERROR_COULD_NOT_MOUNT) << sFile;
    EXPECT_TRUE(oAnswers.m_bMountedInCallback);
    EXPECT_EQ(AStorageManager_isObbMounted(pManager, sPlain.c_str()), 1);
    EXPECT_EQ(AStorageManager_isObbMounted(pManager, sKeyed.c_str()), 0);
    AStorageManager_delete(pManager);
    xHost::ForgetObbMounts();
    std::system(("rm -rf '" + std::string(acFolder) + "'").c_str());
}
