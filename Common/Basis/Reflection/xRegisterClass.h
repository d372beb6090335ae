// Registration of reflected classes. A class declares its identity in its
// body (xMetaClassIdentity.h, all that its header needs) and queues itself
// from any unit that uses it:
//
//   class xCDoor : public xCProp            // xCProp is registered as well
//   {
//       xMETA_CLASS(xCDoor, xCProp, 0x00C0FFEE);
//   public:
//       static void StaticConstructor(xCMetaClass& meta);   // optional
//   };
//   xREGISTER_CLASS(xCDoor);                // in a .cpp, as often as wanted
//
// At start-up (pass 7000) the queued initialisers build the meta classes,
// super classes first whatever the queue order; pass 4000 runs each class's
// own StaticConstructor, which declares its members (xMetaClassBuilder.h).
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <new>
#include <type_traits>
#include <typeinfo>

// Queues the class's registration (at load). Any number of units may do so;
// the class is queued and registered once.
#define xREGISTER_CLASS(...)                                                                                           \
    [[maybe_unused]] static bool const _xMETA_CONCAT(s_bMetaClassStub, __LINE__) =                                     \
        xCTRegisterClass<__VA_ARGS__>::_RegisterOnce()

template <class T>
class xCTRegisterClass
{
public:
    // Null before the class is queued, the marker (_xGetQueuedMetaClassMarker)
    // while it waits for pass 7000, then its meta class. Null again when the
    // registry refused the class.
    inline static xCMetaClass* ms_pMetaClass = nullptr;

    // Queues the initialiser without guard and returns the marker, for
    // ms_pMetaClass = xCTRegisterClass<T>::Register() in the class's one unit.
    static xCMetaClass* Register();
    // The load-time stub: queues the initialiser unless it is queued already.
    static bool _RegisterOnce();
    // Builds and registers the meta class once, super class first; a later
    // call only looks it up.
    static void InitializeMetaClass();

    static xCMetaClass* MetaClass() { return ms_pMetaClass; }
    static xCMetaClass* GetMetaClass(T const*) { return ms_pMetaClass; }

private:
    inline static xUInt8 ms_u8Guard = 0;
};

// ---------------------------------------------------------------------------
// Implementation.

#define _xMETA_CONCAT2(a, b) a##b
#define _xMETA_CONCAT(a, b) _xMETA_CONCAT2(a, b)
template <class T>
void _xMetaDefaultConstruct(void* object)
{
    if (object)
        ::new (object) T();
}

template <class T>
void _xMetaCopyConstruct(void* object, void const* source)
{
    if (object)
        ::new (object) T(*static_cast<T const*>(source));
}

template <class T>
void _xMetaDestruct(void* object)
{
    static_cast<T*>(object)->~T();
}

template <class T>
void* _xMetaNew()
{
    return new T();
}

template <class T>
void _xMetaDelete(void* object)
{
    delete static_cast<T*>(object);
}

template <class T>
void _xMetaCallStaticConstructor(xIMetaClass& metaClass)
{
    T::StaticConstructor(static_cast<xCMetaClass&>(metaClass));
}

// The class's own StaticConstructor; none when it only inherits one.
template <class T>
xCMetaClassLister::xTStaticConstructor _xGetMetaStaticConstructor()
{
    if constexpr (requires { &T::StaticConstructor; })
    {
        using xSuper = typename T::xSuperType;
        if constexpr (requires { &xSuper::StaticConstructor; })
            if constexpr (std::is_same_v<decltype(&T::StaticConstructor), decltype(&xSuper::StaticConstructor)>)
                if (&T::StaticConstructor == &xSuper::StaticConstructor)
                    return nullptr;
        return &_xMetaCallStaticConstructor<T>;
    }
    return nullptr;
}

