// The stored forms of doors, their settings and their saved state: what
// each older minor holds and where its old pointers go, the current form's
// round trip, and damaged data.
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// Old records are written by hand, field by field, because the classes' own Serialize writes the
// current form. The record is then told which minor the class has and is loaded through the real
// Serialize, so the writers below must keep exactly the order that the loader reads.
class xCKmDoorStoredFormTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Goes through a real xIGoPtr, so the record gets the pointer's own stored layout; only the
    // target's name is set. A failed ASSERT leaves this helper alone, and the calling test goes
    // on.
    static void Pointer(xCTestRecordSerializer& saver, char const* name)
    {
        xIGoPtr oPtr;
        oPtr.SetTargetName(xCTStr<char>(name));
        ASSERT_TRUE(oPtr.Serialize(saver, ""));
    }
    static void Bool(xCTestRecordSerializer& saver, bool value) { ASSERT_TRUE(saver.Serialize(value, "")); }

    // The door's fields as a file of that minor (2 to 6) holds them.
    void WriteOldDoor(xCTestRecordSerializer& saver, xCKmDoorGo& source, unsigned minor)
    {
        // The qualified call writes the base part only; a plain Serialize would add the door's
        // fields in their current form.
        ASSERT_TRUE(source.xCMatrixGo::Serialize(saver));
        ASSERT_TRUE(source.m_pSettings.Serialize(saver, ""));
        for (xCGameCallSignal* pSignal :
             {&source.m_oHeroOpensFromFrontSignal, &source.m_oHeroOpensFromBackSignal,
              &source.m_oHeroClosesFromFrontSignal, &source.m_oHeroClosesFromBackSignal,
              &source.m_oHeroFailsFromFrontSignal, &source.m_oHeroFailsFromBackSignal})
            ASSERT_TRUE(pSignal->Serialize(saver, ""));
        Bool(saver, false); // closed on start
        // No expectation looks at this value. It holds its place in the stream, so that the
        // blocked flag and the key after it are read from their own positions.
        Bool(saver, true);  // reserved
        Bool(saver, true);  // blocked on start
        // The old form holds one key for the whole door; loading has to put it into both
        // conditions.
        Pointer(saver, "Key");
        Bool(saver, false); // turns to the back
        Bool(saver, false); // no light needed
        // From here on the fields add up by minor: 2 writes none of them, 3 the front lamp, 4 also
        // the front's flag, 5 also the back's flag, and 6 also the back lamp.
        if (minor >= 3)
            Pointer(saver, "LampFront");
        if (minor >= 4)
            Bool(saver, false); // front not interactive
        // True where the front's flag is false, so a load at minor 5 or 6 that copied the front's
        // value or swapped the two would show.
        if (minor >= 5)
            Bool(saver, true);
        if (minor == 6)
            Pointer(saver, "LampBack");
    }
};
} // namespace

