// The regular expression of this platform matches nothing.
#include "Common/Kernel/Strings/xRegExp.h"

#include <gtest/gtest.h>

TEST(xRegExpTest, NothingIsValidOrMatches)
{
    xCRegExp oAny(".*");
    EXPECT_FALSE(oAny.IsValid());
    EXPECT_FALSE(oAny.Match(""));
    EXPECT_FALSE(oAny.Match("abc", "abc" + 3));
    oAny.Clear();
    EXPECT_FALSE(oAny.Match("abc"));
}
