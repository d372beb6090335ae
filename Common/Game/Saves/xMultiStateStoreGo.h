// The multi-state store: a game object of the scene that keeps the index of
// the current one of several named states (a switch whose index the saves
// keep). This form keeps the index and joins its scene's list of
// multi-state stores while registered.
#pragma once

#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Containers/xNodeList.h"

class xCMultiStateStoreGo : public xCGameObject, public xCTNodeListNode<xCMultiStateStoreGo, 0u>
{
public:
    xCMultiStateStoreGo() = default;
    xCMultiStateStoreGo(xCMultiStateStoreGo const&) = delete;
    xCMultiStateStoreGo& operator=(xCMultiStateStoreGo const&) = delete;
    // Leaves the scene's list when still in it.
    ~xCMultiStateStoreGo() override;

    using xTStoreNode = xCTNodeListNode<xCMultiStateStoreGo, 0u>;

    // Joins and leaves the scene's list of multi-state stores.
    void OnGameRegister() override;
    void OnGameUnregister() override;

    int GetCurrentStateIndex() const { return m_iCurrentState; }
    void SetCurrentStateIndex(int index) { m_iCurrentState = index; }

private:
    int m_iCurrentState = 0;
};
