// The game object's registration and synchronisation switch.
#include "Common/Game/xGameObject.h"

#include "Common/Basis/xIcons.h"
#include "Common/Basis/xMetaClassBuilder.h"

// Registers the two game object classes with their metaclass data and switches synchronisation on
// a game object, doing nothing when the requested state is already set.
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
    // The sync parent is cleared only on switching off; switching on sets none.
    if (!enable && GetSyncParent())
        ClearSyncParent();
    SetSyncAllowed(enable);
}
