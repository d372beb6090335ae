// The skip bloc: nothing on editions without touch, the button shown by a
// touch and hidden after its time, one shown near the bloc's end kept until
// the exit, and one master-level request however often it is pressed.
#include "Game/Story/xKmCineBlocSkip.h"

#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIEvents.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/KmGame/Story/xKmStoryTestSupport.h"

namespace
{
// Plays the skip bloc on a touch edition, with a skip screen saved as a level file, and counts the
// scene's master-level requests through a callback. The edition text is global, so it is saved and
// put back.
class xCKmCineBlocSkipTest : public xCKmStoryTest
{
protected:
    void SetUp() override
    {
        xCKmStoryTest::SetUp();
        m_sOldSku = g_sKmSku;
        g_sKmSku = "Android"_xs;
        // The scene exists only after the base set-up. The callback holds a pointer to this
        // fixture, so TearDown clears it before the fixture goes.
        m_pScene->GrabMasterLevelChangingCallbacks().AddCopy(
            xCGameScene::xCMasterLevelCallback(this, &xCKmCineBlocSkipTest::OnRequest));
    }
    void WriteFiles() override
    {
        // The skip screen: a detection area over the desktop and the button.
        xCGameLevel oLevel;
        auto* const pObject = new xC2dWindowDescGo();
        pObject->SetGoName("skip"_xs);
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        auto* const pDetect = new xC2dLabelDesc();
        // The bloc works with the identifiers DETECT and SKIP, so the texts here have to match
        // them.
        pDetect->m_sIdentifier = "DETECT"_xs;
        pDetect->m_fSizeX = pDetect->m_fSizeY = 1.0f;
        rRoot.AddChild(*pDetect);
        auto* const pSkip = new xC2dButtonDesc();
        pSkip->m_sIdentifier = "SKIP"_xs;
        pSkip->m_sTempText = "SKIP"_xs;
        pSkip->m_fPosX = 0.8f;
        pSkip->m_fSizeX = pSkip->m_fSizeY = 0.2f;
        rRoot.AddChild(*pSkip);
        oLevel.AddGameObject(*pObject);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(Level("Hud/ScSkip.level.xt"));
        xCGameLevelLinks oLinks;
        MakeRootFile("Levels/Hud/ScSkip.level.xt", "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Levels/Hud/ScSkip.level.xt").c_str()), false,
                                          &oIdentifier, &oLinks));
    }
    void TearDown() override
    {
        // The bloc exits and unloads while the edition is still the one it played under; the old
        // text comes back afterwards.
        m_pCine->GetPlayer().Stop();
        m_pCine->UnloadBlocsData();
        m_pScene->GrabMasterLevelChangingCallbacks().Clear();
        g_sKmSku = m_sOldSku;
        xCKmStoryTest::TearDown();
    }
    xCKmCineBlocSkip& AddSkip(float duration)
    {
        auto& rBloc = Add(0.0f, new xCKmCineBlocSkip);
        rBloc.SetDuration(duration);
        rBloc.m_rrUiDesc = xCTResourceRef<xCGameStream>("Levels"_xs, "Hud/ScSkip.level.xt"_xs);
        rBloc.m_rrLevelToLoadRef = xCTResourceRef<xCGameStream>("Levels"_xs, "Story/Second.level.xt"_xs);
        return rBloc;
    }
    // Hands a left-button press straight to the bloc's handler, so no pointer position or hit test
    // is involved.
    static void Touch(xCKmCineBlocSkip& bloc)
    {
        xCUIEvent oEvent(nullptr);
        oEvent.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = true;
        bloc._OnDetectMouseEvent(oEvent);
    }
    // False both for a hidden button and for one that does not exist; tests that need the
    // difference check the element or the window as well.
    static bool Shown(xCKmCineBlocSkip const& bloc) { return bloc.GetSkipElement() && bloc.GetSkipElement()->IsVisible(); }

