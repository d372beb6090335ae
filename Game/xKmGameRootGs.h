// The bottom state of the game's stack: it lives from the game's start to its
// end. The boot sequence it plays comes with the boot screens; until then it
// holds the stack, so the game runs until the activity ends.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Levels/xGameState.h"

class xCKmGameRootGs : public xIGameState
{
    xMETA_CLASS(xCKmGameRootGs, xIGameState, 0x000002D1);

public:
    xCKmGameRootGs() = default;
};
