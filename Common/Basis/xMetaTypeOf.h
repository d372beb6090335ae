// The meta class of a C++ type: a native type's or a registered class's, as
// the typed members and variants need it once the class pass has run.
#pragma once

#include "Common/Basis/xNativeMetaClass.h"
#include "Common/Basis/xRegisterClass.h"

#include <type_traits>

template <class T>
xCMetaClass* xTGetMetaClassOf()
{
    using xType = std::remove_cv_t<T>;
    if constexpr (requires { xSTNativeClass<xType>::c_u32Id; })
        return xCTRegisterNativeClass<xType, xSTNativeClass<xType>::c_u32Id>::MetaClass();
    else
        return xCTRegisterClass<xType>::MetaClass();
}
