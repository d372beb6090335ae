// One frame of an emitter object holding 10,000 particles (a box emitter at
// 2,000 a second, lives of 5 s, a billboard renderer): emission, ageing,
// moving and bounds through the scheduler's step, against a plain loop doing
// the same work on a std::vector of the same records. The frame's
// allocations are counted: none once the tank has grown.
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Emitters/x3dParticleEmitterBox.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Effects/Renderers/x3dBillboardParticleRenderer.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Support/xAllocationCount.h"
#include "Tests/Support/xStartReflection.h"
#include "Bench/Support/xPlainParticleAge.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr float c_fRate = 2000.0f;
constexpr float c_fLife = 5.0f;
constexpr float c_fDelta = 1.0f / 60.0f;
// Five seconds of frames: the tank holds its 10,000.
constexpr int c_iWarmFrames = 310;

struct xSEmitterScene
{
    xSEmitterScene()
    {
        xStartReflectionForTests();
        m_pGraph->SetScheduler(&m_oScheduler);
        auto* const pBox = new xC3dParticleEmitterBoxSettings();
        pBox->m_fEmissionRate = c_fRate;
        pBox->m_oLifeTime = xCFloatInterval(c_fLife, c_fLife);
        pBox->m_v3SpeedMean = xCVec3(0.0f, 1.0f, 0.0f);
        pBox->m_v3SpeedBias = xCVec3(0.5f, 0.5f, 0.5f);
        m_oSetting.m_oEmitSettings.AddSetting(*pBox);
        m_oSetting.m_oRenderSettings.AddSetting(*new xI3dBillboardParticleRendererSettings());
        auto* const pNode = new xCBasic3dGraphNode();
        m_pObject = new xCParticlesEmitter3dObject();
        m_oSetting.SynchronizeRuntimePool(m_pObject->GrabEffect());
        m_pGraph->GrabRootNode().AttachChild(*pNode);
        pNode->AttachObject(*m_pObject);
        m_pObject->SetAllowAutoEmit(true);
        m_pObject->StartEmit(m_oTime);
        for (int i = 0; i < c_iWarmFrames; ++i)
            Frame();
    }
    void Frame()
    {
        m_oTime.Increment(c_fDelta);
        m_oScheduler.Run(m_oTime);
    }

    xCScheduler m_oScheduler;
    xC3dParticleEffectSetting m_oSetting;
    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    xCParticlesEmitter3dObject* m_pObject = nullptr;
    xSTime m_oTime;
};

void BM_ParticleEmitterObjectFrame(benchmark::State& state)
{
    xSEmitterScene oScene;
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        oScene.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = double(oScene.m_pObject->GetLivingParticleCount());
    state.counters["allocs/frame"] = double(g_lBenchAllocations.load() - lBefore) / double(state.iterations());
}
BENCHMARK(BM_ParticleEmitterObjectFrame);

// The same work by hand: the rate's accumulator, eleven draws a particle
// (position, velocity, size, life, angle, speed, random value), then ageing,
// moving, the compaction from the last and the bounds with their margin.
struct xSPlainTank
{
    std::vector<xCParticleTankSprite> m_vParticles;
    xCBox3 m_oBounds = xCBox3::Inverted;
    xCRandom m_oRandom{1};
    float m_fAccumulator = 0.0f;

    void Emit(float delta)
    {
        float const fPeriod = 1.0f / c_fRate;
        while (m_fAccumulator < delta)
        {
            m_fAccumulator += fPeriod;
            xCRandom& r = m_oRandom;
            xCVec3 const v3Pos(r.GetFloat(-1.0f, 1.0f), r.GetFloat(-1.0f, 1.0f), r.GetFloat(-1.0f, 1.0f));
            xCVec3 const v3Speed(r.GetFloatAround(0.0f, 0.5f), r.GetFloatAround(1.0f, 0.5f),
                                 r.GetFloatAround(0.0f, 0.5f));
            float const fHalf = r.GetFloat(1.0f, 1.0f) * 0.5f;
            xCParticleTankSprite& p = m_vParticles.emplace_back();
            p.m_v3Pos = v3Pos;
            p.m_v2HalfSize = xCVec2(fHalf, fHalf);
            m_oBounds.Extend(v3Pos - xCVec3(fHalf, fHalf, fHalf), v3Pos + xCVec3(fHalf, fHalf, fHalf));
            p.m_fLife = p.m_fLifeTime = r.GetFloat(c_fLife, c_fLife);
            p.m_v3Speed = v3Speed;
            p.m_fRotAngle = r.GetFloat(0.0f, 0.0f);
            p.m_fRotSpeed = r.GetFloat(0.0f, 0.0f);
            p.m_uRandom = r.GetRaw();
        }
        m_fAccumulator -= delta;
    }
    void Age(float delta) { xPlainAgeParticles(m_vParticles, m_oBounds, delta, 0.5f); }
};

void BM_ParticlePlainVectorFrame(benchmark::State& state)
{
    xSPlainTank oTank;
    oTank.m_vParticles.reserve(16384);
    for (int i = 0; i < c_iWarmFrames; ++i)
    {
        oTank.Emit(c_fDelta);
        oTank.Age(c_fDelta);
    }
    for (auto _ : state)
    {
        oTank.Emit(c_fDelta);
        oTank.Age(c_fDelta);
        benchmark::DoNotOptimize(oTank.m_oBounds);
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = double(oTank.m_vParticles.size());
}
BENCHMARK(BM_ParticlePlainVectorFrame);
} // namespace
