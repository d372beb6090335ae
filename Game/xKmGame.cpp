// The game class's registration.
#include "Game/xKmGame.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCKmGame);
