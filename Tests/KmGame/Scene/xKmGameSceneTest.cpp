// The game scene: its contexts, the preload description, applying a save
// (play time, failed levels) and writing its current state.
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Physics/World/xPhysicSceneContext.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"

#include <memory>

namespace
{
// Gives each test a new scene on top of the route fixture, which supplies the level files. The
// streamer's master levels are emptied before the scene is destroyed, and the base is torn down
// last.
class xCKmGameSceneTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
    }
    void TearDown() override
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        m_pScene->GrabStreamer().RemoveAllMasterLevels();
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    // Returns the streamer's live list, so each call shows the masters as they are at that moment.
    xCTVector<xCResourceRef> const& Masters() const { return m_pScene->GetStreamer().GetMasterLevels(); }

    std::unique_ptr<xCKmGameScene> m_pScene;
};
} // namespace

TEST_F(xCKmGameSceneTest, PhysicsCameraOutlineAndNavigationContextsJoinInThatOrder)
{
    std::vector<xIGameSceneContext const*> vContexts;
    for (xIGameSceneContext const& rContext : m_pScene->GetSceneContexts())
        vContexts.push_back(&rContext);
    // Fatal on a mismatch, because the checks below index entries 0 to 3.
    ASSERT_EQ(vContexts.size(), 4u);
    // Newest first.
    EXPECT_EQ(vContexts[0], m_pScene->GetNavigationContext());
    // The pointer comparison shows which context stands here, the cast which class it has. Physics
    // joined first and so comes last, at index 3.
    EXPECT_NE(dynamic_cast<xCDetourSceneContext const*>(vContexts[0]), nullptr);
    EXPECT_EQ(vContexts[1], m_pScene->GetOutlineContext());
    EXPECT_NE(dynamic_cast<xCOutlineBlitSceneContext const*>(vContexts[1]), nullptr);
    EXPECT_EQ(vContexts[2], m_pScene->GetCameraContext());
    EXPECT_NE(dynamic_cast<xCCameraSceneContext const*>(vContexts[2]), nullptr);
    EXPECT_EQ(vContexts[3], m_pScene->GetPhysicContext());
    EXPECT_NE(dynamic_cast<xIPhysicSceneContext const*>(vContexts[3]), nullptr);
    EXPECT_NE(m_pScene->GetPhysicWorld(), nullptr);
    // The navigation world builds its tiles with the scene's own builder.
    EXPECT_EQ(m_pScene->GetNavigationContext()->GetWorld().GetTriangleBuilder(), &m_pScene->GrabTileTriangleBuilder());
}

TEST_F(xCKmGameSceneTest, ThePreloadDescriptionJoinsTheMastersOnceAndAnEmptyOneTakesItOut)
{
    m_pScene->SetIsCurrentlyLoading(false);
    m_pScene->SetPreloadDesc(Preload());
    // The repeated call is deliberate: the same description must not add a second master.
    m_pScene->SetPreloadDesc(Preload());
    ASSERT_EQ(Masters().GetCount(), 1u);
    EXPECT_EQ(Masters()[0], Preload());
    EXPECT_EQ(m_pScene->GetPreloadDesc(), Preload());
    EXPECT_FALSE(m_pScene->GetIsCurrentlyLoading());

    // An empty reference clears both the stored description and its entry among the masters.
    m_pScene->SetPreloadDesc(xCResourceRef());
    EXPECT_TRUE(Masters().IsEmpty());
    EXPECT_TRUE(m_pScene->GetPreloadDesc().IsEmpty());
}

TEST_F(xCKmGameSceneTest, ApplyingASaveSetsThePlayTimeOnlyWhenItsLevelsLoad)
{
    struct xSCase
    {
        bool m_bReset;
        bool m_bLevelExists;
        float m_fScenePlayTime;
    };
    // Each round starts at 7 with 42.5 in the save. A plain load gives 42.5, a reset gives 0, and
    // a missing level leaves 7 untouched.
    for (xSCase const& rCase : {xSCase{false, true, 42.5f}, xSCase{true, true, 0.0f}, xSCase{false, false, 7.0f}})
    {
        // The rounds share one scene, so the masters of the round before are dropped and the
        // preload is set again to stand first.
        m_pScene->GrabStreamer().RemoveAllMasterLevels();
        m_pScene->SetPlayTime(7.0f);
        m_pScene->SetPreloadDesc(Preload());
        xCKmGameSave& rSave = m_pScene->GrabCurrentSave();
        // The current save still holds the level of the previous round, which would otherwise be
        // loaded as well.
        rSave.Clear();
        rSave.GrabLevels().AddCopy(rCase.m_bLevelExists ? Room() : Level("Demo/Missing.level.xt"));
        rSave.SetPlayTime(42.5f);
        // Opened anew in each round just before the load, so an error from another round cannot
        // count.
        xCLogCapture oLog;
        rSave.ApplyToScene(rCase.m_bReset);
        EXPECT_FLOAT_EQ(m_pScene->GetPlayTime(), rCase.m_fScenePlayTime) << rCase.m_bReset << rCase.m_bLevelExists;
        // In the last round this also shows that the room loaded by the round before is gone.
        EXPECT_EQ(m_pScene->FindGameObjectByName("Floor"_xs) != nullptr, rCase.m_bLevelExists);
        EXPECT_EQ(HasError(oLog, "could not be loaded"), !rCase.m_bLevelExists);
        if (rCase.m_bLevelExists)
        {
            ASSERT_EQ(Masters().GetCount(), 2u);
            EXPECT_EQ(Masters()[0], Preload());
            EXPECT_EQ(Masters()[1], Room());
            // A reset clears the play time in the save as well as in the scene.
            EXPECT_FLOAT_EQ(rSave.GetPlayTime(), rCase.m_bReset ? 0.0f : 42.5f);
        }
    }
}

TEST_F(xCKmGameSceneTest, TheCurrentStateIsWrittenWithTheLastMasterAndThePlayTime)
{
    m_pScene->SetPreloadDesc(Preload());
    m_pScene->GrabCurrentSave().GrabLevels().AddCopy(Room());
    m_pScene->GrabCurrentSave().ApplyToScene(true);
    // Must follow the apply, which resets the play time to 0.
    m_pScene->SetPlayTime(12.25f);
    std::string const sPath = Path("progress.xb");
    ASSERT_TRUE(m_pScene->SaveCurrentState(xCTStr<char>(sPath.c_str())));
    xCKmGameSave oRead;
    ASSERT_TRUE(oRead.LoadSavegameFromFile(xCTStr<char>(sPath.c_str())));
    // The scene has two masters, the preload and the room, but only the room is written. The
    // preload is not part of the progress.
    ASSERT_EQ(oRead.GetLevels().GetCount(), 1u);
    EXPECT_EQ(oRead.GetLevels()[0], Room());
    EXPECT_FLOAT_EQ(oRead.GetPlayTime(), 12.25f);
    EXPECT_EQ(oRead.GetHeroState(), nullptr);

    // Read back by name into the scene, it restores the saved play time.
    m_pScene->SetPlayTime(0.0f);
    m_pScene->LoadFileSave(xCTStr<char>(sPath.c_str()), true, false);
    EXPECT_FLOAT_EQ(m_pScene->GetPlayTime(), 12.25f);
    EXPECT_FALSE(m_pScene->GetIsCurrentlyLoading());
    // Loading over the running state leaves the preload and one room, with no duplicates.
    ASSERT_EQ(Masters().GetCount(), 2u);
    EXPECT_EQ(Masters()[1], Room());
}
