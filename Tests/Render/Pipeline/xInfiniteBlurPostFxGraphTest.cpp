// The infinite-blur graph: its pass sizes from the reference size, the
// layers it chains with their names, shaders and inputs, the combine
// weights and the final shader's switch.
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xInfiniteBlurPostFxGraph.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Tests/Render/Pipeline/xRenderPassTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The fixture builds chains of post-effect layers behind a single source layer and inspects the
// result without drawing a frame. A graph is first configured, with its reference size, pass limit
// and final combine, and CreateLayers then adds its layers to the pipeline and returns the one
// holding the result. The tests follow that chain through the graph's getters, with small helpers
// that read a layer's shader, size and inputs. Combine parameters and the alpha switch are changed
// after creation and must reach the existing layers.
class xInfiniteBlurPostFxGraphTest : public xRenderTest::xCRenderPassFixture
{
protected:
    void SetUp() override
    {
        xCRenderPassFixture::SetUp();
        m_oView.SetSize(xCUInt2(1280, 720));
        ResetPipeline();
    }
    // A pipeline of the source layer alone.
    void ResetPipeline()
    {
        // Replacing the pipeline leaves the old m_pSource pointer stale, so a new source layer is
        // always made along with it.
        m_pPipeline = std::make_unique<xCRenderPipeline>();
        m_pSource = new xCPostFxRenderLayer();
        m_pPipeline->AddLayer(*m_pSource);
        m_pSource->SetName("source"_xs);
    }
    void TearDown() override
    {
        m_pPipeline.reset();
        xCRenderPassFixture::TearDown();
    }

    static std::string ShaderOf(xCPostFxRenderLayer const* layer)
    {
        // A missing layer or material gives an empty string, so the comparison fails instead of
        // crashing.
        return layer && layer->GetMaterial() ? std::string(layer->GetMaterial()->GetShaderRef().GetPath().Sz()) : "";
    }
    // The layer and its render target must exist; neither is checked here.
    static xCUInt2 SizeOf(xCPostFxRenderLayer const* layer) { return layer->GetRenderTarget()->GetSize(); }
    static std::vector<xIRenderLayer*> InputsOf(xCPostFxRenderLayer const* layer)
    {
        // The order is kept, because the tests compare which input comes first.
        std::vector<xIRenderLayer*> apInputs;
        for (unsigned i = 0; i < layer->GetInputDependencyCount(); ++i)
            apInputs.push_back(layer->GetInputDependency(i));
        return apInputs;
    }

    xCGfxView m_oView;
    std::unique_ptr<xCRenderPipeline> m_pPipeline;
    xCPostFxRenderLayer* m_pSource = nullptr;
};
} // namespace

