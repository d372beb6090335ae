// The standard free-camera manipulation driving a recording camera.
#include "Tests/Support/xInputTestFixture.h"

#include "Common/Input/xFreeCameraManipulation.h"

#include <cmath>

namespace
{
// Keeps what the manipulation writes in public fields, so that a test can move the camera behind
// its back and read the outcome. Up vectors are counted, not stored.
class xCTestCamera : public xIFreeCameraAccess
{
public:
    xCVec3 GetPos() const override { return m_vPos; }
    xCVec3 GetLookAt() const override { return m_vLookAt; }
    void SetPos(xCVec3 const& position) override { m_vPos = position; }
    void SetLookAt(xCVec3 const& point, bool) override { m_vLookAt = point; }
    bool IsOrthographic() const override { return m_bOrtho; }
    float GetOrthographicHeight() const override { return m_fOrthoHeight; }
    void SetOrthographicHeight(float height) override { m_fOrthoHeight = height; }
    void GetRightAndUpAxes(xCVec3& right, xCVec3& up) const override
    {
        // The axes are fixed and fit the starting view along +Z; they do not turn when the eye
        // orbits.
        right = xCVec3(1.0f, 0.0f, 0.0f);
        up = xCVec3(0.0f, 1.0f, 0.0f);
    }
    void SetRequiredUp(xCVec3 const&) override { ++m_iUpRequests; }

    xCVec3 m_vPos{0.0f, 0.0f, -10.0f};
    xCVec3 m_vLookAt{0.0f, 0.0f, 0.0f};
    bool m_bOrtho = false;
    float m_fOrthoHeight = 5.0f;
    int m_iUpRequests = 0;
};

class xCFreeCameraTest : public xCInputModuleTest
{
protected:
    void SetUp() override
    {
        xCInputModuleTest::SetUp();
        // The manipulation keeps its eye and target in statics that outlive a test, so they are
        // put onto this test's new camera first.
        xCFreeCameraManipulation::ResetTo(m_oCamera.m_vPos, m_oCamera.m_vLookAt);
        xCFreeCameraManipulation::ms_bHorizontalMoves = true;
        // Apply can overwrite this gain and the base speed below, so both are set again for each
        // test.
        xCFreeCameraManipulation::ms_fDistanceGain = 100.0f;
        xCFreeCameraManipulation::ms_fBaseSpeed = 25.0f;
        xCFreeCameraManipulation::ms_fPadSensitivity = 3.0f;
        xCFreeCameraManipulation::ms_fPadDistanceGain = 4.0f;
        xCFreeCameraManipulation::ms_fPadBaseSpeed = 0.2f;
        // Frame time of the fixture's clock; with a pad sensitivity of 3 it gives the 0.3 that the
        // pad test expects.
        m_oTime.m_fDelta = 0.1f;
    }
    // Writes the global key table directly. The entry stays until it is cleared, which is why the
    // tests release what they hold before they end.
    void Hold(unsigned key, bool down) { g_aAndroidKeyDown[key] = down ? 1 : 0; }
    // The last argument is false for mouse control; the pad test makes its own call with true.
    void Apply(xCVec2 const& mouse) { xCFreeCameraManipulation::Apply(m_oCamera, m_oTime, &mouse, false); }
    xCTestCamera m_oCamera;
};
} // namespace

TEST(xFreeCamera, NormalizeDeadZone)
{
    EXPECT_EQ(xNormalizeDeadZone(0.1f, 0.2f), 0.0f);
    EXPECT_NEAR(xNormalizeDeadZone(0.2f, 0.2f), 0.0f, 1e-6f);
    EXPECT_NEAR(xNormalizeDeadZone(1.0f, 0.2f), 1.0f, 1e-6f);
    // The range above the dead zone is stretched to 0..1 and then eased: (0.6 - 0.2) / (1 - 0.2) =
    // 0.5, and 1 - cos(0.5 * pi / 2) is about 0.293. At the edge, 0.2, the same steps give 0.
    EXPECT_NEAR(xNormalizeDeadZone(0.6f, 0.2f), 1.0f - std::cos(3.14159265f / 4.0f), 1e-5f);
}

