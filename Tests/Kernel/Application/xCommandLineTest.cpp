// The command line: switch queries by name prefix, yes-or-no values, the
// capacity of 12 and the singleton.
#include "Common/Kernel/Application/xCommandLine.h"

#include "Common/Kernel/Containers/xVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each test builds a command line from literal arguments, with the constructor, Build or Add, and
// queries it with names wrapped by Name. The queries differ in what they take as a match: Has
// wants the complete name, while FindValue accepts whatever starts with it. Found values point
// into the caller's arguments, so the argument arrays have to outlive the results. Constructing a
// command line also makes it the singleton instance, which the last test follows through two
// nested lifetimes.
xCTStr<char> Name(char const* name)
{
    return xCTStr<char>(name, true, true);
}
} // namespace

TEST(xCommandLineTest, AnEmptyCommandLineFindsNothing)
{
    xCCommandLine const oLine;
    EXPECT_EQ(oLine.GetCount(), 0u);
    for (char const* szSwitch : {"-dev", "-demo", "-cmdline", "-crash"})
    {
        EXPECT_FALSE(oLine.Has(Name(szSwitch)));
        EXPECT_EQ(oLine.FindValue(Name(szSwitch)), nullptr);
    }
    // With a count of 0, index 0 is already past the end, and reading there gives an empty string
    // instead of failing.
    EXPECT_STREQ(oLine[0], "");
    EXPECT_TRUE(oLine.FindYesNoValue(Name("-x"), true));
}

// The argument has to end after the name or go on with '=', unless the name itself ends in '='. So
// "-dev" accepts "-dev=1" and refuses "-devx", and "-ord=" accepts "-ord=5". A refused argument
// does not end the search: the third one answers in {"a", "-devx", "-dev"}.
TEST(xCommandLineTest, HasMatchesTheNameAloneOrWithAValue)
{
    struct
    {
        std::vector<char const*> m_vArguments;
        char const* m_szName;
        bool m_bHas;
    } const aCases[] = {
        {{"-dev"}, "-dev", true},          {{"-dev=1"}, "-dev", true},     {{"-devx"}, "-dev", false},
        {{"-ord=5"}, "-ord=", true},       {{"-ord"}, "-ord=", false},     {{"-Dev"}, "-dev", false},
        {{"a", "-devx", "-dev"}, "-dev", true}, {{"-de"}, "-dev", false}, {{"-dev", "-demo"}, "-demo", true},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        xCCommandLine const oLine(int(c.m_vArguments.size()), c.m_vArguments.data());
        EXPECT_EQ(oLine.Has(Name(c.m_szName)), c.m_bHas);
    }
}

TEST(xCommandLineTest, FindValueGivesWhatFollowsTheNameInTheFirstMatch)
{
    char const* const apArguments[] = {"-devx", "-ord=5", "-ord=6", "-override@a", "-override@b"};
    xCCommandLine const oLine(5, apArguments);
    EXPECT_STREQ(oLine.FindValue(Name("-ord=")), "5");
    // Has refuses "-devx" for this name, but FindValue needs only the prefix and returns the rest.
    EXPECT_STREQ(oLine.FindValue(Name("-dev")), "x");
    EXPECT_EQ(oLine.FindValue(Name("-zipsource=")), nullptr);
    // The pointer is into the argument itself.
    EXPECT_EQ(oLine.FindValue(Name("-ord")), apArguments[1] + 4);

    xCTVector<char const*, xCBasicAllocator, 0u> vValues;
    oLine.FindAllValues(Name("-override@"), vValues);
    ASSERT_EQ(vValues.GetCount(), 2u);
    EXPECT_STREQ(vValues[0], "a");
    EXPECT_STREQ(vValues[1], "b");
    oLine.FindAllValues(Name("-none"), vValues);
    // FindAllValues does not clear the vector, so the two values from the call before are still
    // there.
    EXPECT_EQ(vValues.GetCount(), 2u);
}

