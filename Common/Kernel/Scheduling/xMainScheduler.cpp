// The main scheduler and its "Pre modules update" step.
#include "Common/Kernel/Scheduling/xMainScheduler.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Scheduling/xSignalScheduleStep.h"

// Defines the one main scheduler and manages the signal step that runs work ahead of the engine
// modules. A file-local global function object registers the start-up function, which creates the
// step and links it into the scheduler when called with true, and unlinks and deletes it when
// called with false. Between those two calls GrabPreModulesUpdateStep hands the step out.
xCMainScheduler g_oMainScheduler;

xCSignalScheduleStep* xCMainScheduler::ms_pPreModulesUpdateStep = nullptr;

static xCGlobalFunction s_oPreModulesUpdateStep(&xCMainScheduler::_InitTermPreModulesUpdateStep,
                                                 xSGlobalFunctionPriority::eUtilities, "Pre modules update");

xCSignalScheduleStep& xCMainScheduler::GrabPreModulesUpdateStep()
{
    if (!ms_pPreModulesUpdateStep)
        xFATAL_STOP();
    return *ms_pPreModulesUpdateStep;
}

void xCMainScheduler::_InitTermPreModulesUpdateStep(bool init)
{
    xCMainScheduler* const pMain = GetInstance();
    if (init)
    {
        // A repeated start call keeps the existing step, and with it the calls already bound to
        // its signal.
        if (ms_pPreModulesUpdateStep || !pMain)
            return;
        ms_pPreModulesUpdateStep =
            new xCSignalScheduleStep(c_iPreModulesUpdatePriority, xCTStr<char>("Pre modules update", true, true));
        pMain->AddStep(*ms_pPreModulesUpdateStep);
        return;
    }
    if (!ms_pPreModulesUpdateStep)
        return;
    // The unlinking must come before the delete, or the scheduler's list would keep a pointer to a
    // dead step.
    if (ms_pPreModulesUpdateStep->GetScheduler())
        ms_pPreModulesUpdateStep->GetScheduler()->RemoveStep(*ms_pPreModulesUpdateStep);
    delete ms_pPreModulesUpdateStep;
    ms_pPreModulesUpdateStep = nullptr;
}
