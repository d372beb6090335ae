// The basic hero in a physics scene bound to a game: stick steering in
// camera and tank modes, turning and wrapping, the AI move and its call, an
// invisible hero, look-mode aiming at detectors, the body's animations, and a
// whole level where a box falls onto the floor while the hero walks on it
// through physics.
#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Physics/Game/xBasicCamGo.h"
#include "Common/Physics/Game/xBasicHeroAiMoveCall.h"
#include "Common/Physics/Game/xBasicHeroGo.h"
#include "Common/Physics/Game/xPhysicDynamicBoxGo.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Tests/Physics/Game/xHeroSceneTestSupport.h"
#include "Tests/Support/xTestGeometry.h"

#include <cmath>
#include <string>
#include <vector>

// Steers a hero with a stick, keys or AI requests and checks its position, yaw, animations and
// fired signals frame by frame. Tests configure the hero first, attach named counters to its
// signals with xCount, then call Start and advance with Step at 60 frames a second. Count reads
// the counters back, which shows that a signal fired once and not once per frame. References
// between objects, such as cameras, the marker or a destination, are set by name and need the
// named object in the scene.
xREGISTER_CLASS(xCCountCall);

namespace
{
constexpr float c_fPi = 3.1415927f;

// Builds a rotation about +Y from half the angle, the usual quaternion form, for tests that need a
// given heading.
xCQuaternion Yaw(float yaw)
{
    return xCQuaternion(0.0f, std::sin(0.5f * yaw), 0.0f, std::cos(0.5f * yaw));
}

// Supplies a hero named "hero" at the origin and a game camera behind it, looking along +Z. No
// camera context is added here; a test that uses follow cameras adds its own.
class xCBasicHeroGoTest : public xCHeroSceneTest
{
protected:
    void SetUp() override
    {
        xCHeroSceneTest::SetUp();
        m_pHero = new xCBasicHeroGo;
        m_pHero->SetGoName("hero"_xs);
        // Behind the hero, looking along its heading (+Z).
        LookFrom(xCVec3(0.0f, 2.0f, -5.0f), xCVec3(0.0f, 2.0f, 5.0f));
    }
    void PushStick(xCVec2 const& position)
    {
        // Writes the deflection directly into the hero's stick, where it holds until the next
        // call. A negative y means forward, away from the camera.
        m_pHero->m_oStick.m_oStick.m_bPositionSet = true;
        m_pHero->m_oStick.m_oStick.m_vPosition = position;
    }
    // A detector on the camera's ray, this far ahead of the eye.
    xCDetectorGo* Detector(float distance)
    {
        xCDetectorGo* const pDetector = new xCDetectorGo;
        // Matches the view set in SetUp, with the eye at (0, 2, -5) looking along +Z: a distance
        // of 8 puts the detector at z = 3. Another view would leave it off the ray.
        pDetector->SetInitialPos(xCVec3(0.0f, 2.0f, -5.0f + distance));
        return pDetector;
    }

    xCBasicHeroGo* m_pHero = nullptr;
};
} // namespace

TEST_F(xCBasicHeroGoTest, StickAlongTheCameraWalksOrRuns)
{
    struct xSCase
    {
        float m_fStickY;
        float m_fRunThreshold;
        // In metres per second, and also the distance covered in the 60 frames below. Walking
        // scales with the stick (0.5 gives 0.5 m/s, 1 gives 1 m/s), while a full stick above the
        // threshold runs at 2 m/s.
        float m_fExpectedSpeed;
    };
    // Runs only above the threshold, which reads the y deflection alone.
    xSCase const aCases[] = {{-1.0f, 1.0f, 1.0f}, {-1.0f, 0.6f, 2.0f}, {-0.5f, 0.6f, 0.5f}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_fStickY);
        if (&rCase != aCases)
        {
            TearDown();
            SetUp();
        }
        // Must be exceeded, not just reached: a full deflection of 1.0 against a threshold of 1.0
        // still walks.
        m_pHero->m_fRunStickThreshold = rCase.m_fRunThreshold;
        PushStick(xCVec2(0.0f, rCase.m_fStickY));
        Start({m_pHero});
        Step(60);
        xExpectNear(m_pHero->GetPos(), xCVec3(0.0f, 0.0f, rCase.m_fExpectedSpeed), 1e-3f);
        // The stick points where the hero already faces, so it must not turn at all.
        EXPECT_NEAR(m_pHero->GetYaw(), 0.0f, 1e-6f);
    }
}

