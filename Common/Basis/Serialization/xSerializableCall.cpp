// Serializable calls and call signals.
#include "Common/Basis/Serialization/xSerializableCall.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <typeinfo>

xREGISTER_CLASS(xISerializableCall0);
xREGISTER_CLASS(xCSerializableCallSignal0);

namespace
{
// Calls come from meta classes (CreateCall, the loaders, clones) and go back to them.
void _xDestroyCall(xISerializableCall0* call)
{
    if (!call)
        return;
    if (xIMetaClass* const pClass = call->GetMetaClass())
        pClass->DestroyObject(call);
}

// Formats up to 1.7 wrote no version word for a signal.
constexpr xUInt16 c_u16LastFormatWithoutSignalVersion = 7;
constexpr xUInt32 c_u32SignalVersion = 1;
} // namespace

void xISerializableCall0::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 5234, m_bEnable);
}

bool xISerializableCall0::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
        return true;
    return serializer.Serialize(m_bEnable, "");
}

xIMetaClass* xCSerializableCallSignal0::GetMetaClass() const
{
    // A derived signal that is not registered answers as the base.
    if (xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this)))
        return pClass;
    return xCTRegisterClass<xCSerializableCallSignal0>::MetaClass();
}

xUInt32 xCSerializableCallSignal0::GetClassId() const
{
    xIMetaClass const* const pClass = GetMetaClass();
    return pClass ? pClass->GetId() : 0;
}

bool xCSerializableCallSignal0::Serialize(xISerializer& serializer, char const*)
{
    xUInt32 u32Version = c_u32SignalVersion;
    bool const bHasVersion =
        serializer.IsSaving() || serializer.GetFileVersion().GetMinor() > c_u16LastFormatWithoutSignalVersion;
    if (bHasVersion && !serializer.Serialize(u32Version, ""))
        return false;
    // The signal owns its calls: those read replace, not leak, the former ones.
    if (!serializer.IsSaving())
    {
        for (xISerializableCall0* pCall : m_vpCalls)
            _xDestroyCall(pCall);
        m_vpCalls.Clear();
    }
    bool const bRead = xSTSerialize<xCTVector<xISerializableCall0*>>::Serialize(serializer, m_vpCalls, "");
    if (serializer.IsSaving())
        return bRead;
    // Also when the list was read only in part (the slots not reached are
    // null): the signal owns the calls it keeps, so that its Clear and its
    // next load find no null and nothing to destroy twice; the loader frees
    // the objects it made that no one took.
    bool const bTaken = xTakeLoadedObjects(serializer, m_vpCalls);
    bool const bNull = xRemoveNullObjects(m_vpCalls);
    // A damaged list can name no call: refused, so that nothing calls through null.
    if (bNull && bRead)
        xLogText(xSLogLevel::Error, "xSerializableCall", "Call signal: the stored list holds a null call, refused");
    return bRead && bTaken && !bNull;
}

void xCSerializableCallSignal0::Call()
{
    for (xISerializableCall0* pCall : m_vpCalls)
        pCall->Call();
}

void xCSerializableCallSignal0::_Notify(xISerializableCall0& call, bool flag)
{
    call._AddedToSignal(*this);
    AddedCall(call, flag);
}

xISerializableCall0* xCSerializableCallSignal0::CreateCall(xIMetaClass const& metaClass)
{
    xISerializable* const pObject = static_cast<xISerializable*>(metaClass.CreateObject());
    xISerializableCall0* const pCall = dynamic_cast<xISerializableCall0*>(pObject);
    if (!pCall)
    {
        // Not a call class: nothing to append.
        if (pObject)
            metaClass.DestroyObject(pObject);
        return nullptr;
    }
    _AddCall(*pCall, true);
    return pCall;
}

void xCSerializableCallSignal0::_AddCall(xISerializableCall0& call, bool flag)
{
    m_vpCalls.AddCopy(&call);
    _Notify(call, flag);
}

bool xCSerializableCallSignal0::CloneCall(unsigned int index)
{
    if (index >= m_vpCalls.GetCount())
        return false;
    xISerializable* pCopy = nullptr;
    if (!xISerializable::CloneObject(*m_vpCalls[index], pCopy))
        return false;
    xISerializableCall0* const pCall = static_cast<xISerializableCall0*>(pCopy);
    m_vpCalls.InsertCopy(index + 1, pCall);
    _Notify(*pCall, false);
    return true;
}

xISerializableCall0* xCSerializableCallSignal0::_RemoveCall(unsigned int index)
{
    xISerializableCall0* const pCall = m_vpCalls[index];
    RemovingCall(*pCall);
    pCall->_RemovingFromSignal(*this);
    m_vpCalls.Remove(index);
    return pCall;
}

void xCSerializableCallSignal0::DestroyCall(unsigned int index)
{
    _xDestroyCall(_RemoveCall(index));
}

void xCSerializableCallSignal0::Clear()
{
    for (unsigned i = m_vpCalls.GetCount(); i-- > 0;)
        DestroyCall(i);
}

void xCSerializableCallSignal0::PostLoad()
{
    for (xISerializableCall0* pCall : m_vpCalls)
        _Notify(*pCall, false);
}
