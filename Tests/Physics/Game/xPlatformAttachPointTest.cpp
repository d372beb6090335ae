// Platforms carrying what stands on them: registration in the platforming
// context, attaching by contact (standing, not touching a side), one
// platform at a time, moving in order of attachment, leaving; and the
// static-shape component passing its velocity on as it moves, none without
// a step time; the scene's context found by its kind.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Game/xPhysicStaticShapeListGo.h"
#include "Common/Physics/Game/xPlatformAttachPoint.h"
#include "Common/Physics/World/xStaticShapes.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class xCTestAttachable : public xIPlatformAttachable
{
public:
    xCTestAttachable(std::vector<std::string>& log, char const* name) : m_pLog(&log), m_sName(name) {}
    void MoveWithPlatform(xCVec3 velocity) override
    {
        m_vVelocities.push_back(velocity);
        m_pLog->push_back(m_sName);
    }

    std::vector<std::string>* m_pLog;
    std::string m_sName;
    std::vector<xCVec3> m_vVelocities;
};

// A platform box of half extents (5, 0.5, 5) at the origin, and attachables
// whose unit boxes stand on it or touch it.
class xPlatformAttachPointTest : public xCPhysicsGameTest
{
protected:
    void SetUp() override
    {
        xCPhysicsGameTest::SetUp();
        m_pPlatform = World().CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(5.0f, 0.5f, 5.0f), false);
        m_oPoint.m_pPhysicObject = m_pPlatform;
        m_oPoint.m_pPlatformingContext = &m_oContext;
    }
    void TearDown() override
    {
        for (xIStaticBox* const pBox : m_vpBoxes)
            World().DestroyStaticBox(*pBox);
        World().DestroyStaticBox(*m_pPlatform);
        xCPhysicsGameTest::TearDown();
    }

    // Its box sinks 0.05 into what it stands on or leans against.
    xCTestAttachable& Attachable(char const* name, xCVec3 const& centre)
    {
        m_vAttachables.emplace_back(std::make_unique<xCTestAttachable>(m_vLog, name));
        xIStaticBox* const pBox = World().CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(0.5f), false);
        pBox->SetPosition(centre);
        m_vpBoxes.push_back(pBox);
        m_vAttachables.back()->m_pPhysicObject = pBox;
        m_oContext.RegisterAttachable(*m_vAttachables.back());
        return *m_vAttachables.back();
    }
    static xCVec3 OnTop(float x) { return xCVec3(x, 0.95f, 0.0f); }

    xIStaticBox* m_pPlatform = nullptr;
    xCPlatformingSceneContext m_oContext;
    xCPlatformAttachPoint m_oPoint;
    std::vector<std::string> m_vLog;
    std::vector<std::unique_ptr<xCTestAttachable>> m_vAttachables;
    std::vector<xIStaticBox*> m_vpBoxes;
};
} // namespace

TEST_F(xPlatformAttachPointTest, RegistrationKeepsOneEntryAndTheOrder)
{
    xCTestAttachable& rA = Attachable("a", OnTop(-2.0f));
    xCTestAttachable& rB = Attachable("b", OnTop(0.0f));
    xCTestAttachable& rC = Attachable("c", OnTop(2.0f));
    m_oContext.RegisterAttachable(rA);
    EXPECT_EQ(m_oContext.m_vpAttachables.GetCount(), 3u);
    m_oContext.UnregisterAttachable(rA);
    m_oContext.UnregisterAttachable(rA);
    ASSERT_EQ(m_oContext.m_vpAttachables.GetCount(), 2u);
    EXPECT_EQ(m_oContext.m_vpAttachables[0], &rB);
    EXPECT_EQ(m_oContext.m_vpAttachables[1], &rC);
    EXPECT_EQ(m_oContext.GetClassId(), 0x0DF6C906u);
}

