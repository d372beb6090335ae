// The slides' phases, what makes them hide early, their calls and the
// level that set them going, and the lists the scene advances.
#include "Game/Scene/xKmUiInfoSlide.h"

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmInputs.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The slides here have no parent window, and most tests step them by hand, so phases and alpha
// follow from the given seconds alone. The fixture also supplies the two callbacks, with counters
// that show how often a slide called them.
class xCKmUiInfoSlideTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pScene = std::make_unique<xCKmGameScene>(); }
    void TearDown() override
    {
        // Deleting a slide also takes it off the list, so the first entry changes each time and
        // the loop ends with an empty list.
        while (xCKmUiInfoSlide* pSlide = m_oList.GetFirst())
            pSlide->DetachAndDelete();
        // A test's hero is a local of its body and is already gone here, so the scene's pointer to
        // it is cleared before the scene is destroyed.
        m_pScene->SetHero(nullptr);
        m_pScene.reset();
    }
    // A text slide: fade 0.5 s, the given stay.
    xCKmUiInfoSlide& Make(float stay, bool skippable = false)
    {
        xCKmUiInfoSlide* const pSlide = new xCKmUiInfoSlide();
        // The places are given as three x and then three y values, for appearing, staying and
        // hiding. Here x stays at 0.5 and y moves from 0.8 to 0.84 only while hiding. Init also
        // links the slide into m_oList.
        pSlide->Init(*m_pScene, m_oList, 0.5f, 0.5f, 0.5f, 0.8f, 0.8f, 0.84f, 0.5f, stay, skippable);
        return *pSlide;
    }
    static xSTime Step(float seconds)
    {
        xSTime oStep;
        oStep.m_fDelta = seconds;
        return oStep;
    }
public:
    // Public because the TEST_F bodies are in derived classes and form the member pointer through
    // this base class, which C++ does not allow for a protected member.
    bool IsInterrupted(xCKmUiInfoSlide const&)
    {
        ++m_uTests;
        return m_bInterrupt;
    }
    void Finished(xCKmUiInfoSlide const&) { ++m_uFinished; }

    std::unique_ptr<xCKmGameScene> m_pScene;
    xCKmUiInfoSlide::xTList m_oList;
    bool m_bInterrupt = false;
    unsigned m_uTests = 0, m_uFinished = 0;
};
} // namespace

TEST_F(xCKmUiInfoSlideTest, AReadTimeSlideLivesItsFadesAndItsStay)
{
    // A 20-byte text stays for its read time, 1.875 s at the ratio 0.5.
    float const fStay = xKmGetTextReadDuration("twenty bytes of text"_xs, 0.5f);
    ASSERT_NEAR(fStay, 1.875f, 1e-4f);
    xCKmUiInfoSlide& rSlide = Make(fStay);
    EXPECT_EQ(m_oList.GetFirst(), &rSlide);
    // Times are counted from the start. The fade-in ends at 0.5, the stay at 0.5 + 1.875 = 2.375
    // and the hide at 2.875. At 2.625 half of the hide is left, giving alpha 0.5; at 2.87 there is
    // 0.005 of 0.5 s left, giving 0.01.
    struct
    {
        float m_fTime;
        xCKmUiInfoSlide::EState m_eState;
        float m_fAlpha;
        bool m_bAlive;
    } const aCases[] = {
        {0.25f, xCKmUiInfoSlide::eAppearing, 0.5f, true},
        {0.5f, xCKmUiInfoSlide::eStaying, 1.0f, true},
        {2.375f, xCKmUiInfoSlide::eHiding, 1.0f, true},
        {2.625f, xCKmUiInfoSlide::eHiding, 0.5f, true},
        {2.87f, xCKmUiInfoSlide::eHiding, 0.01f, true},
        {2.9f, xCKmUiInfoSlide::eHiding, 0.0f, false},
    };
    float fTime = 0.0f;
    for (auto const& rCase : aCases)
    {
        // UpdateWnd takes elapsed time, so each step is the difference to the previous case: the
        // third is 2.375 - 0.5 = 1.875 s. A false result says the slide is finished, but the slide
        // itself still exists and can be queried.
        bool const bAlive = rSlide.UpdateWnd(Step(rCase.m_fTime - fTime));
        fTime = rCase.m_fTime;
        EXPECT_EQ(rSlide.GetCurrentState(), rCase.m_eState) << fTime;
        EXPECT_NEAR(rSlide.GetAlpha(), rCase.m_fAlpha, 1e-3f) << fTime;
        EXPECT_EQ(bAlive, rCase.m_bAlive) << fTime;
    }
}

