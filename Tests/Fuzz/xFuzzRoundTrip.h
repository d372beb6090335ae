// What the object fuzz targets share: loading a main object from fuzz bytes
// in the binary or the text format, and writing it again (a failed write of
// a loaded object aborts: it is a fault).
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Tests/Fuzz/xFuzzLoadSave.h"

#include <cstdint>
#include <cstdlib>
#include <string>

inline bool xFuzzLoad(xISerializable& object, std::uint8_t const* data, std::size_t size, bool text)
{
    return xFuzzLoadSave::Load(object, text, reinterpret_cast<char const*>(data), size);
}

inline std::string xFuzzSave(xISerializable& object, bool text)
{
    std::string sOut;
    if (!xFuzzLoadSave::Save(object, text, sOut))
        std::abort();
    return sOut;
}

// A loaded object written again: a fresh one loads those bytes and writes
// the same back, or the run aborts.
inline void xFuzzExpectRewrite(xISerializable& loaded, xISerializable& fresh, bool text)
{
    std::string const sSaved = xFuzzSave(loaded, text);
    if (!xFuzzLoad(fresh, reinterpret_cast<std::uint8_t const*>(sSaved.data()), sSaved.size(), text) ||
        xFuzzSave(fresh, text) != sSaved)
        std::abort();
}