TEST_F(xCKmDoorStoredFormTest, OldDoorsMoveTheirPointersIntoTheConditions)
{
    struct xSCase
    {
        unsigned m_uMinor;
        bool m_bFrontLight;
        bool m_bBackLight;
        // Minor 3 stores neither side's flag and gets the default true, minor 4 hands the front's
        // false to the back, and minors 5 and 6 read the back's own true.
        bool m_bBackInteractive;
    };
    // Below minor 5 the back takes the front's interactivity (false when stored, else the default).
    for (xSCase const& rCase : {xSCase{3, true, false, true}, xSCase{4, true, false, false}, xSCase{5, true, false, true},
                                xSCase{6, true, true, true}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        xCKmDoorGo oSource;
        oSource.m_pSettings.SetTargetName("DoorSettings"_xs);
        xCTestRecordSerializer oRecord(true);
        WriteOldDoor(oRecord, oSource, rCase.m_uMinor);
        // Turns the same record from writing to reading, so every old field has to be in it by
        // now.
        oRecord.StartLoading();
        // Serialize takes no minor as an argument, so the record has to know it before the load
        // starts.
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmDoorGo::c_u32MetaClassId, rCase.m_uMinor);
        xCKmDoorGo oLoaded;
        // Set to the opposite of what is expected below, so that a false afterwards proves that
        // loading an old door cleared the flag and did not just leave it alone.
        oLoaded.m_oConditionFront.m_bResolvesOnLoading = oLoaded.m_oConditionBack.m_bResolvesOnLoading = true;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        // Catches a load that succeeds but leaves fields unread, for example one that skips the
        // back lamp of minor 6.
        EXPECT_TRUE(oRecord.IsAtEnd());
        EXPECT_STREQ(oLoaded.m_pSettings.GetTargetName().Sz(), "DoorSettings");
        EXPECT_FALSE(oLoaded.m_bInitClosed);
        EXPECT_TRUE(oLoaded.m_bInitBlocked);
        EXPECT_FALSE(oLoaded.m_bTurnsToFront);
        for (xCKmCondition const* pCondition : {&oLoaded.m_oConditionFront, &oLoaded.m_oConditionBack})
        {
            EXPECT_STREQ(pCondition->m_pInventoryItemCondition.GetTargetName().Sz(), "Key");
            EXPECT_FALSE(pCondition->m_bNeedsHandLight);
            EXPECT_FALSE(pCondition->m_bResolvesOnLoading);
        }
        EXPECT_EQ(oLoaded.m_oConditionFront.m_pLightToCheck1.GetTargetName().Equals("LampFront"_xs), rCase.m_bFrontLight);
        // Compares two truth values: at minors 3 to 5 this asks only that the name is not
        // LampBack, not that it is empty.
        EXPECT_EQ(oLoaded.m_oConditionBack.m_pLightToCheck1.GetTargetName().Equals("LampBack"_xs), rCase.m_bBackLight);
        // Minor 3 stores no front flag and keeps the default true; from minor 4 on the stored
        // false is read.
        EXPECT_EQ(oLoaded.m_bInitInteractiveFront, rCase.m_uMinor < 4);
        EXPECT_EQ(oLoaded.m_bInitInteractiveBack, rCase.m_bBackInteractive);
    }
}

TEST_F(xCKmDoorStoredFormTest, TheCurrentDoorAndSettingsSaveAndLoadTheSame)
{
    xCKmDoorGo oDoor;
    oDoor.m_bTurnsToFront = false;
    oDoor.m_bInitInteractiveBack = false;
    oDoor.m_oConditionBack.m_eInventoryItemLoose = xSKmConditionInventoryItemLoose::Never;
    // The lamp goes into the front condition and the item rule into the back one, and each is
    // looked for on its own side after loading.
    oDoor.m_oConditionFront.m_pLightToCheck2.SetTargetName("Lamp"_xs);
    xSTestRoundTrip const oDoorTrip = xTestRoundTrip(oDoor);
    // The same checks run on the copy that went through text and on the one that went through
    // binary.
    for (xISerializable* pCopy : {oDoorTrip.m_pFromText, oDoorTrip.m_pFromBinary})
    {
        auto const* const pLoaded = dynamic_cast<xCKmDoorGo*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_FALSE(pLoaded->m_bTurnsToFront);
        EXPECT_FALSE(pLoaded->m_bInitInteractiveBack);
        EXPECT_EQ(pLoaded->m_oConditionBack.m_eInventoryItemLoose, xSKmConditionInventoryItemLoose::Never);
        EXPECT_STREQ(pLoaded->m_oConditionFront.m_pLightToCheck2.GetTargetName().Sz(), "Lamp");
    }
    // The round trip hands out its copies as plain pointers, so the test destroys them, after the
    // last look at them.
    xTestDestroyObjects({oDoorTrip.m_pFromText, oDoorTrip.m_pFromBinary});

    xCKmDoorSettingsGo oSettings;
    oSettings.m_fTargetAngle = 0.5f;
    oSettings.m_fMinAnimRatioToKeep = 0.25f;
    oSettings.m_rrFlapPullMatchR = xCResourceRef("Anims"_xs, "pull_r.anim"_xs, nullptr);
    oSettings.m_v3HeroBackSnapPos = xCVec3(1.0f, 0.0f, -2.0f);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSettings);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pLoaded = dynamic_cast<xCKmDoorSettingsGo*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_FLOAT_EQ(pLoaded->m_fTargetAngle, 0.5f);
        EXPECT_FLOAT_EQ(pLoaded->m_fMinAnimRatioToKeep, 0.25f);
        EXPECT_STREQ(pLoaded->m_rrFlapPullMatchR.GetPath().Sz(), "pull_r.anim");
        EXPECT_FLOAT_EQ(pLoaded->m_v3HeroBackSnapPos.m_fZ, -2.0f);
        // The test never sets this name; the loaded group must still carry it.
        EXPECT_STREQ(pLoaded->m_oHeroFailMatchR.m_sName.Sz(), "HeroFailMatchR");
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

