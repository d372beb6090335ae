// Text views, zero-terminated texts, inline texts and the text-to-number functions.
#include "Common/Kernel/Strings/xStr.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A view over a literal, as the program's constant texts are made.
xCTStr<char> Literal(char const* text)
{
    // The length leaves out the terminator. The two flags are the const bit and the pure bit, in
    // that order.
    return xCTStr<char>(text, unsigned(std::strlen(text)), true, true);
}

std::string Text(xCTStr<char> const& view)
{
    // Copies by length and not up to a zero, so a view that is shorter than its underlying text
    // yields just its own characters.
    return std::string(view.Sz(), view.GetLength());
}
} // namespace

TEST(xStrTest, ConstructorsSetTheFlagsAndShareTheEmptyText)
{
    xCTStr<char> const oDefault;
    EXPECT_EQ(oDefault.Sz(), c_szaEmpty);
    EXPECT_EQ(oDefault.GetLength(), 0u);
    EXPECT_TRUE(oDefault.IsConst());
    EXPECT_TRUE(oDefault.IsPure());

    // A separate array gives this empty text an address of its own, so the next check proves that
    // the constructor switched to the shared empty text. Unlike the default constructor, this one
    // leaves the const bit clear.
    char const acZero[] = "";
    xCTStr<char> const oFromZero(acZero);
    EXPECT_EQ(oFromZero.Sz(), c_szaEmpty);
    EXPECT_EQ(oFromZero.GetLength(), 0u);
    EXPECT_FALSE(oFromZero.IsConst());
    EXPECT_TRUE(oFromZero.IsPure());

    // A pointer to a zero is the empty text, whatever length comes with it.
    char const acBinary[] = "\0abc";
    xCTStr<char> const oLeadingZero(acBinary, 4u);
    EXPECT_EQ(oLeadingZero.Sz(), c_szaEmpty);
    EXPECT_EQ(oLeadingZero.GetLength(), 0u);

    // The form with the extra null argument stores the pointer as given, without switching to the
    // shared empty text.
    xCTStr<char> const oRaw(acZero, nullptr, 0, false, false);
    EXPECT_EQ(oRaw.Sz(), acZero);
    EXPECT_FALSE(oRaw.IsPure());

    xCTStr<char> const oText("abc");
    EXPECT_EQ(oText.GetLength(), 3u);
    EXPECT_FALSE(oText.IsConst());
    EXPECT_TRUE(oText.IsPure());

    xCTStr<wchar_t> const oWide(L"");
    EXPECT_EQ(oWide.Sz(), c_szwEmpty);
    EXPECT_EQ(xCTStr<wchar_t>().Sz(), c_szwEmpty);

    std::string const sStd("std");
    xCTStr<char> const oStd(sStd);
    // The view points into the buffer of the std::string and copies nothing, so the string has to
    // outlive it.
    EXPECT_EQ(oStd.Sz(), sStd.c_str());
    EXPECT_EQ(oStd.GetLength(), 3u);
    // An empty std::string is replaced by the shared empty text, so this view does not depend on
    // the temporary's buffer.
    EXPECT_EQ(xCTStr<char>(std::string()).Sz(), c_szaEmpty);

    xCTSz<char> const oSz("sz");
    EXPECT_EQ(xCTStr<char>(oSz).GetLength(), 2u);
}

TEST(xStrTest, CopiesArePureAndKeepTheConstBit)
{
    xCTStr<char> const oLiteral = Literal("abc");
    xCTStr<char> const oCopy(oLiteral);
    EXPECT_TRUE(oCopy.IsConst());
    EXPECT_TRUE(oCopy.IsPure());

    // The owning string is not pure, but a view made from it is. The view takes over pointer and
    // length while its pure bit is set afresh; the const bit follows the source.
    xCTString<char> const sString(xCTStr<char>("abc"));
    EXPECT_FALSE(sString.IsPure());
    xCTStr<char> oView(sString);
    EXPECT_EQ(oView.Sz(), sString.Sz());
    EXPECT_EQ(oView.GetLength(), 3u);
    EXPECT_TRUE(oView.IsPure());
    EXPECT_FALSE(oView.IsConst());

    // Assignment follows the same rule as the copy constructor and does not carry over the cleared
    // pure bit.
    oView = sString;
    EXPECT_TRUE(oView.IsPure());
}

TEST(xStrTest, GlobalEmptyTexts)
{
    EXPECT_EQ(c_sEmptyA.Sz(), c_szaEmpty);
    EXPECT_EQ(c_sEmptyW.Sz(), c_szwEmpty);
    EXPECT_TRUE(c_sEmptyA.IsConst() && c_sEmptyA.IsPure());
    EXPECT_TRUE(c_sEmptyW.IsConst() && c_sEmptyW.IsPure());
    // Overwriting the global first proves that the call restores pointer, length and flags itself.
    // It also leaves the shared text empty again for the code that runs afterwards.
    c_sEmpty = xCTStr<char>("x");
    EXPECT_EQ(_xInitEmptyString(), 0);
    EXPECT_EQ(c_sEmpty.Sz(), c_szaEmpty);
    EXPECT_EQ(c_sEmpty.GetLength(), 0u);
    EXPECT_TRUE(c_sEmpty.IsConst() && c_sEmpty.IsPure());
}

