// Typographic policies: the default table, FixText per language, and the
// quotation and space corrections.
#include "Common/Kernel/Locale/xLocalPolicy.h"

#include "Common/Kernel/Locale/xLanguage.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the typographic corrections a policy makes to a text, and the two helpers for quotation
// marks and single spaces. A policy value is a character code to place beside a mark, 0 for no
// character there, or U for leaving the text as it is. The policies by language live in one shared
// table; ApplyDefaultPolicies fills it once, before the fixture's first test, so a test that
// changes an entry has to undo it.
constexpr unsigned U = xCLocalPolicy::c_uUndefined;

// FixText edits its argument in place, so the literal is copied first and the result is copied out
// before sText goes away. A std::wstring compares by content, where two plain pointers would
// compare addresses.
std::wstring Fixed(xCLocalPolicy const& policy, wchar_t const* text)
{
    xCTString<wchar_t> sText(text);
    policy.FixText(sText);
    return sText.Sz();
}

std::wstring Quoted(wchar_t const* text, unsigned open, unsigned close, unsigned space)
{
    xCTString<wchar_t> sText(text);
    _xFixTextQuotation(sText, open, close, space);
    return sText.Sz();
}

class xCLocalPolicyTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xCLocalPolicy::ApplyDefaultPolicies(); }
    static xCLocalPolicy const& Policy(xSLanguage::EType language) { return xCLocalPolicy::GetLanguagePolicy(language); }
};
} // namespace

TEST(xCLocalPolicyNewTest, ANewPolicyChangesNothing)
{
    xCLocalPolicy const oPolicy;
    EXPECT_EQ(oPolicy.GetQuestionPrefix(), U);
    EXPECT_EQ(oPolicy.GetPrimaryOpeningQuote(), U);
    EXPECT_FALSE(oPolicy.GetRemoveEndingSpaces());
    EXPECT_EQ(Fixed(oPolicy, L"Quoi ?  Non.. Oui...  "), L"Quoi ?  Non.. Oui...  ");
    // Copies are values.
    xCLocalPolicy oCopy = oPolicy;
    // Zero is a defined value: it takes away the space before the mark, where U keeps it.
    oCopy.SetQuestionPrefix(0);
    EXPECT_EQ(oPolicy.GetQuestionPrefix(), U);
    EXPECT_EQ(Fixed(oCopy, L"Quoi ?"), L"Quoi?");
    oCopy.UndefineQuestionPrefix();
    EXPECT_EQ(Fixed(oCopy, L"Quoi ?"), L"Quoi ?");
}

TEST_F(xCLocalPolicyTest, DefaultTable)
{
    // 0x202F for a French semicolon is a character to put before it, 0 for an Italian exclamation
    // mark asks for none, and U for the Dutch question mark leaves the spacing as written.
    EXPECT_EQ(Policy(xSLanguage::eEnglish).GetPrimaryOpeningQuote(), 0x201Cu);
    EXPECT_EQ(Policy(xSLanguage::eGerman).GetPrimaryOpeningQuote(), 0x00BBu);
    EXPECT_EQ(Policy(xSLanguage::eFrench).GetSemicolonPrefix(), 0x202Fu);
    EXPECT_EQ(Policy(xSLanguage::eFrench).GetInnerParenthesisSpace(), 0x202Fu);
    EXPECT_EQ(Policy(xSLanguage::eSpanish).GetColonPrefix(), 0x202Fu);
    EXPECT_EQ(Policy(xSLanguage::eSpanish).GetInnerParenthesisSpace(), U);
    EXPECT_EQ(Policy(xSLanguage::eItalian).GetInnerQuotesSpace(), 0x202Fu);
    EXPECT_EQ(Policy(xSLanguage::eItalian).GetExclamationPrefix(), 0u);
    EXPECT_EQ(Policy(xSLanguage::eGerman).GetEllipsisPrefix(), 0x00A0u);
    EXPECT_EQ(Policy(xSLanguage::eDutch).GetQuestionPrefix(), U);
    // Swedish opens with 0x201D, the character that closes a Brazilian quotation, so the code
    // alone does not tell an opening mark from a closing one.
    EXPECT_EQ(Policy(xSLanguage::eSwedish).GetPrimaryOpeningQuote(), 0x201Du);
    EXPECT_EQ(Policy(xSLanguage::eSwedish).GetInnerQuotesSpace(), 0u);
    EXPECT_EQ(Policy(xSLanguage::eBrazilian).GetInnerQuotesSpace(), U);
    EXPECT_EQ(Policy(xSLanguage::eBrazilian).GetPrimaryClosingQuote(), 0x201Du);
    EXPECT_EQ(Policy(xSLanguage::eRussian).GetPrimaryOpeningQuote(), U);
    for (xSLanguage::EType const eDots : {xSLanguage::eEnglish, xSLanguage::eFinnish, xSLanguage::eBrazilian,
                                          xSLanguage::eSimplifiedChinese, xSLanguage::eTraditionalChinese})
    {
        EXPECT_TRUE(Policy(eDots).GetReplaceTwoDotsWithEllipsis()) << eDots;
        EXPECT_TRUE(Policy(eDots).GetReplaceThreeDotsWithEllipsis()) << eDots;
    }
    for (xSLanguage::EType const eNoDots : {xSLanguage::ePolish, xSLanguage::eJapanese, xSLanguage::eCustom1})
        EXPECT_FALSE(Policy(eNoDots).GetReplaceThreeDotsWithEllipsis()) << eNoDots;
    // The custom languages have these two corrections as well. They work apart from the prefixes:
    // the Polish text in the next test loses its double spaces but keeps the one before "?".
    for (unsigned i = 0; i < xSLanguage::eCount; ++i)
    {
        EXPECT_TRUE(Policy(xSLanguage::EType(i)).GetRemoveEndingSpaces()) << i;
        EXPECT_TRUE(Policy(xSLanguage::EType(i)).GetRemoveDuplicateSpaces()) << i;
    }
}

