// The game's list of controls-applied callbacks: objects that copy the game's
// key actions into actions of their own (the journal, the details camera)
// register here while they hold them, and are told each time the control
// options have been applied, so that their copies follow a rebinding.
#pragma once

#include "Common/Kernel/Application/xCall.h"

class xCInputKeyAction;
class xCKmGameOptions;
struct xSTime;

using xTKmControlsAppliedCall = xCTCall1<xCKmGameOptions const&>;

// A call equal to one already listed is not added twice.
void xKmAddControlsAppliedCallback(xTKmControlsAppliedCall const& call);
// The first equal entry leaves; nothing when none is listed.
void xKmRemoveControlsAppliedCallback(xTKmControlsAppliedCall const& call);
bool xKmHasControlsAppliedCallback(xTKmControlsAppliedCall const& call);
// Calls every listed callback, on a copy of the list (a callback may leave it).
void xKmNotifyControlsApplied(xCKmGameOptions const& options);

// Adds a copy of a game key action above every other action, starting from the
// keys' state now: the stroke that opened its owner is no new stroke of the
// copy in the next frame.
void xKmJoinKeyActionAbove(xCInputKeyAction& action, xSTime const& time);