TEST_F(xCBasicHeroGoTest, StickBehindTurnsOnTheSpot)
{
    PushStick(xCVec2(0.0f, 1.0f));
    Start({m_pHero});
    Step(30);
    // 30 frames are half a second, so a quarter of pi means a turn rate of pi/2 per second.
    EXPECT_NEAR(m_pHero->GetYaw(), 0.25f * c_fPi, 1e-4f);
    // While the wanted heading is still far off, the hero only turns; walking now would carry it
    // off in an arc.
    xExpectNear(m_pHero->GetPos(), xCVec3::Null, 1e-6f);
}

TEST_F(xCBasicHeroGoTest, TankTurnWrapsTheYaw)
{
    m_pHero->m_bTankControls = true;
    // 6 rad/s makes 0.1 rad per frame. From 3.1 the single step below passes pi: 3.2 - 2 pi =
    // -3.0832.
    m_pHero->m_fTurnSpeed = 6.0f;
    m_pHero->SetInitialRot(Yaw(3.1f));
    PushStick(xCVec2(-1.0f, 0.0f));
    Start({m_pHero});
    Step();
    EXPECT_NEAR(m_pHero->GetYaw(), -3.0831853f, 1e-4f);
}

TEST_F(xCBasicHeroGoTest, AiMoveRunsWalksStopsAndFiresDoneOnce)
{
    // With inputs off the hero is moved by the AI request and not by the stick.
    m_pHero->m_bUseInputs = false;
    xCount(m_pHero->m_oOnAiMoveDone, "done");
    Start({m_pHero});
    m_pHero->AiMove(xCVec3(0.0f, 0.0f, 5.0f), xCQuaternion::Identity);
    std::vector<float> vSpeeds;
    // The walk takes about 140 frames; the cap of 300 only ends the loop if the hero never
    // arrives.
    for (int i = 0; i < 300 && m_pHero->Sc_AiIsMoving(); ++i)
    {
        float const fBefore = m_pHero->GetPos().m_fZ;
        Step();
        // The distance of one frame times 60 gives the speed in metres per second.
        vSpeeds.push_back((m_pHero->GetPos().m_fZ - fBefore) * 60.0f);
    }
    // Extra frames after arrival, in which a signal fired again would show up in the count.
    Step(3);
    EXPECT_FALSE(m_pHero->Sc_AiIsMoving());
    // The checks below read the first, the last and the last but one entry.
    ASSERT_GE(vSpeeds.size(), 3u);
    EXPECT_NEAR(vSpeeds.front(), 2.0f, 1e-3f);
    // Within 1.2 m it walks; within 0.8 m it stands.
    EXPECT_NEAR(vSpeeds[vSpeeds.size() - 2], 1.0f, 1e-3f);
    // The move is still on when the arriving frame begins, so that frame is recorded too, with no
    // distance covered.
    EXPECT_EQ(vSpeeds.back(), 0.0f);
    float const fLeft = 5.0f - m_pHero->GetPos().m_fZ;
    EXPECT_LT(fLeft, 0.8f);
    // The last walking frame covers 1/60 m, so the hero can come to rest at most that far inside
    // the 0.8 m radius.
    EXPECT_GT(fLeft, 0.8f - 1.0f / 60.0f - 1e-4f);
    EXPECT_EQ(Count("done"), 1);
}

TEST_F(xCBasicHeroGoTest, AiMoveWithoutPhysicsClimbsTowardTheDestination)
{
    m_pHero->m_bUseInputs = false;
    Start({m_pHero});
    // The destination is exactly 5 m away, which makes the direction (0, 0.6, 0.8) without
    // rounding trouble.
    m_pHero->AiMove(xCVec3(0.0f, 3.0f, 4.0f), xCQuaternion::Identity);
    Step();
    // Running at 2 m/s along (0, 0.6, 0.8): the height rises at 1.2 m/s.
    EXPECT_NEAR(m_pHero->GetPos().m_fY, 1.2f / 60.0f, 1e-4f);
}

