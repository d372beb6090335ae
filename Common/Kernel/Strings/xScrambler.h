// A self-inverse byte scrambler: each byte is XORed with the seed plus its index.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// Byte i becomes itself XOR ((seed + i) mod 256).
void xEncryptXor8(xByte* data, xUInt32 length, xByte seed);
// The same operation: scrambling twice with one seed restores the data.
void xDecryptXor8(xByte* data, xUInt32 length, xByte seed);
