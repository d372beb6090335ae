// The input queue on the host: events the host pushes wait in a list; a pipe
// holding one byte per waiting event makes the queue a looper source.
#include <android/input.h>

#include "xHost/xHostAndroid.h"

#include <unistd.h>

#include <deque>
#include <mutex>

namespace
{
// The device's back key.
constexpr int32_t c_i32BackKeyCode = 4;
} // namespace

// One record serves key and motion events alike. The type tells which fields count, and the
// getters check it before reading the others; fields that were not set read as zero.
struct AInputEvent
{
    int32_t m_i32Type = 0;
    int32_t m_i32Action = 0;
    int32_t m_i32KeyCode = 0;
    int32_t m_i32RepeatCount = 0;
    // Number of entries used in m_aPointers. CreateMotionEvent caps it at the array's size, so
    // _xHostPointer needs to compare an index with this count only.
    unsigned m_uPointerCount = 0;
    xHost::xSHostPointer m_aPointers[xHost::c_uMaxHostPointers] = {};
    int64_t m_i64EventTime = 0;
    int64_t m_i64DownTime = 0;
};

struct AInputQueue
{
    // Held while the list and the pipe change together, and for the count of back keys.
    std::mutex m_oProtect;
    std::deque<AInputEvent*> m_vWaiting;
    // The read end, which the looper watches, then the write end, which a push writes to.
    int m_aiPipe[2] = {-1, -1};
    // Null while the queue is not attached.
    ALooper* m_pLooper = nullptr;
    // Back keys the game finished unhandled, which the system's default answers.
    unsigned m_uUnhandledBackKeys = 0;
};

AInputQueue* xHost::CreateInputQueue()
{
    AInputQueue* const pQueue = new AInputQueue;
    if (pipe(pQueue->m_aiPipe) != 0)
    {
        delete pQueue;
        return nullptr;
    }
    return pQueue;
}

// Frees only the events still waiting; one already taken belongs to its receiver until
// AInputQueue_finishEvent. Detach the looper first, as the read end it watches is closed here.
void xHost::DestroyInputQueue(AInputQueue* queue)
{
    if (!queue)
        return;
    for (AInputEvent* pEvent : queue->m_vWaiting)
        delete pEvent;
    close(queue->m_aiPipe[0]);
    close(queue->m_aiPipe[1]);
    delete queue;
}

bool xHost::PushInputEvent(AInputQueue* queue, int32_t type)
{
    if (!queue)
        return false;
    AInputEvent* const pEvent = new AInputEvent;
    pEvent->m_i32Type = type;
    return PushInputEvent(queue, pEvent);
}

// Takes ownership of the event whatever the result: without a queue it is deleted here, otherwise
// the list holds it. The caller must not delete it afterwards.
bool xHost::PushInputEvent(AInputQueue* queue, AInputEvent* event)
{
    if (!queue || !event)
    {
        delete event;
        return false;
    }
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    queue->m_vWaiting.push_back(event);
    // The byte's value means nothing; its presence makes the read end readable and so wakes the
    // looper. After two pushes and one AInputQueue_getEvent, one event and one byte remain, and
    // the looper still sees input.
    char const cByte = 0;
    return write(queue->m_aiPipe[1], &cByte, 1) == 1;
}

unsigned xHost::GetWaitingInputEventCount(AInputQueue* queue)
{
    if (!queue)
        return 0;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    return unsigned(queue->m_vWaiting.size());
}

AInputEvent* xHost::CreateKeyEvent(int32_t action, int32_t keyCode, int32_t repeatCount)
{
    AInputEvent* const pEvent = new AInputEvent;
    pEvent->m_i32Type = AINPUT_EVENT_TYPE_KEY;
    pEvent->m_i32Action = action;
    pEvent->m_i32KeyCode = keyCode;
    pEvent->m_i32RepeatCount = repeatCount;
    return pEvent;
}

// Pointers beyond c_uMaxHostPointers are dropped without notice. The kept ones are copied, so the
// caller's array may go after the call.
AInputEvent* xHost::CreateMotionEvent(int32_t action, xSHostPointer const* pointers, unsigned count,
                                      int64_t eventTimeNs, int64_t downTimeNs)
{
    AInputEvent* const pEvent = new AInputEvent;
    pEvent->m_i32Type = AINPUT_EVENT_TYPE_MOTION;
    pEvent->m_i32Action = action;
    pEvent->m_uPointerCount = count < c_uMaxHostPointers ? count : c_uMaxHostPointers;
    for (unsigned i = 0; i < pEvent->m_uPointerCount; ++i)
        pEvent->m_aPointers[i] = pointers[i];
    pEvent->m_i64EventTime = eventTimeNs;
    pEvent->m_i64DownTime = downTimeNs;
    return pEvent;
}

// For events that were never pushed; a pushed one is the queue's.
void xHost::DestroyInputEvent(AInputEvent* event)
{
    delete event;
}

extern "C" int32_t AInputEvent_getType(const AInputEvent* event)
{
    return event ? event->m_i32Type : 0;
}

// A null or motion event gives 0, which is also AKEY_EVENT_ACTION_DOWN, so callers must check the
// type first.
extern "C" int32_t AKeyEvent_getAction(const AInputEvent* key_event)
{
    return key_event && key_event->m_i32Type == AINPUT_EVENT_TYPE_KEY ? key_event->m_i32Action : 0;
}

