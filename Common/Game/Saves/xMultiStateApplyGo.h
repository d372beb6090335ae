// The multi-state apply object: gives a multi-state store's index a meaning.
// It lists target objects and, per state of the store, one recorded object
// state per target; whenever the store's state is set or restored, every
// target loads the state recorded for it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Game/Saves/xGoStateBuffer.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"

class xCMultiStateApplyGo;
class xCMultiStateStoreGo;

// One target; its reference resolves as the apply object's own would.
class xCStateApplyTarget : public xISerializable, public xIGoPtrOwnerRelay
{
    xMETA_CLASS(xCStateApplyTarget, xISerializable, 0x06AD75A5);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCStateApplyTarget();
    xCStateApplyTarget(xCStateApplyTarget const&) = delete;
    xCStateApplyTarget& operator=(xCStateApplyTarget const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    // The target name.
    void BuildShortName(xCTString<char>& name) const override;
    xIGoPtrOwner* GetActualOwner() const override;

    // Resolves without caching.
    xCGameObject* GetGo() const { return m_pTarget.TestResolve(); }
    xCTGoPtr<xCGameObject> const& UiGetObject() const { return m_pTarget; }
    void UiSetObject(xCTGoPtr<xCGameObject> const& target) { m_pTarget = target; }
    void _SetApply(xCMultiStateApplyGo* apply) { m_pApply = apply; }

private:
    xCTGoPtr<xCGameObject> m_pTarget;
    xCMultiStateApplyGo* m_pApply = nullptr;
};

// The recorded object states of one state of the store, position i for target i.
class xCStateApplyState : public xISerializable
{
    xMETA_CLASS(xCStateApplyState, xISerializable, 0x06AD707F);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCStateApplyState() = default;
    xCStateApplyState(xCStateApplyState const&) = delete;
    xCStateApplyState& operator=(xCStateApplyState const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    void Synchronize(xCTBuffer<xCGameObject* const> const& objects) { m_oState.Synchronize(objects); }
    void Save(xCTBuffer<xCGameObject* const> const& objects) const { m_oState.Save(objects); }
    void Load(xCTBuffer<xCGameObject* const> const& objects) const { m_oState.Load(objects); }
    void _SetApply(xCMultiStateApplyGo* apply) { m_pApply = apply; }
    xCMultiStateApplyGo* GetApply() const { return m_pApply; }

    xCGoStateBuffer m_oState;

private:
    xCMultiStateApplyGo* m_pApply = nullptr;
};

class xCMultiStateApplyGo : public xIImmaterialGo, public xCTNodeListNode<xCMultiStateApplyGo, 0u>
{
    xMETA_CLASS(xCMultiStateApplyGo, xIImmaterialGo, 0x06AD6C99);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMultiStateApplyGo();
    xCMultiStateApplyGo(xCMultiStateApplyGo const&) = delete;
    xCMultiStateApplyGo& operator=(xCMultiStateApplyGo const&) = delete;
    ~xCMultiStateApplyGo() override;

    // The game object's fields, the store reference, the targets, the states.
    bool Serialize(xISerializer& serializer) override;
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    // The name, or the store reference's target name without one.
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameUnregister() override;
    // Registers with the store (once) and loads its current state.
    void GameStart() override;

    // The store's new count of apply objects; 0 when none registers.
    unsigned RegisterStore();
    void UnregisterStore();
    // The targets load the states recorded for the index; nothing past the states.
    void LoadStateByIndex(unsigned state);
    // Two states, each holding one state per target of its current class.
    void SynchronizeStatesWithStore();
    // One entry per target, resolved without caching (null when it does not).
    void FillPointers(xCTVector<xCGameObject*>& objects) const;
    void Clear();

    xCTGoPtr<xCMultiStateStoreGo>& GrabStoreRef() { return m_pStore; }
    xCMultiStateStoreGo* GetRegisteredStore() const { return m_pRegisteredStore; }
    xCTVector<xCStateApplyTarget*>& GrabTargets() { return m_vpTargets; }
    xCTVector<xCStateApplyState*>& GrabStates() { return m_vpStates; }
    // Appends a target naming the object as a reference of this object would.
    xCStateApplyTarget& AddTarget(xCTStr<char> const& targetName);

private:
    xCTGoPtr<xCMultiStateStoreGo> m_pStore;
    xCTVector<xCStateApplyTarget*> m_vpTargets;
    xCTVector<xCStateApplyState*> m_vpStates;
    xCMultiStateStoreGo* m_pRegisteredStore = nullptr;
};
