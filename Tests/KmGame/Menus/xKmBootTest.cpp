// The root state's boot on the test clock of its frames: which screens each
// edition shows in which order, how long a splash stays (and in a cooking
// run), the save warning shown once and kept until "OK", and the options
// load waiting for a write of the saves manager.
#include "Common/UI/Layouts/xAutoPopGs.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"
#include "Game/Menus/xKmBootLoadingGs.h"
#include "Game/Menus/xKmMainMenuGs.h"
#include "Game/Menus/xKmWarnSaveGs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSku.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"

#include <cmath>

namespace
{
// A screen the boot showed: what it is, and from when to when it was on top.
struct xSShown
{
    std::string m_sWhat;
    float m_fFrom = 0.0f;
    float m_fTo = -1.0f;
};

std::string xDescribe(xIGameState const& state)
{
    if (auto const* pPicture = dynamic_cast<xCAutoPopPictureGs const*>(&state))
        return std::string("picture ") + pPicture->m_rrPicture.GetPath().Sz();
    if (auto const* pLayout = dynamic_cast<xCAutoPopDescGs const*>(&state))
        return std::string("layout ") + pLayout->m_oContent.GetPath().Sz();
    if (dynamic_cast<xCKmOptionsLoadingGs const*>(&state))
        return "options";
    if (dynamic_cast<xCKmProfileLoadingGs const*>(&state))
        return "profile";
    if (dynamic_cast<xCKmWarnSaveGs const*>(&state))
        return "save warning";
    if (dynamic_cast<xCKmMainMenuGs const*>(&state))
        return "main menu";
    return "other";
}

// The root, with a record of the children it pushes and pops.
class xCRecordingRootGs : public xCKmGameRootGs
{
public:
    void OnChildPushed(xSTime const& time) override
    {
        xCKmGameRootGs::OnChildPushed(time);
        m_vShown.push_back({xDescribe(*GetChild()), m_pClock->m_fTotal});
    }
    void OnChildPoping(xSTime const& time) override
    {
        if (!m_vShown.empty())
            m_vShown.back().m_fTo = m_pClock->m_fTotal;
        xCKmGameRootGs::OnChildPoping(time);
    }
    std::vector<xSShown> m_vShown;
    // The test's frame time (pushes come at the game's step time, which the test does not step).
    xSTime const* m_pClock = nullptr;
};

class xCKmBootTest : public xCKmMenuTest
{
protected:
    static constexpr float c_fFrame = 0.05f;

    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        WriteLayout("Hud/ScWarnSave.level.xt", {{"TEXT", false}, {"OK", true}});
        StartResources();
        m_oGame.PostModuleInitialization();
        m_sOldSku = g_sKmSku;
        m_sOldExternal = xAndroid::g_sExternalDataPath;
        std::string const sData = Path("data");
        std::filesystem::create_directories(sData);
        xAndroid::g_sExternalDataPath = xCTStr<char>(sData.c_str());
        g_oKmSavesMgr.Initialize();
    }
    void TearDown() override
    {
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        g_oKmSavesMgr.Terminate();
        xAndroid::g_sExternalDataPath = m_sOldExternal;
        g_sKmSku = m_sOldSku;
        g_bKmAutoRscCooking = false;
        xCKmMenuTest::TearDown();
    }

    // The root pushed on the edition's game, then frames until its last step
    // (answering the save warning when answer is set) or the limit.
    xCKmGameRootGs& Start(char const* sku, bool cooking)
    {
        g_sKmSku = xCTStr<char>(sku);
        if (cooking)
            SetCommandLine({"-kmcook"});
        m_pRoot = new xCRecordingRootGs();
        m_pRoot->m_pClock = &m_oTime;
        m_oGame.GetStateStack().Push(m_oTime, *m_pRoot);
        return *m_pRoot;
    }
    void Run(int frames, bool answer = true)
    {
        for (int i = 0; i < frames && m_pRoot->GetBootStep() != 11; ++i)
        {
            m_oTime.Increment(c_fFrame);
            m_pMgr->CallWindowUpdates(m_oTime);
            xCInputKeyAction& rValidate = xKmGetKeyAction(xSKmKeyActions::eMenuValidate);
            xIGameState const* const pTop = m_oGame.GetStateStack().GetTop();
            bool const bAnswer = answer && pTop && xDescribe(*pTop) == "save warning";
            if (bAnswer)
                Stroke(rValidate);
            m_oGame.GetStateStack().Update(m_oTime);
            if (bAnswer)
                Release(rValidate);
        }
    }
    std::vector<std::string> Sequence() const
    {
        std::vector<std::string> v;
        for (xSShown const& r : m_pRoot->m_vShown)
            v.push_back(r.m_sWhat);
        return v;
    }
    std::vector<xSShown> const& Shown() const { return m_pRoot->m_vShown; }

