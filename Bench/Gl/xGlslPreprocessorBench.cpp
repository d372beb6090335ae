// Preprocessing a demo pixel shader with its two includes (comments,
// indentation, definitions, nested conditions on definition arguments),
// read from files, against a plain read of the same files; the
// preprocessing alone, from memory; deep conditionals and a refused flood.
#include "Common/Gl/xGlslPreprocessor.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Tests/Support/xTestShaderFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
// Builds common.glsl with the given number of helper functions, each with its own QUALITY
// condition. MakeMain calls Helper0 to Helper7, so fewer than 8 functions would leave it calling
// undefined ones. MAX_LIGHTS is defined here and tested there, so main.px has to include this text
// before its first block.
std::string MakeCommon(int functions)
{
    std::ostringstream oText;
    oText << "// Shared lighting helpers.\n#define PI 3.14159265\n#define MAX_LIGHTS 4\n";
    for (int i = 0; i < functions; ++i)
    {
        oText << "\n// Helper " << i << ": attenuation of one light.\n"
              << "float Helper" << i << "(vec3 toLight, float range)\n{\n"
              << "    float d = length(toLight); // distance\n"
              << "    #if QUALITY >= 2\n"
              << "        float k = clamp(1.0 - d / range, 0.0, 1.0);\n"
              << "        return k * k;\n"
              << "    #else\n"
              << "        return 1.0 - d / range;\n"
              << "    #endif\n}\n";
    }
    return oText.str();
}

// Each block nests a condition on two macros inside an #ifdef. With the switches in c_aszDefines,
// QUALITY == 2 && MAX_LIGHTS > 2 becomes 2 == 2 && 4 > 2, so the Helper line is kept and the #elif
// and #else lines are dropped. Block 9 calls Helper1, since 9 % 8 is 1.
std::string MakeMain(int blocks)
{
    std::ostringstream oText;
    oText << "#include \"common.glsl\"\n#include \"fog.glsl\"\n"
          << "uniform sampler2D Texture0;\nvarying vec4 pixelUvs;\nvarying vec3 worldPos;\n\nvoid main()\n{\n"
          << "    vec4 c = texture2D(Texture0, pixelUvs.xy);\n";
    for (int i = 0; i < blocks; ++i)
    {
        oText << "    // Block " << i << "\n"
              << "    #ifdef USE_LIGHTS\n"
              << "        #if QUALITY == 2 && MAX_LIGHTS > 2\n"
              << "            c.rgb += Helper" << (i % 8) << "(worldPos, 10.0) * vec3(0.5);\n"
              << "        #elif QUALITY == 1\n"
              << "            c.rgb += vec3(0.1);\n"
              << "        #else\n"
              << "            c.rgb *= 0.9;\n"
              << "        #endif\n"
              << "    #endif\n";
    }
    oText << "    gl_FragColor = ApplyFog(c, worldPos);\n}\n";
    return oText.str();
}

// Holds the same three sources twice: in the map that feeds the include loader, and as files in a
// folder of its own. The destructor deletes that folder, so the object must outlive each benchmark
// that reads from it.
struct xSShaderFiles
{
    xSShaderFiles()
    {
        m_oFiles["main.px"] = MakeMain(120);
        m_oFiles["common.glsl"] = MakeCommon(40);
        m_oFiles["fog.glsl"] = "// Fog.\nvec4 ApplyFog(vec4 c, vec3 p)\n{\n    return mix(c, vec4(0.5), clamp(p.z / "
                               "100.0, 0.0, 1.0));\n}\n";
        // The process id keeps two runs at the same time out of each other's folder. The closing
        // slash is needed because file names are appended to m_sFolder directly.
        m_sFolder =
            (std::filesystem::temp_directory_path() / ("xglslbench_" + std::to_string(getpid()))).string() + "/";
        std::filesystem::create_directories(m_sFolder);
        for (auto const& [sName, sText] : m_oFiles)
        {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before anything reads it. Binary mode keeps the file size equal to sText.size(),
            // which m_uBytes adds up.
            std::ofstream(m_sFolder + sName, std::ios::binary) << sText;
            m_uBytes += sText.size();
        }
    }
    ~xSShaderFiles() { std::filesystem::remove_all(m_sFolder); }

    // Must stay declared before m_oFiles: members are initialised in declaration order, and the
    // reference below binds to the map inside this one.
    xCTestShaderFiles m_oShaders;
    std::map<std::string, std::string>& m_oFiles = m_oShaders.m_oFiles;
    std::string m_sFolder;
    std::size_t m_uBytes = 0;
};

// Creates the files on the first call and shares them between the benchmarks. The static object is
// destroyed at normal program exit, which removes the folder.
xSShaderFiles& Files()
{
    static xSShaderFiles s_oFiles;
    return s_oFiles;
}

// The list carries no count, so the null pointer marks its end. QUALITY and USE_LIGHTS decide
// which branches of the generated sources survive.
char const* const c_aszDefines[] = {"-DX_GLSL=1", "-DX_GLES=1", "-DQUALITY=2", "-DUSE_LIGHTS", nullptr};

