// Kind-only registration: a class the registry knows by name, id and super
// class only (an xCKindMetaClass, no size, no construction, always abstract),
// for the menu states the menus create themselves. In the class's header,
// after the class:
//
//   xKM_KIND_ONLY_CLASS(xCKmAudioGs);
//
// and in its unit xREGISTER_CLASS(xCKmAudioGs) as for any class; a class
// derived from it registers it as its base in the same way.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <typeinfo>

#define xKM_KIND_ONLY_CLASS(xClass)                                                                                    \
    template <>                                                                                                        \
    class xCTRegisterClass<xClass> : public xCTRegisterKindClass<xClass>                                               \
    {                                                                                                                  \
    }

inline xCKindMetaClass* _xKmGetQueuedKindMetaClassMarker()
{
    return reinterpret_cast<xCKindMetaClass*>(~xUIntPtr(0));
}
// Found by the registrations of derived classes, which test their base.
inline bool _xIsMetaClassBuilt(xCKindMetaClass const* metaClass)
{
    return metaClass && metaClass != _xKmGetQueuedKindMetaClassMarker();
}

template <class T>
class xCTRegisterKindClass
{
public:
    // Null before the class is queued, the marker while it waits, then its class.
    inline static xCKindMetaClass* ms_pMetaClass = nullptr;

    static bool _RegisterOnce();
    // Finds the class by identity, or builds it, its super class first.
    static void InitializeMetaClass();

    static xCKindMetaClass* MetaClass() { return ms_pMetaClass; }
    static xCKindMetaClass* GetMetaClass(T const*) { return ms_pMetaClass; }

private:
    inline static xUInt8 ms_u8Guard = 0;
};

template <class T>
bool xCTRegisterKindClass<T>::_RegisterOnce()
{
    if (ms_u8Guard & 1u)
        return false;
    xCMetaClassLister::GrabInstance().RegisterMetaClassInit(&InitializeMetaClass);
    ms_pMetaClass = _xKmGetQueuedKindMetaClassMarker();
    ms_u8Guard |= 1u;
    return true;
}

template <class T>
void xCTRegisterKindClass<T>::InitializeMetaClass()
{
    static_assert(std::is_same_v<typename T::xThisType, T>, "the class declares its identity with xMETA_CLASS");
    using xSuper = typename T::xSuperType;

    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    xCMetaTypeFullId oFullId;
    oFullId.Append(T::c_u32MetaClassId, false);
    if (xIMetaClass* const pFound = rLister.TryFindMetaClassByFullId(oFullId))
    {
        std::type_info const* const pType = pFound->GetTypeInfo();
        xCKindMetaClass* const pSame = pType && *pType == typeid(T) ? dynamic_cast<xCKindMetaClass*>(pFound) : nullptr;
        if (!pSame)
            _xLogMetaClassClash(T::_GetMetaClassName(), T::c_u32MetaClassId, pFound->GetName());
        ms_pMetaClass = pSame;
        return;
    }

    xCKindMetaClass* const pMeta = new xCKindMetaClass();
    ms_pMetaClass = pMeta;
    if constexpr (std::is_same_v<xSuper, xCNullClass>)
        xCTRegisterNativeClass<xCNullClass, 1>::InitializeMetaClass();
    else
    {
        xCTRegisterClass<xSuper>::InitializeMetaClass();
        if (!_xIsMetaClassBuilt(xCTRegisterClass<xSuper>::ms_pMetaClass))
        {
            _xLogMetaClassRefused(T::_GetMetaClassName(), T::c_u32MetaClassId, "its super class is not registered"_xs);
            delete pMeta;
            ms_pMetaClass = nullptr;
            return;
        }
    }
    pMeta->SetName(T::_GetMetaClassName());
    pMeta->SetId(T::c_u32MetaClassId);
    pMeta->SetItemFlags(xSMetaItemFlag::eClassNative, false);
    pMeta->SetItemFlags(xSMetaItemFlag::eClassAbstract, true);
    pMeta->_SetTypeInfo(&typeid(T));
    if (!rLister.RegisterMetaClass(*pMeta, nullptr))
    {
        delete pMeta;
        ms_pMetaClass = nullptr;
        return;
    }
    if constexpr (!std::is_same_v<xSuper, xCNullClass>)
        pMeta->SetSuperClass(*xCTRegisterClass<xSuper>::ms_pMetaClass);
    pMeta->SetBestMetaClassFunction(&_xGetBestMetaClass<T>);
}
