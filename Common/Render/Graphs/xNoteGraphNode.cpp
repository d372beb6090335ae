// The note node: registration.
#include "Common/Render/Graphs/xNoteGraphNode.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCNoteGraphNode);
