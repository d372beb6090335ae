// The blocs that move objects: the animated-mesh controller (control hand
// over, start object, restore), the object track (durations, single-key
// tracks, the own track's edits, the wrap of negative times, the initial
// frame) and the marker-to-marker move (what it writes, easing, the local
// offset, old data, the check).
#include "Common/Animation/Blocs/xAnimatedMeshGoControllerCineBloc.h"
#include "Common/Animation/Blocs/xCineBlocDummyAnim.h"
#include "Common/Animation/Blocs/xObjectTrackAnimCineBloc.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Graphics/xAnimatedMeshGo.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Tests/Animation/Blocs/xCineBlocSceneTest.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Compares each axis by itself and carries on after a failure, so one run shows all the axes that
// are off. The default tolerance leaves room for the rounding of sines and cosines.
void ExpectNear(xCVec3 const& actual, xCVec3 const& expected, char const* what, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, tolerance) << what;
    EXPECT_NEAR(actual.m_fY, expected.m_fY, tolerance) << what;
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, tolerance) << what;
}

xCQuaternion TurnY(float angle)
{
    // A quaternion holds the sine and cosine of half the angle, in the order x, y, z, w. A quarter
    // turn gives y = w = 0.7071.
    return xCQuaternion(0.0f, std::sin(angle * 0.5f), 0.0f, std::cos(angle * 0.5f));
}

constexpr float c_fPi = std::numbers::pi_v<float>;

// Adds to the scene fixture a skinned mesh built in code and a controller aimed at it. Both use
// the name "Mesh", so a test has to place its mesh under that name for AddController to find it.
class xObjectCineBlocsTest : public xCCineBlocSceneTest
{
protected:
    void TearDown() override
    {
        // The base goes first here, unlike in SetUp, because the scene's meshes and blocs still
        // use the geometry and skeleton released below. The libraries are flushed once those
        // handles are gone.
        xCCineBlocSceneTest::TearDown();
        m_vpGeometries.clear();
        m_pSkeleton.Release();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oMaterialLibrary.FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        xGetSkeletonLibrary().FlushPendingResources();
    }
    // An animated mesh on a one-box geometry with a skeleton of two bones.
    xCAnimatedMeshGo& PlaceSkinnedMesh(char const* name)
    {
        xCResourceRef const oRef("Res"_xs, "skin.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        // As with the animations, there is no such file, so whatever the request left is dropped
        // and the mesh is added by hand. Call this once per test: a second call would empty and
        // refill the same "skin.geo".
        pGeometry->Unload();
        pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
        // A skeleton made under the dynamic reference, with no archive file behind it.
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        // Bones are added between the begin and end calls. The second argument is the parent's
        // index: -1 for the root, and 0 hangs the spine on the root.
        m_pSkeleton->BeginModification();
        m_pSkeleton->_AddBone("root"_xs, -1);
        m_pSkeleton->_AddBone("spine"_xs, 0);
        m_pSkeleton->EndModification();
        pGeometry->SetSkeleton(m_pSkeleton);
        // Kept so that the geometry filled here is still the one found when the mesh component
        // resolves oRef.
        m_vpGeometries.push_back(pGeometry);
        xCAnimatedMeshGo& rMesh = Place(new xCAnimatedMeshGo(), name);
        rMesh.Ui_GetGeoCpt().SetGeometryRef(oRef);
        return rMesh;
    }
    xCAnimatedMeshGoControllerCineBloc& AddController(char const* animation, float start, float duration)
    {
        auto& rBloc = AddBloc(new xCAnimatedMeshGoControllerCineBloc(), start);
        // Duration on the timeline, not the animation's length. The animation made below lasts 2 s
        // whatever is passed here.
        rBloc.SetDuration(duration);
        rBloc.m_pTarget.SetTargetName("Mesh"_xs);
        // A null name leaves the bloc without an animation. Otherwise it gets two equal keys at 0
        // and 2 s, which give the animation a length but no motion.
        if (animation)
            rBloc.UiSetAnimRef(NewAnimation(animation, {{{0.0f, xCAnimKeyTr()}, {2.0f, xCAnimKeyTr()}}}));
        return rBloc;
    }
    // The mesh must already have its animation object. The tests assert this before their first
    // use of the node.
    static xCAnimBlendNode const& Node(xCAnimatedMeshGo const& mesh) { return mesh._GetAnimObject()->GetBlendNode(); }

    std::vector<xCTResourcePtr<xCGeometry>> m_vpGeometries;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
};
} // namespace

