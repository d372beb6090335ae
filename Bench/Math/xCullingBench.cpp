// Costs of the culling tests that run per drawable and frame: the frustum
// against boxes, transformed boxes, spheres and cones, and the transformed
// bounds of a box.
#include "Common/Math/xBox3.h"
#include "Common/Math/xFrustum.h"
#include "Common/Math/xMatrix4.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// The camera stands at (0, 2, 10) and looks at the origin, so down the negative z axis. The planes
// come from projection times view, which puts them in the space of the boxes.
xCFrustum SomeFrustum()
{
    xCMatrix4 oView, oProjection, oViewProjection;
    oView.LookAtRH(xCVec3(0, 2, 10), xCVec3::Null, xCVec3::UnitY);
    oProjection.PerspectiveRH(1.0f, 1.5f, 0.5f, 200.0f, true);
    oViewProjection.Mul(oProjection, oView);
    xCFrustum f;
    f.ComputePlanesFromMatrix(oViewProjection);
    return f;
}

// A grid of unit boxes, some in view and some not.
std::vector<xCBox3> SomeBoxes()
{
    std::vector<xCBox3> aBoxes;
    // 32 x 32 positions give 1,024 boxes, 3 m apart with 2 m gaps. The first starts at (-48, 0,
    // -48) and the last ends at (46, 1, 46).
    for (xInt x = -16; x < 16; ++x)
        for (xInt z = -16; z < 16; ++z)
        {
            xCVec3 const v(static_cast<xFloat>(x) * 3.0f, 0.0f, static_cast<xFloat>(z) * 3.0f);
            aBoxes.emplace_back(v, v + xCVec3::UnitAll);
        }
    return aBoxes;
}

// Runs one culling test over the grid of boxes per iteration.
template <class TTest>
void RunOverBoxes(benchmark::State& state, TTest const& test)
{
    xCFrustum const f = SomeFrustum();
    std::vector<xCBox3> const aBoxes = SomeBoxes();
    for (auto _ : state)
    {
        // The sum goes to DoNotOptimize below. Without that sink the compiler could drop the
        // tests, as nothing else reads their results.
        xUInt uCulled = 0;
        for (xCBox3 const& b : aBoxes)
            uCulled += test(f, b) ? 1u : 0u;
        benchmark::DoNotOptimize(uCulled);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(aBoxes.size()));
}

void BM_FrustumBoxOutside(benchmark::State& state)
{
    RunOverBoxes(state, [](xCFrustum const& f, xCBox3 const& b) { return f.IsBoxOutside(b); });
}
BENCHMARK(BM_FrustumBoxOutside);

void BM_FrustumTransformedBoxOutside(benchmark::State& state)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.3f, 0.7f, -0.2f));
    RunOverBoxes(state, [&m](xCFrustum const& f, xCBox3 const& b) { return f.IsBoxOutside(b, m); });
}
BENCHMARK(BM_FrustumTransformedBoxOutside);

void BM_FrustumSphereOutside(benchmark::State& state)
{
    // A unit box has half a diagonal of sqrt(3) / 2, about 0.866, so a radius of 0.87 just
    // encloses it and the sphere run culls around the same volumes.
    RunOverBoxes(state, [](xCFrustum const& f, xCBox3 const& b) { return f.IsSphereOutside(b.GetCenter(), 0.87f); });
}
BENCHMARK(BM_FrustumSphereOutside);

void BM_FrustumConeOutside(benchmark::State& state)
{
    // Normalised once before the loop, so the square root is not part of the measured time.
    xCVec3 const vAxis = xCVec3(0.2f, -1.0f, 0.1f).GetNormalized();
    RunOverBoxes(state,
                 [&vAxis](xCFrustum const& f, xCBox3 const& b) { return f.IsConeOutside(b.m_v3Max, vAxis, 2.0f, 0.4f); });
}
BENCHMARK(BM_FrustumConeOutside);

void BM_Box3Transform(benchmark::State& state)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.3f, 0.7f, -0.2f));
    m.SetTranslation(xCVec3(1, 2, 3));
    xCBox3 const b(xCVec3(-1, -2, -3), xCVec3(1, 2, 3));
    for (auto _ : state)
    {
        // Tells the compiler that m may have changed, so it can neither fold the transform into a
        // constant nor move it out of the loop.
        benchmark::DoNotOptimize(m);
        xCBox3 w;
        w.Transform(m, b.m_v3Min, b.m_v3Max);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_Box3Transform);
} // namespace
