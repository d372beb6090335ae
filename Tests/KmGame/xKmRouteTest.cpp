// The game's route from its root state to the room: the cooking run's boot,
// the title page's new game (the cooking run's own, or the one "SaveGames.ini"
// names), the play state's scene in the game's scene layer, one scene step a
// frame, and the end of the program after the game;
// saves that are missing or cannot be read; resources left with default
// content named when the game leaves.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmPlayGs.h"
#include "Game/Menus/xKmMainMenuGs.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"

#include <filesystem>

namespace
{
// A screen over the game, such as a pause menu.
class xCCoverState : public xIGameState
{
};

class xCKmGameRouteTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_oGame.SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
        xCKmMainMenuGs::ms_bCookingGameStarted = false;
        xCKmPlayGs::ms_iCookingFrames = 0;
        xCKmPlayGs::ms_fCookingStart = -1.0f;
    }
    void TearDown() override
    {
        m_oGame.ExitGame(m_oTime);
        xCKmRouteTest::TearDown();
    }
    // The root pushed, then the frames of its boot as a cooking run plays it
    // (instant splashes, no save warning) until the boot's end; then, under
    // the title page, until its game plays (the cooking run's starts after 3 s).
    xCKmPlayGs* Boot(std::initializer_list<char const*> arguments = {"-kmcook"})
    {
        SetCommandLine(arguments);
        auto* const pRoot = new xCKmGameRootGs();
        m_oGame.InitializeGame(m_oTime, *pRoot);
        for (int i = 0; i < c_iBootFrames && pRoot->GetBootStep() != 11; ++i)
            Frame();
        return PlayFromMenu();
    }
    xCKmPlayGs* PlayFromMenu()
    {
        for (int i = 0; i < c_iMenuFrames && dynamic_cast<xCKmMainMenuGs*>(m_oGame.GetStateStack().GetTop()); ++i)
            Frame();
        return dynamic_cast<xCKmPlayGs*>(m_oGame.GetStateStack().GetTop());
    }
    // The cooking boot's budget at 30 frames a second, then the title page's.
    static constexpr int c_iBootFrames = 60;
    static constexpr int c_iMenuFrames = 150;
    bool Frame()
    {
        m_oTime.Increment(1.0f / 30.0f);
        return m_oGame.Update(m_oTime);
    }
    static std::vector<std::string> Masters(xCKmGameScene const& scene)
    {
        std::vector<std::string> vNames;
        for (xCResourceRef const& rMaster : scene.GetStreamer().GetMasterLevels())
        {
            xCTString<char> sName;
            rMaster.Format(sName);
            vNames.push_back(sName.Sz());
        }
        return vNames;
    }
    static std::string Name(xCResourceRef const& reference)
    {
        xCTString<char> sName;
        reference.Format(sName);
        return sName.Sz();
    }

    xCKmGame m_oGame;
    xSTime m_oTime;
};
} // namespace

