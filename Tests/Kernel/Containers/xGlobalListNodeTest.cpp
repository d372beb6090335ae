// The global list of a node type: header built by the first node, newest
// first, the all-ones end marker, and "built" falling back with the last node.
#include "Common/Kernel/Containers/xGlobalListNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The node part at an offset inside a polymorphic class.
struct xSFront
{
    virtual ~xSFront() = default;
    int m_iFront = 0;
};
class xCListed : public xSFront, public xCTGlobalListNode<xCListed, 0u>
{
public:
    explicit xCListed(int id) : m_iId(id) {}
    int m_iId;
};

using xCNode = xCTGlobalListNode<xCListed, 0u>;

std::vector<int> Forward()
{
    std::vector<int> v;
    if (xCNode::xSList* pList = xCNode::GetGlobalList())
        for (xCListed* p = pList->m_pFirst; p != xCNode::GetEnd(); p = p->GetNext())
            v.push_back(p->m_iId);
    return v;
}

std::vector<int> Backward()
{
    std::vector<int> v;
    if (xCNode::xSList* pList = xCNode::GetGlobalList())
        for (xCListed* p = pList->m_pLast; p; p = p->GetPrevious())
            v.push_back(p->m_iId);
    return v;
}
} // namespace

TEST(xGlobalListNodeTest, NodesJoinAtTheFrontAndLeaveFromAnywhere)
{
    ASSERT_EQ(xCNode::GetGlobalList(), nullptr);
    {
        xCListed o1(1);
        xCNode::xSList* const pList = xCNode::GetGlobalList();
        ASSERT_EQ(pList, &xCNode::_GrabList());
        EXPECT_EQ(pList->m_uCount, 1u);
        EXPECT_EQ(pList->m_pFirst, &o1);
        EXPECT_EQ(pList->m_pLast, &o1);
        EXPECT_EQ(o1.GetNext(), xCNode::GetEnd());
        EXPECT_EQ(o1.GetPrevious(), nullptr);
        EXPECT_EQ(o1.GetList(), pList);
        {
            xCListed o2(2);
            xCListed o3(3);
            EXPECT_EQ(Forward(), (std::vector<int>{3, 2, 1}));
            EXPECT_EQ(Backward(), (std::vector<int>{1, 2, 3}));
            o2._Unregister();
            EXPECT_EQ(o2.GetNext(), nullptr);
            EXPECT_EQ(o2.GetPrevious(), nullptr);
            EXPECT_EQ(o2.GetList(), nullptr);
            EXPECT_EQ(pList->m_uCount, 2u);
            EXPECT_EQ(Forward(), (std::vector<int>{3, 1}));
            o2._Unregister(); // not in the list: nothing happens
            EXPECT_EQ(pList->m_uCount, 2u);
            o2._Register();
            EXPECT_EQ(Forward(), (std::vector<int>{2, 3, 1}));
            o1._Unregister();
            EXPECT_EQ(Backward(), (std::vector<int>{3, 2}));
            o1._Register();
        }
        EXPECT_EQ(Forward(), (std::vector<int>{1}));
    }
    // The last node took "built" with it; the header reads as empty.
    EXPECT_EQ(xCNode::GetGlobalList(), nullptr);
    EXPECT_EQ(xCNode::_GrabList().m_uCount, 0u);
    EXPECT_EQ(xCNode::_GrabList().m_pFirst, xCNode::GetEnd());
    EXPECT_EQ(xCNode::_GrabList().m_pLast, nullptr);

    xCListed oAgain(4);
    EXPECT_EQ(Forward(), (std::vector<int>{4}));
}

TEST(xGlobalListNodeTest, ACopyIsANodeOfItsOwn)
{
    xCListed o1(1);
    xCListed o2(o1);
    o2.m_iId = 2;
    EXPECT_EQ(Forward(), (std::vector<int>{2, 1}));
    o2 = o1;
    EXPECT_EQ(xCNode::GetGlobalList()->m_uCount, 2u);
}
