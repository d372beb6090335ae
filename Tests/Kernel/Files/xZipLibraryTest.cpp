// Opening libzip at the first archive: a missing library or one without
// libzip's functions is a logged error and an empty table, the real one fills
// every call.
#include "Common/Kernel/Files/xZipLibrary.h"
#include "Tests/Support/xLogCapture.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{
bool AllSet(xSZipCalls const& calls)
{
    bool bAll = true;
#define xZIP_CALL_CHECK(name, symbol) bAll = bAll && calls.m_pf##name != nullptr;
    xZIP_CALLS(xZIP_CALL_CHECK)
#undef xZIP_CALL_CHECK
    return bAll;
}
} // namespace

TEST(xZipLibraryTest, MissingOrForeignLibrariesAreLoggedAndTheRealOneFillsEveryCall)
{
    struct xSCase
    {
        char const* m_szFile;
        char const* m_szLogged;
    };
    // A library that is not there; one that is, but is not libzip.
    for (xSCase const& rCase : {xSCase{"libzip-not-here.so.0", "cannot open the zip library libzip-not-here.so.0"},
                                xSCase{"libm.so.6", "the zip library libm.so.6 has no zip_open"}})
    {
        xCLogCapture oLog;
        xSZipCalls oCalls;
        EXPECT_FALSE(xZip::_LoadFrom(rCase.m_szFile, oCalls)) << rCase.m_szFile;
        xSLogLine oLine;
        EXPECT_TRUE(oLog.Find(rCase.m_szLogged, oLine)) << rCase.m_szFile;
        EXPECT_EQ(oCalls.m_pfOpen, nullptr);
    }

    // The library this program links, by its file.
    Dl_info oInfo{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&zip_open), &oInfo), 0);
    xSZipCalls oCalls;
    ASSERT_TRUE(xZip::_LoadFrom(oInfo.dli_fname, oCalls));
    EXPECT_TRUE(AllSet(oCalls));
    EXPECT_EQ(oCalls.m_pfOpen, &zip_open);
    EXPECT_TRUE(xZip::Load());
}
