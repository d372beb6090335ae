// The dynamic physics against raw Bullet doing the same work: a step with
// 500 boxes falling on a static floor, a character walking through 1,000
// static boxes, and the ghost queries over 50 overlapping bodies; with
// Bullet's allocations during the timed work (goal: none after warm-up).
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Bullet/xBulletGhostObjects.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int c_iBoxes = 500;
constexpr int c_iStaticBoxes = 1000;
constexpr int c_iSteps = 60;
constexpr int c_iGhostBodies = 50;
constexpr float c_fStep = 1.0f / 60.0f;

// Counts allocations, not frees, and never goes back to 0; readers take the difference over a
// span.
long g_lBulletAllocations = 0;
void* _CountedAlloc(size_t size)
{
    ++g_lBulletAllocations;
    return std::malloc(size);
}
void _CountedFree(void* block)
{
    std::free(block);
}

// Counts Bullet's allocations while it lives.
struct xSCountBulletAllocations
{
    // Bullet's defaults are malloc and free too, so a block taken under one pair may be freed
    // under the other. The hooks are global, so two of these objects must not overlap: the first
    // to end would stop the counting for both.
    xSCountBulletAllocations() { btAlignedAllocSetCustom(&_CountedAlloc, &_CountedFree); }
    ~xSCountBulletAllocations() { btAlignedAllocSetCustom(nullptr, nullptr); }
};

// Box i of the falling stack: 10 x 10 columns, 5 layers from y = 2.
btVector3 _BoxStart(int i)
{
    // Box 123 is in column 3, row 2, layer 1: x = 3 x 1.2 - 6 = -2.4, y = 2 + 1.2 = 3.2, z = 2 x
    // 1.2 - 6 = -3.6. The boxes are 1 m wide, so a spacing of 1.2 m leaves gaps of 0.2 m and none
    // touch at the start.
    return btVector3(float(i % 10) * 1.2f - 6.0f, 2.0f + float(i / 100) * 1.2f, float((i / 10) % 10) * 1.2f - 6.0f);
}
// Static box i of the walk: two rows of posts along x, and scattered low blocks beside them.
btVector3 _PostAt(int i)
{
    // Two posts share each x: posts 6 and 7 stand at x = 1.5, and the last pair at 249.5. In 60
    // steps the walk drifts 0.3 m in z, so with its radius of 0.4 m the character reaches z = 0.7,
    // short of the posts' near side at 1.3.
    float const fX = float(i / 2) * 0.5f;
    return btVector3(fX, 0.5f, (i % 2) ? 1.5f : -1.5f);
}

// The raw Bullet set-up the engine world makes.
struct xSRawWorld
{
    xSRawWorld() : m_oDispatcher(&m_oConfiguration), m_oWorld(&m_oDispatcher, &m_oBroadphase, &m_oSolver, &m_oConfiguration)
    {
        // Without this callback a ghost's own pair cache stays empty, and both the character
        // controller and the ghost query work from that cache.
        m_oBroadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&m_oGhostCallback);
        m_oWorld.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    }
    // The order of the members matters: the dispatcher is built from the configuration, and the
    // world, which points to the others, comes last and so is destroyed first.
    btDefaultCollisionConfiguration m_oConfiguration;
    btCollisionDispatcher m_oDispatcher;
    btGhostPairCallback m_oGhostCallback;
    btDbvtBroadphase m_oBroadphase;
    btSequentialImpulseConstraintSolver m_oSolver;
    btDiscreteDynamicsWorld m_oWorld;
};

void _Step(xCBulletWorld& world, xSTime& time)
{
    time.Increment(c_fStep);
    world.Update(time);
}

