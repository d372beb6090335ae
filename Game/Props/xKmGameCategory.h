// The editor category of every game-object class of the game.
#pragma once

#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"

namespace xGameObjectMetaClassCategory
{
// "Kestrel Moor" with the game's icon; built on first use, destroyed at exit.
xCGameObjectMetaClassCategory const& KMoor();
} // namespace xGameObjectMetaClassCategory
