// The physics game objects' category and the unit's start-up slots.
#pragma once

#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"

#include <initializer_list>

class xCGameObject;
class xCGameScene;
class xCPhysicFilter;
class xIPhysicObject;
class xIPhysicWorld;
class xISerializer;

namespace xGameObjectMetaClassCategory
{
// "Physics", built on first use.
xCGameObjectMetaClassCategory const& Physics();
} // namespace xGameObjectMetaClassCategory

// Does nothing: a call keeps the physics game objects in a build.
void _xForceLoadPhysicsGame();

// The scene's physics world; null, with one logged error naming the object,
// when the object is in no scene or its scene has no physics world.
xIPhysicWorld* xFindScenePhysicWorld(xCGameObject const& object, char const* tag);
// True when every size is finite and not negative; otherwise one logged
// error naming the object (a damaged level makes no physics object).
bool xCheckPhysicSizes(xCGameObject const& object, char const* tag, std::initializer_list<float> sizes);
// The game object as the owner its physics object reports.
void xSetPhysicOwner(xIPhysicObject& physic, xCGameObject& owner);

// Script switches of a collision that may not exist: nothing, and false, without one.
void xSetCollisionActive(xIPhysicObject* physic, bool active);
bool xIsCollisionActive(xIPhysicObject const* physic);
void xToggleCollisionActive(xIPhysicObject* physic);

// A filter as old files hold it: its group and mask, the preset id kept.
bool xSerializeFilterBits(xISerializer& serializer, xCPhysicFilter& filter);
