// The huge-page heap's regions: anonymous mappings advised to huge pages on
// Linux; elsewhere no region, and callers take their blocks from the heap.
#include "Common/Kernel/Memory/xHugePageHeap.h"

#include "Common/Kernel/Diagnostics/xLog.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{
constexpr char const* c_szTag = "xHugePageHeap";
// One switch for all heaps. It stops Allocate alone; blocks already handed out can still be given
// back.
bool s_bRegionsAllowed = true;

// A region at its own size's alignment, so that the system can back it with
// huge pages at the first touch; null when none is mapped.
char* _xMapRegion()
{
#if defined(__linux__)
    std::uintptr_t const uSize = xCHugePageHeap::c_uRegionSize;
    // Twice the size is mapped so that an aligned region fits wherever the mapping starts. With a
    // size of 0x200 and a mapping at 0x1300 to 0x1700, the region starts at 0x1400; 0x1300 to
    // 0x1400 and 0x1600 to 0x1700 are unmapped again. The mask needs a power of two.
    void* const pMapped = mmap(nullptr, uSize * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapped == MAP_FAILED)
        return nullptr;
    std::uintptr_t const uMapped = reinterpret_cast<std::uintptr_t>(pMapped);
    std::uintptr_t const uRegion = (uMapped + uSize - 1) & ~(uSize - 1);
    if (uRegion > uMapped)
        munmap(pMapped, uRegion - uMapped);
    if (uMapped + uSize > uRegion)
        munmap(reinterpret_cast<void*>(uRegion + uSize), uMapped + uSize - uRegion);
#if defined(MADV_HUGEPAGE)
    // Refused, the region keeps normal pages: slower, as right.
    madvise(reinterpret_cast<void*>(uRegion), uSize, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<char*>(uRegion);
#else
    return nullptr;
#endif
}

void _xUnmapRegion(char* region)
{
#if defined(__linux__)
    munmap(region, xCHugePageHeap::c_uRegionSize);
#else
    (void)region;
#endif
}
} // namespace

xCHugePageHeap::~xCHugePageHeap()
{
    // Pointers to these blocks are invalid once the regions are unmapped.
    if (m_uBlocks != 0)
        xLog(xSLogLevel::Error, c_szTag, "destroyed with %u blocks in use: their regions go back", m_uBlocks);
    _Release();
}

void* xCHugePageHeap::Allocate(unsigned size)
{
    if (size == 0 || size > c_uLargestBlock || !s_bRegionsAllowed)
        return nullptr;
    // Sizes that round to the same multiple share a list: were the alignment 64, both 100 and 128
    // would use the list of 128. Deallocate must round in the same way to find it.
    unsigned const uSize = (size + c_uAlignment - 1) & ~(c_uAlignment - 1);
    xSFreeList* pList = nullptr;
    for (unsigned i = 0; i < m_uFreeLists; ++i)
        if (m_aoFreeLists[i].m_uSize == uSize)
        {
            pList = &m_aoFreeLists[i];
            break;
        }
    if (pList && pList->m_pHead)
    {
        void* const pBlock = pList->m_pHead;
        // A free block's first bytes hold the pointer to the next free one, so the list needs no
        // memory of its own.
        pList->m_pHead = *static_cast<void**>(pBlock);
        ++m_uBlocks;
        return pBlock;
    }
    // Every size gets its list before its first block: giving back never fails.
    if (!pList)
    {
        if (m_uFreeLists == c_uFreeLists)
            return nullptr;
        pList = &m_aoFreeLists[m_uFreeLists++];
        *pList = {uSize, nullptr};
    }
    // Both pointers are null before the first region and after a release, so the difference is 0
    // and a region is mapped.
    if (unsigned(m_pEnd - m_pNext) < uSize)
    {
        // The rest of the newest region stays unused.
        char* const pRegion = _xMapRegion();
        if (!pRegion)
        {
            static bool s_bLogged = false;
            if (!s_bLogged)
                xLog(xSLogLevel::Warn, c_szTag, "no region of %u bytes mapped: blocks come from the heap",
                     c_uRegionSize);
            s_bLogged = true;
            return nullptr;
        }
        m_apRegions.AddCopy(pRegion);
        m_pNext = pRegion;
        m_pEnd = pRegion + c_uRegionSize;
    }
    void* const pBlock = m_pNext;
    m_pNext += uSize;
    ++m_uBlocks;
    return pBlock;
}

// The size must round to the same value as at allocation, because it alone chooses the list; the
// block has no header.
void xCHugePageHeap::Deallocate(void* block, unsigned size)
{
    if (!block)
        return;
    unsigned const uSize = (size + c_uAlignment - 1) & ~(c_uAlignment - 1);
    for (unsigned i = 0; i < m_uFreeLists; ++i)
    {
        xSFreeList& rList = m_aoFreeLists[i];
        if (rList.m_uSize != uSize)
            continue;
        *static_cast<void**>(block) = rList.m_pHead;
        rList.m_pHead = block;
        // The last block's return unmaps all regions, including the memory just linked, so nothing
        // may touch the block afterwards.
        if (--m_uBlocks == 0)
            _Release();
        return;
    }
    xLog(xSLogLevel::Error, c_szTag, "a block of %u bytes given back was never handed out: kept", size);
}

// Tells only whether the address lies in a mapped region; free blocks and unused space count as
// owned too.
bool xCHugePageHeap::Owns(void const* block) const
{
    char const* const p = static_cast<char const*>(block);
    for (char* pRegion : m_apRegions)
        if (p >= pRegion && p < pRegion + c_uRegionSize)
            return true;
    return false;
}

void xCHugePageHeap::SetRegionsAllowed(bool allowed)
{
    s_bRegionsAllowed = allowed;
}

bool xCHugePageHeap::AreRegionsAllowed()
{
    return s_bRegionsAllowed;
}

void xCHugePageHeap::_Release()
{
    for (char* pRegion : m_apRegions)
        _xUnmapRegion(pRegion);
    m_apRegions.Clear();
    m_pNext = m_pEnd = nullptr;
    // The heads point into unmapped memory and must go. The sizes stay, so a list remains bound to
    // its size for the heap's life.
    for (unsigned i = 0; i < m_uFreeLists; ++i)
        m_aoFreeLists[i].m_pHead = nullptr;
}
