// The apparition's settings: the stored form of each older minor, the fixed
// array of four groups against longer and shorter stored arrays, and the
// sparkle lookups over the camera distance.
#include "Game/Apparition/xKmGirlSettingsGo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Writes a settings record by hand in the field order of an older minor, then loads it through the
// settings' own Serialize and checks what arrives. WriteOld fills the recorder and Load switches
// that recorder to reading, so the two must be called in that order. Other tests send the current
// form through text and binary, or ask default settings for their sparkle lookups and short name.
// The fixture holds no data: each test makes its own recorder and objects.
class xCKmGirlSettingsTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so the reflection start must bear being called again
    // in the same process.
    void SetUp() override { xStartReflectionForTests(); }

    // ASSERT_TRUE returns only from this helper. After a failure the caller goes on writing, with
    // the test already marked as failed.
    static void Group(xCTestRecordSerializer& saver, char const* name)
    {
        xCAnimaticsGroup oGroup;
        oGroup.m_sName = xCTStr<char>(name);
        ASSERT_TRUE(saver.Serialize(static_cast<xISerializable&>(oGroup), ""));
    }
    static void Interval(xCTestRecordSerializer& saver, float low, float high)
    {
        xCFloatInterval oInterval(low, high);
        ASSERT_TRUE(oInterval.Serialize(saver, ""));
    }

    // The settings' fields as a file of that minor (0 to 6) holds them, with
    // the given number of stored groups named "G0", "G1"...
    static void WriteOld(xCTestRecordSerializer& saver, unsigned minor, unsigned groups = 4)
    {
        // A default object supplies the parts no test varies (base data, geometry, particles,
        // materials); the literals below are the values the tests look for.
        xCKmGirlSettingsGo oSource;
        ASSERT_TRUE(oSource.xIImmaterialGo::Serialize(saver));
        ASSERT_TRUE(oSource.m_rrGeometry.Serialize(saver, ""));
        // The count is stored ahead of the groups and may differ from the four slots of the class,
        // which lets a test store a longer or a shorter array.
        unsigned uCount = groups;
        ASSERT_TRUE(saver.Serialize(uCount, "Array.Length"));
        for (unsigned i = 0; i < groups; ++i)
            Group(saver, ("G" + std::to_string(i)).c_str());
        ASSERT_TRUE(saver.Serialize(static_cast<xISerializable&>(oSource.m_oParticles), ""));
        float fRoam = 2.5f;
        ASSERT_TRUE(saver.Serialize(fRoam, ""));
        // The blocks add up: minor 3 writes the zone, the materials and the flags, while minor 0
        // ends with the roam speed. Their order is the order of the stored fields, so a block
        // moved here would be read as another field.
        if (minor >= 1)
        {
            xCKmLightZone oZone;
            oZone.m_fSanityFlow = 3.0f;
            ASSERT_TRUE(oZone.Serialize(saver, ""));
        }
        if (minor >= 2)
        {
            for (xCTResourceRef<xCMaterial>& rMaterial : oSource.m_arrMaterials)
                ASSERT_TRUE(rMaterial.Serialize(saver, ""));
        }
        if (minor >= 3)
        {
            // The flags carry their own length, like the groups. The first one is true, which
            // tells a loaded array from the default in slot 0.
            unsigned uFlags = 4;
            ASSERT_TRUE(saver.Serialize(uFlags, "Array.Length"));
            for (bool bFlag : {true, false, true, false})
                ASSERT_TRUE(saver.Serialize(bFlag, ""));
        }
        if (minor >= 4)
        {
            float fScale = 1.5f;
            ASSERT_TRUE(saver.Serialize(fScale, ""));
        }
        // Near set: count, life, then size. The values differ from the defaults of 50 and 0.5, so
        // a reader that skips them is noticed.
        if (minor == 5 || minor == 6)
        {
            unsigned uNear = 70;
            ASSERT_TRUE(saver.Serialize(uNear, ""));
            Interval(saver, 0.2f, 0.4f);
            Interval(saver, 0.3f, 0.6f);
        }
        if (minor == 6)
        {
            // Far set in the same order of count, life and size, followed by the camera distance
            // range of 1 to 10.
            unsigned uFar = 4;
            ASSERT_TRUE(saver.Serialize(uFar, ""));
            Interval(saver, 1.0f, 2.0f);
            Interval(saver, 0.02f, 0.03f);
            Interval(saver, 1.0f, 10.0f);
        }
    }

    static void Load(xCTestRecordSerializer& record, unsigned minor, xCKmGirlSettingsGo& loaded)
    {
        // The recorder must be switched to loading and told the minor before Serialize runs, since
        // the minor decides which fields are read.
        record.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(record, xCKmGirlSettingsGo::c_u32MetaClassId, minor);
        ASSERT_TRUE(loaded.Serialize(record));
        // Catches a reader that takes too few fields, even when every value it did read is right.
        EXPECT_TRUE(record.IsAtEnd());
    }
};
} // namespace

