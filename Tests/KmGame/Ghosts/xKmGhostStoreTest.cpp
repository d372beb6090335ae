// The ghost's stored forms: its waypoint list held to 32 by editing and by
// loading, the fields of old minors, and the saved state given back with
// its entry actions but not its signals.
#include "Tests/KmGame/Ghosts/xKmGhostTestSupport.h"
#include "Tests/Support/xLogCapture.h"

#include <cstdio>
#include <string>

namespace
{
using S = xSKmGhostState;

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
    EXPECT_TRUE(oGhost._Ui_AddWaypoint());
    EXPECT_EQ(oGhost.m_vpWaypoints.GetCount(), 32u);
    EXPECT_FALSE(oGhost._Ui_AddWaypoint());
    EXPECT_FALSE(oGhost._Ui_CloneIndexedWaypoint(0));
    xCTString<char> sText;
    ASSERT_TRUE(oGhost._Ui_CopyIndexedWaypoint(0, sText));
    EXPECT_FALSE(oGhost._Ui_PasteIndexedWaypoint(sText));
    EXPECT_EQ(oGhost.m_vpWaypoints.GetCount(), 32u);

    xCKmGhostGo oThree;
    for (char const* szName : {"level:A", "level:B", "level:C"})
    {
        ASSERT_TRUE(oThree._Ui_AddWaypoint());
        oThree.m_vpWaypoints[oThree.m_vpWaypoints.GetCount() - 1]->m_pDummy.SetTargetName(xCTStr<char>(szName));
    }
    oThree.m_vpWaypoints[1]->m_fRadius = 3.0f;
    ASSERT_TRUE(oThree._Ui_CloneIndexedWaypoint(1));
    ASSERT_EQ(oThree.m_vpWaypoints.GetCount(), 4u);
    EXPECT_EQ(DummyName(oThree, 2), "level:B");
    EXPECT_EQ(oThree.m_vpWaypoints[2]->m_fRadius, 3.0f);
    EXPECT_EQ(DummyName(oThree, 3), "level:C");
    ASSERT_TRUE(oThree._Ui_RemoveIndexedWaypoint(0));
    EXPECT_EQ(DummyName(oThree, 0), "level:B");
    EXPECT_EQ(DummyName(oThree, 2), "level:C");
    // A paste of another class changes nothing.
    xCDummyGo oDummy;
    xCTString<char> sDummy;
    ASSERT_TRUE(xISerializable::CopyToString(oDummy, sDummy));
    EXPECT_FALSE(oThree._Ui_PasteIndexedWaypoint(sDummy));
    ASSERT_TRUE(oThree._Ui_CopyIndexedWaypoint(1, sText));
    EXPECT_TRUE(oThree._Ui_PasteIndexedWaypoint(sText));
    EXPECT_EQ(DummyName(oThree, 3), "level:B");
}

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
    xCLogCapture oLog;
    ASSERT_TRUE(xISerializable::PasteFromString(sText, pLoaded));
    EXPECT_FALSE(oLog.GetLines().empty());
    auto* const pGhost = dynamic_cast<xCKmGhostGo*>(pLoaded);
    ASSERT_TRUE(pGhost);
    EXPECT_EQ(pGhost->m_vpWaypoints.GetCount(), 32u);
    EXPECT_EQ(pGhost->m_vpWaypoints[0]->m_fProba, 0.5f);
    EXPECT_EQ(pGhost->m_fAttackReacDuration, 3.0f);
    EXPECT_EQ(pGhost->m_eInitialRoaming, xSKmGhostRoaming::Waypoints);
    EXPECT_EQ(pGhost->m_eInitialState, S::Inactive);
    EXPECT_STREQ(pGhost->m_aLightZones[2].GetTargetName().Sz(), "level:Lamp");
    EXPECT_TRUE(pGhost->m_bUpdateDuringDetailsCamera);
    delete pLoaded;
}

TEST_F(xCKmGhostTest, ASavedStateComesBackWithoutFiringItsSignalsAndBadValuesFallBack)
{
    xCRecordingGhost& rGhost = Start(xSKmGhostRoaming::ZoneRandom, S::Inactive);
    rGhost.SetPos(xCVec3(2.0f, 0.0f, 1.0f));
    rGhost._ChangeState(S::AttackingHeroFromZone);
    xCKmGhostGoState oState;
    rGhost.SaveGoState(oState);
    EXPECT_EQ(oState.m_eCurrentState, S::AttackingHeroFromZone);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oState, sText));
    xCKmGhostGoState oRead;
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(sText, oRead));
    EXPECT_EQ(oRead.m_eCurrentRoaming, xSKmGhostRoaming::ZoneRandom);
    EXPECT_EQ(oRead.m_v3Position, xCVec3(2.0f, 0.0f, 1.0f));

    rGhost._ChangeState(S::Roaming);
    rGhost.m_vFired.clear();
    rGhost.m_vAnims.clear();
    rGhost.LoadGoState(oRead);
    EXPECT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    EXPECT_EQ(rGhost.GetPos(), xCVec3(2.0f, 0.0f, 1.0f));
    // The entry's animation plays; its signals do not fire again.
    ASSERT_FALSE(rGhost.m_vAnims.empty());
    EXPECT_EQ(rGhost.m_vAnims.back(), xSKmGhostAnim::AttackReac);
    EXPECT_TRUE(rGhost.m_vFired.empty());

    struct xSCase
    {
        int m_iState;
        int m_iRoaming;
        S::EType m_eState;
        xSKmGhostRoaming::EType m_eRoaming;
        bool m_bLogged;
    };
    for (xSCase const c : {xSCase{11, 4, S::Inactive, xSKmGhostRoaming::ZoneRandom, false},
                           xSCase{42, 9, S::Inactive, xSKmGhostRoaming::ZoneRandom, true},
                           xSCase{-3, 3, S::Inactive, xSKmGhostRoaming::StayStill, true}})
    {
        SCOPED_TRACE(c.m_iState);
        xCKmGhostGoState oBad;
        oBad.m_eCurrentState = S::EType(c.m_iState);
        oBad.m_eCurrentRoaming = xSKmGhostRoaming::EType(c.m_iRoaming);
        xCLogCapture oLog;
        rGhost.LoadGoState(oBad);
        EXPECT_EQ(rGhost.GetCurrentState(), c.m_eState);
        EXPECT_EQ(rGhost.GetCurrentRoaming(), c.m_eRoaming);
        EXPECT_EQ(!oLog.GetLines().empty(), c.m_bLogged);
    }
    // Without settings the ghost is disabled.
    rGhost.m_oSettings.Unresolve();
    rGhost.LoadGoState(oRead);
    EXPECT_EQ(rGhost.GetCurrentState(), S::Disabled);
}
} // namespace