public:
    // Counts requests for any level; which level was asked for is checked through the scene's
    // pending one.
    void OnRequest(xCResourceRef const&) { ++m_uRequests; }

protected:
    xCTStr<char> m_sOldSku;
    unsigned m_uRequests = 0;
};
} // namespace

TEST_F(xCKmCineBlocSkipTest, OnAnEditionWithoutTouchNothingIsMade)
{
    // Replaces the Android edition of SetUp before the cine plays.
    g_sKmSku = "Steam"_xs;
    auto& rBloc = AddSkip(5.0f);
    Play();
    Step(0.5f);
    EXPECT_EQ(rBloc.GetWindow(), nullptr);
}

// The touches fall at 1 s and 3 s. The button is still up at 3.9 s and gone at 4.2 s, as 1 + 3 =
// 4; had the second touch restarted the time, it would stay until 6 s.
TEST_F(xCKmCineBlocSkipTest, ATouchShowsTheButtonForItsHideTimeAndASecondTouchDoesNotRestartIt)
{
    auto& rBloc = AddSkip(10.0f);
    Play();
    ASSERT_NE(rBloc.GetWindow(), nullptr);
    ASSERT_NE(rBloc.GetSkipElement(), nullptr);
    EXPECT_FALSE(Shown(rBloc));
    Step(1.0f);
    Touch(rBloc);
    EXPECT_TRUE(Shown(rBloc));
    Step(2.0f);
    Touch(rBloc);
    Step(0.9f);
    EXPECT_TRUE(Shown(rBloc));
    // Three seconds after the first touch, not after the second.
    Step(0.3f);
    EXPECT_FALSE(Shown(rBloc));
    // A shown time of -1 means that no button is up.
    EXPECT_EQ(rBloc.GetShownTime(), -1.0f);
    // The exit destroys the window.
    Step(7.0f);
    EXPECT_EQ(rBloc.GetWindow(), nullptr);
}

// Touched at 1.5 s, the button would normally hide at 4.5 s, beyond the bloc's end at 2 s. It is
// seen at 1.95 s, and at 2.05 s the exit has taken the whole window.
TEST_F(xCKmCineBlocSkipTest, AButtonShownNearTheEndStaysUntilTheExit)
{
    auto& rBloc = AddSkip(2.0f);
    Play();
    Step(1.5f);
    Touch(rBloc);
    // The bloc time stops at 2 s: 0.5 s after the touch the bloc ends with the button up.
    Step(0.45f);
    EXPECT_TRUE(Shown(rBloc));
    Step(0.1f);
    EXPECT_EQ(rBloc.GetWindow(), nullptr);
}

TEST_F(xCKmCineBlocSkipTest, PressingTwiceMakesOneRequest)
{
    auto& rBloc = AddSkip(5.0f);
    Play();
    // These descriptions are not the ones in the loaded screen, so the handler can only tell them
    // apart by identifier. A click on OTHER requests nothing.
    xC2dButtonDesc oSkip;
    oSkip.m_sIdentifier = "SKIP"_xs;
    xC2dButtonDesc oOther;
    oOther.m_sIdentifier = "OTHER"_xs;
    xC2dElementEvent oOtherEvent(&oOther, 0.0f, 0.0f);
    rBloc._On2dButtonClick(oOtherEvent);
    EXPECT_EQ(m_uRequests, 0u);
    xC2dElementEvent oEvent(&oSkip, 0.5f, 0.5f);
    rBloc._On2dButtonClick(oEvent);
    // The second press finds the request already made and adds none.
    rBloc._On2dButtonClick(oEvent);
    EXPECT_EQ(m_uRequests, 1u);
    EXPECT_TRUE(m_pScene->GetPendingMasterLevel() == rBloc.m_rrLevelToLoadRef);
    // Skipping leaves the time line where it is.
    EXPECT_TRUE(m_pCine->GetPlayer().IsPlaying());
}
