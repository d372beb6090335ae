// The MD5 procedure over a fixed working area on the stack.
#include "Common/Kernel/Values/xMd5.h"

#include "Common/Kernel/Strings/xString.h"

#include <cstring>

namespace
{
// floor(abs(sin(i + 1)) × 2^32), one per step.
constexpr xUInt32 c_auSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left rotations: four per round, repeated over its 16 steps.
constexpr unsigned c_auShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr xUInt32 _RotateLeft(xUInt32 x, unsigned n)
{
    // n must stay within 1 to 31, because a shift by 32 is undefined; the table's values run from
    // 4 to 23.
    return (x << n) | (x >> (32 - n));
}

constexpr xUInt32 _ReadLE32(xUInt8 const* p)
{
    // Built byte by byte, so neither the machine's byte order nor the alignment of p matters.
    return xUInt32(p[0]) | (xUInt32(p[1]) << 8) | (xUInt32(p[2]) << 16) | (xUInt32(p[3]) << 24);
}

void _WriteLE32(xUInt8* p, xUInt32 x)
{
    p[0] = xUInt8(x);
    p[1] = xUInt8(x >> 8);
    p[2] = xUInt8(x >> 16);
    p[3] = xUInt8(x >> 24);
}
} // namespace

// The state carries over from one call to the next, so the blocks of a message must be passed in
// order. The 64 steps run on copies of it, which are added back at the end.
void _xMd5ProcessBlock(xUInt32 (&state)[4], xUInt8 const* block)
{
    xUInt32 auWords[16];
    for (unsigned i = 0; i < 16; ++i)
        auWords[i] = _ReadLE32(block + 4 * i);

    xUInt32 a = state[0];
    xUInt32 b = state[1];
    xUInt32 c = state[2];
    xUInt32 d = state[3];
    // One loop per round, so each round's function and word order stay fixed.
    auto const step = [&](xUInt32 f, unsigned i, unsigned k, unsigned shift) {
        // Computed before the four values move along, because it needs the old a and b; the
        // additions wrap modulo 2^32 as the algorithm requires.
        xUInt32 const uNext = b + _RotateLeft(a + f + c_auSine[i] + auWords[k], shift);
        a = d;
        d = c;
        c = b;
        b = uNext;
    };
    for (unsigned i = 0; i < 16; ++i)
        step((b & c) | (~b & d), i, i, c_auShift[0][i & 3]);
    // The word index starts at 1 and advances by 5 modulo 16 (1, 6, 11, 0), so the round uses each
    // word once. The next two rounds advance by 3 from 5 and by 7 from 0.
    for (unsigned i = 16; i < 32; ++i)
        step((d & b) | (~d & c), i, (5 * i + 1) & 15, c_auShift[1][i & 3]);
    for (unsigned i = 32; i < 48; ++i)
        step(b ^ c ^ d, i, (3 * i + 5) & 15, c_auShift[2][i & 3]);
    for (unsigned i = 48; i < 64; ++i)
        step(c ^ (b | ~d), i, (7 * i) & 15, c_auShift[3][i & 3]);
    // Adding the incoming state ties the result to all earlier blocks and keeps the 64 steps from
    // simply being run backwards.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void xComputeMd5(void const* data, xUInt32 size, xUInt8 (&digest)[16])
{
    xUInt32 auState[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    xUInt8 const* pBytes = static_cast<xUInt8 const*>(data);
    xUInt32 uLeft = size;
    for (; uLeft >= 64; uLeft -= 64, pBytes += 64)
        _xMd5ProcessBlock(auState, pBytes);

    // The tail, 0x80, zeros up to byte 56 of the last block, then the length
    // in bits; one block more when fewer than 9 bytes of this one are free.
    xUInt8 aucTail[128] = {};
    // With nothing left pBytes may be null, which memcpy does not allow even for a size of 0.
    if (uLeft)
        std::memcpy(aucTail, pBytes, uLeft);
    aucTail[uLeft] = 0x80;
    // With 55 bytes left, 55 + 1 + 8 fills one block exactly; with 56 the length no longer fits
    // and moves to a second block.
    unsigned const uTailSize = uLeft < 56 ? 64u : 128u;
    // Widened before the multiplication: from 2^29 bytes on, the bit count exceeds 32 bits.
    xUInt64 const uBits = xUInt64(size) * 8u;
    for (unsigned i = 0; i < 8; ++i)
        aucTail[uTailSize - 8 + i] = xUInt8(uBits >> (8 * i));
    _xMd5ProcessBlock(auState, aucTail);
    if (uTailSize == 128)
        _xMd5ProcessBlock(auState, aucTail + 64);

    for (unsigned i = 0; i < 4; ++i)
        _WriteLE32(digest + 4 * i, auState[i]);
}

void xComputeMd5Hexa(xCTStr<char> const& text, xCTString<char>& out)
{
    static constexpr char c_acDigits[] = "0123456789abcdef";
    xUInt8 aucDigest[16];
    xComputeMd5(text.Sz(), text.GetLength(), aucDigest);
    char acHexa[33];
    for (unsigned i = 0; i < 16; ++i)
    {
        // The high half of the byte comes first, so 0xd4 is written as d4.
        acHexa[2 * i] = c_acDigits[aucDigest[i] >> 4];
        acHexa[2 * i + 1] = c_acDigits[aucDigest[i] & 15];
    }
    acHexa[32] = 0;
    // The length of 32 leaves out the terminating zero.
    out.Assign(xCTStr<char>(acHexa, 32u));
}
