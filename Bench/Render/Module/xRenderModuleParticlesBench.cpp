// The particle build of 10,000 camera-facing particles, in slot order and
// farthest first for a blended material, against a plain loop writing the
// same 52-byte vertices and indices (and std::sort of the same keys).
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Module/xParticlesInterlacedVertex.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
// Measures how fast a tank of particles becomes camera-facing quads, through the render module and
// through a handwritten loop. Both routes read the same kind of scene and write into its
// preallocated vertex and index arrays. The alpha mode selects the module's build, and an optional
// key array selects the sorted form of the loop. Scenes and keys are made before timing starts, so
// the figures cover the build and, where used, the sort.
constexpr unsigned c_uParticles = 10000;

struct xSParticleScene
{
    xSParticleScene()
    {
        xStartReflectionForTests();
        // The fixed seed gives every benchmark here the same particle positions, so their times
        // can be compared.
        std::mt19937 oRandom(7);
        std::uniform_real_distribution<float> oPos(-50.0f, 50.0f);
        for (unsigned u = 0; u < c_uParticles; ++u)
        {
            xCVec3 const v3Position(oPos(oRandom), oPos(oRandom), oPos(oRandom));
            xCParticleTankSprite& rParticle = m_oTank.m_vParticles[m_oTank.RequestParticle(v3Position, 0.5f)];
            rParticle.m_cColor = xCColor(1.0f, 0.5f, 0.25f, 1.0f);
        }
        // The primitive points at members of this same scene, so a copied scene would still refer
        // to the original's tank and material.
        m_oPrimitive.m_pParticleTank = &m_oTank;
        m_oPrimitive.m_pMaterial = &m_oMaterial;
        // Four vertices and six indices per particle: 40,000 and 60,000 entries. The builds write
        // through raw pointers or unchecked indexing, so these sizes must follow the particle
        // count.
        m_aVertices.resize(4 * c_uParticles);
        m_aIndices.resize(6 * c_uParticles);
        m_m4Camera.SetTranslation(xCVec3(0.0f, 0.0f, 80.0f));
    }

    xRenderTest::xCRecordingRenderModule m_oModule;
    xCParticleTank m_oTank;
    xCMaterial m_oMaterial;
    xCDrawPrimitive m_oPrimitive;
    std::vector<xCParticlesInterlacedVertex> m_aVertices;
    std::vector<xUInt32> m_aIndices;
    xCMatrix4 m_m4Camera;
};

void _Build(benchmark::State& state, xCMaterial::AlphaMode::Type mode)
{
    xSParticleScene oScene;
    oScene.m_oMaterial.SetAlphaMode(mode);
    for (auto _ : state)
    {
        oScene.m_oModule.RebuildParticleBuffer32(oScene.m_oPrimitive, oScene.m_aVertices.data(),
                                                 oScene.m_aIndices.data(), oScene.m_m4Camera, true);
        // Together with the clobber below, this makes the written arrays count as observed, so the
        // compiler cannot drop the build as dead work.
        benchmark::DoNotOptimize(oScene.m_aVertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c_uParticles);
}

void BM_ParticleBuildUnsorted(benchmark::State& state)
{
    _Build(state, xCMaterial::AlphaMode::Opaque);
}
BENCHMARK(BM_ParticleBuildUnsorted);

void BM_ParticleBuildBlend(benchmark::State& state)
{
    _Build(state, xCMaterial::AlphaMode::Blend);
}
BENCHMARK(BM_ParticleBuildBlend);

// A sort entry holds a pointer and not the particle, so sorting moves small records and leaves the
// tank in slot order.
struct xSKey
{
    void const* m_pParticle;
    float m_fSqDistance;
};

// The same vertices and indices, camera-facing, written by hand.
void _PlainLoop(xSParticleScene& scene, std::vector<xSKey>* keys)
{
    xCMatrix4 const& m = scene.m_m4Camera;
    // Rows 0 to 2 of the camera matrix are taken as its right, up and facing axes, and row 3 as
    // the eye position.
    xCVec3 const v3Right = m.GetRow(0), v3Up = m.GetRow(1), v3At = m.GetRow(2), v3Eye = m.GetRow(3);
    // Slots 0 to 9,999 are read as live without a check, which relies on the scene requesting that
    // many particles and releasing none.
    xCParticleTankSprite const* const pSlots = scene.m_oTank.GetParticles();
    if (keys)
    {
        // Keys are rewritten from slot order on every call, since the previous call left them
        // sorted. The array must already hold one entry per particle.
        for (unsigned k = 0; k < c_uParticles; ++k)
            (*keys)[k] = xSKey{&pSlots[k], (pSlots[k].m_v3Pos - v3Eye).GetSquareNorm()};
        // Squared distances order the same way as distances, so no square root is needed. The
        // greater comes first, which puts the farthest particle at the front.
        std::sort(keys->begin(), keys->end(),
                  [](xSKey const& a, xSKey const& b) { return a.m_fSqDistance > b.m_fSqDistance; });
    }
    static float const c_aafUv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    for (unsigned k = 0; k < c_uParticles; ++k)
    {
        xCParticleTankSprite const& p =
            keys ? *static_cast<xCParticleTankSprite const*>((*keys)[k].m_pParticle) : pSlots[k];
        // Both offsets are negated, so subtracting them moves right and up. For half sizes of 0.5
        // on unit axes, corner 0 is (+0.5, +0.5) with UV (1, 0), and corner 2 is (-0.5, -0.5) with
        // UV (0, 1).
        xCVec3 const a = v3Right * -p.m_v2HalfSize.m_fX, b = v3Up * -p.m_v2HalfSize.m_fY;
        xCVec3 const av3[4] = {p.m_v3Pos - a - b, p.m_v3Pos + a - b, p.m_v3Pos + a + b, p.m_v3Pos - a + b};
        for (unsigned u = 0; u < 4; ++u)
        {
            xCParticlesInterlacedVertex& v = scene.m_aVertices[4 * k + u];
            v = xCParticlesInterlacedVertex{{p.m_cColor.m_fR, p.m_cColor.m_fG, p.m_cColor.m_fB, p.m_cColor.m_fA},
                                            {v3At.m_fX, v3At.m_fY, v3At.m_fZ},
                                            {c_aafUv[u][0], c_aafUv[u][1]},
                                            0.0f,
                                            {av3[u].m_fX, av3[u].m_fY, av3[u].m_fZ}};
        }
        xUInt32* const pIndex = &scene.m_aIndices[6 * k];
        // Two triangles share the diagonal from corner 0 to corner 2. Particle 2 starts at vertex
        // 8 and writes 8, 9, 10, 8, 10, 11 into index entries 12 to 17.
        xUInt32 const i = 4 * k;
        pIndex[0] = i;
        pIndex[1] = i + 1;
        pIndex[2] = i + 2;
        pIndex[3] = i;
        pIndex[4] = i + 2;
        pIndex[5] = i + 3;
    }
}

void BM_ParticlePlainLoop(benchmark::State& state)
{
    xSParticleScene oScene;
    for (auto _ : state)
    {
        _PlainLoop(oScene, nullptr);
        benchmark::DoNotOptimize(oScene.m_aVertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c_uParticles);
}
BENCHMARK(BM_ParticlePlainLoop);

void BM_ParticlePlainLoopSorted(benchmark::State& state)
{
    xSParticleScene oScene;
    // Allocated once outside the loop, so the timing has the key fill and the sort but not this
    // allocation.
    std::vector<xSKey> aKeys(c_uParticles);
    for (auto _ : state)
    {
        _PlainLoop(oScene, &aKeys);
        benchmark::DoNotOptimize(oScene.m_aVertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c_uParticles);
}
BENCHMARK(BM_ParticlePlainLoopSorted);
} // namespace
