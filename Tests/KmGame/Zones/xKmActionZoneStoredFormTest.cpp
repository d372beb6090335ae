// Stored forms of action zones, their settings and saved state: the oldest
// placement form, the picture migrations, round trips and damaged data.
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Render/Resources/xTexture.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"
#include "Game/Zones/xKmPickupGo.h"
#include "Game/Zones/xKmSaveGo.h"

#include <functional>
#include <memory>
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// Old records are built by hand: the helpers write values in the exact order the old loaders read
// them, then a test switches the record to loading and lets the real object read it. A gtest
// ASSERT in a helper leaves only that helper, so a failed write is reported but the calling test
// goes on.
class xCKmActionZoneStoredFormTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Stores a game object pointer by name alone. Nothing is resolved here, so a test can check
    // the name that comes back without the target object existing.
    static void Pointer(xCTestRecordSerializer& saver, char const* name)
    {
        xIGoPtr oPtr;
        oPtr.SetTargetName(xCTStr<char>(name));
        ASSERT_TRUE(oPtr.Serialize(saver, ""));
    }
    // T is deduced from the argument, so the literal decides what type is stored: 0.0f writes a
    // float and false a bool. Passing 0 for a float field would write an int into the record.
    template <typename T>
    static void Value(xCTestRecordSerializer& saver, T value)
    {
        ASSERT_TRUE(saver.Serialize(value, ""));
    }
    // Fills the place of a resource reference whose content no test looks at. The slot must still
    // be written, or all the fields behind it would shift.
    static void Ref(xCTestRecordSerializer& saver)
    {
        xCResourceRef rr;
        ASSERT_TRUE(rr.Serialize(saver, ""));
    }

    // A zone as minor 10 data holds it: radius, position and yaw, then the old fields up to the failure signal.
    static void WriteMinor10Zone(xCTestRecordSerializer& saver, xCKmActionZoneGo& source, float radius, float yaw,
                                 char const* light)
    {
        // The qualified call writes only the base part. A plain Serialize would write the zone's
        // current form, which is not the layout wanted here.
        ASSERT_TRUE(source.xCGameObject::Serialize(saver));
        Value(saver, radius);
        // Three different coordinates, so that swapped axes would show up; the caller checks z = 3
        // after loading.
        xCVec3 v3Pos(1.0f, 2.0f, 3.0f);
        ASSERT_TRUE(v3Pos.Serialize(saver, ""));
        Value(saver, yaw);
        Value(saver, 0.5f); // target angle
        Ref(saver);         // animation
        Value(saver, 0.0f);
        Value(saver, 0.0f);
        Value(saver, false); // initially active
        Value(saver, true);  // deactivate on success
        Value(saver, 0.0f);
        Ref(saver);
        Pointer(saver, "Staging");
        Value(saver, 3.0f);
        Pointer(saver, "Mesh");
        Ref(saver);
        // The light name is a parameter because the two minor 10 tests differ in whether the old
        // light is moved into the condition.
        Pointer(saver, light);
        Ref(saver); // picture
        ASSERT_TRUE(source.m_oTriggerSuccessSignal.Serialize(saver, ""));
        // The cast picks the overload for a nested serializable object. The probe sits between the
        // two signals and has to stay there, as the order is the format.
        ASSERT_TRUE(saver.Serialize(static_cast<xISerializable&>(source.m_oLegacyProbe), ""));
        ASSERT_TRUE(source.m_oTriggerFailureSignal.Serialize(saver, ""));
    }
    // Settings as data of that minor (6 or 8) hold them.
    static void WriteOldSettings(xCTestRecordSerializer& saver, xCKmActionZoneSettingsGo& source, unsigned minor,
                                 char const* picture)
    {
        ASSERT_TRUE(source.xIImmaterialGo::Serialize(saver));
        // The settings' animatics groups come from the source object, so they keep their present
        // layout; only the fields after them are written by hand.
        for (unsigned i = 0; i < xCKmActionZoneSettingsGo::c_uGroupCount; ++i)
            ASSERT_TRUE(saver.Serialize(static_cast<xISerializable&>(source._GrabGroup(i)), ""));
        xCTResourceRef<xCTexture> rr("Gui"_xs, xCTStr<char>(picture));
        ASSERT_TRUE(rr.Serialize(saver, ""));
        Value(saver, 0.7f);
        Value(saver, true); // active on ghost attack
        Value(saver, false);
        Value(saver, false);
        // Stored as false on purpose: where a loaded minor 6 object has this flag true, the value
        // can only come from the migration.
        Value(saver, false); // notify on success, as stored
        // Only minor 8 data carry a stored picture for the done state. Writing it for minor 6
        // would leave tokens unread and fail the IsAtEnd check.
        if (minor >= 8)
        {
            xCTResourceRef<xCTexture> rrStored("Gui"_xs, "Interface/Stored.png"_xs);
            ASSERT_TRUE(rrStored.Serialize(saver, ""));
        }
    }
};
} // namespace

