// The ghost's sounds on the sound stand-in: a playing move sound follows the
// ghost frame by frame, and once stopped and started again it still does
// (the frame reads only the slots a start filled).
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Kernel/Time/xTime.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <memory>

namespace
{
constexpr char c_szGhostProject[] = R"(project Test
category amb
group Ghost
  event Move id=1 length=100000 mode=3d min=1 max=20
end
)";

class xCSoundingGhost : public xCKmGhostGo
{
public:
    xCFModEvent3dInstance const& GetSound(ESound sound) const { return m_aoSounds[sound]; }

protected:
    bool _HasAnimatedMesh() const override { return true; }
};

class xCKmGhostSoundTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        MakeFile("Sound/Test.fev", c_szGhostProject);
        xCKmGhostGo::ResetRandom();
        m_oSettings.m_oMoveSoundEvent.SetProjectRefAndEventName(ProjectRef(), "Ghost/Move"_xs);
        m_oSettings.m_oMoveSoundEvent.Initialize();
        ASSERT_NE(m_oSettings.m_oMoveSoundEvent.GetDesc(), nullptr);
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->SetHero(&m_oHero);
        m_oHero.m_vPosition = xCVec3(30.0f, 0.0f, 0.0f);
        m_oSettings._SetScene(m_pScene.get());
        m_oZone._SetScene(m_pScene.get());
        m_oZone.GrabExtent().SetBox(xCVec3(20.0f, 5.0f, 20.0f));
        m_pGhost = std::make_unique<xCSoundingGhost>();
        m_pGhost->_SetScene(m_pScene.get());
        m_pGhost->m_oSettings._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oSettings);
        m_pGhost->m_oDarkZone._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oZone);
        m_pGhost->m_eInitialRoaming = xSKmGhostRoaming::ZoneRandom;
    }
    void TearDown() override
    {
        if (m_pGhost->GetCurrentState() != xSKmGhostState::Disabled)
            m_pGhost->GameStop();
        m_pGhost.reset();
        Step();
        m_pScene->SetHero(nullptr);
        m_pScene.reset();
        m_oSettings.m_oMoveSoundEvent.Terminate();
        xCAudioEventTest::TearDown();
    }
    void Frame()
    {
        m_oTime.Increment(1.0f / 30.0f);
        m_pGhost->_GameUpdate(m_oTime);
        Step();
    }
    // The move sound plays where the ghost is as each frame begins, over a few frames of its walk.
    void ExpectTheMoveSoundFollows()
    {
        xCFModEvent3dInstance const& rMove = m_pGhost->GetSound(xCKmGhostGo::eSoundMove);
        xCVec3 const v3Start = m_pGhost->GetPos();
        for (int i = 0; i < 10; ++i)
        {
            xCVec3 const g = m_pGhost->GetPos();
            Frame();
            ASSERT_TRUE(rMove.HasEvent());
            xHost::xSFModEventInfo const oInfo = Info(rMove.GetFModDescFromInstance());
            EXPECT_EQ(oInfo.m_iState, 1);
            EXPECT_FLOAT_EQ(oInfo.m_v3Position.x, g.m_fX);
            EXPECT_FLOAT_EQ(oInfo.m_v3Position.z, g.m_fZ);
        }
        EXPECT_NE(m_pGhost->GetPos(), v3Start);
    }

    xCKmGhostSettingsGo m_oSettings;
    xCKmDarkZoneGo m_oZone;
    xCFakeHero m_oHero;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCSoundingGhost> m_pGhost;
    xSTime m_oTime{};
};
} // namespace

TEST_F(xCKmGhostSoundTest, TheMoveSoundFollowsTheGhostAndDoesAgainOnceStoppedAndStartedAnew)
{
    m_pGhost->GameStart();
    ASSERT_EQ(m_pGhost->GetCurrentState(), xSKmGhostState::Roaming);
    ExpectTheMoveSoundFollows();
    // Inactive stops the move sound: its slot empties and the frames go on without it.
    m_pGhost->Sc_Inactive();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(m_pGhost->GetSound(xCKmGhostGo::eSoundMove).HasEvent());
    m_pGhost->Sc_Roam();
    ASSERT_EQ(m_pGhost->GetCurrentState(), xSKmGhostState::Roaming);
    ExpectTheMoveSoundFollows();
}
