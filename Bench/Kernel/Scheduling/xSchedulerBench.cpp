// The main scheduler's frame cost with array steps: one run over N objects of
// one step, the same objects spread over ten steps, a plain loop over the same
// pointers as the floor, and an object joining and leaving a full step.
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Time/xTime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
class xCBenchObject
{
public:
    void Update(xSTime const& time) { m_fTotal += time.m_fDelta; }
    float m_fTotal = 0.0f;
};

class xCBenchStep : public xCTArrayScheduleStep<xCBenchObject, &xCBenchObject::Update>
{
public:
    explicit xCBenchStep(xCTStr<char> const& name) : xCTArrayScheduleStep(name) {}
};

constexpr int c_iPriority = -1000;
constexpr unsigned c_uId = 0xBE7C;

xCScheduler& MainScheduler()
{
    return *xCMainScheduler::GetInstance();
}

void Register(std::vector<xCBenchObject>& objects, unsigned steps)
{
    for (unsigned i = 0; i < objects.size(); ++i)
        xCBenchStep::RegisterToSchedulerT<xCBenchStep>(MainScheduler(), objects[i], xCTStr<char>("Bench"), c_iPriority,
                                                       c_uId + i % steps, false);
}

void Unregister(std::vector<xCBenchObject>& objects, unsigned steps)
{
    for (unsigned i = 0; i < objects.size(); ++i)
        xCBenchStep::UnregisterFromScheduler(MainScheduler(), objects[i], c_iPriority, c_uId + i % steps, false);
}

void RunFrames(benchmark::State& state, unsigned steps)
{
    std::vector<xCBenchObject> aObjects(std::size_t(state.range(0)));
    Register(aObjects, steps);
    xSTime oTime;
    for (auto _ : state)
    {
        oTime.Increment(0.016f);
        MainScheduler().Run(oTime);
    }
    benchmark::DoNotOptimize(aObjects[0].m_fTotal);
    Unregister(aObjects, steps);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MainSchedulerOneArrayStep(benchmark::State& state)
{
    RunFrames(state, 1);
}

void BM_MainSchedulerTenArraySteps(benchmark::State& state)
{
    RunFrames(state, 10);
}

// The floor: the same member call on the same pointers without a scheduler.
void BM_PlainLoop(benchmark::State& state)
{
    std::vector<xCBenchObject> aObjects(std::size_t(state.range(0)));
    std::vector<xCBenchObject*> apObjects;
    for (xCBenchObject& oObject : aObjects)
        apObjects.push_back(&oObject);
    xSTime oTime;
    for (auto _ : state)
    {
        oTime.Increment(0.016f);
        for (xCBenchObject* pObject : apObjects)
            pObject->Update(oTime);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(aObjects[0].m_fTotal);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// An object joining a step of N objects and leaving it again (the search
// for the object is linear, the removal keeps the order).
void BM_JoinAndLeave(benchmark::State& state)
{
    std::vector<xCBenchObject> aObjects(std::size_t(state.range(0)));
    Register(aObjects, 1);
    xCBenchObject oVisitor;
    for (auto _ : state)
    {
        xCBenchStep::RegisterToSchedulerT<xCBenchStep>(MainScheduler(), oVisitor, xCTStr<char>("Bench"), c_iPriority,
                                                       c_uId, false);
        xCBenchStep::UnregisterFromScheduler(MainScheduler(), oVisitor, c_iPriority, c_uId, false);
    }
    Unregister(aObjects, 1);
}
} // namespace

BENCHMARK(BM_MainSchedulerOneArrayStep)->Arg(1000);
BENCHMARK(BM_MainSchedulerTenArraySteps)->Arg(1000);
BENCHMARK(BM_PlainLoop)->Arg(1000);
BENCHMARK(BM_JoinAndLeave)->Arg(1000);
