// The meta classes of typed resource references: one class per resource
// class T, identified by (17615505, class id of T), that answers as a kind of
// xCResourceRef and shares its aspect and adapters. A unit that reflects an
// xCTResourceRef<T> (a field, a variant, xTGetMetaClassOf) includes this header.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xTargetedRefMetaClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <typeinfo>

class xCMetaTypeFullId;

class xIResourceRefMetaClass : public xITargetedRefMetaClass
{
public:
    static constexpr xUInt32 c_u32ClassId = 17615505;
    // Named "xCTResourceRef<name>", labelled "Reference to <label>".
    static xSFamily const ms_oFamily;

    // No resource class yet.
    xIResourceRefMetaClass() : xITargetedRefMetaClass(ms_oFamily) {}

    // The class id becomes 17615505, the resource class id the given one.
    static void Init(xIResourceRefMetaClass& metaClass, unsigned int resourceClassId)
    {
        metaClass._SetTargetClassId(resourceClassId);
    }
    // {17615505, resourceClassId}.
    static void AppendIdOf(xUInt32 resourceClassId, xCMetaTypeFullId& fullId)
    {
        xITargetedRefMetaClass::AppendIdOf(ms_oFamily, resourceClassId, fullId);
    }

    xIMetaClass* GetResourceClass() const { return GetTargetClass(); }
    xUInt32 GetResourceClassId() const { return GetTargetClassId(); }
};

// Builds and registers xIResourceRefMetaClass for a new type, or answers the
// one already registered under the identity; null (logged) when another
// class holds it. The resource class is built first, so that its static
// constructor runs before the reference class's.
xIResourceRefMetaClass* _xInitResourceRefMetaClass(xUInt32 resourceClassId, std::type_info const& type, xUInt32 size,
                                                   xUInt32 align, xCMetaClass::xTConstructFunction construct,
                                                   xCMetaClass::xTCopyFunction copy, xCMetaClass::xTDestructFunction destruct);

template <class TRef>
class xCTResourceRefMetaClass;

// The meta class of xCTResourceRef<T>, queued at load by every unit that asks for it.
template <class T>
class xCTResourceRefMetaClass<xCTResourceRef<T>> : public xIResourceRefMetaClass
{
public:
    using xTRef = xCTResourceRef<T>;

    // Null until registered, the marker while queued, then the class.
    inline static xCMetaClass* ms_pMetaClass = nullptr;

    // The registered class, built when it is not yet.
    static xIResourceRefMetaClass* MetaClass()
    {
        (void)ms_bQueued;
        if (!_xIsMetaClassBuilt(ms_pMetaClass))
            InitializeMetaClass();
        return _xIsMetaClassBuilt(ms_pMetaClass) ? static_cast<xIResourceRefMetaClass*>(ms_pMetaClass) : nullptr;
    }

    static void InitializeMetaClass()
    {
        xCTRegisterClass<T>::InitializeMetaClass();
        ms_pMetaClass = _xInitResourceRefMetaClass(T::c_u32MetaClassId, typeid(xTRef), xUInt32(sizeof(xTRef)),
                                                   xUInt32(alignof(xTRef)), &_xMetaDefaultConstruct<xTRef>,
                                                   &_xMetaCopyConstruct<xTRef>, &_xMetaDestruct<xTRef>);
    }

    static bool _RegisterOnce() { return _xQueueMetaClassInitOnce(ms_u8Guard, ms_pMetaClass, &InitializeMetaClass); }

private:
    inline static xUInt8 ms_u8Guard = 0;
    inline static bool const ms_bQueued = _RegisterOnce();
};

// Typed references register through their meta class, so that
// xTGetMetaClassOf, typed attributes and xREGISTER_CLASS find it.
template <class T>
class xCTRegisterClass<xCTResourceRef<T>>
{
public:
    using xTMetaClass = xCTResourceRefMetaClass<xCTResourceRef<T>>;

    inline static xCMetaClass*& ms_pMetaClass = xTMetaClass::ms_pMetaClass;

    static bool _RegisterOnce() { return xTMetaClass::_RegisterOnce(); }
    static void InitializeMetaClass() { xTMetaClass::InitializeMetaClass(); }
    static xCMetaClass* MetaClass() { return xTMetaClass::MetaClass(); }
    static xCMetaClass* GetMetaClass(xCTResourceRef<T> const*) { return MetaClass(); }
};
