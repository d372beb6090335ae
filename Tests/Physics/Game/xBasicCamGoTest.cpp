// The follow and spherical cameras in a physics scene bound to a game: the
// eye at its offsets, the ground and obstacle tests, the fade of the weight,
// the listener, the manual orientation, and the spherical orbit with its
// wall pull-in.
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Physics/Game/xBasicCamGo.h"
#include "Common/Physics/Game/xSphericalCameraGo.h"
#include "Tests/Physics/Game/xHeroSceneTestSupport.h"

#include <cmath>

namespace
{
// Runs the follow camera against a target in the base fixture's scene. SetUp only builds the pair
// and links them by the name "hero"; a test then sets offsets and rates, hands its objects to
// Start and advances with Step. A frame lasts 1/60 s, so Step(60) is one second and rates per
// second can be checked by counting frames.
class xCBasicCamGoTest : public xCHeroSceneTest
{
protected:
    void SetUp() override
    {
        xCHeroSceneTest::SetUp();
        AddCameraContext();
        m_pTarget = new xCTestTargetGo;
        m_pTarget->SetGoName("hero"_xs);
        m_pCamera = new xCBasicCamGo;
        m_pCamera->m_pTarget.SetTargetName("hero"_xs);
    }

    xCTestTargetGo* m_pTarget = nullptr;
    xCBasicCamGo* m_pCamera = nullptr;
};
} // namespace

TEST_F(xCBasicCamGoTest, EyeSitsAtTheOffsetsAndDrivesTheGameCamera)
{
    m_pCamera->m_v3CamPosOffset = xCVec3(1.0f, 2.0f, -3.0f);
    m_pCamera->m_v3CamTgtOffset = xCVec3(0.0f, 1.0f, 0.0f);
    Start({m_pTarget, m_pCamera});
    Step(2);
    // The target was never moved from the origin, so the expected eye is the position offset
    // itself.
    xExpectNear(m_pCamera->GetModifier().m_vPos, xCVec3(1.0f, 2.0f, -3.0f));
    xExpectNear(m_pCamera->GetModifier().m_vLookAt, xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(m_pCamera->GetWeight(), 1.0f);
    xExpectNear(m_oGame.GrabCamera().GetPos(), xCVec3(1.0f, 2.0f, -3.0f));
}

TEST_F(xCBasicCamGoTest, GroundKeepsTheEyeOneMetreAbove)
{
    struct xSCase
    {
        float m_fEyeHeight;
        float m_fExpected;
    };
    // An eye at 0.5 m is lifted to the 1 m minimum; one at 3 m is already above it and must stay
    // untouched.
    xSCase const aCases[] = {{0.5f, 1.0f}, {3.0f, 3.0f}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_fEyeHeight);
        // The first case uses the objects SetUp has just made. Later ones need a new scene and new
        // objects, because the old ones were already started.
        if (&rCase != aCases)
        {
            TearDown();
            SetUp();
        }
        // The target stands 1 m up, so that only the ground lies under the eye.
        m_pTarget->m_v3Pos = xCVec3(0.0f, 1.0f, 0.0f);
        // The offset counts from the target at height 1, so the wanted eye height is reduced by 1:
        // 0.5 gives an offset of -0.5.
        m_pCamera->m_v3CamPosOffset = xCVec3(0.0f, rCase.m_fEyeHeight - 1.0f, -4.0f);
        Start({Floor(), m_pTarget, m_pCamera});
        Step();
        EXPECT_NEAR(m_pCamera->GetModifier().m_vPos.m_fY, rCase.m_fExpected, 1e-3f);
    }
}

