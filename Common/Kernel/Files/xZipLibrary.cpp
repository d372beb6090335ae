// Opening libzip and looking up the functions the readers call.
#include "Common/Kernel/Files/xZipLibrary.h"

#include "Common/Kernel/Diagnostics/xLog.h"

#include <dlfcn.h>

namespace
{
// Fills a table of function pointers from libzip, opened at run time, and the xZip:: calls go
// through that table. Load runs the lookup once on the shared table, and _Calls returns it without
// loading anything. The xZIP_CALLS list drives the lookup, so a function added there becomes
// required here too.
constexpr char c_szTag[] = "xZipReader";
xSZipCalls s_oCalls;
} // namespace

bool xZip::_LoadFrom(char const* file, xSZipCalls& calls)
{
    // Never closed: a library the process loaded stays to its end.
    void* const pLibrary = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!pLibrary)
    {
        // Read once into a variable, since dlerror clears its message when called and may return
        // null.
        char const* const szReason = dlerror();
        xLog(xSLogLevel::Error, c_szTag, "cannot open the zip library %s, so no zip archive reads: %s", file,
             szReason ? szReason : "unknown reason");
        return false;
    }
    // Filled locally and copied out at the end, so a missing function leaves the caller's table
    // untouched.
    xSZipCalls oCalls;
#define xZIP_CALL_LOOKUP(name, symbol)                                                                             \
    oCalls.m_pf##name = reinterpret_cast<decltype(&::symbol)>(dlsym(pLibrary, #symbol));                           \
    if (!oCalls.m_pf##name)                                                                                        \
    {                                                                                                              \
        xLog(xSLogLevel::Error, c_szTag, "the zip library %s has no %s, so no zip archive reads", file, #symbol);   \
        return false;                                                                                              \
    }
    xZIP_CALLS(xZIP_CALL_LOOKUP)
#undef xZIP_CALL_LOOKUP
    calls = oCalls;
    return true;
}

bool xZip::Load()
{
    // The static's initializer runs once, even with several threads calling; a failure is
    // remembered and not retried.
    static bool const s_bLoaded = _LoadFrom(X_LIBZIP_SONAME, s_oCalls);
    return s_bLoaded;
}

xSZipCalls const& xZip::_Calls() { return s_oCalls; }
