// The meta classes of the kernel's value types: xCColor, xCUniqueId and the
// two string types. The kernel cannot declare them itself, so their
// registrations are specialisations of xCTRegisterClass built here; the
// meta class of each is found by its id at start-up and created when absent.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCColor;
class xCUniqueId;
class xIMetaAttribute;
template <class T>
class xCTString;

// The registration of a class whose meta class a function builds (or finds).
// The unit that owns the class queues it at load with
// ms_pMetaClass = xCTRegisterClass<T>::Register().
template <class T, xCMetaClass* (*pfBuild)()>
class _xCTRegisterBuiltClass
{
public:
    inline static xCMetaClass* ms_pMetaClass = nullptr;

    static xCMetaClass* Register()
    {
        xCMetaClassLister::GrabInstance().RegisterMetaClassInit(&InitializeMetaClass);
        return _xGetQueuedMetaClassMarker();
    }
    static bool _RegisterOnce() { return _xQueueMetaClassInitOnce(ms_u8Guard, ms_pMetaClass, &InitializeMetaClass); }
    static void InitializeMetaClass() { ms_pMetaClass = pfBuild(); }

    static xCMetaClass* MetaClass() { return ms_pMetaClass; }
    static xCMetaClass* GetMetaClass(T const*) { return ms_pMetaClass; }

private:
    inline static xUInt8 ms_u8Guard = 0;
};

// Each finds its class by identity, else creates and registers it; null when
// another class holds the identity (logged).
xCMetaClass* _xInitColorMetaClass();
xCMetaClass* _xInitUniqueIdMetaClass();
xCMetaClass* _xInitStringMetaClass();
xCMetaClass* _xInitWideStringMetaClass();

template <>
class xCTRegisterClass<xCColor> : public _xCTRegisterBuiltClass<xCColor, &_xInitColorMetaClass>
{
};
template <>
class xCTRegisterClass<xCUniqueId> : public _xCTRegisterBuiltClass<xCUniqueId, &_xInitUniqueIdMetaClass>
{
};
template <>
class xCTRegisterClass<xCTString<char>> : public _xCTRegisterBuiltClass<xCTString<char>, &_xInitStringMetaClass>
{
};
template <>
class xCTRegisterClass<xCTString<wchar_t>>
    : public _xCTRegisterBuiltClass<xCTString<wchar_t>, &_xInitWideStringMetaClass>
{
};

// The class of either string type, from its id: 17615498 is the 8-bit
// string "xCTString<xCharA>" ("ASCII string"), any other the wide one
// "xCTString<xCharW>" ("Wide string").
class xCStringMetaClass : public xCMetaClass
{
public:
    static constexpr xUInt32 c_u32StringId = 17615498;
    static constexpr xUInt32 c_u32WideStringId = 17615499;

    explicit xCStringMetaClass(xUInt32 id);
};

// The four attributes of xCUniqueId (m_u32Val1 to m_u32Val4), once registered.
extern xIMetaAttribute* g_pUniqueIdVal1MetaField;
extern xIMetaAttribute* g_pUniqueIdVal2MetaField;
extern xIMetaAttribute* g_pUniqueIdVal3MetaField;
extern xIMetaAttribute* g_pUniqueIdVal4MetaField;
