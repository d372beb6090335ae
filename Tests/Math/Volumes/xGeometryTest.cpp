// Geometry and intersection queries, at and around their boundaries.
#include "Common/Math/Volumes/xGeometry.h"
#include "Common/Math/Volumes/xGeometryXZ.h"
#include "Common/Math/Volumes/xIntersect.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOArc3.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// tan of this angle is 1, so a cone with this half angle has a base radius equal to its height.
// Most expected cone values below rely on that to stay readable.
constexpr xFloat c_fQuarterPi = 0.78539816f;
// Unit box shared by the segment, sphere and point tests; its faces lie at 0 and 1, so expected
// distances can be read straight off the coordinates.
const xCVec3 c_vBoxMin(0.0f, 0.0f, 0.0f);
const xCVec3 c_vBoxMax(1.0f, 1.0f, 1.0f);

// Compares per component with EXPECT, so a mismatch in X still lets Y and Z be reported. A failure
// is logged at the lines in here, not at the calling test, so look at the printed values to find
// the caller.
void ExpectVec3Near(xCVec3 const& a, xCVec3 const& b, xFloat eps)
{
    EXPECT_NEAR(a.GetX(), b.GetX(), eps);
    EXPECT_NEAR(a.GetY(), b.GetY(), eps);
    EXPECT_NEAR(a.GetZ(), b.GetZ(), eps);
}
} // namespace

TEST(xGeometryTest, SegmentAgainstBoxCountsFacesAsInside)
{
    // fEntry is the fraction of the way from p0 to p1 at which the box is entered, and it is
    // ignored for misses. Going from x = -1 to x = 2 covers 3 units and meets the face x = 0 after
    // 1, hence 1/3. In the corner case the segment reaches x = 0 and y = 1 together at t = 0.5, so
    // it enters and leaves at one point.
    struct
    {
        xCVec3 p0, p1;
        xBool bHit;
        xFloat fEntry;
    } const aCases[] = {
        {{1.0f, 0.5f, 0.5f}, {3.0f, 0.5f, 0.5f}, true, 0.0f},   // starts on a face, leaves
        {{-1.0f, 0.5f, 0.5f}, {0.0f, 0.5f, 0.5f}, true, 1.0f},  // ends on a face
        {{2.0f, 0.5f, 0.5f}, {1.0f, 0.5f, 0.5f}, true, 1.0f},   // moving down onto a face
        {{-1.0f, 1.0f, 0.5f}, {2.0f, 1.0f, 0.5f}, true, 1.0f / 3.0f}, // grazes the top face
        {{-1.0f, 1.001f, 0.5f}, {2.0f, 1.001f, 0.5f}, false, 0.0f},
        {{-1.0f, 0.5f, 0.5f}, {-0.001f, 0.5f, 0.5f}, false, 0.0f},
        {{-1.0f, 0.0f, 0.5f}, {1.0f, 2.0f, 0.5f}, true, 0.5f},  // through the corner edge
    };
    for (auto const& c : aCases)
    {
        // No expected entry is negative, so a hit that failed to write t would be caught by the
        // comparison below.
        xFloat t = -1.0f;
        EXPECT_EQ(xGeometry::SegmentIntersectsAABox(c.p0, c.p1, c_vBoxMin, c_vBoxMax, &t), c.bHit);
        if (c.bHit)
        {
            EXPECT_FLOAT_EQ(t, c.fEntry);
        }
    }
    // A segment of zero length inside the box is a hit, and the entry output is optional: null is
    // accepted.
    EXPECT_TRUE(xGeometry::SegmentIntersectsAABox(xCVec3(0.5f), xCVec3(0.5f), c_vBoxMin, c_vBoxMax, nullptr));
}

