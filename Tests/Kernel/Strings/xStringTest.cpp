// The growable string: sharing of constant texts, the capacity rule,
// appending, removing, replacing, case, hexadecimal, printing and encoding.
#include "Common/Kernel/Strings/xString.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xStrFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The two flags let a string share these characters instead of copying them, so the text must
// outlive each string that shares it.
xCTStr<char> Literal(char const* text)
{
    return xCTStr<char>(text, unsigned(std::strlen(text)), true, true);
}

xCTStr<wchar_t> Literal(wchar_t const* text)
{
    return xCTStr<wchar_t>(text, unsigned(std::wcslen(text)), true, true);
}

std::string Text(xCTStr<char> const& view)
{
    // The length decides, not the terminator, so a view that stops inside a longer text compares
    // correctly.
    return std::string(view.Sz(), view.GetLength());
}

// An owned string of the given text and capacity.
xCTString<char> Owned(char const* text, unsigned capacity)
{
    xCTString<char> sString;
    unsigned const uLength = unsigned(std::strlen(text));
    char* const pBuffer = sString.Resize(capacity);
    // The capacity must be at least the text's length, or this copy would run past the buffer.
    std::memcpy(pBuffer, text, uLength);
    sString._SetLength(uLength);
    return sString;
}

// A string that owns its characters is never shared and always terminated.
void ExpectSound(xCTString<char> const& string)
{
    // A sharing string reports capacity 0, while an owning one has room for at least 15
    // characters.
    if (string.IsConst())
    {
        EXPECT_EQ(string.GetCapacity(), 0u);
    }
    else
    {
        EXPECT_GE(string.GetCapacity(), 15u);
        EXPECT_GE(string.GetCapacity(), string.GetLength());
    }
    EXPECT_FALSE(string.IsPure());
    EXPECT_EQ(string.Sz()[string.GetLength()], '\0');
}
} // namespace

TEST(xStringTest, ANewStringSharesTheEmptyText)
{
    xCTString<char> const sEmpty;
    EXPECT_EQ(sEmpty.Sz(), c_szaEmpty);
    EXPECT_EQ(sEmpty.GetLength(), 0u);
    EXPECT_TRUE(sEmpty.IsConst());
    EXPECT_FALSE(sEmpty.IsPure());
    EXPECT_EQ(sEmpty.GetCapacity(), 0u);
    EXPECT_EQ(xCTString<wchar_t>().Sz(), c_szwEmpty);
}

TEST(xStringTest, ALiteralIsSharedUntilTheFirstChange)
{
    // The allocation total must be the same after the assignment, which proves that sharing a
    // literal takes no memory.
    xUInt32 const uAllocatedBefore = g_sTotalAlloc;
    xCTStr<char> const oLiteral = Literal("hello");
    xCTString<char> sString;
    sString._Assign(oLiteral);
    EXPECT_EQ(sString.Sz(), oLiteral.Sz());
    EXPECT_TRUE(sString.IsConst());
    EXPECT_EQ(sString.GetCapacity(), 0u);
    EXPECT_EQ(g_sTotalAlloc, uAllocatedBefore);

    // The first change moves the characters into a buffer of the string's own with the minimum
    // capacity of 15. The literal must stay as it was.
    sString._AddChar('!');
    EXPECT_NE(sString.Sz(), oLiteral.Sz());
    EXPECT_FALSE(sString.IsConst());
    EXPECT_EQ(sString.GetCapacity(), 15u);
    EXPECT_EQ(Text(sString), "hello!");
    EXPECT_EQ(Text(oLiteral), "hello");
}

TEST(xStringTest, CopiesShareConstantTextsAndCopyTheRest)
{
    xCTString<char> const sShared(Literal("constant"));
    xCTString<char> const sSharedCopy(sShared);
    EXPECT_EQ(sSharedCopy.Sz(), sShared.Sz());
    EXPECT_TRUE(sSharedCopy.IsConst());

    // This view is not marked constant, so its characters are copied even though they come from a
    // literal.
    xCTString<char> const sOwned(xCTStr<char>("variable"));
    EXPECT_FALSE(sOwned.IsConst());
    EXPECT_EQ(sOwned.GetCapacity(), 15u);
    xCTString<char> const sOwnedCopy(sOwned);
    EXPECT_NE(sOwnedCopy.Sz(), sOwned.Sz());
    EXPECT_EQ(Text(sOwnedCopy), "variable");

    std::string const sLong(40, 'x');
    xCTString<char> const sLongCopy(sLong.c_str());
    // The length of 40 is above the minimum of 15, so the buffer gets exactly that capacity.
    EXPECT_EQ(sLongCopy.GetCapacity(), 40u);
    ExpectSound(sLongCopy);

    xCTString<char> sAssigned;
    sAssigned = sOwned;
    EXPECT_EQ(Text(sAssigned), "variable");
    sAssigned = "other";
    EXPECT_EQ(Text(sAssigned), "other");
    EXPECT_FALSE(sAssigned.IsConst());
}

