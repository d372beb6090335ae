// The array schedule step: one step per class, priority and id that calls an
// update member function on every registered object through a plain array.
// The step comes into being with its first object and is deleted when its
// last object leaves.
#pragma once

#include "Common/Kernel/Threads/xMutex.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Scheduling/xTaskScheduler.h"
#include "Common/Kernel/Scheduling/xTaskSet.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

#include <type_traits>

struct xSTime;

template <class T, void (T::*Method)(xSTime const&)>
class xCTArrayScheduleStep : public xIScheduleStep
{
public:
    // Deleted on removal. The name is not kept.
    explicit xCTArrayScheduleStep(xCTStr<char> const& name);
    xCTArrayScheduleStep(int priority, xCTStr<char> const& name);
    xCTArrayScheduleStep(xCTArrayScheduleStep const&) = delete;
    ~xCTArrayScheduleStep() override;

    // Appends the object to the step of that priority and id in the scheduler,
    // first creating the step as an S when there is none. An object
    // registered while its step runs is run in the same run.
    template <class S>
    static void RegisterToSchedulerT(xCScheduler& scheduler, T& object, xCTStr<char> const& name, int priority,
                                     unsigned id, bool parallel);
    // Removes the object from the step of that priority and id; a step left
    // without objects leaves the scheduler and is deleted, at once or, when
    // it is running, at the end of its run. The last flag is not used.
    static void UnregisterFromScheduler(xCScheduler& scheduler, T& object, int priority, unsigned id, bool);

    // Appends the object, even when it is already there.
    void AddObject(T& object) { m_oObjects.AddCopy(&object); }
    // Removes the first occurrence of the object, keeping the order of the
    // others; an object that is not there is ignored. A running pass neither
    // skips nor repeats any other object.
    void RemoveObject(T& object);

    void StepRun(xSTime const& time) override;
    // True when no object is left.
    bool CanBeRemoved() override { return _IsEmptied(); }

    bool IsParallel() const { return m_bParallel; }
    // Parallel runs queue a task set to the main task scheduler, a fatal
    // stop on this platform; every step is created sequential.
    void SetParallel(bool parallel);

    unsigned GetObjectsCount() const { return m_oObjects.GetCount(); }
    T* GetObjectAt(unsigned index) const { return m_oObjects[index]; }

private:
    // The run index outside a run, and during a parallel one.
    static constexpr int c_iNotRunning = -1;
    static constexpr int c_iParallelRun = -2;

    // Runs the update of the objects of each range it is given.
    class xCRunTaskSet : public xITaskSet
    {
    public:
        xCRunTaskSet(xCTArrayScheduleStep& step, xSTime const& time)
            : xITaskSet(step.m_oObjects.GetCount()), m_oStep(step), m_oTime(time)
        {
        }
        void ExecuteRange(xCTaskSetPartition partition, unsigned int) override
        {
            for (xUInt32 i = partition.m_uStart; i < partition.m_uEnd; ++i)
                (m_oStep.m_oObjects[i]->*Method)(m_oTime);
        }

    private:
        xCTArrayScheduleStep& m_oStep;
        xSTime const& m_oTime;
    };

    // No object is left; during a parallel run, every object is pending removal.
    bool _IsEmptied();
    void _RunParallel(xSTime const& time);

    xCTVector<T*> m_oObjects;
    xCTVector<T*> m_oPendingRemovals; // only during a parallel run
    xCMutex m_oLock;                  // created only while parallel
    // The index of the next object during a sequential run.
    int m_iRunIndex;
    bool m_bParallel;
};

// Implementation.

template <class T, void (T::*Method)(xSTime const&)>
xCTArrayScheduleStep<T, Method>::xCTArrayScheduleStep(xCTStr<char> const& name) : xCTArrayScheduleStep(0, name)
{
}

template <class T, void (T::*Method)(xSTime const&)>
xCTArrayScheduleStep<T, Method>::xCTArrayScheduleStep(int priority, xCTStr<char> const& name)
    : xIScheduleStep(priority, name), m_oLock(_xCNoInitArg()), m_iRunIndex(c_iNotRunning), m_bParallel(false)
{
    SetDeleteOnRemove(true);
}

template <class T, void (T::*Method)(xSTime const&)>
xCTArrayScheduleStep<T, Method>::~xCTArrayScheduleStep()
{
    SetParallel(false);
}