// The empty controller spans 0 to 1 and the other 2 to 3. The steps stop at 1.5, 2.5 and 3.5:
// after the first, inside the second and after both.
TEST_F(xObjectCineBlocsTest, AControllerWithoutAnimationOrStartObjectLeavesTheMeshAlone)
{
    xCAnimatedMeshGo& rMesh = PlaceSkinnedMesh("Mesh");
    // Differs from the current place set below, so a wrong return to the initial transform would
    // show up as (1, 2, 3).
    rMesh.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    Place(new xCBlocTestMoverGo(xCVec3(9.0f, 9.0f, 9.0f)), "Start");
    Start();
    rMesh.SetCurPos(xCVec3(4.0f, 5.0f, 6.0f));
    // No animation: even with a start object, nothing at entry or exit.
    auto& rEmpty = AddController(nullptr, 0.0f, 1.0f);
    rEmpty.m_pStartTransform.SetTargetName("Start"_xs);
    // An animation and no start object: it poses, but neither moves nor restores.
    auto& rNoStart = AddController("walk.xanm", 2.0f, 1.0f);
    // Asks for the restore explicitly. With no start object the mesh was never moved, so there is
    // nothing to put back.
    rNoStart.m_bRestoreTransform = true;
    Play();
    EXPECT_EQ(rMesh.GetActiveController(), nullptr);
    Step(1.5f);
    EXPECT_FALSE(rEmpty.IsActive());
    EXPECT_EQ(rMesh.GetActiveController(), nullptr);
    ExpectNear(rMesh.GetPos(), xCVec3(4.0f, 5.0f, 6.0f), "untouched by the empty controller");
    Step(1.0f);
    EXPECT_EQ(rMesh.GetActiveController(), &rNoStart);
    ExpectNear(rMesh.GetPos(), xCVec3(4.0f, 5.0f, 6.0f), "not moved without a start object");
    Step(1.0f);
    EXPECT_EQ(rMesh.GetActiveController(), nullptr);
    ExpectNear(rMesh.GetPos(), xCVec3(4.0f, 5.0f, 6.0f), "nothing restored");
}

// The mesh stands at x = 1, is put at x = 9 on entry, and returns to x = 1 on exit.
// m_bRestoreTransform is left at its default.
TEST_F(xObjectCineBlocsTest, AControllerPlacesTheMeshOnItsStartAndPutsItBack)
{
    xCAnimatedMeshGo& rMesh = PlaceSkinnedMesh("Mesh");
    Place(new xCBlocTestMoverGo(xCVec3(9.0f, 0.0f, 0.0f), TurnY(1.0f)), "Start");
    Start();
    rMesh.SetCurPos(xCVec3(1.0f, 0.0f, 0.0f));
    auto& rBloc = AddController("walk.xanm", 0.0f, 1.0f);
    rBloc.m_pStartTransform.SetTargetName("Start"_xs);
    rBloc.m_bApplyStartRotation = true;
    // This is the controller's own offset into the animation, in seconds. The bloc's place on the
    // timeline was set to 0 through the base class by AddBloc and is not touched here.
    rBloc.m_fStartTime = 0.5f;
    rBloc.m_fAnimSpeed = 2.0f;
    Play();
    ExpectNear(rMesh.GetPos(), xCVec3(9.0f, 0.0f, 0.0f), "on the start object");
    EXPECT_NEAR(rMesh.GetRot().m_fY, TurnY(1.0f).m_fY, 1e-6f);
    Step(0.25f);
    ASSERT_NE(rMesh._GetAnimObject(), nullptr);
    EXPECT_EQ(Node(rMesh).GetCurrentPlay().m_pAnimation, rBloc.GetLoadedAnim());
    EXPECT_FLOAT_EQ(Node(rMesh).GetAnimationTime(rBloc.GetLoadedAnim()), 1.0f) << "0.5 + 0.25 x 2";
    // The time is now 1.25, past the 1 s duration, so the bloc has exited.
    Step(1.0f);
    ExpectNear(rMesh.GetPos(), xCVec3(1.0f, 0.0f, 0.0f), "put back");
    // w = 1 is the identity, so the start object's rotation has been taken back as well.
    EXPECT_NEAR(rMesh.GetRot().m_fW, 1.0f, 1e-6f);
}

