// The root state's registration.
#include "Game/xKmGameRootGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCKmGameRootGs);
