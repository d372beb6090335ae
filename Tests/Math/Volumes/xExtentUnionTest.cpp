// Extent unions and placed extents: containment with and without margins,
// clamping, penetration, rays, random points, bounds, resizing, debug drawing,
// the stored form across file versions, and their class records.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xOExtentUnion.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Math/Volumes/xExtentTestSerializer.h"
#include "Tests/Math/Values/xMathTestUtils.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using xExtentTest::xCTapeSerializer;
using xExtentTest::xSTapeValue;

namespace
{
// The tangent of this angle is 1, so a cone's base radius equals its full height: half height 1
// gives height 2 and radius 2.
constexpr xFloat c_fQuarterPi = 0.785398163f;

// Built through the setter because the constructors used here leave no room for a cone: one float
// makes a sphere and two make a cylinder.
xCExtentUnion Cone(xFloat halfAngle, xFloat halfHeight)
{
    xCExtentUnion e;
    e.SetCone(halfAngle, halfHeight);
    return e;
}

// The tolerance is absolute and applies to each component, and the checks are non-fatal, so one
// call can report all three.
void ExpectNear(xCVec3 const& a, xCVec3 const& b, xFloat tolerance = 1e-5f)
{
    EXPECT_NEAR(a.m_fX, b.m_fX, tolerance) << "x";
    EXPECT_NEAR(a.m_fY, b.m_fY, tolerance) << "y";
    EXPECT_NEAR(a.m_fZ, b.m_fZ, tolerance) << "z";
}

// One extent of each kind; the cone's apex is at y = -1, its base disc of
// radius 2 at y = +1.
struct xSKinds
{
    // Structured bindings in the tests unpack these members by position. They all have the same
    // type, so reordering them would still compile but swap the kinds.
    xCExtentUnion m_oBox{xCVec3(1.0f, 2.0f, 3.0f)};
    xCExtentUnion m_oSphere{2.0f};
    xCExtentUnion m_oCylinder{1.0f, 2.0f};
    xCExtentUnion m_oCone = Cone(c_fQuarterPi, 1.0f);
};
// Shared by several tests and const, so no test can change the sizes another relies on. The case
// tables refer to its members rather than copying them.
xSKinds const c_aKinds;

// The tape that saving e writes.
std::deque<xSTapeValue> Saved(xCExtentUnion e)
{
    // Serialize is not const, so the extent comes in by value, which also lets callers pass const
    // objects and temporaries.
    xCTapeSerializer oSaver(true);
    // An ASSERT cannot be used in a function that returns a value, so a failed save is recorded
    // and the tape so far is still returned.
    EXPECT_TRUE(e.Serialize(oSaver, "Extent"));
    return oSaver.m_aTape;
}
} // namespace

TEST(xExtentUnionTest, ConstructionSetsKindAndSizes)
{
    xCExtentUnion const oDefault;
    EXPECT_EQ(oDefault.GetKind(), xSExtent::eBox);
    EXPECT_EQ(oDefault.GetBoxHalfExtent(), xCVec3::UnitAll);
    xCExtentUnion const oSphere(2.0f);
    EXPECT_EQ(oSphere.GetKind(), xSExtent::eSphere);
    // A sphere's unused box sizes start at zero, not at the default box's 1.
    EXPECT_EQ(oSphere.GetBoxHalfExtent(), xCVec3::Null);
    xCExtentUnion const oCylinder(1.0f, 3.0f);
    EXPECT_EQ(oCylinder.GetKind(), xSExtent::eCylinder);
    EXPECT_EQ(oCylinder.GetHalfHeight(), 3.0f);

    // Changing the kind keeps the other kinds' sizes.
    xCExtentUnion e(xCVec3(1.0f, 2.0f, 3.0f));
    // Only the kind and the radius change here. Passing the stored half extents back to SetBox
    // then restores the box, and the radius 5 stays readable although the kind is no longer a
    // sphere.
    e.SetSphere(5.0f);
    e.SetBox(e.GetBoxHalfExtent());
    EXPECT_EQ(e.GetBoxHalfExtent(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(e.GetSphereRadius(), 5.0f);
    // For a box the half height is the y half extent, here 2.
    EXPECT_EQ(e.GetHalfHeight(), 2.0f);
}

TEST(xExtentUnionTest, LabelsAreBoundsChecked)
{
    EXPECT_STREQ(xSExtent::GetLabel(0), "Box");
    EXPECT_STREQ(xSExtent::GetLabel(1), "Sphere");
    EXPECT_STREQ(xSExtent::GetLabel(2), "Cylinder");
    EXPECT_STREQ(xSExtent::GetLabel(3), "Cone");
    // 4 is the first index past the labels. The next value is what a kind of -1 becomes as an
    // unsigned number, so one upper bound covers both cases.
    EXPECT_EQ(xSExtent::GetLabel(4), nullptr);
    EXPECT_EQ(xSExtent::GetLabel(0xFFFFFFFFu), nullptr);
}

TEST(xExtentUnionTest, BoxFacesAreOutsideOtherSurfacesInside)
{
    auto const& [oBox, oSphere, oCylinder, oCone] = c_aKinds;
    struct
    {
        xCExtentUnion const& m_oExtent;
        xCVec3 m_v3Point;
        bool m_bInside;
    } const aCases[] = {
        {oBox, xCVec3(1.0f, 0.0f, 0.0f), false},       {oBox, xCVec3(0.0f, -2.0f, 0.0f), false},
        {oBox, xCVec3(0.0f, 0.0f, 3.0f), false},       {oBox, xCVec3(0.99f, 1.99f, 2.99f), true},
        {oSphere, xCVec3(0.0f, 2.0f, 0.0f), true},     {oSphere, xCVec3(0.0f, 2.01f, 0.0f), false},
        {oCylinder, xCVec3(1.0f, 2.0f, 0.0f), true},   {oCylinder, xCVec3(0.0f, -2.0f, -1.0f), true},
        {oCylinder, xCVec3(0.0f, 2.01f, 0.0f), false}, {oCylinder, xCVec3(0.8f, 0.0f, 0.8f), false},
        {oCone, xCVec3(0.0f, -1.0f, 0.0f), true},      {oCone, xCVec3(0.0f, 1.0f, 0.0f), true},
        {oCone, xCVec3(1.0f, 0.0f, 0.0f), true},       {oCone, xCVec3(1.1f, 0.0f, 0.0f), false},
        {oCone, xCVec3(0.0f, 1.01f, 0.0f), false},     {oCone, xCVec3(0.0f, -1.01f, 0.0f), false},
    };
    // The cone's radius at height y is y + 1, so at y = 0 the point at 1 is on the side and 1.1 is
    // out. For the cylinder, (0.8, 0.8) across the axis lies at distance 1.13, outside radius 1
    // although each coordinate is below it.
    for (auto const& c : aCases)
        EXPECT_EQ(c.m_oExtent.ContainsPoint(c.m_v3Point), c.m_bInside)
            << "kind " << c.m_oExtent.GetKind() << " at " << testing::PrintToString(c.m_v3Point);
}

TEST(xExtentUnionTest, ContainsPointWithTransformUsesTheLocalFrame)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.0f, 1.5707963f, 0.0f));
    m.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    xCExtentUnion const oBox(xCVec3(3.0f, 1.0f, 0.5f));
    // The long local X axis lies along world Z.
    EXPECT_TRUE(oBox.ContainsPoint(xCVec3(10.0f, 0.0f, 2.5f), m));
    // World X is local Z here, so this point, 2.5 from the centre, exceeds the half extent 0.5.
    // The point before it has local x = -2.5, inside 3.
    EXPECT_FALSE(oBox.ContainsPoint(xCVec3(12.5f, 0.0f, 0.0f), m));
}

