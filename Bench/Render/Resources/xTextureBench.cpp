// Loading a cooked 2048 × 2048 RGBA8 texture (16 MB of level 0) against a
// plain fread of the same file, both from the page cache; and the image
// resampling that textures use, halving and bilinear, per destination pixel.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Render/Resources/xImage.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
constexpr unsigned c_uSide = 2048;

// The cooked file, written once per run and removed at exit.
std::string const& CookedFile()
{
    static std::string const s_sPath = [] {
        xStartReflectionForTests();
        std::string const sPath =
            (std::filesystem::temp_directory_path() / ("xtexturebench_" + std::to_string(getpid()) + ".Texture.gen")).string();
        xCTexture oTexture;
        oTexture.SetDimensions(xCUInt2(c_uSide, c_uSide));
        xUInt8* const pPixels = oTexture.GetOrAllocPixelsRaw(4, 4);
        for (unsigned i = 0; i < c_uSide * c_uSide * 4; ++i)
            pPixels[i] = xUInt8(i * 7 + (i >> 12));
        if (!xISerializable::SaveContentToFile(oTexture, xCTStr<char>(sPath.c_str()), true))
            std::abort();
        std::atexit([] { std::filesystem::remove(CookedFile()); });
        return sPath;
    }();
    return s_sPath;
}

void BM_LoadCookedTexture(benchmark::State& state)
{
    std::string const& sPath = CookedFile();
    for (auto _ : state)
    {
        xCTexture oTexture;
        if (!oTexture.LoadFromCooking(xCTStr<char>(sPath.c_str())))
            state.SkipWithError("the cooked texture does not load");
        benchmark::DoNotOptimize(oTexture.GetPixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(sPath)));
}
BENCHMARK(BM_LoadCookedTexture)->Unit(benchmark::kMillisecond);

// The yardstick: the same bytes into a buffer with fread.
void BM_FreadCookedFile(benchmark::State& state)
{
    std::string const& sPath = CookedFile();
    std::size_t const uSize = std::filesystem::file_size(sPath);
    for (auto _ : state)
    {
        // Uninitialised, as the loader's pixel block is.
        std::unique_ptr<unsigned char[]> const pBytes(new unsigned char[uSize]);
        std::FILE* const pFile = std::fopen(sPath.c_str(), "rb");
        if (!pFile || std::fread(pBytes.get(), 1, uSize, pFile) != uSize)
            state.SkipWithError("cannot read the cooked file");
        if (pFile)
            std::fclose(pFile);
        benchmark::DoNotOptimize(pBytes.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(uSize));
}
BENCHMARK(BM_FreadCookedFile)->Unit(benchmark::kMillisecond);

void FillImage(xCImage& image, xCUInt2 const& size)
{
    image.SetSize(size);
    for (unsigned i = 0; i < size.m_uX * size.m_uY; ++i)
        image.GetPixels().GetData()[i] = xCColor4u(xUInt32(i * 2654435761u));
}

// Items are destination pixels: Mpixel/s is items per second over a million.
// The argument is the destination side: 512 halves the 1024 source, 600
// samples it bilinearly.
void BM_Resize(benchmark::State& state)
{
    unsigned const uSide = unsigned(state.range(0));
    xCImage oSource, oTarget;
    FillImage(oSource, xCUInt2(1024, 1024));
    oTarget.SetSize(xCUInt2(uSide, uSide));
    for (auto _ : state)
    {
        xImage::Resize(oSource.GetPixels(), oTarget.GetPixels());
        benchmark::DoNotOptimize(oTarget.GetPixels().GetData());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * uSide * uSide);
}
BENCHMARK(BM_Resize)->ArgName("side")->Arg(512)->Arg(600)->Unit(benchmark::kMillisecond);
} // namespace
