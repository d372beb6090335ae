// The binary format writer.
#include "Common/Basis/Serialization/xBinarySaver.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xBinaryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cwchar>

namespace
{
// Both values sit at the top of the 32-bit range because a pointer is stored in the same word as
// an object table index. A table would need over four billion entries before an index could
// collide with them.
constexpr xUInt32 c_u32NullReference = 0xFFFFFFFFu;
constexpr xUInt32 c_u32MainReference = 0xFFFFFFFEu;

// Stores the low byte first whatever the host's byte order, matching how the loader assembles its
// 32-bit values.
void _StoreU32(xUInt8* out, xUInt32 value)
{
    out[0] = xUInt8(value);
    out[1] = xUInt8(value >> 8);
    out[2] = xUInt8(value >> 16);
    out[3] = xUInt8(value >> 24);
}

// The UTF-16 units of one character: two for a code point above U+FFFF,
// U+FFFD for a value beyond Unicode. Returns the number of units.
unsigned _EncodeUtf16(wchar_t ch, xUInt16* units)
{
    xUInt32 const u32Code = xUInt32(ch);
    // Values up to 0xFFFF pass through unchanged, surrogates included, so text already held as
    // UTF-16 keeps its pairs.
    if (u32Code <= 0xFFFFu)
    {
        units[0] = xUInt16(u32Code);
        return 1;
    }
    if (u32Code > 0x10FFFFu)
    {
        units[0] = 0xFFFDu;
        return 1;
    }
    // For U+1F600 the offset is 0xF600: the upper ten bits give 0xD83D and the lower ten give
    // 0xDE00.
    xUInt32 const u32Offset = u32Code - 0x10000u;
    units[0] = xUInt16(0xD800u + (u32Offset >> 10));
    units[1] = xUInt16(0xDC00u + (u32Offset & 0x3FFu));
    return 2;
}
} // namespace

xCBinarySaver::xCBinarySaver()
{
    SetUseLoadInfo(false);
}

xCBinarySaver::~xCBinarySaver()
{
    Close();
}

bool xCBinarySaver::Open(xIWriteBinaryStream& stream)
{
    // Must be set before the header is written, since every write goes through this pointer. The
    // stream is not owned and has to outlive its use here.
    m_pStream = &stream;
    if (WriteHeader())
        return true;
    m_pStream = nullptr;
    return false;
}

bool xCBinarySaver::Open(xCTStr<char> const& path)
{
    if (!m_oFile.OpenAsWriteCreate(path))
        return false;
    if (Open(static_cast<xIWriteBinaryStream&>(m_oFile)))
        return true;
    m_oFile.Close();
    return false;
}

void xCBinarySaver::Close()
{
    // Only the saver's own file is closed; a stream passed in by the caller is merely forgotten.
    if (m_oFile.IsOpen())
        m_oFile.Close();
    m_pStream = nullptr;
}

bool xCBinarySaver::WriteHeader()
{
    return _WriteU32(c_u32FileVersion) && WriteHeaderFlags();
}

// The flag list is a count followed by name and value strings. An uncooked file still stores the
// zero count, so the header keeps its shape.
bool xCBinarySaver::WriteHeaderFlags()
{
    if (!IsCooked())
        return _WriteU32(0);
    xCTStr<char> const sName(c_sCookedFlagName);
    return _WriteU32(1) && _WriteString(sName.Sz(), sName.GetLength()) && _WriteString("1", 1);
}

bool xCBinarySaver::ProcessObjectAndPointers(xISerializable& object, char const* name)
{
    if (!m_pStream)
        return false;
    // The base class step comes first because the class and object tables written below are taken
    // from the base class.
    if (!xISerializer::ProcessObjectAndPointers(object, name))
        return false;
    if (!_WriteClassTable() || !_WriteObjectTable())
        return false;

    xCTVector<xISerializable*> const& rvpObjects = GetObjectTable();
    // The records' names are not stored: the table objects go without them.
    for (unsigned i = 0; i < rvpObjects.GetCount(); ++i)
    {
        // Writes the same layout as SerializeObject, but reuses the class index found while
        // writing the object table instead of searching for it again.
        if (!_WriteU32(ms_uBeginBlock) || !_WriteRecordRest(*rvpObjects[i], m_vu32ObjectClasses[i]))
            return false;
    }
    return SerializeObject(object, name, true);
}

