// Render lights and the lights of one draw: filling a configuration (and
// its 128-light limit), the selection table of the variant key's lights
// field, the key bits of each chosen light, the light uniforms and the
// batch order.
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xLightsParams.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Pipeline/xShadowSurface.h"
#include "Common/Render/Scene/x3dDirectionalLight.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/x3dSpotLight.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The point of this box closest to the origin is (1, 1, 1), at a squared distance of 3; its centre
// is (2, 2, 2). The ranges and positions in the tests are chosen around these numbers.
xCBox3 const c_oBox{xCVec3(1.0f, 1.0f, 1.0f), xCVec3(3.0f, 3.0f, 3.0f)};

// Gives each test an empty light configuration, a material, a key and a context. The helpers
// create scene lights and put them in the configuration, and Find then runs the selection, which
// writes to the shared key as well as to the returned object.
class xLightsParamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // The render settings are shared by the whole program and several tests change them
        // through Grab, so a copy is kept for TearDown.
        m_oSavedSettings = xCRenderSettings::Get();
        m_pMaterial = xTestNewMaterial();
    }
    // Runs even after a failed ASSERT, so changed settings do not leak into the next test. The
    // material reference is given up before the libraries are flushed.
    void TearDown() override
    {
        xCRenderSettings::Grab() = m_oSavedSettings;
        m_pMaterial.Release();
        xTestFlushGeometryLibraries();
    }

    // The world transform has to be computed before AddLight, which copies the position out of it.
    // The result is dereferenced unchecked, so there must be room for the light: AddLight returns
    // null once 128 of the kind are in. Changes made through the returned reference act on the
    // stored render light and are seen by the next Find.
    xCRenderLight& AddOmni(xCVec3 const& position, float range, float specular = 1.0f)
    {
        auto& rLight = m_aOmni.emplace_back(std::make_unique<xC3dOmniLight>());
        rLight->SetTranslation(position);
        rLight->ComputeWorldTransform();
        rLight->m_fDistMax = range;
        rLight->m_fSpecularIntensity = specular;
        return *m_pConfig->AddLight(*rLight);
    }
    xCRenderLight& AddDirectional(float specular = 1.0f)
    {
        auto& rLight = m_aDirectional.emplace_back(std::make_unique<xC3dDirectionalLight>());
        rLight->ComputeWorldTransform();
        rLight->m_fSpecularIntensity = specular;
        return *m_pConfig->AddLight(*rLight);
    }
    // The lights of a draw over the box, shadows allowed.
    xCLightsParams Find(xCBox3 const& box = c_oBox)
    {
        // The parameters keep the addresses of the key and the context, so both must outlive the
        // returned copy; as fixture members they do. A later Find overwrites the lights field in
        // the same key.
        xCLightsParams oParams(m_oKey, true, m_oContext);
        oParams.FindLights(*m_pConfig, *m_pMaterial, box);
        return oParams;
    }

    xCRenderSettings m_oSavedSettings;
    std::unique_ptr<xCRenderLightConfig> m_pConfig = std::make_unique<xCRenderLightConfig>();
    // Render lights point back at their scene lights. Holding these by unique_ptr keeps their
    // addresses fixed when the vector grows.
    std::vector<std::unique_ptr<xC3dOmniLight>> m_aOmni;
    std::vector<std::unique_ptr<xC3dDirectionalLight>> m_aDirectional;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCShaderCompileParam m_oKey;
    xCRenderContext m_oContext;
};
} // namespace

TEST_F(xLightsParamsTest, AnOmniLightReachesABoxWhenTheClosestPointIsWithinRange)
{
    struct xSCase
    {
        float m_fRange;
        unsigned m_uField;
    } const aCases[] = {
        {2.0f, 1},
        // r² = 2.25 < |d|² = 3, although each coordinate is within range.
        {1.5f, 0},
        {1.7320509f, 1},
    };
    // The third range is just above the square root of 3 (1.7320508), so its square barely reaches
    // the squared distance of 3 and the light still counts.
    for (xSCase const& rCase : aCases)
    {
        m_pConfig->Clear();
        AddOmni(xCVec3(0.0f, 0.0f, 0.0f), rCase.m_fRange);
        xCLightsParams const oParams = Find();
        EXPECT_EQ(m_oKey.GetLights(), rCase.m_uField) << rCase.m_fRange;
        EXPECT_EQ(oParams.GetLightCount(), rCase.m_uField) << rCase.m_fRange;
    }
    // The primitive's own world bounds are those searched.
    xCDrawPrimitive oPrimitive;
    // The light of the last case is still in the configuration, so one light is expected here too.
    oPrimitive.m_pWorldBounds = &c_oBox;
    xCLightsParams oParams(m_oKey, true, m_oContext);
    oParams.FindLights(*m_pConfig, *m_pMaterial, oPrimitive);
    EXPECT_EQ(oParams.GetLightCount(), 1u);
}

