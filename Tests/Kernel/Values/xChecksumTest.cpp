/*
 * Checks the CRC-32 table and then compares the running checksum with direct xCrc32 calls. Adding
 * a word interleaves its bytes with those of the current value, and the CRC of these eight bytes
 * becomes the new value, so each result depends on what was added before. Text and buffers are
 * first reduced to a CRC of their own, which is then added as a word.
 */
#include "Common/Kernel/Values/xChecksum.h"

#include "Common/Kernel/Values/xCrc.h"

#include <gtest/gtest.h>

TEST(xChecksumTest, TableMatchesTheReflectedCrc32)
{
    // The table is read directly below, so it has to be built first.
    xCChecksumBuildTable::BuildIfNeeded();
    EXPECT_EQ(g_au32Crc32Table[0], 0u);
    EXPECT_EQ(g_au32Crc32Table[1], 0x77073096u);
    EXPECT_EQ(g_au32Crc32Table[255], 0x2D02EF8Du);
}

TEST(xChecksumTest, EmptyTextChangesNothing)
{
    xCChecksumBuilder oBuilder;
    oBuilder.AddUInt(7);
    oBuilder.Clear();
    EXPECT_EQ(oBuilder.GetValue(), 0u);
    oBuilder.AddString(xCTStr<char>(""));
    EXPECT_EQ(oBuilder.GetValue(), 0u);
}

TEST(xChecksumTest, AddUIntInterleavesTheBytesOfValueAndWord)
{
    xCChecksumBuilder oBuilder;
    oBuilder.AddUInt(0x44332211u);
    // The current value is still 0, so its bytes fill the even places with zeros; the word's bytes
    // take the odd places, lowest byte first.
    xByte const aFirst[8] = {0, 0x11, 0, 0x22, 0, 0x33, 0, 0x44};
    xUInt32 const uFirst = xCrc32(aFirst, 8, 0);
    EXPECT_EQ(oBuilder.GetValue(), uFirst);

    oBuilder.AddUInt(0xDDCCBBAAu);
    // Now the even places carry the first result, also lowest byte first, which chains the second
    // word to the first.
    xByte const aSecond[8] = {xByte(uFirst), 0xAA, xByte(uFirst >> 8), 0xBB,
                              xByte(uFirst >> 16), 0xCC, xByte(uFirst >> 24), 0xDD};
    EXPECT_EQ(oBuilder.GetValue(), xCrc32(aSecond, 8, 0));
}

TEST(xChecksumTest, AddStringEqualsAddUIntOfTheTextCrc)
{
    xCChecksumBuilder oByText;
    oByText.AddUInt(3);
    oByText.AddString(xCTStr<char>("DiffuseMap"));
    xCChecksumBuilder oByWord;
    oByWord.AddUInt(3);
    // The length 10 covers the letters alone; the terminator is not part of the checksum.
    oByWord.AddUInt(xCrc32(reinterpret_cast<xByte const*>("DiffuseMap"), 10, 0));
    EXPECT_EQ(oByText.GetValue(), oByWord.GetValue());

    xCChecksumBuilder oByBuffer;
    oByBuffer.AddUInt(3);
    oByBuffer.AddBuffer("DiffuseMap", 10);
    EXPECT_EQ(oByBuffer.GetValue(), oByWord.GetValue());
}
