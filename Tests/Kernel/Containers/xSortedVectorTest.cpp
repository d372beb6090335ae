// xCTSortedVector: binary-search insertion that keeps equal keys in insertion order.
#include "Common/Kernel/Containers/xSortedVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace
{

using xSPair = xSTIndexVectorPair<unsigned, int>;
using xCPairVector = xCTSortedVector<xSPair, xCBasicAllocator, 0u, false, &xSPair::IsLess>;

std::vector<std::pair<unsigned, int>> Contents(xCPairVector const& vector)
{
    std::vector<std::pair<unsigned, int>> aContents;
    for (xSPair const& rPair : vector)
        aContents.emplace_back(rPair.m_tKey, rPair.m_tValue);
    return aContents;
}

} // namespace

TEST(xSortedVectorTest, EqualKeysKeepTheirInsertionOrder)
{
    xCPairVector v;
    // Serves as the value, so that it shows the order in which equal keys arrived.
    int iOrder = 0;
    for (unsigned uKey : {5u, 3u, 5u, 1u})
        v._InsertCopy(xSPair(uKey, iOrder++));
    // The two fives arrived as number 0 and number 2, and they stay in that order.
    EXPECT_EQ(Contents(v), (std::vector<std::pair<unsigned, int>>{{1, 3}, {3, 1}, {5, 0}, {5, 2}}));

    // Many duplicates, against a stable sort of the same sequence.
    std::mt19937 oRandom(7);
    // Starts from the four pairs already stored, in their sorted order, which keeps equal keys in
    // arrival order for the stable sort.
    std::vector<std::pair<unsigned, int>> aExpected(Contents(v));
    for (int i = 0; i < 500; ++i)
    {
        unsigned const uKey = oRandom() % 20;
        v._InsertCopy(xSPair(uKey, iOrder));
        aExpected.emplace_back(uKey, iOrder++);
    }
    std::stable_sort(aExpected.begin(), aExpected.end(),
                     [](auto const& a, auto const& b) { return a.first < b.first; });
    EXPECT_EQ(Contents(v), aExpected);
    // 4 + 500 = 504 elements sit in storage for 512.
    EXPECT_EQ(v.GetCapacity(), 512u);
}

TEST(xSortedVectorTest, FindSortedGivesTheFirstEquivalentElement)
{
    xCPairVector v;
    // uMax is the answer for "not found", and an empty vector gives it too.
    EXPECT_EQ(v.FindSorted(xSPair(1, 0)), xCt::uMax);
    int iOrder = 0;
    for (unsigned uKey : {4u, 2u, 4u, 8u, 4u})
        v._InsertCopy(xSPair(uKey, iOrder++));
    // The order looks at the key alone, so the value -1 plays no part. The sorted keys are 2, 4,
    // 4, 4, 8, and the first 4 is at index 1.
    unsigned const uIndex = v.FindSorted(xSPair(4, -1));
    ASSERT_EQ(uIndex, 1u);
    EXPECT_EQ(v[uIndex].m_tValue, 0);
    EXPECT_EQ(v.FindSorted(xSPair(8, -1)), 4u);
    // Key 3 falls between stored keys and 9 beyond the last, the two ways a search can miss.
    EXPECT_EQ(v.FindSorted(xSPair(3, -1)), xCt::uMax);
    EXPECT_EQ(v.FindSorted(xSPair(9, -1)), xCt::uMax);
}

TEST(xSortedVectorTest, DefaultOrderIsTheElementsLessThan)
{
    // With no comparison function given, the elements' own < decides the order.
    xCTSortedVector<int> v;
    for (int i : {3, -1, 2, -1, 0})
        v._InsertCopy(i);
    std::vector<int> aValues(v.begin(), v.end());
    EXPECT_EQ(aValues, (std::vector<int>{-1, -1, 0, 2, 3}));
}