TEST(xStringTest, AConstantViewCutShortIsCopiedNotShared)
{
    // The view covers five characters of a longer constant. A string sharing them would find 'a'
    // instead of a terminator at index 5, so the constructor, the assignment and the append each
    // have to copy.
    xCTStr<char> const sCut("/dir/app.name", nullptr, 5, true, true);
    xCTString<char> sCopy(sCut);
    EXPECT_FALSE(sCopy.IsConst());
    EXPECT_STREQ(sCopy.Sz(), "/dir/");
    xCTString<char> sAssigned;
    sAssigned._Assign(sCut);
    EXPECT_STREQ(sAssigned.Sz(), "/dir/");
    xCTString<char> sAdded;
    sAdded._AddStr(sCut);
    EXPECT_STREQ(sAdded.Sz(), "/dir/");
}

TEST(xStringTest, MovingTakesTheBuffer)
{
    xCTString<char> sSource(xCTStr<char>("moved text"));
    // The address is kept to show that both the move constructor and the move assignment hand over
    // this very buffer.
    char const* const pBuffer = sSource.Sz();
    xCTString<char> sTarget(static_cast<xCTString<char>&&>(sSource));
    EXPECT_EQ(sTarget.Sz(), pBuffer);
    // The source falls back to the shared empty text and so remains a usable string.
    EXPECT_EQ(sSource.Sz(), c_szaEmpty);
    xCTString<char> sOther(xCTStr<char>("other"));
    sOther = static_cast<xCTString<char>&&>(sTarget);
    EXPECT_EQ(sOther.Sz(), pBuffer);
    EXPECT_EQ(Text(sOther), "moved text");
}

TEST(xStringTest, CapacityRule)
{
    std::string const sFifteen(15, 'a');
    xCTString<char> sFull = Owned(sFifteen.c_str(), 15);
    ASSERT_EQ(sFull.GetCapacity(), 15u);
    xCTString<char> sOneMore(sFull);
    sOneMore._AddChar('b');
    // One character too many for a full buffer doubles the capacity from 15 to 30.
    EXPECT_EQ(sOneMore.GetCapacity(), 30u);

    // The 115 characters needed exceed the doubled capacity of 30, so the buffer grows to exactly
    // 115.
    sFull._AddStr(xCTStr<char>(std::string(100, 'c')));
    EXPECT_EQ(sFull.GetCapacity(), 115u);
    EXPECT_EQ(sFull.GetLength(), 115u);
    ExpectSound(sFull);

    // A buffer that is large enough stays.
    xCTString<char> sRoomy = Owned("ab", 40);
    char const* const pBuffer = sRoomy.Sz();
    sRoomy._AddStr(xCTStr<char>("cdef"));
    EXPECT_EQ(sRoomy.Sz(), pBuffer);
    EXPECT_EQ(sRoomy.GetCapacity(), 40u);

    // _Grow always grows an owned buffer.
    sRoomy._Grow(10);
    // The old capacity of 40 was enough for 10, yet the call doubles it.
    EXPECT_EQ(sRoomy.GetCapacity(), 80u);
    EXPECT_EQ(Text(sRoomy), "abcdef");
    // Here the request for 500 exceeds the doubled 160 and is taken as it is.
    sRoomy._Grow(500);
    EXPECT_EQ(sRoomy.GetCapacity(), 500u);

    // A shared text gets max(n, 15) and keeps its characters.
    xCTString<char> sShared(Literal("shared"));
    sShared._Grow(3);
    EXPECT_EQ(sShared.GetCapacity(), 15u);
    EXPECT_EQ(Text(sShared), "shared");
    ExpectSound(sShared);
}

TEST(xStringTest, ResizeZeroFreesAndShares)
{
    xCTString<char> sString(xCTStr<char>("text"));
    // No buffer is left after this, so the result is null and the string points to the shared
    // empty text.
    EXPECT_EQ(sString.Resize(0), nullptr);
    EXPECT_EQ(sString.Sz(), c_szaEmpty);
    EXPECT_TRUE(sString.IsConst());
    EXPECT_EQ(sString.GetCapacity(), 0u);

    // Making room on a shared text that is longer than the room keeps the
    // length within the new buffer.
    std::string const sTwenty(20, 'z');
    xCTString<char> sLong(Literal(sTwenty.c_str()));
    // The request for 3 is raised to the minimum of 15, and the 20 shared characters are cut to
    // the 15 that fit.
    sLong.Resize(3);
    EXPECT_EQ(sLong.GetCapacity(), 15u);
    EXPECT_EQ(sLong.GetLength(), 15u);
    ExpectSound(sLong);
}

TEST(xStringTest, SetLengthNeedsAnOwnedBuffer)
{
    xCTString<char> sShared(Literal("abc"));
    // Shortening a shared text would mean writing a terminator into the constant, so the call
    // stops the program. The death test runs it in a child process, which leaves this string
    // unchanged for the next step.
    EXPECT_DEATH(sShared._SetLength(2), "xAndroidInterrupt @ .*_SetLength.* Common/Kernel/Strings/xString\\.cpp [0-9]+");
    // Length zero is allowed on a shared text because the string can switch to the empty text
    // without writing anything.
    sShared._SetLength(0);
    EXPECT_EQ(sShared.Sz(), c_szaEmpty);
}

