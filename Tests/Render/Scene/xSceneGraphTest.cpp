// The scene graph's step: its own scheduler runs only in editor mode, or
// when the editor updates the graph; world transforms and bounds; the
// render cache's lists as objects attach, show, hide and leave; visibility
// changes queued from another thread.
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Threads/xThread.h"
#include "Common/Kernel/Time/xTime.h"
#include "Render/Scene/xSceneGraphTestSupport.h"
#include "Support/xLogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Counts how often it is run, so a test can tell whether the scheduler it was added to ran at all.
class xCCountingStep : public xIScheduleStep
{
public:
    xCCountingStep() : xIScheduleStep(0, "count"_xs) {}
    void StepRun(xSTime const&) override { ++m_uRuns; }
    unsigned m_uRuns = 0;
};

// One default time serves the steps of this file: the tests check flags, lists and boxes, none of
// which is compared against elapsed time.
xSTime const c_oTime{};

// Compares without a tolerance. That works because the expected boxes come from small whole
// numbers, which a float holds exactly.
void _xExpectBox(xCBox3 const& box, xCVec3 const& min, xCVec3 const& max)
{
    EXPECT_EQ(box.m_v3Min, min);
    EXPECT_EQ(box.m_v3Max, max);
}

// The empty box has the largest finite float as its minimum and the negative of it as its maximum,
// so it is inverted on all three axes.
void _xExpectEmptyBox(xCBox3 const& box)
{
    _xExpectBox(box, xCVec3(3.4028235e38f, 3.4028235e38f, 3.4028235e38f),
                xCVec3(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f));
}
} // namespace

TEST(xSceneGraphTest, OwnSchedulerRunsInEditorModeOrFromTheEditor)
{
    xCSceneGraph oGraph;
    EXPECT_EQ(oGraph.GetPriority(), -21000);
    EXPECT_EQ(oGraph.GetId(), 0u);
    EXPECT_EQ(oGraph.GrabScheduler(), nullptr);
    // The graph has no scheduler of its own until editor mode is first set; before that
    // GrabScheduler gives null and a caller must check for it.
    oGraph.SetEditorMode();
    ASSERT_NE(oGraph.GrabScheduler(), nullptr);
    xCCountingStep oStep;
    oGraph.GrabScheduler()->AddStep(oStep);

    xCScheduler oSceneScheduler;
    // Handing in an outer scheduler ends the editor behaviour of StepRun: the step added above
    // stays registered but is not run by the call below.
    oGraph.SetScheduler(&oSceneScheduler);
    oGraph.StepRun(c_oTime);
    EXPECT_EQ(oStep.m_uRuns, 0u);
    // Runs the graph's own scheduler once whatever the mode, which takes the count from 0 to 1.
    oGraph.UpdateFromEditor(c_oTime);
    EXPECT_EQ(oStep.m_uRuns, 1u);

    // Returning to editor mode keeps the scheduler made the first time: oStep was not added again,
    // yet the next StepRun brings its count to 2.
    oGraph.SetEditorMode();
    oGraph.StepRun(c_oTime);
    EXPECT_EQ(oStep.m_uRuns, 2u);
    // Locals are destroyed in reverse order, so oStep dies before oGraph. It is taken out first so
    // that the graph's scheduler does not end up with a dead step.
    oGraph.GrabScheduler()->RemoveStep(oStep);
}

