// The game base's view set-up, edition scene graph, level optimisation and
// default user profile.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Saves/xLocalGameInfoManager.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Streams/xConfigFileSet.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Engine/xEngineTestDoubles.h"

#include <gtest/gtest.h>

namespace
{
// Adds nothing to its base, so the level test exercises the synchronisation flags of xCGameObject
// itself.
class xCTestGo : public xCGameObject
{
};

// A view with an empty pipeline, held through a handle as the engine holds it.
class xCGameViewTest : public ::testing::Test
{
protected:
    // Runs once, before the first fixture object and its game and view members are constructed.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        m_oView.SetRenderPipeline(new xCRenderPipeline());
        m_hView.Set(&m_oView);
    }
    // The view is a plain member of the fixture, so the handle lets go of it here, while the view
    // still exists.
    void TearDown() override { m_hView.Release(); }

    // Dereferences the pipeline, so it must not be called once the view has none; the test without
    // a pipeline asks the view directly.
    xCRenderPipeline& Pipeline() { return *m_oView.GetRenderPipeline(); }
    // Null both when no layer has this name and when the layer that has it is not a view layer.
    xCViewRenderLayer* SceneLayer() { return dynamic_cast<xCViewRenderLayer*>(Pipeline().FindLayerByName("scene"_xs)); }

    xCTestGame m_oGame;
    xCGfxView m_oView;
    xCTResourcePtr<xCGfxView> m_hView;
};
} // namespace

TEST_F(xCGameViewTest, SetupRenderPipelineAddsTheSceneLayerWithItsDefaultPassesAsAnOutput)
{
    m_oGame.SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
    ASSERT_EQ(Pipeline().GetLayers().GetCount(), 1u);
    xCViewRenderLayer* const pLayer = SceneLayer();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetPipeline(), &Pipeline());
    EXPECT_TRUE(pLayer->IsOutput());
    // The order is part of the check, since each pass is compared by index.
    char const* const aszPasses[] = {"Opaque", "Transparent", "Additive", "~DebugDraw"};
    // Stops the test before the loop could index past a shorter list.
    ASSERT_EQ(pLayer->GetPasses().GetCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(pLayer->GetPasses()[i]->GetName(), xCTStr<char>(aszPasses[i]));
    // The pipeline renders it.
    Pipeline()._ComputeLayersOrdering();
    // The render order is worked out by the call above, so it has to be read after it.
    EXPECT_EQ(Pipeline().GetRenderOrder().GetFirst(), pLayer);
}

TEST_F(xCGameViewTest, SetupRenderPipelineWithoutAPipelineBuildsNothingAndSaysSo)
{
    // Must exist before the calls whose messages it counts.
    xCLogCapture oLog;
    m_oView.SetRenderPipeline(nullptr);
    m_oGame.SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
    // An empty handle is the second way to have no pipeline. Each of the two calls logs one line,
    // which makes the 2 expected below.
    m_oGame.SetupRenderPipeline(xCTResourcePtr<xCGfxView>(), xSGameRenderPipelineMode::eDefault);
    EXPECT_EQ(m_oView.GetRenderPipeline(), nullptr);
    EXPECT_EQ(oLog.GetLines().size(), 2u);
}

TEST_F(xCGameViewTest, SetEditionSceneGraphGivesTheGraphAndTheCameras)
{
    m_oGame.SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
    // Dereferenced without a check, so this relies on the set-up above having added the scene
    // layer.
    xCViewRenderLayer& oLayer = *SceneLayer();
    xCSceneGraph oGraph;

    m_oGame.SetEditionSceneGraph(m_hView, &oGraph);
    EXPECT_EQ(oLayer.GetSceneGraph(), &oGraph);
    EXPECT_EQ(oLayer.GetCamera(), &m_oGame.GrabCamera());
    EXPECT_EQ(oLayer.GetCullingCamera(), &m_oGame.GrabCamera());

    // With the free camera on, it renders; the game camera still culls.
    m_oGame.EnableFreeCam(true, false);
    // Called again because the layer's cameras are chosen during this call, from the state of the
    // free camera at that moment.
    m_oGame.SetEditionSceneGraph(m_hView, &oGraph);
    EXPECT_EQ(oLayer.GetCamera(), &m_oGame.GetFreeCamera());
    EXPECT_EQ(oLayer.GetCullingCamera(), &m_oGame.GrabCamera());

    // A null graph only clears the graph: both cameras stay.
    m_oGame.EnableFreeCam(false, false);
    m_oGame.SetEditionSceneGraph(m_hView, nullptr);
    EXPECT_EQ(oLayer.GetSceneGraph(), nullptr);
    // The free camera has been switched off by now, yet the layer still renders with it: neither
    // EnableFreeCam nor a call with a null graph touches the cameras.
    EXPECT_EQ(oLayer.GetCamera(), &m_oGame.GetFreeCamera());
    EXPECT_EQ(oLayer.GetCullingCamera(), &m_oGame.GrabCamera());
}

