// The call schedule against a std::multimap keyed by due time holding the
// same occurrences: inserting a batch of pending calls and running them all,
// and one method-reference invocation against a direct call.
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGameCallScheduleStep.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Logic/xGoDelegate.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

// Outside an unnamed namespace, so that the calls stay virtual.
class xCScheduleBenchCall : public xIGameCall
{
public:
    // The count gives each run a visible effect; both schedule benchmarks hand it to DoNotOptimize
    // at their end.
    void Call() override { ++m_uRuns; }
    unsigned m_uRuns = 0;
};

class xCDelegateBenchGo : public xCGameObject
{
    xMETA_CLASS(xCDelegateBenchGo, xCGameObject, 0x5BE70001u);

public:
    // Registers Sc_GetCount under the id that BM_DelegateInvoke passes to SetMethodId. The two
    // must stay equal, or the delegate finds no method.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_METHOD(oClass, 0x5BE70002u, Sc_GetCount);
    }
    int Sc_GetCount() { return ++m_iCount; }
    int m_iCount = 0;
};
xREGISTER_CLASS(xCDelegateBenchGo);

namespace
{
// Due times in a fixed shuffled order over [0, 1).
std::vector<float> DueTimes(unsigned count)
{
    std::vector<float> vTimes(count);
    xUInt32 u32Seed = 12345u;
    for (float& rTime : vTimes)
    {
        // The multiplication and addition wrap modulo 2^32, and the fixed seed makes every call
        // return the same sequence, so both schedule benchmarks insert identical times.
        u32Seed = u32Seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones of such a generator, leaves 24 bits,
        // which a float holds exactly. The largest result is 16777215 / 16777216, so no time
        // rounds up to 1.
        rTime = float(u32Seed >> 8) / float(1u << 24);
    }
    return vTimes;
}

void BM_CallSchedule(benchmark::State& state)
{
    std::vector<float> const vTimes = DueTimes(unsigned(state.range(0)));
    xCScheduleBenchCall oCall;
    xCGameCallSignalInfo const oInfo;
    xCGameCallScheduleStep oStep;
    xSTime oTime;
    // Later than any due time, which all lie below 1, so a single StepRun per iteration finds the
    // whole batch due. The multimap loop uses the same limit.
    oTime.m_fTotal = 2.0f;
    for (auto _ : state)
    {
        for (float fTime : vTimes)
            oStep.AddCallOccurrence(oCall, oInfo, fTime);
        oStep.StepRun(oTime);
    }
    benchmark::DoNotOptimize(oCall.m_uRuns);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CallSchedule)->Arg(10)->Arg(1000);

// The same records in a multimap: equal times run the one added last first,
// as the schedule does, through insertion at the lower bound.
void BM_CallScheduleMultimap(benchmark::State& state)
{
    struct xSRecord
    {
        xIGameCall* m_pCall;
        xCGameCallSignalInfo m_oInfo;
    };
    std::vector<float> const vTimes = DueTimes(unsigned(state.range(0)));
    xCScheduleBenchCall oCall;
    xCGameCallSignalInfo const oInfo;
    std::multimap<float, xSRecord> oPending;
    for (auto _ : state)
    {
        // The hint is the first entry not earlier than fTime, and the new one goes directly before
        // it: A and then B, both at 0.5, end up as B, A.
        for (float fTime : vTimes)
            oPending.emplace_hint(oPending.lower_bound(fTime), fTime, xSRecord{&oCall, oInfo});
        while (!oPending.empty() && oPending.begin()->first <= 2.0f)
        {
            // The record is copied out and its entry erased before the call, so the loop holds no
            // iterator into the map while the call runs.
            xSRecord const oRecord = oPending.begin()->second;
            oPending.erase(oPending.begin());
            oRecord.m_pCall->_Call(oRecord.m_oInfo);
        }
    }
    benchmark::DoNotOptimize(oCall.m_uRuns);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CallScheduleMultimap)->Arg(10)->Arg(1000);

// Resolves every name to one object.
class xCOneObjectOwner : public xIGoPtrOwner
{
public:
    // Keeps only the address, so the object must outlive this owner.
    explicit xCOneObjectOwner(xCGameObject& object) : m_pObject(&object) {}
    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const&) const override
    {
        return xCTBuffer<xCGameObject* const>();
    }
    // Both names are ignored, which is why the target name given in BM_DelegateInvoke can be
    // arbitrary.
    xCGameObject* ResolveGo(xCTStr<char> const&, xCTStr<char> const&) const override { return m_pObject; }
    void GetAvaliableContexts(xIGoPtrOwnerContextLister&) const override {}

private:
    xCGameObject* m_pObject;
};

void BM_DelegateInvoke(benchmark::State& state)
{
    xStartReflectionForTests();
    xCDelegateBenchGo oTarget;
    xCOneObjectOwner oOwner(oTarget);
    xCGoDelegate oDelegate;
    // The owner, the target name and the method id are all set before Resolve, which needs them to
    // find the object and its method.
    oDelegate.Initialize(oOwner);
    oDelegate.GrabTarget().SetTargetName("scene:target"_xs);
    oDelegate.SetMethodId(0x5BE70002u);
    oDelegate.Resolve();
    // After SkipWithError the loop below runs no iteration, so control still reaches Terminate.
    if (!oDelegate.CanInvoke())
        state.SkipWithError("the method does not resolve");
    xCVariant oResult;
    for (auto _ : state)
    {
        // The argument buffer is empty because Sc_GetCount takes no parameters. One variant
        // receives every result.
        oDelegate.TryInvoke(xCTBuffer<xCVariant>(), &oResult);
        benchmark::DoNotOptimize(oResult.GetData());
    }
    oDelegate.Terminate();
}
BENCHMARK(BM_DelegateInvoke);

void BM_DirectCall(benchmark::State& state)
{
    xCDelegateBenchGo oTarget;
    // The pointer itself is volatile, so it is read again on each iteration and the compiler
    // cannot assume which object it names.
    xCDelegateBenchGo* volatile pTarget = &oTarget;
    for (auto _ : state)
        benchmark::DoNotOptimize(pTarget->Sc_GetCount());
}
BENCHMARK(BM_DirectCall);
} // namespace
