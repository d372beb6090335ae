// The shader graph node: registration.
#include "Common/Render/Graphs/x2dShaderGraphNode.h"

xREGISTER_CLASS(xI2dShaderGraphNode);