TEST(xStringTest, CuttingASharedLiteralCopiesIt)
{
    xCTStr<char> const oLiteral = Literal("hello");
    xCTString<char> sShared(oLiteral);
    // Unlike _SetLength, this call accepts a shared text and copies it before cutting.
    sShared._CutTo(3);
    EXPECT_FALSE(sShared.IsConst());
    EXPECT_EQ(Text(sShared), "hel");
    EXPECT_EQ(Text(oLiteral), "hello");
    sShared._CutTo(0);
    EXPECT_EQ(sShared.Sz(), c_szaEmpty);
}

TEST(xStringTest, AddStrSharesOnlyIntoAnEmptyString)
{
    xCTStr<char> const oLiteral = Literal("const");
    xCTString<char> sEmpty;
    // There is nothing to keep in an empty string, so the append can take over the constant's
    // address.
    sEmpty._AddStr(oLiteral);
    EXPECT_EQ(sEmpty.Sz(), oLiteral.Sz());
    EXPECT_TRUE(sEmpty.IsConst());

    xCTString<char> sText(xCTStr<char>("a "));
    // Existing characters must stay in front, so here the constant is copied behind them.
    sText._AddStr(oLiteral);
    EXPECT_EQ(Text(sText), "a const");
    EXPECT_FALSE(sText.IsConst());

    sText._AddStr(xCTStr<char>(""));
    EXPECT_EQ(Text(sText), "a const");
    sText.AddStr(xCTStr<char>("!"));
    sText.AddChar('?');
    EXPECT_EQ(Text(sText), "a const!?");
}

TEST(xStringTest, AddingAndAssigningPartsOfItself)
{
    xCTString<char> sText = Owned("0123456789abcde", 15);
    // The source is the string's own full buffer, and the append has to grow it from 15. The old
    // characters must therefore stay readable until they have been copied.
    sText._AddStr(sText);
    EXPECT_EQ(Text(sText), "0123456789abcde0123456789abcde");
    ExpectSound(sText);

    // The view starts at index 20, the '5' of the second half, inside the buffer being assigned
    // to. Source and target overlap, and the result must still be the ten characters from there
    // on.
    sText._Assign(sText + 20);
    EXPECT_EQ(Text(sText), "56789abcde");
    ExpectSound(sText);

    xCTString<char> sShared(Literal("shared"));
    sShared._AddStr(sShared);
    EXPECT_EQ(Text(sShared), "sharedshared");
}

TEST(xStringTest, CrossTypeAssignmentConvertsCharacters)
{
    xCTString<wchar_t> sWide;
    // The character types differ, so even a constant has to be converted into an owned buffer. The
    // byte E9 becomes U+00E9.
    sWide._Assign(Literal("caf\xE9"));
    EXPECT_FALSE(sWide.IsConst());
    EXPECT_TRUE(sWide == L"caf\u00E9");
    sWide._AddStr(xCTStr<char>("\xFF!"));
    EXPECT_TRUE(sWide == L"caf\u00E9\u00FF!");
    // This value is negative where char is signed, so it must pass through the unsigned type to
    // become U+00E8.
    sWide._AddChar('\xE8');
    EXPECT_EQ(sWide.GetLast(), L'\u00E8');

    xCTString<char> sNarrow;
    // Narrowing keeps the low byte, so U+0141 becomes 0x41, the letter A.
    sNarrow._Assign(Literal(L"\u0141\u00E9x"));
    EXPECT_FALSE(sNarrow.IsConst());
    EXPECT_EQ(Text(sNarrow), "\x41\xE9x");
    sNarrow._AddStr(xCTStr<wchar_t>(L"\u0142"));
    sNarrow._AddChar(L'\u01FF');
    EXPECT_EQ(Text(sNarrow), "\x41\xE9x\x42\xFF");

    sNarrow._Assign(xCTStr<wchar_t>());
    EXPECT_EQ(sNarrow.Sz(), c_szaEmpty);
}

TEST(xStringTest, AssigningSeveralTexts)
{
    xCTStr<char> const aTexts[] = {xCTStr<char>("ab"), xCTStr<char>(""), xCTStr<char>("cde")};
    // The pointers fix the order of joining, here the third text before the first.
    xCTStr<char> const* const apTexts[] = {&aTexts[2], &aTexts[0]};

    xCTString<char> sString;
    sString._Assign(apTexts, 2);
    EXPECT_EQ(Text(sString), "cdeab");
    sString.Set(aTexts, 3);
    EXPECT_EQ(Text(sString), "abcde");

    struct xSNamed
    {
        int iId;
        xCTStr<char> oName;
    };
    xSNamed const aNamed[] = {{1, xCTStr<char>("x")}, {2, xCTStr<char>("yz")}};
    // The last argument is the distance in bytes from one text to the next, which lets the call
    // read a member out of an array of structures.
    sString._Assign(&aNamed[0].oName, 2, unsigned(sizeof(xSNamed)));
    EXPECT_EQ(Text(sString), "xyz");

    sString._Assign(apTexts, 0);
    EXPECT_EQ(sString.Sz(), c_szaEmpty);
    sString._AddStr(xCTStr<char>("x"));
    // A single empty text gives the same result as no texts: the string lets go of its buffer and
    // shares the empty text.
    sString.Set(&aTexts[1], 1);
    EXPECT_EQ(sString.Sz(), c_szaEmpty);
    EXPECT_TRUE(sString.IsConst());

    // One of the texts may be the string itself.
    sString._Assign(xCTStr<char>("me"));
    // The string is both the target and the first and last source. Its old characters must survive
    // until the last copy, giving "me", "ab" and "me".
    xCTStr<char> const* const apSelf[] = {&sString, &aTexts[0], &sString};
    sString._Assign(apSelf, 3);
    EXPECT_EQ(Text(sString), "meabme");
}

