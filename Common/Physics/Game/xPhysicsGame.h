// The physics game objects' category and the unit's start-up slots.
#pragma once

#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"

namespace xGameObjectMetaClassCategory
{
// "Physics", built on first use.
xCGameObjectMetaClassCategory const& Physics();
} // namespace xGameObjectMetaClassCategory

// Does nothing: a call keeps the physics game objects in a build.
void _xForceLoadPhysicsGame();