namespace
{
// The settings' fields as a file of minor 1 or 4 holds them.
void WriteOldSettings(xCTestRecordSerializer& saver, xCKmDoorSettingsGo& s, unsigned minor)
{
    // The cast passes the group to the serializer as a plain serializable object. An ASSERT inside
    // either lambda returns from that lambda only.
    auto const group = [&](xCExternalAnimaticsGroup& g) { ASSERT_TRUE(saver.Serialize(static_cast<xISerializable&>(g), "")); };
    auto const flap = [&](xCTResourceRef<xCAnimation>& r) { ASSERT_TRUE(r.Serialize(saver, "")); };
    ASSERT_TRUE(s.xIImmaterialGo::Serialize(saver));
    // The && operator evaluates from left to right, which fixes the order in the stream, and it
    // stops at the first write that fails.
    ASSERT_TRUE(s.m_oFrontDetect.Serialize(saver, "") && s.m_oBackDetect.Serialize(saver, ""));
    ASSERT_TRUE(s.m_v3FrontDetectPos.Serialize(saver, "") && s.m_v3BackDetectPos.Serialize(saver, ""));
    ASSERT_TRUE(s.m_v3ColliderHalfExtent.Serialize(saver, ""));
    // The newer field sits in the middle of the stream, not at its end: a file of minor 1 goes
    // from the half extent straight to the open-to-back transform.
    if (minor >= 3)
    {
        ASSERT_TRUE(s.m_m4OpenToFrontColliderLocalTransform.Serialize(saver, ""));
    }
    ASSERT_TRUE(s.m_m4OpenToBackColliderLocalTransform.Serialize(saver, "") &&
                s.m_m4ClosedColliderLocalTransform.Serialize(saver, ""));
    ASSERT_TRUE(s.m_v3HeroFrontSnapPos.Serialize(saver, "") && s.m_v3HeroBackSnapPos.Serialize(saver, "") &&
                s.m_qHeroFrontSnapRot.Serialize(saver, "") && s.m_qHeroBackSnapRot.Serialize(saver, ""));
    // The comma operator also runs from left to right, so each line writes its fields in the order
    // they are read here: flaps L and R, then hero groups L and R.
    flap(s.m_rrFlapPushL), flap(s.m_rrFlapPushR), group(s.m_oHeroPushL), group(s.m_oHeroPushR);
    flap(s.m_rrFlapPushMatchL), flap(s.m_rrFlapPushMatchR), group(s.m_oHeroPushMatchL), group(s.m_oHeroPushMatchR);
    flap(s.m_rrFlapCloseL), flap(s.m_rrFlapCloseR), group(s.m_oHeroCloseL), group(s.m_oHeroCloseR);
    flap(s.m_rrFlapCloseMatchL), flap(s.m_rrFlapCloseMatchR), group(s.m_oHeroCloseMatchL), group(s.m_oHeroCloseMatchR);
    flap(s.m_rrFlapFailL), flap(s.m_rrFlapFailR), group(s.m_oHeroFailL), group(s.m_oHeroFailR);
    // The matching failure has hero groups only; no flap reference is stored between these and the
    // ones above.
    group(s.m_oHeroFailMatchL), group(s.m_oHeroFailMatchR);
    if (minor >= 2)
    {
        flap(s.m_rrFlapPullL), flap(s.m_rrFlapPullR), group(s.m_oHeroPullL), group(s.m_oHeroPullR);
        flap(s.m_rrFlapPullMatchL), flap(s.m_rrFlapPullMatchR), group(s.m_oHeroPullMatchL), group(s.m_oHeroPullMatchR);
    }
    ASSERT_TRUE(s.m_rrActionPicture.Serialize(saver, ""));
    if (minor >= 4)
    {
        ASSERT_TRUE(saver.Serialize(s.m_fTargetAngle, ""));
    }
}
} // namespace

