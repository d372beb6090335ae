// The graph node's tree: attaching and detaching children and objects,
// entering and leaving a graph, visibility in the graph, world transforms.
#include "Common/Render/Scene/x3dGraphNode.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Scene/xSceneGraph.h"

#include <typeinfo>

// Links nodes into a tree and carries each change through to the scene graph that holds it.
// Attaching links first and then walks the subtree into the graph; detaching walks it out first
// and then unlinks. eFlagVisible is a node's own setting, while eFlagVisibleInGraph is derived
// from it and the parent, so the entering walk goes parent first. Changes to the tree only mark
// world matrices dirty; ForceUpdateWorldTransformRec recomputes them.
xREGISTER_CLASS(xI3dGraphNode);

namespace
{
char const* const c_szLogTag = "x3dGraphNode";
// The settings a copy takes; the others follow the tree.
constexpr xUInt8 c_u8OwnFlags = xI3dGraphNode::eFlagVisible | xI3dGraphNode::eFlagLightOutOfShadow |
                                xI3dGraphNode::eFlagCastsShadow | xI3dGraphNode::eFlagReceivesShadow |
                                xI3dGraphNode::eFlagSelfIlluminated;
} // namespace

void xI3dGraphNode::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("3d Graph Node"_xs); }

xI3dGraphNode::xI3dGraphNode() = default;

// Only the link base and the flags are initialised from the source; the pointers, lists and matrix
// keep their defaults. The dirty bit is forced because the world matrix is not copied.
xI3dGraphNode::xI3dGraphNode(xI3dGraphNode const& other)
    : xCTNodeListNode<xI3dGraphNode>(other),
      m_u8Flags(xUInt8((other.m_u8Flags & c_u8OwnFlags) | eFlagWorldTransformDirty))
{
}

xI3dGraphNode::xI3dGraphNode(xCSceneGraph& graph) : m_pSceneGraph(&graph)
{
    // This node has no parent to derive the bit from, and without it no child attached here could
    // become visible in the graph.
    m_u8Flags |= eFlagVisibleInGraph;
}

xI3dGraphNode::~xI3dGraphNode()
{
    // Children and objects go while the graph pointer is still set, so that the graph hears of
    // each object leaving.
    DestroyAllChildren();
    DestroyAllObjects();
    if (m_pParent)
        m_pParent->DetachChild(*this);
}

