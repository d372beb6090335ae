// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

class xCTestFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sTemplate = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xtest_XXXXXX";
        ASSERT_NE(mkdtemp(sTemplate.data()), nullptr);
        m_sRoot = sTemplate + "/";
    }
    void TearDown() override
    {
        // Files made read-only by a test must not stop the clean-up.
        std::error_code oError;
        for (auto const& oEntry : std::filesystem::recursive_directory_iterator(m_sRoot, oError))
            std::filesystem::permissions(oEntry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, oError);
        std::filesystem::remove_all(m_sRoot, oError);
    }

    // The folder's path followed by the name; the folder path ends with "/".
    std::string Path(std::string const& name) const { return m_sRoot + name; }
    void MakeFile(std::string const& name, std::string const& content) const
    {
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    std::string ReadFile(std::string const& name) const
    {
        std::ifstream oFile(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
    }
    // The names in the folder, sorted, for tests that look for left-over files.
    std::string List(std::string const& name = std::string()) const
    {
        std::set<std::string> oNames;
        for (auto const& oEntry : std::filesystem::directory_iterator(Path(name)))
            oNames.insert(oEntry.path().filename().string());
        std::string sOut;
        for (std::string const& sName : oNames)
            sOut += (sOut.empty() ? "" : " ") + sName;
        return sOut;
    }

    std::string m_sRoot;
};
