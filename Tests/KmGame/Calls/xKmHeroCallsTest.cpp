// The level calls on the hero, the sanity and the game state: what each
// does when its targets resolve, what it leaves alone when they do not, and
// what the level check reports.
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameState.h"
#include "Game/Calls/xKmHeroCalls.h"
#include "Game/Calls/xKmSceneCalls.h"
#include "Tests/KmGame/Calls/xKmCallsTestSupport.h"

#include <string>

namespace
{
// Fires level calls through the fixture's signal and compares the hero, the scene or the state
// stack before and after. The tests share an order: StartWithSignal brings up the scene, Add
// creates a call on the signal, Register ties the signal to the scene, and Run fires the call. One
// test leaves Register out to show that the calls then have no effect. GameCheck is asked
// separately with a report, whose entries are counted by their text.
class xCKmHeroCallsTest : public xCKmCallsTest
{
};

// Adds nothing to the base state; the stack test needs two states it can tell apart by address.
class xCPlainTestState : public xIGameState
{
};
} // namespace

TEST_F(xCKmHeroCallsTest, TeleportTakesTheMarkersPoseOnlyWhenBothResolve)
{
    StartWithSignal();
    xCKmTeleportCall& rCall = Add<xCKmTeleportCall>();
    rCall.SetHeroPtrName("Hero"_xs);
    Register();
    // The reference for the rows that must leave the hero where it was.
    xCVec3 const v3Start = m_pHero->GetPos();
    struct
    {
        char const* m_szMarker;
        bool m_bRotation;
        bool m_bMoves;
        unsigned m_uMarkerWarnings;
    } const aCases[] = {
        // An empty marker is a choice of the level, not a fault.
        {"", true, false, 0},
        {"level:Nowhere", true, false, 1},
        {"level:Marker", false, true, 0},
        {"level:Marker", true, true, 0},
    };
    for (auto const& rCase : aCases)
    {
        // Each row begins from the same place and a yaw of 3.0, so a move made by an earlier row
        // cannot pass for the result of this one.
        m_pHero->Teleport(v3Start, xKmYawRotation(3.0f));
        rCall.m_pTeleport.SetTargetName(xCTStr<char>(rCase.m_szMarker));
        rCall.m_bTeleportUsesRotation = rCase.m_bRotation;
        Run(rCall);
        xExpectNearVec(m_pHero->GetPos(), rCase.m_bMoves ? m_pMarker->GetPos() : v3Start);
        // The last row alone expects the marker's yaw of 0.5. The third moves the hero too, but
        // without the rotation flag it keeps 3.0.
        float const fYaw = rCase.m_bMoves && rCase.m_bRotation ? 0.5f : 3.0f;
        EXPECT_NEAR(m_pHero->GetRotAngleXZ(), fYaw, 1e-3f) << rCase.m_szMarker << rCase.m_bRotation;
        // A fresh report for each row, or the warning of "level:Nowhere" would be counted again in
        // the rows after it.
        xCGameReport oReport;
        rCall.GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
        EXPECT_EQ(CountEntries(oReport, "Teleport Call teleport ptr"), rCase.m_uMarkerWarnings) << rCase.m_szMarker;
        EXPECT_EQ(CountEntries(oReport, "Teleport Call hero ptr"), 0u);
        // The same targets checked after the start add no entry, not even for the marker that does
        // not exist.
        xCGameReport oLater;
        rCall.GameCheck(xSGameCheck::ePostStart, oLater, nullptr);
        EXPECT_TRUE(oLater.GetEntries().IsEmpty());
    }
    // The target is still the one of the last row, which is why the name ends in "level:Marker".
    xCTString<char> sName;
    rCall.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Teleport to level:Marker");
}

TEST_F(xCKmHeroCallsTest, DisablesAndEnablesCountAsLocksOfTheirOwn)
{
    StartWithSignal();
    xCKmDisableHeroCall& rDisable = Add<xCKmDisableHeroCall>();
    xCKmDisableHeroCall& rEnable = Add<xCKmDisableHeroCall>();
    rEnable.m_bEnableHero = true;
    // This check has to come before the hero is named below, as it counts the warning for an empty
    // pointer.
    xCGameReport oReport;
    rDisable.GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
    EXPECT_EQ(CountEntries(oReport, "Disable hero call hero ptr"), 1u) << "an empty hero is warned";
    rDisable.SetHeroPtrName("Hero"_xs);
    rEnable.SetHeroPtrName("Hero"_xs);
    Register();
    ASSERT_TRUE(m_pHero->CanUseInputs());
    // The locks go to 2 with these two runs, the first enable leaves 1 and the second 0.
    Run(rDisable);
    Run(rDisable);
    Run(rEnable);
    EXPECT_FALSE(m_pHero->CanUseInputs()) << "two locks, one release";
    Run(rEnable);
    EXPECT_TRUE(m_pHero->CanUseInputs());
    // A release without a lock does not bank one for later.
    Run(rEnable);
    // With the locks at 0, the extra enable has to leave them at 0. If it took them to -1, this
    // disable would only bring them back to 0 and the inputs would stay usable.
    Run(rDisable);
    EXPECT_FALSE(m_pHero->CanUseInputs());
    xCTString<char> sName;
    rEnable.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Hero inputs active");
    rDisable.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Hero inputs inactive");
}

