// The binary format reader (.xb): reads what xCBinarySaver writes (format
// versions 2 to 12) into a caller's main object, creating the pointed objects.
#pragma once

#include "Common/Basis/Serialization/xLoadedObjectGraph.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Streams/xFileBinaryStream.h"
#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xCMemoryBinaryStream;
class xIMetaClass;
class xIReadBinaryStream;
class xISerializable;

class xCBinaryLoader : public xISerializer
{
public:
    static constexpr xUInt32 c_u32MaxClassCount = 512;
    // Longest string (bytes) or wide string (16-bit units) accepted.
    static constexpr xUInt32 c_u32MaxStringLength = 0x4000000u;

    xCBinaryLoader();
    ~xCBinaryLoader() override;

    using xISerializer::Serialize;

    // Takes the stream (not owned) and reads the header; false on a refused
    // or damaged header.
    bool Open(xIReadBinaryStream& stream);
    // Opens the file ("rb") and reads the header; on failure it is closed.
    bool Open(xCTStr<char> const& path);
    void Close();

    // The version word and, from version 3, the flag list. A first word
    // equal to the begin mark is the header-less format 1.1: the stream is
    // rewound and the file refused.
    bool ReadHeader();
    bool ReadHeaderFlags();
    bool ReadCheckBlock(xUInt32 mark);

    // Reads the class table, the object table (creating the objects), the
    // pointed objects and then the main object, and runs the post-load pass.
    // On success the created objects that the main object's pointers do not
    // reach and no owner took (TakeLoadedObject) are destroyed (damaged
    // tables listing unused objects) and the others stay with the objects
    // that point at them; on failure every created object that no owner took
    // is destroyed.
    bool ProcessObjectAndPointers(xISerializable& object, char const* name) override;

    bool IsSaving() const override { return false; }
    xCVersion GetFileVersion() const override { return m_oFileVersion; }
    // The stream's name, else the path it was opened on, else "<Null Binary Stream>".
    xCTStr<char> GetDebugDataSourceName() const override;
    // Why the last refused operation failed (empty when none did).
    xCTStr<char> GetLastError() const { return m_sError; }

    bool Serialize(xISerializable*& pointer, char const* name) override;

    void DropPointerRead(xISerializable const& object) override;
    bool Serialize(xISerializable& object, char const* name) override;
    bool Serialize(int& value, char const* name) override;
    bool Serialize(unsigned int& value, char const* name) override;
    bool Serialize(long long& value, char const* name) override;
    bool Serialize(unsigned long long& value, char const* name) override;
    bool Serialize(float& value, char const* name) override;
    bool Serialize(bool& value, char const* name) override;
    bool Serialize(unsigned char& value, char const* name) override;
    bool Serialize(xCTString<char>& value, char const* name) override;
    bool Serialize(xCTString<wchar_t>& value, char const* name) override;
    // The buffer needs room for the text and its terminating zero.
    bool Serialize(char* chars, unsigned count, char const* name) override;
    bool Serialize(wchar_t* chars, unsigned count, char const* name) override;
    // Fails when the stored size exceeds size; reads nothing more for 0.
    bool Serialize(void* bytes, unsigned size, char const* name) override;

private:
    // The reads: in place from a memory body, else through the stream.
    bool _Read(void* buffer, unsigned size);
    // Once per field of every object: kept inline for the memory body.
    bool _ReadU32(xUInt32& value)
    {
        if (!m_pu8Body)
            return _ReadU32FromStream(value);
        if (m_u32BodySize - m_u32BodyPosition < 4)
            return false;
        xUInt8 const* const pBytes = m_pu8Body + m_u32BodyPosition;
        value = xUInt32(pBytes[0]) | (xUInt32(pBytes[1]) << 8) | (xUInt32(pBytes[2]) << 16) |
                (xUInt32(pBytes[3]) << 24);
        m_u32BodyPosition += 4;
        return true;
    }
    bool _ReadU32FromStream(xUInt32& value);
    bool _ReadStringFromStream(xCTString<char>& value, xUInt32 length);
    // A stored length checked against the limit and what the stream holds.
    bool _ReadLength(xUInt32& length, unsigned unitSize);
    bool _ReadWideUnits(xUInt32 units, xCTVector<wchar_t>& chars);
    // One object record; createdClass: the class the object was created
    // from, when this load created it.
    bool _ReadRecord(xISerializable& object, xIMetaClass const* createdClass);
    // The object's classes against the class table entry of classIndex.
    bool _CheckRecordClasses(xISerializable& object, xIMetaClass const* createdClass, xUInt32 classIndex);
    bool _ReadClassTable();
    bool _ReadObjectTable();
    bool _CreateTableObjects(xCTVector<xUInt32> const& classIds);
    // After a body was read: a table object that the main object does not
    // reach and no owner took has no owner, and nothing could ever free it.
    void _DestroyOrphans();
    // Destroys what a failed body created and no owner took; forgets the rest.
    void _ReleaseFailedObjects();
    // Records the first reason of a failure; always false.
    bool _Fail(char const* reason);
    void _LogFailure() const;
    void _BeginBody();
    void _EndBody();
    // Bytes left in the stream, or all ones when the stream cannot tell.
    xUInt32 _GetRemaining() const;

    xCFileBinaryStream m_oFile;
    xIReadBinaryStream* m_pStream = nullptr;
    // The stream when it is in memory: it tells what it still holds.
    xCMemoryBinaryStream* m_pMemoryStream = nullptr;
    // The memory stream's bytes while a body is read from them.
    xUInt8 const* m_pu8Body = nullptr;
    // The read position never passes the size.
    xUInt32 m_u32BodySize = 0;
    xUInt32 m_u32BodyStart = 0;
    xUInt32 m_u32BodyPosition = 0;
    xCVersion m_oFileVersion;
    xCTString<char> m_sPath;
    xCTString<char> m_sError;
    // Bytes read since the stream was opened at its beginning (own file only).
    xUInt64 m_u64Consumed = 0;
    xUInt64 m_u64StreamSize = xCt::u64Max;
    // The objects this load created (block, class), and the pointers read between them.
    xCTVector<xCTPair<void*, xIMetaClass const*>> m_voCreated;
    xCLoadedObjectGraph m_oPointers;
    // Object records being read, one inside the other.
    unsigned m_uRecordDepth = 0;
    // Per class table entry: the class whose chain was checked against it.
    xCTVector<xIMetaClass const*> m_vpCheckedClasses;
};
