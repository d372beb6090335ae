// Player files: a save of a 1 MiB object with no wait (capture and atomic
// write) against the same serialisation into memory followed by POSIX write,
// fsync and rename (the floor); and the user-profile list of 100 profiles
// written to and read from the user's folder.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xLocalGameInfoManager.h"
#include "Common/Game/Saves/xSavesManager.h"
#include "Common/Game/Saves/xUserProfile.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// A fresh folder of the bench's, removed afterwards.
class xCBenchFolder
{
public:
    xCBenchFolder()
    {
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sTemplate = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xbench_XXXXXX";
        if (mkdtemp(sTemplate.data()))
            m_sPath = sTemplate + "/";
    }
    ~xCBenchFolder()
    {
        std::error_code oError;
        if (!m_sPath.empty())
            std::filesystem::remove_all(m_sPath, oError);
    }
    std::string m_sPath;
};

xCUserProfile BigProfile()
{
    xCUserProfile oProfile;
    oProfile.m_sText1 = xCTStr<char>(std::string(1u << 20, 'p').c_str());
    return oProfile;
}

void BM_SavesManagerSave(benchmark::State& state)
{
    xStartReflectionForTests();
    xCBenchFolder oFolder;
    xCUserProfile oProfile = BigProfile();
    xCSavesManager oManager;
    oManager.Initialize(xCTStr<char>(oFolder.m_sPath.c_str()));
    xCSaveHelper oHelper;
    oHelper.Initialize(oProfile, "progress"_xs, "slot"_xs);
    for (auto _ : state)
        oManager.StartSaving(oHelper, 0.0f);
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_SavesManagerSave)->Unit(benchmark::kMillisecond);

// The floor; with the folder synced after the rename too (as the atomic
// writer does, so that the new name survives a power cut), when asked.
void SerialiseWriteFsyncRename(benchmark::State& state, bool syncFolder)
{
    xStartReflectionForTests();
    xCBenchFolder oFolder;
    xCUserProfile oProfile = BigProfile();
    std::string const sTarget = oFolder.m_sPath + "slot_progress.xb";
    std::string const sTemporary = oFolder.m_sPath + ".slot_progress.xb.tmp";
    for (auto _ : state)
    {
        xCMemoryBinaryStream oContent;
        if (!xISerializable::SaveContentToBinaryStream(oProfile, oContent))
            state.SkipWithError("not serialised");
        int const iFile = open(sTemporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t const iWritten = write(iFile, oContent.GetContent().GetData(), oContent.GetContent().GetCount());
        benchmark::DoNotOptimize(iWritten);
        fsync(iFile);
        close(iFile);
        std::rename(sTemporary.c_str(), sTarget.c_str());
        if (syncFolder)
        {
            int const iFolder = open(oFolder.m_sPath.c_str(), O_RDONLY | O_DIRECTORY);
            fsync(iFolder);
            close(iFolder);
        }
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}

void BM_SerialiseWriteFsyncRename(benchmark::State& state) { SerialiseWriteFsyncRename(state, false); }
BENCHMARK(BM_SerialiseWriteFsyncRename)->Unit(benchmark::kMillisecond);

void BM_SerialiseWriteFsyncRenameSyncFolder(benchmark::State& state) { SerialiseWriteFsyncRename(state, true); }
BENCHMARK(BM_SerialiseWriteFsyncRenameSyncFolder)->Unit(benchmark::kMillisecond);

// The list of 100 profiles under a home folder of the bench's.
class xCProfilesAtHome
{
public:
    xCProfilesAtHome()
    {
        xStartReflectionForTests();
        char const* const szHome = std::getenv("HOME");
        m_sOldHome = szHome ? szHome : "";
        setenv("HOME", (m_oFolder.m_sPath + "home").c_str(), 1);
        for (unsigned i = 0; i < 100; ++i)
        {
            m_pManager->CreateDefaultProfile();
            m_pManager->GetCurrentProfile()->m_sText1 = xCTStr<char>(("player " + std::to_string(i)).c_str());
        }
    }
    ~xCProfilesAtHome()
    {
        delete m_pManager;
        *xCLocalGameInfoManager::_GrabPointer() = &g_oCLocalGameInfoManager;
        setenv("HOME", m_sOldHome.c_str(), 1);
    }
    xCBenchFolder m_oFolder;
    std::string m_sOldHome;
    xCLocalGameInfoManager* m_pManager = new xCLocalGameInfoManager();
};

void BM_ProfilesSaveToDisk(benchmark::State& state)
{
    xCProfilesAtHome oHome;
    for (auto _ : state)
        if (!oHome.m_pManager->SaveToDisk())
            state.SkipWithError("not saved");
}
BENCHMARK(BM_ProfilesSaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_ProfilesLoadFromDisk(benchmark::State& state)
{
    xCProfilesAtHome oHome;
    if (!oHome.m_pManager->SaveToDisk())
        state.SkipWithError("not saved");
    for (auto _ : state)
        if (!oHome.m_pManager->LoadFromDisk())
            state.SkipWithError("not loaded");
}
BENCHMARK(BM_ProfilesLoadFromDisk)->Unit(benchmark::kMicrosecond);
} // namespace
