// Light-map ray casting: the segment test of one triangle, the octree's
// build, and the octree caster against the brute-force caster.
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmOctree.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmTriangleObject.h"

#include "Tests/Support/xLmTestScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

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

namespace
{
struct xSSoupCase
{
    char const* m_szWhat;
    unsigned m_uTriangles;
    // The size of the triangles against the unit cube they lie in.
    xFloat m_fSize;
    // Triangles in the three axis planes through a grid's nodes, where the
    // octree's boxes meet, instead of any orientation.
    bool m_bAxisAligned;
};

// A random triangle, inside [-1, 1]^3 but for its size.
void AddRandomTriangle(std::mt19937& random, xSSoupCase const& soup, xCTVector<xCLmTriangleObject>& out)
{
    std::uniform_real_distribution<float> oUnit(-1.0f, 1.0f);
    xCVec3 const v3Centre(oUnit(random), oUnit(random), oUnit(random));
    xCVec3 av3P[3];
    if (soup.m_bAxisAligned)
    {
        // On a grid of eighths, a plane of constant x, y or z, corners on the grid too.
        int const iAxis = int(random() % 3u);
        auto const Snap = [](xFloat f) { return std::floor(f * 8.0f) / 8.0f; };
        xCVec3 const v3Base(Snap(v3Centre.m_fX), Snap(v3Centre.m_fY), Snap(v3Centre.m_fZ));
        xFloat const fStep = Snap(soup.m_fSize) > 0.0f ? Snap(soup.m_fSize) : 0.125f;
        for (xCVec3& v3 : av3P)
            v3 = v3Base;
        av3P[1][(iAxis + 1) % 3] += fStep;
        av3P[2][(iAxis + 2) % 3] += fStep;
        if (random() & 1u)
            std::swap(av3P[1], av3P[2]);
    }
    else
        for (xCVec3& v3 : av3P)
            v3 = v3Centre + xCVec3(oUnit(random), oUnit(random), oUnit(random)) * soup.m_fSize;
    xCVec3 const v3N = (av3P[1] - av3P[0]).Cross(av3P[2] - av3P[0]).GetNormalizedOr(1e-12f, xCVec3(0, 1, 0));
    out.Add().Set(av3P[0], av3P[1], av3P[2], v3N, v3N, v3N);
}

// A random segment: from anywhere around the soup (outside its box too),
// along any direction or along one or two axes only.
void MakeRandomSegment(std::mt19937& random, xCVec3& start, xCVec3& end)
{
    std::uniform_real_distribution<float> oAround(-1.5f, 1.5f);
    start = xCVec3(oAround(random), oAround(random), oAround(random));
    end = xCVec3(oAround(random), oAround(random), oAround(random));
    unsigned const uKind = random() % 4u;
    if (uKind == 1)
        end[random() % 3u] = start[random() % 3u];
    else if (uKind == 2)
    {
        unsigned const uAxis = random() % 3u;
        for (unsigned a = 0; a < 3; ++a)
            if (a != uAxis)
                end[a] = start[a];
    }
}

bool SameTriangle(xCLmTriangleObject const& a, xCLmTriangleObject const& b)
{
    return a.m_v3PlaneNormal == b.m_v3PlaneNormal && a.m_fPlaneOffset == b.m_fPlaneOffset &&
           a.m_oBounds.m_v3Min == b.m_oBounds.m_v3Min && a.m_oBounds.m_v3Max == b.m_oBounds.m_v3Max &&
           a.m_afScaledEdges[0] == b.m_afScaledEdges[0] && a.m_afScaledEdges[3] == b.m_afScaledEdges[3];
}
} // namespace

