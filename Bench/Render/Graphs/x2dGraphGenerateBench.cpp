// Graph code generation over chains and fan-ins of 20, 200 and 2,000 nodes,
// against a plain depth-first topological sort that writes the same text.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Inner graphs serve as nodes: one float in, one float out.
xC2dGraph& AddNode(xC2dGraph& graph, unsigned index)
{
    // The name fits the buffer for any index: one letter, at most ten digits and the terminator
    // make 12 of 16 characters.
    xC2dGraph* const pNode = new xC2dGraph();
    char acName[16];
    std::snprintf(acName, sizeof(acName), "N%u", index);
    graph.AddNode(*pNode, xCTStr<char>(acName));
    pNode->_AddInPlug(*new xC2dGraphPlugFloat(), "i"_xs);
    pNode->_AddPlugOut(*new xC2dGraphPlugFloat(), "o"_xs);
    return *pNode;
}

// A chain: each node feeds the next, the last feeds the output. A fan-in:
// every node feeds one sink with as many inputs.
void Build(xC2dGraph& graph, unsigned count, bool fanIn)
{
    xI2dGraphPlug& rOut = graph._AddPlugOut(*new xC2dGraphPlugFloat(), "out"_xs);
    if (!fanIn)
    {
        // Null only for the first node, whose input stays unconnected. The connector after the
        // loop needs at least one node, so count must not be 0.
        xC2dGraph* pPrevious = nullptr;
        for (unsigned i = 0; i < count; ++i)
        {
            xC2dGraph& rNode = AddNode(graph, i);
            if (pPrevious)
                graph.AddConnector(*pPrevious->m_vpOutPlugs[0], *rNode.m_vpInPlugs[0]);
            pPrevious = &rNode;
        }
        graph.AddConnector(*pPrevious->m_vpOutPlugs[0], rOut);
        return;
    }
    // The sink takes the index count and the others 1 to count - 1, so names stay distinct and the
    // total is count nodes. For 20 these are N1 to N19 feeding N20. The sink's own first input
    // from AddNode stays unconnected, which brings its inputs to 20 as well.
    xC2dGraph& rSink = AddNode(graph, count);
    for (unsigned i = 1; i < count; ++i)
    {
        xC2dGraph& rNode = AddNode(graph, i);
        xI2dGraphPlug& rIn = rSink._AddInPlug(*new xC2dGraphPlugFloat(), "i"_xs);
        graph.AddConnector(*rNode.m_vpOutPlugs[0], rIn);
    }
    graph.AddConnector(*rSink.m_vpOutPlugs[0], rOut);
}

// The reference: node functions, then the calls in depth-first post order.
void GeneratePlain(xC2dGraph const& graph, xC2dGraphOutput& output)
{
    // Maps each input to the plug that feeds it, so a source is found without searching the
    // connectors again. Should two connectors share a destination, emplace keeps the first.
    std::unordered_map<xI2dGraphPlug const*, xI2dGraphPlug const*> oSources;
    for (xC2dGraphConnector const& rConnector : graph.GetConnectors())
        oSources.emplace(rConnector.m_pDestination, rConnector.m_pSource);
    for (xI2dGraphNode const* pNode : graph.GetNodes())
    {
        pNode->Generate(output);
        output.m_sText.AddChar('\n');
    }
    // A node is marked on entry, before its inputs are followed, so one reached by several paths
    // is written once and a loop of connectors would still end.
    std::unordered_set<xI2dGraphNode const*> oDone;
    xCTVector<xI2dGraphNode const*> vpOrder;
    // The lambda receives itself as an argument in order to recurse. The depth follows the longest
    // path: a chain of 2,000 nodes nests 2,000 calls.
    auto Visit = [&](auto& visit, xI2dGraphNode const& node) -> void {
        if (!oDone.insert(&node).second)
            return;
        for (xI2dGraphPlug const* pIn : node.m_vpInPlugs)
        {
            auto const it = oSources.find(pIn);
            // A source plug that belongs to the graph itself is one of its own inputs, with no
            // node behind it to visit.
            if (it != oSources.end() && it->second && it->second->m_pNode != &graph)
                visit(visit, *it->second->m_pNode);
        }
        // Added after its inputs, so each value is computed before it is used. For a chain of
        // three the visit enters N2, N1, N0 and the order becomes N0, N1, N2.
        vpOrder.AddCopy(&node);
    };
    for (xI2dGraphPlug const* pOut : graph.m_vpOutPlugs)
    {
        auto const it = oSources.find(pOut);
        if (it != oSources.end() && it->second && it->second->m_pNode != &graph)
            Visit(Visit, *it->second->m_pNode);
    }
    // The calls are gathered apart and appended last, behind the node functions already written to
    // the output.
    xCTString<char> sBody;
    for (xI2dGraphNode const* pNode : vpOrder)
    {
        xCTStr<char> const sUid = output.GetUid(*pNode);
        // Declares the node's result and opens its call. The inputs follow as arguments, a zero
        // constant standing in for an unconnected one, and the result comes last as the output
        // argument.
        sBody.AddPrint("float %s_o;\n%s(", sUid.Sz(), sUid.Sz());
        for (xI2dGraphPlug const* pIn : pNode->m_vpInPlugs)
        {
            auto const it = oSources.find(pIn);
            if (it != oSources.end() && it->second)
                sBody.AddPrint("%s_o, ", output.GetUid(*it->second->m_pNode).Sz());
            else
                sBody.AddStr("float(0.000000), "_xs);
        }
        sBody.AddPrint("%s_o);\n\n", sUid.Sz());
    }
    output.m_sText.AddStr(sBody);
}

// One body for both generators, so they get the same graph and the same format: true runs the
// plain sort, false the graph's own Generate.
template <bool tPlain>
void BM_GraphGenerate(benchmark::State& state)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    Build(oGraph, unsigned(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
    {
        // A new output on each pass, because generation appends to its text; a reused one would
        // grow from pass to pass.
        xC2dGraphOutput oOutput;
        oOutput.SetFormat(".gl.px"_xs);
        if constexpr (tPlain)
            GeneratePlain(oGraph, oOutput);
        else
            oGraph.Generate(oOutput);
        benchmark::DoNotOptimize(oOutput.m_sText.GetLength());
    }
}
} // namespace

// Arguments: node count, then 0 for a chain and 1 for a fan-in.
BENCHMARK_TEMPLATE(BM_GraphGenerate, false)->ArgsProduct({{20, 200, 2000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_GraphGenerate, true)->ArgsProduct({{20, 200, 2000}, {0, 1}})->Unit(benchmark::kMicrosecond);
