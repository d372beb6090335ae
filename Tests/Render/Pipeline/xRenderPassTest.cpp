// Passes, batches and variant selection on the recording render module: a
// batch binds once and applies each run of equal materials once, a pass
// keeps one batch per variant, sorting is per batch and farthest first, and
// the variant key follows the draw's situation bit by bit.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xImRenderModule.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitiveBatch.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Pipeline/xAutoMaterialRenderPass.h"
#include "Common/Render/Pipeline/xGpuTimer.h"
#include "Common/Render/Pipeline/xImRenderPass.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Tests/Render/Pipeline/xRenderPassTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

using xRenderTest::xCRenderPassFixture;

namespace
{
// Adds a plain context and two helpers to the fixture. The context has no fog settings and no user
// data, so a test that needs them copies it and changes the copy.
class xRenderPassTest : public xCRenderPassFixture
{
protected:
    // The world boxes of a batch's primitives in list order.
    static std::vector<xCBox3 const*> Boxes(xCDrawPrimitiveBatch const& batch)
    {
        // Each placed draw has its own box in the fixture's deque, whose elements stay put as it
        // grows. The box address therefore still identifies a draw after the batch has stored its
        // own entry for it.
        std::vector<xCBox3 const*> apBoxes;
        for (xCDrawPrimitiveEx const& oPrimitive : batch.GetPrimitives())
            apBoxes.push_back(oPrimitive.m_pWorldBounds);
        return apBoxes;
    }
    xCShaderCompileParam SelectKey(xCDrawPrimitive const& primitive, xCRenderContext const& context)
    {
        // Selects on a local copy, so the chosen variant is not left behind in the caller's
        // primitive.
        xCDrawPrimitiveEx oPrimitive(primitive);
        xCShaderVariant* const pVariant = oPrimitive.SelectVariant(context);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here and a default key returned, so that the caller can go on.
        EXPECT_NE(pVariant, nullptr);
        return pVariant ? pVariant->GetKey() : xCShaderCompileParam();
    }

    xCRenderContext m_oContext{xCMatrix4(), xCMatrix4()};
};
} // namespace

TEST_F(xRenderPassTest, ABatchAppliesEachRunOfEqualMaterialsOnceAndEmptiesItself)
{
    xCMaterial& oM1 = MakeMaterial();
    xCMaterial& oM2 = MakeMaterial();
    xCDrawPrimitiveEx oFirst(Place(oM1, xCVec3(0, 0, 0)));
    xCDrawPrimitiveEx oSecond(Place(oM2, xCVec3(0, 0, 0)));
    // SelectVariant also stores its choice in m_pVariant. The next line hands that variant to the
    // second draw, since a batch binds one variant for all its draws and both materials use the
    // same shader.
    ASSERT_NE(oFirst.SelectVariant(m_oContext), nullptr);
    oSecond.m_pVariant = oFirst.m_pVariant;
    xCDrawPrimitiveBatch oBatch;
    // Added at the front: the list reads M1, M1, M2.
    oBatch.AddFirst(oSecond);
    oBatch.AddFirst(oFirst);
    oBatch.AddFirst(oFirst);
    m_pModule->ClearCalls();
    oBatch.Render(m_oContext);
    // M1, M1, M2 gives one bind, M1 applied once for two draws, M1 unapplied before M2 is applied,
    // one draw, and the last material unapplied before the variant is unbound.
    EXPECT_EQ(Calls({"BindShaderVariant", "ApplyMaterial", "UnApplyMaterial", "DrawPrimitive", "UnBindShaderVariant"}),
              (std::vector<std::string>{"BindShaderVariant", "ApplyMaterial", "DrawPrimitive", "DrawPrimitive",
                                        "UnApplyMaterial", "ApplyMaterial", "DrawPrimitive", "UnApplyMaterial",
                                        "UnBindShaderVariant"}));
    EXPECT_EQ(m_pModule->Find("ApplyMaterial")->m_apObjects[0], &oM1);
    EXPECT_TRUE(oBatch.IsEmpty());

    // A variant that is not installed draws nothing, and the batch still empties.
    xCDrawPrimitiveEx oBroken(oFirst);
    oBroken.m_pVariant = nullptr;
    oBatch.AddFirst(oBroken);
    m_pModule->ClearCalls();
    oBatch.Render(m_oContext);
    // The whole record is empty, not just free of draws: nothing was bound or unbound either.
    EXPECT_TRUE(m_pModule->m_aCalls.empty());
    EXPECT_TRUE(oBatch.IsEmpty());
}