TEST(xStringTest, ConcatJoinsWithASeparator)
{
    xCTString<char> aParts[] = {xCTString<char>(xCTStr<char>("a")), xCTString<char>(), xCTString<char>(xCTStr<char>("b"))};
    xCTString<char> sJoined;
    // An empty part still gets its separators, so two commas stand side by side.
    sJoined.Concat(',', xCTBuffer<xCTString<char>>(aParts, 3));
    EXPECT_EQ(Text(sJoined), "a,,b");

    sJoined.Concat(',', xCTBuffer<xCTString<char>>());
    EXPECT_EQ(sJoined.Sz(), c_szaEmpty);

    xCTString<char> aOne[] = {xCTString<char>(Literal("only"))};
    // A single part needs no separator, so the result can share that part's constant text.
    sJoined.Concat(',', xCTBuffer<xCTString<char>>(aOne, 1));
    EXPECT_EQ(sJoined.Sz(), aOne[0].Sz());
    EXPECT_TRUE(sJoined.IsConst());

    // Joining a list that holds the result string itself.
    aParts[1]._Assign(xCTStr<char>("mid"));
    // The result is also the middle part of the list, so its old text has to be read before it is
    // replaced.
    aParts[1].Concat('-', xCTBuffer<xCTString<char>>(aParts, 3));
    EXPECT_EQ(Text(aParts[1]), "a-mid-b");

    xCTString<wchar_t> aWide[] = {xCTString<wchar_t>(L"\u00E9"), xCTString<wchar_t>(L"e")};
    xCTString<wchar_t> sWide;
    sWide.Concat(L'\u2019', xCTBuffer<xCTString<wchar_t>>(aWide, 2));
    EXPECT_TRUE(sWide == L"\u00E9\u2019e");
}

TEST(xStringTest, RemoveOneCharacter)
{
    std::string const sTwenty = "abcdefghijklmnopqrst";
    xCTString<char> sConst(Literal(sTwenty.c_str()));
    sConst.Remove(0);
    EXPECT_EQ(Text(sConst), sTwenty.substr(1));
    EXPECT_FALSE(sConst.IsConst());
    ExpectSound(sConst);
    // After the first removal 19 characters remain, so index 18 is the last one.
    sConst.Remove(18);
    EXPECT_EQ(Text(sConst), "bcdefghijklmnopqrs");
    sConst.Remove(5);
    EXPECT_EQ(Text(sConst), "bcdefhijklmnopqrs");

    xCTString<char> sOne(xCTStr<char>("x"));
    // Removing the only character returns the string to the shared empty text with capacity 0.
    sOne.Remove(0);
    EXPECT_EQ(sOne.Sz(), c_szaEmpty);
    EXPECT_EQ(sOne.GetCapacity(), 0u);

    EXPECT_DEATH(sOne.Remove(0), "xAndroidInterrupt @ .*Remove.* Common/Kernel/Strings/xString\\.cpp [0-9]+");
    xCTString<char> sThree(xCTStr<char>("abc"));
    // An index equal to the length already lies outside the text and stops the program.
    EXPECT_DEATH(sThree.Remove(3), "xAndroidInterrupt @ .*Remove.* Common/Kernel/Strings/xString\\.cpp [0-9]+");
}

TEST(xStringTest, RemoveRange)
{
    struct Case
    {
        unsigned index;
        unsigned count;
        char const* expected;
    };
    // An index equal to the length is valid when the count is zero. A range may also end exactly
    // at the end of the text, as with index 4 and count 2.
    for (Case const& c : {Case{0, 0, "abcdef"}, Case{6, 0, "abcdef"}, Case{1, 2, "adef"}, Case{4, 2, "abcd"},
                          Case{0, 5, "f"}})
    {
        xCTString<char> sString(Literal("abcdef"));
        sString.RemoveRange(c.index, c.count);
        EXPECT_EQ(Text(sString), c.expected) << c.index << " " << c.count;
        ExpectSound(sString);
    }
    xCTString<char> sAll(xCTStr<char>("abcdef"));
    sAll.RemoveRange(0, 6);
    EXPECT_EQ(sAll.Sz(), c_szaEmpty);
    EXPECT_TRUE(sAll.IsConst());

    xCTString<char> sShort(xCTStr<char>("abc"));
    EXPECT_DEATH(sShort.RemoveRange(2, 2), "xAndroidInterrupt @ .*RemoveRange.* Common/Kernel/Strings/xString\\.cpp [0-9]+");
    // In 32-bit arithmetic 1 + 0xFFFFFFFF wraps to 0, so a check of the plain sum against the
    // length would let this range through. It must be refused all the same.
    EXPECT_DEATH(sShort.RemoveRange(1, 0xFFFFFFFFu), "xAndroidInterrupt @ .*RemoveRange.* Common/Kernel/Strings/xString\\.cpp [0-9]+");
}

