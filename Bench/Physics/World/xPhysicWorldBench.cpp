// The physics world against raw Bullet doing the same work: a step and
// 1,000 nearest-hit ray casts over 5,000 static boxes and over a
// 100,000-triangle mesh, and the allocations of one ray cast (also over 500
// placements of one shared shape list); installing a 100,000-triangle
// collision mesh, and placing one shared list 500 times, as a level does.
#include "Tests/Support/xAllocationCount.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Physics/Bullet/xBulletStaticObjects.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace
{
// Times ray casts and simulation steps on the engine's world and on a plain Bullet world holding
// the same boxes or mesh. Rays and grid come from pure functions of an index, so both sides
// receive identical input. The cast benchmarks share scenes that are built on first use and live
// until exit, and they compare both sides' hits before timing; the step benchmarks build separate
// ones. For the allocation benchmark, Bullet's allocator is swapped for the counting pair and put
// back afterwards. The remaining benchmarks install a mesh, and place and clear lists that share
// one installed shape.
void* _CountedAlloc(size_t size)
{
    // Frees are not subtracted, so a block that is released and taken again counts twice. The
    // result measures allocator traffic, not memory held.
    ++g_lBenchAllocations;
    return std::malloc(size);
}
void _CountedFree(void* block)
{
    std::free(block);
}

constexpr int c_iBoxSide = 71; // 71 x 71 = 5,041 boxes, the first 5,000 kept
constexpr int c_iBoxCount = 5000;
constexpr int c_iMeshSide = 224; // 2 x 223 x 223 = 99,458 triangles
constexpr int c_iRays = 1000;

// 97 and 89 share no factor, so a start point repeats after 97 x 89 = 8,633 rays and the 1,000
// used here all differ. Starts cover x from -2 to 132.4 and z from -2 to 138.8, at height 30.
xCVec3 _RayFrom(int i)
{
    return xCVec3(float(i % 97) * 1.4f - 2.0f, 30.0f, float(i % 89) * 1.6f - 2.0f);
}
// Ends lie below the scene at y = -10, with steps unrelated to those of the starts, so the rays
// slant in many directions. Ray 100 runs from (2.2, 30, 15.6) to (122.2, -10, 89.7).
xCVec3 _RayTo(int i)
{
    return xCVec3(float(i % 53) * 2.6f, -10.0f, float(i % 61) * 2.3f);
}

void _BuildGrid(xSTriangleMesh& mesh, int side = c_iMeshSide)
{
    // Hides the file-scope constant of the same name, so the code below follows the argument: 32
    // gives 1,024 vertices and 31 x 31 x 2 = 1,922 triangles.
    int const c_iMeshSide = side;
    xSVertex* const pVertices = mesh.SetVertexCount(unsigned(c_iMeshSide * c_iMeshSide));
    // Vertices are stored row by row along x, and the triangle indices below rely on that. Heights
    // cycle through 0 to 0.4, so the ground is not flat.
    for (int z = 0; z < c_iMeshSide; ++z)
        for (int x = 0; x < c_iMeshSide; ++x)
            pVertices[z * c_iMeshSide + x].m_v3Position =
                xCVec3(float(x) * 0.6f, float((x * 7 + z * 13) % 5) * 0.1f, float(z) * 0.6f);
    int const iQuads = c_iMeshSide - 1;
    xSTriangle* const pTriangles = mesh.SetTriangleCount(unsigned(iQuads * iQuads * 2));
    for (int z = 0; z < iQuads; ++z)
        for (int x = 0; x < iQuads; ++x)
        {
            // The quad's corners: b is next to a in x, c is one row further in z, d is opposite a.
            // With side 224, x = 1 and z = 2 they are 449, 450, 673 and 674, and the triangles go
            // to slots 894 and 895. Both wind the same way, so their normals point to the same
            // side.
            xUInt32 const a = xUInt32(z * c_iMeshSide + x), b = a + 1, c = a + c_iMeshSide, d = c + 1;
            pTriangles[2 * (z * iQuads + x)].Set(a, c, b);
            pTriangles[2 * (z * iQuads + x) + 1].Set(b, c, d);
        }
}

// The engine world, with boxes or the mesh.
struct xSEngineScene
{
    explicit xSEngineScene(bool mesh) : m_oWorld(1.0f / 60.0f, 0)
    {
        if (mesh)
        {
            xSTriangleMesh oMesh;
            _BuildGrid(oMesh);
            m_pMesh = m_oWorld.CreateStaticTriangleMesh(xCPhysicFilter::DefaultStatic, oMesh, false);
            return;
        }
        for (int i = 0; i < c_iBoxCount; ++i)
        {
            xIStaticBox* const pBox =
                m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(0.5f, 0.5f, 0.5f), false);
            // Box i stands in column i % 71 of row i / 71, so box 72 is at (2, 0, 2). The raw
            // scene uses the same formula; change both together, or the agreement check aborts.
            pBox->SetPosition(xCVec3(float(i % c_iBoxSide) * 2.0f, 0.0f, float(i / c_iBoxSide) * 2.0f));
            m_vpBoxes.push_back(pBox);
        }
    }
    // A scene holds either boxes or a mesh, so one of the two steps finds nothing to do. The
    // objects go back while m_oWorld still exists, since members are destroyed after this body.
    ~xSEngineScene()
    {
        for (xIStaticBox* const pBox : m_vpBoxes)
            m_oWorld.DestroyStaticBox(*pBox);
        if (m_pMesh)
            m_oWorld.DestroyStaticTriangleMesh(*m_pMesh);
    }

    xCBulletWorld m_oWorld;
    std::vector<xIStaticBox*> m_vpBoxes;
    xIStaticTriangleMesh* m_pMesh = nullptr;
};

