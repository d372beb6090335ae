// The master-level call on a scene with a streamed master level: the level
// that is already the master is not changed to (nothing reloads), another is.
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmInputs.h"
#include "Game/Calls/xKmSceneCalls.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"

#include <memory>

namespace
{
// Fires one master-level call twice on a scene whose streamer already holds a master level, first
// with that same level and then with another. The pending master level of the scene tells whether
// a change was requested. Signal, scene and game are set up by hand here, so TearDown undoes them
// in reverse.
class xCKmMasterLevelCallTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_oGame.GrabOptions().CreateDefault();
        m_pScene->_SetGame(m_oGame);
    }
    void TearDown() override
    {
        // A test that stops at its first ASSERT has not registered the signal yet. When
        // registered, it must leave before the scene is cleared and destroyed.
        if (m_oSignal.IsGameRegistered())
            m_oSignal.OnGameUnregister();
        m_pScene->GrabStreamer().RemoveAllMasterLevels();
        m_pScene->_ClearGame();
        m_pScene.reset();
        xKmRemoveKeyActionsFromModule();
        xCKmRouteTest::TearDown();
    }

    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    xCGameCallSignal m_oSignal;
};
} // namespace

TEST_F(xCKmMasterLevelCallTest, TheCurrentMasterLevelIsNotLoadedAgain)
{
    xCStreamedGameLevel* pLevel = nullptr;
    ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Room(), pLevel, false));
    auto& rCall = *static_cast<xCKmSetMasterLevelCall*>(
        m_oSignal.CreateCall(*xCTRegisterClass<xCKmSetMasterLevelCall>::MetaClass()));
    m_oSignal.OnGameRegister(*m_pScene);
    xCGameCallSignalInfo const oInfo(nullptr, m_pScene.get(), xCVec3::Null);
    rCall.m_oLevelRef = Room();
    rCall._Call(oInfo);
    // Empty shows that the first firing requested nothing, so the pending level checked below
    // comes from the second.
    EXPECT_TRUE(m_pScene->GetPendingMasterLevel().IsEmpty());
    rCall.m_oLevelRef = Preload();
    rCall._Call(oInfo);
    EXPECT_TRUE(m_pScene->GetPendingMasterLevel() == Preload());
}
