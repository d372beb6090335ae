// The 2-D graph and its nodes: draw layers and colours, node ownership and
// the node counter, plug order, connectors, framing, node identifiers and the
// stored forms.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/xNoteGraphNode.h"
#include "Tests/Render/Graphs/x2dGraphFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// A node that adds nothing of its own. The empty GenerateInner writes no text, so the layer,
// colour, size and identifiers seen in the tests come from xI2dGraphNode.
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
    // With no channel above 1, a sum of 4 is reached only when all four are 1, so one comparison
    // is enough for opaque white.
    EXPECT_EQ(cColor.m_fR + cColor.m_fG + cColor.m_fB + cColor.m_fA, 4.0f);
    EXPECT_EQ(oNode.m_v2Size.m_fX, 160.0f);
    EXPECT_EQ(oNode.m_v2Size.m_fY, 100.0f);
    xC2dGraph oGraph;
    // INT_MIN is the lowest int, so no node can be given a layer below a graph.
    EXPECT_EQ(oGraph.GetDrawLayer(), INT_MIN);
}

TEST(x2dGraphTest, GraphOwnsItsNodesAndCountsEveryNodeAdded)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    xC2dGraph* const pInner = new xC2dGraph();
    // A graph is itself a node and can be nested in another one. AddNode hands the object to the
    // outer graph, which is why the test never deletes it.
    oGraph.AddNode(*pInner, "Inner"_xs);
    oGraph.AddNode(*new xC2dGraph(), xCTStr<char>());
    EXPECT_EQ(pInner->m_sName, "Inner"_xs);
    EXPECT_EQ(oGraph.GetNodeCounter(), 2u);
    // The graph owned the node, so pInner must not be used after this call.
    oGraph.RemoveNode(*pInner);
    EXPECT_EQ(oGraph.GetNodes().GetCount(), 1u);
    oGraph.ClearNodes();
    EXPECT_EQ(oGraph.GetNodes().GetCount(), 0u);
    // The counter tells how many nodes were ever added, not how many are held. Two were added, one
    // was removed and the other cleared, and it still reads 2.
    EXPECT_EQ(oGraph.GetNodeCounter(), 2u);
    // The last node goes with the graph.
    oGraph.AddNode(*new xC2dGraph(), "Last"_xs);
}

TEST(x2dGraphTest, RemovingANodeOfNoGraphLeavesItAlone)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    xC2dGraph oStranger;
    // The stranger is a local object, so RemoveNode has to find a node in its own list before it
    // may destroy it. Deleting this one would free memory that was never allocated with new.
    oGraph.RemoveNode(oStranger);
    EXPECT_EQ(oGraph.GetNodes().GetCount(), 0u);
}

TEST(x2dGraphTest, MovingAPlugPastEitherEndChangesNothing)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    xCTestShaderNode& rNode = xAddTestNode(oGraph, "N");
    xI2dGraphPlug& rA = rNode.In<xC2dGraphPlugFloat>("a");
    xI2dGraphPlug& rB = rNode.In<xC2dGraphPlugFloat>("b");
    xI2dGraphPlug& rOut = rNode.Out<xC2dGraphPlugFloat>("o");
    EXPECT_FALSE(rNode.MovePlugUp(rA));
    EXPECT_FALSE(rNode.MovePlugDown(rB));
    // Inputs and outputs are ordered separately. The only output is first in its own list, so it
    // cannot move up even though two inputs were added before it.
    EXPECT_FALSE(rNode.MovePlugUp(rOut));
    xC2dGraphPlugFloat oStranger;
    EXPECT_FALSE(rNode.MovePlugDown(oStranger));
    // The four refused moves must not be counted. Only the real swap below raises the number to 1,
    // so whoever relies on it sees actual changes of order.
    EXPECT_EQ(rNode.m_uOrderChanges, 0u);
    EXPECT_TRUE(rNode.MovePlugUp(rB));
    EXPECT_EQ(rNode.m_vpInPlugs[0], &rB);
    EXPECT_EQ(rNode.m_vpInPlugs[1], &rA);
    EXPECT_EQ(rNode.m_uOrderChanges, 1u);
    EXPECT_EQ(rNode.FindInPlugByName("a"_xs), &rA);
    // Each lookup searches one side only, so the name of an output is not found among the inputs.
    EXPECT_EQ(rNode.FindInPlugByName("o"_xs), nullptr);
    EXPECT_EQ(rNode.FindOutPlugByName("o"_xs), &rOut);
    EXPECT_EQ(rNode.GetSingleOutPlug(), &rOut);
    // Taken out, not destroyed: the test owns it again.
    rNode._RemovePlug(rA);
    EXPECT_EQ(rNode.m_vpInPlugs.GetCount(), 1u);
    delete &rA;
}

