// The scene graph's frame step, its render-cache entry points and the queue
// of visibility changes made on other threads.
#include "Common/Render/Scene/xSceneGraph.h"

#include "Common/Kernel/Threads/xThread.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
// Hue (a fraction of a turn), saturation and lightness of the colour.
void _xColorToHSL(xCColor const& color, float& h, float& s, float& l)
{
    // For (1, 0.5, 0) the lightness is 0.5, the saturation 1 and the hue 0.5 / 6, about 0.083 of a
    // turn.
    float const fMax = std::max({color.m_fR, color.m_fG, color.m_fB});
    float const fMin = std::min({color.m_fR, color.m_fG, color.m_fB});
    l = (fMax + fMin) * 0.5f;
    float const fDelta = fMax - fMin;
    // Greys have no hue, and the divisions below would divide by zero.
    if (fDelta <= 0.0f)
    {
        h = s = 0.0f;
        return;
    }
    s = l > 0.5f ? fDelta / (2.0f - fMax - fMin) : fDelta / (fMax + fMin);
    // The 6 keeps the hue from going negative when blue exceeds green: (1, 0, 0.5) gives -0.5 + 6
    // = 5.5, then about 0.917.
    if (fMax == color.m_fR)
        h = (color.m_fG - color.m_fB) / fDelta + (color.m_fG < color.m_fB ? 6.0f : 0.0f);
    else if (fMax == color.m_fG)
        h = (color.m_fB - color.m_fR) / fDelta + 2.0f;
    else
        h = (color.m_fR - color.m_fG) / fDelta + 4.0f;
    h /= 6.0f;
}
} // namespace

xCSceneGraph::xCSceneGraph()
    : xIScheduleStep(c_iStepPriority, "Schedule step"_xs), m_oRootNode(*this), m_oPendingMutex(false, nullptr)
{
    SetId(c_uStepId);
}

// The root node is declared before the render cache, the signal, the queue and the mutex, so it is
// destroyed after them. ObjectDetaching uses all four, hence the tree is emptied here by hand.
xCSceneGraph::~xCSceneGraph()
{
    m_oAttachSignal.Clear();
    // The subtree goes while the render cache and the queue still exist.
    m_oRootNode.DestroyAllChildren();
    m_oRootNode.DestroyAllObjects();
}

void xCSceneGraph::StepRun(xSTime const& time)
{
    // The scheduler runs first so that nodes moved by its steps get their world matrices in this
    // same frame.
    if (IsEditorMode())
        m_oOwnScheduler.Run(time);
    _ApplyAsynchronousVisibilityChanges();
    _UpdateAllNodes();
}

void xCSceneGraph::UpdateFromEditor(xSTime const& time)
{
    m_oOwnScheduler.Run(time);
    _ApplyAsynchronousVisibilityChanges();
    _UpdateAllNodes();
}

void xCSceneGraph::ForceUpdateAllNodes() { _UpdateAllNodes(); }

void xCSceneGraph::_UpdateAllNodes()
{
    // The root itself is not visited, as its matrix never changes; for the same reason its own
    // objects are refreshed only when their bounds are dirty.
    for (xI3dGraphNode& rChild : m_oRootNode.GrabChildren())
        _UpdateNode(rChild, false);
    for (xI3dObject& rObject : m_oRootNode.GrabObjects())
        if (rObject.IsWorldBoundsDirty())
            rObject.UpdateWorldBounds(true);
}

// Works from parent to child, since a child's matrix is built on its parent's. Once a node is
// recomputed, force carries down its whole subtree: moving A also updates its clean child B, but
// not A's clean sibling.
void xCSceneGraph::_UpdateNode(xI3dGraphNode& node, bool force)
{
    if (force || node.IsWorldTransformDirty())
    {
        node._UpdateWorldTransform();
        force = true;
    }
    for (xI3dGraphNode& rChild : node.GrabChildren())
        _UpdateNode(rChild, force);
    // Every pass, moved or not: objects do not tell when their bounds change.
    for (xI3dObject& rObject : node.GrabObjects())
        rObject.UpdateWorldBounds(true);
}