TEST(xStrTest, Accessors)
{
    xCTStr<char> const oText("hey");
    EXPECT_EQ(oText.GetFirst(), 'h');
    EXPECT_EQ(oText.GetLast(), 'y');
    EXPECT_EQ(oText[1], 'e');
    EXPECT_EQ(oText.GetAt(2), 'y');
    EXPECT_EQ(&oText.Str(), &oText);
    // An empty text answers its terminating zero at both ends.
    EXPECT_EQ(xCTStr<char>().GetFirst(), '\0');
    EXPECT_EQ(xCTStr<char>().GetLast(), '\0');
}

TEST(xStrTest, MovingAlongAView)
{
    // Both values of the const bit are tried because the two outcomes differ: reaching the end
    // gives the shared empty text, which is const whatever the source was, while stopping earlier
    // keeps the source's bit.
    for (bool bConst : {false, true})
    {
        xCTStr<char> const oHello("hello", 5u, bConst, true);
        xCTStr<char> const oEnd = oHello + 5;
        EXPECT_EQ(oEnd.Sz(), c_szaEmpty);
        EXPECT_EQ(oEnd.GetLength(), 0u);
        EXPECT_TRUE(oEnd.IsConst() && oEnd.IsPure());

        xCTStr<char> const oTail = oHello + 2u;
        EXPECT_EQ(Text(oTail), "llo");
        EXPECT_EQ(oTail.Sz(), oHello.Sz() + 2);
        EXPECT_EQ(oTail.IsConst(), bConst);
        EXPECT_TRUE(oTail.IsPure());
        EXPECT_EQ(Text(oHello + 0), "hello");
    }

    // Moving in place keeps the pure bit, unlike operator+, whose result is pure. At the end the
    // view switches to the shared empty text and becomes const but stays not pure.
    xCTStr<char> oMoving("abc", 3u, false, false);
    ++oMoving;
    EXPECT_EQ(Text(oMoving), "bc");
    oMoving += 2;
    EXPECT_EQ(oMoving.Sz(), c_szaEmpty);
    EXPECT_TRUE(oMoving.IsConst());
    EXPECT_FALSE(oMoving.IsPure());
}

TEST(xStrTest, MovingPastTheLengthIsAFatalStop)
{
    xCTStr<char> const oText("ab");
    // The furthest legal move is the length itself, here 2. EXPECT_DEATH runs the statement in a
    // child process and matches its error output; the source line is left open in the pattern so
    // that edits to the file do not break the test.
    EXPECT_DEATH(oText + 3, "xAndroidInterrupt @ .*operator\\+.* Common/Kernel/Strings/xStr\\.cpp [0-9]+");
    EXPECT_DEATH(oText + (-1), "xAndroidInterrupt @ .*operator\\+.* Common/Kernel/Strings/xStr\\.cpp [0-9]+");
    EXPECT_DEATH(
        {
            xCTStr<char> oEmpty;
            ++oEmpty;
        },
        "xAndroidInterrupt @ .*operator\\+=.* Common/Kernel/Strings/xStr\\.cpp [0-9]+");
}

TEST(xStrTest, EqualityComparesLengthAndCharacters)
{
    char const acText[] = "abcd";
    // The view covers three of the four characters, and no zero follows the 'c'. Comparing it with
    // another view uses the lengths, so it equals "abc".
    xCTStr<char> const oPrefix(acText, 3u);
    EXPECT_TRUE(oPrefix.Equals(xCTStr<char>("abc")));
    EXPECT_TRUE(oPrefix == Literal("abc"));
    EXPECT_FALSE(oPrefix != Literal("abc"));
    EXPECT_FALSE(oPrefix == xCTStr<char>("abcd"));
    EXPECT_FALSE(oPrefix == xCTStr<char>("abd"));
    // The character-pointer forms read to the terminating zero.
    EXPECT_FALSE(oPrefix == "abc");
    EXPECT_TRUE(oPrefix == "abcd");
    EXPECT_TRUE(oPrefix != "abc");
    EXPECT_TRUE(oPrefix == xCTSz<char>("abcd"));
    EXPECT_TRUE(xCTStr<wchar_t>(L"\u00E9t\u00E9") == xCTStr<wchar_t>(L"\u00E9t\u00E9"));
    EXPECT_FALSE(xCTStr<wchar_t>(L"\u00E9t\u00E9") == L"ete");
}

TEST(xStrTest, EndsWith)
{
    xCTStr<char> const oName("Level.XT");
    EXPECT_TRUE(oName.EndsWith(xCTStr<char>(".XT")));
    EXPECT_TRUE(oName.EndsWith(xCTStr<char>("")));
    EXPECT_TRUE(oName.EndsWith(oName));
    EXPECT_FALSE(oName.EndsWith(xCTStr<char>(".xt")));
    EXPECT_FALSE(oName.EndsWith(xCTStr<char>("my Level.XT")));
    EXPECT_TRUE(oName.EndsWith('T'));
    EXPECT_FALSE(oName.EndsWith('X'));
    // An empty text has no last character to match, even though GetLast answers zero for it.
    EXPECT_FALSE(xCTStr<char>().EndsWith('\0'));

    EXPECT_TRUE(oName.EndsWithInsensitive(xCTStr<char>(".xt")));
    EXPECT_FALSE(oName.EndsWithInsensitive(xCTStr<char>(".xb")));
    // A suffix longer than the text is refused, although "level.xt" at its end would match.
    EXPECT_FALSE(oName.EndsWithInsensitive(xCTStr<char>("a level.xt")));
    xCTStr<wchar_t> const oWide(L"CAF\u00C9.TXT");
    EXPECT_TRUE(oWide.EndsWithInsensitive(xCTStr<wchar_t>(L"\u00E9.txt")));
    EXPECT_FALSE(oWide.EndsWithInsensitive(xCTStr<wchar_t>(L"e.txt")));
}

