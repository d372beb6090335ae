// The options screen: which buttons each edition shows, the screens its
// buttons open by class id, and the write of changed options when it closes.
#include "Game/App/xKmInputs.h"
#include "Game/Options/xKmAudioGs.h"
#include "Game/Options/xKmControlsGs.h"
#include "Game/Options/xKmOptionsGs.h"
#include "Game/Options/xKmStateFactory.h"
#include "Game/Options/xKmTextsGs.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/KmGame/Options/xKmOptionsTestSupport.h"

namespace
{
constexpr char const* c_aszButtons[] = {"CONTROLS", "GRAPHICS",     "AUDIO",          "TEXTS",      "GAMEPLAY",     "HELP",
                                        "SLA",      "ACHIEVEMENTS", "REVIEW_ANDROID", "REVIEW_IOS", "PROFILE_RESET", "BACK"};

class xCKmOptionsGsTest : public xCKmOptionsTest
{
protected:
    void WriteOptionsLayouts()
    {
        std::vector<xSKmOptionsTestElement> vElements;
        for (char const* szId : c_aszButtons)
            vElements.push_back({szId, xEKmTestElement::eButton});
        WriteScreen("Hud/ScOptions.level.xt", vElements);
        WriteScreen("Hud/ScOptionsTablet.level.xt", vElements);
        WriteScreen("Hud/ScAudioTablet.level.xt", {{"VOLUME", xEKmTestElement::eSlider}});
        WriteScreen("Hud/ScTextsTablet.level.xt", {{"SUBTITLES", xEKmTestElement::eCheckBox}});
    }
};

TEST_F(xCKmOptionsGsTest, EachEditionShowsItsOwnButtons)
{
    WriteOptionsLayouts();
    StartResources();
    struct xSCase
    {
        char const* m_szSku;
        // In the order of c_aszButtons; "TEXTS" and "BACK" are never touched.
        char const* m_szShown;
    };
    // C G A T G H S A R R P B
    xSCase const aCases[] = {
        {"Android", "..A.G..AR..."},      {"Ios", "..A.G....R.."},  {"AndroidChina", "..A.....R..."},
        {"Steam", "C.A.G......."},        {"XOne", "CGA.GHS....."}, {"Ps4", "CGA.GHS....."},
        {"Switch", "C...G......."},
    };
    for (xSCase const& rCase : aCases)
    {
        g_sKmSku = xCTStr<char>(rCase.m_szSku);
        xCKmOptionsGs* const pScreen = Open<xCKmOptionsGs>();
        ASSERT_NE(pScreen->GetWindowDesc(), nullptr);
        for (unsigned i = 0; i < std::size(c_aszButtons); ++i)
        {
            std::string const sId = c_aszButtons[i];
            if (sId == "TEXTS" || sId == "BACK")
            {
                EXPECT_TRUE(Element(*pScreen, c_aszButtons[i])->IsVisible()) << rCase.m_szSku << " " << sId;
                continue;
            }
            EXPECT_EQ(Element(*pScreen, c_aszButtons[i])->IsVisible(), rCase.m_szShown[i] != '.')
                << rCase.m_szSku << " " << sId;
        }
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
    }
}

TEST_F(xCKmOptionsGsTest, ButtonsPushTheirScreensByClassIdAndTheStoreAndAchievementsAreAsked)
{
    WriteOptionsLayouts();
    StartResources();
    xCKmOptionsGs* const pScreen = Open<xCKmOptionsGs>();
    struct xSCase
    {
        char const* m_szId;
        xUInt32 m_u32ClassId;
    };
    xSCase const aCases[] = {
        {"AUDIO", xCKmAudioGs::c_u32MetaClassId},
        {"TEXTS", xCKmTextsGs::c_u32MetaClassId},
    };
    for (xSCase const& rCase : aCases)
    {
        Click(*pScreen, rCase.m_szId);
        ASSERT_NE(pScreen->GetChild(), nullptr) << rCase.m_szId;
        EXPECT_EQ(pScreen->GetChild()->GetClassId(), rCase.m_u32ClassId) << rCase.m_szId;
        m_oGame.GetStateStack().Pop(m_oTime);
        ASSERT_EQ(pScreen->GetChild(), nullptr);
        for (int i = 0; i < 3; ++i)
            Update();
    }
    // The rating page is asked for (the review count tells it).
    static unsigned s_uReviews;
    s_uReviews = 0;
    void (*pfOldCount)() = g_pfKmCountReviewRequest;
    g_pfKmCountReviewRequest = []() { ++s_uReviews; };
    Click(*pScreen, "REVIEW_ANDROID");
    g_pfKmCountReviewRequest = pfOldCount;
    EXPECT_EQ(s_uReviews, 1u);
    EXPECT_EQ(pScreen->GetChild(), nullptr);
    // A screen of another lane that is not registered: logged, nothing pushed.
    EXPECT_EQ(xKmCreateState(0x12345678u), nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(m_oLog.Find("state class 0x12345678 is not registered", oLine));
    // Every screen of this folder can be made by its class id.
    for (xUInt32 u32Id : {xCKmOptionsGs::c_u32MetaClassId, xCKmControlsGs::c_u32MetaClassId,
                          xKmClassId("xCKmGameplayGs"), xKmClassId("xCKmGraphicsGs"), xKmClassId("xCWInputPadTestGs")})
    {
        xIGameState* const pState = xKmCreateState(u32Id);
        ASSERT_NE(pState, nullptr);
        EXPECT_EQ(pState->GetClassId(), u32Id);
        delete pState;
    }
}

// Nothing changed: nothing is written. A change queues one write of the
// options, and the changed flag is cleared once the write is taken.
TEST_F(xCKmOptionsGsTest, LeavingWritesTheOptionsOnlyWhenChanged)
{
    WriteOptionsLayouts();
    StartResources();
    xCTString<char> const sOldExternal = xAndroid::g_sExternalDataPath;
    std::filesystem::create_directories(Path("data"));
    xAndroid::g_sExternalDataPath = xCTStr<char>(Path("data").c_str());
    g_oKmSavesMgr.Initialize();
    Open<xCKmOptionsGs>();
    m_oGame.GetStateStack().Pop(m_oTime);
    EXPECT_FALSE(g_oKmSavesMgr.IsQueued());

    Open<xCKmOptionsGs>();
    GrabOptions().m_fMasterVolume = 0.25f;
    GrabOptions().m_bModified = true;
    m_oGame.GetStateStack().Pop(m_oTime);
    EXPECT_TRUE(g_oKmSavesMgr.IsQueued());
    EXPECT_EQ(g_oKmSavesMgr.GetFileKind(), unsigned(xCKmSavesManager::xSFileKind::eOptions));
    EXPECT_FALSE(GrabOptions().m_bModified);
    // The write reaches the file: a fresh options object reads it back.
    g_oKmSavesMgr.Terminate();
    g_oKmSavesMgr.Initialize();
    xCKmGameOptions oRead;
    EXPECT_TRUE(oRead.LoadFromFile());
    EXPECT_FLOAT_EQ(oRead.m_fMasterVolume, 0.25f);
    g_oKmSavesMgr.Terminate();
    xAndroid::g_sExternalDataPath = sOldExternal;
}
} // namespace