// Sizes come from the reference alone: views of any size give the same
// passes, as many as fit above 4 pixels and the maximum (at most 7).
TEST_F(xInfiniteBlurPostFxGraphTest, PassSizesFollowTheReference)
{
    struct xSCase
    {
        xCUInt2 m_u2View;
        xCUInt2 m_u2Reference;
        unsigned m_uMaxPasses;
        // The expected sizes halve from pass to pass and drop fractions: 1920 x 1080 gives 960 x
        // 540 first, and 240 x 135 is followed by 120 x 67. From 64 x 16 the third pass would be 8
        // x 2, so two remain; from 64 x 7 the first would already be 32 x 3, so there is none.
        std::vector<xCUInt2> m_au2Passes;
    } const aCases[] = {
        {{1280, 720}, {1920, 1080}, 3, {{960, 540}, {480, 270}, {240, 135}}},
        {{2560, 1440}, {1920, 1080}, 3, {{960, 540}, {480, 270}, {240, 135}}},
        // 1920 / 1794 x 0.5 x 1794 rounds to 959.99994.
        {{1794, 1009}, {1920, 1080}, 1, {{960, 540}}},
        {{1280, 720},
         {1920, 1080},
         7,
         {{960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33}, {30, 16}, {15, 8}}},
        {{1280, 720},
         {1920, 1080},
         12,
         {{960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33}, {30, 16}, {15, 8}}},
        // Passes stop below 4 pixels on a side.
        {{1280, 720}, {64, 16}, 7, {{32, 8}, {16, 4}}},
        {{1280, 720}, {64, 7}, 7, {}},
    };
    for (xSCase const& rCase : aCases)
    {
        // Each case starts from the source layer alone, which the layer count for the empty case
        // relies on.
        ResetPipeline();
        m_oView.SetSize(rCase.m_u2View);
        xCInfiniteBlurPostFxGraph oGraph;
        // Size and limit are set before CreateLayers, which fixes the passes.
        oGraph.SetReferenceSize(rCase.m_u2Reference);
        oGraph.SetMaxPasses(rCase.m_uMaxPasses);
        xCPostFxRenderLayer* const pResult =
            oGraph.CreateLayers(*m_pPipeline, *m_pSource, m_oView, xSTexturePixelFormat::eRGBA8);
        unsigned const uCount = unsigned(rCase.m_au2Passes.size());
        // A wrong count must stop the test here, before the loop asks for levels that do not
        // exist.
        ASSERT_EQ(oGraph.GetPassCount(), uCount) << rCase.m_u2View.m_uX << " " << rCase.m_uMaxPasses;
        for (unsigned i = 0; i < uCount; ++i)
        {
            EXPECT_EQ(SizeOf(oGraph.GetDownLayer(i)), rCase.m_au2Passes[i]) << i;
            EXPECT_EQ(SizeOf(oGraph.GetHorizontalBlurLayer(i)), rCase.m_au2Passes[i]) << i;
            EXPECT_EQ(SizeOf(oGraph.GetVerticalBlurLayer(i)), rCase.m_au2Passes[i]) << i;
        }
        // Without a pass there is no result layer, and the pipeline is left with its source only.
        if (!uCount)
        {
            EXPECT_EQ(pResult, nullptr);
            EXPECT_EQ(m_pPipeline->GetLayers().GetCount(), 1u);
        }
    }
    // The ratio is relative to the view: 0.75 x 1280 = 960 and 0.75 x 720 = 540, the first pass of
    // the default reference size.
    EXPECT_EQ(xCInfiniteBlurPostFxGraph().ComputeFirstPassScaleRatio(xCUInt2(1280, 720)), xCVec2(0.75f, 0.75f));
}

