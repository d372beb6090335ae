// The cooking sheet of localised texts and the sheet's column names.
#include "Common/Basis/Resources/xLocalTextCookingContent.h"

#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Locale/xLocalPolicy.h"
#include "Common/Kernel/Strings/xUnicode.h"

#include <cstdio>

// Builds and tidies the sheet that localised texts are cooked from, held as columns of wide
// strings in which one row number means the same sentence everywhere. A column header is turned
// into a column number, which then picks the column for added cell text and, on the way out, the
// flag in a file name. Rows are added before cells are filled, and Clean comes after filling,
// since it removes rows and so changes their numbers. The character checks only read the columns
// and leave the judgement to the caller's callback.
bool _xLocalTextTestColumnName(xCTStr<char> const& header, xCTStr<char> const& name)
{
    if (header.GetLength() < name.GetLength() || xCTStr<char>(header.Sz(), name.GetLength()) != name)
        return false;
    // The name has to end where the header does or be followed by a space: "RAW" and "RAW text"
    // match "RAW", "RAWX" does not.
    return header.GetLength() == name.GetLength() || header[name.GetLength()] == ' ';
}

// The answer serves directly as an index into the columns, except for eNone, which means an
// unknown header and must be tested for first.
unsigned int _xLocalTextGetColumnType(xCTStr<char> const& header)
{
    if (_xLocalTextTestColumnName(header, "ID"_xs))
        return xCLocalTextCookingContent::c_uIdColumn;
    if (_xLocalTextTestColumnName(header, "RAW"_xs))
        return xCLocalTextCookingContent::c_uRawColumn;
    for (unsigned i = 0; i < unsigned(xSLanguage::eCount); ++i)
        if (_xLocalTextTestColumnName(header, xSLanguage::GetSymbol(i)))
            return i;
    return unsigned(xSLanguage::eNone);
}

xCTStr<char> _xLocalTextGetLangFileNameFlag(unsigned int type)
{
    if (type == xCLocalTextCookingContent::c_uIdColumn)
        return "ID"_xs;
    if (type == xCLocalTextCookingContent::c_uRawColumn)
        return "RAW"_xs;
    return type < unsigned(xSLanguage::eCount) ? xSLanguage::GetSymbol(type) : xCTStr<char>();
}

void _xLocalTextConvertFromWide(wchar_t const* text, xCTString<char>& out)
{
    out.Assign(xCTStr<char>());
    for (; *text; ++text)
    {
        unsigned const uCode = unsigned(*text);
        // UTF-8 has no form for surrogates or for values above 0x10FFFF, so each such unit becomes
        // one '?'.
        if (uCode > 0x10FFFF || (uCode >= 0xD800 && uCode <= 0xDFFF))
        {
            out.AddChar('?');
            continue;
        }
        char aBytes[4];
        unsigned uLength = 0;
        if (uCode < 0x80)
            aBytes[uLength++] = char(uCode);
        else if (uCode < 0x800)
        {
            // Two bytes hold 11 bits: 0xE9 gives 0xC3 0xA9.
            aBytes[uLength++] = char(0xC0 | (uCode >> 6));
            aBytes[uLength++] = char(0x80 | (uCode & 0x3F));
        }
        else if (uCode < 0x10000)
        {
            // Three bytes hold 16 bits: 0x20AC gives 0xE2 0x82 0xAC.
            aBytes[uLength++] = char(0xE0 | (uCode >> 12));
            aBytes[uLength++] = char(0x80 | ((uCode >> 6) & 0x3F));
            aBytes[uLength++] = char(0x80 | (uCode & 0x3F));
        }
        else
        {
            // Four bytes, the most aBytes has to hold: 0x1F600 gives 0xF0 0x9F 0x98 0x80.
            aBytes[uLength++] = char(0xF0 | (uCode >> 18));
            aBytes[uLength++] = char(0x80 | ((uCode >> 12) & 0x3F));
            aBytes[uLength++] = char(0x80 | ((uCode >> 6) & 0x3F));
            aBytes[uLength++] = char(0x80 | (uCode & 0x3F));
        }
        out.AddStr(xCTStr<char>(aBytes, uLength));
    }
}

bool xCLocalTextCookingContent::LoadFromFile(xCTStr<char> const&) { return false; }

void xCLocalTextCookingContent::AddRows(unsigned int count)
{
    for (xCColumn& oColumn : m_aColumns)
        oColumn.SetLength(oColumn.GetCount() + count, true);
}

// The length is tested for each column because Clean can leave some columns empty while others
// keep their rows.
void xCLocalTextCookingContent::RemoveRow(unsigned int row)
{
    for (xCColumn& oColumn : m_aColumns)
        if (row < oColumn.GetCount())
            oColumn.Remove(row);
}

void xCLocalTextCookingContent::AddToSentence(xCTString<wchar_t>& cell, unsigned int column, xCTStr<wchar_t> const& text)
{
    // The separator depends on the column. Adding "Main" and then "menu" gives "*Main menu" in the
    // raw column, "Main_menu" in the identifier column and "Mainmenu" in a language column.
    if (column == c_uRawColumn)
        cell.AddChar(cell.IsEmpty() ? L'*' : L' ');
    else if (column == c_uIdColumn && !cell.IsEmpty())
        cell.AddChar(L'_');
    cell.AddStr(text);
}

