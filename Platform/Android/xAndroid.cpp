// The activity, its folders and assets, and the expansion-file state.
#include "Platform/Android/xAndroid.h"

#include <android/native_activity.h>

#include <cstring>

namespace
{
constinit ANativeActivity* g_pActivity = nullptr;
constinit bool g_bObbMountRequested = false;
constinit bool g_bObbZipOpened = false;

// Built on first use: callers may ask during static initialisation.
xCTString<char>& GrabExternalDataPath()
{
    static xCTString<char> s_sPath;
    return s_sPath;
}

xCTString<char>& GrabMainObbMountedPath()
{
    static xCTString<char> s_sPath;
    return s_sPath;
}

constexpr char c_acAssetPrefix[] = "/AA/";
constexpr unsigned c_uAssetPrefixLength = 4;
} // namespace

ANativeActivity* xAndroid::GetActivity()
{
    return g_pActivity;
}

xCTString<char> xAndroid::GetExternalDataPath()
{
    return GrabExternalDataPath();
}

AAssetManager* xAndroid::GetAssetManager()
{
    return g_pActivity ? g_pActivity->assetManager : nullptr;
}

bool xAndroid::IsAssetPath(char const* path)
{
    return path && std::strncmp(path, c_acAssetPrefix, c_uAssetPrefixLength) == 0;
}

char const* xAndroid::GetNativeAssetPath(char const* path)
{
    // Never past the end of a shorter text.
    return path + strnlen(path, c_uAssetPrefixLength);
}

xCTStr<char> xAndroid::GetNativeAssetPath(xCTStr<char> const& path)
{
    if (path.GetLength() <= c_uAssetPrefixLength)
        return xCTStr<char>();
    return path + c_uAssetPrefixLength;
}

int xAndroid::GetObbMode()
{
    if (g_bObbMountRequested)
        return 1;
    return g_bObbZipOpened ? 2 : 0;
}

xCTString<char> xAndroid::GetMainObbMountedPath()
{
    return GrabMainObbMountedPath();
}

void xAndroid::_SetActivity(ANativeActivity* activity)
{
    g_pActivity = activity;
    GrabExternalDataPath() = xCTStr<char>(activity && activity->externalDataPath ? activity->externalDataPath : "");
}

void xAndroid::_SetObbMountRequested(bool requested)
{
    g_bObbMountRequested = requested;
}

void xAndroid::_SetObbZipOpened(bool opened)
{
    g_bObbZipOpened = opened;
}

void xAndroid::_SetMainObbMountedPath(xCTStr<char> const& path)
{
    GrabMainObbMountedPath() = path;
}
