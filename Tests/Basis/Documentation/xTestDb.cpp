// The in-memory test database.
#include "Tests/Basis/Documentation/xTestDb.h"

namespace
{
// Splits "a, 'b, c', 3" at the separators outside quotes.
std::vector<std::string> _SplitList(std::string const& text)
{
    // Starts with one empty part, so an empty text gives one empty part and not an empty list.
    std::vector<std::string> vParts(1);
    bool bQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char const ch = text[i];
        // A doubled quote flips the state twice and so leaves it as it was. In 'a ''quoted'',
        // name' the comma is therefore still inside the quotes and the literal stays whole.
        if (ch == '\'')
            bQuoted = !bQuoted;
        // Only a comma followed by a space separates. The space is skipped with it, so parts have
        // no leading blank.
        if (!bQuoted && ch == ',' && i + 1 < text.size() && text[i + 1] == ' ')
        {
            vParts.emplace_back();
            ++i;
            continue;
        }
        vParts.back() += ch;
    }
    return vParts;
}

// The state behind one open result, allocated by SelectAllRows and deleted by _ReleaseResult.
struct xSCursor
{
    // Points into m_oTables. Adding other tables does not move the entry, but dropping this one
    // while a result is open leaves the pointer without a target.
    xCTestDb::xSTable const* m_pTable;
    // A copy taken at the select, so column numbers keep their meaning if the table's columns
    // change later.
    std::vector<xCDbColumnDesc> m_voColumns;
    std::size_t m_uRow;
};
} // namespace

bool xCTestDb::CreateTable(xCTStr<char> const& table, xCTBuffer<xCDbColumnDesc const> const& columns)
{
    m_vLog.push_back("create " + _Key(table));
    xSTable& rTable = m_oTables[_Key(table)];
    rTable.m_voColumns.assign(columns.GetData(), columns.GetData() + columns.GetCount());
    return true;
}

bool xCTestDb::GetTableColumns(xCTStr<char> const& table, xCTVector<xCDbColumnDesc>& columns)
{
    // Uses find because indexing the map would create the table just by asking for it.
    auto const it = m_oTables.find(_Key(table));
    if (it == m_oTables.end())
        return false;
    // Appends to the given vector, and does not clear what the caller already has in it.
    for (xCDbColumnDesc const& rColumn : it->second.m_voColumns)
        columns.AddCopy(rColumn);
    return true;
}

bool xCTestDb::AddColumn(xCTStr<char> const& table, xCDbColumnDesc const& column)
{
    m_vLog.push_back("add " + _Key(column.m_sName) + " " + std::to_string(column.m_eType));
    m_oTables[_Key(table)].m_voColumns.push_back(column);
    return true;
}

bool xCTestDb::RemoveColumn(xCTStr<char> const& table, xCDbColumnDesc const& column)
{
    // Logged before the search, so a removal that finds no match is in the log too.
    m_vLog.push_back("remove " + _Key(column.m_sName) + " " + std::to_string(column.m_eType));
    std::vector<xCDbColumnDesc>& rvoColumns = m_oTables[_Key(table)].m_voColumns;
    for (auto it = rvoColumns.begin(); it != rvoColumns.end(); ++it)
        if (*it == column)
        {
            // Erasing invalidates the iterator, so the loop must end here. Literals that rows hold
            // under this column name stay in the rows.
            rvoColumns.erase(it);
            return true;
        }
    return false;
}

bool xCTestDb::InsertRow(xCDbMetaClassTableDesc const& table, xCDbRowInput const& row)
{
    auto const it = m_oTables.find(_Key(table.GetTableName()));
    if (it == m_oTables.end())
        return false;
    std::vector<std::string> const vColumns = _SplitList(row.GetColumns().Sz());
    std::vector<std::string> const vValues = _SplitList(row.GetValues().Sz());
    // Checked before the row is added, so a mismatch leaves the table as it was.
    if (vColumns.size() != vValues.size())
        return false;
    std::map<std::string, std::string>& rRow = it->second.m_vRows.emplace_back();
    for (std::size_t i = 0; i < vColumns.size(); ++i)
        rRow[vColumns[i]] = vValues[i];
    return true;
}

xCDbResult xCTestDb::SelectAllRows(xCDbMetaClassTableDesc const& table)
{
    auto const it = m_oTables.find(_Key(table.GetTableName()));
    if (it == m_oTables.end())
        return xCDbResult();
    // The row number starts at the largest std::size_t, and the first step wraps it to 0, the
    // first row.
    xSCursor* const pCursor = new xSCursor{&it->second, it->second.m_voColumns, std::size_t(-1)};
    return xCDbResult(*this, xCSafePtr(pCursor), xCSafePtr());
}

unsigned int xCTestDb::_GetFieldsCount(xCDbResult const& result) const
{
    return unsigned(static_cast<xSCursor*>(result.GetStatement().Get())->m_voColumns.size());
}

bool xCTestDb::_StepNext(xCDbResult& result) const
{
    xSCursor* const pCursor = static_cast<xSCursor*>(result.GetStatement().Get());
    ++pCursor->m_uRow;
    // False once the rows are used up. The cursor then stands past the last row and no field may
    // be read.
    return pCursor->m_uRow < pCursor->m_pTable->m_vRows.size();
}

std::string xCTestDb::_Literal(xCDbResultField const& field) const
{
    xSCursor const* const pCursor = static_cast<xSCursor const*>(field.GetResult().GetStatement().Get());
    // The row number is not checked, so a field may be read only after a step that returned true.
    std::map<std::string, std::string> const& rRow = pCursor->m_pTable->m_vRows[pCursor->m_uRow];
    auto const it = rRow.find(_Key(pCursor->m_voColumns[field.GetColumn()].m_sName));
    // A row without this column, for example one inserted before the column was added, gives an
    // empty text.
    return it == rRow.end() ? std::string() : it->second;
}

xCTString<char> xCTestDb::_GetText(xCDbResultField const& field) const
{
    std::string const sLiteral = _Literal(field);
    std::string sText;
    // Leaves out the outer quotes, so 'it''s' becomes it's. Writing the bound as i + 1 avoids the
    // unsigned underflow that size() - 1 would have on an empty literal.
    for (std::size_t i = 1; i + 1 < sLiteral.size(); ++i)
    {
        sText += sLiteral[i];
        // Of a doubled quote the first is kept and the second is skipped.
        if (sLiteral[i] == '\'')
            ++i;
    }
    return xCTString<char>(sText.c_str());
}

void xCTestDb::_ReleaseResult(xCDbResult& result) const
{
    // The statement is an untyped pointer, so the cast has to name the type that SelectAllRows
    // allocated.
    delete static_cast<xSCursor*>(result.GetStatement().Get());
    ++m_iReleased;
}
