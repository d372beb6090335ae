// The configuration on the host: the values of a phone, with the language,
// country and orientation the host sets (the window's: portrait when it is
// at least as high as wide).
#include <android/configuration.h>

#include "xHost/xHostAndroid.h"

#include <mutex>

// Keeps one set of configuration values for the whole process under a mutex and gives out copies
// of it through the NDK's AConfiguration calls. The host's setters change only the shared values;
// an object receives them when AConfiguration_fromAssetManager copies them in, so one filled
// earlier keeps its old values until it is filled again. The getters read the object without the
// lock or answer with a constant.
struct AConfiguration
{
    // Two letters with no terminator, so neither this nor the country can be read as a C string.
    char m_acLanguage[2];
    char m_acCountry[2];
    int32_t m_i32Density;
    int32_t m_i32Orientation;
};

namespace
{
// Guards the four values below together, so a copy can't mix the language of one SetConfiguration
// call with the density of another.
std::mutex g_oProtect;
constinit char g_acLanguage[2] = {'e', 'n'};
constinit char g_acCountry[2] = {'G', 'B'};
constinit int32_t g_i32Density = 160;
constinit int32_t g_i32Orientation = 1;
} // namespace

void xHost::SetConfigurationOrientation(int32_t width, int32_t height)
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    g_i32Orientation = width > height ? 2 : 1;
}

// A null or too short language or country leaves the old one in place, and letters past the second
// are dropped: "eng" stores "en". The density is overwritten on every call, whatever its value.
void xHost::SetConfiguration(char const* language, char const* country, int32_t density)
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    // The first letter is tested before the second, so an empty string is not read past its
    // terminator.
    if (language && language[0] && language[1])
        g_acLanguage[0] = language[0], g_acLanguage[1] = language[1];
    if (country && country[0] && country[1])
        g_acCountry[0] = country[0], g_acCountry[1] = country[1];
    g_i32Density = density;
}

extern "C" AConfiguration* AConfiguration_new(void)
{
    // All zero until AConfiguration_fromAssetManager fills it; the caller frees it with
    // AConfiguration_delete.
    return new AConfiguration{{0, 0}, {0, 0}, 0, 0};
}

extern "C" void AConfiguration_delete(AConfiguration* config)
{
    delete config;
}

extern "C" void AConfiguration_fromAssetManager(AConfiguration* out, AAssetManager*)
{
    if (!out)
        return;
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    out->m_acLanguage[0] = g_acLanguage[0];
    out->m_acLanguage[1] = g_acLanguage[1];
    out->m_acCountry[0] = g_acCountry[0];
    out->m_acCountry[1] = g_acCountry[1];
    out->m_i32Density = g_i32Density;
    out->m_i32Orientation = g_i32Orientation;
}

extern "C" int32_t AConfiguration_getMcc(AConfiguration*) { return 0; }
extern "C" int32_t AConfiguration_getMnc(AConfiguration*) { return 0; }
// Writes exactly two characters and no terminator; a null config gives two zeros.
extern "C" void AConfiguration_getLanguage(AConfiguration* config, char* outLanguage)
{
    outLanguage[0] = config ? config->m_acLanguage[0] : 0;
    outLanguage[1] = config ? config->m_acLanguage[1] : 0;
}
extern "C" void AConfiguration_getCountry(AConfiguration* config, char* outCountry)
{
    outCountry[0] = config ? config->m_acCountry[0] : 0;
    outCountry[1] = config ? config->m_acCountry[1] : 0;
}
// Finger touch screen, no keys, no navigation, keys and navigation hidden, a
// normal long screen of a phone, SDK 19, night mode off.
extern "C" int32_t AConfiguration_getOrientation(AConfiguration* config) { return config ? config->m_i32Orientation : 0; }
// The getters with constants ignore config, so they answer the same for a null or unfilled one.
extern "C" int32_t AConfiguration_getTouchscreen(AConfiguration*) { return 3; }
extern "C" int32_t AConfiguration_getDensity(AConfiguration* config) { return config ? config->m_i32Density : 0; }
extern "C" int32_t AConfiguration_getKeyboard(AConfiguration*) { return 1; }
extern "C" int32_t AConfiguration_getNavigation(AConfiguration*) { return 1; }
extern "C" int32_t AConfiguration_getKeysHidden(AConfiguration*) { return 2; }
extern "C" int32_t AConfiguration_getNavHidden(AConfiguration*) { return 2; }
extern "C" int32_t AConfiguration_getSdkVersion(AConfiguration*) { return 19; }
extern "C" int32_t AConfiguration_getScreenSize(AConfiguration*) { return 2; }
extern "C" int32_t AConfiguration_getScreenLong(AConfiguration*) { return 2; }
extern "C" int32_t AConfiguration_getUiModeType(AConfiguration*) { return 1; }
extern "C" int32_t AConfiguration_getUiModeNight(AConfiguration*) { return 1; }
