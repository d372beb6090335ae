// The native activity's calls on the host: window flags are kept per activity.
#include <android/native_activity.h>

#include "xHost/xHostAndroid.h"

#include <map>
#include <mutex>

namespace
{
std::mutex g_oWindowFlagsProtect;

std::map<ANativeActivity const*, uint32_t>& GrabWindowFlags()
{
    static std::map<ANativeActivity const*, uint32_t> s_oFlags;
    return s_oFlags;
}
} // namespace

extern "C" void ANativeActivity_setWindowFlags(ANativeActivity* activity, uint32_t addFlags, uint32_t removeFlags)
{
    if (!activity)
        return;
    std::lock_guard<std::mutex> const oLock(g_oWindowFlagsProtect);
    uint32_t& uFlags = GrabWindowFlags()[activity];
    // As the device's window does it: a flag both added and removed is added.
    uFlags = (uFlags & ~(addFlags | removeFlags)) | addFlags;
}

uint32_t xHost::GetWindowFlags(ANativeActivity const* activity)
{
    std::lock_guard<std::mutex> const oLock(g_oWindowFlagsProtect);
    auto const it = GrabWindowFlags().find(activity);
    return it != GrabWindowFlags().end() ? it->second : 0u;
}

void xHost::ForgetActivity(ANativeActivity const* activity)
{
    std::lock_guard<std::mutex> const oLock(g_oWindowFlagsProtect);
    GrabWindowFlags().erase(activity);
}
