// Tiny-node list and red-black tree bases: list surgery, and the tree's
// invariants through ordered and random inserts and removals.
#include "Common/Kernel/Containers/xTinyNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

// A null link ends this list, unlike the marker of a node that is in no list.
std::vector<xCTinyNodeBase*> Nodes(xCTinyNodeListBase const& list)
{
    std::vector<xCTinyNodeBase*> apNodes;
    for (xCTinyNodeBase* p = list.GetFirst(); p; p = p->m_pNext)
        apNodes.push_back(p);
    return apNodes;
}

// The default key lets a vector create many nodes at once and set their keys later.
class xCKeyNode : public xCTinyNodeRbTreeNodeBase
{
public:
    explicit xCKeyNode(int key = 0) : m_iKey(key) {}
    int m_iKey;
};

using xCNode = xCTinyNodeRbTreeNodeBase;

// The downcast holds for real nodes only. The tree's nil node is no xCKeyNode, so callers test for
// the end first.
int KeyOf(xCNode const* node) { return static_cast<xCKeyNode const*>(node)->m_iKey; }

// A search tree of keys over the base: equal keys go to the right.
class xCKeyTree : public xCTinyNodeRbTreeBase
{
public:
    // Walks down from the root until it meets a nil child, remembering the last real node and the
    // side taken. In an empty tree the parent stays null. The strict < sends an equal key to the
    // right, behind its peers.
    void Insert(xCKeyNode& node)
    {
        xCNode* pParent = GetRoot();
        bool bLeft = false;
        for (xCNode* p = pParent; p && !p->m_bNil; p = bLeft ? p->m_pLeft : p->m_pRight)
        {
            pParent = p;
            bLeft = node.m_iKey < KeyOf(p);
        }
        // The base class links the node at that place and restores the balance.
        _Insert(node, _xCInsertionBase(pParent, bLeft));
    }

    std::vector<int> InOrder() const
    {
        std::vector<int> aKeys;
        // An empty tree has a null leftmost node, which differs from the end marker, so the loop
        // needs this test in front of it.
        if (xCNode* p = GetLeftmost())
            for (; p != _GetEnd(); p = _GetNext(*p))
                aKeys.push_back(KeyOf(p));
        return aKeys;
    }

    // Black root, no red node with a red child, one black height on every
    // path, consistent parent links, and the header's leftmost and rightmost.
    void ExpectBalanced() const
    {
        xCNode* pRoot = GetRoot();
        if (!pRoot)
        {
            EXPECT_TRUE(IsEmpty());
            EXPECT_EQ(GetLeftmost(), nullptr);
            EXPECT_EQ(GetRightmost(), nullptr);
            return;
        }
        EXPECT_EQ(pRoot->m_uColor, xCNode::c_uBlack);
        // The root's parent is not null but the header, which is marked as nil.
        EXPECT_TRUE(pRoot->m_pParent->m_bNil);
        // The result is not needed: the checks happen inside, on each node of the tree.
        BlackHeight(pRoot);
        // The extremes are found again by walking down from the root and then compared with the
        // ones the header remembers.
        xCNode* pLeftmost = pRoot;
        while (!pLeftmost->m_pLeft->m_bNil)
            pLeftmost = pLeftmost->m_pLeft;
        xCNode* pRightmost = pRoot;
        while (!pRightmost->m_pRight->m_bNil)
            pRightmost = pRightmost->m_pRight;
        EXPECT_EQ(GetLeftmost(), pLeftmost);
        EXPECT_EQ(GetRightmost(), pRightmost);
    }

private:
    // Counts the black nodes on the way down, with nil as 1, and expects both sides to agree. A
    // black node with two red leaves gets 1 from each leaf and returns 2. It uses EXPECT
    // throughout, as ASSERT cannot be used in a function that returns a value.
    static int BlackHeight(xCNode const* node)
    {
        if (node->m_bNil)
            return 1;
        if (node->m_uColor == xCNode::c_uRed)
        {
            EXPECT_TRUE(node->m_pLeft->m_bNil || node->m_pLeft->m_uColor == xCNode::c_uBlack);
            EXPECT_TRUE(node->m_pRight->m_bNil || node->m_pRight->m_uColor == xCNode::c_uBlack);
        }
        for (xCNode const* pChild : {node->m_pLeft, node->m_pRight})
        {
            if (!pChild->m_bNil)
            {
                EXPECT_EQ(pChild->m_pParent, node);
            }
        }
        int const iLeft = BlackHeight(node->m_pLeft);
        int const iRight = BlackHeight(node->m_pRight);
        EXPECT_EQ(iLeft, iRight);
        // A red node passes the height on unchanged.
        return iLeft + (node->m_uColor == xCNode::c_uBlack ? 1 : 0);
    }
};

} // namespace

