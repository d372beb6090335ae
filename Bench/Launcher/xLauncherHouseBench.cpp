// Whole launcher runs of the bundled demo in a virtual X server of the
// bench's own, on a fixed step of 1/30 s so that every run plays the same
// game: the CPU time of one frame of the house (its near ghost waiting, the
// far one on its round, a match struck in the first second and burning)
// beside one of the room, each the difference of a long and a short run
// over their frame counts; and the CPU time of the boot to the title page's
// first frame (a cooking run: the splashes are instant), the run ending on
// that frame. Goals: the house at most twice the room; the boot under one
// second of CPU.
#include "Bench/Launcher/xBenchVirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct xSHouseRun
{
    bool m_bOk = false;
    double m_dCpuSeconds = 0.0;
    std::string m_sOutput;
};

// One launcher run of the bundled data for so many frames, the game's
// command line and a script given; its CPU time, threads included.
xSHouseRun Run(int frames, std::string const& gameArguments, std::string const& script, bool facts = false)
{
    xSHouseRun oRun;
    xCVirtualDisplay const& rDisplay = xCVirtualDisplay::Get();
    char const* const szTmp = std::getenv("TMPDIR");
    std::string sFolder = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/xLauncherHouseBench.XXXXXX";
    if (!rDisplay.IsReady() || !mkdtemp(sFolder.data()))
        return oRun;
    std::string const sOutput = sFolder + "/output.txt";
    std::string const sScript = sFolder + "/script.txt";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
    std::vector<std::string> vArguments = {X_LAUNCHER_PATH, "--library", X_GAME_LIBRARY_PATH, "--data",
                                           sFolder + "/data", "--size", "640x360", "--frames", std::to_string(frames),
                                           "--fixed-fps", "30", "--script", sScript, "--assets",
                                           X_BUNDLED_DATA_DIR "/assets", "--obb", X_BUNDLED_DATA_DIR "/obb",
                                           "--args", gameArguments};
    if (facts)
        vArguments.push_back("--facts");
    struct rusage oUsage = {};
    if (xRunOnVirtualDisplay(rDisplay, vArguments, sOutput, oUsage))
    {
        oRun.m_bOk = true;
        oRun.m_dCpuSeconds = double(oUsage.ru_utime.tv_sec + oUsage.ru_stime.tv_sec) +
                             double(oUsage.ru_utime.tv_usec + oUsage.ru_stime.tv_usec) / 1e6;
        std::ifstream oIn(sOutput, std::ios::binary);
        oRun.m_sOutput.assign(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
    }
    std::error_code oError;
    std::filesystem::remove_all(sFolder, oError);
    return oRun;
}

// Straight into a save, the match struck a second in (the keys edition's
// "Light" key): it burns through every measured frame.
constexpr char c_szStrike[] = "1000 key Return\n60000 quit\n";
constexpr int c_iShortFrames = 60;
constexpr int c_iLongFrames = 240;

void BM_LauncherHouseFrameCpu(benchmark::State& state, char const* save)
{
    std::string const sArguments = std::string("-kmsku=Steam -kmcook -kmsave=") + save;
    double dPerFrame = 0.0;
    for (auto _ : state)
    {
        xSHouseRun const oShort = Run(c_iShortFrames, sArguments, c_szStrike);
        xSHouseRun const oLong = Run(c_iLongFrames, sArguments, c_szStrike);
        if (!oShort.m_bOk || !oLong.m_bOk)
        {
            state.SkipWithError("the launcher run failed (Xvfb missing, or a failed run)");
            return;
        }
        dPerFrame += (oLong.m_dCpuSeconds - oShort.m_dCpuSeconds) / double(c_iLongFrames - c_iShortFrames);
    }
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(dPerFrame * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_LauncherHouseFrameCpu, Room, "Room.xb")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LauncherHouseFrameCpu, House, "NewGame.xb")->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame the title page is first the top state on, from the facts of a
// cooking run's first seconds; 0 when none.
unsigned TitlePageFrame()
{
    xSHouseRun const oRun = Run(60, "-kmcook", "", true);
    std::string::size_type const uAt = oRun.m_sOutput.find(" state xCKmMainMenuGs");
    if (!oRun.m_bOk || uAt == std::string::npos)
        return 0;
    std::string::size_type const uLine = oRun.m_sOutput.rfind("frame=", uAt);
    return uLine == std::string::npos ? 0u : unsigned(std::strtoul(oRun.m_sOutput.c_str() + uLine + 6, nullptr, 10));
}

void BM_LauncherBootToTitlePageCpu(benchmark::State& state)
{
    unsigned const uFrame = TitlePageFrame();
    if (uFrame == 0)
    {
        state.SkipWithError("the title page was not reached (Xvfb missing, or a failed run)");
        return;
    }
    double dCpu = 0.0;
    for (auto _ : state)
    {
        xSHouseRun const oRun = Run(int(uFrame), "-kmcook", "");
        if (!oRun.m_bOk)
        {
            state.SkipWithError("the launcher run failed");
            return;
        }
        dCpu += oRun.m_dCpuSeconds;
    }
    state.counters["title_frame"] = double(uFrame);
    state.counters["cpu_s"] = benchmark::Counter(dCpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LauncherBootToTitlePageCpu)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