TEST_F(xCKmUiInfoSlideTest, ADelayKeepsTheSlideHiddenAndInterruptingStartsItsHideOnce)
{
    xCKmUiInfoSlide& rSlide = Make(10.0f);
    // The delay shifts the whole timeline: hidden until 1.0, full alpha from 1.5, hide from 11.5,
    // finished at 12.0.
    rSlide.SetDelay(1.0f);
    rSlide.UpdateWnd(Step(0.5f));
    EXPECT_EQ(rSlide.GetCurrentState(), xCKmUiInfoSlide::eHidden);
    EXPECT_EQ(rSlide.GetAlpha(), 0.0f);
    rSlide.UpdateWnd(Step(1.0f));
    // The slide is at 1.5 s, and the interrupt moves its clock straight to the start of the hide:
    // 1.0 delay + 0.5 fade + 10 stay = 11.5.
    rSlide.Interrupt();
    EXPECT_TRUE(rSlide.IsHiding());
    EXPECT_EQ(rSlide.GetTime(), 11.5f);
    // A second interrupt does not start the hide again.
    rSlide.UpdateWnd(Step(0.25f));
    rSlide.Interrupt();
    EXPECT_EQ(rSlide.GetTime(), 11.75f);
    EXPECT_NEAR(rSlide.GetAlpha(), 0.5f, 1e-4f);
    // 11.75 + 0.3 = 12.05 is past the end at 12.0, so the update reports the slide as finished.
    EXPECT_FALSE(rSlide.UpdateWnd(Step(0.3f)));
}

TEST_F(xCKmUiInfoSlideTest, OnlyASkippableSlideHidesOnTheActionKey)
{
    xCKmUiInfoSlide& rSkippable = Make(10.0f, true);
    xCKmUiInfoSlide& rFixed = Make(10.0f, false);
    // The key action is shared by whoever asks for it and is not owned by the test, so its state
    // lasts beyond this body.
    xCInputKeyAction& rAction = xKmGetKeyAction(xSKmKeyActions::eAction);
    xSTime oTime;
    oTime.Increment(0.1f);
    rAction.ForcePress();
    rAction.Update(oTime);
    ASSERT_TRUE(rAction.GetJustStroke());
    // One second is far from the end of a 10 s stay, so a slide that hides now does so because of
    // the key and not its time.
    rSkippable.UpdateWnd(Step(1.0f));
    rFixed.UpdateWnd(Step(1.0f));
    EXPECT_TRUE(rSkippable.IsHiding());
    EXPECT_FALSE(rFixed.IsHiding());
    // A further update without a press moves the shared action on, so that its stroke is no longer
    // a fresh one for later code.
    oTime.Increment(0.1f);
    rAction.Update(oTime);
}

TEST_F(xCKmUiInfoSlideTest, TheStaySphereHidesTheSlideWhenTheHeroLeavesItUnlessItsRadiusIsZero)
{
    xCFakeHero oHero;
    m_pScene->SetHero(&oHero);
    xCKmUiInfoSlide& rNone = Make(10.0f);
    // A radius of 0 means no sphere at all, not a sphere that everyone is outside of.
    rNone.SetStaySphere(xCVec3::Null, 0.0f);
    xCKmUiInfoSlide& rSphere = Make(10.0f);
    rSphere.SetStaySphere(xCVec3::Null, 2.0f);

    oHero.m_vPosition = xCVec3(1.9f, 0.0f, 0.0f);
    rNone.UpdateWnd(Step(1.0f));
    rSphere.UpdateWnd(Step(1.0f));
    EXPECT_FALSE(rSphere.IsHiding());
    // Exactly 2.0 from the centre already counts as outside, so the slide stays only while the
    // distance is less than the radius. The move is along y, which shows that the distance is not
    // taken on x alone.
    oHero.m_vPosition = xCVec3(0.0f, 2.0f, 0.0f);
    rNone.UpdateWnd(Step(1.0f));
    rSphere.UpdateWnd(Step(1.0f));
    EXPECT_TRUE(rSphere.IsHiding());
    // Even 100 units away the slide without a sphere stays; at 3 s its own time is also far from
    // over.
    oHero.m_vPosition = xCVec3(100.0f, 0.0f, 0.0f);
    rNone.UpdateWnd(Step(1.0f));
    EXPECT_FALSE(rNone.IsHiding());
}

