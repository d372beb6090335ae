// Library requests: finding a shared file resource among many, and the
// create-release-flush cycle of dynamic resources.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
// Loading reports success without reading anything, so the timings show the work of the library
// and not that of a loader.
class xCBenchRsc : public xIResource
{
    xMETA_CLASS(xCBenchRsc, xIResource, 0x7A2E0B01);

public:
    bool LoadFromEntry() override { return true; }
};

xREGISTER_CLASS(xCBenchRsc);
xCTLibrary<xCBenchRsc> g_oBenchRscLibrary;

void BM_RequestSharedFileResource(benchmark::State& state)
{
    xStartReflectionForTests();
    unsigned const uCount = unsigned(state.range(0));
    // Entries that do not exist on disk: each becomes a default-content file resource.
    xCArchiveManager& oArchives = g_oArchiveManager;
    // The archive manager is set up first, because the archive is created in it and the library
    // manager is then initialised with it.
    oArchives.Init("/nonexistent-bench-root/"_xs);
    xCArchive& oArchive = oArchives._CreateArchive("Bench"_xs, false);
    g_oLibraryManager.Init(oArchives);
    xCTVector<xCTResourcePtr<xIResource>> vHeld;
    // These handles keep all the resources alive during the loop, so the search runs among uCount
    // of them.
    vHeld.SetLength(uCount, true);
    char szPath[32];
    for (unsigned i = 0; i < uCount; ++i)
    {
        std::snprintf(szPath, sizeof(szPath), "f%u.txt", i);
        g_oBenchRscLibrary._RequestResource(xCResourceRef("Bench"_xs, xCTStr<char>(szPath), nullptr), xCRscRequest::Default,
                                            vHeld[i], nullptr);
    }
    // The oldest resource is the last of the file list: the longest walk.
    xCResourceRef const oOldest("bench"_xs, "F0.TXT"_xs, nullptr);
    for (auto _ : state)
    {
        // The request spells the names in another case than the entries, so finding the held
        // resource also needs a match that ignores case. The handle is dropped after each pass,
        // while vHeld still holds the resource.
        xCTResourcePtr<xIResource> hHandle;
        g_oBenchRscLibrary._RequestResource(oOldest, xCRscRequest::Default, hHandle, nullptr);
        benchmark::DoNotOptimize(hHandle.Get());
    }
    // Taken down in the reverse order of use: the handles, the library's resources, the archive
    // they refer to, then the manager. The managers are globals, so the next size would otherwise
    // start with what this one left.
    vHeld.Clear();
    g_oBenchRscLibrary.Clear();
    oArchives._DestroyArchive(oArchive);
    oArchives.ShutDown();
}
BENCHMARK(BM_RequestSharedFileResource)->Arg(16)->Arg(1024);

void BM_DynamicResourceCycle(benchmark::State& state)
{
    xStartReflectionForTests();
    xCResourceRef const oDynamic(">DYN"_xs, xCTStr<char>(), nullptr);
    for (auto _ : state)
    {
        {
            // The inner block drops the handle before PostGameUpdate runs; a handle still held
            // there would keep the resource in use during the flush.
            xCTResourcePtr<xIResource> hHandle;
            g_oBenchRscLibrary._RequestResource(oDynamic, xCRscRequest::Default, hHandle, nullptr);
            benchmark::DoNotOptimize(hHandle.Get());
        }
        g_oLibraryManager.PostGameUpdate();
    }
}
BENCHMARK(BM_DynamicResourceCycle);
} // namespace