extern "C" int32_t AKeyEvent_getKeyCode(const AInputEvent* key_event)
{
    return key_event && key_event->m_i32Type == AINPUT_EVENT_TYPE_KEY ? key_event->m_i32KeyCode : 0;
}

extern "C" int32_t AKeyEvent_getRepeatCount(const AInputEvent* key_event)
{
    return key_event && key_event->m_i32Type == AINPUT_EVENT_TYPE_KEY ? key_event->m_i32RepeatCount : 0;
}

// Null for anything but a motion event with that index in use: with two pointers, index 1 gives
// the second and index 2 gives null, which the getters turn into 0.
static xHost::xSHostPointer const* _xHostPointer(const AInputEvent* event, size_t index)
{
    if (!event || event->m_i32Type != AINPUT_EVENT_TYPE_MOTION || index >= event->m_uPointerCount)
        return nullptr;
    return &event->m_aPointers[index];
}

extern "C" int32_t AMotionEvent_getAction(const AInputEvent* motion_event)
{
    return motion_event && motion_event->m_i32Type == AINPUT_EVENT_TYPE_MOTION ? motion_event->m_i32Action : 0;
}

extern "C" size_t AMotionEvent_getPointerCount(const AInputEvent* motion_event)
{
    return motion_event && motion_event->m_i32Type == AINPUT_EVENT_TYPE_MOTION ? motion_event->m_uPointerCount : 0;
}

extern "C" int32_t AMotionEvent_getPointerId(const AInputEvent* motion_event, size_t pointer_index)
{
    xHost::xSHostPointer const* const pPointer = _xHostPointer(motion_event, pointer_index);
    return pPointer ? pPointer->m_i32Id : 0;
}

extern "C" float AMotionEvent_getX(const AInputEvent* motion_event, size_t pointer_index)
{
    xHost::xSHostPointer const* const pPointer = _xHostPointer(motion_event, pointer_index);
    return pPointer ? pPointer->m_fX : 0.0f;
}

extern "C" float AMotionEvent_getY(const AInputEvent* motion_event, size_t pointer_index)
{
    xHost::xSHostPointer const* const pPointer = _xHostPointer(motion_event, pointer_index);
    return pPointer ? pPointer->m_fY : 0.0f;
}

extern "C" int64_t AMotionEvent_getEventTime(const AInputEvent* motion_event)
{
    return motion_event && motion_event->m_i32Type == AINPUT_EVENT_TYPE_MOTION ? motion_event->m_i64EventTime : 0;
}

extern "C" int64_t AMotionEvent_getDownTime(const AInputEvent* motion_event)
{
    return motion_event && motion_event->m_i32Type == AINPUT_EVENT_TYPE_MOTION ? motion_event->m_i64DownTime : 0;
}

extern "C" void AInputQueue_attachLooper(AInputQueue* queue, ALooper* looper, int ident, ALooper_callbackFunc callback,
                                         void* data)
{
    // The looper is remembered only once it has accepted the descriptor, so a detach removes
    // nothing that was not added.
    if (!queue || ALooper_addFd(looper, queue->m_aiPipe[0], ident, ALOOPER_EVENT_INPUT, callback, data) < 0)
        return;
    queue->m_pLooper = looper;
}

extern "C" void AInputQueue_detachLooper(AInputQueue* queue)
{
    if (!queue || !queue->m_pLooper)
        return;
    ALooper_removeFd(queue->m_pLooper, queue->m_aiPipe[0]);
    // Cleared so that a second detach does nothing.
    queue->m_pLooper = nullptr;
}

// On 0 the caller owns the event and must pass it to AInputQueue_finishEvent; on -1 outEvent is
// left untouched.
extern "C" int32_t AInputQueue_getEvent(AInputQueue* queue, AInputEvent** outEvent)
{
    if (!queue || !outEvent)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    // Must come before the read: the pipe is a blocking one, and reading it empty would wait with
    // the lock held, so that no push could ever supply the byte.
    if (queue->m_vWaiting.empty())
        return -1;
    char cByte;
    if (read(queue->m_aiPipe[0], &cByte, 1) != 1)
        return -1;
    *outEvent = queue->m_vWaiting.front();
    // Removed only after its byte was read, so a failed read leaves the event waiting.
    queue->m_vWaiting.pop_front();
    return 0;
}

extern "C" int32_t AInputQueue_preDispatchEvent(AInputQueue*, AInputEvent*)
{
    // 0 means the event was not consumed beforehand, so the caller goes on to handle it.
    return 0;
}

// An unhandled back key's release goes to the system's default, which
// finishes the activity; the host reads it with TakeUnhandledBackKey.
extern "C" void AInputQueue_finishEvent(AInputQueue* queue, AInputEvent* event, int handled)
{
    // Only the release counts, so a press and release both finished unhandled add one, not two.
    if (queue && event && !handled && event->m_i32Type == AINPUT_EVENT_TYPE_KEY &&
        event->m_i32KeyCode == c_i32BackKeyCode && event->m_i32Action == AKEY_EVENT_ACTION_UP)
    {
        std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
        ++queue->m_uUnhandledBackKeys;
    }
    // The event is freed even without a queue, handled or not; its pointer is dead after this
    // call.
    delete event;
}

// Takes one release per call: after two unhandled ones it answers true, true, then false.
bool xHost::TakeUnhandledBackKey(AInputQueue* queue)
{
    if (!queue)
        return false;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    if (queue->m_uUnhandledBackKeys == 0)
        return false;
    --queue->m_uUnhandledBackKeys;
    return true;
}
