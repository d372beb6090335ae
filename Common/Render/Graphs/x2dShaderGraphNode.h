// The base of every graph node that produces shader code: a node's code is
// one function whose parameters are its plugs.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dGraphNode.h"

class xI2dShaderGraphNode : public xI2dGraphNode
{
    xMETA_CLASS(xI2dShaderGraphNode, xI2dGraphNode, 0x06270DB0);

public:
    // Writes "void <uid>(<inputs>, <outputs>)\n{\n", the body, "}\n".
    void Generate(xC2dGraphOutput& output) const override;
    // Data saved before this class existed records the node directly under
    // xI2dGraphNode.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
};
