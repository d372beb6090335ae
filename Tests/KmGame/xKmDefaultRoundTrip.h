// The check that a class saves what it loads: a default object saved in
// either form, loaded into a fresh one and saved again gives the same bytes.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace xKmDefaultRoundTrip
{
// Saves an object to memory as text or binary and returns the result as a string, which Load feeds
// to a second object and ExpectEveryClass compares after saving that one too. The length is passed
// explicitly, since binary content may hold zero bytes at which a plain C string would end. A
// failed save is reported, but the bytes written so far are still returned.
inline std::string Save(xISerializable& object, bool text)
{
    if (text)
    {
        xCMemoryTextStream oStream;
        EXPECT_TRUE(xISerializable::SaveContentToTextStream(object, oStream));
        return std::string(oStream.GetContent().Sz(), oStream.GetContent().GetLength());
    }
    xCMemoryBinaryStream oStream;
    EXPECT_TRUE(xISerializable::SaveContentToBinaryStream(object, oStream));
    return std::string(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount());
}

inline bool Load(xISerializable& object, bool text, std::string const& bytes)
{
    if (text)
    {
        xCMemoryTextStream oStream;
        oStream.WriteLine(xCTStr<char>(bytes.c_str(), unsigned(bytes.size())));
        return xISerializable::LoadContentFromTextStream(object, oStream);
    }
    xCMemoryBinaryStream oStream;
    oStream.Write(bytes.data(), unsigned(bytes.size()));
    // Writing leaves the position behind the last byte; without going back, the load would start
    // at the end and find nothing.
    oStream.SeekToBeginning();
    return xISerializable::LoadContentFromBinaryStream(object, oStream);
}

inline void ExpectEveryClass(std::initializer_list<xIMetaClass*> classes)
{
    for (xIMetaClass* pMeta : classes)
        for (bool bText : {false, true})
        {
            SCOPED_TRACE(std::string(pMeta->GetName().Sz()) + (bText ? " text" : " binary"));
            // The cast is unchecked, so each listed class must derive from xISerializable and be
            // one its meta class can create. A null object stops the whole run, not just this
            // class.
            xISerializable* const pFirst = static_cast<xISerializable*>(pMeta->CreateObject());
            xISerializable* const pSecond = static_cast<xISerializable*>(pMeta->CreateObject());
            ASSERT_NE(pFirst, nullptr);
            ASSERT_NE(pSecond, nullptr);
            std::string const sBytes = Save(*pFirst, bText);
            EXPECT_TRUE(Load(*pSecond, bText, sBytes));
            // Compares bytes and not fields, so it works for any class without knowing its
            // members.
            EXPECT_EQ(Save(*pSecond, bText), sBytes);
            pMeta->DestroyObject(pFirst);
            pMeta->DestroyObject(pSecond);
        }
}
} // namespace xKmDefaultRoundTrip
