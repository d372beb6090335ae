// Cinematic players against plain code: 10 cinematics of 50 blocs that do
// nothing, 300 steps of 1/30 s, beside an array of spans with the same clamps
// and three virtual calls per bloc; and 100 playing components stepped by
// their scene's scheduler. Counters report allocations per run (the players
// should make none).
#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

// Counted by the operator new of xAllocationCount.h, defined in the program's other file.
inline std::atomic<long> g_lBenchAllocations{0};

namespace
{
constexpr unsigned c_uCinematics = 10;
constexpr unsigned c_uBlocs = 50;
constexpr unsigned c_uSteps = 300;
constexpr float c_fStep = 1.0f / 30.0f;

class xCIdleCineBloc : public xIDurationCineBloc
{
public:
    xCIdleCineBloc() : xIDurationCineBloc(0.5f) {}
};

void Fill(xCCinematic& cinematic)
{
    cinematic.m_fDuration = 0.0f;
    for (unsigned i = 0; i < c_uBlocs; ++i)
    {
        auto* pBloc = new xCIdleCineBloc();
        pBloc->m_fStartTime = 0.2f * float(i);
        cinematic.AddBloc(*pBloc);
    }
}

void BM_CinematicPlayers(benchmark::State& state)
{
    xStartReflectionForTests();
    std::vector<std::unique_ptr<xCCinematic>> vCinematics;
    for (unsigned i = 0; i < c_uCinematics; ++i)
    {
        vCinematics.push_back(std::make_unique<xCCinematic>());
        Fill(*vCinematics.back());
    }
    xSTime oStep;
    oStep.m_fDelta = c_fStep;
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        for (auto& pCinematic : vCinematics)
            pCinematic->m_oPlayer.Restart(false, 0.0f, true);
        for (unsigned s = 0; s < c_uSteps; ++s)
            for (auto& pCinematic : vCinematics)
                pCinematic->m_oPlayer.Update(oStep);
        benchmark::DoNotOptimize(vCinematics[0]->m_oPlayer.GetCurTime());
    }
    state.counters["allocations"] = double(g_lBenchAllocations.load() - lBefore);
}
BENCHMARK(BM_CinematicPlayers);

// The same spans in a plain array: clamps, then enter, update and leave as three virtual calls.
// Not inlined: the engine's calls go to another unit, where the compiler cannot
// see the blocs' class and turn the calls into direct ones.
struct xIPlainBloc
{
    virtual ~xIPlainBloc() = default;
    [[gnu::noinline]] virtual void Enter(float, float) { m_bActive = true; }
    [[gnu::noinline]] virtual void Step(float, float) { benchmark::ClobberMemory(); }
    [[gnu::noinline]] virtual void Leave(float, float) { m_bActive = false; }
    float m_fStart = 0.0f;
    float m_fDuration = 0.5f;
    bool m_bActive = false;
};

void BM_PlainSpans(benchmark::State& state)
{
    std::vector<std::vector<std::unique_ptr<xIPlainBloc>>> vLines(c_uCinematics);
    for (auto& rLine : vLines)
        for (unsigned i = 0; i < c_uBlocs; ++i)
        {
            rLine.push_back(std::make_unique<xIPlainBloc>());
            rLine.back()->m_fStart = 0.2f * float(i);
        }
    for (auto _ : state)
    {
        // A restart leaves what the last run left active.
        for (auto& rLine : vLines)
            for (auto& pBloc : rLine)
                if (pBloc->m_bActive)
                    pBloc->Leave(0.0f, 0.0f);
        std::vector<float> vTimes(c_uCinematics, 0.0f);
        for (unsigned s = 0; s <= c_uSteps; ++s)
            for (unsigned c = 0; c < c_uCinematics; ++c)
            {
                float const t0 = vTimes[c];
                float const t1 = t0 + (s == 0 ? 0.0f : c_fStep);
                vTimes[c] = t1;
                for (auto& pBloc : vLines[c])
                {
                    float const fS = pBloc->m_fStart, fE = fS + pBloc->m_fDuration;
                    float const c0 = std::clamp(t0, fS, fE), c1 = std::clamp(t1, fS, fE);
                    float const fDelta = c1 - c0, fTotal = std::min(c1 - fS, pBloc->m_fDuration);
                    if (t1 >= fS && t0 <= fE && !pBloc->m_bActive)
                        pBloc->Enter(fDelta, fTotal);
                    if (pBloc->m_bActive)
                        pBloc->Step(fDelta, fTotal);
                    if ((t1 < fS || t1 > fE) && pBloc->m_bActive)
                        pBloc->Leave(fDelta, fTotal);
                }
            }
        benchmark::DoNotOptimize(vTimes.data());
    }
}
BENCHMARK(BM_PlainSpans);

// 100 placed cinematics playing in one scene, stepped by its scheduler.
void BM_SceneComponents(benchmark::State& state)
{
    xStartReflectionForTests();
    auto pScene = std::make_unique<xCGameScene>();
    auto pLevel = std::make_unique<xCGameLevel>();
    std::vector<xCCinematicGo*> vObjects;
    for (unsigned i = 0; i < 100; ++i)
    {
        auto* pGo = new xCCinematicGo();
        Fill(pGo->GetCinematicCpt().m_oCinematic);
        pLevel->AddGameObject(*pGo);
        vObjects.push_back(pGo);
    }
    pScene->AddLevel(*pLevel, true);
    pScene->GameStart();
    for (xCCinematicGo* pGo : vObjects)
        pGo->PlayCinematicLoop(true);
    xSTime oTime;
    for (auto _ : state)
    {
        oTime.Increment(c_fStep);
        pScene->_GameUpdate(oTime);
    }
    pScene->GameStop();
    pScene->RemoveLevel(*pLevel);
}
BENCHMARK(BM_SceneComponents);
} // namespace
