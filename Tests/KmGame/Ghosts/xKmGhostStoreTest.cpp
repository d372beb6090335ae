// The ghost's stored forms: its waypoint list held to 32 by editing and by
// loading, the fields of each minor (written by a writer of that minor), and
// the saved state given back with its entry actions but not its signals.
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Tests/KmGame/Ghosts/xKmGhostTestSupport.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <string>

namespace
{
using S = xSKmGhostState;

// The index is not checked, so it must be below the waypoint count. Returning a std::string makes
// EXPECT_EQ compare characters and not addresses, and a null Sz() becomes "" because a std::string
// must not be built from null.
std::string DummyName(xCKmGhostGo const& ghost, unsigned i)
{
    char const* const sz = ghost.m_vpWaypoints[i]->m_pDummy.GetTargetName().Sz();
    return sz ? sz : "";
}

TEST_F(xCKmGhostTest, TheWaypointListIsEditedInPlaceAndNeverExceeds32)
{
    xCKmGhostGo oGhost;
    for (int i = 0; i < 31; ++i)
        ASSERT_TRUE(oGhost._Ui_AddWaypoint());
    // With the loop's 31 this is the 32nd waypoint, the last one accepted; the next call would be
    // the 33rd and is refused.
    EXPECT_TRUE(oGhost._Ui_AddWaypoint());
    EXPECT_EQ(oGhost.m_vpWaypoints.GetCount(), 32u);
    EXPECT_FALSE(oGhost._Ui_AddWaypoint());
    // Clone and paste lengthen the list as add does, so they meet the same limit. Copy only reads
    // and still works on a full list, which gives the paste below a valid waypoint text: its
    // refusal can come only from the count.
    EXPECT_FALSE(oGhost._Ui_CloneIndexedWaypoint(0));
    xCTString<char> sText;
    ASSERT_TRUE(oGhost._Ui_CopyIndexedWaypoint(0, sText));
    EXPECT_FALSE(oGhost._Ui_PasteIndexedWaypoint(sText));
    EXPECT_EQ(oGhost.m_vpWaypoints.GetCount(), 32u);

    xCKmGhostGo oThree;
    // Three different names let the later checks tell which waypoint stands at which index.
    for (char const* szName : {"level:A", "level:B", "level:C"})
    {
        ASSERT_TRUE(oThree._Ui_AddWaypoint());
        oThree.m_vpWaypoints[oThree.m_vpWaypoints.GetCount() - 1]->m_pDummy.SetTargetName(xCTStr<char>(szName));
    }
    // Only B gets a radius, so finding 3.0 at index 2 shows that the clone takes the fields along
    // with the dummy's name.
    oThree.m_vpWaypoints[1]->m_fRadius = 3.0f;
    // The clone goes in right after its source: A B C becomes A B B C, and C moves from index 2 to
    // 3.
    ASSERT_TRUE(oThree._Ui_CloneIndexedWaypoint(1));
    ASSERT_EQ(oThree.m_vpWaypoints.GetCount(), 4u);
    EXPECT_EQ(DummyName(oThree, 2), "level:B");
    EXPECT_EQ(oThree.m_vpWaypoints[2]->m_fRadius, 3.0f);
    EXPECT_EQ(DummyName(oThree, 3), "level:C");
    // Removing A shifts the rest down by one, which leaves B B C.
    ASSERT_TRUE(oThree._Ui_RemoveIndexedWaypoint(0));
    EXPECT_EQ(DummyName(oThree, 0), "level:B");
    EXPECT_EQ(DummyName(oThree, 2), "level:C");
    // A paste of another class changes nothing.
    xCDummyGo oDummy;
    xCTString<char> sDummy;
    ASSERT_TRUE(xISerializable::CopyToString(oDummy, sDummy));
    EXPECT_FALSE(oThree._Ui_PasteIndexedWaypoint(sDummy));
    // Index 1 is the cloned B. The paste appends it, giving B B C B. Finding it at index 3 also
    // shows that the refused paste before it left no entry behind.
    ASSERT_TRUE(oThree._Ui_CopyIndexedWaypoint(1, sText));
    EXPECT_TRUE(oThree._Ui_PasteIndexedWaypoint(sText));
    EXPECT_EQ(DummyName(oThree, 3), "level:B");
}

// The text round trip carries one waypoint too many. The light zones, the reaction duration and
// the camera flag are stored after the list, so their values show that the loader also reads past
// the entry it drops.
TEST_F(xCKmGhostTest, ALoadedListKeepsItsFirst32AndTheSecondReactionDurationWins)
{
    xCKmGhostGo oSource;
    for (int i = 0; i < 32; ++i)
        oSource._Ui_AddWaypoint();
    oSource.m_vpWaypoints[0]->m_fProba = 0.5f;
    oSource.m_fAttackReacDuration = 3.0f;
    oSource.m_eInitialRoaming = xSKmGhostRoaming::Waypoints;
    oSource.m_eInitialState = S::Inactive;
    oSource.m_aLightZones[2].SetTargetName("level:Lamp"_xs);
    oSource.m_bUpdateDuringDetailsCamera = true;
    // Data holding a 33rd waypoint, which no editing gives.
    oSource.m_vpWaypoints.AddCopy(new xCKmGhostWaypoint());
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oSource, sText));
    xISerializable* pLoaded = nullptr;
    // The capture has to exist before the paste, since the lines wanted are those written during
    // loading.
    xCLogCapture oLog;
    ASSERT_TRUE(xISerializable::PasteFromString(sText, pLoaded));
    EXPECT_FALSE(oLog.GetLines().empty());
    // The paste creates the object and hands back a base pointer. The cast checks that it is a
    // ghost, and the ASSERT stops the test before a null pointer is used.
    auto* const pGhost = dynamic_cast<xCKmGhostGo*>(pLoaded);
    ASSERT_TRUE(pGhost);
    EXPECT_EQ(pGhost->m_vpWaypoints.GetCount(), 32u);
    // The first waypoint's own value shows that the front of the list is kept and the surplus is
    // cut at its end.
    EXPECT_EQ(pGhost->m_vpWaypoints[0]->m_fProba, 0.5f);
    EXPECT_EQ(pGhost->m_fAttackReacDuration, 3.0f);
    EXPECT_EQ(pGhost->m_eInitialRoaming, xSKmGhostRoaming::Waypoints);
    EXPECT_EQ(pGhost->m_eInitialState, S::Inactive);
    EXPECT_STREQ(pGhost->m_aLightZones[2].GetTargetName().Sz(), "level:Lamp");
    EXPECT_TRUE(pGhost->m_bUpdateDuringDetailsCamera);
    // The object made by the paste belongs to the caller.
    delete pLoaded;
}

