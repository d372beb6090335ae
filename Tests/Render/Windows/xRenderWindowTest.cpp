// Render windows: view coordinates, picking rays of perspective and
// orthographic cameras, their failure, and the focus signals.
#include "Common/Render/Windows/xRenderWindow.h"

#include "Common/Render/Cameras/xCamera.h"
#include "Tests/Support/xTestRenderWindow.h"
#include "Tests/Support/xTestMath.h"

#include <gtest/gtest.h>

#include <vector>

// Checks how a render window turns pixels into view coordinates and rays, and how it reports focus
// changes. A pixel is first mapped to the range -1 to 1 with y pointing up, and the camera then
// turns that point into a start and an end in the world. The ray tests compare these points with
// the camera's own position and axes, so they do not depend on where a default camera stands. The
// focus tests record signal calls as strings, which shows both their order and the flag at that
// moment.
TEST(xRenderWindowTest, ScreenCornersMapToViewCorners)
{
    xCTestRenderWindow const oWindow(xCUInt2(800, 600));
    struct
    {
        xCVec2 m_vPixel;
        xCVec2 m_vView;
    } const aCases[] = {{xCVec2(0.0f, 0.0f), xCVec2(-1.0f, 1.0f)},
                        {xCVec2(800.0f, 600.0f), xCVec2(1.0f, -1.0f)},
                        {xCVec2(400.0f, 150.0f), xCVec2(0.0f, 0.5f)}};
    // With 800x600, x is 2 * px / 800 - 1 and y is 1 - 2 * py / 600, so pixel (400, 150) gives (0,
    // 0.5).
    for (auto const& rCase : aCases)
    {
        xCVec2 const vView = oWindow.GetScreenToViewCoords(rCase.m_vPixel);
        EXPECT_FLOAT_EQ(vView.m_fX, rCase.m_vView.m_fX);
        EXPECT_FLOAT_EQ(vView.m_fY, rCase.m_vView.m_fY);
    }
}

TEST(xRenderWindowTest, APerspectiveRayRunsFromTheNearToTheFarPlane)
{
    xCTestRenderWindow const oWindow(xCUInt2(800, 600));
    xCCamera oCamera;
    oCamera.SetFar(100.0f);
    xCVec3 const vAt = oCamera.GetAtDir();
    xCVec3 vStart, vEnd;
    ASSERT_TRUE(oWindow.GetRayFromScreenCoordinates(oCamera, xCVec2(400.0f, 300.0f), vStart, vEnd));
    // The depth -1 of the perspective projection is the near plane.
    EXPECT_NEAR((vStart - oCamera.GetPos()).Dot(vAt), 0.1f, 1e-4f);
    // The dot product with the view direction measures depth along the axis. The tolerance is
    // wider than at the near plane because float error grows with the distance.
    EXPECT_NEAR((vEnd - oCamera.GetPos()).Dot(vAt), 100.0f, 0.05f);
    // The centre pixel's ray is the view axis.
    EXPECT_NEAR((vEnd - vStart).GetNormalized().Dot(vAt), 1.0f, 1e-5f);

    // The view-coordinate ray through the centre is the same.
    xCVec3 vViewStart, vViewEnd;
    // Pixel (400, 300) maps to view (0, 0), so both entry points must agree here.
    ASSERT_TRUE(oWindow.GetRayFromViewCoordinates(oCamera, xCVec2(0.0f, 0.0f), vViewStart, vViewEnd));
    EXPECT_NEAR((vViewStart - vStart).GetNorm(), 0.0f, 1e-4f);
    EXPECT_NEAR((vViewEnd - vEnd).GetNorm(), 0.0f, 0.05f);

    // The top-left pixel's ray leans up and to the left.
    ASSERT_TRUE(oWindow.GetRayFromScreenCoordinates(oCamera, xCVec2(0.0f, 0.0f), vStart, vEnd));
    xCMatrix4 oView;
    oCamera.ComputeViewMatrix(oView);
    // In view space the signs of x and y mean left and up whatever way the camera faces. The
    // difference of two points is a direction, so it is transformed as a vector, without the
    // translation.
    xCVec3 const vLocal = oView.TransformVector(vEnd - vStart);
    EXPECT_LT(vLocal.m_fX, 0.0f);
    EXPECT_GT(vLocal.m_fY, 0.0f);
}

