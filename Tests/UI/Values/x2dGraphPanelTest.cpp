// The node-graph panel: snapping of moved nodes, attaching a graph and the
// listener calls it makes, selection, and the graph coordinates.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/xNoteGraphNode.h"
#include "Common/Game/Levels/xGoGraphNodeObject.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Values/x2dGraphPanel.h"
#include "Tests/UI/xUITestDesktop.h"

#include "Common/Render/Graphs/x2dGraphConnector.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Tests/Support/xLogCapture.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/UI/xUIEvents.h"

#include <cmath>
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
    // The comma operator logs the call and then yields true. The third argument is left untouched,
    // so this listener agrees to a link without naming one to replace.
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

    // Tests compare the whole vector, so an extra call, a missing one or a changed order fails
    // alike. They clear it between steps to look at one step alone.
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
    // The switch from 0 to 16 lies between 8.9 and 9, not at 8, while the switch from 16 to 32
    // lies between 23.9 and 24. Negative inputs mirror this: -8.2 gives 0, -9.5 gives -16 and -24
    // gives -32.
    xSCase const aCases[] = {{37.6f, 32.0f}, {-8.2f, 0.0f}, {24.0f, 32.0f}, {-24.0f, -32.0f}, {8.9f, 0.0f},
                             {9.0f, 16.0f},  {-9.5f, -16.0f}, {23.9f, 16.0f}, {0.0f, 0.0f}};
    for (xSCase const& c : aCases)
        EXPECT_EQ(xC2dGraphPanel::_Snap(c.m_fIn), c.m_fOut) << c.m_fIn;
}

TEST_F(x2dGraphPanelTest, AttachingNotifiesSelectsTheGraphAndFitsItsParent)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(xCInt2(0, 0), xCInt2(120, 80)));
    // The panel is made with new and handed to its parent; the test does not delete it.
    xC2dGraphPanel& rPanel = *new xC2dGraphPanel();
    rParent.AddChild(rPanel);
    EXPECT_EQ(rPanel.GetPosition(), xCInt2(0, 0));
    // Being added is enough to size the panel: it gets ten units less than the parent's 120 by 80
    // in both directions.
    EXPECT_EQ(rPanel.GetSize(), xCInt2(110, 70));

    xCCallLog oLog;
    // Set before attaching, so that the calls made by the attach are logged.
    rPanel.SetListener(&oLog);
    xC2dGraph oGraph;
    rPanel.AttachCurrentGraph(oGraph);
    EXPECT_EQ(oLog.m_vsCalls, (std::vector<std::string>{"OnGraphAttached", "OnGraphModified", "OnSelectionChanged"}));
    ASSERT_EQ(rPanel.GetSelection().GetCount(), 1u);
    // Attaching selects the graph itself, so a selection entry need not be one of the graph's
    // nodes.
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
    // An already empty selection is no change, so the listener hears nothing.
    rPanel.ClearSelection();
    EXPECT_TRUE(oLog.m_vsCalls.empty());
    // The graph is a local and dies before the fixture's desktop, which still holds the panel;
    // detaching keeps the panel from pointing at it afterwards. Detaching makes no listener call.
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
    // The scroll is taken off first, then the zoom divides: (30 - 10, 0 + 20) = (20, 20), and
    // halved (10, 10). Dividing first would give (5, 20).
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
    // Builds the nodes before the links, since a link needs both of its plugs. Tests rely on the
    // order: nodes 0, 1, 2 are A, B, C, and connectors 0, 1, 2 are A to B, A to C, B to the
    // graph's output.
    xSEditGraph()
    {
        for (char const* szName : {"A", "B", "C"})
        {
            auto* const pNode = new xCNoteGraphNode();
            pNode->_AddInPlug(*new xC2dGraphPlugFloat(), "in"_xs);
            pNode->_AddPlugOut(*new xC2dGraphPlugFloat(), "out"_xs);
            // Uses the node count before this node is added, which gives x = 0, 200 and 400. Moved
            // below AddNode, it would shift all three by 200.
            pNode->m_v2Pos = xCVec2(float(m_oGraph.GetNodes().GetCount()) * 200.0f, 0.0f);
            m_oGraph.AddNode(*pNode, xCTStr<char>(szName));
        }
        m_oGraph._AddPlugOut(*new xC2dGraphPlugFloat(), "result"_xs);
        m_oGraph.AddConnector(Out(0), In(1));
        m_oGraph.AddConnector(Out(0), In(2));
        m_oGraph.AddConnector(Out(1), *m_oGraph.m_vpOutPlugs[0]);
    }
    xI2dGraphNode& Node(unsigned index) const { return *m_oGraph.GetNodes()[index]; }
    // Takes the first plug without a check, so it must not be called for a node whose input has
    // been deleted.
    xI2dGraphPlug& In(unsigned index) const { return *Node(index).m_vpInPlugs[0]; }
    xI2dGraphPlug& Out(unsigned index) const { return *Node(index).m_vpOutPlugs[0]; }
    xC2dGraph m_oGraph;
};

