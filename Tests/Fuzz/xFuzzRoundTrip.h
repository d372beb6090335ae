// What the object fuzz targets share: loading a main object from fuzz bytes
// in the binary or the text format, and writing it again (a failed write of
// a loaded object aborts: it is a fault).
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>

inline bool xFuzzLoad(xISerializable& object, std::uint8_t const* data, std::size_t size, bool text)
{
    if (text)
    {
        // A copy: the text view reads the character after its end.
        std::string const sText(reinterpret_cast<char const*>(data), size);
        xCMemoryTextStream oStream;
        oStream.WriteLine(xCTStr<char>(sText.c_str(), unsigned(sText.size())));
        return xISerializable::LoadContentFromTextStream(object, oStream);
    }
    xCMemoryBinaryStream oStream;
    oStream.Write(data, unsigned(size));
    oStream.SeekToBeginning();
    return xISerializable::LoadContentFromBinaryStream(object, oStream);
}

inline std::string xFuzzSave(xISerializable& object, bool text)
{
    if (text)
    {
        xCMemoryTextStream oStream;
        if (!xISerializable::SaveContentToTextStream(object, oStream))
            std::abort();
        return oStream.GetContent().Sz();
    }
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(object, oStream))
        std::abort();
    return std::string(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount());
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
