// 10,000 particles through six effectors (colour ramp, size ramp, fade with
// life, damping, gravity point, self rotation), one update each, beside
// plain loops doing the same arithmetic on the same records (a plain linear
// interpolation for the ramps). Allocations per update are counted (the
// counting operators are those of the emitter object benchmark).
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorColorRamp.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeWithLife.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSizeRamp.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorDamping.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorGravityPoint.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorSelfRotate.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Runs each of six particle updates on 10,000 records, once through the effector classes and once
// through PlainUpdate's loops. The benchmark argument, 0 to 5, selects the update, and the order
// in xSEffectorScene::Get, c_aszNames and the cases of PlainUpdate has to agree, or a label would
// sit on the wrong figures. FillRecords gives both sides the same starting life, position and
// speed. The records are not refilled between iterations, so speeds and angles carry on from one
// update to the next.
constexpr unsigned c_uCount = 10000;
constexpr float c_fDelta = 1.0f / 60.0f;

void FillRecords(xCParticleTankSprite* records, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
    {
        xCParticleTankSprite& r = records[i];
        r.m_fLifeTime = 2.0f;
        // Lives are spread evenly and stay strictly between 0 and the lifetime: about 0.0002 for
        // the first of 10,000 and 1.9998 for the last. Neither the ramps nor the fade start from
        // an exact end value.
        r.m_fLife = 2.0f * float(i + 1) / float(count + 1);
        r.m_v3Pos = xCVec3(float(i % 17) * 0.1f, float(i % 5) * 0.2f, 1.0f);
        r.m_v3Speed = xCVec3(1.0f, 2.0f, 3.0f);
    }
}

// The six settings with their runtimes bound, over a tank of 10,000.
struct xSEffectorScene
{
    xSEffectorScene()
    {
        xStartReflectionForTests();
        // The tank is filled first, so that FillRecords finds 10,000 records in use to overwrite.
        for (unsigned i = 0; i < c_uCount; ++i)
            m_oTank.RequestParticle(xCVec3(0.0f, 0.0f, 0.0f), 0.5f);
        FillRecords(m_oTank.GrabParticles(), c_uCount);
        // Half size runs from 2 down to 0 over a life, with an aspect of 2; case 1 of PlainUpdate
        // has these numbers written in and must change with them.
        m_oSize.m_oSizeOverTime.SetOrInsertAt(0.0f, 2.0f);
        m_oSize.m_oSizeOverTime.SetOrInsertAt(1.0f, 0.0f);
        m_oSize.m_fAspectRatio = 2.0f;
        m_oColorRt.SetSettings(m_oColor);
        m_oSizeRt.SetSettings(m_oSize);
        m_oFadeRt.SetSettings(m_oFade);
        m_oDampingRt.SetSettings(m_oDamping);
        m_oGravityRt.SetSettings(m_oGravity);
        m_oSpinRt.SetSettings(m_oSpin);
        m_oContext.m_oTime.m_fDelta = c_fDelta;
    }
    xI3dParticleEffector& Get(int index)
    {
        xI3dParticleEffector* const apEffectors[] = {&m_oColorRt,   &m_oSizeRt,    &m_oFadeRt,
                                                     &m_oDampingRt, &m_oGravityRt, &m_oSpinRt};
        return *apEffectors[index];
    }

    xCParticleTank m_oTank;
    xIPartEffectorCtx m_oContext;
    // Settings are declared before the runtimes bound to them, so they are destroyed after them.
    xC3dParticleEffectorColorRampSettings m_oColor;
    xC3dParticleEffectorSizeRampSettings m_oSize;
    xC3dParticleEffectorFadeWithLifeSettings m_oFade;
    xC3dParticleEffectorDampingSettings m_oDamping;
    xC3dParticleEffectorGravityPointSettings m_oGravity;
    xC3dParticleEffectorSelfRotateSettings m_oSpin;
    xC3dParticleEffectorColorRamp m_oColorRt;
    xC3dParticleEffectorSizeRamp m_oSizeRt;
    xC3dParticleEffectorFadeWithLife m_oFadeRt;
    xC3dParticleEffectorDamping m_oDampingRt;
    xC3dParticleEffectorGravityPoint m_oGravityRt;
    xC3dParticleEffectorSelfRotate m_oSpinRt;
};

