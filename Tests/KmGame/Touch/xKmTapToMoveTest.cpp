// A tap turned into a destination over a small physics world (floor, wall,
// doors, save points, other objects), the path asked of a fake search and
// followed to its end, the turns, the off-screen arrow and the hero mark.
#include "Common/Physics/World/xPhysicObject.h"
#include "Common/Physics/World/xStaticShapes.h"
#include "Common/Math/Volumes/xScreenProjection.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Game/Touch/xKmVirtualStickWnd.h"
#include "Tests/KmGame/Touch/xKmTouchTestSupport.h"

#include <cmath>

namespace
{
class xCKmTapToMoveTest : public xCKmTouchTest
{
protected:
    // Every kind of object a tap can hit, side by side before the hero.
    void StartWorld()
    {
        m_pDoor = static_cast<xCTestTouchDoorGo*>(
            Box(new xCTestTouchDoorGo, xCVec3(3.0f, 1.0f, -1.0f), xCVec3(0.5f, 1.0f, 0.05f), c_uTestGroupInteractive,
                "Door"));
        m_pDoor->m_v3FrontPos = xCVec3(3.0f, 0.0f, -0.4f);
        m_pInsideDoor = static_cast<xCTestTouchDoorGo*>(
            Box(new xCTestTouchDoorGo, xCVec3(-3.0f, 1.0f, -1.0f), xCVec3(0.5f, 1.0f, 0.05f),
                c_uTestGroupInteractive, "InsideDoor"));
        m_pInsideDoor->m_bHeroInside = true;
        m_pBlindDoor = static_cast<xCTestTouchDoorGo*>(
            Box(new xCTestTouchDoorGo, xCVec3(15.0f, 1.0f, -1.0f), xCVec3(0.5f, 1.0f, 0.05f),
                c_uTestGroupInteractive, "BlindDoor"));
        m_pBlindDoor->m_bFront = false;
        m_pSave = static_cast<xCTestTouchSaveGo*>(Box(new xCTestTouchSaveGo, xCVec3(6.0f, 0.5f, -1.0f),
                                                      xCVec3(0.5f, 0.5f, 0.5f), c_uTestGroupInteractive, "Save"));
        m_pBareSave = static_cast<xCTestTouchSaveGo*>(Box(new xCTestTouchSaveGo, xCVec3(-6.0f, 0.5f, -1.0f),
                                                          xCVec3(0.5f, 0.5f, 0.5f), c_uTestGroupInteractive,
                                                          "BareSave"));
        m_pBareSave->m_bSettings = false;
        m_pChair = Box(new xCPhysicStaticBoxGo, xCVec3(9.0f, 0.5f, -1.0f), xCVec3(0.5f, 0.5f, 0.5f),
                       c_uTestGroupInteractive, "Chair");
        m_pHigh = Box(new xCPhysicStaticBoxGo, xCVec3(-9.0f, 0.5f, -1.0f), xCVec3(0.5f, 0.5f, 0.5f),
                      xUInt16(32 | c_uTestGroupInteractive), "High");
        m_pOwnerless = Box(new xCPhysicStaticBoxGo, xCVec3(12.0f, 0.5f, -1.0f), xCVec3(0.5f, 0.5f, 0.5f),
                           c_uTestGroupInteractive, "Ownerless");
        m_pWall = Box(new xCPhysicStaticBoxGo, xCVec3(0.0f, 1.0f, -1.0f), xCVec3(1.0f, 1.0f, 0.1f), c_uTestGroupWall,
                      "Wall");
        Start({WalkableFloor(), m_pWall, m_pDoor, m_pInsideDoor, m_pBlindDoor, m_pSave, m_pBareSave, m_pChair, m_pHigh,
               m_pOwnerless});
        ASSERT_NE(m_pOwnerless->GetPhysicBox(), nullptr);
        PhysicOf(m_pOwnerless).m_oOwner = xCTypedPtr();
    }
    static xIPhysicObject& PhysicOf(xCPhysicStaticBoxGo* box) { return *box->GetPhysicBox(); }
    // A ray from the camera's eye through the point, 50 m long.
    bool TapAt(xCVec3 const& point)
    {
        xCVec3 const v3Eye(0.0f, 1.6f, 5.0f);
        xCVec3 const v3Dir = (point - v3Eye).GetNormalized();
        return m_pHero->_RaycastTapRay(v3Eye, v3Eye + v3Dir * 50.0f, v3Eye, xCVec3(0.0f, 0.0f, -1.0f), false);
    }

