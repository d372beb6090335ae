// The root node of a scene graph: built with its graph, in it and visible in
// it from the start, and never moved (its world matrix stays the identity).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Scene/x3dGraphNode.h"

class xC3dRootNode : public xI3dGraphNode
{
    xMETA_CLASS(xC3dRootNode, xI3dGraphNode, 0x000016F9u);

public:
    explicit xC3dRootNode(xCSceneGraph& graph) : xI3dGraphNode(graph) {}
    xC3dRootNode(xC3dRootNode const&) = delete;

    void ComputeWorldTransform() override {}
};
