// The refusal of a second join to a game atom's array step.
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"

#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/Diagnostics/xLog.h"

void _xRefuseGameAtomStepRejoin(int priority, xUInt32 id)
{
    xLog(xSLogLevel::Error, "xGameAtomArrayScheduleStep",
         "An object joined the array step %d/%u it is already in; the join is refused", priority, unsigned(id));
#ifdef X_ASSERTIONS
    xAssertion::RaiseTestFailure("object", "not already in", "its array step", __FILE__, __LINE__);
#endif
}
