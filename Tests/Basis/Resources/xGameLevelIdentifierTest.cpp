// Level identifiers: registration, the short-id rules and the stored form,
// including data written by the older class versions.
#include "Common/Basis/Resources/xGameLevelIdentifier.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xVariant.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Basis/Serialization/xTestFormatRoundTrip.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks xCGameLevelIdentifier through its registered metadata, its short-id setter, Clear and its
// saved form. SetUp starts reflection before each test, and the tests that need content begin with
// the same Fill values. Those values come back as literals in the expected token list and in the
// text image that AsOlderText and the damaged-version test edit, so a change to Fill, to a field
// name or to the class version must be carried into them.
class xGameLevelIdentifierTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    static void Fill(xCGameLevelIdentifier& level)
    {
        // SetupNew leaves the unique id non-null, which the Clear test asserts before it clears.
        level.m_oIdentifier.SetupNew(xCResourceRef(xCTStr<char>("Levels"), xCTStr<char>("house/hall.level.xt"), nullptr));
        level.m_sLevelFolder = "House";
        level.UiSetLevelShortId("hall");
    }
};

// The text image with the class recorded at another minor version and the
// fields that version did not have taken out.
std::string AsOlderText(std::string text, char const* minor, bool keepFolder)
{
    // Removes the first occurrence only. A line that is not found fails the test, but the text
    // then goes on unchanged, so the caller may report further failures from the same cause.
    auto const Erase = [&text](std::string const& line) {
        std::size_t const uAt = text.find(line);
        EXPECT_NE(uAt, std::string::npos) << line;
        if (uAt != std::string::npos)
            text.erase(uAt, line.size());
    };
    std::size_t const uVersion = text.find("[105465426](1.2)");
    // ASSERT_NE cannot be used here, since it returns without a value and this function returns a
    // string. The check is therefore repeated as an if, to keep replace away from npos.
    EXPECT_NE(uVersion, std::string::npos);
    if (uVersion != std::string::npos)
        text.replace(uVersion, 16, std::string("[105465426](1.") + minor + ")");
    // Version 1.0 knew neither field and 1.1 knew the folder only. The short id line goes in both
    // cases, the folder line only when the caller says so.
    if (!keepFolder)
        Erase("s|m_sLevelFolder=House\n");
    Erase("s|m_sShortId=hall\n");
    return text;
}
} // namespace

TEST_F(xGameLevelIdentifierTest, IsRegisteredWithItsMembers)
{
    xCMetaClass* const pClass = xTGetMetaClassOf<xCGameLevelIdentifier>();
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->GetId(), 105465426u);
    EXPECT_STREQ(pClass->GetLabel().Sz(), "Game level links");
    // AsOlderText looks for this version as the text "(1.2)", so a raised minor version breaks the
    // older-version test until its search string follows.
    EXPECT_EQ(pClass->GetVersion(), xCVersion(1, 2));

    xIMetaAttribute const* const pId = pClass->FindAttribute(105465709, false);
    ASSERT_NE(pId, nullptr);
    EXPECT_EQ(pId->GetValueType(), xTGetMetaClassOf<xCResourceUniqueId>());
    xIMetaAttribute const* const pFolder = pClass->FindAttribute(105465710, false);
    ASSERT_NE(pFolder, nullptr);
    EXPECT_STREQ(pFolder->GetLabel().Sz(), "Editor folder");
    xIMetaProperty const* const pShortId = pClass->FindProperty(132065340, false);
    ASSERT_NE(pShortId, nullptr);
    // One property stands for both methods: its name joins the getter and the setter with a slash.
    EXPECT_STREQ(pShortId->GetName().Sz(), "GetLevelShortId/UiSetLevelShortId");
    EXPECT_STREQ(pShortId->GetLabel().Sz(), "Pointer short Id");

    // The property writes through the checking setter.
    xCGameLevelIdentifier oLevel;
    xCVariant oValue;
    oValue.ConstructCopy(xCTString<char>("cellar"));
    // An accepted value goes in first, so the refusal of "scene2" shows as "cellar" still being
    // there. What the second SetValue returns is left open; only the kept text counts.
    EXPECT_TRUE(pShortId->SetValue(&oLevel, oValue, xCt::uMax, 0));
    oValue.ConstructCopy(xCTString<char>("scene2"));
    pShortId->SetValue(&oLevel, oValue, xCt::uMax, 0);
    EXPECT_STREQ(oLevel.GetLevelShortId().Sz(), "cellar");
}

