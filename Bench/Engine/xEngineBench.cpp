// The engine's frame cost with an empty game (one main step, no sleeping),
// and the launcher's start-up to its first swapped frame, headless.
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Render/Windows/xRenderWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
class xCBenchEngine : public xIEngine
{
public:
    xIRenderWindow* AddRenderWindow(xCUIWindowMgr&, xCUInt2 const&, bool, xCTStr<char> const&, bool, bool) override
    {
        return nullptr;
    }
    void _RemoveRenderWindow(xIRenderWindow*) override {}
};

class xCBenchState : public xIGameState
{
};

class xCBenchGame : public xIGame
{
};

void BM_EmptyGameMainStep(benchmark::State& state)
{
    xCBenchEngine oEngine;
    xCBenchGame oGame;
    oEngine.RegisterGame(oGame, true);
    oGame.Start(xSTime::Null);
    oGame.InitializeGame(xSTime::Null, *new xCBenchState());
    // A step as long as a frame at the maximum rate: nothing to sleep.
    xSTime oTime;
    for (auto _ : state)
    {
        oTime.Increment(1.0f / 50.0f);
        oEngine._MainStep(oTime);
    }
    benchmark::DoNotOptimize(oEngine.GetTotalTime());
    oGame.Stop(oTime);
    oGame.ExitGame(oTime);
    oEngine.UnregisterGame(oGame);
}
BENCHMARK(BM_EmptyGameMainStep);

#if defined(X_LAUNCHER_PATH) && defined(X_GAME_LIBRARY_PATH)
// Whole process: launch, start-up path, one swapped frame, shut-down.
void BM_LauncherFirstFrame(benchmark::State& state)
{
    char acFolder[] = "/tmp/xEngineBenchXXXXXX";
    if (!mkdtemp(acFolder))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string const sFolder = acFolder;
    std::string const sMkdir = "mkdir -p " + sFolder + "/assets " + sFolder + "/data";
    if (std::system(sMkdir.c_str()) != 0)
    {
        state.SkipWithError("no asset folder");
        return;
    }
    std::string sCommand = std::getenv("DISPLAY") ? "" : "xvfb-run -a -s '-screen 0 640x480x24' ";
    sCommand += std::string(X_LAUNCHER_PATH) + " --library " + X_GAME_LIBRARY_PATH + " --assets " + sFolder +
                "/assets --data " + sFolder + "/data --size 320x200 --frames 1 > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(sCommand.c_str()) != 0)
            state.SkipWithError("the launcher failed");
    std::system(("rm -rf " + sFolder).c_str());
}
BENCHMARK(BM_LauncherFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif
} // namespace
