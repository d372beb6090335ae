// Spherical and cylindrical coordinates and random vectors.
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xCylindrical.h"
#include "Common/Math/Values/xRandVec.h"
#include "Common/Math/Values/xSpherical.h"
#include "Common/Math/Values/xVec3.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using xMathTest::c_fPi;
using xMathTest::Near;

namespace
{
xCSpherical SphericalOf(xCVec3 const& v)
{
    // Starts from ones, so that a component that Set failed to write would show up where zeros are
    // expected.
    xCSpherical s(1.0f, 1.0f, 1.0f);
    s.Set(v);
    return s;
}

// Set converts in place; together with SphericalOf this makes the round trip a single expression.
xCVec3 VecOf(xCSpherical const& s)
{
    xCVec3 v;
    v.Set(s);
    return v;
}
} // namespace

TEST(xSpherical, ConstructorReducesLongitudeKeepingItsSignAndClampsLatitude)
{
    // 7 is more than a full turn and becomes 7 - 2 pi = 0.7168; the latitude 2 exceeds pi/2 and is
    // held there.
    xCSpherical const s(7.0f, 2.0f, 1.0f);
    EXPECT_NEAR(s.m_fLongitude, 0.7168147f, 1e-6f);
    EXPECT_EQ(s.m_fLatitude, 1.5707964f);
    xCSpherical const t(-7.0f, -2.0f, -3.0f);
    // The remainder keeps its sign: -7 becomes -0.7168, not 5.5664.
    EXPECT_NEAR(t.m_fLongitude, -0.7168147f, 1e-6f);
    EXPECT_EQ(t.m_fLatitude, -1.5707964f);
    // A negative radius is stored as given.
    EXPECT_EQ(t.m_fRadius, -3.0f);
    EXPECT_EQ(xCSpherical(0.5f, 0.25f, 2.0f).m_fLatitude, 0.25f);
}

TEST(xSpherical, FromCartesianCoversEveryQuadrantAndAxis)
{
    // Longitude is measured from +Z towards +X, and the +Z direction itself is reported as 2 pi,
    // not 0. Straight up has no horizontal part and gets longitude 0. Latitude is the angle above
    // the XZ plane: (0, -2, 2) gives -pi/4.
    struct
    {
        xCVec3 v;
        xFloat fLongitude, fLatitude, fRadius;
    } const aCases[] = {
        {xCVec3(0.0f, 0.0f, 1.0f), 2.0f * c_fPi, 0.0f, 1.0f},
        {xCVec3(1.0f, 0.0f, 0.0f), c_fPi / 2.0f, 0.0f, 1.0f},
        {xCVec3(0.0f, 0.0f, -1.0f), c_fPi, 0.0f, 1.0f},
        {xCVec3(-1.0f, 0.0f, 0.0f), 4.712389f, 0.0f, 1.0f},
        {xCVec3(0.0f, 5.0f, 0.0f), 0.0f, c_fPi / 2.0f, 5.0f},
        {xCVec3(1.0f, 0.0f, 1.0f), c_fPi / 4.0f, 0.0f, 1.4142135f},
        {xCVec3(-1.0f, 0.0f, 1.0f), 7.0f * c_fPi / 4.0f, 0.0f, 1.4142135f},
        {xCVec3(1.0f, 0.0f, -1.0f), 3.0f * c_fPi / 4.0f, 0.0f, 1.4142135f},
        {xCVec3(-1.0f, 0.0f, -1.0f), 5.0f * c_fPi / 4.0f, 0.0f, 1.4142135f},
        {xCVec3(0.0f, -2.0f, 2.0f), 2.0f * c_fPi, -c_fPi / 4.0f, 2.8284271f},
    };
    for (auto const& c : aCases)
    {
        xCSpherical const s = SphericalOf(c.v);
        EXPECT_NEAR(s.m_fLongitude, c.fLongitude, 1e-6f) << xMathTest::Text(c.v);
        EXPECT_NEAR(s.m_fLatitude, c.fLatitude, 1e-6f) << xMathTest::Text(c.v);
        EXPECT_NEAR(s.m_fRadius, c.fRadius, 1e-6f) << xMathTest::Text(c.v);
        // Converting back must restore the vector, also where the longitude is 2 pi.
        EXPECT_TRUE(Near(VecOf(s), c.v, 1e-5f)) << xMathTest::Text(c.v);
    }
    // Shorter than 1e-6: all zeros.
    xCSpherical const s = SphericalOf(xCVec3(1e-7f, 0.0f, 0.0f));
    EXPECT_EQ(s.m_fLongitude, 0.0f);
    EXPECT_EQ(s.m_fLatitude, 0.0f);
    EXPECT_EQ(s.m_fRadius, 0.0f);
}

