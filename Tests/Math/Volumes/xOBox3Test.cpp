// The oriented box: world results under a rotation and scale, the face and
// margin boundaries of its point and sphere tests, and its changes.
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

using namespace xMathTest;

namespace
{
// The box (-1,-1,-1)-(1,2,3), turned a quarter about Y, scaled by 2, moved to (10, 0, 0).
class xOBox3Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xCMatrix4& m = m_oBox.m_m4Transform;
        m.SetOrientation(EulerQuaternion(xCVec3(0, c_fPi / 2.0f, 0)), xCVec3(2, 2, 2));
        m.SetTranslation(xCVec3(10, 0, 0));
        m_oBox.m_b3Box = xCBox3(xCVec3(-1, -1, -1), xCVec3(1, 2, 3));
    }
    xCOBox3 m_oBox;
};
} // namespace

TEST_F(xOBox3Test, WorldResults)
{
    xCBox3 w;
    m_oBox.ComputeWorldBox(w);
    EXPECT_TRUE(Near(w.m_v3Min, xCVec3(8, -2, -2), 1e-5f));
    EXPECT_TRUE(Near(w.m_v3Max, xCVec3(16, 4, 2), 1e-5f));
    EXPECT_TRUE(Near(m_oBox.ComputeWorldCenter(), xCVec3(12, 1, 0), 1e-5f));
    // A quarter turn about Y swaps the x and z sizes.
    EXPECT_TRUE(Near(m_oBox.GetWorldExtent(), xCVec3(8, 6, 4), 1e-5f));
    xCVec3 aCorners[8];
    m_oBox.GetWorldCorners(aCorners);
    EXPECT_TRUE(Near(aCorners[1], m_oBox.m_m4Transform.TransformPoint(xCVec3(-1, -1, 3))));
    xCVec3 aFaces[6];
    m_oBox.GetWorldFaceCenters(aFaces);
    EXPECT_TRUE(Near(aFaces[5], m_oBox.m_m4Transform.TransformPoint(xCVec3(0, 0.5f, 3)), 1e-5f));
    xCBox2 oXZ;
    m_oBox.GetWorldXZ(oXZ);
    EXPECT_NEAR(oXZ.m_v2Max.m_fX, 16.0f, 1e-5f);
    EXPECT_NEAR(oXZ.m_v2Min.m_fY, -2.0f, 1e-5f);
}

TEST_F(xOBox3Test, PointSphereAndProximityBoundaries)
{
    xCMatrix4 const& m = m_oBox.m_m4Transform;
    // Faces count as inside; scale 2 makes a world radius 2 a local radius 1.
    EXPECT_TRUE(m_oBox.ContainsPoint(m.TransformPoint(xCVec3(1, 0, 0))));
    EXPECT_FALSE(m_oBox.ContainsPoint(m.TransformPoint(xCVec3(1.01f, 0, 0))));
    EXPECT_TRUE(m_oBox.ContainsSphere(m.TransformPoint(xCVec3(0, 1, 2)), 2.0f));
    EXPECT_FALSE(m_oBox.ContainsSphere(m.TransformPoint(xCVec3(0, 1, 2.1f)), 2.0f));

    // Margin 0 accepts exactly the box; beyond a corner the round distance counts.
    EXPECT_TRUE(m_oBox.GetProximity(m.TransformPoint(xCVec3(1, 2, 3)), 0.0f));
    EXPECT_FALSE(m_oBox.GetProximity(m.TransformPoint(xCVec3(1.01f, 2, 3)), 0.0f));
    // Local (1.5, 2.5, 3.5) is 0.866 local, 1.732 world, from the corner.
    xCVec3 const vBeyond = m.TransformPoint(xCVec3(1.5f, 2.5f, 3.5f));
    EXPECT_TRUE(m_oBox.GetProximity(vBeyond, 1.75f));
    EXPECT_FALSE(m_oBox.GetProximity(vBeyond, 1.7f));

    xCVec3 vNearest;
    m_oBox.ComputeNearestPoint(m.TransformPoint(xCVec3(5, 0, 0)), vNearest);
    EXPECT_TRUE(Near(vNearest, m.TransformPoint(xCVec3(1, 0, 0)), 1e-5f));
}

TEST_F(xOBox3Test, SegmentAndOverlaps)
{
    xCMatrix4 const& m = m_oBox.m_m4Transform;
    xFloat t = -1.0f;
    EXPECT_TRUE(m_oBox.IntersectsSegment(m.TransformPoint(xCVec3(-3, 0, 0)), m.TransformPoint(xCVec3(3, 0, 0)), &t));
    EXPECT_NEAR(t, 1.0f / 3.0f, 1e-6f);
    EXPECT_FALSE(m_oBox.IntersectsSegment(m.TransformPoint(xCVec3(-3, 5, 0)), m.TransformPoint(xCVec3(3, 5, 0)), &t));

    // Sharing a face is overlapping.
    EXPECT_TRUE(m_oBox.Intersects(xCBox3(xCVec3(16, 0, 0), xCVec3(17, 1, 1))));
    EXPECT_FALSE(m_oBox.Intersects(xCBox3(xCVec3(16.01f, 0, 0), xCVec3(17, 1, 1))));
    xCOBox3 const oOther(xCMatrix4::Identity, xCBox3(xCVec3(0, 4, 0), xCVec3(1, 5, 1)));
    EXPECT_FALSE(m_oBox.Intersects(oOther));
    xCOBox3 oTouching = oOther;
    oTouching.Offset(xCVec3(10, 0, 0));
    EXPECT_TRUE(m_oBox.Intersects(oTouching));
}

TEST(xOBox3, FixInvertedAndInflate)
{
    xCOBox3 o(xCMatrix4::Identity, xCBox3(xCVec3(0, 5, 0), xCVec3(1, 2, 1)));
    o.FixInverted();
    EXPECT_EQ(o.m_b3Box, xCBox3(xCVec3(0, 2, 0), xCVec3(1, 5, 1)));
    EXPECT_EQ(xCOBox3::Null, xCOBox3());

    // Scale 2: one world unit is half a local unit.
    o.m_m4Transform.SetOrientation(xCQuaternion(), xCVec3(2, 2, 2));
    o.InflateWorld(1.0f);
    EXPECT_TRUE(Near(o.m_b3Box.m_v3Min, xCVec3(-0.5f, 1.5f, -0.5f)));
    EXPECT_TRUE(Near(o.m_b3Box.m_v3Max, xCVec3(1.5f, 5.5f, 1.5f)));
}
