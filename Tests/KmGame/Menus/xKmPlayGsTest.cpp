// The play state and the pause menu on a test desktop with a fake hero: when
// a pause is refused, what opens and closes the pause menu, the scene held
// while paused, the profile saved only after 2 s of play, the rich presence
// of each state, the game-over screen, and the cooking run's own end.
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/Menus/xKmCreditsGs.h"
#include "Game/Menus/xKmPauseGs.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/App/xKmPlayGs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSku.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/KmGame/Audio/xKmStreamedLevelsServices.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
// The answer xAppFocus gives to the platform layer. A test clears it around one state update to
// act out a focus loss; SetUp sets it back to true, so a test that stopped halfway can't leave the
// next one unfocused.
bool g_bAppFocused = true;
bool xAppFocus() { return g_bAppFocused; }

// A state that does nothing of its own. Pushed over the play state, it makes the play state no
// longer the top of the stack.
class xCCoverState : public xIGameState
{
};

// Puts a play state with a fake hero on top of the menu fixture. The hero is a member here and the
// scene only points to it, so tests take it out of the scene before the play state leaves the
// stack.
class xCKmPlayGsTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        // The plain and the tablet layouts get the same identifiers, so a test finds its buttons
        // whichever of the two is loaded.
        for (char const* szLayout : {"Hud/ScGameOver.level.xt", "Hud/ScGameOverTablet.level.xt"})
            WriteLayout(szLayout, {{"PLAY", true}, {"QUIT", true}});
        for (char const* szLayout : {"Hud/ScPause.level.xt", "Hud/ScPause_Tablet.level.xt"})
            WriteLayout(szLayout, {{"PAUSE_RESUME", true}, {"PAUSE_QUIT", true}, {"PAUSE_COLL", true}});
        for (char const* szBox : {"Hud/ScYesNo.level.xt", "Hud/ScYesNoTablet.level.xt"})
            WriteLayout(szBox, {{"TEXT", false}, {"YES", true}, {"NO", true}});
        WriteLayout("Hud/ScCredits.level.xt", {{"SCROLLABLE", false}, {"SCROLLED", false}});
        WriteLayout("Hud/ScIconPathfindingTablet.level.xt", {{"PATHFINDING_TABLET", false}});
        StartResources();
        m_oGame.PostModuleInitialization();
        // The data path is a global: the old one is kept for TearDown, and the test's own folder
        // is in place before the saves manager initializes.
        m_sOldExternal = xAndroid::g_sExternalDataPath;
        std::string const sData = Path("data");
        std::filesystem::create_directories(sData);
        xAndroid::g_sExternalDataPath = xCTStr<char>(sData.c_str());
        g_oKmSavesMgr.Initialize();
        // A profile that already exists is left alone. Only one created here is ended in TearDown.
        m_bOwnProfile = GrabKmProfile() == nullptr;
        if (m_bOwnProfile)
            _xInitTermKmProfile(true);
        g_bAppFocused = true;
        xPlatform::SetHasFocusFunction(&xAppFocus);
        // Entries already on the presence stack are not this test's; Presence() reads above this
        // count.
        m_uPresence = g_vRichPresenceStack.m_uCount;
        // The state goes on the stack first, then its scene starts, and only then does the scene
        // get its hero.
        m_pPlay = new xCKmPlayGs();
        m_oGame.GetStateStack().Push(m_oTime, *m_pPlay);
        m_pPlay->_StartScene();
        m_pPlay->GrabScene().SetHero(&m_oHero);
    }
    void TearDown() override
    {
        // After a quit m_pPlay may still hold the address of a state that has left, as in the dead
        // hero test. Comparing it with the live instance avoids reaching through a stale pointer.
        if (m_pPlay && xCKmPlayGs::GetInstance() == m_pPlay)
            m_pPlay->GrabScene().SetHero(nullptr);
        // The base TearDown empties the stack too, but only after the saves manager and the
        // profile are gone. Popping here lets the states leave while both still exist.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        xPlatform::SetHasFocusFunction(nullptr);
        // The cooking run test ends with this flag still set, so it is cleared here for the tests
        // that follow.
        g_bKmAutoRscCooking = false;
        g_oKmSavesMgr.Terminate();
        if (m_bOwnProfile)
            _xInitTermKmProfile(false);
        xAndroid::g_sExternalDataPath = m_sOldExternal;
        xCKmMenuTest::TearDown();
    }
    // Moves the clock first, so that the windows, the saves and the states all see the same time
    // in a frame. With the default step a frame is a tenth of a second: Run(12) is 1.2 s.
    void Run(int frames, float delta = 0.1f)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame(delta);
            g_oKmSavesMgr.Update(m_oTime);
            m_oGame.GetStateStack().Update(m_oTime);
        }
    }
    // Null when the top state is not a pause menu, so it also serves as the check for whether the
    // menu is open.
    xCKmPauseGs* Pause() const { return dynamic_cast<xCKmPauseGs*>(m_oGame.GetStateStack().GetTop()); }
    // The asserts leave this helper, not the calling test. The press itself is immediate, but the
    // menu needs further frames to act on it, so callers follow with Run.
    void PressOnPause(char const* id)
    {
        ASSERT_NE(Pause(), nullptr);
        auto* pButton = dynamic_cast<xCUIPictureButton*>(Pause()->GetWindowDesc()->FindChildByIdentifierRec(xCTStr<char>(id)));
        ASSERT_NE(pButton, nullptr) << id;
        pButton->ForcePress();
    }
    // The newest presence entry pushed since SetUp, or -1 when there is none. With 1 entry counted
    // in SetUp and 2 now, it reads entry 1; with 1 now, it gives -1. The tests expect 2 while
    // playing and 3 while paused.
    int Presence() const
    {
        unsigned const uCount = g_vRichPresenceStack.m_uCount;
        return uCount > m_uPresence ? g_vRichPresenceStack.m_aiEntries[uCount - 1] : -1;
    }
    // A write asked for a few frames ago may be queued, under way (the manager is not available)
    // or kept for later, so any of the three counts as asked.
    bool ProfileWriteAsked() const
    {
        return g_oKmSavesMgr.IsQueued() || !g_oKmSavesMgr.IsAvailable() ||
               g_oKmSavesMgr.HasKeptRequest(xCKmSavesManager::xSFileKind::eProfile);
    }

    xCTString<char> m_sOldExternal;
    bool m_bOwnProfile = false;
    unsigned m_uPresence = 0;
    xCFakeHero m_oHero;
    // Points to a state the stack holds. Tests that go on after the state has left set it to null
    // or to a new state.
    xCKmPlayGs* m_pPlay = nullptr;
};

