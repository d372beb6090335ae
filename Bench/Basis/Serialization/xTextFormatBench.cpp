// The text format (.xt) on a level-like graph of 100,000 objects: writing and
// reading it through memory streams, against RapidJSON writing and parsing
// the same data as JSON and building the same objects; the reads also at
// 1,000 and 10,000 objects. Goal: reading .xt within 1.2 times RapidJSON's
// parse-and-build time.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

// Builds one deterministic level per object count, saves it once as .xt text and once as JSON, and
// times both formats on it. Level makes and keeps the source objects; LevelText and LevelJson
// derive the cached inputs from it, so the read benchmarks do that work before their loops. The
// .xt side goes through the Serialize methods, which handle both saving and loading, while the
// JSON side names its fields by hand in WriteLevelJson and BM_JsonReadAndBuild. Both readers pass
// their result to SameAsSaved with the clock paused, so a wrong read is reported as an error.
class xCBnComponent : public xISerializable
{
    xMETA_CLASS(xCBnComponent, xISerializable, 0x7B000001);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_iKind, "m_iKind") && serializer.Serialize(m_fWeight, "m_fWeight");
    }

    int m_iKind = 0;
    float m_fWeight = 0.0f;
};

// A placed object of a level: name, transform, flags, a parent and a component.
class xCBnEntity : public xISerializable
{
    xMETA_CLASS(xCBnEntity, xISerializable, 0x7B000002);

public:
    bool Serialize(xISerializer& serializer) override
    {
        bool bOk = serializer.Serialize(m_uId, "m_uId") && serializer.Serialize(m_sName, "m_sName");
        // The seven floats are stored as seven entries under one name, so only their order tells
        // them apart. bOk stops the loop at the first failure and keeps the later fields from
        // being touched.
        for (int i = 0; bOk && i < 7; ++i)
            bOk = serializer.Serialize(m_afTransform[i], "m_afTransform");
        return bOk && serializer.Serialize(m_bActive, "m_bActive") && serializer.Serialize(m_uFlags, "m_uFlags") &&
               serializer.Serialize(m_pParent, "m_pParent") && serializer.Serialize(m_oComponent, "m_oComponent");
    }

    unsigned m_uId = 0;
    xCTString<char> m_sName;
    float m_afTransform[7] = {};
    bool m_bActive = false;
    unsigned m_uFlags = 0;
    xISerializable* m_pParent = nullptr;
    xCBnComponent m_oComponent;
};

// The level: every entity through a pointer.
class xCBnLevel : public xISerializable
{
    xMETA_CLASS(xCBnLevel, xISerializable, 0x7B000003);

public:
    ~xCBnLevel() override { Free(); }
    void Free()
    {
        // The level owns its entities and destroys them through their meta class, the counterpart
        // of the CreateObject call in NewEntity. m_pParent only refers to another entity of the
        // same level and is not followed here, so nothing is destroyed twice.
        for (xISerializable* pEntity : m_vpEntities)
            pEntity->GetMetaClass()->DestroyObject(pEntity);
        // Emptying the vector lets Free be called again: the benchmarks call it with the clock
        // paused, and the destructor then finds nothing left to destroy.
        m_vpEntities.Clear();
    }
    bool Serialize(xISerializer& serializer) override
    {
        // When saving, this is the count written; when loading, the value read replaces it and
        // sizes the vector below. The count has to come before the entities.
        unsigned uCount = m_vpEntities.GetCount();
        if (!serializer.Serialize(uCount, "Count"))
            return false;
        if (!serializer.IsSaving())
        {
            Free();
            m_vpEntities.SetLength(uCount, true);
            for (unsigned u = 0; u < uCount; ++u)
                m_vpEntities[u] = nullptr;
        }
        for (unsigned u = 0; u < uCount; ++u)
            if (!serializer.Serialize(m_vpEntities[u], "Entity"))
                return false;
        return true;
    }

    xCTVector<xISerializable*> m_vpEntities;
};

xREGISTER_CLASS(xCBnComponent);
xREGISTER_CLASS(xCBnEntity);
xREGISTER_CLASS(xCBnLevel);

