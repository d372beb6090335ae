// A whole level without drawing: a collision-mesh floor, a dynamic box
// dropped from 5 m and a basic hero moving through the physics character.
#include "Common/Physics/Game/xBasicHeroGo.h"
#include "Common/Physics/Game/xPhysicDynamicBoxGo.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Physics/World/xStaticShapes.h"
#include "Tests/Physics/Game/xHeroSceneTestSupport.h"

#include <set>

TEST_F(xCHeroSceneTest, BoxRestsOnTheFloorWhileTheHeroStandsAndWalks)
{
    xCPhysicStaticShapeListGo* const pFloor = MeshFloor();
    xCPhysicDynamicBoxGo* const pBox = new xCPhysicDynamicBoxGo;
    pBox->m_v3HalfExtent = xCVec3(0.5f);
    pBox->SetInitialPos(xCVec3(0.0f, 5.0f, 0.0f));
    xCBasicHeroGo* const pHero = new xCBasicHeroGo;
    pHero->m_bUsePhysic = true;
    pHero->m_fRunStickThreshold = 1.0f;
    pHero->SetInitialPos(xCVec3(-3.0f, 0.0f, -3.0f));
    LookFrom(xCVec3(-3.0f, 2.0f, -8.0f), xCVec3(-3.0f, 2.0f, 0.0f));
    Start({pFloor, pBox, pHero});
    Step(120);

    EXPECT_NEAR(pBox->GetPos().m_fY, 0.5f, 0.05f);
    ASSERT_NE(pFloor->GetShapeList().GetSharedShapeList(), nullptr);
    EXPECT_EQ(Touching(*pBox->GetPhysicBody()),
              std::set<xIPhysicObject*>{pFloor->GetShapeList().GetSharedShapeList()});

    ASSERT_NE(pHero->m_oCharacter.GetCharacter(), nullptr);
    EXPECT_TRUE(pHero->m_oCharacter.IsOnGround());
    xExpectNear(pHero->GetPos(), xCVec3(-3.0f, 0.0f, -3.0f), 0.05f);

    pHero->m_oStick.m_oStick.m_bPositionSet = true;
    pHero->m_oStick.m_oStick.m_vPosition = xCVec2(0.0f, -1.0f);
    Step(60);
    // The position read lags the world by one step.
    xExpectNear(pHero->GetPos(), xCVec3(-3.0f, 0.0f, -2.0f), 0.05f);
    EXPECT_TRUE(pHero->m_oCharacter.IsOnGround());
}
