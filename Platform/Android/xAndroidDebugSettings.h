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
// With a fixed step the draws the clock would seed start from this seed
// instead: a run replays its random choices as well as its frames.
inline constexpr uint32_t c_u32DebugFixedStepSeed = 0x2F1Du;
} // namespace xAndroid
