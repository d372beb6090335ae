// Aligned heap blocks with a size header over malloc, realloc and free.
#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

xUInt32 g_sTotalAlloc = 0;
xUInt32 g_sTotalDealloc = 0;

namespace
{
// The header: the 32-bit size at block - 16, the heap address at block - 8.
constexpr std::size_t c_uHeaderSize = 16;
constexpr std::size_t c_uHeapAddressOffset = 8;

std::size_t GetHeapSize(unsigned size, unsigned alignment)
{
    return std::size_t(size) + alignment + (c_uHeaderSize - 1);
}

xByte* PlaceBlock(void* heap, unsigned alignment)
{
    xUIntPtr const uHeap = reinterpret_cast<xUIntPtr>(heap);
    xUIntPtr const uBlock = (uHeap + alignment + (c_uHeaderSize - 1)) & ~(xUIntPtr(alignment) - 1);
    return static_cast<xByte*>(heap) + (uBlock - uHeap);
}

// Header fields go through memcpy: blocks of alignment below 8 may leave them unaligned.
void WriteHeader(xByte* block, unsigned size, void* heap)
{
    xUInt32 const uSize = size;
    std::memcpy(block - c_uHeaderSize, &uSize, sizeof(uSize));
    std::memcpy(block - c_uHeapAddressOffset, &heap, sizeof(heap));
}

xUInt32 ReadSize(void const* block)
{
    xUInt32 uSize;
    std::memcpy(&uSize, static_cast<xByte const*>(block) - c_uHeaderSize, sizeof(uSize));
    return uSize;
}

xByte* ReadHeap(void const* block)
{
    xByte* pHeap;
    std::memcpy(&pHeap, static_cast<xByte const*>(block) - c_uHeapAddressOffset, sizeof(pHeap));
    return pHeap;
}

// A plain read and write: counts may be lost under contention, but there is no data race.
void AddToTotal(xUInt32& total, unsigned size)
{
    std::atomic_ref<xUInt32> oTotal(total);
    oTotal.store(oTotal.load(std::memory_order_relaxed) + size, std::memory_order_relaxed);
}
} // namespace

void* xCBasicAllocator::Allocate(unsigned size, unsigned alignment)
{
    void* const pHeap = std::malloc(GetHeapSize(size, alignment));
    if (!pHeap)
        return nullptr;
    xByte* const pBlock = PlaceBlock(pHeap, alignment);
    WriteHeader(pBlock, size, pHeap);
    AddToTotal(g_sTotalAlloc, size);
    return pBlock;
}

void* xCBasicAllocator::Reallocate(void* block, unsigned newSize, unsigned alignment)
{
    xByte* const pOldBlock = static_cast<xByte*>(block);
    xUInt32 const uOldSize = ReadSize(block);
    xByte* const pOldHeap = ReadHeap(block);
    std::size_t const uOldGap = std::size_t(pOldBlock - pOldHeap);
    std::size_t const uKeep = uOldSize < newSize ? uOldSize : newSize;

    // With a smaller alignment the new heap size can end before the content
    // that realloc must carry over; keep it long enough.
    std::size_t uHeapSize = GetHeapSize(newSize, alignment);
    if (uHeapSize < uOldGap + uKeep)
        uHeapSize = uOldGap + uKeep;

    xByte* const pHeap = static_cast<xByte*>(std::realloc(pOldHeap, uHeapSize));
    if (!pHeap)
        return nullptr;
    xByte* const pBlock = PlaceBlock(pHeap, alignment);
    // Move before writing the header: the new header may cover the old content.
    if (std::size_t(pBlock - pHeap) != uOldGap)
        std::memmove(pBlock, pHeap + uOldGap, uKeep);
    WriteHeader(pBlock, newSize, pHeap);
    AddToTotal(g_sTotalDealloc, uOldSize);
    AddToTotal(g_sTotalAlloc, newSize);
    return pBlock;
}

void* xCBasicAllocator::Reallocate(void* block, unsigned, unsigned newSize, unsigned alignment)
{
    return Reallocate(block, newSize, alignment);
}

void xCBasicAllocator::Deallocate(void* block)
{
    AddToTotal(g_sTotalDealloc, ReadSize(block));
    std::free(ReadHeap(block));
}

void xCBasicAllocator::Deallocate(void* block, unsigned)
{
    Deallocate(block);
}

void xCBasicAllocator::Deallocate(void* block, unsigned, unsigned)
{
    Deallocate(block);
}

unsigned xCBasicAllocator::GetBlockSize(void const* block)
{
    return ReadSize(block);
}

xCBasicAllocator::xCGuard::xCGuard(unsigned size, unsigned alignment)
    : m_pBlock(size ? Allocate(size, alignment) : nullptr), m_uSize(size), m_uAlignment(alignment)
{
}

xCBasicAllocator::xCGuard::~xCGuard()
{
    if (m_pBlock)
        Deallocate(m_pBlock);
}