namespace
{
constexpr unsigned c_uObjects = 100000;

xCBnEntity* NewEntity()
{
    return static_cast<xCBnEntity*>(xCTRegisterClass<xCBnEntity>::MetaClass()->CreateObject());
}

// Kept for the whole run, one per size.
xCBnLevel& Level(unsigned count = c_uObjects)
{
    static std::map<unsigned, xCBnLevel*> s_mLevels;
    xCBnLevel*& s_pLevel = s_mLevels[count];
    if (!s_pLevel)
    {
        // Reflection has to run before NewEntity asks for the meta class. LevelText and LevelJson
        // reach this through Level, so either read benchmark can be the first to run.
        xStartReflectionForTests();
        s_pLevel = new xCBnLevel();
        char acName[32];
        for (unsigned u = 0; u < count; ++u)
        {
            xCBnEntity* const pEntity = NewEntity();
            pEntity->m_uId = u;
            std::snprintf(acName, sizeof(acName), "Entity_%u", u);
            pEntity->m_sName = acName;
            // Multiples of a quarter this small are exact in a float: entity 3 gets 0.75, 2.25,
            // 3.75 and so on. The weights, u / 7, are mostly rounded values and need more digits.
            for (int i = 0; i < 7; ++i)
                pEntity->m_afTransform[i] = float(u) * 0.25f + float(i) * 1.5f;
            pEntity->m_bActive = (u % 3) != 0;
            // The unsigned product wraps, giving widely spread values: 0 for entity 0, 2654435761
            // for 1 and 1013904226 for 2. Many exceed the int range, so the JSON side needs Uint
            // and GetUint.
            pEntity->m_uFlags = u * 2654435761u;
            // u / 2 is below u for every u but 0, so the parent is already in the vector: entity 5
            // hangs under 2, entity 1 under 0. Entity 0 is the root. SameAsSaved relies on this
            // same formula.
            pEntity->m_pParent = u ? s_pLevel->m_vpEntities[u / 2] : nullptr;
            pEntity->m_oComponent.m_iKind = int(u % 17);
            pEntity->m_oComponent.m_fWeight = float(u) / 7.0f;
            s_pLevel->m_vpEntities.AddCopy(pEntity);
        }
    }
    return *s_pLevel;
}

xCTString<char> const& LevelText(unsigned count)
{
    static std::map<unsigned, xCMemoryTextStream*> s_mStreams;
    xCMemoryTextStream*& s_pStream = s_mStreams[count];
    if (!s_pStream)
    {
        s_pStream = new xCMemoryTextStream();
        if (!xISerializable::SaveContentToTextStream(Level(count), *s_pStream))
            std::abort();
    }
    return s_pStream->GetContent();
}

// The level as the JSON the RapidJSON side writes and parses.
void WriteLevelJson(xCBnLevel const& level, rapidjson::Writer<rapidjson::StringBuffer>& oWriter)
{
    oWriter.StartArray();
    for (xISerializable* pObject : level.m_vpEntities)
    {
        xCBnEntity const& rEntity = *static_cast<xCBnEntity*>(pObject);
        oWriter.StartObject();
        oWriter.Key("id");
        oWriter.Uint(rEntity.m_uId);
        oWriter.Key("name");
        oWriter.String(rEntity.m_sName.Sz(), rEntity.m_sName.GetLength());
        oWriter.Key("transform");
        oWriter.StartArray();
        for (float fValue : rEntity.m_afTransform)
            oWriter.Double(double(fValue));
        oWriter.EndArray();
        oWriter.Key("active");
        oWriter.Bool(rEntity.m_bActive);
        oWriter.Key("flags");
        oWriter.Uint(rEntity.m_uFlags);
        oWriter.Key("parent");
        // The parent is written as its id, which equals its index in the level, and -1 stands for
        // none. Entity 5 writes 2, entity 0 writes -1.
        oWriter.Int(rEntity.m_pParent ? int(static_cast<xCBnEntity*>(rEntity.m_pParent)->m_uId) : -1);
        oWriter.Key("component");
        oWriter.StartObject();
        oWriter.Key("kind");
        oWriter.Int(rEntity.m_oComponent.m_iKind);
        oWriter.Key("weight");
        oWriter.Double(double(rEntity.m_oComponent.m_fWeight));
        oWriter.EndObject();
        oWriter.EndObject();
    }
    oWriter.EndArray();
}

std::string const& LevelJson(unsigned count)
{
    static std::map<unsigned, std::string*> s_mJson;
    std::string*& s_pJson = s_mJson[count];
    if (!s_pJson)
    {
        rapidjson::StringBuffer oBuffer;
        rapidjson::Writer<rapidjson::StringBuffer> oWriter(oBuffer);
        xCBnLevel const& rLevel = Level(count);
        WriteLevelJson(rLevel, oWriter);
        s_pJson = new std::string(oBuffer.GetString(), oBuffer.GetSize());
    }
    return *s_pJson;
}

// The loaded level holds the saved level's values, parents included.
bool SameAsSaved(xCBnLevel const& loaded)
{
    xCBnLevel const& rSaved = Level(loaded.m_vpEntities.GetCount());
    for (unsigned u = 0; u < loaded.m_vpEntities.GetCount(); ++u)
    {
        xCBnEntity const& a = *static_cast<xCBnEntity const*>(loaded.m_vpEntities[u]);
        xCBnEntity const& b = *static_cast<xCBnEntity const*>(rSaved.m_vpEntities[u]);
        // The parent must be the loaded level's own object, not the saved level's, so it is worked
        // out from the loaded vector with the u / 2 rule used in Level.
        xISerializable const* const pParent = u ? loaded.m_vpEntities[u / 2] : nullptr;
        // memcmp compares the transforms bit by bit, so a float that comes back one step off
        // counts as a difference.
        if (a.m_uId != b.m_uId || std::strcmp(a.m_sName.Sz(), b.m_sName.Sz()) != 0 ||
            std::memcmp(a.m_afTransform, b.m_afTransform, sizeof(a.m_afTransform)) != 0 || a.m_bActive != b.m_bActive ||
            a.m_uFlags != b.m_uFlags || a.m_pParent != pParent || a.m_oComponent.m_iKind != b.m_oComponent.m_iKind ||
            a.m_oComponent.m_fWeight != b.m_oComponent.m_fWeight)
            return false;
    }
    return true;
}

// bytes is the size of one iteration's text and count its number of objects; both are multiplied
// by the iterations. kIsRate then divides by the measured time, so ten iterations of 100,000
// objects in 2 seconds show as 500,000 objects/s.
void SetRates(benchmark::State& state, std::size_t bytes, unsigned count = c_uObjects)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(bytes);
}

