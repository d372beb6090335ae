// The game-object graph node: its object, stored form and copy.
#include "Common/Game/Levels/xGoGraphNodeObject.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"

xREGISTER_CLASS(xCGoGraphNodeObject);

xCGoGraphNodeObject::xCGoGraphNodeObject(xCGoGraphNodeObject const& other) :
    xI2dGraphNode(), m_pObject(other.m_pObject), m_bSharedPlugs(true)
{
    m_vpInPlugs = other.m_vpInPlugs;
    m_vpOutPlugs = other.m_vpOutPlugs;
    m_v2Pos = other.m_v2Pos;
    m_v2Size = other.m_v2Size;
    m_sName = other.m_sName;
    m_pHandle = other.m_pHandle;
}

xCGoGraphNodeObject::~xCGoGraphNodeObject()
{
    // Shared plugs belong to the node this one was copied from.
    if (m_bSharedPlugs)
    {
        m_vpInPlugs.Clear();
        m_vpOutPlugs.Clear();
    }
}

bool xCGoGraphNodeObject::Serialize(xISerializer& serializer)
{
    // A read replaces the plugs: shared ones are let go, not destroyed.
    if (!serializer.IsSaving() && m_bSharedPlugs)
    {
        m_vpInPlugs.Clear();
        m_vpOutPlugs.Clear();
        m_bSharedPlugs = false;
    }
    if (!xI2dGraphNode::Serialize(serializer))
        return false;
    xISerializable* pObject = m_pObject;
    if (!serializer.Serialize(pObject, "m_pGameObject"))
        return false;
    if (!serializer.IsSaving())
        m_pObject = dynamic_cast<xCGameObject*>(pObject);
    return true;
}

void xCGoGraphNodeObject::SetObject(xCGameObject& object)
{
    m_sName = object.GetMetaClass()->GetName();
    m_pObject = &object;
    m_v2Size = xCVec2(100.0f, 20.0f * float(m_vpInPlugs.GetCount()) + 20.0f);
}