TEST_F(xCKmGameRouteTest, TheRootPlaysTheNewGameInTheSceneLayerAndTheProgramEndsAfterIt)
{
    WriteSave("NewGame.xb", {Room()});
    xCLogCapture oLog;
    xCKmPlayGs* const pPlay = Boot();
    ASSERT_NE(pPlay, nullptr);
    EXPECT_EQ(std::string(pPlay->GetSavePath().Sz()), m_sRoot + "_EdSaves/NewGame.xb");
    xCKmGameScene& rScene = pPlay->GrabScene();
    EXPECT_TRUE(rScene.IsStarted());
    EXPECT_EQ(rScene.GetGame(), &m_oGame);
    // The preload description first, then the save's level.
    EXPECT_EQ(Masters(rScene), (std::vector<std::string>{Name(Preload()), Name(Room())}));
    EXPECT_EQ(rScene.GetPreloadDesc(), Preload());
    EXPECT_NE(rScene.FindGameObjectByName("Floor"_xs), nullptr);
    EXPECT_NE(rScene.FindGameObjectByName("Lamp"_xs), nullptr);
    xCViewRenderLayer* const pLayer = SceneLayer();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetSceneGraph(), &rScene.GrabSceneGraph());
    EXPECT_EQ(pLayer->GetCamera(), &m_oGame.GrabCamera());

    // Each frame steps the scene once.
    float const fStart = rScene.GetGameTime().m_fTotal;
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    EXPECT_NEAR(rScene.GetGameTime().m_fTotal - fStart, 2.0f / 30.0f, 1e-4f);
    // A state on top takes the focus: the scene does not step under it.
    xIGameState* const pCover = new xCCoverState();
    pPlay->PushChildState(*pCover);
    float const fCovered = rScene.GetGameTime().m_fTotal;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(rScene.GetGameTime().m_fTotal, fCovered);
    pCover->AskPopThisStateRec();
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    EXPECT_GT(rScene.GetGameTime().m_fTotal, fCovered);
    EXPECT_EQ(ErrorCount(oLog), 0u);

    // The game leaves: its graph goes, then the root leaves and the stack is
    // empty. A resource left with default content is named as it leaves.
    xCTResourcePtr<xIResource> hGone;
    _xLoadResourceByType(Level("Demo/Gone.level.xt"), *xCTRegisterClass<xCGameStream>::MetaClass(), hGone, nullptr,
                         nullptr);
    ASSERT_TRUE(hGone && hGone->IsDefaultContent());
    pPlay->AskPopThisStateRec();
    ASSERT_TRUE(Frame());
    // (The boot's pictures and menu sounds have no archive here; only the levels count.)
    std::vector<std::string> vDefaults;
    for (xSLogLine const& rLine : oLog.GetLines())
        if (rLine.m_sText.find("default content") != std::string::npos && rLine.m_sText.rfind("Levels:", 0) == 0)
            vDefaults.push_back(rLine.m_sText);
    EXPECT_EQ(vDefaults, (std::vector<std::string>{"Levels:Demo/Gone.level.xt holds its class's default content"}));
    hGone.Release();
    EXPECT_EQ(pLayer->GetSceneGraph(), nullptr);
    // In a cooking run the title page leaves after the game, then the root.
    bool bRunning = true;
    for (int i = 0; i < 5 && bRunning; ++i)
        bRunning = Frame();
    EXPECT_FALSE(bRunning);
    EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty());
}

TEST_F(xCKmGameRouteTest, TheSettingsNameTheSaveAndAMissingOneStartsNoGame)
{
    struct xSCase
    {
        char const* m_szSettings; // null: no "SaveGames.ini"
        char const* m_szSave;     // the save written
        bool m_bStarts;
        char const* m_szLogged;   // part of the error, when none starts
    };
    for (xSCase const& rCase : {
             xSCase{nullptr, "NewGame.xb", true, ""},
             xSCase{"[Savegame]\nOTHER=Other.xb\n", "NewGame.xb", true, ""},
             xSCase{"[Savegame]\nNEW_GAME=Other.xb\n", "Other.xb", true, ""},
             xSCase{"[Savegame]\nNEW_GAME=Chapters\\Start.xb\n", "Chapters/Start.xb", true, ""},
             xSCase{"[Savegame]\nNEW_GAME=Missing.xb\n", "NewGame.xb", false, "_EdSaves/Missing.xb"},
             // A save outside the archive root counts as missing: the default is looked for.
             xSCase{"[Savegame]\nNEW_GAME=../../Outside.xb\n", "../../Outside.xb", false,
                    "NEW_GAME=../../Outside.xb leaves the resource root"},
             xSCase{"[Savegame]\nNEW_GAME=Chapters\\..\\..\\..\\Outside.xb\n", "../../Outside.xb", false,
                    "leaves the resource root; NewGame.xb is used"},
             xSCase{"[Savegame]\nNEW_GAME=../Inside.xb\n", "../Inside.xb", true, ""},
         })
    {
        std::string const sWhy = rCase.m_szSettings ? rCase.m_szSettings : "no settings";
        std::filesystem::remove_all(m_sRoot + "_EdSaves");
        std::filesystem::remove(m_sRoot + "SaveGames.ini");
        if (rCase.m_szSettings)
            MakeRootFile("SaveGames.ini", rCase.m_szSettings);
        WriteSave(rCase.m_szSave, {Room()});
        xCLogCapture oLog;
        // The title page's new game, not the cooking run's.
        xCKmMainMenuGs::ms_bCookingGameStarted = true;
        ASSERT_EQ(Boot(), nullptr) << sWhy;
        xCKmMainMenuGs* const pMenu = xCKmMainMenuGs::GetInstance();
        ASSERT_NE(pMenu, nullptr) << sWhy;
        pMenu->OnNewGameConfirmed();
        xCKmPlayGs* const pPlay = PlayFromMenu();
        EXPECT_EQ(pPlay != nullptr, rCase.m_bStarts) << sWhy;
        if (pPlay)
            EXPECT_NE(pPlay->GrabScene().FindGameObjectByName("Floor"_xs), nullptr) << sWhy;
        else
        {
            EXPECT_TRUE(HasError(oLog, rCase.m_szLogged)) << sWhy;
            // The title page stays.
            EXPECT_TRUE(Frame()) << sWhy;
            EXPECT_EQ(m_oGame.GetStateStack().GetTop(), pMenu) << sWhy;
        }
        m_oGame.GetStateStack().PopAll(m_oTime);
        // Without a data folder the profile the game saves as it leaves is never
        // written: the next boot would wait for it.
        g_oKmSavesMgr.ClearSaving();
    }
}

