// Tests of the huge-page heap: alignment and reuse by size, the sizes it
// refuses, regions given back with the last block, and the switch that
// turns regions off.
#include "Common/Kernel/Memory/xHugePageHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
bool Aligned(void const* block)
{
    return reinterpret_cast<std::uintptr_t>(block) % xCHugePageHeap::c_uAlignment == 0;
}
} // namespace

TEST(xHugePageHeapTest, BlocksAreAlignedApartAndReusedBySize)
{
    xCHugePageHeap oHeap;
    // Sizes that round to the same 64 bytes share a free list; others do not.
    struct xSCase
    {
        unsigned m_uSize;
        unsigned m_uCount;
    };
    xSCase const aoCases[] = {{1, 3}, {64, 2}, {65, 5}, {1536, 40}, {xCHugePageHeap::c_uLargestBlock, 9}};
    std::vector<std::pair<char*, unsigned>> aBlocks;
    for (xSCase const& c : aoCases)
        for (unsigned i = 0; i < c.m_uCount; ++i)
        {
            auto* const pBlock = static_cast<char*>(oHeap.Allocate(c.m_uSize));
            ASSERT_NE(pBlock, nullptr) << c.m_uSize;
            EXPECT_TRUE(Aligned(pBlock));
            EXPECT_TRUE(oHeap.Owns(pBlock));
            EXPECT_TRUE(oHeap.Owns(pBlock + c.m_uSize - 1));
            std::memset(pBlock, int(aBlocks.size() & 0xFF), c.m_uSize);
            aBlocks.emplace_back(pBlock, c.m_uSize);
        }
    // No block overwrote another: each still holds its own byte.
    for (unsigned i = 0; i < aBlocks.size(); ++i)
        for (unsigned b = 0; b < aBlocks[i].second; ++b)
            ASSERT_EQ(static_cast<unsigned char>(aBlocks[i].first[b]), i & 0xFF) << i;
    // The largest blocks need a region of their own past the eighth.
    EXPECT_GE(oHeap.GetRegionCount(), 2u);
    EXPECT_EQ(oHeap.GetBlockCount(), unsigned(aBlocks.size()));
    // A block given back comes again for the same rounded size only.
    char* const p65 = aBlocks[5].first;
    oHeap.Deallocate(p65, 65);
    void* const pOther = oHeap.Allocate(64);
    EXPECT_NE(pOther, p65);
    EXPECT_EQ(oHeap.Allocate(128), p65);
    oHeap.Deallocate(pOther, 64);
    oHeap.Deallocate(p65, 128);
    int iStack = 0;
    EXPECT_FALSE(oHeap.Owns(&iStack));
    // The regions go back with the last block.
    for (unsigned i = 0; i < aBlocks.size(); ++i)
        if (i != 5)
            oHeap.Deallocate(aBlocks[i].first, aBlocks[i].second);
    EXPECT_EQ(oHeap.GetBlockCount(), 0u);
    EXPECT_EQ(oHeap.GetRegionCount(), 0u);
    EXPECT_FALSE(oHeap.Owns(aBlocks[0].first));
    // And come again for the next block.
    void* const pAgain = oHeap.Allocate(100);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(oHeap.GetRegionCount(), 1u);
    oHeap.Deallocate(pAgain, 100);
}

TEST(xHugePageHeapTest, RefusedBlocksAreNullAndCostNoRegion)
{
    xCHugePageHeap oHeap;
    EXPECT_EQ(oHeap.Allocate(0), nullptr);
    EXPECT_EQ(oHeap.Allocate(xCHugePageHeap::c_uLargestBlock + 1), nullptr);
    EXPECT_EQ(oHeap.Allocate(~0u), nullptr);
    xCHugePageHeap::SetRegionsAllowed(false);
    EXPECT_FALSE(xCHugePageHeap::AreRegionsAllowed());
    EXPECT_EQ(oHeap.Allocate(64), nullptr);
    xCHugePageHeap::SetRegionsAllowed(true);
    EXPECT_EQ(oHeap.GetRegionCount(), 0u);
    EXPECT_EQ(oHeap.GetBlockCount(), 0u);
}

TEST(xHugePageHeapTest, EverySizeOfManyHasItsOwnFreeList)
{
    // Past the free lists' count a new size is refused; the sizes seen keep theirs.
    xCHugePageHeap oHeap;
    std::vector<std::pair<void*, unsigned>> aBlocks;
    for (unsigned uSize = 64;; uSize += 64)
    {
        void* const pBlock = oHeap.Allocate(uSize);
        if (!pBlock)
            break;
        aBlocks.emplace_back(pBlock, uSize);
        ASSERT_LT(aBlocks.size(), 1000u);
    }
    ASSERT_GT(aBlocks.size(), 4u);
    void* const pSeen = oHeap.Allocate(64);
    EXPECT_NE(pSeen, nullptr);
    oHeap.Deallocate(pSeen, 64);
    for (auto const& b : aBlocks)
        oHeap.Deallocate(b.first, b.second);
    EXPECT_EQ(oHeap.GetRegionCount(), 0u);
}
