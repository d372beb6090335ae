// The multi-state store: its states, its apply objects and its scene list.
#include "Common/Game/Saves/xMultiStateStoreGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Saves/xMultiStateApplyGo.h"
#include "Common/Game/Saves/xStateStoreLink.h"

// Keeps the current state index and passes it to the apply objects registered with it. The apply
// objects enter and leave the list through Register and Unregister, normally called from their own
// RegisterStore and UnregisterStore, so that both sides agree on the link.
xREGISTER_CLASS(xCMultiStateStoreGo);

void xCMultiStateStoreGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Multi State Store"_xs).Version(1, 0).Icon("Editor/Icon/icon_progressstore.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x06ADF2CA, m_sStateName0);
    xMETA_ATTRIBUTE(oClass, 0x06ADF2CB, m_sStateName1);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
}

xCMultiStateStoreGo::~xCMultiStateStoreGo()
{
    xLeaveSceneStores(*this);
    // The first object is fetched anew each time because UnregisterStore calls back into
    // Unregister, which removes it from this list.
    while (xCMultiStateApplyGo* const pApply = m_oApplyObjects.GetFirst())
        pApply->UnregisterStore();
}

bool xCMultiStateStoreGo::Serialize(xISerializer& serializer)
{
    // The current state index is not among these fields.
    return xIImmaterialGo::Serialize(serializer) && serializer.Serialize(m_sStateName0, "") &&
           serializer.Serialize(m_sStateName1, "");
}

void xCMultiStateStoreGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    xJoinSceneStores(*this);
}

void xCMultiStateStoreGo::OnGameUnregister()
{
    xIImmaterialGo::OnGameUnregister();
    xLeaveSceneStores(*this);
}

void xCMultiStateStoreGo::SetCurrentState(unsigned state, bool apply)
{
    // Stored before any loading, so an apply object that asks for the current state meanwhile gets
    // the new one. Without apply, the objects keep their old states until a later load.
    m_uCurrentState = state;
    if (apply)
        LoadState(state);
}

void xCMultiStateStoreGo::LoadState(unsigned state)
{
    for (xCMultiStateApplyGo* pApply = m_oApplyObjects.GetFirst(); pApply;)
    {
        // An apply object may leave the list while it loads.
        xCMultiStateApplyGo* const pNext = pApply->xCTNodeListNode<xCMultiStateApplyGo, 0u>::GetNext();
        pApply->LoadStateByIndex(state);
        pApply = pNext;
    }
}

xCTStr<char> xCMultiStateStoreGo::GetStateLabel(unsigned state) const { return state == 0 ? m_sStateName0 : m_sStateName1; }

unsigned xCMultiStateStoreGo::Register(xCMultiStateApplyGo& apply)
{
    // An object already in a list is not added again, and the count is answered all the same.
    // Registering A, then B gives the order B, A and the count 2.
    if (!apply.xCTNodeListNode<xCMultiStateApplyGo, 0u>::IsInList())
        m_oApplyObjects.AddFirst(apply);
    return m_oApplyObjects.GetCount();
}

void xCMultiStateStoreGo::Unregister(xCMultiStateApplyGo& apply)
{
    // The list is compared, so an object registered with another store is left there.
    if (apply.xCTNodeListNode<xCMultiStateApplyGo, 0u>::GetList() == &m_oApplyObjects)
        m_oApplyObjects.Remove(apply);
}
