// Light lens flares: one shared lens layer in the main pipeline from the
// first registration to the last, the emission read from the light, and the
// component's place in its layer.
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xHaloLensFlare.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Lights/xLightLensFlareGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRenderWindow.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// A window whose view draws through a pipeline of its own (the view owns it).
class xCLensTestWindow : public xCTestRenderWindow
{
public:
    xCLensTestWindow() { m_oView.SetRenderPipeline(new xCRenderPipeline()); }
    xCRenderPipeline& GrabPipeline() { return *m_oView.GetRenderPipeline(); }
    // The override is const yet must return a mutable view, hence the cast. The view is a member,
    // so the pointer is good only as long as the window lives.
    xCGfxView* GetGfxView() const override { return const_cast<xCGfxView*>(&m_oView); }

    xCGfxView m_oView;
};

class xCLensTestEngine : public xIEngine
{
public:
    // The tests supply their window through SetMainWindow, so this override creates nothing and
    // returns null.
    xIRenderWindow* AddRenderWindow(xCUIWindowMgr&, xCUInt2 const&, bool, xCTStr<char> const&, bool, bool) override
    {
        return nullptr;
    }
    void _RemoveRenderWindow(xIRenderWindow*) override {}
    // The engine only borrows the window. A test that sets one must clear it again before the
    // window is destroyed.
    void SetMainWindow(xIRenderWindow* window) { _SetMainRenderWindow(window); }
};

class xCLensTestGame : public xIGame
{
};

class xCLightLensFlareTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    // The level is built here but not yet given to the scene. Each test adds its flares first and
    // then calls AddLevel, which is the step that makes them register.
    void SetUp() override
    {
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pLight = new xCOmniLightGo();
        m_pLight->SetGoName("Lamp"_xs);
        m_pLevel->AddGameObject(*m_pLight);
    }
    void TearDown() override
    {
        // RemoveLevel shortens the list, so the loop takes the first level until none is left. It
        // does nothing when a test has already removed the level. The levels must leave before the
        // scene is destroyed, and the level itself is still owned by m_pLevel, which goes last.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
    }
    // The flare knows its light only by name, so a name that no object carries gives a flare
    // without a light. Call this before the level joins the scene, so that the name is in place
    // when the flare registers.
    xCLightLensFlareGo& AddFlare(char const* light)
    {
        xCLightLensFlareGo* const pFlare = new xCLightLensFlareGo();
        pFlare->m_oLight.SetTargetName(xCTStr<char>(light));
        m_pLevel->AddGameObject(*pFlare);
        return *pFlare;
    }
    // Counts occurrences instead of merely searching, so a layer added twice gives 2 and fails a
    // check for 1.
    static unsigned LayersInPipeline(xCRenderPipeline const& pipeline, xIRenderLayer const* layer)
    {
        auto const& rLayers = pipeline.GetLayers();
        return unsigned(std::count(rLayers.GetData(), rLayers.GetData() + rLayers.GetCount(), layer));
    }

    xCLensTestGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCOmniLightGo* m_pLight = nullptr;
};
} // namespace

TEST_F(xCLightLensFlareTest, TheFirstMakesTheSharedLayerAndTheLastTakesItDown)
{
    xCLensTestEngine oEngine;
    xCLensTestWindow oWindow;
    xCRenderPipeline& rPipeline = oWindow.GrabPipeline();
    // The main window must be set before the level is added, because the shared layer is put into
    // the main pipeline when the first flare registers.
    oEngine.SetMainWindow(&oWindow);
    xCLightLensFlareGo& rFirst = AddFlare("Lamp");
    xCLightLensFlareGo& rSecond = AddFlare("Lamp");
    m_pScene->AddLevel(*m_pLevel, true);

    ASSERT_NE(g_pLightLensFlareLayer, nullptr);
    // Kept so that later checks can tell the same layer surviving from a new one made in its
    // place.
    xCLensRenderLayer* const pLayer = g_pLightLensFlareLayer;
    EXPECT_EQ(g_uLightLensFlareCount, 2u);
    EXPECT_EQ(LayersInPipeline(rPipeline, pLayer), 1u);
    EXPECT_EQ(pLayer->GetCamera(), &m_oGame.GrabCamera());
    EXPECT_EQ(rFirst.GetLensFlare().GetLayer(), pLayer);
    EXPECT_EQ(rSecond.GetLensFlare().GetPool().GetLayer(), pLayer);

    // Removal hands the object back, so the test deletes it. The count goes from 2 to 1 and the
    // layer stays; the second removal brings it to 0, which clears the global pointer and empties
    // the pipeline.
    m_pLevel->RemoveGameObject(rFirst);
    delete &rFirst;
    EXPECT_EQ(g_pLightLensFlareLayer, pLayer);
    EXPECT_EQ(LayersInPipeline(rPipeline, pLayer), 1u);
    m_pLevel->RemoveGameObject(rSecond);
    delete &rSecond;
    EXPECT_EQ(g_pLightLensFlareLayer, nullptr);
    EXPECT_EQ(g_uLightLensFlareCount, 0u);
    EXPECT_EQ(rPipeline.GetLayers().GetCount(), 0u);
    // The window is declared after the engine and is destroyed first, so the engine must let go of
    // it here.
    oEngine.SetMainWindow(nullptr);
}

