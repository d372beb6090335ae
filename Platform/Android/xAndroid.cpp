// The activity, its folders and assets, and the package's identity.
#include "Platform/Android/xAndroid.h"

#include <android/native_activity.h>

#include <cstring>

namespace
{
// Keeps what the activity glue reports about the activity and the package, and answers the device
// getters from it. _SetActivity and _SetPackage write the shared state and the getters only read
// it; no lock guards it. The asset functions treat paths under "/AA/" as package assets and strip
// that prefix.
constinit ANativeActivity* g_pActivity = nullptr;
constinit int g_iVersionCode = -1;

// Built on first use: callers may ask during static initialisation.
struct xSActivityTexts
{
    xCTString<char> m_sExternalDataPath;
    xCTString<char> m_sInternalDataPath;
    xCTString<char> m_sObbPath;
    xCTString<char> m_sPackageName;
};

xSActivityTexts& GrabTexts()
{
    static xSActivityTexts s_oTexts;
    return s_oTexts;
}

// A folder the activity does not report is null and becomes an empty text here.
xCTStr<char> Folder(char const* path)
{
    return xCTStr<char>(path ? path : "");
}

constexpr char c_acAssetPrefix[] = "/AA/";
constexpr unsigned c_uAssetPrefixLength = 4;
} // namespace

namespace xAndroid
{
// These names alias the fields of the one GrabTexts object. The getters call GrabTexts instead,
// because the references are themselves bound only during static initialisation.
xCTString<char>& g_sApplicationId = GrabTexts().m_sPackageName;
xCTString<char>& g_sExternalDataPath = GrabTexts().m_sExternalDataPath;
xCTString<char>& g_sInternalDataPath = GrabTexts().m_sInternalDataPath;
xCTString<char>& g_sObbPath = GrabTexts().m_sObbPath;
constinit AAssetManager* g_pAndroidAssetManager = nullptr;
} // namespace xAndroid

ANativeActivity* xAndroid::GetActivity()
{
    return g_pActivity;
}

xCTString<char> xAndroid::GetExternalDataPath()
{
    return GrabTexts().m_sExternalDataPath;
}

xCTString<char> xAndroid::GetInternalDataPath()
{
    return GrabTexts().m_sInternalDataPath;
}

xCTString<char> xAndroid::GetObbPath()
{
    return GrabTexts().m_sObbPath;
}

xCTString<char> xAndroid::GetPackageName()
{
    return GrabTexts().m_sPackageName;
}

int xAndroid::GetVersionCode()
{
    return g_iVersionCode;
}

AAssetManager* xAndroid::GetAssetManager()
{
    return g_pAndroidAssetManager;
}

bool xAndroid::IsAssetPath(char const* path)
{
    // "/AA/x.png" matches; "/AA" does not, as its fourth character is the terminator.
    return path && std::strncmp(path, c_acAssetPrefix, c_uAssetPrefixLength) == 0;
}

char const* xAndroid::GetNativeAssetPath(char const* path)
{
    // Never past the end of a shorter text.
    return path + strnlen(path, c_uAssetPrefixLength);
}

xCTStr<char> xAndroid::GetNativeAssetPath(xCTStr<char> const& path)
{
    // "/AA/" alone has length 4 and gives an empty text; "/AA/x" gives "x". The prefix itself is
    // not checked, so ask IsAssetPath first.
    if (path.GetLength() <= c_uAssetPrefixLength)
        return xCTStr<char>();
    return path + c_uAssetPrefixLength;
}

void xAndroid::_SetActivity(ANativeActivity* activity)
{
    // A null activity clears the pointers and empties the three folders.
    g_pActivity = activity;
    g_pAndroidAssetManager = activity ? activity->assetManager : nullptr;
    xSActivityTexts& oTexts = GrabTexts();
    oTexts.m_sExternalDataPath = Folder(activity ? activity->externalDataPath : nullptr);
    oTexts.m_sInternalDataPath = Folder(activity ? activity->internalDataPath : nullptr);
    oTexts.m_sObbPath = Folder(activity ? activity->obbPath : nullptr);
}

void xAndroid::_SetPackage(xCTStr<char> const& packageName, int versionCode)
{
    GrabTexts().m_sPackageName = packageName;
    g_iVersionCode = versionCode;
}
