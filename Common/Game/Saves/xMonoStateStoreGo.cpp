// The single-state store's set of saved objects and its scene registration.
#include "Common/Game/Saves/xMonoStateStoreGo.h"

#include "Common/Game/Scene/xGameScene.h"

xCMonoStateStoreGo::~xCMonoStateStoreGo()
{
    if (xTStoreNode::IsInList() && GetScene())
        GetScene()->UnregisterStore(*this);
}

void xCMonoStateStoreGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    if (GetScene() && !xTStoreNode::IsInList())
        GetScene()->RegisterStore(*this);
}

void xCMonoStateStoreGo::OnGameUnregister()
{
    if (GetScene() && xTStoreNode::IsInList())
        GetScene()->UnregisterStore(*this);
    xCGameObject::OnGameUnregister();
}

bool xCMonoStateStoreGo::ContainsGo(xCGameObject const& object) const
{
    return m_vpObjects.Find(const_cast<xCGameObject*>(&object)) != xCt::uMax;
}

void xCMonoStateStoreGo::RemoveGo(xCGameObject& object)
{
    unsigned const uIndex = m_vpObjects.Find(&object);
    if (uIndex != xCt::uMax)
        m_vpObjects.Remove(uIndex);
}
