// The axis-aligned boxes: editing, growing, transform, corner orders, text,
// the 2-D segment and triangle tests and the conservative cone test.
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xPlane.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace xMathTest;

namespace
{
xCBox3 Box(xFloat x0, xFloat y0, xFloat z0, xFloat x1, xFloat y1, xFloat z1)
{
    return xCBox3(xCVec3(x0, y0, z0), xCVec3(x1, y1, z1));
}
} // namespace

TEST(xBox3, EmptySetIsInvertedAndExtendsToTheOtherBox)
{
    xCBox3 b = Box(1, 2, 3, 4, 5, 6);
    b.Set(nullptr, 0);
    EXPECT_EQ(b, xCBox3::Inverted);
    b.Extend(Box(-1, 0, 2, 3, 4, 5));
    EXPECT_EQ(b, Box(-1, 0, 2, 3, 4, 5));

    xCVec3 const aPoints[3] = {xCVec3(1, -2, 3), xCVec3(-1, 5, 0), xCVec3(0, 0, 7)};
    b.Set(aPoints, 3);
    EXPECT_EQ(b, Box(-1, -2, 0, 1, 5, 7));
}

// Growing keeps std::fmin's and std::fmax's rule: a NaN on one side gives the
// other side, so a NaN point leaves a box as it was and a NaN box takes the point.
TEST(xBox3, ExtendFollowsTheLibraryMinAndMaxWithNaNs)
{
    xFloat const fNaN = std::numeric_limits<xFloat>::quiet_NaN();
    xFloat const aValues[] = {-2.0f, 0.0f, 3.5f, fNaN, xCVec3::MaxFloat.m_fX, xCVec3::MinFloat.m_fX};
    for (xFloat const fBox : aValues)
        for (xFloat const fPoint : aValues)
        {
            xCBox3 b = Box(fBox, fBox, fBox, fBox, fBox, fBox);
            b.Extend(xCVec3(fPoint, 1.0f, fPoint));
            xFloat const fMin = std::fmin(fBox, fPoint), fMax = std::fmax(fBox, fPoint);
            SCOPED_TRACE(testing::Message() << "box " << fBox << ", point " << fPoint);
            EXPECT_TRUE(b.m_v3Min.m_fX == fMin || (fMin != fMin && b.m_v3Min.m_fX != b.m_v3Min.m_fX));
            EXPECT_TRUE(b.m_v3Max.m_fZ == fMax || (fMax != fMax && b.m_v3Max.m_fZ != b.m_v3Max.m_fZ));
        }
}

TEST(xBox3, CentreExtentAndScale)
{
    xCBox3 b = Box(0, 0, 0, 2, 2, 2);
    b.SetExtent(xCVec3(4, 4, 4));
    EXPECT_EQ(b, Box(-1, -1, -1, 3, 3, 3));

    b = Box(0, 0, 0, 2, 2, 2);
    b.ScaleFromCenter(2.0f);
    EXPECT_EQ(b, Box(-1, -1, -1, 3, 3, 3));
    b.ScaleFromCenter(1.0f);
    EXPECT_EQ(b, Box(-1, -1, -1, 3, 3, 3));

    b.SetCenter(xCVec3(10, 0, 0));
    EXPECT_EQ(b, Box(8, -2, -2, 12, 2, 2));
    b.SetExtentY(2.0f);
    b.SetCenterZ(1.0f);
    EXPECT_EQ(b, Box(8, -1, -1, 12, 1, 3));
    EXPECT_FLOAT_EQ(b.GetRadius(), xCVec3(4, 2, 4).GetNorm() / 2.0f);
}

