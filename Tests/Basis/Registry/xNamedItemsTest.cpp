// The tables of named items (every xNamedItems*.tsv beside this file, read
// from the source tree): every row that gives a class id must be answered by the
// registry with that class, every member id with that member, under the
// labels, result labels and units the row lists; a row whose item is a quoted
// text (a message, a key, a file name) names a file that holds it as a
// literal. Rows whose file is "-" are not in the code; their note says why.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct xSNamedItem
{
    std::string m_sSubject, m_sItem, m_sClassId, m_sMemberId, m_sLabel, m_sResultLabel, m_sUnit, m_sFile, m_sNote;
};

std::filesystem::path SourceRoot()
{
    return std::filesystem::path(X_SOURCE_DIR);
}

std::filesystem::path TablesFolder()
{
    return SourceRoot() / "Tests" / "Basis" / "Registry";
}

// One table per part of the engine, all in the same columns.
std::vector<std::filesystem::path> TablePaths()
{
    std::vector<std::filesystem::path> vPaths;
    for (auto const& oItem : std::filesystem::directory_iterator(TablesFolder()))
        if (oItem.path().extension() == ".tsv" && oItem.path().filename().string().rfind("xNamedItems", 0) == 0)
            vPaths.push_back(oItem.path());
    std::sort(vPaths.begin(), vPaths.end());
    return vPaths;
}

std::vector<xSNamedItem> LoadTable()
{
    std::vector<xSNamedItem> vRows;
    for (std::filesystem::path const& oPath : TablePaths())
    {
        std::ifstream oFile(oPath);
        std::string sLine;
        bool bHeader = true;
        while (std::getline(oFile, sLine))
        {
            if (bHeader)
            {
                bHeader = false;
                continue;
            }
            std::vector<std::string> vCells;
            std::stringstream oLine(sLine);
            std::string sCell;
            while (std::getline(oLine, sCell, '\t'))
                vCells.push_back(sCell);
            vCells.resize(9);
            vRows.push_back(
                {vCells[0], vCells[1], vCells[2], vCells[3], vCells[4], vCells[5], vCells[6], vCells[7], vCells[8]});
        }
    }
    return vRows;
}

xUInt32 Id(std::string const& text)
{
    return xUInt32(std::strtoul(text.c_str(), nullptr, 0));
}

xCUnit const* Unit(std::string const& name)
{
    static std::map<std::string, xCUnit const*> const s_mUnits = {
        {"M", &xCUnit::M}, {"Rad", &xCUnit::Rad}, {"S", &xCUnit::S}, {"Pixels", &xCUnit::Pixels},
        {"Kg", &xCUnit::Kg}, {"M_S", &xCUnit::M_S}, {"M_S2", &xCUnit::M_S2},
        {"Deg", &xCUnit::Deg}, {"Rad_S", &xCUnit::Rad_S}, {"Rad_S2", &xCUnit::Rad_S2}};
    auto const it = s_mUnits.find(name);
    return it == s_mUnits.end() ? nullptr : it->second;
}

std::string Text(xCTStr<char> const& text)
{
    return text.Sz() ? text.Sz() : "";
}

class xNamedItemsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xNamedItemsTest, EveryRowNamesItsItemAndAFileThatExists)
{
    std::vector<xSNamedItem> const vRows = LoadTable();
    ASSERT_FALSE(vRows.empty()) << TablesFolder();
    std::filesystem::path const oRoot = SourceRoot();
    for (xSNamedItem const& r : vRows)
    {
        SCOPED_TRACE(r.m_sSubject + " / " + r.m_sItem);
        EXPECT_FALSE(r.m_sSubject.empty());
        EXPECT_FALSE(r.m_sItem.empty());
        if (r.m_sFile == "-")
        {
            EXPECT_FALSE(r.m_sNote.empty()) << "an item the code lacks needs its reason";
        }
        else
        {
            EXPECT_TRUE(std::filesystem::exists(oRoot / r.m_sFile)) << r.m_sFile;
        }
    }
}

namespace
{
// The field of the class with that id and that name; null when none.
struct xSFieldFinder
{
    void Visit(xIMetaField const& field)
    {
        if (!m_pFound && field.GetId() == m_u32Id && Text(field.GetName()) == m_sName)
            m_pFound = &field;
    }
    xUInt32 m_u32Id = 0;
    std::string m_sName;
    xIMetaField const* m_pFound = nullptr;
};

xIMetaField const* FindFieldNamed(xCMetaClass const& metaClass, xUInt32 id, std::string const& name)
{
    xSFieldFinder oFinder{id, name, nullptr};
    metaClass.IterateFields(xCTCall1<xIMetaField const&, void>(&oFinder, &xSFieldFinder::Visit), false);
    return oFinder.m_pFound;
}
} // namespace

