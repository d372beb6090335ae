// Reflected method calls (found once by member id, invoked with variant
// arguments, the argument check included) against direct calls; and a call
// whose result is kept, which allocates the owned copy.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xVariant.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

namespace
{
// The target of both kinds of call. The direct and the reflected benchmark end in the same
// Sc_Open, so the gap between their times is what the reflection layer adds.
class xCBenchDoor
{
    xMETA_CLASS(xCBenchDoor, xCNullClass, 0x00B10002);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        // Method(1) and Method(2) below look the methods up by these ids, so both places have to
        // change together.
        xMETA_METHOD(oClass, 1, Sc_Open, "Speed");
        xMETA_METHOD(oClass, 2, GetAngle);
    }

    // noinline keeps a real call in BM_DirectCall; inlined, the addition would merge into the loop
    // and leave no call to compare with.
    __attribute__((noinline)) void Sc_Open(float speed) { m_fAngle += speed; }
    __attribute__((noinline)) float GetAngle() const { return m_fAngle; }

    float m_fAngle = 0.0f;
};
} // namespace

xREGISTER_CLASS(xCBenchDoor);

namespace
{
xIMetaMethod const& Method(xUInt32 id)
{
    // Reflection has to run before the meta class is asked for its methods.
    xStartReflectionForTests();
    return *xTGetMetaClassOf<xCBenchDoor>()->FindMethod(id, false);
}

void BM_DirectCall(benchmark::State& state)
{
    xCBenchDoor oDoor;
    float fSpeed = 0.5f;
    for (auto _ : state)
    {
        // Hides the value from the compiler, so the argument is not folded into a constant 0.5.
        benchmark::DoNotOptimize(fSpeed);
        oDoor.Sc_Open(fSpeed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectCall);

void BM_ReflectedCall(benchmark::State& state)
{
    xIMetaMethod const& rOpen = Method(1);
    xCBenchDoor oDoor;
    float fSpeed = 0.5f;
    xCVariant oSpeed;
    // Built once before the loop, so the timing covers Invoke and not the making of the argument.
    oSpeed.Construct(&fSpeed, *xTGetMetaClassOf<float>(), false);
    xCTBuffer<xCVariant> const oArguments(&oSpeed, 1);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rOpen.Invoke(&oDoor, oArguments, nullptr));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReflectedCall);

void BM_ReflectedCallWithResult(benchmark::State& state)
{
    xIMetaMethod const& rGet = Method(2);
    xCBenchDoor oDoor;
    xCVariant oResult;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rGet.Invoke(&oDoor, xCTBuffer<xCVariant>(), &oResult));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReflectedCallWithResult);
} // namespace
