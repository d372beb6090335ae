// MD5 digests (RFC 1321) of texts and byte ranges, for identifiers and cache
// keys that must be stable across runs.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

template <class T>
class xCTStr;
template <class T>
class xCTString;

// Replaces out with the 32 lower-case hexadecimal digits of the digest of the
// text's bytes (no terminating zero).
void xComputeMd5Hexa(xCTStr<char> const& text, xCTString<char>& out);
// The 16 digest bytes of size bytes.
void xComputeMd5(void const* data, xUInt32 size, xUInt8 (&digest)[16]);
// The compression function on one 64-byte block, updating A, B, C, D.
void _xMd5ProcessBlock(xUInt32 (&state)[4], xUInt8 const* block);
