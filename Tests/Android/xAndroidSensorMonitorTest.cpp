// The accelerometer monitor: events reach its callback through the looper,
// enabling sets the rate, and a device without accelerometer fails quietly.
#include "Platform/Android/xAndroidSensorMonitor.h"

#include <gtest/gtest.h>

#include "Tests/Support/xLogCapture.h"
#include "xHost/xHostAndroid.h"

#include <android/looper.h>

#include <thread>
#include <vector>

namespace
{
std::vector<float> g_vX;

void Record(ASensorEvent const& event)
{
    g_vX.push_back(event.data[0]);
}
} // namespace

TEST(xAndroidSensorMonitorTest, EventsReachTheCallbackOnTheLoopersThread)
{
    // A thread of its own: the looper stays with the thread that made it.
    std::thread([] {
        g_vX.clear();
        ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
        xCAndroidSensorMonitor oMonitor;
        ASSERT_TRUE(oMonitor.Initialize(pLooper));
        oMonitor.SetEventCallback(&Record);
        oMonitor.SetEventRate(20000);
        oMonitor.Enable();
        EXPECT_TRUE(oMonitor.IsEnabled());
        EXPECT_EQ(xHost::PushDeviceAccelerometerEvent(1.0f, 0.0f, 9.8f), 1u);
        EXPECT_EQ(xHost::PushDeviceAccelerometerEvent(2.0f, 0.0f, 9.8f), 1u);
        int iFd = 0, iEvents = 0;
        void* pData = nullptr;
        // The callback runs inside the poll, which waits out its time.
        EXPECT_EQ(ALooper_pollAll(100, &iFd, &iEvents, &pData), ALOOPER_POLL_TIMEOUT);
        EXPECT_EQ(g_vX, (std::vector<float>{1.0f, 2.0f}));
        oMonitor.Disable();
        EXPECT_FALSE(oMonitor.IsEnabled());
        oMonitor.Enable();
        oMonitor.Terminate();
        EXPECT_EQ(xHost::PushDeviceAccelerometerEvent(3.0f, 0.0f, 9.8f), 0u);
    }).join();
}

TEST(xAndroidSensorMonitorTest, NoAccelerometerFailsAndReportsNothing)
{
    std::thread([] {
        xCLogCapture oLog;
        ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
        xHost::SetAccelerometerPresent(false);
        xCAndroidSensorMonitor oMonitor;
        EXPECT_FALSE(oMonitor.Initialize(pLooper));
        xHost::SetAccelerometerPresent(true);
        // The queue made on the way is gone again.
        EXPECT_EQ(xHost::PushDeviceAccelerometerEvent(1.0f, 0.0f, 0.0f), 0u);
        EXPECT_TRUE(oLog.GetLines().empty());
        oMonitor.Enable();
        EXPECT_FALSE(oMonitor.IsEnabled());
    }).join();
}
