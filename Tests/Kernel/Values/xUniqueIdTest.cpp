/*
 * Pins down the text forms of a 128-bit identifier, together with its null state, comparison,
 * copying and generation. A fixed sample lets the expected strings be written out, while generated
 * identifiers check distinctness and the round trip from Format to Scan. Scan reads the braced
 * form and refuses a text without the opening brace.
 */
#include "Common/Kernel/Values/xUniqueId.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <gtest/gtest.h>

namespace
{
xCUniqueId MakeSample()
{
    xCUniqueId oId;
    oId.m_u32Data1 = 0x01234567u;
    oId.m_u16Data2 = 0x89ab;
    oId.m_u16Data3 = 0xcdef;
    xUInt8 const aBytes[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
    for (unsigned i = 0; i < 8; ++i)
        oId.m_au8Data4[i] = aBytes[i];
    return oId;
}
} // namespace

TEST(xUniqueIdTest, NullComparisonAndCopy)
{
    xCUniqueId oId;
    EXPECT_TRUE(oId.IsNull());
    xCUniqueId oSample = MakeSample();
    EXPECT_FALSE(oSample.IsNull());
    xCUniqueId oCopy(oSample);
    EXPECT_TRUE(oCopy == oSample);
    // Changes only the last byte, so the comparison has to reach the end of the identifier.
    oCopy.m_au8Data4[7] ^= 1;
    EXPECT_TRUE(oCopy != oSample);
    oCopy.SetNull();
    EXPECT_TRUE(oCopy.IsNull());
}

TEST(xUniqueIdTest, GenerateGivesDistinctIdentifiers)
{
    xCUniqueId oFirst, oSecond;
    oFirst.Generate();
    oSecond.Generate();
    EXPECT_FALSE(oFirst.IsNull());
    EXPECT_NE(oFirst, oSecond);
}

TEST(xUniqueIdTest, FormatsWithAndWithoutBraces)
{
    xCTString<char> sText;
    MakeSample().Format(sText, true);
    EXPECT_STREQ(sText.Sz(), "{01234567-89ab-cdef-1032-547698badcfe}");
    sText = "";
    MakeSample().Format(sText, false);
    // Without braces the identifier is written as four 32-bit words: the third field precedes the
    // second, and the bytes 10 32 54 76 appear as 76543210.
    EXPECT_STREQ(sText.Sz(), "01234567-cdef89ab-76543210-fedcba98");

    xCTString<wchar_t> sWide;
    MakeSample().Format(sWide, true);
    EXPECT_STREQ(sWide.Sz(), L"{01234567-89ab-cdef-1032-547698badcfe}");
}

TEST(xUniqueIdTest, ScanReadsBackTheBracedForm)
{
    xCUniqueId oId;
    oId.Generate();
    xCTString<char> sText;
    oId.Format(sText, true);
    xCUniqueId oRead;
    ASSERT_TRUE(oRead.Scan(sText.Sz()));
    EXPECT_EQ(oRead, oId);

    xCUniqueId oNoBrace;
    // The closing brace is optional, unlike the opening one.
    EXPECT_TRUE(oNoBrace.Scan("{01234567-89ab-cdef-1032-547698badcfe"));
    EXPECT_EQ(oNoBrace, MakeSample());

    xCUniqueId oShort = MakeSample();
    EXPECT_FALSE(oShort.Scan("{01234567-89ab-cdef-1032-5476}"));
    // A failed scan leaves the identifier as it was, even when the first groups were readable.
    EXPECT_EQ(oShort, MakeSample());
    EXPECT_FALSE(oShort.Scan("01234567-89ab-cdef-1032-547698badcfe"));
}

TEST(xUniqueIdTest, FormatterCodeBDropsTheBraces)
{
    xCTString<char> sText;
    xStringBlindFormat(sText, "{0:b} {0}", MakeSample());
    EXPECT_STREQ(sText.Sz(), "01234567-cdef89ab-76543210-fedcba98 {01234567-89ab-cdef-1032-547698badcfe}");
    xCTString<wchar_t> sWide;
    // The code x leaves the braces in place, just like no code at all.
    xStringBlindFormat(sWide, L"{0:x}", MakeSample());
    EXPECT_STREQ(sWide.Sz(), L"{01234567-89ab-cdef-1032-547698badcfe}");
}