TEST(xStrTest, FindFirst)
{
    xCTStr<char> const oText("hello world", 11u, true, true);
    // The result is the rest of the text from the match on, not just the matched part: the match
    // is at index 4, which leaves 11 - 4 = 7 characters. The flags come from the source.
    xCTStr<char> const oFound = oText.FindFirst(xCTStr<char>("o w"));
    EXPECT_EQ(oFound.Sz(), oText.Sz() + 4);
    EXPECT_EQ(oFound.GetLength(), 7u);
    EXPECT_TRUE(oFound.IsConst() && oFound.IsPure());
    EXPECT_EQ(Text(oText.FindFirst('w')), "world");
    EXPECT_EQ(oText.FindFirstIndex(xCTStr<char>("l")), 2);
    EXPECT_EQ(oText.FindFirstIndex(xCTStr<char>("xyz")), -1);
    EXPECT_EQ(oText.FindFirstIndex('h'), 0);
    EXPECT_EQ(oText.FindFirstIndex('z'), -1);

    xCTStr<char> const oNone = oText.FindFirst(xCTStr<char>("xyz"));
    EXPECT_EQ(oNone.Sz(), c_szaEmpty);
    EXPECT_TRUE(oNone.IsConst() && oNone.IsPure());
    // Not found: FindFirst(char) keeps the source's const bit.
    xCTStr<char> const oVariable("hello");
    EXPECT_FALSE(oVariable.FindFirst('z').IsConst());
    EXPECT_TRUE(oVariable.FindFirst(xCTStr<char>("z")).IsConst());
    EXPECT_EQ(oVariable.FindFirst('z').Sz(), c_szaEmpty);

    // A match beyond the end of a shorter view is no match.
    xCTStr<char> const oShort("xyzabc", 3u);
    EXPECT_EQ(oShort.FindFirstIndex(xCTStr<char>("bc")), -1);
    EXPECT_EQ(oShort.FindFirstIndex('c'), -1);
    EXPECT_EQ(oShort.FindFirst(xCTStr<char>("bc")).Sz(), c_szaEmpty);

    xCTStr<wchar_t> const oWide(L"un \u00E9t\u00E9");
    EXPECT_EQ(oWide.FindFirstIndex(xCTStr<wchar_t>(L"\u00E9t")), 3);
    EXPECT_EQ(oWide.FindFirst(L'\u00E9').GetLength(), 3u);
}

TEST(xStrTest, FindLast)
{
    xCTStr<char> const oHello("hello");
    // Of the matches at 2 and 3 the later one is taken, and the rest of the text from there is
    // returned.
    EXPECT_EQ(Text(oHello.FindLast('l')), "lo");
    EXPECT_EQ(Text(oHello.FindLast(xCTStr<char>("l"))), "lo");
    EXPECT_EQ(Text(oHello.FindLast(xCTStr<char>("hello"))), "hello");
    // "lo" fits at index 3, but the '!' would fall on the terminator, so there is no match and the
    // shared empty text comes back.
    xCTStr<char> const oNone = oHello.FindLast(xCTStr<char>("lo!"));
    EXPECT_EQ(oNone.Sz(), c_szaEmpty);
    EXPECT_EQ(oNone.GetLength(), 0u);
    EXPECT_TRUE(oNone.IsConst());
    EXPECT_EQ(oHello.FindLast('z').Sz(), c_szaEmpty);
    // Searching for the zero character gives the shared empty text, the same result as a character
    // that is not found.
    xCTStr<char> const oZero = oHello.FindLast('\0');
    EXPECT_EQ(oZero.Sz(), c_szaEmpty);
    EXPECT_EQ(oZero.GetLength(), 0u);
    EXPECT_EQ(xCTStr<wchar_t>(L"a/b/c").FindLast(L'/').GetLength(), 2u);
}

TEST(xStrTest, CopyToCutsToTheCapacity)
{
    struct Case
    {
        unsigned capacity;
        bool fits;
        char const* expected;
    };
    // The capacity includes the terminator, so "abc" needs 4. With 3 the text is cut to "ab" and
    // the result is false; with 1 there is room for just the zero.
    for (Case const& c : {Case{8, true, "abc"}, Case{4, true, "abc"}, Case{3, false, "ab"}, Case{1, false, ""}})
    {
        char acBuffer[8];
        std::memset(acBuffer, 'x', sizeof(acBuffer));
        EXPECT_EQ(xCTStr<char>("abc").CopyTo(acBuffer, c.capacity), c.fits) << c.capacity;
        EXPECT_STREQ(acBuffer, c.expected);
    }
    // With capacity 0 not even the terminator may be written, since there is no room for it.
    char cUntouched = 'x';
    EXPECT_FALSE(xCTStr<char>("abc").CopyTo(&cUntouched, 0));
    EXPECT_EQ(cUntouched, 'x');
    wchar_t awBuffer[3];
    EXPECT_FALSE(xCTStr<wchar_t>(L"abc").CopyTo(awBuffer, 3));
    EXPECT_STREQ(awBuffer, L"ab");
}

