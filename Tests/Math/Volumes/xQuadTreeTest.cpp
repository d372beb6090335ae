// The quad-trees: the quarter rule, splitting and merging with their
// thresholds and depth limit, re-filing, traversals (filters, inactive
// agents, callbacks that destroy agents), the vertical extents of the 3-D
// tree, the huge-page blocks of big trees and debug drawing. Most behaviour
// is checked on both trees.
#include "Common/Kernel/Memory/xHugePageHeap.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xQuadTree.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Math/Values/xMathTestUtils.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
// The root spans 0 to 16 in X and Z: its centre is (8, 8).
template <class TTree>
class xQuadTreeTest : public ::testing::Test
{
public:
    using xCAgent = typename TTree::xCAgent;
    using xCCell = typename TTree::xCCell;
    using xCTraverser = typename TTree::xCTraverser;
    static constexpr bool c_b3d = std::is_same_v<TTree, xCQuadTree3>;

    struct xSVisit
    {
        xQuadTreeTest* m_pTest;
        std::vector<xIPartitioningAgent*> m_apReported;
        // Called for each reported agent; may change the tree.
        void (*m_pfOnReport)(xQuadTreeTest&, xIPartitioningAgent&) = nullptr;
        unsigned m_uTraversalsSeen = 0;
    };

    void SetUp() override
    {
        m_oTree.SetRootBounding(xCBox2(0.0f, 0.0f, 16.0f, 16.0f));
        m_pTraverser = static_cast<xCTraverser*>(m_oTree.CreateTraverser());
    }
    void TearDown() override
    {
        for (xCAgent* pAgent : m_apAgents)
            m_oTree.DestroyAgent(*pAgent);
        m_oTree.DestroyTraverser(*m_pTraverser);
    }

    // A placed agent over the rectangle (x0, z0)-(x1, z1), y from y0 to y1.
    xCAgent& Add(xFloat x0, xFloat z0, xFloat x1, xFloat z1, bool active = true, xUInt32 type = 0, xFloat y0 = 0.0f,
                 xFloat y1 = 1.0f)
    {
        xCAgent& oAgent = *static_cast<xCAgent*>(m_oTree.CreateAgent(type, nullptr));
        m_apAgents.push_back(&oAgent);
        if (active)
            oAgent.Activate();
        oAgent.UpdateBoundingAlignedBox(xCBox3(xCVec3(x0, y0, z0), xCVec3(x1, y1, z1)));
        return oAgent;
    }
    void Destroy(xIPartitioningAgent& agent)
    {
        m_apAgents.erase(std::find(m_apAgents.begin(), m_apAgents.end(), &agent));
        m_oTree.DestroyAgent(agent);
    }
    // n small agents wholly inside quarter 0 of the root.
    void AddFillers(unsigned n)
    {
        for (unsigned i = 0; i < n; ++i)
            Add(1.0f, 1.0f, 2.0f, 2.0f);
    }

    static void _Collect(xIPartitioningTraverser& traverser, xIPartitioningAgent& agent)
    {
        xSVisit& oVisit = *static_cast<xSVisit*>(traverser.GetUserData());
        oVisit.m_apReported.push_back(&agent);
        oVisit.m_uTraversalsSeen = oVisit.m_pTest->m_oTree.GetTraversalsInProgress();
        if (oVisit.m_pfOnReport)
            oVisit.m_pfOnReport(*oVisit.m_pTest, agent);
    }
    std::vector<xIPartitioningAgent*> Query(xCAgent const& agent,
                                            void (*onReport)(xQuadTreeTest&, xIPartitioningAgent&) = nullptr)
    {
        xSVisit oVisit{this, {}, onReport};
        m_pTraverser->TraverseAgentNearbies(&_Collect, agent, &oVisit);
        m_uLastTraversalsSeen = oVisit.m_uTraversalsSeen;
        return oVisit.m_apReported;
    }
    // What a query from agent must report, by a scan of agents: the other
    // active ones whose boxes meet its own (borders touching count), sorted.
    static std::vector<xIPartitioningAgent*> ScanOverlaps(xCAgent const& agent, std::vector<xCAgent*> const& agents)
    {
        std::vector<xIPartitioningAgent*> aFound;
        auto const& a = agent.GetBox();
        for (xCAgent* pOther : agents)
        {
            auto const& b = pOther->GetBox();
            bool bOverlap;
            if constexpr (c_b3d)
                bOverlap = a.m_v3Max.m_fX >= b.m_v3Min.m_fX && b.m_v3Max.m_fX >= a.m_v3Min.m_fX &&
                           a.m_v3Max.m_fY >= b.m_v3Min.m_fY && b.m_v3Max.m_fY >= a.m_v3Min.m_fY &&
                           a.m_v3Max.m_fZ >= b.m_v3Min.m_fZ && b.m_v3Max.m_fZ >= a.m_v3Min.m_fZ;
            else
                bOverlap = a.m_v2Max.m_fX >= b.m_v2Min.m_fX && b.m_v2Max.m_fX >= a.m_v2Min.m_fX &&
                           a.m_v2Max.m_fY >= b.m_v2Min.m_fY && b.m_v2Max.m_fY >= a.m_v2Min.m_fY;
            if (pOther != &agent && pOther->IsActive() && bOverlap)
                aFound.push_back(pOther);
        }
        std::sort(aFound.begin(), aFound.end());
        return aFound;
    }
    static unsigned Depth(xCCell const* pCell)
    {
        unsigned uDepth = 0;
        for (; pCell->GetParent(); pCell = pCell->GetParent())
            ++uDepth;
        return uDepth;
    }

    TTree m_oTree{4};
    xCTraverser* m_pTraverser = nullptr;
    std::vector<xCAgent*> m_apAgents;
    unsigned m_uLastTraversalsSeen = 0;
};

using xQuadTreeTypes = ::testing::Types<xCQuadTree2, xCQuadTree3>;
TYPED_TEST_SUITE(xQuadTreeTest, xQuadTreeTypes);
} // namespace

TEST(xQuadTreeQuarterTest, TheQuarterThatWhollyHoldsABox)
{
    xCVec2 const vSplit(8.0f, 8.0f);
    struct
    {
        xCBox2 m_oBox;
        xSQuadTreeQuarter::EType m_eQuarter;
    } const aCases[] = {
        {xCBox2(1.0f, 1.0f, 2.0f, 2.0f), xSQuadTreeQuarter::eLowXLowZ},
        {xCBox2(1.0f, 9.0f, 2.0f, 10.0f), xSQuadTreeQuarter::eLowXHighZ},
        {xCBox2(9.0f, 1.0f, 10.0f, 2.0f), xSQuadTreeQuarter::eHighXLowZ},
        {xCBox2(9.0f, 9.0f, 10.0f, 10.0f), xSQuadTreeQuarter::eHighXHighZ},
        // A minimum on the split line is high; a maximum on it straddles.
        {xCBox2(8.0f, 8.0f, 9.0f, 9.0f), xSQuadTreeQuarter::eHighXHighZ},
        {xCBox2(7.0f, 1.0f, 8.0f, 2.0f), xSQuadTreeQuarter::eNone},
        {xCBox2(1.0f, 7.0f, 2.0f, 8.0f), xSQuadTreeQuarter::eNone},
        {xCBox2(7.0f, 7.0f, 9.0f, 9.0f), xSQuadTreeQuarter::eNone},
    };
    for (auto const& c : aCases)
    {
        EXPECT_EQ(xGetQuadQuater(c.m_oBox, vSplit), c.m_eQuarter);
        xCBox3 const oBox3(xCVec3(c.m_oBox.m_v2Min.m_fX, -50.0f, c.m_oBox.m_v2Min.m_fY),
                           xCVec3(c.m_oBox.m_v2Max.m_fX, 50.0f, c.m_oBox.m_v2Max.m_fY));
        EXPECT_EQ(xGetQuadQuater(oBox3, vSplit), c.m_eQuarter);
    }
}

