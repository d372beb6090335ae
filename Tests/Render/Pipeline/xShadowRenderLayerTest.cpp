// Shadow layers on the recording render module: the draw list of a frame
// with one casting spot, the map sizes, the light's matrices, lending from a
// cache of four, reuse by factor, polygon offsets, steady frames that
// reinstall nothing, and the fatal stop of a depth that cannot be read.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitiveBatch.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xShadowLayerCache.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Scene/x3dDirectionalLight.h"
#include "Common/Render/Scene/x3dSpotLight.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Render/Pipeline/xRenderPassTestSupport.h"
#include "Tests/Support/xRecordedParams.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

// A game's shadow layer: it keeps the cache's user data.
class xCTestShadowRenderLayer : public xCShadowRenderLayer
{
    xMETA_CLASS(xCTestShadowRenderLayer, xCShadowRenderLayer, 0x7E5710A6u);

public:
    // The tests pass addresses of local ints and compare the pointer that GetUserData returns.
    void OnSetUserDataFromPipeline(void* userData) override { SetUserData(userData); }
};
xREGISTER_CLASS(xCTestShadowRenderLayer);

namespace
{
// Stands for the back end of a device whose depth cannot be read back.
class xCNoDepthModule : public xRenderTest::xCRecordingRenderModule
{
public:
    // False is the failure on which xCShadowLayerUse::Render is expected to stop in the death
    // test.
    bool DecompressDepth(xCTexture&) override { return false; }
};

// Tests drive this fixture in one of two ways. Frame renders and leaves its calls in m_pModule,
// with the layers back in the cache afterwards. Update lends the layers without drawing, so that
// Lent can still reach them.
class xShadowRenderLayerTest : public xRenderTest::xCSceneFixture
{
protected:
    void SetUp() override
    {
        // The camera's position, which comes back as viewPos = 0 4 20 in the scene draws of the
        // golden text.
        SetUpScene(xCVec3(0, 4, 20));
        MakeFile("shaders/shadow.px.xt", "source");
        // The settings are global and one test changes m_bShadows, so they are copied here and put
        // back in TearDown.
        m_oSaved = xCRenderSettings::Get();
    }
    void TearDown() override
    {
        xCRenderSettings::Grab() = m_oSaved;
        // Uses m_pModule, so it runs before the base class tears the fixture down.
        m_pModule->SetDefaultShadowMapSize(0);
        xCSceneFixture::TearDown();
    }

    // Adds a cube of side 1 around the centre and returns the material that xTestAddBoxNode wrote
    // to pMaterial, so that Text can name it.
    xCMaterial& AddBox(xCVec3 const& centre)
    {
        xCMaterial* pMaterial = nullptr;
        xTestAddBoxNode(m_pGraph->GrabRootNode(), centre, xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f),
                        "u_Lit.px.xt"_xs, &pMaterial);
        return *pMaterial;
    }
    // A casting spot at the position, looking along the direction.
    xC3dSpotLight& AddSpot(xCVec3 const& position, xCVec3 const& direction, unsigned factor = 1)
    {
        xC3dSpotLight* const pLight = new xC3dSpotLight();
        pLight->SetTranslation(position);
        // The direction may have any length above zero. The up vector is +z, so a direction
        // parallel to z would leave the roll undefined; the tests look down along -y.
        pLight->SetRotation(xCQuaternion::FromAtAndUp(direction.GetNormalized(), xCVec3(0.0f, 0.0f, 1.0f)));
        pLight->m_fDistMax = 30.0f;
        pLight->m_bCastsShadow = true;
        pLight->m_uShadowMapFactor = factor;
        m_pGraph->GrabRootNode().AttachChild(*pLight);
        // Returned after attaching, so that a test can still change the light before its first
        // update, as with SetFlag or m_fAngleMax.
        return *pLight;
    }
    // The calls are cleared just before rendering, so m_aCalls and Count cover this frame alone.
    void Frame()
    {
        m_pGraph->ForceUpdateAllNodes();
        m_pModule->ClearCalls();
        m_oPipeline.Render(m_oView);
    }
    // The frame as text: a line per call, the shadow target and materials named.
    std::string Text(std::map<void const*, std::string> names)
    {
        // Floats are printed with the stream's default six significant digits: 1 / 2048 =
        // 0.00048828125 appears as 0.000488281.
        std::ostringstream oOut;
        for (xRenderTest::xSRenderCall const& oCall : m_pModule->m_aCalls)
        {
            oOut << oCall.m_sName;
            if (oCall.m_sName == "BindShaderVariant" || oCall.m_sName == "ApplyParamsToShaderVariant")
            {
                char szKey[32];
                // At least eleven hex digits, zero-padded. The longest result is a space, sixteen
                // digits and the terminator, 18 characters, which fits in szKey.
                std::snprintf(szKey, sizeof(szKey), " %011llx", oCall.m_u64Key);
                oOut << szKey;
            }
            // The count check keeps an unknown pointer from being inserted with an empty name; it
            // prints as a question mark. A null object is looked up too, which is how the window
            // gets its name.
            if (oCall.m_sName == "ApplyMaterial" || oCall.m_sName == "SetRenderTarget" ||
                oCall.m_sName == "DecompressDepth")
                oOut << " " << (names.count(oCall.m_apObjects[0]) ? names[oCall.m_apObjects[0]] : "?");
            if (oCall.m_sName == "Clear")
                for (float fValue : oCall.m_afValues)
                    oOut << " " << fValue;
            for (xRenderTest::xSParamUpload const& oParam : oCall.m_aParams)
            {
                // These two are listed by name without their values, so the golden text fixes only
                // that they are uploaded. TheLightsMatricesAndOffsets checks the surface's matrix
                // by number.
                if (oParam.m_sName == "shadowMatrix0" || oParam.m_sName == "shadowTexture0")
                {
                    oOut << "\n  " << oParam.m_sName;
                    continue;
                }
                oOut << "\n  " << oParam.m_sName << " =";
                for (float fValue : oParam.m_afValues)
                    oOut << " " << fValue;
            }
            oOut << "\n";
        }
        return oOut.str();
    }
    xCShadowLayerCache& Cache() { return m_oPipeline.GrabShadowLayerCache(); }
    // Follows the list of lent layers, index 0 being the first, and returns null when fewer are
    // lent. The qualified GetNext picks the cache's link. It is of use after Update, since
    // rendering empties the list.
    xCShadowRenderLayer* Lent(unsigned index)
    {
        xCShadowRenderLayer* pLayer = m_pScene->GetShadowLayerUse().GetLayers().GetFirst();
        for (unsigned u = 0; pLayer && u < index; ++u)
            pLayer = pLayer->xCShadowRenderLayer::xCCacheLink::GetNext();
        return pLayer;
    }
    // Lends the layers of one frame without rendering it.
    void Update()
    {
        m_pGraph->ForceUpdateAllNodes();
        // Render is bypassed, so the scene is given its graph here before _Update is called
        // directly.
        m_pScene->SetSceneGraph(m_pGraph.get());
        m_oPipeline._Update(m_oView);
    }