struct xSEngineBoxes
{
    xSEngineBoxes() : m_oWorld(c_fStep, 0)
    {
        m_oWorld.SetGravity(xCVec3(0.0f, -9.81f, 0.0f));
        m_pFloor = m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(50.0f, 1.0f, 50.0f), false);
        // The floor has a half height of 1, so its top is at y = 0.
        m_pFloor->SetPosition(xCVec3(0.0f, -1.0f, 0.0f));
        for (int i = 0; i < c_iBoxes; ++i)
            m_vpBoxes.push_back(m_oWorld.CreateDynamicBox(xCPhysicFilter::DefaultDynamic, 1.0f, xCVec3(0.5f)));
        Reset();
    }
    ~xSEngineBoxes()
    {
        // The boxes and the floor go back to the world that created them here, while the member
        // m_oWorld is still alive.
        for (xIDynamicBox* const pBox : m_vpBoxes)
            m_oWorld.DestroyDynamicBox(*pBox);
        m_oWorld.DestroyStaticBox(*m_pFloor);
    }
    void Reset()
    {
        for (int i = 0; i < c_iBoxes; ++i)
        {
            btVector3 const oAt = _BoxStart(i);
            xCMatrix4 oPlace = xCMatrix4::Identity;
            oPlace.SetTranslation(xCVec3(oAt.x(), oAt.y(), oAt.z()));
            m_vpBoxes[i]->SetTransform(oPlace);
            m_vpBoxes[i]->SetSpeed(xCVec3(0.0f));
            // Spin is cleared on Bullet's own body, so that no box starts with rotation left from
            // the last pass.
            static_cast<btRigidBody*>(m_vpBoxes[i]->_GetApiCollisionObject())->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    xCBulletWorld m_oWorld;
    xSTime m_oTime;
    xIStaticBox* m_pFloor;
    std::vector<xIDynamicBox*> m_vpBoxes;
};

struct xSRawBoxes : xSRawWorld
{
    xSRawBoxes() : m_oFloorShape(btVector3(50.0f, 1.0f, 50.0f)), m_oBoxShape(btVector3(0.5f, 0.5f, 0.5f))
    {
        m_oFloor.setCollisionShape(&m_oFloorShape);
        m_oFloor.getWorldTransform().setOrigin(btVector3(0.0f, -1.0f, 0.0f));
        // Group 1 with a mask of all bits but 1 keeps static objects from pairing with each other.
        // The boxes, in group 2 with mask -1, still pair with the floor and with one another.
        m_oWorld.addCollisionObject(&m_oFloor, 1, short(0xFFFE));
        // One shape and one inertia serve all 500 bodies, as they have the same size and mass.
        btVector3 oInertia;
        m_oBoxShape.calculateLocalInertia(1.0f, oInertia);
        for (int i = 0; i < c_iBoxes; ++i)
        {
            m_vpStates.push_back(std::make_unique<btDefaultMotionState>());
            m_vpBodies.push_back(std::make_unique<btRigidBody>(1.0f, m_vpStates.back().get(), &m_oBoxShape, oInertia));
            // A body takes the world's gravity when it is added; the base constructor has set it
            // by then.
            m_oWorld.addRigidBody(m_vpBodies.back().get(), 2, -1);
        }
        Reset();
    }
    ~xSRawBoxes()
    {
        // The bodies are members of the derived struct and die before the base's world, so the
        // world has to let go of them first.
        for (auto& pBody : m_vpBodies)
            m_oWorld.removeRigidBody(pBody.get());
        m_oWorld.removeCollisionObject(&m_oFloor);
    }
    void Reset()
    {
        for (int i = 0; i < c_iBoxes; ++i)
        {
            m_vpBodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), _BoxStart(i)));
            m_vpBodies[i]->setLinearVelocity(btVector3(0, 0, 0));
            m_vpBodies[i]->setAngularVelocity(btVector3(0, 0, 0));
            // A body that fell asleep in the last pass would otherwise hang at its start position.
            m_vpBodies[i]->setActivationState(ACTIVE_TAG);
        }
    }
    btBoxShape m_oFloorShape, m_oBoxShape;
    btCollisionObject m_oFloor;
    std::vector<std::unique_ptr<btDefaultMotionState>> m_vpStates;
    std::vector<std::unique_ptr<btRigidBody>> m_vpBodies;
};

