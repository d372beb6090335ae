// Render identifiers: the checksum of a name, the stored form that keeps the
// stored identifier, and the text form.
#include "Common/Render/Shading/xGfxId.h"

#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

// The same name must give the same id through BuildId, SetName and the constructor, since stored
// data and shader parameters are matched by this number. The empty name gives 0.
TEST(xGfxIdTest, IdIsTheChecksumBuildersValueNotThePlainCrc)
{
    struct xSCase
    {
        char const* m_szName;
        xUInt32 m_u32Id;
    };
    // 0x7E902524 is the plain CRC-32 of "u_color".
    for (xSCase const& c : {xSCase{"u_color", 0x1D5F8659u}, xSCase{"world", 0xDAF3A9D8u}, xSCase{"", 0u}})
    {
        EXPECT_EQ(xCGfxId::BuildId(c.m_szName), c.m_u32Id) << c.m_szName;
        xCGfxId oId;
        oId.SetName(c.m_szName);
        EXPECT_EQ(oId.GetId(), c.m_u32Id) << c.m_szName;
        EXPECT_STREQ(oId.GetName().Sz(), c.m_szName);
    }
    xCGfxId const oLiteral("u_color");
    EXPECT_EQ(oLiteral.GetId(), 0x1D5F8659u);
    EXPECT_EQ(oLiteral.GetName().GetLength(), 7u);

    xCGfxId oCleared("world");
    // Clear has to drop both parts; an id left without its name would still match a parameter.
    oCleared.Clear();
    EXPECT_EQ(oCleared.GetId(), 0u);
    EXPECT_TRUE(oCleared.GetName().IsEmpty());
}

// Three values are stored in a fixed order, and loading takes the id from the data instead of
// computing it from the name.
TEST(xGfxIdTest, StoredFormIsZeroNameIdAndReadingKeepsTheStoredId)
{
    xCGfxId oSaved("world");
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.Serialize(oSaver, "m_oId"));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    ASSERT_EQ(vValues.size(), 3u);
    EXPECT_EQ(vValues[0].m_eKind, xCTestRecordSerializer::eUInt);
    EXPECT_EQ(vValues[0].m_u64Value, 0u);
    EXPECT_EQ(vValues[1].m_sText, "world");
    EXPECT_EQ(vValues[2].m_u64Value, 0xDAF3A9D8u);

    // An id that the name does not give is kept: it is what the data says.
    xCTestRecordSerializer oLoader(false);
    // Saving writes 0 in this place, but loading accepts 77 as well, so the first value does not
    // decide whether the load succeeds.
    oLoader.AddUInt(77);
    oLoader.AddString("u_color");
    oLoader.AddUInt(1234);
    xCGfxId oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oLoader, "m_oId"));
    EXPECT_EQ(oLoaded.GetId(), 1234u);
    EXPECT_STREQ(oLoaded.GetName().Sz(), "u_color");

    // Three values are written, so failing at 0, 1 and 2 covers each write. An error at any of
    // them must reach the caller.
    for (unsigned i = 0; i < 3; ++i)
    {
        xCTestRecordSerializer oFailing(true);
        oFailing.FailAt(i);
        EXPECT_FALSE(oSaved.Serialize(oFailing, "m_oId")) << i;
    }
}

// The number in brackets is the id in decimal: 0xDAF3A9D8 is 3673401816. An identifier built from
// an empty name prints the same marker as a default one, in narrow and in wide text.
TEST(xGfxIdTest, TextFormIsNameAndDecimalIdOrEmptyMarker)
{
    xCTString<char> sText;
    xStringBlindFormat(sText, "{0}|{1}", xCGfxId("world"), xCGfxId());
    EXPECT_STREQ(sText.Sz(), "world(3673401816)|<empty GfxId>");
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}|{1}", xCGfxId("u_color"), xCGfxId(""));
    EXPECT_STREQ(sWide.Sz(), L"u_color(492799577)|<empty GfxId>");
}
