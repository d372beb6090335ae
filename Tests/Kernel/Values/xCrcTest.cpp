/*
 * Compares the 32-bit and 64-bit checksums with fixed check values and, for 32 bits, with a
 * bit-by-bit reference. Splitting the input shows that the result of one call, passed as the last
 * argument of the next, continues the same checksum.
 */
#include "Common/Kernel/Values/xCrc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
xByte const* Bytes(char const* text)
{
    return reinterpret_cast<xByte const*>(text);
}
} // namespace

TEST(xCrcTest, Crc32MatchesTheCheckValueInOneOrTwoCalls)
{
    EXPECT_EQ(xCrc32(Bytes("123456789"), 9, 0), 0xCBF43926u);
    xUInt32 const uFirst = xCrc32(Bytes("1234"), 4, 0);
    EXPECT_EQ(xCrc32(Bytes("56789"), 5, uFirst), 0xCBF43926u);
    EXPECT_EQ(xCrc32(Bytes(""), 0, 0), 0u);
    EXPECT_EQ(xCrc32(Bytes(""), 0, 0x12345678u), 0x12345678u);
}

TEST(xCrcTest, Crc64MatchesTheCheckValueInOneOrTwoCalls)
{
    EXPECT_EQ(xCrc64(Bytes("123456789"), 9, 0), 0xE9C6D914C4B8D9CAull);
    xUInt64 const uFirst = xCrc64(Bytes("1234"), 4, 0);
    EXPECT_EQ(xCrc64(Bytes("56789"), 5, uFirst), 0xE9C6D914C4B8D9CAull);
    EXPECT_EQ(xCrc64(Bytes(""), 0, 0), 0u);
}

TEST(xCrcTest, EveryByteValueReachesTheTable)
{
    // High bytes must not sign-extend into the table index.
    xByte aBytes[256];
    for (unsigned i = 0; i < 256; ++i)
        aBytes[i] = xByte(255 - i);
    // The reference starts from all ones and is inverted at the end, while xCrc32 is given 0, so
    // both inversions belong inside xCrc32.
    xUInt32 uBitwise = 0xFFFFFFFFu;
    for (xByte b : aBytes)
    {
        uBitwise ^= b;
        for (int k = 0; k < 8; ++k)
            uBitwise = (uBitwise & 1) ? (uBitwise >> 1) ^ 0xEDB88320u : uBitwise >> 1;
    }
    EXPECT_EQ(xCrc32(aBytes, sizeof(aBytes), 0), ~uBitwise);
}
