// Rebuilding one material definition's parameter list from its shader: the
// shader's source graph (16 user inputs and 4 others) is loaded and walked,
// as each edited material does when its shader changes.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Materials/xMaterialDef.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestMaterialLibraries.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Builds the source graph in memory and returns its text as a copy, which stays valid after the
// graph and the stream are gone. A failed save aborts, as no benchmark state is at hand.
std::string SourceGraphText()
{
    xCPixelShaderFxGraph* const pGraph = new xCPixelShaderFxGraph();
    for (unsigned i = 0; i < 16; ++i)
    {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "u_p%u", i);
        // The remainder picks the type, so the 16 inputs hold four each of colour, float2, texture
        // and float: u_p0 is a colour, u_p6 a texture. The casts give the branches the common type
        // that the conditional operator needs.
        xI2dGraphPlug* const pPlug = i % 4 == 0   ? static_cast<xI2dGraphPlug*>(new xC2dGraphPlugColor())
                                     : i % 4 == 1 ? static_cast<xI2dGraphPlug*>(new xC2dGraphPlugFloat2())
                                     : i % 4 == 2 ? static_cast<xI2dGraphPlug*>(new xCShaderGraphPlugTexture())
                                                  : static_cast<xI2dGraphPlug*>(new xC2dGraphPlugFloat());
        pGraph->_AddInPlug(*pPlug, xCTStr<char>(acName)).UiSetComment("a user parameter"_xs);
    }
    // These four lack the "u_" prefix of the user parameters. They are walked with the rest, yet
    // the check after the timed loop expects 16 entries, not 20.
    for (char const* szName : {"inUVs", "inNormal3", "inColor", "inWorldPos"})
        pGraph->_AddInPlug(*new xC2dGraphPlugFloat3(), xCTStr<char>(szName));
    pGraph->_AddPlugOut(*new xC2dGraphPlugColor(), "outDiffuse"_xs);
    xCMemoryTextStream oStream;
    xCTextSaver oSaver;
    if (!oSaver.Open(oStream) || !oSaver.ProcessObjectAndPointers(*pGraph, "ShaderGraph"))
        std::abort();
    oSaver.Close();
    delete pGraph;
    return oStream.GetContent().Sz();
}

// Writes the graph to a temporary resource root, starts the managers on it, requests the shader
// and then times only the rebuilding of the list. Tear-down runs in the opposite order, from the
// shader back to the folder.
void BM_BuildCompleteShaderParamList(benchmark::State& state)
{
    xStartReflectionForTests();
    std::filesystem::path const oRoot = std::filesystem::temp_directory_path() / "xMaterialDefBench";
    std::filesystem::create_directories(oRoot / "shaders");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // archives are scanned below.
    std::ofstream(oRoot / "shaders" / "u_Bench.px.xt", std::ios::binary) << SourceGraphText();
    std::string const sRoot = oRoot.string() + "/";
    g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
    g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    g_oLibraryManager.Init(g_oArchiveManager);
    {
        // The inner scope ends the module and the definition while the archive manager is still
        // running; it is shut down only after them.
        xRenderTest::xCRecordingRenderModule oModule;
        xCTResourcePtr<xCShader> pShader =
            xCShader::Request(xCResourceRef("shaders"_xs, "u_Bench.px.xt"_xs, nullptr), xCRscRequest::Default);
        xCMaterialDef oDef;
        for (auto _ : state)
        {
            // The same definition is rebuilt on each pass, so the list must be replaced and not
            // extended: the count has to be 16 after any number of passes.
            oDef.BuildCompleteShaderParamList(*pShader);
            benchmark::DoNotOptimize(oDef.GetParamList().GetParams().GetCount());
        }
        // Checked once after the loop, off the clock, so that a list built without the graph's
        // inputs does not pass for a fast result.
        if (oDef.GetParamList().GetParams().GetCount() != 16)
            state.SkipWithError("the graph's user inputs were not listed");
        // Released by hand because the pointer would otherwise hold the shader until the scope
        // ends, after the libraries have been cleared.
        pShader.Release();
        xTestClearMaterialLibraries();
    }
    g_oArchiveManager.ShutDown();
    std::filesystem::remove_all(oRoot);
}
BENCHMARK(BM_BuildCompleteShaderParamList)->Unit(benchmark::kMicrosecond);
} // namespace
