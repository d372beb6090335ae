// The debug-draw flags and their default manager, whose labels go at shut-down.
#include "Common/Math/Drawing/xDebugDrawFlagsMgr.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

// Holds a permission and a label for each flag number, and checks the number on every access so
// that one out of range reads as refused and unlabelled. The default manager lives here together
// with a registered callback that empties its labels when called with start false.
xCDebugDrawFlagsMgr g_oDefaultDebugDrawFlagsMgr;

namespace
{
void _xCleanupDebugDrawFlagsMgr(bool start)
{
    if (!start)
        g_oDefaultDebugDrawFlagsMgr.Shutdown();
}

xCGlobalFunction s_oCleanupDebugDrawFlagsMgr(&_xCleanupDebugDrawFlagsMgr, xSGlobalFunctionPriority::eGame,
                                             "DebugDrawFlagsMgr");

// GetFlagLabel returns a reference, so its out-of-range answer needs an object that outlives the
// call.
xCTString<char> const c_sNoLabel;
} // namespace

xCDebugDrawFlagsMgr::xCDebugDrawFlagsMgr()
{
    static char const* const c_aszNamed[4] = {"Graphic", "Physic", "AllPhysic", "NavMesh"};
    for (unsigned i = 0; i < c_uFlagsCount; ++i)
    {
        // Flag 4, for example, is labelled "Flag 4" but not allowed; labels from 16 on stay as
        // constructed.
        m_abAllowed[i] = i < 4;
        if (i < 4)
            m_asLabels[i] = c_aszNamed[i];
        else if (i < 16)
            m_asLabels[i].Print("Flag %u", i);
    }
}

bool xCDebugDrawFlagsMgr::GetFlagAllowed(unsigned i) const
{
    return i < c_uFlagsCount && m_abAllowed[i];
}

void xCDebugDrawFlagsMgr::SetFlagAllowed(unsigned i, bool allowed)
{
    if (i < c_uFlagsCount)
        m_abAllowed[i] = allowed;
}

xCTString<char> const& xCDebugDrawFlagsMgr::GetFlagLabel(unsigned i) const
{
    return i < c_uFlagsCount ? m_asLabels[i] : c_sNoLabel;
}

void xCDebugDrawFlagsMgr::SetFlagLabel(unsigned i, xCTStr<char> const& label)
{
    if (i < c_uFlagsCount)
        m_asLabels[i] = label;
}

void xCDebugDrawFlagsMgr::Shutdown()
{
    // The array elements remain, so labels can still be read or set afterwards.
    for (xCTString<char>& rLabel : m_asLabels)
        rLabel = xCTString<char>();
}
