// The apparition's fades and sounds on the sound stand-in: the presence
// sound plays while she is shown, the appear and disappear sounds start once
// on the first frame of a fade, and jumps to a fade's end play neither.
#include "Audio/xAudioEventTestSupport.h"

#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmGirlSettingsGo.h"

namespace
{
// Places the apparition and her settings in a level, with three sound events from a small project
// file, and follows her fades frame by frame. Each test first calls Begin, which starts the scene,
// then gives show or hide orders and advances time with Frame. The fades are read from her
// directly, while Playing asks the sound side for the state of an event.
constexpr char c_szGirlProject[] = R"(project Test
category amb
group Girl
  event Appear id=1 length=100000 mode=3d min=1 max=20
  event Disappear id=2 length=100000 mode=3d min=1 max=20
  event Presence id=3 length=100000 mode=3d min=1 max=20 fadeout=200
end
)";

// A tenth of the one-second fade: each frame moves a fade by 0.1.
constexpr float c_fFrame = 0.1f;

class xCKmGirlSoundTest : public xCAudioSceneTest
{
protected:
    // The base comes first, since it provides the level the two objects are added to at the end.
    void SetUp() override
    {
        xCAudioSceneTest::SetUp();
        MakeFile("Sound/Test.fev", c_szGirlProject);
        m_pSettings = new xCKmGirlSettingsGo;
        m_pSettings->SetGoName("GirlSettings"_xs);
        // Default settings refer to a mesh. Clearing it leaves her without one, which is why Frame
        // has to run her update.
        m_pSettings->m_rrGeometry = xCResourceRef();
        m_pSettings->m_oFadeInSound.SetProjectRefAndEventName(ProjectRef(), "Girl/Appear"_xs);
        m_pSettings->m_oFadeOutSound.SetProjectRefAndEventName(ProjectRef(), "Girl/Disappear"_xs);
        m_pSettings->m_oPresenceSound.SetProjectRefAndEventName(ProjectRef(), "Girl/Presence"_xs);
        m_pGirl = new xCKmGirlGo;
        m_pGirl->SetGoName("Girl"_xs);
        m_pGirl->m_pSettings.SetTargetName("GirlSettings"_xs);
        m_pGirl->SetInitialPos(xCVec3(2.0f, 0.0f, 5.0f));
        m_pLevel->AddGameObject(*m_pSettings);
        m_pLevel->AddGameObject(*m_pGirl);
    }
    // Separate from SetUp because visibility must be chosen before the scene starts. The assertion
    // shows that the settings were found by their name.
    void Begin(bool visible)
    {
        m_pGirl->SetVisibleOnStart(visible);
        StartScene();
        ASSERT_EQ(m_pGirl->GetSettings(), m_pSettings);
    }
    // One scene frame; without a mesh she is on no step, so her update is run here.
    void Frame()
    {
        // The scene and her update get the same time, so both see one step of 0.1 s.
        m_oTime.Increment(c_fFrame);
        m_pScene->_GameUpdate(m_oTime);
        m_pGirl->_GameUpdate(m_oTime);
        Step();
    }
    // A sound without an event reports 0 without being looked up, so Playing is false for it.
    int State(unsigned sound) const
    {
        xCFModEvent3dInstance const& rSound = m_pGirl->GetSound(sound);
        return rSound.HasEvent() ? Info(rSound.GetFModDescFromInstance()).m_iState : 0;
    }
    bool Playing(unsigned sound) const { return State(sound) == 1; }

    xCKmGirlSettingsGo* m_pSettings = nullptr;
    xCKmGirlGo* m_pGirl = nullptr;
    xSTime m_oTime{};
};
} // namespace

TEST_F(xCKmGirlSoundTest, VisibleAtStartSheIsFullyThereWithHerPresenceAndNoAppearSound)
{
    Begin(true);
    Step();
    // No frame has run yet: the fades begin at 1 instead of climbing there.
    EXPECT_FLOAT_EQ(m_pGirl->GetBodyFade().m_fCurrent, 1.0f);
    EXPECT_FLOAT_EQ(m_pGirl->GetLightFade().m_fCurrent, 1.0f);
    EXPECT_TRUE(Playing(xCKmGirlGo::eSoundPresence));
    xHost::xSFModEventInfo const oPresence =
        Info(m_pGirl->GetSound(xCKmGirlGo::eSoundPresence).GetFModDescFromInstance());
    EXPECT_FLOAT_EQ(oPresence.m_v3Position.x, 2.0f);
    EXPECT_FLOAT_EQ(oPresence.m_v3Position.z, 5.0f);
    // A frame is run before the checks, so that a fade sound started by her update would be seen.
    Frame();
    EXPECT_FALSE(Playing(xCKmGirlGo::eSoundAppear));
    EXPECT_FALSE(Playing(xCKmGirlGo::eSoundDisappear));
}

