// xCTNodeList: intrusive links, the header's end markers and the stable sort.
#include "Common/Kernel/Containers/xNodeList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The marker that stands in raw links where the list ends. It is not null, because a null link
// means that the node is in no list.
_xCNodeListLinks* const c_pEnd = _xCNodeListBase::_GetEnd();

// An object that sits in two lists at once, through two nodes.
class xCItem : public xCTNodeListNode<xCItem, 0u>, public xCTNodeListNode<xCItem, 1u>
{
public:
    // The tag tells items of equal value apart, which the sort test needs to see their order.
    explicit xCItem(int value, int tag = 0) : m_iValue(value), m_iTag(tag) {}
    int m_iValue;
    int m_iTag;
};

using xCList = xCTNodeList<xCItem, 0u>;
using xCNode0 = xCTNodeListNode<xCItem, 0u>;
using xCNode1 = xCTNodeListNode<xCItem, 1u>;

// Picks the links of node 0. The item has two node bases with members of the same names, so naming
// a link on the item directly would be ambiguous.
_xCNodeListLinks& Links(xCItem& item) { return static_cast<xCNode0&>(item); }

// Templated on the node number, so the same helper reads either list of an item.
template <unsigned n>
std::vector<int> Values(xCTNodeList<xCItem, n> const& list)
{
    std::vector<int> aValues;
    for (xCItem const& rItem : list)
        aValues.push_back(rItem.m_iValue);
    return aValues;
}

// The sort hands its own argument on as the last parameter, which lets the test count the calls.
bool IsLessByValue(xCItem const& a, xCItem const& b, int* comparisons)
{
    ++*comparisons;
    return a.m_iValue < b.m_iValue;
}

} // namespace

