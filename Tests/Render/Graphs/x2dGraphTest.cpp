// The 2-D graph and its nodes: draw layers and colours, node ownership and
// the node counter.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
class xCPlainNode : public xI2dGraphNode
{
public:
    void GenerateInner(xC2dGraphOutput&) const override {}
};
} // namespace

TEST(x2dGraphTest, NodesDrawOnLayerZeroInWhiteAndGraphsBelowEverything)
{
    xCPlainNode oNode;
    EXPECT_EQ(oNode.GetDrawLayer(), 0);
    xCColor const cColor = oNode.GetDrawColor();
    EXPECT_EQ(cColor.m_fR + cColor.m_fG + cColor.m_fB + cColor.m_fA, 4.0f);
    EXPECT_EQ(oNode.m_v2Size.m_fX, 160.0f);
    EXPECT_EQ(oNode.m_v2Size.m_fY, 100.0f);
    xC2dGraph oGraph;
    EXPECT_EQ(oGraph.GetDrawLayer(), INT_MIN);
}

TEST(x2dGraphTest, GraphOwnsItsNodesAndCountsEveryNodeAdded)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    xC2dGraph* const pInner = new xC2dGraph();
    oGraph.AddNode(*pInner, "Inner"_xs);
    oGraph.AddNode(*new xC2dGraph(), xCTStr<char>());
    EXPECT_EQ(pInner->m_sName, "Inner"_xs);
    EXPECT_EQ(oGraph.GetNodeCounter(), 2u);
    oGraph.RemoveNode(*pInner);
    EXPECT_EQ(oGraph.GetNodes().GetCount(), 1u);
    oGraph.ClearNodes();
    EXPECT_EQ(oGraph.GetNodes().GetCount(), 0u);
    EXPECT_EQ(oGraph.GetNodeCounter(), 2u);
    // The last node goes with the graph.
    oGraph.AddNode(*new xC2dGraph(), "Last"_xs);
}

TEST(x2dGraphTest, RemovingANodeOfNoGraphLeavesItAlone)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    xC2dGraph oStranger;
    oGraph.RemoveNode(oStranger);
    EXPECT_EQ(oGraph.GetNodes().GetCount(), 0u);
}
