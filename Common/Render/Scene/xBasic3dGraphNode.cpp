// The transformable node's world transform and the transformed-node helpers.
#include "Common/Render/Scene/xBasic3dGraphNode.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xGraphic3dObject.h"

// Places a node from its rotation, scale and translation, and builds or destroys nodes that carry
// one graphic object. The setters only store a value and mark the node; the world matrix follows
// when the graph's update pass reaches it.
xREGISTER_CLASS(xCBasic3dGraphNode);

// Reads the parent's world matrix as it stands, so the parent must be computed first, as
// xCSceneGraph::_UpdateNode does. With no rotation and unit scales, a translation of (1, 0, 0)
// under a parent at (5, 0, 0) ends at (6, 0, 0).
void xCBasic3dGraphNode::ComputeWorldTransform()
{
    xCMatrix4 m4Local;
    m4Local.SetOrientation(m_qRotation, m_v3Scale);
    m4Local.SetTranslation(m_v3Translation);
    if (xI3dGraphNode const* const pParent = GetParent())
        _GrabWorldMatrix().Mul(pParent->GetWorldMatrix(), m4Local);
    else
        _GrabWorldMatrix() = m4Local;
}

void xCBasic3dGraphNode::SetRotation(xCQuaternion const& rotation)
{
    // A marked node makes the graph recompute its whole subtree, so an equal value stops here.
    if (rotation == m_qRotation)
        return;
    m_qRotation = rotation;
    SetWorldTransformDirty();
}

void xCBasic3dGraphNode::SetScale(xCVec3 const& scale)
{
    if (scale == m_v3Scale)
        return;
    m_v3Scale = scale;
    SetWorldTransformDirty();
}

void xCBasic3dGraphNode::SetTranslation(xCVec3 const& translation)
{
    if (translation == m_v3Translation)
        return;
    m_v3Translation = translation;
    SetWorldTransformDirty();
}

xCBasic3dGraphNode* xCBasic3dGraphNode::CreateTransfomed3dNode(xCResourceRef const& geometry)
{
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    // An empty reference makes no resource request and still yields a usable bare node.
    if (geometry.IsEmpty())
        return pNode;
    xCTResourcePtr<xCGeometry> const pGeometry = xCGeometry::Request(geometry, xCRscRequest::Default);
    // A missing file's stand-in content is not shown under every caller's node
    // (projectiles make one per shot): the node stays bare, as for no mesh.
    if (pGeometry && !pGeometry->IsDefaultContent() && pGeometry->GetMeshCount() > 0)
        pNode->AttachObject(*new xCGraphic3dObject(pGeometry));
    return pNode;
}

// The node must come from new, and the reference is dead on return.
void xCBasic3dGraphNode::DestroyTransfomed3dNode(xCBasic3dGraphNode& node)
{
    if (node.GetObjects().GetCount() == 1)
    {
        xI3dObject* const pObject = node.GetObjects().GetFirst();
        // The object leaves the node's list before it is deleted, so the node never holds a
        // pointer to a destroyed object.
        node.DetachObject(*pObject);
        delete pObject;
    }
    node.DetachFromParent();
    delete &node;
}
