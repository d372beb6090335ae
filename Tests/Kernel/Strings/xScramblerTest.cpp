#include "Common/Kernel/Strings/xScrambler.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(xScramblerTest, MaskIsTheSeedPlusTheIndexWrapping)
{
    xByte aData[300] = {};
    xEncryptXor8(aData, sizeof(aData), 250);
    for (unsigned i = 0; i < sizeof(aData); ++i)
        EXPECT_EQ(aData[i], xByte((250 + i) % 256)) << i;
}

TEST(xScramblerTest, ScramblingTwiceRestoresTheBytes)
{
    xByte aOriginal[64];
    for (unsigned i = 0; i < sizeof(aOriginal); ++i)
        aOriginal[i] = xByte(i * 37 + 11);
    xByte aData[64];
    std::memcpy(aData, aOriginal, sizeof(aData));
    xEncryptXor8(aData, sizeof(aData), 0x9C);
    EXPECT_NE(std::memcmp(aData, aOriginal, sizeof(aData)), 0);
    xDecryptXor8(aData, sizeof(aData), 0x9C);
    EXPECT_EQ(std::memcmp(aData, aOriginal, sizeof(aData)), 0);
}
