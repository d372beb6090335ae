// Blocks carved from 2 MiB regions that the system backs with huge pages
// where it can, for big structures read at random: their page-table walks
// cost more than the reads themselves. Sizes are rounded up to 64 bytes;
// a given-back block waits in the free list of its size for the next block
// of that size. The regions go back when the last block does.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCHugePageHeap
{
public:
    static constexpr unsigned c_uRegionSize = 2u << 20;
    static constexpr unsigned c_uAlignment = 64;
    // Larger blocks are refused: a region holds eight of them at least.
    static constexpr unsigned c_uLargestBlock = c_uRegionSize / 8;

    xCHugePageHeap() = default;
    // Gives every region back; every block must have been given back.
    ~xCHugePageHeap();
    xCHugePageHeap(xCHugePageHeap const&) = delete;
    xCHugePageHeap& operator=(xCHugePageHeap const&) = delete;

    // A block aligned to c_uAlignment; null for a size of 0 or above
    // c_uLargestBlock, while regions are not allowed, or when the system
    // gives no region: the caller takes its block elsewhere.
    void* Allocate(unsigned size);
    // block came from this heap's Allocate with the same size.
    void Deallocate(void* block, unsigned size);
    // Whether block lies in one of this heap's regions.
    bool Owns(void const* block) const;

    unsigned GetRegionCount() const { return m_apRegions.GetCount(); }
    unsigned GetBlockCount() const { return m_uBlocks; }

    // For every heap of the process; allowed unless turned off.
    static void SetRegionsAllowed(bool allowed);
    static bool AreRegionsAllowed();

private:
    struct xSFreeList
    {
        unsigned m_uSize;
        void* m_pHead;
    };
    // The block sizes seen: few, as the users' sizes double or repeat.
    static constexpr unsigned c_uFreeLists = 24;

    void _Release();

    xCTVector<char*> m_apRegions;
    // The unused end of the newest region.
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    xSFreeList m_aoFreeLists[c_uFreeLists] = {};
    unsigned m_uFreeLists = 0;
    unsigned m_uBlocks = 0;
};
