// The light-map manager and its passes: patches, packing into pages,
// picture bytes, direct light, occlusion, emitters, progress and stopping.
#include "Common/Render/Lightmap/xLmLightmapManager.h"

#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmLightingPasses.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmRandom48.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A map of width × height lumels, all valid, on the plane z = 0 facing +z,
// lumel (x, y) at (x, y, 0).
xCLmLumelMap MakeFlatMap(int width, int height)
{
    xCLmLumelMap oMap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            xCLmLumel& oLumel = oMap.Get(x, y);
            oLumel.m_bValid = true;
            oLumel.m_v3Position = xCVec3(xFloat(x), xFloat(y), 0.0f);
            oLumel.m_v3Normal = xCVec3(0.0f, 0.0f, 1.0f);
            // Numbers the lumels row by row, so each has its own index: in a map 3 wide, lumel (2,
            // 0) gets 2 and lumel (0, 1) gets 3. Tests use it to tell which lumel a patch came
            // from.
            oLumel.m_iTriangle = y * width + x;
        }
    return oMap;
}

// Square pages of the given side with all other settings at their defaults, so that a test can
// choose when a page is full and switch on only the passes it needs.
xCLmSettings SmallPages(unsigned side)
{
    xCLmSettings oSettings;
    oSettings.m_uPageWidth = side;
    oSettings.m_uPageHeight = side;
    return oSettings;
}

xUInt8 const* Pixel(xCLmPicture const& picture, int x, int y)
{
    // Four bytes to a pixel, rows one after another without padding: pixel (4, 1) of a picture
    // 1024 wide starts at byte 4 × (4 + 1024) = 4112. The coordinates are not checked and must lie
    // inside the picture.
    return picture.m_pPixels + 4 * (x + y * int(picture.m_uWidth));
}

// A quad at height z facing down, spanning x -2 to 2 and y -1 to 3: its
// diagonal, which neither of its triangles counts, stays off the z axis.
xCTVector<xCLmTriangleObject> MakeCeilingQuad(xFloat z)
{
    xCTVector<xCLmTriangleObject> vTriangles;
    xCVec3 const v3Down(0.0f, 0.0f, -1.0f);
    // The two triangles share the diagonal y = x + 1. It crosses x = 0 at y = 1, so a ray along
    // the z axis goes through the inside of the second triangle.
    vTriangles.Add().Set(xCVec3(-2, -1, z), xCVec3(-2, 3, z), xCVec3(2, 3, z), v3Down, v3Down, v3Down);
    vTriangles.Add().Set(xCVec3(-2, -1, z), xCVec3(2, 3, z), xCVec3(2, -1, z), v3Down, v3Down, v3Down);
    return vTriangles;
}

// A caster that answers every ray the same way, as the occlusion cases need.
class xCFixedCaster : public xILmRayCaster
{
public:
    // The fraction is measured along the ray's delta: 0 puts the hit at the start of the ray, 1 at
    // its end.
    xCFixedCaster(bool hit, xFloat fraction) : m_bHit(hit), m_fFraction(fraction)
    {
        xCVec3 const v3N(0.0f, 0.0f, 1.0f);
        m_oTriangle.Set(xCVec3(0, 0, 0), xCVec3(1, 0, 0), xCVec3(0, 1, 0), v3N, v3N, v3N);
    }
    // Only reads members, so the manager's worker threads can share one caster. On a miss the ray
    // data is left as it was.
    bool RayCast(xLmIntersectData& d) override
    {
        if (!m_bHit)
            return false;
        d.m_v3HitPoint = d.m_v3Start + d.m_v3Delta * m_fFraction;
        // Zero beta and gamma put the hit on the triangle's first vertex; all three normals are
        // equal here, so the choice does not alter the normal.
        d.m_fBeta = 0.0f;
        d.m_fGamma = 0.0f;
        // Points into the caster itself, which therefore has to outlive every use of the hit.
        d.m_pHitTriangle = &m_oTriangle;
        return true;
    }
    bool m_bHit;
    xFloat m_fFraction;
    xCLmTriangleObject m_oTriangle;
};

// Hits every ray at a given distance on a surface facing the ray.
class xCFacingCaster : public xILmRayCaster
{
public:
    explicit xCFacingCaster(xFloat distance) : m_fDistance(distance) {}
    bool RayCast(xLmIntersectData& d) override
    {
        // Each ray writes its own normal here, so each thread needs its own triangle. It is static
        // because the caller reads it through the pointer after this function has returned; the
        // next ray on the same thread overwrites it.
        static thread_local xCLmTriangleObject s_oTriangle;
        // Only the first normal is set. With beta and gamma at 0 the first vertex has the full
        // weight and the other two have none.
        s_oTriangle.m_av3Normals[0] = -d.m_v3Direction;
        // The distance is a true length only for a unit direction, unlike the fraction of the
        // delta that the other caster uses.
        d.m_v3HitPoint = d.m_v3Start + d.m_v3Direction * m_fDistance;
        d.m_fBeta = 0.0f;
        d.m_fGamma = 0.0f;
        d.m_pHitTriangle = &s_oTriangle;
        return true;
    }

private:
    xFloat m_fDistance;
};

