// A connector of a 2-D graph: joins the plug that provides a value to the
// plug that receives it. Either end may be one of the graph's own plugs.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"

class xI2dGraphPlug;

class xC2dGraphConnector : public xISerializable
{
    xMETA_CLASS(xC2dGraphConnector, xISerializable, 0x000016A7);

public:
    xC2dGraphConnector() = default;
    xC2dGraphConnector(xI2dGraphPlug* source, xI2dGraphPlug* destination) : m_pSource(source), m_pDestination(destination)
    {
    }

    // Both ends as object references.
    bool Serialize(xISerializer& serializer) override;

    bool Uses(xI2dGraphPlug const& plug) const { return m_pSource == &plug || m_pDestination == &plug; }

    // A node's output plug or a graph input; not owned.
    xI2dGraphPlug* m_pSource = nullptr;
    // A node's input plug or a graph output; not owned.
    xI2dGraphPlug* m_pDestination = nullptr;
};
