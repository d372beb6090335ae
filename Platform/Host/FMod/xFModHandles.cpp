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

// A handle is pointer-sized: with 64-bit pointers the slot and the generation
// take 32 bits each; with 32-bit ones the slot takes 20 bits and the
// generation the other 12, so a stale handle misses until its slot has been
// reused 4,095 times.
constexpr unsigned c_uSlotBits = sizeof(uintptr_t) >= 8 ? 32u : 20u;
constexpr uint64_t c_u64SlotMask = (uint64_t(1) << c_uSlotBits) - 1;
constexpr uint32_t c_u32GenerationMask = uint32_t((uint64_t(1) << (8 * sizeof(uintptr_t) - c_uSlotBits)) - 1);

bool Decode(void const* handle, uint32_t& slot, uint32_t& generation)
{
    uint64_t const u64 = reinterpret_cast<uintptr_t>(handle);
    uint32_t const u32Low = static_cast<uint32_t>(u64 & c_u64SlotMask);
    if (u32Low == 0 || u32Low > GetSlots().size())
        return false;
    slot = u32Low - 1;
    generation = static_cast<uint32_t>(u64 >> c_uSlotBits);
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
        if (vSlots.size() >= c_u64SlotMask)
        {
            xFMOD_LOG_ERROR("%zu objects live at once: no handle is left for another", vSlots.size());
            return nullptr;
        }
        u32Slot = static_cast<uint32_t>(vSlots.size());
        vSlots.emplace_back();
    }
    xSSlot& oSlot = vSlots[u32Slot];
    oSlot.m_eKind = kind;
    oSlot.m_pObject = object;
    uint64_t const u64 = (static_cast<uint64_t>(oSlot.m_u32Generation) << c_uSlotBits) | (u32Slot + 1);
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
    oSlot.m_u32Generation = (oSlot.m_u32Generation + 1) & c_u32GenerationMask;
    if (oSlot.m_u32Generation == 0)
        oSlot.m_u32Generation = 1;
    GetFreeSlots().push_back(u32Slot);
}
} // namespace xFModHost
