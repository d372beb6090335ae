// One step of a trail object holding 50 trails of 100 points (ageing and
// moving every point, feeding every trail from its moving emit point, the
// mesh rebuild), against a plain loop that ages, moves and writes the same
// strip vertices into a plain array. The step's allocations are counted:
// none once the trails are full.
#include "Common/Effects/Trails/xTrailGraphic3dObject.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Times one step of the engine's trail object against a fixed-size loop over plain points. For the
// object, each step moves the emit points, advances the time and then calls the update by hand, so
// no scene or scheduler takes part. The plain version has its points in place from the start and
// neither adds nor recycles any, which makes it a floor for the arithmetic and the vertex writes
// rather than a full replacement.
constexpr unsigned c_uTrails = 50;
constexpr unsigned c_uPoints = 100;
constexpr float c_fDelta = 1.0f / 60.0f;

void BM_TrailObjectStep(benchmark::State& state)
{
    xStartReflectionForTests();
    xCTrailGraphic3dObject oTrails;
    std::vector<xCTrailEmitPoint*> vPoints;
    for (unsigned t = 0; t < c_uTrails; ++t)
    {
        auto& rPoint = oTrails.AddEmitPoint(1000.0f, 0.5f);
        // The emit point moves 0.6 a step, further than this segment length, so no step falls
        // short of a whole segment.
        rPoint.m_fSegmentLength = 0.5f;
        rPoint.SetPos(xCVec3(float(t), 0.0f, 0.0f));
        // The addresses are kept while further emit points are added, so this relies on
        // AddEmitPoint leaving earlier ones where they are.
        vPoints.push_back(&rPoint);
    }
    xSTime oTime;
    float fX = 0.0f;
    // Until every trail holds its hundred points and recycles.
    for (int i = 0; i < 200; ++i)
    {
        fX += 0.6f;
        for (unsigned t = 0; t < c_uTrails; ++t)
            vPoints[t]->SetPos(xCVec3(float(t), 0.0f, fX));
        oTime.Increment(c_fDelta);
        oTrails._UpdateNodeCallback(oTime);
    }
    // Taken after the warm-up steps, so that filling the trails is not counted.
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        fX += 0.6f;
        for (unsigned t = 0; t < c_uTrails; ++t)
            vPoints[t]->SetPos(xCVec3(float(t), 0.0f, fX));
        oTime.Increment(c_fDelta);
        oTrails._UpdateNodeCallback(oTime);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = double(oTrails.GetMeshBuffer()->GetTriMesh().GetNbTriangles());
    state.counters["allocs/step"] = double(g_lBenchAllocations.load() - lBefore) / double(state.iterations());
}
BENCHMARK(BM_TrailObjectStep);

struct xSPlainPoint
{
    // m_v3Side is the offset from the centre line to one edge: the strip runs from position minus
    // side to position plus side, 2 wide with the (0, 1, 0) used below.
    xCVec3 m_v3Pos, m_v3Side, m_v3Speed;
    xCColor m_cColor;
    float m_fLife;
};

struct xSPlainVertex
{
    xCVec3 m_v3Pos;
    xCVec2 m_v2Uv;
    xCColor m_cColor;
};

void BM_TrailPlainLoopStep(benchmark::State& state)
{
    std::vector<std::vector<xSPlainPoint>> vTrails(c_uTrails, std::vector<xSPlainPoint>(c_uPoints));
    // Points lie 0.6 apart along Z, the distance an emit point covers in a step. Their speed is
    // zero, so they stay put while the damping and moving are still computed.
    for (unsigned t = 0; t < c_uTrails; ++t)
        for (unsigned i = 0; i < c_uPoints; ++i)
            vTrails[t][i] = {xCVec3(float(t), 0.0f, 0.6f * float(i)), xCVec3(0.0f, 1.0f, 0.0f), xCVec3(),
                             xCColor(1.0f, 1.0f, 1.0f, 1.0f), 1000.0f};
    // Two vertices a point: 50 * 100 * 2 = 10,000. The write pointer returns to the start each
    // step and fills the array exactly.
    std::vector<xSPlainVertex> vVertices(c_uTrails * c_uPoints * 2);
    float fX = 0.0f;
    for (auto _ : state)
    {
        fX += 0.6f;
        // Linear damping for one step: 1 - 0.5 / 60, about 0.9917.
        float const k = 1.0f - c_fDelta * 0.5f;
        xSPlainVertex* pOut = vVertices.data();
        for (unsigned t = 0; t < c_uTrails; ++t)
        {
            std::vector<xSPlainPoint>& rTrail = vTrails[t];
            for (unsigned i = c_uPoints; i-- > 0;)
            {
                xSPlainPoint& p = rTrail[i];
                p.m_fLife -= c_fDelta;
                p.m_v3Speed = p.m_v3Speed * k;
                p.m_v3Pos = p.m_v3Pos + p.m_v3Speed * c_fDelta;
            }
            // Just the last point follows the emit position. It is set after the moving loop, so
            // the vertices below are written at exactly that place.
            rTrail[c_uPoints - 1].m_v3Pos = xCVec3(float(t), 0.0f, fX);
            xCBox3 oBox = xCBox3::Inverted;
            for (xSPlainPoint const& p : rTrail)
            {
                // Remaining life as a fraction of the starting 1000, used as the texture
                // coordinate along the strip.
                float const u = p.m_fLife / 1000.0f;
                *pOut++ = {p.m_v3Pos + p.m_v3Side, xCVec2(u, 1.0f), p.m_cColor};
                *pOut++ = {p.m_v3Pos - p.m_v3Side, xCVec2(u, 0.0f), p.m_cColor};
                oBox.Extend(p.m_v3Pos - p.m_v3Side);
                oBox.Extend(p.m_v3Pos + p.m_v3Side);
            }
            // The box is not used afterwards; without this the compiler could drop the work of
            // computing it.
            benchmark::DoNotOptimize(oBox);
        }
        benchmark::DoNotOptimize(vVertices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TrailPlainLoopStep);
} // namespace
