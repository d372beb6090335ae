// The base of every graph node that produces shader code.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dGraphNode.h"

class xI2dShaderGraphNode : public xI2dGraphNode
{
    xMETA_CLASS(xI2dShaderGraphNode, xI2dGraphNode, 0x06270DB0);
};
