// The steering toolkit and the navigation drawing against plain yardsticks:
// ComputeBestVelocity for 50 agents with 10 neighbours each against the
// library's adaptive sampling with the same grid and circles (the costs
// differ); a cone query over a tree of 1,000 nodes against a linear scan of
// an array with the same test; and drawing a 25-tile mesh through the
// adapter against the library's three-argument drawing into a counter.
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourDebugDraw.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavDebugDraw.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"
#include "Common/Navigation/Steering/xRVO.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <recastnavigation/DetourDebugDraw.h>
#include <recastnavigation/DetourObstacleAvoidance.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// 50 agents on a ring, each seeing its 10 next neighbours.
struct xSAgents
{
    xSAgents()
    {
        // 60 nodes for 50 agents, so that agent 49 still has its ten followers, 50 to 59. A step
        // of 0.1 rad on a radius of 10 m puts them about 1 m apart, which leaves 0.2 m between
        // circles of radius 0.4.
        for (int i = 0; i < 60; ++i)
        {
            m_vpNodes.push_back(std::make_unique<xCGlobalPositioningNode>());
            float const a = float(i) * 0.1f;
            m_vpNodes.back()->SetPosition(xCVec3(10.0f * std::cos(a), 0.0f, 10.0f * std::sin(a)));
            m_vpNodes.back()->SetRadius(0.4f);
            // The tangent of the ring, of length 1: everyone walks round in the same direction at
            // 1 m/s.
            m_vpNodes.back()->SetVelocity(xCVec3(-std::sin(a), 0.0f, std::cos(a)));
        }
    }
    std::vector<std::unique_ptr<xCGlobalPositioningNode>> m_vpNodes;
};

xSAgents& Agents()
{
    static xSAgents s_oAgents;
    return s_oAgents;
}

void BM_RVOComputeBestVelocity50(benchmark::State& state)
{
    xSAgents& r = Agents();
    xCRVOSettings const oSettings;
    std::vector<xCRVOResult> vResults(50);
    std::vector<xCTVector<xCGlobalPositioningNode const*>> vNeighbours(50);
    // All inputs are prepared here, outside the timing, ComputeObstacles included. The loop below
    // measures ComputeBestVelocity alone, on results that are kept from pass to pass.
    for (int i = 0; i < 50; ++i)
    {
        vResults[i].SetSettings(oSettings);
        vResults[i].m_v3Position = r.m_vpNodes[i]->m_v3Position;
        vResults[i].m_fRadius = 0.4f;
        vResults[i].SetVelocityMax(2.0f);
        vResults[i].SetCurrentVelocity(r.m_vpNodes[i]->m_v3Velocity);
        // Twice the current velocity gives a target speed of 2, exactly the maximum set above.
        vResults[i].SetTargetVelocity(r.m_vpNodes[i]->m_v3Velocity * 2.0f);
        // Starts at 1, so an agent is never its own neighbour.
        for (int j = 1; j <= 10; ++j)
            vNeighbours[i].AddCopy(r.m_vpNodes[i + j].get());
        vResults[i].ComputeObstacles(vNeighbours[i]);
    }
    for (auto _ : state)
        for (xCRVOResult& rResult : vResults)
            benchmark::DoNotOptimize(rResult.ComputeBestVelocity());
}
BENCHMARK(BM_RVOComputeBestVelocity50)->Unit(benchmark::kMicrosecond);

void BM_RawSampleVelocityAdaptive50(benchmark::State& state)
{
    xSAgents& r = Agents();
    dtObstacleAvoidanceQuery oQuery;
    // Room for ten circles and no segments. Detour ignores circles added beyond its capacity, so
    // this has to cover the neighbours added below.
    oQuery.init(10, 0);
    dtObstacleAvoidanceParams oParams{};
    oParams.velBias = 0.7f;
    oParams.weightDesVel = 2.0f;
    oParams.weightCurVel = 1.0f;
    oParams.weightSide = 0.75f;
    oParams.weightToi = 2.5f;
    oParams.horizTime = 1.5f;
    oParams.gridSize = 33;
    // Each round tries a centre and 3 rings of 7 points, 22 candidates. With a depth of 3 that
    // makes up to 66 for each agent.
    oParams.adaptiveDivs = 7;
    oParams.adaptiveRings = 3;
    oParams.adaptiveDepth = 3;
    for (auto _ : state)
        for (int i = 0; i < 50; ++i)
        {
            // Drops the circles of the previous agent. Otherwise the ten slots would stay full and
            // later agents would avoid the wrong neighbours.
            oQuery.reset();
            for (int j = 1; j <= 10; ++j)
            {
                xCGlobalPositioningNode const& n = *r.m_vpNodes[i + j];
                // The walking velocity is passed twice, as the current and as the desired one,
                // since the neighbours keep to their course.
                oQuery.addCircle(&n.m_v3Position.m_fX, 0.4f, &n.m_v3Velocity.m_fX, &n.m_v3Velocity.m_fX);
            }
            xCGlobalPositioningNode const& a = *r.m_vpNodes[i];
            // The same target as in the benchmark above, so both look for a velocity near the same
            // wish.
            xCVec3 const v3Desired = a.m_v3Velocity * 2.0f;
            float afOut[3];
            oQuery.sampleVelocityAdaptive(&a.m_v3Position.m_fX, 0.4f, 2.0f, &a.m_v3Velocity.m_fX, &v3Desired.m_fX,
                                          afOut, &oParams);
            benchmark::DoNotOptimize(afOut);
        }
}
BENCHMARK(BM_RawSampleVelocityAdaptive50)->Unit(benchmark::kMicrosecond);

