// Libraries the launcher keeps loaded stay in memory after the last
// dlclose, so that a leak report at exit can still name them; only a
// library's own functions are found as functions.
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

TEST(xLauncherLibrariesTest, OnlyTheLibrarysOwnFunctionsAreFound)
{
    void* const pLibrary = dlopen("libc.so.6", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pLibrary, nullptr) << dlerror();
    struct xSCase
    {
        char const* m_szName;
        xLauncher::ELibraryFunction m_eFound;
    };
    xSCase const aCases[] = {
        {"malloc", xLauncher::LibraryFunctionFound},
        // Data: calling it would jump into it.
        {"environ", xLauncher::LibraryFunctionNotOne},
        {"stdout", xLauncher::LibraryFunctionNotOne},
        // Found through the library's dependency (the dynamic loader), not
        // defined by it.
        {"__tls_get_addr", xLauncher::LibraryFunctionNotOne},
        {"no_such_function_anywhere", xLauncher::LibraryFunctionMissing},
        {"", xLauncher::LibraryFunctionMissing},
    };
    for (xSCase const& oCase : aCases)
    {
        void* pFunction = reinterpret_cast<void*>(1);
        EXPECT_EQ(xLauncher::FindLibraryFunction(pLibrary, oCase.m_szName, pFunction), oCase.m_eFound)
            << oCase.m_szName;
        EXPECT_EQ(pFunction != nullptr, oCase.m_eFound == xLauncher::LibraryFunctionFound) << oCase.m_szName;
    }
    void* pFunction = nullptr;
    ASSERT_EQ(xLauncher::FindLibraryFunction(pLibrary, "malloc", pFunction), xLauncher::LibraryFunctionFound);
    EXPECT_EQ(pFunction, dlsym(pLibrary, "malloc"));
    dlclose(pLibrary);
}
