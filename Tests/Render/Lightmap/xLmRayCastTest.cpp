// Light-map ray casting: the segment test of one triangle, the octree's
// build, and the octree caster against the brute-force caster.
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmOctree.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmTriangleObject.h"

#include "Tests/Support/xLmTestScenes.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// The triangle (0, 0, 0), (1, 0, 0), (0, 1, 0), facing +z.
xCLmTriangleObject MakeUnitTriangle()
{
    xCLmTriangleObject oTriangle;
    xCVec3 const v3Normal(0.0f, 0.0f, 1.0f);
    oTriangle.Set(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f), v3Normal, v3Normal,
                  v3Normal);
    return oTriangle;
}

struct xSSegmentCase
{
    char const* m_szWhat;
    xCVec3 m_v3Start;
    xCVec3 m_v3End;
    bool m_bHit;
};
} // namespace

TEST(xLmTriangleObjectTest, OnlyASegmentEnteringTheFrontThroughTheInsideHits)
{
    xSSegmentCase const aoCases[] = {
        {"front to back", xCVec3(0.25f, 0.25f, 1.0f), xCVec3(0.25f, 0.25f, -1.0f), true},
        {"back to front", xCVec3(0.25f, 0.25f, -1.0f), xCVec3(0.25f, 0.25f, 1.0f), false},
        {"ends within 1e-5 of the plane", xCVec3(0.25f, 0.25f, 1.0f), xCVec3(0.25f, 0.25f, -0.5e-5f), false},
        {"starts within 1e-5 of the plane", xCVec3(0.25f, 0.25f, 0.5e-5f), xCVec3(0.25f, 0.25f, -1.0f), false},
        {"stays in front", xCVec3(0.25f, 0.25f, 2.0f), xCVec3(0.25f, 0.25f, 1.0f), false},
        {"outside the triangle", xCVec3(0.8f, 0.8f, 1.0f), xCVec3(0.8f, 0.8f, -1.0f), false},
        // gamma = 0 on the edge p0-p1, beta + gamma = 1 on the edge p1-p2.
        {"on the edge p0-p1", xCVec3(0.5f, 0.0f, 1.0f), xCVec3(0.5f, 0.0f, -1.0f), false},
        {"on the edge p1-p2", xCVec3(0.5f, 0.5f, 1.0f), xCVec3(0.5f, 0.5f, -1.0f), true},
        {"on the edge p2-p0", xCVec3(0.0f, 0.5f, 1.0f), xCVec3(0.0f, 0.5f, -1.0f), false},
    };
    xCLmTriangleObject const oTriangle = MakeUnitTriangle();
    for (xSSegmentCase const& oCase : aoCases)
    {
        xLmIntersectData oData(oCase.m_v3Start, oCase.m_v3End, 0);
        EXPECT_EQ(oTriangle.Intersect(oData), oCase.m_bHit) << oCase.m_szWhat;
        if (oCase.m_bHit)
            EXPECT_EQ(oData.m_pHitTriangle, &oTriangle) << oCase.m_szWhat;
        else
            EXPECT_EQ(oData.m_pHitTriangle, nullptr) << oCase.m_szWhat;
    }
}

TEST(xLmTriangleObjectTest, AHitWritesItsPointWeightsAndInterpolatedNormal)
{
    xCLmTriangleObject oTriangle;
    oTriangle.Set(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(2.0f, 0.0f, 0.0f), xCVec3(0.0f, 2.0f, 0.0f), xCVec3(0, 0, 1),
                  xCVec3(1, 0, 0), xCVec3(0, 1, 0));
    xLmIntersectData oData(xCVec3(0.5f, 1.0f, 3.0f), xCVec3(0.5f, 1.0f, -1.0f), 7);
    ASSERT_TRUE(oTriangle.Intersect(oData));
    EXPECT_FLOAT_EQ(oData.m_v3HitPoint.m_fZ, 0.0f);
    EXPECT_FLOAT_EQ(oData.m_fBeta, 0.25f);
    EXPECT_FLOAT_EQ(oData.m_fGamma, 0.5f);
    xCVec3 v3Normal;
    oData.ComputeNormal(v3Normal);
    EXPECT_NEAR(v3Normal.GetNorm(), 1.0f, 1e-6f);
    EXPECT_NEAR(v3Normal.m_fY / v3Normal.m_fX, 2.0f, 1e-5f);
}

