// The string-format access and its start-up registration on the native types.
#include "Common/Basis/Editing/xStringFormatAccess.h"

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

xREGISTER_CLASS(xIStringFormatAccess);

namespace
{
// Constructing this static object hands the function to the kernel together with its priority, so
// no other code here calls it.
xCGlobalFunction s_oCreateStringFormatAccesses(&_xCreateNativeStringFormatAccesses,
                                               xSGlobalFunctionPriority::eReflectionSpecificAccess,
                                               "_xCreateNativeStringFormatAccesses");

template <class T>
void AddAccess()
{
    // A type whose meta class is not built is passed over silently, before anything is allocated.
    xCMetaClass* const pClass = xTGetMetaClassOf<T>();
    if (!_xIsMetaClassBuilt(pClass))
        return;
    pClass->AddMetaAdapter(*new xCTMetaAdapterImpl<xIStringFormatAccess, xCTStringFormatAccess<T>>(), nullptr, 0,
                           xCTStr<char>());
}
} // namespace

xIStringFormatAccess const* xFindStringFormatAccess(xIMetaType const& type, xIMetaAspect const& aspect)
{
    // Checked before the search, so a call made while the API's own meta class is not yet built
    // gets null.
    xCMetaClass const* const pApi = xCTRegisterClass<xIStringFormatAccess>::MetaClass();
    if (!_xIsMetaClassBuilt(pApi))
        return nullptr;
    // The cast relies on GetApiPtr giving out a pointer already converted to the API type; a
    // pointer to another base of the adapter would be misread here.
    return static_cast<xIStringFormatAccess const*>(type.FindAdaptedApi(*pApi, aspect, true));
}

void _xCreateNativeStringFormatAccesses(bool start)
{
    // A restarted kernel's classes keep the accesses of the first start.
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    // AddAccess does not look for an access that is already attached, so this test is what
    // prevents a second set.
    if (!start || rLister.IsTerminated() || rLister.IsRestarted())
        return;
    AddAccess<char const*>();
    AddAccess<void*>();
    AddAccess<bool>();
    AddAccess<int>();
    AddAccess<unsigned int>();
    AddAccess<float>();
}