class x2dGraphPanelEditTest : public xCUITestDesktop
{
protected:
    // The base comes first because it provides m_pDesktop. The listener is set after the graph is
    // attached, so a test starts with an empty log although the attach has already selected the
    // graph.
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_pPanel = new xC2dGraphPanel();
        m_pDesktop->AddChild(*m_pPanel);
        m_pPanel->AttachCurrentGraph(m_oEdit.m_oGraph);
        m_pPanel->SetListener(&m_oLog);
    }
    // The graph is a fixture member and outlives this method, so it is still there to detach from;
    // the panel is let go of it before the base takes the desktop down.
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
    // The plug is still there and still active, which is why the same Delete can be repeated
    // without activating it again.
    EXPECT_EQ(m_oEdit.Node(1).m_vpInPlugs.GetCount(), 1u);
    m_oLog.m_vsCalls.clear();
    m_pPanel->DeleteSelected();
    // Taking the plug itself asks the listener first, then gives up the active plug, and reports
    // the change to the graph last.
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
    // Two links are gone by now, but A's output still feeds C. An output is refused before
    // CanDeletePlug is reached, unlike an input, whose link is taken away.
    Activate(m_oEdit.Out(0));
    m_pPanel->DeleteSelected();
    EXPECT_TRUE(m_oLog.m_vsCalls.empty());
    EXPECT_EQ(m_oEdit.Node(0).m_vpOutPlugs.GetCount(), 1u);
    // A's output was still active. After this call and SetSelectedNode, Delete acts on the
    // selected node instead of the plug.
    m_pPanel->ClearSelection();

    // Nodes: the graph itself in the selection stays; A goes with its link.
    m_pPanel->SetSelectedNode(m_oEdit.Node(0));
    m_oLog.m_vsCalls.clear();
    m_pPanel->DeleteSelected();
    // The link from A to C goes along with the node and gets no OnConnectorRemoved of its own.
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
    // Adds to the selection, where SetSelectedNode above replaces it.
    m_pPanel->_AddToSelection(m_oEdit.Node(1));
    xCTString<char> sText;
    ASSERT_TRUE(m_pPanel->CopySelectedToText(sText));
    // The copy leaves the graph as it was.
    EXPECT_EQ(rGraph.GetNodes().GetCount(), 3u);
    EXPECT_EQ(rGraph.GetConnectors().GetCount(), 3u);

    ASSERT_TRUE(m_pPanel->PasteFromText(sText));
    ASSERT_EQ(rGraph.GetNodes().GetCount(), 5u);
    // Pasted nodes are appended, so the copies of A and B are at 3 and 4, behind the originals.
    xI2dGraphNode& rA = *rGraph.GetNodes()[3];
    xI2dGraphNode& rB = *rGraph.GetNodes()[4];
    EXPECT_EQ(m_pPanel->GetSelection().GetCount(), 2u);
    EXPECT_EQ(m_pPanel->GetSelection()[0], &rA);
    // Pasting shifts by (16, 16): A from (0, 0), B from (200, 0) to (216, 16). The places are not
    // snapped, as 216 is no multiple of 16.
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
    // Gives a readable text of an object that is not a graph, so its case gets past the parsing
    // and ends in the other message.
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
        // A new capture for each case, so a message logged by the case before cannot satisfy this
        // one.
        xCLogCapture oLog;
        EXPECT_FALSE(m_pPanel->PasteFromText(xCTStr<char>(c.m_sText.c_str()))) << c.m_szWhy;
        EXPECT_TRUE(oLog.Has(c.m_szMessage)) << c.m_szWhy;
        EXPECT_EQ(m_oEdit.m_oGraph.GetNodes().GetCount(), 3u) << c.m_szWhy;
    }
}

