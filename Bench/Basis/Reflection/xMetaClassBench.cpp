// Class lookups in the meta-class registry: by id, by name with and without
// case, against the plain scan over the class list. The id lookup should not
// depend on the number of classes.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
constexpr xUInt32 c_u32FirstId = 0x00B00000;

std::vector<std::string>& Names()
{
    static std::vector<std::string> s_vNames;
    return s_vNames;
}

// Registers bench classes until there are count of them.
void EnsureClasses(unsigned count)
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    while (Names().size() < count)
    {
        unsigned const uIndex = unsigned(Names().size());
        Names().push_back("xCBenchClass" + std::to_string(uIndex));
        xCMetaClass* const pClass = new xCMetaClass();
        pClass->SetId(c_u32FirstId + uIndex);
        pClass->SetName(xCTStr<char>(Names().back().c_str()));
        rLister.RegisterMetaClass(*pClass, nullptr);
    }
}

// Visits every class of the first count in a scattered order.
unsigned NextIndex(unsigned index, unsigned count)
{
    return (index + 7919u) % count;
}

void BM_FindMetaClassById(benchmark::State& state)
{
    unsigned const uCount = unsigned(state.range(0));
    EnsureClasses(uCount);
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    unsigned uIndex = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rLister.FindMetaClass(c_u32FirstId + uIndex));
        uIndex = NextIndex(uIndex, uCount);
    }
}

void BM_FindMetaClassByName(benchmark::State& state)
{
    unsigned const uCount = unsigned(state.range(0));
    EnsureClasses(uCount);
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    unsigned uIndex = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rLister.FindMetaClassByName(Names()[uIndex].c_str()));
        uIndex = NextIndex(uIndex, uCount);
    }
}

void BM_FindMetaClassByNameIgnoringCase(benchmark::State& state)
{
    unsigned const uCount = unsigned(state.range(0));
    EnsureClasses(uCount);
    std::vector<std::string> vLower(Names().begin(), Names().begin() + uCount);
    for (std::string& sName : vLower)
        for (char& c : sName)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    unsigned uIndex = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rLister.TryFindMetaClassByName(vLower[uIndex].c_str(), false));
        uIndex = NextIndex(uIndex, uCount);
    }
}

// The scan the registry would make without its index, for comparison.
void BM_ScanForMetaClassById(benchmark::State& state)
{
    unsigned const uCount = unsigned(state.range(0));
    EnsureClasses(uCount);
    xCTVector<xIMetaClass*> const& rClasses = xCMetaClassLister::GrabInstance().GetMetaClasses();
    unsigned uIndex = 0;
    for (auto _ : state)
    {
        xUInt32 const u32Id = c_u32FirstId + uIndex;
        xIMetaClass* pFound = nullptr;
        for (xIMetaClass* pClass : rClasses)
            if (pClass->GetId() == u32Id)
            {
                pFound = pClass;
                break;
            }
        benchmark::DoNotOptimize(pFound);
        uIndex = NextIndex(uIndex, uCount);
    }
}
// Smallest registry first: it only grows.
BENCHMARK(BM_FindMetaClassById)->Arg(250)->Arg(2000);
BENCHMARK(BM_FindMetaClassByName)->Arg(2000);
BENCHMARK(BM_FindMetaClassByNameIgnoringCase)->Arg(2000);
BENCHMARK(BM_ScanForMetaClassById)->Arg(2000);
BENCHMARK(BM_FindMetaClassById)->Arg(16000);
} // namespace
