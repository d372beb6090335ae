// Path simplification and name parts on a typical resource path, and the
// price of a whole-file save through the atomic writer against a plain
// fopen/fwrite/fclose that truncates in place.
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xFilePath.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The path benchmarks work on this one constant, which holds "..", "." and a doubled slash. The
// save benchmarks each make a folder of their own before the loop, write the same file again and
// again, and remove the folder afterwards, so just the saving is timed. Their first iteration
// creates the file and the later ones replace it.
char const c_szResourcePath[] = "/ZZ/Data/Levels/../Levels/./Manor//Hall/../Cellar/room.tar.xt";

void BM_SimplifyPath(benchmark::State& state)
{
    for (auto _ : state)
    {
        // SimplifyPath edits the string in place, so each iteration needs a fresh one; making it
        // is part of the measured time.
        xCTString<char> sPath(c_szResourcePath);
        xFilePath::SimplifyPath(sPath, false);
        benchmark::DoNotOptimize(sPath.Sz());
    }
}
BENCHMARK(BM_SimplifyPath);

void BM_NameParts(benchmark::State& state)
{
    xCTStr<char> const sPath(c_szResourcePath);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(xFilePath::GetFileName(sPath).Sz());
        benchmark::DoNotOptimize(xFilePath::GetAllExtensions(sPath).Sz());
        xCTString<char> const sFolder = xFilePath::GetDirectory(sPath);
        benchmark::DoNotOptimize(sFolder.Sz());
        benchmark::DoNotOptimize(xFilePath::TestFileExtensionList(sPath, "*.png;*.jpg;.xt"_xs, ';'));
    }
}
BENCHMARK(BM_NameParts);

// A folder of its own under the system's temporary folder for the save benchmarks.
std::string BenchFolder()
{
    char const* const szTmp = std::getenv("TMPDIR");
    std::string sTemplate = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xbench_XXXXXX";
    // Gives an empty string when the folder cannot be made.
    return mkdtemp(sTemplate.data()) ? sTemplate : std::string();
}

void BM_SaveAtomic(benchmark::State& state)
{
    std::string const sFolder = BenchFolder();
    std::string const sPath = sFolder + "/save.bin";
    // Filled once, outside the timing, with 4096 or 262,144 bytes.
    std::vector<char> const vData(size_t(state.range(0)), 'x');
    for (auto _ : state)
        if (!xCAtomicFileWriter::WriteWholeFile(xCTStr<char>(sPath.c_str()), vData.data(), unsigned(vData.size())))
            state.SkipWithError("write failed");
    std::filesystem::remove_all(sFolder);
}
BENCHMARK(BM_SaveAtomic)->Arg(4096)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);

void BM_SaveInPlace(benchmark::State& state)
{
    std::string const sFolder = BenchFolder();
    std::string const sPath = sFolder + "/save.bin";
    std::vector<char> const vData(size_t(state.range(0)), 'x');
    for (auto _ : state)
    {
        FILE* const pFile = std::fopen(sPath.c_str(), "wb");
        // The data is written as a single element, so fwrite returns 1 just when all of it was
        // taken.
        if (!pFile || std::fwrite(vData.data(), vData.size(), 1, pFile) != 1)
            state.SkipWithError("write failed");
        // Closing flushes what stdio still buffers, so it belongs inside the timed loop.
        if (pFile)
            std::fclose(pFile);
    }
    std::filesystem::remove_all(sFolder);
}
BENCHMARK(BM_SaveInPlace)->Arg(4096)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);
} // namespace
