// The render settings: the defaults of a new object and of the global, one
// object behind both readers, and the quality test of light components.
#include "Common/Render/Windows/xRenderSettings.h"

#include <gtest/gtest.h>

TEST(xRenderSettingsTest, DefaultsAndBothReadersReachTheGlobal)
{
    xCRenderSettings const oDefaults;
    EXPECT_FALSE(oDefaults.m_bShowLoadingProgress);
    EXPECT_FALSE(oDefaults.m_bCookedVariantsEnabled);
    EXPECT_TRUE(oDefaults.m_bFog);
    EXPECT_FALSE(oDefaults.m_bShadowFaceCullDefault);
    EXPECT_TRUE(oDefaults.m_bReuseParticleBuffers);
    EXPECT_FALSE(oDefaults.m_bDefaultLights);
    EXPECT_TRUE(oDefaults.m_bFifthLightFails);
    EXPECT_FALSE(oDefaults.m_bSpareFlag);
    EXPECT_TRUE(oDefaults.m_bShadows);
    EXPECT_FALSE(oDefaults.m_bVSync);
    EXPECT_TRUE(oDefaults.m_bRunIfNoFocus);
    EXPECT_EQ(oDefaults.m_uFpsIfNoFocus, 5u);
    EXPECT_EQ(oDefaults.m_uMaxFps, 60u);
    EXPECT_FALSE(oDefaults.m_bLensOcclusion);
    EXPECT_FALSE(oDefaults.m_bQueryRenderStateFlag);
    EXPECT_TRUE(oDefaults.m_bLastFrameLensFlareQuery);
    EXPECT_TRUE(oDefaults.m_bKeepMeshData);
    EXPECT_EQ(oDefaults.m_uQualityLevel, 0xFFFFFFFFu);
    EXPECT_EQ(oDefaults.m_uShadowQuality, 1u);

    EXPECT_EQ(&xCRenderSettings::Get(), &g_oRenderSettings);
    EXPECT_EQ(&xCRenderSettings::Grab(), &g_oRenderSettings);
}

TEST(xRenderSettingsTest, LightsCastShadowsFromTheirQualityThresholdUp)
{
    xCRenderSettings oSettings;
    // The default level passes every threshold, the highest included.
    for (xUInt32 uThreshold : {0u, 80u, 81u, 0xFFFFFFFFu})
        EXPECT_TRUE(oSettings.PassesQualityLevel(uThreshold)) << uThreshold;
    oSettings.m_uQualityLevel = 80;
    EXPECT_TRUE(oSettings.PassesQualityLevel(80));
    EXPECT_FALSE(oSettings.PassesQualityLevel(81));
}