// 60 steps of 500 boxes from the stack's start; the reset is not timed.
template <class TScene, class TStep>
void _RunBoxes(benchmark::State& state, TScene& scene, btDiscreteDynamicsWorld& world, TStep const& step)
{
    long lAllocations = 0, lSteps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Reset();
        step(); // warm-up: the pairs of the new placement
        state.ResumeTiming();
        long const lBefore = g_lBulletAllocations;
        {
            // The hooks are in place for this block only, so the reset and the warm-up are not
            // counted. The loop starts at 1 because the warm-up was step 0, which leaves 59 timed
            // steps.
            xSCountBulletAllocations oCount;
            for (int i = 1; i < c_iSteps; ++i)
                step();
        }
        lAllocations += g_lBulletAllocations - lBefore;
        lSteps += c_iSteps - 1;
    }
    state.counters["steps"] = double(c_iSteps);
    // The 1 avoids a division by zero when no pass has run.
    state.counters["allocs/step"] = double(lAllocations) / double(lSteps ? lSteps : 1);
    // Pairs and manifolds are read once, as the last pass left them; they are not averages.
    state.counters["pairs"] = double(world.getPairCache()->getNumOverlappingPairs());
    state.counters["manifolds"] = double(world.getDispatcher()->getNumManifolds());
}

[[noreturn]] void _Disagree(char const* what, int index, btVector3 const& engine, btVector3 const& raw)
{
    // The whole run ends here, since timings of two scenes that move differently cannot be
    // compared.
    std::fprintf(stderr, "xBulletDynamicsBench: the engine and raw Bullet disagree on %s %d: (%g %g %g) against (%g %g %g)\n",
                 what, index, double(engine.x()), double(engine.y()), double(engine.z()), double(raw.x()),
                 double(raw.y()), double(raw.z()));
    std::abort();
}

// Both sides' boxes end at the same places after the timed steps.
void _CheckBoxesAgree()
{
    static bool s_bChecked = false;
    // exchange returns the old value and sets the flag, so the check runs on the first call only.
    // The library may call a benchmark several times while it looks for an iteration count, and
    // both box benchmarks ask for this check.
    if (std::exchange(s_bChecked, true))
        return;
    xSEngineBoxes oEngine;
    xSRawBoxes oRaw;
    for (int i = 0; i < c_iSteps; ++i)
    {
        _Step(oEngine.m_oWorld, oEngine.m_oTime);
        // With 0 as the maximum of substeps Bullet makes one step of exactly the given length,
        // without a remainder carried over, so 60 calls are 60 steps.
        oRaw.m_oWorld.stepSimulation(c_fStep, 0, c_fStep);
    }
    for (int i = 0; i < c_iBoxes; ++i)
    {
        xCVec3 const v3At = oEngine.m_vpBoxes[i]->GetPosition();
        btVector3 const oEngineAt(v3At.m_fX, v3At.m_fY, v3At.m_fZ);
        btVector3 const& oRawAt = oRaw.m_vpBodies[i]->getWorldTransform().getOrigin();
        // Each box may be off by up to 1 mm; the first one beyond that ends the run.
        if (oEngineAt.distance(oRawAt) > 1e-3f)
            _Disagree("box", i, oEngineAt, oRawAt);
    }
}

void BM_EngineBoxesStep(benchmark::State& state)
{
    _CheckBoxesAgree();
    xSEngineBoxes oScene;
    // The world is passed apart from the scene because m_oWorld is an engine world here and a
    // Bullet world in xSRawBoxes.
    _RunBoxes(state, oScene, oScene.m_oWorld.GetDynamicsWorld(), [&] { _Step(oScene.m_oWorld, oScene.m_oTime); });
}
BENCHMARK(BM_EngineBoxesStep)->Unit(benchmark::kMillisecond);

void BM_RawBulletBoxesStep(benchmark::State& state)
{
    _CheckBoxesAgree();
    xSRawBoxes oScene;
    _RunBoxes(state, oScene, oScene.m_oWorld, [&] { oScene.m_oWorld.stepSimulation(c_fStep, 0, c_fStep); });
}
BENCHMARK(BM_RawBulletBoxesStep)->Unit(benchmark::kMillisecond);