// The timed loop shared by the file and memory benchmarks. The caller decides where sources come
// from by setting an include loader on pre, or none, beforehand. The output string is new in each
// iteration, so building it from scratch is part of the time.
void Preprocess(benchmark::State& state, xCSourcePreprocessor& pre, xCTString<char> const& folder)
{
    for (auto _ : state)
    {
        xCTString<char> sOut;
        // The folder list has one element, the caller's string, given as a pointer and a count of
        // 1.
        bool const bOk = pre.OpenShaderFile("main.px", sOut, xCTBuffer<xCTString<char> const>(&folder, 1),
                                            c_aszDefines, true);
        if (!bOk)
            state.SkipWithError("the demo shader fails");
        benchmark::DoNotOptimize(sOut.Sz());
    }
    // Counts source bytes, not output: main.px and its two includes, once each per iteration.
    // BM_ReadDemoShaderFiles uses the same figure, so the two rates compare directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Files().m_uBytes));
}

void BM_PreprocessDemoShaderFromFiles(benchmark::State& state)
{
    // No include loader is set here, so main.px and its includes are looked up in the folder that
    // Files() wrote.
    xCSourcePreprocessor oPre;
    Preprocess(state, oPre, xCTString<char>(Files().m_sFolder.c_str()));
}
BENCHMARK(BM_PreprocessDemoShaderFromFiles)->Unit(benchmark::kMicrosecond);

void BM_ReadDemoShaderFiles(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The map supplies just the names; the contents come from disk. Building the path and a
        // new string for each file is timed as well.
        for (auto const& oFile : Files().m_oFiles)
        {
            std::string const sPath = Files().m_sFolder + oFile.first;
            xCTString<char> sText;
            benchmark::DoNotOptimize(xGetTextFileContent(xCTStr<char>(sPath.c_str()), sText));
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Files().m_uBytes));
}
BENCHMARK(BM_ReadDemoShaderFiles)->Unit(benchmark::kMicrosecond);

void BM_PreprocessDemoShaderFromMemory(benchmark::State& state)
{
    xCSourcePreprocessor oPre;
    // The loader serves the texts held in the map, which takes file access out of the measurement.
    oPre.SetIncludeLoader(Files().m_oShaders.GetLoader());
    Preprocess(state, oPre, xCTString<char>());
}
BENCHMARK(BM_PreprocessDemoShaderFromMemory)->Unit(benchmark::kMicrosecond);

// Conditionals nested to the given depth, each level with a line of code: the
// time per line should stay flat as the depth grows (a deep stack is not
// walked per line).
void BM_PreprocessNestedConditionals(benchmark::State& state)
{
    // Depth 2 gives "#ifdef, x0;, #ifdef, x1;, #endif, #endif". USE_LIGHTS is defined on the
    // command line, so each level is active and each code line is kept while the stack of open
    // conditions grows.
    int const iDepth = int(state.range(0));
    std::string sSource;
    for (int i = 0; i < iDepth; ++i)
        sSource += "#ifdef USE_LIGHTS\nx" + std::to_string(i) + ";\n";
    for (int i = 0; i < iDepth; ++i)
        sSource += "#endif\n";
    xCTestShaderFiles oShaders;
    oShaders.m_oFiles["main.px"] = sSource;
    xCSourcePreprocessor oPre;
    oPre.SetIncludeLoader(oShaders.GetLoader());
    xCTString<char> const sFolder;
    for (auto _ : state)
    {
        xCTString<char> sOut;
        if (!oPre.OpenShaderFile("main.px", sOut, xCTBuffer<xCTString<char> const>(&sFolder, 1), c_aszDefines, true))
            state.SkipWithError("the nested source fails");
        benchmark::DoNotOptimize(sOut.Sz());
    }
    // An item is a source line: each level adds an #ifdef, a code line and an #endif, so depth
    // 1000 makes 3000 lines. Items per second can therefore be compared across the depths.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * iDepth * 3);
}
BENCHMARK(BM_PreprocessNestedConditionals)->Arg(16)->Arg(128)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Macros that double forty times are refused without expanding them.
void BM_RefuseDoublingMacros(benchmark::State& state)
{
    // M0 becomes M1 M1, then four M2, and so on. Full expansion of the last line would give 2^40
    // copies of M40, about 1.1 million million, from a source of just 41 lines.
    std::string sSource;
    for (int i = 0; i < 40; ++i)
        sSource += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " M" + std::to_string(i + 1) + "\n";
    sSource += "y = M0;\n";
    xCTestShaderFiles oShaders;
    oShaders.m_oFiles["main.px"] = sSource;
    xCSourcePreprocessor oPre;
    oPre.SetIncludeLoader(oShaders.GetLoader());
    xCTString<char> const sFolder;
    for (auto _ : state)
    {
        xCTString<char> sOut;
        // Success and failure are swapped here: a refusal is the expected result, and an accepted
        // source is reported as the error.
        if (oPre.OpenShaderFile("main.px", sOut, xCTBuffer<xCTString<char> const>(&sFolder, 1), c_aszDefines, true))
            state.SkipWithError("the doubling source is accepted");
        benchmark::DoNotOptimize(sOut.Sz());
    }
}
BENCHMARK(BM_RefuseDoublingMacros)->Unit(benchmark::kMicrosecond);
} // namespace
