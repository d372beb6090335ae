// An in-memory database for the mapping tests: tables of named, typed
// columns holding rows of SQL literals, with a log of the column changes.
#pragma once

#include "Common/Basis/Documentation/xMetaDb.h"

#include <map>
#include <string>
#include <vector>

// Keeps tables in a map and serves them through the xIDb interface. Inserts split the row input
// back into literals, and a select opens a cursor that _StepNext moves and the typed getters read
// from, each parsing the literal of the current row. The tables, the log and the release count are
// public, so a test can inspect them or change a stored literal directly.
class xCTestDb : public xIDb
{
public:
    struct xSTable
    {
        // Their order gives the column numbers of a result.
        std::vector<xCDbColumnDesc> m_voColumns;
        // One literal per column, by column name.
        std::vector<std::map<std::string, std::string>> m_vRows;
    };

    bool IsOpen() const override { return true; }
    bool HasTable(xCTStr<char> const& table) override { return m_oTables.count(_Key(table)) != 0; }
    bool CreateTable(xCTStr<char> const& table, xCTBuffer<xCDbColumnDesc const> const& columns) override;
    bool DropTable(xCTStr<char> const& table) override { return m_oTables.erase(_Key(table)) != 0; }
    bool GetTableColumns(xCTStr<char> const& table, xCTVector<xCDbColumnDesc>& columns) override;
    bool AddColumn(xCTStr<char> const& table, xCDbColumnDesc const& column) override;
    bool RemoveColumn(xCTStr<char> const& table, xCDbColumnDesc const& column) override;
    bool InsertRow(xCDbMetaClassTableDesc const& table, xCDbRowInput const& row) override;
    xCDbResult SelectAllRows(xCDbMetaClassTableDesc const& table) override;

    unsigned int _GetFieldsCount(xCDbResult const& result) const override;
    bool _StepNext(xCDbResult& result) const override;
    void _ReleaseResult(xCDbResult& result) const override;
    // An absent literal arrives as empty text, on which std::stoi throws. The other two numeric
    // getters behave alike.
    int _GetInt(xCDbResultField const& field) const override { return std::stoi(_Literal(field)); }
    unsigned int _GetUInt(xCDbResultField const& field) const override { return unsigned(std::stoul(_Literal(field))); }
    float _GetFloat(xCDbResultField const& field) const override { return std::stof(_Literal(field)); }
    xCTString<char> _GetText(xCDbResultField const& field) const override;

    std::map<std::string, xSTable> m_oTables;
    std::vector<std::string> m_vLog;
    // Mutable because _ReleaseResult is const and still has to count.
    mutable int m_iReleased = 0;

private:
    // Map keys are built from pointer and length, not by searching for a terminator.
    static std::string _Key(xCTStr<char> const& text) { return std::string(text.Sz(), text.GetLength()); }
    std::string _Literal(xCDbResultField const& field) const;
};