TEST(xNodeListTest, LinksAndEndMarkers)
{
    xCList oList;
    EXPECT_EQ(oList.GetCount(), 0u);
    // An empty list is not symmetric: its first link is the end marker, while its last is null.
    EXPECT_EQ(oList.m_pFirst, c_pEnd);
    EXPECT_EQ(oList.m_pLast, nullptr);
    EXPECT_EQ(oList.begin(), oList.end());

    xCItem a(1), b(2), c(3);
    oList.AddLast(b);
    oList.AddFirst(a);
    oList.AddLast(c);
    EXPECT_EQ(Values(oList), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(oList.GetCount(), 3u);
    EXPECT_EQ(Links(a).m_pPrev, nullptr);
    EXPECT_EQ(Links(a).m_pNext, &Links(b));
    EXPECT_EQ(Links(c).m_pNext, c_pEnd);
    EXPECT_EQ(Links(b).m_pList, &oList);
    EXPECT_EQ(oList.GetFirst(), &a);
    EXPECT_EQ(oList.GetLast(), &c);
    EXPECT_EQ(a.xCNode0::GetNext(), &b);
    // GetNext turns the end marker into null, so callers do not meet the raw value checked above.
    EXPECT_EQ(c.xCNode0::GetNext(), nullptr);
    EXPECT_EQ(a.xCNode0::GetPrev(), nullptr);

    // The front leaves: the second becomes first, and the leaver is cleared.
    oList.Remove(a);
    EXPECT_EQ(oList.m_pFirst, &Links(b));
    EXPECT_EQ(Links(b).m_pPrev, nullptr);
    EXPECT_EQ(Links(a).m_pNext, nullptr);
    EXPECT_EQ(Links(a).m_pPrev, nullptr);
    EXPECT_EQ(Links(a).m_pList, nullptr);
    EXPECT_FALSE(a.xCNode0::IsInList());

    // With the last node gone, its predecessor has to take over both the end marker and the
    // header's last link.
    oList.Remove(c);
    EXPECT_EQ(Links(b).m_pNext, c_pEnd);
    EXPECT_EQ(oList.m_pLast, &Links(b));
    oList.Remove(b);
    EXPECT_EQ(oList.m_pFirst, c_pEnd);
    EXPECT_EQ(oList.m_pLast, nullptr);
    EXPECT_EQ(oList.GetCount(), 0u);
    EXPECT_EQ(oList.GetFirst(), nullptr);
}

TEST(xNodeListTest, InsertBeforeAndRemoveFromTheMiddle)
{
    xCList oList;
    xCItem a(1), b(2), c(3), d(4);
    oList.AddLast(a);
    oList.AddLast(d);
    // The list goes from 1, 4 to 1, 3, 4 and then to 1, 2, 3, 4.
    oList.InsertBefore(c, d);
    oList.InsertBefore(b, c);
    EXPECT_EQ(Values(oList), (std::vector<int>{1, 2, 3, 4}));
    oList.Remove(c);
    EXPECT_EQ(Values(oList), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Links(d).m_pPrev, &Links(b));
    // Inserting before the first element has to move the header's first link. It also shows that a
    // removed node can be linked again straight away.
    oList.InsertBefore(c, a);
    EXPECT_EQ(oList.GetFirst(), &c);
    EXPECT_EQ(Values(oList), (std::vector<int>{3, 1, 2, 4}));
}

TEST(xNodeListTest, AnObjectSitsInTwoListsThroughItsTwoNodes)
{
    xCTNodeList<xCItem, 0u> oFirst;
    xCTNodeList<xCItem, 1u> oSecond;
    xCItem a(1), b(2);
    oFirst.AddLast(a);
    oFirst.AddLast(b);
    oSecond.AddLast(b);
    // The second list takes the items in the opposite order, so links mixed up between the two
    // nodes would show.
    oSecond.AddLast(a);
    EXPECT_EQ(Values(oFirst), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(oSecond), (std::vector<int>{2, 1}));
    oFirst.Remove(a);
    EXPECT_EQ(Values(oSecond), (std::vector<int>{2, 1}));

    // A copy joins neither list.
    xCItem oCopy(b);
    EXPECT_FALSE(oCopy.xCNode0::IsInList());
    EXPECT_FALSE(oCopy.xCNode1::IsInList());
}

TEST(xNodeListTest, SortT2IsAStableInsertionSort)
{
    xCList oList;
    int iComparisons = 0;
    // Zero elements, and then one, leave nothing to compare, so the counter stays at 0.
    oList.SortT2<&IsLessByValue>(&iComparisons);
    xCItem oOnly(1);
    oList.AddLast(oOnly);
    oList.SortT2<&IsLessByValue>(&iComparisons);
    EXPECT_EQ(iComparisons, 0);
    oList.Remove(oOnly);

    std::vector<xCItem> aItems;
    int const aValues[] = {5, 3, 5, 1, 3, 9, 0, 5};
    for (int i = 0; i < 8; ++i)
        aItems.emplace_back(aValues[i], i);
    // Linked in a loop of its own, because a growing vector moves its items, and links to their
    // old addresses would dangle.
    for (xCItem& rItem : aItems)
        oList.AddLast(rItem);
    oList.SortT2<&IsLessByValue>(&iComparisons);
    EXPECT_GT(iComparisons, 0);

    std::vector<std::pair<int, int>> aSorted;
    for (xCItem const& rItem : oList)
        aSorted.emplace_back(rItem.m_iValue, rItem.m_iTag);
    // Equal values keep their tags in rising order: 1, 4 for the threes and 0, 2, 7 for the fives.
    EXPECT_EQ(aSorted, (std::vector<std::pair<int, int>>{{0, 6}, {1, 3}, {3, 1}, {3, 4}, {5, 0}, {5, 2}, {5, 7}, {9, 5}}));
    EXPECT_EQ(oList.GetCount(), 8u);
    EXPECT_EQ(oList.GetFirst(), &aItems[6]);
    EXPECT_EQ(oList.GetLast(), &aItems[5]);
    // The sort also has to leave correct ends behind: null before the new first node and the
    // marker after the new last.
    EXPECT_EQ(Links(aItems[6]).m_pPrev, nullptr);
    EXPECT_EQ(Links(aItems[5]).m_pNext, c_pEnd);
}