TEST_F(xCKmUiInfoSlideTest, TheWatchedLevelGoingKeepsTheSlideButDropsItsCalls)
{
    xCGameLevel oLevel, oOther;
    xCKmUiInfoSlide& rSlide = Make(1.0f);
    rSlide.SetInterruptTest(xCKmUiInfoSlide::xTInterruptTest(this, &xCKmUiInfoSlideTest::IsInterrupted));
    rSlide.SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall(this, &xCKmUiInfoSlideTest::Finished));
    rSlide.SetWatchedLevel(&oLevel);
    rSlide.UpdateWnd(Step(0.1f));
    // The test is asked once per update, and already while the slide is appearing, since only 0.1
    // s have passed.
    EXPECT_EQ(m_uTests, 1u);

    // A level other than the watched one must leave the calls in place.
    rSlide.NotifyLevelUnloading(oOther);
    EXPECT_FALSE(rSlide.GetInterruptTest().IsEmpty());
    rSlide.NotifyLevelUnloading(oLevel);
    // The answer is switched to yes only after the calls were dropped. If the slide still asked,
    // it would hide at the next update and the check below would fail.
    m_bInterrupt = true;
    // Its time runs out as before, and no call is made.
    xSTime const oStep = Step(0.5f);
    // At 0.1 + 0.5 = 0.6 s the slide is in its stay, which lasts until 1.5 s.
    xCKmGameScene::_UpdateSlideWndList(m_oList, oStep);
    EXPECT_FALSE(rSlide.IsHiding());
    // Four more steps bring the clock to 2.6 s, past the end at 2.0, so the list update removes
    // the slide. rSlide must not be used after this loop.
    for (int i = 0; i < 4; ++i)
        xCKmGameScene::_UpdateSlideWndList(m_oList, oStep);
    EXPECT_EQ(m_oList.GetFirst(), nullptr);
    EXPECT_EQ(m_uTests, 1u);
    EXPECT_EQ(m_uFinished, 0u);
}

TEST_F(xCKmUiInfoSlideTest, TheInterruptTestHidesTheSlideAndTheFinishedCallComesWhenItLeaves)
{
    xCKmUiInfoSlide& rFirst = Make(1.0f);
    xCKmUiInfoSlide& rSecond = Make(10.0f);
    rFirst.SetInterruptTest(xCKmUiInfoSlide::xTInterruptTest(this, &xCKmUiInfoSlideTest::IsInterrupted));
    rFirst.SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall(this, &xCKmUiInfoSlideTest::Finished));
    m_bInterrupt = true;
    // After 0.1 s the first slide is still appearing when its test says yes, so it goes to its
    // hide at once. The finished call waits until the hide is over.
    xCKmGameScene::_UpdateSlideWndList(m_oList, Step(0.1f));
    EXPECT_TRUE(rFirst.IsHiding());
    EXPECT_EQ(m_uFinished, 0u);
    // Once hiding, the test is no longer asked.
    xCKmGameScene::_UpdateSlideWndList(m_oList, Step(0.6f));
    // The count is still 1 after the second update, and the finished call has come exactly once.
    // The 0.6 s step outlasts the 0.5 s hide, so rFirst is gone and only rSecond may be used.
    EXPECT_EQ(m_uTests, 1u);
    EXPECT_EQ(m_uFinished, 1u);
    EXPECT_EQ(m_oList.GetFirst(), &rSecond);
    EXPECT_EQ((rSecond.xCTNodeListNode<xCKmUiInfoSlide, 0u>::GetNext()), nullptr);
}