// The controller's debug path: the first track under the mesh's initial
// transform over the span it poses, repeated points dropped; nothing
// without an animation or at speed 0.
TEST_F(xObjectCineBlocsTest, TheControllersDebugPathFollowsTheFirstTrackUnderTheInitialTransform)
{
    xCAnimatedMeshGo& rMesh = PlaceSkinnedMesh("Mesh");
    // An offset along x while the track runs along z, so the drawn points show both parts
    // separately.
    rMesh.SetInitialPos(xCVec3(5.0f, 0.0f, 0.0f));
    Start();
    auto& rBloc = AddBloc(new xCAnimatedMeshGoControllerCineBloc(), 0.0f);
    // The track stands still from 2 s on: the samples of its last second are one point.
    rBloc.SetDuration(3.0f);
    rBloc.m_pTarget.SetTargetName("Mesh"_xs);
    xRenderTest::xCRecordingImRenderer oNone;
    rBloc.DebugDraw(oNone, xCDebugDrawInfo(), 0.0f);
    EXPECT_TRUE(oNone.m_aCalls.empty()) << "no animation";
    rBloc.UiSetAnimRef(NewAnimation("slide.xanm", {{{0.0f, xBlocTestKey(xCVec3(0.0f, 0.0f, 0.0f))},
                                                   {2.0f, xBlocTestKey(xCVec3(0.0f, 0.0f, 4.0f))},
                                                   {4.0f, xBlocTestKey(xCVec3(0.0f, 0.0f, 4.0f))}}}));
    xRenderTest::xCRecordingImRenderer oPath;
    rBloc.DebugDraw(oPath, xCDebugDrawInfo(), 0.0f);
    ASSERT_EQ(oPath.m_aCalls.size(), 1u);
    xRenderTest::xSDrawCall const& rLine = oPath.m_aCalls[0];
    EXPECT_EQ(rLine.m_sName, "DrawLine3d");
    // Each point is three floats.
    unsigned const uPoints = unsigned(rLine.m_afValues.size() / 3);
    ASSERT_GE(uPoints, 8u);
    // If the 17 samples are spread evenly over 3 s they lie 0.1875 s apart. Samples 0 to 10 are
    // then still moving, and 11 to 16 all stand at z = 4 and collapse into one, which leaves 12
    // points. The bounds are wide enough not to depend on the exact spacing.
    ASSERT_LE(uPoints, 16u) << "the 17 samples less the still ones";
    ExpectNear(rLine.GetPoint(0), xCVec3(5.0f, 0.0f, 0.0f), "the start under the initial transform");
    ExpectNear(rLine.GetPoint(uPoints - 1), xCVec3(5.0f, 0.0f, 4.0f), "the end of the posed span");
    for (unsigned i = 1; i < uPoints; ++i)
        EXPECT_FALSE(rLine.GetPoint(i) == rLine.GetPoint(i - 1)) << "a repeated point at " << i;

    // The animation stays set, so the speed alone suppresses the path.
    rBloc.m_fAnimSpeed = 0.0f;
    xRenderTest::xCRecordingImRenderer oStill;
    rBloc.DebugDraw(oStill, xCDebugDrawInfo(), 0.0f);
    EXPECT_TRUE(oStill.m_aCalls.empty()) << "speed 0";
}

// The last to take control poses the mesh; the first one's exit does not release it.
TEST_F(xObjectCineBlocsTest, OfTwoControllersTheLaterPosesAndKeepsControl)
{
    xCAnimatedMeshGo& rMesh = PlaceSkinnedMesh("Mesh");
    Start();
    // The spans overlap: the first runs from 0 to 1, the second from 0.5 to 1.5. The steps below
    // stop at 0.75 with both active, at 1.25 with the second alone, and at 2.25 with neither.
    auto& rFirst = AddController("walk.xanm", 0.0f, 1.0f);
    auto& rSecond = AddController("run.xanm", 0.5f, 1.0f);
    Play();
    EXPECT_EQ(rMesh.GetActiveController(), &rFirst);
    Step(0.75f);
    EXPECT_EQ(rMesh.GetActiveController(), &rSecond);
    ASSERT_NE(rMesh._GetAnimObject(), nullptr);
    EXPECT_EQ(Node(rMesh).GetCurrentPlay().m_pAnimation, rSecond.GetLoadedAnim()) << "the first updates first";
    Step(0.5f);
    EXPECT_FALSE(rFirst.IsActive());
    // The first has exited by now. Its exit may release the mesh only if it still holds control,
    // otherwise the second would lose the mesh halfway through its span.
    EXPECT_EQ(rMesh.GetActiveController(), &rSecond);
    EXPECT_EQ(Node(rMesh).GetCurrentPlay().m_pAnimation, rSecond.GetLoadedAnim());
    Step(1.0f);
    EXPECT_EQ(rMesh.GetActiveController(), nullptr);
}

