// The title page on a test desktop: what each choice of the new-game screen
// starts, deletes and tells the profile (with and without a progress save),
// the menu input ignored after that screen closes, the moon of a known date,
// the build number, and the process ending only after a queued write.
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/Menus/xKmMainMenuGs.h"
#include "Game/Menus/xKmNewResumeGs.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Props/xKmMoonAgeComputer.h"
#include "Game/App/xKmInputs.h"
#include "Game/App/xKmPlayGs.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSku.h"
#include "Platform/Android/xAndroid.h"
#include "Platform/Android/xAndroidJava.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xGooglePlayGameService.h"
#include "xHost/xHostJni.h"
#include "xHost/xHostPlayGames.h"
#include <android/native_activity.h>
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Game/Menus/xKmPauseGs.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Menus/xKmStateByClassId.h"
#include "Game/Options/xKmOptionsGs.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Counts the calls of xRecordExit, which takes the place of the call that ends the process, so the
// test goes on after the menu exits.
int g_iExitCalls = 0;
void xRecordExit() { ++g_iExitCalls; }
// The phase that xTestMoon hands to the menu, from 0 to 7; a test sets it before it opens the
// title page.
unsigned g_uMoonPhase = 0;
unsigned xTestMoon() { return g_uMoonPhase; }

// The main menu with a record of the children it pushes.
class xCRecordingMenuGs : public xCKmMainMenuGs
{
public:
    // The base class handles the child first, then its type picks the entry: "new game", "play "
    // with the path of the save, or "other". Tests compare the list as a whole, so it shows the
    // order of the screens and that none opened twice.
    void OnChildPushed(xSTime const& time) override
    {
        xCKmMainMenuGs::OnChildPushed(time);
        xIGameState const* const pChild = GetChild();
        if (dynamic_cast<xCKmNewResumeGs const*>(pChild))
            m_vPushed.push_back("new game");
        else if (auto const* pPlay = dynamic_cast<xCKmPlayGs const*>(pChild))
            m_vPushed.push_back(std::string("play ") + pPlay->GetSavePath().Sz());
        else
            m_vPushed.push_back("other");
    }
    std::vector<std::string> m_vPushed;
};

class xCKmMainMenuTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        m_sOldSku = g_sKmSku;
        g_sKmSku = xKmSku::Android;
        std::vector<xSKmTestElement> vTitle = {{"PLAY", true},       {"OPTIONS", true},   {"CREDITS", true},
                                               {"BONUS", true},      {"COLLECTION", true}, {"QUIT", true},
                                               {"MOREGAMES", true},  {"VERSION", false}, {"CHANGE_USER_ANDROID", true}};
        static char const* const c_aszMoons[] = {"MOON0", "MOON1", "MOON2", "MOON3",
                                                 "MOON4", "MOON5", "MOON6", "MOON7"};
        for (char const* szMoon : c_aszMoons)
            vTitle.push_back({szMoon, false});
        WriteLayout("Hud/ScMainMenuTablet.level.xt", vTitle);
        std::vector<xSKmTestElement> const vNewGame = {
            {"CONTINUE_GAME", true}, {"NEW_GAME", true}, {"NEW_SAVE1", true}, {"BACK", true}, {"CONTINUE_INFO", false}};
        WriteLayout("Hud/ScPlay.level.xt", vNewGame);
        WriteLayout("Hud/ScPlayTablet.level.xt", vNewGame);
        for (char const* szBox : {"Hud/ScYesNo.level.xt", "Hud/ScYesNoTablet.level.xt"})
            WriteLayout(szBox, {{"TEXT", false}, {"YES", true}, {"NO", true}});
        // Saves that read, on the play state's preload level alone: a save or
        // level that does not load would make the play state leave at once.
        WriteEmptySave("_EdSaves/NewGame.xb");
        WriteEmptySave("_EdSaves/Other.xb");
        {
            xCGameLevel oLevel;
            xCGameLevelIdentifier oIdentifier;
            oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Levels"_xs, "Final/Game_PreloadDef.level.xt"_xs, nullptr));
            xCGameLevelLinks oLinks;
            MakeRootFile("Levels/Final/Game_PreloadDef.level.xt", "");
            ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Levels/Final/Game_PreloadDef.level.xt").c_str()),
                                              false, &oIdentifier, &oLinks));
        }
        // The shortcut "NEW_SAVE1" points to Other.xb, found below "_EdSaves", where SetUp wrote
        // it. There is no "NEW_GAME" key, so a new game falls back to NewGame.xb.
        MakeRootFile("SaveGames.ini", "[Savegame]\nNEW_SAVE1=Other.xb\n");
        StartResources();
        m_oGame.PostModuleInitialization();
        m_sOldExternal = xAndroid::g_sExternalDataPath;
        std::string const sData = Path("data");
        std::filesystem::create_directories(sData);
        xAndroid::g_sExternalDataPath = xCTStr<char>(sData.c_str());
        m_bOwnProfile = GrabKmProfile() == nullptr;
        if (m_bOwnProfile)
            _xInitTermKmProfile(true);
        g_iExitCalls = 0;
        // The menu ends the process and asks for the moon through these two static pointers. They
        // outlive the test, so TearDown must set the real functions again.
        xCKmMainMenuGs::ms_pfExitProcess = &xRecordExit;
        xCKmMainMenuGs::ms_pfMoonPeriod = &xTestMoon;
    }
    void TearDown() override
    {
        // The order matters: a game saves the profile as it leaves, so the states go while the
        // saves manager and the profile still exist, and the path is restored after both.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        g_oKmSavesMgr.Terminate();
        if (m_bOwnProfile)
            _xInitTermKmProfile(false);
        xAndroid::g_sExternalDataPath = m_sOldExternal;
        g_sKmSku = m_sOldSku;
        xCKmMainMenuGs::ms_pfExitProcess = &xAndroid::ExitZero;
        xCKmMainMenuGs::ms_pfMoonPeriod = []() { return xCKmMoonAgeComputer::GetMoonPeriod8(); };
        xCKmMenuTest::TearDown();
    }

    // Writes a default xCKmGameSave, enough for the play state to read. The checks need a file
    // that loads, not its content.
    void WriteEmptySave(std::string const& path)
    {
        xCKmGameSave oSave;
        MakeRootFile(path, "");
        ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>((m_sRoot + path).c_str()), true));
    }
    std::string ProgressPath() const
    {
        xCTString<char> sPath;
        xKmGetGameProgressFilePath(sPath);
        return sPath.Sz();
    }
    // The player files, with a progress save or without; then the title page.
    xCRecordingMenuGs& Open(bool progress)
    {
        if (progress)
        {
            std::filesystem::create_directories(std::filesystem::path(ProgressPath()).parent_path());
            xCKmGameSave oSave;
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
            // that returns a reference does not allow.
            EXPECT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(ProgressPath().c_str()), true));
        }
        // The manager starts after the progress save is written and updates once before the menu
        // exists, so the title page opens on files that are already there.
        g_oKmSavesMgr.Initialize();
        g_oKmSavesMgr.Update(m_oTime);
        m_pMenu = new xCRecordingMenuGs();
        m_oGame.GetStateStack().Push(m_oTime, *m_pMenu);
        Run(10);
        return *m_pMenu;
    }
    void Run(int frames)
    {
        // Each frame is 0.1 seconds: first the frame, then the saves manager, then the states.
        // Writes with a delay count down on the same m_oTime, so Run(10) is one second for them as
        // well.
        for (int i = 0; i < frames; ++i)
        {
            Frame(0.1f);
            g_oKmSavesMgr.Update(m_oTime);
            m_oGame.GetStateStack().Update(m_oTime);
        }
    }
    // The profile a game saves as it leaves is written before the next case.
    void Close()
    {
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        // With no state left, only the time and the manager move on. 100 steps of 0.1 give a
        // pending write ten seconds to end, and Terminate comes after that.
        for (int i = 0; i < 100 && !g_oKmSavesMgr.IsAvailable(); ++i)
        {
            m_oTime.Increment(0.1f);
            g_oKmSavesMgr.Update(m_oTime);
        }
        EXPECT_TRUE(g_oKmSavesMgr.IsAvailable());
        g_oKmSavesMgr.Terminate();
        // The frames the new-game screen disabled run out only under a focused title page.
        xCKmGame::s_uMainMenuInputDisabledFramesCount = 0;
    }
    // Null when the menu has no child or another kind of child, so it also serves as the test for
    // whether the screen is open.
    xCKmNewResumeGs* NewGameScreen() const { return dynamic_cast<xCKmNewResumeGs*>(m_pMenu->GetChild()); }
    xCUIWindow* TitleElement(char const* id) const
    {
        return m_pMenu->GetTitleLayout()->FindChildByIdentifierRec(xCTStr<char>(id));
    }
    static void Press(xCUIWindow* window)
    {
        // The cast gives null for a missing element as well as for one that is no button, so both
        // fail here and not in ForcePress.
        ASSERT_NE(dynamic_cast<xCUIPictureButton*>(window), nullptr);
        static_cast<xCUIPictureButton*>(window)->ForcePress();
    }
    void PressOnNewGameScreen(char const* id)
    {
        xCKmNewResumeGs* const pScreen = NewGameScreen();
        ASSERT_NE(pScreen, nullptr);
        Press(pScreen->GetWindowDesc()->FindChildByIdentifierRec(xCTStr<char>(id)));
    }
    unsigned Games() const { return GrabKmProfile()->GetTotalGamesCount(); }

    xCTString<char> m_sOldSku;
    xCTString<char> m_sOldExternal;
    bool m_bOwnProfile = false;
    xCRecordingMenuGs* m_pMenu = nullptr;
};

