// A fresh temporary folder for one launcher test, removed with its content.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Owns a directory made under TMPDIR, or /tmp when that is unset or empty; Path() stays empty if
// creation fails.
class xCLauncherTestFolder
{
public:
    xCLauncherTestFolder()
    {
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sTemplate = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/xLauncherTest.XXXXXX";
        // mkdtemp overwrites the X's in place, hence the mutable string.
        if (char const* const szMade = mkdtemp(sTemplate.data()))
            m_sPath = szMade;
    }
    ~xCLauncherTestFolder()
    {
        // Keeps a failed removal from throwing out of the destructor.
        std::error_code oError;
        if (!m_sPath.empty())
            std::filesystem::remove_all(m_sPath, oError);
    }
    // A copy would delete the folder under the original.
    xCLauncherTestFolder(xCLauncherTestFolder const&) = delete;
    xCLauncherTestFolder& operator=(xCLauncherTestFolder const&) = delete;

    std::string const& Path() const { return m_sPath; }

private:
    std::string m_sPath;
};