TEST_F(xGameLevelIdentifierTest, ShortIdRefusesTheWordsOfObjectPaths)
{
    struct xSCase
    {
        char const* m_szText;
        bool m_bAccepted;
    };
    // Refused are texts that begin with level, scene or sibling, whatever follows, and texts that
    // hold a colon, even ":" alone. The empty text is accepted, so a short id can be removed
    // again.
    xSCase const aCases[] = {
        {"hall", true},     {"", true},         {"mylevel", true}, {"Level1", true}, // only a leading word counts, in its case
        {"level", false},   {"level2", false},  {"scene", false},  {"sceneA", false},
        {"sibling", false}, {"siblings", false}, {"a:b", false},   {":", false},
    };
    for (xSCase const& c : aCases)
    {
        xCGameLevelIdentifier oLevel;
        // Starting from "old" makes both outcomes visible: a refusal leaves "old", and the
        // accepted empty text must really replace it rather than match a fresh object by chance.
        oLevel.UiSetLevelShortId("old");
        oLevel.UiSetLevelShortId(c.m_szText);
        EXPECT_STREQ(oLevel.GetLevelShortId().Sz(), c.m_bAccepted ? c.m_szText : "old") << c.m_szText;
    }
}

TEST_F(xGameLevelIdentifierTest, ClearNullsTheUniqueIdAndKeepsTheRest)
{
    xCGameLevelIdentifier oLevel;
    Fill(oLevel);
    // A class is set first, so that the check after Clear can tell a class that was kept from one
    // that was never there. Clear empties the archive and path of the reference but not its class.
    oLevel.m_oIdentifier.m_oRef.SetResourceClass(xTGetMetaClassOf<xCGameLevelIdentifier>());
    // Without this check, a null id after Clear would prove nothing.
    ASSERT_FALSE(oLevel.m_oIdentifier.m_oId.IsNull());
    oLevel.Clear();
    EXPECT_TRUE(oLevel.m_oIdentifier.m_oId.IsNull());
    EXPECT_TRUE(oLevel.m_oIdentifier.m_oRef.IsEmpty());
    EXPECT_NE(oLevel.m_oIdentifier.m_oRef.GetResourceClass(), nullptr);
    EXPECT_STREQ(oLevel.m_sLevelFolder.Sz(), "House");
    EXPECT_STREQ(oLevel.GetLevelShortId().Sz(), "hall");
}

TEST_F(xGameLevelIdentifierTest, StoredFormIsVersionReferenceIdFolderShortId)
{
    xCGameLevelIdentifier oLevel;
    Fill(oLevel);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oLevel.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    // Tokens 3 to 6 are the id words, which puts the folder at 7 and the short id at 8. The count
    // is asserted because the lines below index up to 8.
    ASSERT_EQ(vValues.size(), 9u); // version, archive, path, four id words, folder, short id
    EXPECT_EQ(vValues[0].m_eKind, xCTestRecordSerializer::eUInt);
    // This word is 1 although the class version is 1.2; they are two separate numbers. An older
    // class version still loads, while another value in this word makes the load fail.
    EXPECT_EQ(vValues[0].m_u64Value, 1u);
    EXPECT_EQ(vValues[1].m_sText, "Levels");
    // The path is stored with a backslash, although Fill gave it with a slash and a loaded
    // reference shows a slash again.
    EXPECT_EQ(vValues[2].m_sText, "house\\hall.level.xt");
    EXPECT_EQ(vValues[7].m_sText, "House");
    EXPECT_EQ(vValues[8].m_sText, "hall");

    // Every step's failure fails the whole.
    for (unsigned i = 0; i < vValues.size(); ++i)
    {
        // Each step gets a fresh serializer that fails at one token, 0 to 8. The bound comes from
        // the successful save above, so an added field is covered once the expected count is
        // raised.
        xCTestRecordSerializer oFailing(true);
        oFailing.FailAt(i);
        EXPECT_FALSE(oLevel.Serialize(oFailing)) << i;
    }
}

