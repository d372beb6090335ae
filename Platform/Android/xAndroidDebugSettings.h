// The device's debug settings the game reads: system properties a developer
// sets ("adb shell setprop NAME VALUE"), unset on a player's device.
#pragma once

#include <cstdint>

namespace xAndroid
{
// "debug.kestrelmoor.fixedstep": microseconds of game time each frame takes
// whatever the clock says, so that the same input gives the same frames; 0
// (the clock paces the game) when unset, not a number or above one second.
uint32_t GetDebugFixedStep();
} // namespace xAndroid
