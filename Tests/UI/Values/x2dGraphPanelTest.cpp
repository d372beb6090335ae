// The node-graph panel: snapping of moved nodes, attaching a graph and the
// listener calls it makes, selection, and the graph coordinates.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/xNoteGraphNode.h"
#include "Common/UI/Values/x2dGraphPanel.h"
#include "Tests/UI/xUITestDesktop.h"

#include "Common/Render/Graphs/x2dGraphConnector.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Tests/Support/xLogCapture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Records the names of the calls in order.
class xCCallLog : public xI2dGraphPanelListener
{
public:
    bool CanConnect(xI2dGraphPlug const&, xI2dGraphPlug const&, xC2dGraphConnector const*&) override
    {
        return Log("CanConnect"), true;
    }
    void OnConnectorAdded(xC2dGraphConnector const&) override { Log("OnConnectorAdded"); }
    void OnConnectorRemoved(xI2dGraphPlug const&, xI2dGraphPlug const&) override { Log("OnConnectorRemoved"); }
    bool CanDeletePlug(xI2dGraphPlug const&) override { return Log("CanDeletePlug"), true; }
    bool CanDeleteNode(xI2dGraphNode const&) override { return Log("CanDeleteNode"), true; }
    void OnNodeDoubleClicked(xI2dGraphNode&) override { Log("OnNodeDoubleClicked"); }
    void OnNodesDeleted() override { Log("OnNodesDeleted"); }
    void OnHoveredPlugChanged(xI2dGraphPlug*) override { Log("OnHoveredPlugChanged"); }
    void OnActivePlugChanged(xI2dGraphPlug*) override { Log("OnActivePlugChanged"); }
    void OnSelectionChanged(void*) override { Log("OnSelectionChanged"); }
    void OnGraphAttached(xC2dGraph&) override { Log("OnGraphAttached"); }
    void OnPlugValueChanged(xI2dGraphPlug&) override { Log("OnPlugValueChanged"); }
    void OnGraphModified() override { Log("OnGraphModified"); }
    void OnNodesMoved() override { Log("OnNodesMoved"); }

    void Log(char const* name) { m_vsCalls.push_back(name); }
    std::vector<std::string> m_vsCalls;
};

class x2dGraphPanelTest : public xCUITestDesktop
{
};
} // namespace

TEST(x2dGraphPanelSnapTest, CoordinatesSnapToSixteenWithHalvesAwayFromZero)
{
    struct xSCase
    {
        float m_fIn;
        float m_fOut;
    };
    xSCase const aCases[] = {{37.6f, 32.0f}, {-8.2f, 0.0f}, {24.0f, 32.0f}, {-24.0f, -32.0f}, {8.9f, 0.0f},
                             {9.0f, 16.0f},  {-9.5f, -16.0f}, {23.9f, 16.0f}, {0.0f, 0.0f}};
    for (xSCase const& c : aCases)
        EXPECT_EQ(xC2dGraphPanel::_Snap(c.m_fIn), c.m_fOut) << c.m_fIn;
}

TEST_F(x2dGraphPanelTest, AttachingNotifiesSelectsTheGraphAndFitsItsParent)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(xCInt2(0, 0), xCInt2(120, 80)));
    xC2dGraphPanel& rPanel = *new xC2dGraphPanel();
    rParent.AddChild(rPanel);
    EXPECT_EQ(rPanel.GetPosition(), xCInt2(0, 0));
    EXPECT_EQ(rPanel.GetSize(), xCInt2(110, 70));

    xCCallLog oLog;
    rPanel.SetListener(&oLog);
    xC2dGraph oGraph;
    rPanel.AttachCurrentGraph(oGraph);
    EXPECT_EQ(oLog.m_vsCalls, (std::vector<std::string>{"OnGraphAttached", "OnGraphModified", "OnSelectionChanged"}));
    ASSERT_EQ(rPanel.GetSelection().GetCount(), 1u);
    EXPECT_EQ(rPanel.GetSelection()[0], &oGraph);
    // The empty graph's own frame.
    EXPECT_EQ(oGraph.m_v2Size, xCVec2(250.0f, 150.0f));
    // Already attached: nothing.
    oLog.m_vsCalls.clear();
    rPanel.AttachCurrentGraph(oGraph);
    EXPECT_TRUE(oLog.m_vsCalls.empty());

    rPanel.ClearSelection();
    EXPECT_TRUE(rPanel.GetSelection().IsEmpty());
    EXPECT_EQ(oLog.m_vsCalls, (std::vector<std::string>{"OnSelectionChanged"}));
    oLog.m_vsCalls.clear();
    rPanel.ClearSelection();
    EXPECT_TRUE(oLog.m_vsCalls.empty());
    rPanel.DetachCurrentGraph();
    EXPECT_EQ(rPanel.GetGraph(), nullptr);
    EXPECT_TRUE(oLog.m_vsCalls.empty());
}

