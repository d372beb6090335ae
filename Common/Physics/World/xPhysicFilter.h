// Collision filters of the physics world: the group an object is and the
// mask of groups it collides with (two objects meet when each one's group
// shares a bit with the other's mask), the three-part filter of filtered ray
// casts, and a plain set of the sixteen physics flags.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClass;
class xCPhysicFlagsMgr;
class xISerializer;

class xCPhysicFilter
{
    xMETA_CLASS(xCPhysicFilter, xCNullClass, 0x0C5DD138);

public:
    static constexpr xUInt32 c_uNoPreset = 0xFFFFFFFFu;

    static const xCPhysicFilter None;
    static const xCPhysicFilter DefaultStatic;
    static const xCPhysicFilter DefaultDynamic;
    static const xCPhysicFilter All;

    constexpr xCPhysicFilter() = default;
    constexpr xCPhysicFilter(xUInt16 group, xUInt16 mask) : m_uGroup(group), m_uMask(mask) {}

    void Set(xUInt16 group, xUInt16 mask)
    {
        m_uPresetId = c_uNoPreset;
        m_uGroup = group;
        m_uMask = mask;
    }
    // Takes group and mask of the default manager's first preset of that id;
    // an unknown id changes nothing, c_uNoPreset only forgets the preset.
    void SetPreset(unsigned id);
    void _SetPreset(unsigned id) { SetPreset(id); }

    // The name is not used; every field goes unnamed.
    bool Serialize(xISerializer& serializer, char const* name);
    xCPhysicFlagsMgr const& GetMgr() const;

    // The preset id is not compared.
    bool operator==(xCPhysicFilter const& other) const { return m_uGroup == other.m_uGroup && m_uMask == other.m_uMask; }
    bool operator!=(xCPhysicFilter const& other) const { return !(*this == other); }

    xUInt32 m_uPresetId = c_uNoPreset;
    xUInt16 m_uGroup = 0;
    xUInt16 m_uMask = 0;
};

inline constexpr xCPhysicFilter xCPhysicFilter::None{0x0000, 0x0000};
inline constexpr xCPhysicFilter xCPhysicFilter::DefaultStatic{0x0001, 0xFFFE};
inline constexpr xCPhysicFilter xCPhysicFilter::DefaultDynamic{0x0002, 0xFFFF};
inline constexpr xCPhysicFilter xCPhysicFilter::All{0xFFFF, 0xFFFF};

// What a filtered ray cast may hit: an object whose group shares a bit with
// the hit groups and none with the excluded groups, and whose mask shares a
// bit with the ray's own group.
class xCPhysicRaycastFilter
{
public:
    static const xCPhysicRaycastFilter All;
    static const xCPhysicRaycastFilter DefaultStatic;
    static const xCPhysicRaycastFilter DefaultDynamic;

    constexpr xCPhysicRaycastFilter(xUInt16 hitGroups, xUInt16 excludedGroups, xUInt16 rayGroup)
        : m_uHitGroups(hitGroups), m_uExcludedGroups(excludedGroups), m_uRayGroup(rayGroup)
    {
    }

    bool operator==(xCPhysicRaycastFilter const& other) const
    {
        return m_uHitGroups == other.m_uHitGroups && m_uExcludedGroups == other.m_uExcludedGroups &&
               m_uRayGroup == other.m_uRayGroup;
    }
    bool operator!=(xCPhysicRaycastFilter const& other) const { return !(*this == other); }

    xUInt16 m_uHitGroups;
    xUInt16 m_uExcludedGroups;
    xUInt16 m_uRayGroup;
};

inline constexpr xCPhysicRaycastFilter xCPhysicRaycastFilter::All{0xFFFF, 0x0000, 0xFFFF};
inline constexpr xCPhysicRaycastFilter xCPhysicRaycastFilter::DefaultStatic{0x0001, 0x0000, 0xFFFE};
inline constexpr xCPhysicRaycastFilter xCPhysicRaycastFilter::DefaultDynamic{0x0002, 0x0000, 0xFFFF};

class xCPhysicFlagSet
{
    xMETA_CLASS(xCPhysicFlagSet, xCNullClass, 0x0C5DCF11);

public:
    constexpr xCPhysicFlagSet() = default;
    constexpr explicit xCPhysicFlagSet(xUInt16 flags) : m_uFlags(flags) {}

    void SetFlags(xUInt16 flags) { m_uFlags = flags; }
    // An index of 16 or more changes nothing.
    void SetFlag(unsigned index, bool value);
    void SetAllTrue() { m_uFlags = 0xFFFF; }
    void SetAllFalse() { m_uFlags = 0; }
    xCPhysicFlagsMgr const& GetMgr() const;

    // A reserved 32-bit word, the flags and a reserved byte; the name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

    xUInt16 m_uFlags = 0;
};
