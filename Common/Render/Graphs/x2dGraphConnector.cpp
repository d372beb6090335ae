// The graph connector: registration and stored form.
#include "Common/Render/Graphs/x2dGraphConnector.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"

xREGISTER_CLASS(xC2dGraphConnector);

namespace
{
bool SerializePlugReference(xISerializer& serializer, xI2dGraphPlug*& plug, char const* name)
{
    xISerializable* pObject = plug;
    if (!serializer.Serialize(pObject, name))
        return false;
    if (!serializer.IsSaving())
        plug = dynamic_cast<xI2dGraphPlug*>(pObject);
    return true;
}
} // namespace

bool xC2dGraphConnector::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && SerializePlugReference(serializer, m_pSource, "m_pSource") &&
           SerializePlugReference(serializer, m_pDestination, "m_pDestination");
}
