// The mesh renderer drawing 1,000 particles of a 100-triangle mesh: merged
// (one mesh rebuilt a frame) and per particle (colour mapped: one primitive
// and override each), against a plain loop that transforms and appends the
// same triangles. Also the load of a 200-animation sprite sheet, whose ini
// file is opened again for every key.
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Effects/Renderers/x3dMeshParticleRenderer.h"
#include "Common/Effects/Sprites/xSpriteSheet.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Renders 1,000 particles on a fixed grid in one scene set up two ways, and rebuilds the merged
// geometry by hand for comparison. xSMeshScene wires graph, node, emitter object, renderer and
// tank together, and each call of its Frame runs the renderer once, with xCKeepingHandler
// collecting the primitives. BuildHundredTriangles gives the scene and the plain loop the same
// mesh, and both use the same particle positions. The sprite sheet benchmark shares none of this:
// it writes a temporary ini file, loads it repeatedly and removes it.
constexpr unsigned c_uParticles = 1000;

// Keeps the primitives it is given.
class xCKeepingHandler : public xIDrawPrimitiveHandler
{
public:
    bool _InsertPrimitive(xCDrawPrimitive const& primitive) override
    {
        m_aPrimitives.push_back(primitive);
        return true;
    }
    xCRenderLightConfig const* GetLightConfig() const override { return &m_oConfig; }
    xCMaterial* GetErrorMaterial() const override { return nullptr; }

    xCRenderLightConfig m_oConfig;
    std::vector<xCDrawPrimitive> m_aPrimitives;
};

// A strip of 50 quads: 100 triangles.
void BuildHundredTriangles(xSTriangleMesh& mesh)
{
    xSVertex* const pVertices = mesh.AddStrip(50, false);
    // A strip of 50 quads has 51 vertex pairs, hence 102 vertices. i / 2 picks the column and i %
    // 2 the lower or upper edge: vertex 5 lies at (0.04, 0.1), and the last pair at x = 1.
    for (unsigned i = 0; i < 102; ++i)
        pVertices[i].m_v3Position = xCVec3(float(i / 2) * 0.02f, float(i % 2) * 0.1f, 0.0f);
}

struct xSMeshScene
{
    explicit xSMeshScene(bool merged)
    {
        xStartReflectionForTests();
        m_oGraph.SetScheduler(&m_oScheduler);
        m_pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
        xSTriangleMesh oMesh;
        BuildHundredTriangles(oMesh);
        m_pGeometry->_AddMesh(xTestNewMesh(oMesh));
        m_oSetting.SetGeometry(m_pGeometry);
        // This mapping is the one difference between the two scenes: with it the renderer works
        // per particle, without it the particles are merged. It has to be set before SetSettings
        // hands the settings over.
        if (!merged)
            m_oSetting.UiSetMapColorToShader("u_tint"_xs);
        m_pNode = new xCBasic3dGraphNode();
        m_oGraph.GrabRootNode().AttachChild(*m_pNode);
        m_pObject = new xCParticlesEmitter3dObject();
        m_pNode->AttachObject(*m_pObject);
        m_pRenderer = new xI3dMeshParticleRenderer();
        m_pObject->GrabEffect().m_oRenderers.Add(*m_pRenderer);
        m_pRenderer->SetSettings(m_oSetting);
        xCParticleTank& rTank = m_pObject->GrabTank();
        for (unsigned i = 0; i < c_uParticles; ++i)
        {
            // Particles stand in rows of 32: number 999 is at (7, 31). BM_MeshPlainLoop uses the
            // same positions.
            unsigned const uSlot = rTank.RequestParticle(xCVec3(float(i % 32), float(i / 32), 0.0f), 0.5f);
            // Life equals lifetime, so every particle is at the very start of its life.
            rTank.GrabParticles()[uSlot].m_fLife = rTank.GrabParticles()[uSlot].m_fLifeTime = 1.0f;
        }
    }
    bool Frame()
    {
        // clear keeps the vector's capacity, so later frames reuse the memory reserved by the
        // benchmarks.
        m_oHandler.m_aPrimitives.clear();
        return m_pRenderer->Render(m_oHandler, *m_pNode, *m_pObject);
    }

    // Declared before the graph that is given its address, so it is destroyed after the graph.
    xCScheduler m_oScheduler;
    xCSceneGraph m_oGraph;
    xI3dMeshParticleRendererSettings m_oSetting;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCBasic3dGraphNode* m_pNode = nullptr;
    xCParticlesEmitter3dObject* m_pObject = nullptr;
    xI3dMeshParticleRenderer* m_pRenderer = nullptr;
    xCKeepingHandler m_oHandler;
};