TEST_F(xCLocalPolicyTest, FixTextPerLanguage)
{
    // The space before a mark is replaced, inserted or removed, so different inputs end alike:
    // "Warte ..." and "Warte..." both get one U+00A0. Where dots are replaced, a run must be two
    // or three long; the four in "Wait...." stay.
    struct
    {
        xSLanguage::EType m_eLanguage;
        wchar_t const* m_szText;
        wchar_t const* m_szFixed;
    } const aCases[] = {
        {xSLanguage::eFrench, L"Quoi?", L"Quoi\u202F?"},
        {xSLanguage::eFrench, L"Quoi ?", L"Quoi\u202F?"},
        {xSLanguage::eFrench, L"Quoi\u202F?", L"Quoi\u202F?"},
        // "!" takes the space; "?" follows punctuation.
        {xSLanguage::eFrench, L"Quoi !?", L"Quoi\u202F!?"},
        {xSLanguage::eFrench, L"Note: un; deux!", L"Note\u202F: un\u202F; deux\u202F!"},
        // A mark at the first position is never touched.
        {xSLanguage::eFrench, L"?", L"?"},
        {xSLanguage::eFrench, L"?a", L"?a"},
        {xSLanguage::eFrench, L"", L""},
        {xSLanguage::eEnglish, L"What ?", L"What?"},
        {xSLanguage::eEnglish, L"What   ?", L"What?"},
        {xSLanguage::eEnglish, L" ?", L"?"},
        {xSLanguage::eEnglish, L"Wait..", L"Wait\u2026"},
        {xSLanguage::eEnglish, L"Wait...", L"Wait\u2026"},
        {xSLanguage::eEnglish, L"Wait....", L"Wait...."},
        {xSLanguage::eEnglish, L"a.. b... c. d....", L"a\u2026 b\u2026 c. d...."},
        // The dots become an ellipsis first, then lose the space before it.
        {xSLanguage::eEnglish, L"Wait ...", L"Wait\u2026"},
        {xSLanguage::eGerman, L"Warte ...", L"Warte\u00A0\u2026"},
        {xSLanguage::eGerman, L"Warte...", L"Warte\u00A0\u2026"},
        {xSLanguage::ePolish, L"Czekaj...", L"Czekaj..."},
        {xSLanguage::ePolish, L"Tak  i   nie ?  ", L"Tak i nie ?"},
        {xSLanguage::ePolish, L"   ", L""},
        // A run of mixed spaces keeps its first one.
        {xSLanguage::ePolish, L"a\u00A0 b", L"a\u00A0b"},
    };
    for (auto const& c : aCases)
        EXPECT_EQ(Fixed(Policy(c.m_eLanguage), c.m_szText), c.m_szFixed) << xSLanguage::GetSymbol(c.m_eLanguage).Sz();
}