xIMetaClass* xI3dGraphNode::GetMetaClass() const
{
    // typeid(*this) gives the dynamic type, so a derived class is found without overriding this.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xI3dGraphNode::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

void xI3dGraphNode::SetFlag(EFlag flag, bool set)
{
    xUInt8 const u8Settable = eFlagLightOutOfShadow | eFlagCastsShadow | eFlagReceivesShadow | eFlagSelfIlluminated;
    // Requests for the dirty bit or either visibility bit are dropped silently; visibility has to
    // go through SetVisible, which also tells the graph.
    if (!(flag & u8Settable))
        return;
    m_u8Flags = set ? xUInt8(m_u8Flags | flag) : xUInt8(m_u8Flags & ~flag);
}

bool xI3dGraphNode::_IsSelfOrAncestorOf(xI3dGraphNode const& node) const
{
    // Climbs from the given node to its root, so the cost is that node's depth.
    for (xI3dGraphNode const* pNode = &node; pNode; pNode = pNode->m_pParent)
        if (pNode == this)
            return true;
    return false;
}

void xI3dGraphNode::_LinkChild(xI3dGraphNode& child)
{
    // Changes the links only; graph membership and visibility are left to the caller.
    m_oChildren.AddFirst(child);
    child.m_pParent = this;
}

void xI3dGraphNode::_UnlinkChild(xI3dGraphNode& child)
{
    m_oChildren.Remove(child);
    child.m_pParent = nullptr;
}

void xI3dGraphNode::AttachChild(xI3dGraphNode& child)
{
    if (child.m_pParent)
    {
        ReattachChild(child);
        return;
    }
    // Such a link would close a loop, and the recursive walks and the climb to the root would
    // never end.
    if (child._IsSelfOrAncestorOf(*this))
    {
        xLog(xSLogLevel::Error, c_szLogTag, "AttachChild: a node cannot hang under itself or its descendant");
        return;
    }
    SelfCheck();
    child.SelfCheck();
    // The link must come before the graph walk, which reads the child's parent to derive its
    // visibility.
    _LinkChild(child);
    if (m_pSceneGraph)
        child._AttachToGraphRec(*m_pSceneGraph);
    // The bit goes on this node rather than on the child: an update asked of the child climbs to
    // its ancestors first, finds this node dirty and recomputes everything below it.
    SetWorldTransformDirty();
    SelfCheck();
    child.SelfCheck();
}

void xI3dGraphNode::DetachChild(xI3dGraphNode& child)
{
    if (child.m_pParent != this)
    {
        xLog(xSLogLevel::Error, c_szLogTag, "DetachChild: the node is not a child of this node");
        return;
    }
    SelfCheck();
    child.SelfCheck();
    // Done before unlinking, so the RemovingFromGraph overrides still see the subtree under its
    // parent.
    if (m_pSceneGraph)
        child._DetachFromGraph(*m_pSceneGraph);
    _UnlinkChild(child);
    SetWorldTransformDirty();
    SelfCheck();
    child.SelfCheck();
}

void xI3dGraphNode::ReattachChild(xI3dGraphNode& child)
{
    if (child._IsSelfOrAncestorOf(*this))
    {
        xLog(xSLogLevel::Error, c_szLogTag, "ReattachChild: a node cannot hang under itself or its descendant");
        return;
    }
    SelfCheck();
    child.SelfCheck();
    xCSceneGraph* const pOldGraph = child.m_pSceneGraph;
    // A move within one graph skips leaving and entering, so the objects stay filed and the graph
    // hooks do not run.
    bool const bChangesGraph = pOldGraph != m_pSceneGraph;
    if (bChangesGraph && pOldGraph)
        child._DetachFromGraph(*pOldGraph);
    if (child.m_pParent)
        child.m_pParent->_UnlinkChild(child);
    _LinkChild(child);
    if (bChangesGraph && m_pSceneGraph)
        child._AttachToGraphRec(*m_pSceneGraph);
    else if (m_pSceneGraph)
    {
        // Within one graph the subtree keeps its lists unless the new parent
        // shows or hides it.
        bool const bVisible = child.IsVisible() && IsVisibleInGraph();
        // Unlinking and linking left the child's old visible-in-graph bit alone, so comparing it
        // with the new state shows whether a walk is needed.
        if (bVisible && !child.IsVisibleInGraph())
            child._SetVisibleRec();
        else if (!bVisible && child.IsVisibleInGraph())
            child._SetInvisibleRec();
    }
    SetWorldTransformDirty();
    SelfCheck();
    child.SelfCheck();
}

bool xI3dGraphNode::DetachFromParent()
{
    if (!m_pParent)
        return false;
    m_pParent->DetachChild(*this);
    return true;
}

void xI3dGraphNode::DestroyAllChildren()
{
    // Reads the head again on each pass, because DetachChild has just removed the previous one.
    while (xI3dGraphNode* const pChild = m_oChildren.GetFirst())
    {
        pChild->DestroyAllChildren();
        pChild->DestroyAllObjects();
        // Detached before the delete, while virtual calls still reach the derived class; the
        // destructor then finds no parent to leave. Children are owned here and must come from
        // new.
        DetachChild(*pChild);
        delete pChild;
    }
}

void xI3dGraphNode::DestroyAllObjects()
{
    while (xI3dObject* const pObject = m_oObjects.GetFirst())
    {
        // Detaching clears the object's node, so its destructor does not detach a second time.
        DetachObject(*pObject);
        delete pObject;
    }
}

xI3dObject& xI3dGraphNode::AttachObject(xI3dObject& object)
{
    // Also runs when the old node is this one: the object then leaves and enters again, ending up
    // first in the list.
    if (xI3dGraphNode* const pOldNode = object.GetNode())
        pOldNode->DetachObject(object);
    m_oObjects.AddFirst(object);
    object.AttachedToNode(*this);
    if (m_pSceneGraph)
    {
        // The object sets its graph pointer, renderable state and world bounds before the graph is
        // told of it, and it needs its node for that.
        object.AttachedToGraph(*m_pSceneGraph);
        m_pSceneGraph->ObjectAttached(object);
    }
    return object;
}

void xI3dGraphNode::DetachObject(xI3dObject& object)
{
    if (object.GetNode() != this)
    {
        xLog(xSLogLevel::Error, c_szLogTag, "DetachObject: the object is not attached to this node");
        return;
    }
    if (m_pSceneGraph)
    {
        // The reverse of attaching: the graph is told while the object still has the graph pointer
        // and renderable state that DetachingFromGraph clears.
        m_pSceneGraph->ObjectDetaching(object);
        object.DetachingFromGraph();
    }
    object.DetachingFromNode();
    m_oObjects.Remove(object);
}

void xI3dGraphNode::SetVisible(bool visible)
{
    if (visible == IsVisible())
        return;
    if (visible)
    {
        // Under a hidden parent only this bit changes; when the parent is shown later, its walk
        // finds the bit and goes on into this node.
        m_u8Flags |= eFlagVisible;
        // A root node has no parent to inherit from.
        if (m_pSceneGraph && (!m_pParent || m_pParent->IsVisibleInGraph()))
            _SetVisibleRec();
    }
    else
    {
        m_u8Flags &= xUInt8(~eFlagVisible);
        if (IsVisibleInGraph())
            _SetInvisibleRec();
    }
}

xI3dGraphNode* xI3dGraphNode::GetRootNode() const
{
    return m_pSceneGraph ? &m_pSceneGraph->GrabRootNode() : nullptr;
}

bool xI3dGraphNode::ForceUpdateWorldTransformRec()
{
    // Climbs to the root on each call. A dirty ancestor recomputes this node on the way and clears
    // its bit, in which case the call returns false.
    if (m_pParent)
        m_pParent->ForceUpdateWorldTransformRec();
    if (!IsWorldTransformDirty())
        return false;
    _UpdateWorldTransform();
    UpdateChildWorldTransformRec();
    return true;
}

void xI3dGraphNode::_UpdateWorldTransform()
{
    ComputeWorldTransform();
    m_u8Flags &= xUInt8(~eFlagWorldTransformDirty);
}

void xI3dGraphNode::UpdateChildWorldTransformRec()
{
    // Ignores the children's own dirty bits, since a new parent matrix outdates them all. Each
    // child is computed before its children, which read its matrix.
    for (xI3dGraphNode& rChild : m_oChildren)
    {
        rChild._UpdateWorldTransform();
        rChild.UpdateChildWorldTransformRec();
    }
}

void xI3dGraphNode::SelfCheckRec() const
{
    SelfCheck();
    for (xI3dGraphNode const& rChild : m_oChildren)
        rChild.SelfCheckRec();
}

void xI3dGraphNode::_AttachToGraphRec(xCSceneGraph& graph)
{
    m_pSceneGraph = &graph;
    // Relies on the parent's bit being final, which holds because the walk goes from the top down.
    if (IsVisible() && m_pParent && m_pParent->IsVisibleInGraph())
        m_u8Flags |= eFlagVisibleInGraph;
    else
        m_u8Flags &= xUInt8(~eFlagVisibleInGraph);
    AddedToGraph();
    for (xI3dObject& rObject : m_oObjects)
    {
        rObject.AttachedToGraph(graph);
        graph.ObjectAttached(rObject);
    }
    for (xI3dGraphNode& rChild : m_oChildren)
        rChild._AttachToGraphRec(graph);
}

void xI3dGraphNode::_DetachFromGraph(xCSceneGraph& graph)
{
    // Leaves from the bottom up, and each node clears its graph pointer last so that its hook can
    // still use the graph.
    for (xI3dGraphNode& rChild : m_oChildren)
        rChild._DetachFromGraph(graph);
    for (xI3dObject& rObject : m_oObjects)
    {
        graph.ObjectDetaching(rObject);
        rObject.DetachingFromGraph();
    }
    RemovingFromGraph();
    m_u8Flags &= xUInt8(~eFlagVisibleInGraph);
    m_pSceneGraph = nullptr;
}

void xI3dGraphNode::_SetVisibleRec()
{
    // Must be set before the loop, because ComputeRenderable reads this bit from the node.
    m_u8Flags |= eFlagVisibleInGraph;
    for (xI3dObject& rObject : m_oObjects)
    {
        // An object with invalid bounds stays non-renderable here and is not reported.
        bool const bRenderable = rObject.ComputeRenderable();
        rObject._SetRenderable(bRenderable);
        if (bRenderable)
            m_pSceneGraph->ObjectTurnsRenderable(rObject);
    }
    for (xI3dGraphNode& rChild : m_oChildren)
        if (rChild.IsVisible())
            rChild._SetVisibleRec();
}

void xI3dGraphNode::_SetInvisibleRec()
{
    m_u8Flags &= xUInt8(~eFlagVisibleInGraph);
    for (xI3dObject& rObject : m_oObjects)
    {
        // Skipped so that the graph hears only of objects whose state really changes.
        if (!rObject.IsRenderable())
            continue;
        rObject._SetRenderable(false);
        m_pSceneGraph->ObjectTurnsNotRenderable(rObject);
    }
    // A child hidden by its own flag is already out of view with its whole subtree, so the walk
    // stops there.
    for (xI3dGraphNode& rChild : m_oChildren)
        if (rChild.IsVisible())
            rChild._SetInvisibleRec();
}
