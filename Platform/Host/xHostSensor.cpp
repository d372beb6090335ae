// The sensors on the host: one accelerometer whose values the host scripts;
// a pipe holding one byte per waiting event makes its queue a looper source.
#include <android/sensor.h>

#include "xHost/xHostAndroid.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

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
    std::mutex m_oProtect;
    std::deque<ASensorEvent> m_vWaiting;
    int m_aiPipe[2] = {-1, -1};
    ALooper* m_pLooper = nullptr;
    bool m_bEnabled = false;
    int32_t m_i32RateUs = 0;
};

namespace
{
constinit ASensorManager g_oManager{0};
constinit ASensor const g_oAccelerometer{ASENSOR_TYPE_ACCELEROMETER};
std::atomic<bool> g_bAccelerometerPresent{true};

// The queues made by ASensorManager_createEventQueue and not yet destroyed.
std::mutex g_oLiveQueuesProtect;
std::vector<ASensorEventQueue*>& GrabLiveQueues()
{
    static std::vector<ASensorEventQueue*> s_vQueues;
    return s_vQueues;
}
} // namespace

unsigned xHost::PushDeviceAccelerometerEvent(float x, float y, float z)
{
    std::lock_guard<std::mutex> const oLock(g_oLiveQueuesProtect);
    unsigned uCount = 0;
    for (ASensorEventQueue* pQueue : GrabLiveQueues())
        if (PushAccelerometerEvent(pQueue, x, y, z))
            ++uCount;
    return uCount;
}

void xHost::SetAccelerometerPresent(bool present)
{
    g_bAccelerometerPresent = present;
}

bool xHost::PushAccelerometerEvent(ASensorEventQueue* queue, float x, float y, float z)
{
    if (!queue)
        return false;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    ASensorEvent oEvent{};
    oEvent.type = ASENSOR_TYPE_ACCELEROMETER;
    oEvent.data[0] = x;
    oEvent.data[1] = y;
    oEvent.data[2] = z;
    queue->m_vWaiting.push_back(oEvent);
    char const cByte = 0;
    return write(queue->m_aiPipe[1], &cByte, 1) == 1;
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

void xHost::DestroySensorEventQueue(ASensorEventQueue* queue)
{
    if (!queue)
        return;
    close(queue->m_aiPipe[0]);
    close(queue->m_aiPipe[1]);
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
    if (pipe(pQueue->m_aiPipe) != 0 ||
        ALooper_addFd(looper, pQueue->m_aiPipe[0], ident, ALOOPER_EVENT_INPUT, callback, data) < 0)
    {
        xHost::DestroySensorEventQueue(pQueue);
        return nullptr;
    }
    pQueue->m_pLooper = looper;
    std::lock_guard<std::mutex> const oLock(g_oLiveQueuesProtect);
    GrabLiveQueues().push_back(pQueue);
    return pQueue;
}

extern "C" int ASensorManager_destroyEventQueue(ASensorManager* manager, ASensorEventQueue* queue)
{
    if (!manager || !queue)
        return -1;
    ALooper_removeFd(queue->m_pLooper, queue->m_aiPipe[0]);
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
    return 0;
}

extern "C" int ASensorEventQueue_disableSensor(ASensorEventQueue* queue, ASensor const* sensor)
{
    if (!queue || !sensor)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    queue->m_bEnabled = false;
    return 0;
}

extern "C" int ASensorEventQueue_setEventRate(ASensorEventQueue* queue, ASensor const* sensor, int32_t usec)
{
    if (!queue || !sensor)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    queue->m_i32RateUs = usec;
    return 0;
}

extern "C" ssize_t ASensorEventQueue_getEvents(ASensorEventQueue* queue, ASensorEvent* events, size_t count)
{
    if (!queue || !events)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    size_t uGiven = 0;
    char cByte;
    while (uGiven < count && !queue->m_vWaiting.empty() && read(queue->m_aiPipe[0], &cByte, 1) == 1)
    {
        events[uGiven++] = queue->m_vWaiting.front();
        queue->m_vWaiting.pop_front();
    }
    return ssize_t(uGiven);
}
