// Our matrix product (both orders) and inverse, point and direction
// transforms, quaternion slerp and four-lane sine and cosine beside the same
// work done by GLM and by scalar libm, as yardsticks. Each loop handles one
// array so that the figures are per value; products and transforms are
// checked against GLM's after the timing.
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xSoftSimd.h"

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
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

bool Near(float a, float b)
{
    return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(b));
}

// GLM's products of the same matrices, untimed: b * a[i], or a[i] * b.
std::vector<glm::mat4> GlmProducts(std::vector<xCMatrix4> const& a, xCMatrix4 const& b, bool aLeft)
{
    std::vector<glm::mat4> aOut;
    for (xCMatrix4 const& m : a)
        aOut.push_back(aLeft ? ToGlm(m) * ToGlm(b) : ToGlm(b) * ToGlm(m));
    return aOut;
}

bool SameProducts(std::vector<xCMatrix4> const& ours, std::vector<glm::mat4> const& glm)
{
    for (std::size_t i = 0; i < ours.size(); ++i)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (!Near(ours[i].m_aafM[r][c], glm[i][r][c]))
                    return false;
    return true;
}

// Angles over a few turns both ways.
std::vector<xSoftSimd::xC4Float> SomeAngles()
{
    std::vector<xSoftSimd::xC4Float> a(c_iCount / 4);
    for (int i = 0; i < c_iCount; ++i)
        a[i / 4][xUInt(i % 4)] = (static_cast<xFloat>(i) - 512.0f) * 0.037f;
    return a;
}

// The inputs and the products in one buffer, laid out alike for both sides:
// the products start half a page past a whole number of pages after the
// inputs, so that no store shares its low address bits with the next loads
// (how far apart two separate arrays land is the heap's choice, and a
// multiple of the page costs a stall per matrix).
template <class TMatrix>
struct xSProducts
{
    static_assert(sizeof(TMatrix) == 64);
    static constexpr std::size_t c_uGap = 2048 / sizeof(TMatrix);
    explicit xSProducts(std::vector<TMatrix> const& in)
        : m_aAll(2 * c_iCount + c_uGap)
    {
        std::copy(in.begin(), in.end(), m_aAll.begin());
    }
    TMatrix const* In() const { return m_aAll.data(); }
    TMatrix* Out() { return m_aAll.data() + c_iCount + c_uGap; }
    std::vector<TMatrix> m_aAll;
};

// Both sides compute the same product. In order: a[i] first, then b, which
// ours writes Mul(b, a[i]) (row vectors) and GLM b * a[i] (column vectors);
// the other order: b first, then a[i]. The stored matrices are the same
// floats, so the results must match.
template <bool t_bOther>
void BM_OursMatrix4Mul(benchmark::State& state)
{
    std::vector<xCMatrix4> const aIn = SomeTransforms();
    xCMatrix4 const b = SomeTransform(2.0f);
    xSProducts<xCMatrix4> oStore(aIn);
    xCMatrix4 const* const a = oStore.In();
    xCMatrix4* const aOut = oStore.Out();
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < c_iCount; ++i)
        {
            if constexpr (t_bOther)
                aOut[i].Mul(a[i], b);
            else
                aOut[i].Mul(b, a[i]);
        }
        benchmark::DoNotOptimize(aOut);
    }
    if (!SameProducts(std::vector<xCMatrix4>(aOut, aOut + c_iCount), GlmProducts(aIn, b, t_bOther)))
        state.SkipWithError("products differ from GLM's");
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_OursMatrix4Mul<false>)->Name("BM_OursMatrix4Mul");
BENCHMARK(BM_OursMatrix4Mul<true>)->Name("BM_OursMatrix4MulOther");

template <bool t_bOther>
void BM_GlmMat4Mul(benchmark::State& state)
{
    std::vector<glm::mat4> aIn;
    for (xCMatrix4 const& m : SomeTransforms())
        aIn.push_back(ToGlm(m));
    glm::mat4 const b = ToGlm(SomeTransform(2.0f));
    xSProducts<glm::mat4> oStore(aIn);
    glm::mat4 const* const a = oStore.In();
    glm::mat4* const aOut = oStore.Out();
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < c_iCount; ++i)
            aOut[i] = t_bOther ? a[i] * b : b * a[i];
        benchmark::DoNotOptimize(aOut);
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_GlmMat4Mul<false>)->Name("BM_GlmMat4Mul");
BENCHMARK(BM_GlmMat4Mul<true>)->Name("BM_GlmMat4MulOther");

// Points with the translation and directions without, through one transform.
std::vector<xCVec3> SomePoints()
{
    std::vector<xCVec3> a;
    for (int i = 0; i < c_iCount; ++i)
        a.emplace_back(0.5f * static_cast<xFloat>(i % 37), -0.25f * static_cast<xFloat>(i % 11), 1.0f + 0.01f * static_cast<xFloat>(i));
    return a;
}

template <bool t_bPoint>
void BM_OursTransform(benchmark::State& state)
{
    xCMatrix4 const m = SomeTransform(0.7f);
    std::vector<xCVec3> const a = SomePoints();
    std::vector<xCVec3> aOut(a.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            aOut[i] = t_bPoint ? m.TransformPoint(a[i]) : m.TransformVector(a[i]);
        benchmark::DoNotOptimize(aOut.data());
    }
    glm::mat4 const g = ToGlm(m);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        glm::vec4 const r = g * glm::vec4(a[i].m_fX, a[i].m_fY, a[i].m_fZ, t_bPoint ? 1.0f : 0.0f);
        if (!Near(r.x, aOut[i].m_fX) || !Near(r.y, aOut[i].m_fY) || !Near(r.z, aOut[i].m_fZ))
        {
            state.SkipWithError("transforms differ from GLM's");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_OursTransform<true>)->Name("BM_OursTransformPoint");
BENCHMARK(BM_OursTransform<false>)->Name("BM_OursTransformDirection");

template <bool t_bPoint>
void BM_GlmTransform(benchmark::State& state)
{
    glm::mat4 const g = ToGlm(SomeTransform(0.7f));
    std::vector<glm::vec3> a;
    for (xCVec3 const& v : SomePoints())
        a.emplace_back(v.m_fX, v.m_fY, v.m_fZ);
    std::vector<glm::vec3> aOut(a.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            aOut[i] = glm::vec3(g * glm::vec4(a[i], t_bPoint ? 1.0f : 0.0f));
        benchmark::DoNotOptimize(aOut.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iCount);
}
BENCHMARK(BM_GlmTransform<true>)->Name("BM_GlmTransformPoint");
BENCHMARK(BM_GlmTransform<false>)->Name("BM_GlmTransformDirection");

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