TEST(x2dGraphTest, RemovingANodeRemovesExactlyItsConnectorsAndKeepsTheOrder)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    xI2dGraphPlug& rGraphIn = xAddGraphIn<xC2dGraphPlugFloat>(oGraph, "gi");
    xI2dGraphPlug& rGraphOut = xAddGraphOut<xC2dGraphPlugFloat>(oGraph, "go");
    xCTestShaderNode& rA = xAddTestNode(oGraph, "A");
    xCTestShaderNode& rMid = xAddTestNode(oGraph, "Mid");
    xCTestShaderNode& rB = xAddTestNode(oGraph, "B");
    xI2dGraphPlug& rAOut = rA.Out<xC2dGraphPlugFloat>("o");
    xI2dGraphPlug& rMidIn0 = rMid.In<xC2dGraphPlugFloat>("i0");
    xI2dGraphPlug& rMidIn1 = rMid.In<xC2dGraphPlugFloat>("i1");
    xI2dGraphPlug& rMidOut = rMid.Out<xC2dGraphPlugFloat>("o");
    xI2dGraphPlug& rBIn = rB.In<xC2dGraphPlugFloat>("i");
    xI2dGraphPlug& rBOut = rB.Out<xC2dGraphPlugFloat>("o");
    oGraph.AddConnector(rGraphIn, rBIn);     // kept
    oGraph.AddConnector(rAOut, rMidIn0);     // removed
    oGraph.AddConnector(rBOut, rGraphOut);   // kept
    oGraph.AddConnector(rGraphIn, rMidIn1);  // removed
    // This gives rBIn a second source besides rGraphIn, and the next one does the same for
    // rGraphOut. Such double connections are what make the order of the list matter in the checks
    // below.
    oGraph.AddConnector(rMidOut, rBIn);      // removed
    oGraph.AddConnector(rAOut, rGraphOut);   // kept
    EXPECT_TRUE(oGraph.IsPlugConnected(rMidIn1));
    EXPECT_EQ(oGraph.FindSourceOfPlug(rBIn), &rGraphIn);
    EXPECT_NE(oGraph.FindConnector(rAOut, rMidIn0), nullptr);
    // The arguments are source and then destination. Asking with the two ends swapped finds
    // nothing.
    EXPECT_EQ(oGraph.FindConnector(rMidIn0, rAOut), nullptr);
    // A connector goes when either of its ends is on the node. Of the six, the second and fourth
    // end at Mid and the fifth starts there. The first, third and sixth move up to the indices 0,
    // 1 and 2 in their old order.
    oGraph.RemoveNode(rMid);
    xCTVector<xC2dGraphConnector> const& rLeft = oGraph.GetConnectors();
    ASSERT_EQ(rLeft.GetCount(), 3u);
    EXPECT_TRUE(rLeft[0].m_pSource == &rGraphIn && rLeft[0].m_pDestination == &rBIn);
    EXPECT_TRUE(rLeft[1].m_pSource == &rBOut && rLeft[1].m_pDestination == &rGraphOut);
    EXPECT_TRUE(rLeft[2].m_pSource == &rAOut && rLeft[2].m_pDestination == &rGraphOut);
    // The first connector wins.
    EXPECT_EQ(oGraph.FindSourceOfPlug(rBIn), &rGraphIn);
    // Both rBOut and rAOut lead here. The connector from rBOut was added earlier, so keeping the
    // order also keeps the answer.
    EXPECT_EQ(oGraph.FindSourceOfPlug(rGraphOut), &rBOut);

    // The caller takes the nodes over.
    oGraph.UnrefAllNodesAndClearConnectors();
    EXPECT_TRUE(oGraph.GetNodes().IsEmpty() && oGraph.GetConnectors().IsEmpty());
    // Only A and B are left to free, because Mid already went with RemoveNode. Without these lines
    // both would leak, as the graph no longer knows them.
    delete &rA;
    delete &rB;
}