struct xSEngineWalk
{
    xSEngineWalk() : m_oWorld(c_fStep, 0)
    {
        m_pFloor = m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(300.0f, 1.0f, 10.0f), false);
        m_pFloor->SetPosition(xCVec3(0.0f, -1.0f, 0.0f));
        for (int i = 0; i < c_iStaticBoxes; ++i)
        {
            btVector3 const oAt = _PostAt(i);
            m_vpPosts.push_back(m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(0.2f, 0.5f, 0.2f), false));
            m_vpPosts.back()->SetPosition(xCVec3(oAt.x(), oAt.y(), oAt.z()));
        }
        m_pCharacter = m_oWorld.CreateCharacter(xCPhysicFilter::DefaultDynamic, 0.4f, 1.8f, 0.3f);
        Reset();
    }
    ~xSEngineWalk()
    {
        m_oWorld.DestroyCharacter(*m_pCharacter);
        for (xIStaticBox* const pPost : m_vpPosts)
            m_oWorld.DestroyStaticBox(*pPost);
        m_oWorld.DestroyStaticBox(*m_pFloor);
    }
    void Reset() { m_pCharacter->SetPosition(xCVec3(0.0f, 0.0f, 0.0f)); }
    void Step()
    {
        m_pCharacter->SetMove(xCVec3(4.0f, 0.0f, 0.3f), c_fStep);
        _Step(m_oWorld, m_oTime);
    }
    xCBulletWorld m_oWorld;
    xSTime m_oTime;
    xIStaticBox* m_pFloor;
    std::vector<xIStaticBox*> m_vpPosts;
    xIPhysicCharacter* m_pCharacter;
};

struct xSRawWalk : xSRawWorld
{
    // btCapsuleShape takes the distance between the cap centres, not the full height: 1.0 + 2 x
    // 0.4 = 1.8 m, matching the 1.8 given to the engine's character. The radius of 0.4 and the
    // step height of 0.3 are the same on both sides.
    xSRawWalk()
        : m_oFloorShape(btVector3(300.0f, 1.0f, 10.0f)), m_oPostShape(btVector3(0.2f, 0.5f, 0.2f)),
          m_oCapsule(0.4f, 1.0f), m_oController(&m_oGhost, &m_oCapsule, 0.3f, btVector3(0.0f, 1.0f, 0.0f))
    {
        m_oFloor.setCollisionShape(&m_oFloorShape);
        m_oFloor.getWorldTransform().setOrigin(btVector3(0.0f, -1.0f, 0.0f));
        m_oWorld.addCollisionObject(&m_oFloor, 1, short(0xFFFE));
        m_vpPosts.resize(c_iStaticBoxes);
        for (int i = 0; i < c_iStaticBoxes; ++i)
        {
            m_vpPosts[i] = std::make_unique<btCollisionObject>();
            m_vpPosts[i]->setCollisionShape(&m_oPostShape);
            m_vpPosts[i]->getWorldTransform().setOrigin(_PostAt(i));
            m_oWorld.addCollisionObject(m_vpPosts[i].get(), 1, short(0xFFFE));
        }
        m_oGhost.setCollisionShape(&m_oCapsule);
        m_oGhost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        m_oGhost.getWorldTransform().setBasis(btMatrix3x3::getIdentity());
        m_oController.setFallSpeed(55.0f);
        // Both registrations are needed: the ghost so that the broadphase finds its pairs, and the
        // controller as an action so that stepSimulation moves it.
        m_oWorld.addCollisionObject(&m_oGhost, 2, -1);
        m_oWorld.addAction(&m_oController);
        Reset();
    }
    ~xSRawWalk()
    {
        m_oWorld.removeAction(&m_oController);
        m_oWorld.removeCollisionObject(&m_oGhost);
        for (auto& pPost : m_vpPosts)
            m_oWorld.removeCollisionObject(pPost.get());
        m_oWorld.removeCollisionObject(&m_oFloor);
    }
    // At rest on the floor, sunk by the penetration Bullet allows, as the engine places its character.
    void Reset()
    {
        // The origin is the capsule's centre, so standing on the floor's top at y = 0 puts it at
        // half of 1.8 m.
        m_oGhost.getWorldTransform().setOrigin(
            btVector3(0.0f, 0.9f - m_oWorld.getDispatchInfo().m_allowedCcdPenetration, 0.0f));
    }
    void Step()
    {
        // The velocity holds for one interval of c_fStep and then runs out, so it is set again
        // before each step.
        m_oController.setVelocityForTimeInterval(btVector3(4.0f, 0.0f, 0.3f), c_fStep);
        m_oWorld.stepSimulation(c_fStep, 0, c_fStep);
    }
    btBoxShape m_oFloorShape, m_oPostShape;
    btCollisionObject m_oFloor;
    std::vector<std::unique_ptr<btCollisionObject>> m_vpPosts;
    // Ghost and capsule are declared before the controller, which is built from pointers to them
    // and so is destroyed first.
    btPairCachingGhostObject m_oGhost;
    btCapsuleShape m_oCapsule;
    btKinematicCharacterController m_oController;
};

