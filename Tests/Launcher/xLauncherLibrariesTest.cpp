// Libraries the launcher keeps loaded stay in memory after the last
// dlclose, so that a leak report at exit can still name them.
#include "Platform/Host/Launcher/xLauncherLibraries.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{
bool IsLoaded(char const* library)
{
    void* const pLoaded = dlopen(library, RTLD_NOLOAD | RTLD_LAZY);
    if (pLoaded)
        dlclose(pLoaded);
    return pLoaded != nullptr;
}
} // namespace

TEST(xLauncherLibrariesTest, AKeptLibraryOutlivesItsLastClose)
{
    // One of the launcher's own dependencies, which this program does not
    // load: its last close unloads it, unless it is kept.
    char const* const szLibrary = "libX11.so.6";
    if (IsLoaded(szLibrary))
        GTEST_SKIP() << szLibrary << " is loaded already";
    void* pLibrary = dlopen(szLibrary, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pLibrary, nullptr) << dlerror();
    ASSERT_EQ(dlclose(pLibrary), 0);
    if (IsLoaded(szLibrary))
        GTEST_SKIP() << szLibrary << " is never unloaded here";

    pLibrary = dlopen(szLibrary, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pLibrary, nullptr) << dlerror();
    xLauncher::KeepLoadedLibraries();
    // Again, with nothing loaded since: no harm.
    xLauncher::KeepLoadedLibraries();
    ASSERT_EQ(dlclose(pLibrary), 0);
    EXPECT_TRUE(IsLoaded(szLibrary));
}
