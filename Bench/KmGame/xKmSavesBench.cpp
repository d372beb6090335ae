// The player files on the game thread: a progress save of some 200 KB with
// the profile, serialised and handed to the saves manager, and the manager
// Update that writes both files whole (new file, flush, rename), against
// plain code writing the same bytes the same way (write, fsync, rename); the
// longest frame of the write, and the profile's load from its file.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// A temporary external data folder for the whole run.
std::string const& Folder()
{
    // The lambda runs once, on the first call, and later calls just return the path. Every
    // benchmark here calls Folder() before its loop, since that also starts reflection and the
    // saves manager.
    static std::string const s_sFolder = [] {
        xStartReflectionForTests();
        char const* const szTmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp then overwrites the six X
        // characters in place, so sTemplate holds the real folder name afterwards.
        std::string sTemplate = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xkmsaves_XXXXXX";
        if (!mkdtemp(sTemplate.data()))
            std::abort();
        // The path and its subfolder are set up before Initialize, so the manager starts with both
        // in place.
        xAndroid::g_sExternalDataPath = xCTStr<char>(sTemplate.c_str());
        std::filesystem::create_directories(sTemplate + "/KestrelMoor");
        // The plain code writes in its own folder and so never replaces the game's files.
        std::filesystem::create_directories(sTemplate + "/plain");
        g_oKmSavesMgr.Initialize();
        // Reads the global path and not s_sFolder: the handler is registered before that static is
        // finished, so at exit the string is destroyed before the handler runs.
        std::atexit([] { std::filesystem::remove_all(xAndroid::g_sExternalDataPath.Sz()); });
        return sTemplate;
    }();
    return s_sFolder;
}

// Some 200 KB of state values.
xCKmGameSave& Save()
{
    // Allocated once and never deleted, so the reference stays valid until the process ends.
    static xCKmGameSave* const s_pSave = [] {
        auto* const pSave = new xCKmGameSave();
        for (unsigned i = 0; i < 2500; ++i)
        {
            // The trailing index makes every name unique while the level part repeats after 40: i
            // = 85 gives "Level_5:DoorSwitchWithAFairlyLongName_85".
            std::string const sName = "Level_" + std::to_string(i % 40) + ":DoorSwitchWithAFairlyLongName_" + std::to_string(i);
            pSave->GrabStateSave().AddMultiEntry(xCTStr<char>(sName.c_str())).m_uState = i;
        }
        pSave->SetPlayTime(3725.9f);
        return pSave;
    }();
    return *s_pSave;
}

xCKmProfile& Profile()
{
    static xCKmProfile* const s_pProfile = [] {
        auto* const pProfile = new xCKmProfile();
        // Forty different entries, E0 to E39, all under the one collectible.
        for (unsigned i = 0; i < 40; ++i)
        {
            std::string const sEntry = "E" + std::to_string(i);
            pProfile->CollectibleEntryCompleted("CL_JOURNAL"_xs, xCTStr<char>(sEntry.c_str()));
        }
        return pProfile;
    }();
    return *s_pProfile;
}

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    // Converts to a floating-point count, so fractions survive: 1,500,000 ns gives 1.5.
    return std::chrono::duration<double, std::milli>(duration).count();
}

