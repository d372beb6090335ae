// Typed ini reads per second on a settings file of realistic size (six
// sections of twenty keys): each read opens the file, scans it up to the key
// and closes it; and one read behind blank lines, up to the size limit.
#include "Common/Kernel/Streams/xConfigFile.h"

#include "Common/Kernel/xTypes/xTypes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
constexpr int c_iSections = 6;
constexpr int c_iKeys = 20;

// The settings file, written once and removed at exit.
std::string const& SettingsPath()
{
    static std::string const s_sPath = [] {
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sPath = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xcfgbench_XXXXXX";
        int const iFile = mkstemp(sPath.data());
        if (iFile < 0)
            std::abort();
        std::string sText = "; engine settings\n";
        for (int s = 0; s < c_iSections; ++s)
        {
            sText += "\n[Section" + std::to_string(s) + "]\n";
            for (int k = 0; k < c_iKeys; ++k)
                sText += "Key" + std::to_string(k) + " = " + std::to_string(s * 100 + k) + " ; value\n";
        }
        if (write(iFile, sText.data(), sText.size()) != ssize_t(sText.size()))
            std::abort();
        close(iFile);
        std::atexit([] { std::remove(SettingsPath().c_str()); });
        return sPath;
    }();
    return s_sPath;
}

xCConfigFile const& Settings()
{
    static xCConfigFile const s_oFile = [] {
        xCConfigFile oFile;
        if (!oFile.Open(xCTStr<char>(SettingsPath().c_str())))
            std::abort();
        return oFile;
    }();
    return s_oFile;
}

// A key near the start, one in the middle and one at the end of the file.
void BM_ReadInt(benchmark::State& state)
{
    std::string const sSection = "Section" + std::to_string(state.range(0));
    xCConfigFile const& oFile = Settings();
    for (auto _ : state)
    {
        int iValue = 0;
        bool const bOk = oFile.ReadInt(sSection.c_str(), "Key10", iValue);
        benchmark::DoNotOptimize(bOk);
        benchmark::DoNotOptimize(iValue);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadInt)->Arg(0)->Arg(3)->Arg(5);

// A missing first alternative: two scans per read, the first to the end of the file.
void BM_ReadFloatAlternatives(benchmark::State& state)
{
    xCConfigFile const& oFile = Settings();
    for (auto _ : state)
    {
        float fValue = 0;
        bool const bOk = oFile.ReadFloat("Missing|Section3", "Key19", fValue);
        benchmark::DoNotOptimize(bOk);
        benchmark::DoNotOptimize(fValue);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFloatAlternatives);

void BM_ReadMissingKey(benchmark::State& state)
{
    xCConfigFile const& oFile = Settings();
    for (auto _ : state)
    {
        bool bValue = false;
        bool const bOk = oFile.ReadBool("Section5", "Missing", bValue);
        benchmark::DoNotOptimize(bOk);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadMissingKey);

// A key behind the given KiB of blank lines: each read scans them all.
void BM_ReadIntBehindBlankLines(benchmark::State& state)
{
    char const* const szTmp = std::getenv("TMPDIR");
    std::string sPath = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xcfgblank_XXXXXX";
    int const iFile = mkstemp(sPath.data());
    if (iFile < 0)
        std::abort();
    std::string const sText = std::string(std::size_t(state.range(0)) << 10, '\n') + "[Render]\nInt = 7\n";
    if (write(iFile, sText.data(), sText.size()) != ssize_t(sText.size()))
        std::abort();
    close(iFile);
    xCConfigFile oFile;
    if (!oFile.Open(xCTStr<char>(sPath.c_str())))
        std::abort();
    for (auto _ : state)
    {
        int iValue = 0;
        if (!oFile.ReadInt("Render", "Int", iValue))
            state.SkipWithError("the key is not read");
        benchmark::DoNotOptimize(iValue);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(sText.size()));
    std::remove(sPath.c_str());
}
BENCHMARK(BM_ReadIntBehindBlankLines)->Arg(64)->Arg(4095)->Unit(benchmark::kMillisecond);
} // namespace