TEST(xStrTest, ReplaceAppendsTheReplacedText)
{
    // The output starts with a character of its own to show that Replace appends and does not
    // clear. The two adjacent dashes are replaced one at a time, which gives "+=+=".
    xCTString<char> sOut(xCTStr<char>(">"));
    xCTStr<char>("a-b--c").Replace(xCTStr<char>("-"), xCTStr<char>("+="), sOut);
    EXPECT_TRUE(sOut == ">a+=b+=+=c");
    // An empty search text leaves the text as it is.
    xCTStr<char>("abc").Replace(xCTStr<char>(""), xCTStr<char>("x"), sOut);
    EXPECT_TRUE(sOut == ">a+=b+=+=cabc");

    // The output may hold the text itself.
    xCTString<char> sSelf(xCTStr<char>("x.y"));
    // Source and output are one string. The result is the old "x.y" followed by "x::y", so the
    // characters appended during the call are not taken as further input.
    sSelf.Str().Replace(xCTStr<char>("."), xCTStr<char>("::"), sSelf);
    EXPECT_TRUE(sSelf == "x.yx::y");

    xCTString<wchar_t> sWide;
    xCTStr<wchar_t>(L"\u00E9a\u00E9").Replace(xCTStr<wchar_t>(L"\u00E9"), xCTStr<wchar_t>(L"e"), sWide);
    EXPECT_TRUE(sWide == L"eae");
}

TEST(xStrTest, SplitAtASeparator)
{
    struct Case
    {
        char const* text;
        bool keepEmpty;
        std::vector<std::string> expected;
    };
    // With empty parts kept, the count is the number of separators plus one: the three commas of
    // "a,,b," give four parts, and the empty text gives one empty part. Without them, the empty
    // text gives no part.
    for (Case const& c : {Case{"a,,b,", true, {"a", "", "b", ""}}, Case{"a,,b,", false, {"a", "b"}},
                          Case{"", true, {""}}, Case{"", false, {}}, Case{"abc", false, {"abc"}},
                          Case{",", true, {"", ""}}, Case{",x", false, {"x"}}})
    {
        xCTVector<xCTString<char>, xCBasicAllocator, 0u> aParts;
        // The leftover entry must be gone after the call, because Split replaces the content of
        // the vector and does not add to it.
        aParts.Add()._Assign(xCTStr<char>("stale"));
        xCTStr<char>(c.text).Split(',', aParts, c.keepEmpty);
        std::vector<std::string> aGot;
        for (xCTString<char> const& sPart : aParts)
            aGot.push_back(Text(sPart));
        EXPECT_EQ(aGot, c.expected) << c.text << " " << c.keepEmpty;
    }

    // The text may live in one of the parts being replaced.
    xCTVector<xCTString<char>, xCBasicAllocator, 0u> aParts;
    aParts.Add()._Assign(xCTStr<char>("x|y"));
    xCTString<char> const& sFirst = aParts[0];
    // The reference points into the vector that Split refills, so the results are read through
    // aParts and sFirst is not used again after this call.
    sFirst.Str().Split('|', aParts, false);
    ASSERT_EQ(aParts.GetCount(), 2u);
    EXPECT_TRUE(aParts[0] == "x");
    EXPECT_TRUE(aParts[1] == "y");

    xCTVector<xCTString<wchar_t>, xCBasicAllocator, 0u> aWide;
    xCTStr<wchar_t>(L"\u00E9 \u00E8").Split(L' ', aWide, true);
    ASSERT_EQ(aWide.GetCount(), 2u);
    EXPECT_TRUE(aWide[1] == L"\u00E8");
}

TEST(xStrTest, SwapExchangesPointerAndLengthWord)
{
    xCTStr<char> oA("abc", 3u, true, true);
    xCTStr<char> oB("de", 2u, false, false);
    // The flags travel with their text: oA takes over both cleared bits together with "de". The
    // characters stay where they are.
    xSTTypeSwap<xCTStr<char>>::Swap(oA, oB);
    EXPECT_EQ(Text(oA), "de");
    EXPECT_FALSE(oA.IsConst());
    EXPECT_FALSE(oA.IsPure());
    EXPECT_EQ(Text(oB), "abc");
    EXPECT_TRUE(oB.IsConst());

    xCTSz<char> oSzA("a");
    xCTSz<char> oSzB("b");
    xSTTypeSwap<xCTSz<char>>::Swap(oSzA, oSzB);
    EXPECT_STREQ(oSzA.Sz(), "b");
    EXPECT_STREQ(oSzB.Sz(), "a");

    int iA = 1;
    int iB = 2;
    xSTTypeSwap<int>::Swap(iA, iB);
    EXPECT_EQ(iA, 2);
    EXPECT_EQ(iB, 1);
}

// ---------------------------------------------------------------------------
// xCTSz

