// Delayed tasks: one queued action with the time left until it runs, linked
// in a pool's list (newest first). The pool does not own its tasks: a task's
// action frees the task.
#pragma once

#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstdint>

class xCDelayedTaskPool;

class xIDelayedTask
{
public:
    // The mark that ends a list ("next" of the last task, "first" of an empty pool).
    static xIDelayedTask* End() { return reinterpret_cast<xIDelayedTask*>(~std::uintptr_t(0)); }

    virtual ~xIDelayedTask() = default;
    // The action: plays what was delayed, then frees the task.
    virtual void Run() = 0;

    xIDelayedTask* m_pNext = End();
    xIDelayedTask* m_pPrev = nullptr;
    xCDelayedTaskPool* m_pPool = nullptr;
    float m_fDelay = 0.0f;
    // The step at which it ran.
    xSTime m_oTime;
};

class xCDelayedTaskPool
{
public:
    xCDelayedTaskPool() = default;
    xCDelayedTaskPool(xCDelayedTaskPool const&) = delete;
    xCDelayedTaskPool& operator=(xCDelayedTaskPool const&) = delete;
    // Frees the tasks left.
    ~xCDelayedTaskPool() { DeleteAll(); }

    // At the head of the list.
    void Add(xIDelayedTask& task, float delay);
    // Counts every task down by the step and runs those whose delay is over,
    // newest first; each is unlinked and stamped before it runs.
    void Update(xSTime const& time);
    // Frees every task without running it.
    void DeleteAll();
    void Unlink(xIDelayedTask& task);

    unsigned GetCount() const { return m_uCount; }
    bool IsEmpty() const { return m_uCount == 0; }
    xIDelayedTask* GetFirst() const { return m_pFirst; }
    xIDelayedTask* GetLast() const { return m_pLast; }

private:
    unsigned m_uCount = 0;
    xIDelayedTask* m_pFirst = xIDelayedTask::End();
    xIDelayedTask* m_pLast = nullptr;
    // Raised by DeleteAll: an action that clears the pool ends the walk.
    unsigned m_uClears = 0;
};