void BM_XtWrite(benchmark::State& state)
{
    xCBnLevel& rLevel = Level();
    std::size_t uBytes = 0;
    for (auto _ : state)
    {
        // A fresh stream each time puts its growth and its release inside the measured time, as
        // the StringBuffer in BM_JsonWrite does.
        xCMemoryTextStream oStream;
        if (!xISerializable::SaveContentToTextStream(rLevel, oStream))
            state.SkipWithError("save failed");
        uBytes = oStream.GetContent().GetLength();
        benchmark::DoNotOptimize(oStream.GetContent().Sz());
    }
    SetRates(state, uBytes);
}

void BM_XtRead(benchmark::State& state)
{
    unsigned const uCount = unsigned(state.range(0));
    xCTString<char> const& rText = LevelText(uCount);
    bool bSame = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The text's copy is the input, as the JSON side's string is: made
        // and freed outside the timing.
        auto pStream = std::make_unique<xCMemoryTextStream>();
        pStream->WriteLine(rText);
        xCBnLevel oLevel;
        state.ResumeTiming();
        if (!xISerializable::LoadContentFromTextStream(oLevel, *pStream) || oLevel.m_vpEntities.GetCount() != uCount)
            state.SkipWithError("load failed");
        state.PauseTiming();
        bSame = bSame && SameAsSaved(oLevel);
        // Level and stream are emptied while the clock is paused, since the destructors at the end
        // of the body run after ResumeTiming.
        oLevel.Free();
        pStream.reset();
        state.ResumeTiming();
    }
    if (!bSame)
        state.SkipWithError("loaded values differ");
    SetRates(state, rText.GetLength(), uCount);
}

