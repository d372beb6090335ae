// The hero's counted locks and queries: which states refuse input, counters
// that never go below zero, the eaten stroke, teleports, the death rule and
// the death cinematic, and the script's match operations.
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Game/Hero/xGoStateKmHero.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

#include <functional>

namespace
{
// Takes and gives back the hero's locks, then asks him and the scene what he may still do. Locks
// are counters, one for each kind of holder, and the queries combine them with the stash, the
// action, the automatic move, the playing animatics group and the sanity. Most tests write these
// members directly and query without a frame in between, so they check the queries themselves;
// where an update must do the work, Step is called. Objects the hero finds by name have to be
// named and handed to Start, which sets up the scene.
class xCKmHeroLocksTest : public xCKmHeroTest
{
protected:
    // A matches item named "Matches" that the hero counts with.
    xCTestMatchesItemGo* Item()
    {
        // The link is made by name only: the item carries the name the hero's reference looks for.
        // The caller still has to pass the item to Start, or it never enters the scene.
        m_pItem = new xCTestMatchesItemGo;
        m_pItem->SetGoName("Matches"_xs);
        m_pHero->m_oMatchesItem.SetTargetName("Matches"_xs);
        return m_pItem;
    }
    xCTestMatchesItemGo* m_pItem = nullptr;
};

// The animatics group the hero's logic reads as playing.
void Group(xCKmHeroGo& hero, int group) { hero.GrabHeroAnimLogic()->GrabAnimaticsPlayer().m_iCurrentGroup = group; }
} // namespace

TEST_F(xCKmHeroLocksTest, EachLockRefusesInputAndOnlyTheStashAndDeathLeaveTheDisabledFlagAlone)
{
    struct xSCase
    {
        char const* m_szWhat;
        std::function<void(xCKmHeroGo&, xCKmGameScene&)> m_fnSet;
        bool m_bCanUse;
        // Not simply the opposite of m_bCanUse: a stashed or dead hero cannot use his inputs, yet
        // they do not count as disabled.
        bool m_bDisabled;
    };
    // Each row sets one state on a freshly reset hero, so a wrong answer points to that state
    // alone.
    xSCase const aCases[] = {
        {"nothing", [](xCKmHeroGo&, xCKmGameScene&) {}, true, false},
        {"stash", [](xCKmHeroGo& h, xCKmGameScene&) { h.Stash(); }, false, false},
        {"generic", [](xCKmHeroGo& h, xCKmGameScene&) { h.Sc_DisableInputs(); }, false, true},
        {"journal", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetInputsEnabledByJournal(false); }, false, true},
        {"text panel", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetInputsEnabledByTextPanel(false); }, false, true},
        {"mash", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetInputsEnabledByMashCine(false, h); }, false, true},
        {"details camera", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetInputsEnabledByDetailsCamera(false); }, false, true},
        {"call", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetInputsEnabledByCall(false); }, false, true},
        {"cine", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetInputsEnabledByCine(false); }, false, true},
        {"block end", [](xCKmHeroGo& h, xCKmGameScene&) { h.m_fInputBlockEndTime = 100.0f; }, false, true},
        {"automatic move", [](xCKmHeroGo& h, xCKmGameScene&) { h.m_bAutoMoving = true; }, false, true},
        {"death", [](xCKmHeroGo&, xCKmGameScene& s) { s.KillHero(); }, false, false},
        // The match animatics and the launch hold the input; the game over does not.
        {"match scratch", [](xCKmHeroGo& h, xCKmGameScene&) { Group(h, xSKmHeroAnimatic::eMatchScratchSuccess); },
         false, true},
        {"match burn end", [](xCKmHeroGo& h, xCKmGameScene&) { Group(h, xSKmHeroAnimatic::eMatchBurnEnd); }, false,
         true},
        {"launching match", [](xCKmHeroGo& h, xCKmGameScene&) { Group(h, xSKmHeroAnimatic::eLaunchingMatch); },
         false, true},
        {"game over", [](xCKmHeroGo& h, xCKmGameScene&) { Group(h, xSKmHeroAnimatic::eGameOver); }, true, false},
        // Root-motion locks and hidden lights leave the input alone.
        {"root motion", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetRootMotionDisabledByPanel(true); }, true, false},
        {"hidden light", [](xCKmHeroGo& h, xCKmGameScene&) { h.HideLight(); }, true, false},
    };
    Start();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        // The stash, the block end, the automatic move and the hidden light of earlier rows are
        // not undone by hand below, so the later rows rely on this call to clear them.
        m_pHero->_InitStartOrLoad();
        // The input lock counters are set to zero by hand, so no row depends on whether the reset
        // touches them.
        for (unsigned* pLock : {&m_pHero->m_uInputLockGeneric, &m_pHero->m_uInputLockJournal,
                                &m_pHero->m_uInputLockTextPanel, &m_pHero->m_uInputLockMash,
                                &m_pHero->m_uInputLockDetailsCamera, &m_pHero->m_uInputLockCall,
                                &m_pHero->m_uInputLockCine})
            *pLock = 0;
        m_pHero->m_iRootMotionLockPanel = 0;
        Group(*m_pHero, xCAnimaticsSet::c_iNoGroup);
        // Brings him back to life after the death row; the rows that follow it expect a living
        // hero.
        m_pScene->SetSanity(10.0f);
        c.m_fnSet(*m_pHero, *m_pScene);
        EXPECT_EQ(m_pHero->CanUseInputs(), c.m_bCanUse);
        EXPECT_EQ(m_pHero->HasInputsDisabled(), c.m_bDisabled);
        // In all these rows, being attacked and being detected follow the use of inputs, not the
        // disabled flag.
        EXPECT_EQ(m_pHero->GetCanBeAttackedByAGhost(), c.m_bCanUse);
        EXPECT_EQ(m_pHero->IsCurrentlyDetectable(), c.m_bCanUse);
    }
    Group(*m_pHero, xCAnimaticsSet::c_iNoGroup);
    m_pHero->_InitStartOrLoad();
    m_pScene->SetSanity(10.0f);
    // Here the queries part: the action alone leaves the inputs usable, but it hides him from
    // detection and suspends his physics unless m_bPhysicDuringAction keeps it on.
    m_pHero->m_eAction = xSKmHeroAction::PlayingCinematicAnimatic;
    EXPECT_TRUE(m_pHero->CanUseInputs());
    EXPECT_FALSE(m_pHero->IsCurrentlyDetectable());
    EXPECT_FALSE(m_pHero->IsPhysicActive());
    m_pHero->m_bPhysicDuringAction = true;
    EXPECT_TRUE(m_pHero->IsPhysicActive());
}

