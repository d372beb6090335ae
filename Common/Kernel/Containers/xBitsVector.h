// A growable vector of bits, least significant bit of each byte first (bit i
// is bit i mod 8 of byte i / 8); the bytes come from the engine allocator.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCBitsVector
{
public:
    xCBitsVector() : m_pData(nullptr), m_uCapacity(0), m_uLength(0) {}
    xCBitsVector(xCBitsVector const& other) : xCBitsVector() { CopyFrom(other); }
    xCBitsVector& operator=(xCBitsVector const& other)
    {
        CopyFrom(other);
        return *this;
    }
    ~xCBitsVector() { Clear(); }

    // Frees the bytes.
    void Clear();
    // New bits are not cleared. Storage grows by doubling from 8 bytes and
    // shrinks when at most half of it would be used.
    void SetLength(xUInt bits);
    // Appends count bits from the start of the buffer.
    void Add(void const* bits, xUInt count);

    bool GetBit(xUInt index) const { return (m_pData[index >> 3] >> (index & 7)) & 1; }
    // Bits first to first + count - 1 into the start of out; the bits of its
    // last byte after them keep their values.
    void Get(void* out, xUInt first, xUInt count) const;
    void GetLastBits(void* out, xUInt count) const { Get(out, m_uLength - count, count); }

    void CopyFrom(xCBitsVector const& other);
    // Takes over the other's storage and leaves it empty.
    void TransferFrom(xCBitsVector& other);

    xUInt GetLength() const { return m_uLength; }
    xUInt GetCapacity() const { return m_uCapacity; }
    xUInt GetByteCount() const { return _GetByteCount(m_uLength); }
    xUInt8 const* GetData() const { return m_pData; }
    xUInt8* GetData() { return m_pData; }

private:
    static xUInt _GetByteCount(xUInt bits) { return xUInt((xUInt64(bits) + 7) / 8); }
    void _Reallocate(xUInt capacity);

    xUInt8* m_pData;
    xUInt32 m_uCapacity;
    xUInt32 m_uLength;
};
