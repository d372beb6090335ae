// One frame of a particle component at 2,000 particles a second with lives
// of 2.5 s (a steady 5,000) and its four legacy modifiers, through the game
// scene's update (the component's step, the emitter's step: emission from
// the point, the modifiers, the tank), against a plain loop doing the same
// work on a std::vector of the same records. The frame's allocations are
// counted: none once the tank has grown.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Effects/Game/xBasicParticleGo.h"
#include "Common/Effects/Objects/xParticlesEmitterLegacy3dObject.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"
#include "Bench/Support/xPlainParticleAge.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr float c_fRate = 2000.0f;
constexpr float c_fLife = 2.5f;
constexpr float c_fDelta = 1.0f / 60.0f;
// Three seconds of frames: the tank holds its 5,000.
constexpr int c_iWarmFrames = 180;

struct xSComponentScene
{
    xSComponentScene()
    {
        xStartReflectionForTests();
        m_pGo = new xCBasicParticleGo();
        xCGoCptParticle& rCpt = m_pGo->GrabParticle();
        rCpt.SetParticlePerSecond(c_fRate);
        rCpt.SetLifeMean(c_fLife);
        rCpt.SetSpeedBias(xCVec3(0.5f, 0.5f, 0.5f));
        rCpt.SetSmallerWithLife(true);
        m_pLevel->AddGameObject(*m_pGo);
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
        for (int i = 0; i < c_iWarmFrames; ++i)
            Frame();
    }
    ~xSComponentScene()
    {
        m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
    }
    void Frame()
    {
        m_oTime.Increment(c_fDelta);
        m_pScene->_GameUpdate(m_oTime);
    }

    std::unique_ptr<xCGameScene> m_pScene = std::make_unique<xCGameScene>();
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    xCBasicParticleGo* m_pGo = nullptr;
    xSTime m_oTime;
};

void BM_ParticleComponentFrame(benchmark::State& state)
{
    xSComponentScene oScene;
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        oScene.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = double(oScene.m_pGo->GetParticle().GetEmitter()->GetLivingParticleCount());
    state.counters["allocs/frame"] = double(g_lBenchAllocations.load() - lBefore) / double(state.iterations());
}
BENCHMARK(BM_ParticleComponentFrame);

// The same work by hand: the point's clock with its rate draw, the spreads,
// size, raw value, rotation speed and life draws, the placing matrix; then
// fade, colour ramp, size ramp and shrinking with life; then ageing, moving,
// the compaction from the last and the bounds with their margin.
struct xSPlainComponent
{
    std::vector<xCParticleTankSprite> m_vParticles;
    xCBox3 m_oBounds = xCBox3::Inverted;
    xCRandom m_oRandom{1};
    float m_fClock = 0.0f;
    xCMatrix4 m_m4Place;
    xCColorRamp m_oColors;
    xCFloatRamp m_oSizes;

    xSPlainComponent()
    {
        m_oColors.SetOrInsertAt(0.0f, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
        m_oColors.SetOrInsertAt(1.0f, xCColor(1.0f, 1.0f, 1.0f, 0.0f));
        m_oSizes.SetOrInsertAt(0.0f, 1.0f);
        m_oSizes.SetOrInsertAt(1.0f, 1.0f);
    }
    void Emit(float delta)
    {
        xCRandom& r = m_oRandom;
        while (m_fClock < delta)
        {
            float const fRate = r.GetFloat(c_fRate, c_fRate);
            xCVec3 v3Dir(r.GetFloatAroundZero(0.5f) * 0.5f, 1.0f + r.GetFloatAroundZero(0.5f) * 0.5f,
                         r.GetFloatAroundZero(0.5f) * 0.5f);
            v3Dir = m_m4Place.TransformVector(v3Dir);
            xCVec3 v3Pos(r.GetFloatAroundZero(0.5f), r.GetFloatAroundZero(0.5f), r.GetFloatAroundZero(0.5f));
            m_fClock += 1.0f / fRate;
            v3Pos = m_m4Place.TransformPoint(v3Pos);
            float const fHalf = r.GetFloat(0.2f, 0.2f);
            xCParticleTankSprite& p = m_vParticles.emplace_back();
            p.m_v3Pos = v3Pos;
            m_oBounds.Extend(v3Pos - xCVec3(fHalf, fHalf, fHalf), v3Pos + xCVec3(fHalf, fHalf, fHalf));
            p.m_v3Speed = v3Dir;
            p.m_uRandom = r.GetRaw();
            p.m_fRotSpeed = r.GetFloat(0.0f, 0.0f);
            p.m_v2HalfSize = xCVec2(fHalf, fHalf);
            p.m_fLife = p.m_fLifeTime = r.GetFloat(c_fLife, c_fLife);
        }
        m_fClock -= delta;
    }
    void Modify()
    {
        float const fInvLife = 1.0f / c_fLife;
        for (xCParticleTankSprite& p : m_vParticles)
        {
            p.m_cColor.m_fA = p.m_fLife / p.m_fLifeTime;
            float const fAge = 1.0f - std::min(std::max(p.m_fLife * fInvLife, 0.0f), 1.0f);
            xCColor const c = m_oColors.EvalAt(fAge);
            p.m_cColor = xCColor(c.m_fR, c.m_fG, c.m_fB, p.m_cColor.m_fA);
            float const fRamp = m_oSizes.EvalAt(fAge) * 0.2f * p.m_fSizeScale;
            p.m_v2HalfSize = xCVec2(fRamp, fRamp);
            float const fShrink = fInvLife * 0.2f * p.m_fLife * p.m_fSizeScale;
            p.m_v2HalfSize = xCVec2(fShrink, fShrink);
        }
    }
    void Age(float delta) { xPlainAgeParticles(m_vParticles, m_oBounds, delta, 0.2f); }
    void Frame()
    {
        Emit(c_fDelta);
        Modify();
        Age(c_fDelta);
    }
};

void BM_ParticleComponentPlainLoopFrame(benchmark::State& state)
{
    xSPlainComponent oPlain;
    oPlain.m_vParticles.reserve(8192);
    for (int i = 0; i < c_iWarmFrames; ++i)
        oPlain.Frame();
    for (auto _ : state)
    {
        oPlain.Frame();
        benchmark::DoNotOptimize(oPlain.m_oBounds);
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = double(oPlain.m_vParticles.size());
}
BENCHMARK(BM_ParticleComponentPlainLoopFrame);
} // namespace