    xCRenderSettings m_oSaved;
};
} // namespace

// Compares the whole recorded frame as text, so a call that is added, dropped or moved fails the
// test.
TEST_F(xShadowRenderLayerTest, ACastingSpotRendersItsMapBeforeTheSceneThatSamplesIt)
{
    xCMaterial& rLeft = AddBox(xCVec3(-1.5f, 0.0f, 0.0f));
    xCMaterial& rRight = AddBox(xCVec3(1.5f, 0.0f, 0.0f));
    AddSpot(xCVec3(0.0f, 10.0f, 4.0f), xCVec3(0.0f, -1.0f, -0.4f));
    // The first frame compiles the variants and builds the layer.
    Frame();
    Frame();
    // Rendering has given the layer back, so it is found on the free list and no longer in the
    // scene's use.
    xCShadowRenderLayer* const pLayer = Cache().GetFreeLayers().GetFirst();
    ASSERT_NE(pLayer, nullptr);
    xCMaterial const* const pShadow = pLayer->GetShadowMaterial().Get();
    std::string const sFrame = Text({{&rLeft, "Left"},
                                     {&rRight, "Right"},
                                     {pShadow, "Shadow"},
                                     {pLayer->GetRenderTarget().Get(), "ShadowTarget"},
                                     {pLayer->GetSurface().m_pTexture.Get(), "ShadowDepth"},
                                     {nullptr, "Window"}});
    // The map first: its target, a depth-only clear, the light's matrices,
    // the casters with the shadow material under an unlit key without
    // shadow bits (lights field 6); the window again, the depth made
    // readable, then the scene, whose key has bit 0 (light 0 shadowed) and
    // whose draws read the light's matrix, its depth texture and the map's
    // size.
    char const* const c_szGolden = R"(BeginRenderingOnView
SetRenderTarget ShadowTarget
Clear 1 0 0 1 0 1 0
SetProjection
SetModelView
ApplyRenderStates
BindShaderVariant 00000c00210
ApplyMaterial Shadow
ApplyParamsToShaderVariant 00000c00210
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00000c00210
  world = 1 0 0 0 0 1 0 0 0 0 1 0 -1.5 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 0.668179 0 0 0 0 0.248156 -0.930335 -0.928477 0 -0.620388 -0.372135 -0.371391 -1.00227 -3.50474e-06 10.7318 10.7703
ApplyParamsToShaderVariant 00000c00210
  viewPos = 0 10 4
DrawPrimitive
UnApplyPrimitiveParams
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00000c00210
  world = 1 0 0 0 0 1 0 0 0 0 1 0 1.5 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 0.668179 0 0 0 0 0.248156 -0.930335 -0.928477 0 -0.620388 -0.372135 -0.371391 1.00227 -3.50474e-06 10.7318 10.7703
ApplyParamsToShaderVariant 00000c00210
  viewPos = 0 10 4
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial
UnBindShaderVariant
SetRenderTarget Window
DecompressDepth ShadowDepth
PrepareRender
Clear 0 0 0 0 1 1 0
SetProjection
SetModelView
ApplyRenderStates
BindShaderVariant 00009200211
ApplyMaterial Left
ApplyParamsToShaderVariant 00009200211
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00009200211
  world = 1 0 0 0 0 1 0 0 0 0 1 0 -1.5 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 1.07111 0 0 0 0 1.40041 -0.196124 -0.196116 0 -0.280083 -0.98062 -0.980581 -1.60667 0 20.1969 20.3961
ApplyParamsToShaderVariant 00009200211
  lightsPosArray = 0 10 4
  lightsColorArray = 1 1 1 1
  lightsConfigArray = 0 30 0 1
  lightsConfig2Array = 1 1 0 0
  lightsDirArray = 0 -0.928477 -0.371391 0.55557
  shadowMapSizeArray = 2048 2048 0.000488281 0.000488281
  shadowMatrix0
  shadowTexture0
ApplyParamsToShaderVariant 00009200211
  viewPos = 0 4 20
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial
ApplyMaterial Right
ApplyParamsToShaderVariant 00009200211
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00009200211
  world = 1 0 0 0 0 1 0 0 0 0 1 0 1.5 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 1.07111 0 0 0 0 1.40041 -0.196124 -0.196116 0 -0.280083 -0.98062 -0.980581 1.60667 0 20.1969 20.3961
ApplyParamsToShaderVariant 00009200211
  lightsPosArray = 0 10 4
  lightsColorArray = 1 1 1 1
  lightsConfigArray = 0 30 0 1
  lightsConfig2Array = 1 1 0 0
  lightsDirArray = 0 -0.928477 -0.371391 0.55557
  shadowMapSizeArray = 2048 2048 0.000488281 0.000488281
  shadowMatrix0
  shadowTexture0
ApplyParamsToShaderVariant 00009200211
  viewPos = 0 4 20
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial
UnBindShaderVariant
ApplyRenderStates
EndRender
EndRenderingOnView
)";
    // Some values can be traced. AddSpot divides (0, -1, -0.4) by its length 1.0770, which gives 0
    // -0.928477 -0.371391 in lightsDirArray. The light at (0, 10, 4) is sqrt(116) = 10.7703 from
    // the origin, the last number of modelViewProj in the map draws. The boxes lie at x = -1.5 and
    // 1.5, hence -1.00227 and 1.00227 there, 1.5 times 0.668179.
    EXPECT_EQ(sFrame, c_szGolden);
    // Two boxes, each drawn once into the map and once into the scene.
    EXPECT_EQ(m_pModule->Count("DrawPrimitive"), 4u);
    // Layers go back to the cache once the scene is drawn.
    EXPECT_TRUE(m_pScene->GetShadowLayerUse().IsEmpty());
    // Two frames have run and one layer is there, so the second frame reused the layer of the
    // first.
    EXPECT_EQ(Cache().GetFreeLayers().GetCount(), 1u);
}

