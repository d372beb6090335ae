// The basic block format: placement, header, totals, resizing and the scoped guard.
#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
xUIntPtr HeapOf(void const* block)
{
    // The heap pointer sits in the eight bytes just before the block. It is copied out with
    // memcpy, so the read assumes nothing about the alignment of that address.
    void* pHeap;
    std::memcpy(&pHeap, static_cast<xByte const*>(block) - 8, sizeof(pHeap));
    return reinterpret_cast<xUIntPtr>(pHeap);
}

void Fill(void* block, unsigned size, xByte seed)
{
    // A step of 7 is odd, so any 256 consecutive bytes all differ, and content moved by a few
    // bytes no longer matches. The same seed must go to Fill and Holds.
    for (unsigned i = 0; i < size; ++i)
        static_cast<xByte*>(block)[i] = xByte(seed + i * 7);
}

bool Holds(void const* block, unsigned size, xByte seed)
{
    for (unsigned i = 0; i < size; ++i)
        if (static_cast<xByte const*>(block)[i] != xByte(seed + i * 7))
            return false;
    return true;
}
} // namespace

TEST(xBasicAllocatorTest, PlacesTheBlockAfterItsHeader)
{
    struct
    {
        unsigned m_uSize, m_uAlignment;
    } const aCases[] = {{10, 1}, {10, 16}, {0, 1}, {0, 8}, {7, 2}, {100, 64}, {3000, 4096}};
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_uSize << " aligned " << c.m_uAlignment);
        void* const pBlock = xCBasicAllocator::Allocate(c.m_uSize, c.m_uAlignment);
        ASSERT_NE(pBlock, nullptr);
        xUIntPtr const uBlock = reinterpret_cast<xUIntPtr>(pBlock);
        // The gap is the header plus the padding that reaches the alignment. At least 16 bytes are
        // needed, and rounding up adds at most alignment - 1: for 64 the gap lies between 16 and
        // 79, for 1 it is exactly 16.
        xUIntPtr const uGap = uBlock - HeapOf(pBlock);
        EXPECT_EQ(uBlock % c.m_uAlignment, 0u);
        EXPECT_GE(uGap, 16u);
        EXPECT_LE(uGap, c.m_uAlignment + 15u);
        EXPECT_EQ(xCBasicAllocator::GetBlockSize(pBlock), c.m_uSize);
        Fill(pBlock, c.m_uSize, 1);
        xCBasicAllocator::Deallocate(pBlock);
    }
    void* const pBlock = xCBasicAllocator::Allocate(10, 1);
    EXPECT_EQ(reinterpret_cast<xUIntPtr>(pBlock) - HeapOf(pBlock), 16u);
    xCBasicAllocator::Deallocate(pBlock);
}

TEST(xBasicAllocatorTest, TotalsCountHeaderSizes)
{
    // The totals are shared by the whole program, so the test compares differences from these
    // starting values, never the totals themselves.
    xUInt32 const uAlloc = g_sTotalAlloc;
    xUInt32 const uDealloc = g_sTotalDealloc;
    void* pBlock = xCBasicAllocator::Allocate(10, 4);
    EXPECT_EQ(g_sTotalAlloc - uAlloc, 10u);
    // The old size passed here, 3, is deliberately not the real one. The freed total still grows
    // by 10, the size kept in the header, and the allocated total reaches 10 + 30 = 40.
    pBlock = xCBasicAllocator::Reallocate(pBlock, 3, 30, 4);
    EXPECT_EQ(g_sTotalAlloc - uAlloc, 40u);
    EXPECT_EQ(g_sTotalDealloc - uDealloc, 10u);
    // Size 999 and alignment 64 do not match the block either. The header's 30 is counted, giving
    // 10 + 30 = 40.
    xCBasicAllocator::Deallocate(pBlock, 999, 64);
    EXPECT_EQ(g_sTotalDealloc - uDealloc, 40u);
}

TEST(xBasicAllocatorTest, ReallocateKeepsTheContent)
{
    struct
    {
        unsigned m_uOldSize, m_uOldAlignment, m_uNewSize, m_uNewAlignment;
    } const aCases[] = {
        {100, 16, 10000, 16}, // grows
        {10000, 16, 100, 16}, // shrinks
        {100, 1, 200, 256},   // the gap widens
        {300, 256, 50, 1},    // the gap narrows while the block shrinks
        {0, 8, 40, 8},
        {40, 8, 0, 8},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_uOldSize << "/" << c.m_uOldAlignment << " to " << c.m_uNewSize
                                        << "/" << c.m_uNewAlignment);
        void* pBlock = xCBasicAllocator::Allocate(c.m_uOldSize, c.m_uOldAlignment);
        Fill(pBlock, c.m_uOldSize, 3);
        pBlock = xCBasicAllocator::Reallocate(pBlock, c.m_uNewSize, c.m_uNewAlignment);
        ASSERT_NE(pBlock, nullptr);
        EXPECT_EQ(reinterpret_cast<xUIntPtr>(pBlock) % c.m_uNewAlignment, 0u);
        EXPECT_EQ(xCBasicAllocator::GetBlockSize(pBlock), c.m_uNewSize);
        // Only the smaller of the two sizes can survive: going from 300 to 50 bytes, the first 50
        // are compared. When the alignment changes, the content has to follow the block to its new
        // distance from the heap address.
        EXPECT_TRUE(Holds(pBlock, c.m_uOldSize < c.m_uNewSize ? c.m_uOldSize : c.m_uNewSize, 3));
        Fill(pBlock, c.m_uNewSize, 5);
        xCBasicAllocator::Deallocate(pBlock);
    }
}

TEST(xBasicAllocatorTest, GuardOwnsItsBlock)
{
    xUInt32 const uDealloc = g_sTotalDealloc;
    {
        // The inner braces end the guard's life before the freed total is read, so the 24 bytes
        // counted there come from its destructor.
        xCBasicAllocator::xCGuard oGuard(24, 32);
        ASSERT_NE(oGuard.GetBlock(), nullptr);
        EXPECT_EQ(reinterpret_cast<xUIntPtr>(oGuard.GetBlock()) % 32, 0u);
        EXPECT_EQ(xCBasicAllocator::GetBlockSize(oGuard.GetBlock()), 24u);
        EXPECT_EQ(oGuard.GetSize(), 24u);
        EXPECT_EQ(oGuard.GetAlignment(), 32u);
    }
    EXPECT_EQ(g_sTotalDealloc - uDealloc, 24u);

    // A guard of size 0 holds no block, whereas Allocate with size 0 returns a real one, as the
    // first test shows.
    xCBasicAllocator::xCGuard const oEmpty(0, 4);
    EXPECT_EQ(oEmpty.GetBlock(), nullptr);
}