TEST(x2dGraphTest, FramingEncloseTheNodesWithAMargin)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    // With no nodes there is nothing to enclose, so a fixed frame is used: 250 by 150 at (100,
    // 100).
    oGraph.AutoComputePosAndSize();
    EXPECT_EQ(oGraph.m_v2Pos.m_fX, 100.0f);
    EXPECT_EQ(oGraph.m_v2Pos.m_fY, 100.0f);
    EXPECT_EQ(oGraph.m_v2Size.m_fX, 250.0f);
    EXPECT_EQ(oGraph.m_v2Size.m_fY, 150.0f);
    xAddTestNode(oGraph, "A").m_v2Pos = xCVec2(10.0f, 300.0f);
    xAddTestNode(oGraph, "B").m_v2Pos = xCVec2(-40.0f, 20.0f);
    oGraph.AutoComputePosAndSize();
    // The nodes have the default size of 160 by 100, so A covers x 10 to 170 and y 300 to 400, and
    // B covers x -40 to 120 and y 20 to 120. The box around both runs from (-40, 20) to (170,
    // 400). A margin of 50 on each side moves the corner to (-90, -30) and makes the size 310 by
    // 480.
    EXPECT_EQ(oGraph.m_v2Pos.m_fX, -90.0f);
    EXPECT_EQ(oGraph.m_v2Pos.m_fY, -30.0f);
    EXPECT_EQ(oGraph.m_v2Size.m_fX, 170.0f + 40.0f + 100.0f);
    EXPECT_EQ(oGraph.m_v2Size.m_fY, 400.0f - 20.0f + 100.0f);
}

TEST(x2dGraphTest, IdentifiersNumberNodesInAskingOrderAndChildOutputsShareThem)
{
    xCPlainNode oFirst, oSecond, oThird;
    oFirst.m_sName = "Tex Pixel_2";
    oSecond.m_sName = "a-b";
    xC2dGraphOutput oOutput;
    // An identifier is "Node", a number and the name without its spaces, hyphens and underscores.
    // The number is given on the first request, so oSecond gets 1 because it is asked for first.
    // Asking again returns the same text.
    EXPECT_EQ(oOutput.GetUid(oSecond), "Node1ab"_xs);
    EXPECT_EQ(oOutput.GetUid(oFirst), "Node2TexPixel2"_xs);
    EXPECT_EQ(oOutput.GetUid(oSecond), "Node1ab"_xs);
    oOutput.SetFormat(".hlsl.px"_xs);
    EXPECT_EQ(oOutput.m_uFormat, xC2dGraphOutput::c_uFormatHlsl);
    oOutput.m_bConnectedInputsOnly = true;
    // The child takes over the format and the connected-inputs flag when it is made, so both must
    // be set on the parent beforehand.
    xC2dGraphOutput oChild(&oOutput);
    EXPECT_EQ(oChild.m_uFormat, xC2dGraphOutput::c_uFormatHlsl);
    EXPECT_TRUE(oChild.m_bConnectedInputsOnly);
    EXPECT_EQ(oChild.GetUid(oFirst), "Node2TexPixel2"_xs);
    // oThird is first seen by the child, yet its number continues the parent's count and the
    // parent then gives the same answer. The child's own table stays empty, so a node has one
    // identifier across all nested outputs. With no name, only the number follows "Node".
    EXPECT_EQ(oChild.GetUid(oThird), "Node3"_xs);
    EXPECT_EQ(oOutput.GetUid(oThird), "Node3"_xs);
    EXPECT_TRUE(oChild.m_oUids.IsEmpty());
    oChild.SetFormat(".gl.px"_xs);
    EXPECT_EQ(oChild.m_uFormat, xC2dGraphOutput::c_uFormatOther);
}

TEST(x2dGraphTest, NotesDrawBelowNodesAndWriteNothing)
{
    xStartReflectionForTests();
    xCNoteGraphNode oNote;
    // Nodes draw on layer 0, so a note at -1 lies behind them and still in front of a graph.
    EXPECT_EQ(oNote.GetDrawLayer(), -1);
    xC2dGraphOutput oOutput;
    oNote.Generate(oOutput);
    EXPECT_TRUE(oOutput.m_sText.IsEmpty());
}

