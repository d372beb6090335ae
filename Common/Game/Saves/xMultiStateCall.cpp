// The "Progress modify" game call.
#include "Common/Game/Saves/xMultiStateCall.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"

// Resolves the store reference anew on each call and hands the index and the apply flag to the
// store.
xREGISTER_CLASS(xCMultiStateCall);

void xCMultiStateCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Progress modify"_xs).Version(1, 0).Icon("Editor/Icon/icon_progressstore.png"_xs);
    meta.SetHelp("Modifies save game progress"_xs);
}

xCMultiStateCall::xCMultiStateCall() { m_pStore._SetOwner(this); }

bool xCMultiStateCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && m_pStore.Serialize(serializer, "") &&
           serializer.Serialize(m_uStateIndex, "") && serializer.Serialize(m_bApplyNow, "");
}

void xCMultiStateCall::Call()
{
    // An unresolved reference and an object of another class both end as null here, and the call
    // does nothing. The index is passed on as it is, and apply objects without such a state ignore
    // it.
    if (xCMultiStateStoreGo* const pStore = dynamic_cast<xCMultiStateStoreGo*>(m_pStore.TestResolve()))
        pStore->SetCurrentState(m_uStateIndex, m_bApplyNow);
}