// Files seven objects by class id, then walks the whole cache. The order of the table matters,
// because the expected walk order follows from which object was attached last.
TEST(xSceneGraphTest, RenderableListsByClassNewestFirst)
{
    struct xSCase
    {
        xUInt32 m_u32ClassId;
        unsigned m_uList;
    };
    // Several ids may share a list: 0x16B4 and 0x780088 both go to list 4, and 0x12C3 and 0 both
    // go to list 0.
    xSCase const aCases[] = {{0x1600u, 1}, {0x16ABu, 2}, {0x5A18EAFu, 3}, {0x16B4u, 4}, {0x780088u, 4},
                             {0x12C3u, 0}, {0u, 0}};
    xCSceneGraph oGraph;
    for (xSCase const& rCase : aCases)
    {
        EXPECT_EQ(oGraph.GetRenderCache().GetRenderableListIndex(rCase.m_u32ClassId), rCase.m_uList)
            << std::hex << rCase.m_u32ClassId;
        // The test does not delete these objects; the root node they are attached to destroys them
        // with the graph.
        xCTestObject* const pObject = new xCTestObject(rCase.m_u32ClassId);
        oGraph.GrabRootNode().AttachObject(*pObject);
        // Searches the lists themselves, so this proves where the object was really filed, while
        // the check above only asks for the computed index.
        EXPECT_EQ(xFindObjectList(oGraph, *pObject), "renderable " + std::to_string(rCase.m_uList));
        // The newest object of its class comes first.
        EXPECT_EQ(oGraph.GetRenderCache().GetRenderableList(rCase.m_u32ClassId).GetFirst(), pObject);
    }
    std::vector<xI3dObject const*> vVisited;
    // The walk goes through the lists from 0 to 4 and through each list from its newest object.
    // List 0 therefore gives 0 and then 0x12C3, and list 4 gives 0x780088 and then 0x16B4, which
    // ends up last at index 6.
    oGraph.GetRenderCache().ForEachRenderableObject([&](xI3dObject const& object) { vVisited.push_back(&object); });
    // Stops the test here if the count is wrong, since the lines below index up to 6.
    ASSERT_EQ(vVisited.size(), 7u);
    EXPECT_EQ(vVisited[0]->GetClassId(), 0u);
    EXPECT_EQ(vVisited[1]->GetClassId(), 0x12C3u);
    EXPECT_EQ(vVisited[6]->GetClassId(), 0x16B4u);
}

// An object is renderable only while its node is visible in the graph and its local bounds are
// valid. The test breaks and restores each condition in turn and watches the object move between
// the lists.
TEST(xSceneGraphTest, AnObjectOfAHiddenNodeIsFiledHiddenAndMovesWhenTheNodeShows)
{
    xCSceneGraph oGraph;
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    pNode->SetVisible(false);
    oGraph.GrabRootNode().AttachChild(*pNode);
    // AttachObject returns the base type. The cast holds because the object passed in is created
    // as an xCTestObject in the same expression.
    xCTestObject& rObject = static_cast<xCTestObject&>(pNode->AttachObject(*new xCTestObject()));
    EXPECT_FALSE(rObject.IsRenderable());
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "hidden");
    pNode->SetVisible(true);
    EXPECT_TRUE(rObject.IsRenderable());
    // The default class id of a test object is 0x16AB, which belongs to list 2.
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "renderable 2");
    // Invalid bounds make it non-renderable at once, with the empty world box.
    rObject.InvertLocalBounds();
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "hidden");
    _xExpectEmptyBox(rObject.GetWorldBounds());
    rObject.SetLocalBounds(xCTestObject::c_oUnitBox);
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "renderable 2");
    // A single inverted axis is enough to make a box invalid: here the minimum y is 2 and the
    // maximum y is 1, while x and z are in order.
    rObject.SetLocalBounds(xCBox3(xCVec3(0.0f, 2.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "hidden");
    // The step must not transform the corners of an invalid box into something that looks usable;
    // the world box stays empty.
    oGraph.StepRun(c_oTime);
    _xExpectEmptyBox(rObject.GetWorldBounds());
    // Leaving the graph unfiles it.
    pNode->DetachObject(rObject);
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "none");
    EXPECT_EQ(rObject.GetSceneGraph(), nullptr);
    // DetachObject gives the object back to the caller, so no node will destroy it any more and
    // the test has to.
    delete &rObject;
}

