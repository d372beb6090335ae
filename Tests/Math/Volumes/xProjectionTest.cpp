// Tests of the view and screen projections: device and pixel coordinates
// back to world points through an inverted view × projection.
#include "Common/Math/Volumes/xScreenProjection.h"
#include "Common/Math/Volumes/xViewProjection.h"

#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

using xMathTest::Near;

namespace
{
// A camera at (1, 2, 10) looking at the origin, 90° field of view, 4:3.
xCMatrix4 ViewProjection()
{
    xCMatrix4 oView, oProjection, oViewProjection;
    oView.LookAtRH(xCVec3(1.0f, 2.0f, 10.0f), xCVec3::Null, xCVec3::UnitY);
    oProjection.PerspectiveRH(xMathTest::c_fPi / 2.0f, 4.0f / 3.0f, 0.5f, 100.0f, true);
    // The view is applied first, then the projection; swapping the operands would give a different
    // matrix.
    oViewProjection.Mul(oProjection, oView);
    return oViewProjection;
}
} // namespace

TEST(xProjectionTest, ViewPointGoesBackToTheWorldPoint)
{
    xCMatrix4 const m = ViewProjection();
    xCMatrix4 oInverse;
    // Everything below relies on the inverse, so a failed inversion ends the test here.
    ASSERT_TRUE(oInverse.TryInvert(m));
    xCViewProjection const oProjection(oInverse);
    xCVec3 const aWorld[] = {xCVec3::Null, xCVec3(3.0f, -1.0f, 2.0f), xCVec3(-20.0f, 5.0f, -40.0f)};
    for (xCVec3 const& p : aWorld)
    {
        xCVec3 const oDevice = m.TransformPointH(p);
        // The tolerance is loose because device depth is not linear: with planes at 0.5 and 100,
        // distant points share a narrow depth range, and float rounding grows on the way back.
        EXPECT_TRUE(Near(oProjection.ProjectViewPoint(xCVec2(oDevice.m_fX, oDevice.m_fY), oDevice.m_fZ), p, 1e-3f))
            << xMathTest::Text(p);
    }
}

TEST(xProjectionTest, PixelRowsGrowDownwards)
{
    // The constructor takes reciprocals of the screen size. Powers of two keep the arithmetic
    // exact, which allows the equality checks, and the identity matrix exposes the device
    // coordinates themselves.
    xCScreenProjection const oScreen(xCMatrix4::Identity, 1.0f / 1024.0f, 1.0f / 512.0f);
    EXPECT_EQ(oScreen.ProjectScreenPoint(0.0f, 0.0f, 0.25f), xCVec3(-1.0f, 1.0f, 0.25f));
    EXPECT_EQ(oScreen.ProjectScreenPoint(xCVec2(1024.0f, 512.0f), 0.5f), xCVec3(1.0f, -1.0f, 0.5f));
    EXPECT_EQ(oScreen.ProjectScreenPoint(xCInt2(512, 256), 1.0f), xCVec3(0.0f, 0.0f, 1.0f));
    // x = 2 × 256 / 1024 - 1 = -0.5 and y = 1 - 2 × 384 / 512 = -0.5. Integer pixels get no
    // half-pixel offset.
    EXPECT_EQ(oScreen.ProjectScreenPoint(xCInt2(256, 384), 0.0f), xCVec3(-0.5f, -0.5f, 0.0f));
}

TEST(xProjectionTest, ScreenPointGoesBackToTheWorldPoint)
{
    xCMatrix4 const m = ViewProjection();
    xCMatrix4 oInverse;
    ASSERT_TRUE(oInverse.TryInvert(m));
    xCScreenProjection const oScreen(oInverse, 1.0f / 800.0f, 1.0f / 600.0f);
    xCVec3 const p(2.0f, 1.0f, -3.0f);
    xCVec3 const oDevice = m.TransformPointH(p);
    // Forward mapping to an 800 × 600 screen, with y flipped: device (0, 0) becomes pixel (400,
    // 300).
    xCVec2 const oPixel((oDevice.m_fX + 1.0f) * 400.0f, (1.0f - oDevice.m_fY) * 300.0f);
    EXPECT_TRUE(Near(oScreen.ProjectScreenPoint(oPixel, oDevice.m_fZ), p, 1e-3f));
}