TEST_F(x2dGraphPanelTest, ScreenToGraphFollowsScrollAndZoom)
{
    xC2dGraphPanel& rPanel = *new xC2dGraphPanel();
    m_pDesktop->AddChild(rPanel);
    rPanel.SetScroll(xCVec2(10.0f, -20.0f));
    rPanel.SetZoom(2.0f);
    EXPECT_EQ(rPanel.GetScreenToLocalPos(xCVec2(30.0f, 0.0f)), xCVec2(10.0f, 10.0f));
    // Not banding: no node is in the band.
    xCNoteGraphNode oNote;
    EXPECT_FALSE(rPanel.IsNodeInSelectingRect(oNote));
}

namespace
{
// A graph of three notes: A's output feeds B's input, and C's input; the
// graph's own output is fed by B's output.
struct xSEditGraph
{
    xSEditGraph()
    {
        for (char const* szName : {"A", "B", "C"})
        {
            auto* const pNode = new xCNoteGraphNode();
            pNode->_AddInPlug(*new xC2dGraphPlugFloat(), "in"_xs);
            pNode->_AddPlugOut(*new xC2dGraphPlugFloat(), "out"_xs);
            pNode->m_v2Pos = xCVec2(float(m_oGraph.GetNodes().GetCount()) * 200.0f, 0.0f);
            m_oGraph.AddNode(*pNode, xCTStr<char>(szName));
        }
        m_oGraph._AddPlugOut(*new xC2dGraphPlugFloat(), "result"_xs);
        m_oGraph.AddConnector(Out(0), In(1));
        m_oGraph.AddConnector(Out(0), In(2));
        m_oGraph.AddConnector(Out(1), *m_oGraph.m_vpOutPlugs[0]);
    }
    xI2dGraphNode& Node(unsigned index) const { return *m_oGraph.GetNodes()[index]; }
    xI2dGraphPlug& In(unsigned index) const { return *Node(index).m_vpInPlugs[0]; }
    xI2dGraphPlug& Out(unsigned index) const { return *Node(index).m_vpOutPlugs[0]; }
    xC2dGraph m_oGraph;
};

class x2dGraphPanelEditTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_pPanel = new xC2dGraphPanel();
        m_pDesktop->AddChild(*m_pPanel);
        m_pPanel->AttachCurrentGraph(m_oEdit.m_oGraph);
        m_pPanel->SetListener(&m_oLog);
    }
    void TearDown() override
    {
        m_pPanel->DetachCurrentGraph();
        xCUITestDesktop::TearDown();
    }
    // Presses the plug as the pointer would make it active.
    void Activate(xI2dGraphPlug& plug) { m_pPanel->_SetActivePlug(&plug); }

    xSEditGraph m_oEdit;
    xC2dGraphPanel* m_pPanel = nullptr;
    xCCallLog m_oLog;
};
} // namespace

