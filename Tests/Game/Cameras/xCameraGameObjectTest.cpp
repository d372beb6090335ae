// The camera object: target point and offset modes, the eye from the
// target, the dead-zone follow, its own update on the game camera, the
// stored form of old files and the lights it switches.
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xEnumMetaClass.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Tests/Game/Cameras/xCameraSceneTestSupport.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <cmath>
#include <numbers>

namespace
{
// Each axis is checked on its own and none of the checks ends the test, so a wrong point reports
// every axis that is off. The tolerance is absolute, 0.0001 per axis, and the text tells which
// case of a loop failed.
void ExpectNear(xCVec3 const& actual, xCVec3 const& expected, char const* what)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, 1e-4f) << what;
    EXPECT_NEAR(actual.m_fY, expected.m_fY, 1e-4f) << what;
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, 1e-4f) << what;
}

// Appends what the value writes to a loader's tokens.
template <class F>
void Append(xCTestRecordSerializer& loader, F&& save)
{
    // The value writes itself into a second serializer in saving mode, because the loader takes
    // only ready tokens. The tokens land behind those already there, so the calls that fill a
    // loader must stand in the stored order of the fields.
    xCTestRecordSerializer oSaver(true);
    save(oSaver);
    for (auto const& rToken : oSaver.GetValues())
        loader.Add(rToken);
}
} // namespace

using xCCameraGameObjectTest = xCCameraSceneTest;

