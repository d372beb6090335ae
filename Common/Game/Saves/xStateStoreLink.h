// How a state store takes its place in its scene's list of stores of its
// kind: it joins while registered, and leaves when unregistered or destroyed.
#pragma once

#include "Common/Game/Scene/xGameScene.h"

template <class TStore>
void xJoinSceneStores(TStore& store)
{
    if (store.GetScene() && !store.TStore::xTStoreNode::IsInList())
        store.GetScene()->RegisterStore(store);
}

template <class TStore>
void xLeaveSceneStores(TStore& store)
{
    if (store.GetScene() && store.TStore::xTStoreNode::IsInList())
        store.GetScene()->UnregisterStore(store);
}
