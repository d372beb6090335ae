// Small memory services: zeroing, bit-range copies at any bit offset, the
// names of the container and allocator kinds of memory statistics, and the
// direct system-heap calls that bypass the engine allocator.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

void xMemZero(void* block, xUInt size);

// Bits are numbered least significant first within each byte. Both forms
// leave every destination bit outside the written range as it was, and read
// no source byte beyond the copied bits.
// count bits from the start of source into destination from bit destinationBit.
// The ranges must not overlap.
void xMemCopyBits(void* destination, xUInt destinationBit, void const* source, xUInt count);
// count bits of source from bit sourceBit into the start of destination. The
// destination may lie at or before the source (an in-place shift down).
void xMemCopyBits(void* destination, void const* source, xUInt sourceBit, xUInt count);

void* _xCrtMalloc(xUInt size);
void _xCrtFree(void* block);

namespace xMemory
{
// Memory consistency check: nothing to check on this platform.
void Check();
// Gives the system heap's free pages back to the system, after code outside
// the engine's allocator freed much at once (the GL driver's compiler): they
// stay resident otherwise, under what the heap holds next.
void ReturnFreeSystemHeap();
} // namespace xMemory

// Graphics error logging hook: nothing is logged on this platform; answers 0.
xUInt _xGlLogIfError(xUInt code);

struct xEContainer
{
    enum Type : int
    {
        Vector = 0,
        Map = 1,
        FreeList = 2,
        String = 3,
    };
    // Unknown kinds are named "Vector".
    static xCTStr<char> GetName(Type type);
};

struct xEAllocator
{
    enum Type : int
    {
        Allocator = 0,
        Basic = 1,
        Stack = 2,
    };
    // Unknown kinds are named "Allocator".
    static xCTStr<char> GetName(Type type);
};
