// The registration of the game-object test fixtures.
#include "Tests/Game/Objects/xGameObjectTestSupport.h"

xREGISTER_CLASS(xCPlacedTestGo);
