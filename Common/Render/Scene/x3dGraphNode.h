// A node of a scene graph: a world matrix, visibility and shadow flags, and
// two intrusive lists, its child nodes and the 3-D objects attached to it
// (both newest first). A subtree is in a graph only while its top hangs
// under a node that is in one; entering and leaving walk the subtree and
// file its objects in the graph's render cache. Main thread only.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Scene/x3dObject.h"

class xCMetaClass;
class xCSceneGraph;
class xIMetaClass;

class xI3dGraphNode : public xCTNodeListNode<xI3dGraphNode>
{
    xMETA_ABSTRACT_CLASS(xI3dGraphNode, xCNullClass, 0x000017A7u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    enum EFlag : xUInt8
    {
        eFlagWorldTransformDirty = 1u << 0,
        eFlagVisible = 1u << 1,
        // In a graph, and the node and all its ancestors visible.
        eFlagVisibleInGraph = 1u << 2,
        // Kept for the lights (out of shadow).
        eFlagLightOutOfShadow = 1u << 3,
        eFlagCastsShadow = 1u << 4,
        eFlagReceivesShadow = 1u << 5,
        eFlagSelfIlluminated = 1u << 6,
    };

    using xCChildList = xCTNodeList<xI3dGraphNode>;
    using xCObjectList = xCTNodeList<xI3dObject, 0u>;

    // A free node: dirty, visible, casting and receiving shadows.
    xI3dGraphNode();
    // A copy keeps the source's own settings and is empty and unattached.
    xI3dGraphNode(xI3dGraphNode const& other);
    xI3dGraphNode& operator=(xI3dGraphNode const&) = delete;
    // Destroys the children and objects depth first, then leaves the parent.
    // A class that overrides RemovingFromGraph leaves its graph in its own
    // destructor, where the override is still reached.
    virtual ~xI3dGraphNode();

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual void SelfCheck() const {}
    // The world matrix from the parent's, which is taken as up to date.
    virtual void ComputeWorldTransform() = 0;
    virtual void AddedToGraph() {}
    virtual void RemovingFromGraph() {}

    // Links the child first among the children and, when this node is in a
    // graph, enters the child's subtree into it. A child that has a parent
    // is moved (ReattachChild); a node is never attached under itself or
    // under one of its descendants.
    void AttachChild(xI3dGraphNode& child);
    // The child's subtree leaves the graph; the child is not destroyed.
    void DetachChild(xI3dGraphNode& child);
    // Moves a node under this one; the subtree changes graphs only when the
    // graphs differ, and its visibility follows its new parent.
    void ReattachChild(xI3dGraphNode& child);
    // False without parent.
    bool DetachFromParent();
    void DestroyAllChildren();
    void DestroyAllObjects();
    // Attaches the object (taken from its previous node if it has one) and,
    // in a graph, files it in the render cache. Returns the object.
    xI3dObject& AttachObject(xI3dObject& object);
    // The object is not destroyed.
    void DetachObject(xI3dObject& object);

    void SetVisible(bool visible);
    bool IsVisible() const { return HasFlag(eFlagVisible); }
    bool IsVisibleInGraph() const { return HasFlag(eFlagVisibleInGraph); }
    bool IsWorldTransformDirty() const { return HasFlag(eFlagWorldTransformDirty); }
    void SetWorldTransformDirty() { m_u8Flags |= eFlagWorldTransformDirty; }
    bool HasFlag(EFlag flag) const { return (m_u8Flags & flag) != 0; }
    // The shadow, self-illumination and light flags; the others follow the
    // tree and are changed only through it.
    void SetFlag(EFlag flag, bool set);
    xUInt8 GetFlags() const { return m_u8Flags; }

    // The root node of the node's graph, null outside a graph.
    xI3dGraphNode* GetRootNode() const;
    xCSceneGraph* GetSceneGraph() const { return m_pSceneGraph; }
    xI3dGraphNode* GetParent() const { return m_pParent; }
    xCChildList const& GetChildren() const { return m_oChildren; }
    xCObjectList const& GetObjects() const { return m_oObjects; }
    xCChildList& GrabChildren() { return m_oChildren; }
    xCObjectList& GrabObjects() { return m_oObjects; }
    xCMatrix4 const& GetWorldMatrix() const { return m_m4World; }

    // Updates the ancestors first; when this node is dirty, recomputes it and
    // every descendant. True when this node was recomputed.
    bool ForceUpdateWorldTransformRec();
    void _UpdateWorldTransform();
    void UpdateChildWorldTransformRec();
    void SelfCheckRec() const;

    void _AttachToGraphRec(xCSceneGraph& graph);
    void _DetachFromGraph(xCSceneGraph& graph);
    void _SetVisibleRec();
    void _SetInvisibleRec();

protected:
    // A node that is in the graph from its construction (the root node).
    explicit xI3dGraphNode(xCSceneGraph& graph);

    xCMatrix4& _GrabWorldMatrix() { return m_m4World; }

private:
    bool _IsSelfOrAncestorOf(xI3dGraphNode const& node) const;
    void _LinkChild(xI3dGraphNode& child);
    void _UnlinkChild(xI3dGraphNode& child);
    void _DestroyObject(xI3dObject& object);

    xCSceneGraph* m_pSceneGraph = nullptr;
    xI3dGraphNode* m_pParent = nullptr;
    xCChildList m_oChildren;
    xCObjectList m_oObjects;
    xCMatrix4 m_m4World;
    xUInt8 m_u8Flags = eFlagWorldTransformDirty | eFlagVisible | eFlagCastsShadow | eFlagReceivesShadow;
};
