// Archive lookups and reading the used-resource cache, at the sizes of a
// full game's data (tens of thousands of entries).
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Streams/xConfigFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Gives each index its own path, spread over 97 folders: 100 becomes levels/zone3/Prop_100.mesh.
std::string EntryName(int i)
{
    return "levels/zone" + std::to_string(i % 97) + "/Prop_" + std::to_string(i) + ".mesh";
}

void BM_ArchiveFindEntry(benchmark::State& state)
{
    xCArchive oArchive;
    int const iCount = int(state.range(0));
    for (int i = 0; i < iCount; ++i)
        oArchive.AddEntry(xCTStr<char>(), xCTStr<char>(EntryName(i).c_str()));
    std::vector<std::string> oQueries;
    for (int i = 0; i < 256; ++i)
    {
        // The factor scatters the queries over the archive: with 1000 entries, i = 1 asks for
        // entry 919 and i = 2 for entry 838.
        std::string s = EntryName((i * 7919) % iCount);
        // The entries were added in mixed case, so an upper-case query can match only if the
        // lookup ignores case.
        for (char& c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        oQueries.push_back(s);
    }
    // The mask wraps the counter over the 256 queries, which works because that count is a power
    // of two.
    unsigned u = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(oArchive.FindEntry(xCTStr<char>(oQueries[u++ & 255].c_str())));
}
BENCHMARK(BM_ArchiveFindEntry)->Arg(1000)->Arg(30000);

void BM_ReadUsedResourceCache(benchmark::State& state)
{
    std::string const sRoot = std::filesystem::temp_directory_path().string() + "/xArchiveBench_" +
                              std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(sRoot);
    {
        // Three lines per entry; i = 13 writes Arch1, then its path, then the generated name under
        // Arch1/. The enclosing block closes the file, so its content is written out before the
        // scan reads it.
        std::ofstream oFile(sRoot + "UsedRscCache.xt.Android");
        for (int i = 0; i < int(state.range(0)); ++i)
            oFile << "Arch" << (i % 12) << "\n" << EntryName(i) << "\nArch" << (i % 12) << "/" << EntryName(i)
                  << ".[RSCTYPE].gen\n";
    }
    std::ofstream(sRoot + "engine.ini") << "[Debug]\nUseRscCache=1\n";
    xCConfigFile oSettings;
    oSettings.Open(xCTStr<char>((sRoot + "engine.ini").c_str()));
    xCCommandLine oCommandLine;
    for (auto _ : state)
    {
        // A new manager for each pass, so no scan starts with the archives of the one before. Init
        // and ShutDown are part of the measured time.
        xCArchiveManager oManager;
        oManager.Init(xCTStr<char>(sRoot.c_str()));
        benchmark::DoNotOptimize(oManager.ScanArchives(oSettings));
        oManager.ShutDown();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(sRoot);
}
BENCHMARK(BM_ReadUsedResourceCache)->Arg(30000)->Unit(benchmark::kMillisecond);
} // namespace
