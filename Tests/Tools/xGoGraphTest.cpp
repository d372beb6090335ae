// The game-object graph: its name and the look-up of an object's node.
#include "Common/Tools/xGoGraph.h"
#include "Common/Tools/xGoGraphNodeObject.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <climits>

TEST(xGoGraphTest, NamedGoGraphAndFindsNoNodeForAnUnknownObject)
{
    xStartReflectionForTests();
    xCGoGraph oGraph;
    EXPECT_EQ(oGraph.m_sName, "GoGraph"_xs);
    xCGoGraphNodeObject* const pNode = new xCGoGraphNodeObject();
    EXPECT_EQ(pNode->GetObject(), nullptr);
    oGraph.AddNode(*pNode, xCTStr<char>());
    // No game object is ever this address: nothing is found, nothing removed.
    xCGameObject const& rUnknown = *reinterpret_cast<xCGameObject const*>(&oGraph);
    EXPECT_EQ(oGraph.FindNodeFromGo(rUnknown), nullptr);
    oGraph.OnGoDeleting(rUnknown);
    EXPECT_EQ(oGraph.GetNodes().GetCount(), 1u);
    EXPECT_EQ(oGraph.GetDrawLayer(), INT_MIN);
    EXPECT_EQ(pNode->GetDrawLayer(), 0);
}
