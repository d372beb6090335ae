// 1,000 running timers: one run of the scene's timer step against a plain
// loop over a std::vector of the same timers calling their update.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using xTTimerStep = xCTGameAtomStep<xCTimerGo, &xCTimerGo::_GameUpdate, xGameAtomSteps::TimerGo>;

// A started scene whose timers run for ever (loops that never end).
class xCTimerScene
{
public:
    explicit xCTimerScene(unsigned count)
    {
        xStartReflectionForTests();
        for (unsigned i = 0; i < count; ++i)
        {
            xCTimerGo* const pTimer = new xCTimerGo();
            // The benchmarks advance time by a microsecond per update, so a loop of 1.0e9 is not
            // completed and every update does the same work.
            pTimer->m_fLoopDuration = 1.0e9f;
            pTimer->m_uLoopsCount = 4294967294u;
            // Set before GameStart below, so that the timers are already running when the
            // measurement begins.
            pTimer->m_bBeginOnGameStart = true;
            m_oLevel.AddGameObject(*pTimer);
            // The raw pointers are kept for BM_TimerVectorLoop, which walks them in the order they
            // were added, and for the count check in BM_TimerStep.
            m_vpTimers.push_back(pTimer);
        }
        m_oScene.AddLevel(m_oLevel, true);
        m_oScene.GameStart();
    }
    ~xCTimerScene()
    {
        // Undoes the constructor in reverse: the game stops while the level is still in the scene,
        // and only then is the level removed.
        m_oScene.GameStop();
        m_oScene.RemoveLevel(m_oLevel);
    }

    xCGameScene m_oScene;
    xCGameLevel m_oLevel;
    std::vector<xCTimerGo*> m_vpTimers;
};

void BM_TimerStep(benchmark::State& state)
{
    xCTimerScene oScene(unsigned(state.range(0)));
    xTTimerStep* const pStep = xTTimerStep::Find(oScene.m_oScene.GetScheduler());
    // Without this check, a step missing some of the timers would look faster than the vector
    // loop.
    if (!pStep || pStep->GetObjectsCount() != oScene.m_vpTimers.size())
    {
        state.SkipWithError("the timers are not in their step");
        return;
    }
    xSTime oTime;
    oTime.Increment(1.0e-6f);
    for (auto _ : state)
        pStep->StepRun(oTime);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerStep)->Arg(1000);

void BM_TimerVectorLoop(benchmark::State& state)
{
    xCTimerScene oScene(unsigned(state.range(0)));
    xSTime oTime;
    oTime.Increment(1.0e-6f);
    // Uses the same started scene and the same time as BM_TimerStep, so only the way the timers
    // are reached differs.
    for (auto _ : state)
        for (xCTimerGo* pTimer : oScene.m_vpTimers)
            pTimer->_GameUpdate(oTime);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerVectorLoop)->Arg(1000);
} // namespace
