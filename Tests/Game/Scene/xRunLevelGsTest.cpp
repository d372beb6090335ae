// The run-level state on a real scene: its level is a master level of the
// scene's streamer, with the level's objects in the scene, for as long as the
// state is entered.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Levels/xRunLevelGs.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Tests/Game/Levels/xLevelTestSupport.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
// Saves a one-object level into a fresh archive root, starts the library manager on that root and
// gives the run-level state a real scene. Each test then drives the state by hand through
// SetLevel, OnEnter and OnExit, and reads the effect from the scene's streamer, levels and
// objects. The library manager and the stream library are globals, so TearDown empties them before
// the next test builds its own root.
class xCRunLevelGsTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        xCGameLevel oLevel;
        oLevel.AddGameObject(*new xCLevelTestGo("door"));
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Maps"_xs, "hall.level.xt"_xs, nullptr));
        xCGameLevelLinks oLinks;
        // The level file is written before Scan, so it is already in the root when the manager
        // takes stock of it.
        MakeRootFile("Maps/hall.level.xt", "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Maps/hall.level.xt").c_str()), false,
                                          &oIdentifier, &oLinks));
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pScene = std::make_unique<xCGameScene>();
        m_oState.SetGameScene(m_pScene.get());
    }
    void TearDown() override
    {
        // Users go before what they use: the master levels leave the scene, then the scene goes,
        // then the cached streams, and last the archive.
        m_pScene->GrabStreamer().RemoveAllMasterLevels();
        m_pScene.reset();
        g_oGameStreamLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        xCArchiveTestFixture::TearDown();
    }

    std::unique_ptr<xCGameScene> m_pScene;
    xCRunLevelGs m_oState;
    xSTime m_oTime;
};
} // namespace

TEST_F(xCRunLevelGsTest, ItsLevelIsAMasterLevelWhileTheStateIsEntered)
{
    m_oState.SetLevel(xCResourceRef("Maps"_xs, "hall.level.xt"_xs, nullptr));
    m_oState.OnEnter(m_oTime);
    ASSERT_NE(m_oState.GetStreamedLevel(), nullptr);
    EXPECT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 1u);
    EXPECT_NE(m_pScene->FindGameObjectByName("door"_xs), nullptr);

    m_oState.OnExit(m_oTime);
    EXPECT_EQ(m_oState.GetStreamedLevel(), nullptr);
    EXPECT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 0u);
    EXPECT_EQ(m_pScene->FindGameObjectByName("door"_xs), nullptr);
    // Beyond the missing master entry, this shows that the level itself has left the scene.
    EXPECT_EQ(m_pScene->GetLevels().GetFirst(), nullptr);
}

TEST_F(xCRunLevelGsTest, AMissingLevelIsLoggedAndNothingIsGivenBackOnExit)
{
    m_oState.SetLevel(xCResourceRef("Maps"_xs, "cellar.level.xt"_xs, nullptr));
    xCLogCapture oLog;
    m_oState.OnEnter(m_oTime);
    EXPECT_EQ(m_oState.GetStreamedLevel(), nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("could not be added", oLine));
    // Emptied here so that the check below sees only what OnExit logs.
    oLog.Clear();
    m_oState.OnExit(m_oTime);
    EXPECT_TRUE(oLog.GetLines().empty());
    EXPECT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 0u);
}