// The same scene on Bullet alone.
struct xSRawScene
{
    explicit xSRawScene(bool mesh)
        : m_oDispatcher(&m_oConfiguration), m_oWorld(&m_oDispatcher, &m_oBroadphase, &m_oSolver, &m_oConfiguration)
    {
        if (mesh)
        {
            xSTriangleMesh oMesh;
            _BuildGrid(oMesh);
            m_pMeshShape = std::make_unique<xCBulletTriangleMeshShape>(oMesh);
            m_vObjects.emplace_back(std::make_unique<btCollisionObject>());
            m_vObjects.back()->setCollisionShape(m_pMeshShape.get());
            // Mask -2 has every bit set except bit 0, which is group 1. These objects therefore
            // never pair with one another, while the ray callback's all-ones group and mask pass
            // the filter in both directions.
            m_oWorld.addCollisionObject(m_vObjects.back().get(), 1, -2);
            return;
        }
        // Made at the origin and then placed, as the engine makes them: the broadphase's bounds of a
        // moved box are wider than those of a box made in place, and a ray meets the boxes they reach.
        for (int i = 0; i < c_iBoxCount; ++i)
        {
            m_vObjects.emplace_back(std::make_unique<btCollisionObject>());
            // One shape serves all 5,000 objects. Bullet keeps a plain pointer to it, so m_oBox
            // has to live as long as they do.
            m_vObjects.back()->setCollisionShape(&m_oBox);
            m_oWorld.addCollisionObject(m_vObjects.back().get(), 1, -2);
            m_vObjects.back()->getWorldTransform().setOrigin(
                btVector3(float(i % c_iBoxSide) * 2.0f, 0.0f, float(i / c_iBoxSide) * 2.0f));
            // Writing the transform does not tell the broadphase. Without this call its bounds
            // would stay at the origin and rays would miss the box where it now stands.
            m_oWorld.updateSingleAabb(m_vObjects.back().get());
        }
    }
    // m_vObjects is declared last and so destroyed first. Without the removal, the world's own
    // destructor would go through pointers to deleted objects.
    ~xSRawScene()
    {
        for (auto& rObject : m_vObjects)
            m_oWorld.removeCollisionObject(rObject.get());
    }

