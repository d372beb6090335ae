// The 2-D graph node: registration.
#include "Common/Render/Graphs/x2dGraphNode.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xI2dGraphNode);

void xI2dGraphNode::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 85234508, m_sName).SetLabel("Display name"_xs);
}
