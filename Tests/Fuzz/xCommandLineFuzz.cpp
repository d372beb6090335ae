// libFuzzer target: the program's arguments, one a line, as the engine reads
// its switches: the command line's queries, the archive aliases of
// "-override@A@B", and the resource root of "-zipsource=" and "-ord=". The
// root is computed in a folder of the fuzzer's own (its assets, its data
// folder, one master zip "m.zip"; a zip's name is taken inside it), so values
// that lead out of it (rooted, "..", any "/" in the zip's name) are not
// followed.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xTestZip.h"

#include <android/native_activity.h>
#include <xHost/xHostAndroid.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Beyond the command line's capacity, so that its limit is met.
constexpr std::size_t c_uMaxArguments = xCCommandLine::c_uCapacity + 4;
char const c_szOverride[] = "-override@";

[[noreturn]] void Stop(char const* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool StartsWith(std::string const& text, char const* head)
{
    return text.compare(0, std::strlen(head), head) == 0;
}

void CheckQueries(xCCommandLine const& line, std::vector<std::string> const& arguments)
{
    std::size_t const uKept = std::min(arguments.size(), std::size_t(xCCommandLine::c_uCapacity));
    if (line.GetCount() != uKept)
        Stop("the command line kept another count");
    for (char const* szName : {"-zipsource=", "-ord=", c_szOverride, "-usecache", "-usenocache", "-dev"})
    {
        xCTStr<char> const oName(szName);
        char const* const szValue = line.FindValue(oName);
        // The first kept argument that starts with the name.
        char const* szExpected = nullptr;
        for (std::size_t i = 0; i < uKept && !szExpected; ++i)
            if (StartsWith(arguments[i], szName))
                szExpected = line[unsigned(i)] + std::strlen(szName);
        if ((szValue == nullptr) != (szExpected == nullptr) || (szValue && std::strcmp(szValue, szExpected) != 0))
            Stop("FindValue answers another argument");
        if (oName.GetLast() == '=' && line.Has(oName) != (szValue != nullptr))
            Stop("Has and FindValue disagree on a switch with a value");
        xCTVector<char const*, xCBasicAllocator, 0u> vValues;
        line.FindAllValues(oName, vValues);
        if ((vValues.GetCount() != 0) != (szValue != nullptr))
            Stop("FindAllValues and FindValue disagree");
        line.FindYesNoValue(oName, true);
    }
}

void CheckAliases(xCCommandLine const& line)
{
    xCArchiveManager oManager;
    oManager.ConfigureArchiveAliases(line);
    for (xSArchiveAlias const& oAlias : oManager.GetAliases())
    {
        if (oAlias.m_sNameA.IsEmpty() || oAlias.m_sNameB.IsEmpty() || oAlias.m_sNameA.FindFirstIndex('@') >= 0)
            Stop("an alias with an empty or split name");
        std::string const sArgument =
            std::string(c_szOverride) + oAlias.m_sNameA.Sz() + "@" + oAlias.m_sNameB.Sz();
        bool bFound = false;
        for (unsigned i = 0; i < line.GetCount() && !bFound; ++i)
            bFound = sArgument == line[i];
        if (!bFound)
            Stop("an alias no argument gave");
    }
}

bool LeadsOut(char const* value, bool zip)
{
    return value[0] == '/' || std::strstr(value, "..") || (zip && std::strchr(value, '/'));
}

std::string& Folder()
{
    static std::string s_sFolder;
    return s_sFolder;
}

void CheckRoot(xCCommandLine const& line)
{
    char const* const szZip = line.FindValue(xCTStr<char>("-zipsource="));
    char const* const szOrd = line.FindValue(xCTStr<char>("-ord="));
    if ((szZip && LeadsOut(szZip, true)) || (szOrd && LeadsOut(szOrd, false)))
        return;
    // A folder named as the master zip stops the program, after a logged reason.
    std::error_code oError;
    if (szZip && szZip[0] && std::filesystem::is_directory(Folder() + "/" + szZip, oError))
        return;
    // The zip's name inside the fuzzer's folder, on a command line of its own.
    std::string const sZip = std::string("-zipsource=") + (szZip && szZip[0] ? Folder() + "/" + szZip : "");
    char const* const szArgument = sZip.c_str();
    xCCommandLine const oZipLine(1, &szArgument);
    xCTString<char> sRoot;
    xCArchiveManager::ComputeResourceRootDirectory(xCTStr<char>(szOrd ? szOrd : "Res/"), sRoot);
    if (sRoot.IsEmpty())
        Stop("no resource root");
    g_oZipMgr.CloseZipArchive();
    *xCCommandLine::_GrabPointer() = const_cast<xCCommandLine*>(&line);
}

std::string MakeFolder()
{
    char const* const szTmp = std::getenv("TMPDIR");
    std::string sFolder = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xcommandlinefuzz_XXXXXX";
    if (!mkdtemp(sFolder.data()))
        std::abort();
    std::filesystem::create_directories(sFolder + "/assets/Res");
    std::filesystem::create_directories(sFolder + "/ext/Res");
    if (!xWriteTestZip(sFolder + "/m.zip", {{"Res/", "", false}, {"Res/a.txt", "a", false}}))
        std::abort();
    return sFolder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xFuzzQuietLog();
    Folder() = MakeFolder();
    static std::string const s_sExternal = Folder() + "/ext";
    static ANativeActivity s_oActivity{};
    s_oActivity.assetManager = xHost::CreateAssetManager((Folder() + "/assets").c_str());
    s_oActivity.externalDataPath = s_sExternal.c_str();
    xAndroid::_SetActivity(&s_oActivity);
    std::atexit([] {
        std::error_code oError;
        std::filesystem::remove_all(Folder(), oError);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const sText(reinterpret_cast<char const*>(data), size);
    std::vector<std::string> vArguments;
    for (std::size_t uStart = 0; uStart < sText.size() && vArguments.size() < c_uMaxArguments;)
    {
        std::size_t uEnd = sText.find('\n', uStart);
        if (uEnd == std::string::npos)
            uEnd = sText.size();
        // An argument ends at its first zero byte, as the program's do.
        vArguments.push_back(std::string(sText.c_str() + uStart, strnlen(sText.c_str() + uStart, uEnd - uStart)));
        uStart = uEnd + 1;
    }
    std::vector<char const*> vArgv;
    for (std::string const& sArgument : vArguments)
        vArgv.push_back(sArgument.c_str());

    xCCommandLine* const pOld = xCCommandLine::GetInstance();
    {
        xCCommandLine oLine(int(vArgv.size()), vArgv.data());
        CheckQueries(oLine, vArguments);
        CheckAliases(oLine);
        CheckRoot(oLine);
    }
    {
        // Built one argument at a time, it must answer the same.
        xCCommandLine oLine(0, nullptr);
        for (std::string const& sArgument : vArguments)
            oLine.Add(xCTStr<char>(sArgument.c_str()));
        CheckQueries(oLine, vArguments);
    }
    *xCCommandLine::_GrabPointer() = pOld;
    return 0;
}