TEST_F(xInfiniteBlurPostFxGraphTest, LayersAreNamedChainedAndWeighted)
{
    xCInfiniteBlurPostFxGraph oGraph;
    oGraph.SetMaxPasses(3);
    xCPostFxRenderLayer* const pResult =
        oGraph.CreateLayers(*m_pPipeline, *m_pSource, m_oView, xSTexturePixelFormat::eR8);
    ASSERT_EQ(oGraph.GetPassCount(), 3u);
    // The pipeline's order matters as much as the names. All size reductions come first, because
    // even the blur of level 0 reads the smallest one. Each combine then follows the vertical blur
    // it needs, and level 0 has none, as there is no earlier level to add.
    std::vector<std::string> asNames;
    for (xIRenderLayer const* pLayer : m_pPipeline->GetLayers())
        asNames.emplace_back(pLayer->GetName().Sz());
    EXPECT_EQ(asNames, (std::vector<std::string>{"source", "Ib/NormalizeSize_0", "Ib/DownSample16_1",
                                                 "Ib/DownSample16_2", "glowHBlur0", "glowVBlur0", "glowHBlur1",
                                                 "glowVBlur1", "Ib/CombinePass16_1", "glowHBlur2", "glowVBlur2",
                                                 "Ib/CombinePass16_2"}));

    // The smallest level, 240 x 135 here, is a second input for the blurs of the larger ones.
    xCPostFxRenderLayer* const pLast = oGraph.GetDownLayer(2);
    EXPECT_EQ(ShaderOf(oGraph.GetDownLayer(0)), "DirectCopy.px.xt");
    EXPECT_EQ(InputsOf(oGraph.GetDownLayer(0)), (std::vector<xIRenderLayer*>{m_pSource}));
    xCHalfSize const* const pHalf = dynamic_cast<xCHalfSize const*>(oGraph.GetDownLayer(1));
    ASSERT_NE(pHalf, nullptr);
    EXPECT_EQ(pHalf->m_fHalfSize, 0.25f);
    EXPECT_EQ(ShaderOf(pHalf), "IbDownSample16.px.xt");
    EXPECT_EQ(InputsOf(pHalf), (std::vector<xIRenderLayer*>{oGraph.GetDownLayer(0)}));
    // The first pass keeps the default format, the others take the given one.
    EXPECT_EQ(oGraph.GetDownLayer(0)->m_ePixelFormat, xSTexturePixelFormat::eRGBA8);
    EXPECT_EQ(pHalf->m_ePixelFormat, xSTexturePixelFormat::eR8);

    // Every horizontal blur reads its own level and the last one, that one once.
    for (unsigned j = 0; j < 3; ++j)
    {
        std::vector<xIRenderLayer*> apExpected{oGraph.GetDownLayer(j)};
        // Level 2 is itself the last level, so only levels 0 and 1 get the second input.
        if (j < 2)
            apExpected.push_back(pLast);
        EXPECT_EQ(InputsOf(oGraph.GetHorizontalBlurLayer(j)), apExpected) << j;
        EXPECT_EQ(ShaderOf(oGraph.GetHorizontalBlurLayer(j)), "IbHorizontalBlurFx.px.xt");
        EXPECT_EQ(InputsOf(oGraph.GetVerticalBlurLayer(j)),
                  (std::vector<xIRenderLayer*>{oGraph.GetHorizontalBlurLayer(j)}));
        EXPECT_EQ(ShaderOf(oGraph.GetVerticalBlurLayer(j)), "IbVerticalBlurFx.px.xt");
        EXPECT_EQ(oGraph.GetHorizontalBlurLayer(j)->GetRenderTarget()->GetColor(0)->GetUvClampMode(), 3u);
    }
    // Combine layers are indexed by level, so index 0 exists as a question but answers null.
    EXPECT_EQ(oGraph.GetCombineLayer(0), nullptr);
    EXPECT_EQ(oGraph.GetCombineWeightParam(0), nullptr);
    // Combines accumulate: the first joins the blurs of levels 0 and 1, and the next adds level 2
    // to that result.
    EXPECT_EQ(InputsOf(oGraph.GetCombineLayer(1)),
              (std::vector<xIRenderLayer*>{oGraph.GetVerticalBlurLayer(0), oGraph.GetVerticalBlurLayer(1)}));
    EXPECT_EQ(InputsOf(oGraph.GetCombineLayer(2)),
              (std::vector<xIRenderLayer*>{oGraph.GetCombineLayer(1), oGraph.GetVerticalBlurLayer(2)}));
    // The last combine has the size of the first pass, not that of the small level it adds.
    EXPECT_EQ(SizeOf(oGraph.GetCombineLayer(2)), xCUInt2(960, 540));
    EXPECT_EQ(ShaderOf(oGraph.GetCombineLayer(2)), "IbCombinePass16.px.xt");
    EXPECT_EQ(pResult, oGraph.GetCombineLayer(2));
    EXPECT_EQ(oGraph.GetFinalLayer(), pResult);

    // (j + 1)^3 x 0.2 in the combine materials, then the combine formula.
    xCGfxId const oWeight("_passWeight");
    // The graph hands out the very parameter object of the material, so a weight set through the
    // graph reaches the shader input.
    EXPECT_EQ(oGraph.GetCombineLayer(1)->GetMaterial()->GetParams()._FindParam(oWeight),
              oGraph.GetCombineWeightParam(1));
    // For level 1 this is 2^3 x 0.2 = 1.6, and for level 2 it is 3^3 x 0.2 = 5.4.
    EXPECT_FLOAT_EQ(oGraph.GetCombineWeightParam(1)->GetValue(), 1.6f);
    EXPECT_FLOAT_EQ(oGraph.GetCombineWeightParam(2)->GetValue(), 5.4f);
    // The weight is (first + level)^second x third. With 3, 1, 1 the levels give 3 + 1 = 4 and 3 +
    // 2 = 5; with 1, 2, 0.5 level 2 gives 3^2 x 0.5 = 4.5.
    oGraph.SetCombineParams(3, 1, 1);
    EXPECT_FLOAT_EQ(oGraph.GetCombineWeightParam(1)->GetValue(), 4.0f);
    EXPECT_FLOAT_EQ(oGraph.GetCombineWeightParam(2)->GetValue(), 5.0f);
    oGraph.SetCombineParams(1, 2, 0.5f);
    EXPECT_FLOAT_EQ(oGraph.GetCombineWeightParam(2)->GetValue(), 4.5f);

    // The seventh pass's blurs do not clamp.
    xCInfiniteBlurPostFxGraph oSeven;
    // No limit is set on this graph, so the default of seven passes applies. Its layers join those
    // already in the pipeline, and the graph's own getters keep the two sets apart.
    oSeven.CreateLayers(*m_pPipeline, *m_pSource, m_oView, xSTexturePixelFormat::eRGBA8);
    ASSERT_EQ(oSeven.GetPassCount(), 7u);
    EXPECT_EQ(oSeven.GetVerticalBlurLayer(5)->GetRenderTarget()->GetColor(0)->GetUvClampMode(), 3u);
    EXPECT_NE(oSeven.GetVerticalBlurLayer(6)->GetRenderTarget()->GetColor(0)->GetUvClampMode(), 3u);
}

