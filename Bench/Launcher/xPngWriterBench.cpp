// The screenshot's cost: one 1280x720 RGBA frame written as a PNG, for a
// cleared frame and for a noisy one (the worst case for the compressor).
#include "Platform/Host/Launcher/xPngWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void WriteFrame(benchmark::State& state, bool noisy)
{
    uint32_t const u32Width = 1280, u32Height = 720;
    std::vector<uint8_t> vPixels(std::size_t(u32Width) * u32Height * 4);
    uint32_t u32Seed = 12345;
    for (std::size_t i = 0; i < vPixels.size(); ++i)
    {
        u32Seed = u32Seed * 1664525u + 1013904223u;
        vPixels[i] = noisy ? uint8_t(u32Seed >> 24) : uint8_t(i % 4 == 3 ? 255 : 64 * (i % 4 + 1) - 1);
    }
    char const* const szTmp = std::getenv("TMPDIR");
    std::string const sPath = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/xPngWriterBench.png";
    std::string sError;
    for (auto _ : state)
        if (!xLauncher::WritePngRgba(sPath, u32Width, u32Height, vPixels.data(), sError))
            state.SkipWithError(sError.c_str());
    std::remove(sPath.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(vPixels.size()));
}

void BM_WritePngClearedFrame(benchmark::State& state)
{
    WriteFrame(state, false);
}
void BM_WritePngNoisyFrame(benchmark::State& state)
{
    WriteFrame(state, true);
}
} // namespace

BENCHMARK(BM_WritePngClearedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePngNoisyFrame)->Unit(benchmark::kMillisecond);
