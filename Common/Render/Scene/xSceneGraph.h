// The scene graph: the container of everything a view can draw, a tree of
// nodes under one root node with the 3-D objects attached to them, and the
// render cache that sorts the objects and lights into per-class lists. It is
// also the schedule step that brings world transforms and world bounds up to
// date once per frame and applies the visibility changes other threads
// queued. In editor mode it runs a scheduler of its own for the objects
// attached to it.
#pragma once

#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Threads/xMutex.h"
#include "Common/Render/Scene/x3dRootNode.h"
#include "Common/Render/Scene/xSceneGraphRenderCache.h"

class xCColor;
class xCImRenderer;
class xCSceneGraph;
class xCViewRenderLayer;

// One notification of the object attach signal: the object joins the graph
// (attached) or leaves it.
struct xS3dObjectAttachInfo
{
    xCSceneGraph* m_pGraph;
    xI3dObject* m_pObject;
    bool m_bAttached;
};

class xCSceneGraph : public xIScheduleStep
{
public:
    static constexpr int c_iStepPriority = -21000;
    static constexpr unsigned c_uStepId = 0;

    using xCAttachSignal = xCTCallSignal1<xS3dObjectAttachInfo const&>;

    xCSceneGraph();
    // Nothing is notified while the tree is destroyed.
    ~xCSceneGraph() override;
    xCSceneGraph(xCSceneGraph const&) = delete;
    xCSceneGraph& operator=(xCSceneGraph const&) = delete;

    // Runs the own scheduler in editor mode (otherwise the owner runs the
    // scheduler the graph points at), applies the queued visibility changes,
    // then updates world transforms and world bounds.
    void StepRun(xSTime const& time) override;
    // Runs the own scheduler whatever the mode, then the step's work.
    void UpdateFromEditor(xSTime const& time);
    // The transforms and bounds pass of the step alone.
    void ForceUpdateAllNodes();
    // The node and its ancestors.
    void ForceUpdateNode(xI3dGraphNode& node) { node.ForceUpdateWorldTransformRec(); }

    // Points the scheduler at the graph's own one.
    void SetEditorMode() { m_pScheduler = &m_oOwnScheduler; }
    bool IsEditorMode() const { return m_pScheduler == &m_oOwnScheduler; }
    // Where attached objects register their per-frame steps; null until
    // the owner sets it or editor mode is on.
    xCScheduler* GrabScheduler() const { return m_pScheduler; }
    void SetScheduler(xCScheduler* scheduler) { m_pScheduler = scheduler; }

    // Told by view layers that start or stop drawing this graph.
    void AttachViewRenderLayer(xCViewRenderLayer&) {}
    void DetachViewRenderLayer(xCViewRenderLayer&) {}

    xC3dRootNode& GrabRootNode() { return m_oRootNode; }
    xC3dRootNode const& GetRootNode() const { return m_oRootNode; }
    xCSceneGraphRenderCache& GrabRenderCache() { return m_oRenderCache; }
    xCSceneGraphRenderCache const& GetRenderCache() const { return m_oRenderCache; }
    xCAttachSignal& GrabObjectAttachSignal() { return m_oAttachSignal; }

    // Called by the nodes as an object joins or leaves the graph.
    void ObjectAttached(xI3dObject& object);
    void ObjectDetaching(xI3dObject& object);
    // The object's renderable flag changed. On the main thread the object
    // moves at once; from any other thread it is queued (once) until the
    // next step, whose renderable flag then chooses its list.
    void ObjectTurnsRenderable(xI3dObject& object);
    void ObjectTurnsNotRenderable(xI3dObject& object);
    unsigned _GetPendingVisibilityCount();

    // The boxes of the node's objects and, with a turned hue, of its subtree.
    void ImrDrawBoxes(xCImRenderer const& renderer, xI3dGraphNode const& node, xCColor const& color) const;

private:
    void _ObjectVisibilityChanged(xI3dObject& object, bool renderable);
    void _ApplyAsynchronousVisibilityChanges();
    void _UpdateAllNodes();
    void _UpdateNode(xI3dGraphNode& node, bool force);

    xCScheduler* m_pScheduler = nullptr;
    xCScheduler m_oOwnScheduler;
    xC3dRootNode m_oRootNode;
    xCSceneGraphRenderCache m_oRenderCache;
    xCAttachSignal m_oAttachSignal;
    xCTVector<xI3dObject*> m_vPendingVisibility;
    xCMutex m_oPendingMutex;
};