TEST_F(xCKmGhostTest, ASavedStateComesBackWithoutFiringItsSignalsAndBadValuesFallBack)
{
    // The ghost starts Inactive and is then put into an attack, so the saved state differs from
    // the initial one and a load that only reset the ghost would be noticed.
    xCRecordingGhost& rGhost = Start(xSKmGhostRoaming::ZoneRandom, S::Inactive);
    rGhost.SetPos(xCVec3(2.0f, 0.0f, 1.0f));
    rGhost._ChangeState(S::AttackingHeroFromZone);
    xCKmGhostGoState oState;
    rGhost.SaveGoState(oState);
    EXPECT_EQ(oState.m_eCurrentState, S::AttackingHeroFromZone);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oState, sText));
    // A separate object is read back, so the load further down depends on what the text carried
    // and not on oState.
    xCKmGhostGoState oRead;
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(sText, oRead));
    EXPECT_EQ(oRead.m_eCurrentRoaming, xSKmGhostRoaming::ZoneRandom);
    EXPECT_EQ(oRead.m_v3Position, xCVec3(2.0f, 0.0f, 1.0f));

    // The ghost leaves the attack first and the recordings are emptied after that, so what they
    // hold later comes from LoadGoState alone.
    rGhost._ChangeState(S::Roaming);
    rGhost.m_vFired.clear();
    rGhost.m_vAnims.clear();
    rGhost.LoadGoState(oRead);
    EXPECT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    EXPECT_EQ(rGhost.GetPos(), xCVec3(2.0f, 0.0f, 1.0f));
    // The entry's animation plays; its signals do not fire again.
    ASSERT_FALSE(rGhost.m_vAnims.empty());
    // Only the last animation counts, as more than one may be asked for during the load.
    EXPECT_EQ(rGhost.m_vAnims.back(), xSKmGhostAnim::AttackReac);
    EXPECT_TRUE(rGhost.m_vFired.empty());

    // The stored numbers, the state and roaming expected from them, and whether the load must log.
    struct xSCase
    {
        int m_iState;
        int m_iRoaming;
        S::EType m_eState;
        xSKmGhostRoaming::EType m_eRoaming;
        bool m_bLogged;
    };
    // State 11, the count the writer below passes for this enum, turns into Inactive silently,
    // while 42 and -3 do so with a log line. Roaming 4 and 3 are kept as ZoneRandom and StayStill;
    // 9 ends as ZoneRandom, the mode given to Start.
    for (xSCase const c : {xSCase{11, 4, S::Inactive, xSKmGhostRoaming::ZoneRandom, false},
                           xSCase{42, 9, S::Inactive, xSKmGhostRoaming::ZoneRandom, true},
                           xSCase{-3, 3, S::Inactive, xSKmGhostRoaming::StayStill, true}})
    {
        SCOPED_TRACE(c.m_iState);
        xCKmGhostGoState oBad;
        oBad.m_eCurrentState = S::EType(c.m_iState);
        oBad.m_eCurrentRoaming = xSKmGhostRoaming::EType(c.m_iRoaming);
        // A new capture for each case keeps one case's lines out of the next. The comparison below
        // works both ways: a line that should not be there fails as well.
        xCLogCapture oLog;
        rGhost.LoadGoState(oBad);
        EXPECT_EQ(rGhost.GetCurrentState(), c.m_eState);
        EXPECT_EQ(rGhost.GetCurrentRoaming(), c.m_eRoaming);
        EXPECT_EQ(!oLog.GetLines().empty(), c.m_bLogged);
    }
    // Without settings the ghost is disabled.
    rGhost.m_oSettings.Unresolve();
    // oRead loaded as an attack above, so the missing settings alone account for the different
    // result.
    rGhost.LoadGoState(oRead);
    EXPECT_EQ(rGhost.GetCurrentState(), S::Disabled);
}
} // namespace

