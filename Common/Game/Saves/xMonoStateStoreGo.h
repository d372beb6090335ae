// The single-state store: a game object of the scene that saves the states of
// a set of game objects. This form only keeps the set and answers whether it
// holds an object; storing the states comes with the saves.
#pragma once

#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Containers/xVector.h"

class xCMonoStateStoreGo : public xCGameObject
{
public:
    xCMonoStateStoreGo() = default;
    xCMonoStateStoreGo(xCMonoStateStoreGo const&) = delete;
    xCMonoStateStoreGo& operator=(xCMonoStateStoreGo const&) = delete;

    // Whether the store saves the object.
    bool ContainsGo(xCGameObject const& object) const;
    // An object already held is not added again.
    void AddGo(xCGameObject& object) { m_vpObjects.AddCopyIfNotFound(&object); }
    void RemoveGo(xCGameObject& object);

private:
    xCTVector<xCGameObject*> m_vpObjects;
};
