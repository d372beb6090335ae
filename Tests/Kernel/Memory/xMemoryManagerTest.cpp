// The basic memory manager behind its interface.
#include "Common/Kernel/Memory/xMemoryManager.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(xMemoryManagerTest, TheBasicManagerHandsOutBasicBlocks)
{
    // Allocation goes through the interface, yet the checks below read the basic allocator's own
    // block size and totals.
    xIMemoryManager& oManager = *xIMemoryManager::GetBasic();
    EXPECT_EQ(xIMemoryManager::GetBasic(), &g_oBasicMemMgr);

    xUInt32 const uAlloc = g_sTotalAlloc;
    xUInt32 const uDealloc = g_sTotalDealloc;
    void* pBlock = oManager.Allocate(10, 16);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(reinterpret_cast<xUIntPtr>(pBlock) % 16, 0u);
    EXPECT_EQ(xCBasicAllocator::GetBlockSize(pBlock), 10u);
    // Nine letters and the closing zero make ten bytes, so the string check after the move fails
    // if even the last byte is lost.
    std::memcpy(pBlock, "abcdefghi", 10);
    pBlock = oManager.Reallocate(pBlock, 10, 5000, 64);
    EXPECT_STREQ(static_cast<char*>(pBlock), "abcdefghi");
    EXPECT_EQ(reinterpret_cast<xUIntPtr>(pBlock) % 64, 0u);
    // The size given is 1, yet the total below rises by the block's real 5000.
    oManager.Deallocate(pBlock, 1, 1);
    oManager.Deallocate(oManager.Allocate(3, 4), 3);
    oManager.Deallocate(xCBasicAllocator::Allocate(7, 8));
    EXPECT_EQ(g_sTotalAlloc - uAlloc, 10u + 5000u + 3u + 7u);
    EXPECT_EQ(g_sTotalDealloc - uDealloc, 10u + 5000u + 3u + 7u);
}
