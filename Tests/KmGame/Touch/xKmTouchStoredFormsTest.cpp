// Every stored class of touch play saved in the text and the binary form and
// read back with the values it held.
#include "Game/Touch/xKmClickableZoneGo.h"
#include "Game/Touch/xKmFxZoneGo.h"
#include "Game/Touch/xKmGroundZoneGo.h"
#include "Game/Touch/xKmSpawnPointGo.h"
#include "Game/Touch/xKmWaterLevelEffector.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Shared by the round trips below. To cover another stored class, fill an object with values and
// pass it to ExpectRoundTrip with a check that reads them back.
class xCKmTouchStoredFormsTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, so reflection is up before an object is saved
    // or loaded.
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    // Both copies hold what check expects of the copy.
    template <class T>
    static void ExpectRoundTrip(T const& source, std::function<void(T const&)> const& check)
    {
        xSTestRoundTrip const oTrip = xTestRoundTrip(source);
        // A failed ASSERT returns from this helper only. The calling test is marked failed but
        // goes on with its next class.
        ASSERT_TRUE(oTrip.m_bText);
        ASSERT_TRUE(oTrip.m_bBinary);
        for (xISerializable const* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            // The copies come back as the serializable base, so the cast also proves that the load
            // made a T or a class derived from it.
            T const* const pTyped = dynamic_cast<T const*>(pCopy);
            ASSERT_NE(pTyped, nullptr);
            // An ASSERT that fails inside check leaves only that lambda, so the other copy is
            // still checked and both are destroyed below.
            check(*pTyped);
        }
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
};
} // namespace

TEST_F(xCKmTouchStoredFormsTest, EachClassKeepsItsValuesInBothForms)
{
    xCKmSpawnPointGo oSpawn;
    oSpawn.m_bSpawnActive = false;
    oSpawn.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    // T is named explicitly because the compiler can't deduce it from a lambda passed as a
    // std::function.
    ExpectRoundTrip<xCKmSpawnPointGo>(oSpawn, [](xCKmSpawnPointGo const& c) {
        EXPECT_FALSE(c.m_bSpawnActive);
        EXPECT_FLOAT_EQ(c.GetInitialPos().m_fZ, 3.0f);
    });

    xCKmClickableZoneGo oZone;
    oZone.m_v3Destination = xCVec3(1.0f, 0.0f, 2.0f);
    oZone.m_bDoorStatusRequired = true;
    oZone.m_iRequiredDoorStatus = 1;
    oZone.m_fStopDistance = 0.6f;
    oZone.m_bActiveOnStart = false;
    oZone.m_pDoor.SetTargetName("Door"_xs);
    xCKmClickableZoneCamera* const pCamera = new xCKmClickableZoneCamera;
    pCamera->m_pCamera.SetTargetName("Camera"_xs);
    oZone.m_vpCameras.AddCopy(pCamera);
    ExpectRoundTrip<xCKmClickableZoneGo>(oZone, [](xCKmClickableZoneGo const& c) {
        EXPECT_FLOAT_EQ(c.m_v3Destination.m_fZ, 2.0f);
        EXPECT_TRUE(c.m_bDoorStatusRequired);
        EXPECT_EQ(c.m_iRequiredDoorStatus, 1);
        // 0.6 has no exact float form. EXPECT_FLOAT_EQ allows 4 units in the last place, so a tiny
        // rounding on the way through text still passes.
        EXPECT_FLOAT_EQ(c.m_fStopDistance, 0.6f);
        EXPECT_FALSE(c.m_bActiveOnStart);
        EXPECT_STREQ(c.m_pDoor.GetTargetName().Sz(), "Door");
        // Must be an ASSERT, since entry 0 is read next and an empty list has none.
        ASSERT_EQ(c.m_vpCameras.GetCount(), 1u);
        EXPECT_STREQ(c.m_vpCameras[0]->m_pCamera.GetTargetName().Sz(), "Camera");
        // The zone owns its camera entries' pointers after the load.
        EXPECT_EQ(c.m_vpCameras[0]->GetActualOwner(), static_cast<xIGoPtrOwner const*>(&c));
    });

    xCKmGroundZoneGo oGround;
    oGround.m_iPriority = -4;
    oGround.m_eGround = xSKmGround::WaterDeep;
    oGround.m_bInitiallyActive = false;
    ExpectRoundTrip<xCKmGroundZoneGo>(oGround, [](xCKmGroundZoneGo const& c) {
        EXPECT_EQ(c.m_iPriority, -4);
        // The kind is set through the field but read back through the getter, as an unsigned
        // number.
        EXPECT_EQ(c.GetGroundKind(), unsigned(xSKmGround::WaterDeep));
        EXPECT_FALSE(c.m_bInitiallyActive);
    });

    xCKmFxZoneGo oFx;
    oFx.m_bFixedHeight = true;
    oFx.m_fFixedHeight = -0.25f;
    oFx.m_pSettings.SetTargetName("Settings"_xs);
    ExpectRoundTrip<xCKmFxZoneGo>(oFx, [](xCKmFxZoneGo const& c) {
        EXPECT_TRUE(c.m_bFixedHeight);
        EXPECT_FLOAT_EQ(c.m_fFixedHeight, -0.25f);
        EXPECT_STREQ(c.m_pSettings.GetTargetName().Sz(), "Settings");
    });

    xCKm3dParticleEffectorWaterLevelSettings oWater;
    oWater.m_fHeightOverWater = 0.05f;
    ExpectRoundTrip<xCKm3dParticleEffectorWaterLevelSettings>(
        oWater, [](xCKm3dParticleEffectorWaterLevelSettings const& c) { EXPECT_FLOAT_EQ(c.m_fHeightOverWater, 0.05f); });

    // The state objects are stored classes of their own, so each gets a round trip apart from its
    // zone's.
    xCKmFxZoneGoState oFxState;
    oFxState.m_bActive = true;
    ExpectRoundTrip<xCKmFxZoneGoState>(oFxState, [](xCKmFxZoneGoState const& c) { EXPECT_TRUE(c.m_bActive); });
    xCKmClickableZoneGoState oZoneState;
    oZoneState.m_bIsActive = true;
    ExpectRoundTrip<xCKmClickableZoneGoState>(oZoneState,
                                              [](xCKmClickableZoneGoState const& c) { EXPECT_TRUE(c.m_bIsActive); });
    // No value is compared here. The test still fails if either form can't be saved and loaded, or
    // comes back as another class.
    xCKmFxZoneSettingsGo oFxSettings;
    ExpectRoundTrip<xCKmFxZoneSettingsGo>(oFxSettings, [](xCKmFxZoneSettingsGo const&) {});
}
