// The per-type serialisation functions over a word stream in memory: one
// float field (a single virtual call), a vector of 100,000 object pointers
// saved and loaded (the loader sizes the vector once), and a colour through
// reflection, field by field.
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xReflectionSerialization.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Values/xColor.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Every value as one 64-bit word; object pointers as their address.
class xCBenchWordSerializer : public xISerializer
{
public:
    using xISerializer::Serialize;

    // Has to be called before each run in either direction. Saving starts with an empty list,
    // while loading keeps the words and reads them again from the first. Clearing a vector keeps
    // its memory, so repeated saves of the same size do not allocate again.
    void Rewind(bool saving)
    {
        m_bSaving = saving;
        m_uNext = 0;
        if (saving)
            m_vWords.clear();
    }
    bool IsSaving() const override { return m_bSaving; }
    xCVersion GetFileVersion() const override { return xCVersion(1, 12); }
    // The address itself is the stored value, so loading gives back a pointer to the same object
    // and creates none. That holds only within this process and while the objects stay where they
    // are.
    bool Serialize(xISerializable*& pointer, char const*) override
    {
        xUInt64 uWord = reinterpret_cast<xUIntPtr>(pointer);
        bool const bResult = _Word(uWord);
        pointer = reinterpret_cast<xISerializable*>(xUIntPtr(uWord));
        return bResult;
    }
    bool Serialize(xISerializable& object, char const*) override { return object.Serialize(*this); }
    bool Serialize(int& value, char const*) override { return _Value(value); }
    bool Serialize(unsigned int& value, char const*) override { return _Value(value); }
    bool Serialize(long long& value, char const*) override { return _Value(value); }
    bool Serialize(unsigned long long& value, char const*) override { return _Value(value); }
    // The bits are moved through an integer, because the cast in _Value would turn 1.5 into 1. The
    // copy back also runs when saving, where it writes the same bits again.
    bool Serialize(float& value, char const*) override
    {
        xUInt32 uBits = 0;
        std::memcpy(&uBits, &value, 4);
        bool const bResult = _Value(uBits);
        std::memcpy(&value, &uBits, 4);
        return bResult;
    }
    bool Serialize(bool& value, char const*) override { return _Value(value); }
    bool Serialize(unsigned char& value, char const*) override { return _Value(value); }
    // Strings and raw blocks do not fit the one-word form, so these overloads report failure and
    // store nothing.
    bool Serialize(xCTString<char>&, char const*) override { return false; }
    bool Serialize(xCTString<wchar_t>&, char const*) override { return false; }
    bool Serialize(char*, unsigned, char const*) override { return false; }
    bool Serialize(wchar_t*, unsigned, char const*) override { return false; }
    bool Serialize(void*, unsigned, char const*) override { return false; }

private:
    template <class T>
    bool _Value(T& value)
    {
        // Widening and narrowing cancel out, also for negative numbers: an int of -1 becomes a
        // word with all bits set and comes back as -1. If a load fails, _Word leaves the word
        // alone, so the value stays as it was.
        xUInt64 uWord = static_cast<xUInt64>(value);
        bool const bResult = _Word(uWord);
        value = static_cast<T>(uWord);
        return bResult;
    }
    bool _Word(xUInt64& word)
    {
        if (m_bSaving)
        {
            m_vWords.push_back(word);
            return true;
        }
        // Reading past the last saved word fails and leaves both the word and the position
        // unchanged.
        if (m_uNext >= m_vWords.size())
            return false;
        word = m_vWords[m_uNext++];
        return true;
    }

    bool m_bSaving = true;
    std::vector<xUInt64> m_vWords;
    size_t m_uNext = 0;
};

void BM_FloatField(benchmark::State& state)
{
    xCBenchWordSerializer oSerializer;
    float fValue = 1.5f;
    for (auto _ : state)
    {
        oSerializer.Rewind(true);
        // Many fields per pass make the cost of Rewind small beside that of the calls; the item
        // count below uses the same 64.
        for (int i = 0; i < 64; ++i)
            xSTSerialize<float>::Serialize(oSerializer, fValue, "Value");
        benchmark::DoNotOptimize(fValue);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_FloatField);

void BM_PointerVectorRoundTrip(benchmark::State& state)
{
    xCBenchWordSerializer oSerializer;
    // Given its full size at once, because vpSaved keeps the addresses of the elements and a
    // growing vector would move them. The 100,000 pointers share these 16 objects: entry 17 points
    // to object 1.
    std::vector<xISerializable> vObjects(16);
    xCTVector<xISerializable*> vpSaved;
    for (int i = 0; i < 100000; ++i)
        vpSaved.AddCopy(&vObjects[i % 16]);
    // Lives outside the loop, so every pass after the first loads into a vector that still holds
    // the result of the one before.
    xCTVector<xISerializable*> vpLoaded;
    for (auto _ : state)
    {
        oSerializer.Rewind(true);
        xSTSerialize<xCTVector<xISerializable*>>::Serialize(oSerializer, vpSaved, nullptr);
        // Switches to reading without dropping the words that were just saved.
        oSerializer.Rewind(false);
        xSTSerialize<xCTVector<xISerializable*>>::Serialize(oSerializer, vpLoaded, nullptr);
        benchmark::DoNotOptimize(vpLoaded.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_PointerVectorRoundTrip);

void BM_ColorThroughReflection(benchmark::State& state)
{
    xStartReflectionForTests();
    xIMetaClass* pColor = xCMetaClassLister::GrabInstance().FindMetaClass(17615398);
    if (!pColor)
    {
        state.SkipWithError("xCColor is not registered");
        // SkipWithError does not leave the function, and the code below dereferences pColor.
        return;
    }
    xCColor oColor(0.1f, 0.2f, 0.3f, 1.0f);
    xCVariant oValue;
    oValue.Construct(&oColor, *pColor, false);
    xCSubject const oSubject(oValue, nullptr, 0);
    xCBenchWordSerializer oSerializer;
    for (auto _ : state)
    {
        oSerializer.Rewind(true);
        bool const bSaved = xReflectionSerialization::SaveFields(oSerializer, oSubject);
        // The fields are loaded into the same subject they were saved from, so one colour serves
        // all passes.
        oSerializer.Rewind(false);
        bool const bLoaded = xReflectionSerialization::LoadFields(oSerializer, oSubject);
        benchmark::DoNotOptimize(bSaved && bLoaded);
    }
}
BENCHMARK(BM_ColorThroughReflection);
} // namespace