// Counts progress messages and answers a chosen value to updates.
struct xSProgressRecorder
{
    // The callback is a plain function with no object behind it, so the counters are static. They
    // keep their values between bakes until a test resets them.
    static inline int ms_iBegins = 0;
    static inline int ms_iUpdates = 0;
    static inline int ms_iEnds = 0;
    static inline int ms_iUpdateAnswer = 0;
    // Only an update passes on the chosen answer; begin and end return 0. Any message that is
    // neither begin nor update is counted as an end.
    static int Notify(xPlatform::EProcessMsg::Type message, xSNotifyProcessParam const&)
    {
        if (message == xPlatform::EProcessMsg::Begin)
            ++ms_iBegins;
        else if (message == xPlatform::EProcessMsg::Update)
            return ++ms_iUpdates, ms_iUpdateAnswer;
        else
            ++ms_iEnds;
        return 0;
    }
};

class xLmLightmapManagerTest : public ::testing::Test
{
protected:
    // Two threads, so the tests of this fixture run the passes with more than one worker.
    void SetUp() override { m_oManager.SetThreadCount(2); }
    xCLmLightmapManager m_oManager;
};
} // namespace

TEST_F(xLmLightmapManagerTest, PatchesComeFromValidLumelsInWorldSpaceWithUnitNormals)
{
    xCLmLumelMap oMap = MakeFlatMap(3, 2);
    // Leaves five of the six lumels. The patch list has no gap for the invalid one, so entry 1 of
    // the instance is lumel (2, 0).
    oMap.Get(1, 0).m_bValid = false;
    // Scaled five times along z: the normal comes out of the inverse transpose too short.
    xCMatrix4 mWorld;
    // The inverse transpose turns the normal (0, 0, 1) into (0, 0, 0.2), which has to be brought
    // back to length 1.
    mWorld.m_aafM[2][2] = 5.0f;
    mWorld.SetTranslation(xCVec3(10.0f, 0.0f, 2.0f));
    xCLmLightmapCluster* const pInstance = m_oManager.AddInstance(oMap, mWorld);
    ASSERT_EQ(pInstance->m_vuPatches.GetCount(), 5u);
    xCLmPatch const& oPatch = m_oManager.GetPatches()[pInstance->m_vuPatches[1]];
    // Lumel (2, 0, 0) moved by (10, 0, 2). The scale leaves no trace, since the lumel's z is 0.
    EXPECT_EQ(oPatch.m_v3Position, xCVec3(12.0f, 0.0f, 2.0f));
    EXPECT_EQ(oPatch.m_v3Normal, xCVec3(0.0f, 0.0f, 1.0f));
    // The offset is the dot product of the world normal and the world position: 1 × 2 = 2.
    EXPECT_FLOAT_EQ(oPatch.m_fPlaneOffset, 2.0f);
    EXPECT_EQ(oPatch.m_iTriangle, 2);
    EXPECT_EQ(oPatch.m_cColor, xColors::White);
}

