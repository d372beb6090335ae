// Post effects on the recording render module: the sizes of their targets,
// the textures and constants they bind, the calls of one render, the
// effects' constants and the bloom chain of the pipeline.
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xMaterialRenderPass.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xPostFxRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Shading/xShaderParamBloc.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Tests/Render/Pipeline/xRenderPassTestSupport.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordedParams.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace
{
using xRenderTest::xSRenderCall;

// Fixture for the layer tests. SetUp gives each test a recording module and an 800 x 600 view. A
// test then builds layers with MakeLayer, renders them, and checks the calls the module recorded
// instead of pixels. The helpers below turn that record into what the tests compare: the order of
// layers and the uploaded values.
class xPostFxRenderLayerTest : public xRenderTest::xCRenderPassFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the steps below use what it prepares: MakeFile, and the
        // module whose resources are loaded. The shader files are written before
        // LoadModuleResources and before any layer asks for one of them by name.
        xCRenderPassFixture::SetUp();
        for (char const* szShader : {"Fx", "CombineFx", "DownFilterFx", "BrightPassFx", "HorizontalBlurFx",
                                     "VerticalBlurFx"})
            MakeFile(std::string("shaders/") + szShader + ".px.xt", "source");
        m_pModule->LoadModuleResources();
        m_pModule->SetParamReader(&xRenderTest::xReadModifiedParams);
        m_pView = std::make_unique<xCGfxView>();
        m_pView->SetSize(xCUInt2(800, 600));
    }
    void TearDown() override
    {
        // The layers go first, while the view and the module's resources they were created with
        // still exist, and the base is torn down last. The reverse order of SetUp has to be kept
        // when something is added here.
        m_apLayers.clear();
        m_pView.reset();
        // ms_oGlobalParams is static and outlives the test. Without this the bloc that one test
        // adds would add an ApplyParamsToShaderVariant call to the renders of the tests after it.
        xCMaterial::ms_oGlobalParams.ClearBlocs();
        m_pModule->FreeModuleResources();
        xCRenderPassFixture::TearDown();
    }

    static xCResourceRef Shader(char const* file) { return xCResourceRef(c_sShaderArchive, xCTStr<char>(file), nullptr); }

    // A layer the test owns, created on a quarter of the view.
    template <class TLayer = xCPostFxRenderLayer>
    TLayer& MakeLayer(xCUInt2 const& size = xCUInt2(200, 150))
    {
        // The typed pointer is kept because m_apLayers holds base pointers, while callers need the
        // members of TLayer, such as the gain of a blur.
        TLayer* const pLayer = new TLayer();
        // The vector takes ownership at once. It may move its pointers as it grows, but the layers
        // stay where they are on the heap, so references returned earlier remain valid until
        // TearDown.
        m_apLayers.emplace_back(pLayer);
        pLayer->Create(size, Shader("Fx.px.xt"));
        return *pLayer;
    }
    // An overlay kept over the effect's picture with the writer's depth, and
    // the copy of the overlay after it.
    xCPostFxRenderLayer& AddOverlayAndCopy(xCViewRenderLayer& overlay, xCPostFxRenderLayer& effect,
                                           xCViewRenderLayer& writer, xCCamera& camera)
    {
        // The effect and the writer must have their targets before this call, since the overlay's
        // own target is linked to the colour of the one and the depth of the other. The overlay
        // belongs to the caller, the copy to the fixture.
        overlay.SetCamera(&camera);
        overlay.SetKeepColor(true);
        overlay.SetKeepDepth(true);
        overlay.AddManualOpaquePass("opaque"_xs);
        overlay.CreateLinkedColorAndDepth(*m_pView, *effect.GetRenderTarget()->GetColor(0),
                                          *writer.GetRenderTarget()->GetDepth());
        overlay.AddInputDependency(effect);
        // MakeLayer first gives the copy the Fx shader and a target of 200 x 150. CreateMixer then
        // replaces both, so the copy writes to the view.
        xCPostFxRenderLayer& rCopy = MakeLayer();
        rCopy.CreateMixer(*m_pView, 1.0f, Shader("CombineFx.px.xt"));
        rCopy.AddInputDependency(overlay);
        return rCopy;
    }
    void RenderOnce(xCPostFxRenderLayer& layer)
    {
        // Clearing first makes the record hold one render alone, so tests can compare whole call
        // lists and fixed indices. Of two renders in a row only the second can be examined.
        m_pModule->ClearCalls();
        layer.Render(m_oPipeline, *m_pView);
    }
    // The layers each PrepareRender of the recorded calls was for, in order.
    std::vector<void const*> PreparedLayers() const
    {
        // A layer is listed once for each PrepareRender, so it appears twice when two layers draw
        // into it in one frame. The entries are bare addresses and serve for comparison only.
        std::vector<void const*> apLayers;
        for (xSRenderCall const& oCall : m_pModule->m_aCalls)
            if (oCall.m_sName == "PrepareRender")
                apLayers.push_back(oCall.m_apObjects[0]);
        return apLayers;
    }
    // The uploaded values of the parameter in the last pixel or vertex set applied.
    std::vector<float> Uploaded(xCGfxId const& id) const
    {
        // Each match overwrites the one before, so when several layers upload the same parameter
        // the last one wins. The result is empty when no recorded call uploaded it.
        std::vector<float> afValues;
        for (xSRenderCall const& oCall : m_pModule->m_aCalls)
            if (xRenderTest::xSParamUpload const* const pUpload = xRenderTest::xFindUpload(oCall, id.GetId()))
                afValues = pUpload->m_afValues;
        return afValues;
    }

    std::unique_ptr<xCGfxView> m_pView;
    xCRenderPipeline m_oPipeline;
    // Owns the layers from MakeLayer. Layers that a test declares locally are not in here and end
    // with their scope.
    std::vector<std::unique_ptr<xCPostFxRenderLayer>> m_apLayers;
};
} // namespace