TEST_F(xGameLevelIdentifierTest, RoundTripsInBothFormats)
{
    xCGameLevelIdentifier oSaved;
    Fill(oSaved);
    for (bool bBinary : {false, true})
    {
        // A new object for each format; otherwise the values left by the text pass could satisfy
        // the checks of the binary pass.
        xCGameLevelIdentifier oLoaded;
        ASSERT_TRUE(xTestFormat::Load(xTestFormat::Save(oSaved, bBinary), oLoaded, bBinary)) << bBinary;
        EXPECT_EQ(oLoaded.m_oIdentifier.m_oRef, oSaved.m_oIdentifier.m_oRef);
        EXPECT_STREQ(oLoaded.m_oIdentifier.m_oRef.GetPath().Sz(), "house/hall.level.xt");
        EXPECT_TRUE(oLoaded.m_oIdentifier.m_oId == oSaved.m_oIdentifier.m_oId);
        EXPECT_STREQ(oLoaded.m_sLevelFolder.Sz(), "House");
        EXPECT_STREQ(oLoaded.GetLevelShortId().Sz(), "hall");
    }
}

TEST_F(xGameLevelIdentifierTest, OlderVersionsLackTheFolderOrTheShortId)
{
    xCGameLevelIdentifier oSaved;
    Fill(oSaved);
    std::string const sText = xTestFormat::Save(oSaved, false);
    struct xSCase
    {
        char const* m_szMinor;
        bool m_bFolder;
    };
    for (xSCase const& c : {xSCase{"0", false}, xSCase{"1", true}})
    {
        xCGameLevelIdentifier oLoaded;
        // These values mark what the load leaves alone: a field missing from the image keeps what
        // the object had and is not reset. With minor 0 the result is "Kept" and "kept", with
        // minor 1 it is "House" and "kept".
        oLoaded.m_sLevelFolder = "Kept";
        oLoaded.UiSetLevelShortId("kept");
        ASSERT_TRUE(xTestFormat::Load(AsOlderText(sText, c.m_szMinor, c.m_bFolder), oLoaded, false)) << c.m_szMinor;
        EXPECT_EQ(oLoaded.m_oIdentifier.m_oRef, oSaved.m_oIdentifier.m_oRef);
        EXPECT_STREQ(oLoaded.m_sLevelFolder.Sz(), c.m_bFolder ? "House" : "Kept");
        EXPECT_STREQ(oLoaded.GetLevelShortId().Sz(), "kept");
    }
}

TEST_F(xGameLevelIdentifierTest, AnotherVersionWordFailsTheLoadWithALogLine)
{
    xCGameLevelIdentifier oSaved;
    Fill(oSaved);
    std::string const sText = xTestFormat::Save(oSaved, false);
    // The position is found once in the undamaged text and holds for each damaged copy, as every
    // copy starts from that same text.
    std::size_t const uAt = sText.find("u|Version=1\n");
    ASSERT_NE(uAt, std::string::npos);
    // One below, one above and the largest 32-bit value, which the log line must print as an
    // unsigned number.
    for (char const* szVersion : {"0", "2", "4294967295"})
    {
        std::string sDamaged = sText;
        // 12 is the length of "u|Version=1" with its line break. The new text may be longer, since
        // replace moves the rest along.
        sDamaged.replace(uAt, 12, std::string("u|Version=") + szVersion + "\n");
        // The capture is made anew for each value and before the load, so a line logged for an
        // earlier value cannot satisfy the check.
        xCLogCapture oLog;
        xCGameLevelIdentifier oLoaded;
        EXPECT_FALSE(xTestFormat::Load(sDamaged, oLoaded, false)) << szVersion;
        EXPECT_TRUE(oLog.Has(std::string("unknown version ") + szVersion + " of a level identifier, not loaded"))
            << szVersion;
    }
}