TEST_F(xCBasicHeroGoTest, HiddenHeroDoesNothing)
{
    PushStick(xCVec2(0.0f, -1.0f));
    Start({m_pHero});
    m_pHero->Sc_HideHero();
    // Both sources of movement are active, stick and AI request, so neither may get past the
    // hidden state.
    m_pHero->AiMove(xCVec3(0.0f, 0.0f, 5.0f), xCQuaternion::Identity);
    Step(10);
    xExpectNear(m_pHero->GetPos(), xCVec3::Null, 1e-6f);
    // The request is only held up, not cancelled, while the hero is hidden.
    EXPECT_TRUE(m_pHero->Sc_AiIsMoving());
}

TEST_F(xCBasicHeroGoTest, LookModeReactsToTheNearestDetectorInRange)
{
    struct xSCase
    {
        std::vector<float> m_vDistances; // in scene order
        // Serves as the expected count for all three signals and, compared with 1, as the expected
        // range state.
        int m_iExpectedInRange;
    };
    // 8 m is in the default range of 10 m, 12 m is not; a far detector
    // listed first does not hide a near one.
    xSCase const aCases[] = {{{12.0f}, 0}, {{8.0f}, 1}, {{16.0f, 8.0f}, 1}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_iExpectedInRange);
        if (&rCase != aCases)
        {
            // The counts are expected to start from zero in each case, as the last two both expect
            // 1.
            TearDown();
            SetUp();
        }
        std::vector<xCGameObject*> vObjects{m_pHero};
        std::vector<xCDetectorGo*> vDetectors;
        for (float const fDistance : rCase.m_vDistances)
        {
            vDetectors.push_back(Detector(fDistance));
            vObjects.push_back(vDetectors.back());
            // All detectors feed one counter, so reacting to both the near and the far one would
            // give 2.
            xCount(vDetectors.back()->m_oTargetEnters, "enters");
        }
        xCount(m_pHero->m_oOnDetectorInRange, "in");
        xCount(m_pHero->m_oOnDetectorUse, "use");
        Start(vObjects);
        Hold(xSInputKey::KEY_Ctrl, true);
        // Several frames with the key held: entering the range must fire once and not repeat while
        // the detector stays aimed at.
        Step(5);
        EXPECT_EQ(Count("in"), rCase.m_iExpectedInRange);
        // Using a detector takes a key stroke on top of look mode; the aim alone does not trigger
        // it.
        Stroke(xSInputKey::KEY_Return);
        Step(2);
        EXPECT_EQ(Count("use"), rCase.m_iExpectedInRange);
        EXPECT_EQ(Count("enters"), rCase.m_iExpectedInRange);
        EXPECT_EQ(m_pHero->IsInDetectorRange(), rCase.m_iExpectedInRange == 1);
    }
}

TEST_F(xCBasicHeroGoTest, LookMarkerSitsWhereTheRayHitsPastTheHeroesBodies)
{
    m_pHero->m_bUsePhysic = true;
    xCTestTargetGo* const pMarker = new xCTestTargetGo;
    pMarker->SetGoName("marker"_xs);
    m_pHero->m_pLookMarker.SetTargetName("marker"_xs);
    // The ray runs through the hero's own body to the wall's face at z = 5.9.
    LookFrom(xCVec3(0.0f, 1.0f, -5.0f), xCVec3(0.0f, 1.0f, 0.0f));
    // The floor carries the hero, whose body runs on physics here and so stands in the way of the
    // ray.
    Start({Floor(), Box(xCVec3(0.0f, 2.0f, 6.0f), xCVec3(5.0f, 2.0f, 0.1f)), m_pHero, pMarker});
    Step(10);
    Hold(xSInputKey::KEY_Ctrl, true);
    Step();
    EXPECT_TRUE(pMarker->IsVisible());
    xExpectNear(pMarker->GetPos(), xCVec3(0.0f, 1.0f, 5.9f), 1e-2f);
    // Looking away, nothing is hit and the marker hides.
    LookFrom(xCVec3(0.0f, 1.0f, -5.0f), xCVec3(0.0f, 1.0f, -10.0f));
    // The key is still held, so look mode goes on and the marker disappears only because the ray
    // misses.
    Step();
    EXPECT_FALSE(pMarker->IsVisible());
}