TEST(xLmTriangleObjectTest, ADegenerateTriangleIsNeverHit)
{
    xCLmTriangleObject oTriangle;
    xCVec3 const v3Normal(0.0f, 0.0f, 1.0f);
    oTriangle.Set(xCVec3(0, 0, 0), xCVec3(1, 0, 0), xCVec3(2, 0, 0), v3Normal, v3Normal, v3Normal);
    xLmIntersectData oData(xCVec3(1.0f, 0.0f, 1.0f), xCVec3(1.0f, 0.0f, -1.0f), 0);
    EXPECT_FALSE(oTriangle.Intersect(oData));
}

TEST(xLmOctreeTest, TheRootOverOneFarTriangleReachesTheOrigin)
{
    xCTVector<xCLmTriangleObject> vTriangles;
    xCVec3 const v3Normal(0.0f, 0.0f, 1.0f);
    vTriangles.Add().Set(xCVec3(100, 50, 20), xCVec3(101, 50, 20), xCVec3(100, 51, 20), v3Normal, v3Normal, v3Normal);
    xCLmOctree oRoot;
    oRoot.Create(vTriangles, nullptr);
    EXPECT_EQ(oRoot.GetBox().m_v3Min, xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(oRoot.GetBox().m_v3Max, xCVec3(101.0f, 51.0f, 20.0f));
    EXPECT_EQ(oRoot.GetChildren(), nullptr);
    EXPECT_EQ(oRoot.GetTriangles().GetCount(), 1u);
}

TEST(xLmOctreeTest, ANodeSplitsWhileItHoldsMoreThanEightTrianglesIsUnderTenLevelsAndTheSplitSeparates)
{
    xCTVector<xCLmTriangleObject> vTriangles;
    xLmTestAddIcosphere(3, xCVec3(0.0f, 0.0f, 0.0f), 1.0f, vTriangles);
    xCLmOctree oRoot;
    oRoot.Create(vTriangles, nullptr);
    ASSERT_NE(oRoot.GetChildren(), nullptr);
    EXPECT_TRUE(oRoot.GetTriangles().IsEmpty());
    // Walk: a leaf holds at most eight unless it is ten levels down; an inner node holds none.
    struct xSWalk
    {
        static void Check(xCLmOctree const& node, unsigned depth, unsigned& deepest)
        {
            deepest = depth > deepest ? depth : deepest;
            if (!node.GetChildren())
            {
                unsigned const uCount = node.GetTriangles().GetCount();
                if (depth >= xCLmOctree::c_uMaxDepth || uCount <= xCLmOctree::c_uMaxLeafTriangles)
                    return;
                // A fuller leaf is one whose split would have copied its triangles into most children.
                xCBox3 aoBoxes[8];
                xSubdivise(node.GetBox(), aoBoxes);
                unsigned uCopies = 0;
                for (xCBox3 const& b : aoBoxes)
                    for (xCLmTriangleObject const& t : node.GetTriangles())
                        uCopies += t.m_oBounds.m_v3Min.m_fX <= b.m_v3Max.m_fX && b.m_v3Min.m_fX <= t.m_oBounds.m_v3Max.m_fX &&
                                           t.m_oBounds.m_v3Min.m_fY <= b.m_v3Max.m_fY && b.m_v3Min.m_fY <= t.m_oBounds.m_v3Max.m_fY &&
                                           t.m_oBounds.m_v3Min.m_fZ <= b.m_v3Max.m_fZ && b.m_v3Min.m_fZ <= t.m_oBounds.m_v3Max.m_fZ
                                       ? 1u
                                       : 0u;
                EXPECT_GT(uCopies, xCLmOctree::c_uMaxCopiesPerTriangle * uCount);
                return;
            }
            EXPECT_TRUE(node.GetTriangles().IsEmpty());
            for (unsigned i = 0; i < 8; ++i)
                Check(node.GetChildren()[i], depth + 1, deepest);
        }
    };
    unsigned uDeepest = 0;
    xSWalk::Check(oRoot, 0, uDeepest);
    EXPECT_GT(uDeepest, 1u);
    EXPECT_LE(uDeepest, xCLmOctree::c_uMaxDepth);
}

TEST(xLmOctreeTest, SubdivisionTilesTheBoxInChildOrder)
{
    xCBox3 aoChildren[8];
    xSubdivise(xCBox3(xCVec3(0, 0, 0), xCVec3(2, 4, 6)), aoChildren);
    EXPECT_EQ(aoChildren[0].m_v3Min, xCVec3(0, 0, 0));
    EXPECT_EQ(aoChildren[1].m_v3Min, xCVec3(0, 0, 3));
    EXPECT_EQ(aoChildren[2].m_v3Min, xCVec3(0, 2, 0));
    EXPECT_EQ(aoChildren[4].m_v3Min, xCVec3(1, 0, 0));
    EXPECT_EQ(aoChildren[7].m_v3Max, xCVec3(2, 4, 6));
}

TEST(xLmRayCasterTest, TheOctreeAnswersTheBruteForceNearestHitOverRandomSegments)
{
    xCTVector<xCLmTriangleObject> vTriangles;
    // 1,280 triangles of icosphere keep the brute force quick.
    xLmTestAddClutteredRoom(3, vTriangles);
    xCLmOctreeRayCaster oOctree(vTriangles);
    xCLmBruteForceRayCaster oBrute(vTriangles);
    std::mt19937 oRandom(1234);
    std::uniform_real_distribution<float> oX(-5.0f, 5.0f), oY(-1.0f, 4.0f);
    unsigned uHits = 0;
    for (int i = 0; i < 10000; ++i)
    {
        xCVec3 const v3Start(oX(oRandom), oY(oRandom), oX(oRandom));
        xCVec3 const v3End(oX(oRandom), oY(oRandom), oX(oRandom));
        xLmIntersectData oA(v3Start, v3End, 0);
        xLmIntersectData oB(v3Start, v3End, 0);
        bool const bA = oOctree.RayCast(oA);
        ASSERT_EQ(bA, oBrute.RayCast(oB)) << i;
        if (!bA)
            continue;
        ++uHits;
        ASSERT_EQ(oA.m_v3HitPoint, oB.m_v3HitPoint) << i;
        ASSERT_EQ(oA.m_fBeta, oB.m_fBeta) << i;
        // Copies of one triangle: the same plane and bounds.
        ASSERT_EQ(oA.m_pHitTriangle->m_v3PlaneNormal, oB.m_pHitTriangle->m_v3PlaneNormal) << i;
        ASSERT_EQ(oA.m_pHitTriangle->m_oBounds.m_v3Min, oB.m_pHitTriangle->m_oBounds.m_v3Min) << i;
        ASSERT_EQ(oA.m_pHitTriangle->m_oBounds.m_v3Max, oB.m_pHitTriangle->m_oBounds.m_v3Max) << i;
    }
    // Enough segments hit for the comparison to mean something.
    EXPECT_GT(uHits, 3000u);
}

TEST(xLmRayCasterTest, AxisAlignedSegmentsFindTheFloor)
{
    xCTVector<xCLmTriangleObject> vTriangles;
    xLmTestAddDemoRoom(vTriangles);
    xCLmOctreeRayCaster oOctree(vTriangles);
    // Straight down from the lamp: zero x and z direction components.
    xLmIntersectData oData(c_v3LmDemoLampPosition + xCVec3(0.3f, 0.0f, -1.1f), xCVec3(0.3f, -5.0f, -1.1f), 0);
    ASSERT_TRUE(oOctree.RayCast(oData));
    EXPECT_NEAR(oData.m_v3HitPoint.m_fY, 0.0f, 1e-5f);
    EXPECT_EQ(oData.m_pHitTriangle->m_v3PlaneNormal, xCVec3(0.0f, 1.0f, 0.0f));
}