TEST(xExtentUnionTest, MarginsGrowAndShrink)
{
    xCExtentUnion const oSphere(1.0f);
    // 1 - 2 is clamped to radius 0, which leaves just the centre. Without the clamp, squaring -1
    // would give 1 and let the next point in as well.
    EXPECT_TRUE(oSphere.ContainsPoint(xCVec3::Null, -2.0f));
    EXPECT_FALSE(oSphere.ContainsPoint(xCVec3(0.001f, 0.0f, 0.0f), -2.0f));
    EXPECT_TRUE(oSphere.ContainsPoint(xCVec3(1.5f, 0.0f, 0.0f), 0.5f));

    xCExtentUnion const oCylinder(1.0f, 1.0f);
    // Radius and half height each grow to 1.5 on their own, with no rounding of the rim: this
    // point is about 0.57 from the original rim, more than the margin, yet inside.
    EXPECT_TRUE(oCylinder.ContainsPoint(xCVec3(0.0f, 1.4f, 1.4f), 0.5f));
    EXPECT_FALSE(oCylinder.ContainsPoint(xCVec3(0.0f, 1.6f, 0.0f), 0.5f));

    // A zero-angle cone grown by a margin: within the margin of its axis,
    // between -margin and 2h + margin along it.
    xCExtentUnion const oNeedle = Cone(0.0f, 1.0f);
    // The axis runs from the apex at y = -1 to y = 1, so with the margin it spans -1.5 to 1.5,
    // with both ends included.
    EXPECT_TRUE(oNeedle.ContainsPoint(xCVec3(0.3f, 0.0f, 0.0f), 0.5f));
    EXPECT_TRUE(oNeedle.ContainsPoint(xCVec3(0.0f, -1.5f, 0.0f), 0.5f));
    EXPECT_TRUE(oNeedle.ContainsPoint(xCVec3(0.0f, 1.5f, 0.0f), 0.5f));
    EXPECT_FALSE(oNeedle.ContainsPoint(xCVec3(0.0f, 1.6f, 0.0f), 0.5f));
    EXPECT_FALSE(oNeedle.ContainsPoint(xCVec3(0.6f, 0.0f, 0.0f), 0.5f));

    // A grown cone's apex moves back along the axis.
    xCExtentUnion const oCone = Cone(c_fQuarterPi, 1.0f);
    EXPECT_TRUE(oCone.ContainsPoint(xCVec3(0.0f, -1.2f, 0.0f), 0.3f));
    // The ungrown radius at this height is 1. Pushing the side out by 0.3 at right angles gives 1
    // + 0.3 / cos 45 degrees, about 1.42, which lies between this point and the next.
    EXPECT_TRUE(oCone.ContainsPoint(xCVec3(1.3f, 0.0f, 0.0f), 0.3f));
    EXPECT_FALSE(oCone.ContainsPoint(xCVec3(1.5f, 0.0f, 0.0f), 0.3f));

    // The box stays strict and is not clamped at 0.
    xCExtentUnion const oBox(xCVec3(1.0f));
    EXPECT_FALSE(oBox.ContainsPoint(xCVec3(1.5f, 0.0f, 0.0f), 0.5f));
    EXPECT_TRUE(oBox.ContainsPoint(xCVec3(1.4f, 0.0f, 0.0f), 0.5f));
    // The half extent becomes 0, and because the comparison is strict even the centre is outside,
    // unlike the sphere shrunk to nothing above.
    EXPECT_FALSE(oBox.ContainsPoint(xCVec3::Null, -1.0f));
}