TEST_F(xNamedItemsTest, TheRegistryAnswersEveryClassAndMemberIdOfTheTable)
{
    for (xSNamedItem const& r : LoadTable())
    {
        if (r.m_sClassId.empty() || r.m_sFile == "-")
            continue;
        SCOPED_TRACE(r.m_sItem + " " + r.m_sClassId + " " + r.m_sMemberId);
        if (r.m_sMemberId.empty() && r.m_sItem.find('<') != std::string::npos)
        {
            // A template instance shares its template's id with the other
            // instances: one of them has the composed name.
            bool bFound = false;
            for (xIMetaClass const* pClass : g_oMetaClassLister.GetMetaClasses())
                bFound = bFound || (pClass->GetId() == Id(r.m_sClassId) && Text(pClass->GetName()) == r.m_sItem &&
                                    (r.m_sLabel.empty() || Text(pClass->GetLabel()) == r.m_sLabel));
            EXPECT_TRUE(bFound) << "no instance of the template id with this name and label";
            continue;
        }
        xIMetaClass const* const pClass = g_oMetaClassLister.FindMetaClass(Id(r.m_sClassId));
        ASSERT_NE(pClass, nullptr) << "class id not registered";
        // A class row names the class (a nested one with its scope), a member
        // row the class then the member.
        std::string const sOwner = r.m_sMemberId.empty() ? r.m_sItem : r.m_sItem.substr(0, r.m_sItem.find("::"));
        EXPECT_EQ(Text(pClass->GetName()), sOwner);
        if (r.m_sMemberId.empty())
        {
            if (!r.m_sLabel.empty())
            {
                EXPECT_EQ(Text(pClass->GetLabel()), r.m_sLabel);
            }
            continue;
        }
        xIMetaMember const* pMember = static_cast<xCMetaClass const*>(pClass)->FindMember(Id(r.m_sMemberId), false);
        // Fields may share an id (a saved state's two counters): the one of the row's name.
        if (pMember && Text(pMember->GetName()) != r.m_sItem.substr(sOwner.size() + 2))
            if (xIMetaField const* const pNamed = FindFieldNamed(*static_cast<xCMetaClass const*>(pClass),
                                                                 Id(r.m_sMemberId), r.m_sItem.substr(sOwner.size() + 2)))
                pMember = pNamed;
        ASSERT_NE(pMember, nullptr) << "member id not registered";
        EXPECT_EQ(Text(pMember->GetName()), r.m_sItem.substr(sOwner.size() + 2));
        if (!r.m_sLabel.empty())
        {
            EXPECT_EQ(Text(pMember->GetLabel()), r.m_sLabel);
        }
        bool const bMethod = pMember->GetItemType() == xSMetaItemType::eMethod;
        if (!r.m_sResultLabel.empty())
        {
            ASSERT_TRUE(bMethod);
            EXPECT_EQ(Text(static_cast<xIMetaMethod const*>(pMember)->GetResult().GetLabel()), r.m_sResultLabel);
        }
        if (!r.m_sUnit.empty())
        {
            ASSERT_NE(Unit(r.m_sUnit), nullptr) << "unknown unit name " << r.m_sUnit;
            xCUnitConvert const& oUnit = bMethod ? static_cast<xIMetaMethod const*>(pMember)->GetResult().GetUnitConvert()
                                                 : static_cast<xIMetaField const*>(pMember)->GetUnitConvert();
            EXPECT_EQ(oUnit.GetComputeUnit(), Unit(r.m_sUnit));
        }
    }
}

TEST_F(xNamedItemsTest, EveryQuotedTextStandsInTheFileOfItsRow)
{
    std::map<std::string, std::string> mFiles;
    for (xSNamedItem const& r : LoadTable())
    {
        if (r.m_sItem.size() < 2 || r.m_sItem.front() != '"' || r.m_sFile == "-")
            continue;
        auto it = mFiles.find(r.m_sFile);
        if (it == mFiles.end())
        {
            std::ifstream oFile(SourceRoot() / r.m_sFile, std::ios::binary);
            std::stringstream oText;
            oText << oFile.rdbuf();
            it = mFiles.emplace(r.m_sFile, oText.str()).first;
        }
        EXPECT_NE(it->second.find(r.m_sItem), std::string::npos) << r.m_sSubject << ": " << r.m_sItem << " in " << r.m_sFile;
    }
}
