// The game's own game class: Kestrel Moor on the engine's game interface.
// As far as an empty game needs it: the name and the base life cycle.
#pragma once

#include "Common/Basis/Engine/xGame.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"

inline constexpr char c_sKmGameName[] = "Kestrel Moor";

class xCKmGame : public xIGame
{
    xMETA_CLASS(xCKmGame, xIGame, 0x027C6A90);

public:
    xCKmGame() = default;

    char const* GetName() const override { return c_sKmGameName; }
};
