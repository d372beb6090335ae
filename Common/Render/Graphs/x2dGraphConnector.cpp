// The graph connector: registration and stored form.
#include "Common/Render/Graphs/x2dGraphConnector.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"

// Stores a connector as its base data followed by references to the source plug and then the
// destination plug, stopping at the first step that fails.
xREGISTER_CLASS(xC2dGraphConnector);

bool xC2dGraphConnector::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && xSerializeObjectPointer(serializer, m_pSource, "m_pSource") &&
           xSerializeObjectPointer(serializer, m_pDestination, "m_pDestination");
}
