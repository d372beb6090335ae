// Saving and loading a graph of 100,000 objects in the binary format (.xb),
// against RapidJSON building and parsing the same data as JSON; the loads
// also at 1,000 and 10,000 objects. Goal: .xb load at least 3x faster than
// RapidJSON's parse. BM_JsonParse stops at RapidJSON's document;
// BM_JsonParseAndBuild also builds the objects the .xb load ends with, and
// both loads' objects are checked against the saved graph after the timing.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace
{
// The full size, also the default of Graph and SetRates. BM_JsonParse compares its item count with
// it, so it has to use the default graph.
constexpr unsigned c_uObjectCount = 100000;

// The counterpart of CreateObject: the object is given back through its own meta class. Null is
// skipped, so a graph with unfilled slots can still be destroyed.
void DestroyOwned(xISerializable* object)
{
    if (object)
        object->GetMetaClass()->DestroyObject(object);
}

// One object of the graph: a few numbers, a name and a link to the next one (not owned).
class xCBenchItem : public xISerializable
{
    xMETA_CLASS(xCBenchItem, xISerializable, 0x00B20001);

public:
    bool Serialize(xISerializer& serializer) override
    {
        // Saving and loading share this chain, so both go through the fields in the same order.
        // The first field that fails ends it, and the object keeps whatever was read up to then.
        return serializer.Serialize(m_iId, "m_iId") && serializer.Serialize(m_fX, "m_fX") &&
               serializer.Serialize(m_fY, "m_fY") && serializer.Serialize(m_fZ, "m_fZ") &&
               serializer.Serialize(m_bFlag, "m_bFlag") && serializer.Serialize(m_sName, "m_sName") &&
               serializer.Serialize(m_pNext, "m_pNext");
    }

    int m_iId = 0;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fZ = 0.0f;
    bool m_bFlag = false;
    xCTString<char> m_sName;
    xISerializable* m_pNext = nullptr;
};

// Owns the items.
class xCBenchGraph : public xISerializable
{
    xMETA_CLASS(xCBenchGraph, xISerializable, 0x00B20002);

public:
    ~xCBenchGraph() override
    {
        // Only the vector is walked. Each m_pNext leads to an item that is in the vector as well,
        // so following the links here would destroy items twice.
        for (xCBenchItem* pItem : m_vpItems)
            DestroyOwned(pItem);
    }
    bool Serialize(xISerializer& serializer) override
    {
        return xSTSerialize<xCTVector<xCBenchItem*>>::Serialize(serializer, m_vpItems, "m_vpItems");
    }

    xCTVector<xCBenchItem*> m_vpItems;
};
} // namespace

xREGISTER_CLASS(xCBenchItem);
xREGISTER_CLASS(xCBenchGraph);