// The field is more than a count. The steps below show 0 for a scene whose lights miss the draw, a
// count up to 4, 5 for too many, 6 for a scene without lights and 7 for default lights. Lights
// pile up from step to step, as the configuration is not cleared in between.
TEST_F(xLightsParamsTest, TheLightsFieldTellsCountsTooManyNoneAndDefault)
{
    // No light at all: 6, shadows bit kept.
    xCLightsParams oNone = Find();
    EXPECT_EQ(m_oKey.GetLights(), 6u);
    EXPECT_EQ(oNone.GetState(), xCLightsParams::c_u32ShadowsAllowed | 6u);

    // Only skipped lights: the scene has lights, none reaches the draw.
    m_pConfig->AddSkipped();
    m_pConfig->AddSkipped();
    Find();
    EXPECT_EQ(m_oKey.GetLights(), 0u) << "not 6";

    // Five directional lights: the fifth fails, four stay chosen.
    for (int i = 0; i < 5; ++i)
        AddDirectional();
    xCLightsParams const oFive = Find();
    // Field and light count part ways here: the field says 5 while four slots are filled, so the
    // field cannot be used as the length of a loop over the lights.
    EXPECT_EQ(m_oKey.GetLights(), 5u);
    EXPECT_EQ(oFive.GetLightCount(), 4u);
    EXPECT_NE(oFive.GetLight(3), nullptr);
    EXPECT_NE(oFive.GetState() & xCLightsParams::c_u32SpotOrDirectional, 0u);

    // Without the fifth-light failure the extra light is ignored.
    xCRenderSettings::Grab().m_bFifthLightFails = false;
    // The same five directional lights are searched again; the setting alone turns the 5 into a 4.
    Find();
    EXPECT_EQ(m_oKey.GetLights(), 4u);

    // Default lights win over the five lights still in the configuration. The exact state below
    // also shows that no spot-or-directional flag is left behind.
    xCRenderSettings::Grab().m_bDefaultLights = true;
    xCLightsParams const oDefault = Find();
    EXPECT_EQ(m_oKey.GetLights(), 7u);
    EXPECT_EQ(oDefault.GetState(), xCLightsParams::c_u32ShadowsAllowed | 7u);
}

TEST_F(xLightsParamsTest, TheKeyOfTwoLightsMatchesTheBitsOfEachSlot)
{
    xCRenderLight& rOmni = AddOmni(xCVec3(2.0f, 2.0f, 2.0f), 5.0f, 1.0f);
    // Set by hand, with no shadow surface attached: the key bit follows this flag.
    rOmni.m_bHasShadow = true;
    AddDirectional(0.0f);
    xCLightsParams const oParams = Find();
    // The low bits hold one shadow bit per slot. From bit 24 on, each of the two slots read here
    // takes four bits, three for the kind and one for specular. The specular omni light gives 8
    // and the plain directional light 2, so bits 24 to 31 read 0x28.
    xUInt64 const u64Key = m_oKey.GetProgramUid();
    EXPECT_EQ(u64Key & 1u, 1u) << "light 0 casts its shadow";
    EXPECT_EQ((u64Key >> 24) & 7u, 0u) << "light 0 is an omni light";
    EXPECT_EQ((u64Key >> 27) & 1u, 1u) << "light 0 is specular";
    EXPECT_EQ((u64Key >> 28) & 7u, 2u) << "light 1 is directional";
    EXPECT_EQ((u64Key >> 31) & 1u, 0u) << "light 1 is not specular";
    EXPECT_EQ((u64Key >> 1) & 1u, 0u);
    EXPECT_EQ(m_oKey.GetLights(), 2u);
    // One specular light is enough to set the flag for the draw; the directional light has an
    // intensity of 0.
    EXPECT_NE(oParams.GetState() & xCLightsParams::c_u32Specular, 0u);

    // Without shadows allowed for the draw, or with shadows off in the
    // render settings, no shadow bit is written.
    for (int iCase = 0; iCase < 2; ++iCase)
    {
        // Each round lifts one of the two conditions: in round 0 the settings allow shadows but
        // the draw does not, in round 1 it is the other way round. Both must hold for a shadow
        // bit.
        xCRenderSettings::Grab().m_bShadows = iCase == 0;
        // A new key, since the one from above already has the shadow bit of light 0 set.
        xCShaderCompileParam oKey;
        xCLightsParams oNoShadow(oKey, iCase == 1, m_oContext);
        oNoShadow.FindLights(*m_pConfig, *m_pMaterial, c_oBox);
        EXPECT_EQ(oKey.GetProgramUid() & 0xFu, 0u) << iCase;
        // Refusing shadows removes the bits but not the lights; both stay chosen.
        EXPECT_EQ(oKey.GetLights(), 2u) << iCase;
    }
}

