// The details camera: its states with and without fades, turning within the
// limits, the first frame that triggers nothing, a cinematic lock that holds
// scrubbing, cancel and pointing back, the saved cinematic time, and its
// older stored forms.
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Game/Camera/xKmDetailsCameraGo.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Tests/KmGame/Journal/xKmJournalTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <limits>

namespace
{
// The fixture builds a camera, an action zone and a cinematic for every test, none of them in a
// level yet. A test first changes the fields it cares about, then calls StartCamera, which puts
// the objects into a running scene, then Sc_Play, and advances time with Frame. State, Locks and
// InLayout read back what the inspection did.
class xCKmDetailsCameraTest : public xCKmJournalTest
{
protected:
    void SetUp() override
    {
        xCKmJournalTest::SetUp();
        // The tablet input setting is global and StartCamera switches it off, so the old value is
        // kept here for TearDown to put back.
        m_bOldTabletInputs = xKmGetTabletInputsActive();
        m_pCamera = new xCKmDetailsCameraGo;
        m_pCamera->SetGoName("Details"_xs);
        m_pCamera->m_v3CameraPos = xCVec3(0.0f, 1.6f, 5.0f);
        m_pCamera->m_qCameraRot = xKmYawRotation(c_fKmPi);
        // The camera finds its zone by name, so this must stay equal to the name given to the zone
        // below.
        m_pCamera->m_apActionZones[0].SetTargetName("Drawer"_xs);
        // A zone in front of the view, out of the hero's reach.
        m_pZone = new xCKmActionZoneGo;
        m_pZone->SetGoName("Drawer"_xs);
        // The eye is at z = 5 and the zone at z = -3 with the same x and height, so it lies 8
        // units straight along the view.
        m_pZone->SetInitialPos(xCVec3(0.0f, 1.6f, -3.0f));
        m_pZone->m_oExtent.SetBox(xCVec3(0.5f, 0.5f, 0.5f));
        // Without this the zone would also ask for light, and the trigger counts would depend on
        // the hero's hand light.
        m_pZone->m_oCondition.m_bNeedsHandLight = false;
        m_pCine = new xCCinematicGo;
        m_pCine->SetGoName("Turn"_xs);
        // The cinematic tests build on these four seconds: 2.0 is the middle and 4.0 the limit of
        // the shown time.
        m_pCine->GetCinematicCpt().m_oCinematic.m_fDuration = 4.0f;
    }
    void TearDown() override
    {
        // An object that never entered a level still belongs to the fixture and is deleted here;
        // one in a level is left to it. This has to run before the base TearDown, while all three
        // pointers can still be asked for their level. The casts give the braced list a single
        // element type.
        for (xCGameObject* pObject : {static_cast<xCGameObject*>(m_pCamera), static_cast<xCGameObject*>(m_pZone),
                                      static_cast<xCGameObject*>(m_pCine)})
            if (!pObject->GetLevel())
                delete pObject;
        xKmSetTabletInputsActive(m_bOldTabletInputs);
        xCKmJournalTest::TearDown();
    }
    // Fields that are set by name or decide how the camera starts go in before this call. The fade
    // is a parameter because it decides whether Sc_Play reaches the inspection within the call or
    // over several frames.
    void StartCamera(float fade)
    {
        m_pCamera->m_fFadeDuration = fade;
        StartJournal({m_pCamera, m_pZone, m_pCine});
        m_pScene->SetInventory(&m_oInventory);
        // The tests steer with keys: Left turns or scrubs, Esc cancels.
        xKmSetTabletInputsActive(false);
        xKmGetKeyAction(xSKmKeyActions::eMoveLeft).SetKeys(xSInputKey::KEY_Left);
        xKmGetKeyAction(xSKmKeyActions::eMenuCancel).SetKeys(xSInputKey::KEY_Esc);
    }
    // A help layout: the texts of both kinds of edition and the touch close button.
    void WriteLayout() override
    {
        xCKmJournalTest::WriteLayout();
        auto* pObject = new xC2dWindowDescGo();
        pObject->m_oRootElement.m_fSizeX = pObject->m_oRootElement.m_fSizeY = 1.0f;
        // The layout test looks for this tag to be gone and for the words after it to remain.
        Element<xC2dLabelDesc>(pObject->m_oRootElement, "HELP", 0.0f, 0.8f, 0.5f, 0.1f)->m_sTempText =
            "<action> to take"_xs;
        Element<xC2dLabelDesc>(pObject->m_oRootElement, "HELP_ANDROID", 0.0f, 0.9f, 0.5f, 0.1f)->m_sTempText = "Tap"_xs;
        Element<xC2dButtonDesc>(pObject->m_oRootElement, "CLOSE_TABLET", 0.9f, 0.0f, 0.1f, 0.1f);
        SaveLevel("Hud/ScDetail.level.xt", pObject);
    }
    // Gives null both when no layout is open and when the open one has no such element.
    xCUIWindow* InLayout(char const* id) const
    {
        return m_pCamera->GetLayout() ? m_pCamera->GetLayout()->FindChildByIdentifierRec(xCTStr<char>(id)) : nullptr;
    }
    // A count rather than a flag, so a second play that locked again would show as 2.
    int Locks() const { return m_pHero->GetDetailsCameraLockCount(); }
    xCKmDetailsCameraGo::xSState::EType State() const { return m_pCamera->GetState(); }