TEST_F(x2dGraphPanelEditTest, ASavedGraphLoadsBackAndADamagedFileKeepsTheGraph)
{
    std::string sFolder = std::filesystem::temp_directory_path().string() + "/xgraphpanel_XXXXXX";
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and the
    // file path must be built after this call.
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
    // Checks that the loaded links point at the plugs of oOther itself, the graph's own output
    // included, and not at those of some temporary graph.
    EXPECT_EQ(oOther.GetConnectors()[2].m_pDestination, oOther.m_vpOutPlugs[0]);
    EXPECT_EQ(oOther.GetConnectors()[0].m_pSource, oOther.GetNodes()[0]->m_vpOutPlugs[0]);

    // The same file cut short: the graph stays as it was.
    std::string sText;
    {
        // The inner scope closes the reading stream before the same file is truncated and
        // rewritten.
        std::ifstream oIn(sPath, std::ios::binary);
        sText.assign(std::istreambuf_iterator<char>(oIn), {});
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(sPath, std::ios::binary | std::ios::trunc) << sText.substr(0, sText.size() / 2);
    xCLogCapture oLog;
    EXPECT_FALSE(rOther.LoadGraphFromFile(xCTStr<char>(sPath.c_str())));
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("is not a readable graph: the graph is kept", oLine));
    // The load that fails must not leave a half-read graph behind: both counts are those of the
    // load that worked.
    EXPECT_EQ(oOther.GetNodes().GetCount(), 3u);
    EXPECT_EQ(oOther.GetConnectors().GetCount(), 3u);
    rOther.DetachCurrentGraph();
    // No graph to load into: refused.
    EXPECT_FALSE(rOther.LoadGraphFromFile(xCTStr<char>(sPath.c_str())));
    // The file is still the damaged one, but the missing graph is what gets reported.
    EXPECT_TRUE(oLog.Find("no graph is attached", oLine));
    std::filesystem::remove_all(sFolder);
}

