// Safe intrusive lists: linking, removal, and walks that survive removal and
// destruction of elements.
#include "Common/Kernel/Containers/xSafeNodeList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Polymorphic, as the lists' real elements are, so the sanitizer checks every downcast.
class xCItem : public xCTSafeNode<xCItem, 0>
{
public:
    explicit xCItem(int id) : m_iId(id) {}
    virtual ~xCItem() = default;
    int m_iId;
};

using xCList = xCTSafeNodeList<xCItem, 0>;

// An element with a node for each of two lists.
class xCDualItem : public xCTSafeNode<xCDualItem, 0>, public xCTSafeNode<xCDualItem, 1>
{
public:
    virtual ~xCDualItem() = default;
};

// Next gives null after the last element, which ends the loop.
std::vector<int> Walk(xCList& list)
{
    std::vector<int> aIds;
    for (xCList::xCIterator it(list); xCItem* pItem = it.Next();)
        aIds.push_back(pItem->m_iId);
    return aIds;
}

// Five heap items linked so that a walk visits 1, 2, 3, 4, 5.
struct xSFive
{
    // Counts down because each AddHead puts its item in front of those already there.
    xSFive()
    {
        for (int i = 5; i >= 1; --i)
        {
            m_apItems[i] = std::make_unique<xCItem>(i);
            m_oList.AddHead(*m_apItems[i]);
        }
    }

    // Declared before the items, so it is destroyed after them: each item leaves a list that still
    // exists.
    xCList m_oList;
    // Slot 0 stays empty, so that an item's index equals its id.
    std::unique_ptr<xCItem> m_apItems[6];
};

// The five items are a separate base, so that the table-driven walk test can build them afresh for
// each case without the fixture.
class xCSafeNodeListTest : public ::testing::Test, public xSFive
{
};

} // namespace

TEST_F(xCSafeNodeListTest, LinksAtTheHead)
{
    EXPECT_EQ(m_oList.GetCount(), 5u);
    EXPECT_FALSE(m_oList.IsEmpty());
    EXPECT_EQ(m_oList.GetHead(), m_apItems[1].get());
    EXPECT_EQ(m_oList.GetTail(), m_apItems[5].get());
    EXPECT_EQ(Walk(m_oList), (std::vector<int>{1, 2, 3, 4, 5}));

    // Takes out the head, the tail and then one from the middle, since each changes different
    // links.
    EXPECT_TRUE(m_oList.Remove(*m_apItems[1]));
    EXPECT_TRUE(m_oList.Remove(*m_apItems[5]));
    EXPECT_TRUE(m_oList.Remove(*m_apItems[3]));
    EXPECT_FALSE(m_apItems[3]->IsLinked());
    EXPECT_EQ(m_oList.GetHead(), m_apItems[2].get());
    EXPECT_EQ(m_oList.GetTail(), m_apItems[4].get());
    EXPECT_EQ(Walk(m_oList), (std::vector<int>{2, 4}));
    EXPECT_EQ(m_oList.GetCount(), 2u);

    EXPECT_TRUE(m_oList.Remove(*m_apItems[2]));
    EXPECT_TRUE(m_oList.Remove(*m_apItems[4]));
    EXPECT_TRUE(m_oList.IsEmpty());
    EXPECT_EQ(m_oList.GetHead(), nullptr);
    EXPECT_EQ(m_oList.GetTail(), nullptr);
    EXPECT_TRUE(Walk(m_oList).empty());
}

