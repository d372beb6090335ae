// Loading one object from fuzz bytes in the ".xt" or ".xb" form, and saving
// it back in the same form: what the class-loading fuzz targets share.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <cstddef>
#include <string>

namespace xFuzzLoadSave
{
inline bool Load(xISerializable& object, bool text, char const* data, std::size_t size)
{
    if (text)
    {
        // The text view needs its terminating zero.
        std::string const sText(data, size);
        xCMemoryTextStream oStream;
        oStream.WriteLine(xCTStr<char>(sText.c_str(), unsigned(sText.size())));
        return xISerializable::LoadContentFromTextStream(object, oStream);
    }
    xCMemoryBinaryStream oStream;
    if (size)
        oStream.Write(data, unsigned(size));
    oStream.SeekToBeginning();
    return xISerializable::LoadContentFromBinaryStream(object, oStream);
}

inline bool Save(xISerializable& object, bool text, std::string& out)
{
    if (text)
    {
        xCMemoryTextStream oStream;
        if (!xISerializable::SaveContentToTextStream(object, oStream))
            return false;
        out.assign(oStream.GetContent().Sz(), oStream.GetContent().GetLength());
        return true;
    }
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(object, oStream))
        return false;
    out.assign(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount());
    return true;
}
} // namespace xFuzzLoadSave
