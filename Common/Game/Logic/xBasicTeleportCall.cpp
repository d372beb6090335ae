// The teleport game call.
#include "Common/Game/Logic/xBasicTeleportCall.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Implements a game call that places one referenced object at the position of another and, if
// asked, gives it the same rotation. Both references are resolved at each call, so the targets may
// appear after the call was set up.
xREGISTER_CLASS(xCBasicTeleportCall);

void xCBasicTeleportCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic Teleport"_xs).Version(1, 0).Icon("Editor/Icon/icon_dummy.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41D5D0, m_pObject);
    xMETA_ATTRIBUTE(oClass, 0x0E41D5D1, m_pDestination);
    xMETA_ATTRIBUTE(oClass, 0x0E41D5D2, m_bApplyRotation);
}

xCBasicTeleportCall::xCBasicTeleportCall()
    : m_pObject(*this, xSGoPtrContext::eDefault), m_pDestination(*this, xSGoPtrContext::eDefault)
{
}

bool xCBasicTeleportCall::Serialize(xISerializer& serializer)
{
    // The chain stops at the first part that fails, and its order is the stored layout, so reading
    // and writing must both follow it.
    return xIGameCall::Serialize(serializer) && m_pObject.Serialize(serializer, "") &&
           m_pDestination.Serialize(serializer, "") && serializer.Serialize(m_bApplyRotation, "");
}

// Both references are resolved before anything moves, so a missing destination leaves the object
// untouched.
void xCBasicTeleportCall::Call()
{
    xCGameObject* const pObject = m_pObject._TryToResolve();
    if (!pObject)
        return;
    xCGameObject* const pDestination = m_pDestination._TryToResolve();
    if (!pDestination)
        return;
    pObject->SetCurPos(pDestination->GetPos());
    if (m_bApplyRotation)
        pObject->SetCurRot(pDestination->GetRot());
}

void xCBasicTeleportCall::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    xStringBlindFormat(name, "Teleport {0} to {1}", m_pObject, m_pDestination);
}

void xCBasicTeleportCall::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind != xSGameCheck::ePreStart)
        return;
    xCGameCallSignal const* const pSignal = GetOwningSignal();
    // Reports name the given source; without one they fall back to the owner of the signal holding
    // this call, and to null when there is no signal either.
    xIGameAtom const* const pSource = source ? source : (pSignal ? pSignal->TryGetGoPtrOwnerAsGameAtom() : nullptr);
    xWarnIfGoPtrEmptyOrNotFound(report, m_pObject, "Teleport Call object ptr"_xs, 0, pSource);
    xWarnIfGoPtrNotFound(report, m_pDestination, "Teleport Call dest ptr"_xs, 0, pSource);
}
