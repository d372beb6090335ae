// The accelerometer monitor over the sensor manager's event queue.
#include "Platform/Android/xAndroidSensorMonitor.h"

#include <android/looper.h>

namespace
{
// Passes accelerometer events from a looper to m_pfEventCallback. Initialize attaches an event
// queue to the looper, Enable starts the sensor, and the looper then calls _EventCb, which drains
// the queue through _HandleEvents. A non-null m_pEventQueue marks the monitor as initialised;
// without it the other methods do nothing. The queue holds this object's address, so the object
// must not move before Terminate.
constexpr int c_iLooperIdCallback = -2;
} // namespace

xCAndroidSensorMonitor::~xCAndroidSensorMonitor()
{
    Terminate();
}

bool xCAndroidSensorMonitor::Initialize(ALooper* looper)
{
    ASensorManager* const pManager = ASensorManager_getInstance();
    if (!pManager)
        return false;
    ASensorEventQueue* const pQueue =
        ASensorManager_createEventQueue(pManager, looper, c_iLooperIdCallback, &_EventCb, this);
    ASensor const* const pSensor = ASensorManager_getDefaultSensor(pManager, ASENSOR_TYPE_ACCELEROMETER);
    if (!pQueue || !pSensor)
    {
        // A queue without its sensor would stay on the looper for nothing.
        if (pQueue)
            ASensorManager_destroyEventQueue(pManager, pQueue);
        return false;
    }
    // Members are set only once both queue and sensor exist, so a failed attempt leaves them
    // untouched.
    m_pSensorManager = pManager;
    m_pAccelerometer = pSensor;
    m_pEventQueue = pQueue;
    return true;
}

void xCAndroidSensorMonitor::Enable()
{
    if (!m_pEventQueue)
        return;
    ASensorEventQueue_enableSensor(m_pEventQueue, m_pAccelerometer);
    // The rate, in microseconds between events, applies to a sensor already enabled on this queue,
    // hence the order.
    ASensorEventQueue_setEventRate(m_pEventQueue, m_pAccelerometer, m_iEventRateUs);
    m_bEnabled = true;
}

void xCAndroidSensorMonitor::Disable()
{
    if (!m_pEventQueue)
        return;
    ASensorEventQueue_disableSensor(m_pEventQueue, m_pAccelerometer);
    m_bEnabled = false;
}

void xCAndroidSensorMonitor::Terminate()
{
    if (!m_pEventQueue)
        return;
    if (m_bEnabled)
        Disable();
    ASensorManager_destroyEventQueue(m_pSensorManager, m_pEventQueue);
    // Makes a second Terminate harmless, such as the destructor's after an explicit one.
    m_pEventQueue = nullptr;
    m_pAccelerometer = nullptr;
}

int xCAndroidSensorMonitor::_EventCb(int, int, void* monitor)
{
    return static_cast<xCAndroidSensorMonitor const*>(monitor)->_HandleEvents();
}

int xCAndroidSensorMonitor::_HandleEvents() const
{
    if (!m_pEventQueue)
        return 1;
    ASensorEvent oEvent;
    // Events are taken out even with no callback set; left in the queue, they would keep waking
    // the looper.
    while (ASensorEventQueue_getEvents(m_pEventQueue, &oEvent, 1) > 0)
        if (m_pfEventCallback)
            m_pfEventCallback(oEvent);
    // 1 keeps the callback registered with the looper; 0 would remove it and end delivery.
    return 1;
}