TEST_F(xCKmHeroLocksTest, TwoCinematicLocksNeedTwoUnlocksAndUnmatchedUnlocksStayAtZero)
{
    Start();
    m_pHero->SetInputsEnabledByCine(false);
    m_pHero->SetInputsEnabledByCine(false);
    m_pHero->SetInputsEnabledByCine(true);
    // One unlock takes the count from 2 to 1, so he stays locked; a plain flag would already have
    // freed him.
    EXPECT_FALSE(m_pHero->CanUseInputs());
    m_pHero->SetInputsEnabledByCine(true);
    EXPECT_TRUE(m_pHero->CanUseInputs());
    // Give-backs without their takes leave every counter at 0.
    m_pHero->SetInputsEnabledByCine(true);
    m_pHero->Sc_EnableInputs();
    m_pHero->SetInputsEnabledByMashCine(true, *m_pHero);
    m_pHero->SetRootMotionDisabledByJournal(false);
    m_pHero->Unstash();
    m_pHero->UnHideLight();
    m_pHero->UnHideLightFx();
    // This counter is unsigned: going below zero would wrap it to a huge value and lock the hero
    // for good.
    EXPECT_EQ(m_pHero->m_uInputLockCine, 0u);
    EXPECT_EQ(m_pHero->m_uInputLockGeneric, 0u);
    EXPECT_EQ(m_pHero->GetMashLockCount(), 0);
    EXPECT_EQ(m_pHero->m_iRootMotionLockJournal, 0);
    EXPECT_EQ(m_pHero->GetStashCount(), 0);
    EXPECT_EQ(m_pHero->m_iHideLightCount, 0);
    EXPECT_EQ(m_pHero->m_iHideLightFxCount, 0);
    EXPECT_TRUE(m_pHero->CanUseInputs());
    // A stash after an unmatched unstash still hides him.
    m_pHero->Stash();
    EXPECT_FALSE(m_pHero->CanUseInputs());
    EXPECT_TRUE(m_pHero->HasRootMotionApplicationDisabled());
}

