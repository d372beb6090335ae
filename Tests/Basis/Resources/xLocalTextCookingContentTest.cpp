// The cooking sheet of localised texts: cell joining, cleaning of rows and
// columns, and the sheet's column names.
#include "Common/Basis/Resources/xLocalTextCookingContent.h"
#include "Common/Kernel/Locale/xLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Tests the in-memory sheet that localised texts are cooked from: cells are filled by joining or
// by direct assignment, cleaned, and read back through this helper. A column is chosen by number,
// either a language value or 30 for identifiers and 31 for raw texts, and a row by its index in
// that column. No sheet file is needed, as Clean is given a path in a folder that does not exist
// and the load is expected to fail.
std::wstring _Cell(xCLocalTextCookingContent const& content, unsigned column, unsigned row)
{
    return content.GetContent(column)[row].Sz();
}
} // namespace

TEST(xLocalTextCookingContentTest, ColumnNames)
{
    struct xSCase
    {
        char const* m_szHeader;
        // A name counts only when it stands alone or is followed by a blank: "ID comment" gives
        // 30, "IDX" does not. An empty or unknown header gives 29.
        unsigned m_uType;
    } const aCases[] = {{"ID", 30}, {"ID comment", 30}, {"IDX", 29}, {"RAW", 31}, {"EN", xSLanguage::eEnglish},
                        {"FR (final)", xSLanguage::eFrench}, {"", 29}, {"Notes", 29}};
    for (xSCase const& oCase : aCases)
        EXPECT_EQ(_xLocalTextGetColumnType(xCTStr<char>(oCase.m_szHeader)), oCase.m_uType) << oCase.m_szHeader;
    EXPECT_STREQ(xCTString<char>(_xLocalTextGetLangFileNameFlag(30)).Sz(), "ID");
    EXPECT_STREQ(xCTString<char>(_xLocalTextGetLangFileNameFlag(31)).Sz(), "RAW");
    EXPECT_STREQ(xCTString<char>(_xLocalTextGetLangFileNameFlag(xSLanguage::eFrench)).Sz(), "FR");

    xCTString<char> sNarrow;
    // 0xE9 needs two bytes in UTF-8, C3 A9. 0xD800 is half of a surrogate pair without its
    // partner, has no valid encoding and becomes a question mark.
    wchar_t const aszWide[] = {L'a', wchar_t(0xE9), wchar_t(0xD800), L'b', 0};
    _xLocalTextConvertFromWide(aszWide, sNarrow);
    EXPECT_STREQ(sNarrow.Sz(), "a\xC3\xA9?b");
}

TEST(xLocalTextCookingContentTest, JoiningCells)
{
    xCLocalTextCookingContent oContent;
    oContent.AddRows(1);
    ASSERT_EQ(oContent.GetRowsCount(), 1u);
    // Raw texts are joined with a blank and get a star in front, while identifiers are joined with
    // an underscore and no star. The number added to the identifier cell follows the same rule,
    // which gives "A_B_2.5".
    oContent.AddSentencesText(31, 0, L"one"_xs);
    oContent.AddSentencesText(31, 0, L"two"_xs);
    oContent.AddSentencesText(30, 0, L"A"_xs);
    oContent.AddSentencesText(30, 0, L"B"_xs);
    oContent.AddToSentence(oContent.GrabSentence(30, 0), 30, 2.5);
    oContent.AddSentencesText(0, 0, L"x"_xs);
    EXPECT_EQ(_Cell(oContent, 31, 0), L"*one two");
    EXPECT_EQ(_Cell(oContent, 30, 0), L"A_B_2.5");
    EXPECT_EQ(_Cell(oContent, 0, 0), L"x");
}

TEST(xLocalTextCookingContentTest, CleanDropsBlankAndRepeatedIdsAndEmptyColumns)
{
    xCLocalTextCookingContent oContent;
    oContent.AddRows(5);
    // Of these five rows only 0 and 2 survive: row 1 is blank, row 3 repeats HELLO and row 4 has
    // nothing but underscores.
    wchar_t const* const aszIds[] = {L"HELLO", L"  ", L"BYE", L"HELLO", L"__"};
    wchar_t const* const aszEnglish[] = {L"Hello", L"blank", L"Bye", L"again", L"under"};
    for (unsigned i = 0; i < 5; ++i)
    {
        oContent.GrabSentence(30, i) = xCTStr<wchar_t>(aszIds[i]);
        oContent.GrabSentence(xSLanguage::eEnglish, i) = xCTStr<wchar_t>(aszEnglish[i]);
    }
    oContent.Clean("/nonexistent/Menus~MNU.xls"_xs, false);
    ASSERT_EQ(oContent.GetRowsCount(), 2u);
    EXPECT_EQ(_Cell(oContent, 30, 0), L"HELLO");
    EXPECT_EQ(_Cell(oContent, xSLanguage::eEnglish, 0), L"Hello"); // the first occurrence stays
    // BYE moves up from row 2 to row 1. Whole rows are dropped, so the columns stay in step.
    EXPECT_EQ(_Cell(oContent, 30, 1), L"BYE");
    EXPECT_EQ(oContent.GetContent(xSLanguage::eFrench).GetCount(), 0u); // all empty: cleared
    EXPECT_EQ(oContent.GetContent(31).GetCount(), 0u);
    EXPECT_FALSE(oContent.LoadFromFile("x.xls"_xs));
}