TEST_F(xLightsParamsTest, SpotLightsInTheirConeAreChosenWithTheKindOfTheirMode)
{
    // Mode 1 gives kind 4 and mode 2 gives kind 5. Mode 3 has no kind of its own and shares kind 1
    // with mode 0.
    struct xSCase
    {
        int m_iMode;
        unsigned m_uKind;
    } const aCases[] = {{0, 1}, {1, 4}, {2, 5}, {3, 1}};
    for (xSCase const& rCase : aCases)
    {
        m_pConfig->Clear();
        xC3dSpotLight oSpot;
        oSpot.m_iSpotMode = rCase.m_iMode;
        // Looking down z from (2, 2, -5) into the box.
        oSpot.SetTranslation(xCVec3(2.0f, 2.0f, -5.0f));
        oSpot.ComputeWorldTransform();
        xCRenderLight* const pLight = m_pConfig->AddLight(oSpot);
        ASSERT_NE(pLight, nullptr);
        EXPECT_EQ(pLight->m_u32Kind, rCase.m_uKind) << rCase.m_iMode;
        xCLightsParams const oParams = Find();
        EXPECT_EQ(m_oKey.GetLights(), 1u) << rCase.m_iMode;
        EXPECT_EQ(m_oKey.GetLightType(0), rCase.m_uKind) << rCase.m_iMode;
        EXPECT_NE(oParams.GetState() & xCLightsParams::c_u32SpotOrDirectional, 0u) << rCase.m_iMode;
    }
    // A box behind the spot is not lit.
    Find(xCBox3(xCVec3(1.0f, 1.0f, -20.0f), xCVec3(3.0f, 3.0f, -18.0f)));
    // The spot at z = -5 faces +z, and the box lies between z = -20 and -18. The field is 0 rather
    // than 6 because the scene still has a light.
    EXPECT_EQ(m_oKey.GetLights(), 0u);
}

TEST_F(xLightsParamsTest, TheKeyTakesTheRenderSettingsShadowQuality)
{
    xCRenderSettings::Grab().m_uShadowQuality = 2;
    // In the low word, bits 4 to 6 alone start at zero. Writing quality 2 there adds 2 << 4 =
    // 0x20, which turns 0x8F into 0xAF; a write outside the field would disturb the ones around
    // it.
    xCShaderCompileParam oKey(0xFFFFFF8Fu, 0x12u);
    // Construction alone writes the quality. No search is run, and the draw does not even allow
    // shadows.
    xCLightsParams const oParams(oKey, false, m_oContext);
    EXPECT_EQ(oKey.GetShadowQuality(), 2u);
    EXPECT_EQ(oKey.GetLow(), 0xFFFFFFAFu) << "no other bit changes";
    EXPECT_EQ(oKey.GetHigh(), 0x12u);
    EXPECT_EQ(oParams.GetKey(), &oKey);
    EXPECT_EQ(oParams.GetContext(), &m_oContext);
    EXPECT_FALSE(oParams.AreShadowsAllowed());
}

TEST_F(xLightsParamsTest, AConfigurationStopsAt128LightsOfAKindAndCountsTheRestSkipped)
{
    xC3dOmniLight oOmni;
    xC3dDirectionalLight oSun;
    // The same light is added over and over: duplicates are not merged, and each takes a slot of
    // its own.
    for (unsigned u = 0; u < xCRenderLightConfig::c_uMaxLightsPerKind; ++u)
        ASSERT_NE(m_pConfig->AddLight(oOmni), nullptr) << u;
    EXPECT_EQ(m_pConfig->AddLight(oOmni), nullptr);
    EXPECT_EQ(m_pConfig->AddLight(oOmni), nullptr);
    EXPECT_NE(m_pConfig->AddLight(oSun), nullptr) << "other kinds still have room";
    EXPECT_EQ(m_pConfig->GetOmniCount(), 128u);
    EXPECT_EQ(m_pConfig->GetSkippedCount(), 2u);
    // 128 omni lights and one directional light. The two refused ones appear in the skipped count
    // but not in this total.
    EXPECT_EQ(m_pConfig->GetTotalLightsCount(), 129u);
    // Clear has to reset the skipped count too. Skipped lights alone make the lights field 0, so a
    // stale count would keep an empty scene from reporting 6.
    m_pConfig->Clear();
    EXPECT_EQ(m_pConfig->GetTotalLightsCount() + m_pConfig->GetSkippedCount(), 0u);
    EXPECT_EQ(xCRenderLightConfig::Empty.GetTotalLightsCount(), 0u);
}

