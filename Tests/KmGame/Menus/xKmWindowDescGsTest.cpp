// The menu screens' base on the game's stack over a test desktop: the fade
// in, which input an open screen takes, the menu sounds of pad moves and of
// validating, the focus kept under a child, and the close of every screen
// when the boot is replayed.
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/Menus/xKmWindowDescGs.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"

namespace
{
class xCTestScreenGs : public xIKmWindowDescGs
{
public:
    explicit xCTestScreenGs(xCUIWindow* desktop) : xIKmWindowDescGs("xCTestScreenGs"_xs), m_pParent(desktop) {}
    void OnEnter(xSTime const& time) override
    {
        CreateWindowDesc(xCResourceRef("Levels"_xs, "Hud/ScTest.level.xt"_xs, nullptr), m_pParent);
        xIKmWindowDescGs::OnEnter(time);
    }
    void ButtonClicked(xC2dElementEvent& event) override
    {
        m_vClicked.push_back(event.GetId().Sz());
        xIKmWindowDescGs::ButtonClicked(event);
    }
    xCUIWindow* Element(char const* id) const { return m_pWindow->FindChildByIdentifierRec(xCTStr<char>(id)); }

    xCUIWindow* m_pParent;
    std::vector<std::string> m_vClicked;
};

class xCTestChildGs : public xIGameState
{
};

class xCKmWindowDescGsTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        // Side by side, left to right: a right move from "PLAY" reaches "OPTIONS".
        WriteLayout("Hud/ScTest.level.xt", {{"PLAY", true}, {"OPTIONS", true}, {"BACK", true}});
        StartResources();
        m_oGame.GetStateStack().Push(m_oTime, *new xCTestChildGs());
        m_pScreen = new xCTestScreenGs(m_pDesktop);
        m_oGame.GetStateStack().Push(m_oTime, *m_pScreen);
    }
    void TearDown() override
    {
        xCInputModule::GetKeyState(xSInputKey::KEY_Right).Update(m_oTime, false);
        xCKmMenuTest::TearDown();
    }
    // A frame of the windows' fades and of the stack.
    void Update(float delta = 0.1f)
    {
        Frame(delta);
        m_oGame.GetStateStack().Update(m_oTime);
    }
    void OpenScreen()
    {
        for (int i = 0; i < 10 && m_pScreen->GetDisplayState() != xIKmWindowDescGs::eOpen; ++i)
            Update();
        ASSERT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eOpen);
    }
    // The right arrow stroked for one frame.
    void StrokeRight()
    {
        xCInputModule::GetKeyState(xSInputKey::KEY_Right).Update(m_oTime, true);
        m_oGame.GetStateStack().Update(m_oTime);
        xSTime oLater = m_oTime;
        oLater.Increment(0.001f);
        xCInputModule::GetKeyState(xSInputKey::KEY_Right).Update(oLater, false);
    }

    xCTestScreenGs* m_pScreen = nullptr;
};

TEST_F(xCKmWindowDescGsTest, TheScreenFadesInOverItsTimeAndTakesInputOnlyWhenOpen)
{
    EXPECT_EQ(m_pScreen->GrabCancelAction().GetName(), "xCTestScreenGs cancel"_xs);
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eOpening);
    EXPECT_EQ(m_pMgr->GetFocus(), m_pScreen->Element("BACK")) << "the focus starts on the back element";
    // Cancel while opening does nothing.
    Update(0.1f);
    Stroke(m_pScreen->GrabCancelAction());
    Update(0.6f);
    Release(m_pScreen->GrabCancelAction());
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eOpening) << "0.7 s of 0.8";
    // A click while opening is not taken.
    static_cast<xCUIPictureButton*>(m_pScreen->Element("PLAY"))->ForcePress();
    EXPECT_TRUE(m_pScreen->m_vClicked.empty());
    Update(0.15f);
    Update(0.01f);
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eOpen);
    static_cast<xCUIPictureButton*>(m_pScreen->Element("PLAY"))->ForcePress();
    EXPECT_EQ(m_pScreen->m_vClicked, std::vector<std::string>{"PLAY"});

    // Open: cancel plays the back sound and closes; the state leaves once faded out.
    TakeSounds();
    Stroke(m_pScreen->GrabCancelAction());
    Update(0.01f);
    Release(m_pScreen->GrabCancelAction());
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eClosing);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"MENU/Menu_Back"});
    for (int i = 0; i < 12 && m_oGame.GetStateStack().GetCount() == 2; ++i)
        Update();
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u);
}

