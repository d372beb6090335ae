// The graph of a full-screen post effect: it reads the back buffer, a blurred
// copy and the depth buffer and writes one colour. Its first five inputs are
// the built-in ones; further inputs are the effect's user parameters.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dGraph.h"

class xCPostFxGraph : public xC2dGraph
{
    xMETA_CLASS(xCPostFxGraph, xC2dGraph, 0x000016C4);

public:
    // Named "PostFx", with the five built-in inputs and the colour output.
    xCPostFxGraph();

    // The graph's code, then the pixel-shader entry point that calls it;
    // nothing, logged, unless the first five inputs are the built-in ones.
    void Generate(xC2dGraphOutput& output) const override;

    // The names of the built-in inputs, in their places.
    static constexpr unsigned c_uBuiltInCount = 5;
    static char const* const c_aszBuiltInNames[c_uBuiltInCount];

private:
    bool _HasBuiltInInputs() const;
};
