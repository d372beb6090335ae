// Tests of the signed axes (snapping and their ties), the axis freedoms, the
// 2-D alignments and the Bezier helpers.
#include "Common/Math/Values/xAxis3d.h"

#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Math/Curves/xSpline.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

using namespace xAxis3d;

TEST(xAxis3dTest, OppositesAndTables)
{
    for (xUInt a = 0; a < c_uCount; ++a)
    {
        EType const eOpposite = GetOpposite(EType(a));
        EXPECT_EQ(xUInt(eOpposite), (a + 3) % 6);
        EXPECT_EQ(c_av3Axis3d[eOpposite], -c_av3Axis3d[a]);
    }
    EXPECT_STREQ(c_asz3Axis3dLabels[Bottom], "Bottom");
}

TEST(xAxis3dTest, MaxAxisSignAndTies)
{
    struct SCase
    {
        xCVec3 m_v3;
        EType m_eAxis;
        xUInt m_uIndex;
    };
    SCase const aCases[] = {
        // The sign bit decides, -0 included; an all-zero vector is a tie that z wins.
        {xCVec3(-0.0f, 0.0f, 0.0f), At, 2},    {xCVec3(0.0f, 0.0f, -0.0f), Back, 2},
        {xCVec3(-2.0f, 1.0f, -0.0f), Left, 0}, {xCVec3(1.0f, -2.0f, 0.0f), Bottom, 1},
        {xCVec3(1.0f, -1.0f, 0.0f), Right, 0}, // |x| not below |y|, and |x| > |z|
        {xCVec3(1.0f, 0.0f, -1.0f), Back, 2},  // |x| not above |z|: z wins
        {xCVec3(0.0f, 2.0f, 2.0f), At, 2},     // |y| not above |z|: z wins
        {xCVec3(0.5f, 3.0f, -1.0f), Up, 1},
    };
    for (SCase const& oCase : aCases)
    {
        SCOPED_TRACE(xMathTest::Text(oCase.m_v3));
        EXPECT_EQ(GetMaxAxis(oCase.m_v3), oCase.m_eAxis);
        EXPECT_EQ(GetAbsMaxAxis(oCase.m_v3), oCase.m_uIndex);
    }
}

TEST(xAxis3dTest, PlaneSnaps)
{
    EXPECT_EQ(WorldPlaneSnap(xCVec3(1.0f, 5.0f, 1.0f)), At); // a tie goes to z
    EXPECT_EQ(WorldPlaneSnap(xCVec3(-2.0f, 0.0f, 1.0f)), Left);
    EXPECT_EQ(WorldPlaneSnap(xCVec3(2.0f, 0.0f, 1.0f)), Right);
    EXPECT_EQ(WorldPlaneSnap(xCVec3(0.0f, 1.0f, 0.0f)), Back); // e = 0 is not positive
    EXPECT_EQ(WorldPlaneSnap(xCVec3(0.0f, 0.0f, -3.0f)), Back);
    // A plane turned a quarter about Y: a = -Z plays X, b = X plays Z.
    EXPECT_EQ(PlaneSnap(xCVec3(0.0f, 0.0f, 1.0f), xCVec3(0.0f, 0.0f, -1.0f), xCVec3(1.0f, 0.0f, 0.0f)), Left);
}

TEST(xAxis3dTest, AbsMaxAlongAxisIgnoresFirstAndKeepsTheFirstOfEquals)
{
    xCVec3 const v3Unused(100.0f, 100.0f, 100.0f);
    EXPECT_EQ(GetAbsMaxAlongAxis(1, v3Unused, xCVec3(0, 1, 0), xCVec3(0, -3, 0), xCVec3(0, 2, 0)), 1u);
    EXPECT_EQ(GetAbsMaxAlongAxis(2, v3Unused, xCVec3(0, 0, -2), xCVec3(0, 0, 2), xCVec3(0, 0, 2)), 0u);
    EXPECT_EQ(GetAbsMaxAlongAxis(0, v3Unused, xCVec3(1, 0, 0), xCVec3(4, 0, 0), xCVec3(-4, 0, 0)), 1u);
    EXPECT_EQ(GetAbsMaxAlongAxis(0, v3Unused, xCVec3(1, 0, 0), xCVec3(1, 0, 0), xCVec3(-5, 0, 0)), 2u);
}

