// The sphere physics against raw Bullet doing the same work: 50 projectiles
// (radius 0.1, 20 m/s) among 200 static boxes for one frame, with the 3-D
// and the 2-D quad tree and without partitioning, and Bullet stepping 50 dynamic spheres
// against 200 static boxes once; the allocations of one emission after
// warm-up; writing a 100,000-triangle cluster against saving the same
// geometry built in memory; clustering 2,000 meshes in 20 materials.
#include "Tests/Support/xAllocationCount.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Graphics/xMergeMeshCookConfigGo.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xQuadTree.h"
#include "Common/Physics/xCollisionInfo.h"
#include "Common/Physics/xDynamicSphere.h"
#include "Common/Physics/xPhysicEmitter.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xPooledSphere.h"
#include "Common/Physics/xStaticOBox.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <btBulletDynamicsCommon.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace
{
// Puts the engine's sphere physics and raw Bullet through the same projectile field, then measures
// emission, geometry export and mesh clustering separately. _BoxCentre, _Start and the constants
// here are shared by both physics versions, so a change to one of them changes both sides of the
// comparison. Each version simulates 30 frames before timing and sends projectiles that leave the
// field back to their start, so the load lasts however many iterations run. The later benchmarks
// keep setup outside the timed part, or pause the timer for it, and release what they hold before
// flushing the geometry libraries.
constexpr int c_iProjectiles = 50;
constexpr int c_iBoxes = 200;
constexpr float c_fRadius = 0.1f;
constexpr float c_fSpeed = 20.0f;
constexpr float c_fFrame = 1.0f / 30.0f;

// 20 x 10 boxes of one unit, two units apart, on the ground.
xCVec3 _BoxCentre(int i)
{
    // Box 25 is column 5 of row 1, centred at (10, 0.5, 2); the last one, 199, is at (38, 0.5,
    // 18).
    return xCVec3(float(i % 20) * 2.0f, 0.5f, float(i / 20) * 2.0f);
}
// Projectiles cross the field along x at box height, each in its own lane.
xCVec3 _Start(int i)
{
    // Projectile 13 starts at (-4, 0.51, 5.85). The last two terms shift z by -0.45 to 0.45 around
    // a row of boxes, which is less than a box's half width of 0.5, so every projectile is aimed
    // at a row and none at the gap between two.
    return xCVec3(-1.0f - float(i % 5), 0.5f + 0.01f * float(i % 3), float(i % 10) * 2.0f + 0.3f * float(i % 4) - 0.45f);
}

class xCProjectileField
{
public:
    // 0: no partitioning, 2 and 3: the quad tree of that many dimensions.
    explicit xCProjectileField(int tree)
    {
        if (tree == 3)
        {
            auto pTree = std::make_unique<xCQuadTree3>(xCPhysicEngine::eAgentKindCount);
            // The square from -64 to 64 covers the whole range a projectile may cross, x from -8
            // to 42, as well as all box rows.
            pTree->SetRootBounding(xCBox2(-64.0f, -64.0f, 64.0f, 64.0f));
            m_pTree = std::move(pTree);
        }
        else if (tree == 2)
        {
            auto pTree = std::make_unique<xCQuadTree2>(xCPhysicEngine::eAgentKindCount);
            pTree->SetRootBounding(xCBox2(-64.0f, -64.0f, 64.0f, 64.0f));
            m_pTree = std::move(pTree);
        }
        if (m_pTree)
            m_oEngine.SetPartitioning(m_pTree.get());
        // With no drag and no gravity factor on the spheres, they keep their speed between hits,
        // as in the Bullet world with its gravity set to zero.
        m_oEngine.m_fDrag = 0.0f;
        // Both vectors get their final size before anything is registered, because the engine is
        // given references to their elements; growing them later would move the objects.
        m_vBoxes.resize(c_iBoxes);
        for (int i = 0; i < c_iBoxes; ++i)
        {
            xCVec3 const v3Half(0.5f, 0.5f, 0.5f);
            m_vBoxes[i].SetTransformedOBox(xCMatrix4::Identity,
                                           xCOBox3(xCMatrix4::Identity, xCBox3(_BoxCentre(i) - v3Half, _BoxCentre(i) + v3Half)));
            m_vBoxes[i].m_pOwner = &m_vBoxes;
            m_oEngine.RegisterObject(m_vBoxes[i]);
        }
        m_vSpheres.resize(c_iProjectiles);
        for (int i = 0; i < c_iProjectiles; ++i)
        {
            xCDynamicSphere& rSphere = m_vSpheres[i];
            rSphere.SetRadius(c_fRadius);
            rSphere.m_fGravityFactor = 0.0f;
            rSphere.m_fSleepSpeed = -3.0f;
            // The callback holds this field's address, so a field must stay where it was built for
            // as long as its spheres are registered.
            rSphere.m_oCollisionCall = xIPhysicalObject::xTCollisionCall(this, &xCProjectileField::OnHit);
            Restart(rSphere, i);
            m_oEngine.RegisterObject(rSphere);
        }
    }
    // Spheres and boxes go while the engine and its tree still exist, and the engine lets go of
    // the tree last. The member order supports this: the tree is declared before the engine and so
    // is destroyed after it.
    ~xCProjectileField()
    {
        m_vSpheres.clear();
        m_vBoxes.clear();
        m_oEngine.SetPartitioning(nullptr);
    }
    void Restart(xCDynamicSphere& sphere, int i)
    {
        sphere.SetPosition(_Start(i));
        sphere.SetSpeed(xCVec3(c_fSpeed, 0.0f, 0.0f));
    }
    // The cast relies on the reported object being a sphere; only the spheres are given this
    // callback.
    void OnHit(xCCollisionInfo const& info) { static_cast<xCDynamicSphere*>(info.m_pObject)->BounceFromCollision(info, 0.0f, 1.0f); }
    void Frame()
    {
        m_oTime.Increment(c_fFrame);
        m_oEngine.Update(m_oTime);
        // Projectiles that left the field start again.
        for (int i = 0; i < c_iProjectiles; ++i)
        {
            xCVec3 const& rPos = m_vSpheres[i].GetPosition();
            // The limits leave room on both sides: starts lie between -5 and -1 and the last boxes
            // end at 38.5, so a projectile is restarted whether it crosses the field or bounces
            // back out of it.
            if (rPos.m_fX < -8.0f || rPos.m_fX > 42.0f)
                Restart(m_vSpheres[i], i);
        }
    }

    std::unique_ptr<xIPartitioning> m_pTree;
    xCPhysicEngine m_oEngine;
    std::vector<xCStaticOBox> m_vBoxes;
    std::vector<xCDynamicSphere> m_vSpheres;
    xSTime m_oTime;
};

void BM_SphereProjectiles(benchmark::State& state)
{
    xStartReflectionForTests();
    xCProjectileField oField(int(state.range(0)));
    // At 20 units per second a frame covers about 0.67 units. Even a projectile starting at x = -5
    // touches the first boxes, 4.4 units ahead, in the seventh frame, so timing begins with
    // collisions under way.
    for (int i = 0; i < 30; ++i)
        oField.Frame();
    for (auto _ : state)
        oField.Frame();
    state.counters["spheres"] = c_iProjectiles;
    state.counters["boxes"] = c_iBoxes;
}
BENCHMARK(BM_SphereProjectiles)->Arg(3)->Arg(2)->Arg(0)->ArgName("quadtree")->Unit(benchmark::kMicrosecond);

// Raw Bullet: 50 dynamic spheres among 200 static boxes, one step per frame.
void BM_BulletProjectiles(benchmark::State& state)
{
    btDefaultCollisionConfiguration oConfiguration;
    btCollisionDispatcher oDispatcher(&oConfiguration);
    btDbvtBroadphase oBroadphase;
    btSequentialImpulseConstraintSolver oSolver;
    btDiscreteDynamicsWorld oWorld(&oDispatcher, &oBroadphase, &oSolver, &oConfiguration);
    oWorld.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    // One shape serves all boxes and another all spheres. Bullet does not take ownership of
    // shapes, so both must outlive the objects that point to them.
    btBoxShape oBoxShape(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape oSphereShape(c_fRadius);
    std::vector<std::unique_ptr<btCollisionObject>> vBoxes;
    for (int i = 0; i < c_iBoxes; ++i)
    {
        auto pBox = std::make_unique<btCollisionObject>();
        btTransform oTransform;
        oTransform.setIdentity();
        xCVec3 const v3Centre = _BoxCentre(i);
        oTransform.setOrigin(btVector3(v3Centre.m_fX, v3Centre.m_fY, v3Centre.m_fZ));
        pBox->setWorldTransform(oTransform);
        pBox->setCollisionShape(&oBoxShape);
        oWorld.addCollisionObject(pBox.get());
        vBoxes.push_back(std::move(pBox));
    }
    btVector3 oInertia(0.0f, 0.0f, 0.0f);
    // For mass 1 and radius 0.1 this gives 0.4 x 1 x 0.01 = 0.004 on each axis.
    oSphereShape.calculateLocalInertia(1.0f, oInertia);
    // Declared before the bodies, so each motion state outlives the body that points to it.
    std::vector<std::unique_ptr<btDefaultMotionState>> vStates;
    std::vector<std::unique_ptr<btRigidBody>> vSpheres;
    auto const Restart = [](btRigidBody& body, int i) {
        btTransform oTransform;
        oTransform.setIdentity();
        xCVec3 const v3Start = _Start(i);
        oTransform.setOrigin(btVector3(v3Start.m_fX, v3Start.m_fY, v3Start.m_fZ));
        body.setWorldTransform(oTransform);
        body.setLinearVelocity(btVector3(c_fSpeed, 0.0f, 0.0f));
        // Contacts can set a sphere spinning; without this reset a restarted one would carry its
        // old spin into the next crossing.
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.activate(true);
    };
    for (int i = 0; i < c_iProjectiles; ++i)
    {
        vStates.push_back(std::make_unique<btDefaultMotionState>());
        btRigidBody::btRigidBodyConstructionInfo oInfo(1.0f, vStates.back().get(), &oSphereShape, oInertia);
        oInfo.m_restitution = 1.0f;
        vSpheres.push_back(std::make_unique<btRigidBody>(oInfo));
        // Keeps Bullet from putting slow spheres to sleep, which would make later frames cheaper
        // than the first ones.
        vSpheres.back()->setActivationState(DISABLE_DEACTIVATION);
        Restart(*vSpheres.back(), i);
        oWorld.addRigidBody(vSpheres.back().get());
    }
    auto const Frame = [&] {
        // Zero substeps makes Bullet advance by exactly the time passed in, in a single step,
        // instead of dividing it into its fixed internal steps.
        oWorld.stepSimulation(c_fFrame, 0);
        for (int i = 0; i < c_iProjectiles; ++i)
        {
            float const fX = vSpheres[i]->getWorldTransform().getOrigin().x();
            if (fX < -8.0f || fX > 42.0f)
                Restart(*vSpheres[i], i);
        }
    };
    for (int i = 0; i < 30; ++i)
        Frame();
    for (auto _ : state)
        Frame();
    // The world stores plain pointers and is destroyed after these vectors, so every object is
    // removed from it before its owner frees it.
    for (auto& pSphere : vSpheres)
        oWorld.removeRigidBody(pSphere.get());
    for (auto& pBox : vBoxes)
        oWorld.removeCollisionObject(pBox.get());
    state.counters["spheres"] = c_iProjectiles;
    state.counters["boxes"] = c_iBoxes;
}
BENCHMARK(BM_BulletProjectiles)->Unit(benchmark::kMicrosecond);

// Steady emission: after warm-up every emission reuses a sleeping sphere.
void BM_EmitAfterWarmUp(benchmark::State& state)
{
    xStartReflectionForTests();
    xCQuadTree3 oTree(xCPhysicEngine::eAgentKindCount);
    oTree.SetRootBounding(xCBox2(-64.0f, -64.0f, 64.0f, 64.0f));
    xCPhysicEngine oEngine;
    oEngine.SetPartitioning(&oTree);
    {
        xCPhysicEmitter oEmitter;
        oEngine.RegisterObject(oEmitter);
        std::vector<xCPooledSphere*> vWarm;
        // All 64 spheres are emitted before any is put to sleep. Putting each one to sleep at once
        // would let the next emission reuse it, and the pool would not grow to 64.
        for (int i = 0; i < 64; ++i)
            vWarm.push_back(oEmitter.Emit(xCVec3(float(i % 8), 0.0f, float(i / 8)), xCVec3(1.0f, 0.0f, 0.0f)));
        for (xCPooledSphere* pSphere : vWarm)
            oEmitter.Asleep(*pSphere);
        long lAllocations = 0;
        long lEmissions = 0;
        int i = 0;
        for (auto _ : state)
        {
            // The counter is read on both sides of Emit alone, so allocations made by Asleep stay
            // out of the figure, although its time is part of the iteration.
            long const lBefore = g_lBenchAllocations.load();
            xCPooledSphere* const pSphere = oEmitter.Emit(xCVec3(float(i % 8), 0.0f, float(i % 7)), xCVec3(0.0f, 1.0f, 0.0f));
            lAllocations += g_lBenchAllocations.load() - lBefore;
            ++lEmissions;
            ++i;
            // Returning the sphere at once leaves a sleeping one for the next emission, however
            // many iterations run.
            oEmitter.Asleep(*pSphere);
        }
        state.counters["allocs/emit"] = lEmissions ? double(lAllocations) / double(lEmissions) : 0.0;
        oEngine.UnregisterObject(oEmitter);
    }
    oEngine.SetPartitioning(nullptr);
}
BENCHMARK(BM_EmitAfterWarmUp);

// A cluster of 100,000 triangles: ExportGeo, and the floor of saving the
// same geometry already built in memory.
void _BuildCluster(xSTriangleMesh& sphere)
{
    // A grid of 224 x 224 cells with two triangles each would give 100,352; the benchmarks report
    // the mesh's real count as a counter.
    sphere.BuildSphere(xCVec3(0.0f, 0.0f, 0.0f), 1.0f, 224, 224);
}

std::string _BenchFile(char const* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

void BM_ExportGeo100kTriangles(benchmark::State& state)
{
    xStartReflectionForTests();
    xSTriangleMesh oSphere;
    _BuildCluster(oSphere);
    xCTResourcePtr<xCMaterial> pMaterial = xTestNewMaterial();
    std::string const sPath = _BenchFile("xSpherePhysicsBench_export.xgeo");
    for (auto _ : state)
    {
        // The node only points to the sphere, so building it is cheap and the iteration is almost
        // entirely the export.
        xIResourceExporter::xSExportNode aNodes[1];
        aNodes[0].m_pTriangleMesh = &oSphere;
        aNodes[0].m_mTransform = xCMatrix4::Identity;
        if (!ExportGeo(xCTBuffer<xIResourceExporter::xSExportNode>(aNodes, 1), pMaterial, xCTStr<char>(sPath.c_str())))
            state.SkipWithError("cannot write the geometry");
    }
    state.counters["triangles"] = double(oSphere.GetNbTriangles());
    // The material reference is dropped first, so the flush that follows does not find it still in
    // use.
    pMaterial.Release();
    xTestFlushGeometryLibraries();
    std::filesystem::remove(sPath);
}
BENCHMARK(BM_ExportGeo100kTriangles)->Unit(benchmark::kMillisecond);

void BM_SaveBuiltGeometry100kTriangles(benchmark::State& state)
{
    xStartReflectionForTests();
    xSTriangleMesh oSphere;
    _BuildCluster(oSphere);
    std::string const sPath = _BenchFile("xSpherePhysicsBench_floor.xgeo");
    {
        xCGeometry oGeometry;
        // The geometry is built once, ahead of the loop, so only saving is timed; the export
        // benchmark pays for its conversion in every iteration.
        oGeometry._AddMesh(xTestNewMesh(oSphere));
        for (auto _ : state)
            if (!xISerializable::SaveContentToFile(oGeometry, xCTStr<char>(sPath.c_str()), true))
                state.SkipWithError("cannot write the geometry");
        // Unloading, then leaving the block, gives up the geometry before the libraries are
        // flushed.
        oGeometry.Unload();
    }
    state.counters["triangles"] = double(oSphere.GetNbTriangles());
    xTestFlushGeometryLibraries();
    std::filesystem::remove(sPath);
}
BENCHMARK(BM_SaveBuiltGeometry100kTriangles)->Unit(benchmark::kMillisecond);

// 2,000 meshes in 20 materials over a 400 x 400 field, the tool's defaults
// with a budget of 20,000 vertices per cluster.
void BM_Cluster2000Meshes(benchmark::State& state)
{
    xStartReflectionForTests();
    constexpr int c_iMeshes = 2000;
    constexpr int c_iMaterials = 20;
    xCTResourcePtr<xCMesh> pMesh = xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f));
    std::vector<std::unique_ptr<xCStaticMeshGO>> vObjects;
    xCMergeMeshCookConfigGo oTool;
    oTool.m_uMaxVertexCluster = 20000;
    for (int i = 0; i < c_iMeshes; ++i)
    {
        vObjects.push_back(std::make_unique<xCStaticMeshGO>());
        // The multiplication wraps at 32 bits and scatters the indices the same way in every run.
        // Index 1 gives 2654435761, so x = 161 from the remainder by 400 and z = 89 from the
        // remainder of the quotient.
        unsigned const u = unsigned(i) * 2654435761u;
        vObjects.back()->SetInitialPos(xCVec3(float(u % 400u), 0.0f, float((u / 400u) % 400u)));
    }
    unsigned uClusters = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Clustering writes its clusters into these records, so each iteration needs fresh ones;
        // they are filled with the timer paused.
        std::vector<xExportMat> vMaterials(c_iMaterials);
        for (int i = 0; i < c_iMeshes; ++i)
        {
            // The index modulo 20 deals the meshes out evenly, 100 to each material, and spreads
            // every material over the whole field.
            xExportMesh& rMesh = vMaterials[i % c_iMaterials].m_vMeshes.Add();
            rMesh.m_pGameObject = vObjects[i].get();
            // A plain pointer: pMesh must hold its reference until the last iteration is done.
            rMesh.m_pMesh = pMesh.Get();
            rMesh.m_vPos = vObjects[i]->GetInitialPos() + xCVec3(0.5f, 0.5f, 0.5f);
        }
        state.ResumeTiming();
        // Reset in each iteration, so the counter reports the clusters of one pass and not a
        // running total.
        uClusters = 0;
        for (xExportMat& rMaterial : vMaterials)
        {
            oTool._ClusterMaterial(rMaterial);
            uClusters += rMaterial.m_vClusters.GetCount();
        }
    }
    state.counters["clusters"] = double(uClusters);
    vObjects.clear();
    pMesh.Release();
    xTestFlushGeometryLibraries();
}
BENCHMARK(BM_Cluster2000Meshes)->Unit(benchmark::kMillisecond);
} // namespace
