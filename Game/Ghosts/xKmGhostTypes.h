// The ghosts' enumerations: the states of the state machine, the roaming
// modes, when a ghost feeds the sanity rule, and the animatics groups every
// ghost and its settings hold, with their labels.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xISerializer;

struct xSKmGhostState
{
    enum EType : int
    {
        Inactive = 0,
        Roaming = 1,
        AttackingHeroFromZone = 2,
        AttackingHeroFromTrigger = 3,
        AttackingDropMatch = 4,
        StrikingHero = 5,
        StrikingDropMatch = 6,
        Returning = 7,
        Dying = 8,
        Dead = 9,
        Disabled = 10,
        // What a saved state holds before a state was set.
        NoState = 11,
    };
    static constexpr unsigned c_uCount = 11;
    static constexpr xUInt32 c_u32EnumClassId = 127829894u;
    static xCTStr<char> GetLabel(unsigned state);
    static xCColor const& GetDebugColor(unsigned state);
};

struct xSKmGhostRoaming
{
    enum EType : int
    {
        InitPos = 0,
        ZoneRandom = 1,
        Waypoints = 2,
        StayStill = 3,
        _OldNotSet = 4,
    };
    static constexpr unsigned c_uCount = 5;
    static constexpr xUInt32 c_u32EnumClassId = 1845675u;
    static xCTStr<char> GetLabel(unsigned roaming);
};

struct xSKmGhostFeedback
{
    enum EType : int
    {
        None = 0,
        AtAttack = 1,
        Always = 2,
        AtReacAndAttack = 3,
    };
    static constexpr unsigned c_uCount = 4;
    static constexpr xUInt32 c_u32EnumClassId = 127828895u;
    static xCTStr<char> GetLabel(unsigned feedback);
};

struct xSKmGhostAnim
{
    enum EType : int
    {
        Appear = 0,
        Idle = 1,
        Move = 2,
        AttackReac = 3,
        AttackMove = 4,
        StrikePlayer = 5,
        Death = 6,
        Repel = 7,
        StrikeMatch = 8,
    };
    static constexpr unsigned c_uCount = 9;
    static xCTStr<char> GetLabel(unsigned anim);
};

// Stored as enumeration values of their counts (the roaming mode with its
// five values); a value read out of range fails the read.
bool _xSerializeGhostEnum(xISerializer& serializer, int& value, unsigned count);
template <class E>
bool _xSerializeGhostEnumT(xISerializer& serializer, E& value, unsigned count)
{
    int iValue = int(value);
    if (!_xSerializeGhostEnum(serializer, iValue, count))
        return false;
    value = E(iValue);
    return true;
}
