// A view layer's frame on the recording render module: the light harvest
// and what it skips, the parser's routing to forced and auto passes, the
// harvest handed to another layer, and the clear colour.
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitiveBatch.h"
#include "Common/Render/Pipeline/xAutoMaterialRenderPass.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Scene/x3dDirectionalLight.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/x3dSpotLight.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Tests/Render/Pipeline/xRenderPassTestSupport.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <gtest/gtest.h>

namespace
{
// Primitives held by a material pass, over all its batches.
unsigned Held(xCRenderPass const* pass)
{
    // Adds up GetCount() over the batches, so two draws sharing one batch count as two. The cast
    // is unchecked: the caller must pass a material pass, as the tests here do with the default,
    // manual and auto passes.
    unsigned uCount = 0;
    for (auto const& oEntry : static_cast<xCMaterialRenderPass const*>(pass)->GetBatches())
        uCount += oEntry.m_pBatch->GetCount();
    return uCount;
}

// Keeps one scene layer in a pipeline, with a camera at z = 10 that looks towards negative z. The
// layer starts without passes, so a test that needs them calls xTestAddDefaultPasses first, then
// adds its lights, calls Update() and reads Config().
class xViewRenderLayerFrameTest : public xRenderTest::xCRenderPassFixture
{
protected:
    void SetUp() override
    {
        xCRenderPassFixture::SetUp();
        m_oView.SetSize(xCUInt2(800, 600));
        m_pScene = &xTestAddSceneLayer(m_oPipeline, m_oCamera, xCVec3(0, 0, 10), false);
    }
    void TearDown() override
    {
        // The layer holds plain pointers to the graph and the camera, so the pipeline and its
        // layers go first, while both still exist. Left to the member destructors, this would
        // happen only after the base TearDown, and with the camera already gone. m_oPipeline and
        // m_pScene dangle from here on.
        m_pPipeline.reset();
        m_pGraph.reset();
        xCRenderPassFixture::TearDown();
    }
    // Hands a new light to the root node and deletes nothing itself. The returned reference is for
    // use until the next NewGraph(), which drops the graph holding the light.
    template <class T>
    T& AddLight(xCVec3 const& position)
    {
        T* const pLight = new T();
        pLight->SetTranslation(position);
        m_pGraph->GrabRootNode().AttachChild(*pLight);
        return *pLight;
    }
    void Update()
    {
        // The nodes are updated first so that translations set since the light was attached count
        // in the harvest. The graph is bound on each call because NewGraph() leaves the layer
        // without one.
        m_pGraph->ForceUpdateAllNodes();
        m_pScene->SetSceneGraph(m_pGraph.get());
        m_pScene->Update(m_oPipeline, m_oView);
    }
    // A fresh graph; the layer leaves the old one first.
    void NewGraph()
    {
        m_pScene->SetSceneGraph(nullptr);
        m_pGraph = std::make_unique<xCSceneGraph>();
    }
    // Holds the result of the last Update(); changes made to a light after that do not show here.
    xCRenderLightConfig const& Config() const { return m_pScene->GetRenderLightConfig(); }

    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    // Bound to the object m_pPipeline owns, so it has to be declared after it.
    xCRenderPipeline& m_oPipeline = *m_pPipeline;
    xCGfxView m_oView;
    xCCamera m_oCamera;
    xCViewRenderLayer* m_pScene = nullptr;
};
} // namespace

TEST_F(xViewRenderLayerFrameTest, ALayerWithoutPassesHarvestsNothing)
{
    // The same light as the "usable" row of the next test. Both counts stay at 0, so the light is
    // not even looked at, rather than looked at and turned down.
    AddLight<xC3dOmniLight>(xCVec3(0, 0, 0));
    Update();
    EXPECT_EQ(Config().GetTotalLightsCount(), 0u);
    EXPECT_EQ(Config().GetSkippedCount(), 0u);
}