TEST_F(xCKmGirlSettingsTest, OlderMinorsGiveEqualNearAndFarSparklesAndTheDefaultRange)
{
    struct xSCase
    {
        unsigned m_uMinor;
        unsigned m_uNearCount;
        float m_fNearLifeMin;
        float m_fFlow;
        float m_fScale;
    };
    // Each case expects the stored value where its minor has the field and the default where it
    // has not. Minor 3 has the zone (flow 3) but no scale, so the scale stays 1; minor 5 stores a
    // near count of 70, and the far count must become 70 too.
    for (xSCase const& rCase : {xSCase{0, 50, 0.5f, 1.0f, 1.0f}, xSCase{3, 50, 0.5f, 3.0f, 1.0f},
                                xSCase{4, 50, 0.5f, 3.0f, 1.5f}, xSCase{5, 70, 0.2f, 3.0f, 1.5f}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        xCTestRecordSerializer oRecord(true);
        WriteOld(oRecord, rCase.m_uMinor);
        xCKmGirlSettingsGo oLoaded;
        // Values a reader must overwrite when the data are older than the far set.
        oLoaded.m_uSparkleCountFar = 999;
        oLoaded.m_oSparkleDistance = xCFloatInterval(3.0f, 4.0f);
        Load(oRecord, rCase.m_uMinor, oLoaded);
        EXPECT_FLOAT_EQ(oLoaded.m_fRoamSpeed, 2.5f);
        EXPECT_FLOAT_EQ(oLoaded.m_oLightZone.m_fSanityFlow, rCase.m_fFlow);
        EXPECT_FLOAT_EQ(oLoaded.m_fMeshScale, rCase.m_fScale);
        EXPECT_EQ(oLoaded.m_abSparkleSubMeshes[0], rCase.m_uMinor >= 3);
        EXPECT_EQ(oLoaded.m_uSparkleCountNear, rCase.m_uNearCount);
        EXPECT_EQ(oLoaded.m_uSparkleCountFar, rCase.m_uNearCount);
        EXPECT_FLOAT_EQ(oLoaded.m_oSparkleLifeNear.m_tMin, rCase.m_fNearLifeMin);
        EXPECT_FLOAT_EQ(oLoaded.m_oSparkleLifeFar.m_tMin, rCase.m_fNearLifeMin);
        EXPECT_FLOAT_EQ(oLoaded.m_oSparkleSizeFar.m_tMax, oLoaded.m_oSparkleSizeNear.m_tMax);
        EXPECT_FLOAT_EQ(oLoaded.m_oSparkleDistance.m_tMin, 0.5f);
        EXPECT_FLOAT_EQ(oLoaded.m_oSparkleDistance.m_tMax, 20.0f);
        // None of the minors written here stores a presence sound, so its event name stays empty.
        EXPECT_TRUE(oLoaded.m_oPresenceSound.GetEventName().IsEmpty());
    }
}

TEST_F(xCKmGirlSettingsTest, MinorSixKeepsItsFarValuesAndTheCurrentFormRoundTrips)
{
    xCTestRecordSerializer oRecord(true);
    WriteOld(oRecord, 6);
    xCKmGirlSettingsGo oLoaded;
    Load(oRecord, 6, oLoaded);
    // Near and far differ in the record (70 and 4), so a reader that still copied near over far at
    // this minor would fail here.
    EXPECT_EQ(oLoaded.m_uSparkleCountNear, 70u);
    EXPECT_EQ(oLoaded.m_uSparkleCountFar, 4u);
    EXPECT_FLOAT_EQ(oLoaded.m_oSparkleLifeFar.m_tMax, 2.0f);
    EXPECT_FLOAT_EQ(oLoaded.m_oSparkleDistance.m_tMax, 10.0f);

    xCKmGirlSettingsGo oSettings;
    oSettings.m_uSparkleCountFar = 3;
    oSettings.m_oSparkleSizeFar = xCFloatInterval(0.5f, 0.75f);
    oSettings.m_fMeshScale = 0.9f;
    // Slots other than the first are set in the arrays, so an entry that moved to another slot
    // would show.
    oSettings.m_abSparkleSubMeshes[2] = true;
    oSettings.m_aoAnims[xSKmGirlAnim::Disappear].m_sName = "Bye"_xs;
    oSettings.m_arrMaterials[1] = xCResourceRef("Mat"_xs, "girl.mat"_xs, nullptr);
    // Gives one copy read from text and one from binary. The test has to destroy both, which the
    // last line does.
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSettings);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pCopied = dynamic_cast<xCKmGirlSettingsGo*>(pCopy);
        // The cast gives null for an object of another class; the assertion stops the test before
        // the copy is dereferenced.
        ASSERT_NE(pCopied, nullptr);
        EXPECT_EQ(pCopied->m_uSparkleCountFar, 3u);
        EXPECT_FLOAT_EQ(pCopied->m_oSparkleSizeFar.m_tMax, 0.75f);
        EXPECT_FLOAT_EQ(pCopied->m_fMeshScale, 0.9f);
        EXPECT_TRUE(pCopied->m_abSparkleSubMeshes[2]);
        EXPECT_STREQ(pCopied->m_aoAnims[xSKmGirlAnim::Disappear].m_sName.Sz(), "Bye");
        EXPECT_STREQ(pCopied->m_arrMaterials[1].GetPath().Sz(), "girl.mat");
        // Slot 0 was left unset and must come back empty.
        EXPECT_TRUE(pCopied->m_arrMaterials[0].IsEmpty());
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xCKmGirlSettingsTest, TheGroupArrayTakesAtMostFourAndKeepsWhatAShortArrayLacks)
{
    {
        xCTestRecordSerializer oRecord(true);
        // Stores G0 to G5. G4 and G5 have no slot, yet the reader must still consume them, or the
        // next field would start inside a group.
        WriteOld(oRecord, 0, 6);
        xCKmGirlSettingsGo oLoaded;
        Load(oRecord, 0, oLoaded);
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(std::string(oLoaded.m_aoAnims[i].m_sName.Sz()), "G" + std::to_string(i));
        // The roam speed after the dropped groups is read in its place.
        EXPECT_FLOAT_EQ(oLoaded.m_fRoamSpeed, 2.5f);
    }
    {
        xCTestRecordSerializer oRecord(true);
        WriteOld(oRecord, 0, 2);
        xCKmGirlSettingsGo oLoaded;
        // Names set before loading show that the reader leaves slots 2 and 3 alone when only two
        // groups are stored.
        oLoaded.m_aoAnims[2].m_sName = "Kept2"_xs;
        oLoaded.m_aoAnims[3].m_sName = "Kept3"_xs;
        Load(oRecord, 0, oLoaded);
        EXPECT_STREQ(oLoaded.m_aoAnims[1].m_sName.Sz(), "G1");
        EXPECT_STREQ(oLoaded.m_aoAnims[2].m_sName.Sz(), "Kept2");
        EXPECT_STREQ(oLoaded.m_aoAnims[3].m_sName.Sz(), "Kept3");
    }
}