TEST_F(xCBasicHeroGoTest, LookModeSwitchesTheCamerasAndFiresOnce)
{
    xCBasicCamGo* const pFollow = new xCBasicCamGo;
    pFollow->SetGoName("follow"_xs);
    xCBasicCamGo* const pLook = new xCBasicCamGo;
    pLook->SetGoName("look"_xs);
    m_pHero->m_pFollowCam.SetTargetName("follow"_xs);
    m_pHero->m_pLookCam.SetTargetName("look"_xs);
    xCount(m_pHero->m_oOnLookModeEnter, "enter");
    xCount(m_pHero->m_oOnLookModeLeave, "leave");
    // Needed before Start, since a follow camera stays inert in a scene without the context.
    AddCameraContext();
    Start({m_pHero, pFollow, pLook});
    // The first frame settles which camera shows: outside look mode the follow camera is visible
    // and the look camera is hidden.
    Step();
    EXPECT_TRUE(pFollow->IsVisible());
    EXPECT_FALSE(pLook->IsVisible());
    // The pad button enters look mode just as the Ctrl key does in the tests above.
    Hold(xSInputKey::KEY_PadButton5, true);
    Step(3);
    EXPECT_TRUE(m_pHero->IsLookMode());
    EXPECT_TRUE(pLook->IsVisible());
    EXPECT_FALSE(pFollow->IsVisible());
    Hold(xSInputKey::KEY_PadButton5, false);
    Step(3);
    EXPECT_FALSE(m_pHero->IsLookMode());
    // Counted after three frames in each state, so a signal sent every frame would give more than
    // 1.
    EXPECT_EQ(Count("enter"), 1);
    EXPECT_EQ(Count("leave"), 1);
}

TEST_F(xCBasicHeroGoTest, StandsOnTheGroundAndJumpsFromItOnly)
{
    m_pHero->m_bUsePhysic = true;
    // Half a metre up, standing still, it falls onto the floor.
    m_pHero->SetInitialPos(xCVec3(0.0f, 0.5f, 0.0f));
    xCount(m_pHero->m_oOnJump, "jump");
    Start({Floor(), m_pHero});
    Step(60);
    EXPECT_NEAR(m_pHero->GetPos().m_fY, 0.0f, 0.05f);
    // Fatal on failure, because the jump below only means something from the ground.
    ASSERT_TRUE(m_pHero->m_oCharacter.IsOnGround());
    Stroke(xSInputKey::KEY_Space);
    Step(3);
    EXPECT_EQ(Count("jump"), 1);
    EXPECT_FALSE(m_pHero->m_oCharacter.IsOnGround());
    // In the air a stroke does nothing.
    Stroke(xSInputKey::KEY_Space);
    Step(2);
    EXPECT_EQ(Count("jump"), 1);
    // Above the 0.05 m tolerance used for standing, which confirms that the second stroke came in
    // mid-air.
    EXPECT_GT(m_pHero->GetPos().m_fY, 0.05f);
}

TEST_F(xCBasicHeroGoTest, ExtraAnimationsByIndex)
{
    m_pHero->m_vrrExtraAnims.SetLength(3, true);
    // With three entries the valid indices are 0 to 2, so 3 is the first one out of range and must
    // be ignored.
    m_pHero->Sc_PlayExtraAnim(3, false);
    EXPECT_FALSE(m_pHero->Sc_IsPlayingExtraAnim());
    m_pHero->Sc_PlayExtraAnim(2, true);
    // Compares addresses: the hero has to point at the array's own entry, not at an equal one.
    EXPECT_EQ(m_pHero->GetExtraAnim(), &m_pHero->m_vrrExtraAnims[2]);
    m_pHero->Sc_StopExtraAnim();
    EXPECT_FALSE(m_pHero->Sc_IsPlayingExtraAnim());
    // The hero never went into a level, so the test has to delete it.
    delete m_pHero;
}