    xCTestTouchDoorGo* m_pDoor = nullptr;
    xCTestTouchDoorGo* m_pInsideDoor = nullptr;
    xCTestTouchDoorGo* m_pBlindDoor = nullptr;
    xCTestTouchSaveGo* m_pSave = nullptr;
    xCTestTouchSaveGo* m_pBareSave = nullptr;
    xCPhysicStaticBoxGo* m_pChair = nullptr;
    xCPhysicStaticBoxGo* m_pHigh = nullptr;
    xCPhysicStaticBoxGo* m_pOwnerless = nullptr;
    xCPhysicStaticBoxGo* m_pWall = nullptr;
};
} // namespace

TEST_F(xCKmTapToMoveTest, EachKindOfTappedThingGivesItsDestinationAndFacing)
{
    StartWorld();
    xCGameObject* const c_pNone = nullptr;
    struct xSCase
    {
        char const* m_szWhat;
        xCVec3 m_v3Aim;
        bool m_bResult;
        unsigned m_uMode;
        // Checked when the result is true, or when given for a false one.
        xCVec3 m_v3Target;
        bool m_bCheckTarget;
        xCGameObject* m_pTargetGo;
    } const aCases[] = {
        {"floor: walk there", xCVec3(0.0f, 0.0f, 1.5f), true, 0, xCVec3(0.0f, 0.0f, 1.5f), true, c_pNone},
        // The wall's face is at z = -0.9; one step off it along its normal finds the floor.
        {"wall: back onto the floor, face the tap", xCVec3(0.0f, 1.0f, -0.9f), true, 3, xCVec3(0.0f, 0.0f, -0.8f),
         true, m_pWall},
        {"door from elsewhere: its best place", xCVec3(3.0f, 1.0f, -0.95f), true, 2, m_pDoor->m_v3FrontPos, true,
         m_pDoor},
        {"door from inside its extent: a turn only", xCVec3(-3.0f, 1.0f, -0.95f), false, 2,
         m_pInsideDoor->m_v3FrontPos, true, m_pInsideDoor},
        {"door at no side: nothing", xCVec3(15.0f, 1.0f, -0.95f), false, 0, xCVec3::Null, false, m_pBlindDoor},
        {"save point with settings: its seat", xCVec3(6.0f, 0.5f, -0.5f), true, 2, m_pSave->m_v3Sit, true, m_pSave},
        {"save point without settings: nothing", xCVec3(-6.0f, 0.5f, -0.5f), false, 0, xCVec3::Null, false,
         m_pBareSave},
        // The chair's face is at z = -0.5: one step towards the camera is floor.
        {"other owner: before it, facing it", xCVec3(9.0f, 0.5f, -0.5f), true, 2, xCVec3(9.0f, 0.0f, -0.4f), false,
         m_pChair},
        {"group above 32: nothing", xCVec3(-9.0f, 0.5f, -0.5f), false, 0, xCVec3::Null, false, c_pNone},
        {"no owner: nothing", xCVec3(12.0f, 0.5f, -0.5f), false, 0, xCVec3::Null, false, c_pNone},
        {"at the hero's feet: nothing", xCVec3(0.05f, 0.0f, 3.45f), false, 0, xCVec3::Null, false, c_pNone},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        bool const bR = TapAt(c.m_v3Aim);
        EXPECT_EQ(bR, c.m_bResult);
        EXPECT_EQ(m_pHero->m_uPathfindingLookAtMode, c.m_uMode);
        if (c.m_bCheckTarget)
            xExpectNearVec(m_pHero->m_v3PathfindingTargetPos, c.m_v3Target, 0.02f);
        if (c.m_uMode == 2)
        {
            EXPECT_EQ(m_pHero->m_pPathfindingTargetGo, c.m_pTargetGo);
        }
    }
    // The walk back of the chair lands on the floor before its face.
    ASSERT_TRUE(TapAt(xCVec3(9.0f, 0.5f, -0.5f)));
    EXPECT_NEAR(m_pHero->m_v3PathfindingTargetPos.m_fY, 0.0f, 1e-3f);
    EXPECT_GT(m_pHero->m_v3PathfindingTargetPos.m_fZ, -0.5f);
    // Into the sky: the far point is the destination, and there is nothing to walk to.
    EXPECT_FALSE(TapAt(xCVec3(0.0f, 30.0f, -5.0f)));
    xCVec3 const v3Far = xCVec3(0.0f, 1.6f, 5.0f) + (xCVec3(0.0f, 30.0f, -5.0f) - xCVec3(0.0f, 1.6f, 5.0f)).GetNormalized() * 50.0f;
    xExpectNearVec(m_pHero->m_v3PathfindingTargetPos, v3Far, 1e-3f);
    xExpectNearVec(m_pHero->m_v3PathfindingTappedPos, v3Far, 1e-3f);
}

