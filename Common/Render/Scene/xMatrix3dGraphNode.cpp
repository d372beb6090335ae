// The matrix graph node: registration and its world transform.
#include "Common/Render/Scene/xMatrix3dGraphNode.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Places a node by a ready-made local matrix, combined with the parent's world matrix when the
// graph updates it.
xREGISTER_CLASS(xCMatrix3dGraphNode);

void xCMatrix3dGraphNode::StaticConstructor(xCMetaClass&) {}

void xCMatrix3dGraphNode::ComputeWorldTransform()
{
    if (xI3dGraphNode const* const pParent = GetParent())
        _GrabWorldMatrix().MulAligned16(pParent->GetWorldMatrix(), m_m4Local);
    else
        _GrabWorldMatrix() = m_m4Local;
}

void xCMatrix3dGraphNode::SetLocalMatrix(xCMatrix4 const& matrix)
{
    m_m4Local = matrix;
    // Marks the node on every call, even for an equal matrix, so its subtree is recomputed each
    // time.
    SetWorldTransformDirty();
}