TEST_F(x2dGraphPanelEditTest, DeleteTakesAnInputsLinkThenThePlugKeepsAFeedingOutputAndRemovesNodes)
{
    using xTCalls = std::vector<std::string>;
    xC2dGraph& rGraph = m_oEdit.m_oGraph;
    // An input with a source: its link first, the plug only on a second Delete.
    Activate(m_oEdit.In(1));
    m_pPanel->DeleteSelected();
    EXPECT_EQ(m_oLog.m_vsCalls, (xTCalls{"OnConnectorRemoved", "OnGraphModified"}));
    EXPECT_EQ(rGraph.GetConnectors().GetCount(), 2u);
    EXPECT_EQ(m_oEdit.Node(1).m_vpInPlugs.GetCount(), 1u);
    m_oLog.m_vsCalls.clear();
    m_pPanel->DeleteSelected();
    EXPECT_EQ(m_oLog.m_vsCalls, (xTCalls{"CanDeletePlug", "OnActivePlugChanged", "OnGraphModified"}));
    EXPECT_TRUE(m_oEdit.Node(1).m_vpInPlugs.IsEmpty());
    EXPECT_EQ(m_pPanel->GetActivePlug(), nullptr);
    // The graph's own output: its incoming link goes as an input's does.
    m_oLog.m_vsCalls.clear();
    Activate(*rGraph.m_vpOutPlugs[0]);
    m_pPanel->DeleteSelected();
    EXPECT_EQ(m_oLog.m_vsCalls, (xTCalls{"OnConnectorRemoved", "OnGraphModified"}));
    // An output that still feeds a link stays, and nothing is asked.
    m_oLog.m_vsCalls.clear();
    Activate(m_oEdit.Out(0));
    m_pPanel->DeleteSelected();
    EXPECT_TRUE(m_oLog.m_vsCalls.empty());
    EXPECT_EQ(m_oEdit.Node(0).m_vpOutPlugs.GetCount(), 1u);
    m_pPanel->ClearSelection();

    // Nodes: the graph itself in the selection stays; A goes with its link.
    m_pPanel->SetSelectedNode(m_oEdit.Node(0));
    m_oLog.m_vsCalls.clear();
    m_pPanel->DeleteSelected();
    EXPECT_EQ(m_oLog.m_vsCalls,
              (xTCalls{"CanDeleteNode", "OnNodesDeleted", "OnGraphModified", "OnSelectionChanged"}));
    ASSERT_EQ(rGraph.GetNodes().GetCount(), 2u);
    EXPECT_EQ(rGraph.GetNodes()[0]->m_sName, "B"_xs);
    EXPECT_TRUE(rGraph.GetConnectors().IsEmpty());
    EXPECT_TRUE(m_pPanel->GetSelection().IsEmpty());
}

TEST_F(x2dGraphPanelEditTest, CopiedNodesPasteSelectedMovedWithTheLinksAmongThem)
{
    xC2dGraph& rGraph = m_oEdit.m_oGraph;
    m_pPanel->SetSelectedNode(m_oEdit.Node(0));
    m_pPanel->_AddToSelection(m_oEdit.Node(1));
    xCTString<char> sText;
    ASSERT_TRUE(m_pPanel->CopySelectedToText(sText));
    // The copy leaves the graph as it was.
    EXPECT_EQ(rGraph.GetNodes().GetCount(), 3u);
    EXPECT_EQ(rGraph.GetConnectors().GetCount(), 3u);

    ASSERT_TRUE(m_pPanel->PasteFromText(sText));
    ASSERT_EQ(rGraph.GetNodes().GetCount(), 5u);
    xI2dGraphNode& rA = *rGraph.GetNodes()[3];
    xI2dGraphNode& rB = *rGraph.GetNodes()[4];
    EXPECT_EQ(m_pPanel->GetSelection().GetCount(), 2u);
    EXPECT_EQ(m_pPanel->GetSelection()[0], &rA);
    EXPECT_EQ(rA.m_v2Pos, xCVec2(16.0f, 16.0f));
    EXPECT_EQ(rB.m_v2Pos, xCVec2(216.0f, 16.0f));
    // Only the link between the two pasted nodes (not the one to the
    // unselected C, nor the one to the graph's own output).
    ASSERT_EQ(rGraph.GetConnectors().GetCount(), 4u);
    EXPECT_NE(rGraph.FindConnector(*rA.m_vpOutPlugs[0], *rB.m_vpInPlugs[0]), nullptr);
    // Nothing selected: nothing to copy.
    m_pPanel->ClearSelection();
    EXPECT_FALSE(m_pPanel->CopySelectedToText(sText));
}