// An argument counts when it is exactly "-x" or starts with "-x=", so "-xy" leaves the default
// standing. An empty value and "0" both mean yes. In the last case "-xn" is passed over and "-x=n"
// answers no before "-x" could say yes.
TEST(xCommandLineTest, YesNoValuesAreDecidedByTheFirstExactArgument)
{
    struct
    {
        std::vector<char const*> m_vArguments;
        bool m_bDefault;
        bool m_bAnswer;
    } const aCases[] = {
        {{"-x=No"}, false, false}, {{"-x=N"}, true, false},  {{"-x=no"}, true, false}, {{"-x"}, false, true},
        {{"-x="}, false, true},    {{"-x=yes"}, false, true}, {{"-x=0"}, false, true}, {{"-xy"}, false, false},
        {{"-xy"}, true, true},     {{}, true, true},          {{"-xn", "-x=n", "-x"}, true, false},
    };
    for (auto const& c : aCases)
    {
        // An empty vector has no element 0 to name the case with.
        SCOPED_TRACE(c.m_vArguments.empty() ? "(none)" : c.m_vArguments[0]);
        xCCommandLine const oLine(int(c.m_vArguments.size()), c.m_vArguments.data());
        EXPECT_EQ(oLine.FindYesNoValue(Name("-x"), c.m_bDefault), c.m_bAnswer);
    }
}

TEST(xCommandLineTest, RefusesArgumentsBeyondTheCapacity)
{
    char const* apArguments[14];
    char acTexts[14][4];
    for (int i = 0; i < 14; ++i)
    {
        acTexts[i][0] = '-';
        // Index 11 gives "-l", the last argument that fits, and index 12 gives "-m", the first one
        // refused.
        acTexts[i][1] = char('a' + i);
        acTexts[i][2] = 0;
        apArguments[i] = acTexts[i];
    }
    xCCommandLine oLine;
    EXPECT_FALSE(oLine.Build(14, apArguments));
    // A false result does not mean an empty line: the first 12 arguments are kept.
    EXPECT_EQ(oLine.GetCount(), 12u);
    EXPECT_TRUE(oLine.Has(Name("-l")));
    EXPECT_FALSE(oLine.Has(Name("-m")));
    EXPECT_FALSE(oLine.Add(Name("-z")));
    EXPECT_EQ(oLine.GetCount(), 12u);
    EXPECT_STREQ(oLine[12], "");
    EXPECT_STREQ(oLine[1000], "");

    EXPECT_TRUE(oLine.Build(2, apArguments));
    EXPECT_EQ(oLine.GetCount(), 2u);
    // Build starts over, so "-c", which the first Build left at this index, no longer shows.
    EXPECT_STREQ(oLine[2], "");
    EXPECT_TRUE(oLine.Add(Name("-z")));
    EXPECT_STREQ(oLine[2], "-z");
    EXPECT_TRUE(oLine.Has(Name("-z")));

    // Nothing to read: a negative count, no array, a null argument.
    EXPECT_TRUE(oLine.Build(-3, apArguments));
    EXPECT_EQ(oLine.GetCount(), 0u);
    EXPECT_TRUE(oLine.Build(3, nullptr));
    EXPECT_EQ(oLine.GetCount(), 0u);
    char const* const apWithNull[] = {"-a", nullptr};
    EXPECT_TRUE(oLine.Build(2, apWithNull));
    EXPECT_STREQ(oLine[1], "");
    EXPECT_FALSE(oLine.Has(Name("-b")));
}

TEST(xCommandLineTest, TheNewestCommandLineIsTheSingleton)
{
    xCCommandLine oFirst;
    EXPECT_EQ(*xCTSingleton<xCCommandLine>::_GrabPointer(), &oFirst);
    {
        char const* const apArguments[] = {"-dev"};
        xCCommandLine const oSecond(1, apArguments);
        EXPECT_EQ(xCTSingleton<xCCommandLine>::GetInstance(), &oSecond);
    }
    // The pointer does not go back to oFirst, although oFirst is still alive.
    EXPECT_EQ(xCTSingleton<xCCommandLine>::GetInstance(), nullptr);
}
