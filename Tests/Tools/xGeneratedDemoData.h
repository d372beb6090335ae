// The bundled data written by the generator into a temporary folder, once for
// the test program, and removed when it ends: the folder the generator wrote
// ("<folder>/out"), empty when it failed. X_DEMODATA_FROM names a tree another
// build's generator wrote (another processor's): the tests then read that one.
#pragma once

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Kernel/Streams/xConfigFile.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

inline std::string const& xGeneratedDemoDataFolder()
{
    static std::string s_sBase;
    static std::string const s_sFolder = [] {
        char const* const szFrom = std::getenv("X_DEMODATA_FROM");
        if (szFrom && szFrom[0])
            return std::string(szFrom);
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sTemplate = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xdemodata_XXXXXX";
        if (!mkdtemp(sTemplate.data()))
            return std::string();
        s_sBase = sTemplate;
        std::atexit([] {
            std::error_code oError;
            std::filesystem::remove_all(s_sBase, oError);
        });
        std::string const sCommand =
            std::string("'") + X_DEMODATA_PATH + "' '" + s_sBase + "/out' > '" + s_sBase + "/out.log' 2>&1";
        return std::system(sCommand.c_str()) == 0 ? s_sBase + "/out" : std::string();
    }();
    return s_sFolder;
}

// The resource root inside it, where the archives are.
inline std::string xGeneratedDemoResourceRoot()
{
    std::string const& rFolder = xGeneratedDemoDataFolder();
    return rFolder.empty() ? std::string() : rFolder + "/obb/main.1.com.KestrelMoor.KestrelMoor.obb/KMoorResources/";
}

// The archive and library managers on that root: false when the generator
// failed or its archives do not scan.
inline bool xMountGeneratedDemoData()
{
    std::string const sRoot = xGeneratedDemoResourceRoot();
    if (sRoot.empty())
        return false;
    g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
    xCConfigFile oSettings;
    if (!g_oArchiveManager.ScanArchives(oSettings))
        return false;
    g_oLibraryManager.Init(g_oArchiveManager);
    return true;
}
