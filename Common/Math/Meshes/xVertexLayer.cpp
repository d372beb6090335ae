// The vertex layer base: its class, its serialised name and cloning.
#include "Common/Math/Meshes/xVertexLayer.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

xREGISTER_CLASS(xIVertexLayer);

bool xIVertexLayer::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_sName, nullptr);
}

xIVertexLayer* xIVertexLayer::CloneVertexLayer(bool copyData) const
{
    xIMetaClass const* const pClass = GetMetaClass();
    void* const pObject = pClass ? pClass->CreateObject() : nullptr;
    if (!pObject)
        return nullptr;
    // Single inheritance: the object starts with its serializable base.
    xIVertexLayer* const pClone = dynamic_cast<xIVertexLayer*>(static_cast<xISerializable*>(pObject));
    if (!pClone)
    {
        pClass->DestroyObject(pObject);
        return nullptr;
    }
    pClone->SetName(m_sName);
    if (copyData)
        pClone->CopyDataFrom(*this);
    return pClone;
}
