// Pick-ups in a running scene: the full refusal and what each rule gives,
// the delayed success behind a trigger bloc, deactivation while pending, and
// the saved state with its damaged forms.
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Game/Story/xKmInteractionCineBlocs.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"
#include "Game/Zones/xKmPickupGo.h"
#include "Tests/KmGame/Doors/xKmDoorTestSupport.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <cmath>

namespace
{
// Plays picks against a running scene: the hero stands beside a pick-up that finds its item by
// target name, and a stroke of E takes from it. StartPickup puts the objects in the scene, hands
// over the inventory and sets the item to 8 out of 10. The tests then let time pass and read the
// item's count, the units left in the pick-up, its signals and its activity. Animation, delay and
// counts that the start may read are set before it; state that a later case needs again is written
// back by hand.
class xCKmPickupTest : public xCKmDoorTest
{
protected:
    void SetUp() override
    {
        xCKmDoorTest::SetUp();
        m_pPickup = new xCKmPickupGo;
        m_pPickup->SetGoName("Matches"_xs);
        m_pPickup->SetInitialPos(xCVec3(0.0f, 0.0f, -0.5f));
        m_pPickup->GrabExtent().SetBox(xCVec3(1.0f, 1.0f, 2.0f));
        // These tests light no match, so a pick-up that asks for a hand light would make every
        // press depend on one.
        m_pPickup->m_oCondition.m_bNeedsHandLight = false;
        m_pPickup->m_pItem.SetTargetName("Box"_xs);
        m_pItem = new xCKmInventoryItemGo;
        m_pItem->SetGoName("Box"_xs);
        m_pItem->m_uMaxCount = 10;
        m_pItem->m_uInitialCount = 8;
        m_pZoneSettings = new xCKmActionZoneSettingsGo;
        m_pZoneSettings->SetGoName("PickSettings"_xs);
        m_pHero->SetInitialPos(xCVec3(0.0f, 0.0f, 0.5f));
    }
    void TearDown() override
    {
        // Only objects that never joined a level are deleted here. That is the zone settings when
        // a test starts without them, and all three when a test never starts the scene. The loop
        // comes before the base teardown because GetLevel still reads the objects.
        for (xCGameObject* pObject : {static_cast<xCGameObject*>(m_pPickup), static_cast<xCGameObject*>(m_pItem),
                                      static_cast<xCGameObject*>(m_pZoneSettings)})
            if (!pObject->GetLevel())
                delete pObject;
        xCKmDoorTest::TearDown();
    }
    void StartPickup(bool settings)
    {
        std::vector<xCGameObject*> vObjects = {Floor(), m_pItem, m_pPickup};
        if (settings)
        {
            m_pPickup->m_pSettings.SetTargetName("PickSettings"_xs);
            vObjects.push_back(m_pZoneSettings);
        }
        Start(vObjects);
        m_pScene->SetInventory(&m_oInventory);
        // Written after the start, so that a test begins at 8 whatever the start itself did with
        // the count.
        m_pItem->SetCount(8);
        Step();
    }
    void Press() { Stroke(xSInputKey::KEY_E); }
    // Rounds to the nearest frame. At thirty frames a second 1.1 seconds is 33 steps; cutting off
    // a quotient just below 33 would play one step too few.
    void StepFor(float seconds) { Step(int(std::lround(seconds / c_fHeroTestFrame))); }

    xCKmPickupGo* m_pPickup = nullptr;
    xCKmInventoryItemGo* m_pItem = nullptr;
    xCKmActionZoneSettingsGo* m_pZoneSettings = nullptr;
};
} // namespace

