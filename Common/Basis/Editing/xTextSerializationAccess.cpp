// Text serialisation accesses and their start-up registration.
#include "Common/Basis/Editing/xTextSerializationAccess.h"

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xReflectionSerialization.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Strings/xString.h"

#include <typeinfo>

xREGISTER_CLASS(xITextSerializationAccess);
xREGISTER_CLASS(xITreeSerializationAccess);

namespace
{
// Registered by their own parts of the engine; found by id.
constexpr xUInt32 c_u32ColorClassId = 17615398;
// These ids must equal the ones the classes are registered with. If a lookup by id yields null,
// _AddAccess drops the access without any message.
constexpr xUInt32 c_u32StringClassId = 17615498;
constexpr xUInt32 c_u32WideStringClassId = 17615499;

xCGlobalFunction s_oCreateNativeTextAccesses(&_xCreateNativeTextSerializationAccesses,
                                             xSGlobalFunctionPriority::eReflectionSpecificAccess,
                                             "_xCreateNativeTextSerializationAccesses");

// Takes over the adapter, which must come from new: it is either attached to the class or deleted
// here.
void _AddAccess(xIMetaClass* metaClass, xIMetaAdapter* adapter)
{
    // Only full meta classes carry adapters.
    xCMetaClass* pClass = dynamic_cast<xCMetaClass*>(metaClass);
    // The cast gives null for a null pointer as well as for another kind of meta class, so callers
    // can pass a lookup result on unchecked.
    if (!pClass)
    {
        delete adapter;
        return;
    }
    pClass->AddMetaAdapter(*adapter, nullptr, 0, xCTStr<char>());
}

// T picks how the value is processed and metaClass picks where the access is attached. Nothing
// checks that the two belong together, so each call must pair them correctly.
template <class T>
void _AddNativeAccess(xIMetaClass* metaClass)
{
    _AddAccess(metaClass, new xCTMetaAdapterImpl<xITextSerializationAccess, xCTProcessTextSerializationAccess<T>>());
}
} // namespace

xIMetaClass* xITextSerializationAccess::GetMetaClass() const
{
    // typeid sees the most derived type. For an access attached in this file that is the
    // xCTMetaAdapterImpl wrapper, not the access class inside it; when no meta class is found for
    // that type, the API's own one is returned.
    xIMetaClass* pMeta = xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
    return pMeta ? pMeta : xCTRegisterClass<xITextSerializationAccess>::MetaClass();
}

xUInt32 xITextSerializationAccess::GetClassId() const
{
    // The id follows whichever meta class was found; the constant answers only when there is none
    // at all.
    xIMetaClass const* pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : c_u32MetaClassId;
}

// The text argument is ignored: the value is handled purely through its reflected fields.
bool xCMetaFieldsTextSerializationAccess::Serialize(xISerializer& serializer, xCSubject const& subject,
                                                    char const*) const
{
    return xReflectionSerialization::SerializeFields(serializer, subject);
}

xITextSerializationAccess const* xFindTextSerializationAccess(xIMetaType const& type)
{
    xIMetaClass const* pApi = xCTRegisterClass<xITextSerializationAccess>::MetaClass();
    // The caller can't choose an aspect here, unlike in xFindStringFormatAccess. A type without a
    // default aspect yields null.
    xIMetaAspect const* pAspect = type.GetDefaultAspect();
    if (!pApi || !pAspect)
        return nullptr;
    return static_cast<xITextSerializationAccess const*>(type.FindAdaptedApi(*pApi, *pAspect, true));
}

void _xCreateNativeTextSerializationAccesses(bool start)
{
    // Must run after the classes looked up by id are registered, since the lookups happen once, at
    // this call.
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    // A restarted kernel's classes keep the accesses of the first start.
    if (!start || rLister.IsTerminated() || rLister.IsRestarted())
        return;
    _AddNativeAccess<bool>(xTGetMetaClassOf<bool>());
    _AddNativeAccess<int>(xTGetMetaClassOf<int>());
    _AddNativeAccess<unsigned int>(xTGetMetaClassOf<unsigned int>());
    _AddNativeAccess<long long>(xTGetMetaClassOf<long long>());
    _AddNativeAccess<unsigned long long>(xTGetMetaClassOf<unsigned long long>());
    _AddNativeAccess<float>(xTGetMetaClassOf<float>());
    // The string classes are found by id, while T still names the C++ type that is processed.
    _AddNativeAccess<xCTString<char>>(rLister.FindMetaClass(c_u32StringClassId));
    _AddNativeAccess<xCTString<wchar_t>>(rLister.FindMetaClass(c_u32WideStringClassId));
    // The colour goes through its fields and needs no C++ type, so it is attached directly instead
    // of through the template.
    _AddAccess(rLister.FindMetaClass(c_u32ColorClassId),
               new xCTMetaAdapterImpl<xITextSerializationAccess, xCMetaFieldsTextSerializationAccess>());
}
