// The Bullet scene context in a real game scene: it publishes its world to
// the scene, steps it once per scene update after the scene's own steps,
// clears the scene's world when it leaves, and leaves its scene when it is
// destroyed; then ray casts through the scene's world.
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletSceneContext.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float c_fTolerance = 1e-4f;

xSTime Step(float delta)
{
    xSTime oTime;
    oTime.Increment(delta);
    return oTime;
}

// A scene with the module's context in it, and a falling sphere whose
// world's internal steps are counted.
class xBulletSceneContextTest : public testing::Test
{
protected:
    xBulletSceneContextTest()
        : m_pContext(static_cast<xCBulletSceneContext*>(g_oBulletPhysicModule.CreateSceneContext())),
          m_rWorld(m_pContext->GrabBulletWorld())
    {
        m_oScene.AddSceneContext(*m_pContext);
        m_rWorld.SetGravity(xCVec3(0.0f, -10.0f, 0.0f));
        m_rWorld.GetDynamicsWorld().setInternalTickCallback(&CountTick, this);
        m_rWorld.GetDynamicsWorld().addRigidBody(&m_oBody);
    }
    ~xBulletSceneContextTest() override
    {
        RemoveBody();
        g_oBulletPhysicModule.DestroySceneContext(*m_pContext);
    }

    void RemoveBody()
    {
        if (m_bBodyInWorld)
            m_rWorld.GetDynamicsWorld().removeRigidBody(&m_oBody);
        m_bBodyInWorld = false;
    }

    static void CountTick(btDynamicsWorld* world, btScalar timeStep)
    {
        xBulletSceneContextTest& rTest = *static_cast<xBulletSceneContextTest*>(world->getWorldUserInfo());
        ++rTest.m_uTicks;
        rTest.m_fLastTick = timeStep;
    }

    float BodyY() const { return m_oBody.getWorldTransform().getOrigin().y(); }

    xCGameScene m_oScene;
    xCBulletSceneContext* m_pContext;
    xCBulletWorld& m_rWorld;
    btSphereShape m_oShape{0.5f};
    btRigidBody m_oBody{1.0f, nullptr, &m_oShape, btVector3(1.0f, 1.0f, 1.0f)};
    bool m_bBodyInWorld = true;
    unsigned m_uTicks = 0;
    float m_fLastTick = 0.0f;
};

// Records how many world steps had run when the scene's scheduler ran it.
class xCTickProbe : public xIScheduleStep
{
public:
    explicit xCTickProbe(unsigned const& ticks) : xIScheduleStep("tick probe"_xs), m_pTicks(&ticks) {}
    void StepRun(xSTime const&) override { m_vuSeen.push_back(*m_pTicks); }

    unsigned const* m_pTicks;
    std::vector<unsigned> m_vuSeen;
};
} // namespace

TEST_F(xBulletSceneContextTest, PublishesItsWorldAndStepsItOncePerSceneUpdate)
{
    EXPECT_EQ(m_pContext->GetClassId(), 0x015060FCu);
    EXPECT_EQ(m_pContext->GetScene(), &m_oScene);
    EXPECT_EQ(m_oScene.GetPhysicWorld(), m_pContext->GetWorld());
    EXPECT_EQ(m_pContext->GetWorld(), &m_rWorld);
    EXPECT_EQ(m_rWorld.GetMaxSubSteps(), 0u);

    xCTickProbe oProbe(m_uTicks);
    m_oScene.GrabScheduler().AddStep(oProbe);

    // A delta of 0 runs the scene's update but no world step.
    m_oScene.GameUpdate(Step(0.0f));
    EXPECT_EQ(m_uTicks, 0u);
    EXPECT_EQ(BodyY(), 0.0f);
    EXPECT_EQ(m_oBody.getLinearVelocity().y(), 0.0f);

    // One step of exactly the frame's delta, after the scene's scheduler.
    m_oScene.GameUpdate(Step(0.05f));
    EXPECT_EQ(m_uTicks, 1u);
    EXPECT_NEAR(m_fLastTick, 0.05f, 1e-6f);
    EXPECT_NEAR(m_oBody.getLinearVelocity().y(), -0.5f, c_fTolerance);
    float const fAfterFirst = BodyY();
    EXPECT_LT(fAfterFirst, 0.0f);

    m_oScene.GameUpdate(Step(0.02f));
    EXPECT_EQ(m_uTicks, 2u);
    EXPECT_NEAR(m_fLastTick, 0.02f, 1e-6f);
    EXPECT_NEAR(m_oBody.getLinearVelocity().y(), -0.7f, c_fTolerance);
    EXPECT_LT(BodyY(), fAfterFirst);

    // The scene's objects see the state of the previous frame's step.
    EXPECT_EQ(oProbe.m_vuSeen, (std::vector<unsigned>{0u, 0u, 1u}));

    m_oScene.GrabScheduler().RemoveStep(oProbe);
}

