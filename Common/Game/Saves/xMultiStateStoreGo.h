// The multi-state store: a switch of two named states ("Off" and "On" by
// default) and a current state index that the state save keeps; the apply
// objects registered with it turn the index into object states. While
// registered with the game it is in its scene's list of multi-state stores.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"

class xCMultiStateApplyGo;

class xCMultiStateStoreGo : public xIImmaterialGo, public xCTNodeListNode<xCMultiStateStoreGo, 0u>
{
    xMETA_CLASS(xCMultiStateStoreGo, xIImmaterialGo, 0x06AD6C2B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xTStoreNode = xCTNodeListNode<xCMultiStateStoreGo, 0u>;

    xCMultiStateStoreGo() = default;
    xCMultiStateStoreGo(xCMultiStateStoreGo const&) = delete;
    xCMultiStateStoreGo& operator=(xCMultiStateStoreGo const&) = delete;
    // Leaves the scene's list; the apply objects still registered forget it.
    ~xCMultiStateStoreGo() override;

    // The game object's fields, then both state names.
    bool Serialize(xISerializer& serializer) override;
    // Joins and leaves the scene's list of multi-state stores.
    void OnGameRegister() override;
    void OnGameUnregister() override;

    unsigned GetCurrentState() const { return m_uCurrentState; }
    // With apply, every registered apply object then loads the state, newest first.
    void SetCurrentState(unsigned state, bool apply);
    // Every registered apply object loads the state; the current one is kept.
    void LoadState(unsigned state);
    // The first name for 0, the second for any other index.
    xCTStr<char> GetStateLabel(unsigned state) const;
    // Front of the list; the new count.
    unsigned Register(xCMultiStateApplyGo& apply);
    void Unregister(xCMultiStateApplyGo& apply);
    xCTNodeList<xCMultiStateApplyGo, 0u> const& GetApplyObjects() const { return m_oApplyObjects; }

    xCTString<char> m_sStateName0 = "Off"_xs;
    xCTString<char> m_sStateName1 = "On"_xs;

private:
    unsigned m_uCurrentState = 0;
    xCTNodeList<xCMultiStateApplyGo, 0u> m_oApplyObjects;
};