TEST_F(xLmLightmapManagerTest, LumelsWithoutAFiniteNormalAreSkippedCountedAndLeftBlack)
{
    xCLmLumelMap oMap = MakeFlatMap(3, 1);
    // One lumel with a NaN normal and one with a zero normal, which has no direction to normalise.
    // Both are still marked valid, so it is the normal that rules them out.
    oMap.Get(0, 0).m_v3Normal = xCVec3(std::numeric_limits<xFloat>::quiet_NaN(), 0.0f, 0.0f);
    oMap.Get(2, 0).m_v3Normal = xCVec3(0.0f, 0.0f, 0.0f);
    xCLmLightmapCluster* const pInstance = m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    EXPECT_EQ(m_oManager.GetPatches().GetCount(), 1u);
    EXPECT_EQ(m_oManager.GetSkippedLumelsCount(), 2u);
    // Skipped lumels do not make the bake fail; they are only counted.
    ASSERT_TRUE(m_oManager.ComputeLightmaps(SmallPages(8)));
    xCLmPicture const& oPicture = *m_oManager.GetPictures()[pInstance->m_iPage];
    // Alpha tells an unwritten pixel from a black one, because each patch that is written gets
    // alpha 255.
    EXPECT_EQ(Pixel(oPicture, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(oPicture, 1, 0)[0], 255);
    EXPECT_EQ(Pixel(oPicture, 2, 0)[3], 0);
}

TEST_F(xLmLightmapManagerTest, InstancesArePackedIntoPagesWithAFreeColumnBetween)
{
    // No lumel is set valid, so this instance has no patches, yet its 3 × 3 rectangle still takes
    // up room on the page.
    xCLmLumelMap oEmpty(3, 3);
    xCLmLumelMap oMap = MakeFlatMap(4, 3);
    // Too wide for a page, and 10 rows high where the others have 3. Row 5 could therefore be
    // filled by this instance alone, which the last loop uses.
    xCLmLumelMap oWide = MakeFlatMap(1100, 10);
    xCLmLightmapCluster* const pEmpty = m_oManager.AddInstance(oEmpty, xCMatrix4::Identity);
    xCLmLightmapCluster* const pFirst = m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    xCLmLightmapCluster* const pSecond = m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    xCLmLightmapCluster* const pWide = m_oManager.AddInstance(oWide, xCMatrix4::Identity);
    EXPECT_TRUE(pEmpty->m_vuPatches.IsEmpty());
    EXPECT_EQ(pFirst->m_vuPatches.GetCount(), 12u);
    EXPECT_EQ(pSecond->m_vuPatches.GetCount(), 12u);
    // The wide one fits no 1024 × 1024 page: the bake says so and bakes the rest.
    EXPECT_FALSE(m_oManager.ComputeLightmaps(xCLmSettings()));
    EXPECT_EQ(m_oManager.GetUnplacedInstancesCount(), 1u);
    // An instance that found no place keeps page -1, so the page must be checked before it is used
    // as an index.
    EXPECT_EQ(pWide->m_iPage, -1);
    ASSERT_EQ(m_oManager.GetPictures().GetCount(), 1u);
    EXPECT_EQ(pEmpty->m_iPage, 0);
    EXPECT_EQ(pFirst->m_iPage, 0);
    EXPECT_EQ(pSecond->m_iPage, 0);
    // The empty map takes columns 0 to 2 and leaves 3 free, the first map takes 4 to 7 and leaves
    // 8 free, so the second starts at 9.
    EXPECT_EQ(pEmpty->m_iX, 0);
    EXPECT_EQ(pFirst->m_iX, 4);
    EXPECT_EQ(pSecond->m_iX, 9);
    // The offset is the column divided by the page width, that is, in texture coordinates and not
    // in lumels.
    EXPECT_FLOAT_EQ(pSecond->m_fPageOffsetU, 9.0f / 1024.0f);
    xCLmPicture const& oPicture = *m_oManager.GetPictures()[0];
    EXPECT_EQ(oPicture.m_uWidth, 1024u);
    // The empty instance's rectangle and the free columns stay zero; no light: white.
    for (int x = 0; x < 14; ++x)
        EXPECT_EQ(Pixel(oPicture, x, 1)[0], (x >= 4 && x < 8) || (x >= 9 && x < 13) ? 255 : 0) << x;
    // Nothing of the wide instance reached row 5.
    for (int x = 0; x < 1024; ++x)
        ASSERT_EQ(Pixel(oPicture, x, 5)[3], 0) << x;
}

TEST_F(xLmLightmapManagerTest, InstancesThatFillAPageOpenTheNext)
{
    // Two maps of 6 with a free column need 13 lumels, more than the 10 of a page side in either
    // direction.
    xCLmLumelMap oMap = MakeFlatMap(6, 6);
    xCLmLightmapCluster* const pFirst = m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    xCLmLightmapCluster* const pSecond = m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(SmallPages(10)));
    ASSERT_EQ(m_oManager.GetPictures().GetCount(), 2u);
    EXPECT_EQ(pFirst->m_iPage, 0);
    EXPECT_EQ(pSecond->m_iPage, 1);
    // Every bake appends its pictures.
    ASSERT_TRUE(m_oManager.ComputeLightmaps(SmallPages(10)));
    EXPECT_EQ(m_oManager.GetPictures().GetCount(), 4u);
    // Page numbers index the whole picture list. The second bake added pictures 2 and 3, so this
    // instance moves from page 1 to page 3.
    EXPECT_EQ(pSecond->m_iPage, 3);
}

TEST(xLmColorByteTest, ComponentsAreTruncatedAndClamped)
{
    // Truncation, not rounding: 0.5 × 255 = 127.5 gives 127, and 0.3 × 255 = 76.5 gives 76. NaN
    // must end as 0, because converting it to an integer directly is undefined in C++.
    struct
    {
        xFloat m_fComponent;
        xUInt8 m_uByte;
    } const aoCases[] = {
        {1.2f, 255}, {0.5f, 127}, {0.0f, 0}, {0.3f, 76}, {1.0f, 255}, {-0.5f, 0},
        {std::numeric_limits<xFloat>::quiet_NaN(), 0}, {std::numeric_limits<xFloat>::infinity(), 255},
    };
    for (auto const& oCase : aoCases)
        EXPECT_EQ(xLmColorByte(oCase.m_fComponent), oCase.m_uByte) << oCase.m_fComponent;
}

TEST_F(xLmLightmapManagerTest, APatchColourIsWrittenAsBytesWithAnOpaqueAlpha)
{
    xCLmLumelMap oMap = MakeFlatMap(1, 1);
    xCLmLightmapCluster* const pInstance = m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    // Covers a component above 1, one that is truncated, and zero. The alpha of 0.3 must not reach
    // the picture, where the byte is 255.
    m_oManager.GetPatches()[0].m_cColor = xCColor(1.2f, 0.5f, 0.0f, 0.3f);
    // Baked without lighting, which would set the colour.
    xCLmPicture oPicture(4, 4, 4);
    // Writes into a picture the test made itself, without any packing before it; the patch then
    // lands at pixel (0, 0).
    m_oManager.BakeLightmapCluster(*pInstance, oPicture);
    xUInt8 const* pPixel = Pixel(oPicture, 0, 0);
    EXPECT_EQ(pPixel[0], 255);
    EXPECT_EQ(pPixel[1], 127);
    EXPECT_EQ(pPixel[2], 0);
    EXPECT_EQ(pPixel[3], 255);
}