TEST(xStringTest, RemoveAnyCharacter)
{
    xCTString<char> sHello(Literal("hello"));
    // A search without a match changes nothing, so the constant stays shared.
    EXPECT_EQ(sHello.RemoveAny('z'), 0u);
    EXPECT_TRUE(sHello.IsConst());
    EXPECT_EQ(sHello.RemoveAny('l'), 2u);
    EXPECT_EQ(Text(sHello), "heo");
    ExpectSound(sHello);

    xCTString<char> sSame(xCTStr<char>("aaa"));
    EXPECT_EQ(sSame.RemoveAny('a'), 3u);
    EXPECT_EQ(sSame.Sz(), c_szaEmpty);
}

TEST(xStringTest, RemoveAnyTextWithAComparison)
{
    xCTString<char> sText(Literal("aXbxcX"));
    // The comparison passed in decides what matches; this one ignores case and so finds both X and
    // x.
    EXPECT_EQ(sText.RemoveAny(xCTStr<char>("x"), xStrNIEq), 3u);
    EXPECT_EQ(Text(sText), "abc");

    xCTString<char> sOverlap(xCTStr<char>("aaa"));
    // The search goes on behind a match, so the second 'a' is not used twice and a single 'a'
    // remains.
    EXPECT_EQ(sOverlap._RemoveAny(xCTStr<char>("aa"), xStrNEq), 1u);
    EXPECT_EQ(Text(sOverlap), "a");

    xCTString<char> sNone(Literal("abc"));
    EXPECT_EQ(sNone.RemoveAny(xCTStr<char>("z"), xStrNEq), 0u);
    // An empty word matches nowhere, which keeps the search from finding it at each position
    // without moving on.
    EXPECT_EQ(sNone.RemoveAny(xCTStr<char>(""), xStrNEq), 0u);
    EXPECT_TRUE(sNone.IsConst());

    // The word may be taken from the string itself.
    xCTString<char> sSelf(xCTStr<char>("ab-ab-ab"));
    // The word lies in the first two characters of the string being changed. It must keep its
    // value for all three comparisons, even when the text moves over its place.
    EXPECT_EQ(sSelf._RemoveAny(xCTStr<char>(sSelf.Sz(), 2u), xStrNEq), 3u);
    EXPECT_EQ(Text(sSelf), "--");

    xCTString<wchar_t> sWide(L"\u00C9t\u00E9");
    EXPECT_EQ(sWide.RemoveAny(xCTStr<wchar_t>(L"\u00E9"), xStrNIEq), 2u);
    EXPECT_TRUE(sWide == L"t");
}

TEST(xStringTest, ReplaceCharacters)
{
    xCTString<char> sPath(Literal("a/b/c"));
    EXPECT_EQ(sPath.Replace('x', 'y'), 0u);
    EXPECT_TRUE(sPath.IsConst());
    EXPECT_EQ(sPath.Replace('/', '\\'), 2u);
    EXPECT_EQ(Text(sPath), "a\\b\\c");
    EXPECT_FALSE(sPath.IsConst());
}

TEST(xStringTest, ReplaceTexts)
{
    struct Case
    {
        char const* text;
        char const* from;
        char const* to;
        char const* expected;
        unsigned count;
    };
    // Matches are taken from left to right without overlap, so "aaa" gives "ba" with one
    // replacement. The inserted text is not searched again, or the dots in "..." would be replaced
    // in turn.
    for (Case const& c : {Case{"abcab", "ab", "x", "xcx", 2}, Case{"aaa", "aa", "b", "ba", 1},
                          Case{"abc", "z", "y", "abc", 0}, Case{"abc", "", "y", "abc", 0},
                          Case{"abc", "abc", "", "", 1}, Case{"a.b", ".", "...", "a...b", 1}})
    {
        xCTString<char> sString(Literal(c.text));
        EXPECT_EQ(sString.Replace(xCTStr<char>(c.from), xCTStr<char>(c.to)), c.count) << c.text << " " << c.from;
        EXPECT_EQ(Text(sString), c.expected) << c.text << " " << c.from;
        ExpectSound(sString);
    }
    xCTString<char> sWhole(xCTStr<char>("all"));
    xCTStr<char> const oNew = Literal("new");
    // The match covers the whole string, so nothing of the old text remains and the constant
    // replacement can be shared.
    sWhole.Replace(xCTStr<char>("all"), oNew);
    EXPECT_EQ(sWhole.Sz(), oNew.Sz());
}

