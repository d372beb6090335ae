// Object pools: block layout, reuse order, the shared table, proxies and shut-down.
#include "Common/Kernel/Memory/xFreeAllocator.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
xUIntPtr AddressOf(void const* p)
{
    return reinterpret_cast<xUIntPtr>(p);
}

// A pool of its own, outside the shared table, given back at the end.
class xCPoolTest : public testing::Test
{
protected:
    // Several tests leave objects allocated; Terminate gives back their blocks without needing
    // each object returned first.
    void TearDown() override { m_oPool.Terminate(); }
    void Reset(unsigned objectSize)
    {
        // The blocks must go before the pool is constructed anew in the same storage, or the only
        // pointers to them would be overwritten. On the first call the pool is still
        // default-constructed, so Terminate has to accept one without blocks.
        m_oPool.Terminate();
        ::new (&m_oPool) xCFreeAllocator(objectSize);
    }
    xCFreeAllocator m_oPool;
};
} // namespace

TEST_F(xCPoolTest, BlocksHoldTheirObjectsAfterTheHead)
{
    // An object smaller than the free list's link takes the link's room; the
    // head holds two pointers.
    unsigned const uLink = unsigned(sizeof(void*));
    unsigned const uHead = 2 * uLink;
    struct
    {
        // The counts fit 1024 / size rounded down, held between 16 and 256. For 24 that is 42; for
        // 100 it would be 10, so 16 applies. Size 12 keeps a stride of 12, although that is no
        // multiple of an 8-byte pointer.
        unsigned m_uSize, m_uCount, m_uStride;
    } const aCases[] = {{24, 42, 24}, {48, 21, 48}, {8, 128, 8}, {4, 256, uLink}, {1, 256, uLink},
                        {12, 85, 12}, {100, 16, 100}, {200, 16, 200}, {5000, 16, 5000}};
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "objects of " << c.m_uSize);
        Reset(c.m_uSize);
        EXPECT_EQ(xCFreeAllocator::GetBlockObjectCount(c.m_uSize), c.m_uCount);

        std::vector<void*> aObjects;
        // Taking exactly one block's worth of objects must leave a single block with nothing free;
        // one more would add a second block.
        for (unsigned i = 0; i < c.m_uCount; ++i)
            aObjects.push_back(m_oPool.Allocate());
        ASSERT_EQ(m_oPool.GetBlockCount(), 1u);
        EXPECT_EQ(m_oPool.GetObjectCount(), c.m_uCount);
        EXPECT_EQ(m_oPool.GetFreeCount(), 0u);

        xCFreeAllocator::xSBlock* const pBlock = m_oPool.GetBlocks();
        xUIntPtr const uStart = AddressOf(pBlock);
        xUIntPtr const uFirst = AddressOf(pBlock->m_pFirstObject);
        EXPECT_EQ(pBlock->m_pNext, nullptr);
        EXPECT_EQ(uFirst % 32, 0u);
        // Rounding the first object up to 32 bytes adds at most 31 to the head. With 8-byte
        // pointers the head is 16, so the distance lies between 16 and 47.
        EXPECT_GE(uFirst - uStart, uHead);
        EXPECT_LT(uFirst - uStart, uHead + 32);
        // Handed out from the end of the block backwards.
        for (unsigned i = 0; i < c.m_uCount; ++i)
            EXPECT_EQ(AddressOf(aObjects[i]), uFirst + (c.m_uCount - 1 - i) * c.m_uStride);
        // Every object lies inside the heap block: the sanitiser checks the writes.
        for (void* pObject : aObjects)
            std::memset(pObject, 0xAB, c.m_uSize);
    }
}

TEST_F(xCPoolTest, FreedObjectsComeBackFirst)
{
    Reset(24);
    // A block of 24-byte objects has 42 places and is used from its end, so the first object is
    // the 42nd place and the next one lies 24 bytes below it.
    void* const p42nd = m_oPool.Allocate();
    void* const p41st = m_oPool.Allocate();
    EXPECT_EQ(AddressOf(p42nd) - AddressOf(p41st), 24u);
    EXPECT_EQ(m_oPool.GetFreeCount(), 40u);
    m_oPool.Deallocate(p42nd);
    EXPECT_EQ(m_oPool.GetFreeCount(), 41u);
    EXPECT_EQ(m_oPool.Allocate(), p42nd);
    // The 41st is freed before the 42nd, and they come back in the opposite order: the free list
    // works last in, first out.
    m_oPool.Deallocate(p41st);
    m_oPool.Deallocate(p42nd);
    EXPECT_EQ(m_oPool.Allocate(), p42nd);
    EXPECT_EQ(m_oPool.Allocate(), p41st);
}