namespace
{
// Two nodes wired in a chain between the graph's own plugs, with a note.
void BuildChain(xC2dGraph& graph)
{
    // ExpectChain relies on the order used here. The nodes are A, B and the note at the indices 0
    // to 2. The connectors run from the graph's input to A, from A to B, and from B to the graph's
    // output. The name, the position of A and the comment "tint" are marks it looks for, so change
    // both functions together.
    graph.m_sName = "Chain";
    xI2dGraphPlug& rIn = xAddGraphIn<xC2dGraphPlugColor>(graph, "inColor");
    xI2dGraphPlug& rOut = xAddGraphOut<xC2dGraphPlugColor>(graph, "outColor");
    xCTestShaderNode& rA = xAddTestNode(graph, "A");
    xCTestShaderNode& rB = xAddTestNode(graph, "B");
    rA.m_v2Pos = xCVec2(5.0f, 6.0f);
    xC2dGraphPlugColor& rAIn = rA.In<xC2dGraphPlugColor>("in");
    rAIn.m_tDefaultValue = xColors::DarkRed;
    rAIn.m_sComment = "tint";
    xI2dGraphPlug& rAOut = rA.Out<xC2dGraphPlugColor>("out");
    xI2dGraphPlug& rBIn = rB.In<xC2dGraphPlugColor>("in");
    xI2dGraphPlug& rBOut = rB.Out<xC2dGraphPlugColor>("out");
    // The note puts a node of another class, without plugs, into the same list, so loading has to
    // restore the class of each entry.
    graph.AddNode(*new xCNoteGraphNode(), "Note"_xs);
    graph.AddConnector(rIn, rAIn);
    graph.AddConnector(rAOut, rBIn);
    graph.AddConnector(rBOut, rOut);
}

// The copy is whole and separate: its connectors join its own plugs.
void ExpectChain(xC2dGraph const& copy, xC2dGraph const& source)
{
    // A failed ASSERT leaves only this function, not the test that called it. It still protects
    // the indexing below from a list that is too short.
    ASSERT_EQ(copy.GetNodes().GetCount(), 3u);
    EXPECT_EQ(copy.GetNodeCounter(), 3u);
    EXPECT_EQ(copy.m_sName, "Chain"_xs);
    xI2dGraphNode const& rA = *copy.GetNodes()[0];
    EXPECT_EQ(rA.m_sName, "A"_xs);
    EXPECT_EQ(rA.m_v2Pos.m_fX, 5.0f);
    ASSERT_EQ(rA.m_vpInPlugs.GetCount(), 1u);
    // The plug's back pointer must lead to the copied node.
    EXPECT_EQ(rA.m_vpInPlugs[0]->GetNode(), &rA);
    EXPECT_EQ(rA.m_vpInPlugs[0]->m_sComment, "tint"_xs);
    EXPECT_EQ(copy.GetNodes()[2]->GetClassId(), xCNoteGraphNode::c_u32MetaClassId);
    ASSERT_EQ(copy.GetConnectors().GetCount(), 3u);
    EXPECT_EQ(copy.GetConnectors()[0].m_pSource, copy.m_vpInPlugs[0]);
    EXPECT_EQ(copy.GetConnectors()[0].m_pDestination, rA.m_vpInPlugs[0]);
    EXPECT_EQ(copy.GetConnectors()[1].m_pSource, rA.m_vpOutPlugs[0]);
    EXPECT_EQ(copy.GetConnectors()[2].m_pDestination, copy.m_vpOutPlugs[0]);
    EXPECT_EQ(copy.m_vpOutPlugs[0]->GetNode(), &copy);
    // The other comparisons look only inside the copy. This one shows that its plugs are not those
    // of the source, since a connector still pointing at the original would be left dangling once
    // that graph is gone.
    EXPECT_NE(copy.GetConnectors()[1].m_pSource, source.GetConnectors()[1].m_pSource);
}
} // namespace

