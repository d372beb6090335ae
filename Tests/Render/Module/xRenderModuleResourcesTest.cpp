// The render module's built-in resources and per-draw parameters on the
// recording module: the 1 x 1 textures and the materials in their order,
// freeing and making them again, the "time" step, safe textures, material
// application, and the transform, light, eye, fog and override parameters
// of one draw.
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xRecordedParams.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using xRenderTest::xCRecordingRenderModule;
using xRenderTest::xFindUpload;
using xRenderTest::xSRenderCall;

namespace
{
// Checks what the render module makes when it loads and what it sends to a shader variant for a
// draw, by reading back the calls that the recording module logs. The base fixture restores the
// global render settings afterwards and leaves loading to the test, since some need the module
// unloaded at first. The derived fixture loads the module and prepares one lit, fogged draw.
// Parameter sets are told apart by address: Applied picks the calls that carried a set, and Upload
// reads one parameter from the newest of them.
class xRenderModuleResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // The settings are one global object, and a test may switch them (the fog test turns
        // m_bFog off). This copy is what TearDown writes back, so it has to be taken before the
        // test body runs.
        m_oSavedSettings = xCRenderSettings::Get();
        m_oModule.SetParamReader(xRenderTest::xReadModifiedParams);
    }
    void TearDown() override
    {
        xCRenderSettings::Grab() = m_oSavedSettings;
        // Also runs after a test that has already freed the module, so freeing twice must do no
        // harm. The built-in handles are null by the time the libraries are flushed below.
        m_oModule.FreeModuleResources();
        xTestFlushGeometryLibraries();
        g_oTextureLibrary.FlushPendingResources();
        g_oFontLibrary.FlushPendingResources();
    }

    // The uploads of the calls that handed this set over.
    std::vector<xSRenderCall const*> Applied(xCShaderParamSet const& set) const
    {
        // m_apObjects[1] holds the address of the set that was handed over. The results point into
        // m_aCalls, so use them before ClearCalls or another recorded call, which can leave them
        // dangling.
        std::vector<xSRenderCall const*> apCalls;
        for (xSRenderCall const& rCall : m_oModule.m_aCalls)
            if (rCall.m_sName == "ApplyParamsToShaderVariant" && rCall.m_apObjects[1] == &set)
                apCalls.push_back(&rCall);
        return apCalls;
    }

    xCRenderSettings m_oSavedSettings;
    xCRecordingRenderModule m_oModule;
    xCShaderVariant m_oVariant;
};

// Looks up the parameter whose id the module tests pair with the name u_color. dynamic_cast turns
// both a missing parameter and one of another type into null, and the result is then -1 in all
// four channels, which no real colour in these tests has.
xCColor _xColorOf(xCMaterial const& material)
{
    auto const* const pColor = dynamic_cast<xCVec4ShaderParam const*>(material.GetParams()._FindParam(0x1D5F8659u));
    return pColor ? pColor->GetValueColor() : xCColor(-1.0f, -1.0f, -1.0f, -1.0f);
}
} // namespace

