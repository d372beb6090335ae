// Spawn points, clickable zones (door states, cameras, script and saves,
// old data, the stick edition) and ground zones (priorities, order,
// deactivation, short names, damaged kinds).
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Game/Touch/xKmClickableZoneGo.h"
#include "Game/Touch/xKmGroundZoneGo.h"
#include "Game/Touch/xKmSpawnPointGo.h"
#include "Tests/KmGame/Touch/xKmTouchTestSupport.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <cmath>

namespace
{
// The builders return zones that are set up but not started, so a test can still change fields and
// link names before it hands the objects to Start, which resolves those names and starts the game.
// Nothing here deletes the objects made with new.
class xCKmTouchZonesTest : public xCKmTouchTest
{
protected:
    // SetBox takes half sizes, so this zone is a 1 m cube around the centre: with the centre at y
    // = 0.5 it stands on the floor and reaches y = 1.
    static xCKmClickableZoneGo* Zone(char const* name, xCVec3 const& centre)
    {
        xCKmClickableZoneGo* const pZone = new xCKmClickableZoneGo;
        pZone->SetGoName(xCTStr<char>(name));
        pZone->SetInitialPos(centre);
        pZone->GrabExtent().SetBox(xCVec3(0.5f, 0.5f, 0.5f));
        return pZone;
    }
    // The half sizes reach equally to both sides of the centre: a centre z of 3 with a half size
    // of 2 covers z from 1 to 5.
    static xCKmGroundZoneGo* Ground(char const* name, xCVec3 const& centre, xCVec3 const& half, int priority,
                                    xSKmGround::EType ground)
    {
        xCKmGroundZoneGo* const pZone = new xCKmGroundZoneGo;
        pZone->SetGoName(xCTStr<char>(name));
        pZone->SetInitialPos(centre);
        pZone->GrabExtent().SetBox(half);
        pZone->m_iPriority = priority;
        pZone->m_eGround = ground;
        return pZone;
    }
    // Whether a segment through the zone's centre catches it.
    static bool Catches(xCKmClickableZoneGo const& zone)
    {
        // Required as an output by the call, but not looked at: only the returned bool counts
        // here.
        float fFraction = 2.0f;
        xCVec3 const v3Centre = zone.GetInitialPos();
        // The segment runs 10 m along z straight through the middle of the cube. The geometry
        // therefore fits in every test, and a refusal can only come from the zone's state: its
        // door, its cameras or its active flag.
        return zone.IntersectsSegment(v3Centre + xCVec3(0.0f, 0.0f, 5.0f), v3Centre - xCVec3(0.0f, 0.0f, 5.0f),
                                      &fFraction);
    }
    unsigned GroundKind() const
    {
        // The scene has no current zone when none holds the hero, so a null pointer is mapped to
        // None and the tests can compare plain kinds.
        xIKmSceneGroundZone const* const pZone = m_pScene->GetCurrentGroundZone();
        return pZone ? pZone->GetGroundKind() : unsigned(xSKmGround::None);
    }
};
} // namespace

TEST_F(xCKmTouchZonesTest, ASpawnPointTurnedAboutXAndYTurnsTheHeroByItsYawAlone)
{
    xCKmSpawnPointGo* const pSpawn = new xCKmSpawnPointGo;
    pSpawn->m_bSpawnActive = false;
    pSpawn->SetInitialPos(xCVec3(2.0f, 0.5f, -1.0f));
    // Yawed by 1 rad and pitched down by 0.5 rad.
    xCVec3 const v3At(std::sin(1.0f) * std::cos(0.5f), -std::sin(0.5f), std::cos(1.0f) * std::cos(0.5f));
    // The direction has unit length, and its x and z parts share the factor cos(0.5). That factor
    // cancels in the angle between them, so the yaw stays exactly 1 rad whatever the pitch.
    pSpawn->SetInitialRot(xCQuaternion::FromAtAndUp(v3At, xCVec3(0.0f, 1.0f, 0.0f)));
    Start({WalkableFloor(), pSpawn});
    EXPECT_FALSE(pSpawn->IsGameUpdatable());
    // The point is set inactive, yet the script call still moves the hero to it.
    pSpawn->Sc_TeleportHero();
    xExpectNearVec(m_pHero->GetPos(), xCVec3(2.0f, 0.5f, -1.0f));
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), 1.0f, 1e-4f);
    // The hero stays upright.
    xCVec3 const v3Up = m_pHero->GetRot().ComputeUp();
    // Had the pitch of 0.5 rad been carried over, the y part of the up vector would be cos(0.5),
    // about 0.878, far outside the tolerance.
    EXPECT_NEAR(v3Up.m_fY, 1.0f, 1e-5f);
}

