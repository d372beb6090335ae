// The reflection start-up passes of test, bench and fuzz programs.
#include "Tests/Support/xStartReflection.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

void xStartReflectionForTests()
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return;
    s_bStarted = true;
    xCGlobalFunction::Sort();
    // The reflection passes, with the icon API set just before the classes.
    xCGlobalFunction::InvokeAll(true, c_uReflectionFinalNamesPriority,
                                xSGlobalFunctionPriority::eReflectionClasses + 1);
}