TEST_F(xCKmDoorStoredFormTest, OldSettingsKeepTheDefaultsOfWhatTheyLack)
{
    // These two minors cover both ways through every branch of the writer: 1 takes none of the
    // three, 4 takes them all.
    for (unsigned uMinor : {1u, 4u})
    {
        SCOPED_TRACE(uMinor);
        xCKmDoorSettingsGo oSource;
        oSource.m_rrFlapFailR = xCResourceRef("Anims"_xs, "fail_r.anim"_xs, nullptr);
        // Reaches the record at minor 4 only. At minor 1 it stays behind in the source, and the
        // loaded settings must show their own default instead.
        oSource.m_fTargetAngle = 0.3f;
        xCTestRecordSerializer oRecord(true);
        WriteOldSettings(oRecord, oSource, uMinor);
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmDoorSettingsGo::c_u32MetaClassId, uMinor);
        xCKmDoorSettingsGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        EXPECT_TRUE(oRecord.IsAtEnd());
        EXPECT_STREQ(oLoaded.m_rrFlapFailR.GetPath().Sz(), "fail_r.anim");
        EXPECT_TRUE(oLoaded.m_rrFlapPullL.IsEmpty());
        // The writer stores no self sounds at either minor, so the event name must still be empty
        // after both loads.
        EXPECT_TRUE(oLoaded.m_oSelfOpenSoundR.GetEventName().IsEmpty());
        EXPECT_FLOAT_EQ(oLoaded.m_fTargetAngle, uMinor >= 4 ? 0.3f : 0.7853982f);
        EXPECT_FLOAT_EQ(oLoaded.m_fMinAnimTimeToKeep, 1.2f);
        // Minor 1 has no open-to-front collider: the default 1.41 rad turn stays.
        EXPECT_NEAR(oLoaded.m_m4OpenToFrontColliderLocalTransform.GetTranslation().m_fZ, 0.5f, 1e-6f);
        EXPECT_STREQ(oLoaded.m_oHeroPushL.m_sName.Sz(), "HeroPushL");
    }
}

