// The shader graph node: registration.
#include "Common/Render/Graphs/x2dShaderGraphNode.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xI2dShaderGraphNode);
