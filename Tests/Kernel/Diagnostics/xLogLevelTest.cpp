// Log-level labels, prefixes and colours, and the line ends.
#include "Common/Kernel/Diagnostics/xLogLevel.h"

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Values/xColor.h"

#include <gtest/gtest.h>

TEST(xLogLevelTest, LabelsPrefixesAndColors)
{
    // The three arrays are indexed by the level's value, so their order must follow the
    // enumeration from Trace as 0 to Fatal as 5.
    char const* const aszLabel[] = {"Trace", "Debug", "Info", "Warn", "Error", "Fatal"};
    // Prefixes are padded to eight characters so that log texts line up: "INFO" takes four spaces,
    // "WARN *" two.
    char const* const aszPrefix[] = {"TRACE   ", "DEBUG   ", "INFO    ", "WARN *  ", "ERROR **", "FATAL *!"};
    xCColor const* const apColor[] = {&xColors::White,  &xColors::Cyan, &xColors::Green,
                                      &xColors::Yellow, &xColors::Red,  &xColors::Red};
    // The bound is Fatal itself, inclusive. A new level before Fatal needs a new element in each
    // array, or the last index runs past their ends.
    for (unsigned u = xSLogLevel::Trace; u <= xSLogLevel::Fatal; ++u)
    {
        EXPECT_TRUE(xSLogLevel::GetLabel(u).Equals(aszLabel[u])) << u;
        EXPECT_TRUE(xSLogLevel::GetPrefix(u).Equals(aszPrefix[u])) << u;
        EXPECT_EQ(xSLogLevel::GetPrefix(u).GetLength(), 8u);
        EXPECT_EQ(xSLogLevel::GetColor(u), *apColor[u]) << u;
        EXPECT_TRUE(xSLogLevel::GetLabel(u).IsConst());
    }
}

TEST(xLogLevelTest, LineEnds)
{
    EXPECT_TRUE(xSLogEndOfLine::GetText(xSLogEndOfLine::None).IsEmpty());
    EXPECT_TRUE(xSLogEndOfLine::GetText(xSLogEndOfLine::CR).Equals("\r"));
    EXPECT_TRUE(xSLogEndOfLine::GetText(xSLogEndOfLine::CRLF).Equals("\r\n"));
    EXPECT_TRUE(xSLogEndOfLine::GetText(xSLogEndOfLine::LF).Equals("\n"));
}