TEST_F(xRenderModuleResourcesTest, TheBuiltInsAreMadeInOrderAndCanBeFreedAndMadeAgain)
{
    xUInt8 const au8Texels[5][4] = {{136, 136, 136, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}, {255, 255, 255, 255},
                                    {128, 128, 255, 255}};
    xCColor const c_oNone(-1.0f, -1.0f, -1.0f, -1.0f);
    xCColor const c_oWhite(1.0f, 1.0f, 1.0f, 1.0f);
    // One entry per EBuiltInMaterial value. c_oNone equals the fallback of _xColorOf, so entries 0
    // and 6 state that the material has no such colour parameter; entry 0 still has a shader,
    // entry 6 has none.
    xCColor const aoColors[7] = {c_oNone, c_oWhite, xCColor(0.0f, 0.0f, 0.0f, 1.0f), c_oWhite,
                                 xCColor(1.0f, 0.0f, 0.0f, 1.0f), c_oWhite, c_oNone};
    // The second round loads on top of what the first free left behind. A time parameter left in
    // the static global set, for instance, would make its count 2 instead of 1.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        m_oModule.LoadModuleResources();
        for (unsigned u = 0; u < xIRenderModule::c_uBuiltInTextureCount; ++u)
        {
            xCTexture const* const pTexture = m_oModule.GetBuiltInTexture(xIRenderModule::EBuiltInTexture(u)).Get();
            ASSERT_NE(pTexture, nullptr) << u;
            EXPECT_EQ(pTexture->GetWidth(), 1u) << u;
            EXPECT_EQ(pTexture->GetHeight(), 1u) << u;
            ASSERT_NE(pTexture->GetPixels(), nullptr) << u;
            EXPECT_EQ(std::vector<xUInt8>(pTexture->GetPixels(), pTexture->GetPixels() + 4),
                      std::vector<xUInt8>(au8Texels[u], au8Texels[u] + 4))
                << u;
        }
        for (unsigned u = 0; u < xIRenderModule::c_uBuiltInMaterialCount; ++u)
        {
            xCMaterial const* const pMaterial = m_oModule.GetBuiltInMaterial(xIRenderModule::EBuiltInMaterial(u)).Get();
            ASSERT_NE(pMaterial, nullptr) << u;
            std::string const sShader = pMaterial->GetShaderRef().GetPath().Sz();
            EXPECT_EQ(sShader, u == 6 ? "" : "u_EmissiveColor.px.xt") << u;
            xCColor const oColor = _xColorOf(*pMaterial);
            EXPECT_EQ(oColor.m_fR, aoColors[u].m_fR) << u;
            EXPECT_EQ(oColor.m_fG, aoColors[u].m_fG) << u;
            EXPECT_EQ(oColor.m_fA, aoColors[u].m_fA) << u;
            EXPECT_EQ(pMaterial->m_bWireframe, u == 5) << u;
        }
        EXPECT_EQ(m_oModule.GetErrorMaterial(), m_oModule.GetBuiltInMaterial(xIRenderModule::eMaterialError).Get());
        ASSERT_NE(m_oModule.GetTimeParam(), nullptr);
        // The global set holds the module's own parameter object, so a value set through
        // GetTimeParam is the one that materials receive as a global.
        EXPECT_EQ(xCMaterial::ms_oGlobalParams._FindParam(xCGfxId("time")), m_oModule.GetTimeParam());
        EXPECT_EQ(xCMaterial::ms_oGlobalParams.GetCount(), 1u) << "time is added once per load, round " << iRound;
        // The three are world, modelViewProj and normalWorld; the camera set below holds viewPos
        // and the two fog parameters. The draw tests look them up by these names.
        EXPECT_EQ(m_oModule.GetTransformParams().GetCount(), 3u);
        EXPECT_EQ(m_oModule.GetCameraParams().GetCount(), 3u);

        m_oModule.FreeModuleResources();
        EXPECT_TRUE(m_oModule.GetWhiteTexture().IsNull());
        EXPECT_TRUE(m_oModule.GetBuiltInMaterial(xIRenderModule::eMaterialError).IsNull());
        EXPECT_TRUE(m_oModule.GetDefaultFont().IsNull());
        EXPECT_EQ(m_oModule.GetTimeParam(), nullptr);
        EXPECT_TRUE(xCMaterial::ms_oGlobalParams.IsEmpty());
        EXPECT_TRUE(m_oModule.GetTransformParams().IsEmpty());
        EXPECT_EQ(m_oModule.GetScheduler(), nullptr);
    }
}

TEST_F(xRenderModuleResourcesTest, TheStepSetsTimeToTheTotalSeconds)
{
    m_oModule.StepRun(xSTime{});
    m_oModule.LoadModuleResources();
    xSTime oTime{};
    oTime.SetCurrent(2.5f);
    // The flag is lowered first, so that finding it raised afterwards proves the step did it and
    // not the load.
    m_oModule.GetTimeParam()->SetModified(false);
    m_oModule.StepRun(oTime);
    EXPECT_EQ(m_oModule.GetTimeParam()->GetValue(), 2.5f);
    EXPECT_TRUE(m_oModule.GetTimeParam()->IsModified());
}

