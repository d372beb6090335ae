// Loading a 200-node shader graph file (".px.xt": nodes with three plugs
// each, chained by connectors) from memory, against loading a plain tree of
// as many objects with the same fields in the same text format. Goal: the
// graph within 1.2 times the tree.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xFile2dGraphNode.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The tree's leaf: the fields of a float plug.
class xCBnGraphLeaf : public xISerializable
{
    xMETA_CLASS(xCBnGraphLeaf, xISerializable, 0x7B000101);

public:
    // The keys are a plug's field names, not always the member's own: m_pOwner is stored as
    // "m_pNode" and m_fValue as "m_tDefaultValue". The chain of && stops at the first field that
    // fails.
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_uDirection, "m_uDirection") && serializer.Serialize(m_sName, "m_sName") &&
               serializer.Serialize(m_pOwner, "m_pNode") && serializer.Serialize(m_sComment, "m_sComment") &&
               serializer.Serialize(m_fValue, "m_tDefaultValue");
    }

    unsigned m_uDirection = 0;
    xCTString<char> m_sName;
    // Points back to the branch that holds the leaf and is not owned; the branch deletes the leaf,
    // never the reverse.
    xISerializable* m_pOwner = nullptr;
    xCTString<char> m_sComment;
    float m_fValue = 0.0f;
};

// The tree's inner object: a node's fields, its leaves owned.
class xCBnGraphBranch : public xISerializable
{
    xMETA_CLASS(xCBnGraphBranch, xISerializable, 0x7B000102);

public:
    // Frees the leaves of both lists and then the children, whose own destructors free what lies
    // below them. A leaf or child must therefore sit in one list only and be allocated with new.
    ~xCBnGraphBranch() override
    {
        for (xCTVector<xCBnGraphLeaf*>* pList : {&m_vpIn, &m_vpOut})
            for (xCBnGraphLeaf* pLeaf : *pList)
                delete pLeaf;
        for (xCBnGraphBranch* pChild : m_vpChildren)
            delete pChild;
    }
    bool Serialize(xISerializer& serializer) override
    {
        // Leaves and children are written through pointer lists, so the text nests whole objects
        // as a graph's plugs and nodes do. A new field has to be added here to take part in saving
        // and loading.
        return xSTSerialize<xCTVector<xCBnGraphLeaf*>>::Serialize(serializer, m_vpIn, "m_vpInPlugs") &&
               xSTSerialize<xCTVector<xCBnGraphLeaf*>>::Serialize(serializer, m_vpOut, "m_vpOutPlugs") &&
               m_v2Pos.Serialize(serializer, "m_v2Pos") && m_v2Size.Serialize(serializer, "m_v2Size") &&
               serializer.Serialize(m_sName, "m_sName") &&
               xSTSerialize<xCTVector<xCBnGraphBranch*>>::Serialize(serializer, m_vpChildren, "m_vpNodes");
    }

    xCTVector<xCBnGraphLeaf*> m_vpIn;
    xCTVector<xCBnGraphLeaf*> m_vpOut;
    xCVec2 m_v2Pos;
    xCVec2 m_v2Size;
    xCTString<char> m_sName;
    xCTVector<xCBnGraphBranch*> m_vpChildren;
};

xREGISTER_CLASS(xCBnGraphLeaf);
xREGISTER_CLASS(xCBnGraphBranch);