TEST_F(xCKmPlayGsTest, APauseIsRefusedUnderTheSaveIconForADeadHeroOrUnderAnotherState)
{
    struct xSCase
    {
        char const* m_szWhy;
        bool m_bSaveIcon, m_bDead, m_bNoHero, m_bCovered, m_bPauses;
    };
    // The first case is the control, where the pause is accepted; each other case changes one
    // condition, so a refusal can be put down to that condition alone.
    for (xSCase const& c : {xSCase{"playing", false, false, false, false, true},
                            xSCase{"save icon", true, false, false, false, false},
                            xSCase{"dead", false, true, false, false, false},
                            xSCase{"no hero", false, false, true, false, false},
                            xSCase{"covered", false, false, false, true, false}})
    {
        m_oHero.m_bDead = c.m_bDead;
        m_pPlay->GrabScene().SetHero(c.m_bNoHero ? nullptr : &m_oHero);
        // The icon has to be loaded before it can be shown or hidden, so every case asks for it
        // first.
        g_oKmSavesMgr.LoadSaveIcon();
        ASSERT_NE(g_oKmSavesMgr.GetSaveIcon(), nullptr);
        g_oKmSavesMgr.GetSaveIcon()->_SetVisible(c.m_bSaveIcon, true);
        xIGameState* const pCover = c.m_bCovered ? new xCCoverState() : nullptr;
        if (pCover)
            m_pPlay->PushChildState(*pCover);
        // In the covered case the cover stays on top, so Pause() finds no menu there either.
        EXPECT_EQ(m_pPlay->_TrySetPause(), c.m_bPauses) << c.m_szWhy;
        EXPECT_EQ(Pause() != nullptr, c.m_bPauses) << c.m_szWhy;
        // A case leaves at most one state over the play state, the menu or the cover. One pop
        // brings the play state back on top for the next case.
        if (m_oGame.GetStateStack().GetTop() != m_pPlay)
            m_oGame.GetStateStack().Pop(m_oTime);
        g_oKmSavesMgr.GetSaveIcon()->_SetVisible(false, true);
    }
}

