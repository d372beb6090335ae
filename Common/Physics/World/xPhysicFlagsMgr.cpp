// The physics flags manager, the default manager and its shut-down.
#include "Common/Physics/World/xPhysicFlagsMgr.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

#include <algorithm>

// Holds the names, colours and filter presets of the physics flags in one shared manager, built as
// a global and emptied through a registered global function. Presets are appended by
// AddFilterPreset and looked up by id. Colour queries go through ComputeColor to the manager's own
// function or, without one, to the default mix, which reads the shared manager's colours whichever
// manager was asked.
xCPhysicFlagsMgr g_oDefaultPhysicFlagsMgr;

namespace
{
constexpr xCColor c_acInitialColors[xCPhysicFlagsMgr::c_uFlagCount] = {
    xColors::Blue,     xColors::Green,     xColors::Red,       xColors::Cyan,
    xColors::Purple,   xColors::Yellow,    xColors::DarkBlue,  xColors::DarkGreen,
    xColors::DarkRed,  xColors::White,     xColors::LightGray, xColors::DarkGray,
    xColors::LightBlue, xColors::LightGreen, xColors::LightRed, xColors::Orange,
};

void _xCleanupPhysicFlagsMgr(bool start)
{
    // The same function is called with a start argument too; only the call with false empties the
    // manager.
    if (!start)
        g_oDefaultPhysicFlagsMgr.Shutdown();
}
xCGlobalFunction s_oCleanupPhysicFlagsMgr(&_xCleanupPhysicFlagsMgr, 1750, "CleanupPhysicFlagsMgr");
} // namespace

xCPhysicFlagsMgr::xCPhysicFlagsMgr()
{
    for (unsigned i = 0; i < c_uFlagCount; ++i)
    {
        m_abVisible[i] = true;
        m_asLabel[i].Print("Flag %u", i);
        m_acColor[i] = c_acInitialColors[i];
    }
}

void xCPhysicFlagsMgr::Shutdown()
{
    // Pointers obtained from FindFilterPreset are dead after this. Visibility, colours and the
    // colour function stay as they were.
    m_voPresets.Clear();
    for (xCTString<char>& rLabel : m_asLabel)
        rLabel = xCTStr<char>("");
}

xCColor xCPhysicFlagsMgr::ComputeColor(xUInt16 flags) const
{
    return m_pfComputeColor ? m_pfComputeColor(flags) : _xPhysicsComputeColorDefault(flags);
}

void xCPhysicFlagsMgr::AddFilterPreset(xCTStr<char> const& name, xCTStr<char> const& label, xUInt32 id, xUInt16 group,
                                       xUInt16 mask)
{
    // Ids are not checked for duplicates: a second preset with the same id is stored, but
    // FindFilterPreset keeps returning the earlier one.
    m_voPresets.Add().Set(name, label, id, group, mask);
}

xCPhysicFilterPreset const* xCPhysicFlagsMgr::FindFilterPreset(xUInt32 id) const
{
    for (xCPhysicFilterPreset const& rPreset : m_voPresets)
        if (rPreset.m_uId == id)
            return &rPreset;
    return nullptr;
}

xCColor _xPhysicsComputeColorDefault(xUInt16 flags)
{
    xCColor oColor = xColors::Black;
    unsigned uCount = 0;
    for (unsigned i = 0; i < xCPhysicFlagsMgr::c_uFlagCount; ++i)
    {
        // Bit i stands for flag i, so flags 0x0005 mix the colours of flags 0 and 2.
        if (!(flags & (1u << i)))
            continue;
        xCColor const& rFlag = g_oDefaultPhysicFlagsMgr.GetFlagColor(i);
        oColor.m_fR = std::min(oColor.m_fR + rFlag.m_fR, 1.0f);
        oColor.m_fG = std::min(oColor.m_fG + rFlag.m_fG, 1.0f);
        oColor.m_fB = std::min(oColor.m_fB + rFlag.m_fB, 1.0f);
        oColor.m_fA = std::min(oColor.m_fA + rFlag.m_fA, 1.0f);
        ++uCount;
    }
    // Leaves before the division by the count, which would be by zero here.
    if (uCount == 0)
        return oColor;
    // The scale applies to the clamped sum: reds of 0.8 and 0.6 add up to 1.0 and give 0.5, not
    // 0.7.
    float const fScale = 1.0f / float(uCount);
    oColor.m_fR = std::min(oColor.m_fR * fScale, 1.0f);
    oColor.m_fG = std::min(oColor.m_fG * fScale, 1.0f);
    oColor.m_fB = std::min(oColor.m_fB * fScale, 1.0f);
    oColor.m_fA = std::min(oColor.m_fA * fScale, 1.0f);
    return oColor;
}