TEST(xAxis3dTest, SnapToAFrame)
{
    // The frame turned a quarter about Y: right = -Z, up = Y, at = X.
    xCVec3 const v3Right(0, 0, -1), v3Up(0, 1, 0), v3At(1, 0, 0);
    EXPECT_EQ(Snap(xCVec3(0.2f, 0.1f, -0.9f), v3Right, v3Up, v3At), Right);
    EXPECT_EQ(Snap(xCVec3(-0.9f, 0.1f, 0.2f), v3Right, v3Up, v3At), Back);
    EXPECT_EQ(Snap(xCVec3(0.0f, -2.0f, 0.0f), v3Right, v3Up, v3At), Bottom);
    // Of equally aligned axes the lower value wins.
    EXPECT_EQ(Snap(xCVec3(1.0f, 1.0f, 0.0f), c_av3Axis3d[Right], c_av3Axis3d[Up], c_av3Axis3d[At]), Right);
}

TEST(xAxisFreedomTest, NamedFreedomsAndAxisModuloThree)
{
    EXPECT_FALSE(xCAxisFreedom::None.IsFree(0) || xCAxisFreedom::None.IsFree(1) || xCAxisFreedom::None.IsFree(2));
    EXPECT_TRUE(xCAxisFreedom::All.IsFree(0) && xCAxisFreedom::All.IsFree(1) && xCAxisFreedom::All.IsFree(2));
    EXPECT_TRUE(xCAxisFreedom::Y.IsFree(1));
    EXPECT_FALSE(xCAxisFreedom::Y.IsFree(0));
    EXPECT_TRUE(xCAxisFreedom::Z.IsFree(5));
    EXPECT_FALSE(xCAxisFreedom::XY.IsFree(2));
    EXPECT_TRUE(xCAxisFreedom::XY.IsFree(3));
    EXPECT_FALSE(xCAxisFreedom::XZ.IsFree(4));
    EXPECT_TRUE(xCAxisFreedom::XZ.IsFree(2));
}

TEST(xGfxAlignTest, LabelsAndFractions)
{
    EXPECT_STREQ(xEGfxAlign::GetHorizontalLabel(xEGfxAlign::Left), "Left");
    EXPECT_STREQ(xEGfxAlign::GetHorizontalLabel(xEGfxAlign::Center), "Center");
    EXPECT_STREQ(xEGfxAlign::GetHorizontalLabel(xEGfxAlign::Right), "Right");
    EXPECT_STREQ(xEGfxAlign::GetVerticalLabel(xEGfxAlign::Left), "Top");
    EXPECT_STREQ(xEGfxAlign::GetVerticalLabel(xEGfxAlign::Center), "Center");
    EXPECT_STREQ(xEGfxAlign::GetVerticalLabel(xEGfxAlign::Right), "Bottom");
    EXPECT_EQ(xEGfxAlign::GetNormalizedValue(0), 0.0f);
    EXPECT_EQ(xEGfxAlign::GetNormalizedValue(1), 0.5f);
    EXPECT_EQ(xEGfxAlign::GetNormalizedValue(2), 1.0f);
}

TEST(xSplineTest, EndsTangentsAndMiddle)
{
    xCVec3 const p0(0.1f, 0.0f, -3.0f), p1(1.0f, 2.0f, 0.0f), p2(3.0f, 2.0f, 1.0f), p3(4.3f, -0.7f, 2.0f);
    EXPECT_EQ(xSpline::GetSplinePos(p0, p1, p2, p3, 0.0f), p0);
    EXPECT_EQ(xSpline::GetSplinePos(p0, p1, p2, p3, 1.0f), p3);
    EXPECT_TRUE(xMathTest::Near(xSpline::GetSplineTan(p0, p1, p2, p3, 0.0f), (p1 - p0) * 3.0f));
    EXPECT_TRUE(xMathTest::Near(xSpline::GetSplineTan(p0, p1, p2, p3, 1.0f), (p3 - p2) * 3.0f));
    // At t = 1/2 the weights are 1/8, 3/8, 3/8, 1/8.
    xCVec3 const v3Mid = (p0 + p3) * 0.125f + (p1 + p2) * 0.375f;
    EXPECT_TRUE(xMathTest::Near(xSpline::GetSplinePos(p0, p1, p2, p3, 0.5f), v3Mid));
    EXPECT_TRUE(xMathTest::Near(xSpline::GetSplineTan(p0, p1, p2, p3, 0.5f),
                                (p1 - p0) * 0.75f + (p2 - p1) * 1.5f + (p3 - p2) * 0.75f));
}
