// The vertex shader graph: registration.
#include "Common/Render/Graphs/xVertexShaderFxGraph.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCVertexShaderFxGraph);

xCVertexShaderFxGraph::xCVertexShaderFxGraph() { m_sName = "MaterialVertexShader"_xs; }