TEST_F(xObjectCineBlocsTest, ObjectTrackDurations)
{
    xCObjectTrackAnimCineBloc oSlow;
    oSlow.m_oTrack.AddEndKey(0.0f, xCAnimKeyTr(), false);
    oSlow.m_oTrack.AddEndKey(2.0f, xCAnimKeyTr(), false);
    oSlow.m_fSpeed = 0.005f;
    // Such a speed counts as standing still. Dividing the 2 s track by it would give 400 s
    // instead.
    EXPECT_EQ(oSlow.GetDuration(), 0.0f) << "a speed below 0.01";
    oSlow.m_fSpeed = 0.5f;
    // Track length over speed: 2 / 0.5.
    EXPECT_EQ(oSlow.GetDuration(), 4.0f);

    // No animation, no keys: a second, and the own track takes the edits.
    xCObjectTrackAnimCineBloc oOwn;
    EXPECT_EQ(oOwn.GetDuration(), 1.0f);
    EXPECT_TRUE(oOwn.CanSetDuration());
    oOwn.SetDuration(2.0f);
    // On an empty track, setting the duration creates a key at 0 and one at the end.
    ASSERT_EQ(oOwn.m_oTrack.GetKeyCount(), 2u);
    EXPECT_EQ(oOwn.m_oTrack.GetTimes()[0], 0.0f);
    EXPECT_EQ(oOwn.m_oTrack.GetTimes()[1], 2.0f);
    oOwn.SetDuration(3.0f);
    // Still two keys: the last one was moved from 2 to 3, and no third was added.
    ASSERT_EQ(oOwn.m_oTrack.GetKeyCount(), 2u);
    EXPECT_EQ(oOwn.m_oTrack.GetTimes()[1], 3.0f);
    xCTVector<float> vSnaps;
    // An old entry that must be gone afterwards, to show that the list is replaced and not added
    // to.
    vSnaps.AddCopy(99.0f);
    oOwn.GetSnapPoints(vSnaps);
    ASSERT_EQ(vSnaps.GetCount(), 2u) << "replaced by the key times";
    EXPECT_EQ(vSnaps[1], 3.0f);

    // An animation of single-key tracks offers no track: no duration, no motion.
    auto& rMover = Place(new xCBlocTestMoverGo(xCVec3(1.0f, 1.0f, 1.0f)), "Box");
    Start();
    auto& rConstant = AddBloc(new xCObjectTrackAnimCineBloc(), 0.0f);
    rConstant.m_pTarget.SetTargetName("Box"_xs);
    // Two tracks with one key each, at different places. Neither is offered, so the bloc has no
    // track to follow, although the animation itself is found.
    rConstant.m_rrAnimation = NewAnimation("still.xanm", {{{0.0f, xBlocTestKey(xCVec3(5.0f, 5.0f, 5.0f))}},
                                                          {{1.0f, xBlocTestKey(xCVec3(6.0f, 6.0f, 6.0f))}}});
    Play();
    EXPECT_EQ(rConstant.GetTrack(), nullptr);
    EXPECT_EQ(rConstant.GetDuration(), 0.0f);
    // The length belongs to the animation once one is given, so only a bloc on its own track can
    // be resized.
    EXPECT_FALSE(rConstant.CanSetDuration());
    // Checks the write counter instead of the place, which also rules out a write of the same
    // position.
    EXPECT_EQ(rMover.m_iPosWrites, 0);
}

