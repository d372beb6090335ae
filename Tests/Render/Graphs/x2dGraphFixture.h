// A shader node for graph tests: plugs are added by the test, and its body
// is one comment line, so that generated text shows structure only.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"

class xCTestShaderNode : public xI2dShaderGraphNode
{
    xMETA_CLASS(xCTestShaderNode, xI2dShaderGraphNode, 0x7E572D01u);

public:
    void GenerateInner(xC2dGraphOutput& output) const override { output.m_sText.AddStr("\t// body\n"_xs); }
    void OnPlugOrderModified() override { ++m_uOrderChanges; }

    template <class TPlug>
    TPlug& In(char const* name)
    {
        return static_cast<TPlug&>(_AddInPlug(*new TPlug(), xCTStr<char>(name)));
    }
    template <class TPlug>
    TPlug& Out(char const* name)
    {
        return static_cast<TPlug&>(_AddPlugOut(*new TPlug(), xCTStr<char>(name)));
    }

    unsigned m_uOrderChanges = 0;
};
xREGISTER_CLASS(xCTestShaderNode);

// Adds a test node named name to the graph.
inline xCTestShaderNode& xAddTestNode(xC2dGraph& graph, char const* name)
{
    xCTestShaderNode* const pNode = new xCTestShaderNode();
    graph.AddNode(*pNode, xCTStr<char>(name));
    return *pNode;
}

// The graph's own plugs.
template <class TPlug>
TPlug& xAddGraphIn(xC2dGraph& graph, char const* name)
{
    return static_cast<TPlug&>(graph._AddInPlug(*new TPlug(), xCTStr<char>(name)));
}
template <class TPlug>
TPlug& xAddGraphOut(xC2dGraph& graph, char const* name)
{
    return static_cast<TPlug&>(graph._AddPlugOut(*new TPlug(), xCTStr<char>(name)));
}