TEST_F(xCKmHeroCallsTest, ForcedSanityShowsAtOnce)
{
    StartWithSignal();
    xCKmForceSanityCall& rCall = Add<xCKmForceSanityCall>();
    Register();
    // The expected values are fractions of the scene's own maximum; a maximum of 0 would make all
    // rows equal.
    float const fMax = m_pScene->GetMaxSanity();
    ASSERT_GT(fMax, 0.0f);
    struct
    {
        float m_fValue;
        // The ratio after clamping to 0..1: -2 is stored as 0 and 7 as 1, so 7 gives the maximum
        // and not seven times it.
        float m_fRatio;
    } const aCases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {-2.0f, 0.0f}, {7.0f, 1.0f}};
    for (auto const& rCase : aCases)
    {
        rCall.m_fSanityValue = rCase.m_fValue;
        Run(rCall);
        EXPECT_FLOAT_EQ(m_pScene->GetSanity(), rCase.m_fRatio * fMax) << rCase.m_fValue;
        // No smoothing towards it: the shown ratio is there in the same frame.
        EXPECT_FLOAT_EQ(m_pScene->GetUiFeedbackSanityRatio(), rCase.m_fRatio) << rCase.m_fValue;
    }
}

TEST_F(xCKmHeroCallsTest, PopAsksTheTopStateToLeave)
{
    StartWithSignal();
    xCKmPopGameStateCall& rCall = Add<xCKmPopGameStateCall>();
    Register();
    // An empty stack: nothing to ask.
    Run(rCall);
    xCPlainTestState* const pBottom = new xCPlainTestState;
    xCPlainTestState* const pTop = new xCPlainTestState;
    m_oGame.GetStateStack().Push(*pBottom);
    m_oGame.GetStateStack().Push(*pTop);
    ASSERT_EQ(m_oGame.GetStateStack().GetTop(), pTop);
    Run(rCall);
    // The call marks the top state and leaves it on the stack: both states are read here, before
    // PopAll takes them off.
    EXPECT_TRUE(pTop->AskedForPop());
    EXPECT_FALSE(pBottom->AskedForPop());
    xCTString<char> sName;
    rCall.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Exit");
    m_oGame.GetStateStack().PopAll();
}

TEST_F(xCKmHeroCallsTest, ACallWhoseSignalHasNoSceneDoesNothing)
{
    // Register is not called in this test, so the calls have no scene although m_pScene is
    // running.
    StartWithSignal();
    xCKmForceSanityCall& rSanity = Add<xCKmForceSanityCall>();
    // A value that would show: had the call reached the scene, the sanity compared below would
    // have dropped to 0.
    rSanity.m_fSanityValue = 0.0f;
    xCKmStopAnyAmbientFModEventCall& rStop = Add<xCKmStopAnyAmbientFModEventCall>();
    xCKmSetMasterLevelCall& rMaster = Add<xCKmSetMasterLevelCall>();
    rMaster.m_oLevelRef = xCResourceRef("Levels"_xs, "Other.level.xt"_xs, nullptr);
    float const fSanity = m_pScene->GetSanity();
    Run(rSanity);
    Run(rStop);
    Run(rMaster);
    EXPECT_EQ(m_pScene->GetSanity(), fSanity);
    EXPECT_TRUE(m_pScene->GetPendingMasterLevel().IsEmpty());
}

TEST_F(xCKmHeroCallsTest, AMasterLevelChangeStartsOnlyForAnotherLevel)
{
    StartWithSignal();
    xCKmSetMasterLevelCall& rCall = Add<xCKmSetMasterLevelCall>();
    Register();
    rCall.m_oLevelRef = xCResourceRef("Levels"_xs, "Other.level.xt"_xs, nullptr);
    Run(rCall);
    // The change is read as a pending request; the test does not wait for a level to load.
    EXPECT_TRUE(m_pScene->GetPendingMasterLevel() == rCall.m_oLevelRef);
    // The short name is the file part of the reference, without "Levels".
    xCTString<char> sName;
    rCall.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Other.level.xt");
}

TEST_F(xCKmHeroCallsTest, AMeshAnimationCallChecksItsAnimationAndItsMesh)
{
    StartWithSignal();
    xCKmPlayMeshAnimCall& rCall = Add<xCKmPlayMeshAnimCall>();
    Register();
    // Nothing is set yet, so both entries are expected. An empty mesh pointer is warned here,
    // unlike the empty marker of the teleport call.
    xCGameReport oReport;
    rCall.GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
    EXPECT_EQ(CountEntries(oReport, "Play mesh Anim Call has no animation"), 1u);
    EXPECT_EQ(CountEntries(oReport, "Play mesh Anim Call mesh ptr"), 1u);
    // Neither found: the call does nothing, silently.
    Run(rCall);
    rCall.m_oAnim = xCResourceRef("Anim"_xs, "wave.anm"_xs, xTGetMetaClassOf<xCAnimation>());
    rCall.m_pMesh.SetTargetName("level:Nowhere"_xs);
    Run(rCall);
    // A new report, so that the entries of the first check are not counted again. Naming an
    // animation ends its warning, while a mesh name that finds nothing still gives one.
    xCGameReport oNamed;
    rCall.GameCheck(xSGameCheck::ePreStart, oNamed, nullptr);
    EXPECT_EQ(CountEntries(oNamed, "Play mesh Anim Call has no animation"), 0u);
    EXPECT_EQ(CountEntries(oNamed, "Play mesh Anim Call mesh ptr"), 1u);
    xCTString<char> sName;
    rCall.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "wave.anm");
}