// 1,000 nodes under 10 groups without position, on a 100 m square.
struct xSTree
{
    xSTree()
    {
        for (int g = 0; g < 10; ++g)
        {
            m_vpNodes.push_back(std::make_unique<xCGlobalPositioningNode>());
            // Refers to the node itself and not to the slot in the vector, so it stays valid when
            // m_vpNodes grows in the inner loop.
            xCGlobalPositioningNode& rGroup = *m_vpNodes.back();
            m_oRoot.AttachChild(rGroup);
            for (int i = 0; i < 100; ++i)
            {
                m_vpNodes.push_back(std::make_unique<xCGlobalPositioningNode>());
                xCGlobalPositioningNode& rNode = *m_vpNodes.back();
                // 37 columns at 2.7 m and 28 rows at 3.7 m. Node 999 falls in column 0 of row 27,
                // at (0, 0, 99.9).
                rNode.SetPosition(xCVec3(float((g * 100 + i) % 37) * 2.7f, 0.0f, float((g * 100 + i) / 37) * 3.7f));
                rNode.SetRadius(0.5f);
                rGroup.AttachChild(rNode);
                m_vpFlat.push_back(&rNode);
            }
        }
    }
    // Every node leaves the tree before any is freed. The vector destroys its elements only after
    // this body, so no node then has a parent or child that is already gone.
    ~xSTree()
    {
        for (auto& p : m_vpNodes)
            p->Detach();
    }
    xCGlobalPositioningNode m_oRoot;
    std::vector<std::unique_ptr<xCGlobalPositioningNode>> m_vpNodes;
    // The 1,000 positioned nodes without the groups, in the order they were attached. It does not
    // own them.
    std::vector<xCGlobalPositioningNode const*> m_vpFlat;
};

xSTree& Tree()
{
    static xSTree s_oTree;
    return s_oTree;
}

void BM_GpnConeQuery1000(benchmark::State& state)
{
    xSTree& r = Tree();
    xCGlobalPositioningNode::xTResult vOut;
    for (auto _ : state)
    {
        vOut.Clear();
        // The cone starts in the middle of the square. The arguments are the same as in the linear
        // scan, so the two found counters can be compared.
        r.m_oRoot.GetAllGpnInCone(vOut, nullptr, nullptr, xCVec3(50, 0, 50), xCVec3(0, 0, 1), 0.0f, 30.0f, 0.6f,
                                  false);
        benchmark::DoNotOptimize(vOut.GetCount());
    }
    state.counters["found"] = double(vOut.GetCount());
}
BENCHMARK(BM_GpnConeQuery1000)->Unit(benchmark::kMicrosecond);

void BM_LinearConeScan1000(benchmark::State& state)
{
    xSTree& r = Tree();
    std::vector<xCGlobalPositioningNode const*> vOut;
    // More than the 1,000 nodes, so push_back never has to allocate inside the timed loop.
    vOut.reserve(1024);
    for (auto _ : state)
    {
        vOut.clear();
        // Tests every node by itself and skips none through a group, which makes it the yardstick
        // for what the tree costs or saves.
        for (xCGlobalPositioningNode const* p : r.m_vpFlat)
            if (p->TestGpnInCone(xCVec3(50, 0, 50), xCVec3(0, 0, 1), 0.0f, 30.0f, 0.6f, false))
                vOut.push_back(p);
        benchmark::DoNotOptimize(vOut.size());
    }
    state.counters["found"] = double(vOut.size());
}
BENCHMARK(BM_LinearConeScan1000)->Unit(benchmark::kMicrosecond);

class xCFloorBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    xCFloorBuilder()
    {
        xSVertex* p = m_oFloor.SetVertexCount(4);
        p[0].m_v3Position = xCVec3(-1, 0, -1);
        p[1].m_v3Position = xCVec3(-1, 0, 25);
        p[2].m_v3Position = xCVec3(25, 0, 25);
        p[3].m_v3Position = xCVec3(25, 0, -1);
        xSTriangle* t = m_oFloor.SetTriangleCount(2);
        // Both triangles share the diagonal from 0 to 2 and are wound so that their normals point
        // up. Recast judges by the normal whether a triangle is walkable, so the reverse order
        // would leave no floor.
        t[0].Set(0, 1, 2);
        t[1].Set(0, 2, 3);
    }
    void Build(xCParamInDetourTriangleBuilder&, xCParamOutDetourTriangleBuilder& out) override
    {
        out.AddMesh(m_oFloor, xCMatrix4::Identity, 0x01);
    }
    xSTriangleMesh m_oFloor;
};

