// The demo room baked: six scaled instances of one unit-box mesh and the
// lamp, with the octree caster over the world triangles. Checks the light
// levels the lamp gives, the occlusion near corners, the outward faces, and
// that the bytes depend on the seed only.
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmLightmapManager.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmMesh.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmSettings.h"

#include "Tests/Support/xLmTestScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// One bake of the room at a lumel size; instance i is box i of the room.
class xCLmRoomBake : public xCLmTestRoomBake
{
public:
    using xCLmTestRoomBake::xCLmTestRoomBake;

    bool Bake(xCLmSettings const& settings) { return m_oManager.ComputeLightmaps(settings); }

    // The red byte of the patch of instance i nearest to a world point on a face of the given normal.
    int RedAt(unsigned instance, xCVec3 const& point, xCVec3 const& normal) const
    {
        xCLmPatch const* pBest = nullptr;
        xFloat fBest = 1e30f;
        for (unsigned uPatch : m_oManager.GetInstances()[instance]->m_vuPatches)
        {
            xCLmPatch const& oPatch = m_oManager.GetPatches()[uPatch];
            xFloat const f = (oPatch.m_v3Position - point).GetSquareNorm();
            if (oPatch.m_v3Normal.Dot(normal) > 0.99f && f < fBest)
            {
                fBest = f;
                pBest = &oPatch;
            }
        }
        EXPECT_NE(pBest, nullptr);
        return pBest ? xLmColorByte(pBest->m_cColor.m_fR) : -1;
    }

    std::vector<xUInt8> Bytes() const
    {
        std::vector<xUInt8> vBytes;
        for (xCLmPicture const* pPicture : m_oManager.GetPictures())
            vBytes.insert(vBytes.end(), pPicture->m_pPixels,
                          pPicture->m_pPixels + pPicture->m_uWidth * pPicture->m_uHeight * 4);
        return vBytes;
    }
};

xCVec3 const c_v3Up(0.0f, 1.0f, 0.0f);
// Lumels of 0.1 on the unit box: 10 to a face side.
constexpr xFloat c_fLumelSize = 0.1f;
constexpr unsigned c_uFloor = 0;
constexpr unsigned c_uWallBack = 2;
} // namespace

TEST(xLmDemoRoomBakeTest, TheLampLightsTheFloorCentreAndLessTowardsTheCorners)
{
    xCLmRoomBake oRoom(c_fLumelSize, 4, 1, false);
    ASSERT_TRUE(oRoom.Bake(xCLmSettings()));
    // 2.5 below the lamp: (8 - 2.5) / 7 × (0.2 + 0.8) = 0.786, whatever the box's scale.
    EXPECT_NEAR(oRoom.RedAt(c_uFloor, xCVec3(0.0f, 0.0f, 0.0f), c_v3Up), 200, 1);
    int const iCorner = oRoom.RedAt(c_uFloor, xCVec3(3.9f, 0.0f, 3.9f), c_v3Up);
    EXPECT_LT(iCorner, 150);
    EXPECT_GT(iCorner, 0);
    // The back wall's outward face gets only the constant term; its inner face more.
    int const iInner = oRoom.RedAt(c_uWallBack, xCVec3(0.0f, 1.5f, -4.0f), xCVec3(0.0f, 0.0f, 1.0f));
    int const iOuter = oRoom.RedAt(c_uWallBack, xCVec3(0.0f, 1.5f, -4.2f), xCVec3(0.0f, 0.0f, -1.0f));
    EXPECT_LT(iOuter, iInner);
    // 4.2 away on the axis at height 1.5: distance 4.317, attenuation 0.526, times 0.2.
    EXPECT_NEAR(iOuter, int(0.2f * (8.0f - 4.3174f) / 7.0f * 255.0f), 1);
    EXPECT_EQ(oRoom.m_oManager.GetPictures().GetCount(), 1u);
    EXPECT_EQ(oRoom.m_oManager.GetRayCount(), 0u);
}

TEST(xLmDemoRoomBakeTest, OcclusionDarkensCornersMoreThanFaceCentres)
{
    xCLmRoomBake oPlain(c_fLumelSize, 4, 1, false);
    ASSERT_TRUE(oPlain.Bake(xCLmSettings()));
    xCLmRoomBake oOccluded(c_fLumelSize, 4, 1, false);
    xCLmSettings oSettings;
    oSettings.m_bAmbientOc = true;
    oSettings.m_uAoRaysCount = 200;
    ASSERT_TRUE(oOccluded.Bake(oSettings));
    // Floor lumels lie 0.84 apart; the last ones in the room 0.64 from two walls.
    xCVec3 const v3Centre(0.0f, 0.0f, 0.0f), v3Corner(3.36f, 0.0f, 3.36f);
    double const dCentre =
        double(oOccluded.RedAt(c_uFloor, v3Centre, c_v3Up)) / oPlain.RedAt(c_uFloor, v3Centre, c_v3Up);
    double const dCorner =
        double(oOccluded.RedAt(c_uFloor, v3Corner, c_v3Up)) / oPlain.RedAt(c_uFloor, v3Corner, c_v3Up);
    EXPECT_LT(dCorner, dCentre);
    EXPECT_GT(oOccluded.m_oManager.GetRayCount(), 0u);
}

TEST(xLmDemoRoomBakeTest, TheBytesDependOnTheSeedOnlyNotOnTheThreads)
{
    // Coarse lumels (five to a face side) on the floor and the ceiling keep
    // every pass affordable: shadows, occlusion and bounces on.
    xCLmSettings oSettings;
    oSettings.m_bAmbientOc = true;
    oSettings.m_uAoRaysCount = 50;
    oSettings.m_bGlobalIllum = true;
    oSettings.m_uGiPassCount = 3;
    xCLmRoomBake oOne(0.5f, 1, 7, true, 2);
    ASSERT_TRUE(oOne.Bake(oSettings));
    xCLmRoomBake oMany(0.5f, 15, 7, true, 2);
    ASSERT_TRUE(oMany.Bake(oSettings));
    EXPECT_TRUE(oOne.Bytes() == oMany.Bytes());
    EXPECT_EQ(oOne.m_oManager.GetRayCount(), oMany.m_oManager.GetRayCount());
    EXPECT_EQ(oOne.m_oManager.GetEmitterCount(), oMany.m_oManager.GetEmitterCount());
    EXPECT_GT(oOne.m_oManager.GetEmitterCount(), 0u);
    xCLmRoomBake oOther(0.5f, 15, 8, true, 2);
    ASSERT_TRUE(oOther.Bake(oSettings));
    EXPECT_FALSE(oOne.Bytes() == oOther.Bytes());

    // Without occlusion and shadows nothing is random.
    xCLmSettings oPlain;
    oPlain.m_bGlobalIllum = true;
    oPlain.m_uGiPassCount = 2;
    xCLmRoomBake oSeedA(0.5f, 3, 1, false);
    xCLmRoomBake oSeedB(0.5f, 3, 12345, false);
    ASSERT_TRUE(oSeedA.Bake(oPlain));
    ASSERT_TRUE(oSeedB.Bake(oPlain));
    EXPECT_TRUE(oSeedA.Bytes() == oSeedB.Bytes());
}