TEST_F(xCKmPlayGsTest, PauseKeysAndFocusLossOpenTheMenuAndResumeCloseIt)
{
    struct xSCase
    {
        char const* m_szHow;
        bool m_bCooking;
        bool m_bPauses;
    };
    // Focus loss comes twice: it pauses a normal game, but not a cooking run.
    for (xSCase const& c : {xSCase{"PauseButton", false, true}, xSCase{"PauseEsc", false, true},
                            xSCase{"focus lost", false, true}, xSCase{"focus lost", true, false}})
    {
        g_bKmAutoRscCooking = c.m_bCooking;
        Run(2);
        ASSERT_EQ(m_oGame.GetStateStack().GetTop(), m_pPlay) << c.m_szHow;
        std::string const sHow = c.m_szHow;
        // For "focus lost" the key picked here is not used, as both the stroke and the release are
        // skipped.
        xCInputKeyAction& rKey = xKmGetKeyAction(sHow == "PauseEsc" ? xSKmKeyActions::ePauseEsc : xSKmKeyActions::ePauseButton);
        if (sHow == "focus lost")
            g_bAppFocused = false;
        else
            Stroke(rKey);
        // One update at the very time of the stroke, not a Run: the key reads as just stroked only
        // until its next update, and Release makes that update a millisecond later.
        m_oGame.GetStateStack().Update(m_oTime);
        if (sHow != "focus lost")
            Release(rKey);
        // The focus returns before the menu runs on, so what follows depends on the menu's buttons
        // alone.
        g_bAppFocused = true;
        EXPECT_EQ(Pause() != nullptr, c.m_bPauses) << c.m_szHow;
        if (!Pause())
            continue;
        EXPECT_EQ(Presence(), 3) << "paused";
        // The scene is held while the menu is open.
        float const fHeld = m_pPlay->GrabScene().GetGameTime().m_fTotal;
        Run(10);
        // Exact equality is meant: over 1 s of frames the scene's clock must not take even a small
        // step.
        EXPECT_EQ(m_pPlay->GrabScene().GetGameTime().m_fTotal, fHeld);
        PressOnPause("PAUSE_RESUME");
        // 1.2 s gives the menu the time to close; it does not leave the stack at the press.
        Run(12);
        EXPECT_EQ(m_oGame.GetStateStack().GetTop(), m_pPlay) << c.m_szHow;
        EXPECT_EQ(Presence(), 2) << "playing again";
        Run(2);
        EXPECT_GT(m_pPlay->GrabScene().GetGameTime().m_fTotal, fHeld) << "the scene steps again";
    }
    g_bKmAutoRscCooking = false;
    // The pad's Start button closes the menu too.
    ASSERT_TRUE(m_pPlay->_TrySetPause());
    // The menu gets 1.2 s to open before the stroke that closes it.
    Run(12);
    // This is the pause state's own action, not one of the game's key actions that opened the menu
    // above.
    Stroke(Pause()->GrabPauseAction());
    m_oGame.GetStateStack().Update(m_oTime);
    Release(Pause()->GrabPauseAction());
    Run(12);
    EXPECT_EQ(m_oGame.GetStateStack().GetTop(), m_pPlay);
}

TEST_F(xCKmPlayGsTest, QuittingFromThePauseMenuSavesTheProfileOnlyAfterTwoSecondsOfPlay)
{
    // The time counted runs from the play state's entry, the pause menu's
    // 1.4 s included: 0.2 s of play quits under 2 s, 3 s over.
    for (float fPlayed : {0.2f, 3.0f})
    {
        // The first round uses the state from SetUp. Quitting removed it, so the second round has
        // to push a new one.
        if (!xCKmPlayGs::GetInstance())
        {
            m_pPlay = new xCKmPlayGs();
            m_oGame.GetStateStack().Push(m_oTime, *m_pPlay);
            m_pPlay->_StartScene();
            m_pPlay->GrabScene().SetHero(&m_oHero);
        }
        EXPECT_EQ(Presence(), 2);
        // 2 frames of play, then 12 and 2 in the menu, put the Yes press at 1.6 s, still under 2
        // s. In the second round 30 frames put it at 4.4 s.
        Run(int(fPlayed * 10.0f));
        ASSERT_TRUE(m_pPlay->_TrySetPause());
        Run(12);
        PressOnPause("PAUSE_QUIT");
        Run(2);
        ASSERT_TRUE(Pause()->GrabQuitBox().IsVisible());
        static_cast<xCUIPictureButton*>(Pause()->GrabQuitBox().GetYesButton())->ForcePress();
        m_pPlay->GrabScene().SetHero(nullptr);
        // Several frames are needed because the states leave one after the other.
        Run(3);
        EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty()) << fPlayed << " s: the menu, then the play state leave";
        // 1.0 only tells the two rounds apart. The short round runs first, so a write from the
        // long one can't be taken for its own.
        EXPECT_EQ(ProfileWriteAsked(), fPlayed > 1.0f) << fPlayed << " s";
        EXPECT_EQ(Presence(), -1);
        m_pPlay = nullptr;
        // Lets a write under way finish before the next step, for at most 50 frames (5 s), so a
        // manager that stays busy can't hang the test.
        for (int i = 0; i < 50 && !g_oKmSavesMgr.IsAvailable(); ++i)
            Run(1);
    }
}

