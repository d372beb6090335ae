// The camera blocs: the path of the camera animation (wrapping, held keys,
// durations, old data, a placed camera), the point animation's progress,
// fades and context frame, the noise intensity, which modifier the blocs hang
// under, the world offset of the cinematic component and the editor's edits.
#include "Common/Animation/CameraBlocs/xCamAnimPointsCineBloc.h"
#include "Common/Animation/CameraBlocs/xCamRootCineBloc.h"
#include "Common/Animation/CameraBlocs/xCineBlocCamAnim.h"
#include "Common/Animation/CameraBlocs/xCineBlocCamNoise.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Tests/Animation/Blocs/xCineBlocSceneTest.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Compares one axis at a time, so a failure names the component that is off. The checks are
// EXPECT, so the test goes on after a miss. The default tolerance of 1e-4 absorbs float rounding
// in interpolated and transformed points.
void ExpectNear(xCVec3 const& actual, xCVec3 const& expected, char const* what, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, tolerance) << what;
    EXPECT_NEAR(actual.m_fY, expected.m_fY, tolerance) << what;
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, tolerance) << what;
}

// A unit quaternion takes the half angle: the sine goes on the Y axis and the cosine in the last
// component. TurnY(pi / 2) gives (0, 0.7071, 0, 0.7071), and TurnY(0) gives the identity (0, 0, 0,
// 1).
xCQuaternion TurnY(float angle)
{
    return xCQuaternion(0.0f, std::sin(angle * 0.5f), 0.0f, std::cos(angle * 0.5f));
}

// Both helpers add a bloc at time 0 and hand back a reference, so a test can tune its fields
// before Play. Neither adds a camera context. A test that wants the blocs to work through
// modifiers calls AddCameraContext itself, and without one the main camera is written directly.
class xCameraCineBlocsTest : public xCCineBlocSceneTest
{
protected:
    // A point animation of the given length from eye (10, 0, 0) to (0, 0, 10), both looking at the origin.
    xCCamAnimPointsCineBloc& AddPoints(float duration, bool ease)
    {
        auto& rBloc = AddBloc(new xCCamAnimPointsCineBloc(), 0.0f);
        rBloc.SetDuration(duration);
        rBloc.m_bEaseInOut = ease;
        rBloc.m_v3StartPos = xCVec3(10.0f, 0.0f, 0.0f);
        rBloc.m_v3EndPos = xCVec3(0.0f, 0.0f, 10.0f);
        return rBloc;
    }
    // A camera animation on its own track of keys (time, position), identity rotations.
    xCCineBlocCamAnim& AddCamAnim(std::vector<std::pair<float, xCVec3>> const& keys)
    {
        auto& rBloc = AddBloc(new xCCineBlocCamAnim(), 0.0f);
        // The keys are appended in the order given, so callers list them by rising time.
        for (auto const& rKey : keys)
            rBloc.m_oTrack.AddEndKey(rKey.first, xBlocTestKey(rKey.second), false);
        return rBloc;
    }
};
} // namespace

// Without a camera context the animation writes the main camera: an end
// offset below zero makes the bloc longer than its track, whose path loops;
// a track of one key holds it.
TEST_F(xCameraCineBlocsTest, TheAnimationLoopsItsPathAndHoldsASingleKey)
{
    Start();
    auto& rLoop = AddCamAnim({{0.0f, xCVec3(0.0f, 0.0f, 0.0f)}, {2.0f, xCVec3(2.0f, 0.0f, 0.0f)}});
    // The duration is the track's length less both offsets, divided by the speed: (2 - 0 - (-2)) /
    // 1 = 4 s, two passes over a 2 s track.
    rLoop.m_fEndOffset = -2.0f;
    rLoop.m_fFov = 40.0f;
    Play();
    // No context was added, so there is no modifier to hang under and the poses below are read
    // straight from the main camera.
    EXPECT_EQ(rLoop.GetParentModifier(), nullptr);
    EXPECT_FLOAT_EQ(rLoop.GetDuration(), 4.0f);
    Step(1.0f);
    ExpectNear(MainCamera().GetPos(), xCVec3(1.0f, 0.0f, 0.0f), "at 1");
    // An identity rotation looks along +Z, and the default target distance is 1, which puts the
    // target at the eye plus (0, 0, 1).
    ExpectNear(MainCamera().GetLookAt(), xCVec3(1.0f, 0.0f, 1.0f), "one unit along the key's at axis");
    EXPECT_EQ(MainCamera().GetHeightFovInDegree(), 40.0f);
    // The steps add up: 1 s + 2 s = 3 s, one second into the second pass.
    Step(2.0f);
    ExpectNear(MainCamera().GetPos(), xCVec3(1.0f, 0.0f, 0.0f), "3 s wraps to 1 s");

    auto& rHeld = AddCamAnim({{0.5f, xCVec3(1.0f, 2.0f, 3.0f)}});
    rHeld.m_fStartTime = 10.0f;
    // With the looping bloc off, the held bloc alone can write the main camera, so the pose below
    // can come from nowhere else.
    rLoop.m_bEnabled = false;
    // The player restarts at the held bloc's own start time of 10 s, so the next step lands 0.25 s
    // inside it, before its key time of 0.5 s.
    m_oCinematic.m_oPlayer.Restart(false, 10.0f, true);
    Step(0.25f);
    ExpectNear(MainCamera().GetPos(), xCVec3(1.0f, 2.0f, 3.0f), "the single key");
}

