// The per-class array step of a game scene's scheduler: one step of fixed
// priority and id per atom class, which calls the class's update member on
// every active object of the class. An object joins when it becomes active
// and leaves when it stops being active; the step is created with its first
// object and destroyed when its last object leaves.
#pragma once

#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/xTypes/xTypes.h"

struct xSTime;

// Reports a second join of an object to its step (an assertion where they
// are compiled in, a logged refusal in every build).
void _xRefuseGameAtomStepRejoin(int priority, xUInt32 id);

template <class T, void (T::*M)(xSTime const&), int P, xUInt32 I, bool Th>
class xCTGameAtomArrayScheduleStep : public xCTArrayScheduleStep<T, M>
{
    using xTBase = xCTArrayScheduleStep<T, M>;

public:
    static constexpr int c_iPriority = P;
    static constexpr xUInt32 c_u32Id = I;
    static constexpr bool c_bThreaded = Th;

    xCTGameAtomArrayScheduleStep() : xTBase(P, xCTStr<char>()) {}

    // The class's step in the scheduler, null when it has none.
    static xCTGameAtomArrayScheduleStep* Find(xCScheduler const& scheduler)
    {
        return static_cast<xCTGameAtomArrayScheduleStep*>(scheduler.FindSingleStepByPriorityAndId(P, I));
    }
    static bool Contains(xCScheduler const& scheduler, T const& object)
    {
        xCTGameAtomArrayScheduleStep const* const pStep = Find(scheduler);
        if (!pStep)
            return false;
        for (unsigned i = 0, uCount = pStep->GetObjectsCount(); i < uCount; ++i)
            if (pStep->GetObjectAt(i) == &object)
                return true;
        return false;
    }

    // Appends the object to the class's step, creating the step behind the
    // others of its priority when there is none. An object already in the
    // step is refused: false, and the step is left as it was.
    static bool Join(xCScheduler& scheduler, T& object)
    {
        if (Contains(scheduler, object))
        {
            _xRefuseGameAtomStepRejoin(P, I);
            return false;
        }
        xTBase::template RegisterToSchedulerT<xCTGameAtomArrayScheduleStep>(scheduler, object, xCTStr<char>(), P, I,
                                                                            Th);
        return true;
    }
    // Removes the object; the last one out removes and destroys the step
    // (at the end of its run when it is running).
    static void Leave(xCScheduler& scheduler, T& object)
    {
        xTBase::UnregisterFromScheduler(scheduler, object, P, I, Th);
    }
};
