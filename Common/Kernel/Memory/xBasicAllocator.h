// Aligned heap blocks with a size header: the allocator of every string,
// vector and map unless another is named.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// Sums of the sizes of all blocks handed out and given back (wrapping, unlocked).
extern xUInt32 g_sTotalAlloc;
extern xUInt32 g_sTotalDealloc;

// A block of S bytes aligned to A (a power of two) takes S + A + 15 bytes of
// the heap; the 16 bytes before it hold S (32-bit, at block - 16) and the heap
// address (at block - 8), so giving back or resizing needs nothing else.
// A block of size 0 is a valid block with a header. Null is returned only when
// the heap is exhausted.
class xCBasicAllocator
{
public:
    static void* Allocate(unsigned size, unsigned alignment);
    // The first min(old, new) bytes keep their content; the block may move.
    static void* Reallocate(void* block, unsigned newSize, unsigned alignment);
    static void* Reallocate(void* block, unsigned oldSize, unsigned newSize, unsigned alignment);
    // The block must not be null; the size and alignment are read from the header.
    static void Deallocate(void* block);
    static void Deallocate(void* block, unsigned size);
    static void Deallocate(void* block, unsigned size, unsigned alignment);

    // The size recorded in a block's header.
    static unsigned GetBlockSize(void const* block);

    // A scoped block: allocated at construction, given back at destruction.
    // A size of 0 gives no block (null).
    class xCGuard
    {
    public:
        xCGuard(unsigned size, unsigned alignment);
        ~xCGuard();
        xCGuard(xCGuard const&) = delete;
        xCGuard& operator=(xCGuard const&) = delete;
        void* GetBlock() const { return m_pBlock; }
        unsigned GetSize() const { return m_uSize; }
        unsigned GetAlignment() const { return m_uAlignment; }

    private:
        void* m_pBlock;
        unsigned m_uSize;
        unsigned m_uAlignment;
    };
};

// The same operations on the same block format, for containers that name it.
class xCRealignAllocator
{
public:
    static void* Allocate(unsigned size, unsigned alignment) { return xCBasicAllocator::Allocate(size, alignment); }
    static void* Reallocate(void* block, unsigned newSize, unsigned alignment)
    {
        return xCBasicAllocator::Reallocate(block, newSize, alignment);
    }
    static void* Reallocate(void* block, unsigned oldSize, unsigned newSize, unsigned alignment)
    {
        return xCBasicAllocator::Reallocate(block, oldSize, newSize, alignment);
    }
    static void Deallocate(void* block) { xCBasicAllocator::Deallocate(block); }
    static void Deallocate(void* block, unsigned size) { xCBasicAllocator::Deallocate(block, size); }
    static void Deallocate(void* block, unsigned size, unsigned alignment)
    {
        xCBasicAllocator::Deallocate(block, size, alignment);
    }
};
