// The accelerometer as a looper callback: events are read on the thread of
// the looper the monitor was made on and handed to an event callback.
#pragma once

#include <android/sensor.h>

struct ALooper;

class xCAndroidSensorMonitor
{
public:
    using xTEventCallback = void (*)(ASensorEvent const& event);

    xCAndroidSensorMonitor() = default;
    ~xCAndroidSensorMonitor();
    xCAndroidSensorMonitor(xCAndroidSensorMonitor const&) = delete;
    xCAndroidSensorMonitor& operator=(xCAndroidSensorMonitor const&) = delete;

    // False, nothing kept, without a sensor manager, a queue or an accelerometer.
    bool Initialize(ALooper* looper);
    void Enable();
    void Disable();
    // Disables the sensor when enabled and destroys the queue.
    void Terminate();

    void SetEventCallback(xTEventCallback callback) { m_pfEventCallback = callback; }
    void SetEventRate(int microseconds) { m_iEventRateUs = microseconds; }
    bool IsEnabled() const { return m_bEnabled; }

    // The looper callback: reads every waiting event; 1 keeps it registered.
    static int _EventCb(int descriptor, int events, void* monitor);
    int _HandleEvents() const;

private:
    ASensorManager* m_pSensorManager = nullptr;
    ASensor const* m_pAccelerometer = nullptr;
    ASensorEventQueue* m_pEventQueue = nullptr;
    xTEventCallback m_pfEventCallback = nullptr;
    int m_iEventRateUs = 16000;
    bool m_bEnabled = false;
};