// 5 x 5 tiles of 4.8 m, all built and inserted.
struct xSDrawnMesh
{
    // The grid must exist before the loops, which read its tile counts. Each tile is then linked,
    // built and inserted in turn. 24 m at 4.8 m a tile gives 5 per axis.
    xSDrawnMesh()
    {
        _xInitTermDetourMemory(true);
        m_oMesh.m_b3WorldBounds = xCBox3(xCVec3(0, -1, 0), xCVec3(24, 3, 24));
        m_oMesh.SetTriangleBuilder(&m_oBuilder);
        m_oMesh.BuildGrid();
        for (int y = 0; y < m_oMesh.m_iTilesCountY; ++y)
            for (int x = 0; x < m_oMesh.m_iTilesCountX; ++x)
            {
                m_vpTiles.push_back(std::make_unique<xCDetourMeshTile>());
                m_vpTiles.back()->SetIndex(xCInt2(x, y));
                m_vpTiles.back()->LinkTile(m_oMesh);
                m_vpTiles.back()->BuildTile(m_oMesh, xCDetourNavMeshBuildInfo());
                m_vpTiles.back()->InsertInNavMesh(m_oMesh);
            }
    }
    xCFloorBuilder m_oBuilder;
    xCDetourNavMeshByTiles m_oMesh;
    std::vector<std::unique_ptr<xCDetourMeshTile>> m_vpTiles;
};

xSDrawnMesh& Drawn()
{
    static xSDrawnMesh s_oMesh;
    return s_oMesh;
}

// Counts what reaches it, drawing nothing.
class xCCountingDraw : public duDebugDraw
{
public:
    void depthMask(bool) override {}
    void texture(bool) override {}
    void begin(duDebugDrawPrimitives, float) override { ++m_uBegins; }
    // All four overloads count alike, as the drawing code is free to call any of them for a
    // vertex.
    void vertex(float const*, unsigned int) override { ++m_uVertices; }
    void vertex(float, float, float, unsigned int) override { ++m_uVertices; }
    void vertex(float const*, unsigned int, float const*) override { ++m_uVertices; }
    void vertex(float, float, float, unsigned int, float, float) override { ++m_uVertices; }
    void end() override {}
    unsigned m_uBegins = 0, m_uVertices = 0;
};

// An immediate renderer whose primitives do nothing.
class xCNullImRenderer : public xRenderTest::xCRecordingImRenderer
{
};

void BM_OurDrawNavMesh25(benchmark::State& state)
{
    dtNavMesh const& rMesh = *Drawn().m_oMesh.GetNavMesh();
    for (auto _ : state)
    {
        // A new counter for each pass, so it holds the vertices of one drawing.
        xCCountingDraw oCounter;
        // The two extra arguments select the engine's own overload; the library's function takes
        // three.
        duDebugDrawNavMesh(&oCounter, rMesh, 0, true, true);
        benchmark::DoNotOptimize(oCounter.m_uVertices);
    }
}
BENCHMARK(BM_OurDrawNavMesh25)->Unit(benchmark::kMicrosecond);

// The whole path, into a renderer that records every call.
void BM_AdapterDrawNavMesh25(benchmark::State& state)
{
    dtNavMesh const& rMesh = *Drawn().m_oMesh.GetNavMesh();
    for (auto _ : state)
    {
        // Created anew for each pass, so the recorded calls start empty. The growth of that list
        // is part of the measured time.
        xCNullImRenderer oRenderer;
        xCDetourDebugDraw oDraw(oRenderer, 0.1f, false);
        // The same drawing function as in the counting benchmark, so the difference between the
        // two is the cost of the adapter and the recording.
        duDebugDrawNavMesh(&oDraw, rMesh, 0, true, true);
        benchmark::DoNotOptimize(oRenderer.m_aCalls.size());
    }
}
BENCHMARK(BM_AdapterDrawNavMesh25)->Unit(benchmark::kMicrosecond);

void BM_LibraryDrawNavMesh25(benchmark::State& state)
{
    dtNavMesh const& rMesh = *Drawn().m_oMesh.GetNavMesh();
    for (auto _ : state)
    {
        xCCountingDraw oCounter;
        // Flags of 0 switch off the library's optional parts, such as off-mesh connections and the
        // closed list.
        duDebugDrawNavMesh(&oCounter, rMesh, 0);
        benchmark::DoNotOptimize(oCounter.m_uVertices);
    }
}
BENCHMARK(BM_LibraryDrawNavMesh25)->Unit(benchmark::kMicrosecond);
} // namespace