TYPED_TEST(xQuadTreeTest, ALeafSplitsAtNineAgentsAndStraddlersStay)
{
    this->AddFillers(7);
    auto& oStraddler = this->Add(7.0f, 7.0f, 9.0f, 9.0f);
    this->m_oTree.Update();
    EXPECT_FALSE(this->m_oTree.GetRoot().HasSubCells());

    auto& oHigh = this->Add(8.0f, 1.0f, 9.0f, 2.0f);
    this->m_oTree.Update();
    auto& oRoot = this->m_oTree.GrabRoot();
    ASSERT_TRUE(oRoot.HasSubCells());
    EXPECT_EQ(oRoot.GetTotalAgentCount(), 9u);
    EXPECT_EQ(oStraddler.GetCell(), &oRoot);
    EXPECT_EQ(oHigh.GetCell(), oRoot.GetSubCell(xSQuadTreeQuarter::eHighXLowZ));
    EXPECT_EQ(this->m_apAgents[0]->GetCell(), oRoot.GetSubCell(xSQuadTreeQuarter::eLowXLowZ));
    EXPECT_EQ(oRoot.GetOwnAgentCount(), 1u);
    EXPECT_EQ(oRoot.GetSubCell(xSQuadTreeQuarter::eLowXLowZ)->GetOwnAgentCount(), 7u);

    // An agent whose maximum X is the centre stays in the parent.
    auto& oOnLine = this->Add(7.0f, 1.0f, 8.0f, 2.0f);
    EXPECT_EQ(oOnLine.GetCell(), &oRoot);
    // The sub-cells' rectangles.
    auto const& oSub = *oRoot.GetSubCell(xSQuadTreeQuarter::eLowXHighZ);
    if constexpr (TestFixture::c_b3d)
        EXPECT_EQ(oSub.GetBox().m_v3Min.m_fZ, 8.0f);
    else
        EXPECT_EQ(oSub.GetBox(), xCBox2(0.0f, 8.0f, 8.0f, 16.0f));
}

TYPED_TEST(xQuadTreeTest, ACellMergesItsEmptySubCellsAtSevenAgents)
{
    for (unsigned i = 0; i < 9; ++i)
        this->Add(7.0f, 7.0f, 9.0f, 9.0f);
    this->m_oTree.Update();
    auto& oRoot = this->m_oTree.GrabRoot();
    ASSERT_TRUE(oRoot.HasSubCells());
    this->Destroy(*this->m_apAgents.back());
    this->m_oTree.Update();
    EXPECT_TRUE(oRoot.HasSubCells()) << "8 of its own";
    this->Destroy(*this->m_apAgents.back());
    this->m_oTree.Update();
    EXPECT_FALSE(oRoot.HasSubCells()) << "7 of its own";

    // Sub-cells that hold agents are kept whatever the parent holds.
    this->AddFillers(9);
    this->m_oTree.Update();
    ASSERT_TRUE(oRoot.HasSubCells());
    for (unsigned i = 0; i < 7; ++i)
        this->Destroy(*this->m_apAgents.front());
    this->m_oTree.Update();
    EXPECT_TRUE(oRoot.HasSubCells());
}

TYPED_TEST(xQuadTreeTest, NoCellSplitsBelowDepthTwelve)
{
    for (unsigned i = 0; i < 10; ++i)
        this->Add(0.1f, 0.1f, 0.1001f, 0.1001f);
    for (unsigned i = 0; i < 30; ++i)
        this->m_oTree.Update();
    auto const* pCell = this->m_apAgents[0]->GetCell();
    EXPECT_EQ(TestFixture::Depth(pCell), 12u);
    EXPECT_FALSE(pCell->HasSubCells());
    EXPECT_EQ(pCell->GetOwnAgentCount(), 10u);
    // Every agent is still found.
    EXPECT_EQ(this->Query(*this->m_apAgents[0]).size(), 9u);
}

TYPED_TEST(xQuadTreeTest, TraversalsReportOverlapsInTheCellItsSubtreeAndItsAncestors)
{
    // Touching boxes are reported to each other, never to themselves.
    auto& a = this->Add(1.0f, 1.0f, 2.0f, 2.0f);
    auto& b = this->Add(2.0f, 1.0f, 3.0f, 2.0f);
    auto& oFar = this->Add(5.0f, 5.0f, 6.0f, 6.0f);
    EXPECT_EQ(this->Query(a), (std::vector<xIPartitioningAgent*>{&b}));
    EXPECT_EQ(this->Query(b), (std::vector<xIPartitioningAgent*>{&a}));
    EXPECT_EQ(this->m_uLastTraversalsSeen, 1u);
    EXPECT_EQ(this->m_oTree.GetTraversalsInProgress(), 0u);
    EXPECT_EQ(this->m_pTraverser->GetQueryAgent(), nullptr);
    EXPECT_EQ(this->m_pTraverser->GetQueryBox(), TestFixture::xCTraverser::xCBox::MinFloat);

    // After a split: a straddler at the root sees agents below it, and they see it.
    this->AddFillers(6);
    auto& oStraddler = this->Add(0.0f, 0.0f, 9.0f, 9.0f);
    this->m_oTree.Update();
    ASSERT_NE(a.GetCell(), &this->m_oTree.GetRoot());
    ASSERT_EQ(oStraddler.GetCell(), &this->m_oTree.GetRoot());
    EXPECT_EQ(this->Query(oStraddler).size(), 9u);
    auto const aSeen = this->Query(oFar);
    EXPECT_EQ(aSeen, (std::vector<xIPartitioningAgent*>{&oStraddler}));

    // Agents beyond the root rectangle descend by the same rule and are
    // found from a query that straddles the root's centre.
    auto& oOutside = this->Add(100.0f, 1.0f, 101.0f, 2.0f);
    ASSERT_EQ(oOutside.GetCell(), this->m_oTree.GetRoot().GetSubCell(xSQuadTreeQuarter::eHighXLowZ));
    auto& oLong = this->Add(1.5f, 1.5f, 100.5f, 1.6f);
    EXPECT_EQ(oLong.GetCell(), &this->m_oTree.GetRoot());
    auto const aFromLong = this->Query(oLong);
    EXPECT_NE(std::find(aFromLong.begin(), aFromLong.end(), &oOutside), aFromLong.end());
    EXPECT_NE(std::find(aFromLong.begin(), aFromLong.end(), &a), aFromLong.end());
}

TYPED_TEST(xQuadTreeTest, InactiveAgentsAreNeverReported)
{
    auto& oQuery = this->Add(1.0f, 1.0f, 4.0f, 4.0f);
    auto& oSleeper = this->Add(2.0f, 2.0f, 3.0f, 3.0f, false);
    EXPECT_TRUE(this->Query(oQuery).empty());
    oSleeper.Activate();
    EXPECT_EQ(this->Query(oQuery), (std::vector<xIPartitioningAgent*>{&oSleeper}));
    oSleeper.Deactivate();
    EXPECT_TRUE(this->Query(oQuery).empty());
    EXPECT_EQ(oSleeper.GetCell()->GrabInactiveAgents().GetCount(), 1u);
}

// An inactive query agent has no entry: the neighbour that took its old slot is reported.
TYPED_TEST(xQuadTreeTest, AnInactiveQueryAgentStillFindsItsNeighbours)
{
    auto& oQuery = this->Add(1.0f, 1.0f, 4.0f, 4.0f);
    auto& oNeighbour = this->Add(2.0f, 2.0f, 3.0f, 3.0f);
    oQuery.Deactivate();
    // Closes the hole: the neighbour moves into the query's former slot.
    this->m_oTree.Update();
    EXPECT_EQ(this->Query(oNeighbour), (std::vector<xIPartitioningAgent*>{}));
    EXPECT_EQ(this->Query(oQuery), (std::vector<xIPartitioningAgent*>{&oNeighbour}));
    oQuery.Activate();
    EXPECT_EQ(this->Query(oQuery), (std::vector<xIPartitioningAgent*>{&oNeighbour}));
    EXPECT_EQ(this->Query(oNeighbour), (std::vector<xIPartitioningAgent*>{&oQuery}));
}