// 60 steps of a walk at 4 m/s beside the posts, from the start.
template <class TScene>
void _RunWalk(benchmark::State& state, TScene& scene)
{
    long lAllocations = 0, lSteps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Reset();
        // The jump back to the start changes the character's pairs, so the first step after it is
        // left out of the timing and the count.
        scene.Step();
        state.ResumeTiming();
        long const lBefore = g_lBulletAllocations;
        {
            xSCountBulletAllocations oCount;
            for (int i = 1; i < c_iSteps; ++i)
                scene.Step();
        }
        lAllocations += g_lBulletAllocations - lBefore;
        lSteps += c_iSteps - 1;
    }
    state.counters["allocs/step"] = double(lAllocations) / double(lSteps ? lSteps : 1);
}

// Both walks move the character by the same way from the start over the timed steps.
void _CheckWalksAgree()
{
    static bool s_bChecked = false;
    if (std::exchange(s_bChecked, true))
        return;
    xSEngineWalk oEngine;
    xSRawWalk oRaw;
    // Moves are compared instead of positions: the raw origin is the capsule's centre, near 0.9,
    // while the engine's character is reset to y = 0. Subtracting each side's own start cancels
    // such an offset.
    xCVec3 const v3Start = oEngine.m_pCharacter->GetPosition();
    btVector3 const oRawStart = oRaw.m_oGhost.getWorldTransform().getOrigin();
    for (int i = 0; i < c_iSteps; ++i)
    {
        oEngine.Step();
        oRaw.Step();
    }
    xCVec3 const v3Moved = oEngine.m_pCharacter->GetPosition() - v3Start;
    btVector3 const oEngineMoved(v3Moved.m_fX, v3Moved.m_fY, v3Moved.m_fZ);
    btVector3 const oRawMoved = oRaw.m_oGhost.getWorldTransform().getOrigin() - oRawStart;
    if (oEngineMoved.distance(oRawMoved) > 1e-3f)
        _Disagree("the walk's move", c_iSteps, oEngineMoved, oRawMoved);
}

void BM_EngineCharacterWalk(benchmark::State& state)
{
    _CheckWalksAgree();
    // Static, so the 1,000 posts are built once and not on each call by the library. _RunWalk puts
    // the character back at the start of each pass, so the scene can be kept.
    static xSEngineWalk s_oScene;
    _RunWalk(state, s_oScene);
}
BENCHMARK(BM_EngineCharacterWalk)->Unit(benchmark::kMicrosecond);

void BM_RawBulletCharacterWalk(benchmark::State& state)
{
    _CheckWalksAgree();
    static xSRawWalk s_oScene;
    _RunWalk(state, s_oScene);
}
BENCHMARK(BM_RawBulletCharacterWalk)->Unit(benchmark::kMicrosecond);

// Body i inside the ghost's box, touching it or not.
btVector3 _GhostBodyAt(int i)
{
    // Body 37 is at x = 2 x 1.3 - 2.6 = 0, y = 2.9 - 1.45 = 1.45, z = 3 x 1.3 - 2.6 = 1.3. All
    // centres lie within 2.6 of the middle, inside the ghost's half size of 3, and the spacing of
    // at least 1.3 m keeps spheres of 1 m diameter from touching each other.
    return btVector3(float(i % 5) * 1.3f - 2.6f, float((i / 5) % 2) * 2.9f - 1.45f, float(i / 10) * 1.3f - 2.6f);
}