TEST_F(xCKmMainMenuTest, EachChoiceStartsItsSaveAndOnlyAStartedNewGameDeletesTheProgress)
{
    struct xSCase
    {
        bool m_bProgress;
        std::vector<char const*> m_vPresses; // on the new-game screen, then "YES" or "NO" of its box
        char const* m_szPlayed;              // below the resource root, or "progress", or null
        bool m_bDeleted;
        bool m_bNewGame;
        // The "NEW_GAME" save of "SaveGames.ini", when it is not the default.
        char const* m_szNewGameSave = nullptr;
    };
    xSCase const aCases[] = {
        {true, {"CONTINUE_GAME"}, "progress", false, false},
        {true, {"NEW_GAME", "NO"}, nullptr, false, false},
        {true, {"NEW_GAME", "YES"}, "_EdSaves/NewGame.xb", true, true},
        {false, {"NEW_GAME"}, "_EdSaves/NewGame.xb", false, true},
        // The shortcut's save of "SaveGames.ini"; the progress stays.
        {true, {"NEW_SAVE1"}, "_EdSaves/Other.xb", false, false},
        // A new-game save that does not exist: nothing starts and the progress stays.
        {true, {"NEW_GAME", "YES"}, nullptr, false, false, "Missing.xb"},
        {true, {"NEW_GAME", "YES"}, "_EdSaves/Other.xb", true, true, "Other.xb"},
    };
    // Take the third case: a progress save, then "NEW_GAME" and "YES". The children are "new game"
    // and the play state on _EdSaves/NewGame.xb, the progress file is gone and the games count is
    // one higher. With "NO" the list ends at "new game", the file stays and the count does not
    // move.
    for (xSCase const& c : aCases)
    {
        std::string const sWhy = std::string(c.m_bProgress ? "progress, " : "no progress, ") + c.m_vPresses[0] +
                                 (c.m_vPresses.size() > 1 ? std::string(" ") + c.m_vPresses[1] : "") +
                                 (c.m_szNewGameSave ? std::string(", new game ") + c.m_szNewGameSave : "");
        // Written anew for each case and before Open, so a "NEW_GAME" line of one case does not
        // reach the next.
        MakeRootFile("SaveGames.ini", std::string("[Savegame]\nNEW_SAVE1=Other.xb\n") +
                                          (c.m_szNewGameSave ? std::string("NEW_GAME=") + c.m_szNewGameSave + "\n" : ""));
        xCRecordingMenuGs& rMenu = Open(c.m_bProgress);
        unsigned const uGames = Games();
        Press(TitleElement("PLAY"));
        Run(12);
        ASSERT_NE(NewGameScreen(), nullptr) << sWhy;
        for (char const* szPress : c.m_vPresses)
        {
            // "YES" and "NO" belong to the box over the new-game screen, which has to show by
            // then; other names are buttons of the screen itself.
            if (std::string(szPress) == "YES" || std::string(szPress) == "NO")
            {
                xCKmYesNoBox& rBox = NewGameScreen()->GrabNewGameBox();
                ASSERT_TRUE(rBox.IsVisible()) << sWhy;
                Press(std::string(szPress) == "YES" ? rBox.GetYesButton() : rBox.GetNoButton());
            }
            else
                PressOnNewGameScreen(szPress);
            Run(12);
        }
        Run(20);
        std::vector<std::string> vExpected = {"new game"};
        if (c.m_szPlayed)
            vExpected.push_back("play " + (std::string(c.m_szPlayed) == "progress" ? ProgressPath()
                                                                                  : m_sRoot + c.m_szPlayed));
        EXPECT_EQ(rMenu.m_vPushed, vExpected) << sWhy;
        // A file exists at the end only if the case began with one and did not delete it. Starting
        // a game without progress, as in the fourth case, does not create one.
        EXPECT_EQ(std::filesystem::exists(ProgressPath()), c.m_bProgress && !c.m_bDeleted) << sWhy;
        EXPECT_EQ(Games(), uGames + (c.m_bNewGame ? 1u : 0u)) << sWhy;
        // Of the cases where nothing is played only the "NO" one gets here; the one with the
        // missing save names its file in m_szNewGameSave and is left out.
        if (!c.m_szPlayed && !c.m_szNewGameSave)
        {
            // "NO": back on the new-game screen, the focus where it was.
            ASSERT_NE(NewGameScreen(), nullptr) << sWhy;
            xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
            ASSERT_NE(pMgr->GetFocus(), nullptr) << sWhy;
            EXPECT_EQ(std::string(pMgr->GetFocus()->GetIdentifier().Sz()), "NEW_GAME") << sWhy;
        }
        EXPECT_TRUE(g_oKmSavesMgr.IsAvailable()) << sWhy << ": the worker is free again";
        Close();
        // Removed after Close, when the manager has stopped, so that the next case starts with
        // just the progress save that Open makes.
        std::filesystem::remove(ProgressPath());
    }
}

