// The context stack: appending entries, skipping repeats, scopes and limits.
#include "Common/Kernel/Application/xContextStack.h"

#include <gtest/gtest.h>

namespace
{
// The stack stores a callback and a data pointer per entry and produces text only when asked, by
// calling the callback with the output string. The callbacks here count their calls in s_uCalls,
// which shows the calls that leave no text behind. It is shared by the tests of the file, so it is
// reset before it is measured.
unsigned s_uCalls = 0;

void AppendNothing(xCTString<char>&, void const*)
{
    ++s_uCalls;
}

void AppendCounted(xCTString<char>& out, void const* data)
{
    ++s_uCalls;
    xCContextStack::AppendSz(out, data);
}
} // namespace

TEST(xContextStackTest, AppendAllSkipsRepeatedEntriesAndEmptyAppends)
{
    xCContextStack oStack;
    char const* const szA = "A";
    char const* const szB = "B";
    oStack.Push(&AppendCounted, szA);
    oStack.Push(&AppendCounted, szB);
    oStack.Push(&AppendNothing, szA);
    oStack.Push(&AppendCounted, szA); // equal to the first in callback and data
    xCTStr<char> const sView("C-view");
    // The entry keeps the address of sView, which therefore has to live as long as the entry is
    // used.
    oStack.Push(&xCContextStack::AppendStr, &sView);
    ASSERT_EQ(oStack.GetCount(), 5u);

    s_uCalls = 0;
    xCTString<char> s("[");
    oStack.AppendAll(s, " | "_xs);
    EXPECT_STREQ(s.Sz(), "[A | B | C-view | ");
    // The calls are A, B and AppendNothing. The repeated A is skipped before its callback runs,
    // and AppendStr does not count. AppendNothing adds no text, so no separator follows it.
    EXPECT_EQ(s_uCalls, 3u);

    EXPECT_EQ(oStack.GetData(1).m_pData, szB);
    s = "";
    oStack.Append(s, 1);
    EXPECT_STREQ(s.Sz(), "B");

    oStack.Pop();
    oStack.Pop();
    s = "";
    oStack.AppendAll(s, ","_xs);
    EXPECT_STREQ(s.Sz(), "A,B,");
}

TEST(xContextStackTest, ScopePushesItsTextForItsLifetime)
{
    EXPECT_EQ(g_oMainContextStack.GetCount(), 0u);
    {
        xCContextStackScope oScope(nullptr, g_oMainContextStack, "Loading level"_xs);
        ASSERT_EQ(g_oMainContextStack.GetCount(), 1u);
        xCTString<char> s;
        g_oMainContextStack.AppendAll(s, "\n"_xs);
        EXPECT_STREQ(s.Sz(), "Loading level\n");
    }
    EXPECT_EQ(g_oMainContextStack.GetCount(), 0u);
}

TEST(xContextStackDeathTest, CapacityLimits)
{
    xCContextStack oStack;
    EXPECT_DEATH(oStack.Pop(), "xAndroidInterrupt @ .*Pop.* Common/Kernel/Application/xContextStack\\.cpp");
    for (unsigned i = 0; i < xCContextStack::c_uCapacity; ++i)
        oStack.Push(&AppendNothing, nullptr);
    EXPECT_EQ(oStack.GetCount(), 256u);
    // The death test runs the 257th Push in a child process, so this stack keeps its 256 entries.
    EXPECT_DEATH(oStack.Push(&AppendNothing, nullptr), "xAndroidInterrupt @ .*Push.* Common/Kernel/Application/xContextStack\\.cpp");
}