TEST(xSpherical, ToCartesian)
{
    EXPECT_TRUE(Near(VecOf(xCSpherical(c_fPi / 2.0f, 0.0f, 2.0f)), xCVec3(2.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(VecOf(xCSpherical(0.0f, c_fPi / 2.0f, 3.0f)), xCVec3(0.0f, 3.0f, 0.0f)));
    EXPECT_EQ(VecOf(xCSpherical::Null), xCVec3::Null);
    xCVec3 v;
    // The arguments are longitude, height and radius: the height goes to y unchanged and longitude
    // 0 puts the radius on z.
    v.Set(xCCylindrical(0.0f, 3.0f, 2.0f));
    EXPECT_EQ(v, xCVec3(0.0f, 3.0f, 2.0f));
    v.Set(xCCylindrical(c_fPi / 2.0f, -1.0f, 2.0f));
    EXPECT_TRUE(Near(v, xCVec3(2.0f, -1.0f, 0.0f)));
}

TEST(xSpherical, RandomizeOnSphereDrawsFromTheGivenGenerator)
{
    xCRandom oRandom(77);
    for (int i = 0; i < 200; ++i)
    {
        // The copy is taken before the draw and replays the same sequence, so both the values and
        // the number of draws can be checked.
        xCRandom oCopy = oRandom;
        xCSpherical s;
        s.RandomizeOnSphere(oRandom);
        // The first draw gives the longitude and the second the latitude. Separate statements keep
        // that order fixed.
        xFloat const u1 = oCopy.GetUnit();
        xFloat const t = 2.0f * oCopy.GetUnit() - 1.0f;
        EXPECT_EQ(oRandom.GetSeed(), oCopy.GetSeed());
        EXPECT_EQ(s.m_fRadius, 1.0f);
        EXPECT_FLOAT_EQ(s.m_fLongitude, 2.0f * c_fPi * u1);
        // The square keeps the sign of t: a unit draw of 0.75 gives t = 0.5 and a latitude of 0.25
        // pi.
        EXPECT_FLOAT_EQ(s.m_fLatitude, (t >= 0.0f ? t * t : -t * t) * c_fPi);
        EXPECT_LE(std::fabs(s.m_fLatitude), c_fPi * 1.0000001f);

        // With a radius limit a third draw follows the two angles, so the copy skips two values
        // before the radius is compared.
        s.RandomizeOnSphere(oRandom, 4.0f);
        oCopy.GetUnit();
        oCopy.GetUnit();
        EXPECT_EQ(s.m_fRadius, oCopy.GetUnit() * 4.0f);
        EXPECT_EQ(oRandom.GetSeed(), oCopy.GetSeed());
        EXPECT_GE(s.m_fRadius, 0.0f);
        EXPECT_LE(s.m_fRadius, 4.0f);
    }
}

TEST(xRandVec, DrawsComponentsInOrderWithinTheRange)
{
    // Equal seeds let Get and Set be compared draw by draw.
    xCRandVec3 a(-2.0f, 3.0f, 99), b(-2.0f, 3.0f, 99);
    xCRandom oCheck(99);
    for (int i = 0; i < 100; ++i)
    {
        xCVec3 const v = a.Get();
        xCVec3 w;
        b.Set(w);
        EXPECT_EQ(v, w);
        // The components have to be drawn in the order x, y, z; any other order would give
        // different vectors for the same seed.
        EXPECT_EQ(v.m_fX, oCheck.GetFloat(-2.0f, 3.0f));
        EXPECT_EQ(v.m_fY, oCheck.GetFloat(-2.0f, 3.0f));
        EXPECT_EQ(v.m_fZ, oCheck.GetFloat(-2.0f, 3.0f));
    }
    // Without a range the components lie in [0, 1].
    xCRandVec3 oUnit(5);
    xCRandVec2 oUnit2(5);
    for (int i = 0; i < 100; ++i)
    {
        xCVec3 const v = oUnit.Get();
        xCVec2 const w = oUnit2.Get();
        for (xUInt k = 0; k < 3; ++k)
        {
            EXPECT_GE(v[k], 0.0f);
            EXPECT_LE(v[k], 1.0f);
        }
        EXPECT_EQ(w.m_fX, v.m_fX);
        EXPECT_EQ(w.m_fY, v.m_fY);
        // A two-component vector uses one draw less, so one is discarded here to keep both
        // generators in step.
        oUnit2.m_oRandom.GetUnit();
    }
}

TEST(xRandVec, BetweenAndAround)
{
    xCRandom oRandom(3), oCheck(3);
    xCVec3 const a(0.0f, 10.0f, -1.0f), b(1.0f, 20.0f, -2.0f);
    xCVec3 const v = xCRandVec3::GetBetween(oRandom, a, b);
    EXPECT_EQ(v.m_fX, oCheck.GetFloat(0.0f, 1.0f));
    EXPECT_EQ(v.m_fY, oCheck.GetFloat(10.0f, 20.0f));
    // The bounds are passed on as they are: z runs from -1 down to -2 without being sorted first.
    EXPECT_EQ(v.m_fZ, oCheck.GetFloat(-1.0f, -2.0f));
    for (int i = 0; i < 100; ++i)
    {
        // The second vector gives the reach to either side of the centre, so x lies in 5 ± 1 and z
        // in -5 ± 2, while a reach of 0 returns the centre exactly.
        xCVec3 const w = xCRandVec3::GetAround(oRandom, xCVec3(5.0f, 0.0f, -5.0f), xCVec3(1.0f, 0.0f, 2.0f));
        EXPECT_GE(w.m_fX, 4.0f);
        EXPECT_LE(w.m_fX, 6.0f);
        EXPECT_EQ(w.m_fY, 0.0f);
        EXPECT_GE(w.m_fZ, -7.0f);
        EXPECT_LE(w.m_fZ, -3.0f);
    }
}
