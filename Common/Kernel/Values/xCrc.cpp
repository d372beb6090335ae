// CRC-32 and CRC-64 over byte buffers, with tables built at compile time.
#include "Common/Kernel/Values/xCrc.h"

namespace
{
template <class T>
struct xSTCrcTable
{
    T m_aEntries[256];
};

// The table of a reflected CRC, from the polynomial in its reflected form.
template <class T>
constexpr xSTCrcTable<T> _BuildReflectedTable(T reflectedPolynomial)
{
    xSTCrcTable<T> oTable{};
    for (unsigned i = 0; i < 256; ++i)
    {
        T uValue = T(i);
        for (unsigned bit = 0; bit < 8; ++bit)
            uValue = (uValue & 1) ? T((uValue >> 1) ^ reflectedPolynomial) : T(uValue >> 1);
        oTable.m_aEntries[i] = uValue;
    }
    return oTable;
}

constexpr xSTCrcTable<xUInt32> c_oCrc32Table = _BuildReflectedTable<xUInt32>(0xEDB88320u);
constexpr xSTCrcTable<xUInt64> c_oCrc64Table = _BuildReflectedTable<xUInt64>(0x95AC9329AC4BC9B5ull);
} // namespace

xUInt32 xCrc32(xByte const* data, xUInt64 length, xUInt32 previous)
{
    xUInt32 uCrc = ~previous;
    for (xUInt64 i = 0; i < length; ++i)
        uCrc = c_oCrc32Table.m_aEntries[(uCrc ^ data[i]) & 0xFFu] ^ (uCrc >> 8);
    return ~uCrc;
}

xUInt64 xCrc64(xByte const* data, xUInt64 length, xUInt64 previous)
{
    xUInt64 uCrc = previous;
    for (xUInt64 i = 0; i < length; ++i)
        uCrc = c_oCrc64Table.m_aEntries[(uCrc ^ data[i]) & 0xFFu] ^ (uCrc >> 8);
    return uCrc;
}