TEST_F(xCKmHeroLocksTest, ALockStopsTheTapMoveAtOnceButTheScriptsDisableWaitsForTheUpdate)
{
    Start();
    m_pHero->m_bPathfindingActive = true;
    m_pHero->Sc_DisableInputs();
    // No frame has run since the script's disable, so the tap move is still on although the inputs
    // already count as disabled.
    EXPECT_TRUE(m_pHero->m_bPathfindingActive);
    EXPECT_TRUE(m_pHero->Sc_HasInputsDisabled());
    // This lock ends the tap move inside the call, without waiting for a frame, and the stop
    // distance then reads 0.25.
    m_pHero->SetInputsEnabledByCine(false);
    EXPECT_FALSE(m_pHero->m_bPathfindingActive);
    EXPECT_EQ(m_pHero->m_fPathfindingStopDistance, 0.25f);
}

TEST_F(xCKmHeroLocksTest, TheActivateStrokeIsEatenByItsFirstReader)
{
    Start();
    Stroke(xSInputKey::KEY_E);
    // Reading the stroke leaves it in place; eating it answers true once and then hides it from
    // both queries.
    EXPECT_TRUE(m_pHero->GetActionActivateJustStroke());
    EXPECT_TRUE(m_pHero->EatActionActivateJustStroke());
    EXPECT_FALSE(m_pHero->EatActionActivateJustStroke());
    EXPECT_FALSE(m_pHero->GetActionActivateJustStroke());
    // The next frame makes room for a new stroke, since the first one stays eaten.
    Step();
    Stroke(xSInputKey::KEY_E);
    // A locked hero reads no stroke and eats none.
    m_pHero->SetInputsEnabledByCall(false);
    // The refusal must not mark the stroke as eaten: once the lock is given back in the same
    // frame, it can still be taken.
    EXPECT_FALSE(m_pHero->EatActionActivateJustStroke());
    m_pHero->SetInputsEnabledByCall(true);
    EXPECT_TRUE(m_pHero->EatActionActivateJustStroke());
}

TEST_F(xCKmHeroLocksTest, TeleportsSetBothPosesAndTheSamePositionTouchesNothing)
{
    // Set before Start, as the character is expected to exist right after it.
    m_pHero->m_bUsePhysicCharacter = true;
    Start({Floor()});
    xIPhysicCharacter* const pCharacter = m_pHero->GetPhysicCharacter();
    ASSERT_NE(pCharacter, nullptr);
    // The character moved elsewhere: a teleport to the current position leaves it there.
    pCharacter->SetPosition(xCVec3(7.0f, 0.0f, 7.0f));
    // The skip compares with the hero's own position, not the character's, so a character that has
    // drifted away is not brought back by this call.
    m_pHero->Teleport(m_pHero->m_v3CurPos);
    xExpectNearVec(pCharacter->GetPosition(), xCVec3(7.0f, 0.0f, 7.0f));
    m_pHero->Teleport(xCVec3(1.0f, 0.0f, 2.0f));
    xExpectNearVec(pCharacter->GetPosition(), xCVec3(1.0f, 0.0f, 2.0f));
    xExpectNearVec(m_pHero->GetPos(), xCVec3(1.0f, 0.0f, 2.0f));
    // By a direction: the yaw of its XZ angle, +-pi/2 along x.
    m_pHero->Teleport(xCVec3(1.0f, 0.0f, 2.0f), xCVec3(-1.0f, 5.0f, 0.0f));
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), -0.5f * c_fKmPi, 1e-5f);
    EXPECT_NEAR(xKmYawOf(m_pHero->GetRot()), -0.5f * c_fKmPi, 1e-5f);
    // A smooth turn goes the short way at 1 rad/s and ends on the target.
    m_pHero->SetSmoothRotAngleXZ(-0.5f * c_fKmPi + 0.1f + 2.0f * c_fKmPi);
    Step();
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), -0.5f * c_fKmPi + c_fHeroTestFrame, 1e-5f);
    // Four frames of 1/30 s allow 0.133 rad at 1 rad/s, more than the 0.1 rad asked for, so the
    // turn has to stop on the target without overshooting and then clear it.
    Step(3);
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), -0.5f * c_fKmPi + 0.1f, 1e-5f);
    EXPECT_EQ(m_pHero->m_fTargetYaw, xCKmHeroGo::c_fNoYaw);
}