TEST_F(xCKmPickupTest, WhatAPickGivesByTheRemainingRuleAndTheReserve)
{
    struct xSCase
    {
        char const* m_szName;
        bool m_bLeave;
        // Units kept free below the item's maximum: with a maximum of 10, a reserve of 2 makes 8
        // the limit for a pick.
        unsigned m_uReserve;
        unsigned m_uItemAfter;
        unsigned m_uLeft;
        bool m_bActive;
        int m_iFull;
    };
    int iFull = 0, iSuccess = 0;
    Count(m_pPickup->m_oTriggerFullSignal, iFull);
    Count(m_pPickup->m_oTriggerSuccessSignal, iSuccess);
    // Each case starts with 8 held and 5 on offer. Leaving the rest takes 2 and keeps 3; with a
    // reserve of 2 the limit is 8, already reached, so nothing moves; without either rule the item
    // stops at 10 and the other 3 units are gone with the pick-up. In the last case 10 - 12 in
    // unsigned arithmetic would give a huge limit, and the pick would wrongly go through.
    for (xSCase const& rCase : {xSCase{"let remaining", true, 0, 10, 3, true, 0},
                                xSCase{"reserve reached", false, 2, 8, 5, true, 1},
                                xSCase{"all given", false, 0, 10, 0, false, 0},
                                // A reserve above the maximum must not wrap the limit.
                                xSCase{"reserve above maximum", false, 12, 8, 5, true, 1}})
    {
        SCOPED_TRACE(rCase.m_szName);
        m_pPickup->m_bLeaveRemainingIfFull = rCase.m_bLeave;
        m_pItem->m_uPickupReserveCount = rCase.m_uReserve;
        // The scene starts once, in the first case, and serves the others too. That is why the
        // item's count, the units left, the activity and both counters are written anew for each
        // case.
        if (!m_pScene->IsStarted())
            StartPickup(false);
        m_pItem->SetCount(8);
        // The step is joined only with units left.
        m_pPickup->m_uCountLeft = 5;
        m_pPickup->SetActive(true);
        iFull = iSuccess = 0;
        StepFor(1.1f);
        Press();
        Step();
        EXPECT_EQ(m_pItem->GetCurrentCount(), rCase.m_uItemAfter);
        EXPECT_EQ(m_pPickup->m_uCountLeft, rCase.m_uLeft);
        EXPECT_EQ(m_pPickup->Sc_IsActive(), rCase.m_bActive);
        EXPECT_EQ(m_pPickup->IsVisible(), rCase.m_bActive);
        EXPECT_EQ(iFull, rCase.m_iFull);
        // One press fires exactly one of the two signals: success when something was taken, full
        // when it was refused.
        EXPECT_EQ(iSuccess, 1 - rCase.m_iFull);
        if (rCase.m_bLeave)
        {
            // Now full: the next press is refused.
            StepFor(1.1f);
            Press();
            Step();
            // The counter was still 0 after the first press of this case, so the 1 belongs to this
            // second press.
            EXPECT_EQ(iFull, 1);
            EXPECT_EQ(m_pPickup->m_uCountLeft, 3u);
        }
    }
}