TEST(xSzTest, ConstructionAndMoving)
{
    char const acZero[] = "";
    EXPECT_EQ(xSzA().Sz(), c_szaEmpty);
    EXPECT_EQ(xSzA(acZero).Sz(), c_szaEmpty);
    // With the extra null argument the pointer is kept as given, and so it is by the assignment
    // below. The constructor with one argument switches an empty text to the shared one.
    EXPECT_EQ(xSzA(acZero, nullptr).Sz(), acZero);
    xSzA oSz;
    oSz = acZero;
    EXPECT_EQ(oSz.Sz(), acZero);
    EXPECT_EQ(xSzW(L"").Sz(), c_szwEmpty);

    char const* const pText = "abc";
    xSzA const oText(pText);
    EXPECT_EQ(static_cast<char const*>(oText), pText);
    EXPECT_EQ((oText + 1).Sz(), pText + 1);
    // Moving onto the terminator gives the shared empty text and not the address pText + 3.
    EXPECT_EQ((oText + 3).Sz(), c_szaEmpty);
    EXPECT_EQ(oText[2], 'c');
    EXPECT_TRUE(oText.IsNotEmpty());
    EXPECT_TRUE(xSzA().IsEmpty());
}

TEST(xSzTest, Comparisons)
{
    xSzA const oText("Hello");
    EXPECT_TRUE(oText.Equals("Hello"));
    EXPECT_TRUE(oText == xSzA("Hello"));
    EXPECT_TRUE(oText != "hello");
    // "Hello" and "Help" share their first three characters and differ at index 3, 'l' against
    // 'p', so a bound of 4 makes them unequal.
    EXPECT_TRUE(oText.EqualsN("Help", 3));
    EXPECT_FALSE(oText.EqualsN(xSzA("Help"), 4));
    EXPECT_TRUE(oText.EqualsInsensitive("hELLO"));
    EXPECT_FALSE(oText.EqualsInsensitive("hELL"));
    EXPECT_LT(oText.Compare("Hellp"), 0);
    EXPECT_EQ(oText.Compare(xSzA("Hello")), 0);
    EXPECT_LT(oText.CompareInsensitive("help"), 0);
    EXPECT_EQ(oText.CompareInsensitive("HELLO"), 0);
    EXPECT_TRUE(xSzA("abc").IsLess(xSzA("abd")));
    EXPECT_FALSE(xSzA("abd").IsLess(xSzA("abc")));
}

TEST(xSzTest, WideCaseInsensitiveComparisons)
{
    // The wide comparison is held to the exact values -1, 0 and 1, whereas the narrow one above is
    // tested for its sign alone.
    EXPECT_EQ(xSzW(L"a").CompareInsensitive(L"B"), -1);
    EXPECT_EQ(xSzW(L"A").CompareInsensitive(L"b"), -1);
    EXPECT_EQ(xSzW(L"b").CompareInsensitive(L"A"), 1);
    EXPECT_EQ(xSzW(L"\u00C9T\u00C9").CompareInsensitive(L"\u00E9t\u00E9"), 0);
    EXPECT_EQ(xSzW(L"ab").CompareInsensitive(L"abc"), -1);

    wchar_t const* const pText = L"same";
    xSzW const oSame(pText);
    EXPECT_EQ(oSame.CompareInsensitive(pText), 0);
    EXPECT_TRUE(oSame.EqualsInsensitive(pText));
    // This constructor stores a real null pointer. A null sorts before a text, and two nulls
    // compare as equal, so the comparison has to handle null before it reads a character.
    xSzW const oNull(nullptr, nullptr);
    EXPECT_EQ(oNull.CompareInsensitive(pText), -1);
    EXPECT_EQ(oSame.CompareInsensitive(static_cast<wchar_t const*>(nullptr)), 1);
    EXPECT_EQ(oNull.CompareInsensitive(static_cast<wchar_t const*>(nullptr)), 0);
    EXPECT_FALSE(oSame.EqualsInsensitive(static_cast<wchar_t const*>(nullptr)));
    EXPECT_TRUE(xSzW(L"\u00C4bc").EqualsInsensitive(L"\u00E4BC"));
}

TEST(xSzTest, StartsWithAndContains)
{
    xSzA const oText("Hello world");
    EXPECT_TRUE(oText.StartsWith('H'));
    EXPECT_TRUE(oText.StartsWith("Hell"));
    EXPECT_FALSE(oText.StartsWith("Hello world!"));
    EXPECT_TRUE(oText.StartsWith(xSzA("")));
    char const acHelp[] = "Help";
    // The prefix may be a view without a terminator at its end. The length decides: "Hel" is a
    // prefix of the text, while the four characters "Help" are not.
    EXPECT_TRUE(oText.StartsWith(xCTStr<char>(acHelp, 3u)));
    EXPECT_FALSE(oText.StartsWith(xCTStr<char>(acHelp, 4u)));
    EXPECT_TRUE(oText.Contains('w'));
    EXPECT_FALSE(oText.Contains('W'));
    EXPECT_TRUE(oText.Contains("o w"));
    EXPECT_TRUE(oText.ContainsInsensitive('W'));
    EXPECT_TRUE(oText.ContainsInsensitive("O WOR"));
    EXPECT_FALSE(oText.ContainsInsensitive("words"));
    EXPECT_STREQ(oText.FindFirst('o').Sz(), "o world");
    EXPECT_EQ(oText.FindFirst('z').Sz(), c_szaEmpty);

    EXPECT_TRUE(xSzA("aaa").ContainsOnly('a'));
    EXPECT_FALSE(xSzA("aab").ContainsOnly('a'));
    // An empty text holds no character that differs from 'a', so the answer is true.
    EXPECT_TRUE(xSzA().ContainsOnly('a'));
    EXPECT_TRUE(xSzW(L"\u00E9\u00E9").ContainsOnly(L'\u00E9'));
    EXPECT_TRUE(xSzW(L"caf\u00C9").ContainsInsensitive(L"\u00E9"));
}

