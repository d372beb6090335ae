// The meta classes of typed object references: one class per pointed class
// T, identified by (0x10CCA92, class id of T), that answers as a kind of
// xIGoPtr and shares its aspect and adapters. xCTGoPtr<T> and xCTGoPtrImpl<T>
// share it. A unit that reflects a typed reference (a field, a variant,
// xTGetMetaClassOf) includes this header.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xTargetedRefMetaClass.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <typeinfo>

class xCMetaTypeFullId;

// The copy hook of every reference class: the source's own copy function.
// A source whose kind has none leaves a default reference (logged).
void _xCopyConstructGoPtr(void* object, void const* source);

class xIGoPtrMetaClass : public xITargetedRefMetaClass
{
public:
    static constexpr xUInt32 c_u32ClassId = 0x010CCA92u;
    // Named "xCTGoPtr<name>", labelled "Pointer to <label>".
    static xSFamily const ms_oFamily;

    // Named "xCTGoPtrMetaClass", labelled "Pointer to game object"; no pointed class yet.
    xIGoPtrMetaClass();

    // The class id becomes 0x10CCA92, the pointed class id the given one.
    static void Init(xIGoPtrMetaClass& metaClass, xUInt32 pointedClassId) { metaClass._SetTargetClassId(pointedClassId); }
    // {0x10CCA92, pointedClassId}.
    static void AppendIdOf(xUInt32 pointedClassId, xCMetaTypeFullId& fullId)
    {
        xITargetedRefMetaClass::AppendIdOf(ms_oFamily, pointedClassId, fullId);
    }

    xIMetaClass* GetPointedClass() const { return GetTargetClass(); }
    xUInt32 GetPointedClassId() const { return GetTargetClassId(); }
};

// Builds and registers xIGoPtrMetaClass for a new pointed class, or answers
// the one already registered under the identity; null (logged) when another
// class holds it.
xIGoPtrMetaClass* _xInitGoPtrMetaClass(xUInt32 pointedClassId, std::type_info const& type, xUInt32 size, xUInt32 align,
                                       xCMetaClass::xTConstructFunction construct);

// The meta class of xCTGoPtr<T>, queued at load by every unit that asks for it.
template <class T>
class xCTGoPtrMetaClass : public xIGoPtrMetaClass
{
public:
    using xTPtr = xCTGoPtr<T>;
    static_assert(sizeof(xCTGoPtrImpl<T>) == sizeof(xTPtr), "both typed forms share one class");

    // Null until registered, the marker while queued, then the class.
    inline static xCMetaClass* ms_pMetaClass = nullptr;

    static xIGoPtrMetaClass* MetaClass()
    {
        (void)ms_bQueued;
        if (!_xIsMetaClassBuilt(ms_pMetaClass))
            InitializeMetaClass();
        return _xIsMetaClassBuilt(ms_pMetaClass) ? static_cast<xIGoPtrMetaClass*>(ms_pMetaClass) : nullptr;
    }

    static void InitializeMetaClass()
    {
        xCTRegisterClass<T>::InitializeMetaClass();
        ms_pMetaClass = _xInitGoPtrMetaClass(T::c_u32MetaClassId, typeid(xTPtr), xUInt32(sizeof(xTPtr)),
                                             xUInt32(alignof(xTPtr)), &_xMetaDefaultConstruct<xTPtr>);
    }

    static bool _RegisterOnce() { return _xQueueMetaClassInitOnce(ms_u8Guard, ms_pMetaClass, &InitializeMetaClass); }

private:
    inline static xUInt8 ms_u8Guard = 0;
    inline static bool const ms_bQueued = _RegisterOnce();
};

// Both typed forms register through the one meta class, so that
// xTGetMetaClassOf, typed attributes and xREGISTER_CLASS find it.
template <class T>
class _xCTGoPtrRegisterClass
{
public:
    using xTMetaClass = xCTGoPtrMetaClass<T>;

    inline static xCMetaClass*& ms_pMetaClass = xTMetaClass::ms_pMetaClass;

    static bool _RegisterOnce() { return xTMetaClass::_RegisterOnce(); }
    static void InitializeMetaClass() { xTMetaClass::InitializeMetaClass(); }
    static xCMetaClass* MetaClass() { return xTMetaClass::MetaClass(); }
    static xCMetaClass* GetMetaClass(xIGoPtr const*) { return MetaClass(); }
};

template <class T>
class xCTRegisterClass<xCTGoPtr<T>> : public _xCTGoPtrRegisterClass<T>
{
};
template <class T>
class xCTRegisterClass<xCTGoPtrImpl<T>> : public _xCTGoPtrRegisterClass<T>
{
};