TEST_F(xCBasicCamGoTest, WallBetweenEyeAndTargetPullsAtAQuarterPerSecond)
{
    m_pCamera->m_v3CamPosOffset = xCVec3(0.0f, 0.0f, -6.0f);
    m_pTarget->m_v3Pos = xCVec3(0.0f, 20.0f, 0.0f);
    // The last argument holds half extents: the wall spans z from -3.1 to -2.9, midway between the
    // target at 0 and the eye at -6.
    xCPhysicStaticBoxGo* const pWall = Box(xCVec3(0.0f, 20.0f, -3.0f), xCVec3(5.0f, 5.0f, 0.1f));
    Start({pWall, m_pTarget, m_pCamera});
    Step(60);
    // One second of blocked view at -0.25 per second. The pull is negative while it draws the eye
    // in.
    EXPECT_NEAR(m_pCamera->GetObstaclePull(), -0.25f, 0.01f);
    pWall->Sc_DeactivateCollision();
    Step(60);
    // With the wall's collision off, the pull must run back towards zero; a second later less than
    // half of it may be left.
    EXPECT_GT(m_pCamera->GetObstaclePull(), -0.25f * 0.5f);
}

TEST_F(xCBasicCamGoTest, WeightFadesInAndDropsAtOnceWhenHidden)
{
    m_pCamera->m_fSmoothIntensity = 2.0f;
    Start({m_pTarget, m_pCamera});
    Step(15);
    // 15 frames are 0.25 s, and an intensity of 2 per second gives 0.5. The next 15 frames
    // complete the fade.
    EXPECT_NEAR(m_pCamera->GetWeight(), 0.5f, 1e-3f);
    Step(15);
    EXPECT_NEAR(m_pCamera->GetWeight(), 1.0f, 1e-5f);
    m_pCamera->SetVisible(false);
    // Read without a Step in between: hiding has to clear the weight itself, not leave it to the
    // next update.
    EXPECT_EQ(m_pCamera->GetWeight(), 0.0f);
}

TEST_F(xCBasicCamGoTest, ListenerFacesFromTheEyeToTheLookAtPoint)
{
    xCRecordingAudioModule oAudio;
    m_pCamera->m_v3CamPosOffset = xCVec3(1.0f, 2.0f, -3.0f);
    Start({m_pTarget, m_pCamera});
    Step();
    // One frame must produce exactly one listener update.
    ASSERT_EQ(oAudio.m_uCalls, 1u);
    xExpectNear(oAudio.GetListenerPos(), xCVec3(1.0f, 2.0f, -3.0f));
    // From the eye (1, 2, -3) to the target at the origin the way is (-1, -2, 3), with length
    // sqrt(1 + 4 + 9). The listener gets this as a unit direction, not as a point.
    float const fLength = std::sqrt(14.0f);
    xExpectNear(oAudio.GetListenerAt(), xCVec3(-1.0f / fLength, -2.0f / fLength, 3.0f / fLength));
    xExpectNear(oAudio.GetListenerUp(), xCVec3(0.0f, 1.0f, 0.0f));
}

TEST_F(xCBasicCamGoTest, NoFadeOutTimeSmoothsWithoutNaN)
{
    m_pCamera->m_fManualOrientationFadeOutTime = 0.0f;
    // A smoothing of 6 per second over a 1/60 s frame covers 6/60 = 0.1 of the distance, so the
    // eye goes from 0 to -0.4 on its way to -4.
    m_pCamera->m_fCamPosSmooth = 6.0f;
    m_pCamera->m_v3CamPosOffset = xCVec3(0.0f, 0.0f, -4.0f);
    Start({m_pTarget, m_pCamera});
    Step();
    xCVec3 const& rEye = m_pCamera->GetModifier().m_vPos;
    ASSERT_TRUE(std::isfinite(rEye.m_fZ));
    // One tenth of the way from the modifier's start at the origin.
    EXPECT_NEAR(rEye.m_fZ, -0.4f, 1e-3f);
}