// Checks the target size as view size times ratio, cut to whole pixels. For 1283 x 723 at 0.25 the
// plain result is 320.75 x 180.75, so 320 x 180. Rounding up first adds 3 to each side, giving
// 1286 and 726, hence 321.5 x 181.5 and a target of 321 x 181.
TEST_F(xPostFxRenderLayerTest, TargetsFollowTheRatioAndRefuseBadOnes)
{
    float const fNaN = std::numeric_limits<float>::quiet_NaN();
    float const fInf = std::numeric_limits<float>::infinity();
    struct xSCase
    {
        xCUInt2 m_u2View;
        float m_fRatio;
        bool m_bRoundUp;
        // Stands both for the value Create returns and for whether the layer ends up with a target
        // and a material. A refused layer must have neither, so its m_u2Target is left empty and
        // not read.
        bool m_bMade;
        xCUInt2 m_u2Target;
    } const aCases[] = {
        // 1 / 0.25 - 1 = 3 added to both sides.
        {{1280, 720}, 0.25f, true, true, {320, 180}},
        {{1283, 723}, 0.25f, false, true, {320, 180}},
        {{1283, 723}, 0.25f, true, true, {321, 181}},
        // Nothing to add for a ratio above 1.
        {{100, 50}, 2.0f, true, true, {200, 100}},
        {{800, 600}, 0.0f, false, false, {}},
        {{800, 600}, -0.5f, true, false, {}},
        {{800, 600}, fNaN, false, false, {}},
        {{800, 600}, fInf, false, false, {}},
        {{0, 600}, 0.25f, false, false, {}},
    };
    for (xSCase const& rCase : aCases)
    {
        // Made anew for each case, so a refused case cannot pass on a line logged by an earlier
        // one.
        xCLogCapture oLog;
        xCGfxView oView;
        oView.SetSize(rCase.m_u2View);
        xCPostFxRenderLayer oLayer;
        EXPECT_EQ(oLayer.Create(oView, rCase.m_fRatio, Shader("Fx.px.xt"), rCase.m_bRoundUp), rCase.m_bMade)
            << rCase.m_u2View.m_uX << " " << rCase.m_fRatio;
        if (!rCase.m_bMade)
        {
            EXPECT_TRUE(oLayer.GetRenderTarget().IsNull());
            EXPECT_TRUE(oLayer.GetMaterial().IsNull());
            EXPECT_FALSE(oLog.GetLines().empty());
            continue;
        }
        // An ASSERT, because the next line follows the pointer.
        ASSERT_FALSE(oLayer.GetRenderTarget().IsNull());
        EXPECT_EQ(oLayer.GetRenderTarget()->GetSize(), rCase.m_u2Target) << rCase.m_u2View.m_uX;
        // The target keeps that size while the view keeps its own.
        oLayer.Update(m_oPipeline, oView);
        // The rounding must survive the update as well. For 1283 x 723 rounded up, an Update that
        // worked from the plain ratio would turn 321 x 181 into 320 x 180.
        EXPECT_EQ(oLayer.GetRenderTarget()->GetSize(), rCase.m_u2Target) << rCase.m_u2View.m_uX;
        ASSERT_FALSE(oLayer.GetMaterial().IsNull());
        EXPECT_EQ(oLayer.GetMaterial()->GetShaderRef().GetPath(), xCTStr<char>("Fx.px.xt"));
    }
    xCGfxView oView;
    oView.SetSize(xCUInt2(800, 600));
    xCPostFxRenderLayer oLayer;
    // The refused call comes first on the same layer, so the next one also shows that a layer can
    // still be created after a failure.
    EXPECT_FALSE(oLayer.CreateWithMaterial(oView, fNaN, xCTResourcePtr<xCMaterial>()));
    xCTResourcePtr<xCMaterial> const pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    ASSERT_TRUE(oLayer.CreateWithMaterial(oView, 0.5f, pMaterial));
    // The layer uses the very material it was given, not a copy, so a change made to that material
    // reaches the layer.
    EXPECT_EQ(oLayer.GetMaterial().Get(), pMaterial.Get());
    EXPECT_EQ(oLayer.GetRenderTarget()->GetSize(), xCUInt2(400, 300));
    oView.SetSize(xCUInt2(1000, 500));
    // The new view size reaches the target only through Update: 1000 x 500 at 0.5 gives 500 x 250.
    oLayer.Update(m_oPipeline, oView);
    EXPECT_EQ(oLayer.GetRenderTarget()->GetSize(), xCUInt2(500, 250));
}

TEST_F(xPostFxRenderLayerTest, AMixerDrawsIntoTheViewsOffScreenTarget)
{
    // The off-screen target has to exist before CreateMixer, which looks it up in the view.
    m_pView->CreateOffScreenRt(false);
    xCPostFxRenderLayer& oMixer = MakeLayer();
    oMixer.CreateMixer(*m_pView, 0.5f, Shader("CombineFx.px.xt"));
    // The mixer shares the view's target instead of making one, so the ratio of 0.5 makes no
    // target of half size. The target that MakeLayer gave it is dropped.
    EXPECT_EQ(oMixer.GetRenderTarget().Get(), m_pView->GetOffScreenRt().Get());
    EXPECT_EQ(oMixer.GetMaterial()->GetShaderRef().GetPath(), xCTStr<char>("CombineFx.px.xt"));
}

// Input 0 binds its own colour, input 1 the custom map; an input without a
// target binds nothing; depths only with the depth switch.
TEST_F(xPostFxRenderLayerTest, InputsBindTheirColoursOrTheCustomMaps)
{
    xCPostFxRenderLayer& oFirst = MakeLayer();
    xCPostFxRenderLayer& oSecond = MakeLayer();
    xCPostFxRenderLayer oNoTarget;
    xCPostFxRenderLayer& oLayer = MakeLayer();
    // The order of these calls gives the slots: the first input is read through
    // g_aoFxTextureIds[0], the second through [1]. An input without a target keeps its slot number
    // but leaves the slot without a parameter.
    oLayer.AddInputDependency(oFirst);
    oLayer.AddInputDependency(oSecond);
    oLayer.AddInputDependency(oNoTarget);
    xCTResourcePtr<xCTexture> const pCustom = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    oLayer.SetCustomMapColor(1, pCustom);
    RenderOnce(oLayer);

    // Returns null both for a missing parameter and for one that holds no texture. The checks that
    // nothing was bound therefore ask _FindParam directly.
    auto Bound = [&](xCGfxId const& id) -> xCTexture* {
        xCTextureShaderParam const* const pParam =
            dynamic_cast<xCTextureShaderParam const*>(oLayer.GetPixelParamSet()._FindParam(id));
        return pParam ? pParam->GetValue().Get() : nullptr;
    };
    EXPECT_EQ(Bound(g_aoFxTextureIds[0]), oFirst.GetRenderTarget()->GetColor(0).Get());
    // The second input has a colour of its own, so this shows that the custom map takes precedence
    // over it.
    EXPECT_EQ(Bound(g_aoFxTextureIds[1]), pCustom.Get());
    EXPECT_EQ(oLayer.GetPixelParamSet()._FindParam(g_aoFxTextureIds[2]), nullptr);
    EXPECT_EQ(oLayer.GetPixelParamSet()._FindParam(g_aoFxTextureDepthIds[0]), nullptr);

    // A custom depth map is read only with the depth switch.
    oLayer.SetCustomMapDepth(0, pCustom);
    // The depth map was set while the switch was still off. It is picked up by the next render
    // without being set again.
    oLayer.m_bUseDepth = true;
    RenderOnce(oLayer);
    EXPECT_EQ(Bound(g_aoFxTextureDepthIds[0]), pCustom.Get());
    // The second input has no depth buffer.
    EXPECT_EQ(oLayer.GetPixelParamSet()._FindParam(g_aoFxTextureDepthIds[1]), nullptr);
}

TEST_F(xPostFxRenderLayerTest, InputsPastEightAreIgnoredAndLogged)
{
    xCPostFxRenderLayer& oLayer = MakeLayer();
    // Nine inputs fill slots 0 to 7 and leave one over.
    for (unsigned i = 0; i < 9; ++i)
        oLayer.AddInputDependency(MakeLayer());
    xCLogCapture oLog;
    // A custom map past them is refused as well: an index of all ones would wrap the length.
    xCTResourcePtr<xCTexture> const pCustom = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    // Index 8 is the first one past the slots. Each of the two refused calls logs one line, which
    // gives the count of 2 below.
    oLayer.SetCustomMapColor(8, pCustom);
    oLayer.SetCustomMapDepth(0xFFFFFFFFu, pCustom);
    EXPECT_EQ(oLog.GetLines().size(), 2u);
    // Cleared so that the final count covers the two renders alone and not the refused maps.
    oLog.Clear();
    RenderOnce(oLayer);
    RenderOnce(oLayer);
    unsigned uTextures = 0;
    // Parameters of other kinds, such as the screen size, sit in the same set. The cast picks out
    // the textures, and each hit adds 1 to the sum.
    for (xIShaderParam const* pParam : oLayer.GetPixelParamSet().UiGetParams())
        uTextures += dynamic_cast<xCTextureShaderParam const*>(pParam) != nullptr;
    EXPECT_EQ(uTextures, 8u);
    xSLogLine oLine;
    ASSERT_TRUE(oLog.Find("past 8", oLine));
    // Once for the layer, not every frame.
    EXPECT_EQ(oLog.GetLines().size(), 1u);
}