// The editor view of an object track: its path every 0.3 s to its end in the
// target's initial frame, and in its span a yellow sphere and arrow at the key
// of the edited time.
TEST_F(xObjectCineBlocsTest, ObjectTrackDebugViewFollowsTheInitialFrame)
{
    Place(new xCBlocTestMoverGo(xCVec3(10.0f, 0.0f, 0.0f), xCQuaternion::Identity), "Box");
    Start();
    auto& rBloc = AddBloc(new xCObjectTrackAnimCineBloc(), 0.0f);
    rBloc.m_pTarget.SetTargetName("Box"_xs);
    rBloc.m_oTrack.AddEndKey(0.0f, xBlocTestKey(xCVec3(0.0f, 0.0f, 0.0f)), false);
    rBloc.m_oTrack.AddEndKey(1.0f, xBlocTestKey(xCVec3(0.0f, 1.0f, 0.0f)), false);
    // Loaded directly and never played: the debug view has to work for a bloc that is not active.
    rBloc._LoadData();
    xRenderTest::xCRecordingImRenderer oRenderer;
    // The last argument is the edited time. 0.5 lies inside the 1 s span, so the sphere and arrow
    // are drawn as well.
    rBloc.DebugDraw(oRenderer, xCDebugDrawInfo(), 0.5f);
    std::vector<std::string> vNames;
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        vNames.push_back(rCall.m_sName);
    ASSERT_EQ(vNames, (std::vector<std::string>{"DrawLine3d", "DrawSphere", "DrawArrow"}));
    xRenderTest::xSDrawCall const& rPath = oRenderer.m_aCalls[0];
    // Fifteen floats are five points. The end at 1.0 is no multiple of 0.3 and is added as a point
    // of its own.
    ASSERT_EQ(rPath.m_afValues.size(), 15u) << "0, 0.3, 0.6, 0.9 and the end";
    // The last key (0, 1, 0) moved by the target's initial place (10, 0, 0).
    ExpectNear(rPath.GetPoint(4), xCVec3(10.0f, 1.0f, 0.0f), "the end in the initial frame");
    EXPECT_TRUE(oRenderer.m_aCalls[1].m_oColor == xColors::Yellow);
    ExpectNear(oRenderer.m_aCalls[2].GetPoint(0), xCVec3(10.0f, 0.5f, 0.0f), "the key of the edited time");
    // The key has no rotation, so its axis is plain +Z and the arrow's tip lies 0.3 further along
    // z.
    ExpectNear(oRenderer.m_aCalls[2].GetPoint(1), xCVec3(10.0f, 0.5f, 0.3f), "0.3 along its at axis");

    // In the world frame, and past its span, the path alone.
    rBloc.m_bRelativeToInitialTransform = false;
    oRenderer.Clear();
    rBloc.DebugDraw(oRenderer, xCDebugDrawInfo(), 5.0f);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    ExpectNear(oRenderer.m_aCalls[0].GetPoint(4), xCVec3(0.0f, 1.0f, 0.0f), "the end in the world frame");
}

