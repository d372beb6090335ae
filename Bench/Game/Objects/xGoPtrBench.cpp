// Object references resolved by name among the objects of a large level,
// through an owner that looks names up as a level does.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
class xCBenchGo : public xCGameObject
{
public:
    explicit xCBenchGo(std::string const& name) { SetGoName(xCTStr<char>(name.c_str())); }
};

// The level context by the level's own search, the scene one by the same list.
class xCBenchOwner : public xIGoPtrOwner
{
public:
    explicit xCBenchOwner(int count)
    {
        for (int i = 0; i < count; ++i)
            m_oLevel.AddGameObject(*new xCBenchGo("Prop_" + std::to_string(i)));
    }
    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const&) const override
    {
        xCTVector<xCGameObject*> const& rObjects = m_oLevel.GetGameObjects();
        return xCTBuffer<xCGameObject* const>(rObjects.GetData(), rObjects.GetCount());
    }
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override
    {
        if (context.Equals(ContextLevel) || context.Equals(ContextScene))
            return m_oLevel.FindGameObjectByName(name);
        return nullptr;
    }
    void GetAvaliableContexts(xIGoPtrOwnerContextLister&) const override {}

private:
    xCGameLevel m_oLevel;
};

std::vector<std::string> Queries(int count, char const* prefix)
{
    std::vector<std::string> vQueries;
    for (int i = 0; i < 256; ++i)
        vQueries.push_back(prefix + ("Prop_" + std::to_string((i * 7919) % count)));
    return vQueries;
}

// One resolution of a "level:" name, targets spread over the level.
void BM_GoPtrResolveLevelName(benchmark::State& state)
{
    int const iCount = int(state.range(0));
    xCBenchOwner oOwner(iCount);
    std::vector<std::string> const vQueries = Queries(iCount, "level:");
    xIGoPtr oRef(oOwner, xSGoPtrContext::eLevel);
    unsigned u = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(oRef.TestResolve(xCTStr<char>(vQueries[u++ & 255].c_str())));
}
BENCHMARK(BM_GoPtrResolveLevelName)->Arg(5000);

// A new name, then the resolution a user of the reference asks for.
void BM_GoPtrSetNameAndResolve(benchmark::State& state)
{
    int const iCount = int(state.range(0));
    xCBenchOwner oOwner(iCount);
    std::vector<std::string> const vQueries = Queries(iCount, "");
    xIGoPtr oRef(oOwner, xSGoPtrContext::eScene);
    unsigned u = 0;
    for (auto _ : state)
    {
        oRef.SetTargetName(xCTStr<char>(vQueries[u++ & 255].c_str()));
        benchmark::DoNotOptimize(oRef._TryToResolve());
    }
}
BENCHMARK(BM_GoPtrSetNameAndResolve)->Arg(5000);
} // namespace