// Each stored value differs from its neighbours where it matters, so a field read from the wrong
// slot fails one of the checks. The radius must become a sphere and the single yaw angle a full
// rotation.
TEST_F(xCKmActionZoneStoredFormTest, Minor10DataGiveASphereAndTheRotationAboutY)
{
    xCKmActionZoneGo oSource;
    xCTestRecordSerializer oRecord(true);
    WriteMinor10Zone(oRecord, oSource, 1.5f, 3.14159265f, "Lamp");
    oRecord.StartLoading();
    // The version has to be set before Serialize, since the zone chooses its old reading path by
    // it.
    xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmActionZoneGo::c_u32MetaClassId, 10);
    xCKmActionZoneGo oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oRecord));
    // Succeeding is not enough: a loader that skipped an old field at the end would also succeed,
    // but would leave tokens behind.
    EXPECT_TRUE(oRecord.IsAtEnd());
    // Points are relative to the zone, not the world: the zone lies at (1, 2, 3), more than 3
    // units from this point, yet 1.45 is within the radius of 1.5.
    EXPECT_TRUE(oLoaded.m_oExtent.ContainsPoint(xCVec3(0.0f, 1.45f, 0.0f)));
    EXPECT_FALSE(oLoaded.m_oExtent.ContainsPoint(xCVec3(0.0f, 1.55f, 0.0f)));
    // Tells a sphere from a box. The point is about 1.70 from the centre, outside radius 1.5, but
    // a box of half size 1.5 would contain it.
    EXPECT_FALSE(oLoaded.m_oExtent.ContainsPoint(xCVec3(1.2f, 1.2f, 0.0f)));
    // A turn by yaw about Y is (0, sin(yaw/2), 0, cos(yaw/2)); with yaw = pi this gives (0, 1, 0,
    // 0).
    xCQuaternion const q = oLoaded.GetInitialRot();
    EXPECT_NEAR(q.m_fX, 0.0f, 1e-6f);
    EXPECT_NEAR(q.m_fY, 1.0f, 1e-6f);
    EXPECT_NEAR(q.m_fZ, 0.0f, 1e-6f);
    EXPECT_NEAR(q.m_fW, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(oLoaded.GetInitialPos().m_fZ, 3.0f);
    EXPECT_FLOAT_EQ(oLoaded.m_fTargetAngle, 0.5f);
    EXPECT_FALSE(oLoaded.m_bInitiallyActive);
    EXPECT_TRUE(oLoaded.m_bDeactivateOnSuccess);
    EXPECT_STREQ(oLoaded.m_pCameraStaging.GetTargetName().Sz(), "Staging");
    EXPECT_FLOAT_EQ(oLoaded.m_fCameraStagingDuration, 3.0f);
    // The old light moved into the condition.
    EXPECT_STREQ(oLoaded.m_oCondition.m_pLightToCheck1.GetTargetName().Sz(), "Lamp");
}

TEST_F(xCKmActionZoneStoredFormTest, AnOldLightThatNamesNothingLeavesTheConditionAsItWas)
{
    xCKmActionZoneGo oSource;
    xCTestRecordSerializer oRecord(true);
    WriteMinor10Zone(oRecord, oSource, 1.0f, 0.0f, "");
    oRecord.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmActionZoneGo::c_u32MetaClassId, 10);
    xCKmActionZoneGo oLoaded;
    // Set before loading, so an unconditional copy of the old light would overwrite it and fail
    // the check below.
    oLoaded.m_oCondition.m_pLightToCheck1.SetTargetName("Kept"_xs);
    ASSERT_TRUE(oLoaded.Serialize(oRecord));
    EXPECT_STREQ(oLoaded.m_oCondition.m_pLightToCheck1.GetTargetName().Sz(), "Kept");
}