TEST_F(xRenderPassTest, AnOverridesPixelValuesMakeTheNextDrawApplyTheMaterialAgain)
{
    xCMaterial& oMaterial = MakeMaterial();
    xCMaterialOverride oOverride;
    oOverride.m_oPxParams.AddParamVec4(xCGfxId("u_color"));
    xCDrawPrimitiveEx oPlain(Place(oMaterial, xCVec3(0, 0, 0)));
    ASSERT_NE(oPlain.SelectVariant(m_oContext), nullptr);
    // Copied after the selection, so both draws share variant and material and differ in the
    // override alone.
    xCDrawPrimitiveEx oOverridden(oPlain);
    oOverridden.m_pMaterialOverride = &oOverride;
    xCDrawPrimitiveBatch oBatch;
    oBatch.AddFirst(oPlain);
    // Goes in front of the plain draw and so renders first. The order matters, as it is the draw
    // after the override that has to get the material's own values back.
    oBatch.AddFirst(oOverridden);
    m_pModule->ClearCalls();
    oBatch.Render(m_oContext);
    // Equal materials would normally be applied once. The second apply restores the values the
    // override replaced, while the single unapply shows that the material itself never changed.
    EXPECT_EQ(m_pModule->Count("ApplyMaterial"), 2u);
    EXPECT_EQ(m_pModule->Count("UnApplyMaterial"), 1u);
}

TEST_F(xRenderPassTest, APassKeepsOneBatchPerVariantNewestFirstAndSortsFarthestFirst)
{
    // One material for all three draws gives them one variant and so one batch to sort.
    xCMaterial& oMaterial = MakeMaterial(xCMaterial::AlphaMode::Blend);
    xCMaterialRenderPass oPass("pass"_xs);
    oPass.SetContext(m_oContext);
    xCDrawPrimitive& oNear = Place(oMaterial, xCVec3(0, 0, -2));
    xCDrawPrimitive& oFar = Place(oMaterial, xCVec3(0, 0, -9));
    // Seen from the origin the distances are 2, 9 and 5. Depth along z would put this draw at 0
    // and therefore last, so its place in the middle shows that sorting goes by distance.
    xCDrawPrimitive& oMiddle = Place(oMaterial, xCVec3(0, 5, 0));
    // Arrival is far, near, middle. Neither this order nor its reverse is the sorted one, so the
    // check after sorting cannot pass by luck.
    oPass.AddObject(oFar, nullptr);
    oPass.AddObject(oNear, nullptr);
    oPass.AddObject(oMiddle, nullptr);
    ASSERT_EQ(oPass.GetBatches().GetCount(), 1u);
    xCDrawPrimitiveBatch const& oBatch = *oPass.GetBatches()[0].m_pBatch;
    // Unsorted: the reverse of arrival.
    EXPECT_EQ(Boxes(oBatch), (std::vector<xCBox3 const*>{oMiddle.m_pWorldBounds, oNear.m_pWorldBounds,
                                                         oFar.m_pWorldBounds}));
    oPass._SortBatches();
    EXPECT_EQ(Boxes(oBatch), (std::vector<xCBox3 const*>{oFar.m_pWorldBounds, oMiddle.m_pWorldBounds,
                                                         oNear.m_pWorldBounds}));

    // Another variant gets a batch of its own; the batches stay sorted by address.
    xCMaterial& oSkinned = MakeMaterial();
    xCDrawPrimitive& oBones = Place(oSkinned, xCVec3(0, 0, 0));
    // An empty buffer is enough: a draw counts as skinned when its bone pointer is set, whatever
    // the number of matrices. That changes the key and so the variant.
    xCTBuffer<xCMatrix4 const> const oNoBones;
    oBones.m_pBoneMatrices = &oNoBones;
    oPass.AddObject(oBones, nullptr);
    ASSERT_EQ(oPass.GetBatches().GetCount(), 2u);
    // The variants are unrelated objects, for which the built-in < promises no order; std::less
    // does.
    EXPECT_TRUE(std::less<xCShaderVariant const*>()(oPass.GetBatches()[0].m_pVariant,
                                                    oPass.GetBatches()[1].m_pVariant));
    // No render has run in this test, so PostRender alone has to empty the batches.
    oPass.PostRender();
    for (auto const& oEntry : oPass.GetBatches())
        EXPECT_TRUE(oEntry.m_pBatch->IsEmpty());
}