TEST_F(xCKmPlayGsTest, ADeadHeroGivesTheGameOverScreenWithQuitFocusedAndNoRetryWithoutASave)
{
    Run(2);
    EXPECT_FALSE(m_pPlay->IsGameOverShown());
    m_oHero.m_bDead = true;
    // Dead but with the death not ended: this alone must not bring the screen up.
    Run(2);
    EXPECT_FALSE(m_pPlay->IsGameOverShown()) << "the death cinematic plays first";
    m_oHero.m_bDeathEnded = true;
    Run(1);
    ASSERT_TRUE(m_pPlay->IsGameOverShown());
    EXPECT_EQ(m_pPlay->GetGameOverBackground()->GetAlpha(), 1.0f) << "at once";
    xCUIWindow* const pPlay = m_pPlay->GetGameOverLayout()->FindChildByIdentifierRec("PLAY"_xs);
    EXPECT_FALSE(pPlay->IsVisible()) << "no progress save";
    ASSERT_NE(xCUIWindowMgr::GetInstance()->GetFocus(), nullptr);
    EXPECT_EQ(std::string(xCUIWindowMgr::GetInstance()->GetFocus()->GetIdentifier().Sz()), "QUIT");
    // A retry without a progress save does nothing.
    static_cast<xCUIPictureButton*>(pPlay)->ForcePress();
    EXPECT_TRUE(m_pPlay->IsGameOverShown());
    static_cast<xCUIPictureButton*>(m_pPlay->GetGameOverLayout()->FindChildByIdentifierRec("QUIT"_xs))->ForcePress();
    m_pPlay->GrabScene().SetHero(nullptr);
    Run(2);
    EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty());
}

TEST_F(xCKmPlayGsTest, TheCursorHidesAfterTenSecondsWithoutMovement)
{
    Run(1);
    EXPECT_LT(m_pPlay->GetCursorIdleTime(), 1.0f);
    // With the first frame this makes 102 frames of 0.1 s, about 10.2 s without movement.
    Run(101);
    EXPECT_GT(m_pPlay->GetCursorIdleTime(), xCKmPlayGs::c_fCursorIdleSeconds);
}

