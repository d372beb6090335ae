// The device's stand-ins keep the device's rules: the looper's poll answers,
// wakes from other threads, and sensor queues that deliver only while enabled.
#include <gtest/gtest.h>

#include "xHost/xHostAndroid.h"

#include <android/looper.h>
#include <android/sensor.h>

#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
int g_iCallbacks = 0;

int CountAndDrain(int fd, int, void*)
{
    char cByte;
    (void)!read(fd, &cByte, 1);
    ++g_iCallbacks;
    return 1;
}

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
        ASSERT_EQ(ALooper_addFd(pLooper, oPipe.m_ai[0], 7, ALOOPER_EVENT_INPUT, &CountAndDrain, nullptr), 1);
        oPipe.Signal();
        auto const oStart = std::chrono::steady_clock::now();
        EXPECT_EQ(ALooper_pollAll(100, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        auto const iMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - oStart).count();
        EXPECT_EQ(g_iCallbacks, 1);
        EXPECT_GE(iMs, 95);
        // pollOnce answers the callbacks it ran; pollAll without time does not wait.
        oPipe.Signal();
        EXPECT_EQ(ALooper_pollOnce(100, nullptr, nullptr, nullptr), ALOOPER_POLL_CALLBACK);
        oPipe.Signal();
        EXPECT_EQ(ALooper_pollAll(0, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        EXPECT_EQ(g_iCallbacks, 3);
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
        EXPECT_EQ(ALooper_pollAll(-1, &iFd, &iEvents, &pData), 3);
        EXPECT_EQ(iFd, oPipe.m_ai[0]);
        EXPECT_EQ(iEvents, ALOOPER_EVENT_INPUT);
        EXPECT_EQ(pData, &iData);
        char cByte;
        ASSERT_EQ(read(oPipe.m_ai[0], &cByte, 1), 1);

        std::thread oWaker([pLooper] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ALooper_wake(pLooper);
        });
        EXPECT_EQ(ALooper_pollOnce(5000, nullptr, nullptr, nullptr), ALOOPER_POLL_WAKE);
        oWaker.join();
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
        EXPECT_EQ(ALooper_pollAll(100, nullptr, nullptr, nullptr), 4);
        ASSERT_EQ(ASensorEventQueue_getEvents(pQueue, aEvents, 4), 2);
        EXPECT_EQ(aEvents[0].version, int32_t(sizeof(ASensorEvent)));
        EXPECT_EQ(aEvents[1].data[0], 4.0f);
        EXPECT_GT(aEvents[0].timestamp, 1000000000LL);
        EXPECT_GE(aEvents[1].timestamp, aEvents[0].timestamp);

        // Events waiting when the sensor is disabled are gone.
        EXPECT_TRUE(xHost::PushAccelerometerEvent(pQueue, 7.0f, 8.0f, 9.0f));
        EXPECT_EQ(ASensorEventQueue_disableSensor(pQueue, pSensor), 0);
        EXPECT_EQ(ASensorEventQueue_getEvents(pQueue, aEvents, 4), 0);
        EXPECT_EQ(ALooper_pollAll(0, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        EXPECT_EQ(ASensorManager_destroyEventQueue(pManager, pQueue), 0);
    });
}

TEST(xHostSensorTest, AnUnscriptedAccelerometerReportsGravityAtItsRate)
{
    OnThreadOfItsOwn([] {
        ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
        ASensorManager* const pManager = ASensorManager_getInstance();
        ASensor const* const pSensor = ASensorManager_getDefaultSensor(pManager, ASENSOR_TYPE_ACCELEROMETER);
        ASensorEventQueue* const pQueue = ASensorManager_createEventQueue(pManager, pLooper, 4, nullptr, nullptr);
        ASSERT_TRUE(pQueue);
        ASSERT_EQ(ASensorEventQueue_enableSensor(pQueue, pSensor), 0);
        // Enabled without a rate: no reading yet.
        EXPECT_EQ(ALooper_pollAll(50, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        ASSERT_EQ(ASensorEventQueue_setEventRate(pQueue, pSensor, 10000), 0);
        std::vector<ASensorEvent> vGot;
        auto const oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < oEnd)
            if (ALooper_pollAll(20, nullptr, nullptr, nullptr) == 4)
            {
                ASensorEvent oEvent;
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
        while (ASensorEventQueue_getEvents(pQueue, &oEvent, 1) > 0)
            EXPECT_EQ(oEvent.data[0], 1.0f);
        EXPECT_EQ(ALooper_pollAll(50, nullptr, nullptr, nullptr), ALOOPER_POLL_TIMEOUT);
        EXPECT_EQ(ASensorManager_destroyEventQueue(pManager, pQueue), 0);
    });
}
