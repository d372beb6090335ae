// A hashed index into the registry's class list: 32-bit keys to positions,
// several positions per key allowed, insert-only. Lookups ask the caller
// which positions really match and answer the smallest, so the first class
// in registry order wins as it does in a scan.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClassIndex
{
public:
    xCMetaClassIndex() : m_pSlots(nullptr), m_u32Mask(0), m_u32Count(0) {}
    xCMetaClassIndex(xCMetaClassIndex const&) = delete;
    xCMetaClassIndex& operator=(xCMetaClassIndex const&) = delete;
    ~xCMetaClassIndex() { Clear(); }

    void Add(xUInt32 key, xUInt32 position);
    // The smallest position stored under the key that matches(position)
    // accepts; all ones when none does.
    template <class F>
    xUInt32 FindFirst(xUInt32 key, F const& matches) const;
    bool Contains(xUInt32 key) const;
    unsigned GetCount() const { return m_u32Count; }
    // Frees the table.
    void Clear();

private:
    struct xSSlot
    {
        xUInt32 m_u32Key;
        // All ones in an empty slot.
        xUInt32 m_u32Position;
    };

    static xUInt32 _Mix(xUInt32 key);
    void _Grow();

    xSSlot* m_pSlots;
    xUInt32 m_u32Mask;
    xUInt32 m_u32Count;
};

template <class F>
xUInt32 xCMetaClassIndex::FindFirst(xUInt32 key, F const& matches) const
{
    if (!m_pSlots)
        return xCt::uMax;
    xUInt32 u32Best = xCt::uMax;
    for (xUInt32 i = _Mix(key) & m_u32Mask; m_pSlots[i].m_u32Position != xCt::uMax; i = (i + 1) & m_u32Mask)
    {
        xSSlot const& rSlot = m_pSlots[i];
        if (rSlot.m_u32Key == key && rSlot.m_u32Position < u32Best && matches(rSlot.m_u32Position))
            u32Best = rSlot.m_u32Position;
    }
    return u32Best;
}