TEST(xBox3, TransformByQuarterTurnAboutY)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.0f, c_fPi / 2.0f, 0.0f));
    xCBox3 b;
    b.Transform(m, xCVec3(0, 0, 0), xCVec3(1, 2, 3));
    EXPECT_TRUE(Near(b.m_v3Min, xCVec3(0, 0, -1)));
    EXPECT_TRUE(Near(b.m_v3Max, xCVec3(3, 2, 0)));

    // With a translation, and onto its own corners.
    m.SetTranslation(xCVec3(10, 20, 30));
    b = Box(0, 0, 0, 1, 2, 3);
    b.Transform(m, b.m_v3Min, b.m_v3Max);
    EXPECT_TRUE(Near(b.m_v3Min, xCVec3(10, 20, 29)));
    EXPECT_TRUE(Near(b.m_v3Max, xCVec3(13, 22, 30)));

    xCBox3 oGrown = Box(0, 0, 0, 1, 1, 1);
    oGrown.Extend(m, Box(0, 0, 0, 1, 2, 3));
    EXPECT_TRUE(Near(oGrown.m_v3Min, xCVec3(0, 0, 0)));
    EXPECT_TRUE(Near(oGrown.m_v3Max, xCVec3(13, 22, 30)));
}

TEST(xBox3, CornerVertexAndFaceOrders)
{
    xCBox3 const b = Box(0, 0, 0, 1, 2, 3);
    xCVec3 aCorners[8], aVertices[8], aFaces[6];
    b.GetCorners(aCorners);
    b.GetVertices(aVertices);
    b.GetFaceCenters(aFaces);
    EXPECT_EQ(aCorners[0], b.m_v3Min);
    EXPECT_EQ(aCorners[1], xCVec3(0, 0, 3));
    EXPECT_EQ(aCorners[4], xCVec3(1, 0, 0));
    EXPECT_EQ(aCorners[7], b.m_v3Max);
    EXPECT_EQ(aVertices[1], xCVec3(0, 2, 0));
    EXPECT_EQ(aVertices[2], xCVec3(0, 0, 3));
    EXPECT_EQ(aVertices[7], b.m_v3Max);
    xCVec3 const aExpected[6] = {xCVec3(0, 1, 1.5f), xCVec3(1, 1, 1.5f), xCVec3(0.5f, 0, 1.5f),
                                 xCVec3(0.5f, 2, 1.5f), xCVec3(0.5f, 1, 0), xCVec3(0.5f, 1, 3)};
    for (xUInt i = 0; i < 6; ++i)
        EXPECT_EQ(aFaces[i], aExpected[i]) << i;
    xCBox2 oXZ;
    b.GetXZ(oXZ);
    EXPECT_EQ(oXZ, xCBox2(0, 0, 1, 3));
}

TEST(xBox3, TextForm)
{
    EXPECT_EQ(Text(Box(0, 0, 0, 1, 1, 1)), "Min[0|0|0]  Max[1|1|1]");
    EXPECT_EQ(WideText(Box(0, 0, 0, 1, 2.5f, 3)), L"Min[0|0|0]  Max[1|2.5|3]");
    xCTString<char> s;
    xStringBlindFormat(s, "b=");
    Box(-1, 0, 0, 1, 1, 1).Format(s);
    EXPECT_STREQ(s.Sz(), "b=Min[-1|0|0]  Max[1|1|1]");
}

TEST(xBox3, SegmentAndHalfSpace)
{
    xCBox3 const b = Box(0, 0, 0, 1, 1, 1);
    xFloat t = -1.0f;
    EXPECT_TRUE(b.IntersectsSegment(xCVec3(-1, 0.5f, 0.5f), xCVec3(3, 0.5f, 0.5f), &t));
    EXPECT_FLOAT_EQ(t, 0.25f);
    // Starting on a face gives 0; ending on one gives its parameter 1.
    EXPECT_TRUE(b.IntersectsSegment(xCVec3(1, 0.5f, 0.5f), xCVec3(2, 0.5f, 0.5f), &t));
    EXPECT_EQ(t, 0.0f);
    EXPECT_TRUE(b.IntersectsSegment(xCVec3(2, 0.5f, 0.5f), xCVec3(1, 0.5f, 0.5f), &t));
    EXPECT_EQ(t, 1.0f);
    // Along an edge; and just past a corner.
    EXPECT_TRUE(b.IntersectsSegment(xCVec3(0, 0, -1), xCVec3(0, 0, 2), nullptr));
    EXPECT_FALSE(b.IntersectsSegment(xCVec3(1.001f, -1, 0.5f), xCVec3(2, 0, 0.5f), nullptr));

    EXPECT_TRUE(b.IntersectsHalfSpace(xCPlane(xCVec3(1, 0, 0), 0.5f)));
    EXPECT_FALSE(b.IntersectsHalfSpace(xCPlane(xCVec3(1, 0, 0), 0.0f)));
    EXPECT_TRUE(b.IntersectsHalfSpace(xCPlane(xCVec3(-1, 0, 0), 0.0f)));
    // Points (a - b) × (a - c) = +Y here; a degenerate triangle never hits.
    EXPECT_TRUE(b.IntersectsHalfSpace(xCVec3(0, 0.5f, 0), xCVec3(0, 0.5f, 1), xCVec3(1, 0.5f, 0)));
    EXPECT_FALSE(b.IntersectsHalfSpace(xCVec3(0, 0.5f, 0), xCVec3(0, 0.5f, 0), xCVec3(1, 0.5f, 0)));
}

