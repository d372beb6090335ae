// The root node's registration.
#include "Common/Render/Scene/x3dRootNode.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xC3dRootNode);