// Solves the duration formula for the end offset: length - start offset - duration * speed. For 1
// s this is 4 - 1 - 1 * 2 = 1. For 10 s it would be 4 - 1 - 20 = -17, which is held at 0. So
// SetDuration does not make a path loop; an end offset below zero has to be set directly.
TEST_F(xCameraCineBlocsTest, SetDurationMovesOnlyTheEndOffset)
{
    // A 4 s track from 1 s at double speed.
    struct
    {
        float m_fDuration, m_fEndOffset;
    } const aCases[] = {
        {1.25f, 0.5f}, // its own duration: unchanged
        {1.0f, 1.0f},
        {10.0f, 0.0f}, // longer than the track: clamped at 0
        {-1.0f, 0.5f}, // negative: nothing changes
    };
    for (auto const& rCase : aCases)
    {
        // A new bloc for each case, because SetDuration edits the end offset and the next case
        // must start from 0.5 again.
        xCCineBlocCamAnim oBloc;
        oBloc.m_oTrack.AddEndKey(0.0f, xCAnimKeyTr(), false);
        oBloc.m_oTrack.AddEndKey(4.0f, xCAnimKeyTr(), false);
        oBloc.m_fStartOffset = 1.0f;
        oBloc.m_fEndOffset = 0.5f;
        oBloc.m_fSpeed = 2.0f;
        oBloc._LoadData();
        // (4 - 1 - 0.5) / 2 = 1.25 s. It is an ASSERT because the expected offsets of all the
        // cases are worked out from this starting point.
        ASSERT_FLOAT_EQ(oBloc.GetDuration(), 1.25f);
        oBloc.SetDuration(rCase.m_fDuration);
        EXPECT_FLOAT_EQ(oBloc.m_fEndOffset, rCase.m_fEndOffset) << rCase.m_fDuration;
    }
    // A speed too small to divide by gives no duration, not an infinity.
    xCCineBlocCamAnim oStill;
    oStill.m_oTrack.AddEndKey(4.0f, xCAnimKeyTr(), false);
    oStill.m_fSpeed = 1e-8f;
    oStill._LoadData();
    EXPECT_EQ(oStill.GetDuration(), 0.0f);
}

// Minor 5 stores the legacy blend float, the weight and the field of view.
TEST_F(xCameraCineBlocsTest, MinorFiveDataFillsBothBlendsAndKeepsLaterDefaults)
{
    // The loader plays back a flat list of values in the order they were added, so the Add calls
    // below must follow the stored order of the old layout exactly. One value too many or out of
    // place shifts every later one.
    xCTestRecordSerializer oLoader(false);
    // The bloc bases at their newest, the class at minor 5, the track at its own.
    xIMetaClass const* const apClasses[] = {xTGetMetaClassOf<xICineBloc>(), xTGetMetaClassOf<xCCineBlocCamAnim>(),
                                            xTGetMetaClassOf<xCAnimationTrack>()};
    for (xIMetaClass const* pClass : apClasses)
    {
        // A save info built from the meta class carries its current version, so lowering the minor
        // on the middle entry alone makes just the animation bloc's own fields read as old data.
        xCMetaClassSaveInfo oSaveInfo(*pClass);
        if (pClass == apClasses[1])
            oSaveInfo.m_uVersionMin = 5;
        oLoader.GrabClassSaveInfos().AddCopy(oSaveInfo);
    }
    xCCineBlocCamAnim oSource;
    oSource.m_oTrack.AddEndKey(3.0f, xBlocTestKey(xCVec3(1.0f, 2.0f, 3.0f)), false);
    // Runs one save into a recorder of its own and copies the recorded values to the end of the
    // loader. The nested objects are thus written by their own serialization, and the test need
    // not spell out their layout.
    auto const Append = [&](auto&& save) {
        xCTestRecordSerializer oSaver(true);
        save(oSaver);
        for (auto const& rToken : oSaver.GetValues())
            oLoader.Add(rToken);
    };
    // These four values belong to the bloc base, ahead of the animation's own fields. The name
    // \"Fly\" is checked further down to show that the base was read in step.
    oLoader.AddFloat(1.5f);
    oLoader.AddBool(true);
    oLoader.AddString("Fly");
    oLoader.AddUInt(2);
    Append([&](xISerializer& s) { oSource.m_rrAnim.Serialize(s, nullptr); });
    Append([&](xISerializer& s) { oSource.m_pCamera.Serialize(s, nullptr); });
    Append([&](xISerializer& s) { s.Serialize(static_cast<xISerializable&>(oSource.m_oTrack), nullptr); });
    oLoader.AddFloat(0.25f); // start offset
    oLoader.AddFloat(0.5f);  // end offset
    oLoader.AddFloat(0.75f); // the one blend of minors 3 to 10
    oLoader.AddFloat(0.8f);  // weight
    oLoader.AddFloat(55.0f); // field of view

    xCCineBlocCamAnim oBloc;
    ASSERT_TRUE(oBloc.Serialize(oLoader));
    // Nothing may be left over: a field skipped by the old-version path would leave a value behind
    // even where the checks below happen to pass.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_STREQ(oBloc.m_sBlocName.Sz(), "Fly");
    EXPECT_EQ(oBloc.m_oTrack.GetKeyCount(), 1u);
    EXPECT_EQ(oBloc.m_fStartOffset, 0.25f);
    EXPECT_EQ(oBloc.m_fEndOffset, 0.5f);
    // The record holds a single blend of 0.75, and loading copies it to both ends.
    EXPECT_EQ(oBloc.m_fBlendIn, 0.75f);
    EXPECT_EQ(oBloc.m_fBlendOut, 0.75f);
    EXPECT_EQ(oBloc.m_fWeight, 0.8f);
    EXPECT_EQ(oBloc.m_fFov, 55.0f);
    // From here on the fields have no value in the record, so they must still hold what the
    // constructor gave them.
    EXPECT_EQ(oBloc.m_fSpeed, 1.0f);
    EXPECT_EQ(oBloc.m_fRoll, 0.0f);
    EXPECT_TRUE(oBloc.m_pRoot.IsEmpty());
    EXPECT_TRUE(oBloc.m_bUseRootRotation);
    EXPECT_EQ(oBloc.m_fNear, 0.1f);
    EXPECT_EQ(oBloc.m_fFar, 5000.0f);
    EXPECT_EQ(oBloc.m_fTargetDistance, 1.0f);
}

