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

// In place, a line ends and moves the read position as a copied one does.
TEST(xMemoryTextStreamTest, LinesInPlace)
{
    struct
    {
        char const* m_szContent;
        unsigned m_uSize;
        xInt32 m_iLength;
        char const* m_szLine;
        unsigned m_uPosition;
    } const aCases[] = {
        {"abc\r\n\ndef", 16, 3, "abc", 6},
        {"abc", 4, 3, "abc", 3},
        {"abcd", 4, -1, "abc", 3},
        {"abc\n", 4, 3, "abc", 4},
        {"abcd\n", 4, -1, "abc", 3},
        {"\n\nx", 8, 0, "", 2},
        {"", 8, 0, "", 0},
        {"ab", 0, -1, "", 0},
        {"", 0, 0, "", 0},
        {"a\rb", 1, -1, "", 0},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szContent);
        xCMemoryTextStream oStream = Stream(rCase.m_szContent);
        char const* pLine = nullptr;
        xInt32 const iLength = oStream.ReadLineInPlace(pLine, rCase.m_uSize);
        EXPECT_EQ(iLength, rCase.m_iLength);
        unsigned const uShown = iLength < 0 ? oStream.GetReadPosition() : unsigned(iLength);
        EXPECT_EQ(std::string(pLine, uShown), rCase.m_szLine);
        EXPECT_EQ(oStream.GetReadPosition(), rCase.m_uPosition);
    }
    // Every line end at every offset, among the bytes next to the line ends;
    // the first mark is found in the line only.
    std::string const sFill = "\t\x0B\x0C\x0E\x01a\x8A\x8D\xFF";
    for (char const chEnd : {'\n', '\r', '\0'})
        for (unsigned uAt = 0; uAt < 40; ++uAt)
        {
            SCOPED_TRACE(uAt);
            std::string sContent;
            for (unsigned u = 0; u < uAt; ++u)
                sContent += sFill[u % sFill.size()];
            if (uAt > 2)
                sContent[uAt - 1] = '=';
            if (uAt > 0)
                sContent[uAt / 2] = '=';
            sContent += chEnd;
            sContent += "=b";
            xCMemoryTextStream oStream;
            oStream.WriteLine(xCTStr<char>(sContent.data(), unsigned(sContent.size())));
            char const* pLine = nullptr;
            xInt32 iMarkAt = -2;
            EXPECT_EQ(oStream.ReadLineInPlace(pLine, 64, '=', iMarkAt), xInt32(uAt));
            EXPECT_EQ(iMarkAt, uAt > 0 ? xInt32(uAt / 2) : -1);
            EXPECT_EQ(oStream.GetReadPosition(), uAt + 1);
        }
    // A zero in the content ends its line and is passed.
    xCMemoryTextStream oZero;
    oZero.WriteLine(xCTStr<char>("ab\0c", 4u));
    char const* pLine = nullptr;
    EXPECT_EQ(oZero.ReadLineInPlace(pLine, 16), 2);
    EXPECT_EQ(oZero.GetReadPosition(), 3u);
    EXPECT_EQ(oZero.ReadLineInPlace(pLine, 16), 1);
    EXPECT_EQ(*pLine, 'c');
    EXPECT_TRUE(oZero.IsEof());
}