TEST_F(xCKmTapToMoveTest, ATapOnADoorFromInsideItsExtentTurnsTheHeroToTheDoorWithoutWalking)
{
    StartWorld();
    ASSERT_FALSE(TapAt(xCVec3(-3.0f, 1.0f, -0.95f)));
    xCVec3 const v3Start = m_pHero->GetPos();
    Step(90);
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    EXPECT_LT(DistanceXZ(m_pHero->GetPos(), v3Start), 1e-3f);
    // Facing the door's centre, from where he stands.
    float const fToDoor = xKmAngleXZ(xCVec3(-3.0f, 0.0f, -1.0f) - v3Start);
    EXPECT_NEAR(xKmWrapAngle(m_pHero->GetRotAngleXZ() - fToDoor), 0.0f, 0.16f);
    EXPECT_EQ(m_pHero->m_uPathfindingLookAtMode, 0u);
}

TEST_F(xCKmTapToMoveTest, ThePathTakesTheFirstExtentThatSucceedsAndEndsTheWalkWhenNoneDoes)
{
    Start({WalkableFloor()});
    m_pHero->m_v3PathfindingTargetPos = xCVec3(0.0f, 0.0f, 1.5f);
    m_uSucceedAt = 3;
    m_pHero->_PathfindingRequest();
    ASSERT_EQ(m_vExtents.size(), 3u);
    for (unsigned k = 0; k < 3; ++k)
    {
        xExpectNearVec(m_vExtents[k], xCVec3(0.1f * float(k + 1), 1.0f, 0.1f * float(k + 1)), 1e-6f);
        xExpectNearVec(m_vEndExtents[k], m_vExtents[k], 1e-6f);
    }
    // The "Obstructed" polygons are never walked.
    EXPECT_EQ(m_uExcludedFlags, 2u);
    EXPECT_TRUE(m_pHero->m_bPathfindingActive);
    xExpectNearVec(m_pHero->m_v3PathfindingEndPos, xCVec3(0.0f, 0.0f, 1.5f));

    // Sixteen failures while walking: the walk ends, the hero stands.
    m_vExtents.clear();
    m_uSucceedAt = 17;
    m_pHero->_PathfindingRequest();
    EXPECT_EQ(m_vExtents.size(), 16u);
    xExpectNearVec(m_vExtents.back(), xCVec3(1.6f, 1.0f, 1.6f), 1e-5f);
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    xCVec3 const v3Start = m_pHero->GetPos();
    Step(10);
    xExpectNearVec(m_pHero->GetPos(), v3Start);

    // An end within 0.25 m is not followed.
    m_uSucceedAt = 1;
    m_bOwnEnd = true;
    m_v3PathEnd = v3Start + xCVec3(0.2f, 0.0f, 0.0f);
    m_pHero->_PathfindingRequest();
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
}

