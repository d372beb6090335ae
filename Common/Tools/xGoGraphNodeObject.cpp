// The game-object graph node: registration.
#include "Common/Tools/xGoGraphNodeObject.h"

xREGISTER_CLASS(xCGoGraphNodeObject);