TEST_F(xViewRenderLayerFrameTest, UnusableLightsAreSkippedAndCounted)
{
    xTestAddDefaultPasses(*m_pScene);
    // Each row changes one new omni light and tells whether it survives. Either intensity alone is
    // enough to keep a light, and a forced layer name must be that of this layer, "scene". The
    // last row also shrinks the range to 1: the light then reaches from z = 99 to 101, well behind
    // the camera at z = 10, while a range above 90 would reach past it.
    struct
    {
        char const* m_szWhat;
        void (*m_pfSet)(xC3dOmniLight&);
        bool m_bHarvested;
    } const aOmni[] = {
        {"usable", [](xC3dOmniLight&) {}, true},
        {"no range", [](xC3dOmniLight& l) { l.m_fDistMax = 0.0f; }, false},
        {"dark", [](xC3dOmniLight& l) { l.m_fDiffuseIntensity = 0.0f; }, false},
        {"ambient only", [](xC3dOmniLight& l) { l.m_fDiffuseIntensity = 0.0f, l.m_fAmbientIntensity = 0.5f; }, true},
        {"hidden", [](xC3dOmniLight& l) { l.SetVisible(false); }, false},
        {"deferred", [](xC3dOmniLight& l) { l.m_bDeferred = true; }, false},
        {"another layer's", [](xC3dOmniLight& l) { l.m_sForceRenderLayerName = "glow"_xs; }, false},
        {"this layer's", [](xC3dOmniLight& l) { l.m_sForceRenderLayerName = "scene"_xs; }, true},
        {"behind the camera", [](xC3dOmniLight& l) { l.SetTranslation(xCVec3(0, 0, 100)), l.m_fDistMax = 1.0f; },
         false},
    };
    for (auto const& oCase : aOmni)
    {
        // A graph per row, so that the counts below speak of one light alone.
        NewGraph();
        // The row's change has to come before Update(), which takes the harvest.
        oCase.m_pfSet(AddLight<xC3dOmniLight>(xCVec3(0, 0, 0)));
        Update();
        EXPECT_EQ(Config().GetOmniCount(), oCase.m_bHarvested ? 1u : 0u) << oCase.m_szWhat;
        // A rejected light must turn up in the skipped count, whatever the reason, hidden and
        // deferred ones included.
        EXPECT_EQ(Config().GetSkippedCount(), oCase.m_bHarvested ? 0u : 1u) << oCase.m_szWhat;
    }

    // Spot lights of modes 1 and 2 are harvested without intensity.
    for (int iMode : {0, 1, 2})
    {
        NewGraph();
        xC3dSpotLight& oSpot = AddLight<xC3dSpotLight>(xCVec3(0, 0, 0));
        oSpot.m_iSpotMode = iMode;
        // Only mode 0 depends on intensity here, so it gives 0 harvested lights where modes 1 and
        // 2 give 1.
        oSpot.m_fDiffuseIntensity = 0.0f;
        Update();
        EXPECT_EQ(Config().GetSpotCount(), iMode == 0 ? 0u : 1u) << iMode;
    }
    // Directional lights are never culled.
    NewGraph();
    // At z = 1000 this lies far behind the camera, where the omni light above was dropped.
    AddLight<xC3dDirectionalLight>(xCVec3(0, 0, 1000));
    Update();
    EXPECT_EQ(Config().GetDirectionalCount(), 1u);
}

TEST_F(xViewRenderLayerFrameTest, NoMoreThan128LightsOfAKindAndTheRestCountAsSkipped)
{
    xTestAddDefaultPasses(*m_pScene);
    // 131 lights in one visible spot, so none is lost to culling: 128 fit and 131 - 128 = 3 are
    // skipped.
    for (unsigned i = 0; i < 131; ++i)
        AddLight<xC3dOmniLight>(xCVec3(0, 0, 0));
    // Attached after the omni limit is already passed. It still gets in, which shows that the
    // limit is per kind; a shared one would give 4 skipped lights.
    AddLight<xC3dSpotLight>(xCVec3(0, 0, 0));
    Update();
    EXPECT_EQ(Config().GetOmniCount(), 128u);
    EXPECT_EQ(Config().GetSpotCount(), 1u);
    EXPECT_EQ(Config().GetSkippedCount(), 3u);
}