    xCTString<char> m_sOldSku;
    xCTString<char> m_sOldExternal;
    xCRecordingRootGs* m_pRoot = nullptr;
};

constexpr char c_szQuillmark[] = "picture Pictures/INTRO_Quillmark_LOGO.png";
constexpr char c_szStudio[] = "picture Pictures/INTRO_BrindleStudio_LOGO.png";
constexpr char c_szHeadphones[] = "layout Hud/ScSplashHeadphones.level.xt";

TEST_F(xCKmBootTest, EachEditionShowsItsSplashesThenTheLoadsTheWarningAndTheAdvice)
{
    struct xSCase
    {
        char const* m_szSku;
        std::vector<std::string> m_vShown;
    };
    xSCase const aCases[] = {
        {"Android",
         {c_szQuillmark, c_szStudio, "layout Hud/ScLegalSplashQuillmark.level.xt", "options", "profile", "save warning",
          c_szHeadphones, "main menu"}},
        // No studio picture and no notice.
        {"AndroidChina",
         {"picture Pictures/INTRO_China_LOGO.png", "options", "profile", "save warning", c_szHeadphones, "main menu"}},
        {"AndroidTaiwan", {c_szQuillmark, c_szStudio, "options", "profile", "save warning", c_szHeadphones, "main menu"}},
        {"Switch",
         {"picture Pictures/INTRO_Fernwick_LOGO.png", c_szStudio, "layout Hud/ScLegalSplashFernwick.level.xt", "options",
          "profile", "save warning", c_szHeadphones, "main menu"}},
        // No headphones advice on a console.
        {"Steam",
         {"picture Pictures/INTRO_Harrowgate_LOGO.png", c_szStudio, "layout Hud/ScLegalSplash.level.xt", "options",
          "profile", "save warning", "main menu"}},
    };
    for (xSCase const& c : aCases)
    {
        xCKmGameRootGs& rRoot = Start(c.m_szSku, false);
        EXPECT_FALSE(rRoot.HasValidUser());
        Run(2000);
        EXPECT_EQ(rRoot.GetBootStep(), 11) << c.m_szSku;
        EXPECT_EQ(Sequence(), c.m_vShown) << c.m_szSku;
        EXPECT_TRUE(rRoot.HasValidUser()) << c.m_szSku;
        // Each splash: fade in, show and fade out of 1.5 s each (the pop-up's
        // entry frame and its leaving frames come on top).
        for (xSShown const& r : Shown())
            if (r.m_sWhat.rfind("picture", 0) == 0 || r.m_sWhat.rfind("layout", 0) == 0)
            {
                EXPECT_NEAR(r.m_fTo - r.m_fFrom, 4.5f, 4.5f * c_fFrame) << c.m_szSku << " " << r.m_sWhat;
            }
        m_oGame.GetStateStack().PopAll(m_oTime);
    }
}

TEST_F(xCKmBootTest, ACookingRunShowsEachSplashForATenthOfASecondAndSkipsTheWarning)
{
    xCKmGameRootGs& rRoot = Start("Android", true);
    Run(200, false);
    EXPECT_TRUE(g_bKmAutoRscCooking);
    EXPECT_EQ(rRoot.GetBootStep(), 11);
    for (xSShown const& r : Shown())
        if (r.m_sWhat.rfind("picture", 0) == 0 || r.m_sWhat.rfind("layout", 0) == 0)
        {
            EXPECT_NEAR(r.m_fTo - r.m_fFrom, 0.1f, 4.5f * c_fFrame) << r.m_sWhat;
        }
    EXPECT_EQ(Shown().size(), 8u) << "the warning shows and leaves at once, then the title page";
    EXPECT_EQ(Shown().back().m_sWhat, "main menu");
}

