// The single-state store's set of saved objects and its scene registration.
#include "Common/Game/Saves/xMonoStateStoreGo.h"

#include "Common/Game/Saves/xStateStoreLink.h"

xCMonoStateStoreGo::~xCMonoStateStoreGo() { xLeaveSceneStores(*this); }

void xCMonoStateStoreGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    xJoinSceneStores(*this);
}

void xCMonoStateStoreGo::OnGameUnregister()
{
    xLeaveSceneStores(*this);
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
