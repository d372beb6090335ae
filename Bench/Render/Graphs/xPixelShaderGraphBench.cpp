// A pixel shader from a chain of 20, 200 and 2,000 built-in nodes, filled
// into the shipped GLSL template, against the graph's code alone: what the
// template costs on top of generation.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Graphs/xShaderGraphNodes.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// A resource root in the temporary folder whose archive "shaders" holds the
// template; made once, removed at exit.
struct xSTemplateRoot
{
    xSTemplateRoot()
    {
        m_oRoot = std::filesystem::temp_directory_path() / ("xpxbench_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_oRoot / "shaders");
        std::filesystem::copy_file(X_PX_TEMPLATE_PATH, m_oRoot / "shaders" / "_px_generate_template.gl.px",
                                   std::filesystem::copy_options::overwrite_existing);
        std::string const sRoot = m_oRoot.string() + "/";
        g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    }
    // The manager is left as it is: it may be gone already at exit.
    ~xSTemplateRoot()
    {
        std::error_code oError;
        std::filesystem::remove_all(m_oRoot, oError);
    }
    std::filesystem::path m_oRoot;
};

void StartTemplateRoot()
{
    xStartReflectionForTests();
    static xSTemplateRoot s_oRoot;
}

// u_gain through a chain of additions into the alpha output.
void BuildChain(xCPixelShaderFxGraph& graph, unsigned count)
{
    graph.m_sName = "Chain";
    graph.UiAddUvInput();
    graph.UiAddAlphaOutput();
    xI2dGraphPlug const* pSource = &graph._AddInPlug(*new xC2dGraphPlugFloat(), "u_gain"_xs);
    for (unsigned i = 0; i < count; ++i)
    {
        xCShaderGraphNodeAddFloat* const pNode = new xCShaderGraphNodeAddFloat();
        graph.AddNode(*pNode, xCTStr<char>());
        graph.AddConnector(*pSource, *pNode->m_vpInPlugs[0]);
        pSource = pNode->m_vpOutPlugs[0];
    }
    graph.AddConnector(*pSource, *graph.m_vpOutPlugs[0]);
}

// The whole shader through the template, or the graph's code alone.
template <bool bTemplate>
void BM_PixelShader(benchmark::State& state)
{
    StartTemplateRoot();
    xCPixelShaderFxGraph oGraph;
    BuildChain(oGraph, unsigned(state.range(0)));
    for (auto _ : state)
    {
        xC2dGraphOutput oOutput;
        oOutput.SetFormat(".gl.px"_xs);
        if (bTemplate)
            oGraph.Generate(oOutput);
        else
            oGraph.xC2dGraph::Generate(oOutput);
        benchmark::DoNotOptimize(oOutput.m_sText.GetLength());
    }
}
BENCHMARK_TEMPLATE(BM_PixelShader, true)->Name("BM_PixelShaderFromTemplate")->Arg(20)->Arg(200)->Arg(2000);
BENCHMARK_TEMPLATE(BM_PixelShader, false)->Name("BM_PixelGraphCodeOnly")->Arg(20)->Arg(200)->Arg(2000);
} // namespace
