// The sensors on the host: one accelerometer whose values the host scripts;
// a pipe holding one byte per scripted event makes its queue a looper source.
// With gravity on (the launcher's, when its script gives no readings), a
// queue that was never scripted reports gravity at its rate through a timer,
// a second source of the same ident. Queues deliver only while their
// sensor is enabled.
#include <android/sensor.h>

#include "xHost/xHostAndroid.h"

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

// Events reach the game through a queue's two descriptors, which the looper watches: a push writes
// a byte to the pipe, a gravity tick makes the timer readable, and ASensorEventQueue_getEvents
// turns both into events. Each queue has its own lock, and a list of live queues lets the host
// push to all of them. Where both locks are needed, the list's comes first. The game creates a
// queue, enables the sensor and then sets the rate, as a rate is refused before that.
struct ASensorManager
{
    int m_iUnused;
};

struct ASensor
{
    int m_iType;
};

struct ASensorEventQueue
{
    struct xSWaiting
    {
        ASensorEvent m_oEvent;
        // Scripted events hold a byte of the pipe.
        bool m_bPiped;
    };
    std::mutex m_oProtect;
    std::deque<xSWaiting> m_vWaiting;
    int m_aiPipe[2] = {-1, -1};
    int m_iTimerFd = -1;
    ALooper* m_pLooper = nullptr;
    bool m_bEnabled = false;
    // Set by the first scripted value: the gravity timer stops for good.
    bool m_bScripted = false;
    int32_t m_i32RateUs = 0;
};

namespace
{
// Initialised at compile time, so both addresses are usable even from constructors of other
// globals.
constinit ASensorManager g_oManager{0};
constinit ASensor const g_oAccelerometer{ASENSOR_TYPE_ACCELEROMETER};
std::atomic<bool> g_bAccelerometerPresent{true};
std::atomic<bool> g_bGravity{false};

// The queues made by ASensorManager_createEventQueue and not yet destroyed.
std::mutex g_oLiveQueuesProtect;
std::vector<ASensorEventQueue*>& GrabLiveQueues()
{
    static std::vector<ASensorEventQueue*> s_vQueues;
    return s_vQueues;
}

// Gravity in the device's axes, upright.
constexpr float c_fGravity = 9.81f;

// The boot-time clock also counts the time the system is suspended.
int64_t GetTimestampNs()
{
    timespec oNow{};
    clock_gettime(CLOCK_BOOTTIME, &oNow);
    return int64_t(oNow.tv_sec) * 1000000000 + oNow.tv_nsec;
}

ASensorEvent MakeAccelerometerEvent(float x, float y, float z)
{
    ASensorEvent oEvent{};
    oEvent.version = int32_t(sizeof(ASensorEvent));
    oEvent.sensor = ASENSOR_TYPE_ACCELEROMETER;
    oEvent.type = ASENSOR_TYPE_ACCELEROMETER;
    oEvent.timestamp = GetTimestampNs();
    oEvent.data[0] = x;
    oEvent.data[1] = y;
    oEvent.data[2] = z;
    return oEvent;
}

// Runs the gravity timer at the rate while the queue is enabled and unscripted.
void ArmGravityTimer(ASensorEventQueue* queue)
{
    if (queue->m_iTimerFd < 0)
        return;
    itimerspec oSpec{};
    // Rate 1500000 becomes 1 s and 500000000 ns. If a condition fails, the value stays zero, which
    // disarms the timer. The first tick comes one full interval after arming.
    if (g_bGravity && queue->m_bEnabled && !queue->m_bScripted && queue->m_i32RateUs > 0)
    {
        oSpec.it_interval.tv_sec = queue->m_i32RateUs / 1000000;
        oSpec.it_interval.tv_nsec = long(queue->m_i32RateUs % 1000000) * 1000;
        oSpec.it_value = oSpec.it_interval;
    }
    timerfd_settime(queue->m_iTimerFd, 0, &oSpec, nullptr);
    uint64_t u64Expired;
    // Takes away ticks that have already expired, so that a stopped timer does not wake the
    // looper. The descriptor is non-blocking, which ends the loop.
    if (!oSpec.it_value.tv_sec && !oSpec.it_value.tv_nsec)
        while (read(queue->m_iTimerFd, &u64Expired, sizeof(u64Expired)) == sizeof(u64Expired))
        {
        }
}

// Forgets what waits, with the pipe's bytes.
void DropWaiting(ASensorEventQueue* queue)
{
    char cByte;
    // Reads exactly one byte per scripted event: the pipe blocks, so a read too many would hang
    // here with the queue locked.
    for (ASensorEventQueue::xSWaiting const& oWaiting : queue->m_vWaiting)
        if (oWaiting.m_bPiped)
            (void)!read(queue->m_aiPipe[0], &cByte, 1);
    queue->m_vWaiting.clear();
}
} // namespace