TEST_F(xBulletSceneContextTest, LeavingTheSceneClearsItsWorld)
{
    m_oScene.RemoveSceneContext(*m_pContext);
    EXPECT_EQ(m_oScene.GetPhysicWorld(), nullptr);
    EXPECT_EQ(m_pContext->GetScene(), nullptr);
    EXPECT_EQ(m_oScene.GetSceneContexts().GetFirst(), nullptr);

    // Out of the scene, the world is no longer stepped.
    m_oScene.GameUpdate(Step(0.05f));
    EXPECT_EQ(m_uTicks, 0u);

    // Back in, it is published again.
    m_oScene.AddSceneContext(*m_pContext);
    EXPECT_EQ(m_oScene.GetPhysicWorld(), &m_rWorld);
}

TEST_F(xBulletSceneContextTest, DestroyingTheContextTakesItOutOfItsScene)
{
    struct xSCase
    {
        char const* m_szName;
        bool m_bThroughModule;
    };
    xSCase const aCases[] = {{"through the module", true}, {"plain delete", false}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        xCGameScene oScene;
        xIPhysicSceneContext* const pContext = g_oBulletPhysicModule.CreateSceneContext();
        oScene.AddSceneContext(*pContext);
        ASSERT_EQ(oScene.GetPhysicWorld(), pContext->GetWorld());
        if (rCase.m_bThroughModule)
            g_oBulletPhysicModule.DestroySceneContext(*pContext);
        else
            delete pContext;
        EXPECT_EQ(oScene.GetSceneContexts().GetFirst(), nullptr);
        EXPECT_EQ(oScene.GetPhysicWorld(), nullptr);
        // The scene runs on without it.
        oScene.GameUpdate(Step(0.05f));
    }
}

TEST_F(xBulletSceneContextTest, AContextOutlivingItsSceneIsDestroyedAlone)
{
    xIPhysicSceneContext* pContext = g_oBulletPhysicModule.CreateSceneContext();
    {
        xCGameScene oScene;
        oScene.AddSceneContext(*pContext);
    }
    EXPECT_EQ(pContext->GetScene(), nullptr);
    g_oBulletPhysicModule.DestroySceneContext(*pContext);
}

TEST_F(xBulletSceneContextTest, RayDownOntoAFloorInTheScenesWorld)
{
    // The sphere has no engine object: only the floor may be hit.
    RemoveBody();
    xIPhysicWorld& rWorld = *m_oScene.GetPhysicWorld();
    xIStaticBox* const pFloor = rWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(5.0f, 0.5f, 5.0f), false);
    ASSERT_NE(pFloor, nullptr);
    pFloor->SetPosition(xCVec3(0.0f, -0.5f, 0.0f));
    m_oScene.GameUpdate(Step(1.0f / 60.0f));

    xCVec3 const v3From(0.0f, 10.0f, 0.0f), v3To(0.0f, -10.0f, 0.0f);
    xCVec3 v3Point, v3Normal;
    xIPhysicObject* pHit = nullptr;
    ASSERT_TRUE(rWorld.RayCast(xCPhysicFilter::All, v3From, v3To, &v3Point, &v3Normal, &pHit));
    EXPECT_EQ(pHit, pFloor);
    EXPECT_NEAR(v3Point.m_fY, 0.0f, 1e-3f);
    EXPECT_NEAR(v3Normal.m_fY, 1.0f, 1e-3f);

    xIPhysicObject* const apIgnored[] = {pFloor};
    xCTBuffer<xIPhysicObject* const> const oIgnore(apIgnored, 1);
    EXPECT_FALSE(rWorld.RayCast(xCPhysicFilter::All, v3From, v3To, oIgnore, &v3Point, &v3Normal, &pHit));
    EXPECT_EQ(pHit, pFloor);
    rWorld.DestroyStaticBox(*pFloor);
}