TEST_F(xCKmPlayGsTest, ACookingRunLeavesAfterSixtyUpdatesAndTwentySeconds)
{
    g_bKmAutoRscCooking = true;
    // The counters are static and outlive the state, so they are reset before the run, and again
    // after it for later tests.
    xCKmPlayGs::ms_iCookingFrames = 0;
    xCKmPlayGs::ms_fCookingStart = -1.0f;
    // Twenty seconds in fewer than sixty updates: not yet.
    Run(50, 0.45f);
    EXPECT_EQ(m_oGame.GetStateStack().GetTop(), m_pPlay);
    // This makes 60 updates and 27 s. The run is still there after the 60th update and leaves in
    // the ones that follow.
    Run(10, 0.45f);
    EXPECT_EQ(m_oGame.GetStateStack().GetTop(), m_pPlay);
    m_pPlay->GrabScene().SetHero(nullptr);
    Run(2, 0.45f);
    EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty());
    xCKmPlayGs::ms_iCookingFrames = 0;
    xCKmPlayGs::ms_fCookingStart = -1.0f;
}
// A cooking run given a play time plays that long; a time that is none
// (not a number, out of 1 to 3600 s) keeps the twenty seconds.
TEST_F(xCKmPlayGsTest, ACookingRunPlaysTheTimeItIsGiven)
{
    struct xSCase
    {
        char const* m_szArgument;
        // The last update after which the play state is still on the stack; the next one makes it
        // leave. Update n comes (n - 1) × 0.45 s after the first: the 67th at 29.7 s, the 68th at
        // 30.15 s. The 20 s cases are past their time at the 46th, but the sixty updates hold them
        // until the 61st.
        int m_iUpdatesKept;
    } const aCases[] = {
        // Updates of 0.45 s from the first: 30 s are past at the 68th, 20 s at the 46th (and sixty updates).
        {"-kmcookplay=30", 67},
        {"-kmcookplay=abc", 60},
        {"-kmcookplay=0", 60},
        {"-kmcookplay=5000", 60},
    };
    // Kept so that the instance pointer can be set back before the local command line of each
    // round goes out of scope.
    xCCommandLine* const pOld = xCCommandLine::GetInstance();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szArgument);
        std::vector<char const*> const vArguments{"game", "-kmcook", c.m_szArgument};
        xCCommandLine oLine(int(vArguments.size()), vArguments.data());
        g_bKmAutoRscCooking = true;
        xCKmPlayGs::ms_iCookingFrames = 0;
        xCKmPlayGs::ms_fCookingStart = -1.0f;
        Run(c.m_iUpdatesKept, 0.45f);
        EXPECT_EQ(m_oGame.GetStateStack().GetTop(), m_pPlay);
        m_pPlay->GrabScene().SetHero(nullptr);
        Run(1, 0.45f);
        EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty());
        *xCCommandLine::_GrabPointer() = pOld;
        // The next case plays a new state.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        // Made after the last case too, so TearDown finds a live play state.
        m_pPlay = new xCKmPlayGs();
        m_oGame.GetStateStack().Push(m_oTime, *m_pPlay);
        m_pPlay->_StartScene();
        m_pPlay->GrabScene().SetHero(&m_oHero);
    }
    g_bKmAutoRscCooking = false;
    xCKmPlayGs::ms_iCookingFrames = 0;
    xCKmPlayGs::ms_fCookingStart = -1.0f;
}

TEST_F(xCKmPlayGsTest, WithAProgressSaveTheGameOverOffersPlayWhichHidesItAgain)
{
    xCTString<char> sProgress;
    xKmGetGameProgressFilePath(sProgress);
    std::filesystem::create_directories(std::filesystem::path(sProgress.Sz()).parent_path());
    // The content doesn't matter here, only that the file exists. The temporary stream closes at
    // the end of the statement, so the file is complete before the manager starts again.
    std::ofstream(sProgress.Sz(), std::ios::binary) << "progress";
    // The manager started in SetUp, before the file was there. Starting it again makes it find the
    // save.
    g_oKmSavesMgr.Terminate();
    g_oKmSavesMgr.Initialize();
    Run(1);
    ASSERT_TRUE(g_oKmSavesMgr.IsProgressExisting());
    m_oHero.m_bDead = m_oHero.m_bDeathEnded = true;
    Run(1);
    ASSERT_TRUE(m_pPlay->IsGameOverShown());
    xCUIWindow* const pPlay = m_pPlay->GetGameOverLayout()->FindChildByIdentifierRec("PLAY"_xs);
    EXPECT_TRUE(pPlay->IsVisible());
    EXPECT_EQ(xCUIWindowMgr::GetInstance()->GetFocus(), pPlay);
    // The cursor stays on the game-over screen, however long.
    float const fIdle = m_pPlay->GetCursorIdleTime();
    // 12 s, more than the ten after which the cursor hides during play; the idle time must not
    // have moved at all.
    Run(120);
    EXPECT_EQ(m_pPlay->GetCursorIdleTime(), fIdle);
    // The hero has to be alive before the press, or the next updates would find the death ended
    // and bring the screen up again.
    m_oHero.m_bDead = m_oHero.m_bDeathEnded = false;
    static_cast<xCUIPictureButton*>(pPlay)->ForcePress();
    EXPECT_FALSE(m_pPlay->IsGameOverShown()) << "the last save reloads";
    Run(2);
    EXPECT_EQ(m_oGame.GetStateStack().GetTop(), m_pPlay);
}

