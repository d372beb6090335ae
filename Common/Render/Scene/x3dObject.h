// A 3-D object: anything drawable or placed in space that hangs on a graph
// node (graphic objects, animated objects, particle emitters, trails). It has
// local bounds and, once its node is in a scene graph, world bounds; it is
// renderable while its bounds are valid and its node is visible in the graph.
// One link puts it in its node's object list, the other in a list of the
// graph's render cache.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Math/Volumes/xBox3.h"

class xCSceneGraph;
class xI3dGraphNode;
class xIMetaClass;

class xI3dObject : public xCTNodeListNode<xI3dObject, 0u>, public xCTNodeListNode<xI3dObject, 1u>
{
    xMETA_ABSTRACT_CLASS(xI3dObject, xCNullClass, 0x000016FCu);

public:
    // The link in the node's object list, and the one in the render cache.
    using xCNodeLink = xCTNodeListNode<xI3dObject, 0u>;
    using xCCacheLink = xCTNodeListNode<xI3dObject, 1u>;

    xI3dObject() = default;
    // A copy keeps the local bounds and is attached nowhere.
    xI3dObject(xI3dObject const& other);
    xI3dObject& operator=(xI3dObject const&) = delete;
    // An object still attached leaves its node (and graph) first.
    virtual ~xI3dObject();

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual void AttachedToNode(xI3dGraphNode& node);
    virtual void DetachingFromNode();
    virtual void AttachedToGraph(xCSceneGraph& graph);
    virtual void DetachingFromGraph();

    // Invalid bounds (a minimum above its maximum) make the object
    // non-renderable and give it the empty world box; valid ones on an object
    // of a node visible in its graph make it renderable at once.
    void SetLocalBounds(xCBox3 const& bounds);
    void InvertLocalBounds();
    // When dirty or forced: the local box under the node's world matrix, or
    // the empty box for invalid bounds.
    void UpdateWorldBounds(bool force);
    bool ComputeRenderable() const;

    xCBox3 const& GetLocalBounds() const { return m_oLocalBounds; }
    xCBox3 const& GetWorldBounds() const { return m_oWorldBounds; }
    bool HasValidBounds() const { return !m_bInvalidBounds; }
    bool IsWorldBoundsDirty() const { return m_bWorldBoundsDirty; }
    void SetWorldBoundsDirty() { m_bWorldBoundsDirty = true; }
    bool IsRenderable() const { return m_bRenderable; }
    xCSceneGraph* GetSceneGraph() const { return m_pSceneGraph; }
    xI3dGraphNode* GetNode() const { return m_pNode; }
    // The next object of the node's list, null after the last.
    xI3dObject* GetNextInNode() const { return xCNodeLink::GetNext(); }
    // The next object of the render-cache list the object is in.
    xI3dObject* GetNextInCache() const { return xCCacheLink::GetNext(); }
    bool IsInCache() const { return xCCacheLink::IsInList(); }

    // The render-cache list of the object's class, fixed when it is filed.
    unsigned _GetRenderableListIndex() const { return m_u8RenderableList; }
    void _SetRenderableListIndex(unsigned index) { m_u8RenderableList = xUInt8(index); }
    // Set by the nodes while they change visibility in the graph.
    void _SetRenderable(bool renderable) { m_bRenderable = renderable; }

private:
    void _ComputeWorldBounds();

    xCSceneGraph* m_pSceneGraph = nullptr;
    xI3dGraphNode* m_pNode = nullptr;
    xCBox3 m_oLocalBounds = xCBox3::Inverted;
    xCBox3 m_oWorldBounds = xCBox3::Inverted;
    bool m_bInvalidBounds = true;
    bool m_bWorldBoundsDirty = false;
    bool m_bRenderable = false;
    xUInt8 m_u8RenderableList = 0;
};