// IsVisible is a node's own flag, while IsVisibleInGraph also needs the flags of its ancestors up
// to the root. Hiding a parent must change only the second for its descendants, or showing it
// again could not restore what was hidden before.
TEST(xSceneGraphTest, HidingAParentHidesTheSubtreeAndEachDescendantKeepsItsOwnFlag)
{
    xCSceneGraph oGraph;
    xCBasic3dGraphNode* const pParent = new xCBasic3dGraphNode();
    xCBasic3dGraphNode* const pShown = new xCBasic3dGraphNode();
    xCBasic3dGraphNode* const pHidden = new xCBasic3dGraphNode();
    xCBasic3dGraphNode* const pGrandChild = new xCBasic3dGraphNode();
    oGraph.GrabRootNode().AttachChild(*pParent);
    pParent->AttachChild(*pShown);
    pParent->AttachChild(*pHidden);
    pHidden->AttachChild(*pGrandChild);
    pHidden->SetVisible(false);
    xI3dObject& rShownObject = pShown->AttachObject(*new xCTestObject());
    // This object has inverted bounds, so it has to stay in the hidden list even when its node
    // becomes visible again.
    xI3dObject& rInvalidObject = pShown->AttachObject(*new xCTestObject(0x16ABu, xCBox3::Inverted));
    // Two levels down, under a node whose own flag is off: the grandchild's flag is still on, but
    // it is not visible in the graph.
    xI3dObject& rGrandChildObject = pGrandChild->AttachObject(*new xCTestObject());
    EXPECT_FALSE(pGrandChild->IsVisibleInGraph());
    EXPECT_TRUE(pGrandChild->IsVisible());

    pParent->SetVisible(false);
    for (xI3dGraphNode* pNode : {static_cast<xI3dGraphNode*>(pParent), static_cast<xI3dGraphNode*>(pShown)})
        EXPECT_FALSE(pNode->IsVisibleInGraph());
    EXPECT_TRUE(pShown->IsVisible());
    EXPECT_FALSE(pHidden->IsVisible());
    EXPECT_EQ(xFindObjectList(oGraph, rShownObject), "hidden");

    // A node under a parent that is not visible in the graph only keeps its flag.
    pHidden->SetVisible(true);
    EXPECT_TRUE(pHidden->IsVisible());
    EXPECT_FALSE(pHidden->IsVisibleInGraph());
    // Puts the flag back to false, so that showing the parent next meets one child that should
    // appear and one that should not.
    pHidden->SetVisible(false);

    // Showing the parent reaches pShown but stops at pHidden, whose own flag is off, and so the
    // grandchild below it stays invisible too.
    pParent->SetVisible(true);
    EXPECT_TRUE(pShown->IsVisibleInGraph());
    EXPECT_FALSE(pHidden->IsVisibleInGraph());
    EXPECT_FALSE(pGrandChild->IsVisibleInGraph());
    EXPECT_EQ(xFindObjectList(oGraph, rShownObject), "renderable 2");
    EXPECT_EQ(xFindObjectList(oGraph, rInvalidObject), "hidden");
    EXPECT_EQ(xFindObjectList(oGraph, rGrandChildObject), "hidden");

    // The root can be hidden and shown again like any node.
    oGraph.GrabRootNode().SetVisible(false);
    // pShown is two levels below the root, so this also shows that the change reaches more than
    // the direct children.
    EXPECT_FALSE(pShown->IsVisibleInGraph());
    oGraph.GrabRootNode().SetVisible(true);
    EXPECT_TRUE(oGraph.GrabRootNode().IsVisibleInGraph());
    EXPECT_TRUE(pShown->IsVisibleInGraph());
    EXPECT_EQ(xFindObjectList(oGraph, rShownObject), "renderable 2");
}

