// One frame of an emitter object holding 10,000 or 50,000 particles (a box
// emitter at 2,000 or 10,000 a second, lives of 5 s, a billboard renderer):
// emission, ageing, moving and bounds through the scheduler's step, against a
// plain loop doing the same work on a std::vector of the same records, and
// against a plain structure-of-arrays loop. The frame's allocations are
// counted: none once the tank has grown.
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

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Times a frame of particle work three ways, so that the engine object's cost can be set against
// two hand-written loops. The engine scene is stepped through its scheduler, while each plain tank
// calls Emit and then Age once a frame. All three run the same warm-up frames before timing
// starts, so births and deaths are in balance by then. The structure-of-arrays benchmark also
// copies a live engine tank, steps both once, and refuses to run if their counts or bounds differ.
constexpr float c_fRate = 2000.0f;
constexpr float c_fLife = 5.0f;
// The benchmarks' argument: the particles the tank holds, 5 s of emission.
float RateOf(benchmark::State const& state)
{
    // The steady count is rate times life, so 10,000 particles need 10,000 / 5 = 2000 births a
    // second and 50,000 need 10,000 a second.
    return float(state.range(0)) / c_fLife;
}
// At 1/60 s, the 310 warm-up frames last about 5.17 s, a little over one life, so particles are
// already dying as well as being born when the warm-up ends.
constexpr float c_fDelta = 1.0f / 60.0f;
// Five seconds of frames: the tank holds its 10,000.
constexpr int c_iWarmFrames = 310;

struct xSEmitterScene
{
    // Leaves the scene warm. The graph gets its scheduler before the node and object are attached,
    // and the frames run last, once emission has started, so a caller times the steady state and
    // not the filling of the tank.
    explicit xSEmitterScene(float rate = c_fRate)
    {
        xStartReflectionForTests();
        m_pGraph->SetScheduler(&m_oScheduler);
        auto* const pBox = new xC3dParticleEmitterBoxSettings();
        pBox->m_fEmissionRate = rate;
        // Both ends of the interval are equal, so each particle lives the same 5 s and the count
        // settles instead of drifting.
        pBox->m_oLifeTime = xCFloatInterval(c_fLife, c_fLife);
        pBox->m_v3SpeedMean = xCVec3(0.0f, 1.0f, 0.0f);
        pBox->m_v3SpeedBias = xCVec3(0.5f, 0.5f, 0.5f);
        m_oSetting.m_oEmitSettings.AddSetting(*pBox);
        m_oSetting.m_oRenderSettings.AddSetting(*new xI3dBillboardParticleRendererSettings());
        auto* const pNode = new xCBasic3dGraphNode();
        m_pObject = new xCParticlesEmitter3dObject();
        // Has to follow both AddSetting calls, because it brings the object's effect in line with
        // what m_oSetting holds at that moment.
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

    // Declared before the graph, which keeps its address, so it is destroyed after the graph.
    xCScheduler m_oScheduler;
    xC3dParticleEffectSetting m_oSetting;
    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    xCParticlesEmitter3dObject* m_pObject = nullptr;
    xSTime m_oTime;
};

void BM_ParticleEmitterObjectFrame(benchmark::State& state)
{
    xSEmitterScene oScene(RateOf(state));
    // Read once the scene is built and warmed up, so the allocations of the set-up and of the
    // growing tank stay out of the count.
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        oScene.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = double(oScene.m_pObject->GetLivingParticleCount());
    state.counters["allocs/frame"] = double(g_lBenchAllocations.load() - lBefore) / double(state.iterations());
}
BENCHMARK(BM_ParticleEmitterObjectFrame)->Arg(10000)->Arg(50000);

// The same work by hand: the rate's accumulator, eleven draws a particle
// (position, velocity, size, life, angle, speed, random value), then ageing,
// moving, the compaction from the last and the bounds with their margin.
struct xSPlainTank
{
    std::vector<xCParticleTankSprite> m_vParticles;
    // Starts inverted so that the first Extend sets both corners.
    xCBox3 m_oBounds = xCBox3::Inverted;
    xCRandom m_oRandom{1};
    // Time left until the next birth, counted from the start of the next frame. Carrying it over
    // keeps the average rate right when a frame is not a whole number of periods.
    float m_fAccumulator = 0.0f;
    float m_fRate = c_fRate;

