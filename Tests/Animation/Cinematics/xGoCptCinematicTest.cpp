// The cinematic component and the placed cinematic in a running scene:
// starts refused or accepted, play-only-once across game starts and saves,
// pauses, jumps, the saved play state and the stored form by minor.
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Animation/Cinematics/xRecordingCineBloc.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace
{
using xTCinematicStep =
    xCTGameAtomStep<xCGoCptCinematic, &xCGoCptCinematic::_GameUpdate, xGameAtomSteps::GoCptCinematic>;

// These tests run a placed cinematic and its component through a scene's game start, frames, saves
// and game stop. The fixture puts the object, with one recording bloc from 0 to 1, in a level that
// stays out of the scene until Start, so a test can set the component's flags before the game
// begins. Frame moves one growing clock and updates the scene, which advances the cinematic while
// the component is registered in its update step. StepCount reads that registration, so the tests
// can tell a cinematic that stopped playing from one that has also left the step.
class xGoCptCinematicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        xCineTrace().clear();
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pGo = new xCCinematicGo();
        m_pGo->SetGoName("Cine"_xs);
        // Tests rely on this bloc: it is element 0 of the list, and starting at 0 it becomes
        // active as soon as a play begins.
        m_pGo->GetCinematicCpt().m_oCinematic.AddBloc(*new xCRecordingCineBloc("A", 0.0f, 1.0f));
        // The fixture keeps the plain pointer for access only and never deletes the object.
        m_pLevel->AddGameObject(*m_pGo);
    }
    void TearDown() override
    {
        // Some tests never start the scene, so the stop depends on its state.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // The fixture owns the level through its own pointer, so the level has to leave the scene
        // before either is freed. Each removal shortens the list, which ends the loop.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene.reset();
        m_pLevel.reset();
    }
    void Start()
    {
        // This adds the level as well as starting the game, so a test that starts the game again
        // must call GameStart directly.
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    void Frame(float delta = 0.25f)
    {
        // The same time object grows over the whole test; two default frames bring it 0.5 seconds
        // further.
        m_oTime.Increment(delta);
        m_pScene->_GameUpdate(m_oTime);
    }
    xCGoCptCinematic& Cpt() { return m_pGo->GetCinematicCpt(); }
    unsigned StepCount() const
    {
        // The scheduler may have no such step at all, which counts as no registered component.
        xTCinematicStep const* const pStep = xTCinematicStep::Find(m_pScene->GetScheduler());
        return pStep ? pStep->GetObjectsCount() : 0u;
    }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCCinematicGo* m_pGo = nullptr;
    xSTime m_oTime;
};
} // namespace

TEST_F(xGoCptCinematicTest, AStartWhilePlayingChangesNothing)
{
    Start();
    EXPECT_EQ(Cpt().m_oCinematic.m_oContext.m_pScene, m_pScene.get());
    EXPECT_EQ(Cpt().m_oCinematic.m_oContext.m_pLevel, m_pLevel.get());
    // The game start alone sets the context and loads the bloc data; nothing has been played yet.
    EXPECT_TRUE(Cpt().m_oCinematic.AreBlocsDataLoaded());
    m_pGo->Sc_PlayCinematic();
    // Updated at once: the bloc at 0 is in.
    EXPECT_TRUE(Cpt().m_oCinematic.m_vpBlocs[0]->IsActive());
    EXPECT_EQ(StepCount(), 1u);
    Frame();
    EXPECT_FLOAT_EQ(m_pGo->Sc_GetCinematicCurrentTime(), 0.25f);
    m_pGo->Sc_PlayCinematic();
    m_pGo->Sc_PlayCinematicLoop();
    // A restart would have put the time back to 0, so 0.25 shows that both calls were refused.
    EXPECT_FLOAT_EQ(m_pGo->Sc_GetCinematicCurrentTime(), 0.25f);
    EXPECT_EQ(StepCount(), 1u);
    // The end of the play takes the component out of its step.
    for (int i = 0; i < 25; ++i)
        Frame();
    // With the frame above, 26 frames of 0.25 make 6.5 seconds, past the default length of 5. It
    // also shows that the refused loop call did not turn looping on, since a looping play would
    // still be running.
    EXPECT_FALSE(m_pGo->Sc_IsPlayingCinematic());
    EXPECT_EQ(StepCount(), 0u);
    EXPECT_FALSE(Cpt().IsInUpdateStep());
}

