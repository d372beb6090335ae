// The per-class array step of the scene scheduler against a plain loop over
// the same objects, and a whole life cycle of many objects that join and
// leave their class's step.
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Outside an unnamed namespace, so that the compiler cannot see every class
// derived from it and turn the yardstick's virtual calls into inlined code.
class xCAtomStepBenchGo : public xCGameObject
{
public:
    explicit xCAtomStepBenchGo(xCScheduler* scheduler = nullptr) : m_pScheduler(scheduler) {}
    // Virtual, as the steps' members of game classes may be.
    virtual void _GameUpdate(xSTime const& time) { m_fElapsed += time.m_fDelta; }
    void GameStart() override;
    void GameStop() override;

    xCScheduler* m_pScheduler;
    float m_fElapsed = 0.0f;
};

using xCBenchStep = xCTGameAtomArrayScheduleStep<xCAtomStepBenchGo, &xCAtomStepBenchGo::_GameUpdate, 30, 0xBE7C4u, false>;

void xCAtomStepBenchGo::GameStart()
{
    xCGameObject::GameStart();
    xCBenchStep::Join(*m_pScheduler, *this);
}

void xCAtomStepBenchGo::GameStop()
{
    xCBenchStep::Leave(*m_pScheduler, *this);
    xCGameObject::GameStop();
}

namespace
{
std::vector<std::unique_ptr<xCAtomStepBenchGo>> MakeObjects(int count, xCScheduler* scheduler)
{
    std::vector<std::unique_ptr<xCAtomStepBenchGo>> vObjects;
    vObjects.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        vObjects.push_back(std::make_unique<xCAtomStepBenchGo>(scheduler));
    return vObjects;
}

void BM_GameAtomArrayStep(benchmark::State& state)
{
    xStartReflectionForTests();
    xCScheduler oScheduler;
    std::vector<std::unique_ptr<xCAtomStepBenchGo>> const vObjects = MakeObjects(int(state.range(0)), &oScheduler);
    for (auto const& pObject : vObjects)
        xCBenchStep::Join(oScheduler, *pObject);
    xSTime const oTime{0.016f, 1.0f};
    for (auto _ : state)
        oScheduler.Run(oTime);
    benchmark::DoNotOptimize(vObjects.front()->m_fElapsed);
    for (auto const& pObject : vObjects)
        xCBenchStep::Leave(oScheduler, *pObject);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GameAtomArrayStep)->Arg(10000);

// The yardstick: the same virtual member over a vector of pointers.
void BM_PlainVectorLoop(benchmark::State& state)
{
    xStartReflectionForTests();
    std::vector<std::unique_ptr<xCAtomStepBenchGo>> const vObjects = MakeObjects(int(state.range(0)), nullptr);
    std::vector<xCAtomStepBenchGo*> vPointers;
    for (auto const& pObject : vObjects)
        vPointers.push_back(pObject.get());
    xSTime const oTime{0.016f, 1.0f};
    for (auto _ : state)
    {
        for (xCAtomStepBenchGo* pObject : vPointers)
            pObject->_GameUpdate(oTime);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(vObjects.front()->m_fElapsed);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVectorLoop)->Arg(10000);

// Register, start, stop and unregister every object, as a level entering
// and leaving a running scene.
void BM_GameObjectLifeCycle(benchmark::State& state)
{
    xStartReflectionForTests();
    xCScheduler oScheduler;
    std::vector<std::unique_ptr<xCAtomStepBenchGo>> const vObjects = MakeObjects(int(state.range(0)), &oScheduler);
    for (auto _ : state)
    {
        for (auto const& pObject : vObjects)
            pObject->OnGameRegister();
        for (auto const& pObject : vObjects)
            pObject->GameStart();
        for (auto const& pObject : vObjects)
            pObject->GameStop();
        for (auto const& pObject : vObjects)
            pObject->OnGameUnregister();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GameObjectLifeCycle)->Arg(5000)->Unit(benchmark::kMicrosecond);
} // namespace