TEST_F(xCSafeNodeListTest, RemoveOfAnElementOutsideTheListChangesNothing)
{
    xCItem oLoose(9);
    EXPECT_FALSE(m_oList.Remove(oLoose));

    xCList oOther;
    xCItem oElsewhere(8);
    oOther.AddHead(oElsewhere);
    // Remove checks which list the element is in: one linked elsewhere is refused and stays where
    // it is.
    EXPECT_FALSE(m_oList.Remove(oElsewhere));
    EXPECT_TRUE(oElsewhere.IsLinked());
    EXPECT_EQ(oOther.GetCount(), 1u);

    EXPECT_TRUE(m_oList.Remove(*m_apItems[2]));
    EXPECT_FALSE(m_oList.Remove(*m_apItems[2])) << "removed twice";
    EXPECT_EQ(m_oList.GetCount(), 4u);
    EXPECT_EQ(Walk(m_oList), (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(xCSafeNodeListTest, AddHeadMovesAnElementThatIsAlreadyLinked)
{
    xCList oOther;
    // AddHead first takes the element out of the list it is in, so the count of m_oList drops
    // without a call to Remove.
    oOther.AddHead(*m_apItems[3]);
    EXPECT_EQ(m_oList.GetCount(), 4u);
    EXPECT_EQ(Walk(m_oList), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(Walk(oOther), (std::vector<int>{3}));

    // Item 5 is the tail of this same list. It moves to the front, the count stays at 4, and item
    // 4 becomes the tail.
    m_oList.AddHead(*m_apItems[5]);
    EXPECT_EQ(m_oList.GetCount(), 4u);
    EXPECT_EQ(Walk(m_oList), (std::vector<int>{5, 1, 2, 4}));
    EXPECT_EQ(m_oList.GetTail(), m_apItems[4].get());
    oOther.Remove(*m_apItems[3]);
}

TEST(xSafeNodeListWalkTest, WalkSurvivesChangesMadeByItsBody)
{
    enum class xEAction
    {
        Remove,
        Destroy,
        AddNewAtHead,
    };
    // When the walk visits m_iWhen, the body applies the action to m_iTarget. m_aVisited holds the
    // ids the complete walk should then have seen.
    struct xSCase
    {
        char const* m_pName;
        int m_iWhen;
        xEAction m_eAction;
        int m_iTarget;
        std::vector<int> m_aVisited;
    };
    // The iterator already stands at the following element while the body runs. Removing the
    // visited 3 therefore changes nothing for the walk, while removing the waiting 4 must push it
    // on to 5. A new head lies behind the iterator and is missed.
    xSCase const aCases[] = {
        {"remove the visited one", 3, xEAction::Remove, 3, {1, 2, 3, 4, 5}},
        {"remove an earlier one", 3, xEAction::Remove, 1, {1, 2, 3, 4, 5}},
        {"remove the next one", 3, xEAction::Remove, 4, {1, 2, 3, 5}},
        {"remove a later one", 2, xEAction::Remove, 5, {1, 2, 3, 4}},
        {"remove the tail from before it", 4, xEAction::Remove, 5, {1, 2, 3, 4}},
        {"destroy the visited one", 3, xEAction::Destroy, 3, {1, 2, 3, 4, 5}},
        {"destroy the next one", 1, xEAction::Destroy, 2, {1, 3, 4, 5}},
        {"destroy the tail while visiting it", 5, xEAction::Destroy, 5, {1, 2, 3, 4, 5}},
        {"new head is not visited", 2, xEAction::AddNewAtHead, 0, {1, 2, 3, 4, 5}},
    };
    for (xSCase const& oCase : aCases)
    {
        // Declared before the five, so it outlives the list it may be added to.
        xCItem oNew(0);
        xSFive oFive;
        std::vector<int> aVisited;
        for (xCList::xCIterator it(oFive.m_oList); xCItem* pItem = it.Next();)
        {
            // The id is recorded before the action, since the action may destroy the very item
            // pItem points to.
            aVisited.push_back(pItem->m_iId);
            if (pItem->m_iId != oCase.m_iWhen)
                continue;
            if (oCase.m_eAction == xEAction::Remove)
                EXPECT_TRUE(oFive.m_oList.Remove(*oFive.m_apItems[oCase.m_iTarget])) << oCase.m_pName;
            else if (oCase.m_eAction == xEAction::Destroy)
                oFive.m_apItems[oCase.m_iTarget].reset();
            else
                oFive.m_oList.AddHead(oNew);
        }
        EXPECT_EQ(aVisited, oCase.m_aVisited) << oCase.m_pName;
        // Each case starts with five items: adding gives 6, while removing or destroying gives 4.
        EXPECT_EQ(oFive.m_oList.GetCount(), oCase.m_eAction == xEAction::AddNewAtHead ? 6u : 4u)
            << oCase.m_pName;
    }
}

TEST_F(xCSafeNodeListTest, EveryIteratorAtARemovedNodeMovesOn)
{
    // Three iterators: two waiting at item 2, one at item 3; removing 2 moves
    // the first two to 3, removing 3 then moves all three to 4.
    auto pFirst = std::make_unique<xCList::xCIterator>(m_oList);
    auto pSecond = std::make_unique<xCList::xCIterator>(m_oList);
    auto pThird = std::make_unique<xCList::xCIterator>(m_oList);
    EXPECT_EQ(pFirst->Next()->m_iId, 1);
    EXPECT_EQ(pSecond->Next()->m_iId, 1);
    EXPECT_EQ(pThird->Next()->m_iId, 1);
    // One step further than the others, so this iterator waits at item 3.
    EXPECT_EQ(pThird->Next()->m_iId, 2);

    m_oList.Remove(*m_apItems[2]);
    m_oList.Remove(*m_apItems[3]);
    EXPECT_EQ(pFirst->Next()->m_iId, 4);
    EXPECT_EQ(pThird->Next()->m_iId, 4);

    // Unregistering out of order keeps the others registered.
    pSecond.reset();
    // The first and third iterators have both returned 4 and wait at 5, the tail. Removing it
    // leaves them at the end.
    m_oList.Remove(*m_apItems[5]);
    EXPECT_EQ(pFirst->Next(), nullptr);
    EXPECT_EQ(pThird->Next(), nullptr);
    pFirst.reset();
    // Destroys an item while the third iterator is still registered, after the other two have
    // gone.
    m_apItems[4].reset();
    pThird.reset();
    EXPECT_EQ(Walk(m_oList), (std::vector<int>{1}));
}

TEST(xSafeNodeListLifeTest, AnElementInTwoListsLeavesBothWhenDestroyed)
{
    xCTSafeNodeList<xCDualItem, 0> oFirst;
    xCTSafeNodeList<xCDualItem, 1> oSecond;
    auto pItem = std::make_unique<xCDualItem>();
    // Declared after the lists, so it is destroyed before them.
    xCDualItem oKept;
    oFirst.AddHead(oKept);
    oFirst.AddHead(*pItem);
    oSecond.AddHead(*pItem);
    EXPECT_EQ(oSecond.GetHead(), pItem.get());

    // Each of the two node bases unlinks itself from its own list. The other element of the first
    // list stays linked.
    pItem.reset();
    EXPECT_EQ(oFirst.GetCount(), 1u);
    EXPECT_EQ(oFirst.GetHead(), &oKept);
    EXPECT_TRUE(oSecond.IsEmpty());
    oFirst.Remove(oKept);
}

TEST(xSafeNodeListLifeTest, ADestroyedListReleasesItsElementsAndIterators)
{
    auto pItem = std::make_unique<xCItem>(1);
    auto pList = std::make_unique<xCList>();
    pList->AddHead(*pItem);
    auto pIterator = std::make_unique<xCList::xCIterator>(*pList);

    // The list goes first here, while an item is linked and an iterator waits at it. It has to
    // detach both, or they would keep pointers to a dead list.
    pList.reset();
    EXPECT_FALSE(pItem->IsLinked());
    EXPECT_EQ(pIterator->Next(), nullptr);
    // Ending an iterator whose list is gone must not try to unregister from it.
    pIterator.reset();
    pItem.reset();
}