TEST(xGeometryTest, BoxAgainstSphereTouchingACorner)
{
    // The corner (1, 1, 1) lies exactly 5 from the centre.
    xCVec3 const vCentre(4.0f, 5.0f, 1.0f);
    EXPECT_TRUE(xGeometry::AABoxIntersectsSphere(c_vBoxMin, c_vBoxMax, vCentre, 5.0f));
    EXPECT_FALSE(xGeometry::AABoxIntersectsSphere(c_vBoxMin, c_vBoxMax, vCentre, 4.99f));
    // The nearest box point is (1, 0.5, 0.5) on a face, at distance 1, so a radius of exactly 1
    // counts as touching. The next case leaves a gap of 2 against a radius of 1.9.
    EXPECT_TRUE(xGeometry::AABoxIntersectsSphere(c_vBoxMin, c_vBoxMax, xCVec3(2.0f, 0.5f, 0.5f), 1.0f));
    EXPECT_FALSE(xGeometry::AABoxIntersectsSphere(c_vBoxMin, c_vBoxMax, xCVec3(3.0f, 0.5f, 0.5f), 1.9f));
    // A sphere of radius zero acts as a point, and a point inside the box intersects it.
    EXPECT_TRUE(xGeometry::AABoxIntersectsSphere(c_vBoxMin, c_vBoxMax, xCVec3(0.5f), 0.0f));
}

TEST(xGeometryTest, PointAgainstBox)
{
    // Penetration is positive inside and measures the way to the nearest face: here y = 1 is 0.1
    // away, closer than the 0.3 to z = 0. Outside, as in the next case, it turns negative.
    EXPECT_FLOAT_EQ(xGeometry::ComputePointPenetrationInAAbox(xCVec3(0.5f, 0.9f, 0.3f), c_vBoxMin, c_vBoxMax), 0.1f);
    EXPECT_FLOAT_EQ(xGeometry::ComputePointPenetrationInAAbox(xCVec3(-0.5f, 0.5f, 0.5f), c_vBoxMin, c_vBoxMax), -0.5f);
    EXPECT_FLOAT_EQ(xGeometry::ComputePointSquareDistanceToAAbox(xCVec3(0.5f), c_vBoxMin, c_vBoxMax), 0.0f);
    // Per axis the excess over the box is 3, 4 and 0, so the squared distance is 9 + 16 = 25. A
    // coordinate within the box's range adds nothing, which is why z = 0.5 in the next case still
    // gives a distance of 5.
    EXPECT_FLOAT_EQ(xGeometry::ComputePointSquareDistanceToAAbox(xCVec3(4.0f, 5.0f, 1.0f), c_vBoxMin, c_vBoxMax), 25.0f);
    EXPECT_FLOAT_EQ(xGeometry::ComputePointDistanceToAAbox(xCVec3(4.0f, 5.0f, 0.5f), c_vBoxMin, c_vBoxMax), 5.0f);
    // The comparison is strict: the origin projects to 0 on the normal, which is below 0.001 but
    // not below 0, so a point on the plane is not in the half space.
    EXPECT_TRUE(xGeometry::PointIsInNegativeHalfPlane(xCVec3(0.0f), xCVec3::UnitX, 0.001f));
    EXPECT_FALSE(xGeometry::PointIsInNegativeHalfPlane(xCVec3(0.0f), xCVec3::UnitX, 0.0f));
}