TEST_F(xCKmTapToMoveTest, TheHeroStopsAtTheArrivalDistanceWhichADoubleTapDoubles)
{
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bRun;
        float m_fStop;
    } const aCases[] = {{"walk", false, 0.25f}, {"double tap", true, 0.5f}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        Start({WalkableFloor()});
        ASSERT_TRUE(m_pHero->_RaycastTapRay(xCVec3(0.0f, 1.6f, 5.0f), xCVec3(0.0f, -1.6f, -1.5f),
                                            xCVec3(0.0f, 1.6f, 5.0f), xCVec3(0.0f, 0.0f, -1.0f), false));
        xCVec3 const v3Target = m_pHero->m_v3PathfindingTargetPos;
        ASSERT_GT(DistanceXZ(v3Target, m_pHero->GetPos()), 1.5f);
        m_pHero->_PathfindingRequest();
        ASSERT_TRUE(m_pHero->m_bPathfindingActive);
        m_pHero->m_bPathfindingRun = c.m_bRun;
        int iFrames = 0;
        while (m_pHero->m_bPathfindingActive && iFrames < 300)
        {
            Step();
            ++iFrames;
        }
        EXPECT_FALSE(m_pHero->m_bPathfindingActive);
        float const fLeft = std::sqrt((v3Target - m_pHero->GetPos()).GetSquareNorm());
        EXPECT_LE(fLeft, c.m_fStop + 0.05f);
        EXPECT_GE(fLeft, c.m_fStop - 0.1f);
    }
}

TEST_F(xCKmTapToMoveTest, ALargeTurnIsMadeInPlaceAndASmallOneSnaps)
{
    Start({WalkableFloor()});
    xCVec3 const v3Hero = m_pHero->GetPos();
    m_bOwnEnd = true;
    struct xSCase
    {
        char const* m_szWhat;
        // The path's end relative to the hero (he faces -Z).
        xCVec3 m_v3End;
        float m_fMove;
        // Whether the facing jumps onto the corner this frame.
        bool m_bSnaps;
    } const aCases[] = {
        {"behind him: in place", xCVec3(0.3f, 0.0f, 3.0f), 0.0f, false},
        {"0.1 rad aside: snaps", xCVec3(3.0f * std::sin(0.1f), 0.0f, -3.0f * std::cos(0.1f)), 1.0f, true},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        m_pHero->Teleport(v3Hero, xKmYawRotation(c_fKmPi));
        m_v3PathEnd = v3Hero + c.m_v3End;
        m_pHero->m_v3PathfindingTargetPos = m_v3PathEnd;
        m_pHero->_PathfindingRequest();
        ASSERT_TRUE(m_pHero->m_bPathfindingActive);
        float const fYaw = m_pHero->GetRotAngleXZ();
        float fMove = -1.0f;
        float fTurn = -1.0f;
        xSTime oFrame;
        oFrame.m_fDelta = c_fHeroTestFrame;
        m_pHero->_PathfindingUpdate(oFrame, fMove, fTurn);
        EXPECT_FLOAT_EQ(fMove, c.m_fMove);
        EXPECT_FLOAT_EQ(fTurn, c.m_bSnaps ? -1.0f : 0.0f);
        float const fCorner = xKmAngleXZ(m_pHero->m_v3PathfindingCorner - v3Hero);
        if (c.m_bSnaps)
            EXPECT_NEAR(xKmWrapAngle(m_pHero->GetRotAngleXZ() - fCorner), 0.0f, 1e-4f);
        else
            EXPECT_NEAR(std::abs(xKmWrapAngle(m_pHero->GetRotAngleXZ() - fYaw)),
                        c_fHeroTestFrame * m_pHero->m_fWalkTurnSpeed, 1e-4f);
        xExpectNearVec(m_pHero->GetPos(), v3Hero);
    }
}