TEST_F(xShadowRenderLayerTest, ShadowsSwitchedOffLendAndRenderNothing)
{
    AddBox(xCVec3(0.0f, 0.0f, 0.0f));
    AddSpot(xCVec3(0.0f, 10.0f, 4.0f), xCVec3(0.0f, -1.0f, -0.4f));
    xCRenderSettings::Grab().m_bShadows = false;
    Frame();
    EXPECT_EQ(Cache().GetCreatedCount(), 0u);
    // Not even the window is set as a target: in the golden frame that happens only after a map
    // has taken its place.
    EXPECT_EQ(m_pModule->Count("SetRenderTarget"), 0u);
    EXPECT_EQ(m_pModule->Count("DecompressDepth"), 0u);
    // A prevented layer lends nothing either.
    xCRenderSettings::Grab().m_bShadows = true;
    m_pScene->SetPreventShadows(true);
    Frame();
    EXPECT_EQ(Cache().GetCreatedCount(), 0u);
    // With shadows prevented the scene reports no cache, not even the pipeline's, so users of
    // GetShadowCache must expect null.
    EXPECT_EQ(m_pScene->GetShadowCache(), nullptr);
}

TEST_F(xShadowRenderLayerTest, MapSizesFollowTheModuleTheIniAndTheLimits)
{
    // A module default replaces the computed size: 1024 stays 1024 for factors 1 and 8. Without
    // one the size is 2048 times the factor, held to the device's limit and to 8192. Factor 8
    // would give 16384 and ends at 8192; factor 4 gives 8192 and ends at 4096 on a device limited
    // to 4096. Factor 0 counts as 1.
    struct xSCase
    {
        unsigned m_uDefault, m_uFactor, m_uMaxTexture, m_uSize;
    } const aCases[] = {
        {1024, 1, 8192, 1024}, {1024, 8, 8192, 1024}, {0, 1, 8192, 2048}, {0, 2, 8192, 4096},
        {0, 8, 8192, 8192},
        // A device allowing larger textures is still held at 8192.
        {0, 8, 16384, 8192}, {0, 4, 4096, 4096}, {0, 0, 8192, 2048},
        // 2048 times a huge factor would wrap in 32 bits.
        {0, 0x80000000u, 16384, 8192},
    };
    for (xSCase const& rCase : aCases)
    {
        m_pModule->SetDefaultShadowMapSize(rCase.m_uDefault);
        xCShadowRenderLayer oLayer;
        // The device limit is written through the layer's const caps, and must be in place before
        // ComputeBestMapSize is called.
        const_cast<xSRenderModuleCaps&>(oLayer.GetCaps()).m_i32MaxTextureSize = xInt32(rCase.m_uMaxTexture);
        // The pointer difference is the index of the case, printed when it fails.
        EXPECT_EQ(oLayer.ComputeBestMapSize(rCase.m_uFactor), rCase.m_uSize) << &rCase - aCases;
    }
    m_pModule->SetDefaultShadowMapSize(0);
    xCShadowRenderLayer oLayer;
    // With no module default, factor 2 gives 2 * 2048 = 4096.
    oLayer.CreateShadow(0, xCShadowRenderLayerSpecs(2));
    EXPECT_EQ(oLayer.GetShadowSize(), 4096u);
    EXPECT_EQ(oLayer.GetSurface().m_uMapSizeFactor, 2u);
    // The surface that lights sample and the target's depth are one texture, so no copy is needed
    // between the map and the scene.
    EXPECT_EQ(oLayer.GetSurface().m_pTexture.Get(), oLayer.GetRenderTarget()->GetDepth().Get());
    // A newly created layer culls front faces before any light has been set up on it.
    EXPECT_EQ(oLayer.GetShadowMaterial()->GetFaceCulling(), xSFaceCulling::eFront);
    // The override is why the golden frame applies a single material for both casters.
    EXPECT_EQ(oLayer.GetPass().GetOverrideMaterial(), oLayer.GetShadowMaterial().Get());
}

