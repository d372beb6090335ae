// The title page on a test desktop: the moon of a known date, the build
// number, and the buttons of the edition.
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/Menus/xKmMainMenuGs.h"
#include "Game/Menus/xKmNewResumeGs.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Props/xKmMoonAgeComputer.h"
#include "Game/xKmInputs.h"
#include "Game/xKmPlayGs.h"
#include "Game/xKmProfile.h"
#include "Game/xKmSavesManager.h"
#include "Game/xKmSku.h"
#include "Platform/Android/xAndroid.h"
#include "Platform/Android/xAndroidJava.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"

#include <filesystem>
#include <fstream>

namespace
{
int g_iExitCalls = 0;
void xRecordExit() { ++g_iExitCalls; }
unsigned g_uMoonPhase = 0;
unsigned xTestMoon() { return g_uMoonPhase; }

// The main menu with a record of the children it pushes.
class xCRecordingMenuGs : public xCKmMainMenuGs
{
public:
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
                                               {"MOREGAMES", true},  {"VERSION", false}};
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
        MakeRootFile("_EdSaves/NewGame.xb", "not a save");
        MakeRootFile("_EdSaves/Other.xb", "not a save");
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
        xCKmMainMenuGs::ms_pfExitProcess = &xRecordExit;
        xCKmMainMenuGs::ms_pfMoonPeriod = &xTestMoon;
    }
    void TearDown() override
    {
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
            std::ofstream(ProgressPath(), std::ios::binary) << "progress";
        }
        g_oKmSavesMgr.Initialize();
        g_oKmSavesMgr.Update(m_oTime);
        m_pMenu = new xCRecordingMenuGs();
        m_oGame.GetStateStack().Push(m_oTime, *m_pMenu);
        Run(10);
        return *m_pMenu;
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame(0.1f);
            g_oKmSavesMgr.Update(m_oTime);
            m_oGame.GetStateStack().Update(m_oTime);
        }
    }
    xCKmNewResumeGs* NewGameScreen() const { return dynamic_cast<xCKmNewResumeGs*>(m_pMenu->GetChild()); }
    xCUIWindow* TitleElement(char const* id) const
    {
        return m_pMenu->GetTitleLayout()->FindChildByIdentifierRec(xCTStr<char>(id));
    }
    static void Press(xCUIWindow* window)
    {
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

TEST_F(xCKmMainMenuTest, ExactlyTheMoonOfTheDayShowsAndTheVersionIsTheFilesText)
{
    struct xSDate
    {
        int m_iYear, m_iMonth, m_iDay;
    };
    for (xSDate const& d : {xSDate{2024, 1, 11}, xSDate{2024, 1, 25}, xSDate{2024, 2, 2}, xSDate{2026, 12, 27}})
    {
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
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        g_oKmSavesMgr.Terminate();
    }
}
} // namespace