TEST_F(xCKmTapToMoveTest, TheArrowShowsAnEndOutsideTheViewAtTheClampedDirection)
{
    Start({WalkableFloor()});
    xCCamera const& rCamera = m_oGame.GrabCamera();
    xCUInt2 const oSize = m_pHero->_GetTapViewportSize();
    // Far to the right of the view.
    m_pHero->m_v3PathfindingEndPos = xCVec3(60.0f, 0.0f, -5.0f);
    EXPECT_TRUE(m_pHero->_IsPathfindingTargetOutOfScreen(xCVec3::Null, rCamera));
    xCVec2 v2Screen(-1.0f, -1.0f);
    m_pHero->_ComputePathfindingScreenPos(m_pHero->m_v3PathfindingEndPos, rCamera, v2Screen);
    EXPECT_NEAR(v2Screen.m_fX, 0.95f * float(oSize.m_uX), 1.0f);
    EXPECT_GT(v2Screen.m_fY, 0.05f * float(oSize.m_uY) - 1.0f);
    EXPECT_LT(v2Screen.m_fY, 0.95f * float(oSize.m_uY) + 1.0f);
    // Ahead in the view: no arrow, the position is left alone.
    m_pHero->m_v3PathfindingEndPos = xCVec3(0.0f, 0.5f, -5.0f);
    EXPECT_FALSE(m_pHero->_IsPathfindingTargetOutOfScreen(xCVec3::Null, rCamera));
    xCVec2 v2Kept(7.0f, 8.0f);
    m_pHero->_ComputePathfindingScreenPos(m_pHero->m_v3PathfindingEndPos, rCamera, v2Kept);
    EXPECT_FLOAT_EQ(v2Kept.m_fX, 7.0f);
    EXPECT_FLOAT_EQ(v2Kept.m_fY, 8.0f);
    // Behind the camera and on its plane: the screen's edge, never NaN.
    for (xCVec3 const& v3Point : {xCVec3(-2.0f, 0.0f, 9.0f), xCVec3(3.0f, 1.6f, 5.0f)})
    {
        xCVec2 v2Edge(-1.0f, -1.0f);
        m_pHero->_ComputePathfindingScreenPos(v3Point, rCamera, v2Edge);
        EXPECT_TRUE(std::isfinite(v2Edge.m_fX) && std::isfinite(v2Edge.m_fY));
        bool const bOnEdge = std::abs(v2Edge.m_fX - 0.05f * float(oSize.m_uX)) < 1.0f ||
                             std::abs(v2Edge.m_fX - 0.95f * float(oSize.m_uX)) < 1.0f ||
                             std::abs(v2Edge.m_fY - 0.05f * float(oSize.m_uY)) < 1.0f ||
                             std::abs(v2Edge.m_fY - 0.95f * float(oSize.m_uY)) < 1.0f;
        EXPECT_TRUE(bOnEdge) << v2Edge.m_fX << " " << v2Edge.m_fY;
    }
    // While following, the flag tracks the end each frame.
    m_bOwnEnd = true;
    m_v3PathEnd = xCVec3(20.0f, 0.0f, 3.5f);
    m_pHero->m_v3PathfindingTargetPos = m_v3PathEnd;
    m_pHero->_PathfindingRequest();
    Step();
    EXPECT_TRUE(m_pHero->m_bPathfindingTargetOutOfScreen);
}

