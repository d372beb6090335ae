// The inverse node: registration.
#include "Common/Render/Graphs/xShaderGraphNodeInverse.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCShaderGraphNodeInverse);
