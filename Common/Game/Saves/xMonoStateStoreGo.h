// The single-state store: a game object of the scene that saves the states of
// a set of game objects. This form keeps the set, answers whether it holds an
// object, and joins its scene's list of single-state stores while registered;
// storing the states comes with the saves.
#pragma once

#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"

class xCMonoStateStoreGo : public xCGameObject, public xCTNodeListNode<xCMonoStateStoreGo, 0u>
{
public:
    xCMonoStateStoreGo() = default;
    xCMonoStateStoreGo(xCMonoStateStoreGo const&) = delete;
    xCMonoStateStoreGo& operator=(xCMonoStateStoreGo const&) = delete;
    // Leaves the scene's list when still in it.
    ~xCMonoStateStoreGo() override;

    using xTStoreNode = xCTNodeListNode<xCMonoStateStoreGo, 0u>;

    // Joins and leaves the scene's list of single-state stores.
    void OnGameRegister() override;
    void OnGameUnregister() override;

    // Whether the store saves the object.
    bool ContainsGo(xCGameObject const& object) const;
    // An object already held is not added again.
    void AddGo(xCGameObject& object) { m_vpObjects.AddCopyIfNotFound(&object); }
    void RemoveGo(xCGameObject& object);
    xCTVector<xCGameObject*> const& GetGos() const { return m_vpObjects; }

private:
    xCTVector<xCGameObject*> m_vpObjects;
};