TEST_F(xCKmTapToMoveTest, TheMarkLiesOnTheFloorFacingTheArrivalAndNotOverADeepHole)
{
    xCStaticMeshGO* const pMark = new xCStaticMeshGO;
    pMark->SetGoName("Mark"_xs);
    m_pHero->m_oHeroMark.SetTargetName("Mark"_xs);
    // The floor covers z from -1 to 10: beyond it the ground is far below.
    Start({WalkableFloor(-1.0f, 10.0f), pMark});
    pMark->SetVisible(false);
    m_bOwnEnd = true;
    m_v3PathEnd = xCVec3(0.0f, 0.0f, 1.0f);
    m_pHero->m_v3PathfindingTargetPos = m_v3PathEnd;
    m_pHero->_PathfindingRequest();
    ASSERT_TRUE(m_pHero->m_bPathfindingActive);
    EXPECT_TRUE(pMark->IsVisible());
    xExpectNearVec(pMark->GetPos(), xCVec3(0.0f, 0.075f, 1.0f));
    // Walking -Z, he arrives facing -Z.
    EXPECT_NEAR(std::abs(xKmWrapAngle(xKmYawOf(pMark->GetRot()) - c_fKmPi)), 0.0f, 1e-3f);
    // Arrival takes the mark away.
    for (int i = 0; i < 200 && m_pHero->m_bPathfindingActive; ++i)
        Step();
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    EXPECT_FALSE(pMark->IsVisible());

    // A tap on the path's very end (mode 3): the mark faces from the hero to it.
    xCVec3 const v3Hero = m_pHero->GetPos();
    m_v3PathEnd = v3Hero + xCVec3(2.0f, 0.0f, -2.0f);
    m_pHero->m_uPathfindingLookAtMode = 3;
    m_pHero->m_v3PathfindingTappedPos = m_v3PathEnd;
    m_pHero->m_v3PathfindingTargetPos = m_v3PathEnd;
    m_pHero->_PathfindingRequest();
    ASSERT_TRUE(m_pHero->m_bPathfindingActive);
    EXPECT_TRUE(pMark->IsVisible());
    EXPECT_NEAR(xKmWrapAngle(xKmYawOf(pMark->GetRot()) - xKmAngleXZ(m_v3PathEnd - v3Hero)), 0.0f, 1e-3f);
    m_pHero->_ResetPathfinding();
    EXPECT_FALSE(pMark->IsVisible());

    m_v3PathEnd = xCVec3(0.0f, 0.0f, -3.0f);
    m_pHero->m_v3PathfindingTargetPos = m_v3PathEnd;
    m_pHero->_PathfindingRequest();
    ASSERT_TRUE(m_pHero->m_bPathfindingActive);
    EXPECT_FALSE(pMark->IsVisible());
}

namespace
{
// The floor point under a pixel of the default viewport, as the hero's tap sees it.
xCVec3 FloorUnderPixel(xCCamera const& camera, xCUInt2 const& size, xCVec2 const& pixel)
{
    xCScreenProjection oProjection;
    EXPECT_TRUE(camera.ComputeScreenProjection(oProjection, size));
    xCVec3 const v3Near = oProjection.ProjectScreenPoint(pixel, 0.0f);
    xCVec3 const v3Far = oProjection.ProjectScreenPoint(pixel, 1.0f);
    float const t = v3Near.m_fY / (v3Near.m_fY - v3Far.m_fY);
    return v3Near + (v3Far - v3Near) * t;
}
} // namespace

TEST_F(xCKmTapToMoveTest, AFingerTapWalksTheHeroThereAndADoubleTapArrivesSooner)
{
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bDouble;
        float m_fStop;
    } const aCases[] = {{"tap", false, 0.25f}, {"double tap", true, 0.5f}};
    int aiFrames[2] = {0, 0};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        m_pHero->m_bInitialAllowRunAnims = true;
        Start({WalkableFloor()});
        // The camera has settled.
        Step(20);
        xCVec2 const v2Pixel(640.0f, 560.0f);
        xCVec3 const v3Floor = FloorUnderPixel(m_oGame.GrabCamera(), m_pHero->_GetTapViewportSize(), v2Pixel);
        ASSERT_GT(DistanceXZ(v3Floor, m_pHero->GetPos()), 1.5f);
        Tap(v2Pixel);
        ASSERT_TRUE(m_pHero->m_bPathfindingActive);
        xExpectNearVec(m_pHero->m_v3PathfindingEndPos, v3Floor, 0.01f);
        if (c.m_bDouble)
        {
            Tap(v2Pixel);
            EXPECT_TRUE(m_pHero->m_bPathfindingRun);
        }
        int iFrames = 2;
        while (m_pHero->m_bPathfindingActive && iFrames < 300)
        {
            Step();
            ++iFrames;
        }
        aiFrames[&c - aCases] = iFrames;
        EXPECT_FALSE(m_pHero->m_bPathfindingActive);
        EXPECT_LE(std::sqrt((v3Floor - m_pHero->GetPos()).GetSquareNorm()), c.m_fStop + 0.05f);
    }
    EXPECT_LT(aiFrames[1], aiFrames[0]);
}

