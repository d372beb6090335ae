// The OK and yes/no boxes on a test desktop, and the message states that
// show them on the game's stack: which press answers, which sound it makes,
// the focus given back, and how a state leaves.
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/App/xKmInputs.h"
#include "Game/Menus/xKmOkBox.h"
#include "Game/Menus/xKmOkMessageGs.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Menus/xKmYesNoBox.h"
#include "Game/Menus/xKmYesNoMessageGs.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"

namespace
{
class xCKmBoxesTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        WriteLayout("Hud/ScOk.level.xt", {{"TEXT", false}, {"OK", true}});
        WriteLayout("Hud/ScYesNo.level.xt", {{"TEXT", false}, {"YES", true}, {"NO", true}});
        // The touch layout has its answers only.
        WriteLayout("Hud/ScYesNoTablet.level.xt", {{"YES", true}, {"NO", true}});
        StartResources();
        m_pOther = m_pDesktop->AddWindow();
        m_pMgr->SetFocus(m_pOther);
    }
    unsigned CountVeils() const
    {
        unsigned uCount = 0;
        for (xCUIWindow const& rChild : m_pDesktop->GetChildren())
            uCount += dynamic_cast<xCKmUiBgWindow const*>(&rChild) ? 1u : 0u;
        return uCount;
    }
    static xCTString<char> Text(xIKmBox const& box)
    {
        xCUIWindow const* const pText = box.GetLayout()->FindChildByIdentifierRec("TEXT"_xs);
        return pText ? pText->GetTitle() : xCTString<char>();
    }

    xCUIWindow* m_pOther = nullptr;
};

TEST_F(xCKmBoxesTest, TheOkBoxIgnoresTheOpeningPressAndAnswersByKeyOrClick)
{
    xCKmOkBox oBox;
    oBox.SetText("Pad lost"_xs);
    oBox.Create(*m_pDesktop);
    ASSERT_NE(oBox.GetOkButton(), nullptr);
    EXPECT_FALSE(oBox.IsVisible());
    // The press that opened the box is still down in its first update.
    oBox.Show();
    Stroke(oBox.GrabValidateAction());
    EXPECT_TRUE(oBox.IsVisible());
    EXPECT_EQ(Text(oBox), "Pad lost"_xs);
    EXPECT_EQ(m_pMgr->GetFocus(), oBox.GetOkButton());
    oBox.Update();
    EXPECT_FALSE(oBox.m_bValidated);
    oBox.Update();
    EXPECT_TRUE(oBox.m_bValidated);
    Release(oBox.GrabValidateAction());

    // Hide clears the answer and gives the focus back; the cancel key cancels without a sound.
    oBox.Hide();
    EXPECT_FALSE(oBox.m_bValidated);
    EXPECT_EQ(m_pMgr->GetFocus(), m_pOther);
    TakeSounds();
    oBox.Show();
    oBox.Update();
    Stroke(oBox.GrabCancelAction());
    oBox.Update();
    EXPECT_TRUE(oBox.m_bCancelled);
    EXPECT_FALSE(oBox.m_bValidated);
    Release(oBox.GrabCancelAction());

    // A click answers at once and returns the focus; nothing sounds.
    oBox.Hide();
    oBox.Show();
    static_cast<xCUIPictureButton*>(oBox.GetOkButton())->ForcePress();
    EXPECT_TRUE(oBox.m_bValidated);
    EXPECT_EQ(m_pMgr->GetFocus(), m_pOther);
    EXPECT_TRUE(TakeSounds().empty());
    oBox.Destroy();
    EXPECT_EQ(CountVeils(), 0u);
}

TEST_F(xCKmBoxesTest, TheYesNoBoxAnswersByTheFocusedButtonWithItsSound)
{
    struct xSCase
    {
        char const* m_szFocus;
        bool m_bCancelKey;
        bool m_bYes, m_bNo, m_bCancelled;
        std::vector<std::string> m_vSounds;
    };
    xSCase const aCases[] = {
        {"YES", false, true, false, false, {"MENU/Menu_Validate"}},
        {"NO", false, false, true, false, {"MENU/Menu_Back"}},
        // Validate while neither answer has the focus sets nothing.
        {"", false, false, false, false, {}},
        {"YES", true, false, false, true, {"MENU/Menu_Back"}},
    };
    xCKmYesNoBox oBox;
    xKmSetTabletInputsActive(true);
    oBox.Create(*m_pDesktop);
    EXPECT_EQ(oBox.GetLayout()->FindChildByIdentifierRec("TEXT"_xs), nullptr) << "the touch layout";
    oBox.Destroy();
    xKmSetTabletInputsActive(false);
    oBox.Create(*m_pDesktop);
    xKmSetTabletInputsActive(true);
    ASSERT_NE(oBox.GetYesButton(), nullptr);
    ASSERT_NE(oBox.GetNoButton(), nullptr);
    for (xSCase const& c : aCases)
    {
        oBox.Show();
        EXPECT_EQ(m_pMgr->GetFocus(), oBox.GetNoButton()) << "the default answer is NO";
        oBox.Update();
        std::string const sFocus(c.m_szFocus);
        m_pMgr->SetFocus(sFocus.empty() ? m_pOther : oBox.GetLayout()->FindChildByIdentifierRec(xCTStr<char>(c.m_szFocus)));
        TakeSounds();
        xCInputKeyAction& rAction = c.m_bCancelKey ? oBox.GrabCancelAction() : oBox.GrabValidateAction();
        Stroke(rAction);
        oBox.Update();
        Release(rAction);
        EXPECT_EQ(oBox.m_bYes, c.m_bYes) << c.m_szFocus << c.m_bCancelKey;
        EXPECT_EQ(oBox.m_bNo, c.m_bNo) << c.m_szFocus << c.m_bCancelKey;
        EXPECT_EQ(oBox.m_bCancelled, c.m_bCancelled) << c.m_szFocus << c.m_bCancelKey;
        EXPECT_EQ(TakeSounds(), c.m_vSounds) << c.m_szFocus << c.m_bCancelKey;
        oBox.Hide();
    }
    // A click answers without a sound; default-yes opens on "YES".
    oBox.m_bDefaultYes = true;
    oBox.Show();
    EXPECT_EQ(m_pMgr->GetFocus(), oBox.GetYesButton());
    static_cast<xCUIPictureButton*>(oBox.GetNoButton())->ForcePress();
    EXPECT_TRUE(oBox.m_bNo);
    EXPECT_FALSE(oBox.m_bYes);
    EXPECT_TRUE(TakeSounds().empty());
    // The owner's cancel test closes it as the key would, when cancel is not allowed too.
    struct xSTest
    {
        bool Test(xCKmYesNoBox&) { return true; }
    } oTest;
    oBox.Show();
    oBox.m_bCancelAllowed = false;
    oBox.m_oCancelTest = xCKmYesNoBox::xTCancelTest(&oTest, &xSTest::Test);
    oBox.Update();
    oBox.Update();
    EXPECT_TRUE(oBox.m_bCancelled);
}

