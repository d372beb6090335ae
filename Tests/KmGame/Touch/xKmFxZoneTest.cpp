// Effect zones: the hero inside (a box's boundary is outside), the water
// level they publish, activation rules and old data; the water-level
// effector on new and old particles.
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Game/Touch/xKmFxZoneGo.h"
#include "Game/Touch/xKmWaterLevelEffector.h"
#include "Tests/KmGame/Touch/xKmTouchTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"

namespace
{
// Tests effect zones in a running scene and the effector that places particles on the water level.
// Zone builds a box zone that publishes a fixed height and finds its settings by name; a test
// starts the scene with such zones, steps it and reads the water level back from the scene. That
// level is the state shared by both subjects: zones write it, and the effector reads it through
// the scene in its context.
class xCKmFxZoneTest : public xCKmTouchTest
{
protected:
    static xCKmFxZoneGo* Zone(char const* name, xCVec3 const& centre, float height)
    {
        xCKmFxZoneGo* const pZone = new xCKmFxZoneGo;
        pZone->SetGoName(xCTStr<char>(name));
        pZone->SetInitialPos(centre);
        // The values are half sizes: a zone centred at x = 1 has its face at x = 0.
        pZone->GrabExtent().SetBox(xCVec3(1.0f, 1.0f, 1.0f));
        pZone->m_pSettings.SetTargetName("FxSettings"_xs);
        pZone->m_bFixedHeight = true;
        pZone->m_fFixedHeight = height;
        return pZone;
    }
};
} // namespace

// The three zones have different heights, 0.7, 0.2 and 0.9, so the level read from the scene tells
// which one wrote it.
TEST_F(xCKmFxZoneTest, AZoneHoldingTheHeroPublishesItsHeightAndItsBoundaryIsOutside)
{
    xCKmFxZoneSettingsGo* const pSettings = new xCKmFxZoneSettingsGo;
    pSettings->SetGoName("FxSettings"_xs);
    // The hero stands at x = 0, on the face of the boundary zone.
    xCKmFxZoneGo* const pBoundary = Zone("Boundary", xCVec3(1.0f, 0.0f, 3.5f), 0.7f);
    xCKmFxZoneGo* const pPuddle = Zone("Puddle", xCVec3(0.0f, 0.0f, 3.0f), 0.2f);
    xCKmFxZoneGo* const pBare = Zone("Bare", xCVec3(0.0f, 0.0f, 3.0f), 0.9f);
    // No object of this name is started, so the pointer finds nothing. The zone shares the
    // puddle's place, so it would hold the hero if it were active.
    pBare->m_pSettings.SetTargetName("Nothing"_xs);
    Start({WalkableFloor(), pSettings, pBoundary, pPuddle, pBare});
    EXPECT_TRUE(pBoundary->Sc_IsActive());
    EXPECT_FALSE(pBoundary->Sc_ContainsHero());
    EXPECT_TRUE(pPuddle->Sc_ContainsHero());
    // Without settings a zone cannot be activated.
    EXPECT_FALSE(pBare->Sc_IsActive());
    // An explicit call must fail as well, not just the activation at the start.
    pBare->Sc_Activate();
    EXPECT_FALSE(pBare->Sc_IsActive());
    Step();
    EXPECT_FLOAT_EQ(m_pScene->GetWaterLevel(), 0.2f);
    // Switched off, the puddle no longer writes the level.
    pPuddle->Sc_SetActive(false);
    pPuddle->Sc_Deactivate();
    // The scene keeps the last level written, so it is cleared by hand; a zone still at work would
    // bring back 0.2 in the next step.
    m_pScene->SetWaterLevel(0.0f);
    Step();
    EXPECT_FLOAT_EQ(m_pScene->GetWaterLevel(), 0.0f);
    // A save of the switched-off zone switches it off again after a start.
    xCKmFxZoneGoState oState;
    // Saved while the zone is off. It is then switched on, so that the load has something to
    // change.
    pPuddle->SaveGoState(oState);
    pPuddle->Sc_SetActive(true);
    pPuddle->Sc_SetActive(true);
    EXPECT_TRUE(pPuddle->Sc_IsActive());
    pPuddle->LoadGoState(oState);
    EXPECT_FALSE(pPuddle->Sc_IsActive());
}

