// The reflection start-up passes of test, bench and fuzz programs.
#include "Tests/Support/xStartReflection.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

void xStartReflectionForTests()
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return;
    s_bStarted = true;
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true, 3700, 7001);
}
