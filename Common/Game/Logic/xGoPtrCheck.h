// The level-check helpers that method references, readers and calls share
// for the object references they hold.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

class xCGameReport;
class xIGameAtom;
class xIGoPtr;

// A warning "<prefix>: Pointer (<type label>): <name> is empty" for an empty
// reference; otherwise the not-found check of the reference.
void xWarnIfGoPtrEmptyOrNotFound(xCGameReport& report, xIGoPtr const& reference, xCTStr<char> const& prefix,
                                 unsigned int id, xIGameAtom const* source);
// True when the reference cannot be judged wrong now: it is empty, names a
// scene object or a level that is not loaded, resolves, or names a global.
bool xGoPtrIsValid(xIGoPtr const& reference);
