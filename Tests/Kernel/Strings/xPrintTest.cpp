#include "Common/Kernel/Strings/xPrint.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <gtest/gtest.h>

#include <cstdarg>

namespace
{
bool PrintThroughArgList(unsigned& length, char* buffer, unsigned capacity, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    bool const bTruncated = xStrPrint(length, buffer, capacity, format, args);
    va_end(args);
    return bTruncated;
}

xCTPrint<char> PrintString(char const* format, ...)
{
    va_list args;
    va_start(args, format);
    xCTPrint<char> sText(format, args);
    va_end(args);
    return sText;
}

int ArgList(char* buffer, unsigned capacity, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    int const iResult = xPrintArgList(buffer, capacity, format, args);
    va_end(args);
    return iResult;
}

int ArgListW(wchar_t* buffer, unsigned capacity, wchar_t const* format, ...)
{
    va_list args;
    va_start(args, format);
    int const iResult = xPrintArgList(buffer, capacity, format, args);
    va_end(args);
    return iResult;
}
} // namespace

TEST(xPrintTest, PrintStringsFormatAtConstruction)
{
    xCTPrint<char> const sText("%d-%s", 12, "ab");
    EXPECT_STREQ(sText.Sz(), "12-ab");
    EXPECT_STREQ(PrintString(" %02.f%%", 7.0).Sz(), " 07%");
    xCTPrint<wchar_t> const sWide(L"%ls:%d", L"w", 3);
    EXPECT_STREQ(sWide.Sz(), L"w:3");
    // A null pointer argument reaches the variadic form.
    xCTPrint<char> const sNull("%p", nullptr);
    EXPECT_STREQ(sNull.Sz(), "(nil)");

    xCTString<char> sOut;
    xStringBlindFormat(sOut, "<{0:U}>", sText);
    EXPECT_STREQ(sOut.Sz(), "<12-AB>");
}

TEST(xPrintTest, StrPrintReportsTruncation)
{
    char acBuffer[17];
    unsigned uLength = 99;
    EXPECT_FALSE(xStrPrint(uLength, acBuffer, 17, "%08x", 255));
    EXPECT_STREQ(acBuffer, "000000ff");
    EXPECT_EQ(uLength, 8u);
    EXPECT_TRUE(xStrPrint(uLength, acBuffer, 4, "%08x", 255));
    EXPECT_STREQ(acBuffer, "000");
    EXPECT_EQ(uLength, 3u);
    // Exactly filling the buffer but for its zero still fits.
    EXPECT_FALSE(PrintThroughArgList(uLength, acBuffer, 9, "%08x", 255));
    EXPECT_EQ(uLength, 8u);
    EXPECT_TRUE(PrintThroughArgList(uLength, acBuffer, 8, "%08x", 255));
    EXPECT_STREQ(acBuffer, "000000f");
    EXPECT_EQ(uLength, 7u);

    acBuffer[0] = 'k';
    EXPECT_TRUE(xStrPrint(uLength, acBuffer, 0, "%d", 1));
    EXPECT_EQ(uLength, 0u);
    EXPECT_EQ(acBuffer[0], 'k');
}

TEST(xPrintTest, WideStrPrintReportsTruncation)
{
    wchar_t awcBuffer[17];
    unsigned uLength = 99;
    EXPECT_FALSE(xStrPrint(uLength, awcBuffer, 17, L"%08x", 255));
    EXPECT_STREQ(awcBuffer, L"000000ff");
    EXPECT_EQ(uLength, 8u);
    EXPECT_TRUE(xStrPrint(uLength, awcBuffer, 4, L"%08x", 255));
    EXPECT_STREQ(awcBuffer, L"000");
    EXPECT_EQ(uLength, 3u);
}

TEST(xPrintTest, PrintArgList)
{
    char acBuffer[4];
    EXPECT_EQ(ArgList(acBuffer, 4, "%d", 123456), 6);
    EXPECT_STREQ(acBuffer, "123");

    wchar_t awcOne[1] = {L'x'};
    EXPECT_EQ(ArgListW(awcOne, 1, L"%d", 5), 0);
    EXPECT_EQ(awcOne[0], L'\0');
    wchar_t awcMore[3] = {L'a', L'b', L'\0'};
    ArgListW(awcMore, 3, L"%d", 5);
    EXPECT_STREQ(awcMore, L"ab");
}
