// The root state's registration.
#include "Game/xKmGameRootGs.h"

xREGISTER_CLASS(xCKmGameRootGs);