void xCSceneGraph::ObjectAttached(xI3dObject& object)
{
    // Listeners hear of the object before it enters the render cache and, in ObjectDetaching,
    // while it is still there.
    m_oAttachSignal.Notify(xS3dObjectAttachInfo{this, &object, true});
    m_oRenderCache.AddObject(object);
}

void xCSceneGraph::ObjectDetaching(xI3dObject& object)
{
    m_oAttachSignal.Notify(xS3dObjectAttachInfo{this, &object, false});
    m_oRenderCache.RemoveObject(object);
    // A queued object that leaves must not be met again by the next step.
    m_oPendingMutex.Lock();
    unsigned const uIndex = m_vPendingVisibility.Find(&object);
    if (uIndex != xCt::uMax)
        m_vPendingVisibility.Remove(uIndex);
    m_oPendingMutex.Unlock();
}

void xCSceneGraph::ObjectTurnsRenderable(xI3dObject& object) { _ObjectVisibilityChanged(object, true); }

void xCSceneGraph::ObjectTurnsNotRenderable(xI3dObject& object) { _ObjectVisibilityChanged(object, false); }

void xCSceneGraph::_ObjectVisibilityChanged(xI3dObject& object, bool renderable)
{
    // Only the main thread moves objects between the cache's lists directly; an object not in the
    // cache has nothing to move.
    if (xThread::IsMain())
    {
        if (!object.IsInCache())
            return;
        if (renderable)
            m_oRenderCache.ObjectTurnsRenderable(object);
        else
            m_oRenderCache.ObjectTurnsNonRenderable(object);
        return;
    }
    // Only the pointer is queued, not the renderable argument, so turning on and off again before
    // the next step leaves one entry and the last state counts.
    m_oPendingMutex.Lock();
    m_vPendingVisibility.AddCopyIfNotFound(&object);
    m_oPendingMutex.Unlock();
}

unsigned xCSceneGraph::_GetPendingVisibilityCount()
{
    m_oPendingMutex.Lock();
    unsigned const uCount = m_vPendingVisibility.GetCount();
    m_oPendingMutex.Unlock();
    return uCount;
}

void xCSceneGraph::_ApplyAsynchronousVisibilityChanges()
{
    // The lock is held from the loop through Clear, so an object queued meanwhile waits for the
    // next step instead of being cleared unseen.
    m_oPendingMutex.Lock();
    for (xI3dObject* pObject : m_vPendingVisibility)
    {
        if (!pObject->IsInCache())
            continue;
        // The object leaves its old list before joining the one its current state selects, so it
        // is never in two lists.
        m_oRenderCache.RemoveObject(*pObject);
        m_oRenderCache._GrabObjectList(*pObject).AddFirst(*pObject);
    }
    m_vPendingVisibility.Clear();
    m_oPendingMutex.Unlock();
}

// Draws the node's boxes, then recurses with the hue turned by a tenth, so levels differ in colour
// and the eleventh repeats the first. A grey colour has no saturation and stays the same. Objects
// of a hidden node get a grey local box and no world box.
void xCSceneGraph::ImrDrawBoxes(xCImRenderer const& renderer, xI3dGraphNode const& node, xCColor const& color) const
{
    bool const bVisible = node.IsVisibleInGraph();
    xCImDrawOpt const oOpt(bVisible ? color : xColors::Gray);
    for (xI3dObject const& rObject : node.GetObjects())
    {
        if (!rObject.HasValidBounds())
            continue;
        renderer.DrawOBox(rObject.GetLocalBounds(), node.GetWorldMatrix(), oOpt);
        if (bVisible)
            renderer.DrawAABox(rObject.GetWorldBounds(), xCImDrawOpt(xColors::LightRed));
    }
    float fH, fS, fL;
    _xColorToHSL(color, fH, fS, fL);
    fH += 0.1f;
    // Wraps the hue into 0 to 1: 0.95 becomes 1.05, then 0.05.
    fH -= std::floor(fH);
    // Starts from the passed colour, not the grey of a hidden node, so the hue sequence continues
    // below it.
    xCColor oChildColor = color;
    oChildColor.SetFromHSL(fH, fS, fL);
    for (xI3dGraphNode const& rChild : node.GetChildren())
        ImrDrawBoxes(renderer, rChild, oChildColor);
}
