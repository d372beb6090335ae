// libFuzzer target: any bytes as an archive's "Archive.ini" in a small
// resource root of the fuzzer's own, scanned by an archive manager. Whatever
// the file includes, every folder an archive lists stays inside the root,
// and every entry found is looked up again.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Builds one small resource tree in a temporary folder when the process starts, then for each
// input rewrites only the tree's "Archive.ini" and scans it with a new archive manager. A broken
// rule ends in an abort, which the fuzzer reports as a crash together with the message printed
// here. The tree is shared by all inputs and removed at exit, while the manager lives for one
// input and the previous instance is put back after it.
[[noreturn]] void Stop(char const* what, char const* detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail);
    std::abort();
}

struct xSRoot
{
    std::string m_sFolder;
    std::string m_sRoot;
    std::string m_sIni;
    std::string m_sSettings;
};

xSRoot const& Root()
{
    static xSRoot const s_oRoot = [] {
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sFolder = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xarchiveinifuzz_XXXXXX";
        // mkdtemp replaces the six X in place, so the paths below can be built only after it has
        // run.
        if (!mkdtemp(sFolder.data()))
            std::abort();
        xSRoot oRoot{sFolder, sFolder + "/Res/", sFolder + "/Res/Main/Archive.ini", sFolder + "/engine.ini"};
        // Parent folders are made on the way, so "Main/m.txt" also creates the folder that each
        // input's "Archive.ini" is written to.
        for (char const* szFile : {"Main/m.txt", "Main/Sub/s.txt", "Main/Sub/Deep/d.txt", "Other/o.txt",
                                   "@Shared/x.txt", "Shared/y.txt", "_Cooking/Main/c.gen"})
        {
            std::filesystem::path const oPath(oRoot.m_sRoot + szFile);
            std::filesystem::create_directories(oPath.parent_path());
            std::ofstream(oPath, std::ios::binary) << "x";
        }
        // Outside the root, where no inclusion may reach.
        std::filesystem::create_directories(sFolder + "/Outside");
        std::ofstream(sFolder + "/Outside/secret.txt", std::ios::binary) << "x";
        std::ofstream(oRoot.m_sSettings, std::ios::binary) << "[Debug]\nUseRscCache=0\n[Resource]\nLoadCooking=0\n";
        return oRoot;
    }();
    return s_oRoot;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xFuzzQuietLog();
    // Built before the exit handler is registered: statics and handlers are undone in reverse
    // order, so the paths still exist when the handler reads them.
    Root();
    std::atexit([] {
        std::error_code oError;
        // The overload with an error code is used so that a failed removal does not throw during
        // exit.
        std::filesystem::remove_all(Root().m_sFolder, oError);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    xSRoot const& oRoot = Root();
    {
        // The inner block closes the file, so its bytes are written out before the scan reads
        // them.
        std::ofstream oIni(oRoot.m_sIni, std::ios::binary | std::ios::trunc);
        oIni.write(reinterpret_cast<char const*>(data), std::streamsize(size));
        if (!oIni)
            return 0;
    }
    xCConfigFile oSettings;
    if (!oSettings.Open(xCTStr<char>(oRoot.m_sSettings.c_str())))
        std::abort();

    // Kept because the manager made below takes over as the process's instance.
    xCArchiveManager* const pOld = xCArchiveManager::GetInstance();
    {
        xCArchiveManager oManager;
        oManager.Init(xCTStr<char>(oRoot.m_sRoot.c_str()));
        // The tree has its folders whatever the input says, so an empty scan is a failure even for
        // a senseless file.
        if (!oManager.ScanArchives(oSettings))
            Stop("the scan found nothing", oRoot.m_sRoot.c_str());
        for (xCArchive* pArchive : oManager.GetArchivesList())
        {
            for (xCTString<char> const& sFolder : pArchive->GetIncludeDirectories())
            {
                std::string const sPath(sFolder.Sz());
                // The prefix alone is not enough: "Res/../Outside/" under the fuzzer's folder
                // starts with the root and still leads out. The root's closing slash keeps a
                // neighbour such as "Res2" from matching.
                if (sPath.compare(0, oRoot.m_sRoot.size(), oRoot.m_sRoot) != 0 || sPath.find("/../") != std::string::npos)
                    Stop("an archive includes a folder outside the root", sPath.c_str());
            }
            // Any entry found under the id will do, so two entries that share an id pass.
            for (xCArchiveEntry* pEntry : pArchive->GetResourcesList())
                if (pArchive->FindEntry(pEntry->GetResourceId()) == nullptr)
                    Stop("an entry is not found again", pEntry->GetResourceId().Sz());
        }
        oManager.ShutDown();
    }
    *xCArchiveManager::_GrabPointer() = pOld;
    return 0;
}