TEST(xExtentUnionTest, ClampPointKeepsInsidePointsAndPullsOthersIn)
{
    xCVec3 v;
    // A point outside the sphere is pulled along its line to the centre, so its direction is kept.
    xCExtentUnion(2.0f).ClampPoint(v, xCVec3(0.0f, 4.0f, 0.0f));
    ExpectNear(v, xCVec3(0.0f, 2.0f, 0.0f));
    xCExtentUnion(2.0f).ClampPoint(v, xCVec3(0.5f, 0.5f, 0.0f));
    ExpectNear(v, xCVec3(0.5f, 0.5f, 0.0f));
    // With radius 0 the result is the centre itself and must stay finite.
    xCExtentUnion(0.0f).ClampPoint(v, xCVec3(3.0f, 0.0f, 0.0f));
    ExpectNear(v, xCVec3::Null);
    // Height and radius are clamped separately: y = 5 stops at 1, and (3, 4) across the axis has
    // length 5, so it shrinks to (0.6, 0.8).
    xCExtentUnion(1.0f, 1.0f).ClampPoint(v, xCVec3(3.0f, 5.0f, 4.0f));
    ExpectNear(v, xCVec3(0.6f, 1.0f, 0.8f));
    xCExtentUnion(0.0f, 1.0f).ClampPoint(v, xCVec3(3.0f, -5.0f, 4.0f));
    ExpectNear(v, xCVec3(0.0f, -1.0f, 0.0f));
    xCExtentUnion(xCVec3(1.0f, 2.0f, 3.0f)).ClampPoint(v, xCVec3(-5.0f, 1.0f, 5.0f));
    ExpectNear(v, xCVec3(-1.0f, 1.0f, 3.0f));
    // With a margin; a shrunk box stops at 0.
    xCExtentUnion(xCVec3(1.0f, 2.0f, 3.0f)).ClampPoint(v, xCVec3(-5.0f, 1.0f, 5.0f), -1.5f);
    // The half extents shrink to 0, 0.5 and 1.5, since 1 - 1.5 stops at 0, and each coordinate is
    // clamped to its own range.
    ExpectNear(v, xCVec3(0.0f, 0.5f, 1.5f));
    xCExtentUnion(2.0f).ClampPoint(v, xCVec3(0.0f, 4.0f, 0.0f), 1.0f);
    ExpectNear(v, xCVec3(0.0f, 3.0f, 0.0f));

    // A cone leaves the output as the caller set it.
    xCVec3 vPreset(7.0f, 8.0f, 9.0f);
    // For a cone the caller has to give the output a value beforehand, as neither overload writes
    // one.
    Cone(0.5f, 1.0f).ClampPoint(vPreset, xCVec3::Null);
    Cone(0.5f, 1.0f).ClampPoint(vPreset, xCVec3::Null, 1.0f);
    EXPECT_EQ(vPreset, xCVec3(7.0f, 8.0f, 9.0f));
}

