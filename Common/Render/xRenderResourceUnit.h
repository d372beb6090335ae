// The render-resource unit's own load-time globals; the classes it queues
// and the libraries of its resources are declared by their own headers.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

// The names of the animation key formats, by index: "Plain", "F2A2".
extern xCTStr<char> const c_asAnimationKeyFormatNames[2];
