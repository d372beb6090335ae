// Whole-object saving and loading through both serialisation formats, for
// tests that check a class's stored form in .xt and .xb alike.
#pragma once

#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <gtest/gtest.h>

#include <string>

namespace xTestFormat
{
// The saved image as bytes (a text for .xt).
inline std::string Save(xISerializable& object, bool binary)
{
    if (binary)
    {
        xCMemoryBinaryStream oStream;
        xCBinarySaver oSaver;
        EXPECT_TRUE(oSaver.Open(oStream));
        EXPECT_TRUE(oSaver.ProcessObjectAndPointers(object, "Object"));
        return std::string(oStream.GetContent().begin(), oStream.GetContent().end());
    }
    xCMemoryTextStream oStream;
    xCTextSaver oSaver;
    EXPECT_TRUE(oSaver.Open(oStream));
    EXPECT_TRUE(oSaver.ProcessObjectAndPointers(object, "Object"));
    return oStream.GetContent().Sz();
}

inline bool Load(std::string const& image, xISerializable& object, bool binary)
{
    if (binary)
    {
        xCMemoryBinaryStream oStream;
        if (!image.empty())
            oStream.Write(image.data(), unsigned(image.size()));
        return xISerializable::LoadContentFromBinaryStream(object, oStream);
    }
    xCMemoryTextStream oStream;
    oStream.PrintF("%s", image.c_str());
    return xISerializable::LoadContentFromTextStream(object, oStream);
}
} // namespace xTestFormat
