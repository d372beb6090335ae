// The button-mash sequence over one time line of presses: the target's
// steps and their limit, the mash window, the cancel and its delay, the
// backward phase, the seal and the saved state.
#include "Game/Story/xKmMashCinematic.h"

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Game/App/xKmInputs.h"
#include "Game/Story/xKmCineBlocDisableInputs.h"
#include "Game/Touch/xKmTouchFaces.h"
#include "Tests/KmGame/Story/xKmStoryTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xTestRecordSerializer.h"

namespace
{
// The inventory's pictogram as the sequence sees it: who set what, the
// bounces, and whether a touch lies over it.
class xCTestMashInventory : public xIKmSceneInventory, public xIKmTouchHud
{
public:
    void SetActionPicture(void const* owner, xCResourceRef const* picture, unsigned, float) override
    {
        m_pOwner = owner;
        m_bPicture = picture != nullptr;
    }
    void ActionPictureBounce() override { ++m_iBounces; }
    bool IsMouseOverMatchesHud() const override { return false; }
    bool IsMouseOverActionHud() const override { return m_bOverAction; }
    void MatchesHudBounce() override {}

    void const* m_pOwner = nullptr;
    bool m_bPicture = false;
    int m_iBounces = 0;
    bool m_bOverAction = false;
};

class xCKmMashCinematicTest : public xCKmStoryTest
{
protected:
    void SetUp() override
    {
        xCKmStoryTest::SetUp();
        m_bOldTablet = g_bKmTabletInputsActive;
        g_bKmTabletInputsActive = false;
        xKmAddKeyActionsToModule();
        xKmGetKeyAction(xSKmKeyActions::eAction).SetKeys(xSInputKey::KEY_E);
        m_pScene->SetInventory(&m_oInventory);
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pMash = new xCKmMashCinematic;
        // The blocs of the cinematic lock the hero's inputs over its 5 s.
        auto* const pBloc = new xCKmCineBlocDisableInputs;
        pBloc->SetDuration(5.0f);
        m_pMash->m_oCine.AddBloc(*pBloc);
        m_pLevel->AddGameObject(*m_pMash);
    }
    void TearDown() override
    {
        m_pScene->RemoveLevel(*m_pLevel);
        m_pLevel.reset();
        m_pScene->SetInventory(nullptr);
        xKmRemoveKeyActionsFromModule();
        g_bKmTabletInputsActive = m_bOldTablet;
        xCKmStoryTest::TearDown();
    }
    void Register() { m_pScene->AddLevel(*m_pLevel, true); }
    // One frame, the activate key down in it or not: a press needs a frame up before it.
    void Frame(bool down = false, float dt = 0.05f, bool touch = false)
    {
        m_oTime.Increment(dt);
        xCInputModule::GetKeyState(xSInputKey::KEY_E).Update(m_oTime, down && !touch);
        xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft).Update(m_oTime, down && touch);
        xCInputModule::_UpdateKeyActions(m_oTime);
        if (m_pMash->IsScheduled())
            m_pMash->_GameUpdate(m_oTime);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Presses(int count, float dt = 0.05f)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame(true, dt);
            Frame(false, dt);
        }
    }
    // A touch put down and let go, over the pictogram or not.
    void Tap(bool overPictogram)
    {
        m_oInventory.m_bOverAction = overPictogram;
        Frame(true, 0.05f, true);
        Frame(false, 0.05f, true);
    }
    float CineTime() const { return m_pMash->m_oCine.GetPlayer().GetCurTime(); }

    xCTestMashInventory m_oInventory;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCKmMashCinematic* m_pMash = nullptr;
    bool m_bOldTablet = true;
};
} // namespace

TEST_F(xCKmMashCinematicTest, SixQuickPressesMoveTheTargetOneSecondAndNoFurther)
{
    Register();
    m_pMash->Sc_Play();
    ASSERT_TRUE(m_pMash->IsPlaying());
    EXPECT_TRUE(m_pMash->IsScheduled());
    EXPECT_EQ(Hero().GetMashLockCount(), 1);
    // Nine presses in 0.18 s, quicker than the cinematic follows.
    Presses(9, 0.01f);
    // Presses 7 to 9 came while the target was more than 0.75 s ahead.
    EXPECT_NEAR(m_pMash->GetTargetTime(), 1.0f, 1e-5f);
    EXPECT_EQ(m_pMash->GetMashCount(), 0u);
    // The cinematic catches up and holds at the target.
    Frames(30);
    EXPECT_NEAR(CineTime(), 1.0f, 0.06f);
    EXPECT_TRUE(m_pMash->IsPlaying());
    // Now the gap is small again: three presses add a step.
    Presses(3);
    EXPECT_NEAR(m_pMash->GetTargetTime(), 1.5f, 1e-5f);
}