    // Declaration order matters: the world is built from the addresses of the four members before
    // it, so they must be constructed earlier and destroyed later.
    btDefaultCollisionConfiguration m_oConfiguration;
    btCollisionDispatcher m_oDispatcher;
    btDbvtBroadphase m_oBroadphase;
    btSequentialImpulseConstraintSolver m_oSolver;
    btDiscreteDynamicsWorld m_oWorld;
    btBoxShape m_oBox{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<xCBulletTriangleMeshShape> m_pMeshShape;
    std::vector<std::unique_ptr<btCollisionObject>> m_vObjects;
};

// Every hit reported, the nearest kept: the work the engine's casts do.
struct xSRawNearest : btCollisionWorld::RayResultCallback
{
    xSRawNearest()
    {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override
    {
        // Hits need not arrive in order of distance. Fractions 0.8, 0.74 and 0.76 leave 0.74. The
        // base class's m_closestHitFraction is left alone, so a near hit does not cut short the
        // tests of other objects.
        if (result.m_hitFraction < m_fBest)
        {
            m_fBest = result.m_hitFraction;
            // hasHit() looks at this pointer, so it has to be set along with the fraction.
            m_collisionObject = result.m_collisionObject;
        }
        return result.m_hitFraction;
    }
    // A fraction runs from 0 to 1 along the ray, so 2 lets the first hit win, even one at the very
    // end.
    float m_fBest = 2.0f;
};

xSEngineScene& _EngineScene(bool mesh)
{
    // The first call builds both scenes, whichever is asked for. The cast benchmarks reach it
    // through the check, before their timed loop starts.
    static xSEngineScene s_oBoxes(false), s_oMesh(true);
    return mesh ? s_oMesh : s_oBoxes;
}
xSRawScene& _RawScene(bool mesh)
{
    static xSRawScene s_oBoxes(false), s_oMesh(true);
    return mesh ? s_oMesh : s_oBoxes;
}

// Both sides hit with the same rays at the same points.
void _CheckCastsAgree(bool mesh)
{
    static bool s_abChecked[2] = {};
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count. The exchange marks the scene as checked and returns the old mark, so the
    // comparison runs once per scene.
    if (std::exchange(s_abChecked[mesh], true))
        return;
    for (int i = 0; i < c_iRays; ++i)
    {
        xCVec3 v3Point(0.0f);
        bool const bHit = _EngineScene(mesh).m_oWorld.RayCast(xCPhysicFilter::All, _RayFrom(i), _RayTo(i), &v3Point,
                                                              nullptr, nullptr);
        xSRawNearest oCallback;
        _RawScene(mesh).m_oWorld.rayTest(xBtVec(_RayFrom(i)), xBtVec(_RayTo(i)), oCallback);
        // Turns the fraction back into a point. With y going from 30 to -10, a fraction of 0.7375
        // gives y = 0.5, the top of a box. After a miss the value is meaningless, and the test
        // below then ignores it.
        xCVec3 const v3Raw = _RayFrom(i) + (_RayTo(i) - _RayFrom(i)) * oCallback.m_fBest;
        if (bHit != oCallback.hasHit() || (bHit && (v3Point - v3Raw).GetNorm() > 1e-4f))
        {
            std::fprintf(stderr,
                         "xPhysicWorldBench: the engine and raw Bullet disagree on ray %d of the %s: %s (%g %g %g) "
                         "against %s (%g %g %g)\n",
                         i, mesh ? "mesh" : "boxes", bHit ? "hit" : "no hit", double(v3Point.m_fX), double(v3Point.m_fY),
                         double(v3Point.m_fZ), oCallback.hasHit() ? "hit" : "no hit", double(v3Raw.m_fX),
                         double(v3Raw.m_fY), double(v3Raw.m_fZ));
            // Stops the whole program, because timings of two sides that do different work could
            // not be compared.
            std::abort();
        }
    }
}

void BM_EngineRayCasts(benchmark::State& state)
{
    _CheckCastsAgree(state.range(0) != 0);
    xSEngineScene& rScene = _EngineScene(state.range(0) != 0);
    int iHits = 0;
    for (auto _ : state)
        for (int i = 0; i < c_iRays; ++i)
        {
            xCVec3 v3Point;
            iHits += rScene.m_oWorld.RayCast(xCPhysicFilter::All, _RayFrom(i), _RayTo(i), &v3Point, nullptr, nullptr);
            benchmark::DoNotOptimize(v3Point);
        }
    // A cast adds 0 or 1, so this is the share of rays that hit. The check has shown that both
    // sides hit with the same rays, so it equals the raw benchmark's figure.
    state.counters["hits/cast"] = double(iHits) / double(state.iterations() * c_iRays);
}
BENCHMARK(BM_EngineRayCasts)->Arg(0)->Arg(1)->ArgName("mesh")->Unit(benchmark::kMicrosecond);

void BM_RawBulletRayCasts(benchmark::State& state)
{
    _CheckCastsAgree(state.range(0) != 0);
    xSRawScene& rScene = _RawScene(state.range(0) != 0);
    int iHits = 0;
    for (auto _ : state)
        for (int i = 0; i < c_iRays; ++i)
        {
            // Needs to be new for each ray: a kept m_fBest or object would carry one ray's hit
            // into the next.
            xSRawNearest oCallback;
            rScene.m_oWorld.rayTest(xBtVec(_RayFrom(i)), xBtVec(_RayTo(i)), oCallback);
            iHits += oCallback.hasHit();
            benchmark::DoNotOptimize(oCallback.m_fBest);
        }
    state.counters["hits/cast"] = double(iHits) / double(state.iterations() * c_iRays);
}
BENCHMARK(BM_RawBulletRayCasts)->Arg(0)->Arg(1)->ArgName("mesh")->Unit(benchmark::kMicrosecond);

// The steps keep scenes of their own: a step refits the broadphase's bounds,
// which would change what the casts test on one side only.
void BM_EngineStep(benchmark::State& state)
{
    static xSEngineScene s_oBoxes(false), s_oMesh(true);
    xSEngineScene& rScene = state.range(0) ? s_oMesh : s_oBoxes;
    xSTime oTime;
    for (auto _ : state)
    {
        oTime.Increment(1.0f / 60.0f);
        rScene.m_oWorld.Update(oTime);
    }
}
BENCHMARK(BM_EngineStep)->Arg(0)->Arg(1)->ArgName("mesh")->Unit(benchmark::kMicrosecond);

void BM_RawBulletStep(benchmark::State& state)
{
    static xSRawScene s_oBoxes(false), s_oMesh(true);
    xSRawScene& rScene = state.range(0) ? s_oMesh : s_oBoxes;
    // With a maximum of 0 substeps, Bullet takes the given time as one step of that length instead
    // of collecting it into fixed steps.
    for (auto _ : state)
        rScene.m_oWorld.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
}
BENCHMARK(BM_RawBulletStep)->Arg(0)->Arg(1)->ArgName("mesh")->Unit(benchmark::kMicrosecond);

// A level's collision: one collision mesh (a 1,922-triangle ground and four
// boxes) placed 500 times on a grid, as shared shape lists.
constexpr int c_iPlacements = 500;

struct xSSharedListScene
{
    explicit xSSharedListScene(bool cache) : m_oWorld(1.0f / 60.0f, 0)
    {
        m_oWorld.GetShapeCache().SetActive(cache);
        xSTriangleMesh oGround;
        _BuildGrid(oGround, 32);
        m_oMesh.GrabShapes().AddMesh(xCMatrix4::Identity, oGround);
        for (int i = 0; i < 4; ++i)
            m_oMesh.GrabShapes().AddBox(xCBox3(xCVec3(float(i) * 4.0f, 0.0f, 2.0f), xCVec3(float(i) * 4.0f + 1.0f, 3.0f, 3.0f)));
        // Comes after the ground and boxes are added and before Place, which hands the installed
        // shape to each list.
        m_oMesh.Install();
    }
    ~xSSharedListScene()
    {
        // The lists were made from the installed shape, so they go before it is uninstalled.
        Clear();
        m_oMesh.Uninstall();
    }
    // Adds to what is already there: a second call without Clear would put another 500 lists on
    // the same spots.
    void Place()
    {
        for (int i = 0; i < c_iPlacements; ++i)
        {
            xIStaticSharedShapeList* const pList =
                m_oWorld.CreateStaticSharedShapeList(xCPhysicFilter::DefaultStatic, m_oMesh.GetInstalledShape(), false);
            xCMatrix4 oPlace = xCMatrix4::Identity;
            // 25 columns by 20 rows, 20 apart; number 26 lands at (20, 0, 20). The ground is 31 x
            // 0.6 = 18.6 wide, so neighbours do not overlap.
            oPlace.SetTranslation(xCVec3(float(i % 25) * 20.0f, 0.0f, float(i / 25) * 20.0f));
            pList->SetTransform(oPlace);
            pList->SetLocalScaling(xCVec3(1.0f, 1.0f, 1.0f));
            m_vpLists.push_back(pList);
        }
    }
    void Clear()
    {
        for (xIStaticSharedShapeList* const pList : m_vpLists)
            m_oWorld.DestroyStaticSharedShapeList(*pList);
        m_vpLists.clear();
        // Has to follow the destruction of the lists, which use the entries until then. Entries
        // left behind would give the next Place a head start.
        m_oWorld.GetShapeCache().CleanUnusedEntries();
    }

