// The built-in node on the node file "inverse": its plugs and body come from
// that file, as for any file node.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/xFile2dGraphNode.h"

class xCShaderGraphNodeInverse : public xIFile2dGraphNode
{
    xMETA_CLASS(xCShaderGraphNodeInverse, xIFile2dGraphNode, 0x000016CA);

public:
    static constexpr char const* c_szFileId = "inverse";

    xCShaderGraphNodeInverse() : xIFile2dGraphNode(xCTStr<char>(c_szFileId)) {}
};