TEST_F(xCameraCineBlocsTest, APlacedCameraTakesThePathAndNoModifierIsAttached)
{
    // The context is there on purpose. The empty modifier list at the end then shows that a placed
    // camera takes precedence over the context, not that there was no context to hang under.
    AddCameraContext();
    xCCameraGameObject& rCamera = Place(new xCCameraGameObject(), "Cam");
    Start();
    auto& rBloc = AddCamAnim({{0.0f, xCVec3(0.0f, 1.0f, 0.0f)}, {2.0f, xCVec3(4.0f, 1.0f, 0.0f)}});
    rBloc.m_pCamera.SetTargetName("Cam"_xs);
    rBloc.m_fFov = 30.0f;
    rBloc.m_fRoll = 0.2f;
    rBloc.m_fTargetDistance = 2.0f;
    Play();
    Step(1.0f);
    // 1 s of a 2 s path from x = 0 to x = 4 gives x = 2. The target lies the bloc's target
    // distance of 2 further along +Z, hence z = 2 in the next check.
    ExpectNear(rCamera.m_vPosition, xCVec3(2.0f, 1.0f, 0.0f), "eye");
    ExpectNear(rCamera.m_vTargetPoint, xCVec3(2.0f, 1.0f, 2.0f), "fixed target");
    EXPECT_EQ(rCamera.m_fHeightFov, 30.0f);
    EXPECT_EQ(rCamera.m_fRoll, 0.2f);
    EXPECT_TRUE(m_oCameraContext.GrabRootModifier().GetModifiers().IsEmpty());
}

// Where the blocs hang: the root bloc's modifier when the cinematic has one,
// else the context's root, else nowhere (the main camera is written).
TEST_F(xCameraCineBlocsTest, TheAnimationBlocsHangUnderTheRootBlocWhoseFadeScalesThem)
{
    AddCameraContext();
    Start();
    // With the camera's own eye at the origin, the blended position is simply the weight times the
    // bloc's eye, so the root's fade can be read off the x value.
    MainCamera().SetPos(xCVec3(0.0f, 0.0f, 0.0f));
    auto& rRoot = AddBloc(new xCCamRootCineBloc(), 0.0f);
    rRoot.SetDuration(10.0f);
    rRoot.m_eTransition = 1;
    rRoot.m_fTransitionTime = 1.0f;
    auto& rPoints = AddPoints(10.0f, false);
    // Start and end are the same point, so the bloc's eye stays at (10, 0, 0) and any movement
    // seen comes from the root's fade.
    rPoints.m_v3EndPos = rPoints.m_v3StartPos;
    auto& rAnim = AddCamAnim({{0.0f, xCVec3(0.0f, 5.0f, 0.0f)}});
    // Disabled so that its path does not mix into the blended eye. It is still given its parent
    // modifier, which is checked below.
    rAnim.m_bEnabled = false;
    Play();
    EXPECT_EQ(rPoints.GetParentModifier(), &rRoot.GrabRootModifier());
    EXPECT_EQ(rAnim.GetParentModifier(), &rRoot.GrabRootModifier());
    EXPECT_EQ(rRoot.GetParentModifier(), &m_oCameraContext.GrabRootModifier());
    EXPECT_TRUE(m_oCameraContext.GrabRootModifier().HasModifier(rRoot.GrabRootModifier()));
    EXPECT_TRUE(rRoot.GrabRootModifier().HasModifier(rPoints.GetPosModifier()));
    // Half the root's linear fade: half way from the camera's eye to the bloc's.
    Frame(0.5f);
    // 0.5 * (10, 0, 0) over a camera at the origin gives x = 5.
    ExpectNear(MainCamera().GetPos(), xCVec3(5.0f, 0.0f, 0.0f), "weight 0.5");

    // The root bloc leaves: its modifier fades out and is dropped, with the point's under it.
    m_oCinematic.m_oPlayer.Stop();
    // The point animation leaves its parent as soon as the player stops. The root's own modifier
    // stays in the context until its fade has run out, which the 2 s frame covers, being longer
    // than the 1 s transition.
    EXPECT_FALSE(rRoot.GrabRootModifier().HasModifier(rPoints.GetPosModifier()));
    Frame(2.0f);
    EXPECT_TRUE(m_oCameraContext.GrabRootModifier().GetModifiers().IsEmpty());

    // Without the root bloc they hang under the context's root.
    m_oCinematic.UnloadBlocsData();
    // The blocs' parent pointers lead into the root bloc, so their data is unloaded before that
    // bloc goes away. The next Play looks the parents up again.
    m_oCinematic.RemoveBloc(rRoot);
    // Once removed, the bloc belongs to the test, which has to delete it. rRoot must not be used
    // after this line.
    delete &rRoot;
    Play();
    EXPECT_EQ(rPoints.GetParentModifier(), &m_oCameraContext.GrabRootModifier());
    EXPECT_TRUE(m_oCameraContext.GrabRootModifier().HasModifier(rPoints.GetPosModifier()));
}