TEST_F(x2dGraphPanelEditTest, TextsThatAreNotGraphsPasteNothingAndSaySo)
{
    xCTString<char> sNote;
    xCNoteGraphNode oNote;
    ASSERT_TRUE(xISerializable::CopyToString(oNote, sNote));
    struct xSCase
    {
        char const* m_szWhy;
        std::string m_sText;
        char const* m_szMessage;
    } const aCases[] = {
        {"empty", "", "Cannot paste from clipboard."},
        {"not a text of objects", "hello\nworld\n", "Cannot paste from clipboard."},
        {"a node, not a graph", sNote.Sz(), "Wrong type of object pasted."},
    };
    for (xSCase const& c : aCases)
    {
        xCLogCapture oLog;
        EXPECT_FALSE(m_pPanel->PasteFromText(xCTStr<char>(c.m_sText.c_str()))) << c.m_szWhy;
        EXPECT_TRUE(oLog.Has(c.m_szMessage)) << c.m_szWhy;
        EXPECT_EQ(m_oEdit.m_oGraph.GetNodes().GetCount(), 3u) << c.m_szWhy;
    }
}

TEST_F(x2dGraphPanelEditTest, ASavedGraphLoadsBackAndADamagedFileKeepsTheGraph)
{
    std::string sFolder = std::filesystem::temp_directory_path().string() + "/xgraphpanel_XXXXXX";
    ASSERT_NE(mkdtemp(sFolder.data()), nullptr);
    std::string const sPath = sFolder + "/graph.xt";
    ASSERT_TRUE(m_pPanel->SaveGraphToFile(xCTStr<char>(sPath.c_str())));
    xC2dGraph oOther;
    xC2dGraphPanel& rOther = *new xC2dGraphPanel();
    m_pDesktop->AddChild(rOther);
    rOther.AttachCurrentGraph(oOther);
    ASSERT_TRUE(rOther.LoadGraphFromFile(xCTStr<char>(sPath.c_str())));
    ASSERT_EQ(oOther.GetNodes().GetCount(), 3u);
    EXPECT_EQ(oOther.GetNodes()[2]->m_sName, "C"_xs);
    EXPECT_EQ(oOther.GetNodes()[1]->m_v2Pos, xCVec2(200.0f, 0.0f));
    ASSERT_EQ(oOther.GetConnectors().GetCount(), 3u);
    EXPECT_EQ(oOther.GetConnectors()[2].m_pDestination, oOther.m_vpOutPlugs[0]);
    EXPECT_EQ(oOther.GetConnectors()[0].m_pSource, oOther.GetNodes()[0]->m_vpOutPlugs[0]);

    // The same file cut short: the graph stays as it was.
    std::string sText;
    {
        std::ifstream oIn(sPath, std::ios::binary);
        sText.assign(std::istreambuf_iterator<char>(oIn), {});
    }
    std::ofstream(sPath, std::ios::binary | std::ios::trunc) << sText.substr(0, sText.size() / 2);
    xCLogCapture oLog;
    EXPECT_FALSE(rOther.LoadGraphFromFile(xCTStr<char>(sPath.c_str())));
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("is not a readable graph: the graph is kept", oLine));
    EXPECT_EQ(oOther.GetNodes().GetCount(), 3u);
    EXPECT_EQ(oOther.GetConnectors().GetCount(), 3u);
    rOther.DetachCurrentGraph();
    // No graph to load into: refused.
    EXPECT_FALSE(rOther.LoadGraphFromFile(xCTStr<char>(sPath.c_str())));
    EXPECT_TRUE(oLog.Find("no graph is attached", oLine));
    std::filesystem::remove_all(sFolder);
}
