// The self-inverse XOR byte scrambler.
#include "Common/Kernel/Strings/xScrambler.h"

void xEncryptXor8(xByte* data, xUInt32 length, xByte seed)
{
    // The cast wraps the mask: seed 250 at index 10 gives 260, which becomes 4.
    for (xUInt32 i = 0; i < length; ++i)
        data[i] ^= xByte(seed + i);
}

void xDecryptXor8(xByte* data, xUInt32 length, xByte seed)
{
    xEncryptXor8(data, length, seed);
}