TEST_F(xRenderPassTest, AnOverrideMaterialOrTheErrorMaterialReplacesTheDrawsOwn)
{
    xCMaterial& oOwn = MakeMaterial();
    xCMaterial& oOther = MakeMaterial();
    xCMaterialRenderPass oPass;
    EXPECT_EQ(oPass.GetName(), "Material"_xs);
    oPass.SetContext(m_oContext);
    // The second argument replaces the draw's own material; null, as in the other tests, keeps it.
    oPass.AddObject(Place(oOwn, xCVec3(0, 0, 0)), &oOther);
    ASSERT_EQ(oPass.GetBatches().GetCount(), 1u);
    EXPECT_EQ(oPass.GetBatches()[0].m_pBatch->GetPrimitives().begin()->m_pMaterial, &oOther);
}

TEST_F(xRenderPassTest, AFailedVariantDrawsWithTheLayersErrorMaterial)
{
    MakeFile("shaders/u_Broken.px.xt", "source");
    // SetUp scanned before this shader file existed, so the archives are scanned again to make it
    // known.
    g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    xCMaterial& oError = MakeMaterial();
    xCMaterial& oBroken = MakeMaterial();
    oBroken.SetShaderRef(xCResourceRef(c_sShaderArchive, "u_Broken.px.xt"_xs, nullptr));
    xCViewRenderLayer oLayer;
    oLayer.SetErrorMaterial(&oError);
    oLayer.AddManualOpaquePass("manual"_xs);
    xCMaterialRenderPass& oPass = static_cast<xCMaterialRenderPass&>(*oLayer.GetPasses()[0]);
    oPass.SetContext(m_oContext);
    // The key every draw here selects, failed for the broken shader only.
    xCDrawPrimitiveEx oProbe(Place(oError, xCVec3(0, 0, 0)));
    // A draw without a light configuration is treated as unlit and would select another key. With
    // the layer's configuration the probe gets the key that draws in this pass get.
    oProbe.m_pLightConfig = &oLayer.GetRenderLightConfig();
    ASSERT_NE(oProbe.SelectVariant(m_oContext), nullptr);
    // Must come after the probe's selection. The error material's variant for this key exists by
    // then, so the failure meets only the variant made next, for the broken shader.
    m_pModule->FailKey(oProbe.m_pVariant->GetKey());

    oPass.AddObject(Place(oBroken, xCVec3(0, 0, 0)), nullptr);
    ASSERT_EQ(oPass.GetBatches().GetCount(), 1u);
    xCDrawPrimitiveEx const& oDrawn = *oPass.GetBatches()[0].m_pBatch->GetPrimitives().begin();
    EXPECT_EQ(oDrawn.m_pMaterial, &oError);
    // The error material is not merely swapped in: its variant is selected too, and it is the very
    // one the probe found.
    EXPECT_EQ(oDrawn.m_pVariant, oProbe.m_pVariant);
    EXPECT_TRUE(oDrawn.m_pVariant->IsInstalled());
}

TEST_F(xRenderPassTest, TheVariantKeyFollowsTheDrawBitByBit)
{
    xCRenderLightConfig oNoLights;
    xCMaterial& oOpaque = MakeMaterial();
    xCMaterial& oBlend = MakeMaterial(xCMaterial::AlphaMode::Blend);
    xCTBuffer<xCMatrix4 const> const oNoBones;
    // Only the address is used: user data counts as present when the pointer is not null.
    int iUserData = 0;
    xCMaterialOverride oFeature;
    oFeature.m_u32UserFeature = 1;
    using P = xCShaderCompileParam;
    // Each row describes one draw and what its key must hold: the value of GetLights, flags that
    // must be set and flags that must be clear. A clear mask of 0 checks nothing. The text names
    // the row when a check fails.
    struct
    {
        char const* m_szWhat;
        xCMaterial* m_pMaterial;
        bool m_bUnlit;
        bool m_bConfig;
        bool m_bSkinned;
        bool m_bUserData;
        bool m_bFeature;
        unsigned m_uLights;
        xUInt64 m_u64Set;
        xUInt64 m_u64Clear;
    } const aCases[] = {
        {"lit, no light in the scene", &oOpaque, false, true, false, false, false, 6, P::eNormalMap,
         P::eSkinning | P::eUserFlag1 | P::eTransDiscard},
        {"unlit blend: no discard", &oBlend, true, true, false, false, false, 6, P::eNormalMap, P::eTransDiscard},
        {"lit blend discards", &oBlend, false, true, false, false, false, 6, P::eTransDiscard | P::eNormalMap, 0},
        {"no configuration is unlit", &oBlend, false, false, false, false, false, 6, P::eNormalMap,
         P::eTransDiscard},
        {"skinned", &oOpaque, false, true, true, false, false, 6, P::eSkinning | P::eNormalMap, 0},
        {"layer user data", &oOpaque, false, true, false, true, false, 6, P::eUserFlag1, P::eUserFlag2},
        {"override feature", &oOpaque, false, true, false, false, true, 6, P::eUserFlag1, 0},
    };
    for (auto const& oCase : aCases)
    {
        // A copy, so the settings of a row stay out of the fixture's placed draw.
        xCDrawPrimitive oPrimitive = Place(*oCase.m_pMaterial, xCVec3(0, 0, 0));
        oPrimitive.m_bUnlit = oCase.m_bUnlit;
        // A null configuration makes the draw unlit even when m_bUnlit is false. For blend
        // materials this drops eTransDiscard, just as the explicit unlit row does.
        oPrimitive.m_pLightConfig = oCase.m_bConfig ? &oNoLights : nullptr;
        oPrimitive.m_pBoneMatrices = oCase.m_bSkinned ? &oNoBones : nullptr;
        oPrimitive.m_pMaterialOverride = oCase.m_bFeature ? &oFeature : nullptr;
        // Copied for each row, so user data set for one row does not reach the next.
        xCRenderContext oContext = m_oContext;
        oContext.m_pUserData = oCase.m_bUserData ? &iUserData : nullptr;
        xCShaderCompileParam const oKey = SelectKey(oPrimitive, oContext);
        EXPECT_EQ(oKey.GetLights(), oCase.m_uLights) << oCase.m_szWhat;
        EXPECT_TRUE(oKey.HasFlags(oCase.m_u64Set)) << oCase.m_szWhat;
        // Any bit shared by the program uid and the mask leaves a result other than 0 and fails
        // the row.
        EXPECT_EQ(oKey.GetProgramUid() & oCase.m_u64Clear, 0u) << oCase.m_szWhat;
    }
}