unsigned xHost::PushDeviceAccelerometerEvent(float x, float y, float z)
{
    // Held over the whole loop, so no queue can leave the list and be deleted while it is pushed
    // to.
    std::lock_guard<std::mutex> const oLock(g_oLiveQueuesProtect);
    unsigned uCount = 0;
    for (ASensorEventQueue* pQueue : GrabLiveQueues())
        if (PushAccelerometerEvent(pQueue, x, y, z))
            ++uCount;
    return uCount;
}

// Asked only when the game looks up the sensor; queues that exist keep working.
void xHost::SetAccelerometerPresent(bool present)
{
    g_bAccelerometerPresent = present;
}

// Arms nothing itself: a queue takes the setting up when it is next enabled or given a rate.
void xHost::SetAccelerometerGravity(bool on)
{
    g_bGravity = on;
}

bool xHost::PushAccelerometerEvent(ASensorEventQueue* queue, float x, float y, float z)
{
    if (!queue)
        return false;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    // Done before the enabled check, so even a push that is refused ends gravity for this queue.
    if (!queue->m_bScripted)
    {
        queue->m_bScripted = true;
        ArmGravityTimer(queue);
    }
    if (!queue->m_bEnabled)
        return false;
    char const cByte = 0;
    // The byte goes first: if it cannot be written, no event is queued that the looper would not
    // announce.
    if (write(queue->m_aiPipe[1], &cByte, 1) != 1)
        return false;
    queue->m_vWaiting.push_back({MakeAccelerometerEvent(x, y, z), true});
    return true;
}

bool xHost::IsSensorEnabled(ASensorEventQueue* queue, int32_t* rateUs)
{
    if (!queue)
        return false;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    if (rateUs)
        *rateUs = queue->m_i32RateUs;
    return queue->m_bEnabled;
}

// Only closes and frees. A queue that is registered or listed has to go through
// ASensorManager_destroyEventQueue.
void xHost::DestroySensorEventQueue(ASensorEventQueue* queue)
{
    if (!queue)
        return;
    close(queue->m_aiPipe[0]);
    close(queue->m_aiPipe[1]);
    if (queue->m_iTimerFd >= 0)
        close(queue->m_iTimerFd);
    delete queue;
}

extern "C" ASensorManager* ASensorManager_getInstance(void)
{
    return &g_oManager;
}

extern "C" ASensor const* ASensorManager_getDefaultSensor(ASensorManager* manager, int type)
{
    if (!manager || type != ASENSOR_TYPE_ACCELEROMETER || !g_bAccelerometerPresent)
        return nullptr;
    return &g_oAccelerometer;
}