TEST_F(xShadowRenderLayerTest, TheLightsMatricesAndOffsets)
{
    // The expected field of view is twice m_fAngle but at least 0.2: an angle of 0.05 would give
    // 0.1 and comes out as 0.2, while 0.5 gives 1.0. The offsets start from 20 and 6 and grow by 1
    // plus the boost, so a boost of 1 gives 40 and 12. Culling front faces replaces them with 1
    // and 0, even with the boost set.
    struct xSCase
    {
        char const* m_szName;
        xUInt32 m_u32Kind;
        xCVec3 m_v3Direction;
        float m_fAngle, m_fBoost;
        bool m_bCullFront;
        float m_fFov, m_fFactor, m_fUnits;
    } const aCases[] = {
        {"narrow spot", xCRenderLight::eSpot, xCVec3(0, 0, -1), 0.05f, 0.0f, false, 0.2f, 20.0f, 6.0f},
        {"wide spot", xCRenderLight::eSpotMode1, xCVec3(1, 0, 0), 0.5f, 0.0f, false, 1.0f, 20.0f, 6.0f},
        {"boosted", xCRenderLight::eSpot, xCVec3(0, 0, -1), 0.5f, 1.0f, false, 1.0f, 40.0f, 12.0f},
        {"front faces", xCRenderLight::eSpot, xCVec3(0, 0, -1), 0.5f, 1.0f, true, 1.0f, 1.0f, 0.0f},
        // No direction looks along +z; straight down keeps a finite view.
        {"no direction", xCRenderLight::eSpot, xCVec3(0, 0, 0), 0.5f, 0.0f, false, 1.0f, 20.0f, 6.0f},
        {"straight down", xCRenderLight::eSpot, xCVec3(0, -1, 0), 0.5f, 0.0f, false, 1.0f, 20.0f, 6.0f},
    };
    for (xSCase const& rCase : aCases)
    {
        xCShadowRenderLayer oLayer;
        xCRenderLight oLight;
        oLight.m_u32Kind = rCase.m_u32Kind;
        oLight.m_v3Position = xCVec3(1, 2, 3);
        oLight.m_v3Direction = rCase.m_v3Direction;
        oLight.m_fAngle = rCase.m_fAngle;
        oLight.m_fDistMax = 10.0f;
        oLight.m_fShadowBiasBoostRatio = rCase.m_fBoost;
        oLight.m_bShadowFaceCulling = rCase.m_bCullFront;
        // Setup names the camera and the light, and Update follows it; the pass and the surface
        // are read only after both.
        oLayer.Setup(&m_oCamera, &oLight);
        oLayer.Update(m_oPipeline, m_oView);
        xCShadowRenderPass const& rPass = oLayer.GetPass();
        xCMatrix4 oProjection;
        // The aspect is 1 because the map is square, and the far plane is the light's m_fDistMax
        // of 10.
        oProjection.PerspectiveRH(rCase.m_fFov, 1.0f, 0.01f, 10.0f, false);
        // Element [1][1] depends on the field of view and [3][2] on the near and far planes, so
        // these two cover the spot's projection.
        EXPECT_NEAR(rPass.m_m4LightProjection.m_aafM[1][1], oProjection.m_aafM[1][1], 1e-4f) << rCase.m_szName;
        EXPECT_NEAR(rPass.m_m4LightProjection.m_aafM[3][2], oProjection.m_aafM[3][2], 1e-5f) << rCase.m_szName;
        xCVec3 const v3Look = rCase.m_v3Direction.GetSquareNorm() > 0.0f ? rCase.m_v3Direction : xCVec3(0, 0, 1);
        // The view's -z row looks along the light.
        xCVec3 const v3Seen(-rPass.m_m4LightView.m_aafM[0][2], -rPass.m_m4LightView.m_aafM[1][2],
                            -rPass.m_m4LightView.m_aafM[2][2]);
        EXPECT_NEAR((v3Seen - v3Look).GetNorm(), 0.0f, 1e-5f) << rCase.m_szName;
        // The check above reads one column only. Looking straight down is parallel to a y up axis,
        // where a cross product is zero and normalising it would put NaN in the other columns.
        for (auto const& afRow : rPass.m_m4LightView.m_aafM)
            for (float f : afRow)
                EXPECT_TRUE(std::isfinite(f)) << rCase.m_szName;
        EXPECT_FLOAT_EQ(rPass.GetStates().m_fPolygonOffsetFactor, rCase.m_fFactor) << rCase.m_szName;
        EXPECT_FLOAT_EQ(rPass.GetStates().m_fPolygonOffsetUnits, rCase.m_fUnits) << rCase.m_szName;
        EXPECT_EQ(oLayer.GetSurface().m_bCullFrontFaces, rCase.m_bCullFront) << rCase.m_szName;
        // The light's position lands at the centre of the map, at depth 0 or less.
        xCVec3 const v3Ahead = oLight.m_v3Position + v3Look * 5.0f;
        // The point lies 5 units ahead on the light's axis, between the near plane 0.01 and the
        // far plane 10, so its depth must fall strictly between 0 and 1. The centre is 0.5 and not
        // 0 because the surface's matrix leads to texture coordinates, not to clip space.
        xCVec3 const v3Map = oLayer.GetSurface().m_m4Matrix.TransformPointH(v3Ahead);
        EXPECT_NEAR(v3Map.m_fX, 0.5f, 1e-4f) << rCase.m_szName;
        EXPECT_NEAR(v3Map.m_fY, 0.5f, 1e-4f) << rCase.m_szName;
        EXPECT_GT(v3Map.m_fZ, 0.0f) << rCase.m_szName;
        EXPECT_LT(v3Map.m_fZ, 1.0f) << rCase.m_szName;
        // The pass draws in the light's context around the camera's eye.
        EXPECT_FALSE(rPass.GetContext().m_bLightsAllowed);
        // In the golden frame the map's draws accordingly upload viewPos but none of the lights
        // arrays.
        EXPECT_FALSE(rPass.GetContext().m_bObjectParams);
    }

    // A directional light of the default values: 100 wide and high, depth 1 to 100.
    xCShadowRenderLayer oLayer;
    xCRenderLight oLight;
    oLight.m_u32Kind = xCRenderLight::eDirectional;
    oLight.m_v3Direction = xCVec3(0, -1, 0);
    // Perpendicular to the downward direction, so the roll of the light's view is defined.
    oLight.m_v3SecondAxis = xCVec3(0, 0, 1);
    oLight.m_afDirectional[0] = 100.0f;
    oLight.m_afDirectional[1] = 1.0f;
    oLight.m_afDirectional[2] = 100.0f;
    oLayer.Setup(&m_oCamera, &oLight);
    oLayer.Update(m_oPipeline, m_oView);
    xCMatrix4 oOrtho;
    oOrtho.OrthographicRH(100.0f, 100.0f, 1.0f, 100.0f);
    // Compared without a tolerance, so the layer has to build the projection from exactly these
    // values.
    EXPECT_EQ(oLayer.GetPass().m_m4LightProjection, oOrtho);
}