TEST_F(xInfiniteBlurPostFxGraphTest, OnePassCombinesNothing)
{
    xCInfiniteBlurPostFxGraph oGraph;
    oGraph.SetMaxPasses(1);
    xCPostFxRenderLayer* const pResult =
        oGraph.CreateLayers(*m_pPipeline, *m_pSource, m_oView, xSTexturePixelFormat::eRGBA8);
    // With a single level there is nothing to combine, so its vertical blur is the result.
    EXPECT_EQ(pResult, oGraph.GetVerticalBlurLayer(0));
    // One pass: the horizontal blur reads its own level once.
    EXPECT_EQ(InputsOf(oGraph.GetHorizontalBlurLayer(0)), (std::vector<xIRenderLayer*>{oGraph.GetDownLayer(0)}));
    // The parameters are accepted without any combine layer, and the formula still answers: (5 +
    // 1)^2 x 3 = 108.
    oGraph.SetCombineParams(5, 2, 3);
    EXPECT_FLOAT_EQ(oGraph.ComputeCombineWeight(1), 108.0f);
    // The source, one size reduction and two blurs.
    EXPECT_EQ(m_pPipeline->GetLayers().GetCount(), 4u);
}

// The final combine reads the source and the last level; switching its
// shader keeps its weight and the graph's pointer to it.
TEST_F(xInfiniteBlurPostFxGraphTest, TheFinalCombineAndItsAlphaSwitch)
{
    xCInfiniteBlurPostFxGraph oGraph;
    oGraph.SetMaxPasses(2);
    oGraph.SetFinalCombine(true);
    xCPostFxRenderLayer* const pFinal =
        oGraph.CreateLayers(*m_pPipeline, *m_pSource, m_oView, xSTexturePixelFormat::eRGBA8);
    ASSERT_NE(pFinal, nullptr);
    EXPECT_EQ(pFinal->GetName(), xCTStr<char>("Ib/FinalCombine16"));
    EXPECT_EQ(ShaderOf(pFinal), "IbFinalCombine16.px.xt");
    EXPECT_EQ(InputsOf(pFinal), (std::vector<xIRenderLayer*>{m_pSource, oGraph.GetCombineLayer(1)}));
    EXPECT_EQ(SizeOf(pFinal), xCUInt2(960, 540));
    xCGfxId const oWeight("_passWeight");
    auto WeightOf = [&](xCPostFxRenderLayer const* layer) {
        xCFloatShaderParam const* const pParam =
            dynamic_cast<xCFloatShaderParam const*>(layer->GetMaterial()->GetParams()._FindParam(oWeight));
        // A missing parameter, or one of another type, gives -1, which no expected weight equals.
        return pParam ? pParam->GetValue() : -1.0f;
    };
    // The final combine starts at weight 1 rather than at the level formula, which would give 1.6
    // for level 1.
    EXPECT_EQ(WeightOf(pFinal), 1.0f);

    xCMaterial const* const pBefore = pFinal->GetMaterial().Get();
    oGraph.SetKeepAlpha(true);
    EXPECT_EQ(ShaderOf(pFinal), "IbFinalCombine16Alpha.px.xt");
    EXPECT_NE(pFinal->GetMaterial().Get(), pBefore);
    EXPECT_EQ(WeightOf(pFinal), 1.0f);
    xCMaterial const* const pAlpha = pFinal->GetMaterial().Get();
    // Asking for the state already in force must not build another material.
    oGraph.SetKeepAlpha(true);
    EXPECT_EQ(pFinal->GetMaterial().Get(), pAlpha);
    oGraph.SetKeepAlpha(false);
    EXPECT_EQ(ShaderOf(pFinal), "IbFinalCombine16.px.xt");

    // The second form combines with the combine shader.
    xCInfiniteBlurPostFxGraph oOwn;
    oOwn.SetMaxPasses(1);
    oOwn.SetFinalCombine(true);
    // The shader passed in goes to the first pass. A final combine is made even for a single pass,
    // where no level combine exists.
    xCPostFxRenderLayer* const pOwn = oOwn.CreateLayers(
        *m_pPipeline, *m_pSource, xCResourceRef(c_sShaderArchive, "Mine.px.xt"_xs, nullptr), m_oView,
        xSTexturePixelFormat::eRGBA8);
    EXPECT_EQ(ShaderOf(oOwn.GetDownLayer(0)), "Mine.px.xt");
    EXPECT_EQ(ShaderOf(pOwn), "IbCombinePass16.px.xt");

    // Nothing to combine without a pass.
    xCInfiniteBlurPostFxGraph oNone;
    // Half of 6 is 3, below the smallest allowed side, so this graph gets no pass at all.
    oNone.SetReferenceSize(xCUInt2(6, 6));
    oNone.SetFinalCombine(true);
    // The pipeline already holds the layers of the two graphs above, so the count is compared with
    // its value just before the call.
    unsigned const uLayers = m_pPipeline->GetLayers().GetCount();
    EXPECT_EQ(oNone.CreateLayers(*m_pPipeline, *m_pSource, m_oView, xSTexturePixelFormat::eRGBA8), nullptr);
    EXPECT_EQ(m_pPipeline->GetLayers().GetCount(), uLayers);
    // The switch must also cope with a graph that has no final layer to change.
    oNone.SetKeepAlpha(true);
}

