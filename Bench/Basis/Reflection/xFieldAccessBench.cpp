// Reflected field reads and writes (through the field record, with the type
// check and, for the clamped field, the constraint copy) against direct
// member access. Goal: a reflected write within 10x of a direct one.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xVariant.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

namespace
{
// Reads and writes of a float member are timed directly and through its reflected field. The class
// registers its two members under ids 1 and 2, Field looks one of them up, and the timed loops
// then work on the record found, so the lookup itself is not measured. ReflectedWrite serves both
// the plain and the clamped field.
class xCBenchActor
{
    xMETA_CLASS(xCBenchActor, xCNullClass, 0x00B10001);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 1, m_fSpeed);
        xMETA_ATTRIBUTE(oClass, 2, m_fHealth).Clamp(0.0f, 1.0f);
    }

    float m_fSpeed = 0.0f;
    float m_fHealth = 0.0f;
};
} // namespace

xREGISTER_CLASS(xCBenchActor);

namespace
{
xIMetaField const& Field(xUInt32 id)
{
    // Reflection has to be started before the class is looked up. The result is dereferenced at
    // once, so id must be one registered in StaticConstructor.
    xStartReflectionForTests();
    return *xTGetMetaClassOf<xCBenchActor>()->FindField(id, false);
}

void BM_DirectWrite(benchmark::State& state)
{
    xCBenchActor oActor;
    float fValue = 0.5f;
    for (auto _ : state)
    {
        // Makes the value opaque so that it is not folded into a constant; the clobber after the
        // store keeps the store in each iteration.
        benchmark::DoNotOptimize(fValue);
        oActor.m_fSpeed = fValue;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectWrite);

void ReflectedWrite(benchmark::State& state, xUInt32 id, float value)
{
    xIMetaField const& oField = Field(id);
    xCBenchActor oActor;
    xCVariant oValue;
    // Filled once outside the loop: the cost of making the variant is not part of the write.
    oValue.ConstructCopy(value);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(oField.SetValue(&oActor, oValue, xCt::uMax, 0));
        benchmark::ClobberMemory();
    }
}

void BM_ReflectedWrite(benchmark::State& state) { ReflectedWrite(state, 1, 0.5f); }
BENCHMARK(BM_ReflectedWrite);

// 2.0 lies outside the field's range of 0 to 1, so the constraint has a value to bring down to
// 1.0.
void BM_ReflectedClampedWrite(benchmark::State& state) { ReflectedWrite(state, 2, 2.0f); }
BENCHMARK(BM_ReflectedClampedWrite);

void BM_DirectRead(benchmark::State& state)
{
    xCBenchActor oActor;
    for (auto _ : state)
    {
        // Lets the object's address escape, so the member is loaded again in each iteration.
        benchmark::DoNotOptimize(&oActor);
        float fValue = oActor.m_fSpeed;
        benchmark::DoNotOptimize(fValue);
    }
}
BENCHMARK(BM_DirectRead);

void BM_ReflectedRead(benchmark::State& state)
{
    xIMetaField const& oField = Field(1);
    xCBenchActor oActor;
    // Starts empty and is reused; it must hold a float by the time GetPtr is dereferenced.
    xCVariant oValue;
    for (auto _ : state)
    {
        oField._GetValue(&oActor, oValue, xCt::uMax, 0);
        float fValue = *oValue.GetPtr<float>();
        benchmark::DoNotOptimize(fValue);
    }
}
BENCHMARK(BM_ReflectedRead);
} // namespace