TEST_F(xShadowRenderLayerTest, FourOfFiveSpotsAreShadowedAndFactorsAreNotMixed)
{
    AddBox(xCVec3(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 5; ++i)
        AddSpot(xCVec3(float(i) - 2.0f, 10.0f, 2.0f), xCVec3(0.0f, -1.0f, -0.2f));
    // Update and not Frame, because rendering would give back the layers that Lent reads below.
    Update();
    xCRenderLightConfig const& rConfig = m_pScene->GetRenderLightConfig();
    ASSERT_EQ(rConfig.GetSpotCount(), 5u);
    unsigned uShadowed = 0;
    for (unsigned u = 0; u < 5; ++u)
        uShadowed += rConfig.GetSpotLights()[u].m_bHasShadow ? 1u : 0u;
    EXPECT_EQ(uShadowed, 4u);
    // The light left over is the fifth in the list. Its pointer is null and it does not share
    // another light's map.
    EXPECT_EQ(rConfig.GetSpotLights()[4].m_pShadow, nullptr);
    EXPECT_EQ(Cache().GetCreatedCount(), 4u);
    // The caster reached every lent layer's pass.
    for (unsigned u = 0; u < 4; ++u)
        EXPECT_FALSE(Lent(u)->GetPass().GetBatches().IsEmpty()) << u;
}

TEST_F(xShadowRenderLayerTest, ALayerOfAnotherFactorIsNotReusedAndFourOfThemDoNotStarveTheOthers)
{
    xCShadowLayerUse oUse;
    xCShadowLayerCache& rCache = Cache();
    xCShadowRenderLayer* const pTwo = rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(2), oUse);
    rCache.RecclaimShadowLayers(oUse);
    // pTwo is free again at this point, so getting a different layer shows that the factor is
    // compared and not just whether a layer is free.
    xCShadowRenderLayer* const pOne = rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(1), oUse);
    EXPECT_NE(pOne, pTwo);
    EXPECT_EQ(rCache.GetCreatedCount(), 2u);
    EXPECT_EQ(pOne->GetShadowSize(), 2048u);
    rCache.RecclaimShadowLayers(oUse);

    // Four layers of factor 2 exist and are free: a factor-1 light gets one rebuilt.
    for (int i = 0; i < 4; ++i)
        rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(2), oUse);
    rCache.RecclaimShadowLayers(oUse);
    // From two existing layers, the four requests take pTwo, create two more and rebuild pOne with
    // factor 2. That reaches the limit of four.
    ASSERT_EQ(rCache.GetCreatedCount(), 4u);
    xCShadowRenderLayer* const pRebuilt = rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(1), oUse);
    ASSERT_NE(pRebuilt, nullptr);
    // Rebuilding changes the factor and the size together: 1 * 2048, where factor 2 had 4096.
    EXPECT_EQ(pRebuilt->GetSurface().m_uMapSizeFactor, 1u);
    EXPECT_EQ(pRebuilt->GetShadowSize(), 2048u);
    // With all four lent there is none.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(2), oUse), nullptr);
    // pRebuilt and the three layers of the loop make four, so the next request returns null.
    // Callers have to handle that.
    EXPECT_EQ(rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(2), oUse), nullptr);
    // oUse is local while the layers belong to the cache, so they are handed back before it ends.
    rCache.RecclaimShadowLayers(oUse);
}

