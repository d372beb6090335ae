// Atomic counters: wrapping, compare-and-swap and contention, for each width.
#include "Common/Kernel/Threads/xAtomic.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

template <class T>
class xAtomicTest : public testing::Test
{
};
using xAtomicTypes = testing::Types<xUInt16, xUInt32, xUInt64>;
TYPED_TEST_SUITE(xAtomicTest, xAtomicTypes);

TYPED_TEST(xAtomicTest, OperationsReturnTheNewValueAndWrap)
{
    using T = TypeParam;
    T const tMax = std::numeric_limits<T>::max();
    volatile T tValue = 0;
    EXPECT_EQ(xAtomic::Decrement(tValue), tMax);
    EXPECT_EQ(xAtomic::Increment(tValue), T(0));
    EXPECT_EQ(xAtomic::Add(tValue, T(5)), T(5));
    EXPECT_EQ(xAtomic::Add(tValue, tMax), T(4));
    EXPECT_EQ(tValue, T(4));

    EXPECT_EQ(xAtomic::CompareAndSwap(tValue, T(3), T(9)), T(4));
    EXPECT_EQ(tValue, T(4));
    EXPECT_EQ(xAtomic::CompareAndSwap(tValue, T(4), T(9)), T(4));
    EXPECT_EQ(tValue, T(9));

    xCTAtomic<T> oAtomic(tMax);
    EXPECT_EQ(++oAtomic, T(0));
    EXPECT_EQ(--oAtomic, tMax);
    EXPECT_EQ(oAtomic.Increment(), T(0));
    EXPECT_EQ(oAtomic.Decrement(), tMax);
    EXPECT_EQ(oAtomic.Add(T(2)), T(1));
    EXPECT_EQ(oAtomic.CompareAndSwap(T(0), T(7)), T(1));
    EXPECT_EQ(oAtomic.CompareAndSwap(T(1), T(7)), T(1));
    EXPECT_EQ(oAtomic.Get(), T(7));
}

TYPED_TEST(xAtomicTest, NoIncrementIsLostUnderContention)
{
    using T = TypeParam;
    xCTAtomic<T> oCounter(0);
    std::vector<std::thread> aThreads;
    for (int i = 0; i < 4; ++i)
        aThreads.emplace_back([&] {
            for (int j = 0; j < 10000; ++j)
            {
                oCounter.Increment();
                oCounter.Add(T(2));
                oCounter.Decrement();
            }
        });
    for (std::thread& oThread : aThreads)
        oThread.join();
    // 80000 in the type's width.
    EXPECT_EQ(oCounter.Get(), T(80000u));
}
