// The placeholder graph of a material's vertex shader: it writes nothing.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dGraph.h"

class xCVertexShaderFxGraph : public xC2dGraph
{
    xMETA_CLASS(xCVertexShaderFxGraph, xC2dGraph, 0x0523152E);

public:
    // Named "MaterialVertexShader", without plugs.
    xCVertexShaderFxGraph();

    void Generate(xC2dGraphOutput&) const override {}
};