namespace
{
// Works in two passes, because the link of item i needs the address of item i + 1, which must
// already exist. The last item gets a null link.
void BuildGraph(xCBenchGraph& graph, unsigned count)
{
    graph.m_vpItems.SetLength(count, true);
    for (unsigned i = 0; i < count; ++i)
        graph.m_vpItems[i] = static_cast<xCBenchItem*>(xCTRegisterClass<xCBenchItem>::MetaClass()->CreateObject());
    for (unsigned i = 0; i < count; ++i)
    {
        xCBenchItem& rItem = *graph.m_vpItems[i];
        char szName[32];
        // Padding to six digits gives all names the same length at the sizes used here: 42 becomes
        // item000042.
        std::snprintf(szName, sizeof(szName), "item%06u", i);
        rItem.m_iId = int(i);
        rItem.m_fX = float(i) * 0.5f;
        rItem.m_fY = float(i) * -0.25f;
        // The + 1 avoids a division by zero for the first item. Most of these values have no short
        // decimal form, unlike the halves and quarters of x and y, so the JSON text needs many
        // digits for them.
        rItem.m_fZ = 1.0f / float(i + 1);
        rItem.m_bFlag = (i & 1) != 0;
        rItem.m_sName = szName;
        rItem.m_pNext = i + 1 < count ? graph.m_vpItems[i + 1] : nullptr;
    }
}

// Kept for the whole run, one per size.
xCBenchGraph& Graph(unsigned count = c_uObjectCount)
{
    // Building the graph creates objects through their meta class, so reflection is started first.
    // The benchmarks in this file rely on this call and do not start it themselves.
    xStartReflectionForTests();
    static std::map<unsigned, xCBenchGraph*> s_mGraphs;
    // A size seen for the first time gets a null entry in the map, which marks the graph as not
    // built yet. The reference then stores the new graph in that entry. Later callers share it, so
    // a benchmark must not change it.
    xCBenchGraph*& rpGraph = s_mGraphs[count];
    if (!rpGraph)
    {
        rpGraph = new xCBenchGraph();
        BuildGraph(*rpGraph, count);
    }
    return *rpGraph;
}

// Saves each size once and keeps the bytes, so a load benchmark does not include a save. Without
// these bytes there is nothing to load, so a failed save ends the program.
xCMemoryBinaryStream const& SavedGraph(unsigned count)
{
    static std::map<unsigned, xCMemoryBinaryStream*> s_mStreams;
    xCMemoryBinaryStream*& rpStream = s_mStreams[count];
    if (!rpStream)
    {
        rpStream = new xCMemoryBinaryStream();
        if (!xISerializable::SaveContentToBinaryStream(Graph(count), *rpStream))
            std::abort();
    }
    return *rpStream;
}

// The loaded graph holds the saved graph's values, links included.
bool SameAsSaved(xCBenchGraph const& loaded)
{
    // The saved graph is looked up by the loaded count, and Graph builds one if that size is new.
    // A wrong count is therefore not noticed here, and the callers compare it with the expected
    // one themselves.
    xCBenchGraph const& rSaved = Graph(loaded.m_vpItems.GetCount());
    for (unsigned i = 0; i < loaded.m_vpItems.GetCount(); ++i)
    {
        xCBenchItem const& a = *loaded.m_vpItems[i];
        xCBenchItem const& b = *rSaved.m_vpItems[i];
        // The two graphs live at different addresses, so links are compared by position. A link
        // must point to the next slot of its own graph, and a null one is right only where the
        // saved link is null too. With three items, 0 must link to 1, 1 to 2, and 2 to nothing.
        // The index test comes first and keeps the last item from reading past the end.
        bool const bLinked = a.m_pNext ? i + 1 < loaded.m_vpItems.GetCount() && a.m_pNext == loaded.m_vpItems[i + 1]
                                       : b.m_pNext == nullptr;
        // The floats must match exactly, without a tolerance, since both formats are expected to
        // bring back the same values.
        if (a.m_iId != b.m_iId || a.m_fX != b.m_fX || a.m_fY != b.m_fY || a.m_fZ != b.m_fZ ||
            a.m_bFlag != b.m_bFlag || std::strcmp(a.m_sName.Sz(), b.m_sName.Sz()) != 0 || !bLinked)
            return false;
    }
    return true;
}

std::string BuildJson(xCBenchGraph const& graph)
{
    rapidjson::StringBuffer oBuffer;
    rapidjson::Writer<rapidjson::StringBuffer> oWriter(oBuffer);
    oWriter.StartObject();
    oWriter.Key("items");
    oWriter.StartArray();
    for (unsigned i = 0; i < graph.m_vpItems.GetCount(); ++i)
    {
        xCBenchItem const& rItem = *graph.m_vpItems[i];
        oWriter.StartObject();
        oWriter.Key("id");
        oWriter.Int(rItem.m_iId);
        oWriter.Key("x");
        // Widening a float to a double is exact, so the text can carry the full value and the cast
        // back to float in BuildGraphFromJson can restore it.
        oWriter.Double(rItem.m_fX);
        oWriter.Key("y");
        oWriter.Double(rItem.m_fY);
        oWriter.Key("z");
        oWriter.Double(rItem.m_fZ);
        oWriter.Key("flag");
        oWriter.Bool(rItem.m_bFlag);
        oWriter.Key("name");
        oWriter.String(rItem.m_sName.Sz(), rItem.m_sName.GetLength());
        oWriter.Key("next");
        // An address means nothing in the text, so the link is written as an index, with -1 for
        // none: three items give 1, 2 and -1. This relies on BuildGraph linking each item to the
        // one right after it.
        oWriter.Int(rItem.m_pNext ? int(i + 1) : -1);
        oWriter.EndObject();
    }
    oWriter.EndArray();
    oWriter.EndObject();
    return std::string(oBuffer.GetString(), oBuffer.GetSize());
}

void SetRates(benchmark::State& state, size_t bytes, unsigned count = c_uObjectCount)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    // The library multiplies this count by the iterations and divides by the time: 1000 objects in
    // 500 iterations over 2 seconds show as 250,000 objects/s.
    state.counters["objects/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = double(bytes);
}

void BM_XbSave(benchmark::State& state)
{
    xCBenchGraph& rGraph = Graph();
    size_t uBytes = 0;
    for (auto _ : state)
    {
        // A new stream for each pass, so the growth of its buffer is counted as part of the save.
        xCMemoryBinaryStream oStream;
        if (!xISerializable::SaveContentToBinaryStream(rGraph, oStream))
            state.SkipWithError("save failed");
        uBytes = oStream.GetContent().GetCount();
        benchmark::DoNotOptimize(oStream.GetContent().GetData());
    }
    SetRates(state, uBytes);
}
BENCHMARK(BM_XbSave)->Unit(benchmark::kMillisecond);

void BM_XbLoad(benchmark::State& state)
{
    unsigned const uCount = unsigned(state.range(0));
    xCMemoryBinaryStream oStream;
    // Loading moves the stream position, and SavedGraph hands out a const stream, so the loop
    // reads from a copy of the content.
    oStream.GetContent() = SavedGraph(uCount).GetContent();
    bool bSame = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The load before this one moved the position, so every pass has to go back to the start.
        oStream.SeekToBeginning();
        xCBenchGraph* const pGraph = new xCBenchGraph();
        state.ResumeTiming();
        if (!xISerializable::LoadContentFromBinaryStream(*pGraph, oStream))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(pGraph->m_vpItems.GetData());
        // The comparison and the destruction of the graph stay out of the measured time. Once a
        // pass has differed, bSame stays false and the later comparisons are skipped.
        state.PauseTiming();
        bSame = bSame && pGraph->m_vpItems.GetCount() == uCount && SameAsSaved(*pGraph);
        delete pGraph;
        state.ResumeTiming();
    }
    if (!bSame)
        state.SkipWithError("loaded values differ");
    SetRates(state, oStream.GetContent().GetCount(), uCount);
}
BENCHMARK(BM_XbLoad)->Arg(1000)->Arg(10000)->Arg(c_uObjectCount)->Unit(benchmark::kMillisecond);

