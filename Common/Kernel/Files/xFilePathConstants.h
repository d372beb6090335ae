// The path texts that the file layer and the path functions share.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

namespace xFilePath
{
// Constant views, ready before any start-up code runs.
inline constexpr xCTStr<char> Separator("/", true, true);
inline constexpr xCTStr<char> All("*", true, true);
inline constexpr xCTStr<char> LocalThis(".", true, true);
inline constexpr xCTStr<char> LocalParent("..", true, true);
} // namespace xFilePath
