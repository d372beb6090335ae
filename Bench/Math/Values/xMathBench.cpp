// Costs of the transform operations that run per object or per vertex:
// matrix product, inversion, point arrays, quaternion conversions and
// blending, and the matrix's text form.
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Times matrix and quaternion operations one by one under Google Benchmark. The matrix cases start
// from SomeTransform, which builds a rotation from Euler angles, sets it together with a fixed
// vector, and adds a translation; f varies the angles and the translation, so two calls give two
// different matrices. Inputs are built before the timed loop, and results go through DoNotOptimize
// so that the compiler can't drop the work.
xCMatrix4 SomeTransform(xFloat f)
{
    xCQuaternion q;
    q.SetFromEuler(xCVec3(0.3f * f, -0.7f, 1.1f + f));
    xCMatrix4 m;
    m.SetOrientation(q, xCVec3(1.0f, 2.0f, 0.5f));
    m.SetTranslation(xCVec3(f, 2.0f, -3.0f));
    return m;
}

void BM_Matrix4Mul(benchmark::State& state)
{
    xCMatrix4 a = SomeTransform(1.0f);
    xCMatrix4 const b = SomeTransform(2.0f);
    for (auto _ : state)
    {
        // Makes the compiler assume a has changed, so the product can't be computed once and
        // reused for later iterations.
        benchmark::DoNotOptimize(a);
        xCMatrix4 m;
        m.Mul(a, b);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Matrix4Mul);

void BM_Matrix4Invert(benchmark::State& state)
{
    xCMatrix4 a = SomeTransform(1.0f);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        xCMatrix4 m;
        // Both the returned value and the matrix are consumed, so neither part of the inversion
        // can be removed as unused.
        benchmark::DoNotOptimize(m.TryInvert(a));
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Matrix4Invert);

void BM_Matrix4TransformPoints(benchmark::State& state)
{
    xCMatrix4 const m = SomeTransform(1.0f);
    std::vector<xCVec3> aIn(xUInt(state.range(0)), xCVec3(1.0f, 2.0f, 3.0f));
    std::vector<xCVec3> aOut(aIn.size());
    for (auto _ : state)
    {
        m.TransformPoints(aIn.data(), aOut.data(), xUInt(aIn.size()));
        benchmark::DoNotOptimize(aOut.data());
        // The line above lets the output buffer's address escape; this one then forces the pending
        // writes to it to count as observed.
        benchmark::ClobberMemory();
    }
    // An item is one point, so with Arg(1024) each iteration adds 1024 to the reported rate.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Matrix4TransformPoints)->Arg(1024);

void BM_QuaternionFromEuler(benchmark::State& state)
{
    xCVec3 oAngles(0.3f, -0.7f, 1.1f);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(oAngles);
        xCQuaternion q;
        q.SetFromEuler(oAngles);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_QuaternionFromEuler);

void BM_QuaternionFromMatrix(benchmark::State& state)
{
    xCMatrix4 m = SomeTransform(0.0f);
    m.SetOrientation(xCQuaternion(0.1f, 0.7f, -0.2f, 0.67f));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(m);
        xCQuaternion q;
        q.SetFromMatrix(m);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_QuaternionFromMatrix);

void BM_QuaternionSlerp(benchmark::State& state)
{
    xCQuaternion a, b;
    a.SetFromEuler(xCVec3(0.1f, 0.2f, 0.3f));
    b.SetFromEuler(xCVec3(1.1f, -0.8f, 2.0f));
    xFloat t = 0.3f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(t);
        xCQuaternion q;
        q.Slerp(a, b, t);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_QuaternionSlerp);

void BM_Matrix4Text(benchmark::State& state)
{
    xCMatrix4 const m = SomeTransform(1.0f);
    for (auto _ : state)
    {
        // Built inside the loop, so the string's construction and destruction are part of the
        // measured time.
        xCTString<char> sOut;
        xStringBlindFormat(sOut, "{0}", m);
        benchmark::DoNotOptimize(sOut.Sz());
    }
}
BENCHMARK(BM_Matrix4Text);
} // namespace
