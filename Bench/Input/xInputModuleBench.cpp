// The input module's per-frame step: all 143 key states, the modifiers and a
// list of key actions, as the main scheduler runs it once per frame.
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

static void BM_InputModuleStep(benchmark::State& state)
{
    unsigned const uActions = unsigned(state.range(0));
    std::vector<std::unique_ptr<xCInputKeyAction>> vActions;
    for (unsigned i = 0; i < uActions; ++i)
    {
        vActions.push_back(std::make_unique<xCInputKeyAction>());
        vActions.back()->SetKeys(1 + i % 80, 85, xSInputKey::KEY_Esc);
        vActions.back()->SetAutoRestrikeDelay(0.5f);
        vActions.back()->AddToModule(i % 7);
    }
    g_aAndroidKeyDown[xSInputKey::KEY_A] = 1;
    g_aAndroidKeyDown[xSInputKey::KEY_Shift] = 1;
    xSTime oTime;
    // Held keys: the actions restrike every half second; no key strokes, so the step logs nothing.
    g_oInputModule.StepRun(oTime);
    for (auto _ : state)
    {
        oTime.Increment(0.016f);
        g_oInputModule.StepRun(oTime);
        benchmark::DoNotOptimize(g_aInputKeyStates[xSInputKey::KEY_Esc]);
    }
    for (auto& pAction : vActions)
        pAction->RemoveFromModule();
    for (unsigned char& u8Down : g_aAndroidKeyDown)
        u8Down = 0;
}
BENCHMARK(BM_InputModuleStep)->Arg(0)->Arg(16)->Arg(128);
