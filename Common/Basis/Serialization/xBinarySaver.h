// The binary format writer (.xb): a main object, every object it reaches
// through pointers and the table of their classes, in the device's
// little-endian byte order.
#pragma once

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Streams/xFileBinaryStream.h"
#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xIWriteBinaryStream;
class xISerializable;

class xCBinarySaver : public xISerializer
{
public:
    static constexpr xUInt32 c_u32FileVersion = 12;
    // Longest string (bytes) or wide string (16-bit units) the format holds.
    static constexpr xUInt32 c_u32MaxStringLength = 0x4000000u;

    xCBinarySaver();
    ~xCBinarySaver() override;

    using xISerializer::Serialize;

    // Takes the stream (not owned) and writes the header; false, with no
    // stream, when a write fails.
    bool Open(xIWriteBinaryStream& stream);
    // Creates the file ("wb") and writes the header; on failure it is closed.
    bool Open(xCTStr<char> const& path);
    void Close();
    bool IsOpen() const { return m_pStream != nullptr; }

    // The version word, then the flag list.
    bool WriteHeader();
    bool WriteHeaderFlags();

    // Class table, object table, the pointed objects, then the main object.
    bool ProcessObjectAndPointers(xISerializable& object, char const* name) override;
    // One object record: begin mark, class index, fields, end mark.
    bool SerializeObject(xISerializable& object, char const* name, bool isMainObject);

    bool IsSaving() const override { return true; }
    xCVersion GetFileVersion() const override { return xCVersion(1, c_u32FileVersion); }

    bool Serialize(xISerializable*& pointer, char const* name) override;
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
    // Zero-terminated texts in fixed buffers: the text's length, then its
    // characters. A buffer without a terminator is refused (it could not be read back).
    bool Serialize(char* chars, unsigned count, char const* name) override;
    bool Serialize(wchar_t* chars, unsigned count, char const* name) override;
    bool Serialize(void* bytes, unsigned size, char const* name) override;

private:
    bool _Write(void const* data, unsigned size);
    bool _WriteU32(xUInt32 value);
    bool _WriteU64(xUInt64 value);
    bool _WriteString(char const* text, unsigned length);
    bool _WriteWideString(wchar_t const* text, unsigned length);
    bool _WriteClassTable();
    bool _WriteObjectTable();
    bool _FindClassIndex(xISerializable const& object, xUInt32& index) const;
    // Table position of a pointed object: the one after the last found
    // when it matches (chains and lists are met in table order), else from
    // the sorted pointer index.
    bool _FindObjectIndex(xISerializable const* object, xUInt32& index);
    // What follows a record's begin mark: the class index, the fields and the end mark.
    bool _WriteRecordRest(xISerializable& object, xUInt32 classIndex);

    xCFileBinaryStream m_oFile;
    xIWriteBinaryStream* m_pStream = nullptr;
    // (object address, table position), sorted by address.
    xCTVector<xCTPair<xUIntPtr, xUInt32>> m_voObjectIndex;
    // Per object table entry: its class index, found once for the table.
    xCTVector<xUInt32> m_vu32ObjectClasses;
    xUInt32 m_u32NextObjectHint = 0;
};
