// Tests of the quaternion: Euler angles, matrix conversions and their
// branches, direction pairs, headings, angles, interpolation, shortest
// rotations and text form.
#include "Common/Math/Values/xQuaternion.h"

#include "Common/Math/Values/xMatrix4.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using xMathTest::c_fPi;
using xMathTest::EulerQuaternion;
using xMathTest::MatrixOf;
using xMathTest::Near;
using xMathTest::SameRotation;

namespace
{
// SetFromMatrix fills an existing quaternion in place; returning it by value lets the tests use
// the conversion inside an expression.
xCQuaternion FromMatrix(xCMatrix4 const& m)
{
    xCQuaternion q;
    q.SetFromMatrix(m);
    return q;
}

// The rotation by an angle about a unit axis.
xCQuaternion AxisAngle(xCVec3 const& axis, xFloat fAngle)
{
    // A quaternion holds the sine and cosine of half the angle, so half a turn about Y gives about
    // (0, 1, 0, 0). The axis must have length 1, otherwise the result is not a unit quaternion.
    xCVec3 const v = axis * std::sin(fAngle * 0.5f);
    return xCQuaternion(v.m_fX, v.m_fY, v.m_fZ, std::cos(fAngle * 0.5f));
}
} // namespace

TEST(xQuaternionTest, DefaultsToIdentity)
{
    EXPECT_EQ(xCQuaternion(), xCQuaternion::Identity);
    EXPECT_EQ(xCQuaternion::Identity, xCQuaternion(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(xQuaternionTest, EulerAnglesRoundTrip)
{
    // A quarter turn about Z has the half angle pi/4, so z and w are both about 0.7071, and the
    // turn carries X onto Y.
    xCQuaternion const q = EulerQuaternion(xCVec3(0.0f, 0.0f, c_fPi / 2.0f));
    EXPECT_TRUE(Near(q, xCQuaternion(0.0f, 0.0f, std::sin(c_fPi / 4.0f), std::cos(c_fPi / 4.0f))));
    EXPECT_TRUE(Near(q.TransformVector(xCVec3::UnitX), xCVec3::UnitY));
    EXPECT_TRUE(Near(q.InvTransformVector(xCVec3::UnitY), xCVec3::UnitX));

    // Several Euler triples can describe one rotation. Comparing angle by angle works only because
    // these triples lie in the range in which ComputeEuler answers: x and z go almost to ±pi, y
    // stays within ±pi/2.
    xCVec3 const aAngles[] = {xCVec3(0.3f, -0.7f, 1.1f), xCVec3(-2.9f, 1.4f, 3.0f), xCVec3(1.0f, -1.5f, -0.2f),
                              xCVec3::Null};
    for (xCVec3 const& oAngles : aAngles)
        EXPECT_TRUE(Near(EulerQuaternion(oAngles).ComputeEuler(), oAngles, 1e-5f)) << xMathTest::Text(oAngles);
}

TEST(xQuaternionTest, EditorAnglesWrapIntoTheHalfOpenRange)
{
    // A half turn about X: ComputeEuler's x angle is exactly pi, shown as -pi.
    xCQuaternion const q(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(q.ComputeEuler().m_fX, c_fPi);
    EXPECT_EQ(q.Ui_ComputeEuler().m_fX, -c_fPi);
    xCVec3 const oAngles(0.3f, -0.7f, 1.1f);
    // Angles already inside the range must pass through the editor variant unchanged.
    EXPECT_EQ(EulerQuaternion(oAngles).Ui_ComputeEuler(), EulerQuaternion(oAngles).ComputeEuler());
}

// The 3x3 diagonal of a rotation sums to 4w² - 1. For a half turn that is -1, as in 1 - 1 - 1
// about X, so w is 0 and cannot serve as a divisor; the result has to be built from x, y or z
// instead.
TEST(xQuaternionTest, FromMatrixTakesEachBranch)
{
    struct xSCase
    {
        char const* m_szName;
        xCMatrix4 m_mRotation;
        xCQuaternion m_qExpected;
    };
    // The unit axis along X+Y has two equal parts of sqrt(0.5), and the sine of half of pi is 1,
    // so x and y are both about 0.7071.
    xFloat const fHalfSqrt2 = std::sqrt(0.5f);
    xSCase const aCases[] = {
        {"identity", xCMatrix4::Identity, xCQuaternion(0.0f, 0.0f, 0.0f, 1.0f)},
        {"half turn about X", xCMatrix4(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1), xCQuaternion(1, 0, 0, 0)},
        {"half turn about Y", xCMatrix4(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1), xCQuaternion(0, 1, 0, 0)},
        {"half turn about Z", xCMatrix4(-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), xCQuaternion(0, 0, 1, 0)},
        // m00 = m11 > m22: the tie falls to the y branch.
        {"half turn about X+Y", xCMatrix4(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1),
         xCQuaternion(fHalfSqrt2, fHalfSqrt2, 0.0f, 0.0f)},
    };
    for (xSCase const& oCase : aCases)
        EXPECT_TRUE(Near(FromMatrix(oCase.m_mRotation), oCase.m_qExpected)) << oCase.m_szName;
    // The identity must come back exactly, not just within the tolerance used above.
    EXPECT_EQ(FromMatrix(xCMatrix4::Identity), xCQuaternion::Identity);
}

TEST(xQuaternionTest, MatrixRoundTripsNearHalfTurns)
{
    // Angles close to a half turn reach the three non-trace branches.
    xCVec3 const aAxes[] = {xCVec3(1.0f, 0.1f, -0.2f), xCVec3(0.2f, -1.0f, 0.1f), xCVec3(-0.1f, 0.2f, 1.0f),
                            xCVec3(0.5f, 0.6f, -0.7f)};
    // At 3.14 w is only about 0.0008 and at pi it practically vanishes, while 0 must give the
    // identity whatever the axis. The first three axes each lean on a different component; the
    // last has three of similar size.
    xFloat const afAngles[] = {0.0f, 0.4f, 2.0f, 3.0f, 3.14f, c_fPi};
    for (xCVec3 const& oAxis : aAxes)
        for (xFloat fAngle : afAngles)
        {
            // AxisAngle needs a unit axis, and the listed ones are not normalised.
            xCQuaternion const q = AxisAngle(oAxis.GetNormalized(), fAngle);
            // The nines are passed to MatrixOf only. The expected rotation does not depend on
            // them, so a conversion that let them in would fail here.
            xCQuaternion const oBack = FromMatrix(MatrixOf(q, xCVec3(9.0f, 9.0f, 9.0f)));
            // q and -q describe the same rotation and give the same matrix, so the sign cannot be
            // recovered and must not be compared.
            EXPECT_TRUE(SameRotation(oBack, q, 2e-6f)) << xMathTest::Text(oAxis) << " " << fAngle;
            // The dot product with itself is the squared length: the conversion has to return a
            // unit quaternion without a separate normalising step.
            EXPECT_NEAR(oBack.Dot(oBack), 1.0f, 1e-6f);
        }
}

TEST(xQuaternionTest, AxesAreTheRowsOfTheMatrix)
{
    xCQuaternion const q = EulerQuaternion(xCVec3(0.5f, 1.0f, -0.25f));
    xCMatrix4 const m = MatrixOf(q);
    xCVec3 oRight, oUp, oAt;
    q.ComputeBase(oRight, oUp, oAt);
    // Vectors are multiplied from the left as rows, so the image of unit X is row 0, that of unit
    // Y row 1 and that of unit Z row 2.
    EXPECT_EQ(oRight, m.GetRow(0));
    EXPECT_EQ(oUp, m.GetRow(1));
    EXPECT_EQ(oAt, m.GetRow(2));
    // ComputeAt has to agree with the third axis that ComputeBase delivers.
    EXPECT_EQ(q.ComputeAt(), oAt);
    xCVec3 const v(1.0f, -2.0f, 0.5f);
    EXPECT_TRUE(Near(q.TransformVector(v), m.TransformVector(v)));
    // Two transforms in a row round twice, hence the wider tolerance.
    EXPECT_TRUE(Near(q.InvTransformVector(q.TransformVector(v)), v, 1e-5f));
}

TEST(xQuaternionTest, FromAtAndUpAimsTheAtAxis)
{
    EXPECT_EQ(xCQuaternion::FromAtAndUp(xCVec3::UnitZ, xCVec3::UnitY), xCQuaternion::Identity);
    // Only the directions count: lengths 5 and 2 give the same result as unit vectors.
    EXPECT_TRUE(SameRotation(xCQuaternion::FromAtAndUp(xCVec3(0.0f, 0.0f, 5.0f), xCVec3(0.0f, 2.0f, 0.0f)),
                             xCQuaternion::Identity));

    // Up along at: right falls back to unit X.
    xCQuaternion const oUp = xCQuaternion::FromAtAndUp(xCVec3::UnitY, xCVec3::UnitY);
    EXPECT_TRUE(Near(oUp.ComputeRight(), xCVec3::UnitX));
    EXPECT_TRUE(Near(oUp.ComputeAt(), xCVec3::UnitY));
    // With right = X and at = Y, up is at cross right, which is -Z.
    EXPECT_TRUE(Near(oUp.ComputeUp(), -xCVec3::UnitZ));

    xCVec3 const oAt(3.0f, -1.0f, 2.0f), oWantedUp(0.2f, 1.0f, 0.1f);
    xCQuaternion const q = xCQuaternion::FromAtAndUp(oAt, oWantedUp);
    EXPECT_TRUE(Near(q.ComputeAt(), oAt.GetNormalized()));
    // The wanted up is not perpendicular to at: their dot product is 0.6 - 1.0 + 0.2 = -0.2. At is
    // kept as given and up is bent until it is perpendicular, staying in the plane of at and the
    // wanted up.
    EXPECT_NEAR(q.ComputeUp().Dot(oAt), 0.0f, 1e-6f);
    EXPECT_NEAR(q.ComputeRight().Dot(oWantedUp), 0.0f, 1e-6f);
    // An upside-down basis would pass the two perpendicularity checks as well; only the sign tells
    // them apart.
    EXPECT_GT(q.ComputeUp().Dot(oWantedUp), 0.0f);
}

TEST(xQuaternionTest, HeadingInTheGroundPlane)
{
    struct xSCase
    {
        xFloat m_fYaw;
        xFloat m_fHeading;
    };
    // Yaw about Y turns at from +Z towards +X. At ±pi/2 the at axis has no
    // z part and the rule answers exactly ±pi/2.
    xSCase const aCases[] = {
        {0.0f, 0.0f}, {0.5f, 0.5f}, {c_fPi / 2.0f, c_fPi / 2.0f}, {-c_fPi / 2.0f, -c_fPi / 2.0f}, {-2.5f, -2.5f},
    };
    for (xSCase const& oCase : aCases)
    {
        xCQuaternion const q = EulerQuaternion(xCVec3(0.0f, oCase.m_fYaw, 0.0f));
        // The yaw of -2.5 points backwards, with x about -0.60 and z about -0.80. The arctangent
        // of their ratio alone would give about 0.64, so the signs of both parts have to be used.
        EXPECT_NEAR(q.ComputeAtXZAngle(), oCase.m_fHeading, 1e-6f) << oCase.m_fYaw;
    }
    EXPECT_EQ(xCQuaternion::Identity.ComputeAtXZAngle(), 0.0f);
    EXPECT_EQ(EulerQuaternion(xCVec3(0.0f, c_fPi / 2.0f, 0.0f)).ComputeAtXZAngle(), c_fPi / 2.0f);
    EXPECT_EQ(EulerQuaternion(xCVec3(0.0f, -c_fPi / 2.0f, 0.0f)).ComputeAtXZAngle(), -c_fPi / 2.0f);
}

TEST(xQuaternionTest, AngleWithDoesNotFoldTheSign)
{
    xCQuaternion const q = EulerQuaternion(xCVec3(0.3f, 0.2f, 0.1f));
    // The dot product is -1, and twice its arc cosine is 2 pi, although both quaternions describe
    // the same rotation.
    EXPECT_EQ(q.ComputeAngleWith(-q), 2.0f * c_fPi);
    // The arc cosine is very steep near 1: a dot product short by only 6e-8 already gives an angle
    // of about 7e-4, so the tolerance has to be this wide.
    EXPECT_NEAR(q.ComputeAngleWith(q), 0.0f, 1e-3f);
    EXPECT_NEAR(xCQuaternion::Identity.ComputeAngleWith(AxisAngle(xCVec3::UnitY, 1.0f)), 1.0f, 1e-6f);
    // A dot product that rounds past 1 is clamped.
    EXPECT_EQ(xCQuaternion(0.0f, 0.0f, 0.0f, 1.0000001f).ComputeAngleWith(xCQuaternion::Identity), 0.0f);
}

TEST(xQuaternionTest, SlerpTakesTheShorterArc)
{
    xCQuaternion const a = xCQuaternion::Identity;
    xCQuaternion const b = AxisAngle(xCVec3::UnitY, c_fPi / 2.0f);
    xCQuaternion q;
    q.Slerp(a, b, 0.5f);
    EXPECT_TRUE(Near(q, AxisAngle(xCVec3::UnitY, c_fPi / 4.0f)));
    q.Slerp(a, b, 0.0f);
    EXPECT_TRUE(Near(q, a));
    q.Slerp(a, b, 1.0f);
    EXPECT_TRUE(Near(q, b));
    // -b is the same rotation: a is flipped instead of going the long way.
    q.Slerp(a, -b, 0.25f);
    // A quarter of the way along pi/2 is pi/8. Because a was negated, the result may carry the
    // opposite sign, so the rotations are compared, not the components.
    EXPECT_TRUE(SameRotation(q, AxisAngle(xCVec3::UnitY, c_fPi / 8.0f)));

    // Nearly equal rotations blend linearly.
    xCQuaternion const c = AxisAngle(xCVec3::UnitX, 0.1f);
    // The slerp weights divide by the sine of the angle between the quaternions, which goes to 0
    // as they meet. At the midpoint the linear blend has the same direction as the arc, so half of
    // 0.1 is 0.05.
    q.Slerp(a, c, 0.5f);
    EXPECT_TRUE(Near(q, AxisAngle(xCVec3::UnitX, 0.05f), 1e-5f));

    // a with -a: both become -a.
    q.Slerp(a, -a, 0.5f);
    EXPECT_EQ(q, -a);

    // Written into an operand.
    xCQuaternion oSelf = a;
    // The target is also the first operand here and the second one below, so Slerp has to finish
    // reading both before it writes a component.
    oSelf.Slerp(oSelf, b, 0.5f);
    xCQuaternion oExpected;
    oExpected.Slerp(a, b, 0.5f);
    EXPECT_EQ(oSelf, oExpected);
    oSelf = b;
    oSelf.Slerp(a, oSelf, 0.5f);
    EXPECT_EQ(oSelf, oExpected);
}

TEST(xQuaternionTest, RotationFromToTurnsOneDirectionIntoTheOther)
{
    xCQuaternion q;
    // Opposite directions have no cross product to give an axis, so the third argument supplies
    // it. Its length of 2 must not show in the result.
    q.SetRotationFromTo(xCVec3::UnitX, -xCVec3::UnitX, xCVec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(q, xCQuaternion(0.0f, 0.0f, 1.0f, 0.0f));

    // The target direction lies 135 degrees from X, which is 0.75 pi, and has length sqrt(2):
    // inputs need not be normalised.
    q.SetRotationFromTo(xCVec3::UnitX, xCVec3(-1.0f, 1.0f, 0.0f), xCVec3::UnitZ);
    EXPECT_TRUE(Near(q, AxisAngle(xCVec3::UnitZ, 0.75f * c_fPi)));

    q.SetRotationFromTo(xCVec3(0.0f, 2.0f, 0.0f), xCVec3(0.0f, 5.0f, 0.0f), xCVec3::UnitZ);
    EXPECT_EQ(q, xCQuaternion::Identity);
    // A null vector has no direction; the answer is the identity instead of NaN components.
    q.SetRotationFromTo(xCVec3::Null, xCVec3::UnitY, xCVec3::UnitZ);
    EXPECT_EQ(q, xCQuaternion::Identity);

    xCVec3 const oFrom(1.0f, 2.0f, -0.5f), oTo(-3.0f, 0.5f, 2.0f);
    q.SetRotationFromTo(oFrom, oTo, xCVec3::UnitZ);
    // A rotation keeps lengths, and these two vectors differ in length, so both are normalised
    // before comparing.
    EXPECT_TRUE(Near(q.TransformVector(oFrom.GetNormalized()), oTo.GetNormalized(), 1e-6f));
}

TEST(xQuaternionTest, TextFormShowsTheEulerAngles)
{
    // The text holds three angles in radians, not the four components, so w does not appear.
    EXPECT_EQ(xMathTest::Text(xCQuaternion::Identity), "[0|0|0]");
    EXPECT_EQ(xMathTest::WideText(xCQuaternion::Identity), L"[0|0|0]");
    EXPECT_EQ(xMathTest::Text(EulerQuaternion(xCVec3(0.5f, 0.0f, 0.0f))), "[0.5|0|0]");
}