namespace
{
constexpr unsigned c_uNodes = 200;

// Aborts on failure, as there is no benchmark state here to report to. The returned string is a
// copy, so the text outlives the local stream.
std::string Save(xISerializable& object, char const* name)
{
    xCMemoryTextStream oStream;
    xCTextSaver oSaver;
    if (!oSaver.Open(oStream) || !oSaver.ProcessObjectAndPointers(object, name))
        std::abort();
    oSaver.Close();
    return oStream.GetContent().Sz();
}

// Fills a stream of its own from the text on each call, so this copy is on the clock for the graph
// and the tree alike. Callers pass the name the text was saved under.
bool Load(xISerializable& object, std::string const& text, char const* name)
{
    xCMemoryTextStream oStream;
    // The text goes through "%s" so that a percent sign in it is not taken for a format.
    oStream.PrintF("%s", text.c_str());
    xCTextLoader oLoader;
    return oLoader.Open(oStream) && oLoader.ProcessObjectAndPointers(object, name);
}

// Two float inputs and one output per node, each output feeding the next
// node's first input.
std::string GraphText()
{
    xCPixelShaderFxGraph* const pGraph = new xCPixelShaderFxGraph();
    // Holds the output that feeds the next node, starting with the graph's own input. The links
    // run u_in to N0.a, N0.r to N1.a and so on up to N199.r to outAlpha: 201 connectors for 200
    // nodes.
    xI2dGraphPlug* pPrevious = &pGraph->_AddInPlug(*new xC2dGraphPlugFloat(), "u_in"_xs);
    for (unsigned i = 0; i < c_uNodes; ++i)
    {
        xCFile2dGraphNode* const pNode = new xCFile2dGraphNode();
        char acName[16];
        std::snprintf(acName, sizeof(acName), "N%u", i);
        pGraph->AddNode(*pNode, xCTStr<char>(acName));
        xI2dGraphPlug& rA = pNode->_AddInPlug(*new xC2dGraphPlugFloat(), "a"_xs);
        // Input b gets no connector, so a node has one linked and one free input.
        pNode->_AddInPlug(*new xC2dGraphPlugFloat(), "b"_xs);
        xI2dGraphPlug& rOut = pNode->_AddPlugOut(*new xC2dGraphPlugFloat(), "r"_xs);
        pGraph->AddConnector(*pPrevious, rA);
        pPrevious = &rOut;
    }
    pGraph->AddConnector(*pPrevious, pGraph->_AddPlugOut(*new xC2dGraphPlugFloat(), "outAlpha"_xs));
    std::string const sText = Save(*pGraph, "ShaderGraph");
    // The graph can go once its text is taken; the benchmark loads only from the string.
    delete pGraph;
    return sText;
}

// Builds the counterpart of GraphText: 200 branches of three leaves, 800 objects below the root.
// The root lives on the stack and its destructor frees them all once the text is saved.
std::string TreeText()
{
    xCBnGraphBranch oRoot;
    for (unsigned i = 0; i < c_uNodes; ++i)
    {
        xCBnGraphBranch* const pBranch = new xCBnGraphBranch();
        pBranch->m_sName = "N"_xs;
        // Leaves 0 and 1 go to the inputs and leaf 2 to the output, as in a graph node. The owner
        // pointer gives the loader a back reference to resolve for each leaf, as a plug's node
        // does.
        for (int k = 0; k < 3; ++k)
        {
            xCBnGraphLeaf* const pLeaf = new xCBnGraphLeaf();
            pLeaf->m_sName = "a"_xs;
            pLeaf->m_pOwner = pBranch;
            (k < 2 ? pBranch->m_vpIn : pBranch->m_vpOut).AddCopy(pLeaf);
        }
        oRoot.m_vpChildren.AddCopy(pBranch);
    }
    return Save(oRoot, "Tree");
}

// Times a whole load: creating the graph, filling the stream, parsing and deleting the graph. The
// text is made once, ahead of the loop.
void BM_ShaderGraphLoad200(benchmark::State& state)
{
    xStartReflectionForTests();
    std::string const sText = GraphText();
    for (auto _ : state)
    {
        xCPixelShaderFxGraph* const pGraph = new xCPixelShaderFxGraph();
        if (!Load(*pGraph, sText, "ShaderGraph"))
            state.SkipWithError("the graph does not load");
        benchmark::DoNotOptimize(pGraph->GetNodes().GetCount());
        delete pGraph;
    }
    // Both loads report the size of their text, so a gap in time can be weighed against a gap in
    // length.
    state.counters["bytes"] = double(sText.size());
}
BENCHMARK(BM_ShaderGraphLoad200)->Unit(benchmark::kMicrosecond);

void BM_PlainTreeLoad200(benchmark::State& state)
{
    xStartReflectionForTests();
    std::string const sText = TreeText();
    for (auto _ : state)
    {
        // Destroyed at the end of each pass with the clock running, which matches the delete in
        // the graph's loop; both figures include freeing what was loaded.
        xCBnGraphBranch oRoot;
        if (!Load(oRoot, sText, "Tree"))
            state.SkipWithError("the tree does not load");
        benchmark::DoNotOptimize(oRoot.m_vpChildren.GetCount());
    }
    state.counters["bytes"] = double(sText.size());
}
BENCHMARK(BM_PlainTreeLoad200)->Unit(benchmark::kMicrosecond);
} // namespace
