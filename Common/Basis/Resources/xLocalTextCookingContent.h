// The in-memory sheet of a localised text that the offline cooker cleans and
// checks: 32 columns of cells (languages 0 to 28, "ID" at 30, "RAW" at 31),
// and the column names of a sheet.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

// The header starts with the name and ends there or goes on with a space.
bool _xLocalTextTestColumnName(xCTStr<char> const& header, xCTStr<char> const& name);
// 30 for "ID", 31 for "RAW", the first matching language 0 to 28, else 29.
unsigned int _xLocalTextGetColumnType(xCTStr<char> const& header);
// "ID", "RAW" or the language symbol of a column.
xCTStr<char> _xLocalTextGetLangFileNameFlag(unsigned int type);
// The narrow form of a wide text, "?" for characters that do not convert.
void _xLocalTextConvertFromWide(wchar_t const* text, xCTString<char>& out);

class xCLocalTextCookingContent
{
public:
    static constexpr unsigned c_uColumnCount = 32;
    static constexpr unsigned c_uIdColumn = 30;
    static constexpr unsigned c_uRawColumn = 31;
    using xCColumn = xCTVector<xCTString<wchar_t>>;
    // The cell, then the characters the caller cannot show and a second list it fills.
    using xTCheckCall = xCTCall3<wchar_t const*, xCTVector<unsigned int>&, xCTVector<unsigned int>&, void>;

    // Reading a sheet belongs to the offline tools: always false here.
    bool LoadFromFile(xCTStr<char> const& path);

    xCColumn const& GetContent(unsigned int column) const { return m_aColumns[column]; }
    xCColumn& GrabContent(unsigned int column) { return m_aColumns[column]; }
    xCTString<wchar_t>& GrabSentence(unsigned int column, unsigned int row) { return m_aColumns[column][row]; }
    unsigned GetRowsCount() const { return m_aColumns[c_uIdColumn].GetCount(); }
    void AddRows(unsigned int count);
    void RemoveRow(unsigned int row);

    // RAW cells join with a space ("*" first in an empty cell), ID cells with "_".
    void AddToSentence(xCTString<wchar_t>& cell, unsigned int column, xCTStr<wchar_t> const& text);
    void AddToSentence(xCTString<wchar_t>& cell, unsigned int column, double value);
    void AddSentencesText(unsigned int column, unsigned int row, xCTStr<wchar_t> const& text);

    // Drops rows without identifier and repeated identifiers, clears empty
    // columns and, with fixTexts, applies each language's typography.
    void Clean(xCTStr<char> const& path, bool fixTexts);

    void CheckUnavailableCharacters(xTCheckCall const& call, xCTVector<unsigned int>& a, xCTVector<unsigned int>& b, unsigned int column,
                                    unsigned int row) const;
    unsigned CheckUnavailableCharacters(xTCheckCall const& call, xCTStr<char> const& name, unsigned int column) const;
    unsigned CheckUnavailableCharacters(xTCheckCall const& call, xCTStr<char> const& name) const;

private:
    xCColumn m_aColumns[c_uColumnCount];
};