void BM_KmWriteCurrentSaveAndUpdate(benchmark::State& state)
{
    // Called for its effects alone; the path isn't needed here.
    Folder();
    double fLongest = 0.0;
    std::size_t uBytes = 0;
    for (auto _ : state)
    {
        auto const oStart = std::chrono::steady_clock::now();
        // The byte ranges handed to StartSavingProgress point into these streams. They live to the
        // end of the iteration, past all three updates.
        xCMemoryBinaryStream oProgress, oProfile;
        xISerializable::SaveContentToBinaryStream(Save(), oProgress);
        xISerializable::SaveContentToBinaryStream(Profile(), oProfile);
        g_oKmSavesMgr.StartSavingProgress(xTKmBytes(oProgress.GetContent().GetData(), oProgress.GetContent().GetCount()),
                                          xTKmBytes(oProfile.GetContent().GetData(), oProfile.GetContent().GetCount()),
                                          -1.0f);
        auto const oRequested = std::chrono::steady_clock::now();
        xSTime oTime;
        oTime.Increment(1.0f / 30.0f);
        g_oKmSavesMgr.Update(oTime);
        auto const oWritten = std::chrono::steady_clock::now();
        // The request and the first update are taken as two separate frames, and the worst of
        // either over all iterations is kept: 2 ms and 9 ms give 9, not 11.
        fLongest = std::max({fLongest, Milliseconds(oRequested - oStart), Milliseconds(oWritten - oRequested)});
        // These two updates count towards the iteration's time but not towards longest_frame_ms.
        g_oKmSavesMgr.Update(oTime);
        g_oKmSavesMgr.Update(oTime);
        uBytes = oProgress.GetContent().GetCount() + oProfile.GetContent().GetCount();
    }
    state.counters["longest_frame_ms"] = fLongest;
    state.counters["bytes"] = double(uBytes);
}
BENCHMARK(BM_KmWriteCurrentSaveAndUpdate)->Unit(benchmark::kMillisecond);

// Writes beside the target and renames over it, so the old file stays whole until the new one is
// complete. False means some step failed.
bool PlainReplace(std::string const& path, xCMemoryBinaryStream const& bytes, bool syncFolder)
{
    std::string const sTemporary = path + ".tmp";
    // O_TRUNC empties a temporary file left by an earlier failed call, so no old bytes remain
    // behind the new ones.
    int const iFile = open(sTemporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (iFile < 0)
        return false;
    // A short write counts as a failure and isn't continued.
    bool const bWritten = write(iFile, bytes.GetContent().GetData(), bytes.GetContent().GetCount()) ==
                          ssize_t(bytes.GetContent().GetCount());
    // Synced before the rename, so the final name never points at contents that haven't reached
    // the disk. The file is closed before the results are checked, which covers the failing paths
    // too.
    bool const bSynced = fsync(iFile) == 0;
    close(iFile);
    if (!bWritten || !bSynced || std::rename(sTemporary.c_str(), path.c_str()) != 0)
        return false;
    if (!syncFolder)
        return true;
    // The rename itself made durable, as the game's writer does.
    int const iFolder = open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY);
    // fsync runs only if the folder opened. A failure here returns false although the rename has
    // already taken place.
    bool const bFolder = iFolder >= 0 && fsync(iFolder) == 0;
    if (iFolder >= 0)
        close(iFolder);
    return bFolder;
}

// The same serialising and the same bytes, written by plain code; the
// argument 1 also syncs the folder after the rename.
void BM_PlainSerializeWriteFsyncRename(benchmark::State& state)
{
    std::string const sFolder = Folder() + "/plain/";
    bool const bSyncFolder = state.range(0) != 0;
    for (auto _ : state)
    {
        xCMemoryBinaryStream oProgress, oProfile;
        xISerializable::SaveContentToBinaryStream(Save(), oProgress);
        xISerializable::SaveContentToBinaryStream(Profile(), oProfile);
        if (!PlainReplace(sFolder + "SaveProgress.xb", oProgress, bSyncFolder) ||
            !PlainReplace(sFolder + "Profile.xb", oProfile, bSyncFolder))
            state.SkipWithError("plain write failed");
    }
}
// The two arguments show the cost of the folder sync as the difference between the runs.
BENCHMARK(BM_PlainSerializeWriteFsyncRename)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KmProfileLoad(benchmark::State& state)
{
    Folder();
    // Saves the profile and flushes the queue before timing starts, so the loop has a file to
    // read.
    Profile().SaveImmediately();
    g_oKmSavesMgr.FlushQueued();
    // One object is loaded again and again, so its construction stays out of the measured time.
    xCKmProfile oRead;
    for (auto _ : state)
        benchmark::DoNotOptimize(oRead.LoadFromFile());
}
BENCHMARK(BM_KmProfileLoad)->Unit(benchmark::kMicrosecond);
} // namespace