// Records refer to a class by its position in this table, not by the id stored in the entry, so
// the order written here must match the one _FindClassIndex reports.
bool xCBinarySaver::_WriteClassTable()
{
    xCTVector<xCMetaClassSaveInfo> const& rvoClasses = GetClassSaveInfos();
    if (!_WriteU32(ms_uBeginBlock) || !_WriteU32(rvoClasses.GetCount()))
        return false;
    for (xCMetaClassSaveInfo const& rClass : rvoClasses)
    {
        if (!_WriteString(rClass.m_sName.Sz(), rClass.m_sName.GetLength()) || !_WriteU32(rClass.m_uId) ||
            !_WriteU32(rClass.m_uVersionMaj) || !_WriteU32(rClass.m_uVersionMin) || !_WriteU32(rClass.m_uParentId))
            return false;
    }
    return _WriteU32(ms_uEndBlock);
}

// Stores one class index per object, which lets a loader create all objects before reading any
// record. It also prepares the address lookup and the class indices that the later records depend
// on.
bool xCBinarySaver::_WriteObjectTable()
{
    xCTVector<xISerializable*> const& rvpObjects = GetObjectTable();
    m_voObjectIndex.Clear();
    m_voObjectIndex.SetLength(rvpObjects.GetCount(), true);
    for (unsigned i = 0; i < rvpObjects.GetCount(); ++i)
        m_voObjectIndex[i] = xCTPair<xUIntPtr, xUInt32>(reinterpret_cast<xUIntPtr>(rvpObjects[i]), i);
    // Sorted by address for the binary search in _FindObjectIndex; the paired value keeps the
    // object's position in the unsorted table, which is what the file stores.
    std::sort(m_voObjectIndex.begin(), m_voObjectIndex.end(),
              [](auto const& a, auto const& b) { return a.m_tKey < b.m_tKey; });

    // A hint left from an earlier save would refer to a different table.
    m_u32NextObjectHint = 0;
    m_vu32ObjectClasses.SetLength(rvpObjects.GetCount(), true);
    if (!_WriteU32(ms_uBeginBlock) || !_WriteU32(rvpObjects.GetCount()))
        return false;
    for (unsigned i = 0; i < rvpObjects.GetCount(); ++i)
    {
        if (!_FindClassIndex(*rvpObjects[i], m_vu32ObjectClasses[i]) || !_WriteU32(m_vu32ObjectClasses[i]))
            return false;
    }
    return _WriteU32(ms_uEndBlock);
}

bool xCBinarySaver::_FindClassIndex(xISerializable const& object, xUInt32& index) const
{
    unsigned uPosition = 0;
    if (!FindMetaClassSaveInfoFromId(object.GetClassId(), &uPosition))
        return false;
    index = uPosition;
    return true;
}

// Tries the object after the last one found before searching, which is cheap when pointers are met
// in table order. After index 7 is found the hint is 8, so a pointer to object 8 needs no search.
bool xCBinarySaver::_FindObjectIndex(xISerializable const* object, xUInt32& index)
{
    xCTVector<xISerializable*> const& rvpObjects = GetObjectTable();
    if (m_u32NextObjectHint < rvpObjects.GetCount() && rvpObjects[m_u32NextObjectHint] == object)
    {
        index = m_u32NextObjectHint++;
        return true;
    }
    xUIntPtr const uKey = reinterpret_cast<xUIntPtr>(object);
    auto const* pFound = std::lower_bound(m_voObjectIndex.begin(), m_voObjectIndex.end(), uKey,
                                          [](auto const& entry, xUIntPtr key) { return entry.m_tKey < key; });
    // The search returns the first address not below the key, so equality must still be tested. A
    // pointer to an object outside the table fails the save.
    if (pFound == m_voObjectIndex.end() || pFound->m_tKey != uKey)
        return false;
    index = pFound->m_tValue;
    m_u32NextObjectHint = index + 1;
    return true;
}

bool xCBinarySaver::SerializeObject(xISerializable& object, char const*, bool)
{
    xUInt32 u32Class = 0;
    if (!_WriteU32(ms_uBeginBlock) || !_FindClassIndex(object, u32Class))
        return false;
    return _WriteRecordRest(object, u32Class);
}

// The object's Serialize calls back into the overloads below, so embedded objects write complete
// records of their own between this record's class index and end mark.
bool xCBinarySaver::_WriteRecordRest(xISerializable& object, xUInt32 classIndex)
{
    return _WriteU32(classIndex) && object.Serialize(*this) && _WriteU32(ms_uEndBlock);
}

bool xCBinarySaver::Serialize(xISerializable*& pointer, char const*)
{
    if (!pointer)
        return _WriteU32(c_u32NullReference);
    if (pointer == GetMainObject())
        return _WriteU32(c_u32MainReference);
    xUInt32 u32Index = 0;
    return _FindObjectIndex(pointer, u32Index) && _WriteU32(u32Index);
}

