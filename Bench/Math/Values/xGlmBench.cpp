// Our matrix product and inverse, quaternion slerp and four-lane sine and
// cosine beside the same work done by GLM and by scalar libm, as yardsticks.
// Each loop handles one array so that the figures are per value.
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xSoftSimd.h"

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace
{
constexpr int c_iCount = 1024;

xCMatrix4 SomeTransform(xFloat f)
{
    xCQuaternion q;
    q.SetFromEuler(xCVec3(0.3f * f, -0.7f, 1.1f + f));
    xCMatrix4 m;
    m.SetOrientation(q, xCVec3(1.0f, 2.0f, 0.5f));
    m.SetTranslation(xCVec3(f, 2.0f, -3.0f));
    return m;
}

glm::mat4 ToGlm(xCMatrix4 const& m)
{
    glm::mat4 g;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g[r][c] = m.m_aafM[r][c];
    return g;
}

std::vector<xCMatrix4> SomeTransforms()
{
    std::vector<xCMatrix4> a;
    for (int i = 0; i < c_iCount; ++i)
        a.push_back(SomeTransform(0.01f * static_cast<xFloat>(i)));
    return a;
}

// Angles over a few turns both ways.
std::vector<xSoftSimd::xC4Float> SomeAngles()
{
    std::vector<xSoftSimd::xC4Float> a(c_iCount / 4);
    for (int i = 0; i < c_iCount; ++i)
        a[i / 4][xUInt(i % 4)] = (static_cast<xFloat>(i) - 512.0f) * 0.037f;
    return a;
}

void BM_OursMatrix4Mul(benchmark::State& state)
{
    std::vector<xCMatrix4> const a = SomeTransforms();
    xCMatrix4 const b = SomeTransform(2.0f);
    std::vector<xCMatrix4> aOut(a.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            aOut[i].Mul(a[i], b);
        benchmark::DoNotOptimize(aOut.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_OursMatrix4Mul);

void BM_GlmMat4Mul(benchmark::State& state)
{
    std::vector<glm::mat4> a;
    for (xCMatrix4 const& m : SomeTransforms())
        a.push_back(ToGlm(m));
    glm::mat4 const b = ToGlm(SomeTransform(2.0f));
    std::vector<glm::mat4> aOut(a.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            aOut[i] = b * a[i];
        benchmark::DoNotOptimize(aOut.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_GlmMat4Mul);

void BM_OursMatrix4Invert(benchmark::State& state)
{
    std::vector<xCMatrix4> const a = SomeTransforms();
    std::vector<xCMatrix4> aOut(a.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            benchmark::DoNotOptimize(aOut[i].TryInvert(a[i]));
        benchmark::DoNotOptimize(aOut.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_OursMatrix4Invert);

void BM_GlmMat4Inverse(benchmark::State& state)
{
    std::vector<glm::mat4> a;
    for (xCMatrix4 const& m : SomeTransforms())
        a.push_back(ToGlm(m));
    std::vector<glm::mat4> aOut(a.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            aOut[i] = glm::inverse(a[i]);
        benchmark::DoNotOptimize(aOut.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_GlmMat4Inverse);

void BM_OursQuaternionSlerp(benchmark::State& state)
{
    xCQuaternion a, b;
    a.SetFromEuler(xCVec3(0.1f, 0.2f, 0.3f));
    b.SetFromEuler(xCVec3(-1.0f, 0.5f, 2.0f));
    std::vector<xCQuaternion> aOut(c_iCount);
    for (auto _ : state)
    {
        for (int i = 0; i < c_iCount; ++i)
            aOut[xUInt(i)].Slerp(a, b, static_cast<xFloat>(i) * (1.0f / c_iCount));
        benchmark::DoNotOptimize(aOut.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_OursQuaternionSlerp);

void BM_GlmQuatSlerp(benchmark::State& state)
{
    glm::quat const a(glm::vec3(0.1f, 0.2f, 0.3f));
    glm::quat const b(glm::vec3(-1.0f, 0.5f, 2.0f));
    std::vector<glm::quat> aOut(c_iCount);
    for (auto _ : state)
    {
        for (int i = 0; i < c_iCount; ++i)
            aOut[std::size_t(i)] = glm::slerp(a, b, static_cast<float>(i) * (1.0f / c_iCount));
        benchmark::DoNotOptimize(aOut.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_GlmQuatSlerp);

void BM_OursSinCos4(benchmark::State& state)
{
    std::vector<xSoftSimd::xC4Float> const aIn = SomeAngles();
    std::vector<xSoftSimd::xC4Float> aSin(aIn.size()), aCos(aIn.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < aIn.size(); ++i)
            xSimdSinCos4(aIn[i], aSin[i], aCos[i]);
        benchmark::DoNotOptimize(aSin.data());
        benchmark::DoNotOptimize(aCos.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_OursSinCos4);

void BM_LibmSinCos(benchmark::State& state)
{
    std::vector<xSoftSimd::xC4Float> const aIn = SomeAngles();
    std::vector<float> aSin(c_iCount), aCos(c_iCount);
    for (auto _ : state)
    {
        for (int i = 0; i < c_iCount; ++i)
        {
            float const x = aIn[std::size_t(i / 4)][xUInt(i % 4)];
            aSin[std::size_t(i)] = std::sin(x);
            aCos[std::size_t(i)] = std::cos(x);
        }
        benchmark::DoNotOptimize(aSin.data());
        benchmark::DoNotOptimize(aCos.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_LibmSinCos);

void BM_GlmSinCos4(benchmark::State& state)
{
    std::vector<glm::vec4> aIn;
    for (xSoftSimd::xC4Float const& v : SomeAngles())
        aIn.emplace_back(v[0], v[1], v[2], v[3]);
    std::vector<glm::vec4> aSin(aIn.size()), aCos(aIn.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < aIn.size(); ++i)
        {
            aSin[i] = glm::sin(aIn[i]);
            aCos[i] = glm::cos(aIn[i]);
        }
        benchmark::DoNotOptimize(aSin.data());
        benchmark::DoNotOptimize(aCos.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_GlmSinCos4);
} // namespace