namespace
{
// One value for each kind of pointer event that At can send. A drag is a button held down without
// a new press; eMove has no button down.
enum EPointer
{
    eMove,
    eLeftPress,
    eLeftDrag,
    eLeftRelease,
    eRightPress,
    eRightDrag,
    eRightRelease,
};

class x2dGraphPanelPointerTest : public x2dGraphPanelEditTest
{
protected:
    // Key states belong to xCInputModule and outlast the fixture. Resetting them here keeps a key
    // from staying held for the next test when an assertion returns early or, as in the link test,
    // Shift is never released.
    void TearDown() override
    {
        for (unsigned uKey : {xSInputKey::KEY_Shift, xSInputKey::KEY_MouseWheelUp, xSInputKey::KEY_MouseWheelDown})
            xCInputModule::GetKeyState(uKey) = xCInputKeyState();
        x2dGraphPanelEditTest::TearDown();
    }
    // One pointer event at a graph position (zoom 1, no scroll).
    void At(float x, float y, EPointer what)
    {
        xCUIMouseBtnStatus oStatus;
        xCUISingleMouseBtnStatus& rLeft = oStatus.m_aButtons[xCUIMouseBtnStatus::Left];
        xCUISingleMouseBtnStatus& rRight = oStatus.m_aButtons[xCUIMouseBtnStatus::Right];
        // A press is both pressed and down, a drag is down alone, and a release is neither pressed
        // nor down.
        rLeft.m_bPressed = what == eLeftPress;
        rLeft.m_bDown = what == eLeftPress || what == eLeftDrag;
        rLeft.m_bReleased = what == eLeftRelease;
        rRight.m_bPressed = what == eRightPress;
        rRight.m_bDown = what == eRightPress || what == eRightDrag;
        rRight.m_bReleased = what == eRightRelease;
        m_pPanel->_OnPointer(xCVec2(x, y), oStatus, true);
    }
    static void Hold(unsigned key, bool held)
    {
        xCInputKeyState& rKey = xCInputModule::GetKeyState(key);
        if (held)
            rKey.Strike(0.0f);
        else
            rKey.Release();
    }
};
} // namespace

TEST_F(x2dGraphPanelPointerTest, PressesSelectDragsMoveTheSelectionAndReleasesSnap)
{
    xI2dGraphNode& rA = m_oEdit.Node(0);
    xI2dGraphNode& rB = m_oEdit.Node(1);
    // A press inside A (away from its plugs) selects it alone; the drag moves it.
    At(80.0f, 20.0f, eLeftPress);
    ASSERT_EQ(m_pPanel->GetSelection().GetCount(), 1u);
    EXPECT_EQ(m_pPanel->GetSelection()[0], &rA);
    At(117.6f, 11.8f, eLeftDrag);
    // The drag of (37.6, -8.2) is applied as it is while the button is held. The release then
    // snaps it to (32, 0), as in the table of the snapping test.
    EXPECT_NEAR(rA.m_v2Pos.m_fX, 37.6f, 1e-4f);
    EXPECT_NEAR(rA.m_v2Pos.m_fY, -8.2f, 1e-4f);
    At(117.6f, 11.8f, eLeftRelease);
    EXPECT_EQ(rA.m_v2Pos, xCVec2(32.0f, 0.0f));

    // Shift adds B; a press on A keeps both, and the drag moves both.
    Hold(xSInputKey::KEY_Shift, true);
    // B starts at x = 200, so this hits it 80 units in, the same spot as the press on A.
    At(280.0f, 20.0f, eLeftPress);
    At(280.0f, 20.0f, eLeftRelease);
    Hold(xSInputKey::KEY_Shift, false);
    ASSERT_EQ(m_pPanel->GetSelection().GetCount(), 2u);
    At(80.0f, 20.0f, eLeftPress);
    At(96.0f, 36.0f, eLeftDrag);
    At(96.0f, 36.0f, eLeftRelease);
    // A goes from (32, 0) by (16, 16) to (48, 16), which is already on the grid. B's 200 + 16 =
    // 216 lies halfway between 208 and 224 and is expected at 224.
    EXPECT_EQ(rA.m_v2Pos, xCVec2(48.0f, 16.0f));
    EXPECT_EQ(rB.m_v2Pos, xCVec2(224.0f, 16.0f));
    // A click on empty space empties the selection.
    At(100.0f, 400.0f, eLeftPress);
    At(100.0f, 400.0f, eLeftRelease);
    EXPECT_TRUE(m_pPanel->GetSelection().IsEmpty());
}