extern "C" ASensorEventQueue* ASensorManager_createEventQueue(ASensorManager* manager, ALooper* looper, int ident,
                                                              ALooper_callbackFunc callback, void* data)
{
    if (!manager || !looper)
        return nullptr;
    ASensorEventQueue* const pQueue = new ASensorEventQueue;
    pQueue->m_iTimerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (pipe(pQueue->m_aiPipe) != 0 || pQueue->m_iTimerFd < 0 ||
        ALooper_addFd(looper, pQueue->m_aiPipe[0], ident, ALOOPER_EVENT_INPUT, callback, data) < 0 ||
        ALooper_addFd(looper, pQueue->m_iTimerFd, ident, ALOOPER_EVENT_INPUT, callback, data) < 0)
    {
        ALooper_removeFd(looper, pQueue->m_aiPipe[0]);
        xHost::DestroySensorEventQueue(pQueue);
        return nullptr;
    }
    pQueue->m_pLooper = looper;
    std::lock_guard<std::mutex> const oLock(g_oLiveQueuesProtect);
    // Listed last, so a push by the host finds only queues that are fully set up.
    GrabLiveQueues().push_back(pQueue);
    return pQueue;
}

extern "C" int ASensorManager_destroyEventQueue(ASensorManager* manager, ASensorEventQueue* queue)
{
    if (!manager || !queue)
        return -1;
    // Unregistered before closing, or the looper would go on polling descriptor numbers that may
    // be reused.
    ALooper_removeFd(queue->m_pLooper, queue->m_aiPipe[0]);
    ALooper_removeFd(queue->m_pLooper, queue->m_iTimerFd);
    {
        std::lock_guard<std::mutex> const oLock(g_oLiveQueuesProtect);
        std::vector<ASensorEventQueue*>& vQueues = GrabLiveQueues();
        vQueues.erase(std::remove(vQueues.begin(), vQueues.end(), queue), vQueues.end());
    }
    xHost::DestroySensorEventQueue(queue);
    return 0;
}

extern "C" int ASensorEventQueue_enableSensor(ASensorEventQueue* queue, ASensor const* sensor)
{
    if (!queue || !sensor)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    queue->m_bEnabled = true;
    // The rate outlives a disable, so enabling again resumes gravity at the old rate; before any
    // rate is set the timer stays off.
    ArmGravityTimer(queue);
    return 0;
}

extern "C" int ASensorEventQueue_disableSensor(ASensorEventQueue* queue, ASensor const* sensor)
{
    if (!queue || !sensor)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    queue->m_bEnabled = false;
    ArmGravityTimer(queue);
    DropWaiting(queue);
    return 0;
}

extern "C" int ASensorEventQueue_setEventRate(ASensorEventQueue* queue, ASensor const* sensor, int32_t usec)
{
    if (!queue || !sensor)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    // The rate is the enabled sensor's.
    if (!queue->m_bEnabled || usec <= 0)
        return -EINVAL;
    queue->m_i32RateUs = usec;
    ArmGravityTimer(queue);
    return 0;
}

extern "C" ssize_t ASensorEventQueue_getEvents(ASensorEventQueue* queue, ASensorEvent* events, size_t count)
{
    if (!queue || !events)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    uint64_t u64Expired = 0;
    // The read comes before the enabled check, so a tick is consumed either way. It returns the
    // number of ticks: after 5 missed ones, one reading is added.
    if (queue->m_iTimerFd >= 0 && read(queue->m_iTimerFd, &u64Expired, sizeof(u64Expired)) == sizeof(u64Expired) &&
        queue->m_bEnabled)
    {
        // A late reader gets one reading, not a burst of stale ones.
        queue->m_vWaiting.push_back({MakeAccelerometerEvent(0.0f, c_fGravity, 0.0f), false});
    }
    size_t uGiven = 0;
    char cByte;
    while (uGiven < count && !queue->m_vWaiting.empty())
    {
        ASensorEventQueue::xSWaiting const& oWaiting = queue->m_vWaiting.front();
        // One byte leaves with each scripted event. With 3 waiting and room for 2, a byte stays in
        // the pipe and the looper reports the queue again.
        if (oWaiting.m_bPiped && read(queue->m_aiPipe[0], &cByte, 1) != 1)
            break;
        events[uGiven++] = oWaiting.m_oEvent;
        queue->m_vWaiting.pop_front();
    }
    return ssize_t(uGiven);
}