TEST(xSzTest, MatchesRequestString)
{
    xSzA const oText("hello world");
    // The request is split at spaces, and each word has to occur somewhere in the text. Order,
    // case and word boundaries do not matter: "WORLD" is found at 6 and "hel" at 0.
    EXPECT_TRUE(oText.MatchesRequestString("  WORLD   hel "));
    EXPECT_TRUE(oText.MatchesRequestString("o w"));
    EXPECT_FALSE(oText.MatchesRequestString("word"));
    // One word that is missing makes the whole request fail, even though "hello" is found.
    EXPECT_FALSE(oText.MatchesRequestString("hello planet"));
    // A request without words sets no condition, so it matches; the same holds for one made of
    // spaces.
    EXPECT_TRUE(oText.MatchesRequestString(""));
    EXPECT_TRUE(oText.MatchesRequestString("   "));
    EXPECT_FALSE(xSzA().MatchesRequestString("a"));
    EXPECT_TRUE(xSzW(L"Gr\u00FC\u00DFe").MatchesRequestString(L"\u00DC"));
}

TEST(xSzTest, LatinPrintable)
{
    struct Case
    {
        char const* text;
        int index;
    };
    // The accepted range runs from the space to '~', and -1 reports that nothing lies outside it.
    // The index counts char units, so the two-byte é in the last case is reported at its first
    // byte, 3.
    for (Case const& c : {Case{"", -1}, Case{" az~", -1}, Case{"ab\x7F", 2}, Case{"\x1F", 0}, Case{"caf\xC3\xA9", 3}})
    {
        EXPECT_EQ(xSzA(c.text).GetFirstNonLatinPrintableCharacterIndex(), c.index) << c.text;
        EXPECT_EQ(xSzA(c.text).IsLatinPrintable(), c.index < 0) << c.text;
    }
    EXPECT_TRUE(xSzW(L"plain text").IsLatinPrintable());
    EXPECT_EQ(xSzW(L"ab\u00E9").GetFirstNonLatinPrintableCharacterIndex(), 2);
    // A wide character is tested whole, not by its low byte.
    EXPECT_EQ(xSzW(L"a\u0141").GetFirstNonLatinPrintableCharacterIndex(), 1);
}

TEST(xSzTest, ScanningNumbers)
{
    int iA = 0;
    int iB = 0;
    EXPECT_EQ(xSzA("12 34").Scan("%d %d", &iA, &iB), 2);
    EXPECT_EQ(iA, 12);
    EXPECT_EQ(iB, 34);
    // The wide form converts nothing: it returns 0 and leaves the 12 from the narrow scan in
    // place.
    EXPECT_EQ(xSzW(L"12").Scan(L"%d", &iA), 0);
    EXPECT_EQ(iA, 12);

    xBool bOk = false;
    EXPECT_EQ(xSzA("-42").ScanInt(bOk), -42);
    EXPECT_TRUE(bOk);
    EXPECT_EQ(xSzA("42").ScanUInt(), 42u);
    EXPECT_FLOAT_EQ(xSzA("2.5").ScanFloat(bOk), 2.5f);
    EXPECT_TRUE(bOk);
    EXPECT_EQ(xSzA("0x0000beef").ScanPtr(bOk), reinterpret_cast<void*>(0xbeef));
    EXPECT_TRUE(bOk);
    EXPECT_EQ(xSzA("ff").ScanHexaInt(), 255);
    EXPECT_EQ(xSzA("FFFFFFFF").ScanHexaUInt(bOk), 0xFFFFFFFFu);
    EXPECT_EQ(xSzW(L"7").ScanInt(bOk), 7);
    EXPECT_TRUE(bOk);
    // The wide decimal form above works, but the wide hexadecimal form reports failure and gives 0
    // even for valid digits.
    EXPECT_EQ(xSzW(L"ff").ScanHexaUInt(bOk), 0u);
    EXPECT_FALSE(bOk);
}

// ---------------------------------------------------------------------------
// xCTStrChars