TEST_F(xObjectCineBlocsTest, ObjectTrackFollowsItsTrackInTheInitialFrameAndWrapsNegativeTimes)
{
    auto& rMover = Place(new xCBlocTestMoverGo(xCVec3(10.0f, 0.0f, 0.0f), TurnY(0.5f * c_fPi)), "Box");
    Start();
    // The animation's first track is one key and is skipped; the second moves along x over 2 s.
    xCResourceRef const oRef = NewAnimation(
        "slide.xanm", {{{0.0f, xCAnimKeyTr()}}, {{0.0f, xBlocTestKey(xCVec3::Null)}, {2.0f, xBlocTestKey(xCVec3(2.0f, 0.0f, 0.0f))}}});
    auto& rBloc = AddBloc(new xCObjectTrackAnimCineBloc(), 0.0f);
    rBloc.m_pTarget.SetTargetName("Box"_xs);
    rBloc.m_rrAnimation = oRef;
    Play();
    // Length of the second track at the default speed. The single-key track in front of it does
    // not count.
    EXPECT_FLOAT_EQ(rBloc.GetDuration(), 2.0f);
    Step(1.0f);
    // (1, 0, 0) turned a quarter about y is (0, 0, -1), then moved to the initial place.
    ExpectNear(rMover.GetPos(), xCVec3(10.0f, 0.0f, -1.0f), "in the initial frame");
    // The keys carry no rotation, so the object ends up with exactly its initial one.
    EXPECT_NEAR(rMover.GetRot().m_fY, TurnY(0.5f * c_fPi).m_fY, 1e-6f);

    // Backwards in the world frame: -0.5 wraps to 1.5, -4.5 too (one remainder).
    rBloc.m_bRelativeToInitialTransform = false;
    rBloc.m_fSpeed = -1.0f;
    // The second value goes back more than one whole length. Adding the duration once to -4.5
    // would only reach -2.5, so the remainder has to be taken first.
    for (float fLocal : {0.5f, 4.5f})
    {
        xSTime oTime;
        oTime.m_fTotal = fLocal;
        // Called directly, without the player, to pick the bloc's time freely. The track runs 1
        // unit per second along x, so time 1.5 reads as x = 1.5.
        rBloc._Update(oTime);
        ExpectNear(rMover.GetPos(), xCVec3(1.5f, 0.0f, 0.0f), "wrapped into [0, duration)");
    }
    // Without an animation to wrap on, a negative time stays at the own track's start.
    auto& rOwn = AddBloc(new xCObjectTrackAnimCineBloc(), 0.0f);
    rOwn.m_pTarget.SetTargetName("Box"_xs);
    rOwn.m_bRelativeToInitialTransform = false;
    rOwn.m_fSpeed = -1.0f;
    rOwn.m_oTrack.AddEndKey(0.0f, xBlocTestKey(xCVec3(3.0f, 0.0f, 0.0f)), false);
    rOwn.m_oTrack.AddEndKey(2.0f, xBlocTestKey(xCVec3(5.0f, 0.0f, 0.0f)), false);
    rOwn._LoadData();
    xSTime oTime;
    oTime.m_fTotal = 0.5f;
    rOwn._Entering(oTime);
    rOwn._Update(oTime);
    // Time -0.5 is held at 0, where the key has x = 3. Wrapped to 1.5 it would have given x = 4.5.
    ExpectNear(rMover.GetPos(), xCVec3(3.0f, 0.0f, 0.0f), "clamped at 0");
    rOwn._Exiting(oTime);
}

namespace
{
// For the move between two markers. AddMove refers to its objects by the names "Box", "P1" and
// "P2", so a test places them under these names, or leaves them out to get unresolved references.
class xDummyAnimBlocTest : public xObjectCineBlocsTest
{
protected:
    xCCineBlocDummyAnim& AddMove(float duration, bool ease)
    {
        auto& rBloc = AddBloc(new xCCineBlocDummyAnim(), 0.0f);
        rBloc.m_pTarget.SetTargetName("Box"_xs);
        rBloc.m_pPoint1.SetTargetName("P1"_xs);
        rBloc.m_pPoint2.SetTargetName("P2"_xs);
        rBloc.SetDuration(duration);
        // Passed by each test, because easing changes the place at all times except the start, the
        // middle and the end.
        rBloc.m_bEaseInOut = ease;
        return rBloc;
    }
};
} // namespace

// Markers at one place with different rotations: after the first update only the rotation is written.
TEST_F(xDummyAnimBlocTest, MarkersAtOnePlaceWriteOnlyTheRotationAfterTheFirstUpdate)
{
    auto& rBox = Place(new xCBlocTestMoverGo(), "Box");
    Place(new xCBlocTestMoverGo(xCVec3(1.0f, 2.0f, 3.0f), xCQuaternion::Identity), "P1");
    Place(new xCBlocTestMoverGo(xCVec3(1.0f, 2.0f, 3.0f), TurnY(c_fPi * 0.5f)), "P2");
    Start();
    auto& rMove = AddMove(2.0f, false);
    // Lifts the marker's y from 2 to 3 in the world frame, whatever the rotation.
    rMove.m_v3WorldOffset = xCVec3(0.0f, 1.0f, 0.0f);
    Play();
    EXPECT_FALSE(rMove.IsMoving());
    EXPECT_TRUE(rMove.IsRotating());
    // The one write happens within Play, when the player restarts at 0. The object has to get
    // there once even though the move has no length.
    EXPECT_EQ(rBox.m_iPosWrites, 1);
    ExpectNear(rBox.GetPos(), xCVec3(1.0f, 3.0f, 3.0f), "the marker with the world offset");
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(rBox.m_iPosWrites, 1);
    // One rotation write from Play and one from each of the two steps.
    EXPECT_EQ(rBox.m_iRotWrites, 3);
    // After 1 s of 2 the object has turned 45 degrees, so y is the sine of 22.5 degrees, about
    // 0.3827.
    EXPECT_NEAR(rBox.GetRot().m_fY, TurnY(c_fPi * 0.25f).m_fY, 1e-5f) << "half the turn at half the time";
}

