// Direction predicates, base tests, projections, distance clamps, nearest
// points on segments, dead zones and vector smoothing.
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Values/xVecUtils.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using xMathTest::Near;

namespace
{
// The tolerance at magnitude 1: 2^-14 with the lowest mantissa bit set.
xFloat const c_fTolOne = std::ldexp(1.0f + std::ldexp(1.0f, -23), -14);
} // namespace

// Probes the geometric helpers close to their limits, where a changed comparison or tolerance
// shows first. Pairs of checks on either side of a limit pin its position, first with the default
// tolerance and then with an explicit one. The clamp and approach tests also check the returned
// flag, which tells whether the vector was moved or has arrived. Inputs that invite a division by
// zero, such as a segment of no length, have defined results here.
TEST(xVec3Predicates, OrthogonalScalesItsToleranceWithTheMagnitudes)
{
    xCVec3 const vX(1.0f, 0.0f, 0.0f);
    // The dot is 1e-5, below the default tolerance of about 6.1e-5.
    EXPECT_TRUE(vX.IsOrthogonal(xCVec3(1e-5f, 1.0f, 0.0f)));
    // Just inside and just outside the tolerance at magnitude 1 (the dot is the x offset).
    EXPECT_TRUE(vX.IsOrthogonal(xCVec3(std::ldexp(1.0f, -14), 1.0f, 0.0f)));
    EXPECT_FALSE(vX.IsOrthogonal(xCVec3(c_fTolOne, 1.0f, 0.0f)));
    // |a||b| ~ 1e6 gives a tolerance of about 32; the dot is 100.
    EXPECT_FALSE(xCVec3(1000.0f, 0.0f, 0.0f).IsOrthogonal(xCVec3(0.1f, 1000.0f, 0.0f)));
    // The dot is 1000 * 0.03 = 30, just under the scaled tolerance of about 32.
    EXPECT_TRUE(xCVec3(1000.0f, 0.0f, 0.0f).IsOrthogonal(xCVec3(0.03f, 1000.0f, 0.0f)));
    // Small vectors get a tolerance scaled to them, not that of 1.
    EXPECT_FALSE(xCVec3(1e-3f, 0.0f, 0.0f).IsOrthogonal(xCVec3(1e-3f, 1e-3f, 0.0f)));
    // An explicit tolerance takes the place of the scaled one. The comparison is strict: a dot of
    // 0.5 passes against 0.6 and fails against 0.5.
    EXPECT_TRUE(vX.IsOrthogonal(xCVec3(0.5f, 1.0f, 0.0f), 0.6f));
    EXPECT_FALSE(vX.IsOrthogonal(xCVec3(0.5f, 1.0f, 0.0f), 0.5f));
}