// The octree's walk against the plain definition, every triangle tried: the
// nearest hit is the same hit (point, weights and triangle, bit for bit, but
// where overlapping triangles of one plane tie); a
// segment asking any hit is blocked exactly when the brute force finds a hit,
// and the hit it writes is one of the segment's hits.
TEST(xLmRayCasterTest, TheOctreeAnswersTheBruteForceOnRandomSoupsForNearestAndAnyHits)
{
    xSSoupCase const aoSoups[] = {
        {"a leaf's worth", 6, 0.6f, false},
        {"small triangles", 3000, 0.08f, false},
        {"large crossing triangles", 400, 0.9f, false},
        {"mixed sizes", 1500, 0.3f, false},
        {"on the boxes' planes", 2000, 0.125f, true},
        {"long steps on the boxes' planes", 600, 0.5f, true},
    };
    std::mt19937 oRandom(4321);
    for (xSSoupCase const& oSoup : aoSoups)
    {
        xCTVector<xCLmTriangleObject> vTriangles;
        for (unsigned i = 0; i < oSoup.m_uTriangles; ++i)
            AddRandomTriangle(oRandom, oSoup, vTriangles);
        xCLmOctreeRayCaster oOctree(vTriangles);
        xCLmBruteForceRayCaster oBrute(vTriangles);
        unsigned uHits = 0;
        for (int i = 0; i < 3000; ++i)
        {
            xCVec3 v3Start, v3End;
            MakeRandomSegment(oRandom, v3Start, v3End);
            xLmIntersectData oA(v3Start, v3End, 0);
            xLmIntersectData oB(v3Start, v3End, 0);
            bool const bHit = oBrute.RayCast(oB);
            ASSERT_EQ(oOctree.RayCast(oA), bHit) << oSoup.m_szWhat << ", segment " << i;
            xLmIntersectData oAny(v3Start, v3End, 0);
            oAny.m_bAnyHit = true;
            ASSERT_EQ(oOctree.RayCast(oAny), bHit) << oSoup.m_szWhat << ", any hit, segment " << i;
            if (!bHit)
                continue;
            ++uHits;
            ASSERT_EQ(oA.m_v3HitPoint, oB.m_v3HitPoint) << oSoup.m_szWhat << ", segment " << i;
            // Overlapping triangles in one plane tie: either is the nearest,
            // with its own weights.
            xLmIntersectData oOwn(v3Start, v3End, 0);
            ASSERT_TRUE(oA.m_pHitTriangle->Intersect(oOwn)) << oSoup.m_szWhat << ", segment " << i;
            ASSERT_EQ(oA.m_v3HitPoint, oOwn.m_v3HitPoint) << oSoup.m_szWhat << ", segment " << i;
            ASSERT_EQ(oA.m_fBeta, oOwn.m_fBeta) << oSoup.m_szWhat << ", segment " << i;
            ASSERT_EQ(oA.m_fGamma, oOwn.m_fGamma) << oSoup.m_szWhat << ", segment " << i;
            if (!oSoup.m_bAxisAligned)
            {
                ASSERT_TRUE(SameTriangle(*oA.m_pHitTriangle, *oB.m_pHitTriangle))
                    << oSoup.m_szWhat << ", segment " << i;
            }
            xLmIntersectData oCheck(v3Start, v3End, 0);
            ASSERT_TRUE(oAny.m_pHitTriangle->Intersect(oCheck)) << oSoup.m_szWhat << ", any hit, segment " << i;
            ASSERT_EQ(oAny.m_v3HitPoint, oCheck.m_v3HitPoint) << oSoup.m_szWhat << ", any hit, segment " << i;
        }
        // Enough segments hit for the comparison to mean something.
        EXPECT_GT(uHits, 60u) << oSoup.m_szWhat;
    }
}

TEST(xLmTriangleObjectTest, SetExtendsTheBoundsItHasFromAnEmptyBox)
{
    xCLmTriangleObject oTriangle;
    EXPECT_EQ(oTriangle.m_oBounds.m_v3Min.m_fX, xCBox3::Inverted.m_v3Min.m_fX);
    xCVec3 const v3Normal(0.0f, 0.0f, 1.0f);
    oTriangle.Set(xCVec3(1, 1, 1), xCVec3(2, 1, 1), xCVec3(1, 2, 1), v3Normal, v3Normal, v3Normal);
    EXPECT_EQ(oTriangle.m_oBounds.m_v3Min, xCVec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(oTriangle.m_oBounds.m_v3Max, xCVec3(2.0f, 2.0f, 1.0f));
    // A second Set keeps what the first gave the box; the plane is the new triangle's.
    oTriangle.Set(xCVec3(-1, 0, 0), xCVec3(-1, 1, 0), xCVec3(-1, 0, 1), v3Normal, v3Normal, v3Normal);
    EXPECT_EQ(oTriangle.m_oBounds.m_v3Min, xCVec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oTriangle.m_oBounds.m_v3Max, xCVec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(oTriangle.m_v3PlaneNormal, xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oTriangle.m_aiAxes[0], 1);
    EXPECT_EQ(oTriangle.m_aiAxes[1], 2);
}
