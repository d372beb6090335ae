// The game-object graph: its name, the look-up of an object's node, a node's
// object and size, copies that share plugs, and the level's own graph.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGoGraph.h"
#include "Common/Game/Levels/xGoGraphNodeObject.h"
#include "Common/Game/Levels/xRunLevelGs.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Tests/Game/Levels/xLevelTestSupport.h"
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

TEST(xGoGraphTest, ANodeTakesItsObjectsClassAndCopiesShareThePlugs)
{
    xStartReflectionForTests();
    xCGameLevel oLevel;
    xCLevelTestGo& rDoor = *new xCLevelTestGo("Door");
    oLevel.AddGameObject(rDoor);
    xCGoGraph& rGraph = *oLevel.GetGoGraph();
    EXPECT_TRUE(rGraph.m_sName.Equals("GoGraph"));
    EXPECT_TRUE(rGraph.GetNodes().IsEmpty());

    xCGoGraphNodeObject* const pNode = new xCGoGraphNodeObject();
    pNode->SetObject(rDoor);
    EXPECT_EQ(pNode->m_v2Size, xCVec2(100.0f, 20.0f));
    EXPECT_TRUE(pNode->m_sName.Equals("xCLevelTestGo"));
    rGraph.AddNode(*pNode, xCTStr<char>());
    EXPECT_EQ(rGraph.FindNodeFromGo(rDoor), pNode);

    // Two input plugs: 20 pixels each below the title row.
    pNode->_AddInPlug(*new xC2dGraphPlugBool(), "a"_xs);
    pNode->_AddInPlug(*new xC2dGraphPlugBool(), "b"_xs);
    pNode->SetObject(rDoor);
    EXPECT_EQ(pNode->m_v2Size, xCVec2(100.0f, 60.0f));
    {
        xCGoGraphNodeObject const oCopy(*pNode);
        EXPECT_EQ(oCopy.GetObject(), &rDoor);
        ASSERT_EQ(oCopy.m_vpInPlugs.GetCount(), 2u);
        EXPECT_EQ(oCopy.m_vpInPlugs[0], pNode->m_vpInPlugs[0]);
        EXPECT_EQ(oCopy.m_v2Size, pNode->m_v2Size);
    }
    // The copy went without its shared plugs.
    EXPECT_EQ(pNode->m_vpInPlugs.GetCount(), 2u);
    oLevel.Clear();
    EXPECT_TRUE(rGraph.GetNodes().IsEmpty());
}

TEST(xGoGraphTest, TheRunLevelStateOwnsAnEmptyGoGraph)
{
    xStartReflectionForTests();
    xCRunLevelGs oState;
    ASSERT_NE(oState.GetGoGraph(), nullptr);
    EXPECT_TRUE(oState.GetGoGraph()->m_sName.Equals("GoGraph"));
    EXPECT_TRUE(oState.GetGoGraph()->GetNodes().IsEmpty());
}