// The window's own pointer walk reaches the panel through its mouse callback.
TEST_F(x2dGraphPanelPointerTest, ThePointerWalkReachesThePanel)
{
    // The walk starts at the desktop and has to find the panel under the pointer, so the panel
    // needs an area that holds (80, 20). At calls the panel directly and skips this search.
    m_pPanel->SetSize(xCInt2(200, 100), true);
    xCUIMouseBtnStatus oStatus;
    xCUISingleMouseBtnStatus& rLeft = oStatus.m_aButtons[xCUIMouseBtnStatus::Left];
    rLeft.m_bPressed = rLeft.m_bDown = true;
    m_pMgr->_InjectMouseInformation(m_pDesktop, xCInt2(80, 20), oStatus);
    ASSERT_EQ(m_pPanel->GetSelection().GetCount(), 1u);
    EXPECT_EQ(m_pPanel->GetSelection()[0], &m_oEdit.Node(0));
}

TEST_F(x2dGraphPanelPointerTest, TheWheelZoomsAndABandSelectsWhatItHoldsWhole)
{
    // The wheel is read as a key, and every pointer event that arrives while it is held zooms by
    // one step. Two steps up and one down leave one step up, from 1 to 1.25.
    Hold(xSInputKey::KEY_MouseWheelUp, true);
    At(0.0f, 0.0f, eMove);
    At(0.0f, 0.0f, eMove);
    Hold(xSInputKey::KEY_MouseWheelUp, false);
    Hold(xSInputKey::KEY_MouseWheelDown, true);
    At(0.0f, 0.0f, eMove);
    Hold(xSInputKey::KEY_MouseWheelDown, false);
    EXPECT_NEAR(m_pPanel->GetZoom(), 1.25f, 1e-6f);
    // Back to zoom 1, since the positions given to At below are graph positions at that zoom.
    m_pPanel->SetZoom(1.0f);

    // From empty space below the nodes up past A and B but not C.
    At(-20.0f, 150.0f, eLeftPress);
    // The band is dragged up and to the right, so its start is not its smallest corner. It spans x
    // from -20 to 380, and C starts at 400.
    At(380.0f, -20.0f, eLeftDrag);
    // Asked before the release, while the band is still open.
    EXPECT_TRUE(m_pPanel->IsNodeInSelectingRect(m_oEdit.Node(1)));
    EXPECT_FALSE(m_pPanel->IsNodeInSelectingRect(m_oEdit.Node(2)));
    At(380.0f, -20.0f, eLeftRelease);
    ASSERT_EQ(m_pPanel->GetSelection().GetCount(), 2u);
    EXPECT_EQ(m_pPanel->GetSelection()[1], &m_oEdit.Node(1));
    // Selected by the band, not moved by its release.
    EXPECT_EQ(m_oEdit.Node(1).m_v2Pos, xCVec2(200.0f, 0.0f));
}