TEST_F(xCBasicCamGoTest, WithoutCameraContextStaysInert)
{
    m_oScene.RemoveSceneContext(m_oCameraContext);
    // SetUp added the context; the flag is cleared along with the removal so that the fixture's
    // record matches the scene.
    m_bContext = false;
    Start({m_pTarget, m_pCamera});
    Step(2);
    EXPECT_EQ(m_pCamera->GetWeight(), 0.0f);
    using xTStep = xCTGameAtomArrayScheduleStep<xCBasicCamGo, &xCBasicCamGo::_GameUpdate, 40, 0x027C4F30u, false>;
    // Not even scheduled: without a context the camera must stay out of the update step, rather
    // than run and yield a zero weight.
    EXPECT_FALSE(xTStep::Contains(m_oScene.GetScheduler(), *m_pCamera));
}

namespace
{
// Drives the orbit camera without a target object or camera context. It starts 5 m from the origin
// on the -Z axis, and Apply writes its view straight into the game's camera after each frame.
class xCSphericalCameraGoTest : public xCHeroSceneTest
{
protected:
    void SetUp() override
    {
        xCHeroSceneTest::SetUp();
        m_pCamera = new xCSphericalCameraGo;
        m_pCamera->m_vPosition = xCVec3(0.0f, 0.0f, -5.0f);
    }
    // One frame, then the camera writes its view.
    void Apply(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The frame has to run first, so that the view written below already contains this
            // frame's input.
            Step();
            m_pCamera->ApplyToCamera(m_oGame.GrabCamera());
        }
    }
    xCSphericalCameraGo* m_pCamera = nullptr;
};
} // namespace

TEST_F(xCSphericalCameraGoTest, KeyDTurnsMinusPiInOneSecond)
{
    Start({m_pCamera});
    float const fStart = m_pCamera->GetSpherical().m_fLongitude;
    Hold(xSInputKey::KEY_D, true);
    Hold(xSInputKey::KEY_Z, true);
    Apply(60);
    float fTurn = m_pCamera->GetSpherical().m_fLongitude - fStart;
    // Brings the difference into the range -pi to pi, whatever full turns the longitude was
    // wrapped by. A half turn may then come out with either sign, hence the absolute value.
    fTurn = std::remainder(fTurn, 6.2831853f);
    EXPECT_NEAR(std::abs(fTurn), 3.1415927f, 1e-3f);
    // Held up, the latitude stops short of the pole.
    EXPECT_NEAR(m_pCamera->GetSpherical().m_fLatitude, 1.5707964f - 0.19634955f, 1e-4f);
}

TEST_F(xCSphericalCameraGoTest, StaticWallShortensTheRadiusByHalfMetres)
{
    struct xSCase
    {
        float m_fWallZ;
        float m_fExpectedDistance;
    };
    // 3.5 is still behind the wall at -3.3, 3.0 is clear; a wall by the
    // target keeps the last try at the shortest radius.
    xSCase const aCases[] = {{-3.3f, 3.0f}, {-0.6f, 1.0f}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_fWallZ);
        if (&rCase != aCases)
        {
            TearDown();
            SetUp();
        }
        // The radius shrinks from 5 in steps of 0.5: 4.5, 4.0 and 3.5 are still behind the first
        // wall, and 3.0 is the first clear one. The second wall would need less than 1, where the
        // shortening ends.
        Start({Box(xCVec3(0.0f, 0.0f, rCase.m_fWallZ), xCVec3(5.0f, 5.0f, 0.1f)), m_pCamera});
        Apply();
        EXPECT_NEAR(m_oGame.GrabCamera().GetPos().m_fZ, -rCase.m_fExpectedDistance, 1e-3f);
        xExpectNear(m_pCamera->GetPos(), m_oGame.GrabCamera().GetPos());
    }
}