// The done variant is the action picture's path with _AT before the extension. Two rows use minor
// 6, where no done picture is stored, and two use minor 8, where the record holds
// Interface/Stored.png.
TEST_F(xCKmActionZoneStoredFormTest, OldSettingsPicturesGetTheirDoneVariant)
{
    struct xSCase
    {
        unsigned m_uMinor;
        char const* m_szPicture;
        char const* m_szDone;
        bool m_bSuccess;
        bool m_bFailure;
    };
    // The first row shows the derived path winning over the stored one for Picto_Note01; the last
    // shows that Other.png has no variant and keeps the stored picture. In minor 6, Ico_Search
    // turns on both notify flags and Picto_Book only the one for success.
    for (xSCase const& rCase :
         {xSCase{8, "Interface/Picto_Note01.png", "Interface/Picto_Note01_AT.png", false, false},
          xSCase{6, "Interface/Ico_Search.png", "Interface/Ico_Search_AT.png", true, true},
          xSCase{6, "Interface/Picto_Book.png", "Interface/Picto_Book_AT.png", true, false},
          xSCase{8, "Interface/Other.png", "Interface/Stored.png", false, false}})
    {
        SCOPED_TRACE(rCase.m_szPicture);
        xCKmActionZoneSettingsGo oSource;
        xCTestRecordSerializer oRecord(true);
        WriteOldSettings(oRecord, oSource, rCase.m_uMinor, rCase.m_szPicture);
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmActionZoneSettingsGo::c_u32MetaClassId, rCase.m_uMinor);
        xCKmActionZoneSettingsGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        EXPECT_TRUE(oRecord.IsAtEnd());
        if (rCase.m_uMinor < 8 && !rCase.m_bSuccess)
            EXPECT_TRUE(oLoaded.m_rrActionPictureEverTriggered.GetPath().IsEmpty());
        else
        {
            EXPECT_STREQ(oLoaded.m_rrActionPictureEverTriggered.GetPath().Sz(), rCase.m_szDone);
            // The variant stays in the archive of the picture it was derived from.
            EXPECT_STREQ(oLoaded.m_rrActionPictureEverTriggered.GetArchiveName().Sz(), "Gui");
        }
        // Both flags were stored as false or not at all, so the true values in the minor 6 rows
        // are set by the migration.
        EXPECT_EQ(oLoaded.m_bNotifyEverTriggeredOnSuccess, rCase.m_bSuccess);
        EXPECT_EQ(oLoaded.m_bNotifyEverTriggeredOnFailure, rCase.m_bFailure);
        EXPECT_TRUE(oLoaded.m_bActiveOnGhostAttack);
        EXPECT_STREQ(oLoaded.m_oHeroFailureWithHandLightAnimatics.m_sName.Sz(), "Failure w/ light");
    }
}

// The zone is checked after both a text and a binary trip, the state after a binary one. The
// fields are given distinctive values, because a field that is never stored would still pass with
// its default.
TEST_F(xCKmActionZoneStoredFormTest, ZonesSettingsAndStatesRoundTrip)
{
    xCKmActionZoneGo oZone;
    oZone.SetGoName("Drawer"_xs);
    oZone.m_oExtent.SetSphere(0.8f);
    oZone.m_fRetriggerDelay = 2.5f;
    oZone.m_eTargetLookAt = xSKmActionZoneTargetLookAt::Smooth;
    oZone.m_pHighlightObject.SetTargetName("Knob"_xs);
    oZone.m_pMissLightSettings.SetTargetName("Dark"_xs);
    oZone.m_sNote = "open me"_xs;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oZone);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    // The copies come back as base pointers; the cast also proves that the right class was created
    // from the stored data.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        xCKmActionZoneGo const* const pZone = dynamic_cast<xCKmActionZoneGo const*>(pCopy);
        ASSERT_NE(pZone, nullptr);
        EXPECT_FLOAT_EQ(pZone->m_fRetriggerDelay, 2.5f);
        EXPECT_EQ(pZone->m_eTargetLookAt, xSKmActionZoneTargetLookAt::Smooth);
        EXPECT_STREQ(pZone->m_pHighlightObject.GetTargetName().Sz(), "Knob");
        EXPECT_STREQ(pZone->m_pMissLightSettings.GetTargetName().Sz(), "Dark");
        EXPECT_STREQ(pZone->m_sNote.Sz(), "open me");
        // The sphere has radius 0.8, so 0.9 must lie outside.
        EXPECT_FALSE(pZone->m_oExtent.ContainsPoint(xCVec3(0.0f, 0.9f, 0.0f)));
    }
    // The caller owns both copies of a trip and has to destroy them.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    xCKmActionZoneGoState oState;
    oState.m_uTriggerFailCount = 3;
    oState.m_bFailureEverTriggered = true;
    oState.m_oConditionState.m_bItemLost = true;
    oState.m_bActive = true;
    xSTestRoundTrip const oStateTrip = xTestRoundTrip(oState);
    ASSERT_TRUE(oStateTrip.m_bBinary);
    xCKmActionZoneGoState const* const pState = dynamic_cast<xCKmActionZoneGoState const*>(oStateTrip.m_pFromBinary);
    ASSERT_NE(pState, nullptr);
    EXPECT_EQ(pState->m_uTriggerFailCount, 3u);
    EXPECT_TRUE(pState->m_bFailureEverTriggered);
    EXPECT_TRUE(pState->m_oConditionState.m_bItemLost);
    EXPECT_TRUE(pState->m_bActive);
    xTestDestroyObjects({oStateTrip.m_pFromText, oStateTrip.m_pFromBinary});
}

