// Spheres, planes, cylinders, cones and arcs: constructions, line crossings
// and the exact half-space and containment boundaries.
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Math/Volumes/xGeometry.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOArc3.h"
#include "Common/Math/Volumes/xPlane.h"
#include "Common/Math/Volumes/xSphere.h"
#include "Tests/Math/Values/xMathTestUtils.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace xMathTest;

TEST(xSphere, RadiusAndConstructions)
{
    xCSphere s;
    s.SetRadius(3.0f);
    // SetRadius has to refresh the stored square along with the radius, since both are separate
    // fields.
    EXPECT_EQ(s.m_fSquareRadius, 9.0f);
    // Two points give the sphere having them as a diameter: the midpoint (1, 0, 0) and half their
    // distance of 2. The square must drop from the earlier 9 to 1, which shows that this path
    // updates it as well.
    s.SetContains(xCVec3(0, 0, 0), xCVec3(2, 0, 0));
    EXPECT_EQ(s.m_v3Center, xCVec3(1, 0, 0));
    EXPECT_EQ(s.m_fRadius, 1.0f);
    EXPECT_EQ(s.m_fSquareRadius, 1.0f);
    // Half angle π/4: through the apex and the rim, radius = length.
    s.SetContainsCone(xCVec3(0, 1, 0), xCVec3(0, 0, 1), c_fPi / 4.0f, 2.0f);
    // The rim has radius 2 × tan(π/4) = 2, so the base centre (0, 1, 2) is 2 away from both the
    // apex and the rim.
    EXPECT_TRUE(Near(s.m_v3Center, xCVec3(0, 1, 2), 1e-5f));
    EXPECT_NEAR(s.m_fRadius, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s.m_fSquareRadius, s.m_fRadius * s.m_fRadius);
}

TEST(xSphere, RandomPointsStayInside)
{
    // A fixed seed for the C library's drand48 family makes whatever is drawn from it repeat from
    // run to run.
    srand48(7);
    xCSphere const s(xCVec3(1, 2, 3), 2.0f);
    for (xUInt i = 0; i < 200; ++i)
        EXPECT_LE((s.ComputeRandomPoint() - s.m_v3Center).GetNorm(), 2.0f + 1e-5f);
}

TEST(xPlane, LineCrossingsAtTheParallelThreshold)
{
    xCPlane const p(xCVec3::UnitY, 1.0f);
    // The sevens are a marker: a failed call must leave them in place, which is checked further
    // down.
    xCVec3 v(7, 7, 7);
    // The plane is y = 1, so the crossing lies at t = 1/4 of the way to (2, 4, 0).
    EXPECT_TRUE(p.GetIntersectionWithLine(xCVec3(0, 0, 0), xCVec3(2, 4, 0), v));
    EXPECT_TRUE(Near(v, xCVec3(0.5f, 1, 0)));
    // |den| exactly 1e-6 intersects; just below it the line is parallel.
    xFloat t = 0.0f;
    // The denominator is the normal's dot product with the line's direction, here just the y
    // component. This overload returns the line parameter instead of the point.
    EXPECT_TRUE(p.GetIntersectionWithLine(xCVec3(0, 0, 0), xCVec3(1, 1e-6f, 0), t));
    v = xCVec3(7, 7, 7);
    EXPECT_FALSE(p.GetIntersectionWithLine(xCVec3(0, 0, 0), xCVec3(1, 0.99e-6f, 0), v));
    EXPECT_EQ(v, xCVec3(7, 7, 7));
    // A segment's both ends count; beyond them nothing.
    EXPECT_TRUE(p.GetIntersectionWithSegment(xCVec3(0, 1, 0), xCVec3(0, 3, 0), v));
    EXPECT_EQ(v, xCVec3(0, 1, 0));
    EXPECT_TRUE(p.GetIntersectionWithSegment(xCVec3(0, -1, 0), xCVec3(0, 1, 0), v));
    EXPECT_EQ(v, xCVec3(0, 1, 0));
    // The plane would be met at t = -1, before the segment starts, so the infinite line crosses it
    // but the segment does not.
    EXPECT_FALSE(p.GetIntersectionWithSegment(xCVec3(0, 2, 0), xCVec3(0, 3, 0), v));
}