TEST_F(xCLocalPolicyTest, ChangedPoliciesStayChanged)
{
    // This reference points into the table that GetLanguagePolicy reads, so a change made through
    // it shows in the next look-up.
    xCLocalPolicy& oPolicy = xCLocalPolicy::GrabLanguagePolicy(xSLanguage::eCustom0);
    oPolicy.SetExclamationPrefix(0x00A0);
    EXPECT_EQ(Fixed(xCLocalPolicy::GetLanguagePolicy(xSLanguage::eCustom0), L"Oh!"), L"Oh\u00A0!");
    // The table outlives this test, so the prefix is taken out again.
    oPolicy.UndefineExclamationPrefix();
    EXPECT_EQ(Fixed(xCLocalPolicy::GetLanguagePolicy(xSLanguage::eCustom0), L"Oh!"), L"Oh!");
}

TEST(xCLocalPolicyDeathTest, ALanguageBeyondTheTableStops)
{
    // The statement runs in a child process, whose error output must match the pattern. It names
    // GrabLanguagePolicy because GetLanguagePolicy goes through it, and it accepts any line
    // number, so edits to that source file do not break the test.
    EXPECT_DEATH(xCLocalPolicy::GetLanguagePolicy(xSLanguage::eNone),
                 xStopPattern("xAndroidInterrupt @ static xCLocalPolicy& xCLocalPolicy::GrabLanguagePolicy\\(unsigned int\\) "
                              "Common/Kernel/Locale/xLocalPolicy\\.cpp [0-9]+"));
}

TEST(xCLocalPolicyQuotationTest, MarksAlternateAndGetTheirInnerSpace)
{
    // The position in the sequence decides, not the shape of the mark: in "a" and "b" the first
    // and third marks open, the second and fourth close. A space of 0x202F is inserted or replaces
    // the one there, 0 removes it, and U adds none.
    struct
    {
        wchar_t const* m_szText;
        unsigned m_uOpen, m_uClose, m_uSpace;
        wchar_t const* m_szFixed;
    } const aCases[] = {
        {L"Il dit \"oui\".", 0xAB, 0xBB, 0x202F, L"Il dit \u00AB\u202Foui\u202F\u00BB."},
        {L"\u00AB oui \u00BB", 0xAB, 0xBB, 0x202F, L"\u00AB\u202Foui\u202F\u00BB"},
        {L"\u00AB oui \u00BB", 0x201C, 0x201D, 0, L"\u201Coui\u201D"},
        {L"\"a\" and \"b\"", 0x201C, 0x201D, U, L"\u201Ca\u201D and \u201Cb\u201D"},
        // Apostrophes and single curly quotes are not quotation marks here.
        {L"l'eau \u2018x\u2019", 0xAB, 0xBB, 0x202F, L"l'eau \u2018x\u2019"},
        // An opening mark at the end has no character inside it.
        {L"x \"", 0xAB, 0xBB, 0x202F, L"x \u00AB"},
    };
    for (auto const& c : aCases)
        EXPECT_EQ(Quoted(c.m_szText, c.m_uOpen, c.m_uClose, c.m_uSpace), c.m_szFixed);
}

namespace
{
// Returning true for the character at the index stops a space from being inserted before it.
bool KeepLetterK(wchar_t ch)
{
    return ch == L'k';
}
} // namespace

TEST(xCLocalPolicyQuotationTest, FixSpace)
{
    // The result is the change in length: 0 when a space is replaced or nothing happens, 1 when
    // one is inserted, -1 when one is removed. Index 2 of "ab" is the end of the text, where
    // nothing is inserted.
    struct
    {
        wchar_t const* m_szText;
        wchar_t m_wcSpace;
        unsigned m_uIndex;
        bool (*m_pfKeep)(wchar_t);
        int m_iResult;
        wchar_t const* m_szFixed;
    } const aCases[] = {
        {L"a b", 0x202F, 1, nullptr, 0, L"a\u202Fb"},
        {L"a\u202Fb", 0x202F, 1, nullptr, 0, L"a\u202Fb"},
        {L"ab", 0x202F, 1, nullptr, 1, L"a\u202Fb"},
        {L"ak", 0x202F, 1, &KeepLetterK, 0, L"ak"},
        {L"ab", 0x202F, 1, &KeepLetterK, 1, L"a\u202Fb"},
        {L"a b", 0, 1, nullptr, -1, L"ab"},
        {L"ab", 0, 1, nullptr, 0, L"ab"},
        {L"ab", 0x202F, 2, nullptr, 0, L"ab"},
    };
    for (auto const& c : aCases)
    {
        xCTString<wchar_t> sText(c.m_szText);
        EXPECT_EQ(_xFixSpace(sText, c.m_wcSpace, c.m_uIndex, c.m_pfKeep), c.m_iResult) << c.m_szFixed;
        EXPECT_EQ(std::wstring(sText.Sz()), c.m_szFixed);
    }
}