TEST_F(xCKmDoorStoredFormTest, OldSavedStatesReadTheItemFlagAndTheBackInteractivity)
{
    struct xSCase
    {
        unsigned m_uMinor;
        // Stored as "needed" but loaded as its opposite, "lost", into both conditions: false at
        // minor 1 gives lost = true, true at minor 2 gives lost = false.
        bool m_bItemNeeded;
    };
    for (xSCase const& rCase : {xSCase{1, false}, xSCase{2, true}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        xCKmDoorGoState oSource;
        xCTestRecordSerializer oRecord(true);
        ASSERT_TRUE(oSource.xISerializable::Serialize(oRecord));
        Bool(oRecord, true);  // visible
        Bool(oRecord, false); // front interactive
        // The back's flag lies between the front's and the blocked flag. At minor 1 it is absent,
        // and the back must load as false, the same as the front's stored value.
        if (rCase.m_uMinor >= 2)
            Bool(oRecord, true);
        Bool(oRecord, true); // blocked
        Bool(oRecord, rCase.m_bItemNeeded);
        Bool(oRecord, true); // closed
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmDoorGoState::c_u32MetaClassId, rCase.m_uMinor);
        xCKmDoorGoState oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        EXPECT_TRUE(oRecord.IsAtEnd());
        EXPECT_TRUE(oLoaded.m_bVisible);
        EXPECT_FALSE(oLoaded.m_bCurInteractiveFront);
        EXPECT_EQ(oLoaded.m_bCurInteractiveBack, rCase.m_uMinor >= 2);
        EXPECT_TRUE(oLoaded.m_bCurBlocked);
        EXPECT_TRUE(oLoaded.m_bClosed);
        EXPECT_EQ(oLoaded.m_oConditionFront.m_bItemLost, !rCase.m_bItemNeeded);
        EXPECT_EQ(oLoaded.m_oConditionBack.m_bItemLost, !rCase.m_bItemNeeded);
    }
}

TEST_F(xCKmDoorStoredFormTest, EveryTruncationOfADoorFailsWithAnErrorNamingIt)
{
    xCKmDoorGo oSource;
    oSource.SetGoName("FrontDoor"_xs);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetValues();
    // The base part is saved alone just to count its tokens. With 5 base tokens out of 9, the cuts
    // would keep 6, 7 and 8; the whole record is left out because it is not damaged.
    xCTestRecordSerializer oBase(true);
    ASSERT_TRUE(oSource.xCMatrixGo::Serialize(oBase));
    // Past the base part, every cut fails and names the door.
    for (std::size_t uCut = oBase.GetValues().size() + 1; uCut < vTokens.size(); ++uCut)
    {
        // A new capture for each cut, made before the load, so that an error logged for an earlier
        // cut cannot satisfy the search below.
        xCLogCapture oLog;
        xCTestRecordSerializer oLoader(false);
        for (std::size_t i = 0; i < uCut; ++i)
            oLoader.Add(vTokens[i]);
        // The door's id is not passed here, unlike in the tests of older minors: the tokens come
        // from a save in the current form.
        xTestLoadEveryClassWithOneAtMinor(oLoader, 0, 0);
        xCKmDoorGo oLoaded;
        // The name is given before loading, since the error has to contain it even when the load
        // breaks off early.
        oLoaded.SetGoName("FrontDoor"_xs);
        EXPECT_FALSE(oLoaded.Serialize(oLoader)) << uCut;
        xSLogLine oLine;
        EXPECT_TRUE(oLog.Find("door FrontDoor: ", oLine)) << uCut;
    }
}

TEST_F(xCKmDoorStoredFormTest, EveryTruncationOfDoorSettingsFailsWithAnErrorNamingThem)
{
    xCKmDoorSettingsGo oSource;
    oSource.SetGoName("Doors"_xs);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetValues();
    xCTestRecordSerializer oBase(true);
    ASSERT_TRUE(oSource.xIImmaterialGo::Serialize(oBase));
    // The same bounds as for the door: at least one token past the base part, and at least one
    // missing at the end.
    for (std::size_t uCut = oBase.GetValues().size() + 1; uCut < vTokens.size(); ++uCut)
    {
        xCLogCapture oLog;
        xCTestRecordSerializer oLoader(false);
        for (std::size_t i = 0; i < uCut; ++i)
            oLoader.Add(vTokens[i]);
        xTestLoadEveryClassWithOneAtMinor(oLoader, 0, 0);
        xCKmDoorSettingsGo oLoaded;
        oLoaded.SetGoName("Doors"_xs);
        EXPECT_FALSE(oLoaded.Serialize(oLoader)) << uCut;
        xSLogLine oLine;
        // The prefix differs from the door's, so the message tells which kind of object was
        // damaged as well as its name.
        EXPECT_TRUE(oLog.Find("door settings Doors: ", oLine)) << uCut;
    }
}
