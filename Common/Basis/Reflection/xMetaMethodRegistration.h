// Registration of a member function as a reflected method of a class: the
// record is typed from the member function's signature.
//
//   _xRegisterMetaMethod<xCDoor>(0, 12, ""_xs, "Sc_Open"_xs, &xCDoor::Sc_Open, "Speed"_xs);
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaMemberRegistration.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <type_traits>

// The method record of TClass over a member function of TClass or of one of
// its bases.
template <class TClass, class TFunction>
struct _xSTMetaMethodOf;

template <class TClass, class TOwner, class R, class... A>
struct _xSTMetaMethodOf<TClass, R (TOwner::*)(A...)>
{
    using xType = xCTMetaMethod<TClass, R, A...>;
};
template <class TClass, class TOwner, class R, class... A>
struct _xSTMetaMethodOf<TClass, R (TOwner::*)(A...) const>
{
    using xType = xCTMetaMethod<TClass const, R, A...>;
};
template <class TClass, class TOwner, class R, class... A>
struct _xSTMetaMethodOf<TClass, R (TOwner::*)(A...) noexcept> : _xSTMetaMethodOf<TClass, R (TOwner::*)(A...)>
{
};
template <class TClass, class TOwner, class R, class... A>
struct _xSTMetaMethodOf<TClass, R (TOwner::*)(A...) const noexcept> : _xSTMetaMethodOf<TClass, R (TOwner::*)(A...) const>
{
};

// Builds the record over the member function into the meta class: arguments
// and result typed from the signature, the category (the current one when
// empty), then the id, the name and the first argument names, and adds it to
// the class. The flags are not read.
template <class TClass, class TFunction>
typename _xSTMetaMethodOf<TClass, TFunction>::xType&
_xRegisterMetaMethod(xCMetaClass& metaClass, unsigned int flags, unsigned int id, xCTStr<char> const& category,
                     xCTStr<char> const& name, TFunction function, xCTStr<char> const& argument1 = xCTStr<char>(),
                     xCTStr<char> const& argument2 = xCTStr<char>(), xCTStr<char> const& argument3 = xCTStr<char>(),
                     xCTStr<char> const& argument4 = xCTStr<char>())
{
    using xTMethod = typename _xSTMetaMethodOf<TClass, TFunction>::xType;
    xTMethod* const pMethod = new xTMethod(function);
    pMethod->_DescribeSignature();
    pMethod->SetCategory(category.IsEmpty() ? g_sCurrentCategory : category);
    __xRegisterMethod(flags, *pMethod, id, name, argument1, argument2, argument3, argument4, pMethod->GetArgumentCount());
    metaClass.RegisterMethod(*pMethod);
    return *pMethod;
}

// The same into TClass's registered meta class.
template <class TClass, class TFunction>
typename _xSTMetaMethodOf<TClass, TFunction>::xType&
_xRegisterMetaMethod(unsigned int flags, unsigned int id, xCTStr<char> const& category, xCTStr<char> const& name,
                     TFunction function, xCTStr<char> const& argument1 = xCTStr<char>(),
                     xCTStr<char> const& argument2 = xCTStr<char>(), xCTStr<char> const& argument3 = xCTStr<char>(),
                     xCTStr<char> const& argument4 = xCTStr<char>())
{
    return _xRegisterMetaMethod<TClass>(*xCTRegisterClass<TClass>::MetaClass(), flags, id, category, name, function,
                                        argument1, argument2, argument3, argument4);
}
