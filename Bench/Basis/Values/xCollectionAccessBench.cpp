// Reading the elements of a vector through reflection (the "Objects"
// property and the collection access) against direct indexing, and
// printing a value through its string-format access against the formatter
// itself. Goal: an element read through reflection within 20x of a direct one.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xCollectionAccess.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Editing/xStringFormatAccess.h"
#include "Common/Basis/Values/xVariant.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

namespace
{
// Times the same small jobs with and without reflection. Three benchmarks sum an identical vector
// of 256 floats, by index, through the meta class's object field and through its collection
// access, and two more format the same int, directly and through an access found on a subject.
// FloatVector also starts reflection, so it has to run before any other meta class is used. The
// vectors, variants and output strings are made before the timed loops and reused in them.
constexpr unsigned c_uCount = 256;

xIVectorMetaClass& FloatVector()
{
    xStartReflectionForTests();
    return *xCTVectorMetaClass<xCTVector<float>>::MetaClass();
}

xCTVector<float> MakeValues()
{
    xCTVector<float> vfValues;
    // The values 0 to 255 add up to 32,640, which a float holds exactly, so all three ways of
    // summing should give the same result.
    for (unsigned i = 0; i < c_uCount; ++i)
        vfValues.AddCopy(float(i));
    return vfValues;
}

void BM_ElementDirect(benchmark::State& state)
{
    xCTVector<float> const vfValues = MakeValues();
    for (auto _ : state)
    {
        float fSum = 0.0f;
        for (unsigned i = 0; i < vfValues.GetCount(); ++i)
            fSum += vfValues[i];
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(state.iterations() * c_uCount);
}
BENCHMARK(BM_ElementDirect);

void BM_ElementThroughObjectsProperty(benchmark::State& state)
{
    xIMetaField const& rObjects = *FloatVector().GetObjectField();
    xCTVector<float> vfValues = MakeValues();
    // One variant receives each element in turn, so the loop times the reads and not the making of
    // a variant per element.
    xCVariant oElement;
    for (auto _ : state)
    {
        float fSum = 0.0f;
        unsigned const uCount = rObjects._GetIndexMax(&vfValues);
        for (unsigned i = 0; i < uCount; ++i)
        {
            rObjects._GetValue(&vfValues, oElement, i, 0);
            fSum += *oElement.GetPtr<float>();
        }
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(state.iterations() * c_uCount);
}
BENCHMARK(BM_ElementThroughObjectsProperty);

void BM_ElementThroughCollectionAccess(benchmark::State& state)
{
    xIVectorMetaClass& rVector = FloatVector();
    // The access is looked up once, outside the timed loop, so only GetLength and GetObject are
    // measured. BM_FormatThroughAccess does its lookup on every pass.
    xICollectionAccess const& rAccess = *static_cast<xICollectionAccess const*>(
        rVector.FindAdaptedApi(*xCTRegisterClass<xICollectionAccess>::MetaClass(), *rVector.GetDefaultAspect(), true));
    xCTVector<float> vfValues = MakeValues();
    xCVariant oCollection;
    oCollection.Construct(&vfValues, rVector, false);
    xCVariant oElement;
    for (auto _ : state)
    {
        float fSum = 0.0f;
        unsigned const uCount = rAccess.GetLength(oCollection);
        for (unsigned i = 0; i < uCount; ++i)
        {
            rAccess.GetObject(oCollection, i, oElement);
            fSum += *oElement.GetPtr<float>();
        }
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(state.iterations() * c_uCount);
}
BENCHMARK(BM_ElementThroughCollectionAccess);

void BM_FormatDirect(benchmark::State& state)
{
    // Called only to start reflection; the returned meta class is not needed.
    FloatVector();
    int iValue = 123456;
    xCTString<char> sOut;
    for (auto _ : state)
    {
        sOut = xCTStr<char>();
        xSTStringFormat<int, char>::Format(iValue, sOut, xCTTextTypeFormatParam<char>::GetEmpty());
        benchmark::DoNotOptimize(sOut.Sz());
    }
}
BENCHMARK(BM_FormatDirect);

void BM_FormatThroughAccess(benchmark::State& state)
{
    FloatVector();
    int iValue = 123456;
    xCVariant oValue;
    oValue.Construct(&iValue, *xTGetMetaClassOf<int>(), false);
    xCSubject const oSubject(oValue, nullptr, 0);
    xCTString<char> sOut;
    for (auto _ : state)
    {
        sOut = xCTStr<char>();
        // FindApi's result is held as an untyped pointer, so the cast below is right only while it
        // names the same interface as the meta class asked for here.
        void* const pApi = oSubject.FindApi(*xCTRegisterClass<xIStringFormatAccess>::MetaClass(), true);
        static_cast<xIStringFormatAccess const*>(pApi)->Format(oSubject, sOut, xCTTextTypeFormatParam<char>::GetEmpty());
        benchmark::DoNotOptimize(sOut.Sz());
    }
}
BENCHMARK(BM_FormatThroughAccess);
} // namespace