TEST_F(xRenderPassTest, FogBitsNeedTheMaterialTheContextAndTheSwitch)
{
    xCFogSettings oFog;
    oFog.m_bEnabled = true;
    // An additive material sets eAdditiveFog on top of eLinearFog when it is fogged.
    xCMaterial& oAdditive = MakeMaterial(xCMaterial::AlphaMode::Additive);
    xCMaterial& oNoFog = MakeMaterial();
    oNoFog.m_bFogAllowed = false;
    xCRenderContext oContext = m_oContext;
    oContext.m_pFogSettings = &oFog;
    xCShaderCompileParam const oKey = SelectKey(Place(oAdditive, xCVec3(0, 0, 0)), oContext);
    EXPECT_TRUE(oKey.HasFlags(xCShaderCompileParam::eLinearFog | xCShaderCompileParam::eAdditiveFog));
    // Same enabled fog as above, but the material refuses it.
    EXPECT_FALSE(SelectKey(Place(oNoFog, xCVec3(0, 0, 0)), oContext).HasFlags(xCShaderCompileParam::eLinearFog));
    // Same additive material, but the fixture's context has no fog settings.
    EXPECT_FALSE(SelectKey(Place(oAdditive, xCVec3(0, 0, 0)), m_oContext).HasFlags(xCShaderCompileParam::eLinearFog));
}

TEST_F(xRenderPassTest, AMaterialWithoutShaderSelectsNoVariant)
{
    // The false leaves the shader reference unset. Selection then returns null, which callers must
    // expect.
    xCDrawPrimitiveEx oPrimitive(Place(MakeMaterial(xCMaterial::AlphaMode::Opaque, false), xCVec3(0, 0, 0)));
    EXPECT_EQ(oPrimitive.SelectVariant(m_oContext), nullptr);
}

TEST_F(xRenderPassTest, AutoPassesAcceptTheirAlphaModesOnly)
{
    xCAutoMaterialRenderPass oPass;
    EXPECT_EQ(oPass.GetName(), "Auto-material"_xs);
    oPass.Set(2);
    // Modes 0 to 6 are offered to a pass set to 2, and every one but 2 must be turned down.
    for (unsigned uMode = 0; uMode < 7; ++uMode)
        EXPECT_EQ(oPass.CanAddObject(Place(MakeMaterial(uMode), xCVec3(0, 0, 0))), uMode == 2) << uMode;
}

TEST_F(xRenderPassTest, TheImmediateModePassStopsWhenOfferedADraw)
{
    xCImRenderPassOpaque oPass;
    xCDrawPrimitive const& oPrimitive = Place(MakeMaterial(), xCVec3(0, 0, 0));
    EXPECT_FALSE(oPass.CanAddObject(oPrimitive));
    // CanAddObject has already said no, so adding anyway is a caller's error and ends the process.
    // EXPECT_DEATH runs the call in a child process and matches the text in its error output.
    EXPECT_DEATH(oPass.AddObject(oPrimitive, nullptr), "xCImRenderPassOpaque::AddObject");
}