    xCBulletWorld m_oWorld;
    xCCollisionMesh m_oMesh;
    std::vector<xIStaticSharedShapeList*> m_vpLists;
};

// Bullet's and the engine's allocations during casts (goal: none).
void BM_AllocationsPerRayCast(benchmark::State& state)
{
    static xSEngineScene s_oBoxes(false), s_oMesh(true);
    static xSSharedListScene s_oShared(true);
    // The scene is static and outlives a call, so a repeated call must not place the lists again.
    if (s_oShared.m_vpLists.empty())
        s_oShared.Place();
    xIPhysicWorld& rWorld = state.range(0) == 2 ? static_cast<xIPhysicWorld&>(s_oShared.m_oWorld)
                                                : (state.range(0) ? s_oMesh : s_oBoxes).m_oWorld;
    btAlignedAllocSetCustom(&_CountedAlloc, &_CountedFree);
    // The counter is never reset, so the result is a difference. It is read after the scenes are
    // built, which keeps their allocations out.
    long const lBefore = g_lBenchAllocations;
    long lCasts = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < c_iRays; ++i)
            rWorld.RayCast(xCPhysicFilter::All, _RayFrom(i), _RayTo(i), nullptr, nullptr, nullptr);
        lCasts += c_iRays;
    }
    state.counters["allocs/cast"] = double(g_lBenchAllocations - lBefore) / double(lCasts);
    // Null pointers bring back Bullet's default malloc and free. The counting pair ends in the
    // same two functions, so a block may be taken under one setting and released under the other.
    btAlignedAllocSetCustom(nullptr, nullptr);
}
// 0: boxes, 1: the mesh, 2: 500 shared lists.
BENCHMARK(BM_AllocationsPerRayCast)->Arg(0)->Arg(1)->Arg(2)->ArgName("scene")->Unit(benchmark::kMicrosecond);

