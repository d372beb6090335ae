// The multi-state store's scene registration.
#include "Common/Game/Saves/xMultiStateStoreGo.h"

#include "Common/Game/Scene/xGameScene.h"

xCMultiStateStoreGo::~xCMultiStateStoreGo()
{
    if (xTStoreNode::IsInList() && GetScene())
        GetScene()->UnregisterStore(*this);
}

void xCMultiStateStoreGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    if (GetScene() && !xTStoreNode::IsInList())
        GetScene()->RegisterStore(*this);
}

void xCMultiStateStoreGo::OnGameUnregister()
{
    if (GetScene() && xTStoreNode::IsInList())
        GetScene()->UnregisterStore(*this);
    xCGameObject::OnGameUnregister();
}