    xCKmDetailsCameraGo* m_pCamera = nullptr;
    xCKmActionZoneGo* m_pZone = nullptr;
    xCCinematicGo* m_pCine = nullptr;
    xIKmSceneInventory m_oInventory;
    bool m_bOldTabletInputs = true;
};
using xSState = xCKmDetailsCameraGo::xSState;
} // namespace

// Each step does one action and then checks state, lock count, entered view and fade picture
// together. With a fade of 0.5 one inspection passes four fades: out and in to reach the view, out
// and in to return. The lock is held from Sc_Play until the last fade ends, while the view counts
// as entered from the end of the first fade to the end of the third.
TEST_F(xCKmDetailsCameraTest, TheStatesWithAndWithoutFades)
{
    struct xSStep
    {
        char const* m_szWhat;
        int m_iAction; // 0 a frame of the step, 1 Sc_Play, 2 Sc_Stop
        float m_fSeconds;
        xSState::EType m_eState;
        int m_iLocks;
        bool m_bEntered;
    };
    struct xSCase
    {
        float m_fFade;
        std::vector<xSStep> m_vSteps;
    };
    xSCase const aCases[] = {
        {0.0f,
         {{"play sets the view up at once", 1, 0.0f, xSState::eInspecting, 1, true},
          {"a second play does nothing", 1, 0.0f, xSState::eInspecting, 1, true},
          {"inspecting", 0, 0.5f, xSState::eInspecting, 1, true},
          {"stop ends at once", 2, 0.0f, xSState::eIdle, 0, false},
          {"stop outside the inspection does nothing", 2, 0.0f, xSState::eIdle, 0, false}}},
        {0.5f,
         {{"play fades out first", 1, 0.0f, xSState::eFadingOutBefore, 1, false},
          {"stop while fading does nothing", 2, 0.0f, xSState::eFadingOutBefore, 1, false},
          {"a second play does nothing", 1, 0.0f, xSState::eFadingOutBefore, 1, false},
          {"faded out: the view is set up", 0, 0.5f, xSState::eFadingInOnView, 1, true},
          {"faded in on it", 0, 0.5f, xSState::eInspecting, 1, true},
          {"stop fades out again", 2, 0.0f, xSState::eFadingOutAfter, 1, true},
          {"faded out: torn down", 0, 0.5f, xSState::eFadingInOnGame, 1, false},
          {"back on the game", 0, 0.5f, xSState::eIdle, 0, false}}},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_fFade);
        StartCamera(rCase.m_fFade);
        // Repeated plays and stops must not fire the signals again, so both counters end at 1 in
        // either case.
        int iStarts = 0, iEnds = 0;
        Count(m_pCamera->m_oStartSignal, iStarts);
        Count(m_pCamera->m_oEndSignal, iEnds);
        for (xSStep const& rStep : rCase.m_vSteps)
        {
            SCOPED_TRACE(rStep.m_szWhat);
            // Rounding keeps a quotient just under a whole number from losing a frame, and the
            // extra frame carries the fade past its end. That overshoot is far shorter than the
            // next fade, so the following state is still the current one when checked.
            if (rStep.m_iAction == 1)
                m_pCamera->Sc_Play();
            else if (rStep.m_iAction == 2)
                m_pCamera->Sc_Stop();
            else
                Frame(int(std::lround(rStep.m_fSeconds / c_fHeroTestFrame)) + 1);
            EXPECT_EQ(State(), rStep.m_eState);
            EXPECT_EQ(Locks(), rStep.m_iLocks);
            EXPECT_EQ(m_pCamera->IsViewEntered(), rStep.m_bEntered);
            // The black picture lives from the first fade to the last (clear while inspecting).
            EXPECT_EQ(m_pCamera->GetFadePicture() != nullptr, rCase.m_fFade > 0.0f && rStep.m_eState != xSState::eIdle);
        }
        Frame();
        EXPECT_EQ(iStarts, 1);
        EXPECT_EQ(iEnds, 1);
        // Nothing may stay behind after the end: neither the activate action in its module nor the
        // camera modifier in the scene's context.
        EXPECT_FALSE(m_pCamera->GetActivateAction().IsInModule());
        xCCameraSceneContext* const pContext = m_pScene->GetCameraContext();
        EXPECT_FALSE(pContext->GrabRootModifier().HasModifier(m_pCamera->GetModifier()));
        // The next case needs fresh objects, since these have already been in a started scene.
        // Ending on SetUp also leaves a valid fixture for the TearDown that the test framework
        // runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(xCKmDetailsCameraTest, FullInputTurnsAtTheTurnSpeedAndStopsAtTheLimit)
{
    StartCamera(0.0f);
    m_pCamera->Sc_Play();
    Hold(xSInputKey::KEY_Left, true);
    Frame(30);
    // Thirty frames give 0.1 radians, so the limit of 0.3926991, an eighth of pi, comes after
    // about 118 frames. The 180 frames run in total go well past it.
    EXPECT_NEAR(m_pCamera->GetTurnAngles().m_fX, 0.1f, 1e-4f);
    EXPECT_TRUE(m_pCamera->IsMoving());
    Frame(150);
    EXPECT_FLOAT_EQ(m_pCamera->GetTurnAngles().m_fX, 0.3926991f);
    // The key is still down here: moving means that the angle changes, not that there is input.
    EXPECT_FALSE(m_pCamera->IsMoving());
    EXPECT_FLOAT_EQ(m_pCamera->GetTurnAngles().m_fY, 0.0f);
    // The game camera looks from the inspection's eye.
    EXPECT_EQ(m_pCamera->GetModifier().m_vPos, m_pCamera->m_v3CameraPos);
}

TEST_F(xCKmDetailsCameraTest, TheFirstFrameAfterTheSetUpTriggersNoZone)
{
    StartCamera(0.0f);
    m_pCamera->Sc_Play();
    // Sc_Play activates the camera's zones itself, before any frame has run.
    EXPECT_TRUE(m_pZone->m_bActive);
    // The activate key goes down in the very first frame.
    Hold(xSInputKey::KEY_E, true);
    Frame();
    Hold(xSInputKey::KEY_E, false);
    // The first frame already finds the zone under the view, but the key press in it is not passed
    // on.
    EXPECT_EQ(m_pCamera->GetPointedZone(), m_pZone);
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 0u);
    // A frame with the key up makes the stroke that follows a new press.
    Frame();
    StrokeKey(xSInputKey::KEY_E);
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 1u);
    m_pCamera->Sc_StopNow();
    EXPECT_EQ(State(), xSState::eIdle);
    EXPECT_FALSE(m_pZone->m_bActive);
}

