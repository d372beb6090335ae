// Costs of the per-frame curve evaluations: ramps of each key count, clamped
// and covered, and the noise signals of camera shake and flicker.
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Math/Curves/xRamp.h"

#include <benchmark/benchmark.h>

namespace
{
// keys keys over [0, 1], rising and falling so no two neighbours are equal.
xCFloatRamp MakeRamp(xUInt keys, xBool covered)
{
    xCFloatRamp oRamp;
    for (xUInt i = 0; i < keys; ++i)
        oRamp.SetOrInsertAt(xFloat(i) / xFloat(keys - 1), xFloat(i % 2) + xFloat(i) * 0.1f);
    if (covered)
        oRamp.SetValidRange(0.0f, 1.0f);
    return oRamp;
}

// Times wander over [0, 1] so every segment is read.
template <class TRamp>
void EvalOverUnitTime(benchmark::State& state, TRamp const& oRamp)
{
    xFloat fTime = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(oRamp.EvalAt(fTime));
        fTime += 0.0137f;
        if (fTime > 1.0f)
            fTime -= 1.0f;
    }
}

void BM_RampEval(benchmark::State& state)
{
    xCFloatRamp const oRamp = MakeRamp(xUInt(state.range(0)), state.range(1) != 0);
    EvalOverUnitTime(state, oRamp);
}
BENCHMARK(BM_RampEval)->ArgsProduct({{2, 3, 8}, {0, 1}});

void BM_ColorRampEval(benchmark::State& state)
{
    xCColorRamp oRamp;
    oRamp.SetOrInsertAt(0.0f, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    oRamp.SetOrInsertAt(0.5f, xCColor(0.0f, 1.0f, 0.0f, 0.5f));
    oRamp.SetOrInsertAt(1.0f, xCColor(0.0f, 0.0f, 1.0f, 0.0f));
    EvalOverUnitTime(state, oRamp);
}
BENCHMARK(BM_ColorRampEval);

void BM_NormalizedNoise1d(benchmark::State& state)
{
    xFloat fX = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(xCPerlinNoise1d::NormalizedNoise(fX));
        fX += 0.173f;
    }
}
BENCHMARK(BM_NormalizedNoise1d);

void BM_InterpolatedNoise2d(benchmark::State& state)
{
    xFloat fX = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(xCPerlinNoise2d::InterpolatedNoise(fX, fX * 0.5f));
        fX += 0.173f;
    }
}
BENCHMARK(BM_InterpolatedNoise2d);
} // namespace