TEST(xPlane, ThreePlanes)
{
    xCPlane const a(xCVec3::UnitX, 1.0f), b(xCVec3::UnitY, 2.0f), c(xCVec3::UnitZ, 3.0f);
    xCVec3 v;
    ASSERT_TRUE(a.ComputeIntersectionWithPlanes(b, c, v));
    EXPECT_TRUE(Near(v, xCVec3(1, 2, 3)));
    // Passing the same plane twice makes two normals parallel, so the determinant is 0 and no
    // single common point exists.
    EXPECT_FALSE(a.ComputeIntersectionWithPlanes(a, c, v));
    // |D| exactly 1e-7 is rejected, just above it accepted.
    EXPECT_FALSE(xGeometry::Compute3PlanesIntersection(xCVec3(1e-7f, 0, 0), 0, xCVec3::UnitY, 0, xCVec3::UnitZ, 0, v));
    // With Y and Z as the other two normals, the determinant equals the x component of the first,
    // which lets the test set it directly.
    EXPECT_TRUE(xGeometry::Compute3PlanesIntersection(xCVec3(1.01e-7f, 0, 0), 0, xCVec3::UnitY, 0, xCVec3::UnitZ, 0, v));
}

TEST(xPlane, TouchingShapesAreOnNeitherSide)
{
    xCPlane const p(xCVec3::UnitY, 1.0f);
    // The signed distance from the centre to the plane is 2 - 1 = 1, equal to the radius. The
    // comparison is strict, so touching does not count as being inside, and a shape can be in
    // neither half-space.
    EXPECT_FALSE(p.IsSphereInsidePositiveHalfSpace(xCSphere(xCVec3(0, 2, 0), 1.0f)));
    EXPECT_FALSE(p.IsSphereInsideNegativeHalfSpace(xCSphere(xCVec3(0, 0, 0), 1.0f)));
    EXPECT_TRUE(p.IsSphereInsidePositiveHalfSpace(xCSphere(xCVec3(0, 2.01f, 0), 1.0f)));
    EXPECT_TRUE(p.IsSphereInsideNegativeHalfSpace(xCSphere(xCVec3(0, -0.01f, 0), 1.0f)));

    xCBox3 const oAbove(xCVec3(0, 1, 0), xCVec3(1, 2, 1)), oBelow(xCVec3(0, 0, 0), xCVec3(1, 1, 1));
    EXPECT_FALSE(p.IsBoxInsidePositiveHalfSpace(oAbove));
    EXPECT_FALSE(p.IsBoxInsideNegativeHalfSpace(oBelow));
    EXPECT_TRUE(p.IsBoxInsidePositiveHalfSpace(xCBox3(xCVec3(0, 1.01f, 0), xCVec3(1, 2, 1))));
    EXPECT_TRUE(p.IsBoxInsideNegativeHalfSpace(xCBox3(xCVec3(0, 0, 0), xCVec3(1, 0.99f, 1))));
    // Lifted by a transform the lower box is no longer below.
    xCMatrix4 m;
    m.SetTranslation(xCVec3(0, -0.5f, 0));
    // The box's top moves from y = 1 to 0.5, strictly below the plane; the opposite shift puts it
    // at 1.5, across the plane.
    EXPECT_TRUE(p.IsBoxInsideNegativeHalfSpace(oBelow, m));
    m.SetTranslation(xCVec3(0, 0.5f, 0));
    EXPECT_FALSE(p.IsBoxInsideNegativeHalfSpace(oBelow, m));
}

TEST(xPlane, MinusZeroNormalComponentPicksTheBoxMaximum)
{
    xCBox3 const b(xCVec3(-1, -2, -3), xCVec3(1, 2, 3));
    xCPlane const p(xCVec3(-0.0f, 1, 0.0f), 0.0f);
    // The corner is chosen by the sign bit, not by a test for less than zero: -0 takes the x
    // maximum and +0 the z minimum. For a finite box both choices give the same dot product, but
    // with an infinite side 0 × inf is NaN, so the choice can change the result of a culling test.
    EXPECT_EQ(p.GetBoxLowestCorner(b), xCVec3(1, -2, -3));
    EXPECT_EQ(p.GetBoxHighestCorner(b), xCVec3(-1, 2, 3));
}

