// The multi-state apply object, its targets and its recorded states.
#include "Common/Game/Saves/xMultiStateApplyGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"

// Turns the state index of a multi-state store into loaded object states. At game start the apply
// object registers with the store it refers to and loads the store's current state; from then on
// the store drives it through LoadStateByIndex. Each load resolves the targets again into a list
// whose positions match those of the recorded states. Targets and states belong to the apply
// object and point back to it, so whatever creates or reads them has to set that pointer.
xREGISTER_CLASS(xCStateApplyTarget);
xREGISTER_CLASS(xCStateApplyState);
xREGISTER_CLASS(xCMultiStateApplyGo);

namespace
{
xCTBuffer<xCGameObject* const> _AsBuffer(xCTVector<xCGameObject*> const& objects)
{
    return xCTBuffer<xCGameObject* const>(objects.GetData(), objects.GetCount());
}
} // namespace

// ---------------------------------------------------------------------------
// Target and state.

void xCStateApplyTarget::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Multi State Apply Target"_xs).Version(1, 0);
    xMETA_PROPERTY(oClass, 0x06AD75D6, UiGetObject, UiSetObject);
}

xCStateApplyTarget::xCStateApplyTarget() { m_pTarget._SetOwner(this); }

bool xCStateApplyTarget::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && m_pTarget.Serialize(serializer, "");
}

void xCStateApplyTarget::BuildShortName(xCTString<char>& name) const { name = m_pTarget.GetTargetName(); }

// Null until _SetApply has run. The constructor makes the target the owner of its reference, and
// this relay passes the question on to the apply object.
xIGoPtrOwner* xCStateApplyTarget::GetActualOwner() const { return m_pApply; }

void xCStateApplyState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("State"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06AD7137, m_oState);
}

bool xCStateApplyState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(static_cast<xISerializable&>(m_oState), "");
}

// ---------------------------------------------------------------------------
// The apply object.

void xCMultiStateApplyGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Multi State Apply"_xs).Version(1, 0).Icon("Editor/Icon/icon_progressapply.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
}

xCMultiStateApplyGo::xCMultiStateApplyGo() { m_pStore._SetOwner(this); }

xCMultiStateApplyGo::~xCMultiStateApplyGo()
{
    // The store lists this object by pointer, so it has to be told before the object goes. A store
    // destroyed earlier has already cleared m_pRegisteredStore, and the call then does nothing.
    UnregisterStore();
    Clear();
}

bool xCMultiStateApplyGo::Serialize(xISerializer& serializer)
{
    // The order is the stored layout. The chain stops at the first part that fails, and the parts
    // after it are not touched.
    return xIImmaterialGo::Serialize(serializer) && m_pStore.Serialize(serializer, "") &&
           xSerializeOwnedObjects(serializer, m_vpTargets, "", false) &&
           xSerializeOwnedObjects(serializer, m_vpStates, "", false);
}

void xCMultiStateApplyGo::OnPostLoad(xISerializerPostLoad& serializer)
{
    xIImmaterialGo::OnPostLoad(serializer);
    // Serialize does not carry the back pointers, so they are set here for everything it read.
    for (xCStateApplyTarget* pTarget : m_vpTargets)
        pTarget->_SetApply(this);
    for (xCStateApplyState* pState : m_vpStates)
        pState->_SetApply(this);
}

void xCMultiStateApplyGo::BuildShortName(xCTString<char>& name) const
{
    if (GetGoName().IsEmpty())
        name = m_pStore.GetTargetName();
    else
        xIImmaterialGo::BuildShortName(name);
}

void xCMultiStateApplyGo::OnGameUnregister()
{
    xIImmaterialGo::OnGameUnregister();
    UnregisterStore();
}

void xCMultiStateApplyGo::GameStart()
{
    xIImmaterialGo::GameStart();
    RegisterStore();
    // Registration can fail, for an empty or unresolved reference; the targets then stay as they
    // are.
    if (m_pRegisteredStore)
        LoadStateByIndex(m_pRegisteredStore->GetCurrentState());
}

unsigned xCMultiStateApplyGo::RegisterStore()
{
    // A repeated call also answers 0, although the object is still registered.
    if (m_pRegisteredStore || m_pStore.IsEmpty())
        return 0;
    xCMultiStateStoreGo* const pStore = dynamic_cast<xCMultiStateStoreGo*>(m_pStore.TestResolve());
    if (!pStore)
        return 0;
    // The resolved store is kept so that UnregisterStore reaches the same one even if m_pStore has
    // been changed through GrabStoreRef.
    m_pRegisteredStore = pStore;
    return pStore->Register(*this);
}

void xCMultiStateApplyGo::UnregisterStore()
{
    if (!m_pRegisteredStore)
        return;
    // Also reached from the store's destructor, whose loop ends only because this call takes the
    // object off the store's list.
    m_pRegisteredStore->Unregister(*this);
    m_pRegisteredStore = nullptr;
}

void xCMultiStateApplyGo::LoadStateByIndex(unsigned state)
{
    // The store accepts any index. With two states, index 2 is kept by the store but loads nothing
    // here.
    if (state >= m_vpStates.GetCount())
        return;
    xCTVector<xCGameObject*> vpObjects;
    FillPointers(vpObjects);
    m_vpStates[state]->Load(_AsBuffer(vpObjects));
}

void xCMultiStateApplyGo::SynchronizeStatesWithStore()
{
    if (!m_pStore.TestResolve())
        return;
    // Surplus states go from the end, so the records of states 0 and 1 survive: of three states
    // only the one at index 2 is destroyed, and an empty list gains two.
    while (m_vpStates.GetCount() > 2)
    {
        xDestroyOwnedObject(m_vpStates[m_vpStates.GetCount() - 1]);
        m_vpStates.Remove(m_vpStates.GetCount() - 1);
    }
    while (m_vpStates.GetCount() < 2)
    {
        xCStateApplyState* const pState = new xCStateApplyState();
        pState->_SetApply(this);
        m_vpStates.AddCopy(pState);
    }
    xCTVector<xCGameObject*> vpObjects;
    FillPointers(vpObjects);
    for (xCStateApplyState* pState : m_vpStates)
        pState->Synchronize(_AsBuffer(vpObjects));
}

void xCMultiStateApplyGo::FillPointers(xCTVector<xCGameObject*>& objects) const
{
    objects.Clear();
    // A target that does not resolve still takes its place as null. Targets A, missing, C give A,
    // null, C, so C keeps matching the record at position 2; skipping the gap would hand it the
    // record of position 1.
    for (xCStateApplyTarget const* pTarget : m_vpTargets)
        objects.AddCopy(pTarget ? pTarget->GetGo() : nullptr);
}

void xCMultiStateApplyGo::Clear()
{
    xDestroyOwnedObjects(m_vpStates);
    xDestroyOwnedObjects(m_vpTargets);
}

xCStateApplyTarget& xCMultiStateApplyGo::AddTarget(xCTStr<char> const& targetName)
{
    xCStateApplyTarget* const pTarget = new xCStateApplyTarget();
    // Set before the name is assigned, so that the reference already has its actual owner. Only
    // the target list grows here: the states get a record for the new target from
    // SynchronizeStatesWithStore.
    pTarget->_SetApply(this);
    xCTGoPtr<xCGameObject> oName;
    oName.SetTargetName(targetName);
    pTarget->UiSetObject(oName);
    m_vpTargets.AddCopy(pTarget);
    return *pTarget;
}
