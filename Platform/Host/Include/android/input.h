// Host stand-in of the device's input queue: events the host pushes (see
// xHost/xHostAndroid.h), read by the game thread through its looper.
#pragma once

#include <android/looper.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AInputQueue AInputQueue;
typedef struct AInputEvent AInputEvent;

enum
{
    AINPUT_EVENT_TYPE_KEY = 1,
    AINPUT_EVENT_TYPE_MOTION = 2
};

int32_t AInputEvent_getType(const AInputEvent* event);

// Makes the queue's readiness a source of the looper.
void AInputQueue_attachLooper(AInputQueue* queue, ALooper* looper, int ident, ALooper_callbackFunc callback,
                              void* data);
void AInputQueue_detachLooper(AInputQueue* queue);
// The next event (>= 0), or a negative value when none is waiting.
int32_t AInputQueue_getEvent(AInputQueue* queue, AInputEvent** outEvent);
// Non-zero when the system consumed the event first (never on the host).
int32_t AInputQueue_preDispatchEvent(AInputQueue* queue, AInputEvent* event);
// Gives the event back with whether it was handled.
void AInputQueue_finishEvent(AInputQueue* queue, AInputEvent* event, int handled);

#ifdef __cplusplus
}
#endif
