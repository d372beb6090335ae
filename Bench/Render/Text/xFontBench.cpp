// Loading the descriptor of a 256-glyph font from its text form (".fnt")
// and from its binary form (".fnb"), each from a file.
#include "Common/Render/Text/xBmFont.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Builds one synthetic font descriptor in a temporary folder, converts it to the binary form, and
// times the two loaders on the results. Files() keeps the pair in a function-local static, so it
// is built on the first call and shared by both benchmarks. Each benchmark makes that call before
// its loop, which keeps writing and converting out of the timing.
struct xSFontFiles
{
    xSFontFiles()
    {
        xStartReflectionForTests();
        // The process id in the folder name keeps two simultaneous runs from overwriting or
        // deleting each other's files.
        m_sFolder = (std::filesystem::temp_directory_path() / ("xfontbench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(m_sFolder);
        m_sText = m_sFolder + "/Big.fnt";
        m_sBinary = m_sFolder + "/Big.fnb";
        std::ofstream oFile(m_sText);
        oFile << "info face=\"Big\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1\n"
              << "common lineHeight=32 base=25 scaleW=512 scaleH=512 pages=1 packed=0\n"
              << "page id=0 file=\"Big_0.png\"\nchars count=256\n";
        // A grid of 16 x 16 cells of 32 pixels fills the 512-pixel page: glyph 17 lands at (32,
        // 32) and glyph 255 at (480, 480).
        for (unsigned i = 0; i < 256; ++i)
            oFile << "char id=" << i << " x=" << (i % 16) * 32 << " y=" << (i / 16) * 32
                  << " width=24 height=30 xoffset=-1 yoffset=2 xadvance=22 page=0 chnl=15\n";
        // Closing flushes the stream; otherwise the load below could read a truncated descriptor.
        oFile.close();
        xCBmFont oFont;
        m_bReady = oFont.LoadFromText(xCTStr<char>(m_sText.c_str())) && oFont.SaveToBinary(xCTStr<char>(m_sBinary.c_str()));
    }
    ~xSFontFiles() { std::filesystem::remove_all(m_sFolder); }

    std::string m_sFolder, m_sText, m_sBinary;
    bool m_bReady = false;
};

xSFontFiles& Files()
{
    static xSFontFiles s_oFiles;
    return s_oFiles;
}

void BM_LoadFont256FromText(benchmark::State& state)
{
    // After SkipWithError the timed loop runs no iteration, so the loader is not measured on
    // missing files.
    if (!Files().m_bReady)
        state.SkipWithError("no font files");
    xCTStr<char> const sPath(Files().m_sText.c_str());
    for (auto _ : state)
    {
        xCBmFont oFont;
        benchmark::DoNotOptimize(oFont.LoadFromText(sPath));
    }
}
BENCHMARK(BM_LoadFont256FromText)->Unit(benchmark::kMicrosecond);

void BM_LoadFont256FromBinary(benchmark::State& state)
{
    if (!Files().m_bReady)
        state.SkipWithError("no font files");
    xCTStr<char> const sPath(Files().m_sBinary.c_str());
    for (auto _ : state)
    {
        xCBmFont oFont;
        benchmark::DoNotOptimize(oFont.LoadFromBinary(sPath));
    }
}
BENCHMARK(BM_LoadFont256FromBinary)->Unit(benchmark::kMicrosecond);
} // namespace