TEST_F(xLmLightmapManagerTest, DirectLightFollowsTheLightTerms)
{
    xCLmLumelMap oMap = MakeFlatMap(1, 1);
    m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    xCLmSettings const oSettings = SmallPages(4);
    // This reference is used across all the bakes below. No instance is added after it is taken,
    // so the patch array does not grow under it.
    xCLmPatch& oPatch = m_oManager.GetPatches()[0];
    // No light at all: white.
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    EXPECT_EQ(oPatch.m_cColor, xColors::White);

    struct xSOmniCase
    {
        char const* m_szWhat;
        xFloat m_fDistance, m_fNear, m_fFar;
        // The share of the light's colour that should arrive. At distance 6 between radii 2 and 10
        // it is (10 - 6) / (10 - 2) = 0.5. Equal radii would divide by zero in that formula, hence
        // their own case.
        xFloat m_fExpected;
    } const aoOmniCases[] = {
        {"head-on at 6 between radii 2 and 10", 6.0f, 2.0f, 10.0f, 0.5f},
        {"inside the near radius", 1.0f, 2.0f, 10.0f, 1.0f},
        {"beyond the far radius", 12.0f, 2.0f, 10.0f, 0.0f},
        {"equal radii attenuate by 1", 6.0f, 4.0f, 4.0f, 1.0f},
        {"at the light adds nothing", 0.0f, 2.0f, 10.0f, 0.0f},
    };
    for (xSOmniCase const& oCase : aoOmniCases)
    {
        // Clears the light of the previous case, which would otherwise add to this one.
        m_oManager.GetOmniLights().Clear();
        xCLmOmniLight& oLight = m_oManager.GetOmniLights().Add();
        oLight.m_cColor = xCColor(0.8f, 0.4f, 0.2f, 1.0f);
        // Without a constant term and with a cosine factor of 1, a head-on light gives the
        // attenuation alone.
        oLight.m_fConstantTerm = 0.0f;
        oLight.m_fCosineFactor = 1.0f;
        oLight.m_v3Position = xCVec3(0.0f, 0.0f, oCase.m_fDistance);
        oLight.m_fNearRadius = oCase.m_fNear;
        oLight.m_fFarRadius = oCase.m_fFar;
        ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
        EXPECT_NEAR(oPatch.m_cColor.m_fR, 0.8f * oCase.m_fExpected, 1e-6f) << oCase.m_szWhat;
        EXPECT_NEAR(oPatch.m_cColor.m_fB, 0.2f * oCase.m_fExpected, 1e-6f) << oCase.m_szWhat;
        // With a light present the colour starts at black but alpha starts at 1, and the light's
        // alpha is added like the other components: 1.5 in the first case.
        EXPECT_NEAR(oPatch.m_cColor.m_fA, 1.0f + oCase.m_fExpected, 1e-6f) << oCase.m_szWhat;
    }

    m_oManager.GetOmniLights().Clear();
    xCLmDirectLight& oLight = m_oManager.GetDirectLights().Add();
    oLight.m_cColor = xCColor(1.0f, 0.5f, 0.25f, 1.0f);
    oLight.m_fConstantTerm = 0.2f;
    oLight.m_fCosineFactor = 0.8f;
    // Shining along the normal: from behind the surface.
    oLight.m_v3Direction = xCVec3(0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    // Only the constant term is left, as the cosine part does not go below zero: 1.0 × 0.2 in red
    // and 0.5 × 0.2 in green.
    EXPECT_NEAR(oPatch.m_cColor.m_fR, 0.2f, 1e-6f);
    EXPECT_NEAR(oPatch.m_cColor.m_fG, 0.1f, 1e-6f);
    // From the front, head-on: both terms.
    oLight.m_v3Direction = xCVec3(0.0f, 0.0f, -1.0f);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    // Head-on the cosine is 1, so the two terms add up to 0.2 + 0.8 = 1.
    EXPECT_NEAR(oPatch.m_cColor.m_fR, 1.0f, 1e-6f);
}

TEST_F(xLmLightmapManagerTest, ShadowRaysDimTheLightByTheShareThatIsBlocked)
{
    xCLmLumelMap oMap = MakeFlatMap(1, 1);
    m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    xCLmOmniLight& oOmni = m_oManager.GetOmniLights().Add();
    // With only the constant term, the result does not depend on the angle. The light is also
    // inside its near radius, so attenuation is 1 and the red value is the visibility itself.
    oOmni.m_fConstantTerm = 1.0f;
    oOmni.m_fCosineFactor = 0.0f;
    oOmni.m_bCastShadows = true;
    // The light sits below the quad at height 1, so a ray is blocked only when its jittered target
    // lies above the quad.
    oOmni.m_v3Position = xCVec3(0.0f, 0.0f, 0.5f);
    oOmni.m_fNearRadius = 1.0f;
    oOmni.m_fFarRadius = 2.0f;
    xCLmDirectLight& oDirect = m_oManager.GetDirectLights().Add();
    oDirect.m_fConstantTerm = 1.0f;
    oDirect.m_bCastShadows = true;
    oDirect.m_v3Direction = xCVec3(0.0f, 0.0f, -1.0f);
    xCLmOctreeRayCaster oCaster(MakeCeilingQuad(1.0f));
    // The manager gets a pointer to a local object, so the caster must live until the bake has
    // ended.
    m_oManager.SetRayCaster(&oCaster);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(SmallPages(4)));
    // The directional light's one ray is blocked; some of the omni light's
    // jittered targets lie beyond the quad: the visibility is the share of the others.
    xFloat const fRed = m_oManager.GetPatches()[0].m_cColor.m_fR;
    // Wide bounds, because the share comes from random targets; the check after them is exact.
    EXPECT_GT(fRed, 0.2f);
    EXPECT_LT(fRed, 0.9f);
    // The visibility is a count out of 1000 rays, so a thousand times the red value must be a
    // whole number.
    EXPECT_EQ(fRed * 1000.0f, std::floor(fRed * 1000.0f + 0.5f));
    // 1000 rays for the omni light and a single one for the directional light.
    EXPECT_EQ(m_oManager.GetRayCount(), 1001u);
}

