// Zeroing, bit-range copies, kind names and the system-heap calls.
#include "Common/Kernel/Memory/xMemUtils.h"

#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Does small memory chores that share no state. The two xMemCopyBits forms work alike: they move
// whole bytes first, then merge the last 1 to 7 bits under a mask so that neighbouring bits
// survive; one shifts up to an offset in the destination, the other shifts down from an offset in
// the source. The remaining functions forward to the C runtime, do nothing, or turn a kind into
// its text.
void xMemZero(void* block, xUInt size)
{
    // memset must not get a null pointer even for 0 bytes, so an empty block skips it.
    if (size)
        std::memset(block, 0, size);
}

void xMemCopyBits(void* destination, xUInt destinationBit, void const* source, xUInt count)
{
    if (!count)
        return;
    xUInt8* const pDst = static_cast<xUInt8*>(destination) + destinationBit / 8;
    xUInt8 const* const pSrc = static_cast<xUInt8 const*>(source);
    // Bit 13, for example, gives byte 1 and s = 5: a source byte's low 3 bits go there and its
    // high 5 bits into the next byte.
    unsigned const s = destinationBit & 7;
    xUInt const uBytes = count / 8;
    unsigned const uRest = count & 7;

    if (s == 0)
    {
        std::memcpy(pDst, pSrc, uBytes);
        if (uRest)
        {
            xUInt8 const uMask = xUInt8((1u << uRest) - 1);
            pDst[uBytes] = xUInt8((pDst[uBytes] & ~uMask) | (pSrc[uBytes] & uMask));
        }
        return;
    }

    // Each source byte straddles two destination bytes: its low part above
    // the s kept bits of the first, its high part below the rest of the second.
    xUInt8 const uLowMask = xUInt8((1u << s) - 1);
    if (uBytes)
    {
        // __restrict rests on the rule that the ranges do not overlap; overlapping ones would make
        // the loop below undefined.
        xUInt8* __restrict const pOut = pDst;
        xUInt8 const* __restrict const pIn = pSrc;
        pOut[0] = xUInt8((pOut[0] & uLowMask) | (pIn[0] << s));
        for (xUInt i = 1; i < uBytes; ++i)
            pOut[i] = xUInt8((pIn[i] << s) | (pIn[i - 1] >> (8 - s)));
        pOut[uBytes] = xUInt8((pOut[uBytes] & ~uLowMask) | (pIn[uBytes - 1] >> (8 - s)));
    }
    if (uRest)
    {
        // With s = 5 and 6 bits left the mask is 0x7E0: 0xE0 falls in this byte and 0x07 in the
        // next. It starts at bit s, so the low bits written just above stay.
        unsigned const uMask = ((1u << uRest) - 1) << s;
        unsigned const uBits = (unsigned(pSrc[uBytes]) << s) & uMask;
        pDst[uBytes] = xUInt8((pDst[uBytes] & ~uMask) | uBits);
        // Bits that end exactly at the top of the byte leave the next one untouched, as it may lie
        // past the destination.
        if (s + uRest > 8)
            pDst[uBytes + 1] = xUInt8((pDst[uBytes + 1] & ~(uMask >> 8)) | (uBits >> 8));
    }
}

void xMemCopyBits(void* destination, void const* source, xUInt sourceBit, xUInt count)
{
    if (!count)
        return;
    xUInt8* const pDst = static_cast<xUInt8*>(destination);
    xUInt8 const* const pSrc = static_cast<xUInt8 const*>(source) + sourceBit / 8;
    unsigned const s = sourceBit & 7;
    xUInt const uBytes = count / 8;
    unsigned const uRest = count & 7;

    unsigned uBits;
    if (s == 0)
    {
        // An in-place shift by whole bytes overlaps, hence memmove.
        std::memmove(pDst, pSrc, uBytes);
        if (!uRest)
            return;
        uBits = pSrc[uBytes];
    }
    else
    {
        // Forwards, reading each source byte before its destination byte is
        // written, so a shift down in place works.
        for (xUInt i = 0; i < uBytes; ++i)
            pDst[i] = xUInt8((pSrc[i] >> s) | (pSrc[i + 1] << (8 - s)));
        if (!uRest)
            return;
        // Still the source value when shifting in place: the loop wrote only bytes before this
        // one.
        uBits = unsigned(pSrc[uBytes]) >> s;
        if (s + uRest > 8)
            uBits |= unsigned(pSrc[uBytes + 1]) << (8 - s);
    }
    unsigned const uMask = (1u << uRest) - 1;
    pDst[uBytes] = xUInt8((pDst[uBytes] & ~uMask) | (uBits & uMask));
}

void* _xCrtMalloc(xUInt size)
{
    return std::malloc(size);
}

void _xCrtFree(void* block)
{
    std::free(block);
}

namespace xMemory
{
void Check()
{
}

void ReturnFreeSystemHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
} // namespace xMemory

xUInt _xGlLogIfError(xUInt)
{
    return 0;
}

xCTStr<char> xEContainer::GetName(Type type)
{
    switch (type)
    {
    case Map:
        return xCTStr<char>("Map", true, true);
    case FreeList:
        return xCTStr<char>("Free-list", true, true);
    case String:
        return xCTStr<char>("String", true, true);
    default:
        return xCTStr<char>("Vector", true, true);
    }
}

xCTStr<char> xEAllocator::GetName(Type type)
{
    switch (type)
    {
    case Basic:
        return xCTStr<char>("Basic", true, true);
    case Stack:
        return xCTStr<char>("Stack", true, true);
    default:
        return xCTStr<char>("Allocator", true, true);
    }
}