TEST(xBox3, ConeTestUsesTheCircumscribedSphere)
{
    // Half angle π/4: the sphere of radius length centred at length along the axis.
    xCBox3 const aBoxes[2] = {Box(-0.1f, -0.1f, 1.9f, 0.1f, 0.1f, 2.0f), Box(-0.1f, -0.1f, 2.5f, 0.1f, 0.1f, 2.6f)};
    EXPECT_TRUE(aBoxes[0].IntersectsCone(xCVec3::Null, xCVec3::UnitZ, 1.0f, c_fPi / 4.0f));
    EXPECT_FALSE(aBoxes[1].IntersectsCone(xCVec3::Null, xCVec3::UnitZ, 1.0f, c_fPi / 4.0f));
}

TEST(xBox2, SetOrExtendStartsFromTheZeroBox)
{
    xCBox2 b;
    b.SetOrExtend(xCVec3(5, 9, 7), 1.0f);
    EXPECT_EQ(b, xCBox2(4, 6, 6, 8));
    b.SetOrExtend(xCVec3(5, 0, 7), 0.5f);
    EXPECT_EQ(b, xCBox2(4, 6, 6, 8));
    b.SetOrExtend(xCVec3(10, 0, 0), 1.0f);
    EXPECT_EQ(b, xCBox2(4, -1, 11, 8));

    xCBox3 const b3(xCVec3(1, 2, 3), xCVec3(4, 5, 6));
    b.SetFromXZ(b3);
    EXPECT_EQ(b, xCBox2(1, 3, 4, 6));
    EXPECT_TRUE(b.EqualsXZ(b3));
}

TEST(xBox2, LineIntersects)
{
    xCBox2 const b = xCBox2::UnitAll;
    struct
    {
        xCVec2 a, b;
        xBool bHit;
    } const aCases[] = {
        {{0.2f, 0.2f}, {0.8f, 0.8f}, true},    // inside
        {{-1, 0.5f}, {2, 0.5f}, true},         // through
        {{0, -1}, {0, 2}, true},               // along the border
        {{0, 1}, {1, 1}, true},                // the top border itself
        {{-1, 0}, {1, 2}, true},               // touching the (0, 1) corner
        {{-1, 0.01f}, {1, 2.01f}, false},      // just outside that corner
        {{2, 0.5f}, {0.5f, 2}, false},         // past the (1, 1) corner
        {{-2, -1}, {-1, 3}, false},            // left of the box
        {{1.5f, 0.5f}, {0.5f, -0.5f}, true},   // touching the (1, 0) corner
    };
    for (auto const& c : aCases)
        EXPECT_EQ(b.LineIntersects(c.a, c.b), c.bHit) << Text(c.a) << " " << Text(c.b);
}

TEST(xBox2, TriangleIntersects)
{
    xCBox2 const b = xCBox2::UnitAll;
    // Containing the whole box, inside it, crossing an edge, apart, degenerate.
    EXPECT_TRUE(b.TriangleIntersects({-5, -5}, {10, -5}, {-5, 10}));
    EXPECT_TRUE(b.TriangleIntersects({0.2f, 0.2f}, {0.8f, 0.2f}, {0.5f, 0.8f}));
    EXPECT_TRUE(b.TriangleIntersects({-1, 0.5f}, {0.5f, 0.5f}, {-1, 2}));
    EXPECT_FALSE(b.TriangleIntersects({2, 2}, {3, 2}, {2, 3}));
    EXPECT_FALSE(b.TriangleIntersects({2, 0}, {3, 0}, {4, 0}));
}