namespace
{
// The ghost as a file of that minor holds it (no waypoints).
bool WriteGhostAtMinor(xCTestRecordSerializer& out, xCKmGhostGo& g, unsigned u, int storedState, float secondReac)
{
    // The value is taken by copy so that literals can be passed to Serialize, which works on a
    // variable.
    auto const f = [&out](float v) { return out.Serialize(v, ""); };
    auto const e = [&out](int v, int count) { return _xSaveEnumValue(out, v, "", 0, count); };
    // The fields must be written in the order the ghost reads them. Each step is joined with &&,
    // so nothing more is written after the first failure.
    bool b = g.xCPosRotGo::Serialize(out) && g.m_rrGeometry.Serialize(out, "") && g.m_oSettings.Serialize(out, "") &&
             g.m_oDarkZone.Serialize(out, "");
    if (u == 0)
    {
        bool bRoaming = false;
        b = b && e(storedState, 11) && out.Serialize(bRoaming, "");
    }
    else
        b = b && e(int(xSKmGhostState::Inactive), 11);
    // The blocks add up: minor 5 writes those of 2, 3, 4 and 5, minor 2 only the first. The
    // numbers differ from the ghost's defaults, so the test can tell a loaded field from an
    // untouched one.
    if (u >= 2)
        b = b && g.m_oStartsAttackingHeroSignal.Serialize(out, "") && g.m_oStartsDyingSignal.Serialize(out, "");
    if (u >= 3)
        b = b && e(int(xSKmGhostRoaming::StayStill), 5) && f(1.5f) && f(2.0f) && f(4.0f) && f(2.5f);
    if (u >= 4)
        b = b && g.m_oKillsHeroSignal.Serialize(out, "");
    if (u >= 5)
        b = b && f(1.25f) && f(3.0f) && f(6.0f) && f(0.75f);
    if (u >= 6)
    {
        // A length of zero means that no waypoint records follow.
        unsigned uNone = 0;
        b = b && out.Serialize(uNone, "Vector.Length");
    }
    if (u >= 7)
        b = b && f(0.3f);
    if (u >= 8)
        b = b && f(6.5f);
    if (u >= 9)
        b = b && f(1.1f) && f(1.2f) && f(1.3f);
    if (u >= 10)
        b = b && f(1.75f);
    if (u >= 11)
        for (auto& rZone : g.m_aLightZones)
            b = b && rZone.Serialize(out, "");
    // This is the second value for the reaction duration, after the 1.75 of minor 10. Both are in
    // the data from minor 12 on, and the one read later stays.
    if (u >= 12)
        b = b && f(secondReac);
    if (u >= 13)
    {
        bool bDetails = true;
        b = b && out.Serialize(bDetails, "");
    }
    return b;
}
} // namespace