TEST_F(xLmLightmapManagerTest, OcclusionScalesByWhatTheRaysHit)
{
    xCLmLumelMap oMap = MakeFlatMap(1, 1);
    m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    xCLmSettings oSettings = SmallPages(4);
    oSettings.m_bAmbientOc = true;
    oSettings.m_uAoRaysCount = 50;
    // The limit is compared with the square of the hit distance. The two casters further down are
    // chosen for that: 2² = 4 is past 3, and the square of √1.5 is 1.5, half of it.
    oSettings.m_fAoDistanceMax = 3.0f;
    xCLmPatch const& oPatch = m_oManager.GetPatches()[0];

    xCFixedCaster oNever(false, 0.0f);
    m_oManager.SetRayCaster(&oNever);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    EXPECT_EQ(oPatch.m_cColor, xColors::White);
    // One ray for each sample of the only patch; rays that miss are counted as well.
    EXPECT_EQ(m_oManager.GetRayCount(), 50u);

    // Every ray hits at the patch itself: each adds 1 whatever the angles.
    xCFixedCaster oAtZero(true, 0.0f);
    m_oManager.SetRayCaster(&oAtZero);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    // The occlusion reaches its full value of 1, and alpha is scaled down to 0 together with the
    // colour.
    EXPECT_EQ(oPatch.m_cColor, xCColor(0.0f, 0.0f, 0.0f, 0.0f));

    // A hit whose normal faces the ray (c2 = 1) at h² >= D adds 1 - c1: the
    // colour becomes the mean cosine of the hemisphere, 0.5; at h² = D / 2 half of that.
    oSettings.m_uAoRaysCount = 4000;
    xCFacingCaster oFar(2.0f);
    m_oManager.SetRayCaster(&oFar);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    // The directions are random, so 4000 rays and a tolerance of 0.03 stand in for an exact mean.
    EXPECT_NEAR(oPatch.m_cColor.m_fR, 0.5f, 0.03f);
    // At half the limit each ray adds 1 - 0.5 × c1. With a mean cosine of 0.5 that is 0.75, which
    // leaves 0.25 of the colour.
    xCFacingCaster oNear(std::sqrt(1.5f));
    m_oManager.SetRayCaster(&oNear);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    EXPECT_NEAR(oPatch.m_cColor.m_fR, 0.25f, 0.03f);
}