// Shadow layers hold the render light they were lent for the frame: a light
// must not move as others of its kind join, and a frame after a clear hands
// out the same slots again.
TEST_F(xLightsParamsTest, ARenderLightKeepsItsPlaceAsOthersJoinAndAfterAClear)
{
    xC3dOmniLight oFirst, oOther;
    xCRenderLight* const pFirst = m_pConfig->AddLight(oFirst);
    ASSERT_NE(pFirst, nullptr);
    // Slots of a kind are contiguous: light u sits at pFirst + u, which is what lets GetOmniLights
    // be read as an array.
    for (unsigned u = 1; u < xCRenderLightConfig::c_uMaxLightsPerKind; ++u)
        ASSERT_EQ(m_pConfig->AddLight(oOther), pFirst + u) << u;
    EXPECT_EQ(m_pConfig->GetOmniLights(), pFirst);
    EXPECT_EQ(pFirst->m_pLight, &oFirst);
    m_pConfig->Clear();
    // The slot is reused, so a pointer kept across Clear does not go bad but now describes another
    // light: pFirst started with oFirst and ends with oOther.
    EXPECT_EQ(m_pConfig->AddLight(oOther), pFirst);
    EXPECT_EQ(m_pConfig->GetOmniLights()[0].m_pLight, &oOther);
}