TEST_F(xCameraCineBlocsTest, WithoutACameraContextThePointsWriteTheMainCameraAndTheNoiseStaysInert)
{
    Start();
    auto& rPoints = AddPoints(2.0f, false);
    rPoints.m_bOverrideNearFar = true;
    rPoints.m_oNearFar = xCFloatInterval(2.0f, 300.0f);
    rPoints.m_eFogEnable = xCTriBool(true);
    rPoints.m_oFogRange = xCFloatInterval(5.0f, 50.0f);
    auto& rNoise = AddBloc(new xCCineBlocCamNoise(), 0.0f);
    // Large amounts on all three axes, so that a noise which did reach the camera would plainly
    // show in the position check.
    rNoise.m_oCamModifier.m_v3MoveAmount = xCVec3(1.0f, 1.0f, 1.0f);
    rNoise.m_oCamModifier.m_v3MoveFrequency = xCVec3(3.0f, 3.0f, 3.0f);
    Play();
    Step(1.0f);
    // 1 s of 2 s without easing is a progress of 0.5, half way between (10, 0, 0) and (0, 0, 10).
    ExpectNear(MainCamera().GetPos(), xCVec3(5.0f, 0.0f, 5.0f), "half way, linear");
    EXPECT_EQ(MainCamera().GetNear(), 2.0f);
    EXPECT_EQ(MainCamera().GetFar(), 300.0f);
    EXPECT_TRUE(MainCamera().GetFogSettings().m_bEnabled);
    EXPECT_EQ(MainCamera().GetFogSettings().m_fFar, 50.0f);
    EXPECT_EQ(rNoise.GetCameraContext(), nullptr);
    // Frame leaves this cinematic's time alone, and Step is what advances it. The eye therefore
    // still stands at its 1 s place; at 1.1 s it would be (4.5, 0, 5.5).
    Frame(0.1f);
    ExpectNear(MainCamera().GetPos(), xCVec3(5.0f, 0.0f, 5.0f), "no shake");

    // Without a scene nothing is written at all.
    m_oCinematic.m_oPlayer.Stop();
    // The blocs were loaded with the scene in their context. Unloading before the scene is cleared
    // makes the next Play load them again without it.
    m_oCinematic.UnloadBlocsData();
    m_oCinematic.m_oContext.m_pScene = nullptr;
    // The path runs at y = 0 and never passes through (7, 7, 7), so any write to the camera would
    // be seen.
    MainCamera().SetPos(xCVec3(7.0f, 7.0f, 7.0f));
    Play();
    Step(1.0f);
    ExpectNear(MainCamera().GetPos(), xCVec3(7.0f, 7.0f, 7.0f), "untouched");
}

// Drives the blocs by hand, without the player, in the order a bloc needs: the cinematic set, data
// loaded, entered, updated at a chosen time, exited. This lets a test pick any bloc time, even one
// past the end.
TEST_F(xCameraCineBlocsTest, PointProgressEasesAndTheFadeOutWins)
{
    AddCameraContext();
    Start();
    struct
    {
        bool m_bEase;
        float m_fTime, m_fProgress;
    } const aCases[] = {
        {true, 1.0f, 0.5f},  // eased: the middle at half the duration
        {true, 0.5f, (1.0f - std::cos(0.25f * std::numbers::pi_v<float>)) * 0.5f},
        {false, 0.5f, 0.25f}, // linear
        {false, 3.0f, 1.0f},  // clamped
    };
    // Eased progress is (1 - cos(pi * t)) / 2, with t the time over the 2 s duration. At 0.5 s, t
    // is 0.25 and the progress about 0.146, against 0.25 when linear. At 3 s, t would be 1.5 and
    // is held at 1.
    for (auto const& rCase : aCases)
    {
        xCCamAnimPointsCineBloc oBloc;
        oBloc.SetCinematic(&m_oCinematic);
        oBloc.SetDuration(2.0f);
        oBloc.m_bEaseInOut = rCase.m_bEase;
        oBloc.m_v3StartPos = xCVec3(0.0f, 0.0f, 0.0f);
        // The path runs 8 units along X, so the eye's x is 8 times the progress: about 1.17 for
        // the eased case at 0.5 s.
        oBloc.m_v3EndPos = xCVec3(8.0f, 0.0f, 0.0f);
        oBloc._LoadData();
        xSTime oTime;
        oTime.m_fTotal = rCase.m_fTime;
        oBloc._Entering(oTime);
        oBloc._Update(oTime);
        EXPECT_NEAR(oBloc.GetPosModifier().m_vPos.m_fX, 8.0f * rCase.m_fProgress, 1e-4f) << rCase.m_fTime;
        // The bloc is local to the loop, so it has to leave the context before it is destroyed;
        // otherwise the context would keep listing its modifier.
        oBloc._Exiting(oTime);
    }

    // Fades of 1 s on a 1.5 s bloc: at 0.9 s the fade-out gives 0.6, not the fade-in's 0.9.
    xCCamAnimPointsCineBloc oFaded;
    oFaded.SetCinematic(&m_oCinematic);
    oFaded.SetDuration(1.5f);
    oFaded.m_fFadeIn = 1.0f;
    oFaded.m_fFadeOut = 1.0f;
    oFaded._LoadData();
    xSTime oTime;
    oTime.m_fTotal = 0.9f;
    oFaded._Entering(oTime);
    oFaded._Update(oTime);
    // The time left is 1.5 - 0.9 = 0.6 s of a 1 s fade-out, hence 0.6.
    EXPECT_NEAR(oFaded.GetPosModifier().GetWeight(), 0.6f, 1e-5f);
    // Time goes backwards here. With 1.25 s left the fade-out does not apply yet, so the fade-in
    // gives 0.25. The weight follows from the time alone and keeps nothing from the update before.
    oTime.m_fTotal = 0.25f;
    oFaded._Update(oTime);
    EXPECT_NEAR(oFaded.GetPosModifier().GetWeight(), 0.25f, 1e-5f);
    oFaded._Exiting(oTime);
    EXPECT_TRUE(m_oCameraContext.GrabRootModifier().GetModifiers().IsEmpty());
}