TEST_F(xRenderModuleResourcesTest, OnlyALoadedInstalledTextureIsSafe)
{
    m_oModule.LoadModuleResources();
    xCTResourcePtr<xCTexture> const& rWhite = m_oModule.GetWhiteTexture();
    EXPECT_EQ(m_oModule.BuildSafeTexture(xCTResourcePtr<xCTexture>()).Get(), rWhite.Get());
    xCTResourcePtr<xCTexture> pTexture = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    struct xSCase
    {
        xIResource::ELoadState::Type m_eState;
        bool m_bInstalled;
        bool m_bSafe;
    } const aCases[] = {{xIResource::ELoadState::eNotLoaded, true, false},
                        {xIResource::ELoadState::eLoaded, false, false},
                        {xIResource::ELoadState::eLoaded, true, true}};
    // One texture goes through all cases, and each sets both the state and the flag, so nothing
    // carries over. Loaded alone or installed alone gives white; only the last case gives the
    // texture itself.
    for (xSCase const& rCase : aCases)
    {
        pTexture->SetResourceState(rCase.m_eState);
        pTexture->SetInstalled(rCase.m_bInstalled);
        EXPECT_EQ(m_oModule.BuildSafeTexture(pTexture).Get(), rCase.m_bSafe ? pTexture.Get() : rWhite.Get())
            << &rCase - aCases;
    }
    // The flag was raised by hand, with no install call behind it, so it goes down again before
    // the texture is released and the library is flushed in TearDown.
    pTexture->SetInstalled(false);
}

TEST_F(xRenderModuleResourcesTest, AMaterialIsFollowedByTheGlobalParameters)
{
    m_oModule.LoadModuleResources();
    xCMaterial const& rMaterial = *m_oModule.GetBuiltInMaterial(xIRenderModule::eMaterialError);
    xCRenderEffect oEffect;
    oEffect._SetVariant(&m_oVariant);
    m_oModule.ClearCalls();
    m_oModule.ApplyMaterial(rMaterial, oEffect);
    std::vector<std::string> asApplied;
    // Both sets go through the same recorded call, so the address of the set is what tells them
    // apart. The order counts as well: the material's own parameters come first, the global ones
    // second.
    for (xSRenderCall const& rCall : m_oModule.m_aCalls)
        if (rCall.m_sName == "ApplyParamsToShaderVariant")
            asApplied.push_back(rCall.m_apObjects[1] == &rMaterial.GetParams()               ? "material"
                                : rCall.m_apObjects[1] == &xCMaterial::ms_oGlobalParams ? "global"
                                                                                         : "other");
    EXPECT_EQ(asApplied, (std::vector<std::string>{"material", "global"}));
}

namespace
{
// One draw of the error material (which has a shader) at a translation,
// lit by one omni light, seen from (0, 0, 10).
class xDrawParamsTest : public xRenderModuleResourcesTest
{
protected:
    void SetUp() override
    {
        xRenderModuleResourcesTest::SetUp();
        m_oModule.LoadModuleResources();
        m_pMaterial = m_oModule.GetErrorMaterial();
        m_oWorld.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
        m_oPrimitive.m_pMaterial = m_pMaterial;
        m_oPrimitive.m_pWorldMatrix = &m_oWorld;
        m_oPrimitive.m_pWorldBounds = &m_oBox;
        // The view moves the world by -10 in z, which places the eye at the opposite point, (0, 0,
        // 10).
        m_oView.SetTranslation(xCVec3(0.0f, 0.0f, -10.0f));
        m_pContext = std::make_unique<xCRenderContext>(m_oView, xCMatrix4());
        m_oFog.m_bEnabled = true;
        m_oFog.m_fNear = 5.0f;
        m_oFog.m_fFar = 5.0f;
        m_oFog.m_cColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
        // The context keeps a pointer, so a test can change m_oFog later and the next draw sees
        // it.
        m_pContext->m_pFogSettings = &m_oFog;
        m_oLight.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
        m_oLight.ComputeWorldTransform();
        m_pConfig->AddLight(m_oLight);
        m_oPrimitive.m_oLightsParams.Init(m_oKey, true, *m_pContext);
        // The lights are found for this material and this primitive, so both must be filled in
        // first. The light sits at the centre of the box: (0, 1, 2) to (2, 3, 4) has its middle at
        // (1, 2, 3).
        m_oPrimitive.m_oLightsParams.FindLights(*m_pConfig, *m_pMaterial, m_oPrimitive);
        m_oEffect._SetVariant(&m_oVariant);
        m_oModule.ClearCalls();
    }