TEST_F(xShadowRenderLayerTest, ASteadyTwoLightSceneKeepsEachLightsLayerAndReinstallsNothing)
{
    AddBox(xCVec3(0.0f, 0.0f, 0.0f));
    AddSpot(xCVec3(-2.0f, 10.0f, 2.0f), xCVec3(0.0f, -1.0f, -0.2f));
    xC3dSpotLight& rLit = AddSpot(xCVec3(2.0f, 10.0f, 2.0f), xCVec3(0.0f, -1.0f, -0.2f));
    // The two lights differ in lighting out of their shadow: their maps
    // need different clamp modes.
    rLit.SetFlag(xI3dGraphNode::eFlagLightOutOfShadow, true);
    Frame();
    // Kept as an address to compare with later frames; it is not dereferenced, as the layer is
    // already back in the cache.
    xCShadowSurface const* const pFirst = m_pScene->GetRenderLightConfig().GetSpotLights()[0].m_pShadow;
    // One more frame passes before counting starts, so that first-time installs are not counted.
    Frame();
    for (int i = 0; i < 3; ++i)
    {
        Frame();
        // If the lights swapped layers between frames, each map would need the other clamp mode
        // and be installed again. This count and the address below would both show it.
        EXPECT_EQ(m_pModule->Count("InstallTexture"), 0u) << i;
        EXPECT_EQ(m_pScene->GetRenderLightConfig().GetSpotLights()[0].m_pShadow, pFirst) << i;
    }
}