// The editor's marker of a success stands for half a second after it, and
// not before any success.
TEST_F(xCKmPickupTest, TheSuccessMarkerShowsForHalfASecond)
{
    StartPickup(false);
    m_pPickup->m_uCountLeft = 5;
    m_pPickup->SetActive(true);
    // Draws into a fresh recorder at each call, so the result is the number of spheres in that one
    // drawing and not a running total.
    auto const Spheres = [&] {
        xRenderTest::xCRecordingImRenderer oRenderer;
        m_pPickup->DebugDraw(oRenderer, xCDebugDrawInfo());
        unsigned uCount = 0;
        for (auto const& rCall : oRenderer.m_aCalls)
            uCount += rCall.m_sName == "DrawSphere" ? 1u : 0u;
        return uCount;
    };
    StepFor(1.1f);
    EXPECT_EQ(Spheres(), 0u) << "no success yet";
    {
        // The hero stands placed: the extent is green; the object to take stands at its local offset.
        m_pPickup->_SetGeomLocalPos(xCVec3(0.0f, 0.5f, 0.0f));
        xRenderTest::xCRecordingImRenderer oRenderer;
        m_pPickup->DebugDraw(oRenderer, xCDebugDrawInfo());
        bool bGreen = false, bPlaced = false;
        for (auto const& rCall : oRenderer.m_aCalls)
        {
            bGreen = bGreen || (rCall.m_sName == "DrawLine3d" && rCall.m_oOpt.m_oColor == xColors::Green);
            // The expected place is (0, 0, -0.5) + (0, 0.5, 0) = (0, 0.5, -0.5). Floats hold these
            // halves exactly, so comparing with == is sound here.
            bPlaced = bPlaced || (rCall.m_sName == "DrawMatrix" &&
                                  rCall.m_m4Matrix.GetTranslation() == m_pPickup->GetInitialPos() + xCVec3(0.0f, 0.5f, 0.0f));
        }
        EXPECT_TRUE(bGreen);
        EXPECT_TRUE(bPlaced);
        m_pPickup->_SetGeomLocalPos(xCVec3::Null);
    }
    Press();
    Step();
    // The marker checks below mean something only after a real pick, so the test stops here
    // without one.
    ASSERT_TRUE(m_pPickup->Sc_IsEverPicked());
    EXPECT_EQ(Spheres(), 1u);
    // The two waits stand on either side of the half second: 0.4 seconds is still inside it, 0.4 +
    // 0.2 = 0.6 is past it.
    StepFor(0.4f);
    EXPECT_EQ(Spheres(), 1u);
    StepFor(0.2f);
    EXPECT_EQ(Spheres(), 0u);
}

TEST_F(xCKmPickupTest, ADelayedSuccessComesAfterTheBlocAndTheDelayUnlessDeactivated)
{
    m_pPickup->m_fTriggerSuccessDelay = 1.5f;
    m_pPickup->m_uInitialGainCount = 2;
    xCAlternateAnimatic& rAlternate = *m_pZoneSettings->m_oHeroSuccessAnimatics.AddAlternate();
    rAlternate.m_pAnimation = Clip(2.0f);
    xCKmActionZoneSettingsCineBloc* const pBloc = new xCKmActionZoneSettingsCineBloc;
    // The bloc starts 0.5 seconds into the animation and the delay of 1.5 runs from there, so the
    // success is due 2.0 seconds after the press. The checks at 1.9 and 2.1 seconds enclose that
    // moment.
    pBloc->m_fStartTime = 0.5f;
    rAlternate.m_oCinematic.AddBloc(*pBloc);
    StartPickup(true);
    Press();
    StepFor(1.9f);
    EXPECT_EQ(m_pItem->GetCurrentCount(), 8u);
    StepFor(0.2f);
    EXPECT_EQ(m_pItem->GetCurrentCount(), 10u);
    EXPECT_TRUE(m_pPickup->Sc_IsEverPicked());

    // Deactivated while pending: nothing until it is active again.
    m_pPickup->m_uCountLeft = 2;
    // At 5 the item has room for the 2 units, so the maximum of 10 can't be what holds the gift
    // back.
    m_pItem->SetCount(5);
    m_pPickup->SetActive(true);
    // Called directly, this skips the press and the animation; only the delay of 1.5 seconds is
    // left to wait for.
    m_pPickup->_TriggerSuccess();
    m_pPickup->Sc_Deactivate();
    StepFor(2.0f);
    EXPECT_EQ(m_pItem->GetCurrentCount(), 5u);
    EXPECT_FALSE(m_pPickup->IsInStep());
    m_pPickup->Sc_Activate();
    // Two seconds cover the whole delay again, so the check holds whether the wait resumes or
    // starts over.
    StepFor(2.0f);
    EXPECT_EQ(m_pItem->GetCurrentCount(), 7u);
}

