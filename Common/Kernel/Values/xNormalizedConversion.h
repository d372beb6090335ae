// Conversions between normalised floats and small integers (vertex colours,
// packed normals, texture coordinates). Each result is clamped to its range.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// x × 65535 (x × 255), truncated; x is expected in 0 to 1.
xUInt16 xUnsignedNormalizedToUInt16(xFloat x);
xUInt8 xUnsignedNormalizedToUInt8(xFloat x);

// Signed results lie in -1 to 1, unsigned ones in 0 to 1.
xFloat xSignedNormalizedFromInt16(short v);
xFloat xSignedNormalizedFromUInt16(unsigned short v);
xFloat xUnsignedNormalizedFromUInt16(unsigned short v);
xFloat xSignedNormalizedFromUInt8(unsigned char v);
xFloat xSignedNormalizedFromInt8(signed char v);
xFloat xUnsignedNormalizedFromUInt8(unsigned char v);

inline xFloat xSignedNormalizedFromBool(xBool v)
{
    return v ? 1.0f : -1.0f;
}
inline xFloat xUnsignedNormalizedFromBool(xBool v)
{
    return v ? 1.0f : 0.0f;
}
