// The cooker's level-merge hook: one static function taking a level and the
// cooking information of that level. Empty until a unit stores a function.
#pragma once

#include "Common/Kernel/Application/xCall.h"

class xCGameLevel;
class xCResourceCookingInfo;

using xTLevelMergeCall = xCTCall2<xCGameLevel&, xCResourceCookingInfo&>;

extern xTLevelMergeCall g_oLevelMergeCall;
