// The game object's pipeline: the engine's default "scene" layer, which the
// main scene graph reaches through the game and free cameras.
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xSceneGraph.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Game/xKmGame.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
// Sets up a game's render pipeline on a view held in memory and checks which layer receives the
// main scene graph and through which camera it is drawn. Reflection is started once for the suite,
// then each test gets its own game, view and pipeline. The audio test stands apart, as it needs
// only a constructed game.
class xCKmGameTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        m_oView.SetRenderPipeline(new xCRenderPipeline());
        m_hView.Set(&m_oView);
    }
    // The handle lets go of the view while the view, a plain member of the fixture, still exists.
    void TearDown() override { m_hView.Release(); }

    xCKmGame m_oGame;
    xCGfxView m_oView;
    xCTResourcePtr<xCGfxView> m_hView;
};
} // namespace

TEST_F(xCKmGameTest, TheMainSceneGraphGoesToTheDefaultSceneLayer)
{
    // The scene layer comes from this call; a graph set without it has nowhere to go, as the next
    // test shows.
    m_oGame.SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
    xCRenderPipeline& rPipeline = *m_oView.GetRenderPipeline();
    ASSERT_EQ(rPipeline.GetLayers().GetCount(), 1u);
    xCViewRenderLayer* const pLayer = m_oGame.GetSceneLayer();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer, rPipeline.FindLayerByName("scene"_xs));
    EXPECT_EQ(pLayer->GetPasses().GetCount(), 4u);
    EXPECT_TRUE(pLayer->IsOutput());

    xCSceneGraph oGraph;
    m_oGame.SetMainSceneGraph(&oGraph);
    EXPECT_EQ(pLayer->GetSceneGraph(), &oGraph);
    EXPECT_EQ(pLayer->GetCamera(), &m_oGame.GrabCamera());
    // With the free camera on, the layer draws through it and culls with the game camera.
    m_oGame.EnableFreeCam(true, true);
    // The graph is set again after the switch, so the camera is read from a layer that was filled
    // with the free camera on.
    m_oGame.SetMainSceneGraph(&oGraph);
    EXPECT_EQ(pLayer->GetCamera(), &m_oGame.GetFreeCamera());
    m_oGame.SetMainSceneGraph(nullptr);
    EXPECT_EQ(pLayer->GetSceneGraph(), nullptr);
}

TEST_F(xCKmGameTest, AGraphWithoutSceneLayerIsLogged)
{
    xCSceneGraph oGraph;
    xCLogCapture oLog;
    m_oGame.SetMainSceneGraph(&oGraph);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("no scene layer", oLine));
    // Taking a graph away needs no layer.
    xCLogCapture oQuiet;
    // The second capture starts empty, so the line logged for the first call doesn't count here.
    m_oGame.SetMainSceneGraph(nullptr);
    EXPECT_TRUE(oQuiet.GetLines().empty());
}

TEST(xKmGameAudioTest, TheGameAsksForTheEventSystemBeforeTheModulesStart)
{
    bool const bWas = g_oFModAudioModule.m_bRequiresEvents;
    // Cleared first, so that the flag can only be set by constructing the game. The module is
    // global, so the old value is put back for other tests.
    g_oFModAudioModule.m_bRequiresEvents = false;
    {
        xCKmGame const oGame;
        EXPECT_TRUE(g_oFModAudioModule.RequiresEvents());
    }
    g_oFModAudioModule.m_bRequiresEvents = bWas;
}