TEST_F(xCKmDetailsCameraTest, ACinematicLockHoldsScrubbingCancelAndPointingBack)
{
    m_pCamera->m_pCinematic.SetTargetName("Turn"_xs);
    // With turning off, the Left key moves the cinematic's time instead of the angle.
    m_pCamera->m_bTurnCamera = false;
    StartCamera(0.0f);
    m_pCamera->Sc_Play();
    EXPECT_FLOAT_EQ(m_pCamera->GetShownTime(), 2.0f);
    // The lock stops input but not the inspection: the wanted time stays at 2.0, Esc is ignored
    // and no zone is pointed at.
    m_pHero->SetInputsEnabledByCine(false);
    Hold(xSInputKey::KEY_Left, true);
    Frame(30);
    EXPECT_FLOAT_EQ(m_pCamera->GetWantedTime(), 2.0f);
    StrokeKey(xSInputKey::KEY_Esc);
    EXPECT_EQ(State(), xSState::eInspecting);
    EXPECT_EQ(m_pCamera->GetPointedZone(), nullptr);
    // Left is held throughout, so scrubbing goes on without a new press once the lock is lifted.
    // The wanted time rises from 2.0 and may not pass the duration of 4.0.
    m_pHero->SetInputsEnabledByCine(true);
    Frame(30);
    EXPECT_GT(m_pCamera->GetWantedTime(), 2.5f);
    EXPECT_LE(m_pCamera->GetWantedTime(), 4.0f);
    Hold(xSInputKey::KEY_Left, false);
    StrokeKey(xSInputKey::KEY_Esc);
    EXPECT_EQ(State(), xSState::eIdle);
}