void xCLocalTextCookingContent::AddToSentence(xCTString<wchar_t>& cell, unsigned int column, double value)
{
    char szNumber[64];
    // Writes at most six significant digits and no trailing zeros: 3.0 becomes "3" and 12.5 stays
    // "12.5".
    std::snprintf(szNumber, sizeof(szNumber), "%g", value);
    xCTString<wchar_t> sNumber;
    sNumber._Assign(xCTStr<char>(szNumber));
    AddToSentence(cell, column, sNumber);
}

void xCLocalTextCookingContent::AddSentencesText(unsigned int column, unsigned int row, xCTStr<wchar_t> const& text)
{
    AddToSentence(GrabSentence(column, row), column, text);
}

namespace
{
// Blank means empty, all spaces or all underscores. A mix such as "_ _" counts as an identifier.
bool _IsBlankId(xCTStr<wchar_t> const& id)
{
    if (id.IsEmpty())
        return true;
    bool bSpaces = true, bUnderscores = true;
    for (unsigned i = 0; i < id.GetLength(); ++i)
    {
        bSpaces = bSpaces && id[i] == L' ';
        bUnderscores = bUnderscores && id[i] == L'_';
    }
    return bSpaces || bUnderscores;
}
} // namespace

void xCLocalTextCookingContent::Clean(xCTStr<char> const& path, bool fixTexts)
{
    xCColumn& oIds = m_aColumns[c_uIdColumn];
    // Goes from the last row to the first, so a removal does not shift rows still to be visited.
    for (unsigned uRow = oIds.GetCount(); uRow-- > 0;)
        if (_IsBlankId(oIds[uRow]))
            RemoveRow(uRow);
    // Has to come before the search for duplicates, because two different identifiers can become
    // equal through the replacement.
    for (xCTString<wchar_t>& sId : oIds)
        xSUnicode::FallbackNonLatinPrintable(sId, '-');
    // The first row of an identifier wins, and later ones go with all their translations. For A,
    // B, A, C, A, rows 4 and 2 are removed, which leaves A, B, C.
    for (unsigned uRow = 0; uRow < oIds.GetCount(); ++uRow)
        for (unsigned uLater = oIds.GetCount(); uLater-- > uRow + 1;)
            if (oIds[uLater] == oIds[uRow])
                RemoveRow(uLater);
    for (xCColumn& oColumn : m_aColumns)
    {
        bool bAllEmpty = true;
        for (xCTString<wchar_t> const& sCell : oColumn)
            bAllEmpty = bAllEmpty && sCell.IsEmpty();
        // A column without any text drops to length 0, so the loops over it below and in the
        // checks do nothing.
        if (bAllEmpty)
            oColumn.Clear();
    }
    if (!fixTexts)
        return;
    // The settings sit beside the sheet: "menu.xls" reads "menu.ini". A file that does not open is
    // no error; the languages then keep their own policy.
    xCTString<char> sSettings = xFilePath::RemoveAllExtensions(path);
    sSettings.AddStr(".ini"_xs);
    xCConfigFile oSettings;
    bool const bOpened = oSettings.Open(sSettings);
    for (unsigned uLanguage = 0; uLanguage < unsigned(xSLanguage::eCount); ++uLanguage)
    {
        xCLocalPolicy oPolicy = xCLocalPolicy::GetLanguagePolicy(uLanguage);
        bool bRemove = false;
        // The language's own section is asked first, and "DEFAULT" only when that has no value. If
        // neither has one, the policy is left unchanged.
        if (bOpened && (oSettings.ReadBool(xSLanguage::GetSymbol(uLanguage).Sz(), "RemoveDuplicateSpaces", bRemove) ||
                        oSettings.ReadBool("DEFAULT", "RemoveDuplicateSpaces", bRemove)))
            oPolicy.SetRemoveDuplicateSpaces(bRemove);
        for (xCTString<wchar_t>& sCell : m_aColumns[uLanguage])
            oPolicy.FixText(sCell);
    }
}

void xCLocalTextCookingContent::CheckUnavailableCharacters(xTCheckCall const& call, xCTVector<unsigned int>& a, xCTVector<unsigned int>& b,
                                                           unsigned int column, unsigned int row) const
{
    // Column and row are not checked here, so the caller must pass an existing cell.
    call(m_aColumns[column][row].Sz(), a, b);
}

unsigned xCLocalTextCookingContent::CheckUnavailableCharacters(xTCheckCall const& call, xCTStr<char> const&, unsigned int column) const
{
    unsigned uMissing = 0;
    for (unsigned uRow = 0; uRow < m_aColumns[column].GetCount(); ++uRow)
    {
        // New lists for each row, so the count added below belongs to that row alone. Only the
        // first list is counted.
        xCTVector<unsigned int> vA, vB;
        CheckUnavailableCharacters(call, vA, vB, column, uRow);
        uMissing += vA.GetCount();
    }
    return uMissing;
}

// Sums the counts of the language columns cell by cell, without merging what is reported in
// several cells.
unsigned xCLocalTextCookingContent::CheckUnavailableCharacters(xTCheckCall const& call, xCTStr<char> const& name) const
{
    unsigned uMissing = 0;
    for (unsigned uColumn = 0; uColumn < unsigned(xSLanguage::eCount); ++uColumn)
        uMissing += CheckUnavailableCharacters(call, name, uColumn);
    return uMissing;
}
