// What the camera blocs reach outside their cinematic: the modifier they hang
// under, the game's main camera they write without one, and the camera the
// editor views through.
#pragma once

class xCCamera;
class xCCameraModifier;
class xCCameraSceneContext;
class xCCinematic;

// The root modifier of the first camera root bloc of the cinematic, else the
// root modifier of the scene's camera context, else null.
xCCameraModifier* xFindCineCameraParentModifier(xCCinematic const* cinematic);
// The scene's camera context (exactly that class), or null.
xCCameraSceneContext* xFindCineCameraSceneContext(xCCinematic const* cinematic);
// The main camera of the scene's game; null without a scene or a game.
xCCamera* xGrabCineMainCamera(xCCinematic const* cinematic);
// The free camera while it is enabled, else the main camera; null without a game.
xCCamera const* xGetCineViewCamera(xCCinematic const* cinematic);
