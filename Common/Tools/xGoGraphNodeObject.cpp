// The game-object graph node: registration.
#include "Common/Tools/xGoGraphNodeObject.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCGoGraphNodeObject);
