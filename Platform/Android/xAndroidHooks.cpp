// The one table of platform hooks, empty until the engine fills it.
#include "Platform/Android/xAndroidHooks.h"

namespace
{
constinit xAndroid::xSPlatformHooks g_oHooks{};
} // namespace

xAndroid::xSPlatformHooks& xAndroid::GetPlatformHooks()
{
    return g_oHooks;
}