TEST_F(xViewRenderLayerFrameTest, AutoPassesTakeTheirAlphaModesAndForcedDrawsStayInTheirLayer)
{
    xTestAddDefaultPasses(*m_pScene);
    // The graph is empty, so whatever the passes hold below comes from the InsertPrimitive calls.
    Update();
    xCRenderPass* const pOpaque = m_pScene->FindPassByName("Opaque"_xs);
    xCRenderPass* const pTransparent = m_pScene->FindPassByName("Transparent"_xs);
    xCRenderPass* const pAdditive = m_pScene->FindPassByName("Additive"_xs);
    xCSceneGraphParser& oParser = m_pScene->GrabParser();
    struct
    {
        // The alpha mode, then how many draws each pass should hold. Modes 0 and 1 share the
        // opaque pass, and no default pass accepts mode 3.
        unsigned m_uMode;
        unsigned m_uOpaque, m_uTransparent, m_uAdditive;
    } const aModes[] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {2, 0, 1, 0}, {3, 0, 0, 0}, {4, 0, 0, 1}};
    for (auto const& oCase : aModes)
    {
        bool const bTaken = oParser.InsertPrimitive(Place(MakeMaterial(oCase.m_uMode), xCVec3(0, 0, 0)));
        // InsertPrimitive tells whether some pass took the draw: for mode 3 the sum is 0 + 0 + 0,
        // so false is expected.
        EXPECT_EQ(bTaken, oCase.m_uOpaque + oCase.m_uTransparent + oCase.m_uAdditive != 0) << oCase.m_uMode;
        EXPECT_EQ(Held(pOpaque), oCase.m_uOpaque) << oCase.m_uMode;
        EXPECT_EQ(Held(pTransparent), oCase.m_uTransparent) << oCase.m_uMode;
        EXPECT_EQ(Held(pAdditive), oCase.m_uAdditive) << oCase.m_uMode;
        // Empties the passes between rows. Without it the draw of mode 0 would still be in the
        // opaque pass when mode 1 is checked, giving 2 instead of 1.
        for (xCRenderPass* pPass : {pOpaque, pTransparent, pAdditive})
            pPass->PostRender();
    }
    // Outside the frustum: dropped before any pass.
    EXPECT_FALSE(oParser.InsertPrimitive(Place(MakeMaterial(), xCVec3(0, 0, 100))));

    // A draw forced into another layer's pass: a parser bound to its layer
    // drops it, one that serves several layers takes it.
    xCViewRenderLayer* const pGlow = new xCViewRenderLayer();
    pGlow->SetName("glow"_xs);
    pGlow->AddManualAdditivePass("Ghost"_xs);
    m_oPipeline.AddLayer(*pGlow);
    xCMaterialOverride oOverride;
    oOverride.m_pForcedPass = pGlow->FindPassByName("Ghost"_xs);
    xCDrawPrimitive& oForced = Place(MakeMaterial(), xCVec3(0, 0, 0));
    oForced.m_pMaterialOverride = &oOverride;
    // The opaque pass would accept this material, yet the draw is refused: a forced pass replaces
    // the auto passes and there is no falling back to them.
    EXPECT_FALSE(oParser.InsertPrimitive(oForced));
    // Built without a layer, the state the scene's own parser is in after a harvest transfer.
    xCSceneGraphParser oShared;
    EXPECT_TRUE(oShared.InsertPrimitive(oForced));
    EXPECT_EQ(Held(oOverride.m_pForcedPass), 1u);
}

