// What the navigation game objects share: their class category, the unit's
// link hook and the look-up of a scene's navigation context.
#pragma once

class xCDetourSceneContext;
class xCGameObjectMetaClassCategory;
class xIGameScene;
class xIMetaClass;

// "Detour" with the path-finding icon, on the class and its meta class.
void xDetourSetGoMetaClassCategory(xIMetaClass& metaClass);
xCGameObjectMetaClassCategory const& xDetourGetGoMetaClassCategory();
// Does nothing: a call keeps the navigation game objects in a build.
int _xForceLoadDetourGame();

// The scene's navigation context, of that class or one derived from it; null
// without a scene or a context.
xCDetourSceneContext* xDetourFindSceneContext(xIGameScene const* scene);
// The context of that exact class.
xCDetourSceneContext* xDetourFindExactSceneContext(xIGameScene const* scene);