// Saves a whole zone, then loads it again from each shorter prefix that reaches into the zone's
// own fields. Every such load must return false and log a message with the zone's name.
TEST_F(xCKmActionZoneStoredFormTest, EveryTruncationOfAZoneFailsWithAnErrorNamingIt)
{
    xCKmActionZoneGo oSource;
    oSource.SetGoName("Note"_xs);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetValues();
    // Saved only to learn how many tokens the base part takes. With 4 base tokens out of 10, the
    // cuts run from 5 to 9; the full 10 are left out because they load normally.
    xCTestRecordSerializer oBase(true);
    ASSERT_TRUE(oSource.xCGameObject::Serialize(oBase));
    for (std::size_t uCut = oBase.GetValues().size() + 1; uCut < vTokens.size(); ++uCut)
    {
        // A new capture for each cut, so a message from an earlier cut cannot satisfy the search.
        xCLogCapture oLog;
        xCTestRecordSerializer oLoader(false);
        for (std::size_t i = 0; i < uCut; ++i)
            oLoader.Add(vTokens[i]);
        xTestLoadEveryClassWithOneAtMinor(oLoader, 0, 0);
        xCKmActionZoneGo oLoaded;
        // Source and copy bear the same name, so the expected message does not depend on whether
        // the name is read from the record.
        oLoaded.SetGoName("Note"_xs);
        EXPECT_FALSE(oLoaded.Serialize(oLoader)) << uCut;
        xSLogLine oLine;
        EXPECT_TRUE(oLog.Find("action zone Note: ", oLine)) << uCut;
    }
}

// The same cutting as for zones, driven by a table because each class has its own message prefix
// and its own base part to skip.
TEST_F(xCKmActionZoneStoredFormTest, EveryTruncationOfAPickupOrAChairFailsWithAnErrorNamingIt)
{
    struct xSCase
    {
        char const* m_szPrefix;
        std::function<xCGameObject*()> m_fMake;
        // Serializes just the base part. It casts down without a check, so it may only be given
        // objects made by the same row's m_fMake.
        std::function<bool(xCGameObject&, xISerializer&)> m_fBase;
    };
    // The base differs by class: an extent for the pickup, a position and rotation for the save
    // point, an immaterial object for both settings. Naming a wrong base would move the first cut.
    xSCase const aCases[] = {
        {"pickup Thing: ", [] { return new xCKmPickupGo; },
         [](xCGameObject& o, xISerializer& s) { return static_cast<xCKmPickupGo&>(o).xCExtentGo::Serialize(s); }},
        {"save point Thing: ", [] { return new xCKmSaveGo; },
         [](xCGameObject& o, xISerializer& s) { return static_cast<xCKmSaveGo&>(o).xCPosRotGo::Serialize(s); }},
        {"action zone settings Thing: ", [] { return new xCKmActionZoneSettingsGo; },
         [](xCGameObject& o, xISerializer& s) {
             return static_cast<xCKmActionZoneSettingsGo&>(o).xIImmaterialGo::Serialize(s);
         }},
        {"save settings Thing: ", [] { return new xCKmSaveSettingsGo; },
         [](xCGameObject& o, xISerializer& s) { return static_cast<xCKmSaveSettingsGo&>(o).xIImmaterialGo::Serialize(s); }},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szPrefix);
        std::unique_ptr<xCGameObject> pSource(rCase.m_fMake());
        pSource->SetGoName("Thing"_xs);
        xCTestRecordSerializer oSaver(true);
        ASSERT_TRUE(pSource->Serialize(oSaver));
        std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetValues();
        xCTestRecordSerializer oBase(true);
        ASSERT_TRUE(rCase.m_fBase(*pSource, oBase));
        for (std::size_t uCut = oBase.GetValues().size() + 1; uCut < vTokens.size(); ++uCut)
        {
            xCLogCapture oLog;
            xCTestRecordSerializer oLoader(false);
            for (std::size_t i = 0; i < uCut; ++i)
                oLoader.Add(vTokens[i]);
            xTestLoadEveryClassWithOneAtMinor(oLoader, 0, 0);
            std::unique_ptr<xCGameObject> pLoaded(rCase.m_fMake());
            pLoaded->SetGoName("Thing"_xs);
            EXPECT_FALSE(pLoaded->Serialize(oLoader)) << uCut;
            xSLogLine oLine;
            EXPECT_TRUE(oLog.Find(rCase.m_szPrefix, oLine)) << uCut;
        }
    }
}
