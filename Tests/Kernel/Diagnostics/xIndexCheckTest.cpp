// The indexers' bounds check of the sanitizer build: vectors, buffers, text
// views and strings stop at an index past their count, and the stop names
// the line of the indexing call.
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

namespace
{
// The fixture of every case: three elements or characters each.
struct xSIndexed
{
    xSIndexed()
    {
        for (int i = 0; i < 3; ++i)
            m_vi.AddCopy(i);
    }

    xCTVector<int> m_vi;
    xCTVector<int> m_viEmpty;
    int m_ai[3] = {0, 1, 2};
    xCTStr<char> m_sView = "abc"_xs;
    xCTString<char> m_sOwned = xCTString<char>("abc");
};
} // namespace

TEST(xIndexCheckTest, IndicesBelowTheCountRead)
{
    xSIndexed o;
    xCTVector<int> const& rConst = o.m_vi;
    xCTBuffer<int> const oBuffer(o.m_ai, 3);
    EXPECT_EQ(o.m_vi[2], 2);
    EXPECT_EQ(rConst[2], 2);
    EXPECT_EQ(oBuffer[2], 2);
    EXPECT_EQ(o.m_sView[2], 'c');
    EXPECT_EQ(o.m_sOwned[2], 'c');
}

TEST(xIndexCheckDeathTest, AnIndexPastTheCountStopsAtTheCallingLine)
{
#ifndef X_SANITIZE
    GTEST_SKIP() << "indexers check their bounds in the sanitizer build only";
#endif
    xSIndexed o;
    xCTVector<int> const& rConst = o.m_vi;
    xCTBuffer<int> const oBuffer(o.m_ai, 3);
    xCTStr<char> const oPart(o.m_sView.Sz(), 2);
    // Each case indexes on the line it is written on.
    struct
    {
        char const* m_szWhat;
        unsigned m_uLine;
        std::function<void()> m_fnIndex;
    } const aCases[] = {
        {"vector at its count", __LINE__, [&] { o.m_vi[3] = 7; }},
        {"const vector at its count", __LINE__, [&] { (void)rConst[3]; }},
        {"vector with a negative index", __LINE__, [&] { (void)o.m_vi[-1]; }},
        {"empty vector", __LINE__, [&] { (void)o.m_viEmpty[0]; }},
        {"buffer at its count", __LINE__, [&] { (void)oBuffer[3]; }},
        // The terminating zero lies past the length.
        {"text view at its length", __LINE__, [&] { (void)o.m_sView[3]; }},
        // A view that is part of a longer text: the next character is outside it.
        {"text part at its length", __LINE__, [&] { (void)oPart[2]; }},
        {"string at its length", __LINE__, [&] { (void)o.m_sOwned[3]; }},
        {"empty string", __LINE__, [&] { (void)xCTString<char>()[0]; }},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szWhat);
        EXPECT_EXIT(rCase.m_fnIndex(), testing::KilledBySignal(SIGABRT),
                    "xAndroidInterrupt @ .* Tests/Kernel/Diagnostics/xIndexCheckTest\\.cpp " +
                        std::to_string(rCase.m_uLine) + "\n");
    }
}
