// Thread objects: a thread whose body is a virtual Run (xIThread), and one
// that calls a plain function with a user pointer (xCProcThread).
#pragma once

#include "Common/Kernel/Threads/xThread.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIThread
{
public:
    // The start record "xThread": 65536 bytes of stack, normal priority, joinable.
    xIThread();
    // A copy has the other's start record and no thread.
    xIThread(xIThread const& other);
    xIThread& operator=(xIThread const&) = delete;
    virtual ~xIThread();

    // The thread's body.
    virtual void Run() = 0;

    // Keeps a copy of the record and starts a thread that calls Run; false
    // when the thread could not be created.
    bool Start(xCThreadStart const& start);
    bool IsStarted() const { return m_uStarted != 0; }
    void RequireStop() { __atomic_store_n(&m_bStopRequired, true, __ATOMIC_SEQ_CST); }
    bool IsStopRequired() const { return __atomic_load_n(&m_bStopRequired, __ATOMIC_SEQ_CST); }
    // Waits for the thread to end; it is then no longer started.
    void Join();
    // Never joins.
    bool TryJoin() { return false; }
    // Joins when the thread ends within the given microseconds; false (the
    // thread still started) when it does not.
    bool TimedJoin(long long microseconds);
    // Whether the calling thread is this thread.
    bool IsLocal() const;
    xThreadId GetId() const { return __atomic_load_n(&m_uId, __ATOMIC_SEQ_CST); }
    xCThreadStart const& GetStart() const { return m_oStart; }

private:
    static void _Body(void* thread);

    xThreadId m_uStarted; // the handle from xThread::Start, 0 when not started
    xThreadId m_uId;
    bool m_bStopRequired;
    bool m_bEnded; // set by the thread when Run has returned
    xCThreadStart m_oStart;
};

class xCProcThread : public xIThread
{
public:
    xCProcThread() : m_pFunction(nullptr), m_pUserData(nullptr) {}
    xCProcThread(void (*function)(void*), void* userData) : m_pFunction(function), m_pUserData(userData) {}
    // The other's function and pointer, no thread.
    xCProcThread(xCProcThread const& other)
        : xIThread(other), m_pFunction(other.m_pFunction), m_pUserData(other.m_pUserData)
    {
    }

    // Calls the function, when there is one, with the user pointer.
    void Run() override;

private:
    void (*m_pFunction)(void*);
    void* m_pUserData;
};
