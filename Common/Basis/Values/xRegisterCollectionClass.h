// Registration of the buffer and vector classes of an element type T: one
// class per composite identity ({17615495, T} for xCTBuffer<T>, {17615500,
// 8456, T} for xCTVector<T>), queued at load by any unit that asks for one
// and created on first use otherwise. Each carries the collection access of
// its type as an adapter under its default aspect. A unit whose static
// constructor declares a vector or buffer member includes this header.
#pragma once

#include "Common/Basis/Values/xBufferMetaClass.h"
#include "Common/Basis/Values/xCollectionAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"

#include <type_traits>
#include <typeinfo>

template <class TCollection>
class xCTBufferMetaClass;
template <class TCollection>
class xCTVectorMetaClass;

// The registration shared by the buffer and vector classes (TSelf) of T:
// queued at load, found by identity, else created by TSelf::_Create and
// registered with its access. TSelf::_OnRegistered completes a new class.
template <class TSelf, class TBase, class TCollection, class TAccess, class T>
class _xCTCollectionMetaClass : public TBase
{
public:
    using TBase::TBase;

    // Null until registered, the marker while queued, then the class.
    inline static xCMetaClass* ms_pMetaClass = nullptr;

    // The registered class, created when it is not built yet.
    static TBase* MetaClass()
    {
        (void)ms_bQueued;
        if (!_xIsMetaClassBuilt(ms_pMetaClass))
            InitializeMetaClass();
        return static_cast<TBase*>(_xIsMetaClassBuilt(ms_pMetaClass) ? ms_pMetaClass : nullptr);
    }

    static void InitializeMetaClass()
    {
        xIMetaType const* const pElement = _xTGetCollectionElementType<T>();
        ms_pMetaClass = nullptr;
        if (!pElement)
            return;
        xCMetaTypeFullId oFullId;
        TBase::AppendIdOf(*pElement, oFullId);
        if (xIMetaClass* const pFound = xCMetaClassLister::GrabInstance().TryFindMetaClassByFullId(oFullId))
        {
            ms_pMetaClass = dynamic_cast<TBase*>(pFound);
            if (!ms_pMetaClass)
                _xLogMetaClassClash(TBase::c_sGenericName, TBase::c_u32ClassId, pFound->GetName());
            return;
        }
        TSelf* const pMeta = TSelf::_Create(*pElement);
        if (!pMeta)
            return;
        pMeta->_SetTypeInfo(&typeid(TCollection));
        if (!xCMetaClassLister::GrabInstance().RegisterMetaClass(*pMeta, nullptr))
        {
            delete pMeta;
            return;
        }
        // Initialised and given its access at once (not by a static
        // constructor), so a class first asked for by another class's static
        // constructor has them too.
        pMeta->Initialize();
        pMeta->AddMetaAdapter(*new xCTMetaAdapterImpl<xICollectionAccess, TAccess>(), nullptr, 0, xCTStr<char>());
        pMeta->_OnRegistered();
        ms_pMetaClass = pMeta;
    }

private:
    inline static xUInt8 ms_u8Guard = 0;
    // Queues the class at load in every program that asks for it.
    inline static bool const ms_bQueued = _xQueueMetaClassInitOnce(ms_u8Guard, ms_pMetaClass, &InitializeMetaClass);
};

template <class T>
class xCTBufferMetaClass<xCTBuffer<T>>
    : public _xCTCollectionMetaClass<xCTBufferMetaClass<xCTBuffer<T>>, xIBufferMetaClass, xCTBuffer<T>,
                                     xCTBufferCollectionAccess<xCTBuffer<T>>, T>
{
public:
    using xCTBufferMetaClass::_xCTCollectionMetaClass::_xCTCollectionMetaClass;

    static xCTBufferMetaClass* _Create(xIMetaType const& element) { return new xCTBufferMetaClass(element); }
    // A class created after start-up gets the "Objects" property the start-up step gave the others.
    void _OnRegistered() { this->_AddObjectPropertyIfStarted(); }
};

// The buffer class of T comes first; the vector is created with its size and
// alignment and its copy and destruct functions.
template <class T>
class xCTVectorMetaClass<xCTVector<T>>
    : public _xCTCollectionMetaClass<xCTVectorMetaClass<xCTVector<T>>, xIVectorMetaClass, xCTVector<T>,
                                     xCTVectorCollectionAccess<xCTVector<T>>, T>
{
public:
    using xCTVectorMetaClass::_xCTCollectionMetaClass::_xCTCollectionMetaClass;
    using xTVector = xCTVector<T>;

    static xCTVectorMetaClass* _Create(xIMetaType const&)
    {
        xIBufferMetaClass* const pBuffer = xCTBufferMetaClass<xCTBuffer<T>>::MetaClass();
        if (!pBuffer)
            return nullptr;
        xCTVectorMetaClass* const pMeta = new xCTVectorMetaClass(*pBuffer);
        pMeta->SetObjectSizeAndAlign(xUInt32(sizeof(xTVector)), xUInt32(alignof(xTVector)));
        pMeta->SetConstructFunctions(nullptr, &_xMetaCopyConstruct<xTVector>, &_xMetaDestruct<xTVector>);
        return pMeta;
    }
    void _OnRegistered() {}
};

template <class T>
xCMetaClass* _xTGetBufferMetaClass()
{
    return xCTBufferMetaClass<xCTBuffer<T>>::MetaClass();
}

template <class T>
xCMetaClass* _xTGetVectorMetaClass()
{
    return xCTVectorMetaClass<xCTVector<T>>::MetaClass();
}