TEST_F(xCBasicHeroGoTest, AiMoveToAndPlayExtraAnimPlaysOnArrival)
{
    m_pHero->m_bUseInputs = false;
    m_pHero->m_vrrExtraAnims.SetLength(2, true);
    Start({m_pHero});
    xCVec3 v3Destination(0.0f, 0.0f, 2.0f);
    // The destination travels as a pointer tagged with its type's meta class. Index 1 is the
    // second animation.
    ASSERT_TRUE(m_pHero->Sc_AiMoveToAndPlayExtraAnim(xCTypedPtr(&v3Destination, xTGetMetaClassOf<xCVec3>()), 1, true));
    // After 10 frames at 2 m/s the hero has come about 0.33 m of the 2 m, so the animation must
    // still wait.
    Step(10);
    EXPECT_FALSE(m_pHero->Sc_IsPlayingExtraAnim());
    Step(120);
    EXPECT_FALSE(m_pHero->Sc_AiIsMoving());
    EXPECT_EQ(m_pHero->GetExtraAnim(), &m_pHero->m_vrrExtraAnims[1]);
}

namespace
{
// The report function is a plain function without a context argument, so it reaches the test's
// list through this pointer. It is null except while a test records.
std::vector<std::string>* g_pCheckTexts = nullptr;
void _xRecordCheck(xCGameReport&, unsigned, xCTStr<char> const& text, unsigned int, xIGameAtom const*)
{
    if (g_pCheckTexts)
        g_pCheckTexts->push_back(text.Sz());
}
} // namespace

TEST_F(xCBasicHeroGoTest, AiMoveCallNeedsBothEnds)
{
    xCTestTargetGo* const pMark = new xCTestTargetGo;
    pMark->SetGoName("mark"_xs);
    pMark->SetInitialPos(xCVec3(3.0f, 0.0f, 4.0f));
    m_pHero->m_bUseInputs = false;
    // The signal serves only as the call's owner and is never fired; the test invokes the call
    // itself.
    xCGameCallSignal& rSignal = m_pHero->m_oOnJump;
    xCBasicHeroAiMoveCall* const pCall =
        static_cast<xCBasicHeroAiMoveCall*>(rSignal.CreateCall(*xCTRegisterClass<xCBasicHeroAiMoveCall>::MetaClass()));
    ASSERT_NE(pCall, nullptr);
    // The hero's reference type has the composite identity of typed references.
    auto const* const pPtrClass = static_cast<xIGoPtrMetaClass const*>(xTGetMetaClassOf<xCTGoPtr<xCBasicHeroGo>>());
    ASSERT_NE(pPtrClass, nullptr);
    EXPECT_EQ(pPtrClass->GetPointedClassId(), 0x027C6E7Au);
    pCall->m_pHero.SetTargetName("hero"_xs);
    Start({m_pHero, pMark});

    // Only the hero is set so far, and a call without a destination must not start a move.
    pCall->Call();
    EXPECT_FALSE(m_pHero->Sc_AiIsMoving());
    std::vector<std::string> vTexts;
    g_pCheckTexts = &vTexts;
    xSetGoPtrReportFunction(&_xRecordCheck);
    xCGameReport oReport;
    pCall->GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
    // Both are reset before the local list goes out of scope, so no later report can write into
    // it.
    xSetGoPtrReportFunction(nullptr);
    g_pCheckTexts = nullptr;
    // Messages may arrive through the report function or as report entries. Gathering both in one
    // list lets the next check demand exactly one message in total.
    for (xCGameReportEntry const* pEntry : oReport.GetEntries())
        vTexts.push_back(pEntry->GetText().Sz());
    ASSERT_EQ(vTexts.size(), 1u);
    // Searching backwards from position 0 finds the text only at the very start, which makes this
    // a prefix test.
    EXPECT_EQ(vTexts[0].rfind("Ai Move Call dest ptr", 0), 0u) << vTexts[0];

    pCall->m_pDestination.SetTargetName("mark"_xs);
    xCTString<char> sName;
    pCall->BuildShortName(sName);
    EXPECT_EQ(sName, "Ai Move hero to mark"_xs);
    pCall->Call();
    EXPECT_TRUE(m_pHero->Sc_AiIsMoving());
    // 5 m take some two and a half seconds, about 150 frames; 400 leave room for turning first.
    Step(400);
    EXPECT_FALSE(m_pHero->Sc_AiIsMoving());
    xCVec3 const v3Left = xCVec3(3.0f, 0.0f, 4.0f) - m_pHero->GetPos();
    EXPECT_LT(std::sqrt(v3Left.Dot(v3Left)), 0.8f);
}

