// xCTFreeList: pooled elements laid out as links then payload, cleared from the front.
#include "Common/Kernel/Memory/xFreeList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<int> g_aDestroyed;

class xCTracked
{
public:
    xCTracked() : m_iValue(0) {}
    ~xCTracked() { g_aDestroyed.push_back(m_iValue); }
    int m_iValue;
};

} // namespace

TEST(xFreeListTest, ElementsAreLinksThenAnEmptyPayload)
{
    xCTFreeList<void*> oList;
    EXPECT_EQ(oList.m_pFirst, _xCNodeListBase::_GetEnd());
    void*& rFirst = oList.AddLast();
    EXPECT_EQ(rFirst, nullptr);
    rFirst = &oList;
    void*& rSecond = oList.AddLast();
    EXPECT_EQ(oList.GetCount(), 2u);

    auto* pElement = static_cast<xCTFreeList<void*>::xCElement*>(oList.m_pFirst);
    EXPECT_EQ(&pElement->m_tPayload, &rFirst);
    EXPECT_EQ(reinterpret_cast<char*>(&rFirst) - reinterpret_cast<char*>(pElement),
              std::ptrdiff_t(sizeof(_xCNodeListLinks)));
    EXPECT_EQ(pElement->m_pList, &oList);
    EXPECT_EQ(pElement->m_pPrev, nullptr);
    EXPECT_EQ(pElement->m_pNext, oList.m_pLast);
    EXPECT_EQ(oList.m_pLast->m_pNext, _xCNodeListBase::_GetEnd());
    EXPECT_EQ(&*++oList.begin(), &rSecond);
}

// Elements go back to the pool of their size and come out again last-in first-out,
// zeroed: a recycled element shows nothing of its last payload.
TEST(xFreeListTest, ClearDestroysFromTheFrontAndRecyclesThroughThePool)
{
    g_aDestroyed.clear();
    void* pFreedLast = nullptr;
    {
        xCTFreeList<xCTracked> oList;
        for (int i = 1; i <= 3; ++i)
            oList.AddLast().m_iValue = i;
        _xCNodeListLinks* pThird = oList.m_pLast;
        oList.Clear();
        EXPECT_EQ(g_aDestroyed, (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(oList.IsEmpty());
        EXPECT_EQ(oList.m_pFirst, _xCNodeListBase::_GetEnd());
        EXPECT_EQ(oList.m_pLast, nullptr);
        oList.AddLast().m_iValue = 4;
        EXPECT_EQ(oList.m_pFirst, pThird);
        oList.AddLast().m_iValue = 5;
        // Destroyed from the front, so the element of 5 goes back last.
        pFreedLast = oList.m_pLast;
    }
    EXPECT_EQ(g_aDestroyed, (std::vector<int>{1, 2, 3, 4, 5}));

    xCTFreeList<xCTracked> oOther;
    xCTracked& rRecycled = oOther.AddLast();
    EXPECT_EQ(oOther.m_pFirst, pFreedLast);
    EXPECT_EQ(rRecycled.m_iValue, 0);
    g_aDestroyed.clear();
}