TEST_F(xCKmHeroLocksTest, WithoutTheDeathRuleTheHeroNeverDies)
{
    m_oGame.SetDeathRule(false);
    Start();
    // Dying still takes the sanity to 0; it is the rule that decides whether this counts as death.
    m_pHero->Sc_Die();
    EXPECT_EQ(m_pScene->GetSanity(), 0.0f);
    EXPECT_FALSE(m_pHero->Sc_IsDead());
    EXPECT_TRUE(m_pHero->CanUseInputs());
    // Turning the rule on makes him dead at once, with no frame in between: death is worked out
    // from the rule and the sanity when it is asked for.
    m_oGame.SetDeathRule(true);
    EXPECT_TRUE(m_pHero->Sc_IsDead());
    EXPECT_FALSE(m_pHero->CanUseInputs());
}

TEST_F(xCKmHeroLocksTest, SanityAtZeroPlaysTheDeathCinematicThatFrameAndItsEndIsNoted)
{
    xCCinematicGo* const pCinematic = new xCCinematicGo;
    pCinematic->SetGoName("Death"_xs);
    // The cinematic is found by its name, so the name and the reference are set before Start.
    m_pHero->m_oDeathCinematic.SetTargetName("Death"_xs);
    Start({pCinematic});
    // A frame at full sanity must not start it, so the play seen later can only come from the
    // death.
    Step();
    EXPECT_FALSE(pCinematic->Sc_HasEverPlayed());
    m_pScene->KillHero();
    Step();
    EXPECT_TRUE(pCinematic->Sc_HasEverPlayed());
    EXPECT_TRUE(m_pHero->m_bDeathStarted);
    EXPECT_FALSE(m_pHero->IsDeathCinematicEnded());
    // The cinematic has no content and may already have finished within that step. Only if it
    // still runs is it stopped by hand, after a frame that shows the end is not noted too early.
    if (pCinematic->IsPlayingCinematic())
    {
        Step();
        EXPECT_FALSE(m_pHero->IsDeathCinematicEnded());
        pCinematic->StopCinematic();
    }
    // The hero notes the end in his own update, so one more frame is needed after the cinematic
    // has stopped.
    Step();
    EXPECT_TRUE(m_pHero->IsDeathCinematicEnded());
}

TEST_F(xCKmHeroLocksTest, AnInstantGameOverEndsTheDeathAtOnce)
{
    Start();
    // The feedback must start at its best, or finding it at 0 below would not show a jump.
    ASSERT_EQ(m_pScene->GetUiFeedbackSanityRatio(), 1.0f);
    m_pHero->Sc_InstantGameOver();
    EXPECT_TRUE(m_pHero->IsDead());
    EXPECT_TRUE(m_pHero->IsDeathCinematicEnded());
    // The feedback stands at the worst at once, for the HUD, the camera and the pad alike.
    EXPECT_EQ(m_pScene->GetUiFeedbackSanityRatio(), 0.0f);
    EXPECT_EQ(m_pScene->GetCameraFeedbackSanityRatio(), 0.0f);
    EXPECT_EQ(m_pScene->GetPadFeedbackSanityRatio(), 0.0f);
    // A load after it (the retry) stands at full sanity at once.
    xCGoStateKmHero oState;
    // The state is saved from the dead hero himself, and loading it still brings the feedback back
    // to 1 without a frame to blend over.
    m_pHero->SaveGoState(oState);
    m_pHero->LoadGoState(oState);
    EXPECT_EQ(m_pScene->GetUiFeedbackSanityRatio(), 1.0f);
}

TEST_F(xCKmHeroLocksTest, ScriptMatchesGainShowTheItemAndLossesStopAtZero)
{
    xCTestMatchesItemGo* const pItem = Item();
    Start({pItem});
    EXPECT_EQ(pItem->m_uMax, 8u);
    pItem->SetCount(2);
    pItem->m_bHidden = true;
    // Asking for 3 out of 2 stops at 0 and plays one loss sound for the whole loss, not one for
    // each match. The second call finds nothing to lose and stays silent.
    m_pHero->Sc_LooseMatches(3);
    EXPECT_EQ(m_pHero->Sc_GetMatchesCount(), 0u);
    EXPECT_EQ(pItem->m_uLossSounds, 1u);
    m_pHero->Sc_LooseMatches(3);
    EXPECT_EQ(pItem->m_uLossSounds, 1u);
    // 20 are asked for but the count stops at the maximum of 8, and the gain also brings the
    // hidden item back into view.
    m_pHero->Sc_GainMatches(20);
    EXPECT_FALSE(pItem->m_bHidden);
    EXPECT_EQ(m_pHero->GetMatchesCount(), 8u);
    m_pHero->Sc_DisableMatches();
    EXPECT_TRUE(pItem->m_bHidden);
    m_pHero->Sc_EnableMatches();
    EXPECT_FALSE(pItem->m_bHidden);
    // Lowering the limit also cuts what he already carries, from 8 down to 3.
    m_pHero->SetMaxMatchesAllowed(3);
    EXPECT_EQ(pItem->m_uMax, 3u);
    EXPECT_EQ(pItem->m_uCount, 3u);
}

