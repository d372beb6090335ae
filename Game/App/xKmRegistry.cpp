// The template instances the game layer registers for engine classes: object
// references to cameras, dummies and the game's sound mixes (the other rows of the class table
// register with their own classes).
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"

xREGISTER_CLASS(xCTGoPtr<xCCameraGameObject>);
xREGISTER_CLASS(xCTGoPtr<xCDummyGo>);
// References to the game's sound mixes, as blocs and calls name them.
xREGISTER_CLASS(xCTGoPtr<xCKmFModEventMixGo>);