// The blends ramp the animation's weight with a half cosine; where both
// apply the blend-out wins, as the point animation's fade-out does.
TEST_F(xCameraCineBlocsTest, AnimationWeightRampsOverItsBlends)
{
    AddCameraContext();
    Start();
    float const fHalf = 0.5f * (1.0f + std::cos(-0.5f * std::numbers::pi_v<float>));
    // The half-cosine ramp for a fraction c of a blend: 0 gives 0, 0.5 gives 0.5 and 1 gives 1. In
    // the last case 1.1 s of the 1.5 s blend-out remain, so c is 0.733 and the weight about 0.8 *
    // 0.835 = 0.668. The blend-in would give 0.524, so the blend-out wins even when its weight is
    // the larger one.
    auto const fRamp = [](float c) { return 0.5f * (1.0f + std::cos((c - 1.0f) * std::numbers::pi_v<float>)); };
    struct
    {
        float m_fBlendIn, m_fBlendOut, m_fTime, m_fWeight;
        char const* m_szReason;
    } const aCases[] = {
        {0.0f, 0.0f, 0.1f, 0.8f, "no blends: the weight throughout"},
        {1.0f, 0.5f, 0.0f, 0.0f, "the blend-in starts at nothing"},
        {1.0f, 0.5f, 0.5f, 0.8f * fHalf, "half the blend-in"},
        {1.0f, 0.5f, 1.2f, 0.8f, "between the blends"},
        {1.0f, 0.5f, 1.75f, 0.8f * fHalf, "half the blend-out"},
        {1.0f, 0.5f, 2.0f, 0.0f, "the end"},
        {1.5f, 1.5f, 0.9f, 0.8f * fRamp(1.1f / 1.5f), "both apply: the blend-out's, not the blend-in's"},
    };
    for (auto const& rCase : aCases)
    {
        xCCineBlocCamAnim oBloc;
        oBloc.SetCinematic(&m_oCinematic);
        oBloc.m_oTrack.AddEndKey(0.0f, xBlocTestKey(xCVec3(0.0f, 0.0f, 0.0f)), false);
        oBloc.m_oTrack.AddEndKey(2.0f, xBlocTestKey(xCVec3(2.0f, 0.0f, 0.0f)), false);
        oBloc.m_fWeight = 0.8f;
        oBloc.m_fBlendIn = rCase.m_fBlendIn;
        oBloc.m_fBlendOut = rCase.m_fBlendOut;
        oBloc._LoadData();
        // The blend-out is counted back from this end: with a 0.5 s blend it begins at 1.5 s, and
        // 1.75 s is its middle.
        ASSERT_EQ(oBloc.GetDuration(), 2.0f);
        xSTime oTime;
        oTime.m_fTotal = rCase.m_fTime;
        oBloc._Entering(oTime);
        oBloc._Update(oTime);
        EXPECT_NEAR(oBloc.GetPosModifier().GetWeight(), rCase.m_fWeight, 1e-5f) << rCase.m_szReason;
        // The intensity asked for at a time must equal the weight the update puts on the modifier,
        // so both are held to the same table.
        EXPECT_NEAR(oBloc.GetIntensityAt(rCase.m_fTime), rCase.m_fWeight, 1e-5f) << rCase.m_szReason;
        oBloc._Exiting(oTime);
    }
}