TEST(xExtentUnionTest, PenetrationAndNormalPerKind)
{
    auto const& [oBox, oSphere, oCylinder, oCone] = c_aKinds;
    struct
    {
        xCExtentUnion const& m_oExtent;
        xCVec3 m_v3Point;
        // Positive inside, negative outside: with radius 2, a point at distance 1.5 gives 0.5 and
        // one at distance 3 gives -1.
        xFloat m_fDepth;
        // Points outwards through the nearest surface. At a sphere's centre no direction is
        // nearest, so +Y is the fixed answer.
        xCVec3 m_v3Normal;
    } const aCases[] = {
        {oSphere, xCVec3(0.0f, 0.0f, 1.5f), 0.5f, xCVec3::UnitZ},
        {oSphere, xCVec3::Null, 2.0f, xCVec3::UnitY},
        {oSphere, xCVec3(3.0f, 0.0f, 0.0f), -1.0f, xCVec3::UnitX},
        {oCylinder, xCVec3(0.0f, -1.8f, 0.0f), 0.2f, xCVec3(0.0f, -1.0f, 0.0f)},
        {oCylinder, xCVec3(0.0f, 0.0f, -0.5f), 0.5f, xCVec3(0.0f, 0.0f, -1.0f)},
        // Equally near cap and side: the side wins; on the axis it is +X.
        {oCylinder, xCVec3(0.0f, 1.0f, 0.0f), 1.0f, xCVec3::UnitX},
        {oBox, xCVec3(0.5f, 0.0f, 0.0f), 0.5f, xCVec3::UnitX},
        {oBox, xCVec3(0.0f, -1.8f, 0.0f), 0.2f, xCVec3(0.0f, -1.0f, 0.0f)},
        {oBox, xCVec3(0.0f, 0.0f, 2.9f), 0.1f, xCVec3::UnitZ},
        // Ties: x before y, z when it equals the smaller of the two.
        {xCExtentUnion(xCVec3(1.0f)), xCVec3::Null, 1.0f, xCVec3::UnitZ},
        {xCExtentUnion(xCVec3(1.0f, 1.0f, 2.0f)), xCVec3::Null, 1.0f, xCVec3::UnitX},
        {oCone, xCVec3(0.0f, -1.5f, 0.0f), -0.5f, xCVec3(0.0f, -1.0f, 0.0f)},
        {oCone, xCVec3(0.0f, 1.5f, 0.0f), -0.5f, xCVec3::UnitY},
        {oCone, xCVec3(0.0f, 0.9f, 0.0f), 0.1f, xCVec3::UnitY},
    };
    for (auto const& c : aCases)
    {
        xCVec3 n;
        EXPECT_NEAR(c.m_oExtent.ComputePenetrationAndNormal(c.m_v3Point, n), c.m_fDepth, 1e-5f)
            << "kind " << c.m_oExtent.GetKind() << " at " << testing::PrintToString(c.m_v3Point);
        ExpectNear(n, c.m_v3Normal);
        // The variant without a normal has to agree with the one above for each case, outside
        // points included.
        EXPECT_NEAR(c.m_oExtent.ComputePenetration(c.m_v3Point), c.m_fDepth, 1e-5f);
    }

    // Near the side of the cone: the depth is the distance to the side.
    xCVec3 n;
    xFloat const fDepth = oCone.ComputePenetrationAndNormal(xCVec3(0.9f, 0.0f, 0.0f), n);
    // The side is at radius 1 here, 0.1 away horizontally. Measured at right angles to the
    // 45-degree side, that is 0.1 * cos 45 degrees, about 0.071, far nearer than the base at
    // distance 1.
    EXPECT_NEAR(fDepth, 0.1f * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(n.m_fX, std::cos(c_fQuarterPi), 1e-5f);
    EXPECT_NEAR(n.m_fY, fDepth * std::sin(c_fQuarterPi), 1e-5f);
    // On the axis, low in the cone, the side is nearest: the normal stays finite.
    oCone.ComputePenetrationAndNormal(xCVec3(0.0f, -0.9f, 0.0f), n);
    // With x and z both 0 there is no radial direction, and normalising it unguarded would divide
    // 0 by 0. Only finiteness is checked, not a particular direction.
    EXPECT_TRUE(std::isfinite(n.m_fX) && std::isfinite(n.m_fY) && std::isfinite(n.m_fZ));
}

TEST(xExtentUnionTest, IntersectsRay)
{
    xCVec3 vHit;
    xCExtentUnion const oSphere(1.0f);
    // Fatal, because vHit is reused: after a miss, the next comparison could be reading an older
    // hit.
    ASSERT_TRUE(oSphere.IntersectsRay(xCVec3(-3.0f, 0.0f, 0.0f), xCVec3(3.0f, 0.0f, 0.0f), &vHit));
    ExpectNear(vHit, xCVec3(-1.0f, 0.0f, 0.0f));
    // From inside, the exit point is the nearer one.
    ASSERT_TRUE(oSphere.IntersectsRay(xCVec3(0.5f, 0.0f, 0.0f), xCVec3(3.0f, 0.0f, 0.0f), &vHit));
    ExpectNear(vHit, xCVec3(1.0f, 0.0f, 0.0f));
    // The hit point is optional, so null may be passed when only the answer matters.
    EXPECT_FALSE(oSphere.IntersectsRay(xCVec3(-3.0f, 2.0f, 0.0f), xCVec3(3.0f, 2.0f, 0.0f), nullptr));

    xCExtentUnion const oBox(xCVec3(1.0f));
    ASSERT_TRUE(oBox.IntersectsRay(xCVec3(0.0f, 5.0f, 0.0f), xCVec3(0.0f, -5.0f, 0.0f), &vHit));
    ExpectNear(vHit, xCVec3(0.0f, 1.0f, 0.0f));
    // A start inside the box is itself the hit, whereas the sphere above reports the point where
    // the ray leaves it.
    ASSERT_TRUE(oBox.IntersectsRay(xCVec3(0.5f, 0.0f, 0.0f), xCVec3(0.0f, -5.0f, 0.0f), &vHit));
    ExpectNear(vHit, xCVec3(0.5f, 0.0f, 0.0f));
    EXPECT_FALSE(oBox.IntersectsRay(xCVec3(2.0f, 5.0f, 0.0f), xCVec3(2.0f, -5.0f, 0.0f), nullptr));

    // Cylinders and cones answer false even for a ray coming straight down their axis, so false
    // from these kinds does not prove a miss.
    EXPECT_FALSE(xCExtentUnion(1.0f, 1.0f).IntersectsRay(xCVec3(0.0f, 5.0f, 0.0f), xCVec3(0.0f, -5.0f, 0.0f), &vHit));
    EXPECT_FALSE(Cone(0.5f, 1.0f).IntersectsRay(xCVec3(0.0f, 5.0f, 0.0f), xCVec3(0.0f, -5.0f, 0.0f), &vHit));
}

TEST(xExtentUnionTest, RandomPointsFollowTheGeneratorsDraws)
{
    xFloat const c_fHalfPi = 1.57079633f;
    // The box draws x, y, z in that order.
    xCRandom oRandom(1234), oExpected(1234);
    xCVec3 v;
    xCExtentUnion(xCVec3(1.0f, 2.0f, 3.0f)).ComputeRandomPoint(v, oRandom);
    // Three statements rather than three calls inside the constructor, because C++ does not fix
    // the order in which arguments are evaluated and the draws must come in x, y, z order.
    xFloat const fX = oExpected.GetFloatAroundZero(1.0f);
    xFloat const fY = oExpected.GetFloatAroundZero(2.0f);
    xFloat const fZ = oExpected.GetFloatAroundZero(3.0f);
    EXPECT_EQ(v, xCVec3(fX, fY, fZ));

    // The sphere: yaw, pitch, then the distance draw; distance = r u³, or r ∛u with a margin.
    for (bool bMargin : {false, true})
    {
        // Both generators start from the same seed: one goes to the extent and the other is
        // replayed by hand. Each round needs a fresh pair, and radius plus margin is 2 in both
        // rounds.
        xCRandom oSphereRandom(99), oSphereExpected(99);
        if (bMargin)
            xCExtentUnion(1.5f).ComputeRandomPoint(v, oSphereRandom, 0.5f);
        else
            xCExtentUnion(2.0f).ComputeRandomPoint(v, oSphereRandom);
        xFloat const fYaw = oSphereExpected.GetFloatAroundZero(c_fHalfPi);
        xFloat const fPitch = oSphereExpected.GetFloatAroundZero(c_fHalfPi);
        xFloat const fU = oSphereExpected.GetUnit();
        // For a draw of 0.5 the plain form gives 2 * 0.125 = 0.25 and the margin form 2 * 0.794,
        // about 1.59. The exponent is 1/3 rounded to float and widened to double.
        xFloat const fDistance =
            bMargin ? 2.0f * xFloat(std::pow(double(fU), 0.3333333432674408)) : 2.0f * fU * fU * fU;
        ExpectNear(v, xCVec3(std::sin(fYaw) * std::cos(fPitch), std::sin(fPitch), std::cos(fYaw) * std::cos(fPitch)) *
                          fDistance);
        // Equal seeds afterwards show that no extra draw was made, which a matching point alone
        // would not.
        EXPECT_EQ(oSphereRandom.GetSeed(), oSphereExpected.GetSeed());
    }

    // The cylinder: yaw, distance draw, then the height.
    xCRandom oCylRandom(7), oCylExpected(7);
    xCExtentUnion(2.0f, 3.0f).ComputeRandomPoint(v, oCylRandom);
    xFloat const fYaw = oCylExpected.GetFloatAroundZero(c_fHalfPi);
    xFloat const fU = oCylExpected.GetUnit();
    xFloat const fHeight = oCylExpected.GetFloatAroundZero(3.0f);
    // The distance is the radius times the square of the draw, so 0.5 gives 2 * 0.25 = 0.5.
    // Replaying the height before the distance would use the wrong numbers for both.
    ExpectNear(v, xCVec3(std::sin(fYaw) * 2.0f * fU * fU, fHeight, std::cos(fYaw) * 2.0f * fU * fU));

    // The cone draws nothing and leaves the output.
    xCRandom oConeRandom(5);
    xCVec3 vPreset(1.0f, 2.0f, 3.0f);
    Cone(0.5f, 1.0f).ComputeRandomPoint(vPreset, oConeRandom);
    Cone(0.5f, 1.0f).ComputeRandomPoint(vPreset, oConeRandom, 1.0f);
    EXPECT_EQ(vPreset, xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oConeRandom.GetSeed(), 5u);
}

TEST(xExtentUnionTest, Bounds)
{
    xCBox3 b;
    // ComputeBounding overwrites the box, so b can be reused without a reset. ExtendBounding joins
    // with what is there and needs a chosen start.
    xCExtentUnion(2.0f).ComputeBounding(b);
    EXPECT_EQ(b, xCBox3(xCVec3(-2.0f), xCVec3(2.0f)));
    xCExtentUnion(1.0f, 3.0f).ComputeBounding(b);
    EXPECT_EQ(b, xCBox3(xCVec3(-1.0f, -3.0f, -1.0f), xCVec3(1.0f, 3.0f, 1.0f)));
    // The base radius is 2 * 1 * tan 45 degrees = 2. It passes through a tangent, hence the
    // tolerance instead of exact equality.
    Cone(c_fQuarterPi, 1.0f).ComputeBounding(b);
    ExpectNear(b.m_v3Min, xCVec3(-2.0f, -1.0f, -2.0f));
    ExpectNear(b.m_v3Max, xCVec3(2.0f, 1.0f, 2.0f));

    b = xCBox3(xCVec3(0.0f), xCVec3(5.0f));
    xCExtentUnion(xCVec3(1.0f)).ExtendBounding(b);
    // The box from 0 to 5 grows down to -1, and the upper corner stays because 5 already exceeds
    // 1.
    EXPECT_EQ(b, xCBox3(xCVec3(-1.0f), xCVec3(5.0f)));

    // Under a matrix; the sphere ignores rotation and scale.
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.0f, 0.0f, 1.5707963f));
    m.m_aafM[0][0] *= 3.0f;
    m.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    b = xCBox3::Inverted;
    xCExtentUnion(1.0f).ExtendBounding(b, m);
    // Only the centre moves, to x = 10, and the radius 1 is added on each side as it is.
    EXPECT_EQ(b, xCBox3(xCVec3(9.0f, -1.0f, -1.0f), xCVec3(11.0f, 1.0f, 1.0f)));
    xCMatrix4 mTurn;
    mTurn.SetRotation(xCVec3(0.0f, 0.0f, 1.5707963f));
    b = xCBox3::Inverted;
    // The quarter turn swaps the x and y half extents, 2 and 1, in the world bounds.
    xCExtentUnion(xCVec3(2.0f, 1.0f, 1.0f)).ExtendBounding(b, mTurn);
    ExpectNear(b.m_v3Min, xCVec3(-1.0f, -2.0f, -1.0f));
    ExpectNear(b.m_v3Max, xCVec3(1.0f, 2.0f, 1.0f));
}

