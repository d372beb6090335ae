// The 3-D object's bounds and its renderable state.
#include "Common/Render/Scene/x3dObject.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"

#include <typeinfo>

// Keeps an object's renderable state and world box in step with its bounds, its node and its
// graph. The node calls the attach and detach hooks, while changes of bounds come in here and are
// reported to the graph only when validity flips. An object is renderable only with valid bounds,
// a graph and a node visible in it.
xREGISTER_CLASS(xI3dObject);

namespace
{
bool _xIsInverted(xCBox3 const& box)
{
    // One inverted axis is enough. Equal minimum and maximum pass, so a flat or point box is
    // valid.
    return box.m_v3Min.m_fX > box.m_v3Max.m_fX || box.m_v3Min.m_fY > box.m_v3Max.m_fY ||
           box.m_v3Min.m_fZ > box.m_v3Max.m_fZ;
}
} // namespace

xI3dObject::xI3dObject(xI3dObject const& other)
    : xCNodeLink(other), xCCacheLink(other), m_oLocalBounds(other.m_oLocalBounds),
      m_bInvalidBounds(other.m_bInvalidBounds)
{
}

xI3dObject::~xI3dObject()
{
    // Without this the node's list would keep a link to a destroyed object.
    if (m_pNode)
        m_pNode->DetachObject(*this);
}

xIMetaClass* xI3dObject::GetMetaClass() const
{
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xI3dObject::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

void xI3dObject::AttachedToNode(xI3dGraphNode& node)
{
    m_pNode = &node;
    // When AttachObject calls this the graph pointer is still null, so the result is false until
    // AttachedToGraph sets it.
    m_bRenderable = !m_bInvalidBounds && m_pSceneGraph && node.IsVisibleInGraph();
    m_bWorldBoundsDirty = true;
}

void xI3dObject::DetachingFromNode()
{
    m_pNode = nullptr;
    m_bRenderable = false;
}

void xI3dObject::AttachedToGraph(xCSceneGraph& graph)
{
    m_pSceneGraph = &graph;
    // Both paths below leave a current world box, so nothing stays pending.
    m_bWorldBoundsDirty = false;
    if (m_bInvalidBounds)
    {
        m_bRenderable = false;
        m_oWorldBounds = xCBox3::Inverted;
        return;
    }
    m_bRenderable = m_pNode && m_pNode->IsVisibleInGraph();
    _ComputeWorldBounds();
}

void xI3dObject::DetachingFromGraph()
{
    m_oWorldBounds = xCBox3::Inverted;
    m_pSceneGraph = nullptr;
    m_bRenderable = false;
}

void xI3dObject::SetLocalBounds(xCBox3 const& bounds)
{
    bool const bWasInvalid = m_bInvalidBounds;
    m_oLocalBounds = bounds;
    m_bInvalidBounds = _xIsInverted(bounds);
    m_bWorldBoundsDirty = true;
    // With validity unchanged the graph need not know; a valid box is only marked dirty, and the
    // old world box stands until UpdateWorldBounds runs.
    if (m_bInvalidBounds == bWasInvalid)
        return;
    if (m_bInvalidBounds)
    {
        m_oWorldBounds = xCBox3::Inverted;
        m_bWorldBoundsDirty = false;
        if (m_bRenderable)
        {
            // Renderable implies a graph, so the pointer is set here. The flag is cleared before
            // the graph is told.
            m_bRenderable = false;
            m_pSceneGraph->ObjectTurnsNotRenderable(*this);
        }
        return;
    }
    // Bounds have just become valid. The world box is still the empty one and stays dirty until
    // the next UpdateWorldBounds.
    m_bRenderable = m_pSceneGraph && m_pNode && m_pNode->IsVisibleInGraph();
    if (m_bRenderable)
        m_pSceneGraph->ObjectTurnsRenderable(*this);
}

void xI3dObject::InvertLocalBounds()
{
    m_oLocalBounds = xCBox3::Inverted;
    // Already invalid, so the world box is empty and the graph has nothing to hear.
    if (m_bInvalidBounds)
        return;
    m_bInvalidBounds = true;
    m_oWorldBounds = xCBox3::Inverted;
    m_bWorldBoundsDirty = false;
    if (m_bRenderable)
    {
        m_bRenderable = false;
        m_pSceneGraph->ObjectTurnsNotRenderable(*this);
    }
}

void xI3dObject::UpdateWorldBounds(bool force)
{
    if (!m_bWorldBoundsDirty && !force)
        return;
    m_bWorldBoundsDirty = false;
    _ComputeWorldBounds();
}

bool xI3dObject::ComputeRenderable() const
{
    return !m_bInvalidBounds && m_pSceneGraph && m_pNode && m_pNode->IsVisibleInGraph();
}

void xI3dObject::_ComputeWorldBounds()
{
    // Uses the node's matrix as it stands, so the node's transform must be updated first.
    if (m_bInvalidBounds || !m_pNode)
        m_oWorldBounds = xCBox3::Inverted;
    else
        m_oWorldBounds.Transform(m_pNode->GetWorldMatrix(), m_oLocalBounds.m_v3Min, m_oLocalBounds.m_v3Max);
}