TEST_F(xCKmBoxesTest, ABoxWithoutItsButtonsStillShowsAndOnlyCancels)
{
    WriteLayout("Hud/ScOk.level.xt", {{"TEXT", false}, {"OK", false}});
    g_oGameStreamLibrary.Clear();
    xCKmOkBox oBox;
    oBox.Create(*m_pDesktop);
    // "OK" is a label here, not a button.
    EXPECT_EQ(oBox.GetOkButton(), nullptr);
    oBox.Show();
    oBox.Update();
    Stroke(oBox.GrabValidateAction());
    oBox.Update();
    Release(oBox.GrabValidateAction());
    EXPECT_FALSE(oBox.m_bValidated);
    Stroke(oBox.GrabCancelAction());
    oBox.Update();
    Release(oBox.GrabCancelAction());
    EXPECT_TRUE(oBox.m_bCancelled);
}

// Counts the exit callbacks of the message states.
struct xSExitRecorder
{
    void OnExit(xIKmMessageGs& state)
    {
        ++m_iCount;
        m_pState = &state;
    }
    xIKmMessageGs::xTExitCall Call() { return xIKmMessageGs::xTExitCall(this, &xSExitRecorder::OnExit); }
    int m_iCount = 0;
    xIKmMessageGs* m_pState = nullptr;
};

class xCTestCoverGs : public xIGameState
{
};

TEST_F(xCKmBoxesTest, ACancelledOkStateLeavesLikeAValidatedOneAndCallsItsOwnerOnce)
{
    m_oGame.GetStateStack().Push(m_oTime, *new xCTestCoverGs());
    for (bool bCancel : {false, true})
    {
        xSExitRecorder oRecorder;
        auto* pState = new xCKmOkMessageGs(m_pDesktop, oRecorder.Call());
        m_oGame.GetStateStack().Push(m_oTime, *pState);
        EXPECT_EQ(pState->GetEnterTime(), m_oTime.m_fTotal);
        // Recreated: still one box.
        pState->RecreateBox();
        EXPECT_EQ(CountVeils(), 1u);
        xCKmOkBox& rBox = pState->GrabBox();
        ASSERT_TRUE(rBox.IsVisible());
        m_oGame.GetStateStack().Update(m_oTime);
        xCInputKeyAction& rAction = bCancel ? rBox.GrabCancelAction() : rBox.GrabValidateAction();
        Stroke(rAction);
        // The state and its box's actions are gone after this update.
        m_oGame.GetStateStack().Update(m_oTime);
        EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u) << bCancel;
        EXPECT_EQ(oRecorder.m_iCount, 1) << bCancel;
        EXPECT_EQ(oRecorder.m_pState, pState);
        EXPECT_EQ(CountVeils(), 0u);
        m_oGame.GetStateStack().Update(m_oTime);
        EXPECT_EQ(oRecorder.m_iCount, 1) << bCancel;
    }
}

TEST_F(xCKmBoxesTest, AnAnswerGivenUnderAnotherStateWaitsForTheFocusToLeave)
{
    m_oGame.GetStateStack().Push(m_oTime, *new xCTestCoverGs());
    xSExitRecorder oRecorder;
    auto* pState = new xCKmYesNoMessageGs(m_pDesktop, oRecorder.Call());
    m_oGame.GetStateStack().Push(m_oTime, *pState);
    m_oGame.GetStateStack().Update(m_oTime);
    m_oGame.GetStateStack().Push(m_oTime, *new xCTestCoverGs());
    // Clicked while the cover state is on top: the box hides, the state stays.
    static_cast<xCUIPictureButton*>(pState->GrabBox().GetYesButton())->ForcePress();
    m_oGame.GetStateStack().Update(m_oTime);
    m_oGame.GetStateStack().Update(m_oTime);
    EXPECT_FALSE(pState->GrabBox().IsVisible());
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 3u);
    EXPECT_TRUE(pState->IsAnswered());
    EXPECT_EQ(oRecorder.m_iCount, 0);
    // The cover leaves: the answered state follows.
    m_oGame.GetStateStack().Pop(m_oTime);
    m_oGame.GetStateStack().Update(m_oTime);
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u);
    EXPECT_EQ(oRecorder.m_iCount, 1);
}
} // namespace
