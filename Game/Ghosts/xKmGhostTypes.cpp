// The ghosts' enumerations: their reflected classes, labels, debug colours
// and stored form.
#include "Game/Ghosts/xKmGhostTypes.h"

#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Game/App/xKmGlobals.h"

#include <climits>

namespace
{
// Enumerator i takes names[i] and labels[i], so both tables must follow the enumeration's order
// and hold at least count entries; a swapped pair would register a value under another's name.
template <class E>
void _xAddGhostValues(xCEnumMetaClass& meta, char const* const* names, xCTStr<char> const* labels, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        meta.AddEnumValue(0, int(i), xCTStr<char>(names[i]), labels[i]);
}

// Ordered as xSKmGhostState::EType from 0 to 10. NoState is 11, equal to c_uCount, so it has no
// name here and is not registered as a value.
char const* const c_aszStateNames[xSKmGhostState::c_uCount] = {
    "Inactive",          "Roaming",  "AttackingHeroFromZone", "AttackingHeroFromTrigger",
    "AttackingDropMatch", "StrikingHero", "StrikingDropMatch", "Returning", "Dying", "Dead", "Disabled"};
char const* const c_aszRoamingNames[xSKmGhostRoaming::c_uCount] = {"InitPos", "ZoneRandom", "Waypoints", "StayStill",
                                                                    "_OldNotSet"};
// The first four labels come from the shared label table and the last is a literal, which is why
// the roaming code reads this table and not xKmLabels::GhostRoaming.
xCTStr<char> const c_asRoamingLabels[xSKmGhostRoaming::c_uCount] = {
    xKmLabels::GhostRoaming[0], xKmLabels::GhostRoaming[1], xKmLabels::GhostRoaming[2], xKmLabels::GhostRoaming[3],
    "_OldNotSet_DoNotUse"_xs};
char const* const c_aszFeedbackNames[xSKmGhostFeedback::c_uCount] = {"None", "AtAttack", "Always", "AtReacAndAttack"};

// The flag exists for its initialiser, which makes the registration call during static
// initialisation. The tables the callback reads stay above it, since objects in one file are
// initialised in order of definition.
[[maybe_unused]] bool const s_bStateEnum =
    xCTRegisterEnumClass<xSKmGhostState::EType, xSKmGhostState::c_u32EnumClassId>::_RegisterOnce(
        "xSKmGhostState::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM ghost state type"_xs);
            _xAddGhostValues<xSKmGhostState::EType>(meta, c_aszStateNames, xKmLabels::GhostState,
                                                    xSKmGhostState::c_uCount);
        });
[[maybe_unused]] bool const s_bRoamingEnum =
    xCTRegisterEnumClass<xSKmGhostRoaming::EType, xSKmGhostRoaming::c_u32EnumClassId>::_RegisterOnce(
        "xSKmGhostRoaming::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM ghost roaming type"_xs);
            _xAddGhostValues<xSKmGhostRoaming::EType>(meta, c_aszRoamingNames, c_asRoamingLabels,
                                                      xSKmGhostRoaming::c_uCount);
        });
[[maybe_unused]] bool const s_bFeedbackEnum =
    xCTRegisterEnumClass<xSKmGhostFeedback::EType, xSKmGhostFeedback::c_u32EnumClassId>::_RegisterOnce(
        "xSKmGhostFeedback::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM ghost feedback type"_xs);
            _xAddGhostValues<xSKmGhostFeedback::EType>(meta, c_aszFeedbackNames, xKmLabels::GhostFeedback,
                                                       xSKmGhostFeedback::c_uCount);
        });
} // namespace

// NoState (11) and anything larger give an empty label. A negative state converts to a large
// unsigned value and ends there too.
xCTStr<char> xSKmGhostState::GetLabel(unsigned state)
{
    return state < c_uCount ? xKmLabels::GhostState[state] : ""_xs;
}

xCColor const& xSKmGhostState::GetDebugColor(unsigned state)
{
    // One entry more than there are states: index 11 is white and serves NoState and every other
    // value out of range. Returning (7) gives blue, while 8 and 9 share brown. A new state needs
    // its colour inserted before the white one.
    static xCColor const s_acColors[c_uCount + 1] = {
        xColors::DarkBlue, xColors::Yellow, xColors::Orange, xColors::Orange, xColors::Orange, xColors::Red,
        xColors::Red,      xColors::Blue,   xColors::Brown,  xColors::Brown,  xColors::Gray,   xColors::White};
    return s_acColors[state < c_uCount ? state : c_uCount];
}

xCTStr<char> xSKmGhostRoaming::GetLabel(unsigned roaming)
{
    return roaming < c_uCount ? c_asRoamingLabels[roaming] : ""_xs;
}

xCTStr<char> xSKmGhostFeedback::GetLabel(unsigned feedback)
{
    return feedback < c_uCount ? xKmLabels::GhostFeedback[feedback] : ""_xs;
}

xCTStr<char> xSKmGhostAnim::GetLabel(unsigned anim) { return anim < c_uCount ? xKmLabels::GhostAnim[anim] : ""_xs; }

// Only saving passes count as a bound. Loading passes the whole int range, so these limits do not
// exclude a stored 40 and the caller must check it before using it as a state or a mode.
bool _xSerializeGhostEnum(xISerializer& serializer, int& value, unsigned count)
{
    if (serializer.IsSaving())
        return _xSaveEnumValue(serializer, value, "", 0, int(count));
    // Callers check the range: a saved state or a roaming mode out of range
    // falls back to the object's initial one.
    return _xLoadEnumValue(serializer, value, "", INT_MIN, INT_MAX);
}
