// The delayed-task pool's list.
#include "Common/Effects/Game/xDelayedTask.h"

// Pending tasks form a doubly linked list with two different end marks: End() after the last task
// and null before the first. Add links a task in, and Update counts the tasks down and unlinks
// each due one before running it. Unlink ignores a task that belongs to another pool or to none.
void xCDelayedTaskPool::Add(xIDelayedTask& task, float delay)
{
    task.m_pPool = this;
    task.m_fDelay = delay;
    task.m_pPrev = nullptr;
    task.m_pNext = m_pFirst;
    if (m_pFirst != xIDelayedTask::End())
        m_pFirst->m_pPrev = &task;
    else
        m_pLast = &task;
    m_pFirst = &task;
    ++m_uCount;
}

void xCDelayedTaskPool::Unlink(xIDelayedTask& task)
{
    if (task.m_pPool != this)
        return;
    if (task.m_pPrev)
        task.m_pPrev->m_pNext = task.m_pNext;
    else
        m_pFirst = task.m_pNext;
    if (task.m_pNext != xIDelayedTask::End())
        task.m_pNext->m_pPrev = task.m_pPrev;
    else
        m_pLast = task.m_pPrev;
    task.m_pNext = xIDelayedTask::End();
    task.m_pPrev = nullptr;
    task.m_pPool = nullptr;
    --m_uCount;
}

void xCDelayedTaskPool::Update(xSTime const& time)
{
    xIDelayedTask* pTask = m_pFirst;
    while (pTask != xIDelayedTask::End())
    {
        // Read before Run, which may free the task. Tasks added by Run go to the head, so this
        // walk does not reach them.
        xIDelayedTask* const pNext = pTask->m_pNext;
        // A delay of 0.5 with steps of 0.2 goes to 0.3, 0.1 and -0.1, so the task runs on the
        // third step.
        pTask->m_fDelay -= time.m_fDelta;
        // Not a number runs at once rather than never.
        if (!(pTask->m_fDelay > 0.0f))
        {
            Unlink(*pTask);
            pTask->m_oTime = time;
            unsigned const uClears = m_uClears;
            pTask->Run();
            if (uClears != m_uClears)
                return;
        }
        pTask = pNext;
    }
}

void xCDelayedTaskPool::DeleteAll()
{
    ++m_uClears;
    while (m_pFirst != xIDelayedTask::End())
    {
        xIDelayedTask* const pTask = m_pFirst;
        Unlink(*pTask);
        delete pTask;
    }
}