    void Emit(float delta)
    {
        float const fPeriod = 1.0f / m_fRate;
        // At 2000 a second the period is 0.0005 s and a frame 0.01667 s. The first frame emits 34
        // particles and reaches 0.0170, leaving 0.00033 after the subtraction; the second then
        // needs just 33.
        while (m_fAccumulator < delta)
        {
            m_fAccumulator += fPeriod;
            xCRandom& r = m_oRandom;
            xCVec3 const v3Pos(r.GetFloat(-1.0f, 1.0f), r.GetFloat(-1.0f, 1.0f), r.GetFloat(-1.0f, 1.0f));
            // Same means and spreads as the box emitter's settings: 0 on X and Z, 1 on Y, each
            // with 0.5 around it.
            xCVec3 const v3Speed(r.GetFloatAround(0.0f, 0.5f), r.GetFloatAround(1.0f, 0.5f),
                                 r.GetFloatAround(0.0f, 0.5f));
            // The range is a single value, so the half size comes out as 0.5. The draw is still
            // made to match the work and the order of draws; the same goes for the life, angle and
            // spin below.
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
    // The 0.5 equals the half size Emit gives each particle; change the two together.
    void Age(float delta) { xPlainAgeParticles(m_vParticles, m_oBounds, delta, 0.5f); }
};

void BM_ParticlePlainVectorFrame(benchmark::State& state)
{
    xSPlainTank oTank;
    oTank.m_fRate = RateOf(state);
    // The spare 1024 covers the newborns that are added before the dead are removed, at most 167 a
    // frame at 10,000 a second, so the vector does not reallocate while being timed.
    oTank.m_vParticles.reserve(size_t(state.range(0)) + 1024);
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
BENCHMARK(BM_ParticlePlainVectorFrame)->Arg(10000)->Arg(50000);

// The same work on one array per quantity: the emission's draws in the same
// order, then ageing, moving, the compaction from the last and the bounds
// with plain comparisons.
struct xSSoaTank
{
    std::vector<float> m_vX, m_vY, m_vZ, m_vSpeedX, m_vSpeedY, m_vSpeedZ, m_vHalf, m_vLife, m_vLifeTime, m_vAngle,
        m_vSpin;
    // Not a float, so Columns leaves it out. Code that adds, moves or removes a particle has to
    // handle this array separately or it falls out of step with the others.
    std::vector<unsigned> m_vRandom;
    // Filled by Age alone; they hold nothing meaningful before its first call.
    float m_afMin[3], m_afMax[3];
    xCRandom m_oRandom{1};
    float m_fAccumulator = 0.0f;
    float m_fRate = c_fRate;

    // Gives the float arrays by index and null from 11 on, which is what ends the loops that test
    // Columns(i). The order here has to match the afRow tables in Emit and SoaAnswersAlike, since
    // values are paired with arrays by position alone.
    std::vector<float>* Columns(int i)
    {
        std::vector<float>* const apColumns[] = {&m_vX,    &m_vY,    &m_vZ,        &m_vSpeedX, &m_vSpeedY, &m_vSpeedZ,
                                                 &m_vHalf, &m_vLife, &m_vLifeTime, &m_vAngle,  &m_vSpin};
        return i < 11 ? apColumns[i] : nullptr;
    }
    void Reserve(size_t count)
    {
        for (int i = 0; Columns(i); ++i)
            Columns(i)->reserve(count);
        m_vRandom.reserve(count);
    }
    void Emit(float delta)
    {
        float const fPeriod = 1.0f / m_fRate;
        while (m_fAccumulator < delta)
        {
            m_fAccumulator += fPeriod;
            xCRandom& r = m_oRandom;
            float const fX = r.GetFloat(-1.0f, 1.0f), fY = r.GetFloat(-1.0f, 1.0f), fZ = r.GetFloat(-1.0f, 1.0f);
            float const fSpeedX = r.GetFloatAround(0.0f, 0.5f), fSpeedY = r.GetFloatAround(1.0f, 0.5f),
                        fSpeedZ = r.GetFloatAround(0.0f, 0.5f);
            float const fHalf = r.GetFloat(1.0f, 1.0f) * 0.5f;
            float const fLife = r.GetFloat(c_fLife, c_fLife);
            float const fAngle = r.GetFloat(0.0f, 0.0f), fSpin = r.GetFloat(0.0f, 0.0f);
            // fLife appears twice because a newborn's remaining life equals its full lifetime.
            float const afRow[11] = {fX, fY, fZ, fSpeedX, fSpeedY, fSpeedZ, fHalf, fLife, fLife, fAngle, fSpin};
            for (int i = 0; i < 11; ++i)
                Columns(i)->push_back(afRow[i]);
            m_vRandom.push_back(r.GetRaw());
        }
        m_fAccumulator -= delta;
    }
    // Drops the dying, steps the rest and rebuilds the bounds from scratch in one pass. The margin
    // stands for the particles' half size; SoaAnswersAlike passes 0 to get the bare bounds of the
    // positions.
    void Age(float delta, float margin = 0.5f)
    {
        float fMinX = xCVec3::MaxFloat.m_fX, fMinY = fMinX, fMinZ = fMinX;
        float fMaxX = xCVec3::MinFloat.m_fX, fMaxY = fMaxX, fMaxZ = fMaxX;
        float* const x = m_vX.data();
        float* const y = m_vY.data();
        float* const z = m_vZ.data();
        float* const life = m_vLife.data();
        float* const angle = m_vAngle.data();
        size_t uCount = m_vX.size();
        // Walks from the last to the first so that a particle moved into a gap has already been
        // stepped. With five particles and number 2 dying, slot 4 is copied into slot 2; it was
        // aged earlier in this pass and is not visited again. If the last one dies, it is copied
        // onto itself and cut off by the resize.
        for (size_t i = uCount; i-- > 0;)
        {
            // A particle that would run out during this step is dropped before being moved. The
            // small tolerance absorbs rounding: after 299 steps a 5 s life has about 0.01667 left,
            // and the 300th step removes it.
            if (life[i] <= delta + 0.0001f)
            {
                --uCount;
                for (int c = 0; Columns(c); ++c)
                    (*Columns(c))[i] = (*Columns(c))[uCount];
                m_vRandom[i] = m_vRandom[uCount];
                continue;
            }
            life[i] -= delta;
            angle[i] += delta * m_vSpin[i];
            x[i] += m_vSpeedX[i] * delta;
            y[i] += m_vSpeedY[i] * delta;
            z[i] += m_vSpeedZ[i] * delta;
            // Taken after the move and skipped by the dropped particles, so the bounds fit the
            // survivors at their new places.
            fMinX = x[i] < fMinX ? x[i] : fMinX;
            fMinY = y[i] < fMinY ? y[i] : fMinY;
            fMinZ = z[i] < fMinZ ? z[i] : fMinZ;
            fMaxX = x[i] > fMaxX ? x[i] : fMaxX;
            fMaxY = y[i] > fMaxY ? y[i] : fMaxY;
            fMaxZ = z[i] > fMaxZ ? z[i] : fMaxZ;
        }
        // Shrinking a vector keeps its capacity, so the next Emit can refill it without
        // allocating.
        for (int c = 0; Columns(c); ++c)
            Columns(c)->resize(uCount);
        m_vRandom.resize(uCount);
        // With no particle left the bounds stay at their inverted start values, without a margin.
        float const fMargin = uCount ? margin : 0.0f;
        m_afMin[0] = fMinX - fMargin, m_afMin[1] = fMinY - fMargin, m_afMin[2] = fMinZ - fMargin;
        m_afMax[0] = fMaxX + fMargin, m_afMax[1] = fMaxY + fMargin, m_afMax[2] = fMaxZ + fMargin;
    }
};

// Whether one step of the structure-of-arrays loop ages, moves, drops and
// bounds the engine's own particles as the engine's tank does (its bounds
// carry a margin of their own, the same on every side).
bool SoaAnswersAlike(xSEmitterScene& scene)
{
    xCParticleTank& rTank = scene.m_pObject->GrabTank();
    xSSoaTank oCopy;
    for (unsigned i = 0; i < rTank.GetSlotCount(); ++i)
    {
        xCParticleTankSprite const& p = rTank.GetParticles()[i];
        // Slots with no life left hold no living particle, and the loop's arrays have no place for
        // gaps.
        if (p.m_fLife <= 0.0f)
            continue;
        float const afRow[11] = {p.m_v3Pos.m_fX,   p.m_v3Pos.m_fY,   p.m_v3Pos.m_fZ, p.m_v3Speed.m_fX,
                                 p.m_v3Speed.m_fY, p.m_v3Speed.m_fZ, p.m_v2HalfSize.m_fX, p.m_fLife,
                                 p.m_fLifeTime,    p.m_fRotAngle,    p.m_fRotSpeed};
        for (int c = 0; c < 11; ++c)
            oCopy.Columns(c)->push_back(afRow[c]);
        oCopy.m_vRandom.push_back(p.m_uRandom);
    }
    // A fresh time advanced by one frame. Its m_fDelta is passed to the loop as well, so both
    // sides step by exactly the same amount.
    xSTime oStep;
    oStep.Increment(c_fDelta);
    // Steps the tank directly, without emission, so no newborn can upset the comparison. It also
    // moves the scene's particles on, so the scene passed in should not be one that is being
    // timed.
    rTank.UpdateParticlePositionAndLife(oStep);
    oCopy.Age(oStep.m_fDelta, 0.0f);
    // An empty result counts as a failure: it would prove nothing, and its bounds would be the
    // inverted start values.
    if (oCopy.m_vX.empty() || scene.m_pObject->GetLivingParticleCount() != oCopy.m_vX.size())
        return false;
    xCBox3 const& b = rTank.GetBBox();
    float const afMin[3] = {b.m_v3Min.m_fX, b.m_v3Min.m_fY, b.m_v3Min.m_fZ};
    float const afMax[3] = {b.m_v3Max.m_fX, b.m_v3Max.m_fY, b.m_v3Max.m_fZ};
    // The engine's margin is read off one side and then required on all six. If the bare minimum
    // is -3.0 and the engine's is -3.5, the margin is 0.5 and each maximum must lie 0.5 further
    // out, within 0.0001.
    float const fMargin = oCopy.m_afMin[0] - afMin[0];
    for (int i = 0; i < 3; ++i)
        if (std::fabs(oCopy.m_afMin[i] - fMargin - afMin[i]) > 1e-4f ||
            std::fabs(oCopy.m_afMax[i] + fMargin - afMax[i]) > 1e-4f)
            return false;
    // A negative margin would mean that the engine's box cuts into the particles' positions.
    return fMargin >= 0.0f;
}

void BM_ParticlePlainSoaFrame(benchmark::State& state)
{
    xSSoaTank oTank;
    oTank.m_fRate = RateOf(state);
    oTank.Reserve(size_t(state.range(0)) + 1024);
    for (int i = 0; i < c_iWarmFrames; ++i)
    {
        oTank.Emit(c_fDelta);
        oTank.Age(c_fDelta);
    }
    {
        // Lives in a block of its own, so the scene is gone before the timed loop starts.
        xSEmitterScene oScene(RateOf(state));
        if (!SoaAnswersAlike(oScene))
        {
            state.SkipWithError("the structure-of-arrays loop and the emitter object disagree");
            return;
        }
    }
    for (auto _ : state)
    {
        oTank.Emit(c_fDelta);
        oTank.Age(c_fDelta);
        benchmark::DoNotOptimize(oTank.m_afMin);
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = double(oTank.m_vX.size());
}
BENCHMARK(BM_ParticlePlainSoaFrame)->Arg(10000)->Arg(50000);
} // namespace