TEST_F(xCGameViewTest, SetEditionSceneGraphFindsOnlyAViewLayerNamedExactlyScene)
{
    xCLogCapture oLog;
    xCSceneGraph oGraph;
    xCViewRenderLayer* const pOther = new xCViewRenderLayer();
    // Differs from the wanted name only in its capital letter, so it must not match.
    pOther->SetName("Scene"_xs);
    Pipeline().AddLayer(*pOther);
    // Has the right name but the wrong type, so it cannot take a graph or a camera. With both
    // decoys in place the call finds nothing and logs one line.
    xCDependantRenderLayer* const pNotAView = new xCDependantRenderLayer();
    pNotAView->SetName("scene"_xs);
    Pipeline().AddLayer(*pNotAView);

    m_oGame.SetEditionSceneGraph(m_hView, &oGraph);
    EXPECT_EQ(pOther->GetSceneGraph(), nullptr);
    EXPECT_EQ(pOther->GetCamera(), nullptr);
    EXPECT_EQ(oLog.GetLines().size(), 1u);
}

TEST(xGameTest, OptimizeLevelSwitchesSynchronisationOffWhereItIsOn)
{
    xStartReflectionForTests();
    xCTestGame oGame;
    xCConfigFileSet oSettings;
    // Takes the level's meta class by reference, so reflection has to be started before this line.
    xCResourceCookingInfo oCooking(*xCTRegisterClass<xCGameLevel>::MetaClass(), g_oDynamicEntry, ""_xs, ""_xs,
                                   oSettings);
    xCGameLevelLinks oLinks;
    xCGameLevel oLevel;
    // An empty level is fine.
    oGame.OptimizeLevel(oLevel, oCooking, oLinks);

    // The first and last get synchronisation and the middle one does not, so the pass has to go on
    // past an object that has nothing to switch off.
    xCTestGo* const apObjects[] = {new xCTestGo(), new xCTestGo(), new xCTestGo()};
    for (xCTestGo* pObject : apObjects)
        oLevel.AddGameObject(*pObject);
    apObjects[0]->SetSyncEnabled(true);
    apObjects[2]->SetSyncEnabled(true);

    // The disabled case comes first because it must leave the flags as they are; the enabled pass
    // then works on the same objects and clears them.
    oGame.SetLevelOptimizationEnabled(false);
    oGame.OptimizeLevel(oLevel, oCooking, oLinks);
    EXPECT_TRUE(apObjects[0]->IsSyncEnabled());
    EXPECT_TRUE(apObjects[2]->IsSyncEnabled());

    oGame.SetLevelOptimizationEnabled(true);
    oGame.OptimizeLevel(oLevel, oCooking, oLinks);
    for (xCTestGo const* pObject : apObjects)
    {
        EXPECT_FALSE(pObject->IsSyncEnabled());
        // Being allowed to synchronise is a separate flag, and it must be off too, for the middle
        // object as well.
        EXPECT_FALSE(pObject->IsSyncAllowed());
    }
}

TEST(xGameTest, LoadConfigAndRpcIdentifyMakesOneDefaultProfileCurrent)
{
    xStartReflectionForTests();
    xCTestGame oGame;
    EXPECT_TRUE(oGame.IsLevelOptimizationEnabled());
    // The game has no profile manager until PostModuleInitialization gives it the global one, so
    // that call comes before the profile is loaded.
    EXPECT_EQ(oGame.GetUserProfileMgr(), nullptr);
    oGame.PostModuleInitialization();
    ASSERT_EQ(oGame.GetUserProfileMgr(), &g_oCLocalGameInfoManager);

    // The manager is global and may already hold profiles, so the test counts from here. With 2
    // before, it expects 3 after, and the current one at index 2.
    unsigned const uBefore = g_oCLocalGameInfoManager.GetProfilesCount();
    xCCommandLine const oCommandLine;
    oGame.LoadConfigAndRpcIdentify(oCommandLine, false);
    ASSERT_EQ(g_oCLocalGameInfoManager.GetProfilesCount(), uBefore + 1);
    xCUserProfile const* const pCurrent = g_oCLocalGameInfoManager.GetCurrentProfile();
    // Compares addresses: the current profile must be the element in the manager's own list, not a
    // copy.
    ASSERT_EQ(pCurrent, &g_oCLocalGameInfoManager.GetProfiles()[uBefore]);
    EXPECT_EQ(pCurrent->m_uValue1, 100u);
    EXPECT_EQ(pCurrent->m_uValue2, 50u);
}
