// The meta classes of the built-in value types (integers, floating-point
// numbers, characters, texts, untyped pointers), of the null class (id 1) and
// of void (id 2), and the registration template that builds them.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <type_traits>
#include <typeinfo>

// The base of the native meta classes: they make objects without construct functions.
class xINativeMetaClass : public xCMetaClass
{
public:
    bool CanCreateObjects() const override { return true; }
};

// A native type: construction stores the zero value, copying copies it, and
// equality is T's own comparison (floats as numbers, texts and untyped
// pointers by address).
template <class T, xUInt32 id>
class xCTNativeMetaClass : public xINativeMetaClass
{
public:
    void DefaultConstructObject(void* object) const override
    {
        if (object)
            *static_cast<T*>(object) = T();
    }
    void CopyConstructObject(void* object, void const* source) const override
    {
        if (object)
            *static_cast<T*>(object) = *static_cast<T const*>(source);
    }
    void DestructObject(void*) const override {}
    bool TestObjectsEquality(void const* a, void const* b) const override
    {
        return *static_cast<T const*>(a) == *static_cast<T const*>(b);
    }
};

// The class id and the registered name of each native type.
template <class T>
struct xSTNativeClass;

#define _xDECLARE_NATIVE_CLASS(xType, u32Id, szName)                                                                   \
    template <>                                                                                                        \
    struct xSTNativeClass<xType>                                                                                       \
    {                                                                                                                  \
        static constexpr xUInt32 c_u32Id = u32Id;                                                                      \
        static constexpr xCTStr<char> GetName() { return szName ""_xs; }                                              \
    }
_xDECLARE_NATIVE_CLASS(xCNullClass, 1, "xCNullClass");
_xDECLARE_NATIVE_CLASS(unsigned char, 3, "xUInt8");
_xDECLARE_NATIVE_CLASS(signed char, 4, "xInt8");
_xDECLARE_NATIVE_CLASS(unsigned short, 5, "xUInt16");
_xDECLARE_NATIVE_CLASS(short, 6, "xInt16");
_xDECLARE_NATIVE_CLASS(unsigned int, 7, "xUInt");
_xDECLARE_NATIVE_CLASS(int, 8, "xInt");
_xDECLARE_NATIVE_CLASS(bool, 9, "xBool");
_xDECLARE_NATIVE_CLASS(char, 10, "xChar");
_xDECLARE_NATIVE_CLASS(char const*, 11, "xSz");
_xDECLARE_NATIVE_CLASS(wchar_t const*, 12, "xSzW");
_xDECLARE_NATIVE_CLASS(void*, 13, "xPtr");
_xDECLARE_NATIVE_CLASS(float, 15, "xFloat");
_xDECLARE_NATIVE_CLASS(double, 16, "xDouble");
_xDECLARE_NATIVE_CLASS(wchar_t, 21, "xCharW");
_xDECLARE_NATIVE_CLASS(unsigned long long, 22, "xUInt64");
_xDECLARE_NATIVE_CLASS(long long, 23, "xInt64");
#undef _xDECLARE_NATIVE_CLASS

// The value ms_pMetaClass holds while a class is queued and not yet built
// (all bits set), and whether a pointer names a built class.
inline xCMetaClass* _xGetQueuedMetaClassMarker()
{
    return reinterpret_cast<xCMetaClass*>(~xUIntPtr(0));
}
inline bool _xIsMetaClassBuilt(xCMetaClass const* metaClass)
{
    return metaClass && metaClass != _xGetQueuedMetaClassMarker();
}

// The load-time stub of every registration template: unless bit 0 of the
// guard is set, queues the initialiser, stores the marker and sets the guard.
// True when it queued.
bool _xQueueMetaClassInitOnce(xUInt8& guard, xCMetaClass*& metaClass, void (*init)());

// Builds and registers the meta class of a native type once (looked up by id
// first and reused when it is the same type's). void (id 2) is a plain meta
// class with no construct functions, size and alignment 0.
template <class T, xUInt32 id>
class xCTRegisterNativeClass
{
public:
    inline static xCMetaClass* ms_pMetaClass = nullptr;

    static void InitializeMetaClass();
    // The load-time stub: queues the initialiser once.
    static bool _RegisterOnce();
    static xCMetaClass* MetaClass() { return ms_pMetaClass; }

private:
    inline static xUInt8 ms_u8Guard = 0;
};

// The first registered class named "void", else a new one, registered.
xCMetaClass* _xInitializeVoidMetaClass();

// Queues the registration of every native type (at load).
class xCNativeClassForceUse
{
public:
    xCNativeClassForceUse();
};
extern xCNativeClassForceUse g_oNativeClassForceUse;

// ---------------------------------------------------------------------------
// Implementation.

template <class T, xUInt32 id>
void xCTRegisterNativeClass<T, id>::InitializeMetaClass()
{
    if constexpr (std::is_void_v<T>)
        ms_pMetaClass = _xInitializeVoidMetaClass();
    else
    {
        xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
        if (xIMetaClass* const pFound = rLister.TryFindMetaClass(id))
        {
            std::type_info const* const pType = pFound->GetTypeInfo();
            xCMetaClass* const pSame = pType && *pType == typeid(T) ? dynamic_cast<xCMetaClass*>(pFound) : nullptr;
            if (!pSame)
                _xLogMetaClassClash(xSTNativeClass<T>::GetName(), id, pFound->GetName());
            ms_pMetaClass = pSame;
            return;
        }
        xCTNativeMetaClass<T, id>* const pMeta = new xCTNativeMetaClass<T, id>();
        pMeta->SetId(id);
        pMeta->SetItemFlags(xSMetaItemFlag::eFirst | xSMetaItemFlag::eClassNative, true);
        pMeta->SetItemFlags(xSMetaItemFlag::eSecond | xSMetaItemFlag::eClassAbstract, false);
        pMeta->SetName(xSTNativeClass<T>::GetName());
        pMeta->SetObjectSizeAndAlign(xUInt32(sizeof(T)), xUInt32(alignof(T)));
        pMeta->_SetTypeInfo(&typeid(T));
        if (!rLister.RegisterMetaClass(*pMeta, nullptr))
        {
            delete pMeta;
            ms_pMetaClass = nullptr;
            return;
        }
        ms_pMetaClass = pMeta;
    }
}

template <class T, xUInt32 id>
bool xCTRegisterNativeClass<T, id>::_RegisterOnce()
{
    return _xQueueMetaClassInitOnce(ms_u8Guard, ms_pMetaClass, &InitializeMetaClass);
}
