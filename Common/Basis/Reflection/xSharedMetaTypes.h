// The shared pointer and reference types: one wrapper per wrapped type,
// created on first use and kept until exit, so that method results and
// arguments of the same C++ type carry the same meta type.
#pragma once

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xPointerMetaType.h"
#include "Common/Basis/Reflection/xReferenceMetaType.h"

#include <type_traits>

// The pointer type over the pointee (constant or not).
xCPointerMetaType const& _xGetSharedPointerMetaType(xIMetaType const& pointee, bool isConstPointee);
// The reference type over the referenced type.
xCReferenceMetaType const& _xGetSharedReferenceMetaType(xIMetaType const& referenced);
// The void class (id 2), the type of a call without result.
xIMetaType const* _xGetVoidMetaType();

// The meta type of a value of type T: void's, a native or registered class,
// or the shared pointer type over the pointee's class. Null for a class that
// is not registered (yet).
template <class T>
xIMetaType const* xTGetValueMetaTypeOf();

// ---------------------------------------------------------------------------
// Implementation.

template <class T>
xIMetaType const* xTGetValueMetaTypeOf()
{
    using xType = std::remove_cv_t<T>;
    if constexpr (std::is_void_v<xType>)
        return _xGetVoidMetaType();
    else if constexpr (requires { xSTNativeClass<xType>::c_u32Id; })
        return xTGetMetaClassOf<xType>();
    else if constexpr (std::is_pointer_v<xType>)
    {
        using xTPointee = std::remove_pointer_t<xType>;
        xIMetaType const* const pPointee = xTGetValueMetaTypeOf<xTPointee>();
        return pPointee ? &_xGetSharedPointerMetaType(*pPointee, std::is_const_v<xTPointee>) : nullptr;
    }
    else
        return xTGetMetaClassOf<xType>();
}