TEST(xSceneGraphTest, MovingANodeWithinTheGraphFollowsTheVisibilityOfItsNewParent)
{
    xCSceneGraph oGraph;
    xCBasic3dGraphNode* const pHiddenParent = new xCBasic3dGraphNode();
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    oGraph.GrabRootNode().AttachChild(*pHiddenParent);
    oGraph.GrabRootNode().AttachChild(*pNode);
    pHiddenParent->SetVisible(false);
    xI3dObject& rObject = pNode->AttachObject(*new xCTestObject());
    // Moves a node that already has a parent in one call, without a detach before it. The object's
    // list must follow the new parent, although no visibility flag was changed.
    pHiddenParent->ReattachChild(*pNode);
    EXPECT_EQ(pNode->GetParent(), pHiddenParent);
    EXPECT_FALSE(pNode->IsVisibleInGraph());
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "hidden");
    oGraph.GrabRootNode().ReattachChild(*pNode);
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "renderable 2");
    // The old parent must drop the node from its child list, otherwise the node would be in two
    // lists.
    EXPECT_EQ(pHiddenParent->GetChildren().GetCount(), 0u);
    // A node never hangs under its own subtree: a logged error, nothing moves.
    xCBasic3dGraphNode* const pChild = new xCBasic3dGraphNode();
    pNode->AttachChild(*pChild);
    xCLogCapture oLog;
    // pChild hangs under pNode, so this would close a cycle in which neither node reaches the
    // root.
    pChild->AttachChild(*pNode);
    EXPECT_EQ(pNode->GetParent(), &oGraph.GrabRootNode());
    // A node counts as part of its own subtree. The one child left afterwards is pChild.
    pNode->AttachChild(*pNode);
    EXPECT_EQ(pNode->GetChildren().GetCount(), 1u);
    // One line for each of the two refused attaches.
    EXPECT_EQ(oLog.GetLines().size(), 2u);
}

TEST(xSceneGraphTest, ASubtreeEntersInPreOrderAndLeavesChildrenFirst)
{
    // Declared before the graph and so destroyed after it: the recording nodes hold a pointer to
    // this vector and write to it when they leave a graph.
    std::vector<std::string> vLog;
    xCSceneGraph oGraph;
    std::vector<std::string> vSignal;
    struct xSListener
    {
        std::vector<std::string>* m_pLog;
        void OnAttach(xS3dObjectAttachInfo const& info) { m_pLog->push_back(info.m_bAttached ? "attach" : "detach"); }
    } oListener{&vSignal};
    // Connected before anything is attached, so that the signal of the first object is seen.
    oGraph.GrabObjectAttachSignal().Add(xCSceneGraph::xCAttachSignal::xCCall(&oListener, &xSListener::OnAttach));

    xCRecordingNode* const pTop = new xCRecordingNode("top", vLog);
    xCRecordingNode* const pChild = new xCRecordingNode("child", vLog);
    xCRecordingNode* const pGrandChild = new xCRecordingNode("grandchild", vLog);
    // The tree is linked from the bottom up while it is free. The hook order checked below
    // therefore comes from the walk on entry and not from the order of these calls.
    pChild->AttachChild(*pGrandChild);
    pTop->AttachChild(*pChild);
    xI3dObject& rObject = pGrandChild->AttachObject(*new xCTestObject());
    // Under a free parent nothing is in a graph.
    EXPECT_EQ(pGrandChild->GetSceneGraph(), nullptr);
    EXPECT_TRUE(vLog.empty());

    oGraph.GrabRootNode().AttachChild(*pTop);
    EXPECT_EQ(vLog, (std::vector<std::string>{"+top", "+child", "+grandchild"}));
    EXPECT_EQ(pGrandChild->GetRootNode(), &oGraph.GrabRootNode());
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "renderable 2");
    // The signal is sent once for the object, and not for the three nodes that entered with it.
    EXPECT_EQ(vSignal, (std::vector<std::string>{"attach"}));

    vLog.clear();
    EXPECT_TRUE(pTop->DetachFromParent());
    // Without a parent there is nothing to leave: the call returns false and adds no hook or
    // signal, as the two logs below show.
    EXPECT_FALSE(pTop->DetachFromParent());
    // Children leave first, so a node's ancestors are still in the graph while its
    // RemovingFromGraph runs.
    EXPECT_EQ(vLog, (std::vector<std::string>{"-grandchild", "-child", "-top"}));
    EXPECT_EQ(vSignal, (std::vector<std::string>{"attach", "detach"}));
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "none");
    // The object is still attached to its node, but being outside a graph is enough to make it not
    // renderable.
    EXPECT_FALSE(rObject.IsRenderable());
    // Once detached, the subtree no longer belongs to the graph, so the test deletes it.
    delete pTop;
}