TEST(xPlane, ConeHalfSpaces)
{
    xCPlane const p(xCVec3::UnitY, 0.0f);
    xFloat const fAngle = 0.3f;
    // The apex on the plane: in neither half-space.
    EXPECT_FALSE(p.IsConeInsidePositiveHalfSpace(xCVec3(0, 0, 0), xCVec3::UnitY, 1.0f, fAngle));
    EXPECT_FALSE(p.IsConeInsideNegativeHalfSpace(xCVec3(0, 0, 0), -xCVec3::UnitY, 1.0f, fAngle));
    // Pointing down with the base rim exactly on the plane: still inside the positive side.
    xCCone const oDown(xCVec3(0, 1, 0), -xCVec3::UnitY, 1.0f, fAngle);
    // The apex is compared strictly but the base rim is not: the rim lies at y = 0 and is
    // accepted, whereas an apex at y = 0 was refused above.
    EXPECT_TRUE(p.IsConeInsidePositiveHalfSpace(oDown));
    EXPECT_FALSE(p.IsConeInsideNegativeHalfSpace(oDown));
    // Lying sideways: the rim dips below the plane by length × tan(angle).
    xFloat const fRho = std::tan(fAngle);
    // The rim radius is tan(0.3) ≈ 0.309. An apex at 0.278 leaves the rim's lowest point at about
    // -0.031, one at 0.340 leaves it at about +0.031.
    EXPECT_FALSE(p.IsConeInsidePositiveHalfSpace(xCVec3(0, fRho * 0.9f, 0), xCVec3::UnitX, 1.0f, fAngle));
    EXPECT_TRUE(p.IsConeInsidePositiveHalfSpace(xCVec3(0, fRho * 1.1f, 0), xCVec3::UnitX, 1.0f, fAngle));
    EXPECT_TRUE(p.IsConeInsideNegativeHalfSpace(xCVec3(0, -fRho * 1.1f, 0), xCVec3::UnitX, 1.0f, fAngle));
    // Tilted: only the exact rim test decides.
    xCVec3 const vTilted = xCVec3(1, -1, 0).GetNormalized();
    // Height of the lowest rim point relative to the apex: the base centre's height minus the rim
    // radius times the sine of the angle between axis and normal. Here that is -0.707 - 0.309 ×
    // 0.707 ≈ -0.926.
    xFloat const fLowest = 1.0f * vTilted.m_fY - fRho * std::sqrt(1.0f - vTilted.m_fY * vTilted.m_fY);
    EXPECT_TRUE(p.IsConeInsidePositiveHalfSpace(xCVec3(0, -fLowest + 0.01f, 0), vTilted, 1.0f, fAngle));
    // The apex is at about 0.916 and the base centre at 0.209, both above the plane, yet the rim
    // reaches -0.01. Testing only those two points would accept this cone.
    EXPECT_FALSE(p.IsConeInsidePositiveHalfSpace(xCVec3(0, -fLowest - 0.01f, 0), vTilted, 1.0f, fAngle));
}

TEST(xCylinder, BoundariesAreInside)
{
    xCCylinder const c(xCVec3(0, 1, 0), 2.0f, 3.0f, -1.0f);
    // Top and bottom are offsets from the centre, so the cylinder spans y = 0 to 4. The off-axis
    // points check a round wall: (1.5, 1.5) is 2.12 from the axis and outside radius 2, (1.4, 1.4)
    // is 1.98 and inside.
    struct
    {
        xCVec3 p;
        xBool bIn;
    } const aPoints[] = {
        {{0, 4, 0}, true},      {{0, 0, 0}, true},     {{2, 1, 0}, true},   {{0, 1, -2}, true},
        {{0, 4.01f, 0}, false}, {{0, -0.01f, 0}, false}, {{1.5f, 1, 1.5f}, false}, {{1.4f, 2, 1.4f}, true},
    };
    for (auto const& c2 : aPoints)
        EXPECT_EQ(c.Contains(c2.p), c2.bIn) << Text(c2.p);
    // A sphere touching the wall, top or bottom from inside is contained.
    EXPECT_TRUE(c.ContainsSphere(xCVec3(1, 1, 0), 1.0f));
    EXPECT_TRUE(c.ContainsSphere(xCVec3(0, 3, 0), 1.0f));
    EXPECT_TRUE(c.ContainsSphere(xCVec3(0, 1, 0), 1.0f));
    EXPECT_FALSE(c.ContainsSphere(xCVec3(1.01f, 1, 0), 1.0f));
    // Wider than the cylinder.
    EXPECT_FALSE(c.ContainsSphere(xCVec3(0, 1.5f, 0), 2.5f));
    // The radius is minus the largest finite float and the bottom plus that value, so a first max
    // or min against real dimensions replaces them.
    EXPECT_EQ(xCCylinder::Inverted.m_fRadius, -3.4028235e38f);
    EXPECT_EQ(xCCylinder::Inverted.m_fBottom, 3.4028235e38f);
}

TEST(xCone, SetAtNormalisesOrKeeps)
{
    xCCone c = xCCone::Null;
    EXPECT_EQ(c.Ui_GetAt(), xCVec3::UnitZ);
    c.Ui_SetAt(xCVec3::Null);
    // A zero vector has no direction, so the previous axis stays. The same happens below for a
    // length of 1e-3: the limit is a small length, not just exact zero.
    EXPECT_EQ(c.Ui_GetAt(), xCVec3::UnitZ);
    c.Ui_SetAt(xCVec3(0, 1e-3f, 0));
    EXPECT_EQ(c.Ui_GetAt(), xCVec3::UnitZ);
    c.Ui_SetAt(xCVec3(0, 3, 4));
    EXPECT_TRUE(Near(c.Ui_GetAt(), xCVec3(0, 0.6f, 0.8f)));
    // The class itself does not clamp the half angle.
    c.m_fHalfAngle = 2.0f;
    // 2 radians is beyond π/2, so code that writes this field must keep the angle in range itself.
    EXPECT_EQ(c.m_fHalfAngle, 2.0f);
}