TEST_F(xShadowRenderLayerTest, AFrameThatIsNotRenderedGivesItsLayersBack)
{
    AddBox(xCVec3(0.0f, 0.0f, 0.0f));
    AddSpot(xCVec3(0.0f, 10.0f, 2.0f), xCVec3(0.0f, -1.0f, -0.2f));
    // Updates without renders, as for a layer outside the render order.
    for (int i = 0; i < 6; ++i)
        Update();
    // Each update has to return the previous layer before lending. Otherwise six updates would use
    // up the four layers.
    EXPECT_EQ(Cache().GetCreatedCount(), 1u);
    EXPECT_EQ(m_pScene->GetShadowLayerUse().GetLayers().GetCount(), 1u);
    // The box is in the batch once and not six times, so the pass is emptied between updates.
    EXPECT_EQ(Lent(0)->GetPass().GetBatches()[0].m_pBatch->GetCount(), 1u);
}

TEST_F(xShadowRenderLayerTest, UserDataReachesTheFreeLayersAndThePassContext)
{
    int iData = 0;
    xCShadowLayerUse oUse;
    xCShadowLayerCache& rCache = Cache();
    xCShadowRenderLayer* const pLayer = rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(1), oUse);
    rCache.RecclaimShadowLayers(oUse);
    rCache.SetShadowLayerUserData(&iData);
    EXPECT_EQ(rCache.GetShadowLayerUserData(), &iData);
    rCache.PostUpdate();
    // A layer kind that keeps the data puts it in the pass's context, where
    // it selects the first user shader feature.
    pLayer->SetUserData(&iData);
    xCRenderLight oLight;
    oLight.m_u32Kind = xCRenderLight::eSpot;
    oLight.m_fDistMax = 10.0f;
    pLayer->Setup(&m_oCamera, &oLight);
    pLayer->Update(m_oPipeline, m_oView);
    EXPECT_EQ(pLayer->GetPass().GetContext().m_pUserData, &iData);
    // The base eye stays the camera's.
    xCMatrix4 oCameraView;
    m_oCamera.ComputeViewMatrix(oCameraView);
    // The pass draws from the light, yet this matrix must equal the camera's own view exactly.
    EXPECT_EQ(pLayer->GetPass().GetContext().m_m4BaseEyeView, oCameraView);
    // The layer lives on in the pipeline's cache while oLight ends with this test, so neither
    // pointer may stay set.
    pLayer->Setup(nullptr, nullptr);
}

TEST_F(xShadowRenderLayerTest, ExternalAndOwnCachesLendInPlaceOfThePipelines)
{
    AddBox(xCVec3(0.0f, 0.0f, 0.0f));
    AddSpot(xCVec3(0.0f, 10.0f, 2.0f), xCVec3(0.0f, -1.0f, -0.2f));
    xCShadowLayerCache oExternal;
    m_pScene->SetExternalShadowCache(&oExternal);
    Update();
    EXPECT_EQ(oExternal.GetCreatedCount(), 1u);
    EXPECT_EQ(Cache().GetCreatedCount(), 0u);

    // Switching caches gives the lent layer back to the one it came from.
    m_pScene->CreateOwnShadowCache();
    // Checked before the next Update: the switch itself has to return the layer, while the scene
    // still uses the cache it came from.
    EXPECT_EQ(oExternal.GetFreeLayers().GetCount(), 1u);
    Update();
    xCShadowLayerCache* const pOwn = m_pScene->GetShadowCache();
    ASSERT_NE(pOwn, &oExternal);
    EXPECT_EQ(pOwn->GetCreatedCount(), 1u);

    // Leaving the pipeline returns the lent layer and frees the own cache's layers.
    m_oPipeline.RemoveLayer(*m_pScene);
    EXPECT_TRUE(m_pScene->GetShadowLayerUse().IsEmpty());
    // Zero free layers here means that they were released and not merely put back on the free
    // list.
    EXPECT_EQ(pOwn->GetFreeLayers().GetCount(), 0u);
    // The scene has left the pipeline, so the test deletes it, before oExternal goes out of scope.
    // Clearing the pointer keeps TearDown from reaching the deleted object.
    delete m_pScene;
    m_pScene = nullptr;
}

TEST_F(xShadowRenderLayerTest, ACasterOutOfViewStillReachesTheShadowLayers)
{
    AddBox(xCVec3(0.0f, 0.0f, 0.0f));
    // Behind the camera, under the light.
    AddBox(xCVec3(0.0f, 0.0f, 24.0f));
    // Both boxes are 12 to the side of the light and 10 below it, atan(12 / 10) = 0.88 radians off
    // its axis, which the 1.2 set here takes in. Their distance of 15.6 is within the range of 30.
    AddSpot(xCVec3(0.0f, 10.0f, 12.0f), xCVec3(0.0f, -1.0f, 0.0f)).m_fAngleMax = 1.2f;
    Update();
    ASSERT_NE(Lent(0), nullptr);
    // Both boxes share one batch in the map, the one behind the camera included.
    EXPECT_EQ(Lent(0)->GetPass().GetBatches()[0].m_pBatch->GetCount(), 2u);
    unsigned uSeen = 0;
    // The static_cast does not check the kind of pass, so the scene must have a material pass
    // under this name.
    for (auto const& oEntry :
         static_cast<xCMaterialRenderPass const*>(m_pScene->FindPassByName("Opaque"_xs))->GetBatches())
        uSeen += oEntry.m_pBatch->GetCount();
    // The camera is at z = 20 and the second box at z = 24, so the view's pass holds only the
    // first.
    EXPECT_EQ(uSeen, 1u);
}

