// The game object's registration and synchronisation switch.
#include "Common/Game/Objects/xGameObject.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xIGameObject);
xREGISTER_CLASS(xCGameObject);

void xIGameObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Game object"_xs); }

void xCGameObject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game object"_xs).Version(1, 11).Icon(xIcons::Actor);
}

void xCGameObject::SetSyncEnabled(bool enable)
{
    if (enable == m_bSyncEnabled)
        return;
    m_bSyncEnabled = enable;
    if (!enable && GetSyncParent())
        ClearSyncParent();
    SetSyncAllowed(enable);
}