TEST_F(xCKmGameRouteTest, TheStartSaveSwitchStartsThatSaveInPlaceOfTheNewGame)
{
    struct xSCase
    {
        char const* m_szSwitch;
        char const* m_szExpected; // the save played, or null: none starts
        char const* m_szLogged;
    };
    for (xSCase const& rCase : {
             xSCase{"-kmsave=Other.xb", "_EdSaves/Other.xb", ""},
             xSCase{"-kmsave=Missing.xb", nullptr, "_EdSaves/Missing.xb"},
             // Never the new game in its place, nor a save outside the root.
             xSCase{"-kmsave=../../NewGame.xb", nullptr, "-kmsave=../../NewGame.xb leaves the resource root"},
             xSCase{"-kmsave=", nullptr, "no new-game save"},
         })
    {
        WriteSave("NewGame.xb", {Room()});
        WriteSave("Other.xb", {Room()});
        xCLogCapture oLog;
        xCKmPlayGs* const pPlay = Boot({"-kmcook", rCase.m_szSwitch});
        if (rCase.m_szExpected)
        {
            ASSERT_NE(pPlay, nullptr) << rCase.m_szSwitch;
            EXPECT_EQ(std::string(pPlay->GetSavePath().Sz()), m_sRoot + rCase.m_szExpected);
        }
        else
        {
            EXPECT_EQ(pPlay, nullptr) << rCase.m_szSwitch;
            EXPECT_TRUE(HasError(oLog, rCase.m_szLogged)) << rCase.m_szSwitch;
        }
        m_oGame.GetStateStack().PopAll(m_oTime);
        // Without a data folder the profile the game saves as it leaves is never
        // written: the next boot would wait for it.
        g_oKmSavesMgr.ClearSaving();
    }
}

// The going-on switch plays the player's progress save without the title
// page; without one no game starts, and the error says why.
TEST_F(xCKmGameRouteTest, TheContinueSwitchPlaysTheProgressSave)
{
    WriteSave("NewGame.xb", {Room()});
    xCTString<char> sProgress;
    xKmGetGameProgressFilePath(sProgress);
    ASSERT_FALSE(sProgress.IsEmpty());
    std::filesystem::remove(sProgress.Sz());
    {
        xCLogCapture oLog;
        EXPECT_EQ(Boot({"-kmcook", "-kmcontinue"}), nullptr);
        EXPECT_TRUE(HasError(oLog, "-kmcontinue: no progress save")) << sProgress.Sz();
        m_oGame.GetStateStack().PopAll(m_oTime);
        g_oKmSavesMgr.ClearSaving();
    }
    std::filesystem::create_directories(std::filesystem::path(sProgress.Sz()).parent_path());
    xCKmGameSave oSave;
    oSave.GrabLevels().AddCopy(Room());
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, sProgress, true));
    xCKmPlayGs* const pPlay = Boot({"-kmcook", "-kmcontinue"});
    ASSERT_NE(pPlay, nullptr);
    EXPECT_EQ(std::string(pPlay->GetSavePath().Sz()), std::string(sProgress.Sz()));
    EXPECT_NE(pPlay->GrabScene().FindGameObjectByName("Floor"_xs), nullptr);
    m_oGame.GetStateStack().PopAll(m_oTime);
    g_oKmSavesMgr.ClearSaving();
    std::filesystem::remove(sProgress.Sz());
}

// An empty scene would play with no hero and no pause menu: the play state
// leaves again (the cooking run then ends), and the game's own save stays.
TEST_F(xCKmGameRouteTest, ANewGameSaveThatCannotBeReadStartsNoPlay)
{
    WriteSave("NewGame.xb", {Room()});
    std::string const sPath = m_sRoot + "_EdSaves/NewGame.xb";
    std::filesystem::resize_file(sPath, std::filesystem::file_size(sPath) - 3);
    xCLogCapture oLog;
    EXPECT_EQ(Boot(), nullptr);
    EXPECT_TRUE(HasError(oLog, sPath));
    EXPECT_TRUE(HasError(oLog, sPath + " did not load: back to the title page"));
    EXPECT_TRUE(std::filesystem::exists(sPath));
    EXPECT_FALSE(std::filesystem::exists(sPath + ".damaged"));
}
