// The game call base: its stored form and its place in a game signal.
#include "Common/Game/Logic/xGameCall.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"

// Ties a call to at most one game signal and gives it that signal's owner and firing information.
// Joining and leaving set m_pSignal, on which the other methods depend. When a call is run through
// _Call(), the signal points at the firing's information just for that time, and GetSignalInfo()
// reads it from there.
xREGISTER_CLASS(xIGameCall);

void xIGameCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 1);
    auto& rDelay = xMETA_ATTRIBUTE(oClass, 0x1473, m_fDelay);
    rDelay.SetMin(0.0f);
    rDelay.SetUnit(xCUnit::S);
}

// m_pSignal is left out on purpose and stays null. If it were copied, the copy's destructor would
// unlink it from a list it never joined.
xIGameCall::xIGameCall(xIGameCall const& other)
    : xISerializableCall0(other), xCTNodeListNode<xIGameCall, 0u>(other), xIGoPtrOwnerRelay(other),
      m_fDelay(other.m_fDelay)
{
}

xIGameCall::~xIGameCall()
{
    // A call destroyed while still listed must leave neither a dangling node
    // nor a pending run.
    if (!m_pSignal)
        return;
    if (xCGameScene* const pScene = m_pSignal->GetScene())
        pScene->GetCallScheduleStep().RemoveAnyCallOccurence(*this);
    m_pSignal->_UnlinkGameCall(*this);
}

bool xIGameCall::Serialize(xISerializer& serializer)
{
    if (!xISerializableCall0::Serialize(serializer))
        return false;
    // Reading a delay that isn't there would consume the data that follows; m_fDelay keeps the
    // value it had.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
        return true;
    return serializer.Serialize(m_fDelay, "");
}

void xIGameCall::AddedToSignal(xCSerializableCallSignal0 const& signal)
{
    // The class ID check is what makes the downcast below valid. A call already in a signal stays
    // with that one.
    if (signal.GetClassId() != xCGameCallSignal::c_u32MetaClassId || m_pSignal)
        return;
    m_pSignal = const_cast<xCGameCallSignal*>(static_cast<xCGameCallSignal const*>(&signal));
    m_pSignal->_LinkGameCall(*this);
}

void xIGameCall::RemovingFromSignal(xCSerializableCallSignal0 const&)
{
    if (!m_pSignal)
        return;
    // Unlinking needs the pointer, so it's cleared afterwards; the destructor then finds nothing
    // left to undo.
    m_pSignal->_UnlinkGameCall(*this);
    m_pSignal = nullptr;
}

xIGoPtrOwner* xIGameCall::GetActualOwner() const { return m_pSignal ? m_pSignal->GetOwner() : nullptr; }

xCGameCallSignalInfo const& xIGameCall::GetSignalInfo() const
{
    // A shared empty object, so the returned reference is valid even when no firing is running.
    static xCGameCallSignalInfo const s_oNobody;
    xCGameCallSignalInfo const* const pInfo = m_pSignal ? m_pSignal->GetCurrentSignalInfo() : nullptr;
    return pInfo ? *pInfo : s_oNobody;
}

void xIGameCall::_Call(xCGameCallSignalInfo const& info)
{
    // Kept in a local because Call() may take this call out of its signal and clear m_pSignal, and
    // the outer information must still be put back.
    xCGameCallSignal* const pSignal = m_pSignal;
    if (!pSignal)
    {
        Call();
        return;
    }
    // A call that fires its own signal runs nested: the outer firing's
    // information comes back when the inner run ends.
    xCGameCallSignalInfo const* const pOuter = pSignal->GetCurrentSignalInfo();
    pSignal->_SetCurrentSignalInfo(&info);
    Call();
    pSignal->_SetCurrentSignalInfo(pOuter);
}