TYPED_TEST(xQuadTreeTest, ACallbackMayDestroyAgentsDuringATraversal)
{
    auto& oQuery = this->Add(0.0f, 0.0f, 16.0f, 16.0f);
    for (unsigned i = 0; i < 5; ++i)
        this->Add(1.0f, 1.0f, 2.0f, 2.0f);
    // Each agent destroyed as it is reported: all five are still reported.
    auto const aReported =
        this->Query(oQuery, [](TestFixture& test, xIPartitioningAgent& agent) { test.Destroy(agent); });
    EXPECT_EQ(aReported.size(), 5u);
    EXPECT_EQ(this->m_oTree.GetAgentCount(), 1u);

    // Destroying agents not yet reported skips them. The newest is reported first.
    auto& oOldest = this->Add(1.0f, 1.0f, 2.0f, 2.0f);
    for (unsigned i = 0; i < 3; ++i)
        this->Add(1.0f, 1.0f, 2.0f, 2.0f);
    xIPartitioningAgent* const pNewest = this->m_apAgents.back();
    auto const aSome = this->Query(oQuery, [](TestFixture& test, xIPartitioningAgent&) {
        while (test.m_apAgents.size() > 2)
            test.Destroy(*test.m_apAgents.back());
    });
    EXPECT_EQ(aSome, (std::vector<xIPartitioningAgent*>{pNewest, &oOldest}));
    EXPECT_EQ(this->m_oTree.GetAgentCount(), 2u);
}

TYPED_TEST(xQuadTreeTest, TheTypeFilterSetsWhichTypesAndInWhatOrder)
{
    auto& oQuery = this->Add(0.0f, 0.0f, 4.0f, 4.0f, true, 0);
    auto& o1 = this->Add(1.0f, 1.0f, 2.0f, 2.0f, true, 1);
    auto& o2 = this->Add(1.0f, 1.0f, 2.0f, 2.0f, true, 2);
    auto& o3 = this->Add(1.0f, 1.0f, 2.0f, 2.0f, true, 3);
    auto& o0 = this->Add(1.0f, 1.0f, 2.0f, 2.0f, true, 0);
    EXPECT_EQ(this->Query(oQuery), (std::vector<xIPartitioningAgent*>{&o0, &o1, &o2, &o3}));
    auto& vuFilter = this->m_pTraverser->GrabTypeFilter();
    vuFilter.AddCopy(3);
    vuFilter.AddCopy(1);
    EXPECT_EQ(this->Query(oQuery), (std::vector<xIPartitioningAgent*>{&o3, &o1}));
    // A type the tree does not have is skipped.
    vuFilter.AddCopy(9);
    EXPECT_EQ(this->Query(oQuery), (std::vector<xIPartitioningAgent*>{&o3, &o1}));
}

TYPED_TEST(xQuadTreeTest, ReFilingMovesAnAgentAndKeepsItsState)
{
    this->AddFillers(9);
    this->m_oTree.Update();
    auto& oRoot = this->m_oTree.GrabRoot();
    auto* pMover = this->m_apAgents[0];
    pMover->UpdateBoundingAlignedBox(xCBox3(xCVec3(12.0f, 0.0f, 12.0f), xCVec3(13.0f, 1.0f, 13.0f)));
    EXPECT_EQ(pMover->GetCell(), oRoot.GetSubCell(xSQuadTreeQuarter::eHighXHighZ));
    EXPECT_TRUE(pMover->IsActive());
    pMover->UpdateBoundingSphere(xCVec3(8.0f, 0.5f, 8.0f), 1.0f);
    EXPECT_EQ(pMover->GetCell(), &oRoot);
    xCMatrix4 m;
    m.SetTranslation(xCVec3(0.5f, 0.0f, 10.0f));
    pMover->UpdateBoundingBox(xCBox3(xCVec3(0.0f), xCVec3(1.0f)), m);
    EXPECT_EQ(pMover->GetCell(), oRoot.GetSubCell(xSQuadTreeQuarter::eLowXHighZ));
    // The others still see each other, not the mover in its own quarter.
    EXPECT_EQ(this->Query(*this->m_apAgents[1]).size(), 7u);
}

TYPED_TEST(xQuadTreeTest, AgentsFromASourceAndUnplacedAgents)
{
    auto& oSource = this->Add(3.0f, 3.0f, 4.0f, 4.0f);
    auto* pCopy = static_cast<typename TestFixture::xCAgent*>(this->m_oTree.CreateAgent(2, &oSource));
    this->m_apAgents.push_back(pCopy);
    EXPECT_EQ(pCopy->GetCell(), oSource.GetCell());
    EXPECT_EQ(pCopy->GetBox(), oSource.GetBox());
    EXPECT_FALSE(pCopy->IsActive());
    EXPECT_EQ(pCopy->GetType(), 2u);
    EXPECT_EQ(pCopy->GetDebugColor(), xColors::White);
    EXPECT_EQ(pCopy->GetOwner(), nullptr);

    xIPartitioningAgent* pUnplaced = this->m_oTree.CreateAgent(1, nullptr);
    EXPECT_EQ(this->m_oTree.GetAgentCount(), 3u);
    EXPECT_EQ(this->m_oTree.GetUnplacedAgents().GetCount(), 1u);
    this->m_oTree.DestroyAgent(*pUnplaced);
    EXPECT_EQ(this->m_oTree.GetAgentCount(), 2u);
    EXPECT_EQ(this->m_oTree.GetUnplacedAgents().GetCount(), 0u);
}

TYPED_TEST(xQuadTreeTest, ClearFreesTheCellsBelowTheRoot)
{
    for (unsigned i = 0; i < 9; ++i)
        this->Add(7.0f, 7.0f, 9.0f, 9.0f);
    this->m_oTree.Update();
    ASSERT_TRUE(this->m_oTree.GetRoot().HasSubCells());
    this->m_oTree.Clear();
    EXPECT_FALSE(this->m_oTree.GetRoot().HasSubCells());
    EXPECT_EQ(this->Query(*this->m_apAgents[0]).size(), 8u);
}

TYPED_TEST(xQuadTreeTest, AgentsDrawTheirCornersDimmedWhileInactive)
{
    auto& oAgent = this->Add(1.0f, 2.0f, 3.0f, 4.0f, true, 0, 5.0f, 6.0f);
    oAgent.SetDebugColor(xCColor(1.0f, 0.0f, 0.0f, 0.5f));
    xRenderTest::xCRecordingImRenderer r;
    xCDebugDrawInfo const oInfo;
    oAgent.DebugDraw(r, oInfo);
    oAgent.Deactivate();
    oAgent.DebugDraw(r, oInfo);
    ASSERT_EQ(r.m_aCalls.size(), 2u);
    EXPECT_EQ(r.m_aCalls[0].m_sName, "DrawAABoxCorners");
    std::vector<float> const afBox = TestFixture::c_b3d
                                         ? std::vector<float>{1.0f, 5.0f, 2.0f, 3.0f, 6.0f, 4.0f, 0.25f}
                                         : std::vector<float>{1.0f, -1.0f, 2.0f, 3.0f, 1.0f, 4.0f, 0.25f};
    EXPECT_EQ(r.m_aCalls[0].m_afValues, afBox);
    EXPECT_EQ(r.m_aCalls[0].m_oColor, xCColor(1.0f, 0.0f, 0.0f, 0.5f));
    // Red at half lightness is dark red; alpha stays.
    xCColor const& c = r.m_aCalls[1].m_oColor;
    EXPECT_NEAR(c.m_fR, 0.5f, 1e-6f);
    EXPECT_NEAR(c.m_fG, 0.0f, 1e-6f);
    EXPECT_NEAR(c.m_fB, 0.0f, 1e-6f);
    EXPECT_EQ(c.m_fA, 0.5f);
}

TEST(xQuadTree2Test, CellsDrawAsBoxesRaisedByDepth)
{
    xCQuadTree2 oTree(1);
    oTree.SetRootBounding(xCBox2(0.0f, 0.0f, 16.0f, 16.0f));
    std::vector<xIPartitioningAgent*> apAgents;
    for (unsigned i = 0; i < 9; ++i)
    {
        apAgents.push_back(oTree.CreateAgent(0, nullptr));
        apAgents.back()->UpdateBoundingAlignedBox(xCBox3(xCVec3(7.0f), xCVec3(9.0f)));
    }
    oTree.Update();
    xRenderTest::xCRecordingImRenderer r;
    oTree.DebugDraw(r, xCDebugDrawInfo());
    ASSERT_EQ(r.m_aCalls.size(), 5u);
    EXPECT_EQ(r.m_aCalls[0].m_afValues, std::vector<float>({0.0f, 0.0f, 0.0f, 16.0f, 10.0f, 16.0f}));
    EXPECT_EQ(r.m_aCalls[4].m_afValues, std::vector<float>({8.0f, -0.5f, 8.0f, 16.0f, 10.5f, 16.0f}));
    for (auto const& c : r.m_aCalls)
    {
        EXPECT_EQ(c.m_sName, "DrawAABox");
        EXPECT_EQ(c.m_oColor, xColors::LightGray);
    }
    for (xIPartitioningAgent* p : apAgents)
        oTree.DestroyAgent(*p);
}

