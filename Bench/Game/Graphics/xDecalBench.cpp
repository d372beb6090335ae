// The decal's triangle build: over one floor mesh of 100,352 triangles, and
// over a scene of 200 meshes of which the box test keeps one, each beside a
// plain loop doing the facing, depth and overlap tests on every triangle.
#include "Common/Game/Graphics/xDecalGo.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A flat grid of cells x cells quads (two triangles each) over size x size
// metres in the XZ plane, centred on the origin, facing up.
void BuildGrid(xSTriangleMesh& mesh, unsigned cells, float size)
{
    // A row of n cells needs n + 1 vertices, shared between neighbouring quads: 224 cells give 225
    // * 225 = 50,625 vertices and 224 * 224 * 2 = 100,352 triangles.
    unsigned const uSide = cells + 1;
    xSVertex* const p = mesh.AddVertices(uSide * uSide);
    for (unsigned z = 0; z < uSide; ++z)
        for (unsigned x = 0; x < uSide; ++x)
        {
            xSVertex& r = p[z * uSide + x];
            // Runs from -size / 2 to +size / 2 on both axes: 16 cells over 4 m span -2 to 2 in
            // steps of 0.25.
            r.m_v3Position = xCVec3(size * (float(x) / float(cells) - 0.5f), 0.0f, size * (float(z) / float(cells) - 0.5f));
            r.m_v3Normal = xCVec3(0.0f, 1.0f, 0.0f);
            r.m_oColor = xCColor(1.0f, 1.0f, 1.0f, 1.0f);
        }
    for (unsigned z = 0; z < cells; ++z)
        for (unsigned x = 0; x < cells; ++x)
        {
            // First corner of the quad; adding uSide goes one row further in Z. With 2 cells a
            // side, the first quad gives (0, 3, 4) and (4, 1, 0), both wound the same way so that
            // they face the same side.
            unsigned const a = z * uSide + x;
            mesh.GrabTriangles().AddCopy(xSTriangle(a, a + uSide, a + uSide + 1));
            mesh.GrabTriangles().AddCopy(xSTriangle(a + uSide + 1, a + 1, a));
        }
}

struct xSDecalScene
{
    explicit xSDecalScene(bool scene)
    {
        xStartReflectionForTests();
        m_oDecal.SetInitialPos(xCVec3(0.3f, 0.5f, 0.2f));
        xCQuaternion qDown;
        // A quarter turn about X, in radians, from a point half a metre above the floor.
        qDown.SetFromEuler(xCVec3(1.5707963f, 0.0f, 0.0f));
        m_oDecal.SetInitialRot(qDown);
        m_oDecal.m_fDecalSize = 0.5f;
        // Both cases hold a similar number of triangles: 200 meshes of 16 * 16 * 2 = 512 make
        // 102,400, against 100,352 in the single floor.
        unsigned const uMeshes = scene ? 200 : 1;
        for (unsigned m = 0; m < uMeshes; ++m)
        {
            // Each mesh is allocated separately, so its address survives the growth of the vector.
            // The receivers keep raw pointers to the meshes and rely on this.
            auto& rMesh = m_apMeshes.emplace_back(std::make_unique<xSTriangleMesh>());
            if (scene)
                BuildGrid(*rMesh, 16, 4.0f);
            else
                BuildGrid(*rMesh, 224, 20.0f);
            xSDecalReceiver oReceiver;
            // The scene's meshes in a row, 5 m apart: the first one under the decal.
            oReceiver.m_m4World.SetTranslation(xCVec3(5.0f * float(m), 0.0f, 0.0f));
            oReceiver.m_m4Rotation = oReceiver.m_m4World;
            oReceiver.m_pMesh = rMesh.get();
            // The box comes from the finished vertices, so the grid has to be built first.
            rMesh->ComputeVerticesBoundingBox(oReceiver.m_oBox);
            m_aoReceivers.push_back(oReceiver);
        }
    }
    xCDecalGo m_oDecal;
    std::vector<std::unique_ptr<xSTriangleMesh>> m_apMeshes;
    std::vector<xSDecalReceiver> m_aoReceivers;
};