TEST_F(x2dGraphPanelPointerTest, ADraggedLinkReplacesTheOneTheListenerNamesAndARightDragEditsAValue)
{
    // The listener names B's present source link to be replaced.
    struct xCReplacer : xCCallLog
    {
        bool CanConnect(xI2dGraphPlug const& from, xI2dGraphPlug const& to, xC2dGraphConnector const*& replaced) override
        {
            // A link can be dragged from either end, so the plug that is an input is looked up
            // first; an input has its source link found through it.
            replaced = m_pGraph->FindSourceConnectorOfPlug(to.IsInput() ? to : from);
            return true;
        }
        xC2dGraph* m_pGraph = nullptr;
    } oReplacer;
    oReplacer.m_pGraph = &m_oEdit.m_oGraph;
    m_pPanel->SetListener(&oReplacer);
    xC2dGraph& rGraph = m_oEdit.m_oGraph;
    // Both places are read before the drag, which starts on C's output and ends on B's input.
    xCVec2 const vFrom = m_oEdit.Out(2).GetPosition();
    xCVec2 const vTo = m_oEdit.In(1).GetPosition();
    At(vFrom.m_fX, vFrom.m_fY, eLeftPress);
    EXPECT_EQ(m_pPanel->GetActivePlug(), &m_oEdit.Out(2));
    At(vTo.m_fX, vTo.m_fY, eLeftDrag);
    At(vTo.m_fX, vTo.m_fY, eLeftRelease);
    EXPECT_EQ(rGraph.FindSourceOfPlug(m_oEdit.In(1)), &m_oEdit.Out(2));
    EXPECT_EQ(rGraph.FindConnector(m_oEdit.Out(0), m_oEdit.In(1)), nullptr);
    // A's link to B goes and C's link to B comes, so the count stays at 3.
    EXPECT_EQ(rGraph.GetConnectors().GetCount(), 3u);
    EXPECT_EQ(m_pPanel->GetActivePlug(), nullptr);

    // With Shift, a right drag moves a float input's value by quarters.
    auto& rValue = static_cast<xC2dGraphPlugFloat&>(m_oEdit.In(0));
    xCVec2 const vIn = rValue.GetPosition();
    // A press and release on the same plug leave it active, whereas the release that made a link
    // above cleared it. The right drag then works on the active plug.
    At(vIn.m_fX, vIn.m_fY, eLeftPress);
    At(vIn.m_fX, vIn.m_fY, eLeftRelease);
    ASSERT_EQ(m_pPanel->GetActivePlug(), &rValue);
    Hold(xSInputKey::KEY_Shift, true);
    At(vIn.m_fX, vIn.m_fY, eRightPress);
    At(vIn.m_fX + 100.0f, vIn.m_fY, eRightDrag); // + 0.2, to 0.25
    // A quarter is exact in binary, so plain equality is enough. The 100 units make 0.2, that is
    // 0.002 per unit, and 0.25 is the nearest quarter.
    EXPECT_EQ(rValue.m_tDefaultValue, 0.25f);
    At(vIn.m_fX + 150.0f, vIn.m_fY, eRightDrag); // + 0.1, stays 0.25
    EXPECT_EQ(rValue.m_tDefaultValue, 0.25f);
}

TEST(x2dGraphPanelCurveTest, TheLinkCurveRunsFromStartToEndAlongItsTangents)
{
    xCVec2 aPoints[10];
    xC2dGraphPanel::_ComputeLinkCurve(xCVec2(0.0f, 0.0f), xCVec2(-90.0f, 0.0f), xCVec2(90.0f, 0.0f),
                                      xCVec2(90.0f, 0.0f), aPoints);
    EXPECT_NEAR(aPoints[0].m_fX, 0.0f, 1e-4f);
    EXPECT_NEAR(aPoints[9].m_fX, 90.0f, 1e-3f);
    // Outer points as far out as the segment is long make it straight and even.
    for (unsigned k = 0; k < 10; ++k)
    {
        // Ten points make nine steps, so over 90 units they are 10 apart and the last one lies on
        // the end, not one step short of it.
        EXPECT_NEAR(aPoints[k].m_fX, 10.0f * float(k), 1e-3f) << k;
        EXPECT_EQ(aPoints[k].m_fY, 0.0f) << k;
    }
}