TEST(xStringTest, ReplaceEnd)
{
    xCTString<char> sName(Literal("level.xt"));
    // Only the length of the first text matters, not its characters: "abc" removes the last three
    // characters, here ".xt".
    sName.ReplaceEnd(xCTStr<char>("abc"), xCTStr<char>(".xb"));
    EXPECT_EQ(Text(sName), "level.xb");
    // The first text has 18 characters and the string has 8, so nothing is cut and the new tail is
    // simply appended.
    sName.ReplaceEnd(xCTStr<char>("a much longer tail"), xCTStr<char>("!"));
    EXPECT_EQ(Text(sName), "level.xb!");
    sName.ReplaceEnd(xCTStr<char>(""), xCTStr<char>("?"));
    EXPECT_EQ(Text(sName), "level.xb!?");
    // Ten characters are the whole of "level.xb!?", so the new text replaces everything.
    sName.ReplaceEnd(xCTStr<char>("0123456789"), xCTStr<char>("all"));
    EXPECT_EQ(Text(sName), "all");

    // The new tail may come from the cut part.
    xCTString<char> sSelf(xCTStr<char>("name.ext"));
    // The four characters of ".ext" are cut and the new tail "ext" is read from among them. It
    // must be read correctly although its source lies behind the new end.
    sSelf.ReplaceEnd(xCTStr<char>("1234"), sSelf + 5);
    EXPECT_EQ(Text(sSelf), "nameext");
}

TEST(xStringTest, ReplaceEndIfIs)
{
    xCTString<char> sName(Literal("level.xt"));
    EXPECT_TRUE(sName.ReplaceEndIfIs(xCTStr<char>(".xt"), xCTStr<char>(".xb")));
    EXPECT_EQ(Text(sName), "level.xb");

    xCTString<char> sOther(Literal("level.txt"));
    // The text ends in "txt" without a point before the x, so the comparison fails and the string
    // keeps sharing its constant.
    EXPECT_FALSE(sOther.ReplaceEndIfIs(xCTStr<char>(".xt"), xCTStr<char>(".xb")));
    EXPECT_EQ(Text(sOther), "level.txt");
    EXPECT_TRUE(sOther.IsConst());
}

TEST(xStringTest, SubStr)
{
    xCTString<char> const sHello(Literal("hello"));
    struct Case
    {
        unsigned index;
        unsigned count;
        char const* expected;
    };
    // A count past the end is limited to what is left, and an index equal to the length gives an
    // empty string. One index further stops the program.
    for (Case const& c : {Case{1, 3, "ell"}, Case{1, 100, "ello"}, Case{0, 0, ""}, Case{5, 2, ""}})
    {
        xCTString<char> const sSub = sHello.SubStr(c.index, c.count);
        EXPECT_EQ(Text(sSub), c.expected) << c.index << " " << c.count;
        ExpectSound(sSub);
    }
    EXPECT_DEATH(sHello.SubStr(6, 1), "xAndroidInterrupt @ .*SubStr.* Common/Kernel/Strings/xString\\.cpp [0-9]+");
}

TEST(xStringTest, CaseConversion)
{
    // In narrow text the byte C9 stays unchanged in both directions, while the wide É further down
    // does change its case.
    xCTString<char> sText(Literal("MiXeD 1\xC9"));
    sText.ToLower();
    EXPECT_EQ(Text(sText), "mixed 1\xC9");
    EXPECT_FALSE(sText.IsConst());
    sText.ToUpper();
    EXPECT_EQ(Text(sText), "MIXED 1\xC9");

    xCTString<wchar_t> sWide(Literal(L"\u00C9t\u00E9"));
    sWide.ToUpper();
    EXPECT_TRUE(sWide == L"\u00C9T\u00C9");
    sWide.ToLower();
    EXPECT_TRUE(sWide == L"\u00E9t\u00E9");
}

TEST(xStringTest, AddHexadecimal)
{
    // The text in front shows that the digits are appended. The generic parameter keeps the
    // argument's exact type, which sets the number of digits.
    auto hex = [](auto value) {
        xCTString<char> sString(xCTStr<char>(">"));
        sString.AddHexadecimal(value);
        return Text(sString);
    };
    EXPECT_EQ(hex(static_cast<signed char>(-1)), ">ff");
    EXPECT_EQ(hex(static_cast<unsigned char>(0x0A)), ">0a");
    // The short -2 is fffe in two's complement; widening it before printing would add leading f
    // digits.
    EXPECT_EQ(hex(static_cast<short>(-2)), ">fffe");
    EXPECT_EQ(hex(static_cast<unsigned short>(0xAB)), ">00ab");
    EXPECT_EQ(hex(-1), ">ffffffff");
    EXPECT_EQ(hex(0x1234u), ">00001234");
    // A long pads to its own size: 16 digits where it is 64-bit, as a long long does.
    std::string const sLongZeros(2 * sizeof(long) - 2, '0');
    EXPECT_EQ(hex(-1L), ">" + std::string(2 * sizeof(long), 'f'));
    EXPECT_EQ(hex(0x7fL), ">" + sLongZeros + "7f");
    EXPECT_EQ(hex(5UL), ">" + sLongZeros + "05");
    if constexpr (sizeof(long) == 8)
    {
        EXPECT_EQ(hex(0x123456789L), ">0000000123456789");
        EXPECT_EQ(hex(xInt64(0x123456789)), hex(0x123456789LL)) << "an xInt64 prints as a long long does";
    }
    // The fixed-size 64-bit types print 16 digits on every target, whichever C type they are.
    EXPECT_EQ(hex(xInt64(0x123456789)), ">0000000123456789");
    EXPECT_EQ(hex(xUInt64(0xABCDEF012345)), ">0000abcdef012345");
    // The number is 2^32 + 2, so losing its upper half would print just the 2.
    EXPECT_EQ(hex(4294967298LL), ">0000000100000002");
    EXPECT_EQ(hex(0xFEDCBA9876543210ULL), ">fedcba9876543210");
    // A pointer is padded to eight digits, whatever its own size.
    EXPECT_EQ(hex(static_cast<void const*>(reinterpret_cast<void*>(0xbeef))), ">0000beef");

    xCTString<wchar_t> sWide;
    sWide.AddHexadecimal(0xC0FFEEu);
    EXPECT_TRUE(sWide == L"00c0ffee");
}