TEST_F(xLightsParamsTest, RenderLightsCopyTheLightsSettings)
{
    xC3dDirectionalLight oSun;
    oSun.m_cColor = xCColor(0.5f, 0.25f, 1.0f, 1.0f);
    oSun.m_fDiffuseIntensity = 2.0f;
    oSun.m_fAmbientIntensity = 0.5f;
    oSun.m_afValues[0] = 40.0f;
    oSun.m_bShadowOverrideActive = true;
    // Distinct values 1 to 7, so that a change of order is visible in the copy.
    for (unsigned u = 0; u < 7; ++u)
        oSun.m_au32ShadowOverride[u] = u + 1;
    oSun.SetFlag(xI3dGraphNode::eFlagLightOutOfShadow, false);
    oSun.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    oSun.ComputeWorldTransform();
    xCRenderLight const& rLight = *m_pConfig->AddLight(oSun);
    EXPECT_EQ(rLight.m_u32Kind, 2u);
    EXPECT_TRUE(rLight.m_bEnabled);
    // A newly added light has no shadow, even with its shadow override active.
    EXPECT_FALSE(rLight.m_bHasShadow);
    EXPECT_FALSE(rLight.m_bLightOutOfShadow);
    EXPECT_EQ(rLight.m_cColor.m_fG, 0.25f);
    EXPECT_EQ(rLight.m_fDiffuseIntensity, 2.0f);
    EXPECT_EQ(rLight.m_fAmbientIntensity, 0.5f);
    EXPECT_EQ(rLight.m_afDirectional[0], 40.0f);
    EXPECT_EQ(rLight.m_v3Position, xCVec3(1.0f, 2.0f, 3.0f));
    // The light has no rotation, so its direction is the +Z axis and its second axis +Y.
    EXPECT_EQ(rLight.m_v3Direction, xCVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(rLight.m_v3SecondAxis, xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rLight.m_pLight, &oSun);
    // The copy is rotated by one place: the last source entry comes first and the others move up,
    // so entry 0 is source 6 and entry u is source u - 1.
    xUInt32 const au32Expected[7] = {7, 1, 2, 3, 4, 5, 6};
    for (unsigned u = 0; u < 7; ++u)
        EXPECT_EQ(rLight.m_au32ShadowOverride[u], au32Expected[u]) << u;
}

TEST_F(xLightsParamsTest, TheUniformsHoldTheChosenLights)
{
    xCRenderLight& rOmni = AddOmni(xCVec3(2.0f, 2.0f, 2.0f), 3.0f, 0.0f);
    // Equal to the range of 3, so that the distance span would be zero without the adjustment
    // checked below.
    rOmni.m_fDistMin = 3.0f;
    rOmni.m_fAmbientIntensity = 0.25f;
    rOmni.m_fDiffuseIntensity = 0.75f;
    xCLightsParams const oParams = Find();
    xCShaderParamSet oSet;
    EXPECT_EQ(oParams.ComputeParams(oSet, *m_pMaterial), 1u);
    // One light creates the whole family of parameters. Those it does not need exist in the set
    // but stay unmodified.
    EXPECT_EQ(oSet.GetCount(), 14u) << "six arrays, four matrices and four textures";

    // The cast yields null both for a missing id and for a parameter of another type, so the next
    // check covers the two.
    auto const* const pConfig = dynamic_cast<xCVec4ArrayShaderParam const*>(oSet._FindParam(g_oLightsConfigArrayId));
    ASSERT_NE(pConfig, nullptr);
    EXPECT_EQ(pConfig->GetSetCount(), 1u);
    EXPECT_TRUE(pConfig->IsModified());
    // The maximum is not above the minimum: minimum + 0.01.
    EXPECT_EQ(pConfig->GetValue(0), xCVec4(3.0f, 3.01f, 0.25f, 0.75f));
    auto const* const pPos = dynamic_cast<xCVec3ArrayShaderParam const*>(oSet._FindParam(g_oLightsPosArrayId));
    ASSERT_NE(pPos, nullptr);
    EXPECT_EQ(pPos->GetValue(0), xCVec3(2.0f, 2.0f, 2.0f));
    // Neither specular nor spot: config2 and directions are not uploaded.
    EXPECT_FALSE(oSet._FindParam(g_oLightsConfig2ArrayId)->IsModified());
    EXPECT_FALSE(oSet._FindParam(g_oLightsDirArrayId)->IsModified());
    EXPECT_FALSE(oSet._FindParam(g_oShadowMapSizeArrayId)->IsModified());

    // A second draw finds the same parameters in the set.
    oSet.SetAllClear();
    // The earlier parameters were kept and their modified marks reset, so pConfig still points at
    // a live object that gets marked again. Creating them anew would have raised the count to 28.
    EXPECT_EQ(oParams.ComputeParams(oSet, *m_pMaterial), 1u);
    EXPECT_EQ(oSet.GetCount(), 14u);
    EXPECT_TRUE(pConfig->IsModified());

    // No light, or the codes 6 and 7, write nothing.
    xCLightsParams oEmpty;
    EXPECT_EQ(oEmpty.ComputeParams(oSet, *m_pMaterial), 0u);
    oEmpty.SetDefaultLights();
    EXPECT_EQ(oEmpty.ComputeParams(oSet, *m_pMaterial), 0u);
}

TEST_F(xLightsParamsTest, AShadowedLightUploadsItsMapSizeMatrixAndTexture)
{
    xCRenderLight& rSun = AddDirectional(2.0f);
    rSun.m_bHasShadow = true;
    xCShadowSurface oSurface;
    // Width and height differ so that swapping them would show in the size vector.
    oSurface.m_pTexture = xCTexture::RequestEmpty(xCUInt2(256, 128), xCRscRequest(0));
    oSurface.m_m4Matrix.SetTranslation(xCVec3(0.5f, 0.5f, 0.5f));
    // The render light merely points at the surface, which has to live until the parameters are
    // computed.
    rSun.m_pShadow = &oSurface;
    m_pMaterial->SetSpecMultipliers(2.0f, 0.5f);
    xCLightsParams const oParams = Find();
    xCShaderParamSet oSet;
    ASSERT_EQ(oParams.ComputeParams(oSet, *m_pMaterial), 1u);
    auto const* const pSize = dynamic_cast<xCVec4ArrayShaderParam const*>(oSet._FindParam(g_oShadowMapSizeArrayId));
    ASSERT_NE(pSize, nullptr);
    EXPECT_TRUE(pSize->IsModified());
    // Width, height and their reciprocals. Both sizes are powers of two, so 1 / 256 and 1 / 128
    // are exact in float.
    EXPECT_EQ(pSize->GetValue(0), xCVec4(256.0f, 128.0f, 1.0f / 256.0f, 1.0f / 128.0f));
    auto const* const pMatrix = dynamic_cast<xCMatrix4ShaderParam const*>(oSet._FindParam(g_aoShadowMatrixIds[0]));
    ASSERT_NE(pMatrix, nullptr);
    EXPECT_EQ(pMatrix->GetValue(), oSurface.m_m4Matrix);
    auto const* const pTexture = dynamic_cast<xCTextureShaderParam const*>(oSet._FindParam(g_aoShadowTextureIds[0]));
    ASSERT_NE(pTexture, nullptr);
    EXPECT_EQ(pTexture->GetValue().Get(), oSurface.m_pTexture.Get());
    auto const* const pConfig2 = dynamic_cast<xCVec4ArrayShaderParam const*>(oSet._FindParam(g_oLightsConfig2ArrayId));
    ASSERT_NE(pConfig2, nullptr);
    EXPECT_TRUE(pConfig2->IsModified());
    EXPECT_EQ(pConfig2->GetValue(0), xCVec4(2.0f, 1.0f, 0.0f, 0.0f)) << "exponent 1 x 2, intensity 2 x 0.5";
    auto const* const pDir = dynamic_cast<xCVec4ArrayShaderParam const*>(oSet._FindParam(g_oLightsDirArrayId));
    ASSERT_NE(pDir, nullptr);
    EXPECT_TRUE(pDir->IsModified());
    EXPECT_EQ(pDir->GetValue(0), xCVec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Destroys the parameters, so the pointers found above end here. The surface's texture
    // reference follows, and both are gone before TearDown flushes the libraries.
    oSet.Clear();
    oSurface.m_pTexture.Release();
}

TEST_F(xLightsParamsTest, BatchComparisonsAnswerMinusOneZeroOrOne)
{
    AddOmni(xCVec3(2.0f, 2.0f, 2.0f), 5.0f);
    AddOmni(xCVec3(2.0f, 2.0f, 2.0f), 5.0f);
    xCDrawPrimitiveEx oA;
    oA.m_oLightsParams = Find();
    // A plain copy has the same material and the same lights in the same slots, the case that must
    // compare as 0.
    xCDrawPrimitiveEx oB = oA;
    EXPECT_EQ(xCDrawPrimitiveEx::CompareForBatchSort(oA, oB), 0);

    // The same lights in the other slot order.
    xCLightsParams oSwapped(m_oKey, true, m_oContext);
    oSwapped._HandleLightAdd(*oA.m_oLightsParams.GetLight(1), 1.0f);
    oSwapped._HandleLightAdd(*oA.m_oLightsParams.GetLight(0), 1.0f);
    oB.m_oLightsParams = oSwapped;
    // Which order comes first is left open. What a sort needs is that the two answers are nonzero
    // and opposite.
    int const iAB = xCDrawPrimitiveEx::CompareForBatchSort(oA, oB);
    EXPECT_TRUE(iAB == 1 || iAB == -1);
    EXPECT_EQ(xCDrawPrimitiveEx::CompareForBatchSort(oB, oA), -iAB);

    // State words compare as signed numbers: bit 31 set sorts first.
    xCLightsParams oNoLights;
    oNoLights.SetNoLights();
    xCLightsParams oDirectional(m_oKey, true, m_oContext);
    AddDirectional();
    oDirectional.FindLights(*m_pConfig, *m_pMaterial, c_oBox);
    // oNoLights carries the small code 6. A word with bit 31 set is the larger of the two as
    // unsigned but negative as signed, hence -1.
    EXPECT_EQ(xCLightsParams::CompareForBatchSort(oDirectional, oNoLights), -1);
    EXPECT_EQ(xCLightsParams::CompareForBatchSort(oNoLights, oDirectional), 1);

    // Materials far apart in memory still give -1 or 1.
    xCMaterial* const pLow = reinterpret_cast<xCMaterial*>(std::uintptr_t(0x10));
    // The two addresses differ by 0x7FFF00000000, whose low 32 bits are zero. Cutting that
    // difference down to an int would give 0 and make the materials look equal. The pointers serve
    // as addresses to compare and must not be dereferenced.
    xCMaterial* const pHigh = reinterpret_cast<xCMaterial*>(std::uintptr_t(0x7FFF00000010ull));
    oA.m_pMaterial = pLow;
    oB.m_pMaterial = pHigh;
    // oB still holds the swapped lights, whose order may go either way. A fixed -1 therefore means
    // that the material decides before the lights do.
    EXPECT_EQ(xCDrawPrimitiveEx::CompareForBatchSort(oA, oB), -1);
    EXPECT_EQ(xCDrawPrimitiveEx::CompareForBatchSort(oB, oA), 1);
}
