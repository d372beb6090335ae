// libFuzzer target: any bytes as a text serialisation file (.xt), read into a
// small graph of fields of every kind, pointers and nested objects. A file
// that loads is written again, and that text must load and write back the same.
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Tests/Fuzz/xXtFuzzGraph.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace
{
void FreeAllBut(xISerializable const& keep, bool loaded)
{
    if (!loaded)
    {
        // The nests' own children outlive the nests the loader freed.
        std::set<xISerializable*> oOwned(xFuzzXtNestChildren());
        oOwned.insert(const_cast<xISerializable*>(&keep));
        xFuzzCheckFailedLoad(oOwned);
    }
    xFuzzXtNestChildren().clear();
    // Objects of other registered classes that the file made and a pointer took.
    for (xISerializable* pTaken : xFuzzTakenObjects(keep))
        if (pTaken != &keep && !xFuzzLiveObjects().count(pTaken))
            pTaken->GetMetaClass()->DestroyObject(pTaken);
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
