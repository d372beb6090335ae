// libFuzzer target: the first byte picks what the rest is. Even: a node
// file (".shnode") whose header gives a file node its plugs and whose body
// is written with bare plug names. Odd: a shader graph file (".xt") read
// into a pixel-shader graph. Either is then generated in the three formats;
// a graph that reads is saved and must read again.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/xFile2dGraphNode.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Graphs/xShaderGraph.h"
#include "Common/Render/Graphs/xShaderNodeFile.h"
#include "Tests/Fuzz/xFuzzLoadSave.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void GenerateAll(xC2dGraph const& graph)
{
    for (char const* szFormat : {"", ".hlsl.px", ".gl.px"})
    {
        xC2dGraphOutput oOutput;
        if (szFormat[0])
            oOutput.SetFormat(xCTStr<char>(szFormat));
        // The graph's own code, without a template file.
        graph.xC2dGraph::Generate(oOutput);
        graph.GenerateInner(oOutput);
    }
}

void NodeFile(std::string const& text)
{
    xC2dGraph oGraph;
    xCFile2dGraphNode* const pNode = new xCFile2dGraphNode();
    xShaderNodeFile::ReadPlugs(xCTStr<char>(text), *pNode);
    xShaderNodeFile::BuildBody(xCTStr<char>(text), *pNode);
    oGraph.AddNode(*pNode, "fuzz"_xs);
    GenerateAll(oGraph);
    xCShaderGraph::GetResolvedFilePath(xCTStr<char>(text.substr(0, 64)));
}

void GraphFile(char const* data, std::size_t size)
{
    xCPixelShaderFxGraph* const pGraph = new xCPixelShaderFxGraph();
    if (xFuzzLoadSave::Load(*pGraph, true, data, size))
    {
        GenerateAll(*pGraph);
        std::string sSaved;
        if (!xFuzzLoadSave::Save(*pGraph, true, sSaved))
            std::abort();
        xCPixelShaderFxGraph* const pAgain = new xCPixelShaderFxGraph();
        if (!xFuzzLoadSave::Load(*pAgain, true, sSaved.data(), sSaved.size()))
            std::abort();
        delete pAgain;
    }
    delete pGraph;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size == 0)
        return 0;
    char const* const pRest = reinterpret_cast<char const*>(data + 1);
    if (data[0] % 2 == 0)
        NodeFile(std::string(pRest, size - 1));
    else
        GraphFile(pRest, size - 1);
    return 0;
}
