// The device's system properties on the host: a table the launcher fills,
// read by the game as it reads a device's debug settings.
#include <android/log.h>
#include <sys/system_properties.h>

#include "xHost/xHostAndroid.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace
{
// One locked table serves both sides: the host writes it through SetSystemProperty,
// __system_property_get copies values out, and the log filter looks up its tag through that same
// getter.
std::mutex g_oPropertiesProtect;

std::map<std::string, std::string>& GrabProperties()
{
    static std::map<std::string, std::string> s_oProperties;
    return s_oProperties;
}

// The lowest priority a log.tag letter lets through; 0 for none given.
int GetTagPriority(std::string const& letter)
{
    // Only the first character counts, so "DEBUG" works as "D"; a small letter gives 0.
    switch (letter.empty() ? '\0' : letter[0])
    {
    case 'V': return ANDROID_LOG_VERBOSE;
    case 'D': return ANDROID_LOG_DEBUG;
    case 'I': return ANDROID_LOG_INFO;
    case 'W': return ANDROID_LOG_WARN;
    case 'E': return ANDROID_LOG_ERROR;
    case 'F': return ANDROID_LOG_FATAL;
    case 'S': return ANDROID_LOG_SILENT;
    default: return 0;
    }
}
} // namespace

void xHost::SetSystemProperty(char const* name, char const* value)
{
    if (!name || !*name)
        return;
    std::lock_guard<std::mutex> const oLock(g_oPropertiesProtect);
    // An empty value removes the entry, as the getter answers 0 for both. Longer values are cut so
    // that they fit a PROP_VALUE_MAX buffer with their terminator.
    if (!value || !*value)
        GrabProperties().erase(name);
    else
        GrabProperties()[name] = std::string(value).substr(0, PROP_VALUE_MAX - 1);
}

extern "C" int __system_property_get(const char* name, char* value)
{
    if (!value)
        return 0;
    value[0] = '\0';
    if (!name)
        return 0;
    std::lock_guard<std::mutex> const oLock(g_oPropertiesProtect);
    auto const it = GrabProperties().find(name);
    if (it == GrabProperties().end())
        return 0;
    std::memcpy(value, it->second.c_str(), it->second.size() + 1);
    return int(it->second.size());
}

extern "C" int __android_log_is_loggable(int prio, const char* tag, int default_prio)
{
    char acValue[PROP_VALUE_MAX];
    int iLowest = 0;
    if (tag && *tag && __system_property_get((std::string("log.tag.") + tag).c_str(), acValue) > 0)
        iLowest = GetTagPriority(acValue);
    // No usable letter means the caller's default decides. With log.tag.Foo set to "W", INFO gives
    // 0 and ERROR gives 1.
    if (iLowest == 0)
        iLowest = default_prio;
    return prio >= iLowest ? 1 : 0;
}