TEST(xVec3Predicates, CollinearAcceptsOppositeDirections)
{
    xCVec3 const vX(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(vX.IsCollinear(xCVec3(-3.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(vX.IsCollinear(xCVec3(2.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(vX.IsCollinear(xCVec3(1.0f, 0.1f, 0.0f)));
    // Below magnitude 1 the tolerance of 1 applies.
    EXPECT_TRUE(xCVec3(0.01f, 0.0f, 0.0f).IsCollinear(xCVec3(0.01f, 0.001f, 0.0f)));
    // The tolerance is no limit on the sideways offset, which is 0.1 in both checks. |a||b| is
    // about 1.005 and the dot is 1, and that gap of 0.005 lies between the two tolerances.
    EXPECT_TRUE(vX.IsCollinear(xCVec3(1.0f, 0.1f, 0.0f), 0.01f));
    EXPECT_FALSE(vX.IsCollinear(xCVec3(1.0f, 0.1f, 0.0f), 0.001f));
}

TEST(xVec3Predicates, CollinearToAxes)
{
    xCVec3 const vZ(0.0f, 0.0f, -2.0f);
    // Neither the length nor the negative direction matters.
    EXPECT_TRUE(vZ.IsCollinearToOneAxis());
    EXPECT_TRUE(vZ.IsCollinearToZ());
    EXPECT_FALSE(vZ.IsCollinearToX());
    EXPECT_FALSE(vZ.IsCollinearToY());
    EXPECT_TRUE(xCVec3(0.0f, 5.0f, 0.0f).IsCollinearToY());
    EXPECT_TRUE(xCVec3(-7.0f, 0.0f, 0.0f).IsCollinearToX());
    EXPECT_FALSE(xCVec3(1.0f, 1.0f, 0.0f).IsCollinearToOneAxis());
    // |v| is 1.414 and its largest component 1; the gap of 0.414 lies between the tolerances 0.5
    // and 0.4.
    EXPECT_TRUE(xCVec3(1.0f, 1.0f, 0.0f).IsCollinearToOneAxis(0.5f));
    EXPECT_FALSE(xCVec3(1.0f, 1.0f, 0.0f).IsCollinearToOneAxis(0.4f));
}

TEST(xVec3Predicates, BaseTests)
{
    xCVec3 const x = xCVec3::UnitX, y = xCVec3::UnitY, z = xCVec3::UnitZ;
    EXPECT_TRUE(xCVec3::IsBaseOrthonormal(x, y, z));
    // |v|² − 1 ~ 0.0012.
    EXPECT_FALSE(xCVec3::IsBaseOrthonormal(x, y * 1.0006f, z));
    EXPECT_FALSE(xCVec3::IsBaseNormal(x, y, z * 1.0006f));
    // Here |v|² − 1 is about 0.0008 and passes, so the limit lies between that and the 0.0012
    // rejected above.
    EXPECT_TRUE(xCVec3::IsBaseNormal(x, y, z * 1.0004f));
    // Only the angles count for this test, not the lengths.
    EXPECT_TRUE(xCVec3::IsBaseOrthogonal(x * 5.0f, y * 2.0f, z));
    EXPECT_FALSE(xCVec3::IsBaseOrthogonal(x, xCVec3(0.01f, 1.0f, 0.0f), z));
    // x and the tilted y have a dot of 0.01: too much for the default tolerance, but within 0.02.
    EXPECT_TRUE(xCVec3::IsBaseOrthogonal(x, xCVec3(0.01f, 1.0f, 0.0f), z, 0.02f));

    xCVec3 const yLong = y * 2.0f;
    // With no property requested even three equal vectors pass.
    EXPECT_TRUE(xCVec3::TestBasePropertiesT<xSBaseProperty::None>(x, x, x));
    EXPECT_TRUE(xCVec3::TestBasePropertiesT<xSBaseProperty::Orthogonal>(x, yLong, z));
    EXPECT_FALSE(xCVec3::TestBasePropertiesT<xSBaseProperty::Orthonormal>(x, yLong, z));
    EXPECT_FALSE(xCVec3::TestBasePropertiesT<xSBaseProperty::Normal>(x, yLong, z));
    // Normal looks at the lengths alone, so the repeated x is accepted.
    EXPECT_TRUE(xCVec3::TestBasePropertiesT<xSBaseProperty::Normal>(x, x, z));
}

TEST(xVec3Predicates, BuildBaseFromAtBestUp)
{
    xCVec3 right, up;
    // The two results come first in the argument list. Right is up × at, here y × z = x; swapping
    // the factors would flip its sign.
    xCVec3::BuildBaseFromAtBestUp(right, up, xCVec3::UnitZ, xCVec3::UnitY);
    EXPECT_EQ(right, xCVec3::UnitX);
    EXPECT_EQ(up, xCVec3::UnitY);
    xCVec3 const at = xCVec3(1.0f, 0.0f, 1.0f).GetNormalized();
    // The best up has length 2, yet the up vector returned must have length 1.
    xCVec3::BuildBaseFromAtBestUp(right, up, at, xCVec3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(Near(right, xCVec3(0.7071068f, 0.0f, -0.7071068f)));
    EXPECT_TRUE(Near(up, xCVec3::UnitY));
    // A best up off the perpendicular still yields an orthonormal base.
    xCVec3::BuildBaseFromAtBestUp(right, up, at, xCVec3(0.2f, 1.0f, 0.0f));
    EXPECT_TRUE(xCVec3::IsBaseOrthonormal(right, up, at));
}

TEST(xVec3Predicates, Projections)
{
    xCVec3 const v(1.0f, 2.0f, 3.0f);
    // The axis has unit length, so the part along it is the dot times the axis: 2 * (0, 1, 0).
    EXPECT_EQ(v.ExtractColinear(xCVec3::UnitY), xCVec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(v.ExtractOrthogonal(xCVec3::UnitY), xCVec3(1.0f, 0.0f, 3.0f));
    xCVec3 vAlong, vAcross;
    // The colinear part is written to the first output and the orthogonal one to the second, the
    // reverse of the order in the method's name.
    v.ExtractOrthogonalAndColinear(xCVec3::UnitZ, vAlong, vAcross);
    EXPECT_EQ(vAlong, xCVec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(vAcross, xCVec3(1.0f, 2.0f, 0.0f));
    // Writing the colinear part over the vector itself keeps the orthogonal part right.
    xCVec3 w = v;
    w.ExtractOrthogonalAndColinear(xCVec3::UnitZ, w, vAcross);
    EXPECT_EQ(w, xCVec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(vAcross, xCVec3(1.0f, 2.0f, 0.0f));
}

TEST(xVec3Clamps, AtLeastDistant)
{
    xCVec3 v(0.5f, 0.0f, 0.0f);
    // The vector is pushed outwards along its own direction until it is 1 away from the centre.
    EXPECT_TRUE(v.SelfSetAtLeastDistant(xCVec3::Null, 1.0f));
    EXPECT_EQ(v, xCVec3(1.0f, 0.0f, 0.0f));
    // One axis difference beyond d: nothing happens although |v| is checked later.
    v.Set(0.5f, 0.0f, 2.0f);
    EXPECT_FALSE(v.SelfSetAtLeastDistant(xCVec3::Null, 1.0f));
    EXPECT_EQ(v, xCVec3(0.5f, 0.0f, 2.0f));
    // Every axis within d but the distance reached: unchanged.
    v.Set(0.8f, 0.8f, 0.0f);
    // The distance is sqrt(0.64 + 0.64), about 1.13, although each axis alone is below 1.
    EXPECT_FALSE(v.SelfSetAtLeastDistant(xCVec3::Null, 1.0f));
    EXPECT_EQ(v, xCVec3(0.8f, 0.8f, 0.0f));
    v.Set(1.0f, 1.5f, 1.0f);
    // The offset from the centre is (0, 0.5, 0). Stretched to length 2 it puts y at 1 + 2 = 3.
    EXPECT_TRUE(v.SelfSetAtLeastDistant(xCVec3(1.0f, 1.0f, 1.0f), 2.0f));
    EXPECT_TRUE(Near(v, xCVec3(1.0f, 3.0f, 1.0f)));
}

TEST(xVec3Clamps, NoMoreDistant)
{
    xCVec3 v(3.0f, 4.0f, 0.0f);
    // The length is 5, so the vector shrinks by a factor of 5.
    EXPECT_TRUE(v.SelfSetNoMoreDistant(xCVec3::Null, 1.0f));
    EXPECT_TRUE(Near(v, xCVec3(0.6f, 0.8f, 0.0f)));
    v.Set(0.3f, 0.0f, 0.0f);
    EXPECT_FALSE(v.SelfSetNoMoreDistant(xCVec3::Null, 1.0f));
    EXPECT_EQ(v, xCVec3(0.3f, 0.0f, 0.0f));
    // Exactly at the distance counts as moved and stays put.
    v.Set(0.0f, 2.0f, 0.0f);
    EXPECT_TRUE(v.SelfSetNoMoreDistant(xCVec3::Null, 2.0f));
    EXPECT_EQ(v, xCVec3(0.0f, 2.0f, 0.0f));
    // On the centre with d = 0: the centre itself, no division by zero.
    v.Set(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(v.SelfSetNoMoreDistant(xCVec3(1.0f, 1.0f, 1.0f), 0.0f));
    EXPECT_EQ(v, xCVec3(1.0f, 1.0f, 1.0f));
}

TEST(xVec3Clamps, SetCloserIsTrueExactlyWhenItArrives)
{
    xCVec3 const from = xCVec3::Null, to(10.0f, 0.0f, 0.0f);
    // A step equal to the distance or longer lands on the target itself, without overshooting. The
    // step of 9.999 must still report false, close as it comes.
    struct
    {
        xFloat fStep;
        xBool bArrived;
        xCVec3 vResult;
    } const aCases[] = {{3.0f, false, xCVec3(3.0f, 0.0f, 0.0f)},
                        {10.0f, true, to},
                        {11.0f, true, to},
                        {9.999f, false, xCVec3(9.999f, 0.0f, 0.0f)}};
    for (auto const& c : aCases)
    {
        xCVec3 v;
        EXPECT_EQ(v.SetCloser(from, to, c.fStep), c.bArrived) << c.fStep;
        EXPECT_TRUE(Near(v, c.vResult, 1e-5f)) << c.fStep;
    }
    xCVec3 v = to;
    // Already at the target, even a step of 0 counts as arrived.
    EXPECT_TRUE(v.SelfSetCloser(to, 0.0f));
    EXPECT_EQ(v, to);
    v = from;
    // The distance is 10: two steps reach 4 and 8, and the third would pass the target and stops
    // on it.
    EXPECT_FALSE(v.SelfSetCloser(to, 4.0f));
    EXPECT_FALSE(v.SelfSetCloser(to, 4.0f));
    EXPECT_TRUE(v.SelfSetCloser(to, 4.0f));
    EXPECT_EQ(v, to);
}

TEST(xVecUtils, SegmentNearestPoint)
{
    xCVec3 const a(1.0f, 0.0f, 0.0f), b(3.0f, 0.0f, 0.0f);
    // The lerp is the projection on the segment divided by its length: (2.5 - 1) / 2 = 0.75.
    // Points that project exactly on an end belong to Start or End, not to Interior.
    struct
    {
        xCVec3 vP;
        xFloat fLerp;
        xSSegmentPart::EType ePart;
        xCVec3 vOut;
    } const aCases[] = {{xCVec3(0.0f, 5.0f, 0.0f), 0.0f, xSSegmentPart::Start, a},
                        {xCVec3(1.0f, 5.0f, 0.0f), 0.0f, xSSegmentPart::Start, a},
                        {xCVec3(2.5f, -1.0f, 2.0f), 0.75f, xSSegmentPart::Interior, xCVec3(2.5f, 0.0f, 0.0f)},
                        {xCVec3(3.0f, 1.0f, 0.0f), 1.0f, xSSegmentPart::End, b},
                        {xCVec3(9.0f, 0.0f, 0.0f), 1.0f, xSSegmentPart::End, b}};
    for (auto const& c : aCases)
    {
        EXPECT_EQ(xGetSegmentNearestPointLerp(a, b, c.vP), c.fLerp);
        xCVec3 vOut;
        EXPECT_EQ(xGetSegmentNearestPoint(a, b, c.vP, vOut), c.ePart);
        EXPECT_EQ(vOut, c.vOut);
    }
    xCVec3 vOut(7.0f);
    // Both ends coincide, so there is no direction to project on. The answer is the start point
    // with a lerp of 0.
    EXPECT_EQ(xGetSegmentNearestPointLerp(a, a, b), 0.0f);
    EXPECT_EQ(xGetSegmentNearestPoint(a, a, b, vOut), xSSegmentPart::Start);
    EXPECT_EQ(vOut, a);
}

TEST(xVecUtils, DeadZonesZeroSmallComponentsWithoutRescaling)
{
    EXPECT_EQ(xDeadZone0(xCVec2(0.1f, -0.5f), 0.2f), xCVec2(0.0f, -0.5f));
    // The limit itself still counts as dead, on both sides of zero.
    EXPECT_EQ(xDeadZone0(xCVec2(0.2f, -0.2f), 0.2f), xCVec2(0.0f, 0.0f));
    // With a vector as limit each component has its own: 0.3 is dead against 0.4 but passes
    // against 0.2.
    EXPECT_EQ(xDeadZone0(xCVec2(0.3f, 0.3f), xCVec2(0.4f, 0.2f)), xCVec2(0.0f, 0.3f));
}

TEST(xVecUtils, SmoothTimeLerpPerComponent)
{
    // rate·dt = 0.5: halfway, except where the gap is below eps.
    EXPECT_EQ(xSmoothTimeLerp(xCVec2(0.0f, 10.0f), xCVec2(4.0f, 10.05f), 5.0f, 0.1f, 0.1f), xCVec2(2.0f, 10.05f));
    // A rate of 0 means no smoothing: the result is the target at once, not the unchanged start
    // value.
    EXPECT_EQ(xSmoothTimeLerp(xCVec3(0.0f), xCVec3(2.0f, 4.0f, 8.0f), 0.0f, 0.1f, 0.0f), xCVec3(2.0f, 4.0f, 8.0f));
    // Each component uses its own rate: 5 * 0.1 goes half of the way to 2, the rate 0 jumps to 4,
    // and 2.5 * 0.1 goes a quarter of the way to 1.
    EXPECT_EQ(xSmoothTimeLerp(xCVec3(0.0f), xCVec3(4.0f), xCVec3(5.0f, 0.0f, 2.5f), 0.1f, 0.01f),
              xCVec3(2.0f, 4.0f, 1.0f));
    EXPECT_EQ(xSmoothTimeLerp(xCVec2(0.0f, 0.0f), xCVec2(4.0f, 4.0f), xCVec2(0.0f, 2.5f), 0.1f, 0.01f),
              xCVec2(4.0f, 1.0f));
}