void BM_JsonWrite(benchmark::State& state)
{
    xCBnLevel& rLevel = Level();
    LevelJson(c_uObjects);
    std::size_t uBytes = 0;
    for (auto _ : state)
    {
        rapidjson::StringBuffer oBuffer;
        rapidjson::Writer<rapidjson::StringBuffer> oWriter(oBuffer);
        WriteLevelJson(rLevel, oWriter);
        uBytes = oBuffer.GetSize();
        benchmark::DoNotOptimize(oBuffer.GetString());
    }
    SetRates(state, uBytes);
}

void BM_JsonReadAndBuild(benchmark::State& state)
{
    unsigned const uCount = unsigned(state.range(0));
    std::string const& rJson = LevelJson(uCount);
    bool bSame = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        xCBnLevel oLevel;
        state.ResumeTiming();
        // The document lives inside the body, so freeing its tree at the end falls after
        // ResumeTiming and is part of the measured time.
        rapidjson::Document oDocument;
        oDocument.Parse(rJson.c_str(), rJson.size());
        if (oDocument.HasParseError() || !oDocument.IsArray())
        {
            state.SkipWithError("parse failed");
            break;
        }
        rapidjson::SizeType const uCount = oDocument.Size();
        oLevel.m_vpEntities.SetLength(uCount, true);
        // All entities are created before any is filled, so a parent index can be turned into a
        // pointer whatever its position in the array.
        for (rapidjson::SizeType u = 0; u < uCount; ++u)
            oLevel.m_vpEntities[u] = NewEntity();
        for (rapidjson::SizeType u = 0; u < uCount; ++u)
        {
            rapidjson::Value const& rValue = oDocument[u];
            xCBnEntity& rEntity = *static_cast<xCBnEntity*>(oLevel.m_vpEntities[u]);
            rEntity.m_uId = rValue["id"].GetUint();
            rEntity.m_sName = xCTStr<char>(rValue["name"].GetString(), rValue["name"].GetStringLength());
            rapidjson::Value const& rTransform = rValue["transform"];
            for (rapidjson::SizeType i = 0; i < 7 && i < rTransform.Size(); ++i)
                rEntity.m_afTransform[i] = float(rTransform[i].GetDouble());
            rEntity.m_bActive = rValue["active"].GetBool();
            rEntity.m_uFlags = rValue["flags"].GetUint();
            int const iParent = rValue["parent"].GetInt();
            // An index that is negative or past the end gives no parent: with 1,000 entities, -1
            // and 1000 both become null, and 499 becomes entity 499.
            rEntity.m_pParent =
                iParent >= 0 && unsigned(iParent) < uCount ? oLevel.m_vpEntities[unsigned(iParent)] : nullptr;
            rapidjson::Value const& rComponent = rValue["component"];
            rEntity.m_oComponent.m_iKind = rComponent["kind"].GetInt();
            rEntity.m_oComponent.m_fWeight = float(rComponent["weight"].GetDouble());
        }
        benchmark::DoNotOptimize(oLevel.m_vpEntities.GetCount());
        state.PauseTiming();
        bSame = bSame && oLevel.m_vpEntities.GetCount() == uCount && SameAsSaved(oLevel);
        oLevel.Free();
        state.ResumeTiming();
    }
    if (!bSame)
        state.SkipWithError("built values differ");
    SetRates(state, rJson.size(), uCount);
}
} // namespace

BENCHMARK(BM_XtWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XtRead)->Arg(1000)->Arg(10000)->Arg(c_uObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonReadAndBuild)->Arg(1000)->Arg(10000)->Arg(c_uObjects)->Unit(benchmark::kMillisecond);