// The editor's drawing: a half-metre circle on the ground at the point, an
// arrow of head 0.3 half a metre along the facing, the class name 1 m above.
TEST_F(xCKmTouchZonesTest, ASpawnPointDrawsItsCircleFacingAndName)
{
    // A point on the stack, without scene or start, is enough: the drawing needs just its initial
    // position and rotation.
    xCKmSpawnPointGo oSpawn;
    oSpawn.SetInitialPos(xCVec3(1.0f, 0.0f, 2.0f));
    oSpawn.SetInitialRot(xKmYawRotation(0.5f));
    xRenderTest::xCRecordingImRenderer oRenderer;
    oSpawn.DebugDraw(oRenderer, xCDebugDrawInfo());
    // Returns the first recorded call of that name, or a default record when there is none. Each
    // lookup is followed by an assertion on the name, which stops the test before the values of a
    // missing call are indexed.
    auto const Find = [&](char const* name) {
        for (auto const& rCall : oRenderer.m_aCalls)
            if (rCall.m_sName == name)
                return rCall;
        return xRenderTest::xSDrawCall();
    };
    xRenderTest::xSDrawCall const oCircle = Find("DrawCircleXZ");
    ASSERT_EQ(oCircle.m_sName, "DrawCircleXZ");
    EXPECT_EQ(oCircle.GetPoint(0), xCVec3(1.0f, 0.0f, 2.0f));
    // The centre fills values 0 to 2, so the radius is value 3. The arrow below has two points
    // first, which puts its head size at value 6.
    EXPECT_EQ(oCircle.m_afValues[3], 0.5f);
    xRenderTest::xSDrawCall const oArrow = Find("DrawArrow");
    ASSERT_EQ(oArrow.m_sName, "DrawArrow");
    xCVec3 const v3Tip = xCVec3(1.0f, 0.0f, 2.0f) + xKmYawRotation(0.5f).ComputeAt() * 0.5f;
    EXPECT_NEAR((oArrow.GetPoint(1) - v3Tip).GetNorm(), 0.0f, 1e-5f);
    EXPECT_EQ(oArrow.m_afValues[6], 0.3f);
    xRenderTest::xSDrawCall const oName = Find("DrawFacing3dText");
    ASSERT_EQ(oName.m_sName, "DrawFacing3dText");
    EXPECT_EQ(oName.m_sText, "xCKmSpawnPointGo");
    EXPECT_EQ(oName.GetPoint(0), xCVec3(1.0f, 1.0f, 2.0f));
}

