// The regular expression of this platform matches nothing.
#include "Common/Kernel/Strings/xRegExp.h"

#include <gtest/gtest.h>

TEST(xRegExpTest, NothingIsValidOrMatches)
{
    xCRegExp oAny(".*");
    EXPECT_FALSE(oAny.IsValid());
    EXPECT_FALSE(oAny.Match(""));
    char const* const szText = "abc";
    EXPECT_FALSE(oAny.Match(szText, szText + 3));
    oAny.Clear();
    EXPECT_FALSE(oAny.Match("abc"));
}