TEST(xStrCharsTest, HoldsUpToFourCharactersInline)
{
    xCTStrChars<char> oChars('a', 'b');
    EXPECT_EQ(oChars.GetLength(), 2u);
    EXPECT_STREQ(oChars.Sz(), "ab");
    EXPECT_TRUE(oChars.IsPure());
    EXPECT_FALSE(oChars.IsConst());
    // The two bounds prove that the characters are stored inside the object itself, so the text
    // pointer is valid only as long as the object lives.
    EXPECT_GE(static_cast<void const*>(oChars.Sz()), static_cast<void const*>(&oChars));
    EXPECT_LT(static_cast<void const*>(oChars.Sz()), static_cast<void const*>(&oChars + 1));

    oChars.Set('x');
    EXPECT_STREQ(oChars.Sz(), "x");
    EXPECT_EQ(oChars.GetLength(), 1u);
    oChars.Set('1', '2', '3', '4');
    EXPECT_STREQ(oChars.Sz(), "1234");
    // Going from four characters to three needs a fresh terminator, or the old '4' would still
    // show at the end.
    oChars.Set('5', '6', '7');
    EXPECT_STREQ(oChars.Sz(), "567");

    // A copy points at its own characters.
    xCTStrChars<char> const oCopy(oChars);
    EXPECT_NE(oCopy.Sz(), oChars.Sz());
    EXPECT_STREQ(oCopy.Sz(), "567");
    oChars.Clear();
    EXPECT_EQ(oChars.GetLength(), 0u);
    EXPECT_STREQ(oChars.Sz(), "");
    EXPECT_TRUE(oChars.IsPure());

    xCTStrChars<wchar_t> const oWide(L'\u00E9', L'!', L'?');
    EXPECT_TRUE(oWide == L"\u00E9!?");
    EXPECT_EQ(oWide.GetLength(), 3u);
}

// ---------------------------------------------------------------------------
// Text to number

TEST(xStrToNumberTest, ToInt)
{
    struct Case
    {
        char const* text;
        int value;
        bool ok;
    };
    // Leading spaces and a sign are taken, and text after the digits is ignored. Values out of
    // range are clamped to the limits and still count as success; failure means that there was no
    // digit.
    for (Case const& c : {Case{"12abc", 12, true}, Case{" -7", -7, true}, Case{"+3", 3, true}, Case{"abc", 0, false},
                          Case{"", 0, false}, Case{"99999999999", INT_MAX, true}, Case{"-99999999999", INT_MIN, true}})
    {
        // The flag starts with the opposite of the expected result, so the check fails if the
        // function does not write it.
        xBool bOk = !c.ok;
        EXPECT_EQ(xStrToInt(c.text, bOk), c.value) << c.text;
        EXPECT_EQ(bOk, c.ok) << c.text;
    }
    xBool bOk = false;
    EXPECT_EQ(xStrToInt(L"-15x", bOk), -15);
    EXPECT_TRUE(bOk);
    EXPECT_EQ(xStrToInt(L"x", bOk), 0);
    EXPECT_FALSE(bOk);
}

TEST(xStrToNumberTest, ToUInt)
{
    struct Case
    {
        char const* text;
        unsigned value;
        bool ok;
    };
    // A minus sign is refused even for zero and even after white space. 4294967295 is the largest
    // 32-bit value; one more gives 0 and failure, unlike the signed form, which clamps.
    for (Case const& c : {Case{" -5", 0, false}, Case{"\t-0", 0, false}, Case{"12abc", 12, true},
                          Case{" \t42", 42, true}, Case{"4294967295", 4294967295u, true},
                          Case{"4294967296", 0, false}, Case{"", 0, false}, Case{"x1", 0, false}})
    {
        xBool bOk = !c.ok;
        EXPECT_EQ(xStrToUInt(c.text, bOk), c.value) << c.text;
        EXPECT_EQ(bOk, c.ok) << c.text;
    }
}

TEST(xStrToNumberTest, SixtyFourBitForms)
{
    xBool bOk = false;
    EXPECT_EQ(xStrToUInt64("18446744073709551615", bOk), 18446744073709551615ull);
    EXPECT_TRUE(bOk);
    // One above the largest 64-bit value gives 0 and failure, not the clamped maximum that
    // strtoull would return.
    EXPECT_EQ(xStrToUInt64("18446744073709551616", bOk), 0u);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(xStrToUInt64(" -1", bOk), 0u);
    EXPECT_FALSE(bOk);
    // Success without a digit.
    EXPECT_EQ(xStrToUInt64("abc", bOk), 0u);
    EXPECT_TRUE(bOk);

    EXPECT_EQ(xStrToInt64("-9223372036854775808", bOk), INT64_MIN);
    EXPECT_TRUE(bOk);
    EXPECT_EQ(xStrToInt64("9223372036854775808", bOk), 0);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(xStrToInt64("x", bOk), 0);
    EXPECT_TRUE(bOk);

    // Setting the flag to true first shows that the wide 64-bit forms clear it. They give 0 and
    // failure even for a valid digit.
    bOk = true;
    EXPECT_EQ(xStrToUInt64(L"5", bOk), 0u);
    EXPECT_FALSE(bOk);
    bOk = true;
    EXPECT_EQ(xStrToInt64(L"5", bOk), 0);
    EXPECT_FALSE(bOk);
}

TEST(xStrToNumberTest, ToFloat)
{
    struct Case
    {
        char const* text;
        float value;
        bool ok;
    };
    // "-1e39" fits a double but exceeds the float range of about 3.4e38, so it fails just as
    // "1e999" does. "1e-50" is too small for a float and becomes 0, which counts as success.
    for (Case const& c : {Case{"1.5", 1.5f, true}, Case{" -2e3x", -2000.f, true}, Case{"abc", 0.f, false},
                          Case{"1e999", 0.f, false}, Case{"-1e39", 0.f, false}, Case{"1e-50", 0.f, true}})
    {
        xBool bOk = !c.ok;
        float const fValue = xStrToFloat(c.text, bOk);
        EXPECT_EQ(bOk, c.ok) << c.text;
        // The value is compared only on success; on failure the test relies on the flag alone.
        if (c.ok)
        {
            EXPECT_FLOAT_EQ(fValue, c.value) << c.text;
        }
    }
    xBool bOk = false;
    EXPECT_FLOAT_EQ(xStrToFloat(L"0.25", bOk), 0.25f);
    EXPECT_TRUE(bOk);
    xStrToFloat(L"1e999", bOk);
    EXPECT_FALSE(bOk);
}

