// The game class's registration.
#include "Game/xKmGame.h"

xREGISTER_CLASS(xCKmGame);
