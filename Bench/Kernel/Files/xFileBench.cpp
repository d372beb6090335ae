// Reading a 64 MiB file whole through xFile (a device file, a "/AA/" asset,
// stored and deflated "/ZZ/" entries) against fread, and against "unzip -p"
// when the unzip command exists. Each iteration opens, reads in 64 KiB
// chunks and closes. The data lives in a temporary folder for the run.
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xTestZip.h"

#include <android/native_activity.h>
#include <benchmark/benchmark.h>
#include <xHost/xHostAndroid.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// One fixture, reached through xCBenchFiles::Get(), writes the same bytes as a loose file, an
// asset and two zip entries, and installs the asset manager and the master zip as process-wide
// state. The xFile benchmarks differ just in the path they hand to ReadThroughXFile, while the
// fread and unzip ones share ReadStream. Each body checks IsReady() before its timing loop, so
// making the files is not timed. A failed open or a short read clears a flag, which Finish turns
// into a benchmark error.
constexpr unsigned c_uSize = 64u << 20;
// One whole read is 1024 full chunks: 67,108,864 / 65,536.
constexpr unsigned c_uChunk = 64u << 10;

// Text-like bytes, so that deflating them is realistic.
std::string MakeData()
{
    static char const* const c_aszWords[] = {"stone ", "moor ",  "lantern ", "door ", "cellar ", "\n",
                                             "the ",   "of ",    "kestrel ", "42 ",   "fog ",    "mist "};
    std::string sData;
    // The last append starts at c_uSize - 1 at the latest and adds at most nine characters (an
    // eight-character word and a digit), so 16 spare bytes rule out a reallocation.
    sData.reserve(c_uSize + 16);
    // The shifts below would keep a state of zero at zero forever, so the seed must not be zero.
    // Being fixed, it gives the same data in every run.
    xUInt32 uState = 2463534242u;
    while (sData.size() < c_uSize)
    {
        uState ^= uState << 13;
        uState ^= uState >> 17;
        uState ^= uState << 5;
        // The divisor must equal the number of words in the table.
        sData += c_aszWords[uState % 12];
        // About one word in seven is followed by a digit, chosen from higher bits than the word
        // itself.
        if ((uState >> 8) % 7 == 0)
            sData += char('0' + (uState >> 16) % 10);
    }
    // Cuts the overshoot of the last word, because the readers compare their totals with exactly
    // c_uSize.
    sData.resize(c_uSize);
    return sData;
}

// The files of the run, made on first use and removed at exit.
class xCBenchFiles
{
public:
    xCBenchFiles()
    {
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sTemplate = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xfilebench_XXXXXX";
        // mkdtemp writes the final name over the X's in place. On failure m_sRoot stays empty,
        // which tells the destructor that there is no folder to remove, and m_bReady stays false.
        if (!mkdtemp(sTemplate.data()))
            return;
        m_sRoot = sTemplate + "/";
        std::string const sData = MakeData();
        std::filesystem::create_directory(m_sRoot + "assets");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(m_sRoot + "data.bin", std::ios::binary) << sData;
        std::ofstream(m_sRoot + "assets/data.bin", std::ios::binary) << sData;
        // The last field of an entry selects deflating: false stores the bytes as they are.
        if (!xWriteTestZip(m_sRoot + "master.zip", {{"stored.bin", sData, false}, {"deflated.bin", sData, true}}))
            return;
        m_pAssets = xHost::CreateAssetManager((m_sRoot + "assets").c_str());
        // xAndroid is given a pointer to this member, so the manager is filled in first and the
        // destructor takes the pointer back before the object goes.
        m_oActivity.assetManager = m_pAssets;
        xAndroid::_SetActivity(&m_oActivity);
        m_bReady = m_pAssets && xFile::OpenMasterZipFile((m_sRoot + "master.zip").c_str());
    }
    // Undoes the set-up before the folder is deleted: the archive is closed while its file still
    // exists, and the activity is unset before the asset manager it points to is destroyed.
    ~xCBenchFiles()
    {
        g_oZipMgr.CloseZipArchive();
        xAndroid::_SetActivity(nullptr);
        xHost::DestroyAssetManager(m_pAssets);
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code oError;
        if (!m_sRoot.empty())
            std::filesystem::remove_all(m_sRoot, oError);
    }

    static xCBenchFiles& Get()
    {
        static xCBenchFiles s_oFiles;
        return s_oFiles;
    }

    bool IsReady() const { return m_bReady; }
    std::string Path(char const* name) const { return m_sRoot + name; }

private:
    std::string m_sRoot;
    ANativeActivity m_oActivity{};
    AAssetManager* m_pAssets = nullptr;
    bool m_bReady = false;
};

void Finish(benchmark::State& state, bool whole)
{
    if (!whole)
        state.SkipWithError("the whole file was not read");
    // The product needs 64 bits: 64 iterations already make 4 GiB.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * c_uSize);
}