TEST_F(xCPoolTest, FindsTheBlockOfAnObject)
{
    Reset(100);
    int iNotPooled = 0;
    // A stack address belongs to no block. It is looked up here while the pool has no blocks and
    // again later when it has two, so both an empty and a full search must end in null.
    EXPECT_EQ(m_oPool._FindObjectBlock(reinterpret_cast<xCFreeAllocator::xSObject*>(&iNotPooled)), nullptr);

    std::vector<void*> aObjects;
    // Blocks of 100-byte objects hold 16, so the 17th allocation forces a second block and leaves
    // 32 - 17 = 15 objects free.
    for (unsigned i = 0; i < 17; ++i)
        aObjects.push_back(m_oPool.Allocate());
    ASSERT_EQ(m_oPool.GetBlockCount(), 2u);
    // New blocks are put at the front of the list, so the first 16 objects belong to the block
    // behind it and the 17th to the front one.
    xCFreeAllocator::xSBlock* const pNewest = m_oPool.GetBlocks();
    xCFreeAllocator::xSBlock* const pOldest = pNewest->m_pNext;
    EXPECT_EQ(pOldest->m_pNext, nullptr);
    EXPECT_EQ(m_oPool.GetObjectCount(), 32u);
    EXPECT_EQ(m_oPool.GetFreeCount(), 15u);
    for (unsigned i = 0; i < 17; ++i)
        EXPECT_EQ(m_oPool._FindObjectBlock(static_cast<xCFreeAllocator::xSObject*>(aObjects[i])),
                  i < 16 ? pOldest : pNewest);
    EXPECT_EQ(m_oPool._FindObjectBlock(reinterpret_cast<xCFreeAllocator::xSObject*>(&iNotPooled)), nullptr);

    // Destroying the blocks clears the list and all three counts but keeps the object size. Every
    // pointer in aObjects is dangling from here on.
    m_oPool._DestroyAllBlocks();
    EXPECT_EQ(m_oPool.GetBlocks(), nullptr);
    EXPECT_EQ(m_oPool.GetObjectCount() + m_oPool.GetFreeCount() + m_oPool.GetBlockCount(), 0u);
    EXPECT_EQ(m_oPool.GetObjectSize(), 100u);
}

TEST_F(xCPoolTest, ThreadsShareAPool)
{
    Reset(32);
    // Each thread writes values from its own range: seeds are 100000 apart and rounds stay below
    // 2000, so thread 1 writes 100000 to 101999. An object handed to two threads at once would
    // show mixed or foreign values.
    auto Work = [this](unsigned seed) {
        std::vector<unsigned*> aMine;
        for (unsigned uRound = 0; uRound < 2000; ++uRound)
        {
            unsigned* const pObject = static_cast<unsigned*>(m_oPool.Allocate());
            std::fill(pObject, pObject + 8, seed + uRound);
            aMine.push_back(pObject);
            // Every third round checks and frees the three objects held. As 2000 = 666 * 3 + 2,
            // two are left over for the loop after the rounds.
            if (uRound % 3 == 2)
            {
                // All eight numbers must be equal and in this thread's range. The subtraction is
                // unsigned, so a value below the seed wraps to a large one and fails the same
                // comparison. The check comes before any object is freed, because another thread
                // may take a freed one at once.
                for (unsigned* p : aMine)
                    if (std::count(p, p + 8, p[0]) != 8 || (p[0] - seed) >= 2000)
                        std::abort();
                for (unsigned* p : aMine)
                    m_oPool.Deallocate(p);
                aMine.clear();
            }
        }
        for (unsigned* p : aMine)
            m_oPool.Deallocate(p);
    };
    std::vector<std::thread> aThreads;
    for (unsigned i = 0; i < 4; ++i)
        aThreads.emplace_back(Work, i * 100000);
    // The threads use the fixture's pool through this, so they must have ended before the counts
    // are compared and before TearDown.
    for (std::thread& oThread : aThreads)
        oThread.join();
    // Freed objects stay in their blocks, so the free count returns to the object count, not to
    // zero.
    EXPECT_EQ(m_oPool.GetFreeCount(), m_oPool.GetObjectCount());
}

TEST(xFreeAllocatorProxyTest, ProxiesOfOneSizeShareThePoolClaimedAtFirstUse)
{
    // A size that no pool has yet (test repeats claim the ones before).
    unsigned uSize = 1237;
    auto IsClaimed = [](unsigned size) {
        for (xCFreeAllocator const& oPool : g_aFreeAllocators)
            if (oPool.GetObjectSize() == size)
                return true;
        return false;
    };
    while (IsClaimed(uSize))
        ++uSize;
    xCFreeAllocatorProxy oFirst(uSize);
    xCFreeAllocatorProxy oSecond(uSize);
    // Constructing a proxy only notes the size. The pool is claimed by the first Allocate, and the
    // second proxy then finds that same pool.
    EXPECT_EQ(oFirst.GetPool(), nullptr);
    EXPECT_FALSE(IsClaimed(uSize));

    void* const pA = oFirst.Allocate();
    void* const pB = oSecond.Allocate();
    ASSERT_NE(oFirst.GetPool(), nullptr);
    EXPECT_EQ(oFirst.GetPool(), oSecond.GetPool());
    EXPECT_FALSE(oFirst.UsesBasicAllocator());
    EXPECT_EQ(oFirst.GetPool(), xCFreeAllocator::GetOrRequest(uSize));
    EXPECT_GE(oFirst.GetPool(), &g_aFreeAllocators[0]);
    EXPECT_LT(oFirst.GetPool(), &g_aFreeAllocators[c_uFreeAllocatorsCount]);

    xCFreeAllocatorProxy oCopy(oFirst);
    EXPECT_EQ(oCopy.GetPool(), oFirst.GetPool());
    xCFreeAllocatorProxy oOfPool(*oFirst.GetPool());
    EXPECT_EQ(oOfPool.GetObjectSize(), uSize);
    // The object came from oFirst and goes back through its copy, which works because both lead to
    // the same pool. Objects are tied to the pool, not to the proxy.
    oCopy.Deallocate(pA);
    oSecond.Deallocate(pB);
    oCopy.Clear();
    EXPECT_EQ(oCopy.GetPool(), nullptr);
}

