// Area marks: bounds, presets, drawing and their stored form.
#include "Common/Navigation/Detour/xDetourAreaMark.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Navigation/Detour/xDetourFlagSet.h"
#include "Common/Navigation/Detour/xDetourFlags.h"

namespace
{
// Serialize starts from this number and refuses a greater one, so a new stored field needs a
// higher number and its own version test there.
constexpr unsigned c_uAreaMarkVersion = 4;
} // namespace

void xCDetourAreaMarkBase::ComputeWorldBounds(xCBox3& out) const
{
    out.Transform(*m_pm4Transform, m_b3Box.m_v3Min, m_b3Box.m_v3Max);
}

void xCDetourAreaMarkBase::SetFlagsPresetId(unsigned id)
{
    if (id == m_uFlagsPresetId)
        return;
    // The custom identifier is stored without a lookup, so flags and mask set by hand stay as they
    // are.
    if (id == c_uDetourCustomFlagsPreset)
    {
        m_uFlagsPresetId = id;
        return;
    }
    // The lookup comes before any write: an unknown identifier leaves identifier, flags and mask
    // as the matching set they were.
    xCDetourAreaFlagsPreset const* const pPreset = g_oDetourFlagsMgr.FindAreaFlagsPreset(id);
    if (!pPreset)
        return;
    m_uFlagsPresetId = id;
    m_u8Flags = pPreset->m_u8Flags;
    m_u8FlagsMask = pPreset->m_u8Mask;
}

void xCDetourAreaMarkBase::DebugDraw(xCImRenderer const& renderer, xCImDrawOpt const& options) const
{
    xCImDrawOpt const oOptions(options, g_oDetourFlagsMgr.ComputeColor(m_u8Flags, m_u8FlagsMask));
    renderer.DrawOBox(m_b3Box, *m_pm4Transform, oOptions);
}

bool xCDetourAreaMarkBase::Serialize(xISerializer& serializer, char const*)
{
    unsigned uVersion = c_uAreaMarkVersion;
    if (!serializer.Serialize(uVersion, nullptr))
        return false;
    if (uVersion > c_uAreaMarkVersion)
    {
        xLog(xSLogLevel::Error, "xDetour", "Area mark of unknown version %u", uVersion);
        return false;
    }
    if (!m_b3Box.Serialize(serializer, nullptr))
        return false;
    // The newest field sits second in the stream, not at its end: version 3 holds box, flags,
    // mask, priority, radius switch. The identifier is stored directly, so the flags that follow
    // count, not the preset's present ones.
    if (uVersion >= 4 && !serializer.Serialize(m_uFlagsPresetId, nullptr))
        return false;
    if (!xCDetourFlagSet::SerializeByte(serializer, m_u8Flags))
        return false;
    // The mask keeps its value from before the call, 0x3F on a new mark.
    if (uVersion == 0)
        return true;
    if (!xCDetourFlagSet::SerializeByte(serializer, m_u8FlagsMask))
        return false;
    if (uVersion >= 2 && !serializer.Serialize(m_iPriority, nullptr))
        return false;
    return uVersion < 3 || serializer.Serialize(m_bExtendByRadius, nullptr);
}
