// The matrix graph node: a scene-graph node placed by a full local matrix
// under its parent's world matrix.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Scene/x3dGraphNode.h"

class xCMatrix3dGraphNode : public xI3dGraphNode
{
    xMETA_CLASS(xCMatrix3dGraphNode, xI3dGraphNode, 0x000016FBu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMatrix3dGraphNode() = default;
    ~xCMatrix3dGraphNode() override = default;

    // The local matrix first, then the parent's world matrix; a free node
    // takes the identity as its parent's.
    void ComputeWorldTransform() override;

    xCMatrix4 const& GetLocalMatrix() const { return m_m4Local; }
    // Marks the node changed.
    void SetLocalMatrix(xCMatrix4 const& matrix);

private:
    xCMatrix4 m_m4Local = xCMatrix4::Identity;
};
