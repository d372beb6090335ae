// libFuzzer target: any bytes as the used-resource cache, read by the reader
// under the cache's fatal stop (xCUsedResourceCache::ReadText). A cut record
// must be answered with a reason; every record read leaves an archive that
// finds its entry.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xUsedResourceCache.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
char const c_szRoot[] = "/nowhere/Res/";

[[noreturn]] void Stop(char const* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xFuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    xCTString<char> sText;
    sText._AddStr(xCTStr<char>(reinterpret_cast<char const*>(data), unsigned(size)));
    xCArchiveManager* const pOld = xCArchiveManager::GetInstance();
    {
        xCArchiveManager oManager;
        oManager.Init(xCTStr<char>(c_szRoot));
        char const* szReason = nullptr;
        bool const bRead = xCUsedResourceCache::ReadText(oManager, sText, szReason);
        if (!bRead && (!szReason || !szReason[0]))
            Stop("a refused cache gives no reason");
        for (xCArchive* pArchive : oManager.GetArchivesList())
        {
            if (pArchive->IsLoadOnDemand())
                Stop("a cached archive waits for a lookup");
            for (xCArchiveEntry* pEntry : pArchive->GetResourcesList())
                if (pArchive->FindEntry(pEntry->GetResourceId()) == nullptr)
                    Stop("a cached entry is not found again");
        }
        oManager.ShutDown();
    }
    *xCArchiveManager::_GrabPointer() = pOld;
    return 0;
}