// Runs one camera through the three offset modes and checks the look-at point and the eye after
// each. The target is turned, because with an unturned one World and TargetLocal would give the
// same point.
TEST_F(xCCameraGameObjectTest, OffsetModesPlaceTheLookAtPoint)
{
    // The target stands at (3, 0, 0), turned a quarter about +Y.
    xCTestMoverGo& rHero = Add(new xCTestMoverGo("Hero", xCVec3(3.0f, 0.0f, 0.0f)));
    rHero.m_qRot.SetFromEuler(xCVec3(0.0f, std::numbers::pi_v<float> * 0.5f, 0.0f));
    // The expected point is built from the same rotation the target has, so the test holds
    // whichever way a positive turn goes. The assertion after it only makes sure that the turn
    // really moved +X onto the Z axis.
    xCVec3 const vTurned = rHero.m_qRot.TransformVector(xCVec3(1.0f, 0.0f, 0.0f));
    ASSERT_NEAR(std::fabs(vTurned.m_fZ), 1.0f, 1e-5f) << "a quarter turn takes +X onto the Z axis";
    xCCameraGameObject& rCamera = AddCamera("Cam", xCVec3(0.0f, 5.0f, 10.0f), xCVec3::Null);
    // The target is given by name and looked up in the scene, so the hero has to be added and the
    // name set before the game starts. The assertion below stops the test if the lookup failed,
    // since each expected point depends on it.
    rCamera.m_oTarget.SetTargetName("Hero"_xs);
    Start();
    ASSERT_EQ(rCamera.GetTargetGo(), &rHero);

    // World adds the offset as it stands: (3, 0, 0) + (0, 2, 0) = (3, 2, 0). TargetLocal turns it
    // with the target first, which gives (3, 0, 1) or (3, 0, -1). CameraLocal leaves the look-at
    // point on the target, because its offset is handed out separately by ComputePostOffset.
    struct
    {
        xECameraGoOffsetMode::EType m_eMode;
        xCVec3 m_vOffset;
        xCVec3 m_vLookAt;
    } const aCases[] = {
        {xECameraGoOffsetMode::World, {0.0f, 2.0f, 0.0f}, {3.0f, 2.0f, 0.0f}},
        {xECameraGoOffsetMode::TargetLocal, {1.0f, 0.0f, 0.0f}, xCVec3(3.0f, 0.0f, 0.0f) + vTurned},
        {xECameraGoOffsetMode::CameraLocal, {0.0f, 2.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
    };
    for (auto const& rCase : aCases)
    {
        rCamera.m_eOffsetMode = rCase.m_eMode;
        rCamera.m_vTargetOffset = rCase.m_vOffset;
        // A new camera for each case, so that a mode which failed to write the look-at point could
        // not pass on the value of the case before.
        xCCamera oCamera;
        rCamera.ApplyToCamera(oCamera);
        char const* szMode = xECameraGoOffsetMode::GetLabel(rCase.m_eMode).Sz();
        ExpectNear(oCamera.GetLookAt(), rCase.m_vLookAt, szMode);
        // The eye stays at the object's own position in all three modes: the offset moves what is
        // looked at, not where the camera stands.
        ExpectNear(oCamera.GetPos(), xCVec3(0.0f, 5.0f, 10.0f), szMode);
    }
    // Only CameraLocal has a post offset.
    EXPECT_NE(rCamera.ComputePostOffset(xCVec3::Null).GetSquareNorm(), 0.0f);
    // The check above needs the loop to end on the CameraLocal row, with that mode and the offset
    // (0, 2, 0) still set. Only the mode changes here, so the zero that follows comes from the
    // mode and not from an empty offset.
    rCamera.m_eOffsetMode = xECameraGoOffsetMode::World;
    EXPECT_EQ(rCamera.ComputePostOffset(xCVec3::Null).GetSquareNorm(), 0.0f);
}

// With no target named, the eye is the fixed target point plus the eye offset: (4, 1, 2) + (0, 2,
// 3) = (4, 3, 5). A purely vertical offset would make the view direction parallel to up, which
// leaves no sideways axis for the view. For (0, 5, 0) the eye therefore goes one unit along +X
// instead, at the target's own height: (5, 1, 2).
TEST_F(xCCameraGameObjectTest, EyeFromTargetNeverSitsStraightAboveIt)
{
    xCCameraGameObject& rCamera = AddCamera("Cam", xCVec3::Null, xCVec3(4.0f, 1.0f, 2.0f));
    rCamera.m_bEyeFromTarget = true;
    Start();
    struct
    {
        xCVec3 m_vEyeOffset;
        xCVec3 m_vEye;
    } const aCases[] = {
        {{0.0f, 5.0f, 0.0f}, {5.0f, 1.0f, 2.0f}},
        {{0.0f, 2.0f, 3.0f}, {4.0f, 3.0f, 5.0f}},
    };
    for (auto const& rCase : aCases)
    {
        rCamera.m_vEyeOffset = rCase.m_vEyeOffset;
        xCCamera oCamera;
        rCamera.ApplyToCamera(oCamera);
        ExpectNear(oCamera.GetPos(), rCase.m_vEye, "eye");
        // The object moves with its eye.
        ExpectNear(rCamera.GetPos(), rCase.m_vEye, "position");
    }
}

// Follows one target through three stages: no smoothing, smoothing inside the dead zone, and
// smoothing far outside it. ApplyToCamera is called by hand after each move, and the stages build
// on each other, so their order matters.
TEST_F(xCCameraGameObjectTest, FollowSpeedAndDeadZone)
{
    xCTestMoverGo& rHero = Add(new xCTestMoverGo("Hero", xCVec3::Null));
    xCCameraGameObject& rCamera = AddCamera("Cam", xCVec3(0.0f, 0.0f, 10.0f), xCVec3::Null);
    rCamera.m_oTarget.SetTargetName("Hero"_xs);
    Start();
    Frame(0.1f);

    // Speed 0: exactly on the target every frame.
    for (float fX : {1.0f, -2.0f, 6.0f})
    {
        rHero.m_vPos = xCVec3(fX, 0.0f, 0.0f);
        rCamera.ApplyToCamera(GameCamera());
        ExpectNear(GameCamera().GetLookAt(), rHero.m_vPos, "speed 0");
    }

    // A positive speed with the target inside the dead zone: the view stays.
    rHero.m_vPos = xCVec3::Null;
    // Becoming stage active puts the smoothed point on the target, so the hero has to be back at
    // the origin before this call. Otherwise the follow would start from the last place of the
    // loop, (6, 0, 0).
    rCamera.SetCameraStageActive(true);
    rCamera.m_fFollowSpeed = 5.0f;
    rCamera.ApplyToCamera(GameCamera());
    ExpectNear(GameCamera().GetLookAt(), xCVec3::Null, "start");
    // Seen from an eye 10 units away, a step of 0.1 is about 0.6 degrees to the side. The look-at
    // point must not creep after it, even with a follow speed set.
    rHero.m_vPos = xCVec3(0.1f, 0.0f, 0.0f);
    rCamera.ApplyToCamera(GameCamera());
    ExpectNear(GameCamera().GetLookAt(), xCVec3::Null, "inside the dead zone");

    // Far out, it turns towards the target, not all the way.
    rHero.m_vPos = xCVec3(20.0f, 0.0f, 0.0f);
    // Only the open range between the old point, 0, and the target, 20, is checked. A look-at of 0
    // would mean that the dead zone still held the view, and 20 that the speed was ignored.
    rCamera.ApplyToCamera(GameCamera());
    EXPECT_GT(GameCamera().GetLookAt().m_fX, 0.0f);
    EXPECT_LT(GameCamera().GetLookAt().m_fX, 20.0f);

    // Becoming stage active again drops the lag at once.
    rCamera.SetCameraStageActive(false);
    // The camera was already stage active, so it has to leave the stage first for this to be a new
    // activation. The smoothed point is read with no ApplyToCamera in between, which shows that
    // the activation itself moves it.
    rCamera.SetCameraStageActive(true);
    EXPECT_EQ(rCamera.GetSmoothedLookAt(), rHero.m_vPos);
}

// Compares a camera marked active at start with one that is not, through start, a paused step, two
// frames and the stop. Both stand in the same scene, so the idle one also shows that an unmarked
// camera never takes over the game camera.
TEST_F(xCCameraGameObjectTest, ActiveAtStartWritesTheGameCameraOnlyWhileTimeRuns)
{
    xCCameraGameObject& rCamera = AddCamera("Cam", xCVec3(1.0f, 2.0f, 3.0f), xCVec3(0.0f, 0.0f, -5.0f));
    // Set before Start, because the flag is acted on when the game starts.
    rCamera.m_bActiveAtStart = true;
    xCCameraGameObject& rIdle = AddCamera("Idle", xCVec3::Null, xCVec3::UnitZ);
    Start();
    EXPECT_TRUE(rCamera.IsActivated());
    EXPECT_FALSE(rIdle.IsActivated());

    xCVec3 const vOldPos = GameCamera().GetPos();
    // A default time has no elapsed step and stands for a paused scene. The old position is read
    // beforehand rather than assumed, so the check does not depend on where the game camera
    // begins.
    rCamera._ApplyToGameCamera(xSTime{});
    EXPECT_EQ(GameCamera().GetPos(), vOldPos) << "a paused scene leaves the game camera alone";

    Frame(0.1f);
    EXPECT_EQ(GameCamera().GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(rCamera.Sc_GetCameraIsActive());
    EXPECT_FALSE(rIdle.Sc_GetCameraIsActive()) << "never applied";
    // A second frame, because being active has to last while the camera goes on being applied, not
    // just for the first frame.
    Frame(0.1f);
    EXPECT_TRUE(rCamera.Sc_GetCameraIsActive());
    m_pScene->GameStop();
    EXPECT_FALSE(rCamera.IsActivated());
}

// Covers the indirect way to the game camera: the object fills its position modifier, and the
// context's root modifier carries that to the camera. Start has to hang the modifier into the
// root, and each frame has to refresh it before the root runs.
TEST_F(xCCameraGameObjectTest, ThroughThePositionModifierWhenNotAppliedDirectly)
{
    xCCameraGameObject& rCamera = AddCamera("Cam", xCVec3(1.0f, 2.0f, 3.0f), xCVec3(0.0f, 0.0f, -5.0f));
    rCamera.m_bActiveAtStart = true;
    rCamera.m_bApplyDirectly = false;
    Start();
    EXPECT_TRUE(m_oContext.GrabRootModifier().HasModifier(rCamera.GrabPositionModifier()));
    // A weight left at 0 by someone else is put back to 1 by the camera's own step.
    rCamera.GrabPositionModifier().SetWeight(0.0f);
    Frame(0.1f);
    EXPECT_EQ(rCamera.GrabPositionModifier().GetWeight(), 1.0f);
    // The context's root modifier ran after the camera's own step.
    EXPECT_EQ(GameCamera().GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(GameCamera().GetLookAt(), xCVec3(0.0f, 0.0f, -5.0f));
    // The root modifier belongs to the context, not to the camera object, so the camera has to
    // take its modifier out again when the game stops. Left in, it would go on placing the game
    // camera after its owner was stopped.
    m_pScene->GameStop();
    EXPECT_FALSE(m_oContext.GrabRootModifier().HasModifier(rCamera.GrabPositionModifier()));
}

// Builds old records token by token and loads them into the present class. The fields are read by
// position, without names, so the order of the Add and Append calls is the file format: one token
// too many or too few shifts everything after it.
TEST(xCameraGameObjectStoredFormTest, OldFilesReadAsTheirMinorSays)
{
    xStartReflectionForTests();
    // The values differ from field to field, so that two fields read in the wrong order show up as
    // wrong values.
    xCVec3 vPos(1.0f, 2.0f, 3.0f), vTarget(4.0f, 5.0f, 6.0f), vOffset(0.0f, 1.0f, 0.0f);
    float fFov = 50.0f, fNear = 2.0f, fFar = 30.0f;
    xCColor cColor(0.5f, 0.25f, 0.125f, 1.0f);
    xCTGoPtrImpl<xCGameObject> oTargetName;
    oTargetName.SetTargetName("Hero"_xs);

    // Minor 3: an animation track, the old fog; active at start is implied.
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        // The version given here, major 1 and minor 3, is what the loading code asks for to choose
        // its branch. The tokens that follow have to match that minor.
        oData.AddLoadedClassInfo(0x164Eu, "xCCameraGameObject", xSClassInfo(1, 3));
        Append(oData, [&](xISerializer& s) { vPos.Serialize(s, nullptr); vTarget.Serialize(s, nullptr); });
        // The place of the animation track. Even an empty one takes up a token, and without it the
        // target name would be read from the wrong place.
        oData.AddPointer(nullptr);
        Append(oData, [&](xISerializer& s) { oTargetName.Serialize(s, nullptr); vOffset.Serialize(s, nullptr); });
        oData.AddFloat(fFov);
        // The fog's on switch, followed by its near distance, far distance and colour.
        oData.AddBool(true);
        oData.AddFloat(fNear);
        oData.AddFloat(fFar);
        Append(oData, [&](xISerializer& s) { xSTSerialize<xCColor>::Serialize(s, cColor, nullptr); });
        xCCameraGameObject oCamera;
        ASSERT_TRUE(oCamera.Serialize(oData));
        // Success alone would not show a field that was left unread. The record must also be used
        // up exactly.
        EXPECT_TRUE(oData.IsAtEnd());
        // No token stands for this flag in minor 3, so the true has to come from the version
        // branch.
        EXPECT_TRUE(oCamera.m_bActiveAtStart);
        EXPECT_EQ(oCamera.m_vPosition, vPos);
        EXPECT_EQ(oCamera.m_vTargetPoint, vTarget);
        EXPECT_STREQ(oCamera.m_oTarget.GetTargetName().Sz(), "Hero");
        EXPECT_EQ(oCamera.m_fHeightFov, fFov);
        EXPECT_TRUE(oCamera.m_oFog.m_bEnabled);
        EXPECT_EQ(oCamera.m_oFog.m_fNear, fNear);
        EXPECT_EQ(oCamera.m_oFog.m_fFar, fFar);
        // Green is enough to show a mixed-up colour, because 0.25 differs from the red 0.5 and the
        // blue 0.125.
        EXPECT_EQ(oCamera.m_oFog.m_cColor.m_fG, 0.25f);
    }
    // Minor 10: the offset mode is a bool; true is TargetLocal.
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        // Minor 10 has no animation track between the look-at point and the target name, and it
        // goes on after the fog with fields that minor 3 lacks.
        oData.AddLoadedClassInfo(0x164Eu, "xCCameraGameObject", xSClassInfo(1, 10));
        Append(oData, [&](xISerializer& s) { vPos.Serialize(s, nullptr); vTarget.Serialize(s, nullptr); });
        Append(oData, [&](xISerializer& s) { oTargetName.Serialize(s, nullptr); vOffset.Serialize(s, nullptr); });
        oData.AddFloat(fFov);
        oData.AddBool(false);
        oData.AddFloat(fNear);
        oData.AddFloat(fFar);
        Append(oData, [&](xISerializer& s) { xSTSerialize<xCColor>::Serialize(s, cColor, nullptr); });
        oData.AddBool(false); // active at start
        oData.AddBool(true);  // eye from target
        oData.AddBool(true);  // offset mode
        oData.AddFloat(2.0f); // follow speed
        oData.AddFloat(7.0f); // spare
        // Four object references without a target name. They carry nothing to check, but they have
        // to be there so that the roll is read from the right place.
        xCTGoPtrImpl<xCGameObject> oNone;
        for (int i = 0; i < 4; ++i)
            Append(oData, [&](xISerializer& s) { oNone.Serialize(s, nullptr); });
        oData.AddFloat(0.5f); // roll
        xCCameraGameObject oCamera;
        ASSERT_TRUE(oCamera.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        // Here the flag is stored, so the false from the data must win over the true that minor 3
        // implies.
        EXPECT_FALSE(oCamera.m_bActiveAtStart);
        EXPECT_TRUE(oCamera.m_bEyeFromTarget);
        EXPECT_EQ(oCamera.m_eOffsetMode, xECameraGoOffsetMode::TargetLocal);
        EXPECT_EQ(oCamera.m_fFollowSpeed, 2.0f);
        EXPECT_EQ(oCamera.m_fSpareFloat, 7.0f);
        EXPECT_EQ(oCamera.m_fRoll, 0.5f);
    }
    // The current form goes round in both formats.
    {
        // The mode, the spare value and the direct flag are set to recognisable values, and the
        // light name goes into the eighth slot, so that a list stored too short would lose it.
        xCCameraGameObject oSaved;
        oSaved.m_eOffsetMode = xECameraGoOffsetMode::CameraLocal;
        oSaved.m_fSpareFloat = 3.0f;
        oSaved.m_bApplyDirectly = false;
        oSaved.m_aoLightsOn[7].SetTargetName("L8"_xs);
        xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
        ASSERT_TRUE(oTrip.m_bText);
        ASSERT_TRUE(oTrip.m_bBinary);
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            // The copies come back as plain serializable objects. The cast also proves that each
            // format recorded the class and that loading created the right one.
            auto const* pLoaded = dynamic_cast<xCCameraGameObject const*>(pCopy);
            ASSERT_NE(pLoaded, nullptr);
            EXPECT_EQ(pLoaded->m_eOffsetMode, xECameraGoOffsetMode::CameraLocal);
            EXPECT_EQ(pLoaded->m_fSpareFloat, 3.0f);
            EXPECT_FALSE(pLoaded->m_bApplyDirectly);
            EXPECT_STREQ(pLoaded->m_aoLightsOn[7].GetTargetName().Sz(), "L8");
        }
        // The round trip created these two objects and leaves them to the caller, so they are
        // freed here once both have been compared.
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
    // An offset mode out of range fails and leaves the mode.
    {
        xCTestRecordSerializer oData(false);
        // The modes run from 0 to 2, so 3 is the first value out of range.
        oData.AddInt(3);
        // Starts as TargetLocal, which is 1 and not 0, so that a failed load which reset the mode
        // to World would be noticed.
        xECameraGoOffsetMode::EType eMode = xECameraGoOffsetMode::TargetLocal;
        EXPECT_FALSE(xSTSerialize<xECameraGoOffsetMode::EType>::Serialize(oData, eMode, nullptr));
        EXPECT_EQ(eMode, xECameraGoOffsetMode::TargetLocal);
    }
}

// Ten lights cover the cases: eight on the camera's on list, one on its off list and one on
// neither. The camera goes on stage twice, first with its lists alone and then with all other
// lights off as well.
TEST_F(xCCameraGameObjectTest, StagedCameraSwitchesLights)
{
    xCTestLightGo* apLights[10];
    char const* aszNames[10] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "Off1", "Other"};
    for (int i = 0; i < 10; ++i)
        apLights[i] = &Add(new xCTestLightGo(aszNames[i]));
    xCCameraGameObject& rCamera = AddCamera("Cam", xCVec3::Null, xCVec3(0.0f, 0.0f, -1.0f));
    // Uses the first eight names. The list entries hold names, not pointers, so they have to be
    // set before Start like the camera's target.
    for (unsigned i = 0; i < xCCameraGameObject::c_uLightsOn; ++i)
        rCamera.m_aoLightsOn[i].SetTargetName(xCTStr<char>(aszNames[i]));
    rCamera.m_aoLightsOff[0].SetTargetName("Off1"_xs);
    Start();
    // Every light is put out after the start, so that L1 to L8 can only be on later because the
    // camera switched them.
    for (auto* pLight : apLights)
        pLight->SetCameraEnabled(false);

    // Lights off only: the named one goes off, the lights on go on.
    apLights[9]->SetCameraEnabled(true);
    rCamera.SetCameraStageActive(true);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(apLights[i]->IsCameraEnabled()) << i;
    EXPECT_FALSE(apLights[8]->IsCameraEnabled());
    EXPECT_TRUE(apLights[9]->IsCameraEnabled()) << "not on the lists";

    // Other lights off: every light goes off, then lights on 1-8 go on.
    rCamera.SetCameraStageActive(false);
    // Set while the camera is off stage, so that the next activation works with the flag.
    rCamera.m_bOtherLightsOff = true;
    // This light was still on at the end of the first half, so finding it off below shows that the
    // camera put it out.
    apLights[9]->m_bCameraIndependent = false;
    rCamera.SetCameraStageActive(true);
    // L1 to L8 being on fixes the order of the work: the general switch-off comes first and the on
    // list after it. The other way round, all ten would end up dark.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(apLights[i]->IsCameraEnabled()) << i;
    EXPECT_FALSE(apLights[8]->IsCameraEnabled());
    EXPECT_FALSE(apLights[9]->IsCameraEnabled());
}

TEST_F(xCCameraGameObjectTest, ACameraWhoseTargetIsMissingReportsAnError)
{
    xCCameraGameObject& rCamera = AddCamera("Cam", xCVec3::Null, xCVec3::UnitZ);
    rCamera.m_oTarget.SetTargetName("Nobody"_xs);
    Start();
    xCGameReport oReport;
    rCamera.GameCheck(xSGameCheck::ePreStart, oReport);
    // Has to be an assertion, since the next lines read entry 0.
    ASSERT_FALSE(oReport.GetEntries().IsEmpty());
    EXPECT_EQ(oReport.GetEntries()[0]->GetLevel(), xSGameReportLevel::eError);
    EXPECT_STREQ(oReport.GetEntries()[0]->GetText().Sz(), "Camera 'Cam' can't resolve target ''Nobody'");
    // A second, empty report, so that the entry of the pre-start check cannot be counted again.
    xCGameReport oOther;
    rCamera.GameCheck(xSGameCheck::ePostStart, oOther);
    EXPECT_TRUE(oOther.GetEntries().IsEmpty()) << "only the pre-start check";
}

// Two cameras stand at the same place, one in use and one idle, and their debug drawings are read
// back from recorded calls. Of the recorded line values, 0 to 5 are the two end points, 6 is the
// width, and the colour starts at 7.
TEST_F(xCCameraGameObjectTest, DebugDrawShowsTheFrustumBlueWhileNotInUse)
{
    xCCameraGameObject& rUsed = AddCamera("Used", xCVec3(0.0f, 0.0f, 10.0f), xCVec3::Null);
    rUsed.m_bActiveAtStart = true;
    xCCameraGameObject& rIdle = AddCamera("Idle", xCVec3(0.0f, 0.0f, 10.0f), xCVec3::Null);
    Start();
    Frame(0.1f);
    Frame(0.3f);
    struct
    {
        xCCameraGameObject const* m_pCamera;
        bool m_bBlue;
        // Measured from the eye. The camera in use draws as far as its look-at point, 10 units
        // away, and the idle one only 1 unit.
        float m_fFarDistance;
    } const aCases[] = {{&rUsed, false, 10.0f}, {&rIdle, true, 1.0f}};
    for (auto const& rCase : aCases)
    {
        // A new recorder for each camera, so that the counts and the last call belong to that one
        // alone.
        xRenderTest::xCRecordingImRenderer oRenderer;
        xCDebugDrawInfo oInfo;
        rCase.m_pCamera->DebugDraw(oRenderer, oInfo);
        unsigned uLines = 0, uIcons = 0;
        for (auto const& rCall : oRenderer.m_aCalls)
        {
            if (rCall.m_sName == "DrawIconItem")
            {
                ++uIcons;
                EXPECT_EQ(rCall.GetPoint(0), xCVec3(0.0f, 0.0f, 10.0f)) << "the class icon stands at the eye";
                EXPECT_EQ(rCall.m_afValues[4], 0.0f) << "in its normal form";
            }
            if (rCall.m_sName != "DrawLine")
                continue;
            ++uLines;
            // The colour follows the two points and the width.
            EXPECT_EQ(rCall.m_afValues[9] == 1.0f && rCall.m_afValues[7] == 0.0f, rCase.m_bBlue);
        }
        // Twelve lines are the edges of the frustum: four round the near plane, four round the far
        // plane and four joining them.
        EXPECT_EQ(uLines, 12u) << rCase.m_pCamera->GetGoName().Sz();
        EXPECT_EQ(uIcons, 1u) << rCase.m_pCamera->GetGoName().Sz();
        // The last line reaches a corner of the far plane: its depth is the far distance.
        ASSERT_FALSE(oRenderer.m_aCalls.empty());
        // The eye is at z = 10 and looks along -Z, so 10 minus the end point's z is the depth: z =
        // 0 gives 10, z = 9 gives 1. Value 5 is that z only if the last call is a line, so the
        // icon has to be drawn before the frustum.
        EXPECT_NEAR(10.0f - oRenderer.m_aCalls.back().m_afValues[5], rCase.m_fFarDistance, 1e-4f);
    }
}

TEST(xCameraGoOffsetModeTest, TheReflectedEnumerationHasItsLabelAndValueIds)
{
    xStartReflectionForTests();
    // The cast gives null both when the id is unknown and when it belongs to something other than
    // an enumeration, so one assertion covers both.
    auto* const pEnum = dynamic_cast<xCEnumMetaClass*>(xCMetaClassLister::GrabInstance().FindMetaClass(223989689u));
    ASSERT_NE(pEnum, nullptr);
    EXPECT_STREQ(pEnum->GetName().Sz(), "xECameraGoOffsetMode::EType");
    EXPECT_STREQ(pEnum->GetLabel().Sz(), "Camera Offset Mode");
    ASSERT_EQ(pEnum->GetEnumValuesCount(), 3u);
    char const* const aszNames[] = {"World", "TargetLocal", "CameraLocal"};
    for (int i = 0; i < 3; ++i)
    {
        // Looked up by value, so the names also pin the numbers: World is 0, TargetLocal 1 and
        // CameraLocal 2.
        xCMetaEnumValue const* const pValue = pEnum->FindEnumValue(i);
        ASSERT_NE(pValue, nullptr) << i;
        // The value ids follow directly on the enumeration's own id, so World has 223989690 and
        // CameraLocal 223989692.
        EXPECT_EQ(pValue->GetId(), 223989690u + unsigned(i));
        EXPECT_STREQ(pValue->GetName().Sz(), aszNames[i]);
    }
}
