// Full type identities: composition, equality and text form.
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

namespace
{
// Checks an identity as a short sequence of ids, each with its own constant mark. Print gives the
// text form, which shows the ids alone, so the tests read the marks through IsConst or through
// equality. The last test runs past the capacity and expects the process to stop.
std::string Print(xCMetaTypeFullId const& fullId)
{
    xCTString<char> sText;
    xStringBlindFormat(sText, "{0}", fullId);
    return sText.Sz();
}
} // namespace

TEST(xMetaTypeFullIdTest, PointerToConstantClassIsMarkedOnTheFirstEntryOnly)
{
    xCMetaTypeFullId oId;
    oId.Append(13, true).Append(5000, false);
    ASSERT_EQ(oId.GetCount(), 2u);
    EXPECT_TRUE(oId.IsConst(0));
    EXPECT_FALSE(oId.IsConst(1));
    // The mark on 13 leaves no trace in the text; an identity with no entries prints as "0".
    EXPECT_EQ(Print(oId), "13 5000");
    EXPECT_EQ(Print(xCMetaTypeFullId()), "0");
}

TEST(xMetaTypeFullIdTest, MarksTakePartInEquality)
{
    xCMetaTypeFullId oA, oB;
    oA.Append(20, true).Append(8, false);
    oB.Append(20, true).Append(8, false);
    EXPECT_EQ(oA, oB);
    xCMetaTypeFullId oC;
    // Same ids as oA, with only the first mark different.
    oC.Append(20, false).Append(8, false);
    EXPECT_NE(oA, oC);
    oA.Clear();
    // Clearing must drop the marks with the ids, or this would differ from a fresh identity.
    EXPECT_EQ(oA, xCMetaTypeFullId());
    EXPECT_EQ(oA.GetCount(), 0u);
}

TEST(xMetaTypeFullIdTest, AppendedIdentityKeepsItsMarksInTheirNewPlaces)
{
    xCMetaTypeFullId oHead, oTail;
    oHead.Append(1, false).Append(2, true).Append(3, false);
    oTail.Append(4, true).Append(5, false);
    oHead.Append(oTail);
    ASSERT_EQ(oHead.GetCount(), 5u);
    bool const abExpected[] = {false, true, false, true, false};
    for (unsigned i = 0; i < 5; ++i)
    {
        EXPECT_EQ(oHead.GetId(i), i + 1);
        // The tail's mark at place 0 has to land at place 3, behind the three entries of the head.
        EXPECT_EQ(oHead.IsConst(i), abExpected[i]) << i;
    }
    // Appending an identity to itself doubles it rather than running away.
    xCMetaTypeFullId oSelf;
    oSelf.Append(7, true).Append(9, false);
    oSelf.Append(oSelf);
    EXPECT_EQ(Print(oSelf), "7 9 7 9");
    // The mark of 7 at place 0 is repeated at 0 + 2 = 2.
    EXPECT_TRUE(oSelf.IsConst(2));
}

TEST(xMetaTypeFullIdDeathTest, NinthEntryIsAFatalStop)
{
    xCMetaTypeFullId oId;
    // Fills every place, so the append below is the first one too many.
    for (unsigned i = 0; i < xCMetaTypeFullId::c_uCapacity; ++i)
        oId.Append(i, false);
    EXPECT_DEATH(oId.Append(99, false),
                 xStopPattern("xAndroidInterrupt @ xCMetaTypeFullId& xCMetaTypeFullId::Append\\(xUInt32, bool\\) "
                              "Common/Basis/Reflection/xMetaTypeFullId\\.cpp"));
}
