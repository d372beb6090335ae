// xdemodata: writes the bundled demo data (a lit room) through the engine's
// own savers. usage: xdemodata OUT [SHADER_TEMPLATE]
#include "Platform/Host/Tools/DemoData/xDemoData.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

#include <cstdio>
#include <string>

int main(int count, char** arguments)
{
    if (count < 2 || count > 3)
    {
        std::fprintf(stderr, "usage: xdemodata OUT [SHADER_TEMPLATE]\n");
        return 2;
    }
    // The class registry: the reflection passes of the start-up registry.
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true, c_uReflectionFinalNamesPriority, xSGlobalFunctionPriority::eReflectionClasses + 1);
    std::string const sTemplate = count == 3 ? arguments[2] : "";
    if (!xDemoData::WriteAll(arguments[1], sTemplate))
    {
        std::fprintf(stderr, "xdemodata: the demo data could not be written to %s\n", arguments[1]);
        return 1;
    }
    return 0;
}