TEST_F(xCKmGirlSettingsTest, SparklesBlendOverTheCameraDistance)
{
    xCKmGirlSettingsGo oSettings;
    struct xSCase
    {
        float m_fDistance;
        unsigned m_uCount;
    };
    // At 10.25 m the distance is 9.75 into a range of 19.5, which is half way: 50 + 0.5 x (10 -
    // 50) = 30. Distances outside 0.5 to 20 m take the count of the nearer end.
    for (xSCase const& rCase : {xSCase{0.0f, 50}, xSCase{0.5f, 50}, xSCase{10.25f, 30}, xSCase{20.0f, 10},
                                xSCase{100.0f, 10}})
    {
        SCOPED_TRACE(rCase.m_fDistance);
        EXPECT_EQ(oSettings.GetSparlkeCount(rCase.m_fDistance), rCase.m_uCount);
    }
    // Far away the size is the far interval's single value.
    EXPECT_FLOAT_EQ(oSettings.GetSparlkeSize(50.0f), 0.01f);
    for (int i = 0; i < 20; ++i)
    {
        float const fLife = oSettings.GetSparlkeLife(10.25f);
        EXPECT_GE(fLife, 0.5f);
        EXPECT_LT(fLife, 1.0f);
    }
    // An empty distance range gives the near values, never a NaN count.
    oSettings.m_oSparkleDistance = xCFloatInterval(5.0f, 5.0f);
    // With both ends at 5 the blend ratio would be 0 / 0, so the lookup has to handle the zero
    // width itself.
    EXPECT_EQ(oSettings.GetSparlkeCount(5.0f), 50u);
    EXPECT_FALSE(std::isnan(oSettings.GetSparlkeSize(5.0f)));
}

TEST_F(xCKmGirlSettingsTest, TheShortNameIsTheMeshFileWithoutItsExtension)
{
    xCKmGirlSettingsGo oSettings;
    oSettings.SetGoName("Settings"_xs);
    xCTString<char> sName;
    oSettings.BuildShortName(sName);
    // Default settings already refer to a mesh file; this expectation changes with that default.
    EXPECT_STREQ(sName.Sz(), "Rosalind");
    // Without a mesh the short name falls back to the object's own name.
    oSettings.m_rrGeometry = xCResourceRef();
    xCTString<char> sEmpty;
    oSettings.BuildShortName(sEmpty);
    EXPECT_STREQ(sEmpty.Sz(), "Settings");
}
