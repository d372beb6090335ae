// Registration of a reflected enumeration: queued at load, built in the
// class pass (7000) as an xCEnumMetaClass with one value per declared
// enumerator, stored in sizeof(E) bytes. In one .cpp:
//
//   xREGISTER_ENUM_CLASS(xSSyncMode::EType, 218558843,
//                        {xSSyncMode::eDesync, "Desync"}, {xSSyncMode::eSync, "Sync"},
//                        {xSSyncMode::eDisabled, "Disabled", "Disabled"});   // optional label, then item id
//
// The class is named after the enumeration as written.
#pragma once

#include "Common/Basis/Values/xEnumMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStr.h"

#include <initializer_list>
#include <type_traits>
#include <typeinfo>

#define xREGISTER_ENUM_CLASS(xEnum, u32Id, ...)                                                                        \
    [[maybe_unused]] static bool const _xMETA_CONCAT(s_bEnumClassStub, __LINE__) =                                     \
        xCTRegisterEnumClass<xEnum, u32Id>::_RegisterOnce(#xEnum ""_xs, [](xCEnumMetaClass& meta) {                    \
            _xAddEnumValues<xEnum>(meta, {__VA_ARGS__});                                                               \
        })

// One declared value: the enumerator, its name, optionally a label and an item id.
template <class E>
struct xSTEnumValueDecl
{
    E m_eValue;
    char const* m_szName;
    char const* m_szLabel = nullptr;
    xUInt32 m_u32Id = 0;
};

template <class E>
void _xAddEnumValues(xCEnumMetaClass& meta, std::initializer_list<xSTEnumValueDecl<E>> values)
{
    for (xSTEnumValueDecl<E> const& rDecl : values)
    {
        if (rDecl.m_szLabel)
            meta.AddEnumValue(rDecl.m_u32Id, int(rDecl.m_eValue), xCTStr<char>(rDecl.m_szName), xCTStr<char>(rDecl.m_szLabel));
        else
            meta.AddEnumValue(rDecl.m_u32Id, int(rDecl.m_eValue), xCTStr<char>(rDecl.m_szName));
    }
}

template <class E, xUInt32 id>
class xCTRegisterEnumClass
{
    static_assert(std::is_enum_v<E>, "an enumeration");

public:
    using xTDescribeFunction = void (*)(xCEnumMetaClass& meta);

    // Null before the class is queued, the marker while it waits, then its class.
    inline static xCEnumMetaClass* ms_pMetaClass = nullptr;

    // The load-time stub: keeps the name and the values' declaration and
    // queues the initialiser once.
    static bool _RegisterOnce(xCTStr<char> const& name, xTDescribeFunction describe);
    // Builds and registers the class once (found by id when it exists).
    static void InitializeMetaClass();

    static xCEnumMetaClass* MetaClass() { return ms_pMetaClass; }

private:
    inline static xUInt8 ms_u8Guard = 0;
    inline static xCTStr<char> ms_sName;
    inline static xTDescribeFunction ms_pfDescribe = nullptr;
};

// ---------------------------------------------------------------------------
// Implementation.

template <class E, xUInt32 id>
bool xCTRegisterEnumClass<E, id>::_RegisterOnce(xCTStr<char> const& name, xTDescribeFunction describe)
{
    if (ms_u8Guard & 1u)
        return false;
    ms_sName = name;
    ms_pfDescribe = describe;
    xCMetaClassLister::GrabInstance().RegisterMetaClassInit(&InitializeMetaClass);
    ms_pMetaClass = reinterpret_cast<xCEnumMetaClass*>(_xGetQueuedMetaClassMarker());
    ms_u8Guard = 1;
    return true;
}

template <class E, xUInt32 id>
void xCTRegisterEnumClass<E, id>::InitializeMetaClass()
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    if (xIMetaClass* const pFound = rLister.TryFindMetaClass(id))
    {
        std::type_info const* const pType = pFound->GetTypeInfo();
        xCEnumMetaClass* const pSame = pType && *pType == typeid(E) ? dynamic_cast<xCEnumMetaClass*>(pFound) : nullptr;
        if (!pSame)
            _xLogMetaClassClash(ms_sName, id, pFound->GetName());
        ms_pMetaClass = pSame;
        _xSTEnumMetaClassOf<E>::ms_pMetaClass = pSame;
        return;
    }
    // The super class of every enumeration comes first.
    if (!_xIsMetaClassBuilt(xCTRegisterClass<xIEnumSuperType>::MetaClass()))
        xCTRegisterClass<xIEnumSuperType>::InitializeMetaClass();
    xCEnumMetaClass* const pMeta = new xCEnumMetaClass(id);
    pMeta->SetName(ms_sName);
    pMeta->SetObjectSizeAndAlign(xUInt32(sizeof(E)), xUInt32(alignof(E)));
    pMeta->_SetTypeInfo(&typeid(E));
    if (ms_pfDescribe)
        ms_pfDescribe(*pMeta);
    if (!rLister.RegisterMetaClass(*pMeta, nullptr))
    {
        delete pMeta;
        ms_pMetaClass = nullptr;
        return;
    }
    ms_pMetaClass = pMeta;
    _xSTEnumMetaClassOf<E>::ms_pMetaClass = pMeta;
}