TEST(xQuadTree2Test, TheSameRectangleAtAnotherHeightChangesNothingAndTraversersRebind)
{
    xCQuadTree2 oTree(1);
    oTree.SetRootBounding(xCBox2(0.0f, 0.0f, 16.0f, 16.0f));
    auto* a = static_cast<xCQuadTree2Agent*>(oTree.CreateAgent(0, nullptr));
    auto* b = static_cast<xCQuadTree2Agent*>(oTree.CreateAgent(0, nullptr));
    a->Activate();
    b->Activate();
    a->UpdateBoundingAlignedBox(xCBox3(xCVec3(1.0f, 0.0f, 1.0f), xCVec3(2.0f, 1.0f, 2.0f)));
    b->UpdateBoundingAlignedBox(xCBox3(xCVec3(1.0f, 0.0f, 1.0f), xCVec3(2.0f, 1.0f, 2.0f)));
    // Re-filing would link a at its list's head, before b.
    ASSERT_EQ(a->GetCell()->GrabActiveAgents(0).GetHead(), b);
    a->UpdateBoundingAlignedBox(xCBox3(xCVec3(1.0f, 50.0f, 1.0f), xCVec3(2.0f, 60.0f, 2.0f)));
    EXPECT_EQ(a->GetCell()->GrabActiveAgents(0).GetHead(), b);
    EXPECT_EQ(a->GetBox(), xCBox2(1.0f, 1.0f, 2.0f, 2.0f));

    // A traverser made elsewhere reports nothing until it is bound.
    xCQuadTree2Traverser oTraverser(nullptr);
    unsigned uCount = 0;
    auto const Count = [](xIPartitioningTraverser& t, xIPartitioningAgent&) {
        ++*static_cast<unsigned*>(t.GetUserData());
    };
    oTraverser.TraverseAgentNearbies(Count, *a, &uCount);
    EXPECT_EQ(uCount, 0u);
    oTree.AddTraverser(oTraverser);
    oTraverser.TraverseAgentNearbies(Count, *a, &uCount);
    EXPECT_EQ(uCount, 1u);
    // The 2-D traverser keeps the callback and user data of its last traversal.
    EXPECT_EQ(oTraverser.GetUserData(), &uCount);
    oTree.RemoveTraverser(oTraverser);
    EXPECT_EQ(oTraverser.GetTree(), nullptr);
    oTree.DestroyAgent(*a);
    oTree.DestroyAgent(*b);
}

TEST(xQuadTree3Test, AgentsMustOverlapVerticallyToo)
{
    for (bool b3d : {false, true})
    {
        std::unique_ptr<xIPartitioning> pTree;
        if (b3d)
            pTree = std::make_unique<xCQuadTree3>(1);
        else
            pTree = std::make_unique<xCQuadTree2>(1);
        xIPartitioningAgent* a = pTree->CreateAgent(0, nullptr);
        xIPartitioningAgent* b = pTree->CreateAgent(0, nullptr);
        a->Activate();
        b->Activate();
        a->UpdateBoundingAlignedBox(xCBox3(xCVec3(1.0f, 0.0f, 1.0f), xCVec3(2.0f, 1.0f, 2.0f)));
        b->UpdateBoundingAlignedBox(xCBox3(xCVec3(1.0f, 5.0f, 1.0f), xCVec3(2.0f, 6.0f, 2.0f)));
        xIPartitioningTraverser* t = pTree->CreateTraverser();
        unsigned uCount = 0;
        auto const Count = [](xIPartitioningTraverser& tr, xIPartitioningAgent&) {
            ++*static_cast<unsigned*>(tr.GetUserData());
        };
        t->TraverseAgentNearbies(Count, *a, &uCount);
        EXPECT_EQ(uCount, b3d ? 0u : 1u);
        // The 3-D traverser forgets the traversal's user data at its end.
        EXPECT_EQ(t->GetUserData() == nullptr, b3d);
        pTree->DestroyTraverser(*t);
        pTree->DestroyAgent(*a);
        pTree->DestroyAgent(*b);
    }
}

TEST(xQuadTree3Test, VerticalExtentsWidenAtOnceAndShrinkAtUpdate)
{
    xCQuadTree3 oTree(1);
    oTree.SetRootBounding(xCBox2(0.0f, 0.0f, 16.0f, 16.0f));
    xCQuadTree3Cell& oRoot = oTree.GrabRoot();
    EXPECT_EQ(oRoot.GetBox().m_v3Min.m_fY, 3.4028235e38f);
    EXPECT_EQ(oRoot.GetBox().m_v3Max.m_fY, -3.4028235e38f);
    std::vector<xIPartitioningAgent*> apAgents;
    for (unsigned i = 0; i < 9; ++i)
    {
        apAgents.push_back(oTree.CreateAgent(0, nullptr));
        xFloat const fY = xFloat(i);
        apAgents.back()->UpdateBoundingAlignedBox(xCBox3(xCVec3(1.0f, fY, 1.0f), xCVec3(2.0f, fY + 0.5f, 2.0f)));
    }
    EXPECT_EQ(oRoot.GetBox().m_v3Min.m_fY, 0.0f);
    EXPECT_EQ(oRoot.GetBox().m_v3Max.m_fY, 8.5f);
    oTree.Update();
    xCQuadTree3Cell const& oSub = *oRoot.GetSubCell(xSQuadTreeQuarter::eLowXLowZ);
    EXPECT_EQ(oSub.GetBox().m_v3Min.m_fY, 0.0f);
    EXPECT_EQ(oSub.GetBox().m_v3Max.m_fY, 8.5f);

    // Moving an agent up within its cell widens at once.
    apAgents[0]->UpdateBoundingAlignedBox(xCBox3(xCVec3(1.0f, 20.0f, 1.0f), xCVec3(2.0f, 21.0f, 2.0f)));
    EXPECT_EQ(oSub.GetBox().m_v3Max.m_fY, 21.0f);
    // Removing the highest agents marks the cells; Update recomputes them.
    oTree.DestroyAgent(*apAgents[0]);
    oTree.DestroyAgent(*apAgents[8]);
    EXPECT_TRUE(oSub.IsExtentToRecompute());
    EXPECT_TRUE(oRoot.IsExtentToRecompute());
    oTree.Update();
    EXPECT_FALSE(oSub.IsExtentToRecompute());
    EXPECT_EQ(oSub.GetBox().m_v3Min.m_fY, 1.0f);
    EXPECT_EQ(oSub.GetBox().m_v3Max.m_fY, 7.5f);
    EXPECT_EQ(oRoot.GetBox().m_v3Max.m_fY, 7.5f);

    // Empty cells draw flat in grey, others as their box in light grey.
    xRenderTest::xCRecordingImRenderer r;
    oTree.DebugDraw(r, xCDebugDrawInfo());
    ASSERT_EQ(r.m_aCalls.size(), 5u);
    EXPECT_EQ(r.m_aCalls[0].m_afValues, std::vector<float>({0.0f, 1.0f, 0.0f, 16.0f, 7.5f, 16.0f}));
    EXPECT_EQ(r.m_aCalls[0].m_oColor, xColors::LightGray);
    EXPECT_EQ(r.m_aCalls[2].m_afValues, std::vector<float>({0.0f, -0.1f, 8.0f, 8.0f, 0.1f, 16.0f}));
    EXPECT_EQ(r.m_aCalls[2].m_oColor, xColors::Gray);
    for (unsigned i = 1; i < 8; ++i)
        oTree.DestroyAgent(*apAgents[i]);
}