TEST(xStringTest, PrintReplacesAndAddPrintAppends)
{
    xCTString<char> sText(xCTStr<char>("abc"));
    EXPECT_TRUE(sText.Print("%d", 5));
    EXPECT_EQ(Text(sText), "5");
    EXPECT_TRUE(sText.AddPrint("-%s-%03d", "x", 7));
    EXPECT_EQ(Text(sText), "5-x-007");
    // A literal 0 is an argument, not a va_list.
    EXPECT_TRUE(sText.AddPrint("%d", 0));
    EXPECT_EQ(Text(sText), "5-x-0070");

    xCTString<char> sShared(Literal("const"));
    EXPECT_TRUE(sShared.Print("%s", "printed"));
    EXPECT_EQ(Text(sShared), "printed");
    ExpectSound(sShared);

    xCTString<char> sAppend(Literal("head:"));
    EXPECT_TRUE(sAppend.AddPrint("%d", 42));
    EXPECT_EQ(Text(sAppend), "head:42");
    // The seven characters of "head:42" fit the minimum buffer that replaces the shared text.
    EXPECT_EQ(sAppend.GetCapacity(), 15u);
}

TEST(xStringTest, AddPrintDoublesUntilTheTextFits)
{
    std::string const sLong(100, 'q');
    xCTString<char> sText = Owned("0123456789", 15);
    EXPECT_TRUE(sText.AddPrint("%s", sLong.c_str()));
    EXPECT_EQ(Text(sText), "0123456789" + sLong);
    // The text needs 10 + 100 characters. Doubling the capacity of 15 gives 30, 60 and then 120,
    // the first that holds 110.
    EXPECT_EQ(sText.GetCapacity(), 120u);
    ExpectSound(sText);

    xCTString<char> sShared(Literal("0123456789"));
    EXPECT_TRUE(sShared.AddPrint("%s", sLong.c_str()));
    // The shared text has no capacity to double. 160 is its length of 10 doubled four times, and
    // the step before, 80, would not hold 110.
    EXPECT_EQ(sShared.GetCapacity(), 160u);

    std::wstring const sWideLong(300, L'\u00E9');
    xCTString<wchar_t> sWide(L"w");
    EXPECT_TRUE(sWide.AddPrint(L"%ls|%d", sWideLong.c_str(), 9));
    EXPECT_TRUE(sWide == (L"w" + sWideLong + L"|9").c_str());
    // One character, 300 copies and the two characters "|9" make 303.
    EXPECT_EQ(sWide.GetLength(), 303u);
    EXPECT_EQ(sWide.Sz()[sWide.GetLength()], L'\0');
}

TEST(xStringTest, AddPrintFailsOnArgumentsThatCannotBeEncoded)
{
    // A lone surrogate has no UTF-8 form.
    wchar_t const awSurrogate[] = {0xD800, 0};
    xCTString<char> sNarrow(xCTStr<char>("keep"));
    EXPECT_FALSE(sNarrow.AddPrint("%ls", awSurrogate));
    // A failed print must leave the earlier text and its terminator in place, with no partly
    // written output behind it.
    EXPECT_EQ(Text(sNarrow), "keep");
    ExpectSound(sNarrow);

    xCTString<char> sShared(Literal("shared"));
    EXPECT_FALSE(sShared.AddPrint("%ls", awSurrogate));
    EXPECT_EQ(Text(sShared), "shared");

    // Bytes that are not UTF-8 cannot be widened.
    xCTString<wchar_t> sWide(L"keep");
    EXPECT_FALSE(sWide.AddPrint(L"%s", "\xFF\xFE"));
    EXPECT_TRUE(sWide == L"keep");
    EXPECT_EQ(sWide.Sz()[4], L'\0');

    // The error lies beyond the first buffers: found after growing.
    std::string const sLong(200, 'a');
    // The lone lead byte follows 200 good characters. C's wide print functions return a negative
    // value both for a full buffer and for an encoding error, so growing must come to an end when
    // the error is real.
    EXPECT_FALSE(sWide.AddPrint(L"%s%s", sLong.c_str(), "\xC3"));
    EXPECT_TRUE(sWide == L"keep");
}

namespace
{
// Turns its arguments into a va_list so that the overload taking one is called.
bool AddThroughVaList(xCTString<char>& string, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is held in a variable because va_end has to run before the function returns.
    bool const bOk = string.AddPrint(format, args);
    va_end(args);
    return bOk;
}

bool PrintThroughVaList(xCTString<wchar_t>& string, wchar_t const* format, ...)
{
    va_list args;
    va_start(args, format);
    bool const bOk = string.Print(format, args);
    va_end(args);
    return bOk;
}
} // namespace