TEST(xStrToNumberTest, PointerAndHexadecimal)
{
    xBool bOk = false;
    EXPECT_EQ(xStrToPtr("0x0012abCD", bOk), reinterpret_cast<void*>(0x12abcd));
    EXPECT_TRUE(bOk);
    // The same digits without the 0x prefix are refused.
    xStrToPtr("12abcd", bOk);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(xStrHexaToInt("ff", bOk), 255);
    EXPECT_TRUE(bOk);
    // Eight hexadecimal digits fill all 32 bits, and read as a signed value they are -1, not an
    // overflow.
    EXPECT_EQ(xStrHexaToInt("ffffffff", bOk), -1);
    xStrHexaToInt("zz", bOk);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(xStrHexaToUInt("DEADbeef", bOk), 0xDEADBEEFu);
    EXPECT_TRUE(bOk);

    bOk = true;
    // The wide pointer and hexadecimal forms fail on valid input too, giving null or 0. The flag
    // is set to true before each call to prove that it gets cleared.
    EXPECT_EQ(xStrToPtr(L"0x00000001", bOk), nullptr);
    EXPECT_FALSE(bOk);
    bOk = true;
    EXPECT_EQ(xStrHexaToInt(L"ff", bOk), 0);
    EXPECT_FALSE(bOk);
    bOk = true;
    EXPECT_EQ(xStrHexaToUInt(L"ff", bOk), 0u);
    EXPECT_FALSE(bOk);
}

// errno left over from earlier calls must not turn a valid number into a failure.
TEST(xStrToNumberTest, StaleErrnoIsIgnored)
{
    xBool bOk = false;
    // The C conversion functions set errno on an error but do not reset it on success, so a caller
    // that tests it has to clear it before the conversion.
    errno = ERANGE;
    EXPECT_EQ(xStrToUInt("12", bOk), 12u);
    EXPECT_TRUE(bOk);
    errno = ERANGE;
    EXPECT_EQ(xStrToUInt64("12", bOk), 12u);
    EXPECT_TRUE(bOk);
    errno = ERANGE;
    EXPECT_EQ(xStrToInt64("-12", bOk), -12);
    EXPECT_TRUE(bOk);
    errno = EINVAL;
    EXPECT_EQ(xStrToUInt64("7", bOk), 7u);
    EXPECT_TRUE(bOk);
    errno = EINVAL;
    EXPECT_EQ(xStrToInt64("7", bOk), 7);
    EXPECT_TRUE(bOk);
}

TEST(xStrToNumberTest, WideToUIntIsAFatalStop)
{
    xBool bOk = false;
    // This wide form stops the process instead of reporting failure through the flag, so it must
    // not be called with the expectation of a result.
    EXPECT_DEATH(xStrToUInt(L"1", bOk), xStopPattern("xAndroidInterrupt @ xUInt xStrToUInt\\(const wchar_t\\*, xBool&\\) "
                                                      "Common/Kernel/Strings/xStr\\.cpp [0-9]+"));
}

namespace
{
// Turns variable arguments into the va_list that xStrScanArgs takes. The result is kept in a
// variable because va_end has to run before the function returns.
int ScanThrough(char const* text, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    int const iRead = xStrScanArgs(text, format, args);
    va_end(args);
    return iRead;
}
} // namespace

TEST(xStrToNumberTest, Scan)
{
    int iValue = 0;
    char acWord[8] = {};
    // The width 7 leaves one place for the terminator in the eight-character buffer.
    EXPECT_EQ(xStrScan("7 seven", "%d %7s", &iValue, acWord), 2);
    EXPECT_EQ(iValue, 7);
    EXPECT_STREQ(acWord, "seven");
    EXPECT_EQ(ScanThrough("9", "%d", &iValue), 1);
    EXPECT_EQ(iValue, 9);
    // The wide scan reads nothing, so the 9 from the previous call must still be there.
    EXPECT_EQ(xStrScan(L"3", L"%d", &iValue), 0);
    EXPECT_EQ(iValue, 9);
}

TEST(xStrTest, LiteralsAreConstAndPure)
{
    // The constexpr makes the compiler evaluate the literal operator, so the test would not build
    // if the operator needed code at run time.
    constexpr xCTStr<char> sAbc = "abc"_xs;
    EXPECT_TRUE(sAbc.IsConst());
    EXPECT_TRUE(sAbc.IsPure());
    EXPECT_EQ(sAbc.GetLength(), 3u);
    EXPECT_EQ(sAbc, "abc");
    // An empty literal also ends up at the shared empty text and not at the address of the
    // literal.
    EXPECT_EQ(""_xs.Sz(), c_szaEmpty);
    EXPECT_EQ(L"xy"_xs.GetLength(), 2u);
    EXPECT_TRUE(L""_xs.IsConst());
}