TEST_F(xCKmPlayGsTest, AtTheStorysEndTheCreditsShowWithoutAFadeAndTheirEndEndsTheGame)
{
    // With the game marked as ended, the same dead hero leads to the credits instead of the
    // game-over screen.
    m_pPlay->GrabScene().SetGameEnded(true);
    m_oHero.m_bDead = m_oHero.m_bDeathEnded = true;
    Run(1);
    EXPECT_FALSE(m_pPlay->IsGameOverShown());
    auto* const pCredits = dynamic_cast<xCKmCreditsGs*>(m_oGame.GetStateStack().GetTop());
    ASSERT_NE(pCredits, nullptr);
    ASSERT_NE(pCredits->GetBackground(), nullptr);
    EXPECT_EQ(pCredits->GetBackground()->GetAlpha(), 1.0f) << "no fade";
    m_pPlay->GrabScene().SetHero(nullptr);
    Stroke(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
    m_oGame.GetStateStack().Update(m_oTime);
    Release(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
    EXPECT_EQ(pCredits->GetBackground()->GetAlpha(), 0.0f) << "gone at once";
    Run(3);
    EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty()) << "the credits, then the play state leave";
    m_pPlay = nullptr;
}
// The story's end credits play under the "MIX_CREDITS_END" mix of level "AC",
// taken off when the play state leaves after them; an object of another class
// under that name is no mix and is skipped.
// The game-over screen plays under the pause mix the level's game settings
// point to, resolved when the settings register.
TEST_F(xCKmPlayGsTest, TheGameOverPlaysUnderTheSettingsPauseMix)
{
    xCGameLevel oLevel;
    auto* const pSettings = new xCKmGameSettingsGo();
    // The settings name the mix instead of pointing to it; the link is found when the level joins
    // the scene, even though the settings were added first.
    pSettings->m_pPauseMix.SetTargetName("PauseMix"_xs);
    auto* const pMix = new xCKmFModEventMixGo();
    pMix->SetGoName("PauseMix"_xs);
    oLevel.AddGameObject(*pSettings);
    oLevel.AddGameObject(*pMix);
    m_pPlay->GrabScene().AddLevel(oLevel, true);
    ASSERT_EQ(m_pPlay->GrabScene().GetGameSettings(), pSettings);
    ASSERT_EQ(pSettings->GetPauseMix(), pMix);
    Run(1);
    m_oHero.m_bDead = m_oHero.m_bDeathEnded = true;
    Run(1);
    ASSERT_TRUE(m_pPlay->IsGameOverShown());
    EXPECT_EQ(pMix->GetApplyCount(), 1u);
    // Leaving the play takes the mix off while the level still holds it.
    static_cast<xCUIPictureButton*>(m_pPlay->GetGameOverLayout()->FindChildByIdentifierRec("QUIT"_xs))->ForcePress();
    m_pPlay->GrabScene().SetHero(nullptr);
    Run(2);
    ASSERT_TRUE(m_oGame.GetStateStack().IsEmpty());
    // Reading the mix is still valid here: the level that holds it lives until the end of the
    // test.
    EXPECT_EQ(pMix->GetApplyCount(), 0u);
    m_pPlay = nullptr;
}

// The level that holds the settings and their mix goes while the game over
// is up: the screen forgets the mix rather than reaching for it when the
// play leaves.
TEST_F(xCKmPlayGsTest, AGameOverOutlivesTheLevelOfItsMix)
{
    // On the heap, so that the level can be destroyed in the middle of the test while the
    // game-over screen is still up.
    auto pLevel = std::make_unique<xCGameLevel>();
    auto* const pSettings = new xCKmGameSettingsGo();
    pSettings->m_pPauseMix.SetTargetName("PauseMix"_xs);
    auto* const pMix = new xCKmFModEventMixGo();
    pMix->SetGoName("PauseMix"_xs);
    pLevel->AddGameObject(*pSettings);
    pLevel->AddGameObject(*pMix);
    m_pPlay->GrabScene().AddLevel(*pLevel, true);
    Run(1);
    m_oHero.m_bDead = m_oHero.m_bDeathEnded = true;
    Run(1);
    ASSERT_TRUE(m_pPlay->IsGameOverShown());
    ASSERT_EQ(m_pPlay->GetGameOverMix(), pMix);
    // The level leaves the scene before it is destroyed, so the scene never holds a level that is
    // gone.
    m_pPlay->GrabScene().RemoveLevel(*pLevel);
    pLevel.reset();
    EXPECT_EQ(m_pPlay->GetGameOverMix(), nullptr);
    static_cast<xCUIPictureButton*>(m_pPlay->GetGameOverLayout()->FindChildByIdentifierRec("QUIT"_xs))->ForcePress();
    m_pPlay->GrabScene().SetHero(nullptr);
    Run(2);
    EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty());
    m_pPlay = nullptr;
}

