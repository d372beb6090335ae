// The tables of platform hooks, empty until the engine fills them.
#include "Platform/Android/xAndroidHooks.h"

namespace
{
constinit xAndroid::xSPlatformHooks g_oHooks{};
constinit xAndroid::xSPlayGamesHooks g_oPlayGamesHooks{};
} // namespace

xAndroid::xSPlatformHooks& xAndroid::GetPlatformHooks()
{
    return g_oHooks;
}

xAndroid::xSPlayGamesHooks& xAndroid::GetPlayGamesHooks()
{
    return g_oPlayGamesHooks;
}
