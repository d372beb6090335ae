// The debug settings, read from the system properties.
#include "Platform/Android/xAndroidDebugSettings.h"

#include <sys/system_properties.h>

#include <cerrno>
#include <cstdlib>

namespace xAndroid
{
// Turns a system property into a step in microseconds: "16667" gives 16667, while "-5", " 5",
// "5ms" and "1000001" give 0. The leading digit test matters because strtoul itself accepts signs
// and blanks.
uint32_t GetDebugFixedStep()
{
    char acValue[PROP_VALUE_MAX];
    if (__system_property_get("debug.kestrelmoor.fixedstep", acValue) <= 0 || acValue[0] < '0' || acValue[0] > '9')
        return 0;
    char* szEnd = nullptr;
    errno = 0;
    unsigned long const uStep = std::strtoul(acValue, &szEnd, 10);
    if (errno != 0 || *szEnd != '\0' || uStep > 1000000ul)
        return 0;
    return uint32_t(uStep);
}
} // namespace xAndroid