TEST_F(x2dGraphPanelEditTest, EveryLinkIsDrawnWithItsShadowFromTheSourcesBorder)
{
    m_pPanel->ClearSelection();
    m_pPanel->SetScroll(xCVec2(10.0f, 20.0f));
    // The recorder adds to its lists, so lines from earlier drawing would be counted too.
    m_oRecorder.m_vLines.clear();
    DrawDesktop();
    unsigned uShadow = 0, uCurve = 0;
    for (xCRecording2dModule::xSLine const& rLine : m_oRecorder.m_vLines)
    {
        // Width tells the two apart: 3 for a shadow, 2 for a curve. The comparison adds 0 or 1.
        uShadow += rLine.m_fWidth == 3.0f;
        uCurve += rLine.m_fWidth == 2.0f;
    }
    // Three links, with at least 8 line pieces for each curve.
    EXPECT_GE(uCurve, 3u * 8u);
    EXPECT_EQ(uShadow, uCurve);
    // The first curve (after the three shadows) leaves A's output at its border.
    xI2dGraphPlug const& rOut = m_oEdit.Out(0);
    // Plug positions are graph coordinates. At zoom 1 the drawn place is that position plus the
    // scroll (10, 20) and the panel's own position.
    xCVec2 const vStart = rOut.GetBestBorderPosition(m_oEdit.In(1).GetPosition()) + xCVec2(10.0f, 20.0f) +
                          xCVec2(float(m_pPanel->GetPosition().m_iX), float(m_pPanel->GetPosition().m_iY));
    bool bFound = false;
    for (xCRecording2dModule::xSLine const& rLine : m_oRecorder.m_vLines)
        bFound = bFound || (rLine.m_fWidth == 2.0f && std::fabs(rLine.m_v2A.m_fX - vStart.m_fX) < 0.5f &&
                            std::fabs(rLine.m_v2A.m_fY - vStart.m_fY) < 0.5f);
    EXPECT_TRUE(bFound) << vStart.m_fX << ", " << vStart.m_fY;
}

// A node holding a picture shows it as a white square of its smaller side
// less 30, under the name band; a node too small for a square of more than
// one unit shows none. Notes never show theirs.
TEST_F(x2dGraphPanelEditTest, ANodesPictureIsASquareUnderItsNameBand)
{
    xCTexture oPicture;
    // The texture is put by hand into the state of one that is loaded and installed, so that it
    // can be drawn.
    oPicture.Lock();
    oPicture.SetDimensions(xCUInt2(8, 8));
    oPicture.SetResourceState(xIResource::ELoadState::eLoaded);
    oPicture.SetInstalled(true);
    struct xSCase
    {
        xCVec2 m_v2Size;
        // Zero means that no picture is expected. The smaller side less 30 gives 100 - 30 = 70 and
        // 40 - 30 = 10; 31 - 30 = 1 is not more than one unit, so the third node shows none.
        float m_fSide;
    } const aCases[] = {{xCVec2(160.0f, 100.0f), 70.0f}, {xCVec2(40.0f, 50.0f), 10.0f}, {xCVec2(80.0f, 31.0f), 0.0f}};
    auto* const pNode = new xCGoGraphNodeObject();
    pNode->m_v2Pos = xCVec2(0.0f, 0.0f);
    pNode->m_pHandle.Set(&oPicture);
    m_oEdit.m_oGraph.AddNode(*pNode, "Pictured"_xs);
    // Note A holds the same texture. If notes drew theirs, the counts below would be one too high.
    m_oEdit.Node(0).m_pHandle.Set(&oPicture);
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_v2Size.m_fX);
        pNode->m_v2Size = c.m_v2Size;
        m_oRecorder.m_vQuadLists.clear();
        DrawDesktop();
        std::vector<xC2dUvRect> vQuads;
        // Keeps the quads drawn with this texture, so backgrounds and name bands do not count.
        for (auto const& rList : m_oRecorder.m_vQuadLists)
            if (rList.m_pTexture == &oPicture)
                vQuads.insert(vQuads.end(), rList.m_vQuads.begin(), rList.m_vQuads.end());
        ASSERT_EQ(vQuads.size(), c.m_fSide > 0.0f ? 1u : 0u);
        if (vQuads.empty())
            continue;
        EXPECT_NEAR(vQuads[0].m_v2Max.m_fX - vQuads[0].m_v2Min.m_fX, c.m_fSide, 1.0f);
        EXPECT_NEAR(vQuads[0].m_v2Max.m_fY - vQuads[0].m_v2Min.m_fY, c.m_fSide, 1.0f);
        EXPECT_EQ(vQuads[0].m_oColor, xColors::White);
    }
    // The texture is a local, while both nodes live on in the fixture's graph. Their handles are
    // let go here, before the texture is destroyed at the end of the body.
    pNode->m_pHandle.Release();
    m_oEdit.Node(0).m_pHandle.Release();
}
