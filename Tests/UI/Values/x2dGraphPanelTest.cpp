// The node-graph panel: snapping of moved nodes, attaching a graph and the
// listener calls it makes, selection, and the graph coordinates.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/xNoteGraphNode.h"
#include "Common/UI/Values/x2dGraphPanel.h"
#include "Tests/UI/xUITestDesktop.h"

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
