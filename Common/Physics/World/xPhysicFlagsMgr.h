// The names, visibility and debug colours of the sixteen physics flags, and
// the named filter presets that filters take their group and mask from.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCPhysicFilterPreset
{
public:
    void Set(xCTStr<char> const& name, xCTStr<char> const& label, xUInt32 id, xUInt16 group, xUInt16 mask)
    {
        m_sName = name;
        m_sLabel = label;
        m_uId = id;
        m_uGroup = group;
        m_uMask = mask;
    }

    xCTString<char> m_sName;
    xCTString<char> m_sLabel;
    xUInt32 m_uId = 0;
    xUInt16 m_uGroup = 0;
    xUInt16 m_uMask = 0;
};

class xCPhysicFlagsMgr
{
public:
    static constexpr unsigned c_uFlagCount = 16;
    using xTComputeColor = xCColor (*)(xUInt16 flags);

    xCPhysicFlagsMgr();
    virtual ~xCPhysicFlagsMgr() = default;
    xCPhysicFlagsMgr(xCPhysicFlagsMgr const&) = delete;
    xCPhysicFlagsMgr& operator=(xCPhysicFlagsMgr const&) = delete;

    // Removes every preset and empties every label.
    virtual void Shutdown();

    // Flag indices are 0 to 15; the caller keeps to the range.
    bool GetFlagVisible(unsigned flag) const { return m_abVisible[flag]; }
    void SetFlagVisible(unsigned flag, bool visible) { m_abVisible[flag] = visible; }
    xCTString<char> const& GetFlagLabel(unsigned flag) const { return m_asLabel[flag]; }
    void SetFlagLabel(unsigned flag, xCTStr<char> const& label) { m_asLabel[flag] = label; }
    xCColor const& GetFlagColor(unsigned flag) const { return m_acColor[flag]; }
    void SetFlagColor(unsigned flag, xCColor const& color) { m_acColor[flag] = color; }
    void SetComputeColor(xTComputeColor function) { m_pfComputeColor = function; }
    // The manager's own function when it has one, else the default mix of
    // the default manager's colours.
    xCColor ComputeColor(xUInt16 flags) const;

    void AddFilterPreset(xCTStr<char> const& name, xCTStr<char> const& label, xUInt32 id, xUInt16 group,
                         xUInt16 mask);
    // The first preset of the id, or null.
    xCPhysicFilterPreset const* FindFilterPreset(xUInt32 id) const;
    unsigned GetFilterPresetCount() const { return m_voPresets.GetCount(); }

private:
    bool m_abVisible[c_uFlagCount];
    xCTString<char> m_asLabel[c_uFlagCount];
    xCColor m_acColor[c_uFlagCount];
    xTComputeColor m_pfComputeColor = nullptr;
    xCTVector<xCPhysicFilterPreset> m_voPresets;
};

// The manager that filters, flag sets and debug drawing use.
extern xCPhysicFlagsMgr g_oDefaultPhysicFlagsMgr;

// The average of the flags' colours, each channel clamped to 1 while adding;
// Black for no flag.
xCColor _xPhysicsComputeColorDefault(xUInt16 flags);