TEST_F(xCKmDetailsCameraTest, TheHelpLayoutShowsTheEditionsTextAndTheTouchCloseButtonEnds)
{
    m_pCamera->m_rrLayout = xCResourceRef("Levels"_xs, "Hud/ScDetail.level.xt"_xs, nullptr);
    StartCamera(0.0f);
    // Keys edition: the keys' help, its tag replaced; no close button.
    m_pCamera->Sc_Play();
    // The layout is opened within Sc_Play, so it can be asked for before the first frame.
    ASSERT_NE(m_pCamera->GetLayout(), nullptr);
    Frame(30);
    ASSERT_NE(InLayout("HELP"), nullptr);
    EXPECT_TRUE(InLayout("HELP")->IsVisible());
    // Without the key texts loaded the tag becomes their placeholder: replaced all the same.
    std::string const sHelp = InLayout("HELP")->GetTitle().Sz();
    EXPECT_EQ(sHelp.find("<action>"), std::string::npos) << sHelp;
    EXPECT_NE(sHelp.find(" to take"), std::string::npos) << sHelp;
    EXPECT_FALSE(InLayout("CLOSE_TABLET")->IsVisible());
    EXPECT_EQ(m_pCamera->GetCloseButton(), nullptr);
    m_pCamera->Sc_StopNow();
    EXPECT_EQ(m_pCamera->GetLayout(), nullptr);
    // A touch edition: its own help and the close button, whose press ends the inspection.
    g_sKmSku = "Android"_xs;
    // The edition is looked at when an inspection starts, so the same camera shows the other help
    // on its second play.
    m_pCamera->Sc_Play();
    ASSERT_NE(m_pCamera->GetCloseButton(), nullptr);
    EXPECT_TRUE(m_pCamera->GetCloseButton()->IsVisible());
    Frame(30);
    EXPECT_TRUE(InLayout("HELP_ANDROID")->IsVisible());
    // The event is built by hand from a description with the button's identifier, which is enough
    // for the handler to recognise the press.
    xC2dElementDesc oClose;
    oClose.m_sIdentifier = "CLOSE_TABLET"_xs;
    xC2dElementEvent oEvent(&oClose, 0.0f, 0.0f);
    m_pCamera->_OnLayoutEvent(oEvent);
    Frame();
    EXPECT_EQ(State(), xSState::eIdle);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(xCKmDetailsCameraTest, WithoutAHeroTheInspectionPlaysWithoutALock)
{
    StartCamera(0.0f);
    // The hero leaves the scene after the start but before the play, so Sc_Play has nobody to
    // lock.
    m_pScene->SetHero(nullptr);
    m_pCamera->Sc_Play();
    EXPECT_EQ(State(), xSState::eInspecting);
    EXPECT_FALSE(m_pCamera->IsHeroLocked());
    Frame(3);
    m_pCamera->Sc_Stop();
    EXPECT_EQ(State(), xSState::eIdle);
    m_pScene->SetHero(m_pHero);
    // Locks reads the fixture's own hero. Zero shows that the stop did not give back a lock that
    // was never taken.
    EXPECT_EQ(Locks(), 0);
}

TEST_F(xCKmDetailsCameraTest, ASavedTimePastTheCinematicsEndLoadsAsItsEnd)
{
    m_pCamera->m_pCinematic.SetTargetName("Turn"_xs);
    StartCamera(0.5f);
    xCKmDetailsCameraGoState oState;
    oState.m_fShownTime = 10.0f;
    // Loading works on an idle camera: 10 seconds are cut to the duration of 4, for the shown and
    // the wanted time alike.
    m_pCamera->LoadGoState(oState);
    EXPECT_FLOAT_EQ(m_pCamera->GetShownTime(), 4.0f);
    EXPECT_FLOAT_EQ(m_pCamera->GetWantedTime(), 4.0f);
    xCKmDetailsCameraGoState oSaved;
    m_pCamera->SaveGoState(oSaved);
    EXPECT_FLOAT_EQ(oSaved.m_fShownTime, 4.0f);
    // "None" keeps the times; without a cinematic the state says none.
    oState.m_fShownTime = xCKmDetailsCameraGoState::c_fNone;
    m_pCamera->LoadGoState(oState);
    EXPECT_FLOAT_EQ(m_pCamera->GetShownTime(), 4.0f);
    // This camera has no cinematic. oSaved still holds 4.0 from before, so the check proves that
    // saving writes the none value.
    xCKmDetailsCameraGo oAlone;
    oAlone.SaveGoState(oSaved);
    EXPECT_EQ(oSaved.m_fShownTime, xCKmDetailsCameraGoState::c_fNone);
}

TEST_F(xCKmDetailsCameraTest, ABadFadeDurationCountsAsNoFade)
{
    for (float fFade : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(fFade);
        m_pCamera->m_fFadeDuration = fFade;
        // The getter turns negative and non-finite values into 0; a NaN let through would make
        // every comparison with the elapsed time false.
        EXPECT_FLOAT_EQ(m_pCamera->GetFadeDuration(), 0.0f);
    }
    // The same through a whole inspection: no frame is run, so any fade would leave the camera in
    // a fading state.
    StartCamera(std::numeric_limits<float>::quiet_NaN());
    m_pCamera->Sc_Play();
    EXPECT_EQ(State(), xSState::eInspecting);
    m_pCamera->Sc_Stop();
    EXPECT_EQ(State(), xSState::eIdle);
}

TEST(xKmDetailsCameraStoredForm, OldLayoutsOfTheLeftRightKindGetBlackBars)
{
    xStartReflectionForTests();
    struct xSCase
    {
        unsigned m_uMinor;
        char const* m_szLayout;
        bool m_bBars;
    };
    // Up to minor 16 the bars follow from the layout's path. From 17 on the stored flag counts, so
    // the same path with an unset flag loads without bars.
    for (xSCase const& rCase :
         {xSCase{16, "Hud/ScDetailLeftRight.level.xt", true}, xSCase{16, "Hud/ScDetail.level.xt", false},
          xSCase{2, "Hud/ScDetailLeftRight.level.xt", true}, xSCase{17, "Hud/ScDetailLeftRight.level.xt", false}})
    {
        SCOPED_TRACE(testing::Message() << rCase.m_uMinor << " " << rCase.m_szLayout);
        xCKmDetailsCameraGo oSource;
        oSource.m_rrLayout = xCResourceRef("Levels"_xs, xCTStr<char>(rCase.m_szLayout), nullptr);
        oSource.m_fFadeDuration = 1.5f;
        // The fields come in minor order: an older minor reads a prefix of the current form.
        xCTestRecordSerializer oFull(true);
        ASSERT_TRUE(oSource.Serialize(oFull));
        oFull.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oFull, xCKmDetailsCameraGo::c_u32MetaClassId, rCase.m_uMinor);
        xCKmDetailsCameraGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oFull));
        EXPECT_EQ(oLoaded.m_bUseBlackBars, rCase.m_bBars);
        EXPECT_STREQ(oLoaded.m_rrLayout.GetPath().Sz(), rCase.m_szLayout);
        // The fade duration is stored from minor 10 on. Minor 2 therefore keeps the default of
        // 0.5, while 16 and 17 read the 1.5 set above.
        EXPECT_FLOAT_EQ(oLoaded.m_fFadeDuration, rCase.m_uMinor >= 10 ? 1.5f : 0.5f);
    }
}
