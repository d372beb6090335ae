// The incremental 32-bit checksum and its lazily built CRC-32 table.
#include "Common/Kernel/Values/xChecksum.h"

// Each addition replaces the running value with a CRC-32 over that value and the new word, so the
// order of additions matters. Buffers and strings are first reduced to a CRC-32 of their own,
// which AddUInt then folds in. _Crc32 reads the table without checking it, so Clear, which the
// constructor calls, has it built beforehand.
xUInt32 g_au32Crc32Table[256];
bool xCChecksumBuildTable::ms_bInitDone = false;

namespace
{
// Reverses the lowest bits: 0x01 over 8 bits becomes 0x80.
xUInt32 _Reflect(xUInt32 value, unsigned bits)
{
    xUInt32 uResult = 0;
    for (unsigned i = 0; i < bits; ++i, value >>= 1)
        uResult = (uResult << 1) | (value & 1u);
    return uResult;
}

xUInt32 _Crc32(xByte const* data, xUInt32 size)
{
    // Starting from all ones and inverting at the end makes the result for no bytes 0.
    xUInt32 uCrc = 0xFFFFFFFFu;
    for (xUInt32 i = 0; i < size; ++i)
        uCrc = g_au32Crc32Table[(uCrc ^ data[i]) & 0xFFu] ^ (uCrc >> 8);
    return ~uCrc;
}
} // namespace

void xCChecksumBuildTable::BuildIfNeeded()
{
    if (ms_bInitDone)
        return;
    // The straight (most significant bit first) division, with the input and
    // output reversed, gives the entries of the reflected table.
    xUInt32 const uPolynomial = 0x04C11DB7u;
    for (xUInt32 i = 0; i < 256; ++i)
    {
        xUInt32 uValue = _Reflect(i, 8) << 24;
        for (unsigned bit = 0; bit < 8; ++bit)
            uValue = (uValue & 0x80000000u) ? (uValue << 1) ^ uPolynomial : uValue << 1;
        g_au32Crc32Table[i] = _Reflect(uValue, 32);
    }
    ms_bInitDone = true;
}

void xCChecksumBuilder::Clear()
{
    xCChecksumBuildTable::BuildIfNeeded();
    m_u32Value = 0;
}

void xCChecksumBuilder::AddUInt(xUInt32 value)
{
    xByte aBytes[8];
    for (unsigned i = 0; i < 4; ++i)
    {
        // With a current value of 0 and the word 0x12345678 the bytes are 00 78 00 56 00 34 00 12.
        aBytes[2 * i] = xByte(m_u32Value >> (8 * i));
        aBytes[2 * i + 1] = xByte(value >> (8 * i));
    }
    m_u32Value = _Crc32(aBytes, 8);
}

void xCChecksumBuilder::AddBuffer(void const* data, xUInt32 size)
{
    AddUInt(_Crc32(static_cast<xByte const*>(data), size));
}

void xCChecksumBuilder::AddString(xCTStr<char> const& text)
{
    // Needed because AddBuffer folds in a zero word even for size 0, which would generally change
    // the value.
    if (text.IsEmpty())
        return;
    AddBuffer(text.Sz(), text.GetLength());
}
