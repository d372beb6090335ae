// Host stand-in of the device's input queue: events the host pushes (see
// xHost/xHostAndroid.h), read by the game thread through its looper.
#pragma once

#include <android/looper.h>
#include <stddef.h>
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

enum
{
    AKEY_EVENT_ACTION_DOWN = 0,
    AKEY_EVENT_ACTION_UP = 1,
    AKEY_EVENT_ACTION_MULTIPLE = 2
};
enum
{
    AMOTION_EVENT_ACTION_MASK = 0xff,
    AMOTION_EVENT_ACTION_POINTER_INDEX_MASK = 0xff00,
    AMOTION_EVENT_ACTION_POINTER_INDEX_SHIFT = 8,
    AMOTION_EVENT_ACTION_DOWN = 0,
    AMOTION_EVENT_ACTION_UP = 1,
    AMOTION_EVENT_ACTION_MOVE = 2,
    AMOTION_EVENT_ACTION_CANCEL = 3,
    AMOTION_EVENT_ACTION_POINTER_DOWN = 5,
    AMOTION_EVENT_ACTION_POINTER_UP = 6
};
int32_t AInputEvent_getType(const AInputEvent* event);
// Key events (0 for any other event).
int32_t AKeyEvent_getAction(const AInputEvent* key_event);
int32_t AKeyEvent_getKeyCode(const AInputEvent* key_event);
int32_t AKeyEvent_getRepeatCount(const AInputEvent* key_event);
// Motion events: times in nanoseconds; a pointer index out of range reads 0.
int32_t AMotionEvent_getAction(const AInputEvent* motion_event);
size_t AMotionEvent_getPointerCount(const AInputEvent* motion_event);
int32_t AMotionEvent_getPointerId(const AInputEvent* motion_event, size_t pointer_index);
float AMotionEvent_getX(const AInputEvent* motion_event, size_t pointer_index);
float AMotionEvent_getY(const AInputEvent* motion_event, size_t pointer_index);
int64_t AMotionEvent_getEventTime(const AInputEvent* motion_event);
int64_t AMotionEvent_getDownTime(const AInputEvent* motion_event);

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