TEST(xTinyNodeListTest, AddRemoveAndRemoveLast)
{
    xCTinyNodeListBase oList;
    xCTinyNodeBase a, b, c;
    EXPECT_FALSE(a.IsInList());
    // A node outside any list carries a marker of its own, because null already means "last in the
    // list".
    EXPECT_EQ(a.m_pNext, xCTinyNodeBase::_GetNotInList());

    // A list of one: removing the node must empty the list and put the marker back.
    oList.AddFirst(a);
    oList.Remove(a);
    EXPECT_TRUE(oList.IsEmpty());
    EXPECT_FALSE(a.IsInList());

    oList.AddFirst(c);
    oList.AddFirst(b);
    oList.AddFirst(a);
    EXPECT_EQ(Nodes(oList), (std::vector<xCTinyNodeBase*>{&a, &b, &c}));
    EXPECT_EQ(c.m_pNext, nullptr);
    oList.Remove(b);
    EXPECT_EQ(Nodes(oList), (std::vector<xCTinyNodeBase*>{&a, &c}));
    EXPECT_FALSE(b.IsInList());
    // RemoveLast has to find the node before the last and end the list there; with a single node
    // left it has to clear the head instead.
    EXPECT_EQ(oList.RemoveLast(), &c);
    EXPECT_FALSE(c.IsInList());
    EXPECT_EQ(a.m_pNext, nullptr);
    EXPECT_EQ(oList.RemoveLast(), &a);
    EXPECT_TRUE(oList.IsEmpty());
}

TEST(xTinyNodeListTest, TransfersKeepTheOrder)
{
    xCTinyNodeBase a, b, x, y;
    xCTinyNodeListBase oSource, oTarget, oEmpty;
    // AddFirst builds the lists from the back, so the source reads a, b and the target x, y.
    auto Fill = [&]() {
        oSource.AddFirst(b);
        oSource.AddFirst(a);
        oTarget.AddFirst(y);
        oTarget.AddFirst(x);
    };
    Fill();
    oSource.TransferToFirst(oTarget);
    EXPECT_TRUE(oSource.IsEmpty());
    EXPECT_EQ(Nodes(oTarget), (std::vector<xCTinyNodeBase*>{&a, &b, &x, &y}));

    // Clearing the head empties the list without touching its nodes. Fill then links all four
    // again.
    oTarget.m_pFirst = nullptr;
    Fill();
    oSource.TransferToLast(oTarget);
    EXPECT_TRUE(oSource.IsEmpty());
    EXPECT_EQ(Nodes(oTarget), (std::vector<xCTinyNodeBase*>{&x, &y, &a, &b}));

    // The receiving list may be empty as well, and then it simply takes over the whole chain.
    oTarget.TransferToLast(oEmpty);
    EXPECT_EQ(Nodes(oEmpty), (std::vector<xCTinyNodeBase*>{&x, &y, &a, &b}));
    // The source is empty by now, so the target must keep its four nodes.
    oTarget.TransferToFirst(oEmpty);
    EXPECT_EQ(Nodes(oEmpty).size(), 4u);
}