TEST_F(xGoCptCinematicTest, PlayOnlyOnceRefusesUntilANewGameStart)
{
    Cpt().m_bPlayOnlyOnce = true;
    Start();
    m_pGo->Sc_PlayCinematic();
    m_pGo->Sc_StopCinematic();
    // A stop takes the component out of the step at once, without waiting for a frame.
    EXPECT_EQ(StepCount(), 0u);
    m_pGo->Sc_PlayCinematic();
    // Nothing is playing at this point, so it is the earlier play that refuses this start, not a
    // play in progress.
    EXPECT_FALSE(m_pGo->Sc_IsPlayingCinematic());
    EXPECT_TRUE(m_pGo->Sc_HasEverPlayed());
    m_pScene->GameStop();
    // The game stop clears the mark, which is why the start after the next GameStart is accepted.
    EXPECT_FALSE(m_pGo->Sc_HasEverPlayed());
    m_pScene->GameStart();
    m_pGo->Sc_PlayCinematic();
    EXPECT_TRUE(m_pGo->Sc_IsPlayingCinematic());
}

TEST_F(xGoCptCinematicTest, ASaveThatHadPlayedStopsTheGameStartPlay)
{
    struct xSCase
    {
        bool m_bSavePlayState;
        bool m_bPlayingAfter;
        float m_fTimeAfter;
    };
    xSCase const aCases[] = {{false, false, 0.0f}, {true, true, 0.75f}};
    for (xSCase const& rCase : aCases)
    {
        // Both cases share one object and scene, so the game of the first must end before the
        // second sets its flags and starts.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // These flags are set before the game starts because the start itself begins the play.
        Cpt().m_bPlayAtGameStart = true;
        Cpt().m_bPlayOnlyOnce = true;
        Cpt().m_bSavePlayState = rCase.m_bSavePlayState;
        // The level is already in the scene on the second round, and Start would add it again.
        if (m_pScene->GetLevels().GetFirst())
            m_pScene->GameStart();
        else
            Start();
        // The play begun by the game start must be running, or the load below would have nothing
        // to stop or move.
        ASSERT_TRUE(m_pGo->IsPlayingCinematic());
        xCCinematicGoState oState;
        oState.m_oState.m_bHasEverPlayed = true;
        oState.m_oState.m_bIsPlaying = true;
        oState.m_oState.m_fCurTime = 0.75f;
        // Without the saved play state the load ignores the stored 0.75 and, as the cinematic had
        // already played, ends the play with the time at 0. With it, the play goes on from 0.75.
        m_pGo->LoadGoState(oState);
        EXPECT_EQ(m_pGo->IsPlayingCinematic(), rCase.m_bPlayingAfter) << rCase.m_bSavePlayState;
        EXPECT_FLOAT_EQ(Cpt().GetCinematicCurrentTime(), rCase.m_fTimeAfter) << rCase.m_bSavePlayState;
        EXPECT_EQ(StepCount(), rCase.m_bPlayingAfter ? 1u : 0u);
        EXPECT_TRUE(m_pGo->Sc_HasEverPlayed());
    }
    // A saved time that is not a number does not play.
    xCCinematicGoState oBroken;
    // Saving the play state is still on from the last case, so the broken time is what keeps this
    // state from playing.
    oBroken.m_oState.m_bIsPlaying = true;
    oBroken.m_oState.m_fCurTime = std::nanf("");
    m_pGo->LoadGoState(oBroken);
    EXPECT_FALSE(m_pGo->IsPlayingCinematic());
    EXPECT_EQ(StepCount(), 0u);
}

