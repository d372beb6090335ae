// The 32 debug-draw flags: whether each may be drawn and its label. The
// engine's reflection of the flags reads the default manager.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCDebugDrawFlagsMgr
{
public:
    static constexpr unsigned c_uFlagsCount = 32;

    // Flags 0 to 3 allowed, labels "Graphic", "Physic", "AllPhysic", "NavMesh",
    // "Flag 4" to "Flag 15", then empty ones.
    xCDebugDrawFlagsMgr();

    // A flag beyond the 32 is not allowed and has an empty label; setting it does nothing.
    bool GetFlagAllowed(unsigned i) const;
    void SetFlagAllowed(unsigned i, bool allowed);
    xCTString<char> const& GetFlagLabel(unsigned i) const;
    void SetFlagLabel(unsigned i, xCTStr<char> const& label);
    // Empties every label.
    void Shutdown();

private:
    bool m_abAllowed[c_uFlagsCount];
    xCTString<char> m_asLabels[c_uFlagsCount];
};

extern xCDebugDrawFlagsMgr g_oDefaultDebugDrawFlagsMgr;