TEST_F(xLmLightmapManagerTest, FacingPatchesWithinReachBecomeEachOthersEmitters)
{
    xCLmPatch p, q;
    p.m_v3Normal = xCVec3(0.0f, 0.0f, 1.0f);
    q.m_v3Position = xCVec3(0.0f, 0.0f, 1.0f);
    q.m_v3Normal = xCVec3(0.0f, 0.0f, -1.0f);
    EXPECT_NEAR(xComputeFormFactor(p, q, 1.0f, 0.1f, 0.0f, 225.0f), 0.1f * (1.0f - 1.0f / 225.0f) * 0.0005f, 1e-10f);
    // The same value as a plain number, so the check does not rest on the formula above alone: 0.1
    // × 0.99556 × 0.0005 is about 0.0000498.
    EXPECT_NEAR(xComputeFormFactor(p, q, 1.0f, 0.1f, 0.0f, 225.0f), 0.0000498f, 1e-7f);
    // Turned away, or beyond the reach: nothing.
    xCLmPatch oAway = q;
    oAway.m_v3Normal = xCVec3(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(xComputeFormFactor(p, oAway, 1.0f, 0.1f, 0.0f, 225.0f), 0.0f);
    // The last argument is a squared reach: 225 stands for 15, and 0.5 is less than the squared
    // distance of 1 between the two patches.
    EXPECT_EQ(xComputeFormFactor(p, q, 1.0f, 0.1f, 0.0f, 0.5f), 0.0f);
    // A patch paired with itself has distance 0 and must give 0 instead of dividing by it.
    EXPECT_EQ(xComputeFormFactor(p, p, 1.0f, 0.1f, 0.0f, 225.0f), 0.0f);

    // Two facing pairs: one 1 apart, one 20 apart (beyond D = 15).
    xCLmLumelMap oBottom = MakeFlatMap(2, 1);
    xCLmLumelMap oTop = MakeFlatMap(2, 1);
    oTop.Get(0, 0).m_v3Position = xCVec3(0.0f, 0.0f, 1.0f);
    // Keeps the second top patch about 20 from the first bottom one, so of the four pairs across
    // the maps only the first two patches are in reach.
    oTop.Get(1, 0).m_v3Position = xCVec3(1.0f, 0.0f, 20.0f);
    for (xCLmLumel& oLumel : oTop.m_voLumels)
        oLumel.m_v3Normal = xCVec3(0.0f, 0.0f, -1.0f);
    // The second bottom patch is far from the first top one too.
    oBottom.Get(1, 0).m_v3Position = xCVec3(30.0f, 0.0f, 0.0f);
    // The order of adding fixes the patch indices used below: 0 and 1 are the bottom map, 2 and 3
    // the top one.
    m_oManager.AddInstance(oBottom, xCMatrix4::Identity);
    m_oManager.AddInstance(oTop, xCMatrix4::Identity);
    xCLmSettings oSettings = SmallPages(8);
    oSettings.m_bGlobalIllum = true;
    oSettings.m_uGiPassCount = 2;
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    xCTVector<xCLmPatch> const& vPatches = m_oManager.GetPatches();
    ASSERT_EQ(vPatches[0].m_vuEmitters.GetCount(), 1u);
    EXPECT_EQ(vPatches[0].m_vuEmitters[0], 2u);
    ASSERT_EQ(vPatches[2].m_vuEmitters.GetCount(), 1u);
    EXPECT_EQ(vPatches[2].m_vuEmitters[0], 0u);
    EXPECT_TRUE(vPatches[1].m_vuEmitters.IsEmpty());
    EXPECT_TRUE(vPatches[3].m_vuEmitters.IsEmpty());
    // Counts list entries and not pairs: the one pair appears once in each patch's list.
    EXPECT_EQ(m_oManager.GetEmitterCount(), 2u);
    // One ray for the one pair that passed; white patches gain their factor per pass.
    EXPECT_EQ(m_oManager.GetRayCount(), 1u);
    // Only a lower bound, since the factor is tiny here; the bounce test further down checks exact
    // values.
    EXPECT_GT(vPatches[0].m_cColor.m_fR, 1.0f);
    EXPECT_EQ(vPatches[1].m_cColor.m_fR, 1.0f);
    // Blocked between them: no exchange.
    xCLmBruteForceRayCaster oCaster(MakeCeilingQuad(0.5f));
    // The quad at height 0.5 lies between the pair, and the ray along the z axis meets it away
    // from its diagonal.
    m_oManager.SetRayCaster(&oCaster);
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    // The lists are built anew by each bake, so the two entries from the first one must be gone.
    EXPECT_EQ(m_oManager.GetEmitterCount(), 0u);
}

TEST_F(xLmLightmapManagerTest, EmitterListsComeOutInIndexOrderOnAnyThreadCount)
{
    // A row of patches facing a row above it: every pair of rows exchanges.
    xCLmLumelMap oBottom = MakeFlatMap(6, 1);
    xCLmLumelMap oTop = MakeFlatMap(6, 1);
    for (xCLmLumel& oLumel : oTop.m_voLumels)
    {
        oLumel.m_v3Position.m_fZ = 2.0f;
        oLumel.m_v3Normal = xCVec3(0.0f, 0.0f, -1.0f);
    }
    xCLmSettings oSettings = SmallPages(16);
    oSettings.m_bGlobalIllum = true;
    oSettings.m_uGiPassCount = 1;
    for (unsigned uThreads : {1u, 3u})
    {
        // A manager of its own for each thread count, so no patches or lists carry over between
        // the two runs.
        xCLmLightmapManager oManager;
        oManager.SetThreadCount(uThreads);
        // The top row is added first, so it holds patches 0 to 5 and the bottom row 6 to 11.
        oManager.AddInstance(oTop, xCMatrix4::Identity);
        oManager.AddInstance(oBottom, xCMatrix4::Identity);
        ASSERT_TRUE(oManager.ComputeLightmaps(oSettings));
        for (xCLmPatch const& oPatch : oManager.GetPatches())
        {
            // An empty list would pass the order check without testing anything. The farthest pair
            // is √(5² + 2²), about 5.4, apart.
            ASSERT_FALSE(oPatch.m_vuEmitters.IsEmpty());
            // Strictly rising indices also rule out an emitter that is listed twice.
            for (unsigned k = 1; k < oPatch.m_vuEmitters.GetCount(); ++k)
                EXPECT_LT(oPatch.m_vuEmitters[k - 1], oPatch.m_vuEmitters[k]) << uThreads;
        }
    }
}

TEST_F(xLmLightmapManagerTest, TheProgressIsReportedPerPhaseAndAStopAnswerEndsTheBake)
{
    // The callback is set for the whole process, so the old one is kept and put back at the end of
    // the test.
    xPlatform::xTNotifyProcessFunction const pfOld = xPlatform::GetNotifyProcessFunction();
    xPlatform::SetNotifyProcessFunction(&xSProgressRecorder::Notify);
    xCLmLumelMap oMap = MakeFlatMap(32, 32);
    m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    xCLmOmniLight& oLight = m_oManager.GetOmniLights().Add();
    // Shadow rays and, further down, occlusion give the bake more than one lighting phase to
    // report.
    oLight.m_bCastShadows = true;
    oLight.m_v3Position = xCVec3(10.0f, 10.0f, 10.0f);
    oLight.m_fFarRadius = 100.0f;
    xCTVector<xCLmTriangleObject> vTriangles;
    xCVec3 const v3N(0.0f, 0.0f, 1.0f);
    vTriangles.Add().Set(xCVec3(0, 0, 5), xCVec3(1, 0, 5), xCVec3(0, 1, 5), v3N, v3N, v3N);
    xCLmBruteForceRayCaster oCaster(vTriangles);
    m_oManager.SetRayCaster(&oCaster);
    xCLmSettings oSettings = SmallPages(128);
    oSettings.m_bAmbientOc = true;
    oSettings.m_uAoRaysCount = 100;

    // The counters are static and may hold values from an earlier bake.
    xSProgressRecorder::ms_iBegins = xSProgressRecorder::ms_iUpdates = xSProgressRecorder::ms_iEnds = 0;
    xSProgressRecorder::ms_iUpdateAnswer = 0;
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    // Direct light, occlusion, pictures.
    EXPECT_EQ(xSProgressRecorder::ms_iBegins, 3);
    EXPECT_EQ(xSProgressRecorder::ms_iEnds, 3);
    EXPECT_GE(xSProgressRecorder::ms_iUpdates, 3);
    ASSERT_EQ(m_oManager.GetPictures().GetCount(), 1u);

    // The answer 0 let the first bake run to its end; 2 asks it to stop.
    xSProgressRecorder::ms_iUpdateAnswer = 2;
    EXPECT_FALSE(m_oManager.ComputeLightmaps(oSettings));
    // The stopped bake adds no picture, and the one from the first bake is still there.
    EXPECT_EQ(m_oManager.GetPictures().GetCount(), 1u);
    xPlatform::SetNotifyProcessFunction(pfOld);
}

TEST_F(xLmLightmapManagerTest, EachBounceScalesTheReachByThePassSquaredAndReadsThePreviousPass)
{
    // Two white patches 1 apart facing each other; D = 2 and E = 1000 make the
    // factors large enough to tell the passes apart: E × (1 − 1 / (4 (k + 1)²)) × 0.0005.
    xCLmLumelMap oBottom = MakeFlatMap(1, 1);
    // The two patches mirror each other, so after every pass both must have the same colour.
    xCLmLumelMap oTop = MakeFlatMap(1, 1);
    oTop.Get(0, 0).m_v3Position = xCVec3(0.0f, 0.0f, 1.0f);
    oTop.Get(0, 0).m_v3Normal = xCVec3(0.0f, 0.0f, -1.0f);
    m_oManager.AddInstance(oBottom, xCMatrix4::Identity);
    m_oManager.AddInstance(oTop, xCMatrix4::Identity);
    xCLmSettings oSettings = SmallPages(8);
    oSettings.m_bGlobalIllum = true;
    oSettings.m_fGiDistanceMax = 2.0f;
    // E × 0.0005 is 0.5, so the factor is 0.5 × (1 - 1/4) = 0.375 in the first pass, 0.5 × (1 -
    // 1/16) = 0.46875 in the second and 0.5 × (1 - 1/36), about 0.486, in the third.
    oSettings.m_fGiEmissiveFactor = 1000.0f;
    struct
    {
        unsigned m_uPasses;
        // The colour is multiplied by one plus the pass's factor each time: 1.375, then about
        // 2.02, then about 3.0.
        xFloat m_fExpected;
    } const aoCases[] = {
        {0u, 1.0f},
        {1u, 1.375f},
        {2u, 1.375f * (1.0f + 0.5f * (1.0f - 1.0f / 16.0f))},
        {3u, 1.375f * (1.0f + 0.5f * (1.0f - 1.0f / 16.0f)) * (1.0f + 0.5f * (1.0f - 1.0f / 36.0f))},
    };
    for (auto const& oCase : aoCases)
    {
        // The same manager is baked again for each case. The expected values hold only if every
        // bake starts over from white.
        oSettings.m_uGiPassCount = oCase.m_uPasses;
        ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
        for (xCLmPatch const& oPatch : m_oManager.GetPatches())
        {
            // If a patch read the other's new colour within a pass, the second one would reach 1 +
            // 0.375 × 1.375, about 1.52, instead of 1.375 after one pass.
            EXPECT_NEAR(oPatch.m_cColor.m_fR, oCase.m_fExpected, 1e-5f) << oCase.m_uPasses;
            EXPECT_NEAR(oPatch.m_cColor.m_fA, oCase.m_fExpected, 1e-5f) << oCase.m_uPasses;
            // The bounce colour ends equal to the final colour, also when no pass was run.
            EXPECT_EQ(oPatch.m_cBounceColor, oPatch.m_cColor) << oCase.m_uPasses;
        }
    }
}

TEST_F(xLmLightmapManagerTest, TheColourHelpersTheSamplesAndTheSecondOcclusionStepKeepTheirRules)
{
    // All four components are added, alpha included, and the sum is not clamped at 1.
    xCColor cSum(0.1f, 0.2f, 0.3f, 0.4f);
    xSelfAdd(cSum, xCColor(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(cSum, xCColor(1.1f, 2.2f, 3.3f, 4.4f));
    // Despite its name it answers the smallest of red, green and blue; alpha is not read.
    struct
    {
        // The first three rows put the smallest value in green, red and blue in turn. The last has
        // an alpha below all of them, which must not be returned.
        xCColor m_cColor;
        xFloat m_fExpected;
    } const aoIntensities[] = {
        {{0.9f, 0.5f, 0.7f, 0.0f}, 0.5f},
        {{0.2f, 0.5f, 0.7f, 0.0f}, 0.2f},
        {{0.9f, 0.5f, 0.1f, 0.0f}, 0.1f},
        {{0.9f, 0.5f, 0.7f, -3.0f}, 0.5f},
    };
    for (auto const& oCase : aoIntensities)
        EXPECT_EQ(xGetMaxIntensity(oCase.m_cColor), oCase.m_fExpected);

    // A fixed seed, so every run draws the same 200 samples.
    xCLmRandom48 oRandom(5);
    // Already of unit length, as 0.36 + 0.64 = 1, and off the axes so that more than one component
    // matters.
    xCVec3 const v3Normal(0.0f, 0.6f, 0.8f);
    for (int i = 0; i < 200; ++i)
    {
        xCVec3 v3Dir;
        ASSERT_TRUE(xGetHemiSphereSample(v3Normal, oRandom, v3Dir));
        EXPECT_NEAR(v3Dir.GetNorm(), 1.0f, 1e-5f);
        // The sample must be clearly on the normal's side; directions almost along the surface are
        // not accepted.
        EXPECT_GE(v3Dir.Dot(v3Normal), 1e-4f * 0.5f);
        // The sample may lie anywhere within the ball, so its distance from the centre is only
        // bounded by the radius.
        xCVec3 const v3Around = xGetSphereSample(xCVec3(5.0f, 0.0f, 0.0f), 10.0f, oRandom);
        EXPECT_LE((v3Around - xCVec3(5.0f, 0.0f, 0.0f)).GetNorm(), 10.0f);
    }
    // A zero normal has no side: the sample gives up instead of drawing for ever.
    xCVec3 v3None;
    // The dot product with a zero normal is 0 for every direction, so no draw can ever be
    // accepted.
    EXPECT_FALSE(xGetHemiSphereSample(xCVec3::Null, oRandom, v3None));

    // The second occlusion step scales by 1 − clamp(occlusion / contrast, 0, 1).
    xCLmLumelMap oMap = MakeFlatMap(1, 1);
    m_oManager.AddInstance(oMap, xCMatrix4::Identity);
    xCLmSettings oSettings = SmallPages(4);
    oSettings.m_fAoContrast = 4.0f;
    // This bake is needed first: the occlusion step is given only a patch, so the contrast has to
    // reach the manager through the settings here.
    ASSERT_TRUE(m_oManager.ComputeLightmaps(oSettings));
    xCLmPatch& oPatch = m_oManager.GetPatches()[0];
    struct
    {
        xFloat m_fOcclusion;
        // With a contrast of 4, an occlusion of 1 gives 1 - 1/4 = 0.75. The value 9 is clamped to
        // full occlusion, and -2 to none, so the step never brightens a patch.
        xFloat m_fExpected;
    } const aoOcclusions[] = {{0.0f, 1.0f}, {1.0f, 0.75f}, {4.0f, 0.0f}, {9.0f, 0.0f}, {-2.0f, 1.0f}};
    for (auto const& oCase : aoOcclusions)
    {
        // The step scales the colour in place, so without this reset the black left by the third
        // case would carry into those after it.
        oPatch.m_cColor = xColors::White;
        oPatch.m_fOcclusion = oCase.m_fOcclusion;
        m_oManager.ComputeAmbientOcclusion2(oPatch);
        EXPECT_FLOAT_EQ(oPatch.m_cColor.m_fG, oCase.m_fExpected) << oCase.m_fOcclusion;
        EXPECT_FLOAT_EQ(oPatch.m_cColor.m_fA, oCase.m_fExpected) << oCase.m_fOcclusion;
    }
}