TEST_F(xPlatformAttachPointTest, OnlyWhatStandsOnThePlatformIsCarriedAndMovedInOrder)
{
    xCTestAttachable& rFirst = Attachable("first", OnTop(-2.0f));
    xCTestAttachable& rWall = Attachable("wall", xCVec3(5.45f, 0.0f, 0.0f)); // against its side
    xCTestAttachable& rSecond = Attachable("second", OnTop(0.0f));
    xCTestAttachable& rThird = Attachable("third", OnTop(2.0f));
    xCTestAttachable& rAway = Attachable("away", xCVec3(0.0f, 5.0f, 0.0f));
    rAway.m_pPhysicObject = nullptr; // no physics object: never attaches
    m_oPoint.CheckAttach();
    EXPECT_EQ(rFirst.m_pAttachPoint, &m_oPoint);
    EXPECT_EQ(rWall.m_pAttachPoint, nullptr);
    EXPECT_EQ(rAway.m_pAttachPoint, nullptr);
    ASSERT_EQ(m_oPoint.m_vpAttached.GetCount(), 3u);
    EXPECT_EQ(pSurfaceCollider, nullptr);

    m_oPoint.Move(xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(rSecond.m_vVelocities, std::vector<xCVec3>{xCVec3(1.0f, 0.0f, 0.0f)});

    // Leaving keeps the others' order; a free attachable's Detach does nothing.
    rSecond.Detach();
    rSecond.Detach();
    EXPECT_EQ(rSecond.m_pAttachPoint, nullptr);
    ASSERT_EQ(m_oPoint.m_vpAttached.GetCount(), 2u);
    EXPECT_EQ(m_oPoint.m_vpAttached[0], &rFirst);
    EXPECT_EQ(m_oPoint.m_vpAttached[1], &rThird);

    // Still standing: still carried. Lifted off: it leaves.
    rThird.CheckPlatformDetach();
    EXPECT_EQ(rThird.m_pAttachPoint, &m_oPoint);
    m_vpBoxes[3]->SetPosition(xCVec3(2.0f, 3.0f, 0.0f));
    rThird.CheckPlatformDetach();
    EXPECT_EQ(rThird.m_pAttachPoint, nullptr);
    EXPECT_EQ(m_oPoint.m_vpAttached.GetCount(), 1u);
}

TEST_F(xPlatformAttachPointTest, AnAttachableRidesOnePlatformAtATime)
{
    xCTestAttachable& rRider = Attachable("rider", OnTop(4.9f));
    // A second platform under the same rider.
    xIStaticBox* const pOther = World().CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(5.0f, 0.5f, 5.0f), false);
    pOther->SetPosition(xCVec3(10.0f, 0.0f, 0.0f));
    m_vpBoxes.push_back(pOther);
    xCPlatformAttachPoint oOther;
    oOther.m_pPhysicObject = pOther;
    oOther.m_pPlatformingContext = &m_oContext;
    m_oPoint.CheckAttach();
    oOther.CheckAttach();
    EXPECT_EQ(rRider.m_pAttachPoint, &m_oPoint);
    EXPECT_TRUE(oOther.m_vpAttached.IsEmpty());
    // Once it has left the first, the second may take it.
    m_vpBoxes[0]->SetPosition(OnTop(9.0f));
    rRider.CheckPlatformDetach();
    oOther.CheckAttach();
    EXPECT_EQ(rRider.m_pAttachPoint, &oOther);
}

TEST_F(xPlatformAttachPointTest, AFollowingComponentPassesItsVelocityOnOnlyWithAStepTime)
{
    m_oScene.AddSceneContext(m_oContext);
    xCPhysicStaticShapeListGo* const pFloor = new xCPhysicStaticShapeListGo;
    pFloor->GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
    AddLevel({pFloor});
    // The floor's top is at y = 0: a rider standing on it, none on the plain platform.
    World().DestroyStaticBox(*m_pPlatform);
    m_pPlatform = World().CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(0.5f), false);
    m_pPlatform->SetPosition(xCVec3(0.0f, 100.0f, 0.0f));
    xCTestAttachable& rRider = Attachable("rider", xCVec3(0.0f, 0.45f, 0.0f));
    xCGoCptStaticShapeList& rShapes = pFloor->GrabShapeList();
    rShapes.SetContactFollowMovement(true);
    EXPECT_EQ(rShapes.GrabAttachPoint().m_pPlatformingContext, &m_oContext);
    EXPECT_EQ(rShapes.GrabAttachPoint().m_pPhysicObject, rShapes.GetSharedShapeList());

    // No step has run: attached, but no velocity.
    pFloor->SetInitialPos(xCVec3(0.1f, 0.0f, 0.0f));
    EXPECT_EQ(rRider.m_pAttachPoint, &rShapes.GrabAttachPoint());
    EXPECT_TRUE(rRider.m_vVelocities.empty());

    m_oScene.GameStart();
    xSTime oTime;
    oTime.Increment(0.5f);
    m_oScene.GameUpdate(oTime);
    pFloor->SetInitialPos(xCVec3(1.1f, 0.0f, 0.0f));
    ASSERT_EQ(rRider.m_vVelocities.size(), 1u);
    EXPECT_NEAR(rRider.m_vVelocities[0].m_fX, 2.0f, 1e-4f);
    EXPECT_NEAR(rRider.m_vVelocities[0].m_fY, 0.0f, 1e-4f);
    m_oScene.GameStop();
    m_oScene.RemoveSceneContext(m_oContext);
}

namespace
{
// A context of a class of its own, made from the platforming one.
class xCDerivedPlatformingContext : public xCPlatformingSceneContext
{
};
} // namespace

TEST_F(xPlatformAttachPointTest, TheScenesPlatformingContextIsFoundByItsKind)
{
    // The scene holds the physics context only.
    EXPECT_EQ(xCPlatformingSceneContext::Find(m_oScene), nullptr);
    // A context added later comes first in the scene's list.
    xCDerivedPlatformingContext oDerived;
    m_oScene.AddSceneContext(m_oContext);
    m_oScene.AddSceneContext(oDerived);
    EXPECT_EQ(xCPlatformingSceneContext::Find(m_oScene), &oDerived) << "the first one of that kind";
    m_oScene.RemoveSceneContext(oDerived);
    EXPECT_EQ(xCPlatformingSceneContext::Find(m_oScene), &m_oContext);
    m_oScene.RemoveSceneContext(m_oContext);
}