TEST(xTinyNodeListTest, SortMlcOrdersByAddress)
{
    // Sized once, so the addresses that the sort goes by do not change.
    std::vector<xCTinyNodeBase> aNodes(9);
    std::vector<xCTinyNodeBase*> apShuffled;
    for (xCTinyNodeBase& rNode : aNodes)
        apShuffled.push_back(&rNode);
    std::shuffle(apShuffled.begin(), apShuffled.end(), std::mt19937(5));
    xCTinyNodeListBase oList;
    for (xCTinyNodeBase* p : apShuffled)
        oList.AddFirst(*p);

    std::vector<xCTinyNodeBase*> apAscending(apShuffled);
    // std::less orders any two pointers, which the built-in < does not promise.
    std::sort(apAscending.begin(), apAscending.end(), std::less<>());
    oList.SortMlc(false);
    EXPECT_EQ(Nodes(oList), apAscending);
    // The flag reverses the order, and the input this time is a list already sorted the other way.
    oList.SortMlc(true);
    EXPECT_EQ(Nodes(oList), std::vector<xCTinyNodeBase*>(apAscending.rbegin(), apAscending.rend()));
}

TEST(xTinyNodeRbTreeTest, AscendingRightInsertsStayBalanced)
{
    xCKeyTree oTree;
    oTree.ExpectBalanced();
    std::vector<xCKeyNode> aNodes;
    for (int i = 1; i <= 7; ++i)
        aNodes.emplace_back(i);
    // Linking waits until all nodes are in the vector, as growing it would move nodes that the
    // tree points to.
    for (xCKeyNode& rNode : aNodes)
    {
        // Null for the empty tree, which _Insert accepts as "becomes the root". Each later key
        // goes to the right of the largest, which without rebalancing would make a chain of seven.
        xCNode* pRightmost = oTree.GetRightmost();
        oTree._Insert(rNode, _xCInsertionBase(pRightmost, false));
        oTree.ExpectBalanced();
    }
    EXPECT_EQ(oTree.GetLeftmost(), &aNodes[0]);
    EXPECT_EQ(oTree.GetRightmost(), &aNodes[6]);
    EXPECT_EQ(oTree.GetRoot()->_CountNodes(), 7u);

    xCNode* pRoot = oTree.GetRoot();
    // Which key ends up at the root depends on the rebalancing, so it is read here instead of
    // being written into the test.
    int const iRootKey = KeyOf(pRoot);
    oTree._Remove(*pRoot);
    // A removed node comes back with its three links cleared.
    EXPECT_EQ(pRoot->m_pLeft, nullptr);
    EXPECT_EQ(pRoot->m_pRight, nullptr);
    EXPECT_EQ(pRoot->m_pParent, nullptr);
    oTree.ExpectBalanced();
    std::vector<int> aExpected{1, 2, 3, 4, 5, 6, 7};
    aExpected.erase(std::find(aExpected.begin(), aExpected.end(), iRootKey));
    EXPECT_EQ(oTree.InOrder(), aExpected);
}

