/*
 * Checks that an argument set keeps the addresses of its values with a matching format function
 * for each, and that a copied set formats the same values, which must therefore outlive both sets.
 */
#include "Common/Kernel/Strings/xStringBlindFormatArgsSet.h"

#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

TEST(xStringBlindFormatArgsSetTest, StartsEmpty)
{
    xCStringBlindFormatArgsSet const oSet;
    EXPECT_EQ(oSet.GetCount(), 0u);
    for (unsigned i = 0; i < 7; ++i)
    {
        EXPECT_EQ(oSet.GetArgument(i), nullptr);
        EXPECT_EQ(oSet.GetFormatFunc(i), nullptr);
    }
    xCTString<char> sOut;
    oSet.FormatAllArgs(sOut, "<{0}>", c_oStringBlindFormatNullPrePostCall);
    oSet.FormatArg(0, sOut, xCTTextTypeFormatParam<char>::GetEmpty());
    EXPECT_STREQ(sOut.Sz(), "<>");
}

TEST(xStringBlindFormatArgsSetTest, FormatsStoredArgumentsAndCopies)
{
    int const iValue = 255;
    char const* const szName = "name";
    xCStringBlindFormatArgsSet oSet;
    oSet.Set(iValue, szName);
    EXPECT_EQ(oSet.GetCount(), 2u);
    EXPECT_EQ(oSet.GetArgument(0), &iValue);
    EXPECT_EQ(oSet.GetFormatFunc(1), (&xSTStringBlindFormat<char const*, char>::Format));

    xCStringBlindFormatArgsSet const oCopy(oSet);
    xCTString<char> sOut;
    // Placeholder 1 gives the name in upper case and placeholder 0 gives 255 as eight hexadecimal
    // digits.
    oCopy.FormatAllArgs(sOut, "{1:U}={0:x};", c_oStringBlindFormatNullPrePostCall);
    xCTStr<char> const sCode("f");
    xCTTextTypeFormatParam<char> oParam(sCode);
    oCopy.FormatArg(1, sOut, oParam);
    // Index 2 is past the two stored arguments, so this call adds nothing.
    oCopy.FormatArg(2, sOut, oParam);
    EXPECT_STREQ(sOut.Sz(), "NAME=000000ff;'name'");
}