// The editor views: the animation's path sampled every 0.3 s to its end, with
// a yellow frustum at the edited time inside the span; the point animation's
// eye line, its two sight lines and a frustum at each end.
TEST_F(xCameraCineBlocsTest, TheDebugViewsDrawThePathsAndTheirFrustums)
{
    Start();
    auto& rAnim = AddCamAnim({{0.0f, xCVec3(0.0f, 0.0f, 0.0f)}, {1.0f, xCVec3(1.0f, 0.0f, 0.0f)}});
    // Nothing is played in this test, so the animation's data is loaded by hand before it is
    // drawn.
    rAnim._LoadData();
    xCDebugDrawInfo oInfo;
    oInfo.m_oDrawOpt = xCImDrawOpt(xColors::Blue);
    xRenderTest::xCRecordingImRenderer oInside;
    rAnim.DebugDraw(oInside, oInfo, 0.5f);
    // An ASSERT, because the checks below index into the recorded calls.
    ASSERT_EQ(oInside.m_aCalls.size(), 2u);
    EXPECT_EQ(oInside.m_aCalls[0].m_sName, "DrawLine3d");
    std::vector<float> vX;
    // The recorder keeps the points as a flat list of floats, three to a point, so the count is
    // the size divided by 3.
    for (unsigned i = 0; i < oInside.m_aCalls[0].m_afValues.size() / 3; ++i)
        vX.push_back(oInside.m_aCalls[0].GetPoint(i).m_fX);
    ASSERT_EQ(vX.size(), 5u) << "0, 0.3, 0.6, 0.9 and the end";
    EXPECT_NEAR(vX[1], 0.3f, 1e-5f);
    // Compared exactly: the last point is the end of the path itself, not a fifth 0.3 s step,
    // which would fall at 1.2 s.
    EXPECT_EQ(vX[4], 1.0f);
    EXPECT_TRUE(oInside.m_aCalls[0].m_oColor == xColors::Blue);
    EXPECT_EQ(oInside.m_aCalls[1].m_sName, "DrawFrustumPose");
    EXPECT_TRUE(oInside.m_aCalls[1].m_oColor == xColors::Yellow);
    EXPECT_NEAR(oInside.m_aCalls[1].m_m4Matrix.GetTranslation().m_fX, 0.5f, 1e-5f) << "at the key of the time";
    xRenderTest::xCRecordingImRenderer oOutside;
    rAnim.DebugDraw(oOutside, oInfo, 1.5f);
    ASSERT_EQ(oOutside.m_aCalls.size(), 1u) << "no frustum past the span";

    auto& rPoints = AddPoints(2.0f, false);
    rPoints.m_v3StartTarget = xCVec3(10.0f, 0.0f, 1.0f);
    // Eye and target coincide here, which leaves no direction to look in. The frustum then falls
    // back to +Z, one unit ahead of the eye, which is the (0, 0, 11) expected below.
    rPoints.m_v3EndTarget = xCVec3(0.0f, 0.0f, 10.0f); // on the eye: the frustum looks along +Z
    xRenderTest::xCRecordingImRenderer oPointsDrawn;
    rPoints.DebugDraw(oPointsDrawn, oInfo, 0.0f);
    std::vector<std::string> vNames;
    for (xRenderTest::xSDrawCall const& rCall : oPointsDrawn.m_aCalls)
        vNames.push_back(rCall.m_sName);
    // The order matters to the checks that follow: call 0 is the eye line, 1 and 2 are the sight
    // lines of start and end, 3 and 4 their frustums.
    ASSERT_EQ(vNames, (std::vector<std::string>{"DrawLineOpt", "DrawLineOpt", "DrawLineOpt", "DrawFrustum", "DrawFrustum"}));
    ExpectNear(oPointsDrawn.m_aCalls[0].GetPoint(1), xCVec3(0.0f, 0.0f, 10.0f), "eye to eye");
    ExpectNear(oPointsDrawn.m_aCalls[1].GetPoint(1), xCVec3(10.0f, 0.0f, 1.0f), "the start's sight");
    ExpectNear(oPointsDrawn.m_aCalls[3].GetPoint(1), xCVec3(10.0f, 0.0f, 1.0f), "towards the start target");
    ExpectNear(oPointsDrawn.m_aCalls[4].GetPoint(1), xCVec3(0.0f, 0.0f, 11.0f), "along +Z");
    // A frustum call records its two points first, in values 0 to 5, so value 6 is the field of
    // view.
    EXPECT_EQ(oPointsDrawn.m_aCalls[4].m_afValues[6], rPoints.m_fFov);
}

TEST_F(xCameraCineBlocsTest, PointsInTheContextFrameFollowItAndKeepTheirPlaceWhenSwitched)
{
    Start();
    // The frame is turned a quarter about Y and moved 10 along Z. A mix-up of frame and world
    // points then changes both the direction and the place.
    m_oCinematic.m_oContext.m_m4Transform.SetOrientation(TurnY(std::numbers::pi_v<float> * 0.5f));
    m_oCinematic.m_oContext.m_m4Transform.SetTranslation(xCVec3(0.0f, 0.0f, 10.0f));
    auto& rBloc = AddPoints(2.0f, false);
    // Setting the flag directly leaves the stored points as they are and only changes how they are
    // read: (10, 0, 0) is now a point in the context's frame. Ui_SetUseCinematicContextTrans, used
    // further down, converts the points instead.
    rBloc.m_bUseCinematicContextTrans = true;
    xCVec3 const vWorldStart = m_oCinematic.m_oContext.m_m4Transform.TransformPoint(xCVec3(10.0f, 0.0f, 0.0f));
    ExpectNear(rBloc.GetCamStartPos(), vWorldStart, "start in world space");
    Play();
    // A step of zero updates the bloc without moving its time, so the eye is at the very start of
    // the path.
    Step(0.0f);
    ExpectNear(MainCamera().GetPos(), vWorldStart, "the eye follows the frame");
    ExpectNear(MainCamera().GetLookAt(), xCVec3(0.0f, 0.0f, 10.0f), "the target too");

    // Taken before the switch, so that the end point can be compared with its own world place
    // afterwards.
    xCVec3 const vEnd = rBloc.GetCamEndPos();
    rBloc.Ui_SetUseCinematicContextTrans(false);
    ExpectNear(rBloc.m_v3StartPos, vWorldStart, "switched off: stored in world space");
    ExpectNear(rBloc.GetCamEndPos(), vEnd, "same world place");
    rBloc.Ui_SetUseCinematicContextTrans(true);
    ExpectNear(rBloc.m_v3StartPos, xCVec3(10.0f, 0.0f, 0.0f), "back in the frame");
    ExpectNear(rBloc.GetCamStartPos(), vWorldStart, "same world place again");
}