TEST_F(xCBasicCamGoTest, AManualOrientationHoldsUntilTheTargetMovesOrTurnsThenEasesBack)
{
    struct xSCase
    {
        char const* m_szWhat;
        // The small move is sqrt(0.14² + 0.14²) = 0.198 long, just under the 0.2 limit. The second
        // adds 0.3, which is over it alone as well as in total.
        xCVec3 m_v3SmallMove, m_v3Move;
        // 0.35 rad is about 20 degrees, under the limit of 22.5; another 0.44 rad adds about 25
        // degrees.
        float m_fSmallTurn, m_fTurn; // about +Y, radians
    } const aCases[] = {
        {"a move", xCVec3(0.14f, 0.0f, 0.14f), xCVec3(0.3f, 0.0f, 0.0f), 0.0f, 0.0f},
        {"a turn", xCVec3(0.0f), xCVec3(0.0f), 0.35f, 0.44f},
    };
    auto const yaw = [](float angle) {
        return xCQuaternion(0.0f, std::sin(0.5f * angle), 0.0f, std::cos(0.5f * angle));
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        // Each case has its own pair in its own level, so the pair from SetUp is never started
        // here.
        xCTestTargetGo* const pTarget = new xCTestTargetGo;
        pTarget->SetGoName("hero"_xs);
        xCBasicCamGo* const pCamera = new xCBasicCamGo;
        pCamera->m_pTarget.SetTargetName("hero"_xs);
        pCamera->m_bEnableManualOrientation = true;
        pCamera->m_fFreeLookSmooth = 3.0f;
        pCamera->m_v2FreeLookPosAmplitude = xCVec2(1.0f, 0.25f);
        pCamera->m_v3CamPosOffset = xCVec3(0.0f, 0.0f, -4.0f);
        xCGameLevel& rLevel = AddLevel({pTarget, pCamera});
        m_oScene.GameStart();
        // Half a second of the stick: x runs free, y stops at its amplitude.
        xCInputModule::GrabFirstPadState().m_oRightStick.SetPosition(xCVec2(0.6f, 0.8f));
        Step(30);
        // Half a second at 0.6 gives 0.3. For y, 0.8 would give 0.4, which the amplitude cuts to
        // 0.25.
        EXPECT_NEAR(pCamera->GetFreeLook().m_fX, 0.3f, 1e-4f);
        EXPECT_NEAR(pCamera->GetFreeLook().m_fY, 0.25f, 1e-6f);
        // Released, the swing is kept, also through a small move or turn.
        xCInputModule::GrabFirstPadState().m_oRightStick.SetPosition(xCVec2(0.0f, 0.0f));
        Step(30);
        pTarget->SetPos(c.m_v3SmallMove);
        pTarget->SetInitialRot(yaw(c.m_fSmallTurn));
        Step();
        EXPECT_TRUE(pCamera->IsManualOrientation());
        EXPECT_NEAR(pCamera->GetFreeLook().m_fX, 0.3f, 1e-4f);
        // Beyond 0.2 or 22.5 degrees it ends: the free look eases back and
        // smoothing returns over the fade-out time.
        pTarget->SetPos(c.m_v3SmallMove + c.m_v3Move);
        pTarget->SetInitialRot(yaw(c.m_fSmallTurn + c.m_fTurn));
        Step();
        EXPECT_FALSE(pCamera->IsManualOrientation());
        // The countdown from 1.5 s begins in the very frame that ends the manual orientation, so
        // one frame is already gone.
        EXPECT_NEAR(pCamera->GetManualFadeTimer(), 1.5f - 1.0f / 60.0f, 1e-4f);
        // The ease also starts in this frame: 3/60 takes off 5 percent, from 0.3 to 0.285.
        EXPECT_NEAR(pCamera->GetFreeLook().m_fX, 0.3f * (1.0f - 3.0f / 60.0f), 1e-4f);
        // 90 frames are the full 1.5 s; with the frame above, the timer is past zero despite
        // rounding.
        Step(90);
        EXPECT_LE(pCamera->GetManualFadeTimer(), 0.0f);
        m_oScene.GameStop();
        // Removes this case's "hero" before the next case adds another of the same name.
        m_oScene.RemoveLevel(rLevel);
    }
    // These two were never put into a level, so the test still owns them.
    delete m_pTarget;
    delete m_pCamera;
}