TYPED_TEST(xQuadTreeTest, TraversalsFindExactlyTheOverlappingActiveAgents)
{
    // Agents of two types over and beyond the root, some inactive, after
    // several reshapes and moves: every query must match a scan of all agents.
    xCRandom oRandom(2024);
    for (unsigned i = 0; i < 300; ++i)
    {
        xFloat const x = oRandom.GetFloat(-4.0f, 20.0f), z = oRandom.GetFloat(-4.0f, 20.0f);
        xFloat const y = oRandom.GetFloat(0.0f, 4.0f);
        xFloat const s = oRandom.GetFloat(0.05f, 2.0f);
        this->Add(x, z, x + s, z + s, oRandom.GetUnit() > 0.2f, oRandom.GetRaw() % 2, y, y + s);
    }
    auto const CheckAll = [this](unsigned uRound) {
        for (auto* pAgent : this->m_apAgents)
        {
            auto aReported = this->Query(*pAgent);
            std::sort(aReported.begin(), aReported.end());
            ASSERT_EQ(aReported, TestFixture::ScanOverlaps(*pAgent, this->m_apAgents)) << "round " << uRound;
        }
    };
    for (unsigned uRound = 0; uRound < 3; ++uRound)
    {
        for (unsigned i = 0; i < 6; ++i)
            this->m_oTree.Update();
        CheckAll(uRound);
        // Move a third of the agents.
        for (unsigned i = uRound; i < this->m_apAgents.size(); i += 3)
        {
            xCVec3 const v(oRandom.GetFloatAroundZero(3.0f), oRandom.GetFloatAroundZero(1.0f),
                           oRandom.GetFloatAroundZero(3.0f));
            this->m_apAgents[i]->UpdateBoundingSphere(v + xCVec3(8.0f, 2.0f, 8.0f), oRandom.GetFloat(0.1f, 1.0f));
            // Some leave and come back, before any Update tidies the cells.
            if (i % 7 == 0)
            {
                this->m_apAgents[i]->Deactivate();
                this->m_apAgents[i]->Activate();
            }
        }
        CheckAll(uRound + 10);
    }
}

TYPED_TEST(xQuadTreeTest, BigTreesTakeTheirBlocksFromHugePageRegionsAndAnswerTheSame)
{
    // Past c_uLargeTreeAgents the cells and entry blocks come from the
    // tree's regions, which Clear and the last agents give back; with
    // regions turned off they come from the heap. Both answer as a scan.
    unsigned const uCount = TypeParam::c_uLargeTreeAgents + 1000;
    xFloat const fSide = std::sqrt(xFloat(uCount) * 4.0f);
    // The switch is the process's: allowed again whatever fails.
    struct xSAllowAgain
    {
        ~xSAllowAgain() { xCHugePageHeap::SetRegionsAllowed(true); }
    } const oAllowAgain;
    for (bool const bAllowed : {true, false})
    {
        SCOPED_TRACE(bAllowed);
        xCHugePageHeap::SetRegionsAllowed(bAllowed);
        TypeParam oTree(2);
        oTree.SetRootBounding(xCBox2(0.0f, 0.0f, fSide, fSide));
        auto* const pTraverser = static_cast<typename TypeParam::xCTraverser*>(oTree.CreateTraverser());
        std::vector<typename TypeParam::xCAgent*> apAgents;
        xCRandom oRandom(77);
        auto const Place = [&oRandom, fSide](typename TypeParam::xCAgent& agent) {
            xCVec3 const c(oRandom.GetFloat(0.0f, fSide), oRandom.GetFloat(0.0f, 4.0f), oRandom.GetFloat(0.0f, fSide));
            agent.UpdateBoundingSphere(c, oRandom.GetFloat(0.25f, 1.25f));
        };
        for (unsigned i = 0; i < uCount; ++i)
        {
            auto* const pAgent = static_cast<typename TypeParam::xCAgent*>(oTree.CreateAgent(i % 2, nullptr));
            if (i % 10 != 0)
                pAgent->Activate();
            Place(*pAgent);
            apAgents.push_back(pAgent);
        }
        // Every 37th agent asks, against a scan of all.
        auto const Check = [&](char const* when) {
            for (unsigned i = 0; i < apAgents.size(); i += 37)
            {
                std::vector<xIPartitioningAgent*> aReported;
                pTraverser->TraverseAgentNearbies(
                    [](xIPartitioningTraverser& t, xIPartitioningAgent& agent) {
                        static_cast<std::vector<xIPartitioningAgent*>*>(t.GetUserData())->push_back(&agent);
                    },
                    *apAgents[i], &aReported);
                std::sort(aReported.begin(), aReported.end());
                ASSERT_EQ(aReported, TestFixture::ScanOverlaps(*apAgents[i], apAgents)) << when << ", query " << i;
            }
        };
        for (unsigned u = 0; u < 14; ++u)
            oTree.Update();
        ASSERT_TRUE(oTree.GetRoot().HasSubCells());
        EXPECT_EQ(oTree.GetHugePageRegionCount() > 0, bAllowed);
        Check("built");
        // Moves, destroys and new agents, then the reshape.
        for (unsigned i = 0; i < apAgents.size(); i += 3)
            Place(*apAgents[i]);
        for (unsigned i = 1; i < apAgents.size(); i += 50)
        {
            oTree.DestroyAgent(*apAgents[i]);
            apAgents[i] = static_cast<typename TypeParam::xCAgent*>(oTree.CreateAgent(0, nullptr));
            apAgents[i]->Activate();
            Place(*apAgents[i]);
        }
        Check("moved");
        for (unsigned u = 0; u < 14; ++u)
            oTree.Update();
        Check("reshaped");
        // Clear, once only the root holds agents, leaves no block in a
        // region: not even the root's entries, which took one as the tree
        // held enough unplaced agents.
        for (auto* pAgent : apAgents)
            oTree.DestroyAgent(*pAgent);
        apAgents.clear();
        for (unsigned i = 0; i < uCount; ++i)
            apAgents.push_back(static_cast<typename TypeParam::xCAgent*>(oTree.CreateAgent(i % 2, nullptr)));
        for (unsigned i = 0; i < 100; ++i)
        {
            apAgents[i]->Activate();
            apAgents[i]->UpdateBoundingSphere(xCVec3(fSide / 2.0f, 1.0f, fSide / 2.0f + xFloat(i) * 0.01f), 1.0f);
        }
        oTree.Update();
        ASSERT_TRUE(oTree.GetRoot().HasSubCells());
        EXPECT_EQ(oTree.GetHugePageRegionCount() > 0, bAllowed);
        oTree.Clear();
        EXPECT_EQ(oTree.GetHugePageRegionCount(), 0u);
        Check("cleared");
        // Filled again, the tree takes regions again.
        for (unsigned i = 100; i < uCount; ++i)
        {
            apAgents[i]->Activate();
            Place(*apAgents[i]);
        }
        for (unsigned u = 0; u < 14; ++u)
            oTree.Update();
        EXPECT_EQ(oTree.GetHugePageRegionCount() > 0, bAllowed);
        Check("filled again");
        // Emptied, the tree gives the regions back as its last cells merge;
        // its destruction gives back the rest.
        for (auto* pAgent : apAgents)
            oTree.DestroyAgent(*pAgent);
        for (unsigned u = 0; u < 14; ++u)
            oTree.Update();
        EXPECT_FALSE(oTree.GetRoot().HasSubCells());
        EXPECT_EQ(oTree.GetHugePageRegionCount(), 0u);
        oTree.DestroyTraverser(*pTraverser);
    }
}

TYPED_TEST(xQuadTreeTest, BusyCellsAnswerInListOrderAndFollowTheCallbacksChanges)
{
    // Twenty agents across the root's X line stay in the root; the query
    // agent lies in quarter 0 and reaches the line.
    for (unsigned i = 0; i < 20; ++i)
        this->Add(7.5f, 0.5f * xFloat(i), 8.5f, 0.5f * xFloat(i) + 0.4f);
    auto& oQuery = this->Add(6.0f, 2.0f, 7.6f, 4.0f);
    this->m_oTree.Update();
    ASSERT_NE(oQuery.GetCell(), &this->m_oTree.GetRoot());
    ASSERT_EQ(this->m_apAgents[0]->GetCell(), &this->m_oTree.GetRoot());
    auto const Agents = [this](std::initializer_list<unsigned> indices) {
        std::vector<xIPartitioningAgent*> v;
        for (unsigned i : indices)
            v.push_back(this->m_apAgents[i]);
        return v;
    };
    // Newest first, as the list holds them, however often it is asked.
    auto const aExpected = Agents({8, 7, 6, 5, 4});
    for (unsigned uRound = 0; uRound < 12; ++uRound)
        ASSERT_EQ(this->Query(oQuery), aExpected) << "round " << uRound;

    // The first report moves agent 6 away and destroys agent 7: neither is
    // reported, and nothing freed is touched.
    auto const aAfter = Agents({8, 5, 4});
    auto const aChanged = this->Query(oQuery, [](TestFixture& test, xIPartitioningAgent& agent) {
        if (&agent != test.m_apAgents[8])
            return;
        test.m_apAgents[6]->UpdateBoundingAlignedBox(xCBox3(xCVec3(14.0f, 0.0f, 14.0f), xCVec3(15.0f, 1.0f, 15.0f)));
        test.Destroy(*test.m_apAgents[7]);
    });
    EXPECT_EQ(aChanged, aAfter);
    for (unsigned uRound = 0; uRound < 12; ++uRound)
        ASSERT_EQ(this->Query(oQuery), aAfter) << "round " << uRound;
}