// The debug pass is where the animated debug spheres are drawn.
TEST_F(xRenderPassTest, TheImmediateModePassDrawsTheAnimatedSpheres)
{
    xCImRenderModule* const pImRender = xCImRenderModule::GetInstance();
    xSTime oLongStep;
    oLongStep.Increment(1e6f);
    // The module is a singleton, so spheres can outlast the test that added them. One huge step
    // ends any left over, which the check for an empty list relies on.
    pImRender->Update(oLongStep);
    // Set before the pass is asked for its renderer; with any other renderer the cast below would
    // give null.
    m_pModule->m_bRecordingImRenderers = true;
    xCImRenderPassOpaque oPass;
    auto const* pRenderer = dynamic_cast<xRenderTest::xCRecordingImRenderer const*>(oPass.GetRenderer());
    ASSERT_NE(pRenderer, nullptr);
    // The renderer draws under the camera of the pass's context: an eye at
    // (1, 2, 5) looking down -z.
    xCMatrix4 oView = xCMatrix4::Identity;
    // A view matrix moves the world opposite to the eye, hence the negated position. Without
    // rotation the camera looks down -z.
    oView.SetTranslation(xCVec3(-1.0f, -2.0f, -5.0f));
    xCMatrix4 oProjection;
    oProjection.PerspectiveRH(1.0f, 1.0f, 0.1f, 100.0f, false);
    xCRenderContext const oContext(oView, oProjection);
    oPass.SetContext(oContext);
    oPass._Render();
    EXPECT_TRUE(pRenderer->m_aPrimitives.empty());
    // The camera is handed over even when there is no sphere to draw.
    EXPECT_TRUE(pRenderer->m_bHasViewProjection);
    EXPECT_EQ(pRenderer->m_m4ViewProjection, oContext.m_m4ViewProjection);
    EXPECT_EQ(pRenderer->m_v3EyePos, xCVec3(1.0f, 2.0f, 5.0f));
    EXPECT_EQ(pRenderer->m_v3CamForward, xCVec3(0.0f, 0.0f, -1.0f));
    // The eye is at z = 5 and looks towards smaller z. A centre at z = 10 lies 5 behind it and one
    // at z = 0 lies 5 in front, both well beyond the radius of 0.5.
    EXPECT_TRUE(pRenderer->m_oFrustum.IsSphereOutside(xCVec3(1.0f, 2.0f, 10.0f), 0.5f)) << "behind the eye";
    EXPECT_FALSE(pRenderer->m_oFrustum.IsSphereOutside(xCVec3(1.0f, 2.0f, 0.0f), 0.5f)) << "in front";
    pImRender->AddAnimatedSphere(xCVec3::Null, xCVec3(2, 0, 0), 1.0f, 1.0f, 1.0f, xColors::Red);
    oPass._Render();
    // The first render recorded nothing, so this one entry is the sphere just added.
    ASSERT_EQ(pRenderer->m_aPrimitives.size(), 1u);
    EXPECT_EQ(pRenderer->m_aPrimitives[0].m_sName, "DrawSphere");
    // Ends the sphere, so that it is not drawn in a later test of the same process.
    pImRender->Update(oLongStep);
}

TEST(xGpuTimerTest, AParentWithoutItsOwnResultSumsItsChildren)
{
    xCGpuTimer oRoot("frame"_xs);
    xCGpuTimer oShadows("shadows"_xs, &oRoot);
    {
        // The inner scope destroys this timer while its parent and sibling live on.
        xCGpuTimer oScene("scene"_xs, &oRoot);
        oShadows.m_dResultMs = 1.5;
        oShadows.m_bResultReady = true;
        oScene.m_dResultMs = 2.0;
        oScene.m_bResultReady = true;
        oRoot.m_bResultReady = true;
        // The root is ready but its own result is still 0, so the children are summed: 1.5 + 2.0 =
        // 3.5. GetResultMs leaves the children out and stays at 0.
        EXPECT_FLOAT_EQ(oRoot.GetResultRecMs(), 3.5f);
        EXPECT_FLOAT_EQ(oRoot.GetResultMs(), 0.0f);
    }
    // A destroyed child leaves its parent.
    EXPECT_EQ(oRoot.GetChildren().GetCount(), 1u);
    EXPECT_FLOAT_EQ(oRoot.GetResultRecMs(), 1.5f);
    oRoot.m_dResultMs = 4.0;
    // Once the parent has its own result the children are no longer added: 4.0, not 4.0 + 1.5 =
    // 5.5.
    EXPECT_FLOAT_EQ(oRoot.GetResultRecMs(), 4.0f);
}
