// The engine's main scheduler, run once per frame by the engine's main step;
// the engine modules and the "Pre modules update" step are its steps.
#pragma once

#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Memory/xSingleton.h"

class xCSignalScheduleStep;

// The singleton pointer designates the scheduler itself. The one instance is
// a global built at load.
class xCMainScheduler : public xCScheduler, public xCTSingleton<xCMainScheduler>
{
public:
    xCMainScheduler() = default;
    xCMainScheduler(xCMainScheduler const&) = delete;
    xCMainScheduler& operator=(xCMainScheduler const&) = delete;

    // The "Pre modules update" step (priority 300), which start-up functions
    // fill with the work that must run before the engine modules update. It
    // lives from the kernel's start-up pass to its shut-down pass; asking
    // for it outside them is a fatal stop.
    static xCSignalScheduleStep& GrabPreModulesUpdateStep();

    // The start-up function (priority 3000): creates the step and adds it
    // to the main scheduler; at shut-down removes and destroys it.
    static void _InitTermPreModulesUpdateStep(bool init);

    static constexpr int c_iPreModulesUpdatePriority = 300;

private:
    static xCSignalScheduleStep* ms_pPreModulesUpdateStep;
};