TEST_F(xDummyAnimBlocTest, EasedMovesAreAtTheMiddleAtHalfTimeAndTheLocalOffsetTurnsWithTheObject)
{
    auto& rBox = Place(new xCBlocTestMoverGo(), "Box");
    Place(new xCBlocTestMoverGo(xCVec3(0.0f, 0.0f, 0.0f), xCQuaternion::Identity), "P1");
    Place(new xCBlocTestMoverGo(xCVec3(8.0f, 0.0f, 0.0f), TurnY(c_fPi * 0.5f)), "P2");
    Start();
    auto& rMove = AddMove(4.0f, true);
    // Given in the object's own frame, so it swings round as the object turns between the markers,
    // while a world offset keeps its direction.
    rMove.m_v3LocalOffset = xCVec3(0.0f, 0.0f, 1.0f);
    Play();
    ExpectNear(rBox.GetPos(), xCVec3(0.0f, 0.0f, 1.0f), "one unit ahead along +Z");
    Step(1.0f);
    // A quarter of the way in time gives (1 - cos 45°) / 2 = 0.1464 of the way in space.
    float const fEased = (1.0f - std::cos(0.25f * c_fPi)) * 0.5f;
    // Turned by fEased of a quarter turn about y, +Z goes to (sin, 0, cos).
    float const fAngle = fEased * c_fPi * 0.5f;
    // The eased share gives x = 1.1716 on the line and an angle of 0.2300 rad. The offset adds
    // 0.2280 to x and leaves z at 0.9737, so x is 1.3996. A move without easing would already be
    // at 2 on the line.
    ExpectNear(rBox.GetPos(), xCVec3(8.0f * fEased + std::sin(fAngle), 0.0f, std::cos(fAngle)),
               "slow at the start, ahead along its own +Z");
    Step(1.0f);
    float const fHalf = std::sqrt(0.5f);
    // At half time the eased share is exactly 0.5: x = 4 on the line and a turn of 45 degrees,
    // whose sine and cosine are both the root of one half.
    ExpectNear(rBox.GetPos(), xCVec3(4.0f + fHalf, 0.0f, fHalf), "the middle at half the duration, turned an eighth");
}

// The editor view: at each marker (with the offsets) a flat circle and an
// arrow along its turned viewing axis, and a line between the two.
TEST_F(xDummyAnimBlocTest, TheDebugViewMarksBothEndsAndJoinsThem)
{
    Place(new xCBlocTestMoverGo(), "Box");
    Place(new xCBlocTestMoverGo(xCVec3(0.0f, 0.0f, 0.0f), xCQuaternion::Identity), "P1");
    Place(new xCBlocTestMoverGo(xCVec3(8.0f, 0.0f, 0.0f), TurnY(c_fPi * 0.5f)), "P2");
    Start();
    auto& rMove = AddMove(4.0f, false);
    // Both ends are expected one unit higher than their markers, so the view has to apply the
    // offsets and not just show the markers.
    rMove.m_v3WorldOffset = xCVec3(0.0f, 1.0f, 0.0f);
    Play();
    xRenderTest::xCRecordingImRenderer oRenderer;
    rMove.DebugDraw(oRenderer, xCDebugDrawInfo(), 0.0f);
    std::vector<std::string> vNames;
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        vNames.push_back(rCall.m_sName);
    ASSERT_EQ(vNames, (std::vector<std::string>{"DrawCircleXZ", "DrawArrow", "DrawCircleXZ", "DrawArrow", "DrawLineOpt"}));
    ExpectNear(oRenderer.m_aCalls[0].GetPoint(0), xCVec3(0.0f, 1.0f, 0.0f), "the first end");
    // The first three floats are the circle's centre, and its radius follows.
    EXPECT_FLOAT_EQ(oRenderer.m_aCalls[0].m_afValues[3], 0.25f);
    ExpectNear(oRenderer.m_aCalls[1].GetPoint(1), xCVec3(0.0f, 1.0f, 1.0f), "a unit along +Z");
    // Floats 0 to 5 are the arrow's two end points, and its size value comes after them.
    EXPECT_FLOAT_EQ(oRenderer.m_aCalls[1].m_afValues[6], 0.3f);
    ExpectNear(oRenderer.m_aCalls[2].GetPoint(0), xCVec3(8.0f, 1.0f, 0.0f), "the second end");
    EXPECT_NEAR((oRenderer.m_aCalls[3].GetPoint(1) - oRenderer.m_aCalls[3].GetPoint(0)).GetNorm(), 1.0f, 1e-5f);
    // A quarter turn about y takes +Z to +X, so the second arrow runs along x and its tip keeps z
    // = 0.
    EXPECT_NEAR(oRenderer.m_aCalls[3].GetPoint(1).m_fZ, 0.0f, 1e-5f) << "turned a quarter about y";
    ExpectNear(oRenderer.m_aCalls[4].GetPoint(1), xCVec3(8.0f, 1.0f, 0.0f), "the line between the ends");

    // A marker that does not resolve: nothing.
    rMove.m_pPoint2.SetTargetName("Nowhere"_xs);
    oRenderer.Clear();
    rMove.DebugDraw(oRenderer, xCDebugDrawInfo(), 0.0f);
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
}

