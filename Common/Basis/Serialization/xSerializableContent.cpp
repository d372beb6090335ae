// The whole-content entry points of xISerializable: a main object and all it
// points to, to and from a binary stream or a file.
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Streams/xFileBinaryStream.h"
#include "Common/Kernel/Streams/xFileTextStream.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

namespace
{
constexpr char const* c_szContentName = "Object";
}

bool xISerializable::SaveContentToBinaryStream(xISerializable& object, xIWriteBinaryStream& stream)
{
    xCBinarySaver oSaver;
    return oSaver.Open(stream) && oSaver.ProcessObjectAndPointers(object, c_szContentName);
}

bool xISerializable::LoadContentFromBinaryStream(xISerializable& object, xIReadBinaryStream& stream)
{
    xCBinaryLoader oLoader;
    return oLoader.Open(stream) && oLoader.ProcessObjectAndPointers(object, c_szContentName);
}

bool xISerializable::SaveContentToFile(xISerializable& object, xCTStr<char> const& path, bool binary)
{
    // The content is made in memory and replaces the file only once whole:
    // a failed or cut-short save leaves the old file as it was.
    if (!binary)
    {
        xCMemoryTextStream oText;
        if (!SaveContentToTextStream(object, oText))
            return false;
        xCTString<char> const& sContent = oText.GetContent();
        return xCAtomicFileWriter::WriteWholeFile(path, sContent.Sz(), sContent.GetLength());
    }
    xCMemoryBinaryStream oBinary;
    if (!SaveContentToBinaryStream(object, oBinary))
        return false;
    return xCAtomicFileWriter::WriteWholeFile(path, oBinary.GetContent().GetData(), oBinary.GetContent().GetCount());
}

bool xISerializable::LoadContentFromFile(xISerializable& object, xCTStr<char> const& path, bool binary)
{
    if (!binary)
    {
        xCFileTextStream oText;
        return oText.OpenAsRead(path) && LoadContentFromTextStream(object, oText);
    }
    xCFileBinaryStream oFile;
    if (!oFile.OpenAsRead(path))
        return false;
    return LoadContentFromBinaryStream(object, oFile);
}