// The record is written by hand in the order of minor 0: the base class, the settings pointer, the
// start flag, and nothing about a height.
TEST_F(xCKmFxZoneTest, ZonesOfFirstDataHaveNoFixedHeight)
{
    xCKmFxZoneGo oSource;
    oSource.m_bActiveOnStart = false;
    xCTestRecordSerializer oData(true);
    // The qualified call writes the base class part alone; the zone's own Serialize would write
    // today's layout.
    ASSERT_TRUE(oSource.xCExtentGo::Serialize(oData));
    ASSERT_TRUE(oSource.m_pSettings.Serialize(oData, ""));
    ASSERT_TRUE(oData.Serialize(oSource.m_bActiveOnStart, ""));
    oData.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oData, xCKmFxZoneGo::c_u32MetaClassId, 0);
    xCKmFxZoneGo oRead;
    // Set before reading: data without the field must not switch the fixed height on.
    oRead.m_bFixedHeight = false;
    ASSERT_TRUE(oRead.Serialize(oData));
    EXPECT_TRUE(oData.IsAtEnd());
    EXPECT_FALSE(oRead.m_bActiveOnStart);
    EXPECT_FALSE(oRead.m_bFixedHeight);
    EXPECT_FLOAT_EQ(oRead.m_fFixedHeight, 0.0f);
}

// A new particle goes to the level plus 0.1: 0.5 + 0.1 = 0.6, or 0.1 while the level is 0. Without
// a scene the level counts as 0, although the scene itself holds 0.5.
TEST_F(xCKmFxZoneTest, TheWaterLevelEffectorPutsOnlyNewParticlesOnTheSurface)
{
    Start({WalkableFloor()});
    xCKm3dParticleEffectorWaterLevelSettings oSettings;
    oSettings.m_fHeightOverWater = 0.1f;
    xCKm3dParticleEffectorWaterLevel oEffector;
    oEffector.SetSettings(oSettings);
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bScene;
        float m_fLevel;
        float m_fNew;
    } const aCases[] = {{"the scene's level", true, 0.5f, 0.6f}, {"no level set yet", true, 0.0f, 0.1f},
                        {"no scene", false, 0.5f, 0.1f}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        m_pScene->SetWaterLevel(c.m_fLevel);
        // A fresh tank per case, since the effector changes the positions in it.
        xCParticleTank oTank;
        unsigned const uNew = oTank.RequestParticle(xCVec3(1.0f, 3.0f, 1.0f), 0.1f);
        unsigned const uOld = oTank.RequestParticle(xCVec3(2.0f, 3.0f, 2.0f), 0.1f);
        // Life equal to the full life time marks a particle as new. The other has 1.5 of 2 left,
        // counts as old and must stay at its height of 3.
        oTank.GrabParticles()[uNew].m_fLifeTime = oTank.GrabParticles()[uNew].m_fLife;
        oTank.GrabParticles()[uOld].m_fLifeTime = 2.0f;
        oTank.GrabParticles()[uOld].m_fLife = 1.5f;
        xIPartEffectorCtx oContext;
        oContext.m_pScene = c.m_bScene ? m_pScene.get() : nullptr;
        oEffector.UpdateTank(oTank, oContext);
        EXPECT_FLOAT_EQ(oTank.GetParticles()[uNew].m_v3Pos.m_fY, c.m_fNew);
        EXPECT_FLOAT_EQ(oTank.GetParticles()[uOld].m_v3Pos.m_fY, 3.0f);
    }
}