TEST_F(xCKmHeroLocksTest, TheGhostsOneQueryAnswersAsTheFiveLockQueriesInEveryState)
{
    Start();
    // Every mix of the four locks (0, 1 or 2 each), the death cinematic's end and the death.
    for (unsigned uMix = 0; uMix < 81 * 4; ++uMix)
    {
        // The mix number is read as four digits in base 3, one for each lock, and the remaining 0
        // to 3 as two bits. Mix 200 gives journal 2, text panel 0, mash 1 and details camera 1,
        // and leaves 2: the cinematic has not ended and the sanity is 0.
        unsigned u = uMix;
        for (unsigned* pLock : {&m_pHero->m_uInputLockJournal, &m_pHero->m_uInputLockTextPanel,
                                &m_pHero->m_uInputLockMash, &m_pHero->m_uInputLockDetailsCamera})
        {
            *pLock = u % 3;
            u /= 3;
        }
        m_pHero->m_bDeathCinematicEnded = (u & 1) != 0;
        m_pScene->SetSanity((u & 2) != 0 ? 0.0f : 10.0f);
        SCOPED_TRACE(uMix);
        for (bool bDetails : {false, true})
        {
            // The qualified name bypasses virtual dispatch and runs the interface's own version.
            // It serves as the reference that the hero's answer and the scene's must match.
            bool const bPlain = m_pHero->xIKmSceneHero::AllowsGhostUpdate(bDetails);
            EXPECT_EQ(m_pHero->AllowsGhostUpdate(bDetails), bPlain);
            EXPECT_EQ(m_pScene->GetGhostUpdateEnabled(bDetails), bPlain);
        }
    }
    // The mix reached both answers, the death one included.
    m_pHero->m_uInputLockJournal = m_pHero->m_uInputLockTextPanel = m_pHero->m_uInputLockMash = 0;
    m_pHero->m_uInputLockDetailsCamera = 0;
    // The last mix, 323, left both bits set, so with all four locks at 0 it is the death that
    // refuses here. Restoring the sanity alone turns the answer, although the cinematic's end is
    // still noted.
    EXPECT_FALSE(m_pHero->AllowsGhostUpdate(true));
    m_pScene->SetSanity(10.0f);
    EXPECT_TRUE(m_pHero->AllowsGhostUpdate(true));
}

// The renderer's question: a buffer of the body's geometry is the hero's, a
// buffer of another mesh is not, and without a body nothing is.
TEST_F(xCKmHeroLocksTest, OnlyTheBodysBuffersAreTheHeros)
{
    Start();
    xCTResourcePtr<xCGeometry> const& rGeometry = m_pHero->m_oBody.GetGeometry();
    ASSERT_FALSE(rGeometry.IsNull());
    // With exactly one mesh, the buffer taken below stands for the whole body.
    ASSERT_EQ(rGeometry->GetMeshCount(), 1u);
    xCMeshBuffer const* const pOwn = rGeometry->GetMeshes()[0]->GetMeshBuffer().Get();
    ASSERT_NE(pOwn, nullptr);
    EXPECT_TRUE(m_pHero->IsHeroBuffer(*pOwn));
    // A mesh with a buffer of its own, so the refusal comes from the comparison and not from a
    // missing buffer.
    xCTResourcePtr<xCMesh> const pOther = xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f));
    ASSERT_NE(pOther->GetMeshBuffer().Get(), nullptr);
    EXPECT_FALSE(m_pHero->IsHeroBuffer(*pOther->GetMeshBuffer().Get()));
    // An empty reference takes the body's geometry away, so there is nothing left for a buffer to
    // match.
    m_pHero->m_oBody.SetGeometryRef(xCResourceRef());
    EXPECT_FALSE(m_pHero->IsHeroBuffer(*pOwn));
}
