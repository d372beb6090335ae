// The incremental 32-bit checksum with which classes turn names and values
// into 32-bit identifiers.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

// The builder's own CRC-32 table, filled on first use.
extern xUInt32 g_au32Crc32Table[256];

class xCChecksumBuildTable
{
public:
    // Fills g_au32Crc32Table the first time it is called.
    static void BuildIfNeeded();

private:
    static bool ms_bInitDone;
};

class xCChecksumBuilder
{
public:
    xCChecksumBuilder() { Clear(); }

    // Makes sure the table exists and restarts at 0.
    void Clear();
    // Folds a word in: the CRC-32 of the current value's bytes and the word's
    // bytes taken alternately, least significant first.
    void AddUInt(xUInt32 value);
    // Folds in the CRC-32 of the bytes.
    void AddBuffer(void const* data, xUInt32 size);
    // Folds in the text's characters; an empty text changes nothing.
    void AddString(xCTStr<char> const& text);

    xUInt32 GetValue() const { return m_u32Value; }

private:
    xUInt32 m_u32Value;
};
