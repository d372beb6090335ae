// The whole-content entry points of xISerializable: a main object and all it
// points to, to and from a binary stream or a file.
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xFileBinaryStream.h"
#include "Common/Kernel/Streams/xFileTextStream.h"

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
    if (!binary)
    {
        xCFileTextStream oText;
        if (!oText.OpenAsWriteCreate(path))
            return false;
        bool const bTextSaved = SaveContentToTextStream(object, oText);
        oText.Close();
        return bTextSaved;
    }
    xCFileBinaryStream oFile;
    if (!oFile.OpenAsWriteCreate(path))
        return false;
    bool const bSaved = SaveContentToBinaryStream(object, oFile);
    oFile.Close();
    return bSaved;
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