TEST_F(xCBasicHeroGoTest, TheBodyStartsIdleAndBlendsToTheWalkOnceItMoves)
{
    // A box geometry of the "Col" archive skinned to one bone.
    xCResourceRef const oGeometryRef("Col"_xs, "body.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oGeometryRef, xCRscRequest::Default);
    // Clears the geometry before the test adds its own mesh, so that it holds just that one box.
    pGeometry->Unload();
    pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(0.0f), xCVec3(1.0f)));
    xCTResourcePtr<xCSkeleton> pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pSkeleton->BeginModification();
    pSkeleton->_AddBone("Root"_xs)._SetParentIndex(-1);
    pSkeleton->EndModification();
    // The bind pose is derived from the bone's local pose, so the bone has to exist first.
    pSkeleton->_GrabBone(0)._CalcWorldBindPoseMatrixFromLocal();
    pGeometry->SetSkeleton(pSkeleton);
    m_pHero->m_oBody.SetGeometryRef(oGeometryRef);
    m_pHero->m_rrIdleAnim.Set("Col"_xs, "idle.xanm"_xs);
    m_pHero->m_rrWalkAnim.Set("Col"_xs, "walk.xanm"_xs);
    {
        // Both handles live in this inner block so that they are gone before the libraries are
        // flushed below.
        xCTResourcePtr<xCAnimation> const pIdle = xCAnimation::Request(m_pHero->m_rrIdleAnim, xCRscRequest::Default);
        xCTResourcePtr<xCAnimation> const pWalk = xCAnimation::Request(m_pHero->m_rrWalkAnim, xCRscRequest::Default);
        ASSERT_FALSE(pIdle.IsNull());
        // If both references led to one resource, the comparisons below could not tell idle from
        // walk.
        ASSERT_NE(pIdle.Get(), pWalk.Get());
        Start({m_pHero});
        xCAnimGraphic3dObject const* const pBody = m_pHero->m_oBody.GetAnim3dObject();
        ASSERT_NE(pBody, nullptr);
        // Idle at once, looping.
        EXPECT_EQ(pBody->GetBlendNode().GetCurrentPlay().m_pAnimation.Get(), pIdle.Get());
        EXPECT_TRUE(pBody->GetBlendNode().GetCurrentPlay().m_oParams.m_bLoop);
        Step(2);
        EXPECT_EQ(pBody->GetBlendNode().GetCurrentPlay().m_pAnimation.Get(), pIdle.Get());
        // Walking blends the walk in over a quarter of a second.
        PushStick(xCVec2(0.0f, -0.5f));
        Step();
        EXPECT_EQ(pBody->GetBlendNode().GetCurrentPlay().m_pAnimation.Get(), pWalk.Get());
        EXPECT_FLOAT_EQ(pBody->GetBlendNode().GetBlendDuration(), 0.25f);
        EXPECT_EQ(pBody->GetBlendNode().GetPreviousPlay().m_pAnimation.Get(), pIdle.Get());
        // Running has no animation of its own: the walk plays on.
        PushStick(xCVec2(0.0f, -1.0f));
        Step();
        EXPECT_EQ(pBody->GetBlendNode().GetCurrentPlay().m_pAnimation.Get(), pWalk.Get());
        m_oScene.GameStop();
    }
    // Removing a level changes the list, so the first one is taken again each time until none is
    // left.
    while (xCGameLevel* const pLevel = m_oScene.GetLevels().GetFirst())
        m_oScene.RemoveLevel(*pLevel);
    // Drops the fixture's pointers to the levels just removed.
    m_vpLevels.clear();
    // The order matters: the levels with the hero go first, then the test's own handles, and the
    // flushes last, when nothing here holds the resources any more.
    pGeometry.Release();
    pSkeleton.Release();
    xTestFlushGeometryLibraries();
    g_oGeometryLibrary.FlushFileResources();
    xGetAnimationLibrary().FlushFileResources();
    g_oLibraryManager.FlushPendingResources(true);
}