TEST_F(xCKmGhostTest, EachMinorsGhostLoadsItsFieldsAndTheLaterReactionDurationWins)
{
    xCKmGhostGo oSource;
    // The minors include neighbours around the reaction duration: 10 and 11 hold only its first
    // value, 12 and 13 hold both.
    for (unsigned uMinor : {0u, 2u, 5u, 10u, 11u, 12u, 13u})
    {
        SCOPED_TRACE(uMinor);
        xCTestRecordSerializer oData(true);
        ASSERT_TRUE(WriteGhostAtMinor(oData, oSource, uMinor, int(xSKmGhostState::Dead), 9.0f));
        oData.StartLoading();
        // The minor must be set before Serialize runs, because it decides which fields are read
        // from the tokens.
        xTestLoadEveryClassWithOneAtMinor(oData, xCKmGhostGo::c_u32MetaClassId, uMinor);
        xCKmGhostGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData)) << oData.GetReadCount();
        // Leftover tokens would mean that the reader skipped a field this minor holds.
        EXPECT_TRUE(oData.IsAtEnd()) << oData.GetReadCount() << " of " << oData.GetTokens().size();
        // Picks between the written value and the default. For minor 5, held(5) gives the kill
        // radius 0.75, while held(7) is false and the retarget probability stays at 0.1.
        auto const held = [uMinor](unsigned from) { return uMinor >= from; };
        // Minor 0 held the current state, then a bool for the initial one.
        EXPECT_EQ(oLoaded.GetCurrentState(), uMinor == 0 ? xSKmGhostState::Dead : xSKmGhostState::Disabled);
        EXPECT_EQ(oLoaded.m_eInitialState, xSKmGhostState::Inactive);
        EXPECT_EQ(oLoaded.m_eInitialRoaming, held(3) ? xSKmGhostRoaming::StayStill : xSKmGhostRoaming::InitPos);
        EXPECT_EQ(oLoaded.m_fAttackRotationSpeed, held(3) ? 2.5f : 0.0f);
        EXPECT_EQ(oLoaded.m_fKillRadius, held(5) ? 0.75f : 0.0f);
        EXPECT_EQ(oLoaded.m_fWaypointRetargetProba, held(7) ? 0.3f : 0.1f);
        EXPECT_EQ(oLoaded.m_fEscapeRadius, held(8) ? 6.5f : 0.0f);
        EXPECT_EQ(oLoaded.m_fAttackRotationAccel, held(9) ? 1.3f : 0.0f);
        // Minors 0 to 5 leave 0, minors 10 and 11 give 1.75, and 12 and 13 give the 9.0 passed as
        // secondReac.
        EXPECT_EQ(oLoaded.m_fAttackReacDuration, held(12) ? 9.0f : held(10) ? 1.75f : 0.0f);
        EXPECT_EQ(oLoaded.m_bUpdateDuringDetailsCamera, held(13));
    }
}

// The static forms take a subject, find the ghost in it and edit that ghost's list, so the results
// are read from oGhost directly.
TEST_F(xCKmGhostTest, TheEditorEditsTheWaypointsOfTheGhostItsSubjectHolds)
{
    xCKmGhostGo oGhost;
    xCRecSubject oSubject;
    oSubject.Set(&oGhost, *xCTRegisterClass<xCKmGhostGo>::MetaClass(), nullptr, 0u, nullptr, 0xFFFFFFFFu);
    ASSERT_TRUE(xCKmGhostGo::_Ui_AddWaypoint(oSubject));
    oGhost.m_vpWaypoints[0]->m_fRadius = 2.0f;
    // The radius 2.0 goes from index 0 to 1 by the clone, then through the text to index 2 by the
    // paste, so the check on index 2 covers both steps.
    ASSERT_TRUE(xCKmGhostGo::_Ui_CloneIndexedWaypoint(oSubject, 0));
    xCTString<char> sText;
    ASSERT_TRUE(xCKmGhostGo::_Ui_CopyIndexedWaypoint(oSubject, 1, sText));
    ASSERT_TRUE(xCKmGhostGo::_Ui_PasteIndexedWaypoint(oSubject, sText));
    ASSERT_EQ(oGhost.m_vpWaypoints.GetCount(), 3u);
    EXPECT_EQ(oGhost.m_vpWaypoints[2]->m_fRadius, 2.0f);
    ASSERT_TRUE(xCKmGhostGo::_Ui_RemoveIndexedWaypoint(oSubject, 0));
    EXPECT_EQ(oGhost.m_vpWaypoints.GetCount(), 2u);
    // A subject that holds no ghost edits nothing.
    xCKmGhostSettingsGo oSettings;
    xCRecSubject oOther;
    // The subject is filled in the same way as the ghost's, but with an object of another class,
    // so the class is what makes the edits fail.
    oOther.Set(&oSettings, *xCTRegisterClass<xCKmGhostSettingsGo>::MetaClass(), nullptr, 0u, nullptr, 0xFFFFFFFFu);
    EXPECT_FALSE(xCKmGhostGo::_Ui_AddWaypoint(oOther));
    EXPECT_FALSE(xCKmGhostGo::_Ui_RemoveIndexedWaypoint(oOther, 0));
}
