// The flags manager, its presets and the mixed flag colours.
#include "Common/Navigation/Detour/xDetourFlags.h"

#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xGlobalFunctionPriority.h"
#include "Common/Kernel/Values/xColor4u.h"

// Holds the process-wide flag palette and presets, and mixes flag colours for debug drawing. The
// colour functions read the palette from this global, so a change made through SetFlagColor shows
// in the next colour computed. The clean-up function registered below empties the labels and
// presets at exit.
xCDetourFlagsMgr g_oDetourFlagsMgr;

namespace
{
xCGlobalFunction s_oCleanupDetourFlagsMgr(&_xCleanupDetourFlagsMgr, xSGlobalFunctionPriority::eGame,
                                          "_xCleanupDetourFlagsMgr");

float Saturate(float f)
{
    return f > 1.0f ? 1.0f : f;
}
} // namespace

// The library's area colour reaches the drawing through the drawers' base
// (xCDetourDebugDrawBase), so nothing is installed here.
xCDetourFlagsMgr::xCDetourFlagsMgr()
    : m_asFlagLabel{"Flag 0", "Flag 1", "Flag 2", "Flag 3", "Flag 4", "Flag 5"},
      m_acFlagColor{xColors::Blue, xColors::Green, xColors::Red, xColors::Cyan, xColors::Purple, xColors::Yellow}
{
    for (bool& bVisible : m_abFlagVisible)
        bVisible = true;
}

void xCDetourFlagsMgr::Shutdown()
{
    for (xCTString<char>& sLabel : m_asFlagLabel)
        sLabel = xCTString<char>();
    m_vAreaFlagsPresets.Clear();
}

// The colours come from the global manager, even when this is called on another instance.
xCColor xCDetourFlagsMgr::ComputeColor(xUInt8 area, xUInt8 mask) const
{
    return _xDetourComputeColorDefault(xUInt8(area & mask));
}

void xCDetourFlagsMgr::AddAreaFlagsPreset(xCTStr<char> const& label, xCTStr<char> const& iconPath, unsigned id,
                                          xUInt8 flags, xUInt8 mask)
{
    // Identifiers are not checked for duplicates; FindAreaFlagsPreset returns the first match.
    xCDetourAreaFlagsPreset& rPreset = m_vAreaFlagsPresets.Add();
    rPreset.m_sLabel = label;
    rPreset.m_sIconPath = iconPath;
    rPreset.m_uId = id;
    rPreset.m_u8Flags = flags;
    rPreset.m_u8Mask = mask;
}

// The result points into the preset vector, so it should not be kept across a later addition or
// Shutdown.
xCDetourAreaFlagsPreset const* xCDetourFlagsMgr::FindAreaFlagsPreset(unsigned id) const
{
    for (xCDetourAreaFlagsPreset const& rPreset : m_vAreaFlagsPresets)
        if (rPreset.m_uId == id)
            return &rPreset;
    return nullptr;
}

xCColor _xDetourComputeColorDefault(xUInt8 flags)
{
    xCColor oColor = xColors::Black;
    unsigned uCount = 0;
    for (unsigned i = 0; i < c_uDetourFlagsCount; ++i)
    {
        if ((flags & (1u << i)) == 0)
            continue;
        xCColor const& rFlag = g_oDetourFlagsMgr.m_acFlagColor[i];
        // Clamping at each step makes this differ from a plain average: two flags with red 0.8 and
        // 0.6 add up to 1 after clamping, and halving gives 0.5, not 0.7. Black's own channels
        // enter the sum but not the count.
        oColor.Set(Saturate(oColor.m_fR + rFlag.m_fR), Saturate(oColor.m_fG + rFlag.m_fG),
                   Saturate(oColor.m_fB + rFlag.m_fB), Saturate(oColor.m_fA + rFlag.m_fA));
        ++uCount;
    }
    // With no flag set there is nothing to divide by, and Black is returned as it is.
    if (uCount > 0)
    {
        float const fScale = 1.0f / float(uCount);
        oColor.Set(Saturate(oColor.m_fR * fScale), Saturate(oColor.m_fG * fScale), Saturate(oColor.m_fB * fScale),
                   Saturate(oColor.m_fA * fScale));
    }
    return oColor;
}

xUInt32 _xDetourAreaToCol(xUInt8 area, int alpha)
{
    xCColor oColor = _xDetourComputeColorDefault(xUInt8(area & c_u8DetourFlagsMask));
    // The given alpha scales the mixed one instead of replacing it: 128 keeps about half of it.
    oColor.m_fA *= float(alpha) / 255.0f;
    return xCColor4u(oColor).GetUInt32();
}

void _xCleanupDetourFlagsMgr(bool start)
{
    // The call with start set to true needs no work, as the constructor has already filled the
    // manager.
    if (!start)
        g_oDetourFlagsMgr.Shutdown();
}
