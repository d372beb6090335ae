// The controls-applied callbacks and the copies of key actions they serve.
#include "Game/Journal/xKmControlsApplied.h"

#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Containers/xVector.h"

namespace
{
// Keeps the callbacks in one list that is created on first use, so code running during static
// initialisation can already register. Adding refuses an equal call, which is why removing one
// match is enough to take a callback out.
xCTVector<xTKmControlsAppliedCall>& Calls()
{
    static xCTVector<xTKmControlsAppliedCall> s_vCalls;
    return s_vCalls;
}
} // namespace

void xKmAddControlsAppliedCallback(xTKmControlsAppliedCall const& call)
{
    if (!xKmHasControlsAppliedCallback(call))
        Calls().AddCopy(call);
}

void xKmRemoveControlsAppliedCallback(xTKmControlsAppliedCall const& call)
{
    xCTVector<xTKmControlsAppliedCall>& rCalls = Calls();
    for (unsigned i = 0; i < rCalls.GetCount(); ++i)
        if (rCalls[i] == call)
        {
            rCalls.Remove(i);
            return;
        }
}

bool xKmHasControlsAppliedCallback(xTKmControlsAppliedCall const& call)
{
    xCTVector<xTKmControlsAppliedCall> const& rCalls = Calls();
    for (unsigned i = 0; i < rCalls.GetCount(); ++i)
        if (rCalls[i] == call)
            return true;
    return false;
}

void xKmNotifyControlsApplied(xCKmGameOptions const& options)
{
    // The copy fixes who is called in this round: a callback removed by an earlier one still runs
    // once more, and one added meanwhile waits for the next round.
    xCTVector<xTKmControlsAppliedCall> const vCalls = Calls();
    for (unsigned i = 0; i < vCalls.GetCount(); ++i)
        vCalls[i](options);
}

void xKmJoinKeyActionAbove(xCInputKeyAction& action, xSTime const& time)
{
    action.AddToModule(xCInputKeyAction::c_uAbovePriority);
    action.Update(time);
    action.SetEatenThisFrame();
}