TEST(xExtentUnionTest, InflateAndScale)
{
    xCExtentUnion oBox(xCVec3(1.0f));
    // 1 - 10 stops at 0 instead of turning the box inside out.
    oBox.Inflate(-10.0f);
    EXPECT_EQ(oBox.GetBoxHalfExtent(), xCVec3::Null);
    xCExtentUnion oSphere(1.0f);
    oSphere.Inflate(-3.0f);
    EXPECT_EQ(oSphere.GetSphereRadius(), 0.0f);
    xCExtentUnion oCylinder(1.0f, 2.0f);
    oCylinder.Inflate(0.5f);
    EXPECT_EQ(oCylinder.GetCylinderRadius(), 1.5f);
    EXPECT_EQ(oCylinder.GetCylinderHalfHeight(), 2.5f);
    xCExtentUnion oCone = Cone(0.5f, 1.0f);
    // Inflating leaves a cone's angle and half height unchanged.
    oCone.Inflate(5.0f);
    EXPECT_EQ(oCone.GetConeHalfAngle(), 0.5f);
    EXPECT_EQ(oCone.GetConeHalfHeight(), 1.0f);

    xCExtentUnion oDoubled(1.0f), oHalved(1.0f);
    // The one factor that differs from 1 sets the new radius, whether it enlarges or shrinks: 2
    // gives 2, and 0.5 gives 0.5 although the other factors are larger.
    oDoubled.Scale(xCVec3(2.0f, 1.0f, 1.0f));
    oHalved.Scale(xCVec3(1.0f, 1.0f, 0.5f));
    EXPECT_EQ(oDoubled.GetSphereRadius(), 2.0f);
    EXPECT_EQ(oHalved.GetSphereRadius(), 0.5f);

    oCylinder = xCExtentUnion(1.0f, 2.0f);
    // The y factor acts on the half height, 2 * 3 = 6. The radius has to stay round, so a single
    // factor is taken from x and z, here 1.5 rather than 0.8.
    oCylinder.Scale(xCVec3(1.5f, 3.0f, 0.8f));
    EXPECT_FLOAT_EQ(oCylinder.GetCylinderRadius(), 1.5f);
    EXPECT_FLOAT_EQ(oCylinder.GetCylinderHalfHeight(), 6.0f);

    // Base radius 2 over height 2; doubled height and tripled radius.
    oCone = Cone(c_fQuarterPi, 1.0f);
    oCone.Scale(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(oCone.GetConeHalfHeight(), 2.0f);
    // The angle is rebuilt from the scaled shape: base radius 2 * 3 = 6 over full height 2 * 2 =
    // 4, about 56 degrees.
    EXPECT_NEAR(oCone.GetConeHalfAngle(), std::atan2(6.0f, 4.0f), 1e-6f);

    oBox = xCExtentUnion(xCVec3(1.0f, 2.0f, 3.0f));
    oBox.Scale(xCVec3(2.0f, 0.5f, -1.0f));
    // Each half extent takes its own factor and keeps the sign, so Scale can produce a negative
    // size where Inflate stops at 0.
    EXPECT_EQ(oBox.GetBoxHalfExtent(), xCVec3(2.0f, 1.0f, -3.0f));
}

TEST(xExtentUnionTest, AnUnknownKindBehavesAsABox)
{
    xCExtentUnion e(xCVec3(1.0f, 2.0f, 3.0f));
    // SetKind stores the number unchecked and leaves the sizes alone, so the box sizes given above
    // are still there to be used.
    e.SetKind(7);
    EXPECT_FALSE(e.ContainsPoint(xCVec3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(e.ContainsPoint(xCVec3(0.5f, 1.5f, 2.5f)));
    EXPECT_EQ(e.GetHalfHeight(), 2.0f);
    xCBox3 b;
    e.ComputeBounding(b);
    EXPECT_EQ(b, xCBox3(xCVec3(-1.0f, -2.0f, -3.0f), xCVec3(1.0f, 2.0f, 3.0f)));

    // It is written as a box of kind 7.
    std::deque<xSTapeValue> const aExpected = {
        {'u', "", 1.0}, {'i', "", 7.0}, {'f', "", 1.0}, {'f', "", 2.0}, {'f', "", 3.0}};
    // Saving keeps the 7 rather than turning it into a box's 0. Loading such a tape is refused, as
    // AFailedOrDamagedReadFails shows.
    EXPECT_EQ(Saved(e), aExpected);
}

TEST(xExtentUnionTest, SavesTheFlagTheKindAndThatKindsSizesOnly)
{
    xCExtentUnion oSphere(2.5f);
    // Leaves box sizes of 9 behind in the sphere. They must not appear on the tape, which holds
    // just the flag, the kind and the radius.
    oSphere.SetBox(xCVec3(9.0f));
    oSphere.SetSphere(2.5f);
    EXPECT_EQ(Saved(oSphere), (std::deque<xSTapeValue>{{'u', "", 1.0}, {'i', "", 1.0}, {'f', "Sphere radius", 2.5}}));
    EXPECT_EQ(Saved(xCExtentUnion(1.0f, 2.0f)),
              (std::deque<xSTapeValue>{
                  {'u', "", 1.0}, {'i', "", 2.0}, {'f', "Cylinder radius", 1.0}, {'f', "Cylinder half height", 2.0}}));
    EXPECT_EQ(Saved(Cone(0.5f, 3.0f)),
              (std::deque<xSTapeValue>{
                  {'u', "", 1.0}, {'i', "", 3.0}, {'f', "Cone half angle", 0.5}, {'f', "Cone half height", 3.0}}));
}

TEST(xExtentUnionTest, RoundTripsEveryKind)
{
    for (xCExtentUnion const& oSource :
         {xCExtentUnion(xCVec3(1.0f, -2.0f, 3.0f)), xCExtentUnion(-2.0f), xCExtentUnion(1.0f, -3.0f), Cone(0.5f, 1.5f)})
    {
        xCTapeSerializer oLoader(false);
        oLoader.m_aTape = Saved(oSource);
        // Starts as a default box, so the kind and sizes compared below have to come from the
        // tape.
        xCExtentUnion oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oLoader, nullptr));
        // An empty tape means that loading read exactly as many values as saving wrote.
        EXPECT_TRUE(oLoader.m_aTape.empty());
        EXPECT_EQ(oLoaded.GetKind(), oSource.GetKind());
        EXPECT_EQ(oLoaded.GetHalfHeight(), oSource.GetHalfHeight());
        xCBox3 oExpected, oActual;
        oSource.ComputeBounding(oExpected);
        oLoaded.ComputeBounding(oActual);
        // Bounds depend on the sizes of the current kind, so one comparison serves all four
        // without naming their fields.
        EXPECT_EQ(oActual, oExpected);
    }
}

TEST(xExtentUnionTest, OldFilesHaveNoFlagAndTheirSizesLoseTheirSign)
{
    // Version 5: no flag; the stored radius -2 becomes 2.
    xCTapeSerializer oOld(false, xCVersion(1, 5));
    // The tape begins with the kind. A loader that still asked for the flag would want type 'u',
    // meet 'i' and fail.
    oOld.m_aTape = {{'i', "", 1.0}, {'f', "Sphere radius", -2.0}};
    xCExtentUnion oSphere;
    ASSERT_TRUE(oSphere.Serialize(oOld, nullptr));
    EXPECT_EQ(oSphere.GetKind(), xSExtent::eSphere);
    EXPECT_EQ(oSphere.GetSphereRadius(), 2.0f);

    // Version 6 with the flag 1: the radius stays -2; with the flag 0 it becomes 2.
    for (unsigned uFlag : {1u, 0u})
    {
        xCTapeSerializer oNew(false, xCVersion(1, 6));
        oNew.m_aTape = {{'u', "", double(uFlag)}, {'i', "", 1.0}, {'f', "Sphere radius", -2.0}};
        xCExtentUnion e;
        ASSERT_TRUE(e.Serialize(oNew, nullptr));
        // From this version on, the flag decides and not the version alone: 1 keeps the stored
        // sign, 0 drops it as in older files.
        EXPECT_EQ(e.GetSphereRadius(), uFlag ? -2.0f : 2.0f);
    }

    // Only the sizes read change.
    xCTapeSerializer oBox(false, xCVersion(1, 1));
    oBox.m_aTape = {{'i', "", 0.0}, {'f', "", -1.0}, {'f', "", 2.0}, {'f', "", -3.0}};
    xCExtentUnion e(-4.0f);
    ASSERT_TRUE(e.Serialize(oBox, nullptr));
    EXPECT_EQ(e.GetBoxHalfExtent(), xCVec3(1.0f, 2.0f, 3.0f));
    // Dropping signs touches the three box sizes just read, while the radius left from
    // construction stays -4.
    EXPECT_EQ(e.GetSphereRadius(), -4.0f);
}

TEST(xExtentUnionTest, AFailedOrDamagedReadFails)
{
    // A kind that no label names fails the read and leaves the extent as it was.
    for (double dKind : {4.0, 7.0, -1.0})
    {
        xCTapeSerializer oLoader(false);
        // Three sizes follow the bad kind, so a loader that fell back to a box would succeed and
        // be caught here.
        oLoader.m_aTape = {{'u', "", 1.0}, {'i', "", dKind}, {'f', "", 5.0}, {'f', "", 5.0}, {'f', "", 5.0}};
        xCExtentUnion e(3.0f);
        EXPECT_FALSE(e.Serialize(oLoader, nullptr)) << dKind;
        // The kind must be checked before it is stored, otherwise the extent would keep the bad
        // number after the failure.
        EXPECT_EQ(e.GetKind(), xSExtent::eSphere);
        EXPECT_EQ(e.GetSphereRadius(), 3.0f);
    }
    // Every read that fails ends the operation with failure.
    std::deque<xSTapeValue> const aSaved = Saved(Cone(0.5f, 1.0f));
    // A cone's tape holds four values: flag, kind, angle and half height. Allowing 0 to 3 reads
    // therefore makes each of them fail once.
    for (int iFailAt = 0; iFailAt < 4; ++iFailAt)
    {
        xCTapeSerializer oLoader(false);
        oLoader.m_aTape = aSaved;
        oLoader.m_iFailAfter = iFailAt;
        xCExtentUnion e;
        EXPECT_FALSE(e.Serialize(oLoader, nullptr)) << iFailAt;
    }
}

TEST(xExtentUnionTest, DebugDrawPerKind)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(1.5707963f, 0.0f, 0.0f));
    m.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    xCImDrawOpt const oOpt(xColors::Red);
    xCVec3 const vUp = m.GetUp();

    xRenderTest::xCRecordingImRenderer r;
    // With true as the last argument the solid shapes are drawn. The recorder keeps the calls in
    // order, so the indices below follow these four lines.
    xCExtentUnion(2.0f).DebugDraw(r, m, oOpt, true);
    xCExtentUnion(1.0f, 3.0f).DebugDraw(r, m, oOpt, true);
    Cone(c_fQuarterPi, 1.0f).DebugDraw(r, m, oOpt, true);
    xCExtentUnion(xCVec3(1.0f, 2.0f, 3.0f)).DebugDraw(r, m, oOpt, true);
    ASSERT_EQ(r.m_aCalls.size(), 4u);
    EXPECT_EQ(r.m_aCalls[0].m_sName, "DrawSphere");
    EXPECT_EQ(r.m_aCalls[0].m_afValues, std::vector<float>({2.0f}));
    EXPECT_EQ(r.m_aCalls[0].m_m4Matrix, m);
    EXPECT_EQ(r.m_aCalls[1].m_sName, "DrawCylinder");
    // Radius, top and bottom: the half height 3 becomes heights 3 and -3 around the centre.
    EXPECT_EQ(r.m_aCalls[1].m_afValues, std::vector<float>({1.0f, 3.0f, -3.0f}));
    EXPECT_EQ(r.m_aCalls[2].m_sName, "DrawCone");
    xCVec3 const vApex = m.GetTranslation() - vUp;
    // Apex, axis, full height and half angle. The extent's origin is half way up the cone, so the
    // apex lies one half height, here 1, back along the up row.
    EXPECT_EQ(r.m_aCalls[2].m_afValues, std::vector<float>({vApex.m_fX, vApex.m_fY, vApex.m_fZ, vUp.m_fX, vUp.m_fY,
                                                            vUp.m_fZ, 2.0f, c_fQuarterPi}));
    EXPECT_EQ(r.m_aCalls[3].m_sName, "DrawOBox");
    EXPECT_EQ(r.m_aCalls[3].m_afValues, std::vector<float>({-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(r.m_aCalls[3].m_m4Matrix, m);
    for (auto const& c : r.m_aCalls)
        EXPECT_EQ(c.m_oColor, xColors::Red);

    // The recorder only appends, so without this the flat drawings would start at index 4.
    r.m_aCalls.clear();
    xCExtentUnion(2.0f).DebugDraw(r, m, oOpt, false);
    xCExtentUnion(1.0f, 3.0f).DebugDraw(r, m, oOpt, false);
    Cone(c_fQuarterPi, 1.0f).DebugDraw(r, m, oOpt, false);
    xCExtentUnion(xCVec3(1.0f, 2.0f, 3.0f)).DebugDraw(r, m, oOpt, false);
    ASSERT_EQ(r.m_aCalls.size(), 4u);
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_EQ(r.m_aCalls[i].m_sName, "DrawCircle");
        std::vector<float> const& a = r.m_aCalls[i].m_afValues;
        // Each circle lies at the extent's centre and faces along its up row. For the cone that is
        // half height, not the height of its base.
        ExpectNear(xCVec3(a[0], a[1], a[2]), m.GetTranslation());
        ExpectNear(xCVec3(a[3], a[4], a[5]), vUp);
    }
    EXPECT_EQ(r.m_aCalls[0].m_afValues[6], 2.0f);
    EXPECT_EQ(r.m_aCalls[1].m_afValues[6], 1.0f);
    // The circle has the base radius 2, although the cone's own radius at the centre is 1.
    EXPECT_NEAR(r.m_aCalls[2].m_afValues[6], 2.0f, 1e-6f);
    EXPECT_EQ(r.m_aCalls[3].m_sName, "DrawLine3d");
    std::vector<float> const& a = r.m_aCalls[3].m_afValues;
    // Five points of three floats each. The fifth repeats the first, closing the rectangle that
    // the box cuts out of its local y = 0 plane.
    ASSERT_EQ(a.size(), 15u);
    xCVec3 const aLocal[5] = {xCVec3(-1.0f, 0.0f, 3.0f), xCVec3(-1.0f, 0.0f, -3.0f), xCVec3(1.0f, 0.0f, -3.0f),
                              xCVec3(1.0f, 0.0f, 3.0f), xCVec3(-1.0f, 0.0f, 3.0f)};
    for (unsigned i = 0; i < 5; ++i)
        ExpectNear(xCVec3(a[3 * i], a[3 * i + 1], a[3 * i + 2]), m.TransformPoint(aLocal[i]));
}

TEST(xOExtentUnionTest, BoundsRandomPointsAndPenetrationInTheWorld)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.0f, 1.5707963f, 0.0f));
    m.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    xCOExtentUnion const oPlaced(xCExtentUnion(xCVec3(2.0f, 1.0f, 1.0f)), m);

    xCOBox3 ob(xCMatrix4::Identity, xCBox3(xCVec3(-3.0f, 0.0f, 0.0f), xCVec3(0.0f)));
    oPlaced.ComputeBounding(ob);
    // The box already in ob is extended, not replaced: x from -3 to 0 joined with -2 to 2 gives -3
    // to 2. The extent's transform then takes the place of the identity.
    EXPECT_EQ(ob.m_b3Box, xCBox3(xCVec3(-3.0f, -1.0f, -1.0f), xCVec3(2.0f, 1.0f, 1.0f)));
    EXPECT_EQ(ob.m_m4Transform, m);

    xCRandom oRandom(3), oExpected(3);
    xCVec3 v, vLocal;
    oPlaced.ComputeRandomPoint(v, oRandom);
    oPlaced.m_oExtent.ComputeRandomPoint(vLocal, oExpected);
    // Equal seeds give the same local point, so the placed version may add only the transform and
    // no draws of its own.
    ExpectNear(v, m.TransformPoint(vLocal));

    // Local +X is world -Z.
    xCVec3 n;
    // The point is local (1.5, 0, 0), which leaves 2 - 1.5 = 0.5 to the +X face.
    EXPECT_NEAR(oPlaced.ComputePenetrationAndNormalOrthonormal(xCVec3(10.0f, 0.0f, -1.5f), n), 0.5f, 1e-5f);
    ExpectNear(n, xCVec3(0.0f, 0.0f, -1.0f));

    // A scaled transform: the normal keeps the scale.
    xCMatrix4 mScaled;
    mScaled.m_aafM[0][0] = 2.0f;
    xCOExtentUnion const oScaled(xCExtentUnion(xCVec3(1.0f)), mScaled);
    // World x = 1 is local 0.5 under the scale of 2, so the depth 1 - 0.5 = 0.5 is in local units,
    // not world units.
    EXPECT_NEAR(oScaled.ComputePenetrationAndNormalOrthogonal(xCVec3(1.0f, 0.0f, 0.0f), n), 0.5f, 1e-5f);
    ExpectNear(n, xCVec3(2.0f, 0.0f, 0.0f));
    // For the same point and matrix this variant gives a normal of length 1. Its depth is not
    // compared here.
    oScaled.ComputePenetrationAndNormalOrthonormal(xCVec3(1.0f, 0.0f, 0.0f), n);
    ExpectNear(n, xCVec3::UnitX);
}

