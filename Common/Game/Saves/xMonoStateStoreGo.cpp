// The single-state store's set of saved objects.
#include "Common/Game/Saves/xMonoStateStoreGo.h"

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