TEST(xOArc3, PointsAlongTheArc)
{
    // Cosine axis X, sine axis Y: the arguments name the cosine axis first.
    xCOArc3 const a(xCVec3(1, 0, 0), xCVec3::UnitX, xCVec3::UnitY, 2.0f, 0.0f, c_fPi / 2.0f);
    EXPECT_EQ(a.m_v3CosAxis, xCVec3::UnitX);
    EXPECT_EQ(a.m_v3SinAxis, xCVec3::UnitY);
    // ComputePoint takes a fraction of the arc, not an angle: 0 is the start angle, 1 the end
    // angle, and 0.5 here means π/4.
    EXPECT_TRUE(Near(a.ComputePoint(0.0f), xCVec3(3, 0, 0)));
    EXPECT_TRUE(Near(a.ComputePoint(1.0f), xCVec3(1, 2, 0)));
    EXPECT_TRUE(Near(a.ComputePoint(0.5f), xCVec3(1 + std::sqrt(2.0f), std::sqrt(2.0f), 0)));
    // The second argument scales the radius: 0.5 × 2 puts the point 1 away from the centre.
    EXPECT_TRUE(Near(a.ComputePoint(1.0f, 0.5f), xCVec3(1, 1, 0)));
    // This variant takes the angle in radians and does not limit it to the arc, which ends at π/2.
    EXPECT_TRUE(Near(a._ComputePoint(c_fPi), xCVec3(-1, 0, 0), 1e-5f));
    EXPECT_EQ(a.m_fRadius, 2.0f);
}

TEST(xVolumeImDraw, EachVolumeAsksTheRendererForItsShapeUnderTheMatrix)
{
    xCMatrix4 m;
    // The rotation matters: without it, merely adding the sphere's local centre to the translation
    // would give the same result as transforming it.
    m.SetRotation(xCVec3(0.0f, 1.5707963f, 0.0f));
    m.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    xCImDrawOpt const oOpt(xColors::Red);
    xRenderTest::xCRecordingImRenderer r;

    xCSphere(xCVec3(1.0f, 2.0f, 3.0f), 4.0f).ImDraw(m, r, oOpt);
    ASSERT_EQ(r.m_aCalls.size(), 1u);
    EXPECT_EQ(r.m_aCalls[0].m_sName, "DrawSphere");
    // The radius is the only value passed; the centre travels in the matrix. The cylinder below
    // does the reverse, passing its centre as values and the matrix unchanged.
    EXPECT_EQ(r.m_aCalls[0].m_afValues, std::vector<float>({4.0f}));
    // The centre is a local offset under m.
    xCVec3 const vCentre = r.m_aCalls[0].m_m4Matrix.GetTranslation();
    xCVec3 const vExpected = m.TransformPoint(xCVec3(1.0f, 2.0f, 3.0f));
    for (xUInt i = 0; i < 3; ++i)
        EXPECT_NEAR(vCentre[i], vExpected[i], 1e-5f) << i;

    // The recorder accumulates calls, so it is emptied before each volume to keep index 0 and the
    // count meaningful.
    r.m_aCalls.clear();
    xCCylinder const oCylinder(xCVec3(1.0f, 0.0f, 0.0f), 2.0f, 3.0f, -1.0f);
    oCylinder.ImDraw(m, r, oOpt);
    ASSERT_EQ(r.m_aCalls.size(), 1u);
    EXPECT_EQ(r.m_aCalls[0].m_sName, "DrawCylinderOf");
    EXPECT_EQ(r.m_aCalls[0].m_afValues, std::vector<float>({1.0f, 0.0f, 0.0f, 2.0f, 3.0f, -1.0f}));
    EXPECT_EQ(r.m_aCalls[0].m_m4Matrix, m);

    r.m_aCalls.clear();
    xCBox3(xCVec3(-1.0f, -2.0f, -3.0f), xCVec3(1.0f, 2.0f, 3.0f)).ImDraw(m, r, oOpt);
    // Only the first call is pinned down, so a box may issue more. The assertion stops the test
    // before an empty list is indexed.
    ASSERT_FALSE(r.m_aCalls.empty());
    EXPECT_EQ(r.m_aCalls[0].m_sName, "DrawOBox");
    EXPECT_EQ(r.m_aCalls[0].m_m4Matrix, m);
    EXPECT_EQ(r.m_aCalls[0].m_oColor, xColors::Red);
}