struct xSEngineGhost
{
    xSEngineGhost() : m_oWorld(c_fStep, 0)
    {
        m_pGhost = static_cast<xCBulletGhostBox*>(m_oWorld.CreateGhostBox(xCPhysicFilter::DefaultDynamic, xCVec3(3.0f)));
        for (int i = 0; i < c_iGhostBodies; ++i)
        {
            m_vpBodies.push_back(m_oWorld.CreateDynamicSphere(xCPhysicFilter::DefaultDynamic, FLT_MAX, 0.5f));
            btVector3 const oAt = _GhostBodyAt(i);
            m_vpBodies.back()->SetPosition(xCVec3(oAt.x(), oAt.y(), oAt.z()));
        }
        // One step brings the overlapping pairs up to date before the first query.
        _Step(m_oWorld, m_oTime);
    }
    ~xSEngineGhost()
    {
        for (xIDynamicSphere* const pBody : m_vpBodies)
            m_oWorld.DestroyDynamicSphere(*pBody);
        m_oWorld.DestroyGhostObject(*m_pGhost);
    }
    xCBulletWorld m_oWorld;
    xSTime m_oTime;
    xCBulletGhostBox* m_pGhost;
    std::vector<xIDynamicSphere*> m_vpBodies;
};

struct xSRawGhost : xSRawWorld
{
    // What one query keeps of a contact point.
    struct xSPoint
    {
        btVector3 m_oPoint, m_oNormal, m_oPenetration;
        btCollisionObject const* m_pOther;
    };

    xSRawGhost() : m_oGhostShape(btVector3(3.0f, 3.0f, 3.0f)), m_oSphere(0.5f)
    {
        m_oGhost.setCollisionShape(&m_oGhostShape);
        m_oGhost.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        m_oWorld.addCollisionObject(&m_oGhost, 2, -1);
        for (int i = 0; i < c_iGhostBodies; ++i)
        {
            // Mass 0 makes the body static, so neither gravity nor contacts move it and each query
            // meets the same placement.
            m_vpBodies.push_back(std::make_unique<btRigidBody>(0.0f, nullptr, &m_oSphere));
            m_vpBodies.back()->getWorldTransform().setOrigin(_GhostBodyAt(i));
            m_oWorld.addRigidBody(m_vpBodies.back().get(), 2, -1);
        }
        m_oWorld.stepSimulation(c_fStep, 0, c_fStep);
        // Space is taken up front so that the vector need not grow inside a timed query: with up
        // to 4 points in a manifold and one manifold per body, 50 bodies give at most 200 points.
        m_vPoints.reserve(1024);
    }
    ~xSRawGhost()
    {
        for (auto& pBody : m_vpBodies)
            m_oWorld.removeRigidBody(pBody.get());
        m_oWorld.removeCollisionObject(&m_oGhost);
    }
    // The dispatch of the ghost's pairs and the walk of their manifolds.
    void Query()
    {
        // The ghost's pair cache is separate from the world's, so its pairs are dispatched here to
        // get contacts for the current placement.
        m_oDispatcher.dispatchAllCollisionPairs(m_oGhost.getOverlappingPairCache(), m_oWorld.getDispatchInfo(),
                                                &m_oDispatcher);
        m_vPoints.clear();
        btBroadphasePairArray& rPairs = m_oGhost.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < rPairs.size(); ++i)
        {
            // No algorithm was created for this pair, so it has no manifolds to read.
            if (!rPairs[i].m_algorithm)
                continue;
            // resize(0) keeps the array's memory, so later queries reuse it without a Bullet
            // allocation.
            m_aManifolds.resize(0);
            rPairs[i].m_algorithm->getAllContactManifolds(m_aManifolds);
            for (int m = 0; m < m_aManifolds.size(); ++m)
            {
                btPersistentManifold const& rManifold = *m_aManifolds[m];
                // Bullet may put the ghost on either side of a manifold; bFirst tells which, so
                // that each point can be stored as seen from the ghost.
                bool const bFirst = rManifold.getBody0() == &m_oGhost;
                for (int p = 0; p < rManifold.getNumContacts(); ++p)
                {
                    btManifoldPoint const& rPoint = rManifold.getContactPoint(p);
                    // A manifold also keeps points that are close but still apart. Negative
                    // distance means overlap: -0.1 is 0.1 m deep and is kept, while 0 is dropped.
                    if (rPoint.getDistance() >= 0.0f)
                        continue;
                    // Bullet's normal points from B to A, so it is negated when the ghost is A;
                    // either way the stored one points from the ghost to the other body. The point
                    // is the one on the ghost, and the penetration runs from it to the other
                    // body's point, so its length is the depth.
                    m_vPoints.push_back({bFirst ? rPoint.getPositionWorldOnA() : rPoint.getPositionWorldOnB(),
                                         bFirst ? -rPoint.m_normalWorldOnB : rPoint.m_normalWorldOnB,
                                         bFirst ? rPoint.getPositionWorldOnB() - rPoint.getPositionWorldOnA()
                                                : rPoint.getPositionWorldOnA() - rPoint.getPositionWorldOnB(),
                                         bFirst ? rManifold.getBody1() : rManifold.getBody0()});
                }
            }
        }
    }
    btBoxShape m_oGhostShape;
    btSphereShape m_oSphere;
    btPairCachingGhostObject m_oGhost;
    std::vector<std::unique_ptr<btRigidBody>> m_vpBodies;
    btManifoldArray m_aManifolds;
    std::vector<xSPoint> m_vPoints;
};

