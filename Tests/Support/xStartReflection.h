// Runs the reflection start-up passes once per test, bench or fuzz program.
#pragma once

#include "Common/Kernel/Application/xGlobalFunction.h"

// Sorts the start-up registry and invokes the class registration bands. The flag
// is set first so a call made from inside the passes returns at once.
inline void xStartReflectionForTests()
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return;
    s_bStarted = true;
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true, 3700, 7001);
}