TEST_F(xCameraCineBlocsTest, NoiseIntensityEasesInAndOut)
{
    xCCineBlocCamNoise oNoise;
    oNoise.m_fMaxIntensity = 2.0f;
    for (float t : {0.0f, 1.0f, 4.9f})
        EXPECT_EQ(oNoise.GetIntensityAt(t), 2.0f) << "no ease: constant";
    // The noise lasts 5 s by default, so a 1 s ease rises over 0 to 1 s and falls over 4 to 5 s.
    // Half way through either, the intensity is half the maximum of 2.
    oNoise.m_fEaseInOut = 1.0f;
    struct
    {
        float m_fTime, m_fIntensity;
    } const aCases[] = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}, {2.5f, 2.0f}, {4.0f, 2.0f}, {4.5f, 1.0f}, {5.0f, 0.0f}};
    for (auto const& rCase : aCases)
        EXPECT_NEAR(oNoise.GetIntensityAt(rCase.m_fTime), rCase.m_fIntensity, 1e-5f) << rCase.m_fTime;
    xCTVector<xCVec2> vPoints;
    oNoise.GetUiPoints(vPoints);
    ASSERT_EQ(vPoints.GetCount(), 4u);
    // The third of the four curve points is where the ease-out begins: 5 - 1 = 4 s.
    EXPECT_EQ(vPoints[2].m_fX, 4.0f);
}

TEST_F(xCameraCineBlocsTest, NoiseHangsUnderTheContextRootWithItsIntensityAsWeight)
{
    AddCameraContext();
    Start();
    auto& rNoise = AddBloc(new xCCineBlocCamNoise(), 0.0f);
    rNoise.m_fEaseInOut = 1.0f;
    Play();
    EXPECT_EQ(rNoise.GetCameraContext(), &m_oCameraContext);
    EXPECT_TRUE(m_oCameraContext.GrabRootModifier().HasModifier(rNoise.m_oCamModifier));
    Step(0.5f);
    // Half way through the 1 s ease-in, with the default maximum intensity of 1.
    EXPECT_NEAR(rNoise.m_oCamModifier.GetWeight(), 0.5f, 1e-5f);
    // The bloc's time is now 5.5 s, past its 5 s. The noise modifier is taken out of the context
    // at once, unlike the root bloc's, which stays listed while it fades.
    Step(5.0f);
    EXPECT_FALSE(rNoise.IsActive());
    EXPECT_FALSE(m_oCameraContext.GrabRootModifier().HasModifier(rNoise.m_oCamModifier));
}

// The level's world offset moves the point animations stored in world space, nothing else.
TEST_F(xCameraCineBlocsTest, TheComponentOffsetMovesOnlyWorldPointAnimations)
{
    xCCinematicGo oCine;
    xCCinematic& rCinematic = oCine.GetCinematicCpt().m_oCinematic;
    auto* pWorld = new xCCamAnimPointsCineBloc();
    auto* pFramed = new xCCamAnimPointsCineBloc();
    pFramed->m_bUseCinematicContextTrans = true;
    auto* pAnim = new xCCineBlocCamAnim();
    pAnim->m_oTrack.AddEndKey(0.0f, xBlocTestKey(xCVec3(1.0f, 1.0f, 1.0f)), false);
    rCinematic.AddBloc(*pWorld);
    rCinematic.AddBloc(*pFramed);
    rCinematic.AddBloc(*pAnim);
    // The new blocs still hold their default points: start eye (5, 0, 0), end eye (0, 0, 5) and
    // both targets at the origin. Adding (1, 2, 3) gives the four world values expected below.
    oCine.OffsetEnginePos(xCVec3(1.0f, 2.0f, 3.0f), false);
    ExpectNear(pWorld->m_v3StartPos, xCVec3(6.0f, 2.0f, 3.0f), "start eye");
    ExpectNear(pWorld->m_v3StartTarget, xCVec3(1.0f, 2.0f, 3.0f), "start target");
    ExpectNear(pWorld->m_v3EndPos, xCVec3(1.0f, 2.0f, 8.0f), "end eye");
    ExpectNear(pWorld->m_v3EndTarget, xCVec3(1.0f, 2.0f, 3.0f), "end target");
    ExpectNear(pFramed->m_v3StartPos, xCVec3(5.0f, 0.0f, 0.0f), "in the context's frame: untouched");
    ExpectNear(pAnim->m_oTrack.GetKeys()[0].m_v3Position, xCVec3(1.0f, 1.0f, 1.0f), "other blocs: untouched");
}

TEST_F(xCameraCineBlocsTest, EditorEditsTheOwnTrackFromTheViewAndSmoothsSafely)
{
    Start();
    xCCineBlocCamAnim& rBloc = AddCamAnim({{0.0f, xCVec3::Null}, {3.0f, xCVec3::Null}});
    m_oCinematic.LoadBlocsData();
    m_oGame.EnableFreeCam(true, false);
    // The game hands out its free camera as const, and the test has to place it, so the const is
    // cast away.
    xCCamera& rFree = const_cast<xCCamera&>(m_oGame.GetFreeCamera());
    rFree.SetPos(xCVec3(1.0f, 2.0f, 3.0f));
    rFree.SetLookAt(xCVec3(1.0f, 2.0f, 10.0f), true);
    // Takes the current view for the last key. The key is overwritten rather than appended, and
    // its time of 3 s stays, so the bloc's duration does not change.
    rBloc.Ui_SetEndPoint();
    ASSERT_EQ(rBloc.m_oTrack.GetKeyCount(), 2u);
    EXPECT_EQ(rBloc.m_oTrack.GetTimes()[1], 3.0f);
    ExpectNear(rBloc.m_oTrack.GetKeys()[1].m_v3Position, xCVec3(1.0f, 2.0f, 3.0f), "the free camera's eye");
    ExpectNear(rBloc.m_oTrack.GetKeys()[1].m_qRotation.ComputeAt(), xCVec3::UnitZ, "looking at its target");

    // Neighbours at one time: the smoothing takes them half and half.
    xCTVector<float> vTimes;
    xCTVector<xCAnimKeyTr> vKeys;
    // All three keys share the time 1, so a weight taken from the time between the neighbours
    // would divide zero by zero.
    for (xCVec3 const& v : {xCVec3(0.0f, 0.0f, 0.0f), xCVec3(5.0f, 5.0f, 5.0f), xCVec3(2.0f, 0.0f, 0.0f)})
    {
        vTimes.AddCopy(1.0f);
        vKeys.AddCopy(xBlocTestKey(v));
    }
    rBloc.m_oTrack.SetAllKeys(vTimes, vKeys);
    rBloc.SmoothMove();
    // The middle key's own (5, 5, 5) has no part in the result, which is the mean of its
    // neighbours: (0 + 2) / 2 = 1 on X.
    ExpectNear(rBloc.m_oTrack.GetKeys()[1].m_v3Position, xCVec3(1.0f, 0.0f, 0.0f), "finite, half way");
}