TEST_F(xCKmGirlSoundTest, ShowingFadesInOverItsDurationAndPlaysTheAppearSoundOnce)
{
    Begin(false);
    EXPECT_FLOAT_EQ(m_pGirl->GetBodyFade().m_fCurrent, 0.0f);
    Frame();
    EXPECT_FALSE(Playing(xCKmGirlGo::eSoundPresence));
    // Shown while running, she updates at once with the scene's step.
    m_pGirl->Sc_ShowGirl();
    Step();
    EXPECT_NEAR(m_pGirl->GetBodyFade().m_fCurrent, c_fFrame, 1e-5f);
    EXPECT_TRUE(Playing(xCKmGirlGo::eSoundAppear));
    EXPECT_TRUE(Playing(xCKmGirlGo::eSoundPresence));
    // The instance and the number of live ones are kept to compare after more frames; a restarted
    // sound would change one of them.
    FMOD::Event* const pAppear = m_pGirl->GetSound(xCKmGirlGo::eSoundAppear).GetFModDescFromInstance();
    unsigned const uLive = CountLive();
    for (int i = 0; i < 8; ++i)
        Frame();
    // One step from the show and eight frames make about 0.9, still short of the end.
    EXPECT_LT(m_pGirl->GetBodyFade().m_fCurrent, 1.0f);
    EXPECT_EQ(m_pGirl->GetSound(xCKmGirlGo::eSoundAppear).GetFModDescFromInstance(), pAppear) << "started once";
    EXPECT_EQ(CountLive(), uLive);
    // Two frames rather than one, because ten float steps of 0.1 need not add up to exactly 1. The
    // fade stops at 1.
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(m_pGirl->GetBodyFade().m_fCurrent, 1.0f);

    // Hiding: the zone goes off at once, the mesh fades, the disappear sound starts.
    m_pGirl->Sc_HideGirl();
    // Checked before any frame, so the hide call itself must switch the zone off.
    EXPECT_FALSE(m_pGirl->GetLightZone().m_bEnabled);
    Frame();
    Step();
    EXPECT_TRUE(m_pGirl->GetGeometry().IsVisible());
    EXPECT_TRUE(Playing(xCKmGirlGo::eSoundDisappear));
    // The presence sound stops as hiding starts and does not wait for the body's fade to end.
    EXPECT_FALSE(Playing(xCKmGirlGo::eSoundPresence));
    // With the frame above this makes eleven, enough to bring the fade down to 0, and only then is
    // the mesh hidden.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FLOAT_EQ(m_pGirl->GetBodyFade().m_fCurrent, 0.0f);
    EXPECT_FALSE(m_pGirl->GetGeometry().IsVisible());
}

TEST_F(xCKmGirlSoundTest, ImmediateShowAndHideJumpTheFadesAndPlayNoFadeSound)
{
    Begin(false);
    Frame();
    m_pGirl->Sc_ShowGirlImmediate();
    Frame();
    Step();
    EXPECT_FLOAT_EQ(m_pGirl->GetBodyFade().m_fCurrent, 1.0f);
    EXPECT_FLOAT_EQ(m_pGirl->GetLightFade().m_fCurrent, 1.0f);
    // Stricter than Playing: the sound must hold no event at all, not merely a stopped one.
    EXPECT_FALSE(m_pGirl->GetSound(xCKmGirlGo::eSoundAppear).HasEvent());
    EXPECT_TRUE(Playing(xCKmGirlGo::eSoundPresence));
    m_pGirl->Sc_HideGirlImmediate();
    Frame();
    Step();
    EXPECT_FLOAT_EQ(m_pGirl->GetBodyFade().m_fCurrent, 0.0f);
    EXPECT_FALSE(m_pGirl->GetSound(xCKmGirlGo::eSoundDisappear).HasEvent());
    EXPECT_FALSE(Playing(xCKmGirlGo::eSoundPresence));
    // One frame after the jump the mesh is already hidden, with no fade to wait for.
    EXPECT_FALSE(m_pGirl->GetGeometry().IsVisible());
}
