// Clone and text copy through serialisation, against copying the same graph
// by hand: what a deep copy through a binary image or a clipboard text costs.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

namespace
{
// The number of leaves in each source graph; each copy benchmark handles all of them in every
// pass.
constexpr unsigned c_uLeafCount = 100;
} // namespace

// Holds plain values only, so its copy constructor is already a full copy. BM_CopyGraphByHand
// relies on that.
class xCCopyBenchLeaf : public xISerializable
{
    xMETA_CLASS(xCCopyBenchLeaf, xISerializable, 0x0E12B001);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_iValue, "m_iValue") && serializer.Serialize(m_fWeight, "m_fWeight");
    }

    int m_iValue = 0;
    float m_fWeight = 0.0f;
};

// Owns its leaves.
class xCCopyBenchGraph : public xISerializable
{
    xMETA_CLASS(xCCopyBenchGraph, xISerializable, 0x0E12B002);

public:
    // Destroying a graph takes its leaves with it. A copy must therefore have leaves of its own;
    // sharing the pointers would destroy them twice.
    ~xCCopyBenchGraph() override
    {
        for (xCCopyBenchLeaf* pLeaf : m_vpLeaves)
            xCTRegisterClass<xCCopyBenchLeaf>::MetaClass()->DestroyObject(pLeaf);
    }
    bool Serialize(xISerializer& serializer) override
    {
        return xSTSerialize<xCTVector<xCCopyBenchLeaf*>>::Serialize(serializer, m_vpLeaves, "m_vpLeaves");
    }

    xCTVector<xCCopyBenchLeaf*> m_vpLeaves;
};

xREGISTER_CLASS(xCCopyBenchLeaf);
xREGISTER_CLASS(xCCopyBenchGraph);

namespace
{
// The caller owns the result and hands it to Destroy. Leaf 3, for example, holds the value 3 and
// the weight 1.5, so the leaves differ from each other.
xCCopyBenchGraph* NewGraph()
{
    xStartReflectionForTests();
    xCCopyBenchGraph* const pGraph =
        static_cast<xCCopyBenchGraph*>(xCTRegisterClass<xCCopyBenchGraph>::MetaClass()->CreateObject());
    for (unsigned i = 0; i < c_uLeafCount; ++i)
    {
        xCCopyBenchLeaf* const pLeaf =
            static_cast<xCCopyBenchLeaf*>(xCTRegisterClass<xCCopyBenchLeaf>::MetaClass()->CreateObject());
        pLeaf->m_iValue = int(i);
        pLeaf->m_fWeight = float(i) * 0.5f;
        pGraph->m_vpLeaves.AddCopy(pLeaf);
    }
    return pGraph;
}

// Null is accepted because a failed clone or paste can leave pCopy null, and the rest of the loop
// body still runs after SkipWithError.
void Destroy(xISerializable* object)
{
    if (object)
        object->GetMetaClass()->DestroyObject(object);
}

void BM_CopyGraphByHand(benchmark::State& state)
{
    xCCopyBenchGraph* const pSource = NewGraph();
    for (auto _ : state)
    {
        xCCopyBenchGraph* const pCopy = new xCCopyBenchGraph();
        // AddCopy only adds the pointer to the vector; the leaf itself is copied by the new
        // expression.
        for (xCCopyBenchLeaf const* pLeaf : pSource->m_vpLeaves)
            pCopy->m_vpLeaves.AddCopy(new xCCopyBenchLeaf(*pLeaf));
        benchmark::DoNotOptimize(pCopy);
        // The copy is destroyed within the measured time, as in the two benchmarks below, so the
        // three results can be compared.
        delete pCopy;
    }
    Destroy(pSource);
}
BENCHMARK(BM_CopyGraphByHand);

void BM_CloneObject(benchmark::State& state)
{
    xCCopyBenchGraph* const pSource = NewGraph();
    for (auto _ : state)
    {
        xISerializable* pCopy = nullptr;
        if (!xISerializable::CloneObject(*pSource, pCopy))
            state.SkipWithError("clone failed");
        benchmark::DoNotOptimize(pCopy);
        Destroy(pCopy);
    }
    Destroy(pSource);
}
BENCHMARK(BM_CloneObject);

void BM_CopyToStringAndPaste(benchmark::State& state)
{
    xCCopyBenchGraph* const pSource = NewGraph();
    for (auto _ : state)
    {
        xCTString<char> sText;
        xISerializable* pCopy = nullptr;
        // The paste runs only if the copy to text succeeded. The text is local to the pass, so no
        // pass can paste what an earlier one wrote.
        if (!xISerializable::CopyToString(*pSource, sText) || !xISerializable::PasteFromString(sText, pCopy))
            state.SkipWithError("text copy failed");
        benchmark::DoNotOptimize(pCopy);
        Destroy(pCopy);
    }
    Destroy(pSource);
}
BENCHMARK(BM_CopyToStringAndPaste);
} // namespace
