// The tables of named items beside this file (every "xNamedItems*.tsv"): a
// row names an item and the file that has it, or "-" and the reason the code
// departs. Every row that gives a class id must be answered by the registry
// with that class, every member id with that member, under the labels the row
// lists.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads the tables into rows and checks them in two ways. The first test looks at the source tree:
// a row's file must exist and, for a plain name without a note, contain that name. The second asks
// the started registry for the class and member ids and compares names and labels. Tables are read
// from the source folder, so the tests need the source tree at run time.
struct xSNamedRow
{
    std::string m_sTable, m_sSubject, m_sItem, m_sClassId, m_sMemberId, m_sLabel, m_sFile, m_sNote;
};

std::filesystem::path const& Folder()
{
    // Taken from the path the compiler was given for this source, and worked out once.
    static std::filesystem::path const s_oFolder = std::filesystem::path(__FILE__).parent_path();
    return s_oFolder;
}

std::vector<std::filesystem::path> Tables()
{
    std::vector<std::filesystem::path> vTables;
    for (auto const& oItem : std::filesystem::directory_iterator(Folder()))
    {
        std::string const sName = oItem.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (sName.rfind("xNamedItems", 0) == 0 && oItem.path().extension() == ".tsv")
            vTables.push_back(oItem.path());
    }
    // Directory order is unspecified; sorting makes failures appear in the same order on each run.
    std::sort(vTables.begin(), vTables.end());
    return vTables;
}

// Columns: subject, item, class id, member id, label, result label, unit, file, note.
std::vector<xSNamedRow> LoadRows()
{
    std::vector<xSNamedRow> vRows;
    for (std::filesystem::path const& oTable : Tables())
    {
        std::ifstream oFile(oTable);
        std::string sLine;
        std::getline(oFile, sLine); // header
        while (std::getline(oFile, sLine))
        {
            std::vector<std::string> vCells;
            std::stringstream oLine(sLine);
            std::string sCell;
            while (std::getline(oLine, sCell, '\t'))
                vCells.push_back(sCell);
            // Splitting yields no cell after a final tab and none for missing columns, so short
            // rows are padded with empty cells to make the indexes below valid; extra cells are
            // cut off.
            vCells.resize(9);
            // Cells 5 and 6, the result label and the unit, are passed over, which is why the file
            // comes from cell 7.
            vRows.push_back({oTable.filename().string(), vCells[0], vCells[1], vCells[2], vCells[3], vCells[4], vCells[7],
                             vCells[8]});
        }
    }
    return vRows;
}

// Base 0 lets the prefix decide: "16" and "0x10" both give 16, but "010" is read as octal and
// gives 8.
xUInt32 Id(std::string const& text) { return xUInt32(std::strtoul(text.c_str(), nullptr, 0)); }

// A null text becomes an empty string, since building a std::string from null is not allowed.
std::string Text(xCTStr<char> const& text) { return text.Sz() ? text.Sz() : ""; }

// Many rows can name the same file, so each is read once and kept. The returned reference stays
// valid as more files are added, because std::map does not move its elements.
std::string const& ReadFile(std::filesystem::path const& path)
{
    static std::map<std::filesystem::path, std::string> s_mFiles;
    auto const it = s_mFiles.find(path);
    if (it != s_mFiles.end())
        return it->second;
    std::ifstream oFile(path, std::ios::binary);
    return s_mFiles[path] = std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

class xNamedItemsCoreTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, as the tests only read the registry.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xNamedItemsCoreTest, EveryRowNamesAFileThatHoldsItOrSaysWhyNot)
{
    std::vector<xSNamedRow> const vRows = LoadRows();
    // Without rows both loops would pass having checked nothing.
    ASSERT_FALSE(vRows.empty()) << Folder();
    // Three steps up from Tests/Basis/Registry lead to the root that the file column is relative
    // to.
    std::filesystem::path const oRoot = Folder().parent_path().parent_path().parent_path();
    // Anchored at the end only; the position check below adds the start, so that the whole item
    // must be one identifier.
    std::regex const oWord("[A-Za-z_][A-Za-z_0-9]*$");
    for (xSNamedRow const& r : vRows)
    {
        SCOPED_TRACE(r.m_sTable + ": " + r.m_sSubject + " / " + r.m_sItem);
        EXPECT_FALSE(r.m_sSubject.empty());
        EXPECT_FALSE(r.m_sItem.empty());
        if (r.m_sFile == "-")
        {
            EXPECT_FALSE(r.m_sNote.empty()) << "an item the code lacks needs its reason";
            continue;
        }
        // A missing file ends the test, so later rows are not looked at in that run.
        ASSERT_TRUE(std::filesystem::exists(oRoot / r.m_sFile)) << r.m_sFile;
        // An item at its own name is spelled in its file; a noted row may
        // name where the code holds it under another.
        std::smatch oLast;
        // Keeps what follows the last "::", so "A::B" is searched as "B", and an item without "::"
        // is taken whole.
        std::string const sItem = r.m_sItem.substr(r.m_sItem.rfind("::") == std::string::npos ? 0 : r.m_sItem.rfind("::") + 2);
        // "~Foo" matches from position 1 and "operator==" not at all, so neither is searched for.
        if (!r.m_sNote.empty() || !std::regex_search(sItem, oLast, oWord) || oLast.position() != 0)
            continue;
        // A plain substring search: "Foo" also counts as found inside "FooBar".
        EXPECT_NE(ReadFile(oRoot / r.m_sFile).find(sItem), std::string::npos) << r.m_sFile;
    }
}

TEST_F(xNamedItemsCoreTest, TheRegistryAnswersEveryClassAndMemberIdOfTheTables)
{
    for (xSNamedRow const& r : LoadRows())
    {
        // Rows without a class id, and those the code departs from, have nothing to ask the
        // registry.
        if (r.m_sClassId.empty() || r.m_sFile == "-")
            continue;
        SCOPED_TRACE(r.m_sTable + ": " + r.m_sItem + " " + r.m_sClassId + " " + r.m_sMemberId);
        xIMetaClass const* const pClass = g_oMetaClassLister.FindMetaClass(Id(r.m_sClassId));
        ASSERT_NE(pClass, nullptr) << "class id not registered";
        // Without a member id the row describes the class itself, and its item is the full class
        // name.
        if (r.m_sMemberId.empty())
        {
            EXPECT_EQ(Text(pClass->GetName()), r.m_sItem);
            if (!r.m_sLabel.empty())
            {
                EXPECT_EQ(Text(pClass->GetLabel()), r.m_sLabel);
            }
            continue;
        }
        // A member row spells its item as class and member: "xCFoo::GetX" gives the owner "xCFoo",
        // and skipping 5 + 2 characters leaves "GetX". Without the "::" the substr below would
        // start past the end and throw.
        std::string const sOwner = r.m_sItem.substr(0, r.m_sItem.find("::"));
        EXPECT_EQ(Text(pClass->GetName()), sOwner);
        // The cast is unchecked, so a row may give a member id only for a class that really is an
        // xCMetaClass.
        xIMetaMember const* const pMember =
            static_cast<xCMetaClass const*>(pClass)->FindMember(Id(r.m_sMemberId), false);
        ASSERT_NE(pMember, nullptr) << "member id not registered";
        EXPECT_EQ(Text(pMember->GetName()), r.m_sItem.substr(sOwner.size() + 2));
        // An empty label cell means the label is not checked, not that it must be empty.
        if (!r.m_sLabel.empty())
        {
            EXPECT_EQ(Text(pMember->GetLabel()), r.m_sLabel);
        }
    }
}