// Installing a 100,000-triangle collision mesh: copying its arrays and building its tree.
void BM_InstallCollisionMesh(benchmark::State& state)
{
    xCCollisionMesh oMesh;
    xSTriangleMesh oGrid;
    _BuildGrid(oGrid);
    oMesh.GrabShapes().AddMesh(xCMatrix4::Identity, oGrid);
    for (auto _ : state)
    {
        oMesh.Install();
        benchmark::DoNotOptimize(oMesh.GetInstalledShape());
        // Part of the timed work, and needed so that the next round installs from scratch.
        oMesh.Uninstall();
    }
    state.counters["triangles"] = double(oGrid.GetNbTriangles());
}
BENCHMARK(BM_InstallCollisionMesh)->Unit(benchmark::kMillisecond);

// 500 placements of one shared list, with the world's cache (one tree for
// all) and without it (a tree each).
void BM_PlaceSharedLists(benchmark::State& state)
{
    xSSharedListScene oScene(state.range(0) != 0);
    for (auto _ : state)
    {
        oScene.Place();
        // Clearing stays off the clock, so the time is that of placing alone, and each round
        // starts with no lists.
        state.PauseTiming();
        oScene.Clear();
        state.ResumeTiming();
    }
    state.counters["placements"] = double(c_iPlacements);
}
BENCHMARK(BM_PlaceSharedLists)->Arg(1)->Arg(0)->ArgName("cache")->Unit(benchmark::kMillisecond);
} // namespace
