// libFuzzer target: any bytes as a binary serialisation file (.xb), read into
// a small graph of fields of every kind, pointers, vectors and nested
// objects. A file that loads is written again, and those bytes must load and
// write back the same. Half of the inputs follow a valid header and class
// table, so that the fuzzer reaches the object records quickly.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Fuzz/xFuzzGraph.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

// Every object of the graph is listed while it lives: pointers are not
// owned, and whatever a load created is freed after it.
class xCXbzBase : public xISerializable
{
    xMETA_CLASS(xCXbzBase, xISerializable, 0x0B1B0001);

public:
    xCXbzBase() { xFuzzLiveObjects().insert(this); }
    xCXbzBase(xCXbzBase const&) : xCXbzBase() {}
    ~xCXbzBase() override { xFuzzLiveObjects().erase(this); }
};

class xCXbzLeaf : public xCXbzBase
{
    xMETA_CLASS(xCXbzLeaf, xCXbzBase, 0x0B1B0002);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }
    bool Serialize(xISerializer& serializer) override
    {
        if (!serializer.Serialize(m_iValue, "m_iValue"))
            return false;
        if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 2)
            return true;
        return serializer.Serialize(m_sName, "m_sName");
    }

    int m_iValue = 0;
    xCTString<char> m_sName;
};

class xCXbzNode : public xCXbzBase
{
    xMETA_CLASS(xCXbzNode, xCXbzBase, 0x0B1B0003);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_i64, "m_i64") && serializer.Serialize(m_fValue, "m_fValue") &&
               serializer.Serialize(m_bFlag, "m_bFlag") && serializer.Serialize(m_sWide, "m_sWide") &&
               serializer.Serialize(m_acChars, 8, "m_acChars") && serializer.Serialize(m_awcChars, 4, "m_awcChars") &&
               serializer.Serialize(m_aucBytes, 4, "m_aucBytes") && Pointer(serializer, m_pFirst, "m_pFirst") &&
               Pointer(serializer, m_pSecond, "m_pSecond") && serializer.Serialize(m_oLeaf, "m_oLeaf") &&
               Others(serializer) && xSTSerialize<xCTVector<int>>::Serialize(serializer, m_viValues, "m_viValues");
    }
    static bool Pointer(xISerializer& serializer, xISerializable*& pointer, char const* name)
    {
        bool const bOk = serializer.Serialize(pointer, name);
        xFuzzNoteTaken(serializer, pointer);
        return bOk;
    }
    bool Others(xISerializer& serializer)
    {
        bool const bOk = xSTSerialize<xCTVector<xCXbzBase*>>::Serialize(serializer, m_vpOthers, "m_vpOthers");
        for (xCXbzBase* pOther : m_vpOthers)
            xFuzzNoteTaken(serializer, pOther);
        return bOk;
    }

    long long m_i64 = 0;
    float m_fValue = 0.0f;
    bool m_bFlag = false;
    xCTString<wchar_t> m_sWide;
    char m_acChars[8] = {};
    wchar_t m_awcChars[4] = {};
    unsigned char m_aucBytes[4] = {};
    xISerializable* m_pFirst = nullptr;
    xISerializable* m_pSecond = nullptr;
    xCXbzLeaf m_oLeaf;
    xCTVector<xCXbzBase*> m_vpOthers;
    xCTVector<int> m_viValues;
};

// Embeds itself as deep as the data says (the children are owned).
class xCXbzNest : public xCXbzBase
{
    xMETA_CLASS(xCXbzNest, xCXbzBase, 0x0B1B0004);

public:
    ~xCXbzNest() override { delete m_pChild; }
    bool Serialize(xISerializer& serializer) override
    {
        bool const bOk = serializer.Serialize(m_bHasChild, "m_bHasChild") && serializer.Serialize(m_pLink, "m_pLink");
        xFuzzNoteTaken(serializer, m_pLink);
        if (!bOk)
            return false;
        if (!m_bHasChild)
            return true;
        if (!m_pChild)
            m_pChild = new xCXbzNest();
        return serializer.Serialize(*m_pChild, "m_oChild");
    }

    bool m_bHasChild = false;
    xISerializable* m_pLink = nullptr;
    xCXbzNest* m_pChild = nullptr;
};

xREGISTER_CLASS(xCXbzBase);
xREGISTER_CLASS(xCXbzLeaf);
xREGISTER_CLASS(xCXbzNode);
xREGISTER_CLASS(xCXbzNest);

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
    for (xISerializable* pTaken : xFuzzTakenObjects())
        if (pTaken != &main && !xFuzzLiveObjects().count(pTaken))
            pTaken->GetMetaClass()->DestroyObject(pTaken);
    xFuzzTakenObjects().clear();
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
