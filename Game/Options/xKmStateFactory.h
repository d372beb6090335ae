// Menu states made by class id, so that a screen can push another one it
// does not include: kind-only screens register a creator here; classes the
// registry can create are made through their meta class.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xIGameState;

using xTKmStateCreator = xIGameState* (*)();

// False (logged) when the id already has a creator or the creator is null.
bool xKmRegisterStateCreator(xUInt32 classId, xTKmStateCreator creator);
// A new state of that class, or null (logged) when nothing can make it.
xIGameState* xKmCreateState(xUInt32 classId);
// The new state pushed as the parent's child at the game's step time; false
// when none was made.
bool xKmPushChildStateById(xIGameState& parent, xUInt32 classId);

// In a screen's unit: xKM_STATE_CREATOR(xCKmAudioGs);
#define xKM_STATE_CREATOR(xClass)                                                                                      \
    [[maybe_unused]] static bool const s_bKmStateCreator##xClass =                                                     \
        xKmRegisterStateCreator(xClass::c_u32MetaClassId, []() -> xIGameState* { return new xClass(); })
