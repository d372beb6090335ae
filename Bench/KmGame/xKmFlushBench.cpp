// The game's memory flush without sounds: 10,000 resources that nothing
// references, spread over 20 libraries, destroyed by xKmFlushResouces(false)
// against plain code deleting as many objects in one pass. The resources are
// made again, untimed, before each flush.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Game/Menus/xKmFlushResources.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
class xCFlushBenchRsc : public xIResource
{
    xMETA_CLASS(xCFlushBenchRsc, xIResource, 0x7A2E0B11);

public:
    bool LoadFromEntry() override { return true; }
};
xREGISTER_CLASS(xCFlushBenchRsc);

constexpr unsigned c_uLibraries = 20;
constexpr unsigned c_uResources = 10000;

// The libraries stay registered with the manager until the program ends.
std::vector<xCTLibrary<xCFlushBenchRsc>*> const& Libraries()
{
    static std::vector<xCTLibrary<xCFlushBenchRsc>*> const s_vpLibraries = [] {
        xStartReflectionForTests();
        std::vector<xCTLibrary<xCFlushBenchRsc>*> vp;
        for (unsigned i = 0; i < c_uLibraries; ++i)
        {
            vp.push_back(new xCTLibrary<xCFlushBenchRsc>());
            g_oLibraryManager.RegisterLibrary(*vp.back());
        }
        return vp;
    }();
    return s_vpLibraries;
}

// Dynamic resources requested and released at once: none referenced.
void MakeUnreferenced()
{
    xCResourceRef const oDynamic(">DYN"_xs, xCTStr<char>(), nullptr);
    std::vector<xCTLibrary<xCFlushBenchRsc>*> const& vpLibraries = Libraries();
    for (unsigned i = 0; i < c_uResources; ++i)
    {
        xCTResourcePtr<xIResource> hHandle;
        vpLibraries[i % c_uLibraries]->_RequestResource(oDynamic, xCRscRequest::Default, hHandle, nullptr);
    }
}

void BM_KmFlushResources(benchmark::State& state)
{
    unsigned uFreed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        MakeUnreferenced();
        state.ResumeTiming();
        uFreed = xKmFlushResouces(false);
    }
    state.counters["freed"] = double(uFreed);
}
BENCHMARK(BM_KmFlushResources);

void BM_PlainDeleteInOnePass(benchmark::State& state)
{
    std::vector<xCFlushBenchRsc*> vp(c_uResources);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (xCFlushBenchRsc*& p : vp)
            p = new xCFlushBenchRsc();
        state.ResumeTiming();
        for (xCFlushBenchRsc* p : vp)
            delete p;
    }
}
BENCHMARK(BM_PlainDeleteInOnePass);
} // namespace