// The three zones share one door and differ in the status they ask for. They also lie on one line
// along z, but Catches asks a single zone, so they don't hide each other.
TEST_F(xCKmTouchZonesTest, ARequiredDoorStatusFollowsTheDoorsStates)
{
    xCTestTouchDoorGo* const pDoor = static_cast<xCTestTouchDoorGo*>(
        Box(new xCTestTouchDoorGo, xCVec3(5.0f, 1.0f, 0.0f), xCVec3(0.5f, 1.0f, 0.05f), c_uTestGroupInteractive,
            "ZoneDoor"));
    xCKmClickableZoneGo* const pClosed = Zone("WantsClosed", xCVec3(0.0f, 1.0f, 0.0f));
    xCKmClickableZoneGo* const pOpen = Zone("WantsOpen", xCVec3(0.0f, 1.0f, 2.0f));
    xCKmClickableZoneGo* const pAny = Zone("WantsNothing", xCVec3(0.0f, 1.0f, -2.0f));
    for (xCKmClickableZoneGo* pZone : {pClosed, pOpen, pAny})
    {
        // The link is made by name and resolved during Start; the assertion on GetDoor below
        // proves that it worked before any state is tried.
        pZone->m_pDoor.SetTargetName("ZoneDoor"_xs);
        // Switched on for the third zone too, so that what frees it from the door is its
        // c_iNoRequiredStatus value and not a cleared flag.
        pZone->m_bDoorStatusRequired = true;
    }
    pClosed->m_iRequiredDoorStatus = xSDoorStatus::Closed;
    pOpen->m_iRequiredDoorStatus = xSDoorStatus::Opened;
    pAny->m_iRequiredDoorStatus = xCKmClickableZoneGo::c_iNoRequiredStatus;
    Start({WalkableFloor(), pDoor, pClosed, pOpen, pAny});
    ASSERT_EQ(pClosed->GetDoor(), pDoor);
    struct xSCase
    {
        xSKmDoorState::EType m_eState;
        // A moving door counts as the status it is heading for: HeroOpening and SelfOpening
        // already satisfy the zone that wants it open, HeroClosing and SelfClosing the one that
        // wants it closed. The two failing states satisfy neither.
        bool m_bClosedCatches, m_bOpenCatches;
    } const aCases[] = {
        {xSKmDoorState::Closed, true, false},      {xSKmDoorState::HeroOpening, false, true},
        {xSKmDoorState::Open, false, true},        {xSKmDoorState::HeroClosing, true, false},
        {xSKmDoorState::SelfClosing, true, false}, {xSKmDoorState::SelfOpening, false, true},
        {xSKmDoorState::HeroFailing, false, false}, {xSKmDoorState::SelfFailing, false, false},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(int(c.m_eState));
        // Written straight into the door, without a game step, so each row depends on the state
        // alone and not on the row before it.
        pDoor->m_eState = c.m_eState;
        EXPECT_EQ(Catches(*pClosed), c.m_bClosedCatches);
        EXPECT_EQ(Catches(*pOpen), c.m_bOpenCatches);
        EXPECT_TRUE(Catches(*pAny));
    }
    // A door that does not resolve sets no requirement.
    pClosed->m_pDoor.Unresolve();
    // Open is the state this zone refused in the table, so catching now can only come from the
    // lost link.
    pDoor->m_eState = xSKmDoorState::Open;
    EXPECT_TRUE(Catches(*pClosed));
}

TEST_F(xCKmTouchZonesTest, WithTwoCamerasTheZoneAnswersWhileEitherIsStageActive)
{
    xCCameraGameObject* const pFirst = new xCCameraGameObject;
    pFirst->SetGoName("FirstCamera"_xs);
    xCCameraGameObject* const pSecond = new xCCameraGameObject;
    pSecond->SetGoName("SecondCamera"_xs);
    xCKmClickableZoneGo* const pZone = Zone("Zone", xCVec3(0.0f, 1.0f, 0.0f));
    pZone->m_bCameraRequired = true;
    // One entry per camera, each owned by the zone and linked by name. They have to be in the
    // zone's list before Start resolves the names.
    for (char const* szName : {"FirstCamera", "SecondCamera"})
    {
        xCKmClickableZoneCamera* const pEntry = new xCKmClickableZoneCamera;
        pEntry->SetActualOwner(pZone);
        pEntry->m_pCamera.SetTargetName(xCTStr<char>(szName));
        pZone->m_vpCameras.AddCopy(pEntry);
    }
    Start({WalkableFloor(), pFirst, pSecond, pZone});
    struct xSCase
    {
        // The last column is the "or" of the first two: a single active camera suffices, and the
        // zone refuses only when both are inactive.
        bool m_bFirst, m_bSecond, m_bCatches;
    } const aCases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (xSCase const& c : aCases)
    {
        // Both flags are written in each row, because a camera keeps its value from the previous
        // one.
        pFirst->SetCameraStageActive(c.m_bFirst);
        pSecond->SetCameraStageActive(c.m_bSecond);
        EXPECT_EQ(Catches(*pZone), c.m_bCatches) << c.m_bFirst << c.m_bSecond;
    }
}

