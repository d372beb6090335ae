// The check of the class fuzz targets: the input (xFuzzClasses.h's layout)
// loaded as a ".xb" or ".xt" file into an object of the class its key picks
// from a list; what loads is saved, and the saved bytes must load again and
// save the same. A failed load must free all it made, a loaded object all it
// took: LeakSanitizer checks that.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Tests/Fuzz/xFuzzLoadSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace xFuzzClassRoundTrip
{
using xFuzzLoadSave::Load;
using xFuzzLoadSave::Save;

[[noreturn]] inline void Stop(xIMetaClass const& meta, char const* what)
{
    std::fprintf(stderr, "%s: %s\n", meta.GetName().Sz(), what);
    std::abort();
}

inline xISerializable* Create(xIMetaClass const& meta)
{
    // Serialisable classes have xISerializable as their first base.
    xISerializable* const pObject = static_cast<xISerializable*>(meta.CreateObject());
    if (!pObject)
        Stop(meta, "the registry made no object");
    return pObject;
}

// The classes sorted by id, as PickClass needs them.
inline int TestOneInput(std::vector<xIMetaClass*> const& classes, std::uint8_t const* data, std::size_t size)
{
    if (size < xFuzzClasses::c_uHeaderSize)
        return 0;
    std::uint32_t const u32Key =
        std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    xIMetaClass* const pMeta = xFuzzClasses::PickClass(classes, u32Key);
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
} // namespace xFuzzClassRoundTrip