// The options screen left just before a new game queues its write (here for
// 5 s); the new game's deletion of the progress comes meanwhile and takes the
// player files' one operation: the options are written first, not lost.
TEST_F(xCKmMainMenuTest, ANewGameRightAfterAnOptionsChangeStillWritesTheOptions)
{
    xCRecordingMenuGs& rMenu = Open(true);
    Press(TitleElement("PLAY"));
    Run(12);
    ASSERT_NE(NewGameScreen(), nullptr);
    // The write goes to the manager directly, with no options screen. From here to the check 21
    // frames pass, 2.1 seconds, less than the 5 of the delay: the file can be there only because
    // the deletion pushed it through first.
    ASSERT_TRUE(g_oKmSavesMgr.SaveContentToUserFile(xTKmBytes(reinterpret_cast<unsigned char const*>("options"), 7),
                                                    xCKmSavesManager::xSFileKind::eOptions, 5.0f));
    PressOnNewGameScreen("NEW_GAME");
    Run(1);
    Press(NewGameScreen()->GrabNewGameBox().GetYesButton());
    Run(20);
    ASSERT_EQ(rMenu.m_vPushed.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(ProgressPath()));
    xCTString<char> sOptions;
    xKmGetGameOptionsFilePath(sOptions);
    std::ifstream oIn(sOptions.Sz(), std::ios::binary);
    std::string const sWritten((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sWritten, "options");
    Close();
}

TEST_F(xCKmMainMenuTest, WithoutAProgressSaveContinueIsHiddenAndNewGameFocused)
{
    Open(false);
    Press(TitleElement("PLAY"));
    Run(12);
    xCKmNewResumeGs* const pScreen = NewGameScreen();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_FALSE(pScreen->GetWindowDesc()->FindChildByIdentifierRec("CONTINUE_GAME"_xs)->IsVisible());
    // The shortcut is hidden too, although "SaveGames.ini" names a save for it that exists.
    EXPECT_FALSE(pScreen->GetWindowDesc()->FindChildByIdentifierRec("NEW_SAVE1"_xs)->IsVisible());
    ASSERT_NE(xCUIWindowMgr::GetInstance()->GetFocus(), nullptr);
    EXPECT_EQ(std::string(xCUIWindowMgr::GetInstance()->GetFocus()->GetIdentifier().Sz()), "NEW_GAME");
}

TEST_F(xCKmMainMenuTest, TheTitlePageIgnoresInputForTenFramesAfterTheNewGameScreenCloses)
{
    xCRecordingMenuGs& rMenu = Open(false);
    Press(TitleElement("PLAY"));
    Run(12);
    PressOnNewGameScreen("BACK");
    // The screen fades out, then leaves.
    for (int i = 0; i < 30 && NewGameScreen(); ++i)
        Run(1);
    ASSERT_EQ(NewGameScreen(), nullptr);
    // At least 9 and not 10, since the frame that closes the screen may already have used up one.
    EXPECT_GE(xCKmGame::s_uMainMenuInputDisabledFramesCount, 9u);
    Press(TitleElement("PLAY"));
    Run(1);
    EXPECT_EQ(rMenu.m_vPushed.size(), 1u) << "ignored while input is disabled";
    // With the frame above that makes eleven, enough to bring the ten down to zero, after which
    // the same press works.
    Run(10);
    EXPECT_EQ(xCKmGame::s_uMainMenuInputDisabledFramesCount, 0u);
    Press(TitleElement("PLAY"));
    Run(1);
    EXPECT_EQ(rMenu.m_vPushed.size(), 2u);
}

TEST_F(xCKmMainMenuTest, ExactlyTheMoonOfTheDayShowsAndTheVersionIsTheFilesText)
{
    struct xSDate
    {
        int m_iYear, m_iMonth, m_iDay;
    };
    for (xSDate const& d : {xSDate{2024, 1, 11}, xSDate{2024, 1, 25}, xSDate{2024, 2, 2}, xSDate{2026, 12, 27}})
    {
        // The phase comes from the game's own calculator, so this test checks that the page shows
        // the picture for a phase, not that the phase is right for the date.
        g_uMoonPhase = xCKmMoonAgeComputer::GetMoonPeriod8(xCKmMoonAgeComputer::GetMoonAge(d.m_iYear, d.m_iMonth, d.m_iDay));
        MakeRootFile("version.txt", "1.4.2 (build 77)\r\n");
        Open(false);
        Run(10);
        for (unsigned n = 0; n < 8; ++n)
        {
            std::string const sId = "MOON" + std::to_string(n);
            EXPECT_EQ(TitleElement(sId.c_str())->IsVisible(), n == g_uMoonPhase) << d.m_iYear << "-" << d.m_iMonth << "-" << d.m_iDay << " " << sId;
        }
        EXPECT_EQ(std::string(TitleElement("VERSION")->GetTitle().Sz()), "1.4.2 (build 77)");
        // On Android: no "QUIT" button.
        EXPECT_FALSE(TitleElement("QUIT")->IsVisible());
        Close();
    }
}

TEST_F(xCKmMainMenuTest, TheCancelKeyEndsTheProcessOnlyOnceAQueuedWriteIsOnDisk)
{
    Open(false);
    unsigned char const aBytes[] = {1, 2, 3};
    ASSERT_TRUE(g_oKmSavesMgr.SaveContentToUserFile(xTKmBytes(aBytes, 3), xCKmSavesManager::xSFileKind::eOptions, 1.0f));
    xCTString<char> sOptions;
    xCKmSavesManager::GetFilePath(xCKmSavesManager::xSFileKind::eOptions, sOptions);
    xCInputKeyAction& rCancel = xKmGetKeyAction(xSKmKeyActions::eMenuCancel);
    // The key counts as struck for one update of the states and is released before the loop, so
    // what follows does not come from a second stroke.
    Stroke(rCancel);
    m_oGame.GetStateStack().Update(m_oTime);
    Release(rCancel);
    EXPECT_TRUE(m_pMenu->IsExitRequested()) << "Android asks no question";
    EXPECT_EQ(g_iExitCalls, 0);
    // 40 frames are 4 seconds, room for the one-second delay and the write. The file is checked in
    // the very frame that exits; a look at the end alone would miss an exit that came too early.
    for (int i = 0; i < 40 && g_iExitCalls == 0; ++i)
    {
        Run(1);
        if (g_iExitCalls != 0)
        {
            EXPECT_TRUE(std::filesystem::exists(sOptions.Sz())) << "ExitZero before the write";
        }
    }
    EXPECT_EQ(g_iExitCalls, 1);
    EXPECT_TRUE(std::filesystem::exists(sOptions.Sz()));
    // The recorded exit returns, unlike the real one, so the menu goes on updating and must not
    // ask for the exit again.
    Run(5);
    EXPECT_EQ(g_iExitCalls, 1) << "once";
}
TEST_F(xCKmMainMenuTest, AScreenOfAnotherFolderOpensByItsClassId)
{
    xCRecordingMenuGs& rMenu = Open(false);
    // The options screen, a kind-only class of another folder, is made by its creator.
    Press(TitleElement("OPTIONS"));
    Run(1);
    EXPECT_EQ(rMenu.m_vPushed, std::vector<std::string>{"other"});
    EXPECT_NE(dynamic_cast<xCKmOptionsGs const*>(rMenu.GetChild()), nullptr);
    // A class nothing can make opens nothing and says so.
    EXPECT_EQ(xKmCreateStateByClassId(0x0BADC1A5u, "xCKmNoSuchGs"), nullptr);
    bool bLogged = false;
    for (std::string const& rText : m_oLog.GetTexts())
        bLogged = bLogged || rText.find("xCKmNoSuchGs") != std::string::npos;
    EXPECT_TRUE(bLogged);
}
TEST_F(xCKmMainMenuTest, TheRichPresenceFollowsTheTitlePageThePlayAndThePause)
{
    // The presence stack is global and may hold entries from before, so Presence looks only above
    // this count and gives -1 when nothing was added.
    unsigned const uBase = g_vRichPresenceStack.m_uCount;
    auto const Presence = [uBase]() {
        unsigned const uCount = g_vRichPresenceStack.m_uCount;
        return uCount > uBase ? g_vRichPresenceStack.m_aiEntries[uCount - 1] : -1;
    };
    Open(false);
    // The entries seen here are 1 for the title page, 2 for the play and 3 for the pause. Each of
    // the three adds its own on entering and takes it off on leaving, so each Pop below brings
    // back the one beneath.
    EXPECT_EQ(Presence(), 1);
    Press(TitleElement("PLAY"));
    Run(12);
    PressOnNewGameScreen("NEW_GAME");
    Run(20);
    auto* const pPlay = dynamic_cast<xCKmPlayGs*>(m_oGame.GetStateStack().GetTop());
    ASSERT_NE(pPlay, nullptr);
    EXPECT_EQ(Presence(), 2);
    xCFakeHero oHero;
    pPlay->GrabScene().SetHero(&oHero);
    ASSERT_TRUE(pPlay->_TrySetPause());
    EXPECT_EQ(Presence(), 3);
    m_oGame.GetStateStack().Pop(m_oTime);
    EXPECT_EQ(Presence(), 2);
    pPlay->GrabScene().SetHero(nullptr);
    m_oGame.GetStateStack().Pop(m_oTime);
    EXPECT_EQ(Presence(), 1);
    m_oGame.GetStateStack().Pop(m_oTime);
    EXPECT_EQ(Presence(), -1);
}
} // namespace