TYPED_TEST(xQuadTreeTest, CallbacksThatChangeACellSeeTheListsAsTheyStandThen)
{
    // n agents across the root's X line, types alternating, all met by the
    // query; a few and more than a visit notes on its stack.
    for (unsigned n : {6u, 40u})
    {
        SCOPED_TRACE(n);
        auto& oQuery = this->Add(0.0f, 0.0f, 16.0f, 16.0f, true, 0);
        std::vector<xIPartitioningAgent*> aAgents;
        for (unsigned i = 0; i < n; ++i)
            aAgents.push_back(&this->Add(7.5f, 1.0f, 8.5f, 2.0f, true, i % 2));
        // Type 0 newest first, then type 1.
        std::vector<xIPartitioningAgent*> aExpected;
        for (unsigned uType : {0u, 1u})
            for (unsigned i = n; i-- > 0;)
                if (i % 2 == uType)
                    aExpected.push_back(aAgents[i]);
        EXPECT_EQ(this->Query(oQuery), aExpected);

        // At the first report: an agent of type 0 not reported yet leaves and
        // comes back (now at its list's head, behind the walk), another is
        // destroyed, and a new agent of each type joins: only the type 1 one
        // is reported, when its list is walked.
        static xIPartitioningAgent* s_pBack;
        static xIPartitioningAgent* s_pGone;
        static xIPartitioningAgent* s_pNew[2];
        s_pBack = aAgents[2];
        s_pGone = aAgents[0];
        s_pNew[0] = s_pNew[1] = nullptr;
        auto const aChanged = this->Query(oQuery, [](TestFixture& test, xIPartitioningAgent&) {
            if (s_pNew[0])
                return;
            s_pBack->Deactivate();
            s_pBack->Activate();
            test.Destroy(*s_pGone);
            s_pNew[0] = &test.Add(7.5f, 1.0f, 8.5f, 2.0f, true, 0);
            s_pNew[1] = &test.Add(7.5f, 1.0f, 8.5f, 2.0f, true, 1);
        });
        std::vector<xIPartitioningAgent*> aAfter;
        for (auto* p : aExpected)
        {
            if (p == s_pBack || p == s_pGone)
                continue;
            if (p == aAgents[n - 1])
                aAfter.push_back(s_pNew[1]);
            aAfter.push_back(p);
        }
        EXPECT_EQ(aChanged, aAfter);
        // The lists as they are now: the newest first in each type.
        auto const aNow = this->Query(oQuery);
        ASSERT_EQ(aNow.size(), n + 1);
        EXPECT_EQ(aNow[0], s_pNew[0]);
        EXPECT_EQ(aNow[1], s_pBack);
        EXPECT_EQ(aNow[n / 2], s_pNew[1]);
        while (!this->m_apAgents.empty())
            this->Destroy(*this->m_apAgents.back());
    }
}

namespace
{
// Borders touching count; the 3-D boxes must meet vertically too.
bool _xBoxesMeet(xCBox2 const& a, xCBox2 const& b)
{
    return a.m_v2Max.m_fX >= b.m_v2Min.m_fX && b.m_v2Max.m_fX >= a.m_v2Min.m_fX && a.m_v2Max.m_fY >= b.m_v2Min.m_fY &&
           b.m_v2Max.m_fY >= a.m_v2Min.m_fY;
}
bool _xBoxesMeet(xCBox3 const& a, xCBox3 const& b)
{
    return a.m_v3Max.m_fX >= b.m_v3Min.m_fX && b.m_v3Max.m_fX >= a.m_v3Min.m_fX && a.m_v3Max.m_fY >= b.m_v3Min.m_fY &&
           b.m_v3Max.m_fY >= a.m_v3Min.m_fY && a.m_v3Max.m_fZ >= b.m_v3Min.m_fZ && b.m_v3Max.m_fZ >= a.m_v3Min.m_fZ;
}

// The query by its definition: the overlapping active agents of the agent's
// cell, then of its sub-cells depth first, then of its ancestors upward;
// in each cell type by type, each list from its head.
template <class TTree>
std::vector<xIPartitioningAgent*> _xPlainQuery(TTree const& tree, typename TTree::xCAgent const& query)
{
    using xCCell = typename TTree::xCCell;
    using xCAgent = typename TTree::xCAgent;
    std::vector<xIPartitioningAgent*> aFound;
    auto const VisitCell = [&](xCCell& cell) {
        for (unsigned uType = 0; uType < tree.GetTypeCount(); ++uType)
            for (typename xCCell::xCAgentList::xCIterator it(cell.GrabActiveAgents(uType)); xCAgent* pAgent = it.Next();)
                if (pAgent != &query && _xBoxesMeet(query.GetBox(), pAgent->GetBox()))
                    aFound.push_back(pAgent);
    };
    auto const VisitDown = [&](auto const& self, xCCell& cell) -> void {
        VisitCell(cell);
        for (unsigned q = 0; q < 4; ++q)
            if (xCCell* pSub = cell.GetSubCell(xSQuadTreeQuarter::EType(q)))
                self(self, *pSub);
    };
    VisitDown(VisitDown, *query.GetCell());
    for (xCCell* pCell = query.GetCell()->GetParent(); pCell; pCell = pCell->GetParent())
        VisitCell(*pCell);
    return aFound;
}
} // namespace

TYPED_TEST(xQuadTreeTest, DeepTreesAnswerAsAWalkOfTheCellsListsInOrder)
{
    // Thousands of agents of four types over a wide root and beyond its
    // borders: deep cells whose ancestors hold many agents across their
    // centre lines. Queries between Updates, after moves that no Update has
    // tidied yet, and after the reshapes.
    this->m_oTree.SetRootBounding(xCBox2(0.0f, 0.0f, 256.0f, 256.0f));
    xCRandom oRandom(77);
    auto const RandomBox = [&oRandom](xFloat& x, xFloat& z, xFloat& s) {
        x = oRandom.GetFloat(-8.0f, 262.0f);
        z = oRandom.GetFloat(-8.0f, 262.0f);
        s = oRandom.GetUnit() < 0.1f ? oRandom.GetFloat(4.0f, 40.0f) : oRandom.GetFloat(0.1f, 4.0f);
    };
    for (unsigned i = 0; i < 3000; ++i)
    {
        xFloat x, z, s;
        RandomBox(x, z, s);
        xFloat const y = oRandom.GetFloat(0.0f, 4.0f);
        this->Add(x, z, x + s, z + s, oRandom.GetUnit() > 0.2f, oRandom.GetRaw() % 4, y, y + s);
    }
    auto const CheckAll = [this](unsigned uRound) {
        for (auto* pAgent : this->m_apAgents)
            ASSERT_EQ(this->Query(*pAgent), _xPlainQuery(this->m_oTree, *pAgent)) << "round " << uRound;
    };
    for (unsigned uRound = 0; uRound < 3; ++uRound)
    {
        for (unsigned i = 0; i < 14; ++i)
            this->m_oTree.Update();
        CheckAll(uRound);
        // A third moves, a few far and a few by a little; some leave and come back.
        for (unsigned i = uRound; i < this->m_apAgents.size(); i += 3)
        {
            auto& rAgent = *this->m_apAgents[i];
            xFloat x, z, s;
            RandomBox(x, z, s);
            if (i % 2)
            {
                auto const& b = rAgent.GetBox();
                if constexpr (TestFixture::c_b3d)
                {
                    x = b.m_v3Min.m_fX;
                    z = b.m_v3Min.m_fZ;
                }
                else
                {
                    x = b.m_v2Min.m_fX;
                    z = b.m_v2Min.m_fY;
                }
                x += oRandom.GetFloatAroundZero(0.5f);
                z += oRandom.GetFloatAroundZero(0.5f);
            }
            rAgent.UpdateBoundingAlignedBox(xCBox3(xCVec3(x, 1.0f, z), xCVec3(x + s, 1.0f + s, z + s)));
            if (i % 7 == 0)
            {
                rAgent.Deactivate();
                rAgent.Activate();
            }
        }
        CheckAll(uRound + 10);
    }
}