void ReadThroughXFile(benchmark::State& state, std::string const& path)
{
    if (!xCBenchFiles::Get().IsReady())
    {
        state.SkipWithError("the benchmark files could not be made");
        return;
    }
    std::vector<char> oBuffer(c_uChunk);
    bool bWhole = true;
    for (auto _ : state)
    {
        FILE* pHandle = nullptr;
        if (!xFile::OpenFile(pHandle, path.c_str(), xCFileOpen::BinaryReadExisting))
        {
            // Leaving the loop early is reported by Finish, which marks the run as failed.
            bWhole = false;
            break;
        }
        unsigned uTotal = 0;
        unsigned uCount = 0;
        // The loop ends on a failed read as well as on a count of zero. The total tells the two
        // apart, since a read that broke off falls short of c_uSize.
        while (xFile::ReadFileAvailable(pHandle, oBuffer.data(), c_uChunk, uCount) && uCount != 0)
            uTotal += uCount;
        xFile::CloseFile(pHandle);
        benchmark::DoNotOptimize(oBuffer.data());
        // Once false, the flag stays false, so one bad iteration fails the whole run.
        bWhole = bWhole && uTotal == c_uSize;
    }
    Finish(state, bWhole);
}

// The number of bytes read to the end of the stream.
std::size_t ReadStream(FILE* stream, std::vector<char>& buffer)
{
    std::size_t uTotal = 0;
    std::size_t uRead;
    // With an element size of 1, fread returns bytes, so a partial last chunk is counted too. Zero
    // means end or error alike, which is why the callers check the total.
    while ((uRead = std::fread(buffer.data(), 1, c_uChunk, stream)) != 0)
        uTotal += uRead;
    benchmark::DoNotOptimize(buffer.data());
    return uTotal;
}

void BM_Fread(benchmark::State& state)
{
    if (!xCBenchFiles::Get().IsReady())
    {
        state.SkipWithError("the benchmark files could not be made");
        return;
    }
    std::string const sPath = xCBenchFiles::Get().Path("data.bin");
    std::vector<char> oBuffer(c_uChunk);
    bool bWhole = true;
    for (auto _ : state)
    {
        FILE* const pStream = std::fopen(sPath.c_str(), "rb");
        if (!pStream)
        {
            bWhole = false;
            break;
        }
        std::size_t const uTotal = ReadStream(pStream, oBuffer);
        std::fclose(pStream);
        bWhole = bWhole && uTotal == c_uSize;
    }
    Finish(state, bWhole);
}

void BM_xFileDevice(benchmark::State& state)
{
    // The path is built before ReadThroughXFile checks IsReady(). If the set-up failed, the path
    // is never used.
    ReadThroughXFile(state, xCBenchFiles::Get().Path("data.bin"));
}

void BM_xFileAsset(benchmark::State& state)
{
    ReadThroughXFile(state, "/AA/data.bin");
}

void BM_xFileZipStored(benchmark::State& state)
{
    ReadThroughXFile(state, "/ZZ/stored.bin");
}

void BM_xFileZipDeflated(benchmark::State& state)
{
    ReadThroughXFile(state, "/ZZ/deflated.bin");
}

void ReadThroughUnzip(benchmark::State& state, char const* entry)
{
    // Asked before the fixture is touched, so a machine without the command does not make the
    // files for this benchmark.
    if (std::system("command -v unzip >/dev/null 2>&1") != 0)
    {
        state.SkipWithError("no unzip command");
        return;
    }
    if (!xCBenchFiles::Get().IsReady())
    {
        state.SkipWithError("the benchmark files could not be made");
        return;
    }
    // The quotes keep a temporary path with spaces together as one shell word.
    std::string const sCommand = "unzip -p '" + xCBenchFiles::Get().Path("master.zip") + "' " + entry;
    std::vector<char> oBuffer(c_uChunk);
    bool bWhole = true;
    for (auto _ : state)
    {
        // The time includes starting the shell and the unzip process in every iteration.
        FILE* const pPipe = popen(sCommand.c_str(), "r");
        if (!pPipe)
        {
            bWhole = false;
            break;
        }
        std::size_t const uTotal = ReadStream(pPipe, oBuffer);
        // pclose stands first so that it runs even when bWhole is already false; behind the && it
        // would be skipped and the pipe left open.
        bWhole = pclose(pPipe) == 0 && bWhole && uTotal == c_uSize;
    }
    Finish(state, bWhole);
}

void BM_UnzipStored(benchmark::State& state)
{
    ReadThroughUnzip(state, "stored.bin");
}

void BM_UnzipDeflated(benchmark::State& state)
{
    ReadThroughUnzip(state, "deflated.bin");
}
} // namespace

BENCHMARK(BM_Fread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_xFileDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_xFileAsset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_xFileZipStored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_xFileZipDeflated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipStored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipDeflated)->Unit(benchmark::kMillisecond);