TEST_F(xGoCptCinematicTest, APauseAndAStartInOneFrameKeepOneStepEntry)
{
    Start();
    m_pGo->Sc_PlayCinematic();
    Frame();
    Frame();
    m_pGo->Sc_Pause();
    // The script call gives -1 whenever nothing plays, while the component still holds the time of
    // the pause, two frames of 0.25.
    EXPECT_FLOAT_EQ(m_pGo->Sc_GetCinematicCurrentTime(), -1.0f);
    EXPECT_FLOAT_EQ(Cpt().GetCinematicCurrentTime(), 0.5f);
    m_pGo->Sc_PlayCinematic();
    // The pause left the entry in the step, so the new start has to reuse it; a second entry would
    // update the cinematic twice in a frame.
    EXPECT_EQ(StepCount(), 1u);
    // A start after a pause begins at 0 and does not resume from 0.5.
    EXPECT_FLOAT_EQ(Cpt().GetCinematicCurrentTime(), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(Cpt().GetCinematicCurrentTime(), 0.25f);
    m_pGo->Sc_StopCinematic();
    EXPECT_FLOAT_EQ(m_pGo->Sc_GetCinematicCurrentTime(), -1.0f);

    // A pause alone leaves the step at its next run.
    m_pGo->Sc_PlayCinematic();
    m_pGo->Sc_Pause();
    EXPECT_EQ(StepCount(), 1u);
    Frame();
    // Unlike a stop, a pause needs one more run of the step before the component is out of it.
    EXPECT_EQ(StepCount(), 0u);
    EXPECT_FALSE(Cpt().IsInUpdateStep());
}

TEST_F(xGoCptCinematicTest, AJumpIsClampedToTheTimeLine)
{
    Start();
    Frame(0.1f);
    struct xSCase
    {
        float m_fAsked;
        float m_fLanded;
    };
    // Times below 0 land on 0 and times past the end on the default length of 5. A time that is
    // not a number lands on 0; it compares false with both limits, so a plain clamp need not catch
    // it.
    xSCase const aCases[] = {{-2.0f, 0.0f}, {2.5f, 2.5f}, {9.0f, 5.0f}, {std::nanf(""), 0.0f}};
    for (xSCase const& rCase : aCases)
    {
        m_pGo->SetCinematicTime(rCase.m_fAsked);
        EXPECT_NEAR(Cpt().GetCinematicCurrentTime(), rCase.m_fLanded, 1e-5f) << rCase.m_fAsked;
    }
    // The jump neither plays nor joins the step.
    EXPECT_FALSE(m_pGo->IsPlayingCinematic());
    EXPECT_EQ(StepCount(), 0u);
}

TEST_F(xGoCptCinematicTest, SavingWithoutThePlayStateDropsTheTime)
{
    Start();
    m_pGo->Sc_PlayCinematicLoop();
    Frame();
    m_pGo->Sc_Stick();
    // One and the same play is saved twice, so any difference between the two states comes from
    // the flag alone.
    for (bool bSave : {false, true})
    {
        Cpt().m_bSavePlayState = bSave;
        xCCinematicGoState oState;
        m_pGo->SaveGoState(oState);
        EXPECT_TRUE(oState.m_oState.m_bHasEverPlayed);
        EXPECT_TRUE(oState.m_oState.m_bIsPlaying);
        EXPECT_TRUE(oState.m_oState.m_bIsLooping);
        EXPECT_TRUE(oState.m_oState.m_bIsStuck);
        // -FLT_MAX stands for a time that was not saved. The four flags are written either way, so
        // a reader must not take the playing flag as proof of a usable time.
        EXPECT_EQ(oState.m_oState.m_fCurTime, bSave ? 0.25f : -FLT_MAX);
    }
    m_pGo->Sc_Unstick();
    EXPECT_FALSE(Cpt().m_oCinematic.m_oPlayer.IsStuck());
}

TEST_F(xGoCptCinematicTest, StoredFormByMinor)
{
    struct xSCase
    {
        xUInt32 m_uMinor;
        bool m_bHasCinematic;
        bool m_bPlayOnlyOnce;
    };
    // Before minor 4 play-only-once follows play-at-game-start (true from minor 2, absent before).
    xSCase const aCases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, true, true}, {4, true, false}, {5, true, false}};
    // The stored play-only-once value of minor 4 is false on purpose: the older rule would give
    // true, so the result tells which of the two was used.
    for (xSCase const& rCase : aCases)
    {
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        oLoader.AddLoadedClassInfo(xCGoCptCinematic::c_u32MetaClassId, "xCGoCptCinematic"_xs,
                                   xSClassInfo(1, rCase.m_uMinor));
        // Minor 0 stores nothing for the component, not even a cinematic, so its record has no
        // tokens.
        if (rCase.m_bHasCinematic)
        {
            oLoader.Add(xCTestRecordSerializer::xSToken(xCTestRecordSerializer::eObject, ""));
            // The nested frame holds no class versions: the cinematic's oldest form, its bloc count.
            oLoader.AddUInt(0);
        }
        // Each flag was added behind the ones before it, so a minor 5 record is the cinematic
        // followed by true, true, false, true. Changing this order would shift values into the
        // wrong fields.
        if (rCase.m_uMinor > 1)
            oLoader.AddBool(true);
        if (rCase.m_uMinor > 2)
            oLoader.AddBool(true);
        if (rCase.m_uMinor > 3)
            oLoader.AddBool(false);
        if (rCase.m_uMinor >= 5)
            oLoader.AddBool(true);
        // A new component for each round keeps the values of one minor from passing for the
        // defaults of the next.
        xCGoCptCinematic oCpt;
        bool const bRead = oCpt.Serialize(oLoader);
        ASSERT_TRUE(bRead) << rCase.m_uMinor;
        EXPECT_TRUE(oLoader.IsAtEnd()) << rCase.m_uMinor;
        // The count takes in the tokens of the nested cinematic as well.
        EXPECT_EQ(oLoader.GetReadCount(), oLoader.GetTokens().size()) << rCase.m_uMinor;
        EXPECT_EQ(oCpt.m_bPlayOnlyOnce, rCase.m_bPlayOnlyOnce) << rCase.m_uMinor;
        EXPECT_EQ(oCpt.m_bSavePlayState, rCase.m_uMinor >= 5) << rCase.m_uMinor;
    }
}

