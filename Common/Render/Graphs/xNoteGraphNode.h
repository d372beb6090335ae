// A comment box of a graph in the editor: it generates nothing and draws
// below ordinary nodes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dGraphNode.h"

class xCNoteGraphNode : public xI2dGraphNode
{
    xMETA_CLASS(xCNoteGraphNode, xI2dGraphNode, 0x092CB325);

public:
    void Generate(xC2dGraphOutput&) const override {}
    void GenerateInner(xC2dGraphOutput&) const override {}
    int GetDrawLayer() const override { return -1; }
};