template <class TQuery>
void _RunQueries(benchmark::State& state, TQuery const& query, unsigned const& count)
{
    // The first query is neither timed nor counted, so that arrays can grow to their working size.
    query();
    long const lBefore = g_lBulletAllocations;
    long lQueries = 0;
    {
        // Installed around the whole loop, so swapping the hooks is not part of a query's time.
        xSCountBulletAllocations oCount;
        for (auto _ : state)
        {
            query();
            ++lQueries;
        }
    }
    // count is a reference to the caller's variable, which the query fills in; passed by value it
    // would still be the 0 from before the first query.
    state.counters["points"] = double(count);
    state.counters["allocs/query"] = double(g_lBulletAllocations - lBefore) / double(lQueries ? lQueries : 1);
}

void BM_EngineGhostCollisionPoints(benchmark::State& state)
{
    static xSEngineGhost s_oScene;
    xCTVector<xCGhostCollisionData> vPoints;
    unsigned uCount = 0;
    xCGhostCollisionData const* pStorage = nullptr;
    long lMoves = 0;
    _RunQueries(
        state,
        [&] {
            s_oScene.m_pGhost->GetGhostCollisionPoints(s_oScene.m_oWorld, vPoints);
            uCount = vPoints.GetCount();
            // Growth of vPoints may not show in Bullet's count, so a changed data pointer stands
            // for a reallocation. The first query has no earlier pointer to compare with and adds
            // nothing.
            lMoves += pStorage && pStorage != vPoints.GetData();
            pStorage = vPoints.GetData();
        },
        uCount);
    state.counters["vector moves"] = double(lMoves);
}
BENCHMARK(BM_EngineGhostCollisionPoints)->Unit(benchmark::kMicrosecond);

void BM_EngineGhostIntersect(benchmark::State& state)
{
    static xSEngineGhost s_oScene;
    // Kept outside the query so that its storage can be reused from one query to the next.
    xCTVector<xCGhostIntersectData> vObjects;
    unsigned uCount = 0;
    _RunQueries(
        state,
        [&] {
            s_oScene.m_pGhost->GetGhostIntersect(s_oScene.m_oWorld, vObjects);
            // Here the "points" counter holds the number of intersected objects, not of contact
            // points.
            uCount = vObjects.GetCount();
        },
        uCount);
}
BENCHMARK(BM_EngineGhostIntersect)->Unit(benchmark::kMicrosecond);

void BM_RawBulletGhostCollisionPoints(benchmark::State& state)
{
    static xSRawGhost s_oScene;
    unsigned uCount = 0;
    _RunQueries(
        state,
        [&] {
            s_oScene.Query();
            // Only penetrating contacts are in m_vPoints, so this is the number Query kept and not
            // all that Bullet found.
            uCount = unsigned(s_oScene.m_vPoints.size());
        },
        uCount);
}
BENCHMARK(BM_RawBulletGhostCollisionPoints)->Unit(benchmark::kMicrosecond);
} // namespace