TYPED_TEST(xQuadTreeTest, AnAgentMovedIntoAnAncestorDuringAQueryIsReported)
{
    // The query sits alone deep in quarter 0; ten fillers split the cells
    // down to it without meeting it. P lies across the centre line of its
    // parent and meets it; B starts far away. At the first report B moves
    // across the root's centre line over the query: the root, read after
    // the change, reports it. With a copy of the query in its cell, the
    // first report comes before the ancestors are read at all.
    for (bool bCopy : {false, true})
    {
        SCOPED_TRACE(bCopy);
        auto& oQuery = this->Add(1.2f, 1.2f, 1.4f, 1.4f);
        for (unsigned i = 0; i < 10; ++i)
            this->Add(1.6f, 1.6f, 1.9f, 1.9f);
        for (unsigned i = 0; i < 8; ++i)
            this->m_oTree.Update();
        auto& oP = this->Add(1.35f, 1.25f, 1.6f, 1.3f);
        static xIPartitioningAgent* s_pB;
        s_pB = &this->Add(12.0f, 12.0f, 13.0f, 13.0f);
        std::vector<xIPartitioningAgent*> aExpected;
        if (bCopy)
        {
            auto* const pCopy = static_cast<typename TestFixture::xCAgent*>(this->m_oTree.CreateAgent(0, &oQuery));
            pCopy->Activate();
            this->m_apAgents.push_back(pCopy);
            aExpected.push_back(pCopy);
        }
        ASSERT_EQ(TestFixture::Depth(oQuery.GetCell()), 5u);
        ASSERT_EQ(oP.GetCell(), oQuery.GetCell()->GetParent());
        aExpected.push_back(&oP);
        EXPECT_EQ(this->Query(oQuery), aExpected);

        aExpected.push_back(s_pB);
        auto const aReported = this->Query(oQuery, [](TestFixture&, xIPartitioningAgent&) {
            static_cast<typename TestFixture::xCAgent*>(s_pB)->UpdateBoundingAlignedBox(
                xCBox3(xCVec3(1.3f, 0.0f, 1.3f), xCVec3(8.5f, 1.0f, 1.35f)));
        });
        EXPECT_EQ(aReported, aExpected);
        EXPECT_EQ(static_cast<typename TestFixture::xCAgent*>(s_pB)->GetCell(), &this->m_oTree.GrabRoot());
        while (!this->m_apAgents.empty())
            this->Destroy(*this->m_apAgents.back());
        this->m_oTree.Update();
    }
}

namespace
{
// Two trees fed the same operations, so that one answers by its traversal
// while the other is walked by the definition: every list read as it
// stands when the walk reaches it.
template <class TTree>
struct xSTwinTrees
{
    using xCAgent = typename TTree::xCAgent;
    using xCCell = typename TTree::xCCell;
    static constexpr unsigned c_uTypes = 3;

    TTree m_aoTrees[2]{TTree(c_uTypes), TTree(c_uTypes)};
    // By index, the same agent in each tree; null once destroyed.
    std::vector<xCAgent*> m_aapAgents[2];
    xIPartitioningTraverser* m_pTraverser;

    xSTwinTrees()
    {
        for (TTree& oTree : m_aoTrees)
            oTree.SetRootBounding(xCBox2(0.0f, 0.0f, 64.0f, 64.0f));
        m_pTraverser = m_aoTrees[0].CreateTraverser();
    }
    ~xSTwinTrees()
    {
        m_aoTrees[0].DestroyTraverser(*m_pTraverser);
        for (unsigned t = 0; t < 2; ++t)
            for (xCAgent* pAgent : m_aapAgents[t])
                if (pAgent)
                    m_aoTrees[t].DestroyAgent(*pAgent);
    }

    static xCBox3 RandomBox(xCRandom& random)
    {
        xFloat const x = random.GetFloat(-4.0f, 68.0f), z = random.GetFloat(-4.0f, 68.0f);
        xFloat const y = random.GetFloat(0.0f, 4.0f);
        xFloat const s = random.GetUnit() < 0.1f ? random.GetFloat(3.0f, 20.0f) : random.GetFloat(0.2f, 2.5f);
        return xCBox3(xCVec3(x, y, z), xCVec3(x + s, y + s, z + s));
    }
    // In trees from to to - 1.
    void Create(xUInt32 type, xCBox3 const& box, bool active, unsigned from = 0, unsigned to = 2)
    {
        for (unsigned t = from; t < to; ++t)
        {
            auto* const pAgent = static_cast<xCAgent*>(m_aoTrees[t].CreateAgent(type, nullptr));
            if (active)
                pAgent->Activate();
            pAgent->UpdateBoundingAlignedBox(box);
            m_aapAgents[t].push_back(pAgent);
        }
    }
    // One random change to agent i, or a new agent, in trees from to to - 1.
    void Change(xCRandom& random, unsigned i, unsigned from = 0, unsigned to = 2)
    {
        unsigned const uAction = random.GetRaw() % 6;
        xCBox3 oBox = RandomBox(random);
        if (uAction == 0 && m_aapAgents[from][i])
        {
            // A small step keeps most agents in their cells.
            auto const& b = m_aapAgents[from][i]->GetBox();
            xFloat const x = random.GetFloatAroundZero(0.5f), z = random.GetFloatAroundZero(0.5f);
            if constexpr (std::is_same_v<TTree, xCQuadTree3>)
                oBox = xCBox3(b.m_v3Min + xCVec3(x, 0.0f, z), b.m_v3Max + xCVec3(x, 0.0f, z));
            else
                oBox = xCBox3(xCVec3(b.m_v2Min.m_fX + x, 1.0f, b.m_v2Min.m_fY + z),
                              xCVec3(b.m_v2Max.m_fX + x, 2.0f, b.m_v2Max.m_fY + z));
        }
        if (uAction == 5)
        {
            Create(random.GetRaw() % c_uTypes, oBox, true, from, to);
            return;
        }
        for (unsigned t = from; t < to; ++t)
        {
            xCAgent* const pAgent = m_aapAgents[t][i];
            if (!pAgent)
                continue;
            if (uAction <= 1)
                pAgent->UpdateBoundingAlignedBox(oBox);
            else if (uAction == 2)
                pAgent->IsActive() ? pAgent->Deactivate() : pAgent->Activate();
            else if (uAction == 3)
            {
                // Back at its list's head.
                pAgent->Deactivate();
                pAgent->Activate();
            }
            else
            {
                m_aoTrees[t].DestroyAgent(*pAgent);
                m_aapAgents[t][i] = nullptr;
            }
        }
    }
    unsigned IndexOf(unsigned t, xIPartitioningAgent const& agent) const
    {
        auto const& v = m_aapAgents[t];
        return unsigned(std::find(v.begin(), v.end(), &agent) - v.begin());
    }

    // What a query reports, as indices; each report may change its tree
    // (never the query agent) with a chance of one in changeOdds.
    struct xSRun
    {
        xSTwinTrees* m_pTwins;
        unsigned m_uTree;
        unsigned m_uQuery;
        xCRandom m_oRandom;
        unsigned m_uChangeOdds;
        std::vector<unsigned> m_auReported;

        void Report(xIPartitioningAgent& agent)
        {
            m_auReported.push_back(m_pTwins->IndexOf(m_uTree, agent));
            if (m_uChangeOdds == 0 || m_oRandom.GetRaw() % m_uChangeOdds != 0)
                return;
            // The reported agent, or another, or a new one.
            unsigned i = m_auReported.back();
            if (m_oRandom.GetUnit() < 0.5f)
                i = m_oRandom.GetRaw() % unsigned(m_pTwins->m_aapAgents[m_uTree].size());
            if (i != m_uQuery)
                m_pTwins->Change(m_oRandom, i, m_uTree, m_uTree + 1);
        }
    };
    static void _Report(xIPartitioningTraverser& traverser, xIPartitioningAgent& agent)
    {
        static_cast<xSRun*>(traverser.GetUserData())->Report(agent);
    }

