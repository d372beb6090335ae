// libFuzzer target: any bytes as a ".xb" or ".xt" file loaded into an object
// of any creatable engine class (xFuzzClasses.h: the input layout and the
// classes left out). What loads is saved, and the saved bytes must load
// again and save the same. A failed load must free all it made, a loaded
// object all it took: LeakSanitizer checks that.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Tests/Fuzz/xFuzzLoadSave.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using xFuzzLoadSave::Load;
using xFuzzLoadSave::Save;

[[noreturn]] void Stop(xIMetaClass const& meta, char const* what)
{
    std::fprintf(stderr, "%s: %s\n", meta.GetName().Sz(), what);
    std::abort();
}

xISerializable* Create(xIMetaClass const& meta)
{
    // Serialisable classes have xISerializable as their first base.
    xISerializable* const pObject = static_cast<xISerializable*>(meta.CreateObject());
    if (!pObject)
        Stop(meta, "the registry made no object");
    return pObject;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    std::fprintf(stderr, "xClassesFuzz: %zu creatable classes:", xFuzzClasses::GetClasses().size());
    for (xIMetaClass const* pMeta : xFuzzClasses::GetClasses())
        std::fprintf(stderr, " %s", pMeta->GetName().Sz());
    std::fprintf(stderr, "\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < xFuzzClasses::c_uHeaderSize)
        return 0;
    std::uint32_t const u32Key =
        std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    xIMetaClass* const pMeta = xFuzzClasses::PickClass(u32Key);
    if (!pMeta)
        return 0;
    bool const bText = (data[4] & xFuzzClasses::c_u8Text) != 0;
    char const* const pFile = reinterpret_cast<char const*>(data) + xFuzzClasses::c_uHeaderSize;
    std::size_t const uFile = size - xFuzzClasses::c_uHeaderSize;

    std::string sSaved;
    xISerializable* pObject = Create(*pMeta);
    bool const bLoaded = Load(*pObject, bText, pFile, uFile);
    if (bLoaded && !Save(*pObject, bText, sSaved))
        Stop(*pMeta, "a loaded object cannot be saved");
    pMeta->DestroyObject(pObject);
    if (!bLoaded)
        return 0;

    pObject = Create(*pMeta);
    if (!Load(*pObject, bText, sSaved.data(), sSaved.size()))
        Stop(*pMeta, "the saved bytes do not load again");
    std::string sAgain;
    if (!Save(*pObject, bText, sAgain) || sAgain != sSaved)
        Stop(*pMeta, "the reloaded object saves other bytes");
    pMeta->DestroyObject(pObject);
    return 0;
}