// The meta class of the object's most derived class: its own GetMetaClass
// when the class has one, else the registered class of its dynamic type.
template <class T>
xIMetaClass const* _xGetBestMetaClass(void const* object)
{
    T const* const pObject = static_cast<T const*>(object);
    if constexpr (requires { pObject->GetMetaClass(); })
        return pObject->GetMetaClass();
    else if constexpr (std::is_polymorphic_v<T>)
    {
        if (xIMetaClass const* const pBest = xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*pObject)))
            return pBest;
    }
    return xCTRegisterClass<T>::ms_pMetaClass;
}

template <class T>
bool xCMetaClass::SetT()
{
    constexpr bool c_bAbstract = std::is_abstract_v<T> || T::c_bMetaClassAbstract;
    xTConstructFunction pfConstruct = nullptr;
    xTCopyFunction pfCopy = nullptr;
    xTDestructFunction pfDestruct = nullptr;
    if constexpr (!c_bAbstract && std::is_default_constructible_v<T>)
        pfConstruct = &_xMetaDefaultConstruct<T>;
    if constexpr (!c_bAbstract && std::is_copy_constructible_v<T>)
        pfCopy = &_xMetaCopyConstruct<T>;
    if constexpr (std::is_destructible_v<T>)
        pfDestruct = &_xMetaDestruct<T>;
    if constexpr (!c_bAbstract && std::is_default_constructible_v<T> && std::is_destructible_v<T>)
        SetNewDeleteFunctions(&_xMetaNew<T>, &_xMetaDelete<T>);

    SetObjectSizeAndAlign(xUInt32(sizeof(T)), xUInt32(alignof(T)));
    SetConstructFunctions(pfConstruct, pfCopy, pfDestruct);
    SetName(T::_GetMetaClassName());
    SetId(T::c_u32MetaClassId);
    SetItemFlags(xSMetaItemFlag::eClassNative, false);
    SetItemFlags(xSMetaItemFlag::eClassAbstract, c_bAbstract);
    _SetTypeInfo(&typeid(T));
    if (!xCMetaClassLister::GrabInstance().RegisterMetaClass(*this, _xGetMetaStaticConstructor<T>()))
        return false;
    if constexpr (!std::is_same_v<typename T::xSuperType, xCNullClass>)
        SetSuperClass(*xCTRegisterClass<typename T::xSuperType>::ms_pMetaClass);
    SetBestMetaClassFunction(&_xGetBestMetaClass<T>);
    return true;
}

template <class T>
xCMetaClass* xCTRegisterClass<T>::Register()
{
    xCMetaClassLister::GrabInstance().RegisterMetaClassInit(&InitializeMetaClass);
    return _xGetQueuedMetaClassMarker();
}

template <class T>
bool xCTRegisterClass<T>::_RegisterOnce()
{
    return _xQueueMetaClassInitOnce(ms_u8Guard, ms_pMetaClass, &InitializeMetaClass);
}

template <class T>
void xCTRegisterClass<T>::InitializeMetaClass()
{
    static_assert(std::is_same_v<typename T::xThisType, T>, "the class declares its identity with xMETA_CLASS");
    using xSuper = typename T::xSuperType;

    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    xCMetaTypeFullId oFullId;
    // A class template instance composes its identity from its parameters.
    if constexpr (requires { T::_AppendMetaClassFullId(oFullId); })
        T::_AppendMetaClassFullId(oFullId);
    else
        oFullId.Append(T::c_u32MetaClassId, false);
    if (xIMetaClass* const pFound = rLister.TryFindMetaClassByFullId(oFullId))
    {
        std::type_info const* const pType = pFound->GetTypeInfo();
        xCMetaClass* const pSame = pType && *pType == typeid(T) ? dynamic_cast<xCMetaClass*>(pFound) : nullptr;
        if (!pSame)
            _xLogMetaClassClash(T::_GetMetaClassName(), T::c_u32MetaClassId, pFound->GetName());
        ms_pMetaClass = pSame;
        return;
    }

    xCMetaClass* const pMeta = new xCMetaClass();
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
    if (!pMeta->SetT<T>())
    {
        delete pMeta;
        ms_pMetaClass = nullptr;
    }
}