TEST(xSceneGraphTest, StepComputesWorldTransformsAndBounds)
{
    xCSceneGraph oGraph;
    xCBasic3dGraphNode* const pParent = new xCBasic3dGraphNode();
    xCBasic3dGraphNode* const pChild = new xCBasic3dGraphNode();
    oGraph.GrabRootNode().AttachChild(*pParent);
    pParent->AttachChild(*pChild);
    pParent->SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    pChild->SetScale(xCVec3(2.0f, 2.0f, 2.0f));
    pChild->SetTranslation(xCVec3(0.0f, 1.0f, 0.0f));
    xI3dObject& rObject = pChild->AttachObject(*new xCTestObject());
    xI3dObject& rRootObject = oGraph.GrabRootNode().AttachObject(*new xCTestObject());

    oGraph.StepRun(c_oTime);
    EXPECT_FALSE(pChild->IsWorldTransformDirty());
    // The child's scale of 2 turns the unit box into -2 to 2 on each axis. Its translation adds 1
    // to y and the parent's adds 10 to x, which gives x 8 to 12, y -1 to 3 and z -2 to 2.
    _xExpectBox(rObject.GetWorldBounds(), xCVec3(8.0f, -1.0f, -2.0f), xCVec3(12.0f, 3.0f, 2.0f));
    _xExpectBox(rRootObject.GetWorldBounds(), xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f));

    // Setting the current value does not mark the node dirty.
    pParent->SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    EXPECT_FALSE(pParent->IsWorldTransformDirty());
    // Moving the parent moves the child, which was not dirty itself.
    pParent->SetTranslation(xCVec3(0.0f, 0.0f, 5.0f));
    // A clear flag on a node does not prove that its world matrix is current, because an ancestor
    // may be dirty. The step has to carry the change down to clean children.
    EXPECT_FALSE(pChild->IsWorldTransformDirty());
    oGraph.StepRun(c_oTime);
    // Only the parent's part changed: x loses the 10 and z gains 5, so z runs from 3 to 7.
    _xExpectBox(rObject.GetWorldBounds(), xCVec3(-2.0f, -1.0f, 3.0f), xCVec3(2.0f, 3.0f, 7.0f));

    // An update on demand brings the ancestors up to date first.
    pParent->SetTranslation(xCVec3(0.0f, 0.0f, 0.0f));
    oGraph.ForceUpdateNode(*pChild);
    // With the parent's former translation this would be (0, 1, 5), so the parent was recomputed
    // before the child.
    EXPECT_EQ(pChild->GetWorldMatrix().GetTranslation(), xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(pParent->IsWorldTransformDirty());
    // Everything is up to date by now, so the forced update returns false.
    EXPECT_FALSE(pChild->ForceUpdateWorldTransformRec());
}

namespace
{
// What the worker needs, passed through the thread's single void pointer. It lives on the stack of
// the test, which waits for the worker to end.
struct xSWorkerChange
{
    xI3dObject* m_pObject;
    unsigned m_uChanges;
};

// Alternates between invalid and valid bounds, starting with invalid. An odd number of changes
// therefore ends invalid and an even number ends valid.
void _xChangeBoundsOnWorker(void* data)
{
    xSWorkerChange& rChange = *static_cast<xSWorkerChange*>(data);
    for (unsigned i = 0; i < rChange.m_uChanges; ++i)
    {
        if (i % 2 == 0)
            rChange.m_pObject->InvertLocalBounds();
        else
            rChange.m_pObject->SetLocalBounds(xCTestObject::c_oUnitBox);
    }
}

// Starts the worker and waits for it, so the test thread reads the object and the queue only after
// the worker is done.
void _xRunOnWorker(xSWorkerChange& change)
{
    xCThreadStart const oStart("sgworker", 0, xThreadPriority::eNormal, false, true);
    xThreadId const uId = xThread::Start(oStart, &_xChangeBoundsOnWorker, &change, nullptr);
    // An id of 0 means that no thread was started. This assertion leaves only this helper, not the
    // test that called it.
    ASSERT_NE(uId, 0u);
    xThread::Join(uId);
}
} // namespace