TEST_F(xCKmWindowDescGsTest, AnInputDisabledCountIsLoweredOnceAFrameAndSwallowsInput)
{
    OpenScreen();
    xCKmGame::s_uMainMenuInputDisabledFramesCount = 2;
    TakeSounds();
    for (unsigned uLeft : {1u, 0u})
    {
        Stroke(m_pScreen->GrabCancelAction());
        Update(0.01f);
        Release(m_pScreen->GrabCancelAction());
        EXPECT_EQ(xCKmGame::s_uMainMenuInputDisabledFramesCount, uLeft);
        EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eOpen);
    }
    // A click is ignored while the count is not zero.
    xCKmGame::s_uMainMenuInputDisabledFramesCount = 1;
    static_cast<xCUIPictureButton*>(m_pScreen->Element("PLAY"))->ForcePress();
    EXPECT_TRUE(m_pScreen->m_vClicked.empty());
    Update(0.01f);
    EXPECT_EQ(xCKmGame::s_uMainMenuInputDisabledFramesCount, 0u);
    Stroke(m_pScreen->GrabCancelAction());
    Update(0.01f);
    Release(m_pScreen->GrabCancelAction());
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eClosing);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"MENU/Menu_Back"});
}

TEST_F(xCKmWindowDescGsTest, PadMovesSoundOncePerChangeAndTheBackElementSoundsAsBack)
{
    OpenScreen();
    m_pScreen->SetFocus("PLAY"_xs);
    Update(0.01f);
    TakeSounds();
    // Each change of the focus sounds once.
    StrokeRight();
    EXPECT_EQ(m_pMgr->GetFocus(), m_pScreen->Element("OPTIONS"));
    Update(0.01f);
    StrokeRight();
    EXPECT_EQ(m_pMgr->GetFocus(), m_pScreen->Element("BACK"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"MENU/Menu_Select", "MENU/Menu_Select"}));
    Update(0.01f);
    Update(0.01f);
    EXPECT_TRUE(TakeSounds().empty()) << "no move, no sound";
    // Validating the back element: the back sound, not the validate one, and the screen closes.
    Stroke(m_pScreen->GrabValidateAction());
    Update(0.01f);
    Release(m_pScreen->GrabValidateAction());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"MENU/Menu_Back"});
    EXPECT_EQ(m_pScreen->m_vClicked, std::vector<std::string>{"BACK"});
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eClosing);
}

TEST_F(xCKmWindowDescGsTest, AChildScreenKeepsTheFocusIdentifierOfTheScreenBelow)
{
    OpenScreen();
    m_pScreen->SetFocus("OPTIONS"_xs);
    m_oGame.GetStateStack().Push(m_oTime, *new xCTestChildGs());
    EXPECT_EQ(m_pScreen->GetFocusId(), "OPTIONS"_xs);
    EXPECT_FALSE(m_pScreen->GetWindowDesc()->IsEnabled());
    // The child moves the focus elsewhere.
    m_pMgr->SetFocus(m_pScreen->Element("PLAY"));
    m_oGame.GetStateStack().Pop(m_oTime);
    EXPECT_TRUE(m_pScreen->GetWindowDesc()->IsEnabled());
    EXPECT_EQ(m_pMgr->GetFocus(), m_pScreen->Element("OPTIONS"));
    // A focus outside the screen when the child comes is forgotten.
    m_pMgr->SetFocus(nullptr);
    m_oGame.GetStateStack().Push(m_oTime, *new xCTestChildGs());
    EXPECT_TRUE(m_pScreen->GetFocusId().IsEmpty());
    m_oGame.GetStateStack().Pop(m_oTime);
    EXPECT_EQ(m_pMgr->GetFocus(), nullptr);
}

TEST_F(xCKmWindowDescGsTest, AScreenClosesWhileTheRootHasNoValidUser)
{
    OpenScreen();
    {
        xCKmGameRootGs oRoot;
        ASSERT_FALSE(xCKmGameRootGs::IsUserValid());
        Update(0.01f);
        EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u);
    }
    EXPECT_TRUE(xCKmGameRootGs::IsUserValid()) << "no root: no boot to replay";
}
} // namespace
