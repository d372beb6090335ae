// Screens of other menus created by class id through the registry, so that a
// menu can open a screen whose code it does not link against directly.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xIGameState;

// A new state of that class when the class is registered, creatable and a
// game state; otherwise null, logged with the name given.
xIGameState* xKmCreateStateByClassId(xUInt32 classId, char const* name);
// Pushes such a state as a child of parent; false (logged) when none could be made.
bool xKmPushStateByClassId(xIGameState& parent, xUInt32 classId, char const* name);