TEST_F(xShadowRenderLayerTest, TheCacheMakesLayersOfItsClassAndHandsThemItsUserData)
{
    xCShadowLayerUse oUse;
    xCShadowLayerCache& rCache = Cache();
    xCShadowRenderLayer* const pPlain = rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(1), oUse);
    // No meta class has been set yet, so the cache makes the plain layer.
    EXPECT_EQ(pPlain->GetClassId(), 0x04827A9Bu);
    EXPECT_EQ(pPlain->GetName(), "Shadow render layer"_xs);

    int iFirst = 0, iSecond = 0;
    rCache.SetShadowLayerMetaClass(xTGetMetaClassOf<xCTestShadowRenderLayer>());
    rCache.SetShadowLayerUserData(&iFirst);
    // pPlain is still lent, so a new layer has to be created, and it takes the class and the user
    // data set just before.
    xCShadowRenderLayer* const pGame = rCache.GetUnusedShadowLayer(xCShadowRenderLayerSpecs(2), oUse);
    ASSERT_NE(dynamic_cast<xCTestShadowRenderLayer*>(pGame), nullptr);
    EXPECT_EQ(pGame->GetUserData(), &iFirst);
    rCache.RecclaimShadowLayers(oUse);
    // A change reaches the free layers at the post-update, once.
    rCache.SetShadowLayerUserData(&iSecond);
    rCache.PostUpdate();
    EXPECT_EQ(pGame->GetUserData(), &iSecond);
    // Clearing the layer's pointer by hand makes a second delivery visible: without a new
    // SetShadowLayerUserData, the next PostUpdate must leave it null.
    pGame->SetUserData(nullptr);
    rCache.PostUpdate();
    EXPECT_EQ(pGame->GetUserData(), nullptr);
}

TEST_F(xShadowRenderLayerTest, FrustumCornersAndEpsilon)
{
    xCVec3 av3Corners[8];
    xCMatrix4 oScale;
    oScale.m_aafM[0][0] = 2.0f;
    oScale.m_aafM[3][2] = 5.0f;
    // The corners of the cube from -1 to 1 are taken through the matrix. Bit 0 of the index
    // selects x and bit 1 selects y. Corner 0 is (-1, -1, -1): x doubles to -2 and z moves by 5 to
    // 4. Corner 7 is (1, 1, 1) and becomes (2, 1, 6).
    xGetFrustumCorners(oScale, av3Corners);
    EXPECT_EQ(av3Corners[0], xCVec3(-2, -1, 4));
    EXPECT_EQ(av3Corners[1], xCVec3(2, -1, 4));
    EXPECT_EQ(av3Corners[2], xCVec3(-2, 1, 4));
    EXPECT_EQ(av3Corners[7], xCVec3(2, 1, 6));

    EXPECT_EQ(xGetEpsilon(1.0f), std::numeric_limits<float>::epsilon());
    EXPECT_EQ(xGetEpsilon(0.0f), 0.0f);
    // The result is the value times the machine epsilon and keeps its sign, so a negative value
    // gives a negative tolerance and zero gives none. Infinity and NaN pass through.
    EXPECT_EQ(xGetEpsilon(-8.0f), -8.0f * std::numeric_limits<float>::epsilon());
    EXPECT_EQ(xGetEpsilon(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(xGetEpsilon(std::numeric_limits<float>::quiet_NaN())));
}

using xShadowRenderLayerDeathTest = xShadowRenderLayerTest;

TEST_F(xShadowRenderLayerDeathTest, ADepthThatCannotBeDecompressedStops)
{
    // In this style the child process runs the test from its start instead of continuing from a
    // fork, so the fixture is set up again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    xCShadowLayerUse oUse;
    // Without a lent layer, Render would have no depth to decompress.
    Cache().GetUnusedShadowLayer(xCShadowRenderLayerSpecs(1), oUse);
    // The block runs in a child process, so resetting m_pModule there leaves this process's module
    // in place for the clean-up. The old module goes before the one without readable depth is
    // made. The message on stderr must contain the function's name.
    EXPECT_DEATH(
        {
            m_pModule.reset();
            xCNoDepthModule oModule;
            oUse.Render(m_oPipeline, m_oView);
        },
        "xCShadowLayerUse::Render");
    // In this process nothing was rendered, so oUse still holds the layer.
    Cache().RecclaimShadowLayers(oUse);
}
