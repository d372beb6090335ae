// Collision filters: presets, stored forms and registration.
#include "Common/Physics/World/xPhysicFilter.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"

// Holds collision groups and masks, either set directly or copied from a preset of the shared
// flags manager, and a separate set of flag bits. A filter keeps its preset's id beside the copied
// values, so loading can look the preset up again and take over its present group and mask.
xREGISTER_CLASS(xCPhysicFilter);
xREGISTER_CLASS(xCPhysicFlagSet);

void xCPhysicFilter::SetPreset(unsigned id)
{
    if (id == c_uNoPreset)
    {
        // Only the link to the preset is dropped; group and mask keep their values.
        m_uPresetId = c_uNoPreset;
        return;
    }
    // An unknown id changes nothing, and the former preset stays in place.
    if (xCPhysicFilterPreset const* const pPreset = g_oDefaultPhysicFlagsMgr.FindFilterPreset(id))
    {
        m_uPresetId = pPreset->m_uId;
        m_uGroup = pPreset->m_uGroup;
        m_uMask = pPreset->m_uMask;
    }
}

bool xCPhysicFilter::Serialize(xISerializer& serializer, char const*)
{
    // Saving always writes 1 followed by the id, even for no preset. When loading, 0 means that no
    // id follows, and m_uPresetId keeps its value.
    unsigned short uHasPreset = 1;
    if (!serializer.Serialize(uHasPreset, nullptr))
        return false;
    if (uHasPreset != 0)
    {
        unsigned int uPreset = m_uPresetId;
        if (!serializer.Serialize(uPreset, nullptr))
            return false;
        m_uPresetId = uPreset;
    }
    unsigned short uGroup = m_uGroup, uMask = m_uMask;
    if (!serializer.Serialize(uGroup, nullptr))
        return false;
    m_uGroup = uGroup;
    if (!serializer.Serialize(uMask, nullptr))
        return false;
    m_uMask = uMask;
    // A preset still defined wins over the values stored with it.
    if (!serializer.IsSaving() && m_uPresetId != c_uNoPreset)
        if (xCPhysicFilterPreset const* const pPreset = g_oDefaultPhysicFlagsMgr.FindFilterPreset(m_uPresetId))
        {
            // If the id is no longer found, the stored group and mask just read stay in force.
            m_uGroup = pPreset->m_uGroup;
            m_uMask = pPreset->m_uMask;
        }
    return true;
}

xCPhysicFlagsMgr const& xCPhysicFilter::GetMgr() const
{
    return g_oDefaultPhysicFlagsMgr;
}

void xCPhysicFlagSet::SetFlag(unsigned index, bool value)
{
    // An index out of range is ignored.
    if (index >= xCPhysicFlagsMgr::c_uFlagCount)
        return;
    // Index 3 gives 0x0008: setting it turns 0x0007 into 0x000F, clearing it turns that back.
    xUInt16 const uBit = xUInt16(1u << index);
    m_uFlags = value ? xUInt16(m_uFlags | uBit) : xUInt16(m_uFlags & ~uBit);
}

xCPhysicFlagsMgr const& xCPhysicFlagSet::GetMgr() const
{
    return g_oDefaultPhysicFlagsMgr;
}

bool xCPhysicFlagSet::Serialize(xISerializer& serializer, char const*)
{
    // The two reserved values are written as zero and dropped when read, but must stay to keep the
    // stored layout.
    unsigned int uReserved = 0;
    unsigned short uFlags = m_uFlags;
    unsigned char uReservedByte = 0;
    if (!serializer.Serialize(uReserved, nullptr) || !serializer.Serialize(uFlags, nullptr))
        return false;
    m_uFlags = uFlags;
    return serializer.Serialize(uReservedByte, nullptr);
}