TEST(xTinyNodeRbTreeTest, WalksEndPastTheExtremes)
{
    xCKeyTree oTree;
    // Key 2 becomes the root, with 1 on its left and 3 on its right.
    xCKeyNode aNodes[] = {xCKeyNode(2), xCKeyNode(1), xCKeyNode(3)};
    for (xCKeyNode& rNode : aNodes)
        oTree.Insert(rNode);
    xCNode* pFirst = oTree.GetLeftmost();
    xCNode* pLast = oTree.GetRightmost();
    // The two ends differ: stepping back from the first node gives null, while stepping on from
    // the last gives the all-ones end marker.
    EXPECT_EQ(oTree._GetPrev(*pFirst), nullptr);
    EXPECT_EQ(oTree._GetNext(*pLast), xCTinyNodeRbTreeBase::_GetEnd());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(xCTinyNodeRbTreeBase::_GetEnd()), ~std::uintptr_t(0));
    EXPECT_EQ(oTree._GetNext(*pFirst), &aNodes[0]);
    EXPECT_EQ(oTree._GetPrev(*pLast), &aNodes[0]);
    // The node-level walks make no end tests: past the ends lies the header.
    EXPECT_TRUE(pLast->_GetNext()->m_bNil);
    EXPECT_TRUE(pFirst->_GetPrev()->m_bNil);
    EXPECT_EQ(aNodes[0]._GetNext(), &aNodes[2]);

    // Rotating the root hands the root over.
    oTree._RotateLeft(aNodes[0]);
    EXPECT_EQ(oTree.GetRoot(), &aNodes[2]);
    // Now 3 is the root, with 2 below it on the left and 1 below that. A rotation changes the
    // shape but not the order.
    EXPECT_EQ(oTree.InOrder(), (std::vector<int>{1, 2, 3}));
    // The opposite rotation at the new root restores the first shape, and the balance is checked
    // again only then.
    oTree._RotateRight(aNodes[2]);
    EXPECT_EQ(oTree.GetRoot(), &aNodes[0]);
    oTree.ExpectBalanced();
}

TEST(xTinyNodeRbTreeTest, RandomInsertsAndRemovalsKeepTheInvariants)
{
    std::mt19937 oRandom(11);
    // The tree links the nodes by address, so this vector must not grow later. apIn and apOut hold
    // pointers to the nodes inside and outside the tree.
    std::vector<xCKeyNode> aNodes(300);
    std::vector<xCKeyNode*> apIn;
    std::vector<xCKeyNode*> apOut;
    for (xCKeyNode& rNode : aNodes)
    {
        // 300 nodes share 100 possible keys, so duplicates are certain.
        rNode.m_iKey = int(oRandom() % 100);
        apOut.push_back(&rNode);
    }
    xCKeyTree oTree;
    for (int iStep = 0; iStep < 3000; ++iStep)
    {
        // Inserts when the tree is empty and removes when no node is left outside. Otherwise
        // chance decides: 65 in 100 for an insert in the first half, so the tree grows, and 35 in
        // the second, so it shrinks.
        bool const bInsert = !apOut.empty() && (apIn.empty() || oRandom() % 100 < (iStep < 1500 ? 65u : 35u));
        std::vector<xCKeyNode*>& rFrom = bInsert ? apOut : apIn;
        // The chosen vector cannot be empty: when apOut is, all the nodes are in apIn.
        std::size_t const uPick = oRandom() % rFrom.size();
        xCKeyNode* pNode = rFrom[uPick];
        rFrom.erase(rFrom.begin() + std::ptrdiff_t(uPick));
        if (bInsert)
        {
            oTree.Insert(*pNode);
            apIn.push_back(pNode);
        }
        else
        {
            oTree._Remove(*pNode);
            ASSERT_EQ(pNode->m_pParent, nullptr);
            apOut.push_back(pNode);
        }
        oTree.ExpectBalanced();
        std::vector<int> aKeys;
        // The keys of the nodes inside, sorted, are what an in-order walk must give, duplicates
        // included.
        for (xCKeyNode* p : apIn)
            aKeys.push_back(p->m_iKey);
        std::sort(aKeys.begin(), aKeys.end());
        ASSERT_EQ(oTree.InOrder(), aKeys) << "step " << iStep;
        ASSERT_EQ(oTree.GetRoot() ? oTree.GetRoot()->_CountNodes() : 0u, apIn.size());
        // The checks in ExpectBalanced do not stop the test by themselves. Leaving here avoids
        // repeating one failure for thousands of steps.
        if (::testing::Test::HasFailure())
            break;
    }
    // Makes sure that the final emptying has something to remove.
    ASSERT_GT(apIn.size(), 0u);
    for (xCKeyNode* p : apIn)
        oTree._Remove(*p);
    oTree.ExpectBalanced();
    EXPECT_TRUE(oTree.IsEmpty());
}