template <class T, void (T::*Method)(xSTime const&)>
template <class S>
void xCTArrayScheduleStep<T, Method>::RegisterToSchedulerT(xCScheduler& scheduler, T& object,
                                                           xCTStr<char> const& name, int priority, unsigned id,
                                                           bool parallel)
{
    static_assert(std::is_base_of_v<xCTArrayScheduleStep, S>, "S is an array step of this class and function");
    xCTArrayScheduleStep* pStep = static_cast<xCTArrayScheduleStep*>(scheduler.FindSingleStepByPriorityAndId(priority, id));
    if (!pStep)
    {
        S* pNew;
        if constexpr (std::is_constructible_v<S, xCTStr<char> const&>)
            pNew = new S(name);
        else
            pNew = new S();
        pNew->SetId(id);
        pNew->SetPriority(priority);
        pNew->SetParallel(parallel);
        scheduler.AddStep(*pNew);
        pStep = pNew;
    }
    pStep->AddObject(object);
}

template <class T, void (T::*Method)(xSTime const&)>
void xCTArrayScheduleStep<T, Method>::UnregisterFromScheduler(xCScheduler& scheduler, T& object, int priority,
                                                              unsigned id, bool)
{
    xIScheduleStep* const pFound = scheduler.FindSingleStepByPriorityAndId(priority, id);
    // An object that never joined has no step to leave.
    if (!pFound)
        return;
    xCTArrayScheduleStep& oStep = static_cast<xCTArrayScheduleStep&>(*pFound);
    oStep.RemoveObject(object);
    // A running step is removed by the scheduler after its run (CanBeRemoved).
    if (!oStep._IsEmptied() || oStep.IsRunning())
        return;
    scheduler.RemoveStep(oStep);
    if (oStep.IsDeleteOnRemove())
        delete &oStep;
}

template <class T, void (T::*Method)(xSTime const&)>
void xCTArrayScheduleStep<T, Method>::RemoveObject(T& object)
{
    if (m_iRunIndex == c_iParallelRun)
    {
        m_oLock.Lock();
        m_oPendingRemovals.AddCopy(&object);
        m_oLock.Unlock();
        return;
    }
    unsigned const uIndex = m_oObjects.Find(&object);
    if (uIndex == xCt::uMax)
        return;
    if (m_iRunIndex >= 0 && int(uIndex) < m_iRunIndex)
        --m_iRunIndex;
    m_oObjects.Remove(uIndex);
}

template <class T, void (T::*Method)(xSTime const&)>
void xCTArrayScheduleStep<T, Method>::StepRun(xSTime const& time)
{
    if (m_bParallel)
    {
        _RunParallel(time);
        return;
    }
    // The count is read every time: objects may join or leave during the pass.
    for (m_iRunIndex = 0; unsigned(m_iRunIndex) < m_oObjects.GetCount();)
    {
        T* const pObject = m_oObjects[unsigned(m_iRunIndex)];
        ++m_iRunIndex;
        (pObject->*Method)(time);
    }
    m_iRunIndex = c_iNotRunning;
}

template <class T, void (T::*Method)(xSTime const&)>
void xCTArrayScheduleStep<T, Method>::SetParallel(bool parallel)
{
    m_bParallel = parallel;
    if (parallel && !m_oLock.IsInitialized())
        m_oLock.Initialize(false, "xCTArrayScheduleStep");
    else if (!parallel && m_oLock.IsInitialized())
        m_oLock.Terminate();
}

template <class T, void (T::*Method)(xSTime const&)>
bool xCTArrayScheduleStep<T, Method>::_IsEmptied()
{
    if (m_iRunIndex != c_iParallelRun)
        return m_oObjects.IsEmpty();
    m_oLock.Lock();
    bool bAllPending = true;
    for (T* pObject : m_oObjects)
    {
        if (m_oPendingRemovals.Find(pObject) == xCt::uMax)
        {
            bAllPending = false;
            break;
        }
    }
    m_oLock.Unlock();
    return bAllPending;
}

template <class T, void (T::*Method)(xSTime const&)>
void xCTArrayScheduleStep<T, Method>::_RunParallel(xSTime const& time)
{
    m_iRunIndex = c_iParallelRun;
    xCRunTaskSet oTaskSet(*this, time);
    g_oMainTaskScheduler.AddTaskSetToPipe(oTaskSet);
    g_oMainTaskScheduler.WaitforTaskSet(oTaskSet);
    for (T* pObject : m_oPendingRemovals)
    {
        unsigned const uIndex = m_oObjects.Find(pObject);
        if (uIndex != xCt::uMax)
            m_oObjects.Remove(uIndex);
    }
    m_oPendingRemovals.Clear();
    m_iRunIndex = c_iNotRunning;
}
