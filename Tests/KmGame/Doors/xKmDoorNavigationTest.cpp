// A door's navigation marks on a real tiled mesh: shut, the doorway's
// polygons carry both obstructed flags and the swing area stays walkable;
// opened, the doorway is walkable and the swing area obstructed.
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Tests/KmGame/Doors/xKmDoorTestSupport.h"
#include "Tests/Navigation/xDetourPathFixtures.h"

namespace
{
class xCKmDoorNavigationTest : public xCKmDoorTest
{
protected:
    void TearDown() override
    {
        if (m_pFloor)
            m_pScene->GetNavigationContext()->GetWorld().UnregisterNavMesh(m_pFloor->m_oMesh);
        xCKmDoorTest::TearDown();
        m_pFloor.reset();
    }
    int Doorway() const { return xDetourTest::FlagsAt(*m_pFloor->m_oMesh.GetNavMesh(), 17.0f, 9.5f); }
    int Swing() const { return xDetourTest::FlagsAt(*m_pFloor->m_oMesh.GetNavMesh(), 17.0f, 15.5f); }

    std::unique_ptr<xDetourTest::xSWallFloorMesh> m_pFloor;
};
} // namespace

TEST_F(xCKmDoorNavigationTest, TheMarksFollowTheDoorsState)
{
    LoadFlaps();
    // The door stands in the passage between the two floors.
    m_pDoor->SetInitialPos(xCVec3(19.0f, 0.0f, 9.5f));
    m_pDoor->m_oCloseArea.m_b3LocalBounds = xCBox3(xCVec3(-5.5f, -2.0f, -1.5f), xCVec3(5.5f, 2.0f, 1.5f));
    m_pDoor->m_oOpenArea.m_b3LocalBounds = xCBox3(xCVec3(-5.5f, -2.0f, 4.0f), xCVec3(5.5f, 2.0f, 8.0f));
    // Polygons that the bounds touch are marked (the tiles' polygons are larger than a doorway).
    for (xCDetourAreaMarkGoCpt* pMark : {&m_pDoor->m_oCloseArea, &m_pDoor->m_oOpenArea})
    {
        pMark->GrabAreaMark().m_bExtendByRadius = false;
        pMark->m_bInsideOnly = false;
    }
    m_pFloor = std::make_unique<xDetourTest::xSWallFloorMesh>(0x01);
    ASSERT_GT(m_pFloor->m_iInserted, 0);
    StartDoor();
    m_pScene->GetNavigationContext()->GetWorld().RegisterNavMesh(m_pFloor->m_oMesh);
    ASSERT_EQ(Doorway(), 0x01);
    Step(3);
    EXPECT_EQ(Doorway(), 0x06);
    EXPECT_EQ(Swing(), 0x01);
    // A path that leaves out the second obstruction flag (as tapping asks) cannot pass the shut door.
    xCDetourWorld& rWorld = m_pScene->GetNavigationContext()->GetWorld();
    xCDetourRequest* const pRequest = rWorld.CreateRequest();
    ASSERT_TRUE(pRequest->Initialize(m_pFloor->m_oMesh));
    xCDetourRequestProfile oProfile;
    oProfile.GetFilter().setExcludeFlags(0x04);
    xCVec3 const v3South(2.0f, 0.0f, 2.0f), v3North(2.0f, 0.0f, 17.0f);
    pRequest->FindPath(v3South, v3North, oProfile);
    EXPECT_NE(pRequest->GetState(), xSDetourRequestState::PathFound);
    m_pDoor->Sc_SetOpen();
    Step(2);
    EXPECT_EQ(Doorway(), 0x01);
    EXPECT_EQ(Swing(), 0x02);
    EXPECT_TRUE(pRequest->FindPath(v3South, v3North, oProfile));
    EXPECT_EQ(pRequest->GetState(), xSDetourRequestState::PathFound);
    rWorld.DestroyRequest(*pRequest);
    m_pDoor->Sc_SetClosed();
    Step(2);
    EXPECT_EQ(Doorway(), 0x06);
    EXPECT_EQ(Swing(), 0x01);
}