TEST_F(xCKmPlayGsTest, TheEndCreditsPlayUnderTheirMixUntilThePlayLeaves)
{
    // Both objects live outside the loop, so the count can still be read after the play state of a
    // case has left.
    xCKmFModEventMixGo oMix;
    oMix.SetGoName("MIX_CREDITS_END"_xs);
    xCKmFModEventCategoryGo oNotAMix;
    oNotAMix.SetGoName("MIX_CREDITS_END"_xs);
    struct xSCase
    {
        char const* m_szLevel;
        xCGameObject* m_pObject;
        bool m_bApplied;
    };
    // The right mix in the right level, then the same mix in another level, then an object of
    // another class in the right level. Only the first may be applied.
    for (xSCase const& c : {xSCase{"AC", &oMix, true}, xSCase{"XX", &oMix, false}, xSCase{"AC", &oNotAMix, false}})
    {
        if (!m_pPlay)
        {
            m_pPlay = new xCKmPlayGs();
            m_oGame.GetStateStack().Push(m_oTime, *m_pPlay);
            m_pPlay->_StartScene();
            m_pPlay->GrabScene().SetHero(&m_oHero);
        }
        // Declared inside the loop, so each case sees just its own level and object, and the
        // services last until the play state has left.
        xCStreamedLevelsServices oServices;
        oServices.m_oLevels[c.m_szLevel] = {c.m_pObject};
        m_pPlay->GrabScene().SetGameEnded(true);
        m_oHero.m_bDead = m_oHero.m_bDeathEnded = true;
        Run(1);
        ASSERT_NE(dynamic_cast<xCKmCreditsGs*>(m_oGame.GetStateStack().GetTop()), nullptr) << c.m_szLevel;
        EXPECT_EQ(oMix.GetApplyCount(), c.m_bApplied ? 1u : 0u) << c.m_szLevel;
        m_pPlay->GrabScene().SetHero(nullptr);
        Stroke(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
        m_oGame.GetStateStack().Update(m_oTime);
        Release(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
        Run(3);
        EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty()) << c.m_szLevel;
        EXPECT_EQ(oMix.GetApplyCount(), 0u) << "taken off as the play leaves";
        m_pPlay = nullptr;
        // The next case starts from a living hero and sets the flags again itself.
        m_oHero.m_bDead = m_oHero.m_bDeathEnded = false;
    }
}

// The pause menu plays under the mix it was given, taken off by "PAUSE_RESUME";
// a pause given none applies nothing.
TEST_F(xCKmPlayGsTest, ThePauseMenuPlaysUnderItsMixUntilResumed)
{
    xCKmFModEventMixGo oMix;
    oMix.SetGoName("MIX_PAUSE"_xs);
    for (bool bMix : {true, false})
    {
        // Built by hand instead of through _TrySetPause, so that the test chooses the mix, or
        // none.
        auto* const pPause = new xCKmPauseGs();
        pPause->Init(bMix ? &oMix : nullptr);
        m_pPlay->PushChildState(m_oTime, *pPause);
        Run(10);
        ASSERT_EQ(Pause(), pPause);
        EXPECT_EQ(oMix.GetApplyCount(), bMix ? 1u : 0u);
        PressOnPause("PAUSE_RESUME");
        Run(12);
        EXPECT_EQ(Pause(), nullptr);
        EXPECT_EQ(oMix.GetApplyCount(), 0u) << "taken off on resume";
    }
}

TEST_F(xCKmPlayGsTest, OptionsChangedUnderThePauseMenuAreSavedWhenItCloses)
{
    // Set directly, standing in for a change made in an options menu.
    m_oGame.GrabOptions().m_bModified = true;
    ASSERT_TRUE(m_pPlay->_TrySetPause());
    Run(12);
    EXPECT_TRUE(m_oGame.GetOptions().m_bModified) << "kept while the menu is open";
    PressOnPause("PAUSE_RESUME");
    Run(12);
    ASSERT_EQ(m_oGame.GetStateStack().GetTop(), m_pPlay);
    EXPECT_FALSE(m_oGame.GetOptions().m_bModified);
    EXPECT_TRUE(g_oKmSavesMgr.IsQueued() || g_oKmSavesMgr.HasKeptRequest(xCKmSavesManager::xSFileKind::eOptions) ||
                !g_oKmSavesMgr.IsAvailable())
        << "the options' write is on its way";
}
} // namespace