TEST_F(xCFreeCameraTest, AltAloneChangesNothingButTheSpeeds)
{
    // These are the values that pad control leaves behind. Holding Alt must bring back the mouse
    // values, 100 and 25, even when no button is held and nothing moves.
    xCFreeCameraManipulation::ms_fDistanceGain = 4.0f;
    xCFreeCameraManipulation::ms_fBaseSpeed = 0.2f;
    Hold(xSInputKey::KEY_Alt, true);
    Step();
    Apply(xCVec2(0.0f, 0.0f));
    EXPECT_EQ(m_oCamera.m_vPos, xCVec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(m_oCamera.m_iUpRequests, 0);
    EXPECT_EQ(xCFreeCameraManipulation::ms_fDistanceGain, 100.0f);
    EXPECT_EQ(xCFreeCameraManipulation::ms_fBaseSpeed, 25.0f);
    Hold(xSInputKey::KEY_Alt, false);
}

TEST_F(xCFreeCameraTest, OrbitStopsAtTheLatitudeLimit)
{
    Hold(xSInputKey::KEY_Alt, true);
    Hold(xSInputKey::KEY_MouseButtonLeft, true);
    Step();
    // Five large drags push far past the limit, so the later ones also check that an eye already
    // at the limit stays there.
    for (int i = 0; i < 5; ++i)
        Apply(xCVec2(0.0f, 1000.0f));
    xCVec3 const vOffset = xCFreeCameraManipulation::ms_vDesiredEye - xCFreeCameraManipulation::ms_vDesiredTarget;
    // The latitude is the arcsine of height over distance. The absolute value below leaves open
    // which way a positive mouse y turns the eye.
    float const fLatitude = std::asin(vOffset.m_fY / vOffset.GetNorm());
    EXPECT_NEAR(std::fabs(fLatitude), xCFreeCameraManipulation::c_fMaxLatitude, 1e-3f);
    // Orbiting must keep the starting distance of 10, also while the latitude is being limited.
    EXPECT_NEAR(vOffset.GetNorm(), 10.0f, 1e-3f);
    EXPECT_GT(m_oCamera.m_iUpRequests, 0);
    Hold(xSInputKey::KEY_Alt, false);
    Hold(xSInputKey::KEY_MouseButtonLeft, false);
}

TEST_F(xCFreeCameraTest, MouseZoomKeepsTheEyeOffTheTarget)
{
    Hold(xSInputKey::KEY_Alt, true);
    Hold(xSInputKey::KEY_MouseButtonRight, true);
    Step();
    // Repeated zooming drives the eye against the minimum distance of 0.1. Distance alone would
    // not notice an eye that had jumped through the target, so the negative z checks that it is
    // still on its own side.
    for (int i = 0; i < 20; ++i)
    {
        Apply(xCVec2(0.0f, -500.0f));
        float const fDistance = (xCFreeCameraManipulation::ms_vDesiredEye - m_oCamera.m_vLookAt).GetNorm();
        EXPECT_GE(fDistance, 0.1f - 1e-5f) << i;
        EXPECT_LT(xCFreeCameraManipulation::ms_vDesiredEye.m_fZ, 0.0f) << i;
    }
    Hold(xSInputKey::KEY_Alt, false);
    Hold(xSInputKey::KEY_MouseButtonRight, false);
}

TEST_F(xCFreeCameraTest, OutsideMovesAreTakenOverAndNearPointsSnap)
{
    // The field is changed without telling the manipulation. Apply has to notice and adopt the
    // position as both current and desired eye, or it would pull the camera back towards its old
    // place.
    m_oCamera.m_vPos = xCVec3(3.0f, 4.0f, 5.0f);
    Apply(xCVec2(0.0f, 0.0f));
    EXPECT_EQ(xCFreeCameraManipulation::ms_vCurrentEye, xCVec3(3.0f, 4.0f, 5.0f));
    EXPECT_EQ(xCFreeCameraManipulation::ms_vDesiredEye, xCVec3(3.0f, 4.0f, 5.0f));

    // A remaining distance at or below zero snaps onto the desired point.
    xCFreeCameraManipulation::ms_vDesiredTarget = xCVec3(0.5f, 0.0f, 0.0f);
    Apply(xCVec2(0.0f, 0.0f));
    // The whole gap of 0.5 is closed in one call.
    EXPECT_EQ(m_oCamera.m_vLookAt, xCVec3(0.5f, 0.0f, 0.0f));
}

TEST_F(xCFreeCameraTest, OrthographicCameraNeverOrbitsAndKeepsItsHeight)
{
    m_oCamera.m_bOrtho = true;
    m_oCamera.m_fOrthoHeight = 1.2f;
    Hold(xSInputKey::KEY_Alt, true);
    Hold(xSInputKey::KEY_MouseButtonLeft, true);
    // Queued before the step, so that the step and the Apply after it see the wheel movement.
    g_oInputModule._AddWheelMovement(1);
    Step();
    Apply(xCVec2(50.0f, 0.0f));
    // Alt, the left button and 50 px of mouse movement would orbit a perspective camera; here the
    // desired eye has to stay exactly where it was.
    EXPECT_EQ(xCFreeCameraManipulation::ms_vDesiredEye, xCVec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(m_oCamera.m_fOrthoHeight, 1.0f);
    Hold(xSInputKey::KEY_Alt, false);
    Hold(xSInputKey::KEY_MouseButtonLeft, false);
}

TEST_F(xCFreeCameraTest, PadStickFliesAlongTheView)
{
    xCInputPadState& rPad = g_oInputModule.GrabFirstPadState();
    rPad.m_aAxes[xSInputPadAxis::LeftStickUp].SetValue(1.0f);
    // With the mouse at rest, all movement comes from the stick.
    xCVec2 const vStill(0.0f, 0.0f);
    xCFreeCameraManipulation::Apply(m_oCamera, m_oTime, &vStill, true);
    // Full deflection forward at sensitivity 3: 0.3 along +Z, target and all.
    EXPECT_NEAR(xCFreeCameraManipulation::ms_vDesiredEye.m_fZ, -9.7f, 1e-5f);
    // Eye and target move by the same 0.3, so the view direction and the distance of 10 are kept.
    EXPECT_NEAR(xCFreeCameraManipulation::ms_vDesiredTarget.m_fZ, 0.3f, 1e-5f);
    // Pad control installs its own gain, the counterpart of the Alt test above.
    EXPECT_EQ(xCFreeCameraManipulation::ms_fDistanceGain, xCFreeCameraManipulation::ms_fPadDistanceGain);
    // The pad state belongs to the global module, so a stick left deflected would reach later
    // tests.
    rPad.Reset();
}