TEST(xGeometryTest, BoundingVolumes)
{
    xCVec3 vCentre;
    xFloat fRadius;
    xCVec3 const vAxis = xCVec3(1.0f, 2.0f, 3.0f).GetNormalized();
    xGeometry::ComputeConeBoundingSphere(xCVec3(1.0f, 0.0f, 0.0f), vAxis, 2.0f, 0.3f, vCentre, fRadius);
    // The sphere passes through the apex and the base rim, with its centre R along the axis. From
    // R² = (h - R)² + (h tan a)² follows R = h (1 + tan² a) / 2, about 1.096 for h = 2 and a =
    // 0.3. The same R therefore also gives the centre below.
    xFloat const fExpected = 2.0f * (1.0f + std::tan(0.3f) * std::tan(0.3f)) / 2.0f;
    EXPECT_NEAR(fRadius, fExpected, 1e-5f);
    ExpectVec3Near(vCentre, xCVec3(1.0f, 0.0f, 0.0f) + vAxis * fExpected, 1e-5f);

    xCVec3 vMin, vMax;
    // At 45 degrees the base disc at y = 2 has radius 2, so it sets the X and Z extents, while the
    // apex sets the lower Y bound.
    xGeometry::ComputeConeBoundingAABox(xCVec3(0.0f), xCVec3::UnitY, 2.0f, c_fQuarterPi, vMin, vMax);
    ExpectVec3Near(vMin, xCVec3(-2.0f, 0.0f, -2.0f), 1e-5f);
    ExpectVec3Near(vMax, xCVec3(2.0f, 2.0f, 2.0f), 1e-5f);
    // A component rounding past 1 must not turn the box into NaN.
    xGeometry::ComputeConeBoundingAABox(xCVec3(0.0f), xCVec3(0.0f, 1.0000001f, 0.0f), 2.0f, 0.1f, vMin, vMax);
    EXPECT_FALSE(std::isnan(vMin.GetY()) || std::isnan(vMax.GetY()));

    xCMatrix4 m = xCMatrix4::Identity;
    m.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    // The two numbers after the matrix are signed offsets along the cylinder's axis, followed by
    // the radius. With the centre at y = 2 the ends lie at 2 + 2 = 4 and 2 - 1 = 1, and the radius
    // 0.5 widens X and Z only.
    xGeometry::ComputeCylinderBoundingAABox(m, 2.0f, -1.0f, 0.5f, vMin, vMax);
    ExpectVec3Near(vMin, xCVec3(0.5f, 1.0f, 2.5f), 1e-6f);
    ExpectVec3Near(vMax, xCVec3(1.5f, 4.0f, 3.5f), 1e-6f);

    xGeometry::ComputeAABoxBoundingSphere(xCVec3(0.0f), xCVec3(2.0f, 4.0f, 4.0f), vCentre, fRadius);
    EXPECT_EQ(vCentre, xCVec3(1.0f, 2.0f, 2.0f));
    // Half the diagonal of a 2 x 4 x 4 box: sqrt(1 + 4 + 4) = 3.
    EXPECT_FLOAT_EQ(fRadius, 3.0f);
}