// On a touch edition moving by taps, the marker of a destination off the
// screen shows at it and turns toward it from the screen's middle (0 points
// up); a destination on the screen hides it.
TEST_F(xCKmPlayGsTest, TheTouchMoveMarkerTurnsTowardAnOffScreenDestination)
{
    // The state from SetUp was entered before the edition and the option below were set, so it is
    // replaced by one entered under them.
    m_pPlay->GrabScene().SetHero(nullptr);
    while (!m_oGame.GetStateStack().IsEmpty())
        m_oGame.GetStateStack().Pop(m_oTime);
    xCTString<char> const sOldSku = g_sKmSku;
    g_sKmSku = "Android"_xs;
    bool const bOldPad = m_oGame.GrabOptions().m_bOnScreenMovePad;
    m_oGame.GrabOptions().m_bOnScreenMovePad = false;
    m_pPlay = new xCKmPlayGs();
    m_oGame.GetStateStack().Push(m_oTime, *m_pPlay);
    m_pPlay->_StartScene();
    // A local hero, destroyed before TearDown runs, while the play state is still on the stack. It
    // has to be taken out of the scene at the end of the test.
    xCKmHeroGo oHero;
    m_pPlay->GrabScene().SetHero(&oHero);
    ASSERT_NE(m_pPlay->GetMarker(), nullptr);
    xC2dElementDesc* const pDesc = m_pPlay->GetMarkerLayout()->GetRootDesc()->FindChildRec("PATHFINDING_TABLET"_xs);
    ASSERT_NE(pDesc, nullptr);
    // The test desktop is 200 x 100.
    struct xSCase
    {
        float m_fX, m_fY, m_fTurn;
    };
    float const fPi = 3.14159265f;
    // Turns run clockwise from up, 0 to 2 pi, so the left edge is 1.5 pi and not a negative angle.
    // Offsets count as shares of the half screen: from the middle (100, 50), the corner (200, 0)
    // is 100 of 100 across and 50 of 50 up, hence pi / 4, not the 63 degrees that the pixels would
    // give.
    for (xSCase const& c : {xSCase{100.0f, 0.0f, 0.0f}, xSCase{200.0f, 50.0f, fPi / 2.0f}, xSCase{100.0f, 100.0f, fPi},
                            xSCase{0.0f, 50.0f, 1.5f * fPi}, xSCase{200.0f, 0.0f, fPi / 4.0f}})
    {
        oHero.m_bPathfindingTargetOutOfScreen = true;
        oHero.m_v2PathfindingScreenPos = xCVec2(c.m_fX, c.m_fY);
        Run(1);
        EXPECT_TRUE(m_pPlay->GetMarkerLayout()->IsVisible());
        EXPECT_NEAR(pDesc->m_fRotation, c.m_fTurn, 1e-4f) << c.m_fX << " " << c.m_fY;
        // Centred on the destination (the test layout's marker is the desktop's size).
        xCUIWindow const* const pMarker = m_pPlay->GetMarker();
        // With a marker 200 wide and 100 high, the destination (200, 0) puts its corner at (100,
        // -50): half of it lies off the desktop, and the position is not clamped.
        EXPECT_EQ(pMarker->GetPosition().m_iX, int(c.m_fX) - pMarker->GetWidth() / 2) << c.m_fX << " " << c.m_fY;
        EXPECT_EQ(pMarker->GetPosition().m_iY, int(c.m_fY) - pMarker->GetHeight() / 2) << c.m_fX << " " << c.m_fY;
    }
    oHero.m_bPathfindingTargetOutOfScreen = false;
    Run(1);
    EXPECT_FALSE(m_pPlay->GetMarkerLayout()->IsVisible());
    m_pPlay->GrabScene().SetHero(nullptr);
    // The edition is a global, so the old one is put back for the tests that follow.
    g_sKmSku = sOldSku;
    m_oGame.GrabOptions().m_bOnScreenMovePad = bOldPad;
}
