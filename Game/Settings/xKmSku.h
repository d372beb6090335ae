// The game's editions: one build serves touch, Steam and console editions,
// told apart by a short edition text that every part of the game queries to
// choose its input scheme, texts, pictures and render quality. The text is
// "Android" from load, set once by Detect while the render pipeline is built
// and emptied at shut-down.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

// The edition text; any text (it may come from the command line).
extern xCTString<char> g_sKmSku;

namespace xKmSku
{
inline constexpr xCTStr<char> Android = "Android"_xs;
inline constexpr xCTStr<char> AndroidChina = "AndroidChina"_xs;
inline constexpr xCTStr<char> AndroidTaiwan = "AndroidTaiwan"_xs;
inline constexpr xCTStr<char> Ios = "Ios"_xs;
inline constexpr xCTStr<char> IosChina = "IosChina"_xs;
inline constexpr xCTStr<char> Steam = "Steam"_xs;
inline constexpr xCTStr<char> XOne = "XOne"_xs;
inline constexpr xCTStr<char> Ps4 = "Ps4"_xs;
inline constexpr xCTStr<char> Switch = "Switch"_xs;

// The package name of the Chinese edition's build; the host launcher's
// default package is another.
inline constexpr xCTStr<char> c_sChinaPackageName = "com.KestrelMoor.KestrelMoorChina"_xs;
// The command-line switch that names the edition.
inline constexpr xCTStr<char> c_sCommandLineSwitch = "-kmsku="_xs;

// The Chinese package gives "AndroidChina"; a "-kmsku=" value then wins
// whatever the package said; otherwise, only when the package did not
// decide and the game settings file is open, its [Build] "Sku" (unchanged
// when the key is missing).
void Detect();
xCTStr<char> const& Get();

// Case-sensitive tests of the edition text.
// Starts with "Android" or "Ios": the touch editions.
bool IsTablet();
bool IsLowMemory();
bool IsAndroid();
bool IsIos();
// Ends with "China".
bool IsChina();
bool IsChinaTapTap();
// Ends with "Taiwan".
bool IsTaiwan();
// Whole-text tests.
bool IsXOne();
bool IsPs4();
bool IsSteam();
bool IsSwitch();
} // namespace xKmSku

// Shut-down (priority 9999, the last to run): empties the edition text.
void _xKmClearSku(bool start);
