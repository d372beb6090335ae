// The game leaf's registration.
#include "Common/Game/Objects/xGameLeaf.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xIGameLeaf);