TEST_F(xCKmTouchZonesTest, AZoneSwitchedOffByScriptStaysOffThroughASave)
{
    xCKmClickableZoneGo* const pZone = Zone("Zone", xCVec3(0.0f, 1.0f, 0.0f));
    Start({WalkableFloor(), pZone});
    ASSERT_TRUE(pZone->IsInSceneList());
    EXPECT_TRUE(Catches(*pZone));
    // Two toggles lead from active to inactive and back, so the zone must catch again; a toggle
    // that only switched off would fail here.
    pZone->Sc_ToggleActive();
    pZone->Sc_ToggleActive();
    EXPECT_TRUE(Catches(*pZone));
    pZone->Sc_SetInactive();
    EXPECT_FALSE(Catches(*pZone));
    // The state passes through the serializer instead of being handed over directly, so the stored
    // form is tested along with saving and loading.
    xCKmClickableZoneGoState oState;
    pZone->SaveGoState(oState);
    xCTestRecordSerializer oData(true);
    ASSERT_TRUE(oState.Serialize(oData));
    oData.StartLoading();
    xCKmClickableZoneGoState oRead;
    // Preset to the opposite of what was saved: if the load left the flag untouched, the zone
    // would still be active at the end.
    oRead.m_bIsActive = true;
    ASSERT_TRUE(xTestLoadAsMinor(oData, oRead, xCKmClickableZoneGoState::c_u32MetaClassId, 1));
    ASSERT_TRUE(oRead.Serialize(oData));
    // A new start switches it on again; the save switches it off.
    pZone->GameStop();
    // The restart comes before LoadGoState because starting activates the zone. In the other order
    // the saved "off" would be overwritten.
    pZone->GameStart();
    EXPECT_TRUE(pZone->IsActiveFlag());
    pZone->LoadGoState(oRead);
    EXPECT_FALSE(Catches(*pZone));
}

// Three loads: old data written by hand, the current form written by the zone itself, and the
// current form with its last read failing.
TEST_F(xCKmTouchZonesTest, OldZonesHaveNoDoorRequirementAndEachStoredPartIsReadByItsMinor)
{
    xCKmClickableZoneGo oSource;
    oSource.m_v3Destination = xCVec3(1.0f, 2.0f, 3.0f);
    oSource.m_v3Facing = xCVec3(4.0f, 5.0f, 6.0f);
    oSource.m_bWalkToPoint = true;
    oSource.m_bCameraRequired = true;
    // 1.3 data: the extent, the destination, the facing, the walk flag, the cameras.
    xCTestRecordSerializer oOld(true);
    // The parts are written one by one, since the zone's own Serialize would also store the newer
    // ones. The order must match the order in which the loader reads them.
    ASSERT_TRUE(oSource.xCExtentGo::Serialize(oOld));
    ASSERT_TRUE(oSource.m_v3Destination.Serialize(oOld, ""));
    ASSERT_TRUE(oSource.m_v3Facing.Serialize(oOld, ""));
    ASSERT_TRUE(oOld.Serialize(oSource.m_bWalkToPoint, ""));
    ASSERT_TRUE(oOld.Serialize(oSource.m_bCameraRequired, ""));
    // Stands for the number of cameras; with zero, no entries follow it.
    unsigned uNoCamera = 0;
    ASSERT_TRUE(oOld.Serialize(uNoCamera, ""));
    oOld.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oOld, xCKmClickableZoneGo::c_u32MetaClassId, 3);
    xCKmClickableZoneGo oRead;
    ASSERT_TRUE(oRead.Serialize(oOld));
    // Reaching the end shows that the loader asked for nothing newer than minor 3 and left no
    // stored part unread.
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_EQ(oRead.m_iRequiredDoorStatus, 2);
    xExpectNearVec(oRead.m_v3Facing, oSource.m_v3Facing);
    EXPECT_TRUE(oRead.m_bWalkToPoint);

    // The current form round trips.
    oSource.m_fStopDistance = 0.7f;
    oSource.m_bFaceTouchedObject = true;
    oSource.m_bDoorPathfinding = true;
    // Differs from the 2 that old data yields, so the copy can't pass by keeping its default.
    oSource.m_iRequiredDoorStatus = 1;
    xCTestRecordSerializer oData(true);
    ASSERT_TRUE(oSource.Serialize(oData));
    // Taken while the record holds just what was written; it gives the index of the last operation
    // for the failing load below.
    unsigned const uOperations = unsigned(oData.GetValues().size());
    oData.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oData, xCKmClickableZoneGo::c_u32MetaClassId, 11);
    xCKmClickableZoneGo oCopy;
    ASSERT_TRUE(oCopy.Serialize(oData));
    EXPECT_TRUE(oData.IsAtEnd());
    EXPECT_FLOAT_EQ(oCopy.m_fStopDistance, 0.7f);
    EXPECT_TRUE(oCopy.m_bFaceTouchedObject && oCopy.m_bDoorPathfinding);
    EXPECT_EQ(oCopy.m_iRequiredDoorStatus, 1);
    // A part that fails ends the load with failure: the last one, the action zone.
    oData.StartLoading();
    // Operations count from zero, so the last one is the count minus one. All earlier parts load
    // normally, which shows that even the final result is passed on to the caller.
    oData.FailAt(uOperations - 1);
    xCKmClickableZoneGo oBroken;
    EXPECT_FALSE(oBroken.Serialize(oData));
}