TEST_F(xCKmMashCinematicTest, TheMashWindowTheEndTimeAndTheCancel)
{
    struct xSCase
    {
        char const* m_szName;
        float m_fBegin, m_fEnd, m_fDelay;
        bool m_bWaitFirst, m_bTablet, m_bBackwards;
        // Presses first (two frames each), then idle frames.
        int m_iPresses, m_iIdleFrames;
        bool m_bPlaying;
        float m_fCineTime, m_fTolerance;
    } const aCases[] = {
        // The first 2 s play by themselves, then the cinematic waits for presses.
        {"begin 2 s", 2.0f, 0.0f, 0.0f, true, false, true, 0, 80, true, 2.0f, 0.06f},
        // Delay 0: waiting for ever never cancels.
        {"no delay", 0.0f, 0.0f, 0.0f, false, false, true, 3, 400, true, 0.5f, 0.06f},
        // The cancel waits for a first advance.
        {"wait first", 0.0f, 0.0f, 1.0f, true, false, true, 0, 100, true, 0.0f, 0.06f},
        {"no wait", 0.0f, 0.0f, 1.0f, false, false, false, 0, 30, false, 0.0f, 0.0f},
        // After one step, 1 s without progress cancels; at once without backward phase.
        {"cancel", 0.0f, 0.0f, 1.0f, true, false, false, 3, 40, false, 0.0f, 0.0f},
        // On touch the delay is five times longer.
        {"touch", 0.0f, 0.0f, 1.0f, true, true, false, 3, 40, true, 0.5f, 0.06f},
        {"touch later", 0.0f, 0.0f, 1.0f, true, true, false, 3, 120, false, 0.0f, 0.0f},
        // The backward phase runs the cinematic back to 0, then the sequence ends idle.
        {"backward", 0.0f, 0.0f, 0.5f, true, false, true, 6, 28, true, 0.75f, 0.35f},
        {"backward end", 0.0f, 0.0f, 0.5f, true, false, true, 6, 60, false, 0.0f, 0.0f},
    };
    Register();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        m_pMash->m_fTimeToBeginMash = c.m_fBegin;
        m_pMash->m_fTimeToEndMash = c.m_fEnd;
        m_pMash->m_fNoMashCancelDelay = c.m_fDelay;
        m_pMash->m_bWaitFirstMashToCancel = c.m_bWaitFirst;
        m_pMash->m_bPlayBackwardsOnCancel = c.m_bBackwards;
        m_pMash->m_bAutoSealAfterSuccess = false;
        g_bKmTabletInputsActive = c.m_bTablet;
        m_pMash->Sc_Play();
        ASSERT_TRUE(m_pMash->IsPlaying());
        Presses(c.m_iPresses);
        Frames(c.m_iIdleFrames);
        EXPECT_EQ(m_pMash->IsPlaying(), c.m_bPlaying);
        EXPECT_EQ(m_pMash->IsScheduled(), c.m_bPlaying);
        if (c.m_fTolerance > 0.0f)
        {
            EXPECT_NEAR(CineTime(), c.m_fCineTime, c.m_fTolerance);
        }
        if (!c.m_bPlaying)
        {
            // Ended idle at time 0 with every bloc out and the locks given back.
            EXPECT_FALSE(m_pMash->m_oCine.GetPlayer().IsPlaying());
            EXPECT_EQ(Hero().m_uInputLockCine, 0u);
            EXPECT_EQ(Hero().GetMashLockCount(), 0);
        }
        // Cancelled by hand, it leaves its step at its next update without sealing.
        m_pMash->_CancelPlay();
        Frame();
        EXPECT_FALSE(m_pMash->IsPlaying());
        EXPECT_FALSE(m_pMash->IsScheduled());
        EXPECT_FALSE(m_pMash->IsSealed());
        EXPECT_EQ(Hero().m_uInputLockCine, 0u);
        EXPECT_EQ(Hero().GetMashLockCount(), 0);
    }
}