char const* const c_aszNames[] = {"color ramp", "size ramp", "fade with life", "damping", "gravity point",
                                  "self rotation"};

void BM_ParticleEffectorUpdate(benchmark::State& state)
{
    auto pScene = std::make_unique<xSEffectorScene>();
    xI3dParticleEffector& rEffector = pScene->Get(int(state.range(0)));
    // Read after the scene is built, so its allocations are left out of the count.
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        rEffector.UpdateTank(pScene->m_oTank, pScene->m_oContext);
        benchmark::ClobberMemory();
    }
    state.SetLabel(c_aszNames[state.range(0)]);
    state.counters["allocs/update"] = double(g_lBenchAllocations.load() - lBefore) / double(state.iterations());
}
BENCHMARK(BM_ParticleEffectorUpdate)->DenseRange(0, 5);

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The same six updates by hand on a std::vector of the same records.
void PlainUpdate(std::vector<xCParticleTankSprite>& records, int index)
{
    unsigned const uCount = unsigned(records.size());
    xCParticleTankSprite* const p = records.data();
    switch (index)
    {
    case 0:
        for (unsigned i = 0; i < uCount; ++i)
        {
            // f is the age from 0 to 1: with 0.5 left of 2, f is 0.75, and red and alpha both
            // become 0.25.
            float const f = 1.0f - p[i].m_fLife / p[i].m_fLifeTime;
            p[i].m_cColor = xCColor(Lerp(1.0f, 0.0f, f), 0.0f, 0.0f, Lerp(1.0f, 0.0f, f));
        }
        break;
    case 1:
        for (unsigned i = 0; i < uCount; ++i)
        {
            float const s = Lerp(2.0f, 0.0f, 1.0f - p[i].m_fLife / p[i].m_fLifeTime) * p[i].m_fSizeScale;
            p[i].m_v2HalfSize = xCVec2(s, s * 2.0f);
        }
        break;
    case 2:
        for (unsigned i = 0; i < uCount; ++i)
            p[i].m_cColor.m_fA = p[i].m_fLife / p[i].m_fLifeTime;
        break;
    case 3:
    {
        // 1 - 1/60, about 0.983, so each update takes off a sixtieth of the speed.
        float const f = 1.0f - c_fDelta;
        for (unsigned i = 0; i < uCount; ++i)
            p[i].m_v3Speed = p[i].m_v3Speed * f;
        break;
    }
    case 4:
        for (unsigned i = 0; i < uCount; ++i)
        {
            // The attracting point is the origin, so the position is itself the offset. The pull
            // grows with the cube of the distance: at distance 1 the speed changes by 1/60, at
            // distance 2 by 8/60.
            xCVec3 const d = p[i].m_v3Pos;
            p[i].m_v3Speed = p[i].m_v3Speed - d * (c_fDelta * d.GetSquareNorm());
            float const fL2 = p[i].m_v3Speed.GetSquareNorm();
            // Comparing squares keeps the square root for records over the limit of 100; a speed
            // of 200 is scaled by 0.5.
            if (fL2 > 100.0f * 100.0f)
                p[i].m_v3Speed = p[i].m_v3Speed * (100.0f / std::sqrt(fL2));
        }
        break;
    default:
        // Half a turn a second, about 0.052 radians an update; the angle is not wrapped.
        for (unsigned i = 0; i < uCount; ++i)
            p[i].m_fRotAngle += 3.1415927f * c_fDelta;
        break;
    }
}

void BM_ParticlePlainEffectorLoop(benchmark::State& state)
{
    std::vector<xCParticleTankSprite> vRecords(c_uCount);
    FillRecords(vRecords.data(), c_uCount);
    int const iIndex = int(state.range(0));
    for (auto _ : state)
    {
        PlainUpdate(vRecords, iIndex);
        benchmark::ClobberMemory();
    }
    state.SetLabel(c_aszNames[iIndex]);
}
BENCHMARK(BM_ParticlePlainEffectorLoop)->DenseRange(0, 5);
} // namespace
