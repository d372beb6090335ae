// A small byte-buffer serializer for the mesh tests and the mesh fuzz target:
// every value little-endian as the binary format stores it, strings as a
// 32-bit length and their bytes, objects as their class id and version then
// their content. The writer also keeps a trace of every field (kind, name,
// value), so tests can check the exact field sequence.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Strings/xString.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace xMeshTest
{
// Writes objects to bytes in memory and reads them back through the same Serialize interface. The
// writer appends each value to its buffer and notes it in the trace; the reader moves a position
// through memory it does not own and returns false as soon as a value does not fit. The bytes
// carry no field names or types, so reads must come in the order and with the types of the writes.
// This constant takes the place of the class id when an object pointer is null.
constexpr xUInt32 c_uNullObject = 0xFFFFFFFFu;

class xCTestSerializerBase : public xISerializer
{
public:
    using xISerializer::Serialize;
    // Writer and reader report the same version, so content that depends on it takes the same path
    // both ways.
    xCVersion GetFileVersion() const override { return xCVersion(1, 12); }
};

class xCTestWriter : public xCTestSerializerBase
{
public:
    using xISerializer::Serialize;

    bool IsSaving() const override { return true; }
    void AddDebug(char const* text) override { _Trace("debug", nullptr, text); }

    bool Serialize(xISerializable*& pointer, char const* name) override
    {
        // A null pointer is four bytes and nothing else: no version or content follows the marker.
        if (!pointer)
            return _Put(c_uNullObject, "ptr", name);
        xIMetaClass const* const pClass = pointer->GetMetaClass();
        // Without a class there is no id to write, so the call fails before any byte is added.
        if (!pClass)
            return false;
        xCVersion const oVersion = pClass->GetVersion();
        // Major goes in the upper 16 bits, minor in the lower: version 1.12 becomes 0x0001000C, or
        // 65548. The reader splits it the same way.
        xUInt32 const uVersion = xUInt32(oVersion.GetMajor()) << 16 | oVersion.GetMinor();
        // The && chain fixes the layout as id, version, content, and stops at the first failure.
        return _Put(pClass->GetId(), "ptr", name) && _Put(uVersion, "ver", nullptr) && pointer->Serialize(*this);
    }
    // The object already exists on both sides, so neither an id nor a version is stored.
    bool Serialize(xISerializable& object, char const*) override { return object.Serialize(*this); }
    bool Serialize(int& value, char const* name) override { return _Put(value, "i32", name); }
    bool Serialize(unsigned int& value, char const* name) override { return _Put(value, "u32", name); }
    bool Serialize(long long& value, char const* name) override { return _Put(value, "i64", name); }
    bool Serialize(unsigned long long& value, char const* name) override { return _Put(value, "u64", name); }
    bool Serialize(float& value, char const* name) override { return _Put(value, "f32", name); }
    bool Serialize(bool& value, char const* name) override
    {
        // Stored as one byte of 0 or 1, whatever the size of bool is.
        xUInt8 u = value ? 1 : 0;
        return _Put(u, "bool", name);
    }
    bool Serialize(unsigned char& value, char const* name) override { return _Put(value, "u8", name); }
    bool Serialize(xCTString<char>& value, char const* name) override
    {
        // The length does not count the terminator, which is not stored: "abc" takes 4 + 3 = 7
        // bytes. The length gets no trace line of its own.
        xUInt32 const uLength = value.GetLength();
        _Raw(&uLength, 4);
        _Raw(value.Sz(), uLength);
        _Trace("str", name, std::string(value.Sz(), uLength));
        return true;
    }
    // Wide text is refused on both sides, so an object holding such a field fails instead of
    // losing it.
    bool Serialize(xCTString<wchar_t>&, char const*) override { return false; }
    bool Serialize(char* chars, unsigned count, char const* name) override { return Serialize(static_cast<void*>(chars), count, name); }
    bool Serialize(wchar_t*, unsigned, char const*) override { return false; }
    // The size goes into the trace but not into the bytes; the reader must ask for the same size.
    bool Serialize(void* bytes, unsigned size, char const* name) override
    {
        _Raw(bytes, size);
        _Trace("raw", name, std::to_string(size));
        return true;
    }

    std::vector<xUInt8> const& GetBytes() const { return m_vBytes; }
    // One line per field: "kind name=value" (name "-" when null), the first 4096.
    std::vector<std::string> const& GetTrace() const { return m_vTrace; }
    std::string GetTraceText() const
    {
        std::string s;
        for (std::string const& line : m_vTrace)
            s += line + "\n";
        return s;
    }

private:
    template <class T>
    bool _Put(T value, char const* kind, char const* name)
    {
        // Copies the value as it lies in memory, so the byte order is the host's.
        _Raw(&value, sizeof(T));
        // std::to_string gives floats six decimals: 0.5 named x is traced as "f32 x=0.500000". The
        // integer cast makes a byte print as a number.
        if constexpr (std::is_floating_point_v<T>)
            _Trace(kind, name, std::to_string(value));
        else
            _Trace(kind, name, std::to_string(static_cast<long long>(value)));
        return true;
    }
    void _Raw(void const* bytes, unsigned size)
    {
        // The pointer of an empty block may be null, so it is not touched.
        if (size)
            m_vBytes.insert(m_vBytes.end(), static_cast<xUInt8 const*>(bytes), static_cast<xUInt8 const*>(bytes) + size);
    }
    void _Trace(char const* kind, char const* name, std::string const& value)
    {
        // Big meshes keep only the start of their trace.
        if (m_vTrace.size() >= c_uTraceLimit)
            return;
        m_vTrace.push_back(std::string(kind) + " " + (name ? name : "-") + "=" + value);
    }

    // Limits the trace only; the bytes are kept in full.
    static constexpr size_t c_uTraceLimit = 4096;

    std::vector<xUInt8> m_vBytes;
    std::vector<std::string> m_vTrace;
};

class xCTestReader : public xCTestSerializerBase
{
public:
    using xISerializer::Serialize;

    // Keeps the pointer without copying, so the bytes must outlive the reader.
    xCTestReader(void const* data, size_t size) : m_pData(static_cast<xUInt8 const*>(data)), m_uSize(size) {}
    explicit xCTestReader(std::vector<xUInt8> const& bytes) : xCTestReader(bytes.data(), bytes.size()) {}
    // As a loader does: what it made and no owner took is freed.
    ~xCTestReader() override
    {
        // A nested object is listed before its holder, because an object is added only after its
        // content was read.
        for (auto const& rMade : m_vMade)
            if (!IsLoadedObjectTaken(*static_cast<xISerializable*>(rMade.first)))
                rMade.second->DestroyObject(rMade.first);
    }
    // Two readers with the same list would destroy the same objects twice.
    xCTestReader(xCTestReader const&) = delete;
    xCTestReader& operator=(xCTestReader const&) = delete;

    bool IsSaving() const override { return false; }

    // Objects are created through their class; each records its class version
    // for the content it reads.
    bool Serialize(xISerializable*& pointer, char const*) override
    {
        // Cleared first, so that every failing return leaves the caller with null.
        pointer = nullptr;
        xUInt32 uClassId = 0;
        if (!_Get(uClassId))
            return false;
        // The null marker is a successful read; the next field starts right after it.
        if (uClassId == c_uNullObject)
            return true;
        xUInt32 uVersion = 0;
        xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(uClassId);
        if (!pClass || !_Get(uVersion) || ++m_uDepth > 8)
            return false;
        void* const pObject = pClass->CreateObject();
        // The id comes from the bytes and may name any registered class, so the kind is checked
        // before the void pointer is cast.
        xISerializable* const pSerializable =
            pObject && pClass->IsKindOf(*xCTRegisterClass<xISerializable>::MetaClass()) ? static_cast<xISerializable*>(pObject)
                                                                                         : nullptr;
        if (!pSerializable)
        {
            pClass->DestroyObject(pObject);
            --m_uDepth;
            return false;
        }
        bool bRead = PushLoadInfo();
        // Undoes the writer's packing: 65548 gives major 1 and minor 12.
        AddLoadedClassInfo(uClassId, pClass->GetName(), xSClassInfo(uVersion >> 16, uVersion & 0xFFFFu));
        bRead = bRead && pSerializable->Serialize(*this);
        PopLoadInfo();
        --m_uDepth;
        if (!bRead)
        {
            pClass->DestroyObject(pObject);
            return false;
        }
        // Listed only once fully read; from here the destructor frees the object unless an owner
        // took it.
        m_vMade.emplace_back(pObject, pClass);
        pointer = pSerializable;
        return true;
    }
    bool Serialize(xISerializable& object, char const*) override { return object.Serialize(*this); }
    bool Serialize(int& value, char const*) override { return _Get(value); }
    bool Serialize(unsigned int& value, char const*) override { return _Get(value); }
    bool Serialize(long long& value, char const*) override { return _Get(value); }
    bool Serialize(unsigned long long& value, char const*) override { return _Get(value); }
    bool Serialize(float& value, char const*) override { return _Get(value); }
    bool Serialize(bool& value, char const*) override
    {
        // Read through a byte because a bool may only hold 0 or 1; any other non-zero byte counts
        // as true.
        xUInt8 u = 0;
        if (!_Get(u))
            return false;
        value = u != 0;
        return true;
    }
    bool Serialize(unsigned char& value, char const*) override { return _Get(value); }
    bool Serialize(xCTString<char>& value, char const*) override
    {
        xUInt32 uLength = 0;
        // The position never passes the size, so this subtraction cannot wrap, while adding a huge
        // length to the position might. With 10 bytes and the length read, 6 remain and a length
        // of 7 fails.
        if (!_Get(uLength) || uLength > m_uSize - m_uPosition)
            return false;
        // The pointer-keeping form: the text may end the buffer, or begin with a zero.
        value.Assign(xCTStr<char>(reinterpret_cast<char const*>(m_pData + m_uPosition), nullptr, uLength, false, false));
        m_uPosition += uLength;
        return true;
    }
    bool Serialize(xCTString<wchar_t>&, char const*) override { return false; }
    bool Serialize(char* chars, unsigned count, char const* name) override { return Serialize(static_cast<void*>(chars), count, name); }
    bool Serialize(wchar_t*, unsigned, char const*) override { return false; }
    bool Serialize(void* bytes, unsigned size, char const*) override
    {
        // A block that does not fit leaves both the target and the position unchanged.
        if (size > m_uSize - m_uPosition)
            return false;
        if (size)
            std::memcpy(bytes, m_pData + m_uPosition, size);
        m_uPosition += size;
        return true;
    }

    size_t GetPosition() const { return m_uPosition; }
    bool IsAtEnd() const { return m_uPosition == m_uSize; }

private:
    template <class T>
    bool _Get(T& value)
    {
        if (sizeof(T) > m_uSize - m_uPosition)
            return false;
        // memcpy because the position need not be aligned: after the string "abc" at the start,
        // the next value begins at byte 7.
        std::memcpy(&value, m_pData + m_uPosition, sizeof(T));
        m_uPosition += sizeof(T);
        return true;
    }

    xUInt8 const* m_pData;
    size_t m_uSize;
    // Each object with the class that created it, since it must be destroyed through that class.
    std::vector<std::pair<void*, xIMetaClass*>> m_vMade;
    size_t m_uPosition = 0;
    unsigned m_uDepth = 0;
};
} // namespace xMeshTest