#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Input/xInputModule.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUIPicture.h"
#include "Game/Settings/xKmSku.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmGame.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/Support/xTestRenderWindow.h"

namespace
{
// A scene whose game has a 400 x 300 desktop.
class xCKmSceneSlidesTest : public xCKmRouteTest
{
protected:
    // The desktop is added and linked to the window before the game initialises, because the game
    // takes it over at that point. The assert stops a test early if it did not.
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        m_oWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(400, 300, true);
        m_oGame.PostModuleInitialization();
        ASSERT_EQ(m_oGame.GetDesktop(), m_pDesktop);
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
    }
    void TearDown() override
    {
        // This only takes the slides off their lists and marks their windows for deletion. The
        // manager deletes them in the update below, while the textures, fonts and layouts they use
        // are still alive.
        m_pScene->RemoveAllDisplays();
        m_pScene.reset();
        m_oMgr.CallWindowUpdates(xSTime::Null);
        xCKmRouteTest::TearDown();
    }

    // The window outlives the manager, which lets go of its desktop last.
    xCTestRenderWindow m_oWindow{xCUInt2(400, 300)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    // What slides hold outlives them: they go with the window updates of TearDown.
    xCTexture m_oIcon;
    xCFont m_oFont, m_oOwnFont;
    xCGameStream m_oLayout, m_oBareLayout;
};
} // namespace

TEST_F(xCKmSceneSlidesTest, ASecondBottomTextHidesTheFirstWhileItFadesIn)
{
    xCKmUiInfoSlide* const pFirst = m_pScene->DisplayBottomText("first"_xs, xColors::White, {}, 3.0f, false);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetParent(), m_pDesktop);
    EXPECT_EQ(pFirst->GetWidth(), 400);
    EXPECT_EQ(pFirst->GetFadeTime(), 0.5f);
    EXPECT_EQ(pFirst->GetStayTime(), 3.0f);
    xSTime oStep;
    oStep.m_fDelta = 1.0f;
    // One second is past the 0.5 s fade-in and before the stay ends at 3.5 s, so the first text is
    // fully shown when the second arrives.
    xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
    EXPECT_EQ(pFirst->GetCurrentState(), xCKmUiInfoSlide::eStaying);
    // Centred at 0.8 of the desktop's height while it stays.
    EXPECT_EQ(pFirst->GetPosition().m_iY + pFirst->GetHeight() / 2, 240);

    // Showing the new text sends the old one into its hide and puts the new one at the head of the
    // list. Both are on the list until the old one has faded.
    xCKmUiInfoSlide* const pSecond = m_pScene->DisplayBottomText("second"_xs, xColors::White, {}, 3.0f, false);
    EXPECT_TRUE(pFirst->IsHiding());
    EXPECT_EQ(m_pScene->GrabBottomTextSlides().GetFirst(), pSecond);
    // Half of the 0.5 s fade: the old text is down to 0.5 just as the new one is up to 0.5.
    oStep.m_fDelta = 0.25f;
    xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
    EXPECT_NEAR(pFirst->GetAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(pSecond->GetAlpha(), 0.5f, 1e-4f);
    // Two more steps make 0.75 s in all, past the old text's hide. It has left the list by now, so
    // pFirst is not used again.
    xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
    xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
    EXPECT_EQ(m_pScene->GrabBottomTextSlides().GetFirst(), pSecond);
    EXPECT_EQ((pSecond->xCTNodeListNode<xCKmUiInfoSlide, 0u>::GetNext()), nullptr);
}