void Build(benchmark::State& state, bool scene)
{
    xSDecalScene oScene(scene);
    xSTriangleMesh oOut;
    // Made once the list of receivers is complete, since a later push_back could move the data it
    // points to.
    xCTBuffer<xSDecalReceiver const> const oReceivers(oScene.m_aoReceivers.data(), unsigned(oScene.m_aoReceivers.size()));
    for (auto _ : state)
    {
        oScene.m_oDecal._BuildTriangleMeshFrom(oReceivers, oOut);
        benchmark::DoNotOptimize(oOut.GetNbVertices());
    }
}

// Every triangle of every mesh through the three tests, no box rejection.
void Plain(benchmark::State& state, bool scene)
{
    xSDecalScene oScene(scene);
    // The decal's frame, its inverse and the threshold do not change between rounds, so they are
    // computed outside the timed loop.
    xCMatrix4 const M = oScene.m_oDecal.ComputeFrame();
    xCMatrix4 Minv;
    Minv.Invert(M);
    xCVec3 const A = M.GetAt();
    float const T = xCDecalGo::ComputeFacingThreshold(oScene.m_oDecal.m_fAngleTolerance);
    float const h = oScene.m_oDecal.m_fDecalSize;
    float const fDepth = oScene.m_oDecal.m_fDepth;
    // Corners of the decal's square in its own XY plane. m_fDecalSize is half a side, so 0.5 gives
    // a square 1 m wide.
    xCVec2 const a(-h, -h), b(-h, h), c(h, h), d(h, -h);
    for (auto _ : state)
    {
        unsigned uKept = 0;
        for (xSDecalReceiver const& rReceiver : oScene.m_aoReceivers)
        {
            auto const& rVertices = rReceiver.m_pMesh->GetVertices();
            for (xSTriangle const& t : rReceiver.m_pMesh->GetTriangles())
            {
                xSVertex const& v0 = rVertices[t.m_uA];
                xSVertex const& v1 = rVertices[t.m_uB];
                xSVertex const& v2 = rVertices[t.m_uC];
                // Tests the sum of the three normals without dividing it, so T is compared with a
                // value up to three times that of one unit normal. Written as a negated "less
                // than", it also drops a triangle whose result is not a number.
                if (!(rReceiver.m_m4Rotation.TransformVector(v0.m_v3Normal + v1.m_v3Normal + v2.m_v3Normal).Dot(A) < T))
                    continue;
                // From mesh space to world space and then into the decal's frame, where Z is the
                // depth and X and Y lie in its square.
                xCVec3 const l0 = Minv.TransformPoint(rReceiver.m_m4World.TransformPoint(v0.m_v3Position));
                xCVec3 const l1 = Minv.TransformPoint(rReceiver.m_m4World.TransformPoint(v1.m_v3Position));
                xCVec3 const l2 = Minv.TransformPoint(rReceiver.m_m4World.TransformPoint(v2.m_v3Position));
                auto const In = [&](xCVec3 const& l) { return l.m_fZ >= 0.0f && l.m_fZ <= fDepth; };
                // One corner within 0 to fDepth is enough to keep the triangle for the next test.
                if (!In(l0) && !In(l1) && !In(l2))
                    continue;
                xCVec2 const p0(l0.m_fX, l0.m_fY), p1(l1.m_fX, l1.m_fY), p2(l2.m_fX, l2.m_fY);
                // The square is split along its a-c diagonal into two triangles. A triangle that
                // touches both halves is still counted once.
                if (xCVec2::ComputeTriangleOverlap(p0, p1, p2, a, b, c) || xCVec2::ComputeTriangleOverlap(p0, p1, p2, a, c, d))
                    ++uKept;
            }
        }
        // Keeps the count alive, so that the compiler cannot remove the tests that lead to it.
        benchmark::DoNotOptimize(uKept);
    }
}

void BM_DecalFloor(benchmark::State& state) { Build(state, false); }
void BM_DecalFloorPlainLoop(benchmark::State& state) { Plain(state, false); }
void BM_DecalScene(benchmark::State& state) { Build(state, true); }
void BM_DecalScenePlainLoop(benchmark::State& state) { Plain(state, true); }
BENCHMARK(BM_DecalFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecalFloorPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecalScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecalScenePlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace
