// The input queue on the host: events the host pushes wait in a list; a pipe
// holding one byte per waiting event makes the queue a looper source.
#include <android/input.h>

#include "xHost/xHostAndroid.h"

#include <unistd.h>

#include <deque>
#include <mutex>

struct AInputEvent
{
    int32_t m_i32Type;
};

struct AInputQueue
{
    std::mutex m_oProtect;
    std::deque<AInputEvent*> m_vWaiting;
    int m_aiPipe[2] = {-1, -1};
    ALooper* m_pLooper = nullptr;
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
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    queue->m_vWaiting.push_back(new AInputEvent{type});
    char const cByte = 0;
    return write(queue->m_aiPipe[1], &cByte, 1) == 1;
}

extern "C" int32_t AInputEvent_getType(const AInputEvent* event)
{
    return event ? event->m_i32Type : 0;
}

extern "C" void AInputQueue_attachLooper(AInputQueue* queue, ALooper* looper, int ident, ALooper_callbackFunc callback,
                                         void* data)
{
    if (!queue || ALooper_addFd(looper, queue->m_aiPipe[0], ident, ALOOPER_EVENT_INPUT, callback, data) < 0)
        return;
    queue->m_pLooper = looper;
}

extern "C" void AInputQueue_detachLooper(AInputQueue* queue)
{
    if (!queue || !queue->m_pLooper)
        return;
    ALooper_removeFd(queue->m_pLooper, queue->m_aiPipe[0]);
    queue->m_pLooper = nullptr;
}

extern "C" int32_t AInputQueue_getEvent(AInputQueue* queue, AInputEvent** outEvent)
{
    if (!queue || !outEvent)
        return -1;
    std::lock_guard<std::mutex> const oLock(queue->m_oProtect);
    if (queue->m_vWaiting.empty())
        return -1;
    char cByte;
    if (read(queue->m_aiPipe[0], &cByte, 1) != 1)
        return -1;
    *outEvent = queue->m_vWaiting.front();
    queue->m_vWaiting.pop_front();
    return 0;
}

extern "C" int32_t AInputQueue_preDispatchEvent(AInputQueue*, AInputEvent*)
{
    return 0;
}

extern "C" void AInputQueue_finishEvent(AInputQueue*, AInputEvent* event, int)
{
    delete event;
}