TEST(xSceneGraphTest, AChangeFromAnotherThreadIsQueuedOnceAndAppliedByTheNextStep)
{
    xCSceneGraph oGraph;
    xI3dObject& rObject = oGraph.GrabRootNode().AttachObject(*new xCTestObject());
    xSWorkerChange oChange{&rObject, 1};
    _xRunOnWorker(oChange);
    // The object's own state changes at once on the worker's thread, but its place in the lists
    // does not. Until the next step the two disagree.
    EXPECT_FALSE(rObject.IsRenderable());
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "renderable 2");
    EXPECT_EQ(oGraph._GetPendingVisibilityCount(), 1u);
    // Two more changes in the same frame: still queued once.
    oChange.m_uChanges = 3;
    _xRunOnWorker(oChange);
    EXPECT_EQ(oGraph._GetPendingVisibilityCount(), 1u);
    oGraph.StepRun(c_oTime);
    EXPECT_EQ(oGraph._GetPendingVisibilityCount(), 0u);
    EXPECT_EQ(xFindObjectList(oGraph, rObject), "hidden");

    // An object that leaves the graph leaves the queue too.
    oChange.m_uChanges = 2;
    _xRunOnWorker(oChange);
    EXPECT_EQ(oGraph._GetPendingVisibilityCount(), 1u);
    // Deleted while still attached: the destructor has to take it out of the node, the cache and
    // the queue. An entry left behind would make the step below use freed memory.
    delete &rObject;
    EXPECT_EQ(oGraph._GetPendingVisibilityCount(), 0u);
    oGraph.StepRun(c_oTime);
}

TEST(xSceneGraphTest, DestroyingNodesDestroysTheirObjectsWithThem)
{
    // Lives outside the inner scope, because the last objects write to it while the graph is being
    // destroyed.
    int iDestroyed = 0;
    {
        xCSceneGraph oGraph;
        // An empty resource reference still gives a usable node, only without objects.
        xCBasic3dGraphNode* const pNode = xCBasic3dGraphNode::CreateTransfomed3dNode(xCResourceRef());
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(pNode->GetObjects().GetCount(), 0u);
        oGraph.GrabRootNode().AttachChild(*pNode);
        pNode->AttachObject(*new xCTestObject(0x16ABu, xCTestObject::c_oUnitBox, &iDestroyed));
        pNode->AttachObject(*new xCTestObject(0x16ABu, xCTestObject::c_oUnitBox, &iDestroyed));
        // The node is still attached here. The call takes it out of the graph and destroys both
        // objects before it returns.
        xCBasic3dGraphNode::DestroyTransfomed3dNode(*pNode);
        EXPECT_EQ(iDestroyed, 2);
        // List 2 is where class id 0x16AB is filed; nothing destroyed may remain in it.
        EXPECT_TRUE(oGraph.GetRenderCache().GetRenderableListAt(2).IsEmpty());

        xCBasic3dGraphNode* const pSingle = new xCBasic3dGraphNode();
        oGraph.GrabRootNode().AttachChild(*pSingle);
        pSingle->AttachObject(*new xCTestObject(0x16ABu, xCTestObject::c_oUnitBox, &iDestroyed));
        // A node made with plain new is accepted in the same way as one from
        // CreateTransfomed3dNode.
        xCBasic3dGraphNode::DestroyTransfomed3dNode(*pSingle);
        EXPECT_EQ(iDestroyed, 3);

        // What is left goes with the graph.
        xCBasic3dGraphNode* const pLeft = new xCBasic3dGraphNode();
        oGraph.GrabRootNode().AttachChild(*pLeft);
        pLeft->AttachChild(*new xCBasic3dGraphNode());
        pLeft->GetChildren().GetFirst()->AttachObject(
            *new xCTestObject(0x16ABu, xCTestObject::c_oUnitBox, &iDestroyed));
        // Attached to the root itself, while the object before it sits two levels down, so the
        // graph has to clean up at both depths.
        oGraph.GrabRootNode().AttachObject(*new xCTestObject(0u, xCTestObject::c_oUnitBox, &iDestroyed));
    }
    // Two, one, and then the two objects that were left to the graph.
    EXPECT_EQ(iDestroyed, 5);
}
