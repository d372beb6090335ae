// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// The folder of the test running in this process, for the death tests' children.
inline constexpr char c_szTestFolderVariable[] = "X_TEST_FOLDER";

// Makes a fresh folder named prefix and six random characters; empty when it
// cannot. A death test's child runs the fixture's SetUp again and dies
// without its TearDown, so a child makes its folder inside its parent's,
// which the parent removes.
inline std::string xMakeTestFolder(char const* prefix)
{
    char const* const szParent = std::getenv(c_szTestFolderVariable);
    char const* const szTmp = std::getenv("TMPDIR");
    std::string sTemplate = szParent && szParent[0] ? std::string(szParent)
                            : szTmp && szTmp[0]     ? std::string(szTmp)
                                                    : std::string("/tmp");
    sTemplate += std::string("/") + prefix + "XXXXXX";
    if (!mkdtemp(sTemplate.data()))
        return std::string();
    setenv(c_szTestFolderVariable, sTemplate.c_str(), 1);
    return sTemplate;
}

// Removes the folder and everything in it, read-only files included.
inline void xRemoveTestFolder(std::string const& folder)
{
    unsetenv(c_szTestFolderVariable);
    if (folder.empty())
        return;
    std::error_code oError;
    for (auto const& oEntry : std::filesystem::recursive_directory_iterator(folder, oError))
        std::filesystem::permissions(oEntry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, oError);
    std::filesystem::remove_all(folder, oError);
}

class xCTestFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string const sFolder = xMakeTestFolder("xtest_");
        ASSERT_FALSE(sFolder.empty());
        m_sRoot = sFolder + "/";
    }
    void TearDown() override { xRemoveTestFolder(m_sRoot); }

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
