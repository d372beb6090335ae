// xdemodata: writes the bundled demo data (a lit room) through the engine's
// own savers. usage: xdemodata OUT [SOURCE_FOLDER]
#include "Platform/Host/Tools/DemoData/xDemoData.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

#include <cstdio>
#include <string>

int main(int count, char** arguments)
{
    if (count < 2 || count > 3)
    {
        std::fprintf(stderr, "usage: xdemodata OUT [SOURCE_FOLDER]\n"
                             "  OUT            the folder the data is written to (its assets/ and obb/)\n"
                             "  SOURCE_FOLDER  the folder of the files copied in as data: the pixel-shader\n"
                             "                 graphs' template and the node files (Platform/Host/Tools/DemoData)\n");
        return 2;
    }
    // The class registry: the reflection passes of the start-up registry.
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true, c_uReflectionFinalNamesPriority, xSGlobalFunctionPriority::eReflectionClasses + 1);
    std::string const sSource = count == 3 ? arguments[2] : "";
    // Without it the data lacks what is copied in: said, not silent.
    if (sSource.empty())
        std::fprintf(stderr, "xdemodata: no SOURCE_FOLDER: the pixel-shader graphs' template and the node files "
                             "are left out (give Platform/Host/Tools/DemoData to copy them in)\n");
    if (!xDemoData::WriteAll(arguments[1], sSource))
    {
        std::fprintf(stderr, "xdemodata: the demo data could not be written to %s\n", arguments[1]);
        return 1;
    }
    return 0;
}