TEST(xRenderWindowTest, AnOrthographicRayIsTheSameForEveryPixel)
{
    xCTestRenderWindow const oWindow(xCUInt2(800, 600));
    xCCamera oCamera;
    oCamera.SetOrthographic(true);
    xCVec3 vStartA, vEndA, vStartB, vEndB;
    ASSERT_TRUE(oWindow.GetRayFromScreenCoordinates(oCamera, xCVec2(0.0f, 0.0f), vStartA, vEndA));
    ASSERT_TRUE(oWindow.GetRayFromScreenCoordinates(oCamera, xCVec2(700.0f, 20.0f), vStartB, vEndB));
    // The comparison is exact: the pixel must have no influence at all, not just a small one.
    EXPECT_EQ(vStartA, vStartB);
    EXPECT_EQ(vEndA, vEndB);
    EXPECT_NEAR((vEndA - oCamera.GetPos()).GetNorm(), 5000.0f, 0.01f);
}

TEST(xRenderWindowTest, ACameraThatCannotUnprojectGivesNoRay)
{
    xCTestRenderWindow const oWindow(xCUInt2(800, 600));
    xCCamera oCamera;
    // A matrix of zeros has no inverse, so no pixel can be taken back into the world.
    oCamera.SetForcedMatrix(c_oTestZeroMatrix);
    // The start gets values that are not zero, so that a failed call writing to it would show.
    xCVec3 vStart(1.0f, 2.0f, 3.0f), vEnd;
    EXPECT_FALSE(oWindow.GetRayFromScreenCoordinates(oCamera, xCVec2(1.0f, 1.0f), vStart, vEnd));
    EXPECT_FALSE(oWindow.GetRayFromViewCoordinates(oCamera, xCVec2(0.0f, 0.0f), vStart, vEnd));
    EXPECT_EQ(vStart, xCVec3(1.0f, 2.0f, 3.0f));
}

namespace
{
// Logs each notification with a plus or minus for the focus flag as the callback sees it, which
// tells whether the flag changed before or after the signal.
struct xSFocusRecorder
{
    void OnGained(xIRenderWindow& window) { m_vEvents.push_back(window.HasFocusFlag() ? "gained+" : "gained-"); }
    void OnLost(xIRenderWindow& window)
    {
        m_vEvents.push_back(window.HasFocusFlag() ? "lost+" : "lost-");
        // Added while the signal runs: called in the same notification.
        if (!m_bAdded)
        {
            // Set before adding, so a further loss of focus would not register OnLate twice.
            m_bAdded = true;
            window.GrabFocusLostSignal().Add(xIRenderWindow::xCWindowSignal::xCCall(this, &xSFocusRecorder::OnLate));
        }
    }
    void OnLate(xIRenderWindow&) { m_vEvents.push_back("late"); }

    std::vector<std::string> m_vEvents;
    bool m_bAdded = false;
};
} // namespace

TEST(xRenderWindowTest, FocusChangesSetTheFlagBeforeTellingTheirSignal)
{
    xCTestRenderWindow oWindow;
    xSFocusRecorder oRecorder;
    oWindow.GrabFocusGainedSignal().Add(xIRenderWindow::xCWindowSignal::xCCall(&oRecorder, &xSFocusRecorder::OnGained));
    oWindow.GrabFocusLostSignal().Add(xIRenderWindow::xCWindowSignal::xCCall(&oRecorder, &xSFocusRecorder::OnLost));
    EXPECT_FALSE(oWindow.HasFocusFlag());
    oWindow._GainFocus();
    EXPECT_TRUE(oWindow.HasFocusFlag());
    oWindow._LooseFocus();
    EXPECT_FALSE(oWindow.HasFocusFlag());
    // "gained+" and "lost-" show the flag already at its new value inside the callbacks. "late"
    // comes from the same single loss, after the callback that added it.
    EXPECT_EQ(oRecorder.m_vEvents, (std::vector<std::string>{"gained+", "lost-", "late"}));
}

TEST(xRenderWindowDeathTest, NoPlatformHasASeparateContextHandle)
{
    // The call has to end the process with the method's name in its error output; googletest runs
    // it in a child process, so the other tests go on.
    xCTestRenderWindow const oWindow;
    EXPECT_DEATH(oWindow.GetSystemContextHandle(), "GetSystemContextHandle");
}