TEST(xOExtentUnionTest, StoresTheExtentThenTheTransform)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.1f, 0.2f, 0.3f));
    m.SetTranslation(xCVec3(4.0f, 5.0f, 6.0f));
    xCOExtentUnion oSource(xCExtentUnion(2.0f), m);
    xCTapeSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver, nullptr));
    // A sphere takes three values (flag, kind and radius) and the matrix sixteen, so index 3 is
    // the first matrix element.
    ASSERT_EQ(oSaver.m_aTape.size(), 3u + 16u);
    EXPECT_EQ(oSaver.m_aTape[3].m_dValue, double(m.m_aafM[0][0]));
    EXPECT_EQ(oSaver.m_aTape.back().m_dValue, double(m.m_aafM[3][3]));

    xCTapeSerializer oLoader(false);
    oLoader.m_aTape = oSaver.m_aTape;
    xCOExtentUnion oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oLoader, nullptr));
    EXPECT_EQ(oLoaded.m_m4Transform, m);
    EXPECT_EQ(oLoaded.m_oExtent.GetSphereRadius(), 2.0f);

    // Loading removes values from the tape, so it has to be filled again before the second
    // attempt.
    oLoader.m_aTape = oSaver.m_aTape;
    oLoader.m_aTape.pop_back();
    // Only the last matrix element is missing, so the failure has to be passed up from the very
    // end of the read, after the extent itself has loaded.
    EXPECT_FALSE(oLoaded.Serialize(oLoader, nullptr));
}

TEST(xExtentUnionTest, ClassesAreRegisteredUnderTheirIds)
{
    xStartReflectionForTests();
    xIMetaClass* const pExtent = g_oMetaClassLister.FindMetaClass(0x0000208A);
    xIMetaClass* const pPlaced = g_oMetaClassLister.FindMetaClass(0x000020EE);
    // Fatal, since the name checks below go through both pointers.
    ASSERT_NE(pExtent, nullptr);
    ASSERT_NE(pPlaced, nullptr);
    EXPECT_STREQ(pExtent->GetName().Sz(), "xCExtentUnion");
    EXPECT_STREQ(pPlaced->GetName().Sz(), "xCOExtentUnion");
}