    // Reads the newest call for the set, so after several draws the answer is about the last one.
    // An empty result means either that the set was not applied or that the call carried no such
    // parameter.
    std::vector<float> Upload(xCShaderParamSet const& set, xCGfxId const& id) const
    {
        std::vector<xSRenderCall const*> const apCalls = Applied(set);
        if (apCalls.empty())
            return {};
        xRenderTest::xSParamUpload const* const pUpload = xFindUpload(*apCalls.back(), id.GetId());
        return pUpload ? pUpload->m_afValues : std::vector<float>{};
    }

    xCMaterial* m_pMaterial = nullptr;
    xCMatrix4 m_oWorld;
    xCBox3 m_oBox{xCVec3(0.0f, 1.0f, 2.0f), xCVec3(2.0f, 3.0f, 4.0f)};
    xCMatrix4 m_oView;
    xCFogSettings m_oFog;
    std::unique_ptr<xCRenderContext> m_pContext;
    xC3dOmniLight m_oLight;
    std::unique_ptr<xCRenderLightConfig> m_pConfig = std::make_unique<xCRenderLightConfig>();
    xCShaderCompileParam m_oKey;
    xCDrawPrimitiveEx m_oPrimitive;
    xCRenderEffect m_oEffect;
};
} // namespace

TEST_F(xDrawParamsTest, ADrawReceivesItsTransformsLightsEyeAndFog)
{
    ASSERT_NE(m_pMaterial->GetShader(), nullptr);
    m_oModule.ApplyPrimitiveParams(*m_pMaterial, m_oPrimitive, *m_pContext, m_oEffect);
    std::vector<float> const afWorld = Upload(m_oModule.GetTransformParams(), "world");
    ASSERT_EQ(afWorld.size(), 16u);
    EXPECT_EQ(std::vector<float>(afWorld.begin() + 12, afWorld.end()), (std::vector<float>{1.0f, 2.0f, 3.0f, 1.0f}));
    std::vector<float> const afMvp = Upload(m_oModule.GetTransformParams(), "modelViewProj");
    ASSERT_EQ(afMvp.size(), 16u);
    // The last four floats are row 3, the translation and then a 1. z is 3 from the world plus -10
    // from the view, so -7; the default projection leaves the row as it is.
    EXPECT_EQ(std::vector<float>(afMvp.begin() + 12, afMvp.end()), (std::vector<float>{1.0f, 2.0f, -7.0f, 1.0f}))
        << "world, then the view";
    EXPECT_EQ(Upload(m_oModule.GetTransformParams(), "normalWorld").size(), 16u);

    EXPECT_EQ(Upload(m_oModule.GetLightsParams(), g_oLightsPosArrayId), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(Upload(m_oModule.GetCameraParams(), "viewPos"), (std::vector<float>{0.0f, 0.0f, 10.0f}));
    // Near equal to far: an inverse range of 0, not a division by zero.
    EXPECT_EQ(Upload(m_oModule.GetCameraParams(), "f2FogNearInvRange"), (std::vector<float>{5.0f, 0.0f}));
    EXPECT_EQ(Upload(m_oModule.GetCameraParams(), "f4FogColor"), (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f}));

    // A proper range, then fog off: the fog parameters are not uploaded.
    m_oFog.m_fFar = 9.0f;
    // The range is now 9 - 5 = 4 and its inverse 0.25. The record need not be cleared in between,
    // since Upload looks at the newest call.
    m_oModule.ApplyPrimitiveParams(*m_pMaterial, m_oPrimitive, *m_pContext, m_oEffect);
    EXPECT_EQ(Upload(m_oModule.GetCameraParams(), "f2FogNearInvRange"), (std::vector<float>{5.0f, 0.25f}));
    xCRenderSettings::Grab().m_bFog = false;
    m_oModule.ApplyPrimitiveParams(*m_pMaterial, m_oPrimitive, *m_pContext, m_oEffect);
    EXPECT_TRUE(Upload(m_oModule.GetCameraParams(), "f2FogNearInvRange").empty());
    EXPECT_TRUE(Upload(m_oModule.GetCameraParams(), "f4FogColor").empty());
    // Shows that the camera set was still applied, so the two empty results above come from the
    // fog parameters being left out and not from a missing call.
    EXPECT_FALSE(Upload(m_oModule.GetCameraParams(), "viewPos").empty());
}