TEST_F(xGoCptCinematicTest, AnOwnerWithoutALevelKeepsAnEmptyContext)
{
    xCCinematicGo oLoose;
    // No game start reaches an object outside a level, so the setup is called directly. It must
    // cope with the missing level and still load the blocs.
    oLoose.GetCinematicCpt()._LoadAndSetupCine();
    EXPECT_EQ(oLoose.GetCinematicCpt().m_oCinematic.m_oContext.m_pScene, nullptr);
    EXPECT_EQ(oLoose.GetCinematicCpt().m_oCinematic.m_oContext.m_pLevel, nullptr);
    EXPECT_TRUE(oLoose.GetCinematicCpt().m_oCinematic.AreBlocsDataLoaded());
    // The data was loaded by hand, so it is unloaded by hand before the object goes out of scope.
    oLoose.GetCinematicCpt().m_oCinematic.UnloadBlocsData();
    xCOBox3 oBox;
    oLoose.GetWorldOBox(oBox);
    // A minimum above the maximum marks an empty box: the placed cinematic takes up no space.
    EXPECT_GT(oBox.m_b3Box.m_v3Min.m_fX, oBox.m_b3Box.m_v3Max.m_fX);
    for (xUInt uAxis = 0; uAxis < 3; ++uAxis)
    {
        // The object can be neither moved nor turned, on any of the three axes.
        EXPECT_FALSE(oLoose.GetPosFreedom().IsFree(uAxis));
        EXPECT_FALSE(oLoose.GetRotFreedom().IsFree(uAxis));
    }
}

TEST_F(xGoCptCinematicTest, AnUnsavedOwnerIsWarnedOfItsSavedFlags)
{
    Cpt().m_bSavePlayState = true;
    Cpt().m_bPlayOnlyOnce = true;
    // The start at 9 lies past the default length of 5 and gives the first text of both checks.
    // Bloc A, from 0 to 1, gives none.
    Cpt().m_oCinematic.AddBloc(*new xCRecordingCineBloc("Late", 9.0f, 1.0f));
    struct xSCase
    {
        xSGameCheck::EType m_eKind;
        std::vector<std::string> m_vTexts;
    };
    // The bloc error is reported in both kinds of check, but the two flag texts only in the save
    // check. Lists are compared in order, so the bloc text must come first.
    xSCase const aCases[] = {
        {xSGameCheck::ePreStart, {"Cine bloc Late stats after duration"}},
        {xSGameCheck::eSaveGame,
         {"Cine bloc Late stats after duration", "Cinematic component is 'save play state' but is not saved",
          "Cinematic component is 'play only once' but is not saved"}},
    };
    for (xSCase const& rCase : aCases)
    {
        xCGameReport oReport;
        Cpt().GameCheck(rCase.m_eKind, oReport);
        std::vector<std::string> vTexts;
        for (xCGameReportEntry const* pEntry : oReport.GetEntries())
        {
            vTexts.push_back(pEntry->GetText().Sz());
            // The reports name the owning object, not the component, as their source, including
            // those that come from the cinematic's blocs.
            EXPECT_EQ(pEntry->GetSource(), static_cast<xIGameAtom const*>(m_pGo));
        }
        EXPECT_EQ(vTexts, rCase.m_vTexts) << int(rCase.m_eKind);
    }
}

TEST_F(xGoCptCinematicTest, DataWithThePlainComponentAsParentGetsTheTransformedOneInserted)
{
    xCTestRecordSerializer oSerializer(false);
    xSClassInfo oVersion(1, 0);
    int iSkip = 0;
    xCTString<char> sParent("xCGoComponent");
    xCTStr<char> const sInserted = "xITransformedGoCpt"_xs;
    xCSerializationChangeInfo oInfo(oSerializer, sParent, sInserted, oVersion, iSkip);
    xCGoCptCinematic oCpt;
    // True accepts the change: the data names the plain component as parent, and the transformed
    // one is the class put in between.
    EXPECT_TRUE(oCpt.OnLoadingChangedClassHierarchy(oInfo));
    xCTString<char> sOther("xCSomethingElse");
    xCTStr<char> const sCurrent = "xCGoCptCinematic"_xs;
    // Here both names differ from the accepted pair, so the component must turn the change down.
    xCSerializationChangeInfo oOther(oSerializer, sOther, sCurrent, oVersion, iSkip);
    EXPECT_FALSE(oCpt.OnLoadingChangedClassHierarchy(oOther));
}

TEST_F(xGoCptCinematicTest, ThePlacedCinematicIsMarkedAsAClassWithScriptMethods)
{
    xIMetaClass const* const pClass = xCTRegisterClass<xCCinematicGo>::MetaClass();
    // Only the placed cinematic carries the mark; the Sc_ calls in these tests go to it, and the
    // component below must stay without the mark.
    EXPECT_TRUE(pClass->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_FALSE(xCTRegisterClass<xCGoCptCinematic>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
}