TEST_F(xCLightLensFlareTest, WithoutAMainWindowTheLayerIsSharedAllTheSame)
{
    // No engine or window is made in this test, so the layer exists with a null pipeline while the
    // flare still joins it.
    xCLightLensFlareGo& rFlare = AddFlare("Lamp");
    m_pScene->AddLevel(*m_pLevel, true);
    ASSERT_NE(g_pLightLensFlareLayer, nullptr);
    EXPECT_EQ(g_pLightLensFlareLayer->GetPipeline(), nullptr);
    EXPECT_EQ(rFlare.GetLensFlare().GetLayer(), g_pLightLensFlareLayer);
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_EQ(g_pLightLensFlareLayer, nullptr);
}

TEST_F(xCLightLensFlareTest, EmissionFollowsTheLightUnclamped)
{
    m_pLight->SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    // An intensity above 1 separates the two paths: the flare object reports 2.0, while the
    // light's own flare reports 1.0.
    m_pLight->GrabLightCpt().SetDiffuseIntensity(2.0f);
    xCLightLensFlareGo& rFlare = AddFlare("Lamp");
    xCLightLensFlareGo& rLost = AddFlare("Nobody");
    m_pScene->AddLevel(*m_pLevel, true);

    xSLensFlareEmissionParam oParam;
    rFlare.GetLensFlare().GetPool().ComputeEmissionPositionAndDirection(oParam);
    ExpectVecNear(oParam.m_v3Position, xCVec3(1.0f, 2.0f, 3.0f));
    ExpectVecNear(oParam.m_v3Direction, m_pLight->GetRot().ComputeAt());
    EXPECT_EQ(oParam.m_fIntensity, 2.0f);
    // The light's own flare clamps what it emits.
    xSLensFlareEmissionParam oOwn;
    m_pLight->_ComputeLensFlareEmissionParam(oOwn);
    EXPECT_EQ(oOwn.m_fIntensity, 1.0f);

    // Without its light the parameters stay as they were, and the flare joins all the same.
    xSLensFlareEmissionParam oUntouched;
    // Values the light could not have produced, so any write by the flare without a light would
    // show.
    oUntouched.m_v3Position = xCVec3(7.0f, 7.0f, 7.0f);
    oUntouched.m_fIntensity = 0.5f;
    rLost.GetLensFlare().GetPool().ComputeEmissionPositionAndDirection(oUntouched);
    EXPECT_EQ(oUntouched.m_v3Position, xCVec3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(oUntouched.m_fIntensity, 0.5f);
    EXPECT_EQ(rLost.GetLensFlare().GetPool().GetLayer(), g_pLightLensFlareLayer);
}

TEST_F(xCLightLensFlareTest, AHiddenComponentLeavesItsLayerAndPassesItsDepthTest)
{
    xCLensRenderLayer oLayer;
    xCGoCptLensFlare oFlare;
    oFlare.GrabSettingsGroup().AddSetting(*new xCHaloLensFlareSettings());
    // Set before the component joins the layer, so that the batch made by SetLayer already carries
    // the depth test.
    oFlare.m_bOccluded = true;
    oFlare.SetLayer(&oLayer);
    EXPECT_EQ(oFlare.GetPool().GetLayer(), &oLayer);
    ASSERT_EQ(oLayer.GetBatchCount(), 1u);
    EXPECT_TRUE(oLayer.GetBatches().GetFirst()->m_oList.GetDepthTest());
    // Hiding detaches the pool, but the component remembers its layer: showing it again brings the
    // one quad back without another SetLayer call. Only SetLayer(nullptr) ends the membership for
    // good.
    oFlare.SetVisible(false);
    EXPECT_EQ(oFlare.GetPool().GetLayer(), nullptr);
    EXPECT_EQ(oLayer.GetQuadCount(), 0u);
    oFlare.SetVisible(true);
    EXPECT_EQ(oLayer.GetQuadCount(), 1u);
    oFlare.SetLayer(nullptr);
    EXPECT_EQ(oLayer.GetBatchCount(), 0u);

    // Both objects keep their parts through either stored form.
    xCLightLensFlareGo oSaved;
    oSaved.m_oLight.SetTargetName("Lamp"_xs);
    oSaved.GrabLensFlare().m_bOccluded = true;
    // 0.25 has an exact binary form, so the copies can be compared for equality even after passing
    // through text.
    oSaved.GrabLensFlare().m_fOcclusionRadius = 0.25f;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oSaved);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        // The cast is unchecked and relies on the round trip returning the saved class. The
        // assertion before the loop has to pass before either copy is used.
        xCLightLensFlareGo& rCopy = *static_cast<xCLightLensFlareGo*>(pCopy);
        EXPECT_STREQ(rCopy.m_oLight.GetTargetName().Sz(), "Lamp");
        EXPECT_TRUE(rCopy.GetLensFlare().m_bOccluded);
        EXPECT_EQ(rCopy.GetLensFlare().m_fOcclusionRadius, 0.25f);
    }
    // The round trip returns newly made objects that the test has to destroy itself.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
    xCLensFlareSettingsGo oSettings;
    xSTestRoundTrip const oSettingsCopies = xTestRoundTrip(oSettings);
    EXPECT_TRUE(oSettingsCopies.m_bText && oSettingsCopies.m_bBinary);
    xTestDestroyObjects({oSettingsCopies.m_pFromText, oSettingsCopies.m_pFromBinary});
}