void BM_JsonBuild(benchmark::State& state)
{
    xCBenchGraph& rGraph = Graph();
    size_t uBytes = 0;
    for (auto _ : state)
    {
        std::string const sJson = BuildJson(rGraph);
        uBytes = sJson.size();
        benchmark::DoNotOptimize(sJson.data());
    }
    SetRates(state, uBytes);
}
BENCHMARK(BM_JsonBuild)->Unit(benchmark::kMillisecond);

void BM_JsonParse(benchmark::State& state)
{
    // Built before the loop, so only the parsing is timed.
    std::string const sJson = BuildJson(Graph());
    for (auto _ : state)
    {
        rapidjson::Document oDocument;
        // This form of Parse leaves the source text unchanged, so each pass can read the same
        // string again.
        oDocument.Parse(sJson.data(), sJson.size());
        // The error test has to come first, because the document has no items member to index
        // after a failed parse.
        if (oDocument.HasParseError() || oDocument["items"].Size() != c_uObjectCount)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&oDocument);
    }
    SetRates(state, sJson.size());
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

// The same work as the .xb load: parse, then build the graph's objects
// (through the same meta class) from the document.
bool BuildGraphFromJson(rapidjson::Document const& document, xCBenchGraph& graph)
{
    if (!document.IsObject() || !document.HasMember("items") || !document["items"].IsArray())
        return false;
    rapidjson::Value const& rItems = document["items"];
    unsigned const uCount = rItems.Size();
    xIMetaClass const* const pClass = xCTRegisterClass<xCBenchItem>::MetaClass();
    graph.m_vpItems.SetLength(uCount, true);
    // All items are created before any is filled, because a next index may refer to a later item.
    for (unsigned i = 0; i < uCount; ++i)
        graph.m_vpItems[i] = static_cast<xCBenchItem*>(pClass->CreateObject());
    for (unsigned i = 0; i < uCount; ++i)
    {
        rapidjson::Value const& rValue = rItems[i];
        xCBenchItem& rItem = *graph.m_vpItems[i];
        rItem.m_iId = rValue["id"].GetInt();
        rItem.m_fX = float(rValue["x"].GetDouble());
        rItem.m_fY = float(rValue["y"].GetDouble());
        rItem.m_fZ = float(rValue["z"].GetDouble());
        rItem.m_bFlag = rValue["flag"].GetBool();
        rapidjson::Value const& rName = rValue["name"];
        // The length is known from the document, so the characters go straight into the string's
        // buffer. The length is set once they are in place, and the copy is left out if there is
        // no buffer.
        char* const pBuffer = rItem.m_sName.Resize(rName.GetStringLength());
        if (pBuffer)
        {
            std::memcpy(pBuffer, rName.GetString(), rName.GetStringLength());
            rItem.m_sName._SetLength(rName.GetStringLength());
        }
        int const iNext = rValue["next"].GetInt();
        // The index is checked before it is used as a slot: with three items, 3 is refused, 2 is
        // the last valid link, and -1 becomes null.
        if (iNext >= int(uCount))
            return false;
        rItem.m_pNext = iNext < 0 ? nullptr : graph.m_vpItems[unsigned(iNext)];
    }
    return true;
}

void BM_JsonParseAndBuild(benchmark::State& state)
{
    unsigned const uCount = unsigned(state.range(0));
    std::string const sJson = BuildJson(Graph(uCount));
    bool bSame = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        xCBenchGraph* const pGraph = new xCBenchGraph();
        state.ResumeTiming();
        // Declared after the timing has resumed and destroyed at the end of the pass, also with
        // the clock running, so the cost of freeing the document is included.
        rapidjson::Document oDocument;
        oDocument.Parse(sJson.data(), sJson.size());
        if (oDocument.HasParseError() || !BuildGraphFromJson(oDocument, *pGraph) ||
            pGraph->m_vpItems.GetCount() != uCount)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(pGraph->m_vpItems.GetData());
        state.PauseTiming();
        bSame = bSame && SameAsSaved(*pGraph);
        delete pGraph;
        state.ResumeTiming();
    }
    if (!bSame)
        state.SkipWithError("built values differ");
    SetRates(state, sJson.size(), uCount);
}
BENCHMARK(BM_JsonParseAndBuild)->Arg(1000)->Arg(10000)->Arg(c_uObjectCount)->Unit(benchmark::kMillisecond);
} // namespace
