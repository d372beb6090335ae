// Plane sets, frustums and pyramids: the planes built from a matrix, a
// camera, a pyramid and an occluding rectangle, and the strict boundaries
// of every culling test.
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xPlaneSet.h"
#include "Common/Math/Volumes/xPyramid.h"
#include "Common/Math/Volumes/xSphere.h"
#include "Common/Math/Values/xVec2.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace xMathTest;

namespace
{
// The frustum of the identity matrix: -1 <= x, y <= 1 and 0 <= z <= 1.
class xFrustumTest : public ::testing::Test
{
protected:
    void SetUp() override { m_oFrustum.ComputePlanesFromMatrix(xCMatrix4::Identity); }
    xCFrustum m_oFrustum;
};

::testing::AssertionResult IsPlane(xCPlane const& p, xCVec3 const& n, xFloat d, xFloat tolerance = 1e-5f)
{
    if (Near(p.m_v3Normal, n, 1e-5f) && std::fabs(p.m_fDistance - d) <= tolerance * (1.0f + std::fabs(d)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(p.m_v3Normal) << " " << p.m_fDistance;
}
} // namespace

TEST_F(xFrustumTest, PlanesOfTheIdentityMatrix)
{
    EXPECT_EQ(m_oFrustum.GetCount(), 6u);
    EXPECT_TRUE(IsPlane(m_oFrustum.GetPlane(xCFrustum::Left), xCVec3(-1, 0, 0), 1.0f));
    EXPECT_TRUE(IsPlane(m_oFrustum.GetPlane(xCFrustum::Right), xCVec3(1, 0, 0), 1.0f));
    EXPECT_TRUE(IsPlane(m_oFrustum.GetPlane(xCFrustum::Top), xCVec3(0, 1, 0), 1.0f));
    EXPECT_TRUE(IsPlane(m_oFrustum.GetPlane(xCFrustum::Bottom), xCVec3(0, -1, 0), 1.0f));
    EXPECT_TRUE(IsPlane(m_oFrustum.GetPlane(xCFrustum::Near), xCVec3(0, 0, -1), 0.0f));
    EXPECT_TRUE(IsPlane(m_oFrustum.GetPlane(xCFrustum::Far), xCVec3(0, 0, 1), 1.0f));
}

TEST_F(xFrustumTest, TouchingFromInsideIsNeitherOutsideNorInside)
{
    xCFrustum const& f = m_oFrustum;
    // A sphere touching the left plane (and nothing else).
    xCSphere const s(xCVec3(-0.5f, 0, 0.5f), 0.5f);
    EXPECT_FALSE(f.IsSphereOutside(s));
    EXPECT_FALSE(f.IsSphereInside(s.m_v3Center, s.m_fRadius));
    EXPECT_TRUE(f.IsSphereInside(s.m_v3Center, 0.49f));
    // A box with a face on the left plane.
    xCBox3 const b(xCVec3(-1, -0.5f, 0.25f), xCVec3(0, 0.5f, 0.75f));
    EXPECT_FALSE(f.IsBoxOutside(b));
    EXPECT_FALSE(f.IsBoxInside(b));
    EXPECT_TRUE(f.IsBoxInside(xCBox3(xCVec3(-0.99f, -0.5f, 0.25f), xCVec3(0, 0.5f, 0.75f))));
    // A cone whose base disc lies on the left plane.
    xCVec3 const vApex(0, 0, 0.5f);
    EXPECT_FALSE(f.IsConeOutside(vApex, -xCVec3::UnitX, 1.0f, 0.1f));
    EXPECT_FALSE(f.IsConeInside(vApex, -xCVec3::UnitX, 1.0f, 0.1f));
    EXPECT_TRUE(f.IsConeInside(vApex, -xCVec3::UnitX, 0.99f, 0.1f));
    // A cone whose apex touches it.
    EXPECT_FALSE(f.IsConeInside(xCVec3(-1, 0, 0.5f), xCVec3::UnitX, 0.5f, 0.1f));
    EXPECT_FALSE(f.IsConeOutside(xCVec3(-1, 0, 0.5f), xCVec3::UnitX, 0.5f, 0.1f));
    // A point on the plane is not outside.
    EXPECT_FALSE(f.IsPointOutside(xCVec3(-1, 0, 0.5f)));
    EXPECT_TRUE(f.IsPointOutside(xCVec3(-1.01f, 0, 0.5f)));
}

TEST_F(xFrustumTest, ShapesOutsideAreCulled)
{
    xCFrustum const& f = m_oFrustum;
    EXPECT_TRUE(f.IsSphereOutside(xCVec3(-1.6f, 0, 0.5f), 0.5f));
    EXPECT_TRUE(f.IsBoxOutside(xCBox3(xCVec3(0, 0, 1.01f), xCVec3(1, 1, 2))));
    EXPECT_FALSE(f.IsBoxOutside(xCBox3(xCVec3(0, 0, 1.0f), xCVec3(1, 1, 2))));
    // Moved out by a transform, directly and as an oriented box.
    xCMatrix4 m;
    m.SetTranslation(xCVec3(5, 0, 0));
    xCBox3 const b(xCVec3(-0.5f, -0.5f, 0.25f), xCVec3(0.5f, 0.5f, 0.75f));
    EXPECT_TRUE(f.IsBoxInside(b));
    EXPECT_TRUE(f.IsBoxOutside(b, m));
    EXPECT_FALSE(f.IsBoxInside(b, m));
    EXPECT_TRUE(f.IsBoxOutside(xCOBox3(m, b)));
    EXPECT_TRUE(f.IsBoxInside(xCOBox3(xCMatrix4::Identity, b)));
    // Pointing away beyond the far plane; lying across it.
    EXPECT_TRUE(f.IsConeOutside(xCVec3(0, 0, 1.5f), xCVec3::UnitZ, 1.0f, 0.5f));
    EXPECT_FALSE(f.IsConeOutside(xCVec3(0, 0, 1.5f), -xCVec3::UnitZ, 1.0f, 0.5f));
    // A segment lying on a plane is not outside; a margin reaches across.
    EXPECT_FALSE(f.IsLineOutside(xCVec3(1, -1, 0.5f), xCVec3(1, 1, 0.5f)));
    EXPECT_TRUE(f.IsLineOutside(xCVec3(1.2f, -1, 0.5f), xCVec3(1.1f, 1, 0.5f)));
    EXPECT_FALSE(f.IsLineOutside(xCVec3(1.2f, -1, 0.5f), xCVec3(1.1f, 1, 0.5f), 0.1f));
    EXPECT_TRUE(f.IsLineOutside(xCVec3(1, -1, 0.5f), xCVec3(1, 1, 0.5f), -0.1f));
}

TEST(xPlaneSet, EmptyContainsEverythingAndCopiesOnlyUsedPlanes)
{
    xCPlaneSet s;
    EXPECT_FALSE(s.IsPointOutside(xCVec3(1e30f, 0, 0)));
    EXPECT_FALSE(s.IsSphereOutside(xCVec3::Null, 1.0f));
    EXPECT_TRUE(s.IsSphereInside(xCVec3::Null, 1e30f));
    EXPECT_FALSE(s.IsBoxOutside(xCBox3::MaxFloat));
    EXPECT_TRUE(s.IsBoxInside(xCBox3::MaxFloat));
    EXPECT_FALSE(s.IsConeOutside(xCVec3::Null, xCVec3::UnitX, 1.0f, 0.3f));
    EXPECT_TRUE(s.IsConeInside(xCVec3::Null, xCVec3::UnitX, 1.0f, 0.3f));

    xCFrustum f;
    f.ComputePlanesFromMatrix(xCMatrix4::Identity);
    f.SetCount(2);
    xCPlaneSet const oCopy(f);
    EXPECT_EQ(oCopy.GetCount(), 2u);
    EXPECT_EQ(oCopy.GetPlane(1).m_v3Normal, xCVec3(1, 0, 0));
    EXPECT_EQ(oCopy.GetPlane(2).m_v3Normal, xCVec3::Null);
    EXPECT_EQ(oCopy.GetPlane(2).m_fDistance, 0.0f);

    xCVec3 aOut[3] = {xCVec3(9, 9, 9), xCVec3(9, 9, 9), xCVec3(9, 9, 9)};
    oCopy.ComputeProjectedPointOnPlanes(xCVec3(0.5f, 2, 3), aOut, 3);
    EXPECT_EQ(aOut[0], xCVec3(-1, 2, 3));
    EXPECT_EQ(aOut[1], xCVec3(1, 2, 3));
    EXPECT_EQ(aOut[2], xCVec3(9, 9, 9));
}

TEST(xFrustum, PerspectiveMatrixAndCameraAgree)
{
    // A camera at (0, 0, 5) looking along -Z.
    xCMatrix4 oView, oProjection, oViewProjection;
    oView.LookAtRH(xCVec3(0, 0, 5), xCVec3::Null, xCVec3::UnitY);
    oProjection.PerspectiveRH(c_fPi / 2.0f, 1.0f, 1.0f, 100.0f, true);
    oViewProjection.Mul(oProjection, oView);
    xCFrustum oFromMatrix, oFromCamera;
    oFromMatrix.ComputePlanesFromMatrix(oViewProjection);
    oFromCamera.ComputePlanesFromCamera(xCVec3::UnitX, xCVec3::UnitY, -xCVec3::UnitZ, xCVec3(0, 0, 5), 1.0f, 1.0f,
                                        1.0f, 100.0f, 0.0f, 0.0f);
    // Slots: left, right, top, bottom from the matrix; +A, -A, +B, -B from the camera.
    xUInt const aCameraSlot[6] = {1, 0, 2, 3, 4, 5};
    for (xUInt i = 0; i < 6; ++i)
    {
        xCPlane const& c = oFromCamera.GetPlane(aCameraSlot[i]);
        EXPECT_TRUE(IsPlane(oFromMatrix.GetPlane(i), c.m_v3Normal, c.m_fDistance)) << i;
    }
    EXPECT_TRUE(IsPlane(oFromCamera.GetPlane(xCFrustum::Near), xCVec3::UnitZ, 4.0f));
    EXPECT_TRUE(IsPlane(oFromCamera.GetPlane(xCFrustum::Far), -xCVec3::UnitZ, 95.0f));
    EXPECT_FALSE(oFromMatrix.IsPointOutside(xCVec3(0, 0, 0)));
    EXPECT_TRUE(oFromMatrix.IsPointOutside(xCVec3(0, 0, 6)));
}

TEST(xPyramid, SideNormalsAndBoxes)
{
    xCPyramid const p(xCVec3(0, 1, 0), xCVec3(-1, 0, -1), xCVec3(1, 0, -1), xCVec3(1, 0, 1), xCVec3(-1, 0, 1));
    // Inward: the base centre is on the positive side of every side.
    for (xCPlane const& s : p.m_aSides)
        EXPECT_GT(s.GetSignedDistance(xCVec3(0, 0.1f, 0)), 0.0f);
    EXPECT_TRUE(p.Intersects(xCBox3(xCVec3(-0.1f, 0, -0.1f), xCVec3(0.1f, 0.1f, 0.1f))));
    // Open: far below the base still hits; beside it does not.
    EXPECT_TRUE(p.Intersects(xCBox3(xCVec3(-0.1f, -10, -0.1f), xCVec3(0.1f, -9, 0.1f))));
    EXPECT_FALSE(p.Intersects(xCBox3(xCVec3(3, 0, 0), xCVec3(4, 1, 1))));
    xCMatrix4 m;
    m.SetTranslation(xCVec3(-3.5f, 0, 0));
    EXPECT_TRUE(p.Intersects(xCOBox3(m, xCBox3(xCVec3(3, 0, 0), xCVec3(4, 0.5f, 1)))));

    // The closed plane set keeps its own normals out of the volume.
    xCPlaneSet s;
    s.ComputeFromPyramid(p);
    s.SetCount(6);
    EXPECT_FALSE(s.IsPointOutside(xCVec3(0, 0.5f, 0)));
    EXPECT_TRUE(s.IsPointOutside(xCVec3(0, -0.1f, 0)));
    EXPECT_TRUE(s.IsPointOutside(xCVec3(0.9f, 0.5f, 0)));
    EXPECT_TRUE(IsPlane(s.GetPlane(5), xCVec3(0, -1, 0), 0.0f));
    EXPECT_TRUE(IsPlane(s.GetPlane(4), xCVec3(0, 1, 0), 1.0f));
}

TEST(xPlaneSet, QuadOccluderVolume)
{
    xCMatrix4 m;
    xCPlaneSet s;
    // Eye in front (+Z) of the unit quad at the origin: five planes, behind it inside.
    ASSERT_TRUE(s.ComputeFromXYQuad(xCVec3(0, 0, 5), m, xCVec2(1, 1)));
    EXPECT_EQ(s.GetCount(), 5u);
    EXPECT_FALSE(s.IsPointOutside(xCVec3(0, 0, -1)));
    EXPECT_FALSE(s.IsPointOutside(xCVec3(1.1f, 0, -1)));
    EXPECT_TRUE(s.IsPointOutside(xCVec3(1.3f, 0, -1)));
    EXPECT_TRUE(s.IsPointOutside(xCVec3(0, 0, 1)));
    EXPECT_TRUE(s.IsSphereInside(xCVec3(0, 0, -2), 0.5f));

    // The eye behind the quad mirrors the volume to the other side.
    ASSERT_TRUE(s.ComputeFromXYQuad(xCVec3(0, 0, -5), m, xCVec2(1, 1)));
    EXPECT_FALSE(s.IsPointOutside(xCVec3(0, 0, 1)));
    EXPECT_TRUE(s.IsPointOutside(xCVec3(0, 0, -1)));
    EXPECT_TRUE(s.IsPointOutside(xCVec3(1.3f, 0, 1)));

    // A negative half size reverses the edges' turn: exactly one flips the
    // sides back, two cancel; the volume stays the same.
    for (xCVec2 const& vHalf : {xCVec2(-1, 1), xCVec2(1, -1), xCVec2(-1, -1)})
    {
        ASSERT_TRUE(s.ComputeFromXYQuad(xCVec3(0, 0, 5), m, vHalf));
        EXPECT_FALSE(s.IsPointOutside(xCVec3(0, 0, -1))) << Text(vHalf);
        EXPECT_FALSE(s.IsPointOutside(xCVec3(1.1f, 0, -1))) << Text(vHalf);
        EXPECT_TRUE(s.IsPointOutside(xCVec3(1.3f, 0, -1))) << Text(vHalf);
        EXPECT_TRUE(s.IsPointOutside(xCVec3(0, -1.3f, -1))) << Text(vHalf);
    }

    // A zero half size: no volume, no planes.
    EXPECT_FALSE(s.ComputeFromXYQuad(xCVec3(0, 0, 5), m, xCVec2(0, 1)));
    EXPECT_EQ(s.GetCount(), 0u);
}

TEST(xPlaneSet, SetPlaneKeepsTheCornerChoiceOfMinusZero)
{
    // x <= 1, with a -0 y component: the lowest corner takes the box's y
    // maximum, which only shows when y is infinite (0 × inf is NaN, and a NaN
    // comparison neither culls nor accepts).
    xCPlaneSet s;
    s.SetCount(1);
    s.SetPlane(0, xCPlane(xCVec3(1, -0.0f, 0), 1.0f));
    xCBox3 const oBelowInf(xCVec3(2, -INFINITY, 0), xCVec3(3, 0, 1));
    xCBox3 const oAboveInf(xCVec3(2, 0, 0), xCVec3(3, INFINITY, 1));
    EXPECT_TRUE(s.IsBoxOutside(oBelowInf));
    EXPECT_FALSE(s.IsBoxOutside(oAboveInf));
    // Replacing the plane replaces its corner choice too.
    s.SetPlane(0, xCPlane(xCVec3(1, 0.0f, 0), 1.0f));
    EXPECT_FALSE(s.IsBoxOutside(oBelowInf));
    EXPECT_TRUE(s.IsBoxOutside(oAboveInf));
    // The highest corner takes the other end: inside x <= 4.
    s.SetPlane(0, xCPlane(xCVec3(1, -0.0f, 0), 4.0f));
    EXPECT_FALSE(s.IsBoxInside(oBelowInf));
    EXPECT_TRUE(s.IsBoxInside(oAboveInf));
    xCPlaneSet const oCopy(s);
    EXPECT_FALSE(oCopy.IsBoxInside(oBelowInf));
    EXPECT_TRUE(oCopy.IsBoxInside(oAboveInf));
    s.SetPlane(0, xCPlane(xCVec3(1, 0.0f, 0), 4.0f));
    EXPECT_TRUE(s.IsBoxInside(oBelowInf));
    EXPECT_FALSE(s.IsBoxInside(oAboveInf));
}

TEST(xPlaneSet, BoxAndSphereTestsMatchThePlaneTestsAfterEveryChange)
{
    // Planes with zero and -0 components and boxes and spheres that touch
    // them, against the single-plane tests, after each way the planes can
    // change.
    xCRandom oRandom(7);
    auto Component = [&oRandom]() {
        int const i = oRandom.GetInt(3);
        return i == 0 ? 0.0f : (i == 1 ? -0.0f : oRandom.GetFloatAroundZero(1.0f));
    };
    auto Check = [&oRandom](xCPlaneSet const& s) {
        for (xUInt k = 0; k < 200; ++k)
        {
            xCVec3 const c(oRandom.GetFloatAroundZero(3.0f), oRandom.GetFloatAroundZero(3.0f),
                           oRandom.GetFloatAroundZero(3.0f));
            xCVec3 const e(oRandom.GetFloat(0.0f, 1.0f));
            xCBox3 const b(c - e, c + e);
            xFloat const r = e.m_fX;
            xBool bOutside = false, bInside = true, bSphereOutside = false, bSphereInside = true;
            for (xUInt i = 0; i < s.GetCount(); ++i)
            {
                xCPlane const& p = s.GetPlane(i);
                bOutside = bOutside || p.IsBoxInsidePositiveHalfSpace(b);
                bInside = bInside && p.IsBoxInsideNegativeHalfSpace(b);
                bSphereOutside = bSphereOutside || p.m_v3Normal.Dot(c) > p.m_fDistance + r;
                bSphereInside = bSphereInside && p.m_v3Normal.Dot(c) < p.m_fDistance - r;
            }
            ASSERT_EQ(s.IsBoxOutside(b), bOutside) << Text(b.m_v3Min) << Text(b.m_v3Max);
            ASSERT_EQ(s.IsBoxInside(b), bInside) << Text(b.m_v3Min) << Text(b.m_v3Max);
            ASSERT_EQ(s.IsSphereOutside(c, r), bSphereOutside) << Text(c) << r;
            ASSERT_EQ(s.IsSphereInside(c, r), bSphereInside) << Text(c) << r;
        }
    };
    xCPlaneSet s;
    for (xUInt uCount = 0; uCount <= xCPlaneSet::c_uMaxPlanes; ++uCount)
    {
        s.SetCount(uCount);
        for (xUInt i = 0; i < xCPlaneSet::c_uMaxPlanes; ++i)
            s.SetPlane(i, xCPlane(xCVec3(Component(), Component(), Component()), oRandom.GetFloatAroundZero(2.0f)));
        Check(s);
        Check(xCPlaneSet(s));
    }
    xCFrustum f;
    f.ComputePlanesFromMatrix(xCMatrix4::Identity);
    Check(f);
    f.ComputePlanesFromCamera(xCVec3::UnitX, xCVec3::UnitY, -xCVec3::UnitZ, xCVec3(0, 0, 5), 1.0f, 1.0f, 1.0f, 100.0f,
                              0.0f, 0.0f);
    Check(f);
    s.ComputeFromPyramid(
        xCPyramid(xCVec3(0, 1, 0), xCVec3(-1, 0, -1), xCVec3(1, 0, -1), xCVec3(1, 0, 1), xCVec3(-1, 0, 1)));
    s.SetCount(6);
    Check(s);
    xCMatrix4 m;
    m.SetTranslation(xCVec3(0.5f, 0, 0));
    ASSERT_TRUE(s.ComputeFromXYQuad(xCVec3(0, 0, 5), m, xCVec2(1, 1)));
    Check(s);
}

TEST(xPlaneSet, BoxAndSphereTestsMatchThePlaneTestsWithInfinities)
{
    // Infinite box sides, radii and distances give infinities and NaNs
    // (0 x inf) inside the sums: every lane must decide as its plane does.
    xFloat const c_fInf = INFINITY;
    xFloat const aValues[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, c_fInf, -c_fInf};
    xUInt const uValues = sizeof(aValues) / sizeof(aValues[0]);
    xCRandom oRandom(11);
    auto Pick = [&]() { return aValues[oRandom.GetInt(int(uValues) - 1)]; };
    for (xUInt uRound = 0; uRound < 200; ++uRound)
    {
        xCPlaneSet s;
        xUInt const uCount = xUInt(oRandom.GetInt(int(xCPlaneSet::c_uMaxPlanes)));
        s.SetCount(uCount);
        for (xUInt i = 0; i < xCPlaneSet::c_uMaxPlanes; ++i)
        {
            xFloat const fDistance = oRandom.GetInt(8) == 0 ? Pick() : oRandom.GetFloatAroundZero(2.0f);
            s.SetPlane(i, xCPlane(xCVec3(Pick(), Pick(), Pick()), fDistance));
        }
        xCPlaneSet const oCopy(s);
        xCPlaneSet oAssigned;
        oAssigned = s;
        for (xUInt k = 0; k < 50; ++k)
        {
            xCVec3 const vA(Pick(), Pick(), Pick()), vB(Pick(), Pick(), Pick());
            xCBox3 b;
            for (xUInt i = 0; i < 3; ++i)
            {
                b.m_v3Min[i] = std::fmin(vA[i], vB[i]);
                b.m_v3Max[i] = std::fmax(vA[i], vB[i]);
            }
            xFloat const r = std::fabs(Pick());
            xBool bOutside = false, bInside = true, bSphereOutside = false, bSphereInside = true;
            for (xUInt i = 0; i < uCount; ++i)
            {
                xCPlane const& p = s.GetPlane(i);
                bOutside = bOutside || p.IsBoxInsidePositiveHalfSpace(b);
                bInside = bInside && p.IsBoxInsideNegativeHalfSpace(b);
                bSphereOutside = bSphereOutside || p.m_v3Normal.Dot(vA) > p.m_fDistance + r;
                bSphereInside = bSphereInside && p.m_v3Normal.Dot(vA) < p.m_fDistance - r;
            }
            xCPlaneSet const* const apSets[] = {&s, &oCopy, &oAssigned};
            for (xCPlaneSet const* pSet : apSets)
            {
                ASSERT_EQ(pSet->IsBoxOutside(b), bOutside) << Text(b.m_v3Min) << Text(b.m_v3Max) << uCount;
                ASSERT_EQ(pSet->IsBoxInside(b), bInside) << Text(b.m_v3Min) << Text(b.m_v3Max) << uCount;
                ASSERT_EQ(pSet->IsSphereOutside(vA, r), bSphereOutside) << Text(vA) << r << uCount;
                ASSERT_EQ(pSet->IsSphereInside(vA, r), bSphereInside) << Text(vA) << r << uCount;
            }
        }
    }
}