TEST_F(xDrawParamsTest, SwitchesAndTheMaterialDecideWhatADrawReceives)
{
    xCMaterialOverride oOverride;
    oOverride.m_oVxParams.AddParamFloat("u_bend");
    oOverride.m_oPxParams.AddParamFloat("u_glow");
    m_oPrimitive.m_pMaterialOverride = &oOverride;
    struct xSCase
    {
        // Governs both the lights set and the camera set, while m_bObject governs the two sets of
        // the override. The transforms are sent in all three cases.
        bool m_bLighting;
        bool m_bObject;
        std::vector<std::string> m_asSets;
    } const aCases[] = {
        {true, true, {"transform", "lights", "camera", "vertex", "pixel"}},
        {false, true, {"transform", "vertex"}},
        {true, false, {"transform", "lights", "camera"}},
    };
    // The lists are compared in order, so the test also fixes the sequence: transforms, lights,
    // camera, then the override's vertex and pixel sets.
    for (xSCase const& rCase : aCases)
    {
        m_pContext->m_bLightingParams = rCase.m_bLighting;
        m_pContext->m_bObjectParams = rCase.m_bObject;
        m_oModule.ClearCalls();
        m_oModule.ApplyPrimitiveParams(*m_pMaterial, m_oPrimitive, *m_pContext, m_oEffect);
        std::vector<std::string> asSets;
        for (xSRenderCall const& rCall : m_oModule.m_aCalls)
        {
            if (rCall.m_sName != "ApplyParamsToShaderVariant")
                continue;
            void const* const pSet = rCall.m_apObjects[1];
            asSets.push_back(pSet == &m_oModule.GetTransformParams() ? "transform"
                             : pSet == &m_oModule.GetLightsParams()  ? "lights"
                             : pSet == &m_oModule.GetCameraParams()  ? "camera"
                             : pSet == &oOverride.m_oVxParams        ? "vertex"
                             : pSet == &oOverride.m_oPxParams        ? "pixel"
                                                                     : "other");
        }
        EXPECT_EQ(asSets, rCase.m_asSets) << &rCase - aCases;
    }

    // A material without shader receives nothing.
    m_oModule.ClearCalls();
    xCMaterial const& rUi = *m_oModule.GetBuiltInMaterial(xIRenderModule::eMaterialUi);
    ASSERT_EQ(rUi.GetShader(), nullptr);
    // The effect still has its variant here, so it is the missing shader of the material that
    // stops the uploads.
    m_oModule.ApplyPrimitiveParams(rUi, m_oPrimitive, *m_pContext, m_oEffect);
    EXPECT_EQ(m_oModule.Count("ApplyParamsToShaderVariant"), 0u);

    // A draw of the default-lights code uploads no light.
    m_oPrimitive.m_oLightsParams = xCLightsParams();
    m_oPrimitive.m_oLightsParams.SetDefaultLights();
    // Lighting is switched on, so the missing lights set can only be due to the default-lights
    // code.
    m_pContext->m_bLightingParams = true;
    m_oModule.ClearCalls();
    m_oModule.ApplyPrimitiveParams(*m_pMaterial, m_oPrimitive, *m_pContext, m_oEffect);
    EXPECT_TRUE(Applied(m_oModule.GetLightsParams()).empty());
}