// Without the final combine the last combine layer is the one switched: its
// weight goes with it and the graph keeps reaching it.
TEST_F(xInfiniteBlurPostFxGraphTest, TheAlphaSwitchOnTheLastCombine)
{
    xCInfiniteBlurPostFxGraph oGraph;
    oGraph.SetMaxPasses(3);
    xCPostFxRenderLayer* const pFinal =
        oGraph.CreateLayers(*m_pPipeline, *m_pSource, m_oView, xSTexturePixelFormat::eRGBA8);
    // With no final combine requested, the result is the combine of the last level, so the switch
    // acts on a layer whose weight parameter the graph also tracks.
    ASSERT_EQ(pFinal, oGraph.GetCombineLayer(2));
    oGraph.SetKeepAlpha(true);
    EXPECT_EQ(ShaderOf(pFinal), "IbFinalCombine16Alpha.px.xt");
    // The parameter is fetched after the switch, since the layer now has another material, and the
    // graph must point at that one's weight.
    xCFloatShaderParam* const pWeight = oGraph.GetCombineWeightParam(2);
    ASSERT_NE(pWeight, nullptr);
    EXPECT_EQ(pFinal->GetMaterial()->GetParams()._FindParam(xCGfxId("_passWeight")), pWeight);
    EXPECT_FLOAT_EQ(pWeight->GetValue(), 5.4f);
    // Changing the weight through the graph shows that the link is live: 3 + 2 = 5 arrives in the
    // parameter of the new material.
    oGraph.SetCombineParams(3, 1, 1);
    EXPECT_FLOAT_EQ(pWeight->GetValue(), 5.0f);
}