TEST(xStringTest, PrintFormsTakingAVaList)
{
    xCTString<char> sText(xCTStr<char>("n="));
    EXPECT_TRUE(AddThroughVaList(sText, "%d/%s", 3, "x"));
    EXPECT_EQ(Text(sText), "n=3/x");

    xCTString<wchar_t> sWide(L"old");
    EXPECT_TRUE(PrintThroughVaList(sWide, L"%ls%d", L"\u00E9", 1));
    EXPECT_TRUE(sWide == L"\u00E91");
}

TEST(xStringTest, SimpleSixteenEncoding)
{
    xCTString<char> sLetters;
    // Each byte becomes two letters counted from 'a', the low half first: 0x41 gives 1 for 'b' and
    // then 4 for 'e'.
    char const acByte[] = {0x41, 0};
    sLetters.EncodeSimple16(xCTStr<char>(acByte, 1u));
    EXPECT_EQ(Text(sLetters), "be");

    xCTString<char> sBytes(xCTStr<char>(">"));
    // Decoding appends, so the character already in the string stays in front.
    sBytes.DecodeSimple16(xCTStr<char>("be"));
    EXPECT_EQ(Text(sBytes), ">\x41");

    std::string sAll;
    for (int i = 1; i < 256; ++i)
        sAll += char(i);
    xCTString<char> sEncoded;
    sEncoded.EncodeSimple16(xCTStr<char>(sAll));
    // The 255 nonzero byte values give 510 letters, each between 'a' and 'p' because half a byte
    // has 16 values.
    EXPECT_EQ(sEncoded.GetLength(), 2u * 255u);
    for (unsigned i = 0; i < sEncoded.GetLength(); ++i)
        ASSERT_TRUE(sEncoded[i] >= 'a' && sEncoded[i] <= 'p');
    xCTString<char> sDecoded;
    sDecoded.DecodeSimple16(sEncoded);
    EXPECT_EQ(Text(sDecoded), sAll);

    // An empty view changes nothing; an odd last letter is dropped.
    xCTString<char> sConst(Literal("c"));
    sConst.EncodeSimple16(xCTStr<char>());
    sConst.DecodeSimple16(xCTStr<char>("b"));
    EXPECT_TRUE(sConst.IsConst());
    sConst.DecodeSimple16(xCTStr<char>("beb"));
    EXPECT_EQ(Text(sConst), "c\x41");

    // Encoding the string's own bytes.
    xCTString<char> sSelf = Owned("AB", 15);
    // The string is both source and target. Only its two original bytes may be encoded, 0x41 to
    // "be" and 0x42 to "ce", and not the letters appended on the way.
    sSelf.EncodeSimple16(sSelf);
    EXPECT_EQ(Text(sSelf), "ABbece");
}

TEST(xStringTest, WideSimpleSixteenOnlyReservesRoom)
{
    xCTString<wchar_t> sWide(L"w");
    // The wide form adds no text but makes room for it: one existing character and two for each of
    // the 20 bytes, 41 in all.
    sWide.EncodeSimple16(xCTStr<char>(std::string(20, 'x')));
    EXPECT_TRUE(sWide == L"w");
    EXPECT_GE(sWide.GetCapacity(), 41u);
    // Decoding needs one character for two letters, so 200 letters and the existing one ask for
    // room for 101.
    sWide.DecodeSimple16(xCTStr<char>(std::string(200, 'a')));
    EXPECT_TRUE(sWide == L"w");
    EXPECT_GE(sWide.GetCapacity(), 101u);
}

TEST(xStringTest, SwapExchangesEverything)
{
    xCTString<char> sA(xCTStr<char>("owned"));
    xCTString<char> sB(Literal("shared"));
    char const* const pOwned = sA.Sz();
    // The swap exchanges address, capacity and sharing state together. The owned buffer moves
    // without a copy, and the other string is left sharing the constant.
    xSTTypeSwap<xCTString<char>>::Swap(sA, sB);
    EXPECT_EQ(sB.Sz(), pOwned);
    EXPECT_EQ(sB.GetCapacity(), 15u);
    EXPECT_FALSE(sB.IsConst());
    EXPECT_EQ(Text(sA), "shared");
    EXPECT_TRUE(sA.IsConst());
    EXPECT_EQ(sA.GetCapacity(), 0u);
}

TEST(xStringTest, AStringIsAView)
{
    xCTString<char> const sName(xCTStr<char>("Level.XT"));
    EXPECT_TRUE(sName.EndsWithInsensitive(xCTStr<char>(".xt")));
    // The search returns a view from the found character to the end of the text, not just that
    // character.
    EXPECT_EQ(Text(sName.FindFirst('.')), ".XT");
    EXPECT_TRUE(sName == "Level.XT");
    EXPECT_TRUE(sName == xCTString<char>(Literal("Level.XT")));
    // Adding 6 skips "Level." and leaves a view of the rest.
    EXPECT_EQ(Text(sName + 6), "XT");
}
