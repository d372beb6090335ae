// The game's entry to the standard free-camera manipulation: the state a new
// game starts from, forcing it onto a camera, and a window's mouse move
// driving a game camera.
#include "Common/Input/xFreeCameraManipulation.h"
#include "Tests/Engine/xEngineTestDoubles.h"
#include "Tests/Support/xInputTestFixture.h"

#include <cmath>

namespace
{
using xCFreeCam = xCFreeCameraManipulation;

// The manipulation's eye and target are static members, so they are shared between tests. Each
// test therefore builds its own game, and forces a known position before it relies on one.
class xCGameFreeCameraTest : public xCInputModuleTest
{
protected:
    // Writes a global key table that outlives the fixture, so a test has to release each key it
    // holds.
    void Hold(unsigned key, bool down) { g_aAndroidKeyDown[key] = down ? 1 : 0; }
};
} // namespace

TEST_F(xCGameFreeCameraTest, ANewGameStartsFromItsFreeCameraAndForcingTakesTheCamera)
{
    xCTestGame oGame;
    EXPECT_EQ(xCFreeCam::ms_vDesiredEye, xCVec3(100.0f, 30.0f, 80.0f));
    EXPECT_EQ(xCFreeCam::ms_vCurrentEye, xCVec3(100.0f, 30.0f, 80.0f));
    EXPECT_EQ(xCFreeCam::ms_vCurrentTarget, xCVec3(0.0f, 0.0f, 0.0f));

    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.0f, 0.0f, -10.0f));
    oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
    // With true, only the desired eye jumps to the camera; the current eye stays behind at its
    // start position. With false, as below, both are set at once.
    oGame.ForceStandardMouseManipulationPosition(oCamera, true);
    EXPECT_EQ(xCFreeCam::ms_vDesiredEye, xCVec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(xCFreeCam::ms_vCurrentEye, xCVec3(100.0f, 30.0f, 80.0f)) << "the transition is kept";
    oGame.ForceStandardMouseManipulationPosition(oCamera, false);
    EXPECT_EQ(xCFreeCam::ms_vCurrentEye, xCVec3(0.0f, 0.0f, -10.0f));
}

TEST_F(xCGameFreeCameraTest, TheWindowsMouseMoveOrbitsTheGameCamera)
{
    xCTestGame oGame;
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.0f, 0.0f, -10.0f));
    oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
    oGame.ForceStandardMouseManipulationPosition(oCamera, false);
    xCTestRenderWindow oWindow(xCUInt2(640, 480));
    oWindow.m_oMouseDelta = xCInt2(0, 1000);
    Hold(xSInputKey::KEY_Alt, true);
    Hold(xSInputKey::KEY_MouseButtonLeft, true);
    // The keys are set before this step so that the input it gathers already has them down.
    Step();
    xSTime oTime;
    oTime.Increment(0.1f);
    for (int i = 0; i < 5; ++i)
        oGame.ApplyStandardMouseManipulation(oCamera, oTime, &oWindow);
    Hold(xSInputKey::KEY_Alt, false);
    Hold(xSInputKey::KEY_MouseButtonLeft, false);
    xCVec3 const vOffset = xCFreeCam::ms_vDesiredEye - xCFreeCam::ms_vDesiredTarget;
    // The height divided by the distance is the sine of the latitude. The absolute value accepts
    // either pole, and the large vertical delta over five updates is enough to reach the limit.
    EXPECT_NEAR(std::fabs(std::asin(vOffset.m_fY / vOffset.GetNorm())), xCFreeCam::c_fMaxLatitude, 1e-3f);
    // Orbiting turns the eye around the target, so the starting distance of 10 must remain.
    EXPECT_NEAR(vOffset.GetNorm(), 10.0f, 1e-3f);
    EXPECT_NE(oCamera.GetPos(), xCVec3(0.0f, 0.0f, -10.0f)) << "the camera follows";
}