// Prepare, states, bind, then the material's set, the global set and its
// bloc, the vertex and pixel sets with their hints, the quad, unbind, end;
// a variant that cannot be bound leaves prepare, states and end.
TEST_F(xPostFxRenderLayerTest, OneRenderRecordsItsCallsInOrder)
{
    // The global bloc is there to make the longest sequence: with it the parameters are applied
    // five times, without it four.
    xCShaderParamBlocDef oDef;
    oDef.Configure("Fog"_xs, 42);
    oDef.GrabParams().AddParamFloat("u_fogDensity")->SetValue(0.25f);
    xCMaterial::ms_oGlobalParams.AddBloc(oDef);

    xCPostFxRenderLayer& oLayer = MakeLayer();
    oLayer.GetMaterial()->GrabParams().AddParamFloat("u_strength")->SetValue(2.0f);
    oLayer.GrabVertexParams().AddCopy(xCVec4(1, 2, 3, 4));
    oLayer.GrabPixelParams().AddCopy(xCVec4(5, 6, 7, 8));
    oLayer.m_fQuadDepth = 0.5f;
    // The first render installs the variant.
    RenderOnce(oLayer);
    // The record of the first render also holds the call that installs the variant. The second
    // render shows the sequence of an ordinary frame, with the variant already there.
    RenderOnce(oLayer);

    std::vector<std::string> const asExpected = {
        "PrepareRender",     "ApplyRenderStates", "BindShaderVariant", "ApplyParamsToShaderVariant",
        "ApplyParamsToShaderVariant", "ApplyParamsToShaderVariant", "ApplyParamsToShaderVariant",
        "ApplyParamsToShaderVariant", "RenderFullScreenQuad", "UnBindShaderVariant", "EndRender"};
    std::vector<xSRenderCall> const& aCalls = m_pModule->m_aCalls;
    // An ASSERT on the whole list, because the checks below index aCalls by position: 1 for the
    // states, 2 for the bind, 3 to 7 for the parameter sets, 8 for the quad.
    ASSERT_EQ(m_pModule->GetNames(), asExpected);
    EXPECT_EQ(aCalls[1].m_afValues, (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(aCalls[2].m_u64Key, 0x00D00030ull);
    // Each set with its kind and flag.
    void const* const apSets[] = {&oLayer.GetMaterial()->GetParams(), &xCMaterial::ms_oGlobalParams,
                                  &xCMaterial::ms_oGlobalParams.GetBlocs()[0]->GetParams(),
                                  &oLayer.GetVertexParamSet(), &oLayer.GetPixelParamSet()};
    // The first number is 2 for the material's and the global sets, 1 for the vertex set and 0 for
    // the pixel set. The second is 0 for the global set and its bloc and 1 for the others.
    std::vector<float> const aafHints[] = {{2, 1}, {2, 0}, {2, 0}, {1, 1}, {0, 1}};
    for (unsigned i = 0; i < 5; ++i)
    {
        EXPECT_EQ(aCalls[3 + i].m_apObjects[1], apSets[i]) << i;
        EXPECT_EQ(aCalls[3 + i].m_afValues, aafHints[i]) << i;
    }
    // The quad gets the size of the view, 800 x 600, and not that of the layer's target, 200 x
    // 150. ScreenSize below is the inverse of the same view size.
    EXPECT_EQ(aCalls[8].m_afValues, (std::vector<float>{800, 600, 0.5f}));
    EXPECT_EQ(Uploaded(xCGfxId("VertexParams")), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(Uploaded(xCGfxId("PixelParams")), (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(Uploaded(xCGfxId("ScreenSize")), (std::vector<float>{1.0f / 800, 1.0f / 600}));

    xCPostFxRenderLayer& oFailing = MakeLayer();
    // The failing layer uses another shader but the same key, 0x00D00030. FailKey is set before
    // the first render of the layer, so its install is the call that fails.
    oFailing.ReloadShader(Shader("BrightPassFx.px.xt"));
    m_pModule->FailKey(xCShaderCompileParam(0x00D00030, 0));
    RenderOnce(oFailing);
    // No bind means no parameters, no quad and no unbind, yet EndRender still closes the
    // PrepareRender before it.
    EXPECT_EQ(m_pModule->GetNames(),
              (std::vector<std::string>{"PrepareRender", "ApplyRenderStates", "InstallShaderVariant", "EndRender"}));
}

// The effect, an overlay drawing over the effect's picture, and a copy of
// it to the view: the effect draws straight where the copy writes only in a
// frame whose overlay draws nothing and keeps the colour, at the same size,
// without blending; the copy then skips that frame, and only that one.
TEST_F(xPostFxRenderLayerTest, AnEmptyOverlayLetsTheEffectDrawStraightWhereTheCopyWrites)
{
    // The first case meets all the conditions for drawing straight. Each of the others breaks
    // exactly one of them, so a failure names the condition that is no longer checked.
    struct xSCase
    {
        char const* m_szName;
        bool m_bDrawInOverlay;
        bool m_bKeepColor;
        xCUInt2 m_u2EffectSize;
        xUInt32 m_u32EffectBlend;
        xUInt32 m_u32CopyBlend;
        bool m_bStraight;
    };
    xSCase const aoCases[] = {
        {"empty overlay", false, true, xCUInt2(800, 600), xSBlendMode::eNone, xSBlendMode::eNone, true},
        {"overlay draws", true, true, xCUInt2(800, 600), xSBlendMode::eNone, xSBlendMode::eNone, false},
        {"overlay clears", false, false, xCUInt2(800, 600), xSBlendMode::eNone, xSBlendMode::eNone, false},
        {"smaller effect", false, true, xCUInt2(400, 300), xSBlendMode::eNone, xSBlendMode::eNone, false},
        {"effect blends", false, true, xCUInt2(800, 600), xSBlendMode::eAlpha, xSBlendMode::eNone, false},
        {"copy blends", false, true, xCUInt2(800, 600), xSBlendMode::eNone, xSBlendMode::eAdditive, false},
    };
    xCMaterial& rMaterial = MakeMaterial();
    for (xSCase const& oCase : aoCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        xCPostFxRenderLayer& oEffect = MakeLayer(oCase.m_u2EffectSize);
        oEffect.GrabRenderStates().m_u32BlendMode = oCase.m_u32EffectBlend;
        xCViewRenderLayer oOverlay;
        oOverlay.SetKeepColor(oCase.m_bKeepColor);
        oOverlay.AddManualOpaquePass("opaque"_xs);
        oOverlay.SetRenderTarget(xCRenderTarget::Request(c_rrDynamicResourceRef, xCRscRequest::Default));
        {
            // The target is created and linked under the lock. The braces end the lock before a
            // layer uses the target.
            xCRscLocker oLock(*oOverlay.GetRenderTarget());
            oOverlay.GetRenderTarget()->Create(oCase.m_u2EffectSize);
            // The overlay draws onto the effect's own picture, and the copy reads that picture
            // through the overlay. An empty overlay that keeps the colour therefore adds nothing,
            // and the effect can write to the copy's destination itself.
            oOverlay.GetRenderTarget()->LinkColor(oEffect.GetRenderTarget()->GetColor(0), 0);
        }
        oOverlay.AddInputDependency(oEffect);
        xCPostFxRenderLayer& oCopy = MakeLayer();
        oCopy.CreateMixer(*m_pView, 1.0f, Shader("CombineFx.px.xt"));
        oCopy.GrabRenderStates().m_u32BlendMode = oCase.m_u32CopyBlend;
        oCopy.AddInputDependency(oOverlay);
        // The effect gets both layers: the copy whose place it may take and the overlay that must
        // be empty for it.
        oEffect.SetCopyShortcut(&oCopy, &oOverlay);

        // The layers each PrepareRender of one frame was for.
        auto const frame = [&](bool draw) {
            // The object has to be queued before the effect renders, since the effect looks at the
            // overlay's passes to decide. The overlay itself is not rendered in this test, so it
            // does not appear in the lists.
            if (draw)
                oOverlay.FindPassByName("opaque"_xs)->AddObject(Place(rMaterial, xCVec3(0, 0, 0)), nullptr);
            m_pModule->ClearCalls();
            oEffect.Render(m_oPipeline, *m_pView);
            oCopy.Render(m_oPipeline, *m_pView);
            // Emptied by hand so that the next frame starts with no objects. Without this the
            // object of one frame would still count as a draw in a later one.
            static_cast<xCMaterialRenderPass*>(oOverlay.FindPassByName("opaque"_xs))->ForceClearObjectLists();
            return PreparedLayers();
        };
        // When the effect draws straight, its PrepareRender is made for the copy, and the copy's
        // own render records nothing. That is why the single entry is the copy and not the effect.
        std::vector<void const*> const apStraight = {&oCopy};
        std::vector<void const*> const apThrough = {&oEffect, &oCopy};
        EXPECT_EQ(frame(oCase.m_bDrawInOverlay), oCase.m_bStraight ? apStraight : apThrough);
        EXPECT_EQ(oEffect.WentStraightToCopy(), oCase.m_bStraight);
        // A later frame with something in the overlay goes through the copy again.
        EXPECT_EQ(frame(true), apThrough);
        // The answer is for the latest frame only; a true from the frame before must not linger.
        EXPECT_FALSE(oEffect.WentStraightToCopy());
        // Turned off, the effect never goes straight.
        oEffect.SetCopyShortcut(nullptr, nullptr);
        EXPECT_EQ(frame(false), apThrough);
    }
}

// A layer drawing the effect's input, the effect, an overlay over the
// effect's picture with the input's depth, and a copy of it to the view. In
// a frame whose material passes the picture through, the input's writer
// draws where the picture ends: the view when the overlay is empty (the
// effect and the copy skip, the overlay follows the writer), the overlay's
// target when it draws (the copy still copies); every other frame draws as
// before, and the choice is made again each frame.
TEST_F(xPostFxRenderLayerTest, APassThroughMaterialLetsTheInputsWriterDrawWhereThePictureGoes)
{
    // Separates a material without the PassThrough parameter from one that has it at 0. Both must
    // draw the effect, but they take different ways through the lookup.
    enum EMark
    {
        eNoMark,
        eMarkOff,
        eMarkOn
    };
    struct xSCase
    {
        char const* m_szName;
        EMark m_eMark;
        bool m_bDrawInOverlay;
        xCUInt2 m_u2EffectSize;
        xUInt32 m_u32EffectBlend;
        // When false the effect reads oOther, while oWriter is still registered as its writer.
        // Sending oWriter elsewhere would then not give the picture the effect shows, so nothing
        // may pass through.
        bool m_bWriterOnInput;
        bool m_bPassed;
    };
    xCUInt2 const u2Full(800, 600);
    xSCase const aoCases[] = {
        {"passed, empty overlay", eMarkOn, false, u2Full, xSBlendMode::eNone, true, true},
        {"passed, overlay draws", eMarkOn, true, u2Full, xSBlendMode::eNone, true, true},
        {"no mark", eNoMark, false, u2Full, xSBlendMode::eNone, true, false},
        {"mark off", eMarkOff, true, u2Full, xSBlendMode::eNone, true, false},
        {"effect blends", eMarkOn, false, u2Full, xSBlendMode::eAlpha, true, false},
        {"smaller effect", eMarkOn, false, xCUInt2(400, 300), xSBlendMode::eNone, true, false},
        {"writer on another target", eMarkOn, false, u2Full, xSBlendMode::eNone, false, false},
    };
    xCMaterial& rMaterial = MakeMaterial();
    xCCamera oCamera;
    for (xSCase const& oCase : aoCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        xCViewRenderLayer oWriter;
        oWriter.SetCamera(&oCamera);
        // Made before AddOverlayAndCopy, which links the overlay to the depth of this target.
        oWriter.CreateColorAndDepthRt(u2Full, xSTexturePixelFormat::eRGBA8, 1);
        xCViewRenderLayer oOther;
        oOther.CreateColorAndDepthRt(u2Full, xSTexturePixelFormat::eRGBA8, 1);
        xCPostFxRenderLayer& oEffect = MakeLayer(oCase.m_u2EffectSize);
        oEffect.AddInputDependency(oCase.m_bWriterOnInput ? oWriter : oOther);
        oEffect.GrabRenderStates().m_u32BlendMode = oCase.m_u32EffectBlend;
        xCFloatShaderParam* const pMark =
            oCase.m_eMark == eNoMark ? nullptr : oEffect.GetMaterial()->GrabParams().AddParamFloat("PassThrough");
        // The material of a layer from MakeLayer is set up per case, and the pointer is kept so
        // that the mark can be switched between frames further down.
        if (pMark)
            pMark->SetValue(oCase.m_eMark == eMarkOn ? 1.0f : 0.0f);
        xCViewRenderLayer oOverlay;
        xCPostFxRenderLayer& oCopy = AddOverlayAndCopy(oOverlay, oEffect, oWriter, oCamera);
        oEffect.SetCopyShortcut(&oCopy, &oOverlay);
        xCTVector<xCViewRenderLayer*> vWriters;
        vWriters.AddCopy(&oWriter);
        oEffect.SetPassThroughWriters(vWriters);

        // The layers each PrepareRender of one frame was for, in order.
        auto const frame = [&](bool draw) {
            if (draw)
                oOverlay.FindPassByName("opaque"_xs)->AddObject(Place(rMaterial, xCVec3(0, 0, 0)), nullptr);
            m_pModule->ClearCalls();
            // Must run before the writer renders, because this is where the writer's destination
            // is chosen. The effect's own Render comes after the writer and would be too late to
            // redirect it.
            oEffect.PrepareFrame(m_oPipeline, *m_pView);
            oWriter.Render(m_oPipeline, *m_pView);
            oEffect.Render(m_oPipeline, *m_pView);
            oOverlay.Render(m_oPipeline, *m_pView);
            oCopy.Render(m_oPipeline, *m_pView);
            static_cast<xCMaterialRenderPass*>(oOverlay.FindPassByName("opaque"_xs))->ForceClearObjectLists();
            return PreparedLayers();
        };
        using xTLayers = std::vector<void const*>;
        // Two entries for the copy, neither from its own render: the first is the writer and the
        // second the overlay, both drawing where the copy writes.
        xTLayers const apPassedStraight = {&oCopy, &oCopy};
        // The writer draws into the overlay's target, then the overlay draws there itself, and the
        // copy brings the result to the view. Only the effect is missing.
        xTLayers const apPassedOverlay = {&oOverlay, &oOverlay, &oCopy};
        xTLayers const apThrough = {&oWriter, &oEffect, &oOverlay, &oCopy};
        // An empty overlay without the mark still takes the copy shortcut.
        bool const bShortcut = !oCase.m_bDrawInOverlay && oCase.m_u2EffectSize.m_uX == 800 &&
                               oCase.m_u32EffectBlend == xSBlendMode::eNone;
        // The shortcut replaces only the effect's destination: the writer stays on its own target,
        // the effect draws for the copy, and the overlay still prepares its own target.
        xTLayers const apStraight = {&oWriter, &oCopy, &oOverlay};
        xTLayers const apExpected = oCase.m_bPassed ? (oCase.m_bDrawInOverlay ? apPassedOverlay : apPassedStraight)
                                    : bShortcut     ? apStraight
                                                    : apThrough;
        EXPECT_EQ(frame(oCase.m_bDrawInOverlay), apExpected);
        EXPECT_EQ(oEffect.IsPassedThrough(), oCase.m_bPassed);
        // The frames below switch a mark and expect the picture to pass, so they make sense only
        // for the cases that did pass.
        if (!pMark || !oCase.m_bPassed)
            continue;
        // The mark turned off for a frame: drawn as before, the writer on its own target.
        pMark->SetValue(0.0f);
        // The frame before had redirected the writer. This one shows that PrepareFrame also takes
        // a redirection back when the condition is gone.
        EXPECT_EQ(frame(true), apThrough);
        EXPECT_FALSE(oEffect.IsPassedThrough());
        EXPECT_EQ(oWriter.GetDrawInto(), nullptr);
        pMark->SetValue(1.0f);
        EXPECT_EQ(frame(false), apPassedStraight);
        EXPECT_EQ(frame(true), apPassedOverlay);
        // With no writers left, nothing stays redirected.
        oEffect.SetPassThroughWriters(xCTVector<xCViewRenderLayer*>());
        // Checked before the next frame, so the layers must be released by SetPassThroughWriters
        // itself and not by a later PrepareFrame. The mark is still 1 here, and the last frame
        // nevertheless draws everything.
        EXPECT_EQ(oWriter.GetDrawInto(), nullptr);
        EXPECT_EQ(oOverlay.GetDrawInto(), nullptr);
        EXPECT_EQ(frame(true), apThrough);
    }
}

// A copy that leaves only a black picture unchanged (smoothing a flat
// picture, darkening by a factor) is skipped only in a frame whose writer
// draws its black clear alone, whatever the clear's alpha; any draw, another
// colour, a kept colour or no camera (no clear at all) sends the writer into
// the overlay's target and the copy draws. A plain copy is skipped over the
// writer's draws too.
TEST_F(xPostFxRenderLayerTest, ACopyKeepingOnlyBlackIsSkippedOverABlackClearAlone)
{
    // The first two cases differ only in alpha and both go straight. Each of the others changes
    // one thing that could leave something other than plain black in the picture.
    struct xSCase
    {
        char const* m_szName;
        bool m_bDraws;
        xCColor m_cClear;
        bool m_bKeepColor;
        bool m_bCamera;
        bool m_bStraight;
    };
    xCColor const cBlack(0.0f, 0.0f, 0.0f, 1.0f);
    xSCase const aoCases[] = {
        {"black clear alone", false, cBlack, false, true, true},
        {"black clear of alpha 0", false, xCColor(0.0f, 0.0f, 0.0f, 0.0f), false, true, true},
        {"the writer draws", true, cBlack, false, true, false},
        {"blue clear", false, xCColor(0.0f, 0.0f, 0.2f, 1.0f), false, true, false},
        {"grey clear", false, xCColor(0.5f, 0.5f, 0.5f, 1.0f), false, true, false},
        {"colour kept", false, cBlack, true, true, false},
        {"no camera", false, cBlack, false, false, false},
    };
    xCUInt2 const u2Full(800, 600);
    xCMaterial& rMaterial = MakeMaterial();
    xCCamera oCamera;
    for (xSCase const& oCase : aoCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        xCViewRenderLayer oWriter;
        // A null camera stands for a layer that does not clear, so its target may hold anything.
        oWriter.SetCamera(oCase.m_bCamera ? &oCamera : nullptr);
        oWriter.SetClearColor(oCase.m_cClear);
        oWriter.SetKeepColor(oCase.m_bKeepColor);
        oWriter.AddManualOpaquePass("opaque"_xs);
        oWriter.CreateColorAndDepthRt(u2Full, xSTexturePixelFormat::eRGBA8, 1);
        xCPostFxRenderLayer& oEffect = MakeLayer(u2Full);
        oEffect.AddInputDependency(oWriter);
        oEffect.GetMaterial()->GrabParams().AddParamFloat("PassThrough")->SetValue(1.0f);
        xCViewRenderLayer oOverlay;
        xCPostFxRenderLayer& oCopy = AddOverlayAndCopy(oOverlay, oEffect, oWriter, oCamera);
        xCTVector<xCViewRenderLayer*> vWriters;
        vWriters.AddCopy(&oWriter);
        oEffect.SetPassThroughWriters(vWriters);

        // One frame: where the writer drew, and whether the copy drew its quad.
        auto const frame = [&](bool blackOnly) {
            // Set on each frame, before PrepareFrame reads it, so the same chain can be tried as a
            // copy that keeps only black and as a plain one.
            oEffect.SetCopyShortcut(&oCopy, &oOverlay, blackOnly);
            xCRenderPass* const pPass = oWriter.FindPassByName("opaque"_xs);
            if (oCase.m_bDraws)
                pPass->AddObject(Place(rMaterial, xCVec3(0, 0, 0)), nullptr);
            m_pModule->ClearCalls();
            oEffect.PrepareFrame(m_oPipeline, *m_pView);
            oWriter.Render(m_oPipeline, *m_pView);
            oEffect.Render(m_oPipeline, *m_pView);
            oOverlay.Render(m_oPipeline, *m_pView);
            oCopy.Render(m_oPipeline, *m_pView);
            static_cast<xCMaterialRenderPass*>(pPass)->ForceClearObjectLists();
            // The effect passes the picture through in all cases here and draws no quad of its
            // own, so any recorded quad must come from the copy.
            bool bQuad = false;
            for (xSRenderCall const& oCall : m_pModule->m_aCalls)
                bQuad = bQuad || oCall.m_sName == "RenderFullScreenQuad";
            return std::make_pair(oWriter.GetDrawInto(), bQuad);
        };
        // The cast gives both branches a common type. Where the copy cannot be skipped, the writer
        // still leaves its own target, but goes only as far as the overlay's.
        xIRenderLayer* const pInto = oCase.m_bStraight ? static_cast<xIRenderLayer*>(&oCopy) : &oOverlay;
        EXPECT_EQ(frame(true), std::make_pair(pInto, !oCase.m_bStraight));
        // As a plain copy the same chain goes straight to the copy's destination whatever the
        // writer draws or clears to. This is checked only for writers that clear their target.
        if (oCase.m_bCamera && !oCase.m_bKeepColor)
        {
            EXPECT_EQ(frame(false), std::make_pair(static_cast<xIRenderLayer*>(&oCopy), false));
        }
    }
}

// The same chain in a pipeline: its render makes the choice before the
// first layer draws, and a frame that does not pass the picture through
// finds no layer still drawing elsewhere.
TEST_F(xPostFxRenderLayerTest, APipelinesFrameChoosesThePassThroughBeforeItsFirstLayerDraws)
{
    // Here the layers go to a pipeline, and the test neither deletes them nor calls PrepareFrame.
    // If the pipeline did not prepare the effect ahead of the writer, the first list would begin
    // with the writer.
    xCUInt2 const u2Full(800, 600);
    xCCamera oCamera;
    xCRenderPipeline oPipeline;
    xCViewRenderLayer* const pWriter = new xCViewRenderLayer();
    oPipeline.AddLayer(*pWriter);
    pWriter->SetCamera(&oCamera);
    pWriter->CreateColorAndDepthRt(u2Full, xSTexturePixelFormat::eRGBA8, 1);
    xCPostFxRenderLayer* const pEffect = new xCPostFxRenderLayer();
    oPipeline.AddLayer(*pEffect);
    pEffect->Create(u2Full, Shader("Fx.px.xt"));
    pEffect->AddInputDependency(*pWriter);
    xCFloatShaderParam* const pMark = pEffect->GetMaterial()->GrabParams().AddParamFloat("PassThrough");
    pMark->SetValue(1.0f);
    xCViewRenderLayer* const pOverlay = new xCViewRenderLayer();
    oPipeline.AddLayer(*pOverlay);
    pOverlay->SetCamera(&oCamera);
    pOverlay->SetKeepColor(true);
    pOverlay->SetKeepDepth(true);
    pOverlay->AddManualOpaquePass("opaque"_xs);
    pOverlay->CreateLinkedColorAndDepth(*m_pView, *pEffect->GetRenderTarget()->GetColor(0),
                                        *pWriter->GetRenderTarget()->GetDepth());
    pOverlay->AddInputDependency(*pEffect);
    xCPostFxRenderLayer* const pCopy = new xCPostFxRenderLayer();
    oPipeline.AddLayer(*pCopy);
    pCopy->CreateMixer(*m_pView, 1.0f, Shader("CombineFx.px.xt"));
    pCopy->AddInputDependency(*pOverlay);
    pCopy->SetOutput(true);
    pEffect->SetCopyShortcut(pCopy, pOverlay);
    xCTVector<xCViewRenderLayer*> vWriters;
    vWriters.AddCopy(pWriter);
    pEffect->SetPassThroughWriters(vWriters);
    // Runs after the last AddInputDependency, as the order is worked out from the inputs. A
    // dependency added later would need this call again.
    oPipeline._ComputeLayersOrdering();

    auto const frame = [&] {
        m_pModule->ClearCalls();
        oPipeline._Update(*m_pView);
        oPipeline._Render(*m_pView);
        return PreparedLayers();
    };
    using xTLayers = std::vector<void const*>;
    EXPECT_EQ(frame(), (xTLayers{pCopy, pCopy}));
    pMark->SetValue(0.0f);
    // With the mark off the overlay is still empty, so the effect takes the copy shortcut: the
    // writer on its own target, the effect in the place of the copy, then the overlay.
    EXPECT_EQ(frame(), (xTLayers{pWriter, pCopy, pOverlay}));
    EXPECT_EQ(pWriter->GetDrawInto(), nullptr);
    EXPECT_EQ(pOverlay->GetDrawInto(), nullptr);
    pMark->SetValue(1.0f);
    EXPECT_EQ(frame(), (xTLayers{pCopy, pCopy}));
}

TEST_F(xPostFxRenderLayerTest, TheShaderUserFlagSelectsUserFeatureOne)
{
    xCPostFxRenderLayer& oLayer = MakeLayer();
    oLayer.m_u32ShaderUserFlags = 1;
    // The flag adds 0x8000 to the key of a plain layer: 0x00D00030 becomes 0x00D08030. The render
    // below must bind with that same key.
    EXPECT_EQ(oLayer.ComputeVariantKey().GetLow(), 0x00D08030u);
    RenderOnce(oLayer);
    ASSERT_NE(m_pModule->Find("BindShaderVariant"), nullptr);
    EXPECT_EQ(m_pModule->Find("BindShaderVariant")->m_u64Key, 0x00D08030ull);
}

// A list that grows after the first render gets an array of its new
// length, the textures bound again with it.
TEST_F(xPostFxRenderLayerTest, AListThatGrowsIsUploadedWhole)
{
    xCPostFxRenderLayer& oInput = MakeLayer();
    xCPostFxRenderLayer& oLayer = MakeLayer();
    oLayer.AddInputDependency(oInput);
    oLayer.GrabPixelParams().AddCopy(xCVec4(1, 0, 0, 0));
    oLayer.GrabVertexParams().AddCopy(xCVec4(2, 0, 0, 0));
    // This render uploads lists of one entry. The second one must not go on using arrays of that
    // length, or the added entries would be cut off.
    RenderOnce(oLayer);
    oLayer.GrabPixelParams().AddCopy(xCVec4(3, 0, 0, 0));
    oLayer.GrabVertexParams().AddCopy(xCVec4(4, 0, 0, 0));
    RenderOnce(oLayer);
    // Two vectors of four floats give eight values, with the old entry still in front.
    EXPECT_EQ(Uploaded(xCGfxId("PixelParams")), (std::vector<float>{1, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(Uploaded(xCGfxId("VertexParams")), (std::vector<float>{2, 0, 0, 0, 4, 0, 0, 0}));
    // A bound texture is recorded as the single value 1, so this shows that it was applied again
    // after the lists had grown.
    EXPECT_EQ(Uploaded(g_aoFxTextureIds[0]), (std::vector<float>{1}));
    EXPECT_EQ(Uploaded(xCGfxId("ScreenSize")).size(), 2u);
}

TEST(xPostFxGaussianTest, ValueOfTheNormalDensity)
{
    // The arguments are the value, the mean and the deviation. At the mean the density is 1 /
    // (deviation x sqrt(2 pi)), so 0.3989423 / 0.5 = 0.7978846. One deviation away from the mean
    // it is 0.3989423 x exp(-0.5) = 0.2419707.
    EXPECT_FLOAT_EQ(ComputeGaussianValue(0.0f, 0.0f, 0.5f), 0.7978846f);
    EXPECT_FLOAT_EQ(ComputeGaussianValue(3.0f, 2.0f, 1.0f), 0.24197072f);
    EXPECT_FLOAT_EQ(ComputeGaussianValue(1.0f, 2.0f, 1.0f), ComputeGaussianValue(3.0f, 2.0f, 1.0f));
}

// The blurs' offsets d x spread x r / size and weights that add up to the
// gain, symmetric about the middle.
TEST_F(xPostFxRenderLayerTest, BlurConstantsFollowTheViewsShape)
{
    struct xSCase
    {
        bool m_bVertical;
        xCUInt2 m_u2View;
        float m_fGain;
        float m_fSpread;
        // The expected factor for the view's shape. The two blurs are not mirror images: on a view
        // of 600 x 800 the horizontal one uses 1 and not 0.75, while on 800 x 600 the vertical one
        // does use 0.75.
        float m_fRatio;
    } const aCases[] = {
        {false, {800, 600}, 1.0f, 1.0f, 1.3333334f}, {true, {800, 600}, 1.0f, 1.0f, 0.75f},
        {false, {600, 800}, 1.0f, 1.0f, 1.0f},       {true, {600, 800}, 2.5f, 3.0f, 1.3333334f},
        {false, {800, 600}, 0.5f, 2.0f, 1.3333334f},
    };
    for (xSCase const& rCase : aCases)
    {
        m_pView->SetSize(rCase.m_u2View);
        // The sides differ so that dividing by the wrong one shows up in the offsets.
        xCUInt2 const u2Target(200, 100);
        // Gain and spread are members of each blur class, so they are set through the typed
        // reference. The common checks then work through the base pointer.
        xCPostFxRenderLayer* pLayer;
        if (rCase.m_bVertical)
        {
            xCVerticalBlurPostFx& oBlur = MakeLayer<xCVerticalBlurPostFx>(u2Target);
            oBlur.m_fGain = rCase.m_fGain;
            oBlur.m_fSpread = rCase.m_fSpread;
            pLayer = &oBlur;
        }
        else
        {
            xCHorizontalBlurPostFx& oBlur = MakeLayer<xCHorizontalBlurPostFx>(u2Target);
            oBlur.m_fGain = rCase.m_fGain;
            oBlur.m_fSpread = rCase.m_fSpread;
            pLayer = &oBlur;
        }
        // The constants are computed by the render, from the view and the members set above, so
        // the list is read only afterwards.
        RenderOnce(*pLayer);
        xCTVector<xCVec4> const& vParams = pLayer->GrabPixelParams();
        ASSERT_EQ(vParams.GetCount(), 9u);
        float const fSize = rCase.m_bVertical ? 100.0f : 200.0f;
        float fSum = 0.0f;
        for (unsigned i = 0; i < 9; ++i)
        {
            // The cast to int comes before the subtraction, because unsigned 0 - 4 would wrap to a
            // huge number. The offsets run from -4 to 4.
            float const fD = float(int(i) - 4);
            // The offset is in x for both directions. For the vertical case with spread 3 the last
            // entry is 3 x 1.3333334 x 4 / 100 = 0.16.
            EXPECT_FLOAT_EQ(vParams[i].m_fX, rCase.m_fSpread * rCase.m_fRatio * fD / fSize) << i;
            EXPECT_FLOAT_EQ(vParams[i].m_fY, vParams[8 - i].m_fY) << i;
            EXPECT_EQ(vParams[i].m_fZ, 0.0f);
            fSum += vParams[i].m_fY;
        }
        EXPECT_NEAR(fSum, rCase.m_fGain, 1e-6f);
        EXPECT_GT(vParams[4].m_fY, vParams[3].m_fY);
        // Nine vectors of four floats, so the whole list reached the shader.
        EXPECT_EQ(Uploaded(xCGfxId("PixelParams")).size(), 36u);
    }
}

TEST_F(xPostFxRenderLayerTest, DownFilterHalfSizeAndKawaseConstants)
{
    xCDownFilterPostFx& oDown = MakeLayer<xCDownFilterPostFx>(xCUInt2(200, 100));
    RenderOnce(oDown);
    ASSERT_EQ(oDown.GrabVertexParams().GetCount(), 16u);
    for (unsigned a = 0; a < 4; ++a)
        for (unsigned b = 0; b < 4; ++b)
        {
            // The entries form a 4 x 4 grid with x in the outer index. The steps are a quarter of
            // a target pixel: 4 x 200 = 800 and 4 x 100 = 400. In x they run from -2.5 / 800 to
            // 0.5 / 800.
            xCVec4 const& v = oDown.GrabVertexParams()[4 * a + b];
            EXPECT_FLOAT_EQ(v.m_fX, (float(a) - 2.5f) / 800.0f);
            EXPECT_FLOAT_EQ(v.m_fY, (float(b) - 2.5f) / 400.0f);
        }

    xCPostFxRenderLayer& oSource = MakeLayer(xCUInt2(64, 32));
    xCHalfSize& oHalf = MakeLayer<xCHalfSize>(xCUInt2(32, 16));
    oHalf.AddInputDependency(oSource);
    // The list is made longer than the four entries the effect writes, and entry 6 is marked, so a
    // render that shortened or reset the list would be noticed.
    oHalf.GrabVertexParams().SetLength(9, false);
    oHalf.GrabVertexParams()[6] = xCVec4(9, 9, 9, 9);
    RenderOnce(oHalf);
    xCTVector<xCVec4> const& vHalf = oHalf.GrabVertexParams();
    ASSERT_EQ(vHalf.GetCount(), 9u);
    // Half a pixel of the 64 x 32 input: 0.5 / 64 and 0.5 / 32. The next two entries are the sizes
    // of the target and of the input.
    EXPECT_EQ(vHalf[0], xCVec4(1.0f / 128, 1.0f / 64, 0, 0));
    EXPECT_EQ(vHalf[1], xCVec4(32, 16, 0, 0));
    EXPECT_EQ(vHalf[2], xCVec4(64, 32, 0, 0));
    EXPECT_EQ(vHalf[3], xCVec4(0.25f, 0.25f, 0, 0));
    // Entries past 3 are left as they are.
    EXPECT_EQ(vHalf[6], xCVec4(9, 9, 9, 9));

    // Offsets (k + 0.5) / size with k from {0, 1, 2, 2, 3}; an index past
    // the table takes its last entry.
    xCKawaseBlurPostFx& oKawase = MakeLayer<xCKawaseBlurPostFx>(xCUInt2(100, 50));
    // Only the first pair names its type; the plain braces after it follow from that. Index 4 is
    // the last one in the table, so 5 and 99 must give the same 3.5.
    for (auto [uPass, fK] : {std::pair{0u, 0.5f}, {1u, 1.5f}, {3u, 2.5f}, {4u, 3.5f}, {5u, 3.5f}, {99u, 3.5f}})
    {
        oKawase.m_uPassIndex = uPass;
        RenderOnce(oKawase);
        EXPECT_EQ(oKawase.GrabVertexParams().GetCount(), 9u);
        // For index 1 the offset is 1.5 / 100 = 0.015 in x and 1.5 / 50 = 0.03 in y. Only the
        // first of the nine entries is checked.
        EXPECT_EQ(oKawase.GrabVertexParams()[0], xCVec4(fK / 100, fK / 50, 0, 0)) << uPass;
    }
}

TEST(xPostFxRenderPassTest, IsNamedAndDrawsNothing)
{
    class xCPass : public xCPostFxRenderPass
    {
    public:
        xCPass() : xCPostFxRenderPass(xCUInt2(64, 64)) {}
        void AddObject(xCDrawPrimitive const&, xCMaterial const*) override {}
    } oPass;
    EXPECT_EQ(oPass.GetName(), xCTStr<char>("PostFX"));
    // There is no fixture here, so this test prepares no render module for the pass. It is enough
    // that the call returns.
    oPass._Render();
}

// The bloom chain on a view that owns the pipeline.
class xBloomPostFxGraphTest : public xPostFxRenderLayerTest
{
protected:
    void SetUp() override
    {
        // The base creates m_pView, which the lines below resize and give a pipeline.
        xPostFxRenderLayerTest::SetUp();
        m_pView->SetSize(xCUInt2(1280, 720));
        m_pOwned = new xCRenderPipeline();
        m_pView->SetRenderPipeline(m_pOwned);
    }

    // A plain pointer for access, since the view owns the pipeline. It must not be deleted here,
    // nor used after the base's TearDown has reset the view.
    xCRenderPipeline* m_pOwned = nullptr;
    // The scene layers refer to this camera. As a member it lasts until after TearDown, when the
    // view and its pipeline are already gone.
    xCCamera m_oCamera;
};

TEST_F(xBloomPostFxGraphTest, ChainsTheLayersAfterTheScene)
{
    xCViewRenderLayer& oScene = xTestAddSceneLayer(*m_pOwned, m_oCamera, xCVec3(0, 0, 10), false);
    // The scene has to be in the pipeline first, because the graph is built behind it. The order
    // is computed afterwards, over all the layers.
    m_pOwned->CreateBloomPostFxGraph(*m_pView);
    m_pOwned->_ComputeLayersOrdering();

    std::vector<std::string> asOrder;
    std::vector<xIRenderLayer*> apOrder;
    for (xIRenderLayer const& oLayer : m_pOwned->GetRenderOrder())
    {
        asOrder.emplace_back(oLayer.GetName().Sz());
        // GetRenderOrder gives const layers, but the parameter lists checked below are reached
        // through non-const Grab calls.
        apOrder.push_back(const_cast<xIRenderLayer*>(&oLayer));
    }
    // The second layer shares the name DownFilterFx although its shader is BrightPassFx, so the
    // checks below tell the layers apart by position and not by name.
    EXPECT_EQ(asOrder, (std::vector<std::string>{"scene", "DownFilterFx", "DownFilterFx", "HorizontalBlurFx1",
                                                 "VerticalBlurFx1", "HorizontalBlurFx2", "VerticalBlurFx2",
                                                 "CombineFx"}));
    ASSERT_EQ(apOrder.size(), 8u);
    EXPECT_EQ(apOrder[0], &oScene);
    // The scene gives up the output to the final mix and gets a target of full view size, which
    // the effects can read.
    EXPECT_FALSE(oScene.IsOutput());
    ASSERT_FALSE(oScene.GetRenderTarget().IsNull());
    EXPECT_EQ(oScene.GetRenderTarget()->GetSize(), xCUInt2(1280, 720));
    EXPECT_FALSE(oScene.GetRenderTarget()->GetDepth().IsNull());

    char const* const aszShaders[] = {"DownFilterFx.px.xt",     "BrightPassFx.px.xt", "HorizontalBlurFx.px.xt",
                                      "VerticalBlurFx.px.xt",   "HorizontalBlurFx.px.xt", "VerticalBlurFx.px.xt",
                                      "CombineFx.px.xt"};
    for (unsigned i = 1; i < 8; ++i)
    {
        // The scene is entry 0, so effect i has its shader at i - 1. Having passed this cast, the
        // layers can be converted with static_cast below.
        xCPostFxRenderLayer* const pLayer = dynamic_cast<xCPostFxRenderLayer*>(apOrder[i]);
        ASSERT_NE(pLayer, nullptr) << i;
        EXPECT_EQ(pLayer->GetMaterial()->GetShaderRef().GetPath(), xCTStr<char>(aszShaders[i - 1])) << i;
        // The last layer is left out: it has two inputs and no target of its own. The others run
        // at a quarter of the view, 1280 / 4 = 320 by 720 / 4 = 180.
        if (i < 7)
        {
            EXPECT_EQ(pLayer->GetRenderTarget()->GetSize(), xCUInt2(320, 180)) << i;
            EXPECT_EQ(pLayer->GetInputDependency(0), apOrder[i - 1]) << i;
        }
    }
    EXPECT_NE(dynamic_cast<xCDownFilterPostFx*>(apOrder[1]), nullptr);
    EXPECT_NE(dynamic_cast<xCHorizontalBlurPostFx*>(apOrder[5]), nullptr);
    EXPECT_NE(dynamic_cast<xCVerticalBlurPostFx*>(apOrder[6]), nullptr);
    xCPostFxRenderLayer& oCombine = *static_cast<xCPostFxRenderLayer*>(apOrder[7]);
    EXPECT_TRUE(oCombine.IsOutput());
    ASSERT_EQ(oCombine.GetInputDependencyCount(), 2u);
    // The mix takes the untouched scene first and the last blur second. Its shader reads the
    // inputs by slot, so swapping them would swap the textures.
    EXPECT_EQ(oCombine.GetInputDependency(0), &oScene);
    EXPECT_EQ(oCombine.GetInputDependency(1), apOrder[6]);
    ASSERT_EQ(oCombine.GrabPixelParams().GetCount(), 1u);
    EXPECT_EQ(oCombine.GrabPixelParams()[0], xCVec4(1, 1, 1, 0));
    // Without an off-screen target the mix goes to the back buffer.
    EXPECT_TRUE(oCombine.GetRenderTarget().IsNull());

    // A frame draws one quad per effect, the blurs with weights of gain 1.
    m_pModule->ClearCalls();
    m_pOwned->Render(*m_pView);
    EXPECT_EQ(m_pModule->Count("RenderFullScreenQuad"), 7u);
    // Several effects upload PixelParams, and Uploaded keeps the last, so these are the four
    // values of the mix. The blur's weights are therefore read from its layer instead.
    std::vector<float> const afWeights = Uploaded(xCGfxId("PixelParams"));
    ASSERT_EQ(afWeights.size(), 4u);
    EXPECT_EQ(afWeights, (std::vector<float>{1, 1, 1, 0}));
    xCTVector<xCVec4> const& vBlur = static_cast<xCPostFxRenderLayer*>(apOrder[6])->GrabPixelParams();
    float fSum = 0.0f;
    for (xCVec4 const& v : vBlur)
        fSum += v.m_fY;
    EXPECT_NEAR(fSum, 1.0f, 1e-6f);
}

TEST_F(xBloomPostFxGraphTest, NothingWithoutASceneOrOnAnotherPipeline)
{
    // An empty pipeline has no scene to build on, so the call must leave it empty.
    m_pOwned->CreateBloomPostFxGraph(*m_pView);
    EXPECT_TRUE(m_pOwned->GetLayers().IsEmpty());

    xCLogCapture oLog;
    // This pipeline has a scene, but the view belongs to m_pOwned. The call must be refused before
    // it changes anything: the scene stays the only layer and the output, and the view's own
    // pipeline gains nothing.
    xTestAddSceneLayer(m_oPipeline, m_oCamera, xCVec3(0, 0, 10), false);
    m_oPipeline.CreateBloomPostFxGraph(*m_pView);
    EXPECT_EQ(m_oPipeline.GetLayers().GetCount(), 1u);
    EXPECT_TRUE(m_oPipeline.GetLayers()[0]->IsOutput());
    EXPECT_TRUE(m_pOwned->GetLayers().IsEmpty());
    EXPECT_FALSE(oLog.GetLines().empty());
}