TEST_F(xCKmBootTest, TheSaveWarningStaysUntilOkAndShowsOnceEvenWhenTheBootIsReplayed)
{
    xCKmGameRootGs& rRoot = Start("Steam", false);
    // Without an answer the boot stops at the warning, whose first frame does not close it.
    Run(400, false);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back().m_sWhat, "save warning");
    EXPECT_EQ(rRoot.GetBootStep(), 6);
    EXPECT_FALSE(rRoot.IsSaveWarningPending());
    TakeSounds();
    Run(400, true);
    EXPECT_EQ(rRoot.GetBootStep(), 11);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"MENU/Menu_Select"}) << "the answer's sound";
    // A new user: every screen closes and the boot plays again, without the warning.
    rRoot.NotifyUserChange();
    EXPECT_FALSE(xCKmGameRootGs::IsUserValid());
    m_pRoot->m_vShown.clear();
    Run(2000, false);
    EXPECT_EQ(rRoot.GetBootStep(), 11);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"picture Pictures/INTRO_Harrowgate_LOGO.png", c_szStudio,
                                                    "layout Hud/ScLegalSplash.level.xt", "options", "profile",
                                                    "main menu"}));
}

TEST_F(xCKmBootTest, AWriteInProgressDelaysTheOptionsLoadAndIsClearedWhenDone)
{
    xCKmGameRootGs& rRoot = Start("Steam", true);
    // The splashes first; then the write is queued with a one-second delay.
    while (rRoot.GetBootStep() != 8)
        Run(1);
    unsigned char const aBytes[] = {1, 2, 3};
    ASSERT_TRUE(g_oKmSavesMgr.SaveContentToUserFile(xTKmBytes(aBytes, 3), xCKmSavesManager::xSFileKind::eProgress, 1.0f));
    float const fQueued = m_oTime.m_fTotal;
    while (rRoot.GetBootStep() == 8 && m_oTime.m_fTotal < fQueued + 5.0f)
        Run(1);
    EXPECT_GE(m_oTime.m_fTotal - fQueued, 1.0f) << "the load waits for the write";
    EXPECT_EQ(g_oKmSavesMgr.GetSavingState(), xCKmSavesManager::xSState::eAvailable) << "the finished write was cleared";
    Run(400);
    EXPECT_EQ(rRoot.GetBootStep(), 11);
}
TEST_F(xCKmBootTest, DamagedOptionsAndProfileGiveTheDefaultsAndAreKeptAside)
{
    bool const bOwnProfile = GrabKmProfile() == nullptr;
    if (bOwnProfile)
        _xInitTermKmProfile(true);
    ASSERT_NE(GrabKmProfile(), nullptr);
    std::string const sFolder = Path("data") + "/KestrelMoor/";
    std::filesystem::create_directories(sFolder);
    // Truncated and foreign bytes where the player's files go.
    std::ofstream(sFolder + "GameOptions.xt", std::ios::binary) << "xt\x01";
    std::ofstream(sFolder + "Profile.xb", std::ios::binary) << "not a profile";
    g_oKmSavesMgr.Terminate();
    g_oKmSavesMgr.Initialize();
    m_oGame.GrabOptions().m_fMasterVolume = 0.1f;
    xCKmGameRootGs& rRoot = Start("Steam", true);
    Run(400);
    EXPECT_EQ(rRoot.GetBootStep(), 11);
    EXPECT_TRUE(rRoot.HasValidUser());
    xCKmGameOptions oDefaults;
    oDefaults.CreateDefault();
    EXPECT_EQ(m_oGame.GetOptions().m_fMasterVolume, oDefaults.m_fMasterVolume) << "the options' defaults";
    // Kept aside, never written over.
    EXPECT_TRUE(std::filesystem::exists(sFolder + "GameOptions.xt.damaged"));
    EXPECT_TRUE(std::filesystem::exists(sFolder + "Profile.xb.damaged"));
    EXPECT_FALSE(std::filesystem::exists(sFolder + "Profile.xb"));
    if (bOwnProfile)
        _xInitTermKmProfile(false);
}
} // namespace
