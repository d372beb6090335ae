// CRC-32 and CRC-64 over byte buffers, chainable through the previous result.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// The standard (reflected, complemented) CRC-32 of polynomial 0x04C11DB7.
// A previous value of 0 starts a new checksum; passing a result back as the
// previous value continues it over more data.
xUInt32 xCrc32(xByte const* data, xUInt64 length, xUInt32 previous);

// The reflected CRC-64 of polynomial 0xAD93D23594C935A9, starting from the
// previous value, with no complement before or after.
xUInt64 xCrc64(xByte const* data, xUInt64 length, xUInt64 previous);
