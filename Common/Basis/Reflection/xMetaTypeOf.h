// The meta class of a C++ type: a native type's or a registered class's, as
// the typed members and variants need it once the class pass has run.
// Enumerations answer their registered class (xRegisterEnumClass.h), buffers
// and vectors their collection class (a unit asking for one includes
// xRegisterCollectionClass.h), the kernel value types and the variant the
// classes built for them (xValueTypeMetaClasses.h, xVariantMetaClass.h).
#pragma once

#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xValueTypeMetaClasses.h"
#include "Common/Basis/Values/xVariantMetaClass.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"

#include <type_traits>

// The class of a registered enumeration; null until it is built.
template <class E>
struct _xSTEnumMetaClassOf
{
    inline static xIMetaClass* ms_pMetaClass = nullptr;
};

// The collection classes of an element type, found or created on first use.
template <class T>
xCMetaClass* _xTGetBufferMetaClass();
template <class T>
xCMetaClass* _xTGetVectorMetaClass();

template <class T>
struct _xSTCollectionOf
{
    static constexpr int c_iKind = 0;
};
template <class T>
struct _xSTCollectionOf<xCTBuffer<T>>
{
    static constexpr int c_iKind = 1;
    using xTElement = T;
};
template <class T>
struct _xSTCollectionOf<xCTVector<T, xCBasicAllocator, 0u>>
{
    static constexpr int c_iKind = 2;
    using xTElement = T;
};

template <class T>
auto* xTGetMetaClassOf()
{
    using xType = std::remove_cv_t<T>;
    if constexpr (requires { xSTNativeClass<xType>::c_u32Id; })
        return xCTRegisterNativeClass<xType, xSTNativeClass<xType>::c_u32Id>::MetaClass();
    else if constexpr (std::is_enum_v<xType>)
        return _xSTEnumMetaClassOf<xType>::ms_pMetaClass;
    else if constexpr (_xSTCollectionOf<xType>::c_iKind == 1)
        return _xTGetBufferMetaClass<typename _xSTCollectionOf<xType>::xTElement>();
    else if constexpr (_xSTCollectionOf<xType>::c_iKind == 2)
        return _xTGetVectorMetaClass<typename _xSTCollectionOf<xType>::xTElement>();
    else
        return xCTRegisterClass<xType>::MetaClass();
}
