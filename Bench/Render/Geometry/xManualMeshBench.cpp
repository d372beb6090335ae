// The flat-mesh builders against memory bandwidth: a ribbon through 10,000
// points and a ring of 4,096 divisions, each against a plain loop writing the
// same number of vertices of the same layout into a std::vector.
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xManualMesh.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// A builder writes two vertices per point: 20,000 for the ribbon and, with one extra pair to close
// the circle, 2 * 4,097 = 8,194 for the ring.
constexpr unsigned c_uRibbonPoints = 10000;
constexpr unsigned c_uRingDivisions = 4096;

// Holds a mesh ready to be built: reflection is started before the mesh is initialised, and the
// mesh is destroyed before the geometry libraries are flushed.
struct xSManualMeshFixture
{
    xSManualMeshFixture()
    {
        xStartReflectionForTests();
        m_oMesh.Init(m_oParent, xCTResourceRef<xCMaterial>(), "bench"_xs, nullptr);
    }
    ~xSManualMeshFixture()
    {
        m_oMesh.Destroy();
        xTestFlushGeometryLibraries();
    }
    // Declared before the mesh, which was initialised with it, so that it is destroyed after the
    // mesh.
    xCBasic3dGraphNode m_oParent;
    xCManualMesh m_oMesh;
};

// The floor writes as many vertices as the builder: checked once before timing.
bool WroteVertices(benchmark::State& state, xCManualMesh const& mesh, unsigned count)
{
    // The buffer is tested first because a mesh without one has no vertices to count; such a mesh
    // fails the check like a wrong count does.
    if (mesh.GetMeshBuffer() && mesh.GetMeshBuffer()->GetTriMesh().GetVertices().GetCount() == count)
        return true;
    state.SkipWithError("the builder did not write the floor's vertex count");
    return false;
}

void BM_RibbonThrough10000Points(benchmark::State& state)
{
    xSManualMeshFixture oFixture;
    xCTVector<xCVec3> vPoints;
    for (unsigned i = 0; i < c_uRibbonPoints; ++i)
        vPoints.AddCopy(xCVec3(std::sin(float(i) * 0.01f) * 5.0f, 0.0f, float(i) * 0.1f));
    // This first build is off the clock. It gives WroteVertices something to count, and the timed
    // builds then all run on a mesh that has been built before.
    oFixture.m_oMesh.BuildFlatLineRubanMesh(vPoints, 0.5f, 1.0f, xColors::White, false);
    if (!WroteVertices(state, oFixture.m_oMesh, 2 * c_uRibbonPoints))
        return;
    for (auto _ : state)
    {
        oFixture.m_oMesh.BuildFlatLineRubanMesh(vPoints, 0.5f, 1.0f, xColors::White, false);
        benchmark::DoNotOptimize(oFixture.m_oMesh.GetMeshBuffer()->GetTriMesh().GetVertices().GetData());
    }
    state.SetItemsProcessed(state.iterations() * 2 * c_uRibbonPoints);
}
BENCHMARK(BM_RibbonThrough10000Points);

void BM_RingOf4096Divisions(benchmark::State& state)
{
    xSManualMeshFixture oFixture;
    oFixture.m_oMesh.BuildFlatCircleMesh(xCVec3::Null, 5.0f, 1.0f, c_uRingDivisions, 0.0f, 6.2831853f, false, 0.0f,
                                         xColors::White, xColors::White);
    // The angle runs over a full turn, 6.2831853 being two pi, so 4,096 divisions have 4,097 edges
    // with the first and last at the same place. Returning here after a failed check leaves the
    // timed loop unentered.
    if (!WroteVertices(state, oFixture.m_oMesh, 2 * (c_uRingDivisions + 1)))
        return;
    for (auto _ : state)
    {
        oFixture.m_oMesh.BuildFlatCircleMesh(xCVec3::Null, 5.0f, 1.0f, c_uRingDivisions, 0.0f, 6.2831853f, false, 0.0f,
                                             xColors::White, xColors::White);
        benchmark::DoNotOptimize(oFixture.m_oMesh.GetMeshBuffer()->GetTriMesh().GetVertices().GetData());
    }
    state.SetItemsProcessed(state.iterations() * 2 * (c_uRingDivisions + 1));
}
BENCHMARK(BM_RingOf4096Divisions);

// The floor: the same vertex count written into a vector of the same layout.
void BM_PlainVertexWrites(benchmark::State& state)
{
    unsigned const uVertices = unsigned(state.range(0));
    std::vector<xSVertex> vVertices;
    for (auto _ : state)
    {
        // Clearing keeps the vector's capacity, so only the first pass allocates. The resize then
        // constructs each vertex again before the loop fills it, and that cost is part of the
        // floor.
        vVertices.clear();
        vVertices.resize(uVertices);
        for (unsigned i = 0; i < uVertices; ++i)
        {
            xSVertex& rVertex = vVertices[i];
            rVertex.m_v3Position = xCVec3(float(i), 0.0f, float(i));
            rVertex.m_v3Normal = xCVec3(0.0f, 1.0f, 0.0f);
            rVertex.m_v2TexCoord = xCVec2(float(i), 1.0f);
            rVertex.m_oColor = xColors::White;
        }
        benchmark::DoNotOptimize(vVertices.data());
    }
    state.SetItemsProcessed(state.iterations() * uVertices);
}
// The two sizes, 20,000 and 8,194, are those of the ribbon and the ring, so each builder has a
// floor with its own count.
BENCHMARK(BM_PlainVertexWrites)->Arg(2 * c_uRibbonPoints)->Arg(2 * (c_uRingDivisions + 1));
} // namespace