TEST_F(xCKmTapToMoveTest, TapsWaitForTheCameraToSettleAndIgnoreTheHudAndTheStickEdition)
{
    Start({WalkableFloor()});
    xCVec2 const v2Pixel(640.0f, 560.0f);
    // Within 0.5 s of the camera's start nothing walks.
    Tap(v2Pixel);
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    Step(20);
    // An input lock cancels the walk and its mark.
    Tap(v2Pixel);
    ASSERT_TRUE(m_pHero->m_bPathfindingActive);
    m_pHero->SetInputsEnabledByCall(false);
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    Tap(v2Pixel);
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    m_pHero->SetInputsEnabledByCall(true);
    // With the on-screen pad the finger drives the stick, not the walk.
    m_oGame.GrabOptions().m_bOnScreenMovePad = true;
    Tap(v2Pixel);
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    ASSERT_NE(m_pHero->m_pStickWnd, nullptr);
    // The stick pushed to its edge makes him run once running is allowed;
    // short of it he walks.
    m_pHero->m_pStickWnd->m_fStickRatio = 1.0f;
    Step();
    EXPECT_FALSE(m_pHero->m_oAnimInputs.m_bRunning);
    m_pHero->m_bAllowRunAnims = true;
    Step();
    EXPECT_TRUE(m_pHero->m_oAnimInputs.m_bRunning);
    m_pHero->m_pStickWnd->m_fStickRatio = 0.9f;
    Step();
    EXPECT_FALSE(m_pHero->m_oAnimInputs.m_bRunning);
    // Untouched, the stick's idle time runs on (its circle fades), and it is shown.
    m_pHero->m_pStickWnd->m_fStickRatio = 0.0f;
    float const fIdle = m_pHero->m_pStickWnd->m_fIdleTime;
    Step(30);
    EXPECT_NEAR(m_pHero->m_pStickWnd->m_fIdleTime - fIdle, 1.0f, 0.01f);
    EXPECT_TRUE(m_pHero->m_pStickWnd->IsVisible());
}

// The start makes the on-screen stick on the game's desktop and hides it,
// also where the finger walks the hero by taps.
TEST_F(xCKmTapToMoveTest, TheStartMakesTheStickOnTheDesktopHidden)
{
    StartWorld();
    ASSERT_NE(m_pHero->m_pStickWnd, nullptr);
    EXPECT_EQ(m_pHero->m_pStickWnd->GetParent(), m_oGame.GetDesktop()) << "the desktop, when the game has one";
    EXPECT_FALSE(m_pHero->m_pStickWnd->IsVisible());
}

TEST_F(xCKmTapToMoveTest, AnObjectThatLeavesTheSceneDuringTheWalkIsForgottenNotRead)
{
    StartWorld();
    ASSERT_TRUE(TapAt(xCVec3(9.0f, 0.5f, -0.5f)));
    m_pHero->_PathfindingRequest();
    ASSERT_TRUE(m_pHero->m_bPathfindingActive);
    ASSERT_EQ(m_pHero->m_pPathfindingTargetGo, m_pChair);
    m_pScene->RemoveGameObject(*m_pChair);
    m_pLevel->RemoveGameObject(*m_pChair);
    delete m_pChair;
    m_pChair = nullptr;
    for (int i = 0; i < 600 && (m_pHero->m_bPathfindingActive || m_pHero->m_uPathfindingLookAtMode != 0); ++i)
        Step();
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    EXPECT_EQ(m_pHero->m_uPathfindingLookAtMode, 0u);
    EXPECT_EQ(m_pHero->m_pPathfindingTargetGo, nullptr);
}
