// The memory text stream: line reading, hexadecimal values and copies between
// text streams.
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
xCMemoryTextStream Stream(char const* content)
{
    xCMemoryTextStream oStream;
    oStream.PrintF("%s", content);
    return oStream;
}
} // namespace

TEST(xMemoryTextStreamTest, BlankRunsCountAsOneLineEnd)
{
    xCMemoryTextStream oStream = Stream("a\n\n\nb\r\n\r\nc");
    char acLine[16];
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), 1);
    EXPECT_STREQ(acLine, "a");
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), 1);
    EXPECT_STREQ(acLine, "b");
    EXPECT_FALSE(oStream.IsEof());
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), 1);
    EXPECT_STREQ(acLine, "c");
    EXPECT_TRUE(oStream.IsEof());
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), 0);
    EXPECT_STREQ(acLine, "");
}

TEST(xMemoryTextStreamTest, ALineThatDoesNotFitFailsAfterConsumingWhatWasCopied)
{
    xCMemoryTextStream oStream = Stream("abcdefghij\nxyz\n");
    char acLine[4];
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), -1);
    EXPECT_STREQ(acLine, "abc");
    EXPECT_EQ(oStream.GetReadPosition(), 3u);
    // Exactly size - 1 characters fit.
    xCMemoryTextStream oExact = Stream("xyz\n");
    EXPECT_EQ(oExact.ReadLine(acLine, sizeof(acLine)), 3);
    EXPECT_STREQ(acLine, "xyz");
    EXPECT_TRUE(oExact.IsEof());
}

TEST(xMemoryTextStreamTest, AZeroSizeBufferIsNeverWritten)
{
    xCMemoryTextStream oStream = Stream("ab");
    char cGuard = '#';
    EXPECT_EQ(oStream.ReadLine(&cGuard, 0), -1);
    EXPECT_EQ(cGuard, '#');
    xCMemoryTextStream oEmpty;
    EXPECT_EQ(oEmpty.ReadLine(&cGuard, 0), 0);
}

TEST(xMemoryTextStreamTest, AZeroInTheContentEndsItsLineAndIsConsumed)
{
    xCMemoryTextStream oStream;
    oStream.WriteLine(xCTStr<char>("a\0b", 3u));
    char acLine[8];
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), 1);
    EXPECT_STREQ(acLine, "a");
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), 1);
    EXPECT_STREQ(acLine, "b");
    EXPECT_TRUE(oStream.IsEof());
}

TEST(xMemoryTextStreamTest, HexValuesAlwaysMoveOnTwoCharactersAndStopAtTheEnd)
{
    xCMemoryTextStream oStream = Stream("1fzzA");
    int iValue = -1;
    EXPECT_TRUE(oStream.ReadHexValue(iValue));
    EXPECT_EQ(iValue, 0x1f);
    EXPECT_FALSE(oStream.ReadHexValue(iValue));
    EXPECT_EQ(iValue, 0x1f);
    EXPECT_EQ(oStream.GetReadPosition(), 4u);
    EXPECT_TRUE(oStream.ReadHexValue(iValue));
    EXPECT_EQ(iValue, 0xA);
    // One character was left: the stream ends instead of running past it.
    EXPECT_EQ(oStream.GetReadPosition(), 5u);
    EXPECT_TRUE(oStream.IsEof());
    EXPECT_FALSE(oStream.ReadHexValue(iValue));
    EXPECT_EQ(oStream.GetReadPosition(), 5u);
}

TEST(xMemoryTextStreamTest, WritesAppendLinesAndFormattedText)
{
    xCMemoryTextStream oStream;
    EXPECT_TRUE(oStream.WriteLine("one"_xs));
    EXPECT_TRUE(oStream.PrintF("%d-%s", 2, "two"));
    EXPECT_TRUE(oStream.WriteLine(xCTStr<char>()));
    EXPECT_STREQ(oStream.GetContent().Sz(), "one\n2-two\n");
    EXPECT_STREQ(oStream.GetDebugDataSourceName().Sz(), "<Unbknown Text Stream>");
}

TEST(xMemoryTextStreamTest, CopiesCarryEveryLineInBothDirections)
{
    xCMemoryTextStream oSource = Stream("a\n\nb\nc");
    xCMemoryTextStream oTarget;
    EXPECT_TRUE(oTarget.ReadFromStream(oSource));
    EXPECT_STREQ(oTarget.GetContent().Sz(), "a\nb\nc\n");

    oSource.WriteLine("d"_xs);
    xCMemoryTextStream oOther;
    EXPECT_TRUE(oSource.WriteToStream(oOther));
    EXPECT_STREQ(oOther.GetContent().Sz(), "d\n");
}

TEST(xMemoryTextStreamTest, ACopyStopsAtALineTooLongToCarry)
{
    xCMemoryTextStream oSource;
    oSource.WriteLine("a"_xs);
    oSource.WriteLine(xCTStr<char>(std::string(70000, 'x')));
    xCMemoryTextStream oTarget;
    EXPECT_FALSE(oTarget.ReadFromStream(oSource));
    EXPECT_STREQ(oTarget.GetContent().Sz(), "a\n");
}