// The Play Games button on the title page is white while signed in and dark
// grey otherwise, following a sign-in and a sign-out while the page shows.
TEST_F(xCKmMainMenuTest, ThePlayGamesButtonIsWhiteOnlyWhileSignedIn)
{
    constexpr unsigned c_uWaitMs = 5000;
    xHost::ResetPlayGames();
    std::string const sFolder = Path("playgames");
    std::filesystem::create_directories(sFolder);
    xHost::SetPlayGamesFolder(sFolder.c_str());
    ANativeActivity oActivity{};
    oActivity.clazz = xHost::NewJavaGlobalObject(xHost::DefineJavaClass("com/KestrelMoor/xTestMenuActivity"), nullptr);
    xAndroid::android_app oApp{};
    oApp.m_pActivity = &oActivity;
    // The service gets the address of a local, so Release has to come before the function ends.
    xAndroid::g_oGooglePlayService.Init(&oApp);
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));

    Open(false);
    auto* const pButton = dynamic_cast<xCUIPictureButton*>(TitleElement("CHANGE_USER_ANDROID"));
    ASSERT_NE(pButton, nullptr);
    EXPECT_TRUE(pButton->IsVisible());
    EXPECT_EQ(pButton->m_oPictureColor, xColors::DarkGray);
    ASSERT_TRUE(xAndroid::GpgShowAuthUi());
    // The sign-in runs in the background: first it has to finish, then one frame lets the page
    // pick up the new state and recolour the button. The sign-out below follows the same order.
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    Run(1);
    EXPECT_EQ(pButton->m_oPictureColor, xColors::White);
    ASSERT_TRUE(xAndroid::GpgSignOut());
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    Run(1);
    EXPECT_EQ(pButton->m_oPictureColor, xColors::DarkGray);
    Close();

    xAndroid::g_oGooglePlayService.Release();
    xHost::ResetPlayGames();
    xHost::GetJniEnv()->DeleteGlobalRef(oActivity.clazz);
}