TEST(x2dGraphTest, GraphsRoundTripInBothFormsAsDeepCopies)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    BuildChain(oGraph);
    xSTestRoundTrip const oCopies = xTestRoundTrip(oGraph);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xC2dGraph const* const pGraph = dynamic_cast<xC2dGraph*>(pCopy);
        ASSERT_NE(pGraph, nullptr);
        ExpectChain(*pGraph, oGraph);
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}
namespace
{
// Saved before the shader-node level existed, at the first minor versions:
// the node keeps one more text after its name, the plug has no comment and
// the graph no node counter.
char const* const c_szOldGraph = R"(//XPROJECT xCTextSaver
//V1.12
//FLAGS=0
*Classes=6
*Class0=xISerializable[1941868](1.0)
*Class1=xC2dGraph[5800](1.0)<[6046]
*Class2=xI2dGraphNode[6046](1.0)<[1941868]
*Class3=xCTestShaderNode[2119642369](1.0)<[6046]
*Class4=xC2dGraphPlugFloat[5795](1.0)<[6045]
*Class5=xI2dGraphPlug[6045](1.0)<[1941868]
*Objects=3
*SingleObject0=C1
*SingleObject1=C3
*SingleObject2=C4
SingleObject0=C1
{
u|Vector.Length=0
u|Vector.Length=0
f|=0
f|=0
f|=160
f|=100
s|m_sName=Old
s|=dropped
u|Vector.Length=1
Vector[0]=&1
u|Vector.Length=0
}
SingleObject1=C3
{
u|Vector.Length=1
Vector[0]=&2
u|Vector.Length=0
f|=7
f|=8
f|=160
f|=100
s|m_sName=A
s|=dropped too
}
SingleObject2=C4
{
u|m_uDirection=0
s|m_sName=i
m_pNode=&1
f|m_tDefaultValue=2.5
}
Object Vector=C0
{
u|Vector.Length=1
Vector[0]=&0
}
)";
} // namespace

TEST(x2dGraphTest, FirstMinorVersionsWithoutTheShaderNodeLevelLoad)
{
    xStartReflectionForTests();
    xISerializable* pObject = nullptr;
    // The whole object tree is built from the text, and pObject receives its root, the graph
    // stored as object 0.
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(c_szOldGraph), pObject));
    xC2dGraph* const pGraph = dynamic_cast<xC2dGraph*>(pObject);
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(pGraph->m_sName, "Old"_xs);
    // The stored graph has no counter, so the member keeps 0 although one node was loaded. The
    // number is not worked out from the list.
    EXPECT_EQ(pGraph->GetNodeCounter(), 0u);
    ASSERT_EQ(pGraph->GetNodes().GetCount(), 1u);
    xI2dGraphNode const& rNode = *pGraph->GetNodes()[0];
    // The stored class list places the test node directly under xI2dGraphNode. The loader still
    // has to create the concrete class and fill it from those levels.
    EXPECT_NE(dynamic_cast<xCTestShaderNode const*>(&rNode), nullptr);
    // The unnamed text after the name, "dropped too" for this node, has to be read and discarded.
    // If it were left unread, the values behind it would be out of step.
    EXPECT_EQ(rNode.m_sName, "A"_xs);
    EXPECT_EQ(rNode.m_v2Pos.m_fX, 7.0f);
    ASSERT_EQ(rNode.m_vpInPlugs.GetCount(), 1u);
    xC2dGraphPlugFloat const* const pPlug = dynamic_cast<xC2dGraphPlugFloat const*>(rNode.m_vpInPlugs[0]);
    ASSERT_NE(pPlug, nullptr);
    EXPECT_EQ(pPlug->m_sName, "i"_xs);
    EXPECT_TRUE(pPlug->m_sComment.IsEmpty());
    EXPECT_EQ(pPlug->m_tDefaultValue, 2.5f);
    // The stored "&1" refers to object 1, the node, and has to come back as a real pointer to it.
    EXPECT_EQ(pPlug->GetNode(), &rNode);
    xTestDestroyObjects({pObject});
}

TEST(x2dGraphTest, NotesAreRegisteredUnderTheNodeBase)
{
    xStartReflectionForTests();
    xIMetaClass const* const pClass = xCTRegisterClass<xCNoteGraphNode>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->GetName().Sz(), "xCNoteGraphNode");
    EXPECT_EQ(pClass->GetId(), 0x092CB325u);
    // 0x0000179E is 6046, the id shown for xI2dGraphNode in the stored text above.
    EXPECT_EQ(pClass->GetSuperClass()->GetId(), 0x0000179Eu);
    EXPECT_FALSE(static_cast<xCMetaClass const*>(pClass)->IsAbstract());
}