TEST_F(xCKmSceneSlidesTest, ATextWithoutAFontTakesTheGamesTextFontWhenItHasOne)
{
    xCKmUiInfoSlide* pSlide = m_pScene->DisplayBottomText("plain"_xs, xColors::White, {}, 1.0f, false);
    ASSERT_NE(pSlide, nullptr);
    // No text font has been given to the game yet, so the slide must have its font from elsewhere.
    EXPECT_NE(pSlide->GetFont().Get(), &m_oFont);
    m_oGame.SetTextFont(xCTResourcePtr<xCFont>(&m_oFont));
    pSlide = m_pScene->DisplayBottomText("the game's"_xs, xColors::White, {}, 1.0f, false);
    ASSERT_NE(pSlide, nullptr);
    EXPECT_EQ(pSlide->GetFont().Get(), &m_oFont);
    // A font of the text's own wins.
    xCKmUiInfoSlide* const pOwnFont =
        m_pScene->DisplayBottomText("own"_xs, xColors::White, xCTResourcePtr<xCFont>(&m_oOwnFont), 1.0f, false);
    ASSERT_NE(pOwnFont, nullptr);
    EXPECT_EQ(pOwnFont->GetFont().Get(), &m_oOwnFont);
    // m_oFont is declared after the game and so is destroyed before it. The slides that use the
    // font go first, then the game's handle is emptied, so nothing refers to the font when it
    // dies.
    m_pScene->RemoveAllDisplays();
    m_oMgr.CallWindowUpdates(xSTime::Null);
    m_oGame.SetTextFont(xCTResourcePtr<xCFont>());
}

namespace
{
// Notes whether the scene's fade window exists when its objects start.
class xCFadeAtStartContext : public xIGameSceneContext
{
public:
    // Runs during GameStart and records the window's presence at that moment; a check after
    // GameStart could not tell in which order things were made. The cast holds because the context
    // is only added to an xCKmGameScene.
    void PreGameStart() override { m_bFadeWindow = static_cast<xCKmGameScene*>(GetScene())->GetFadeWindow() != nullptr; }
    bool m_bFadeWindow = false;
};
} // namespace

TEST_F(xCKmSceneSlidesTest, TheFadeWindowIsThereBeforeTheObjectsStart)
{
    xCFadeAtStartContext oContext;
    m_pScene->AddSceneContext(oContext);
    m_oGame.GrabOptions().CreateDefault();
    m_pScene->GameStart();
    EXPECT_TRUE(oContext.m_bFadeWindow);
    EXPECT_NE(m_pScene->GetFadeWindow(), nullptr);
    // The context is a local, so it is taken out of the scene before the body ends, and only after
    // the scene has stopped.
    m_pScene->GameStop();
    m_pScene->RemoveSceneContext(oContext);
    xKmRemoveKeyActionsFromModule();
}

TEST_F(xCKmSceneSlidesTest, PicturesFillTheDesktopCentredAndDoNotHideEachOther)
{
    // Unlike bottom texts, a second picture leaves the first one showing, and each keeps its own
    // skippable setting.
    xCKmUiInfoSlide* const pFirst = m_pScene->DisplayPicture({}, 2.0f, true);
    xCKmUiInfoSlide* const pSecond = m_pScene->DisplayPicture({}, 2.0f, false);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_FALSE(pFirst->IsHiding());
    EXPECT_TRUE(pFirst->IsSkippable());
    EXPECT_EQ(pSecond->GetHeight(), 300);
    xSTime oStep;
    oStep.m_fDelta = 1.0f;
    xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabPictureSlides(), oStep);
    // Staying, the picture covers the desktop exactly.
    EXPECT_EQ(pSecond->GetPosition(), xCInt2(0, 0));

    m_pScene->RemoveAllDisplays();
    EXPECT_EQ(m_pScene->GrabPictureSlides().GetFirst(), nullptr);
    // The picture is off its list at once, but its window lives on until the manager's next
    // update, which is why pFirst can still be passed here.
    EXPECT_TRUE(m_oMgr.IsDelayDeleteWindow(*pFirst));
}

