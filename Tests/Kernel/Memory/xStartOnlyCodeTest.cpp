// Tests of giving back code pages: code runs on from its file, written memory
// is never given back.
#include "Common/Kernel/Memory/xStartOnlyCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <unistd.h>

namespace
{
// Two functions, each at the start of a page of their own section: the lower
// one's page lies wholly within the program's code.
__attribute__((noinline, aligned(65536), section(".text.xtest_pages"))) int Seven(int value)
{
    return value * 7;
}

__attribute__((noinline, aligned(65536), section(".text.xtest_pages"))) int Eleven(int value)
{
    return value * 11;
}

alignas(65536) char g_acWritten[2 * 65536];

// The start of the lower one's page (a Thumb function's address has its low
// bit set).
char const* LowerPage()
{
    std::uintptr_t const uLower =
        std::min(reinterpret_cast<std::uintptr_t>(&Seven), reinterpret_cast<std::uintptr_t>(&Eleven));
    return reinterpret_cast<char const*>(uLower & ~std::uintptr_t(65535));
}
} // namespace

TEST(xStartOnlyCodeTest, GivenBackCodeRunsOnFromItsFile)
{
    long const iPage = sysconf(_SC_PAGESIZE);
    ASSERT_GT(iPage, 0);
    ASSERT_LE(iPage, 65536);
    int (*volatile pSeven)(int) = &Seven;
    int (*volatile pEleven)(int) = &Eleven;
    EXPECT_EQ(pSeven(3) + pEleven(3), 54);
    EXPECT_EQ(xReleaseCodePages(LowerPage(), LowerPage() + iPage), std::size_t(iPage));
    EXPECT_EQ(pSeven(5) + pEleven(5), 90);
    // Twice over is as good.
    EXPECT_EQ(xReleaseCodePages(LowerPage(), LowerPage() + iPage), std::size_t(iPage));
    EXPECT_EQ(pSeven(1), 7);
}

TEST(xStartOnlyCodeTest, WrittenMemoryAndPartPagesAreKept)
{
    long const iPage = sysconf(_SC_PAGESIZE);
    ASSERT_GT(iPage, 0);
    std::fill(std::begin(g_acWritten), std::end(g_acWritten), char(0x5a));
    // Written data, part of a page, no range, a range turned round.
    EXPECT_EQ(xReleaseCodePages(g_acWritten, g_acWritten + sizeof g_acWritten), 0u);
    EXPECT_EQ(xReleaseCodePages(LowerPage(), LowerPage() + iPage / 2), 0u);
    EXPECT_EQ(xReleaseCodePages(LowerPage() + 1, LowerPage() + iPage + 1), 0u);
    EXPECT_EQ(xReleaseCodePages(nullptr, LowerPage()), 0u);
    EXPECT_EQ(xReleaseCodePages(LowerPage() + iPage, LowerPage()), 0u);
    EXPECT_TRUE(std::all_of(std::begin(g_acWritten), std::end(g_acWritten), [](char c) { return c == 0x5a; }));
    // A program without the start-only stretch: nothing to give back, nothing broken.
    xReleaseStartOnlyCode();
    EXPECT_EQ(Seven(2), 14);
}
