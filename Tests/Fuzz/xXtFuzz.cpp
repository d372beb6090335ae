// libFuzzer target: any bytes as a text serialisation file (.xt), read into a
// small graph of fields of every kind, pointers and nested objects. A file
// that loads is written again, and that text must load and write back the same.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Fuzz/xFuzzGraph.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace
{
// Every object a pointer of the graph received while loading. After a load
// that succeeds the loader freed only objects no pointer took, so these all
// still exist; after a failed one it freed them all.
std::set<xISerializable*>& TakenObjects()
{
    return xFuzzTakenObjects();
}

void NoteTaken(xISerializer& serializer, xISerializable* object)
{
    xFuzzNoteTaken(serializer, object);
}

// The children the nests made themselves, not the loader.
std::set<xISerializable*>& NestChildren()
{
    static std::set<xISerializable*> s_oChildren;
    return s_oChildren;
}
} // namespace

// Every object of these classes is listed while it lives, so that whatever
// a load created can be freed after it: the graph's pointers do not own.
class xCFzBase : public xISerializable
{
    xMETA_CLASS(xCFzBase, xISerializable, 0x7F220001);

public:
    xCFzBase() { xFuzzLiveObjects().insert(this); }
    xCFzBase(xCFzBase const&) : xCFzBase() {}
    ~xCFzBase() override { xFuzzLiveObjects().erase(this); }
};

// Embedded in nodes, so not listed: a loaded one that a pointer took is
// freed through that pointer.
class xCFzLeaf : public xISerializable
{
    xMETA_CLASS(xCFzLeaf, xISerializable, 0x7F220002);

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

class xCFzNode : public xCFzBase
{
    xMETA_CLASS(xCFzNode, xCFzBase, 0x7F220003);

public:
    bool Serialize(xISerializer& serializer) override
    {
        bool const bOk = serializer.Serialize(m_iInt, "i") && serializer.Serialize(m_uUInt, "u") &&
                         serializer.Serialize(m_i64, "l") && serializer.Serialize(m_u64, "ul") &&
                         serializer.Serialize(m_fFloat, "f") && serializer.Serialize(m_bBool, "b") &&
                         serializer.Serialize(m_ucByte, "c") && serializer.Serialize(m_sText, "s") &&
                         serializer.Serialize(m_sWide, "w") && serializer.Serialize(m_acChars, 8, "a") &&
                         serializer.Serialize(m_aucBytes, 4, "bytes") && serializer.Serialize(m_pFirst, "p") &&
                         serializer.Serialize(m_pSecond, "q") && serializer.Serialize(m_oLeaf, "leaf");
        NoteTaken(serializer, m_pFirst);
        NoteTaken(serializer, m_pSecond);
        return bOk;
    }

    int m_iInt = 0;
    unsigned m_uUInt = 0;
    long long m_i64 = 0;
    unsigned long long m_u64 = 0;
    float m_fFloat = 0.0f;
    bool m_bBool = false;
    unsigned char m_ucByte = 0;
    xCTString<char> m_sText;
    xCTString<wchar_t> m_sWide;
    char m_acChars[8] = {};
    unsigned char m_aucBytes[4] = {};
    xISerializable* m_pFirst = nullptr;
    xISerializable* m_pSecond = nullptr;
    xCFzLeaf m_oLeaf;
};

// Objects nested as deep as the data says.
class xCFzNest : public xCFzBase
{
    xMETA_CLASS(xCFzNest, xCFzBase, 0x7F220004);

public:
    bool Serialize(xISerializer& serializer) override
    {
        bool const bOk = serializer.Serialize(m_iBelow, "below") && serializer.Serialize(m_pLink, "link");
        NoteTaken(serializer, m_pLink);
        if (!bOk)
            return false;
        if (m_iBelow <= 0)
            return true;
        if (!m_pChild)
        {
            m_pChild = static_cast<xCFzNest*>(xCTRegisterClass<xCFzNest>::MetaClass()->CreateObject());
            NestChildren().insert(m_pChild);
        }
        return serializer.Serialize(*m_pChild, "child");
    }

    int m_iBelow = 0;
    xISerializable* m_pLink = nullptr;
    xCFzNest* m_pChild = nullptr;
};

xREGISTER_CLASS(xCFzBase);
xREGISTER_CLASS(xCFzLeaf);
xREGISTER_CLASS(xCFzNode);
xREGISTER_CLASS(xCFzNest);

namespace
{
void FreeAllBut(xISerializable const& keep, bool loaded)
{
    if (!loaded)
    {
        // The nests' own children outlive the nests the loader freed.
        std::set<xISerializable*> oOwned(NestChildren());
        oOwned.insert(const_cast<xISerializable*>(&keep));
        xFuzzCheckFailedLoad(oOwned);
    }
    NestChildren().clear();
    // Objects of other registered classes that the file made and a pointer took.
    for (xISerializable* pTaken : TakenObjects())
        if (pTaken != &keep && !xFuzzLiveObjects().count(pTaken))
            pTaken->GetMetaClass()->DestroyObject(pTaken);
    TakenObjects().clear();
    for (;;)
    {
        auto it = xFuzzLiveObjects().begin();
        while (it != xFuzzLiveObjects().end() && *it == &keep)
            ++it;
        if (it == xFuzzLiveObjects().end())
            return;
        xISerializable* const pObject = *it;
        pObject->GetMetaClass()->DestroyObject(pObject);
    }
}

bool Load(std::string const& text, xISerializable& main)
{
    xCMemoryTextStream oStream;
    oStream.WriteLine(xCTStr<char>(text.data(), unsigned(text.size())));
    return xISerializable::LoadContentFromTextStream(main, oStream);
}

std::string Save(xISerializable& main)
{
    xCMemoryTextStream oStream;
    if (!xISerializable::SaveContentToTextStream(main, oStream))
        std::abort();
    return oStream.GetContent().Sz();
}

// The main object is chosen by the first byte: a node or a nest.
template <class T>
void Run(std::string const& text)
{
    std::string sSaved;
    {
        T oMain;
        bool const bLoaded = Load(text, oMain);
        if (bLoaded)
            sSaved = Save(oMain);
        FreeAllBut(oMain, bLoaded);
    }
    if (sSaved.empty())
        return;
    T oAgain;
    if (!Load(sSaved, oAgain) || Save(oAgain) != sSaved)
        std::abort();
    FreeAllBut(oAgain, true);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    return 0;
}

// Headers to put before the input, so that an empty corpus reaches the body soon.
char const c_szClassTableHeader[] = "//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n*Classes=5\n"
                                    "*Class0=xCFzNode[2132934659](1.0)<[2132934657]\n"
                                    "*Class1=xCFzBase[2132934657](1.0)<[1941868]\n"
                                    "*Class2=xISerializable[1941868](1.0)\n"
                                    "*Class3=xCFzLeaf[2132934658](1.2)<[1941868]\n"
                                    "*Class4=xCFzNest[2132934660](1.0)<[2132934657]\n";
char const c_szOldHeader[] = "//XPROJECT xCTextSaver\n//V1.9\n//FLAGS=0\n";

// The first byte: bit 0 picks the main object (node or nest), bits 1 and 2
// a header put before the rest.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string sText;
    if (data[0] & 2)
        sText = c_szClassTableHeader;
    else if (data[0] & 4)
        sText = c_szOldHeader;
    sText.append(reinterpret_cast<char const*>(data) + 1, size - 1);
    if (data[0] & 1)
        Run<xCFzNest>(sText);
    else
        Run<xCFzNode>(sText);
    return 0;
}