// The first form kept a rotation with each eye and no targets; the old class name reads at 1.1 only.
TEST_F(xCameraCineBlocsTest, PointAnimationOldForms)
{
    xCTestRecordSerializer oLoader(false);
    xCMetaClassSaveInfo oBase(*xTGetMetaClassOf<xICineBloc>());
    xCMetaClassSaveInfo oPoints(*xTGetMetaClassOf<xCCamAnimPointsCineBloc>());
    // Minor 0 picks the oldest layout for the class, while the bloc base keeps its current
    // version.
    oPoints.m_uVersionMin = 0;
    oLoader.GrabClassSaveInfos().AddCopy(oBase);
    oLoader.GrabClassSaveInfos().AddCopy(oPoints);
    oLoader.AddFloat(0.0f);
    oLoader.AddBool(true);
    oLoader.AddString("");
    oLoader.AddUInt(0);
    oLoader.AddFloat(3.0f); // duration
    // Fourteen values: three for an eye and four for an identity rotation, twice over. The
    // rotations have to be read to stay in step, though no field keeps them.
    for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f, 4.0f, 5.0f, 6.0f, 0.0f, 0.0f, 0.0f, 1.0f})
        oLoader.AddFloat(f); // eye, rotation, eye, rotation
    oLoader.AddBool(false);
    for (float f : {50.0f, 0.1f, 0.2f})
        oLoader.AddFloat(f); // field of view, rolls
    xCCamAnimPointsCineBloc oBloc;
    ASSERT_TRUE(oBloc.Serialize(oLoader));
    // Shows that both old rotations were consumed and that nothing was looked for beyond the two
    // rolls.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_EQ(oBloc.GetDuration(), 3.0f);
    ExpectNear(oBloc.m_v3StartPos, xCVec3(1.0f, 2.0f, 3.0f), "start eye");
    ExpectNear(oBloc.m_v3EndPos, xCVec3(4.0f, 5.0f, 6.0f), "end eye");
    ExpectNear(oBloc.m_v3StartTarget, xCVec3::Null, "default target");
    EXPECT_FALSE(oBloc.m_bEaseInOut);
    EXPECT_EQ(oBloc.m_fFov, 50.0f);
    EXPECT_EQ(oBloc.m_fEndRoll, 0.2f);
    EXPECT_FALSE(oBloc.m_bOverrideNearFar);
    EXPECT_EQ(oBloc.m_eFogEnable.GetValue(), xCTriBool::Default);

    // The same rename is offered at two versions: 1.1 must accept the old name and 1.2 must refuse
    // it, which pins the limit between them.
    for (auto const& rCase : {std::pair{xSClassInfo(1, 1), true}, std::pair{xSClassInfo(1, 2), false}})
    {
        xCTString<char> sRecorded("xCCineBlocCamAnimPoints");
        xCTStr<char> const sCurrent("xCCamAnimPointsCineBloc");
        xSClassInfo oVersion = rCase.first;
        int iSkip = 0;
        xCSerializationChangeInfo oInfo(oLoader, sRecorded, sCurrent, oVersion, iSkip);
        EXPECT_EQ(oBloc.OnLoadingChangedClassHierarchy(oInfo), rCase.second) << rCase.first.GetMinorVersion();
    }
}

// A root bloc entered again before its fade-out ended is listed once.
TEST_F(xCameraCineBlocsTest, ARootEnteredAgainWhileFadingOutIsListedOnce)
{
    AddCameraContext();
    Start();
    auto& rRoot = AddBloc(new xCCamRootCineBloc(), 0.0f);
    rRoot.m_eTransition = 1;
    Play();
    // No frame runs between this stop and the next Play, so the root's modifier is still listed,
    // fading out, when the bloc enters again.
    m_oCinematic.m_oPlayer.Stop();
    Play();
    EXPECT_EQ(m_oCameraContext.GrabRootModifier().GetModifiers().GetCount(), 1u);
    m_oCinematic.m_oPlayer.Stop();
    // Stopping alone would leave the modifier in its fade-out. Unloading removes it without
    // waiting for a frame, so the context does not go on listing a modifier whose bloc has been
    // unloaded.
    m_oCinematic.UnloadBlocsData();
    EXPECT_TRUE(m_oCameraContext.GrabRootModifier().GetModifiers().IsEmpty()) << "unloading takes it out";
}
