// The schedule step: one piece of per-frame work that a scheduler runs with
// the step time, ordered by its priority.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

struct xSTime;
class xCScheduler;

// A step is linked into at most one scheduler through its list node: next is
// null while it is in none, the end marker after the last step of one.
class xIScheduleStep : public xCTNodeListNode<xIScheduleStep, 0u>
{
public:
    // The name is accepted and not kept.
    xIScheduleStep(int priority, xCTStr<char> const& name);
    explicit xIScheduleStep(xCTStr<char> const& name);
    // Copies the priority and the id; the copy is unlinked, not running, and
    // not deleted on removal.
    xIScheduleStep(xIScheduleStep const& other);
    xIScheduleStep& operator=(xIScheduleStep const&) = delete;
    virtual ~xIScheduleStep();

    // The step's work.
    virtual void StepRun(xSTime const& time) = 0;
    // Called by AddStep before the step is linked.
    virtual void AddingToScheduler();
    // Called after the step was unlinked.
    virtual void RemovedFromScheduler();
    // Asked after each run: true makes the scheduler remove the step.
    virtual bool CanBeRemoved();

    int GetPriority() const { return m_iPriority; }
    // A step already in a scheduler keeps its place.
    void SetPriority(int priority) { m_iPriority = priority; }
    unsigned GetId() const { return m_uId; }
    // Whether the scheduler deletes the step when a run removes it.
    bool IsDeleteOnRemove() const { return m_bDeleteOnRemove; }
    void SetDeleteOnRemove(bool deleteOnRemove) { m_bDeleteOnRemove = deleteOnRemove; }
    bool IsRunning() const { return m_bRunning; }
    xCScheduler* GetScheduler() const;

protected:
    void SetId(unsigned id) { m_uId = id; }

private:
    int m_iPriority;
    unsigned m_uId;
    bool m_bDeleteOnRemove;
    bool m_bRunning;

    friend class xCScheduler;
};
