// The six navigation flag bits: their labels, debug colours, visibility and
// named presets in one process-wide manager, and the mixed colour of a set.
// The same six bits are a polygon's flags and its area value.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"

inline constexpr unsigned c_uDetourFlagsCount = 6;
inline constexpr xUInt8 c_u8DetourFlagsMask = 0x3F;
// The preset identifier of an area mark whose flags are its own.
inline constexpr unsigned c_uDetourCustomFlagsPreset = 0xFFFFFFFFu;

// A named flag value and mask that area marks pick by identifier.
class xCDetourAreaFlagsPreset
{
public:
    xCTString<char> m_sLabel;
    xCTString<char> m_sIconPath;
    unsigned m_uId = 0;
    xUInt8 m_u8Flags = 0;
    xUInt8 m_u8Mask = 0;
};

class xCDetourFlagsMgr
{
public:
    xCDetourFlagsMgr();
    virtual ~xCDetourFlagsMgr() = default;
    xCDetourFlagsMgr(xCDetourFlagsMgr const&) = delete;
    xCDetourFlagsMgr& operator=(xCDetourFlagsMgr const&) = delete;

    // The six labels become empty and the presets are dropped.
    virtual void Shutdown();

    // Indexes are 0 to 5 and not checked.
    bool GetFlagVisible(unsigned flag) const { return m_abFlagVisible[flag]; }
    void SetFlagVisible(unsigned flag, bool visible) { m_abFlagVisible[flag] = visible; }
    xCTString<char> const& GetFlagLabel(unsigned flag) const { return m_asFlagLabel[flag]; }
    void SetFlagLabel(unsigned flag, xCTStr<char> const& label) { m_asFlagLabel[flag] = label; }
    xCColor const& GetFlagColor(unsigned flag) const { return m_acFlagColor[flag]; }
    void SetFlagColor(unsigned flag, xCColor const& color) { m_acFlagColor[flag] = color; }

    // The mixed colour of area AND mask.
    xCColor ComputeColor(xUInt8 area, xUInt8 mask) const;

    void AddAreaFlagsPreset(xCTStr<char> const& label, xCTStr<char> const& iconPath, unsigned id, xUInt8 flags,
                            xUInt8 mask);
    // Null when no preset has that identifier.
    xCDetourAreaFlagsPreset const* FindAreaFlagsPreset(unsigned id) const;
    xCTVector<xCDetourAreaFlagsPreset> const& GetAreaFlagsPresets() const { return m_vAreaFlagsPresets; }

    bool m_abFlagVisible[c_uDetourFlagsCount];
    xCTString<char> m_asFlagLabel[c_uDetourFlagsCount];
    xCColor m_acFlagColor[c_uDetourFlagsCount];
    xCTVector<xCDetourAreaFlagsPreset> m_vAreaFlagsPresets;
};

extern xCDetourFlagsMgr g_oDetourFlagsMgr;

// Black plus each set flag's colour, clamped at 1 after every addition, then
// divided by the number of flags; Black alone for none.
xCColor _xDetourComputeColorDefault(xUInt8 flags);
// The debug drawing's area colour: the mixed colour of area AND 0x3F with
// its alpha scaled by alpha / 255, packed with red in the low byte.
xUInt32 _xDetourAreaToCol(xUInt8 area, int alpha);
// Start-up function (priority 1750): shuts the manager down at exit.
void _xCleanupDetourFlagsMgr(bool start);