TEST_F(xDummyAnimBlocTest, MinorZeroKeepsTheOffsetsAndMissingReferencesAreReported)
{
    xCTestRecordSerializer oLoader(false);
    xCMetaClassSaveInfo oBase(*xTGetMetaClassOf<xICineBloc>());
    xCMetaClassSaveInfo oMove(*xTGetMetaClassOf<xCCineBlocDummyAnim>());
    // Makes the loader treat the data as minor 0 of this class, while the base class keeps its
    // current version.
    oMove.m_uVersionMin = 0;
    // The infos are added from the base class to the derived one.
    oLoader.GrabClassSaveInfos().AddCopy(oBase);
    oLoader.GrabClassSaveInfos().AddCopy(oMove);
    xCCineBlocDummyAnim oSource;
    oSource.m_pTarget.SetTargetName("Box"_xs);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    // The saver's tokens less the three offsets of minors 1 to 3 (a vector and a quaternion are unnamed floats).
    std::vector<xCTestRecordSerializer::xSToken> vTokens = oSaver.GetValues();
    // Ten tokens: 3 for the local offset, 3 for the world offset and 4 for the rotation offset.
    // This relies on the three being written last, so a field stored after them would make the cut
    // hit the wrong tokens.
    vTokens.erase(vTokens.end() - 10, vTokens.end());
    for (auto const& rToken : vTokens)
        oLoader.Add(rToken);
    xCCineBlocDummyAnim oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader));
    // No token is left over, so the older form was read to its end without asking for the offsets.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_STREQ(oRead.m_pTarget.GetTargetName().Sz(), "Box");
    // Fields that the data does not hold must keep the values a new bloc has.
    EXPECT_EQ(oRead.m_v3LocalOffset, xCVec3::Null);
    EXPECT_EQ(oRead.m_v3WorldOffset, xCVec3::Null);
    EXPECT_EQ(oRead.m_qWorldRotationOffset, xCQuaternion::Identity);

    Start();
    // No objects were placed in this test, so the target and both markers stay unresolved and each
    // has to be reported by its own line.
    auto& rMove = AddMove(1.0f, false);
    m_oCinematic.LoadBlocsData();
    // Without a report to take them, the check's entries go to the log.
    xCGameReport oReport;
    xCLogCapture oLog;
    // The silent phase is checked first, since the capture would otherwise already hold the lines
    // of the pre-start check.
    rMove.GameCheck(xSGameCheck::ePostStart, oReport, nullptr);
    xSLogLine oLine;
    EXPECT_FALSE(oLog.Find("CineBloc Obj Anim", oLine)) << "pre-start only";
    rMove.GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
    // The texts are matched with the pointer's kind and the missing name, so a change to either
    // wording has to be made here as well.
    for (char const* pText : {"CineBloc Obj Anim: Unknown animated object: Pointer (Game object): Box not found",
                              "CineBloc Obj Anim: Unknown P1: Pointer (Game object): P1 not found",
                              "CineBloc Obj Anim: Unknown P2: Pointer (Game object): P2 not found"})
        EXPECT_TRUE(oLog.Find(pText, oLine)) << pText;
    // Unresolved: the bloc writes nothing.
    Play();
    EXPECT_FALSE(rMove.IsActive() && rMove.IsMoving());
}
