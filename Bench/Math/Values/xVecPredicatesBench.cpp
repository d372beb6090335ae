// Costs of the per-frame 2-D and 3-D predicates: direction tests, triangle
// overlap, point in triangle, rectangle intersection and conversion to
// spherical coordinates.
#include "Common/Math/Values/xIntRect.h"
#include "Common/Math/Values/xSpherical.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Times small 2-D and 3-D geometric tests. SomePoints2 supplies the triangle cases with
// pseudo-random points from a fixed seed, so each run sees the same data, with coordinates from 0
// to just under 8 in steps of 1/32. Those cases walk through 256 prepared groups of points, while
// the others repeat one fixed input.
std::vector<xCVec2> SomePoints2(std::size_t count)
{
    std::vector<xCVec2> a;
    xUInt32 uSeed = 1;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Unsigned overflow wraps, which the generator relies on. From seed 1 the state becomes
        // 2745024; shifted right by 16 that is 41, so the first x is 41 / 32 = 1.28125.
        uSeed = uSeed * 214013u + 2531011u;
        xFloat const x = xFloat((uSeed >> 16) & 0xFF) / 32.0f;
        uSeed = uSeed * 214013u + 2531011u;
        a.emplace_back(x, xFloat((uSeed >> 16) & 0xFF) / 32.0f);
    }
    return a;
}

void BM_Vec3IsOrthogonal(benchmark::State& state)
{
    // The dot product of a and b is 1e-5, so the pair is nearly but not exactly perpendicular.
    xCVec3 a(1.0f, 0.0f, 0.0f), b(1e-5f, 1.0f, 0.0f);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a.IsOrthogonal(b));
    }
}
BENCHMARK(BM_Vec3IsOrthogonal);

void BM_Vec2TriangleOverlap(benchmark::State& state)
{
    std::vector<xCVec2> const a = SomePoints2(6 * 256);
    std::size_t i = 0;
    for (auto _ : state)
    {
        // The mask wraps the group index because 256 is a power of two: i = 257 gives group 1,
        // starting at a[6]. Group 255 ends at a[1535], the last point.
        xCVec2 const* p = &a[6 * (i++ & 255)];
        benchmark::DoNotOptimize(xCVec2::ComputeTriangleOverlap(p[0], p[1], p[2], p[3], p[4], p[5]));
    }
}
BENCHMARK(BM_Vec2TriangleOverlap);

void BM_Vec2PointInTriangle(benchmark::State& state)
{
    std::vector<xCVec2> const a = SomePoints2(4 * 256);
    std::size_t i = 0;
    for (auto _ : state)
    {
        xCVec2 const* p = &a[4 * (i++ & 255)];
        benchmark::DoNotOptimize(xCVec2::IsPointInTriangle(p[0], p[1], p[2], p[3]));
    }
}
BENCHMARK(BM_Vec2PointInTriangle);

void BM_IntRectIntersection(benchmark::State& state)
{
    xCIntRect const a(0, 0, 640, 480), b(100, 200, 800, 100);
    xCIntRect r;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(r.ComputeIntersection(a, b));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_IntRectIntersection);

void BM_SphericalFromVec3(benchmark::State& state)
{
    xCVec3 v(-1.0f, 0.5f, -2.0f);
    xCSpherical s;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(v);
        s.Set(v);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SphericalFromVec3);
} // namespace