bool xCBinarySaver::Serialize(xISerializable& object, char const* name)
{
    return SerializeObject(object, name, &object == GetMainObject());
}

bool xCBinarySaver::Serialize(int& value, char const*)
{
    return _WriteU32(xUInt32(value));
}

bool xCBinarySaver::Serialize(unsigned int& value, char const*)
{
    return _WriteU32(value);
}

bool xCBinarySaver::Serialize(long long& value, char const*)
{
    return _WriteU64(xUInt64(value));
}

bool xCBinarySaver::Serialize(unsigned long long& value, char const*)
{
    return _WriteU64(value);
}

bool xCBinarySaver::Serialize(float& value, char const*)
{
    // Stores the exact bit pattern, so no precision is lost.
    return _WriteU32(std::bit_cast<xUInt32>(value));
}

bool xCBinarySaver::Serialize(bool& value, char const*)
{
    xUInt8 const u8Value = value ? 1 : 0;
    return _Write(&u8Value, 1);
}

bool xCBinarySaver::Serialize(unsigned char& value, char const*)
{
    return _Write(&value, 1);
}

bool xCBinarySaver::Serialize(xCTString<char>& value, char const*)
{
    return _WriteString(value.Sz(), value.GetLength());
}

bool xCBinarySaver::Serialize(xCTString<wchar_t>& value, char const*)
{
    return _WriteWideString(value.Sz(), value.GetLength());
}

bool xCBinarySaver::Serialize(char* chars, unsigned count, char const*)
{
    // A buffer with no terminating zero within count is refused: with count 8, at most 7
    // characters are accepted.
    unsigned const uLength = unsigned(strnlen(chars, count));
    return uLength < count && _WriteString(chars, uLength);
}

bool xCBinarySaver::Serialize(wchar_t* chars, unsigned count, char const*)
{
    unsigned const uLength = unsigned(wcsnlen(chars, count));
    return uLength < count && _WriteWideString(chars, uLength);
}

bool xCBinarySaver::Serialize(void* bytes, unsigned size, char const*)
{
    return _WriteU32(size) && (size == 0 || _Write(bytes, size));
}

bool xCBinarySaver::_Write(void const* data, unsigned size)
{
    // A missing stream or a partial write counts as failure.
    return m_pStream && m_pStream->Write(data, size) == xInt32(size);
}

bool xCBinarySaver::_WriteU32(xUInt32 value)
{
    xUInt8 au8Bytes[4];
    _StoreU32(au8Bytes, value);
    return _Write(au8Bytes, 4);
}

bool xCBinarySaver::_WriteU64(xUInt64 value)
{
    xUInt8 au8Bytes[8];
    // Low half first, continuing the byte order of _StoreU32.
    _StoreU32(au8Bytes, xUInt32(value));
    _StoreU32(au8Bytes + 4, xUInt32(value >> 32));
    return _Write(au8Bytes, 8);
}

bool xCBinarySaver::_WriteString(char const* text, unsigned length)
{
    // A longer text would make a file that no loader accepts.
    if (length > c_u32MaxStringLength)
        return false;
    return _WriteU32(length) && (length == 0 || _Write(text, length));
}

bool xCBinarySaver::_WriteWideString(wchar_t const* text, unsigned length)
{
    if (length > c_u32MaxStringLength)
        return false;
    xCTVector<xUInt8> oBytes;
    // Four bytes are reserved for the unit count, known only after encoding. The length check
    // above keeps this size within 32 bits.
    oBytes.SetLength(length * 2 + 4, false);
    xUInt32 u32Units = 0;
    for (unsigned i = 0; i < length; ++i)
    {
        xUInt16 au16Units[2];
        unsigned const uCount = _EncodeUtf16(text[i], au16Units);
        // A single U+1F600 starts with 6 bytes but needs 8, so the buffer grows to 12. One
        // doubling is enough, as a character adds at most 4 bytes.
        if (4 + (u32Units + uCount) * 2 > oBytes.GetCount())
            oBytes.SetLength(oBytes.GetCount() * 2, false);
        for (unsigned u = 0; u < uCount; ++u, ++u32Units)
        {
            oBytes[4 + u32Units * 2] = xUInt8(au16Units[u]);
            oBytes[4 + u32Units * 2 + 1] = xUInt8(au16Units[u] >> 8);
        }
    }
    // Surrogate pairs can push the unit count past the limit even when the character count passed,
    // and the loader's limit is in units.
    if (u32Units > c_u32MaxStringLength)
        return false;
    _StoreU32(oBytes.GetData(), u32Units);
    return _Write(oBytes.GetData(), 4 + u32Units * 2);
}