TEST(xFreeAllocatorProxyTest, TypedProxyConstructsAndDestroys)
{
    struct xSCounted
    {
        // The constructor takes a reference and keeps its address, so New has to pass iLive itself
        // through. A copy made on the way would leave iLive at 0.
        explicit xSCounted(int& live) : m_piLive(&live) { ++*m_piLive; }
        ~xSCounted() { --*m_piLive; }
        int* m_piLive;
        char m_acPad[40];
    };
    int iLive = 0;
    xCTFreeAllocatorProxy<xSCounted> oProxy;
    EXPECT_EQ(oProxy.GetObjectSize(), sizeof(xSCounted));
    xSCounted* const pObject = oProxy.New(iLive);
    EXPECT_EQ(iLive, 1);
    oProxy.Delete(*pObject);
    EXPECT_EQ(iLive, 0);
}

// Filling the table or shutting the pools down would disturb the rest of the
// program, so these run in a child process.
TEST(xFreeAllocatorDeathTest, AFullTableFallsBackToTheBasicAllocator)
{
    auto Run = [] {
        // Each failed step leaves with its own exit code, which tells the parent where it went
        // wrong. Size 0 must be refused, because an object size of 0 is what marks a pool as
        // unclaimed in the count below.
        if (xCFreeAllocator::GetOrRequest(0) != nullptr)
            _exit(2);
        unsigned uClaimed = 0;
        for (xCFreeAllocator const& oPool : g_aFreeAllocators)
            uClaimed += oPool.GetObjectSize() != 0;
        unsigned uSize = 50000;
        // Each new size claims one more pool until the table is full. The loop ends with uSize at
        // the first refused size, which the proxy below then uses.
        while (xCFreeAllocator::GetOrRequest(uSize))
            ++uSize, ++uClaimed;
        if (uClaimed != c_uFreeAllocatorsCount)
            _exit(3);
        // A size already pooled still finds its pool.
        if (!xCFreeAllocator::GetOrRequest(50000))
            _exit(4);

        xCFreeAllocatorProxy oProxy(uSize);
        xUInt32 const uAlloc = g_sTotalAlloc;
        void* const pObject = oProxy.Allocate();
        if (!oProxy.UsesBasicAllocator() || g_sTotalAlloc - uAlloc != uSize)
            _exit(5);
        std::memset(pObject, 1, uSize);
        // The object is freed through a temporary copy, so copying a proxy must also carry over
        // that it uses the basic allocator.
        xCFreeAllocatorProxy(oProxy).Deallocate(pObject);
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xFreeAllocatorDeathTest, ShutDownReleasesEveryPoolAndAStartAgainClaimsThemAnew)
{
    auto Run = [] {
        xCFreeAllocatorProxy oProxy(777);
        // The object is never given back, so shutting down has to release blocks that still have
        // objects in use.
        oProxy.Allocate();
        _xInitTermAllFreeAlloctors(true);
        if (!xCFreeAllocator::AllInitialized())
            _exit(2);
        _xInitTermAllFreeAlloctors(false);
        if (xCFreeAllocator::AllInitialized())
            _exit(3);
        for (xCFreeAllocator const& oPool : g_aFreeAllocators)
            if (oPool.GetObjectSize() || oPool.GetBlocks() || oPool.GetObjectCount() || oPool.GetFreeCount() ||
                oPool.GetBlockCount())
                _exit(4);

        // Started again in the same process: another size may claim the
        // freed pool first; the proxy finds a pool of its own size again.
        _xInitTermAllFreeAlloctors(true);
        // The proxy still points to the pool it had before the shut-down, although that pool no
        // longer has a size.
        xCFreeAllocator* const pOld = oProxy.GetPool();
        unsigned uSize = 96;
        // Sizes from 96 upwards claim pools until one of them takes the proxy's old pool. The
        // limit allows one more size than the table has pools, so the loop ends even if that never
        // happens.
        while (xCFreeAllocator::GetOrRequest(uSize) != pOld)
            if (++uSize > 96 + c_uFreeAllocatorsCount)
                _exit(5);
        void* const pAgain = oProxy.Allocate();
        // The old pool now serves another size, so the proxy must notice the mismatch and request
        // a pool again instead of using the pointer it kept.
        if (!pAgain || oProxy.GetPool() == pOld || oProxy.GetPool()->GetObjectSize() != 777)
            _exit(6);
        std::memset(pAgain, 7, 777);
        oProxy.Deallocate(pAgain);
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}