TEST_F(xCKmSceneSlidesTest, NotificationsTakeTheSettingsTimeAndHideAllAtOnce)
{
    struct xCSettings : xCFakeSettings
    {
        float GetUiCollectibleNotifTime() const override { return 4.0f; }
    } oSettings;
    m_pScene->RegisterGameSettings(oSettings);
    xCKmUiInfoSlide* const pFirst = m_pScene->DisplayCollectibleNotification("one"_xs, {});
    xCKmUiInfoSlide* const pSecond = m_pScene->DisplayCollectibleNotification("two"_xs, {});
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->GetStayTime(), 4.0f);
    EXPECT_FALSE(pSecond->IsSkippable());
    EXPECT_TRUE(pFirst->IsHiding());
    // A text on another list serves as a control: hiding the notifications must leave it alone.
    m_pScene->DisplayBottomText("text"_xs, xColors::White, {}, 1.0f, false);

    m_pScene->HideAnyCollectibleNotification();
    // The list is empty without any time having passed, so the notifications are removed outright
    // and do not fade, even the one that was not hiding yet.
    EXPECT_EQ(m_pScene->GrabCollectibleSlides().GetFirst(), nullptr);
    EXPECT_TRUE(m_oMgr.IsDelayDeleteWindow(*pFirst));
    EXPECT_TRUE(m_oMgr.IsDelayDeleteWindow(*pSecond));
    EXPECT_NE(m_pScene->GrabBottomTextSlides().GetFirst(), nullptr);
    // The settings are a local object, so the scene must drop them before the body ends.
    m_pScene->UnregisterGameSettings(oSettings);
}