    std::vector<unsigned> Traverse(unsigned query, std::vector<xUInt32> const& filter, xCRandom const& random,
                                   unsigned changeOdds)
    {
        xSRun oRun{this, 0, query, random, changeOdds, {}};
        auto& vuFilter = m_pTraverser->GrabTypeFilter();
        vuFilter.Clear();
        for (xUInt32 uType : filter)
            vuFilter.AddCopy(uType);
        m_pTraverser->TraverseAgentNearbies(&_Report, *m_aapAgents[0][query], &oRun);
        return oRun.m_auReported;
    }
    // The definition on the second tree: the cell's lists, its sub-cells'
    // depth first, its ancestors' upward; in each cell type by type, each
    // list from its head, reading every list as it stands.
    std::vector<unsigned> Walk(unsigned query, std::vector<xUInt32> const& filter, xCRandom const& random,
                               unsigned changeOdds)
    {
        xSRun oRun{this, 1, query, random, changeOdds, {}};
        xCAgent const& oQuery = *m_aapAgents[1][query];
        auto const oBox = oQuery.GetBox();
        std::vector<xUInt32> auTypes = filter;
        if (auTypes.empty())
            for (xUInt32 uType = 0; uType < c_uTypes; ++uType)
                auTypes.push_back(uType);
        auto const VisitCell = [&](xCCell& cell) {
            for (xUInt32 uType : auTypes)
                for (typename xCCell::xCAgentList::xCIterator it(cell.GrabActiveAgents(uType));
                     xCAgent* pAgent = it.Next();)
                    if (pAgent != &oQuery && _xBoxesMeet(oBox, pAgent->GetBox()))
                        oRun.Report(*pAgent);
        };
        auto const VisitDown = [&](auto const& self, xCCell& cell) -> void {
            VisitCell(cell);
            for (unsigned q = 0; q < 4; ++q)
                if (xCCell* pSub = cell.GetSubCell(xSQuadTreeQuarter::EType(q)))
                    self(self, *pSub);
        };
        xCCell* const pStart = oQuery.GetCell();
        VisitDown(VisitDown, *pStart);
        for (xCCell* pCell = pStart->GetParent(); pCell; pCell = pCell->GetParent())
            VisitCell(*pCell);
        return oRun.m_auReported;
    }
};
} // namespace

TYPED_TEST(xQuadTreeTest, RepeatedQueriesAndCallbacksThatChangeTheTreeAnswerAsTheDefinition)
{
    // Queries repeated while nothing changes, then queries whose callbacks
    // move, (de)activate, destroy and create agents, over reshaped trees:
    // both trees report the same agents in the same order.
    xSTwinTrees<TypeParam> oTwins;
    xCRandom oRandom(5);
    for (unsigned i = 0; i < 500; ++i)
        oTwins.Create(oRandom.GetRaw() % 3, oTwins.RandomBox(oRandom), oRandom.GetUnit() > 0.15f);
    std::vector<xUInt32> const aauFilters[] = {{}, {2, 0}};
    auto const Placed = [&oTwins](unsigned i) {
        return oTwins.m_aapAgents[0][i] && oTwins.m_aapAgents[0][i]->GetCell();
    };
    // Every agent asked twice: the second time from what the first left.
    auto const AskAll = [&]() {
        for (unsigned uPass = 0; uPass < 2; ++uPass)
            for (unsigned i = 0; i < oTwins.m_aapAgents[0].size(); ++i)
            {
                if (Placed(i))
                {
                    ASSERT_EQ(oTwins.Traverse(i, {}, oRandom, 0), oTwins.Walk(i, {}, oRandom, 0)) << i;
                }
            }
    };
    for (unsigned uRound = 0; uRound < 4; ++uRound)
    {
        SCOPED_TRACE(uRound);
        // Asked before the reshapes too, over the holes the last changes left.
        AskAll();
        for (unsigned u = 0; u < 14; ++u)
            for (auto& oTree : oTwins.m_aoTrees)
                oTree.Update();
        AskAll();
        if (this->HasFatalFailure())
            return;
        for (unsigned k = 0; k < 200; ++k)
        {
            unsigned const i = oRandom.GetRaw() % unsigned(oTwins.m_aapAgents[0].size());
            if (!Placed(i))
                continue;
            auto const& vuFilter = aauFilters[k % 2];
            // Asked twice before, then changing the trees as it reports.
            oTwins.Traverse(i, vuFilter, oRandom, 0);
            oTwins.Traverse(i, vuFilter, oRandom, 0);
            xCRandom const oChanges(1000 + k);
            auto const auReported = oTwins.Traverse(i, vuFilter, oChanges, 2);
            ASSERT_EQ(auReported, oTwins.Walk(i, vuFilter, oChanges, 2)) << k;
            // Some changes between queries too.
            if (k % 4 == 0)
                oTwins.Change(oRandom, oRandom.GetRaw() % unsigned(oTwins.m_aapAgents[0].size()));
        }
    }
}

TYPED_TEST(xQuadTreeTest, AQueryOverABusySubtreeSeesTheAncestorsAsTheCallbacksLeaveThem)
{
    // The query straddles the centre of quarter 0, over a hundred agents
    // below it; R lies across the root's centre line over the query, S
    // below the query's cell. Asked again and again while nothing changes,
    // then with a callback that destroys R when S is reported: R, gone, is
    // not reported.
    for (unsigned i = 0; i < 100; ++i)
        this->Add(1.0f, 1.0f, 1.2f, 1.2f);
    static xIPartitioningAgent* s_pS;
    static xIPartitioningAgent* s_pR;
    s_pS = &this->Add(3.6f, 3.6f, 3.9f, 3.9f);
    s_pR = &this->Add(3.0f, 3.0f, 9.0f, 4.0f);
    auto& oQuery = this->Add(3.5f, 3.5f, 4.5f, 4.5f);
    for (unsigned i = 0; i < 14; ++i)
        this->m_oTree.Update();
    ASSERT_EQ(TestFixture::Depth(oQuery.GetCell()), 1u);
    ASSERT_EQ(static_cast<typename TestFixture::xCAgent*>(s_pR)->GetCell(), &this->m_oTree.GetRoot());
    for (unsigned uRound = 0; uRound < 3; ++uRound)
        ASSERT_EQ(this->Query(oQuery), (std::vector<xIPartitioningAgent*>{s_pS, s_pR})) << uRound;
    auto const aReported = this->Query(oQuery, [](TestFixture& test, xIPartitioningAgent& agent) {
        if (&agent == s_pS)
            test.Destroy(*s_pR);
    });
    EXPECT_EQ(aReported, (std::vector<xIPartitioningAgent*>{s_pS}));
}

TYPED_TEST(xQuadTreeTest, AQueryBelowMoreMeetingAncestorsThanItNotesWalksThemAll)
{
    // Each of the cells from the root down to depth 7 around the origin holds
    // one agent across its X centre line that meets the query; fillers split
    // the cells down past them. Eight ancestors meet the query's cell, more
    // than a cell notes, so the query walks up through every parent.
    this->m_oTree.SetRootBounding(xCBox2(0.0f, 0.0f, 256.0f, 256.0f));
    std::vector<xIPartitioningAgent*> aExpected;
    for (unsigned k = 0; k < 8; ++k)
        aExpected.push_back(&this->Add(0.5f, 0.5f, 128.0f / xFloat(1u << k) + 0.01f, 1.5f));
    for (unsigned i = 0; i < 12; ++i)
        this->Add(0.55f + 0.035f * xFloat(i), 0.55f, 0.56f + 0.035f * xFloat(i), 0.56f);
    auto& oQuery = this->Add(0.9f, 0.9f, 0.95f, 0.95f);
    for (unsigned i = 0; i < 14; ++i)
        this->m_oTree.Update();
    auto const Depth = [](typename TestFixture::xCAgent const& agent) {
        unsigned uDepth = 0;
        for (auto const* pCell = agent.GetCell(); pCell->GetParent(); pCell = pCell->GetParent())
            ++uDepth;
        return uDepth;
    };
    ASSERT_GE(Depth(oQuery), 9u);
    for (unsigned k = 0; k < 8; ++k)
        ASSERT_EQ(Depth(*static_cast<typename TestFixture::xCAgent*>(aExpected[k])), k);
    // The nearest ancestor's agent first, the root's last.
    std::reverse(aExpected.begin(), aExpected.end());
    for (unsigned uRound = 0; uRound < 2; ++uRound)
        EXPECT_EQ(this->Query(oQuery), aExpected) << "round " << uRound;
}
