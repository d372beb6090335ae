// The handle table: every object handed out is a slot index with the slot's
// generation, so a call on a stale handle is caught instead of touching freed
// memory.
#include "xFModObjects.h"

namespace xFModHost
{
namespace
{
struct xSSlot
{
    uint32_t m_u32Generation = 1;
    xEKind m_eKind = xEKind::System;
    void* m_pObject = nullptr;
};

std::vector<xSSlot>& GetSlots()
{
    static std::vector<xSSlot> s_vSlots;
    return s_vSlots;
}

std::vector<uint32_t>& GetFreeSlots()
{
    static std::vector<uint32_t> s_vFree;
    return s_vFree;
}

bool Decode(void const* handle, uint32_t& slot, uint32_t& generation)
{
    uint64_t const u64 = reinterpret_cast<uintptr_t>(handle);
    uint32_t const u32Low = static_cast<uint32_t>(u64 & 0xFFFFFFFFu);
    if (u32Low == 0 || u32Low > GetSlots().size())
        return false;
    slot = u32Low - 1;
    generation = static_cast<uint32_t>(u64 >> 32);
    return true;
}
} // namespace

void* MakeHandle(xEKind kind, void* object)
{
    std::vector<xSSlot>& vSlots = GetSlots();
    uint32_t u32Slot;
    if (!GetFreeSlots().empty())
    {
        u32Slot = GetFreeSlots().back();
        GetFreeSlots().pop_back();
    }
    else
    {
        u32Slot = static_cast<uint32_t>(vSlots.size());
        vSlots.emplace_back();
    }
    xSSlot& oSlot = vSlots[u32Slot];
    oSlot.m_eKind = kind;
    oSlot.m_pObject = object;
    uint64_t const u64 = (static_cast<uint64_t>(oSlot.m_u32Generation) << 32) | (u32Slot + 1);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(u64));
}

void* Resolve(void const* handle, xEKind kind)
{
    uint32_t u32Slot, u32Generation;
    if (!Decode(handle, u32Slot, u32Generation))
        return nullptr;
    xSSlot const& oSlot = GetSlots()[u32Slot];
    if (oSlot.m_pObject == nullptr || oSlot.m_u32Generation != u32Generation || oSlot.m_eKind != kind)
        return nullptr;
    return oSlot.m_pObject;
}

void FreeHandle(void const* handle)
{
    uint32_t u32Slot, u32Generation;
    if (!Decode(handle, u32Slot, u32Generation))
        return;
    xSSlot& oSlot = GetSlots()[u32Slot];
    if (oSlot.m_pObject == nullptr || oSlot.m_u32Generation != u32Generation)
        return;
    oSlot.m_pObject = nullptr;
    // Generation 0 is never handed out, so a zeroed word never resolves.
    if (++oSlot.m_u32Generation == 0)
        oSlot.m_u32Generation = 1;
    GetFreeSlots().push_back(u32Slot);
}
} // namespace xFModHost