TEST_F(xCKmMashCinematicTest, PastTheEndTimeTheRestPlaysWithoutPressesAndSealsUntilUnsealed)
{
    m_pMash->m_oCine.m_fDuration = 8.0f;
    m_pMash->m_fTimeToEndMash = 4.0f;
    m_pMash->m_fNoMashCancelDelay = 0.2f;
    Register();
    m_pMash->Sc_Play();
    // Pressing until the cinematic passes 4 s, then nothing: no cancel, the end comes.
    while (CineTime() <= 4.0f && m_oTime.m_fTotal < 30.0f)
        Presses(1);
    EXPECT_FALSE(m_pMash->IsPromptShown());
    Frames(60);
    EXPECT_TRUE(m_pMash->IsPlaying());
    EXPECT_TRUE(m_pMash->IsForward());
    Frames(40);
    EXPECT_FALSE(m_pMash->IsPlaying());
    EXPECT_FALSE(m_pMash->IsScheduled());
    EXPECT_TRUE(m_pMash->IsSealed());
    EXPECT_EQ(Hero().m_uInputLockCine, 0u);
    EXPECT_EQ(Hero().GetMashLockCount(), 0);
    m_pMash->Sc_Play();
    EXPECT_FALSE(m_pMash->IsPlaying());
    m_pMash->Sc_Unseal();
    m_pMash->Sc_Play();
    EXPECT_TRUE(m_pMash->IsPlaying());
    // The level stopping ends a playing sequence at once.
    m_pMash->GameStop();
    EXPECT_FALSE(m_pMash->IsPlaying());
    EXPECT_EQ(Hero().GetMashLockCount(), 0);
}

TEST_F(xCKmMashCinematicTest, ThePromptIsTheInventorysPictogramAndATapOnItIsAPress)
{
    // Settings of the level, whose mash picture loads as the level registers.
    m_pScene->UnregisterGameSettings(*m_pSettings);
    auto* const pSettings = new xCKmGameSettingsGo;
    pSettings->m_rrMashTexture = xCTResourceRef<xCTexture>("Textures"_xs, "Mash.png"_xs);
    m_pLevel->AddGameObject(*pSettings);
    Register();
    ASSERT_EQ(m_pScene->GetGameSettings(), pSettings);
    ASSERT_TRUE(pSettings->GetMashTexture());
    m_pMash->Sc_Play();
    Frame();
    EXPECT_TRUE(m_pMash->IsPromptShown());
    EXPECT_EQ(m_oInventory.m_pOwner, m_pMash);
    EXPECT_TRUE(m_oInventory.m_bPicture);
    // Taps beside the pictogram are no presses; taps on it count and bounce it.
    float const fTarget = m_pMash->GetTargetTime();
    for (int i = 0; i < int(m_pMash->m_uMashCountToAdvance); ++i)
        Tap(false);
    EXPECT_EQ(m_oInventory.m_iBounces, 0);
    EXPECT_EQ(m_pMash->GetTargetTime(), fTarget);
    for (int i = 0; i < int(m_pMash->m_uMashCountToAdvance); ++i)
        Tap(true);
    EXPECT_EQ(m_oInventory.m_iBounces, int(m_pMash->m_uMashCountToAdvance));
    EXPECT_NEAR(m_pMash->GetTargetTime(), fTarget + m_pMash->m_fMashIncrement, 1e-5f);
    // The end takes the pictogram down for this owner.
    m_pMash->GameStop();
    EXPECT_FALSE(m_pMash->IsPromptShown());
    EXPECT_FALSE(m_oInventory.m_bPicture);
    EXPECT_EQ(m_oInventory.m_pOwner, m_pMash);
}

TEST_F(xCKmMashCinematicTest, WithoutHeroInventoryOrSettingsNothingStarts)
{
    Register();
    m_pScene->SetInventory(nullptr);
    m_pMash->Sc_Play();
    EXPECT_FALSE(m_pMash->IsPlaying());
    m_pScene->SetInventory(&m_oInventory);
    m_pScene->SetHero(nullptr);
    m_pMash->Sc_Play();
    EXPECT_FALSE(m_pMash->IsPlaying());
    m_pScene->SetHero(m_pHero.get());
    m_pMash->Sc_Play();
    EXPECT_TRUE(m_pMash->IsPlaying());
}

TEST_F(xCKmMashCinematicTest, AZeroCountPerSeriesCountsAsOne)
{
    m_pMash->m_uMashCountToAdvance = 0;
    Register();
    m_pMash->Sc_Play();
    Frame(true);
    EXPECT_NEAR(m_pMash->GetTargetTime(), 0.5f, 1e-5f);
}

TEST_F(xCKmMashCinematicTest, TheSaveKeepsTheSealedFlagAndNotThePlay)
{
    Register();
    m_pMash->Seal();
    xCKmMashCinematicState oState;
    m_pMash->SaveGoState(oState);
    xCTestRecordSerializer oData(true);
    ASSERT_TRUE(oState.Serialize(oData));
    oData.StartLoading();
    xCKmMashCinematicState oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oData));
    EXPECT_TRUE(oLoaded.m_bSealed);
    m_pMash->Unseal();
    m_pMash->LoadGoState(oLoaded);
    EXPECT_TRUE(m_pMash->Sc_IsSealed());
    EXPECT_FALSE(m_pMash->IsPlaying());
}
