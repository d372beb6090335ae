// The multi-state store's scene registration.
#include "Common/Game/Saves/xMultiStateStoreGo.h"

#include "Common/Game/Saves/xStateStoreLink.h"

xCMultiStateStoreGo::~xCMultiStateStoreGo() { xLeaveSceneStores(*this); }

void xCMultiStateStoreGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    xJoinSceneStores(*this);
}

void xCMultiStateStoreGo::OnGameUnregister()
{
    xLeaveSceneStores(*this);
    xCGameObject::OnGameUnregister();
}
