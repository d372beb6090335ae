// Whole launcher runs of the real game library in a virtual X server of the
// bench's own: the bundled room against the empty game (empty assets). Each
// run reports the time to the game's first frame (the room's, shaders
// compiled on llvmpipe included) and the launcher's peak resident memory;
// the CPU time of one room frame is the difference of a long and a short run
// over their frame counts (scene step, layer update, GL submission and the
// software rasteriser's threads). Damaged copies of the data start beside
// the pristine one.
#include "Tests/Launcher/xLauncherDamagedData.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The launcher's own line: "the game's first frame is shown (after 0.39 s)".
constexpr char c_szFirstFrame[] = "the game's first frame is shown (after ";

struct xSRunFigures
{
    bool m_bOk = false;
    double m_dFirstFrame = 0.0;
    double m_dPeakMiB = 0.0;
    double m_dCpuSeconds = 0.0;
};

// A virtual X server for every run of the program; its display number is
// what it writes to the pipe it is given.
class xCVirtualDisplay
{
public:
    static xCVirtualDisplay& Get()
    {
        static xCVirtualDisplay s_oDisplay;
        return s_oDisplay;
    }
    bool IsReady() const { return !m_sDisplay.empty(); }
    std::string const& GetName() const { return m_sDisplay; }

    ~xCVirtualDisplay()
    {
        if (m_iPid > 0)
        {
            kill(m_iPid, SIGTERM);
            waitpid(m_iPid, nullptr, 0);
        }
    }

private:
    xCVirtualDisplay()
    {
        int aiPipe[2];
        if (pipe(aiPipe) != 0)
            return;
        m_iPid = fork();
        if (m_iPid == 0)
        {
            close(aiPipe[0]);
            std::string const sFd = std::to_string(aiPipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", sFd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(aiPipe[1]);
        char acNumber[32] = {};
        ssize_t const iRead = m_iPid > 0 ? read(aiPipe[0], acNumber, sizeof(acNumber) - 1) : -1;
        close(aiPipe[0]);
        if (iRead > 0)
            m_sDisplay = ":" + std::string(acNumber, std::strcspn(acNumber, "\n"));
    }

    pid_t m_iPid = -1;
    std::string m_sDisplay;
};

std::string TempFolder()
{
    char const* const szTmp = std::getenv("TMPDIR");
    std::string sTemplate = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/xLauncherRoomBench.XXXXXX";
    return mkdtemp(sTemplate.data()) ? sTemplate : std::string();
}

// One launcher run; its output goes to a file that is read for the first
// frame. Without a damaged-data case, the room or the empty game.
xSRunFigures RunLauncher(bool room, int frames, xSDamagedDataCase const* damaged = nullptr)
{
    xSRunFigures oFigures;
    xCVirtualDisplay const& rDisplay = xCVirtualDisplay::Get();
    std::string const sFolder = TempFolder();
    if (!rDisplay.IsReady() || sFolder.empty())
        return oFigures;
    std::filesystem::create_directories(sFolder + "/assets");
    std::string const sOutput = sFolder + "/output.txt";
    std::vector<std::string> vArguments = {X_LAUNCHER_PATH, "--library", X_GAME_LIBRARY_PATH, "--data",
                                           sFolder + "/data", "--size", "640x360", "--frames", std::to_string(frames)};
    if (damaged)
    {
        std::vector<std::string> const vData = damaged->m_pfMake(sFolder);
        vArguments.insert(vArguments.end(), vData.begin(), vData.end());
    }
    else if (!room)
    {
        vArguments.push_back("--assets");
        vArguments.push_back(sFolder + "/assets");
    }
    // A cooking run straight into the room: the boot's splashes last a tenth of a second.
    if (room)
        vArguments.insert(vArguments.end(), {"--args", "-kmcook -kmsave=Room.xb"});
    pid_t const iPid = fork();
    if (iPid == 0)
    {
        setenv("DISPLAY", rDisplay.GetName().c_str(), 1);
        if (!std::freopen(sOutput.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0)
            _exit(126);
        std::vector<char*> vArgv;
        for (std::string& rArgument : vArguments)
            vArgv.push_back(rArgument.data());
        vArgv.push_back(nullptr);
        execv(vArgv[0], vArgv.data());
        _exit(127);
    }
    int iStatus = 0;
    struct rusage oUsage = {};
    if (iPid > 0 && wait4(iPid, &iStatus, 0, &oUsage) == iPid && WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0)
    {
        oFigures.m_dPeakMiB = double(oUsage.ru_maxrss) / 1024.0;
        oFigures.m_dCpuSeconds = double(oUsage.ru_utime.tv_sec + oUsage.ru_stime.tv_sec) +
                                 double(oUsage.ru_utime.tv_usec + oUsage.ru_stime.tv_usec) / 1e6;
        if (std::FILE* const pFile = std::fopen(sOutput.c_str(), "r"))
        {
            char acLine[512];
            while (std::fgets(acLine, sizeof(acLine), pFile))
                if (char const* const szAt = std::strstr(acLine, c_szFirstFrame))
                {
                    oFigures.m_dFirstFrame = std::atof(szAt + sizeof(c_szFirstFrame) - 1);
                    oFigures.m_bOk = true;
                }
            std::fclose(pFile);
        }
    }
    std::error_code oError;
    std::filesystem::remove_all(sFolder, oError);
    return oFigures;
}

// Start-up to the first frame and the peak memory of a one-frame run.
void BM_LauncherFirstFrame(benchmark::State& state, bool room)
{
    double dFirstFrame = 0.0, dPeak = 0.0;
    for (auto _ : state)
    {
        xSRunFigures const oRun = RunLauncher(room, 1);
        if (!oRun.m_bOk)
        {
            state.SkipWithError("the launcher run failed (Xvfb missing, or a failed run)");
            return;
        }
        dFirstFrame += oRun.m_dFirstFrame;
        dPeak = std::max(dPeak, oRun.m_dPeakMiB);
    }
    state.counters["first_frame_s"] = benchmark::Counter(dFirstFrame, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = dPeak;
}
BENCHMARK_CAPTURE(BM_LauncherFirstFrame, EmptyGame, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LauncherFirstFrame, Room, true)->Unit(benchmark::kMillisecond)->Iterations(5);

// Start-up on damaged copies of the bundled data beside the pristine copy:
// none should take more than twice the pristine start.
void BM_LauncherDamagedStart(benchmark::State& state, std::size_t index)
{
    xSDamagedDataCase const& rCase = xDamagedDataCases()[index];
    double dFirstFrame = 0.0, dPeak = 0.0;
    for (auto _ : state)
    {
        xSRunFigures const oRun = RunLauncher(true, 1, &rCase);
        if (!oRun.m_bOk)
        {
            state.SkipWithError("the launcher run failed (Xvfb missing, or a failed run)");
            return;
        }
        dFirstFrame += oRun.m_dFirstFrame;
        dPeak = std::max(dPeak, oRun.m_dPeakMiB);
    }
    state.SetLabel(rCase.m_szName);
    state.counters["first_frame_s"] = benchmark::Counter(dFirstFrame, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = dPeak;
}
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, Pristine, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, BlankSettings, 1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, ZipBomb, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, MacroBomb, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherDamagedStart, DeepIf, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

// The CPU time of one frame: a 150-frame run less a 30-frame run, over 120.
void BM_LauncherFrameCpu(benchmark::State& state, bool room)
{
    double dPerFrame = 0.0;
    for (auto _ : state)
    {
        xSRunFigures const oShort = RunLauncher(room, 30);
        xSRunFigures const oLong = RunLauncher(room, 150);
        if (!oShort.m_bOk || !oLong.m_bOk)
        {
            state.SkipWithError("the launcher run failed (Xvfb missing, or a failed run)");
            return;
        }
        dPerFrame += (oLong.m_dCpuSeconds - oShort.m_dCpuSeconds) / 120.0;
    }
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(dPerFrame * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_LauncherFrameCpu, EmptyGame, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherFrameCpu, Room, true)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
