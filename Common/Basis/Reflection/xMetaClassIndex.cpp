// The hashed index of the class registry: open addressing, linear probing,
// at most three quarters full.
#include "Common/Basis/Reflection/xMetaClassIndex.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"

namespace
{
constexpr xUInt32 c_u32FirstCapacity = 64;
}

xUInt32 xCMetaClassIndex::_Mix(xUInt32 key)
{
    // Murmur3's finaliser: class ids are small or clustered numbers.
    key ^= key >> 16;
    key *= 0x85EBCA6Bu;
    key ^= key >> 13;
    key *= 0xC2B2AE35u;
    key ^= key >> 16;
    return key;
}

void xCMetaClassIndex::Add(xUInt32 key, xUInt32 position)
{
    // The test counts the entry about to go in: with 64 slots the 48th still fits (192 > 192 is
    // false) and the 49th doubles the table. The free slots this leaves are what ends the probe
    // loops here and in FindFirst.
    if (!m_pSlots || (m_u32Count + 1) * 4 > (m_u32Mask + 1) * 3)
        _Grow();
    xUInt32 i = _Mix(key) & m_u32Mask;
    // A key already present is not looked for: the same key stored twice takes two slots.
    while (m_pSlots[i].m_u32Position != xCt::uMax)
        i = (i + 1) & m_u32Mask;
    m_pSlots[i].m_u32Key = key;
    m_pSlots[i].m_u32Position = position;
    ++m_u32Count;
}

bool xCMetaClassIndex::Contains(xUInt32 key) const
{
    return FindFirst(key, [](xUInt32) { return true; }) != xCt::uMax;
}

void xCMetaClassIndex::Clear()
{
    if (m_pSlots)
        xCBasicAllocator::Deallocate(m_pSlots);
    m_pSlots = nullptr;
    m_u32Mask = 0;
    m_u32Count = 0;
}

void xCMetaClassIndex::_Grow()
{
    xSSlot* const pOld = m_pSlots;
    xUInt32 const u32OldCapacity = pOld ? m_u32Mask + 1 : 0;
    // Doubling from 64 keeps the capacity a power of two, so that hash & mask gives a valid slot.
    xUInt32 const u32Capacity = pOld ? u32OldCapacity * 2 : c_u32FirstCapacity;
    m_pSlots = static_cast<xSSlot*>(xCBasicAllocator::Allocate(u32Capacity * unsigned(sizeof(xSSlot)), alignof(xSSlot)));
    if (!m_pSlots)
        xFATAL_STOP();
    for (xUInt32 i = 0; i < u32Capacity; ++i)
        m_pSlots[i] = {0, xCt::uMax};
    m_u32Mask = u32Capacity - 1;
    // Add counts the moved entries again. It cannot grow the table in turn: 48 entries moved into
    // 128 slots stay below the limit of 96.
    m_u32Count = 0;
    for (xUInt32 i = 0; i < u32OldCapacity; ++i)
        if (pOld[i].m_u32Position != xCt::uMax)
            Add(pOld[i].m_u32Key, pOld[i].m_u32Position);
    if (pOld)
        xCBasicAllocator::Deallocate(pOld);
}