TEST_F(xCKmPickupTest, TheSavedCountAndItsDamagedForms)
{
    StartPickup(false);
    xCKmPickupGoState oState;
    m_pPickup->SaveGoState(oState);
    // An untouched pick-up stores this value and not its actual count of 5.
    EXPECT_EQ(oState.m_uCountLeft, 0xFFFFFFFFu);
    EXPECT_TRUE(oState.m_bActive);
    // A count above what the level gives is clamped; active with nothing left loads inactive.
    oState.m_uCountLeft = 40;
    m_pPickup->LoadGoState(oState);
    EXPECT_EQ(m_pPickup->m_uCountLeft, 5u);
    // The state still says active here; the zero count alone must turn the pick-up off and hide
    // it.
    oState.m_uCountLeft = 0;
    m_pPickup->LoadGoState(oState);
    EXPECT_FALSE(m_pPickup->Sc_IsActive());
    EXPECT_FALSE(m_pPickup->IsVisible());

    // Stored states of each minor.
    struct xSCase
    {
        unsigned m_uMinor;
        unsigned m_uStored;
        unsigned m_uLoaded;
        bool m_bActive;
    };
    // The stored activity is true in every case. Minor 0 has no count and loads as 0 and inactive;
    // minor 1 turns a stored 0 into 0xFFFFFFFF; minor 2 keeps the 0 and drops the activity. Minor
    // 3 returns both as stored, even active with 0 left, which LoadGoState then settles as above.
    for (xSCase const& rCase : {xSCase{0, 0, 0, false}, xSCase{1, 0, 0xFFFFFFFFu, true}, xSCase{2, 0, 0, false},
                                xSCase{3, 0, 0, true}, xSCase{3, 4, 4, true}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        xCTestRecordSerializer oRecord(true);
        xCKmPickupGoState oSource;
        // The qualified call writes the base part alone. The fields after it are written by hand
        // in the order the loader reads them: ever picked, active, then the count from minor 1 on.
        ASSERT_TRUE(oSource.xIGoState::Serialize(oRecord));
        ASSERT_TRUE(oRecord.Serialize(oSource.m_bEverPicked, ""));
        bool bActive = true;
        ASSERT_TRUE(oRecord.Serialize(bActive, ""));
        xUInt32 uCount = rCase.m_uStored;
        if (rCase.m_uMinor >= 1)
        {
            ASSERT_TRUE(oRecord.Serialize(uCount, ""));
        }
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmPickupGoState::c_u32MetaClassId, rCase.m_uMinor);
        xCKmPickupGoState oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        EXPECT_EQ(oLoaded.m_uCountLeft, rCase.m_uLoaded);
        EXPECT_EQ(oLoaded.m_bActive, rCase.m_bActive);
    }
}

TEST_F(xCKmPickupTest, ThePreStartCheckNamesOnlyATargetItCannotFind)
{
    // A pick-up without an item is a defined case (it gives nothing): no report.
    xCKmPickupGo oPickup;
    oPickup.SetGoName("Note"_xs);
    xCGameReport oReport;
    oPickup.GameCheck(xSGameCheck::ePreStart, oReport);
    EXPECT_EQ(oReport.GetEntries().GetCount(), 0u);
    oPickup.m_pTarget.SetTargetName("level:Nowhere"_xs);
    // The report is used again and gathers entries; since the first check added none, the entry at
    // index 0 comes from this one.
    oPickup.GameCheck(xSGameCheck::ePreStart, oReport);
    ASSERT_EQ(oReport.GetEntries().GetCount(), 1u);
    // The whole text is compared, so a change of wording in the check has to be made here as well.
    EXPECT_STREQ(oReport.GetEntries()[0]->GetText().Sz(),
                 "Action zone 'Note' can't resolve action zone target ''level:Nowhere'");
    EXPECT_EQ(oReport.GetEntries()[0]->GetLevel(), xSGameReportLevel::eError);
}