TEST(xGeometryTest, PointsBoundingSphere)
{
    xCVec3 vCentre;
    xFloat fRadius;
    xCVec3 const aOne[] = {{1.0f, 2.0f, 3.0f}};
    xGeometry::ComputePointsBoundingSphere(aOne, 1, vCentre, fRadius);
    EXPECT_EQ(vCentre, aOne[0]);
    // Exact comparison on purpose of the contract: a single point is its own centre, with no
    // padding added to the radius.
    EXPECT_EQ(fRadius, 0.0f);

    xCVec3 const aTwo[] = {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 3.0f}};
    xGeometry::ComputePointsBoundingSphere(aTwo, 2, vCentre, fRadius);
    EXPECT_EQ(vCentre, xCVec3(2.0f, 0.0f, 1.5f));
    EXPECT_FLOAT_EQ(fRadius, 5.0f);

    xCVec3 const aMany[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
                            {3.0f, 3.0f, -2.0f}, {-1.0f, 2.0f, 4.0f}, {0.5f, -3.0f, 0.5f}};
    xGeometry::ComputePointsBoundingSphere(aMany, 7, vCentre, fRadius);
    // Checks containment only, not that the sphere is the smallest one. The slack applies to
    // squared distances, so a point on the surface may round slightly outside.
    for (auto const& p : aMany)
        EXPECT_LE((p - vCentre).GetSquareNorm(), fRadius * fRadius + 1e-5f);

    xCVec2 vCircle;
    xGeometry::ComputePointsBoundingCircleXZ(aTwo, 2, vCircle, fRadius);
    // The circle's second component carries Z, not Y: 1.5 is halfway between z = 0 and z = 3.
    EXPECT_EQ(vCircle, xCVec2(2.0f, 1.5f));
    EXPECT_FLOAT_EQ(fRadius, 5.0f);

    xFloat fHeight;
    xCVec3 const aColumn[] = {{0.0f, -1.0f, 0.0f}, {2.0f, 5.0f, 0.0f}};
    xGeometry::ComputePointsBoundingCylinder(aColumn, 2, vCentre, fRadius, fHeight);
    EXPECT_EQ(vCentre, xCVec3(1.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(fRadius, 2.0f);
    // The height is the full vertical span, from -1 to 5, and not half of it.
    EXPECT_FLOAT_EQ(fHeight, 6.0f);
}

TEST(xGeometryTest, LineAndSegmentAgainstSphere)
{
    xCVec3 const c(0.0f);
    EXPECT_TRUE(xGeometry::LineIntersectsSphere(xCVec3(-2.0f, 1.0f, 0.0f), xCVec3::UnitX, c, 1.0f)); // tangent
    EXPECT_FALSE(xGeometry::LineIntersectsSphere(xCVec3(-2.0f, 1.01f, 0.0f), xCVec3::UnitX, c, 1.0f));
    // A zero direction defines no line, yet the expected answer is true even from (5, 5, 5), well
    // outside the sphere. Callers that may pass a zero direction can't take true as contact.
    EXPECT_TRUE(xGeometry::LineIntersectsSphere(xCVec3(5.0f), xCVec3(0.0f), c, 1.0f));

    xFloat t1 = 0.0f, t2 = 0.0f;
    // The outputs are parameters along the direction, nearest first: from x = -2 the surface is
    // met at x = -1 after 1 and at x = 1 after 3.
    EXPECT_TRUE(xGeometry::LineIntersectsSphere(xCVec3(-2.0f, 0.0f, 0.0f), xCVec3::UnitX, c, 1.0f, t1, t2));
    EXPECT_FLOAT_EQ(t1, 1.0f);
    EXPECT_FLOAT_EQ(t2, 3.0f);
    EXPECT_FALSE(xGeometry::LineIntersectsSphere(xCVec3(-2.0f, 2.0f, 0.0f), xCVec3::UnitX, c, 1.0f, t1, t2));

    // Only segments starting inside and reaching the surface.
    EXPECT_FALSE(xGeometry::SegmentIntersectsSphere(xCVec3(-2.0f, 0.0f, 0.0f), xCVec3(2.0f, 0.0f, 0.0f), c, 1.0f));
    EXPECT_TRUE(xGeometry::SegmentIntersectsSphere(c, xCVec3(2.0f, 0.0f, 0.0f), c, 1.0f));
    // Ending exactly on the surface counts as reaching it. xIntersect::LineSphere, tested further
    // down, rejects the same segment.
    EXPECT_TRUE(xGeometry::SegmentIntersectsSphere(c, xCVec3(1.0f, 0.0f, 0.0f), c, 1.0f));
    EXPECT_FALSE(xGeometry::SegmentIntersectsSphere(c, xCVec3(0.5f, 0.0f, 0.0f), c, 1.0f));
}

TEST(xGeometryTest, SphereAgainstCone)
{
    // Apex at the origin, opening along +Y, base radius 2 at height 2.
    struct
    {
        // For the side cases, the slope is the line y = x in the XY plane, so (2, 1) is 1 /
        // sqrt(2) = 0.7071 away from it. From (3, 3) the closest part is the rim at (2, 2), at
        // sqrt(2) = 1.4142. Each pair of radii brackets one such distance.
        xCVec3 c;
        xFloat r;
        xBool bHit;
    } const aCases[] = {
        {{0.0f, -0.5f, 0.0f}, 0.4f, false}, // behind the apex plane
        {{0.0f, -0.5f, 0.0f}, 0.5f, true},  // touches the apex
        {{0.0f, 2.5f, 0.0f}, 0.5f, true},   // touches the base disc
        {{0.0f, 2.5f, 0.0f}, 0.4f, false},
        {{2.0f, 1.0f, 0.0f}, 0.71f, true},  // side at 0.7071
        {{2.0f, 1.0f, 0.0f}, 0.70f, false},
        {{3.0f, 3.0f, 0.0f}, 1.42f, true},  // rim at 1.4142
        {{3.0f, 3.0f, 0.0f}, 1.41f, false},
        {{0.0f, 0.0f, 0.0f}, 0.0f, true},
        {{0.3f, 1.0f, 0.2f}, 0.01f, true},  // inside
    };
    for (auto const& c : aCases)
        EXPECT_EQ(xGeometry::SphereIntersectsCone(c.c, c.r, xCVec3(0.0f), xCVec3::UnitY, 2.0f, c_fQuarterPi), c.bHit)
            << c.c.GetX() << " " << c.c.GetY() << " " << c.r;

    // Small spheres on a slanted axis, where d / e may round past 1.
    xCVec3 const vAxis = xCVec3(0.1f, 0.3f, 0.7f).GetNormalized();
    // Centres run from 0.1 to 1.9 along the axis, past the apex and short of the base at 2, so
    // each must hit however small the sphere is.
    for (xUInt i = 1; i < 20; ++i)
        EXPECT_TRUE(xGeometry::SphereIntersectsCone(vAxis * (i * 0.1f), 1e-3f, xCVec3(0.0f), vAxis, 2.0f, 0.05f)) << i;

    EXPECT_TRUE(xGeometry::AABoxIntersectsCone(xCVec3(-0.1f), xCVec3(0.1f), xCVec3(0.0f), xCVec3::UnitY, 2.0f, 0.3f));
    EXPECT_FALSE(xGeometry::AABoxIntersectsCone(xCVec3(5.0f), xCVec3(6.0f), xCVec3(0.0f), xCVec3::UnitY, 2.0f, 0.3f));
    EXPECT_FALSE(xIntersect::AABox_Cone(xCVec3(-1.0f), xCVec3(1.0f), xCVec3(0.0f), xCVec3::UnitY, 2.0f, 0.3f));
}

TEST(xGeometryTest, ConeAgainstHalfSpace)
{
    // Apex at the origin along +X, base radius 1 at x = 1: y spans -1 ... 1.
    auto const Test = [](xCVec3 const& n, xFloat d) {
        // The half space holds the points whose projection on n is below d.
        return xGeometry::ConeIntersectsHalfSpace(xCVec3(0.0f), xCVec3::UnitX, 1.0f, c_fQuarterPi, n, d);
    };
    // The apex lies exactly on the plane and counts as a hit, unlike the rim and the base below,
    // which must be strictly beyond it.
    EXPECT_TRUE(Test(xCVec3::UnitX, 0.0f));
    EXPECT_FALSE(Test(xCVec3::UnitX, -0.1f));
    EXPECT_FALSE(Test(xCVec3::UnitY, -1.0f)); // the rim lies on the plane: not strictly below
    EXPECT_TRUE(Test(xCVec3::UnitY, -0.99f));
    // With a negated normal the half space is x > 1, and the base disc at x = 1 only borders it.
    // Moving the plane to x = 0.99 lets the base reach in.
    EXPECT_FALSE(Test(-xCVec3::UnitX, -1.0f));
    EXPECT_TRUE(Test(-xCVec3::UnitX, -0.99f));
}

TEST(xGeometryTest, AxisAlignedCone)
{
    xFloat const fAngle = c_fQuarterPi;
    // The cone has its apex at the origin and opens along +Y, with the height as third argument.
    // Apex and base centre count as inside.
    EXPECT_TRUE(xGeometry::PointIsInAACone(xCVec3(0.0f), fAngle, 2.0f));
    EXPECT_TRUE(xGeometry::PointIsInAACone(xCVec3(0.0f, 2.0f, 0.0f), fAngle, 2.0f));
    EXPECT_TRUE(xGeometry::PointIsInAACone(xCVec3(0.5f, 1.0f, 0.5f), fAngle, 2.0f));
    EXPECT_FALSE(xGeometry::PointIsInAACone(xCVec3(0.0f, 2.001f, 0.0f), fAngle, 2.0f));
    EXPECT_FALSE(xGeometry::PointIsInAACone(xCVec3(0.0f, -0.001f, 0.0f), fAngle, 2.0f));
    // The distance from the axis is sqrt(1 + 0.25) = 1.118, over the cone's radius of 1 at y = 1,
    // although neither X nor Z alone exceeds it.
    EXPECT_FALSE(xGeometry::PointIsInAACone(xCVec3(1.0f, 1.0f, 0.5f), fAngle, 2.0f));

    // The optional last argument is a radius at the apex: it admits points that far below the apex
    // and widens the cone at each height, to 1 + 0.1 at y = 1. With a zero angle, as in the last
    // two cases, the shape is a cylinder of that radius.
    EXPECT_TRUE(xGeometry::PointIsInAACone(xCVec3(0.0f, -0.1f, 0.0f), fAngle, 2.0f, 0.1f));
    EXPECT_FALSE(xGeometry::PointIsInAACone(xCVec3(0.0f, -0.11f, 0.0f), fAngle, 2.0f, 0.1f));
    EXPECT_TRUE(xGeometry::PointIsInAACone(xCVec3(1.1f, 1.0f, 0.0f), fAngle, 2.0f, 0.1f));
    EXPECT_TRUE(xGeometry::PointIsInAACone(xCVec3(0.1f, 1.0f, 0.0f), 0.0f, 2.0f, 0.1f));
    EXPECT_FALSE(xGeometry::PointIsInAACone(xCVec3(0.11f, 1.0f, 0.0f), 0.0f, 2.0f, 0.1f));

    EXPECT_FLOAT_EQ(xGeometry::ComputePointPenetrationInAACone(xCVec3(0.0f, -0.5f, 0.0f), fAngle, 2.0f), -0.5f);
    EXPECT_FLOAT_EQ(xGeometry::ComputePointPenetrationInAACone(xCVec3(0.0f, 2.5f, 0.0f), fAngle, 2.0f), -0.5f);
    EXPECT_FLOAT_EQ(xGeometry::ComputePointPenetrationInAACone(xCVec3(0.0f, 1.9f, 0.0f), fAngle, 2.0f), 0.1f);
    // The cone's radius at y = 1.5 is 1.5, leaving a horizontal gap of 0.5. Measured at right
    // angles to the slope this shrinks by cos 45° to about 0.354, less than the 0.5 left to the
    // base, so the side decides.
    EXPECT_NEAR(xGeometry::ComputePointPenetrationInAACone(xCVec3(1.0f, 1.5f, 0.0f), fAngle, 2.0f),
                0.5f * std::sqrt(0.5f), 1e-6f);

    xCVec3 n;
    // The normal belongs to whichever boundary decides the penetration: -Y for the apex plane and
    // +Y for the base.
    EXPECT_FLOAT_EQ(xGeometry::ComputePointPenetrationAndNormalInAACone(xCVec3(0.0f, -0.5f, 0.0f), fAngle, 2.0f, n),
                    -0.5f);
    EXPECT_EQ(n, -xCVec3::UnitY);
    EXPECT_FLOAT_EQ(xGeometry::ComputePointPenetrationAndNormalInAACone(xCVec3(0.0f, 1.9f, 0.0f), fAngle, 2.0f, n),
                    0.1f);
    EXPECT_EQ(n, xCVec3::UnitY);
    // The point is 1 away from both the apex plane and the base, while the side is only tan(0.9) -
    // 1 = 0.26 away horizontally, so this reaches the side branch.
    xFloat const fSide =
        xGeometry::ComputePointPenetrationAndNormalInAACone(xCVec3(0.0f, 1.0f, 1.0f), 0.9f, 2.0f, n);
    EXPECT_NEAR(n.GetZ(), std::cos(0.9f), 1e-6f);
    EXPECT_NEAR(n.GetY(), fSide * std::sin(0.9f), 1e-6f);
    // On the axis the side normal stays finite.
    xGeometry::ComputePointPenetrationAndNormalInAACone(xCVec3(0.0f, 1.0f, 0.0f), fAngle, 2.0f, n);
    // The offset from the axis has zero length here, so normalising it without a guard would
    // divide by zero.
    EXPECT_FALSE(std::isnan(n.GetX()) || std::isnan(n.GetY()) || std::isnan(n.GetZ()));
}

TEST(xIntersectTest, LineSphere)
{
    xCVec3 const c(0.0f);
    xCVec3 v1(9.0f), v2(9.0f);
    // Starting inside: the entry lies behind the start.
    EXPECT_TRUE(xIntersect::LineSphere(c, xCVec3(2.0f, 0.0f, 0.0f), c, 1.0f, &v1, &v2));
    ExpectVec3Near(v1, xCVec3(1.0f, 0.0f, 0.0f), 1e-6f);
    ExpectVec3Near(v2, xCVec3(-1.0f, 0.0f, 0.0f), 1e-6f);
    EXPECT_FALSE(xIntersect::LineSphere(c, xCVec3(0.5f, 0.0f, 0.0f), c, 1.0f, &v1, &v2)); // exit beyond b
    // The end is exclusive: an exit exactly at b is no hit, so segments laid end to end can't rely
    // on b being tested.
    EXPECT_FALSE(xIntersect::LineSphere(c, xCVec3(1.0f, 0.0f, 0.0f), c, 1.0f, &v1, &v2)); // exit at t = 1
    EXPECT_FALSE(xIntersect::LineSphere(c, xCVec3(1e-3f, 0.0f, 0.0f), c, 1.0f, &v1, &v2)); // degenerate
    EXPECT_FALSE(xIntersect::LineSphere(xCVec3(-2.0f, 2.0f, 0.0f), xCVec3(2.0f, 2.0f, 0.0f), c, 1.0f, &v1, &v2));

    xCVec3 vNear(9.0f);
    // With only the first pointer given, the output is the point of the line closest to the
    // centre, not a surface point. The line y = 0.5 passes the centre at (0, 0.5, 0).
    EXPECT_TRUE(xIntersect::LineSphere(xCVec3(-2.0f, 0.5f, 0.0f), xCVec3(2.0f, 0.5f, 0.0f), c, 1.0f, &vNear, nullptr));
    ExpectVec3Near(vNear, xCVec3(0.0f, 0.5f, 0.0f), 1e-6f);
    vNear = xCVec3(9.0f);
    // True here describes the infinite line, which passes within 0.5 of the centre; the segment
    // itself starts at x = 2, outside the sphere. Since the output is then left alone, callers
    // must set it beforehand to tell the two apart.
    EXPECT_TRUE(xIntersect::LineSphere(xCVec3(2.0f, 0.5f, 0.0f), xCVec3(4.0f, 0.5f, 0.0f), c, 1.0f, &vNear, nullptr));
    EXPECT_EQ(vNear, xCVec3(9.0f)); // the nearest point is off the segment

    // Without outputs the rule matches SegmentIntersectsSphere: a segment passing right through is
    // rejected, and one leaving from inside is accepted.
    EXPECT_FALSE(xIntersect::LineSphere(xCVec3(-2.0f, 0.0f, 0.0f), xCVec3(2.0f, 0.0f, 0.0f), c, 1.0f, nullptr, nullptr));
    EXPECT_TRUE(xIntersect::LineSphere(c, xCVec3(2.0f, 0.0f, 0.0f), c, 1.0f, nullptr, nullptr));
}

TEST(xIntersectTest, LineCircleAndArc)
{
    xFloat t = -1.0f;
    xCVec3 const c(0.0f);
    // The normal has length 5, so it need not be a unit vector. The segment crosses the plane y =
    // 0 halfway, at (1, 0, 0) on the circle.
    EXPECT_TRUE(xIntersect::LineCircle(xCVec3(1.0f, -1.0f, 0.0f), xCVec3(1.0f, 1.0f, 0.0f), c, xCVec3(0.0f, 5.0f, 0.0f),
                                       1.0f, 0.1f, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_TRUE(xIntersect::LineCircle(xCVec3(1.1f, -1.0f, 0.0f), xCVec3(1.1f, 1.0f, 0.0f), c, xCVec3::UnitY, 1.0f,
                                       0.125f, t));
    // The circle is a curve, not a disc: crossing its plane at the centre misses it by the full
    // radius of 1.
    EXPECT_FALSE(xIntersect::LineCircle(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f), c, xCVec3::UnitY, 1.0f,
                                        0.1f, t));
    t = -1.0f;
    EXPECT_FALSE(xIntersect::LineCircle(xCVec3(0.0f, 1.0f, 0.0f), xCVec3(1.0f, 1.0f, 0.0f), c, xCVec3::UnitY, 1.0f,
                                        0.1f, t));
    EXPECT_EQ(t, -1.0f); // parallel: t untouched

    // The quarter arc from the cosine axis (X) to the sine axis (Z).
    xCOArc3 const arc(c, xCVec3::UnitX, xCVec3::UnitZ, 1.0f, 0.0f, 1.5707964f);
    auto const Through = [&](xFloat angle) {
        xCVec3 const p(std::cos(angle), 0.0f, std::sin(angle));
        xFloat fT;
        // Drops a segment of length 2 straight through the unit circle at the given angle, so the
        // radius always fits and the angle alone decides. The hit parameter isn't checked.
        return xIntersect::LineArc(p + xCVec3::UnitY, p - xCVec3::UnitY, arc, 0.01f, fT);
    };
    EXPECT_TRUE(Through(0.5f));
    EXPECT_TRUE(Through(0.0f));
    // The 0.01 tolerance doesn't extend the arc's ends: this crossing is only about 0.01 from the
    // arc's start, but its angle is out of range.
    EXPECT_FALSE(Through(-0.01f));
    EXPECT_FALSE(Through(3.0f));
}

TEST(xIntersectTest, LineLine)
{
    xCVec2 vOut;
    EXPECT_TRUE(xIntersect::LineLine(xCVec2(0.0f, 0.0f), xCVec2(2.0f, 2.0f), xCVec2(0.0f, 2.0f), xCVec2(2.0f, 0.0f), vOut));
    EXPECT_EQ(vOut, xCVec2(1.0f, 1.0f));
    // Meeting at the end of either segment.
    EXPECT_TRUE(xIntersect::LineLine(xCVec2(0.0f, 0.0f), xCVec2(1.0f, 0.0f), xCVec2(1.0f, -1.0f), xCVec2(1.0f, 1.0f), vOut));
    EXPECT_EQ(vOut, xCVec2(1.0f, 0.0f));
    // Here the second segment begins on the interior of the first, so the start of a segment
    // counts as well as its end.
    EXPECT_TRUE(xIntersect::LineLine(xCVec2(0.0f, 0.0f), xCVec2(2.0f, 0.0f), xCVec2(1.0f, 0.0f), xCVec2(1.0f, 1.0f), vOut));
    EXPECT_FALSE(xIntersect::LineLine(xCVec2(0.0f, 0.0f), xCVec2(1.0f, 0.0f), xCVec2(1.01f, -1.0f), xCVec2(1.01f, 1.0f), vOut));
    // Parallel, even collinear and overlapping.
    EXPECT_FALSE(xIntersect::LineLine(xCVec2(0.0f, 0.0f), xCVec2(1.0f, 0.0f), xCVec2(0.0f, 1.0f), xCVec2(1.0f, 1.0f), vOut));
    // Overlapping segments share a whole stretch rather than one point, so false doesn't prove
    // that two segments are disjoint.
    EXPECT_FALSE(xIntersect::LineLine(xCVec2(0.0f, 0.0f), xCVec2(2.0f, 0.0f), xCVec2(1.0f, 0.0f), xCVec2(3.0f, 0.0f), vOut));
}

TEST(xGeometryXZTest, SweepCircleCircle)
{
    xFloat t0 = -1.0f, t1 = -1.0f;
    // Contact lasts while the centres are within the summed radii of 2. Starting 5 apart at speed
    // 1, that runs from t = 5 - 2 = 3 to t = 5 + 2 = 7.
    EXPECT_TRUE(xGeometryXZ::SweepCircleCircle(xCVec3(0.0f), 1.0f, xCVec3::UnitX, xCVec3(5.0f, 0.0f, 0.0f), 1.0f, t0, t1));
    EXPECT_FLOAT_EQ(t0, 3.0f);
    EXPECT_FLOAT_EQ(t1, 7.0f);
    // The sideways offset of 2 equals the summed radii, so the circles touch only at closest
    // approach, t = 5.
    EXPECT_TRUE(xGeometryXZ::SweepCircleCircle(xCVec3(0.0f), 1.0f, xCVec3::UnitX, xCVec3(5.0f, 0.0f, 2.0f), 1.0f, t0, t1));
    EXPECT_FLOAT_EQ(t0, 5.0f); // grazing
    EXPECT_FALSE(xGeometryXZ::SweepCircleCircle(xCVec3(0.0f), 1.0f, xCVec3::UnitX, xCVec3(5.0f, 0.0f, 2.01f), 1.0f, t0, t1));
    // Too slow: no contact reported even while overlapping.
    EXPECT_FALSE(xGeometryXZ::SweepCircleCircle(xCVec3(0.0f), 1.0f, xCVec3(0.0099f, 0.0f, 0.0f), xCVec3(0.5f, 0.0f, 0.0f),
                                                1.0f, t0, t1));
    // Just over the speed limit, the same overlap is reported. Contact began in the past, at (0.5
    // - 2) / 0.0101, about -148.5, so t0 may be negative and callers must handle that. Circles
    // that are nearly at rest need a separate overlap test.
    EXPECT_TRUE(xGeometryXZ::SweepCircleCircle(xCVec3(0.0f), 1.0f, xCVec3(0.0101f, 0.0f, 0.0f), xCVec3(0.5f, 0.0f, 0.0f),
                                               1.0f, t0, t1));
    EXPECT_LT(t0, 0.0f);
}
