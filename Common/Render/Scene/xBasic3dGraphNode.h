// The transformable graph node: a rotation, a scale and a translation under
// its parent's world matrix. Also the helpers that create and destroy a free
// node carrying the graphic object of a geometry.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Scene/x3dGraphNode.h"

class xCResourceRef;

class xCBasic3dGraphNode : public xI3dGraphNode
{
    xMETA_CLASS(xCBasic3dGraphNode, xI3dGraphNode, 0x000016FAu);

public:
    xCBasic3dGraphNode() = default;
    // Copies the rotation, the scale and the translation.
    xCBasic3dGraphNode(xCBasic3dGraphNode const& other) = default;

    // world = local (rotation and scale, then translation) under the parent's
    // world matrix; a free node takes the identity as its parent's.
    void ComputeWorldTransform() override;

    // The setters mark the node dirty only when the value changes.
    xCQuaternion const& GetRotation() const { return m_qRotation; }
    void SetRotation(xCQuaternion const& rotation);
    xCVec3 const& GetScale() const { return m_v3Scale; }
    void SetScale(xCVec3 const& scale);
    xCVec3 const& GetTranslation() const { return m_v3Translation; }
    void SetTranslation(xCVec3 const& translation);

    // A free node; with a reference, it carries the graphic object of the
    // referenced geometry. Its caller attaches it to a parent.
    static xCBasic3dGraphNode* CreateTransfomed3dNode(xCResourceRef const& geometry);
    // Destroys the node's one object (when it has exactly one), takes the
    // node out of its parent and graph, and destroys it with what remains.
    static void DestroyTransfomed3dNode(xCBasic3dGraphNode& node);

private:
    xCQuaternion m_qRotation;
    xCVec3 m_v3Scale{1.0f, 1.0f, 1.0f};
    xCVec3 m_v3Translation{0.0f, 0.0f, 0.0f};
};