// A notification's layout: its "TEXT" child takes the text, its "ICON"
// picture the icon and, on touch editions, a released touch on it opens the
// main journal when it is closed. A layout with neither shows less.
TEST_F(xCKmSceneSlidesTest, ANotificationLayoutShowsTheTextAndTheIconThatOpensTheJournal)
{
    // Builds a level with a single window object and saves it into the stream. The level ends with
    // the lambda, so the slide later works from the saved bytes alone.
    auto const MakeLayout = [](xCGameStream& stream, bool withChildren) {
        xCGameLevel oLevel;
        auto* const pObject = new xC2dWindowDescGo();
        pObject->SetGoName("tip"_xs);
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        // Positions and sizes are fractions of the parent. From 0 with size 1 the root fills its
        // slide, which the size check below confirms.
        rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        if (withChildren)
        {
            auto* const pText = new xC2dLabelDesc();
            pText->m_sIdentifier = "TEXT"_xs;
            rRoot.AddChild(*pText);
            // A picture element with a picture builds a picture window.
            auto* const pIcon = new xC2dPictureDesc();
            pIcon->m_sIdentifier = "ICON"_xs;
            pIcon->m_rrPicture = xCTResourceRef<xCTexture>("Levels"_xs, "Hud/NoIcon.png"_xs);
            rRoot.AddChild(*pIcon);
        }
        oLevel.AddGameObject(*pObject);
        return oLevel.SaveToBinaryStream(stream.GrabBinaryData(), false, nullptr, nullptr);
    };
    xCGameStream& oLayout = m_oLayout;
    xCGameStream& oBare = m_oBareLayout;
    ASSERT_TRUE(MakeLayout(oLayout, true));
    ASSERT_TRUE(MakeLayout(oBare, false));
    xCTexture& oIcon = m_oIcon;
    xCTResourcePtr<xCTexture> const hIcon(&oIcon);
    xCFakeJournal oJournal;
    xCFakeSettings oSettings;
    oSettings.m_pJournal = &oJournal;
    m_pScene->RegisterGameSettings(oSettings);

    xCKmUiInfoSlide* const pSlide =
        m_pScene->_DisplayText("3 / 12"_xs, xColors::White, {}, 2.0f, false, m_pScene->GrabCollectibleSlides(), 0.5f,
                               0.05f, xCTResourcePtr<xCGameStream>(&oLayout), false, hIcon);
    ASSERT_NE(pSlide, nullptr);
    EXPECT_EQ(pSlide->GetHeight(), 300) << "a layout slide takes the whole desktop";
    xC2dWindowDescWindow* const pLayout = pSlide->GetLayoutWindow();
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetParent(), pSlide);
    EXPECT_EQ(pLayout->GetSize(), pSlide->GetSize());
    xCUIWindow* const pText = pLayout->FindChildByIdentifierRec("TEXT"_xs);
    ASSERT_NE(pText, nullptr);
    EXPECT_STREQ(pText->GetTitle().Sz(), "3 / 12");
    // The cast checks that the icon really was built as a picture window; another window class
    // would give null here.
    auto* const pIcon = dynamic_cast<xCUIPicture*>(pLayout->FindChildByIdentifierRec("ICON"_xs));
    ASSERT_NE(pIcon, nullptr);
    // The layout names a picture of its own, so finding oIcon here shows that the icon passed to
    // the call replaced it.
    EXPECT_EQ(pIcon->GetTexture().Get(), &oIcon);
    EXPECT_TRUE(pIcon->HasFlags(xCUIWindow::eFlagHittable));
    // The mouse handler is present exactly on tablet editions; elsewhere the icon is shown but
    // nothing is bound to it.
    ASSERT_EQ(pIcon->m_oOnMouse.IsEmpty(), !xKmSku::IsTablet());

    if (xKmSku::IsTablet())
    {
        // The handler is called directly, before any touch was released, and must not open the
        // journal: the event alone is not enough.
        xCUIEvent oEvent(pIcon);
        pIcon->m_oOnMouse(oEvent);
        EXPECT_EQ(oJournal.m_uShown, 0u) << "no touch released";
        xCInputKeyState& rTouch = xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft);
        xSTime oTime;
        oTime.Increment(0.1f);
        // One update with the button down and one with it up make a release, and it counts as just
        // released only until the next update.
        rTouch.Update(oTime, true);
        oTime.Increment(0.1f);
        rTouch.Update(oTime, false);
        ASSERT_TRUE(xKmIsTabletJustReleased());
        pIcon->m_oOnMouse(oEvent);
        EXPECT_TRUE(oJournal.m_bOpen);
        // The release is still fresh, so the handler could act again. The count stays at 1 because
        // the journal is already open.
        pIcon->m_oOnMouse(oEvent);
        EXPECT_EQ(oJournal.m_uShown, 1u) << "an open journal is left open";
        // The key state is global, so one more update with the button up ends the fresh release
        // before other code reads it.
        oTime.Increment(0.1f);
        rTouch.Update(oTime, false);
    }

    // No "TEXT" nor "ICON": the slide still runs its time.
    xCKmUiInfoSlide* const pBare =
        m_pScene->_DisplayText("bare"_xs, xColors::White, {}, 2.0f, false, m_pScene->GrabCollectibleSlides(), 0.5f,
                               0.05f, xCTResourcePtr<xCGameStream>(&oBare), false, hIcon);
    ASSERT_NE(pBare, nullptr);
    ASSERT_NE(pBare->GetLayoutWindow(), nullptr);
    // With neither child in the layout there is nowhere to put the text or the icon. The slide and
    // its layout window are made all the same.
    EXPECT_EQ(pBare->GetLayoutWindow()->FindChildByIdentifierRec("ICON"_xs), nullptr);
    m_pScene->RemoveAllDisplays();
    m_pScene->UnregisterGameSettings(oSettings);
}

// Background wanted and the settings' black background under fonts: the
// slide draws the text background around the text with a margin of 0.01.
TEST_F(xCKmSceneSlidesTest, ABottomTextTakesTheTextBackgroundOnlyWhenTheSettingsAskForIt)
{
    struct xCSettings : xCFakeSettings
    {
        bool GetUseBlackBgUnderFont() const override { return m_bBlack; }
        bool m_bBlack = false;
    } oSettings;
    m_pScene->RegisterGameSettings(oSettings);
    xCKmUiInfoSlide* const pPlain = m_pScene->DisplayBottomText("plain"_xs, xColors::White, {}, 1.0f, false);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->m_fBackgroundMargin, 0.0f);
    // The setting is read when a text is made, so changing it between the two calls affects only
    // the second.
    oSettings.m_bBlack = true;
    xCKmUiInfoSlide* const pBlack = m_pScene->DisplayBottomText("black"_xs, xColors::White, {}, 1.0f, false);
    EXPECT_EQ(pBlack->m_fBackgroundMargin, 0.01f);
    EXPECT_EQ(pBlack->GetLayoutWindow(), nullptr);
    // Notifications never take it.
    xCKmUiInfoSlide* const pNote = m_pScene->DisplayCollectibleNotification("note"_xs, {});
    EXPECT_EQ(pNote->m_fBackgroundMargin, 0.0f);
    m_pScene->RemoveAllDisplays();
    m_pScene->UnregisterGameSettings(oSettings);
}