TEST_F(xViewRenderLayerFrameTest, AHarvestHandedToTheSceneFeedsBothLayersPasses)
{
    xTestAddDefaultPasses(*m_pScene);
    xCViewRenderLayer* const pGlow = new xCViewRenderLayer();
    pGlow->SetName("glow"_xs);
    xCAutoMaterialRenderPass& oGlowPass = pGlow->AddAutoPass<xCAutoMaterialRenderPass>();
    oGlowPass.Set(0);
    m_oPipeline.AddLayer(*pGlow);
    // With true the glow pass goes behind the scene's three, which gives it index 3 below. The
    // scene's parser then lets go of its layer, since it now serves two.
    pGlow->TransferAutoPassExtractionTo(*m_pScene, true);
    EXPECT_TRUE(pGlow->IsHarvestTransferred());
    EXPECT_EQ(m_pScene->GrabParser().GetLayer(), nullptr);
    // Stops the test here if the count is off, as the next line reads index 3.
    ASSERT_EQ(m_pScene->GrabParser().GetAutoPasses().GetCount(), 4u);
    EXPECT_EQ(m_pScene->GrabParser().GetAutoPasses()[3], &oGlowPass);

    // Appended, the glow pass sees only what the scene's exclusive passes let through.
    m_pScene->GrabParser().InsertPrimitive(Place(MakeMaterial(), xCVec3(0, 0, 0)));
    EXPECT_EQ(Held(&oGlowPass), 0u);
    // In front and no longer exclusive, it sees every draw first.
    xCViewRenderLayer oOther;
    xCAutoMaterialRenderPass& oFront = oOther.AddAutoPass<xCAutoMaterialRenderPass>();
    oFront.Set(0);
    oOther.TransferAutoPassExtractionTo(*m_pScene, false);
    // The transfer to the front clears the flag; were it still set, this pass would keep the draws
    // from the scene's own passes.
    EXPECT_FALSE(oFront.IsExclusive());
    m_pScene->GrabParser().InsertPrimitive(Place(MakeMaterial(), xCVec3(0, 0, 0)));
    EXPECT_EQ(Held(&oFront), 1u);
    // One draw from each of the two inserts, as no PostRender came between them.
    EXPECT_EQ(Held(m_pScene->FindPassByName("Opaque"_xs)), 2u);
}

TEST_F(xViewRenderLayerFrameTest, TheClearColourIsTheOwnOneOrTheFogsOrTheCamerasAndNoneWhenAllIsKept)
{
    xTestAddDefaultPasses(*m_pScene);
    m_oCamera.GrabClearSettings().m_cClearColor = xCColor(0.0f, 0.0f, 1.0f, 1.0f);
    xCFogSettings& oFog = m_oCamera.GrabFogSettings();
    oFog.m_cColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
    // Renders one frame and returns the values of its clear, or an empty vector if there was none.
    // Calls recorded earlier are dropped first, so that Find cannot return an older clear.
    auto Cleared = [&]() -> std::vector<float>
    {
        m_pModule->ClearCalls();
        m_pScene->Render(m_oPipeline, m_oView);
        xRenderTest::xSRenderCall const* const pClear = m_pModule->Find("Clear");
        return pClear ? pClear->m_afValues : std::vector<float>{};
    };
    // The first four values are the colour, here the camera's blue. Fog has a colour too, but
    // counts only once enabled.
    EXPECT_EQ(Cleared(), (std::vector<float>{0, 0, 1, 1, 1, 1, 0}));
    oFog.m_bEnabled = true;
    EXPECT_EQ(Cleared(), (std::vector<float>{1, 0, 0, 1, 1, 1, 0}));
    m_pScene->SetClearColor(xCColor(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Cleared(), (std::vector<float>{0, 1, 0, 1, 1, 1, 0}));
    m_pScene->SetKeepColor(true);
    // The layer's green is still passed along, but the fifth value drops to 0.
    EXPECT_EQ(Cleared(), (std::vector<float>{0, 1, 0, 1, 0, 1, 0}));
    m_pScene->SetKeepDepth(true);
    // With colour and depth both kept, the clear call itself is left out.
    EXPECT_TRUE(Cleared().empty());
    // Without a camera nothing is drawn.
    m_pScene->SetCamera(nullptr);
    // Cleared() is not used here, so the calls of the last frame have to be dropped by hand.
    m_pModule->ClearCalls();
    m_pScene->Render(m_oPipeline, m_oView);
    EXPECT_TRUE(m_pModule->m_aCalls.empty());
}

TEST_F(xViewRenderLayerFrameTest, PassListsHideTildeNames)
{
    xTestAddDefaultPasses(*m_pScene);
    xCTVector<xCTString<char>> vNames;
    m_pScene->ListPassNames(vNames);
    // A listed tilde name would raise this count. Each name comes with its layer's name and a dot
    // in front.
    ASSERT_EQ(vNames.GetCount(), 3u);
    EXPECT_EQ(vNames[0], "scene.Opaque"_xs);
    EXPECT_EQ(vNames[2], "scene.Additive"_xs);
}