void BM_MeshRendererMerged(benchmark::State& state)
{
    xSMeshScene oScene(true);
    oScene.m_oHandler.m_aPrimitives.reserve(c_uParticles + 1);
    // An untimed first frame takes one-time set-up out of the figures, and the allocation counter
    // is read only after it.
    oScene.Frame();
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(oScene.Frame());
        benchmark::ClobberMemory();
    }
    state.counters["primitives"] = double(oScene.m_oHandler.m_aPrimitives.size());
    state.counters["allocs/frame"] = double(g_lBenchAllocations.load() - lBefore) / double(state.iterations());
}
BENCHMARK(BM_MeshRendererMerged);

void BM_MeshRendererPerParticle(benchmark::State& state)
{
    xSMeshScene oScene(false);
    oScene.m_oHandler.m_aPrimitives.reserve(c_uParticles + 1);
    oScene.Frame();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(oScene.Frame());
        benchmark::ClobberMemory();
    }
    state.counters["primitives"] = double(oScene.m_oHandler.m_aPrimitives.size());
}
BENCHMARK(BM_MeshRendererPerParticle);

// The merged work by hand: a matrix per particle, then its triangles and
// transformed vertices appended to plain arrays, and the bounds.
void BM_MeshPlainLoop(benchmark::State& state)
{
    xSTriangleMesh oMesh;
    BuildHundredTriangles(oMesh);
    std::vector<xSVertex> vVertices;
    std::vector<xSTriangle> vTriangles;
    // Room for 1,000 times 102 vertices and, below, 1,000 times 100 triangles, so the timed loop
    // need not reallocate.
    vVertices.reserve(c_uParticles * oMesh.GetNbVertices());
    vTriangles.reserve(c_uParticles * oMesh.GetNbTriangles());
    for (auto _ : state)
    {
        vVertices.clear();
        vTriangles.clear();
        xCBox3 oBounds = xCBox3::Inverted;
        for (unsigned i = 0; i < c_uParticles; ++i)
        {
            xCMatrix4 m4;
            m4.SetTranslation(xCVec3(float(i % 32), float(i / 32), 0.0f));
            // Triangle indices count from the mesh's first vertex, so each copy is shifted by the
            // vertices already there: for the second particle, 102 turns (0, 1, 2) into (102, 103,
            // 104).
            unsigned const uBase = unsigned(vVertices.size());
            for (xSVertex const& v : oMesh.GetVertices())
            {
                xSVertex& rOut = vVertices.emplace_back(v);
                // A position takes the translation; a normal is a direction and must not.
                rOut.m_v3Position = m4.TransformPoint(v.m_v3Position);
                rOut.m_v3Normal = m4.TransformVector(v.m_v3Normal);
                oBounds.Extend(rOut.m_v3Position);
            }
            for (xSTriangle const& t : oMesh.GetTriangles())
            {
                vTriangles.emplace_back(t.m_uA + uBase, t.m_uB + uBase, t.m_uC + uBase);
            }
        }
        benchmark::DoNotOptimize(oBounds);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MeshPlainLoop);

void BM_SpriteSheetLoad200(benchmark::State& state)
{
    xStartReflectionForTests();
    // An unset or empty TMPDIR falls back to /tmp.
    char const* const szTmp = std::getenv("TMPDIR");
    std::string const sPath = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xbench_sheet.ini";
    {
        // The enclosing braces close the stream, so the whole file is written out before the first
        // load. Animation 3 becomes Anim3Name=a3, Anim3Start=3 and Anim3End=12.
        std::ofstream oFile(sPath);
        oFile << "[Animations]\n";
        for (unsigned i = 0; i < 200; ++i)
            oFile << "Anim" << i << "Name=a" << i << "\nAnim" << i << "Start=" << i << "\nAnim" << i << "End=" << i + 9
                  << "\n";
    }
    for (auto _ : state)
    {
        xCSpriteSheet oSheet;
        oSheet.LoadFromPath(xCTStr<char>(sPath.c_str()));
        benchmark::DoNotOptimize(oSheet.GetAnims().GetCount());
    }
    std::remove(sPath.c_str());
}
BENCHMARK(BM_SpriteSheetLoad200)->Unit(benchmark::kMillisecond);
} // namespace