TEST_F(xCKmTouchZonesTest, InTheStickEditionNoZoneJoinsTheScene)
{
    // Set before Start, because that is when a zone would join the scene's list.
    m_oGame.GrabOptions().m_bOnScreenMovePad = true;
    xCKmClickableZoneGo* const pZone = Zone("Zone", xCVec3(0.0f, 1.0f, 0.0f));
    Start({WalkableFloor(), pZone});
    EXPECT_FALSE(pZone->IsInSceneList());
    EXPECT_EQ(m_pScene->GetClickableZones().GetFirst(), nullptr);
}

TEST_F(xCKmTouchZonesTest, ATapThroughAZoneWalksToItsDestinationAndFacesItsPoint)
{
    xCKmClickableZoneGo* const pZone = Zone("Zone", xCVec3(0.0f, 0.5f, 0.0f));
    pZone->m_bWalkToPoint = true;
    // The destination and the facing point both differ from the zone's centre, so mixing up any
    // two of the three would show.
    pZone->m_v3Destination = xCVec3(1.0f, 0.0f, 0.5f);
    pZone->m_v3Facing = xCVec3(1.0f, 1.0f, -2.0f);
    xCKmClickableZoneGo* const pStop = Zone("Stop", xCVec3(4.0f, 0.5f, 0.0f));
    pStop->m_bUseStopDistance = true;
    Start({WalkableFloor(), pZone, pStop});
    xCVec3 const v3Eye(0.0f, 1.6f, 5.0f);
    // Stretches the ray from the eye through the aimed point to 50 m, so it goes on well past the
    // zone and the floor.
    auto const tap = [&](xCVec3 const& aim) {
        return m_pHero->_RaycastTapRay(v3Eye, v3Eye + (aim - v3Eye).GetNormalized() * 50.0f, v3Eye,
                                       xCVec3(0.0f, 0.0f, -1.0f), false);
    };
    // The aimed point lies on the floor inside the cube's footprint. The ray enters the front
    // face, z = 0.5, at y = 1.6 * 0.7 / 5.2, about 0.22, so it meets the zone before the floor.
    ASSERT_TRUE(tap(xCVec3(0.0f, 0.0f, -0.2f)));
    EXPECT_EQ(m_pHero->m_pPathfindingClickableZone, pZone);
    EXPECT_EQ(m_pHero->m_uPathfindingLookAtMode, 1u);
    xExpectNearVec(m_pHero->m_v3PathfindingTargetPos, pZone->m_v3Destination);
    xExpectNearVec(m_pHero->m_v3PathfindingLookAt, pZone->m_v3Facing);
    // The stop-distance zone sends him to its centre and stops him 1 m short.
    ASSERT_TRUE(tap(xCVec3(4.0f, 0.0f, -0.2f)));
    EXPECT_EQ(m_pHero->m_pPathfindingClickableZone, pStop);
    xExpectNearVec(m_pHero->m_v3PathfindingTargetPos, xCVec3(4.0f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(m_pHero->m_fPathfindingStopDistance, 1.0f);
    // A zone switched off lets the tap through to the floor.
    pZone->Sc_SetInactive();
    ASSERT_TRUE(tap(xCVec3(0.0f, 0.0f, -0.2f)));
    // The tap still succeeds, now on the floor, and must clear the zone and the look mode left by
    // earlier taps; otherwise the hero would walk on to the old target.
    EXPECT_EQ(m_pHero->m_pPathfindingClickableZone, nullptr);
    EXPECT_EQ(m_pHero->m_uPathfindingLookAtMode, 0u);
}

TEST_F(xCKmTouchZonesTest, TheHighestPriorityThenTheLastActivatedZoneGivesTheGround)
{
    // Covers z from 1 to 5; the high zone covers 3 to 6. At z = 3.5 both hold the hero, at z = 1.5
    // just this one does.
    xCKmGroundZoneGo* const pLow = Ground("Low", xCVec3(0.0f, 0.0f, 3.0f), xCVec3(2.0f, 2.0f, 2.0f), 0,
                                          xSKmGround::Carpet);
    xCKmGroundZoneGo* const pHigh = Ground("High", xCVec3(0.0f, 0.0f, 4.5f), xCVec3(2.0f, 2.0f, 1.5f), 5,
                                           xSKmGround::Wood);
    xCKmGroundZoneGo* const pSame = Ground("Same", xCVec3(0.0f, 0.0f, 3.0f), xCVec3(2.0f, 2.0f, 2.0f), 0,
                                           xSKmGround::Gravel);
    // It has the same box and priority as the low zone, so it stays out until the script activates
    // it; otherwise the first checks would depend on the start order.
    pSame->m_bInitiallyActive = false;
    Start({WalkableFloor(), pLow, pHigh, pSame});
    // The hero at z = 3.5 is in both: priority 5 wins.
    Step();
    EXPECT_EQ(GroundKind(), unsigned(xSKmGround::Wood));
    // Out of the high zone only the low one holds him.
    m_pHero->Teleport(xCVec3(0.0f, 0.0f, 1.5f));
    // The scene chooses its current zone during the step, so a teleport or an activation shows
    // only after one.
    Step();
    EXPECT_EQ(GroundKind(), unsigned(xSKmGround::Carpet));
    // Equal priorities: the one activated last.
    pSame->Sc_Activate();
    Step();
    EXPECT_EQ(GroundKind(), unsigned(xSKmGround::Gravel));
    // Going off and on again makes the low zone the latest activated one. The gravel zone stays
    // active throughout, so only the order has changed.
    pLow->Sc_Deactivate();
    pLow->Sc_Activate();
    Step();
    EXPECT_EQ(GroundKind(), unsigned(xSKmGround::Carpet));
    // Deactivating the current zone clears it at once.
    pLow->Sc_SetActive(false);
    // Read without a step in between. The gravel zone still holds the hero, but it isn't chosen
    // until the next step; until then there is no current zone.
    EXPECT_EQ(m_pScene->GetCurrentGroundZone(), nullptr);
    // A second deactivation changes nothing: the zone simply stays inactive.
    pLow->Sc_Deactivate();
    EXPECT_FALSE(pLow->Sc_IsActive());
    // Outside every zone: no ground.
    m_pHero->Teleport(xCVec3(10.0f, 0.0f, 10.0f));
    Step();
    EXPECT_EQ(GroundKind(), unsigned(xSKmGround::None));
    EXPECT_FALSE(pHigh->Sc_ContainsHero());
}

TEST_F(xCKmTouchZonesTest, GroundZonesAreNamedByTheirGroundAndReadADamagedKindAsNone)
{
    xCKmGroundZoneGo oZone;
    oZone.m_eGround = xSKmGround::WaterPuddle;
    xCTString<char> sName;
    oZone.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "WaterPuddle");
    oZone.SetGoName("Name"_xs);
    // The same string is used again, so the builder must replace its content and not append to it.
    oZone.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Name (WaterPuddle)");
    EXPECT_TRUE(xSKmGround::GetLabel(17).IsEmpty());

    oZone.m_iPriority = -3;
    xCTestRecordSerializer oData(true);
    ASSERT_TRUE(oZone.xCExtentGo::Serialize(oData));
    // None of the three values matches what a new zone would show by itself, so each one found
    // after the load must come from the data.
    int iPriority = 4;
    unsigned uKind = 99;
    bool bActive = false;
    ASSERT_TRUE(oData.Serialize(iPriority, "") && oData.Serialize(uKind, "") && oData.Serialize(bActive, ""));
    oData.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oData, xCKmGroundZoneGo::c_u32MetaClassId, 0);
    // Has to exist before the load, since it is the load that writes the message.
    xCLogCapture oLog;
    xCKmGroundZoneGo oRead;
    // A damaged kind doesn't fail the load: it is read as None, and the active flag stored after
    // it still arrives.
    ASSERT_TRUE(oRead.Serialize(oData));
    EXPECT_EQ(oRead.m_iPriority, 4);
    EXPECT_EQ(oRead.GetGroundKind(), unsigned(xSKmGround::None));
    EXPECT_FALSE(oRead.m_bInitiallyActive);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("ground kind 99", oLine));
}

TEST_F(xCKmTouchZonesTest, ZonesLinkedToADoorOrAnActionZoneSendTheHeroToTheirBestPlace)
{
    xCTestTouchDoorGo* const pDoor = static_cast<xCTestTouchDoorGo*>(
        Box(new xCTestTouchDoorGo, xCVec3(5.0f, 1.0f, -3.0f), xCVec3(0.5f, 1.0f, 0.05f), c_uTestGroupInteractive,
            "ZoneDoor"));
    // The place the test door offers the hero, 1 m in front of its centre along z and clearly away
    // from the zone that is tapped.
    pDoor->m_v3FrontPos = xCVec3(5.0f, 0.0f, -2.0f);
    xCTestTouchActionZoneGo* const pAction = static_cast<xCTestTouchActionZoneGo*>(
        Box(new xCTestTouchActionZoneGo, xCVec3(-5.0f, 0.5f, -3.0f), xCVec3(0.2f, 0.2f, 0.2f), c_uTestGroupInteractive,
            "Action"));
    xCKmClickableZoneGo* const pDoorZone = Zone("DoorZone", xCVec3(0.0f, 0.5f, 0.0f));
    pDoorZone->m_pDoor.SetTargetName("ZoneDoor"_xs);
    pDoorZone->m_bDoorPathfinding = true;
    // This zone has no door, only the action zone link, so the two ways of finding a place are
    // tested apart.
    xCKmClickableZoneGo* const pActionZone = Zone("ActionZone", xCVec3(3.0f, 0.5f, 0.0f));
    pActionZone->m_pActionZone.SetTargetName("Action"_xs);
    Start({WalkableFloor(), pDoor, pAction, pDoorZone, pActionZone});
    xCVec3 const v3Eye(0.0f, 1.6f, 5.0f);
    auto const tap = [&](xCVec3 const& aim) {
        return m_pHero->_RaycastTapRay(v3Eye, v3Eye + (aim - v3Eye).GetNormalized() * 50.0f, v3Eye,
                                       xCVec3(0.0f, 0.0f, -1.0f), false);
    };
    // The door's best place, facing the door as a tapped door does.
    ASSERT_TRUE(tap(xCVec3(0.0f, 0.0f, -0.2f)));
    EXPECT_EQ(m_pHero->m_pPathfindingClickableZone, pDoorZone);
    xExpectNearVec(m_pHero->m_v3PathfindingTargetPos, pDoor->m_v3FrontPos);
    EXPECT_EQ(m_pHero->m_uPathfindingLookAtMode, 2u);
    // Look mode 2 goes with a target object, the door itself, whereas mode 1 uses a stored point.
    EXPECT_EQ(m_pHero->m_pPathfindingTargetGo, pDoor);
    // At no side of the door the zone falls back to its own destination.
    pDoor->m_bFront = false;
    // The same tap as before: only the door's answer has changed, so the fallback can't come from
    // hitting something else.
    ASSERT_TRUE(tap(xCVec3(0.0f, 0.0f, -0.2f)));
    xExpectNearVec(m_pHero->m_v3PathfindingTargetPos, pDoorZone->m_v3Destination);
    EXPECT_EQ(m_pHero->m_uPathfindingLookAtMode, 0u);
    // The action zone's place from 0.15 m before it towards the hero; he
    // faces a point along its direction, not the world's origin.
    ASSERT_TRUE(tap(xCVec3(3.0f, 0.0f, -0.2f)));
    EXPECT_EQ(m_pHero->m_pPathfindingClickableZone, pActionZone);
    xCVec3 const v3Zone = pAction->GetInitialPos();
    // The start point is measured from the action zone's centre, 0.15 m along the line to the
    // hero, so it depends on where he stands when the tap is made.
    xCVec3 const v3Approach = v3Zone + (m_pHero->GetPos() - v3Zone).GetNormalized() * 0.15f;
    xExpectNearVec(pAction->m_v3Approach, v3Approach);
    // The test action zone answers with a place 1 m along +z from the start point it was given,
    // and with the direction -z.
    xExpectNearVec(m_pHero->m_v3PathfindingTargetPos, v3Approach + xCVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_pHero->m_uPathfindingLookAtMode, 1u);
    // The place plus the direction, which here leads back to the start point. Using the bare
    // direction as a point would make him look at (0, 0, -1), near the origin.
    xExpectNearVec(m_pHero->m_v3PathfindingLookAt, v3Approach + xCVec3(0.0f, 0.0f, 1.0f) + xCVec3(0.0f, 0.0f, -1.0f));
}
