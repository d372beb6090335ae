// libFuzzer target: any bytes as a binary serialisation file (.xb), read into
// a small graph of fields of every kind, pointers, vectors and nested
// objects. A file that loads is written again, and those bytes must load and
// write back the same. Half of the inputs follow a valid header and class
// table, so that the fuzzer reaches the object records quickly.
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Fuzz/xXbFuzzGraph.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
using xBytes = std::vector<std::uint8_t>;

// Frees every object a load created and left to the graph. The main object,
// the parts of every node and the children of every nest are freed by their
// owners; after a failed load the loader freed all else.
void FreeCreated(xISerializable const& main, bool loaded)
{
    std::set<xISerializable*> oKeep{const_cast<xISerializable*>(&main)};
    for (xISerializable* pObject : xFuzzLiveObjects())
    {
        if (xCXbzNode* const pNode = dynamic_cast<xCXbzNode*>(pObject))
            oKeep.insert(&pNode->m_oLeaf);
        if (xCXbzNest* const pNest = dynamic_cast<xCXbzNest*>(pObject); pNest && pNest->m_pChild)
            oKeep.insert(pNest->m_pChild);
    }
    if (!loaded)
    {
        xFuzzCheckFailedLoad(oKeep);
        return;
    }
    // Objects of other registered classes that the file made and a pointer took.
    for (xISerializable* pTaken : xFuzzTakenObjects(main))
        if (pTaken != &main && !xFuzzLiveObjects().count(pTaken))
            pTaken->GetMetaClass()->DestroyObject(pTaken);
    for (;;)
    {
        xISerializable* pVictim = nullptr;
        for (xISerializable* pObject : xFuzzLiveObjects())
            if (!oKeep.count(pObject))
            {
                pVictim = pObject;
                break;
            }
        if (!pVictim)
            return;
        pVictim->GetMetaClass()->DestroyObject(pVictim);
    }
}

bool Load(std::uint8_t const* data, std::size_t size, xISerializable& main)
{
    xCMemoryBinaryStream oStream;
    if (size)
        oStream.Write(data, unsigned(size));
    return xISerializable::LoadContentFromBinaryStream(main, oStream);
}

xBytes Save(xISerializable& main)
{
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(main, oStream))
        std::abort();
    return xBytes(oStream.GetContent().begin(), oStream.GetContent().end());
}

template <class T>
void Run(xBytes const& bytes)
{
    xBytes oSaved;
    {
        T oMain;
        bool const bLoaded = Load(bytes.data(), bytes.size(), oMain);
        if (bLoaded)
            oSaved = Save(oMain);
        FreeCreated(oMain, bLoaded);
    }
    if (oSaved.empty())
        return;
    T oAgain;
    if (!Load(oSaved.data(), oSaved.size(), oAgain) || Save(oAgain) != oSaved)
        std::abort();
    FreeCreated(oAgain, true);
}

// The header and class table of a graph that uses every class.
xBytes const& ValidPrefix()
{
    static xBytes const s_oPrefix = [] {
        xCXbzNode oMain;
        xCXbzNest oNest;
        oMain.m_pFirst = &oNest;
        xBytes oBytes = Save(oMain);
        auto const u32At = [&](std::size_t at) {
            return std::uint32_t(oBytes[at]) | std::uint32_t(oBytes[at + 1]) << 8 |
                   std::uint32_t(oBytes[at + 2]) << 16 | std::uint32_t(oBytes[at + 3]) << 24;
        };
        std::size_t uAt = 12;
        std::uint32_t const u32Count = u32At(uAt);
        uAt += 4;
        for (std::uint32_t i = 0; i < u32Count; ++i)
            uAt += 4 + u32At(uAt) + 16;
        oBytes.resize(uAt + 4);
        return oBytes;
    }();
    return s_oPrefix;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    xBytes oBytes;
    if (data[0] & 2)
        oBytes = ValidPrefix();
    oBytes.insert(oBytes.end(), data + 1, data + size);
    if (data[0] & 1)
        Run<xCXbzNest>(oBytes);
    else
        Run<xCXbzNode>(oBytes);
    return 0;
}