namespace
{
// Slides in a 200 × 100 parent, so that their places are pixels.
class xCKmUiInfoSlidePlaceTest : public xCKmUiInfoSlideTest
{
protected:
    void SetUp() override
    {
        xCKmUiInfoSlideTest::SetUp();
        m_oParent.SetSize(200, 100, true);
    }
    void TearDown() override
    {
        // Each slide is taken from the parent before it is deleted, so the parent keeps no dead
        // child. The base class then finds the list already empty.
        while (xCKmUiInfoSlide* pSlide = m_oList.GetFirst())
        {
            m_oParent.RemoveChild(*pSlide);
            pSlide->DetachAndDelete();
        }
        xCKmUiInfoSlideTest::TearDown();
    }
    // Arguments are the x places for appearing, staying and hiding, then the y places in the same
    // order. The fade takes 0.5 s and the stay 1 s, so the hide runs from 1.5 to 2.0 s.
    xCKmUiInfoSlide& Place(float x0, float x1, float x2, float y0, float y1, float y2)
    {
        auto* pSlide = new xCKmUiInfoSlide();
        m_oParent.AddChild(*pSlide);
        pSlide->SetSize(20, 10, true);
        pSlide->Init(*m_pScene, m_oList, x0, x1, x2, y0, y1, y2, 0.5f, 1.0f, false);
        return *pSlide;
    }
    xCUIWindow m_oParent;
};

TEST_F(xCKmUiInfoSlidePlaceTest, ASlideWhosePlacesAreAllTheMiddleOnlyFades)
{
    xCKmUiInfoSlide& rSlide = Place(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    // Centred: (0.5 × 200 − 10, 0.5 × 100 − 5) in every phase.
    for (float fStep : {0.1f, 0.2f, 0.5f, 0.6f, 0.3f})
    {
        // The steps add up to 0.1, 0.3, 0.8, 1.4 and 1.7 s: two samples while appearing, two while
        // staying and one while hiding, where alpha is 1 - 0.2 / 0.5 = 0.6.
        rSlide.UpdateWnd(Step(fStep));
        EXPECT_EQ(rSlide.GetPosition(), xCInt2(90, 45)) << rSlide.GetTime();
    }
    EXPECT_LT(rSlide.GetAlpha(), 1.0f) << "hiding by now";
}

TEST_F(xCKmUiInfoSlidePlaceTest, AnInterruptWhileShowingJumpsToFullAlphaAtTheStayPlace)
{
    xCKmUiInfoSlide& rSlide = Place(0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f);
    // Halfway through the fade-in the slide is between its first place and the middle, at half
    // alpha.
    rSlide.UpdateWnd(Step(0.25f));
    EXPECT_NEAR(rSlide.GetAlpha(), 0.5f, 1e-4f);
    EXPECT_NE(rSlide.GetPosition(), xCInt2(90, 45)) << "on its way in";
    rSlide.Interrupt();
    // A step of zero seconds makes the slide work out alpha and place again without moving time
    // on. The interrupt put the clock at 1.5 s, the start of the hide, where alpha is 1 and the
    // place is still the stay place.
    rSlide.UpdateWnd(Step(0.0f));
    EXPECT_EQ(rSlide.GetAlpha(), 1.0f);
    EXPECT_EQ(rSlide.GetPosition(), xCInt2(90, 45));
    // Then it hides towards its end place.
    rSlide.UpdateWnd(Step(0.25f));
    EXPECT_NEAR(rSlide.GetAlpha(), 0.5f, 1e-4f);
    // The end place 1.0 would put the corner at x = 200 - 10 = 190, so halfway through the hide
    // the slide must be to the right of 90.
    EXPECT_GT(rSlide.GetPosition().m_iX, 90);
}
} // namespace
