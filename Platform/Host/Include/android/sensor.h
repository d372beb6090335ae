// Host stand-in of the device's sensors: one accelerometer reporting the
// values the host scripts (see xHost/xHostAndroid.h).
#pragma once

#include <android/looper.h>
#include <stdint.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ASensorManager ASensorManager;
typedef struct ASensor ASensor;
typedef struct ASensorEventQueue ASensorEventQueue;

enum
{
    ASENSOR_TYPE_ACCELEROMETER = 1
};

typedef struct ASensorEvent
{
    int32_t version;
    int32_t sensor;
    int32_t type;
    int32_t reserved0;
    int64_t timestamp;
    float data[16];
} ASensorEvent;

ASensorManager* ASensorManager_getInstance(void);
// Null when the device has no such sensor.
ASensor const* ASensorManager_getDefaultSensor(ASensorManager* manager, int type);
ASensorEventQueue* ASensorManager_createEventQueue(ASensorManager* manager, ALooper* looper, int ident,
                                                   ALooper_callbackFunc callback, void* data);
// Removes the queue from its looper (on the looper's thread) and frees it.
int ASensorManager_destroyEventQueue(ASensorManager* manager, ASensorEventQueue* queue);
int ASensorEventQueue_enableSensor(ASensorEventQueue* queue, ASensor const* sensor);
int ASensorEventQueue_disableSensor(ASensorEventQueue* queue, ASensor const* sensor);
int ASensorEventQueue_setEventRate(ASensorEventQueue* queue, ASensor const* sensor, int32_t usec);
// Up to count events; 0 when none is waiting.
ssize_t ASensorEventQueue_getEvents(ASensorEventQueue* queue, ASensorEvent* events, size_t count);

#ifdef __cplusplus
}
#endif
