// A method: a member function of the class, called on an object; and the
// typed record over one member function.
#pragma once

#include "Common/Basis/Reflection/xMetaCall.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Values/xVariant.h"

#include <type_traits>
#include <utility>

class xIMetaMethod : public xIMetaCall
{
public:
    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eMethod; }

    // Whether the method leaves the object unchanged.
    virtual bool IsConst() const = 0;
    // Calls the method on the object with the arguments (one variant per
    // argument, typed as the argument). When result is not null the result
    // replaces its content: an owned copy of a returned value or pointer, or
    // an owned slot holding a returned reference. False, calling nothing,
    // for a null object or arguments that do not fit.
    virtual bool Invoke(void* object, xCTBuffer<xCVariant> const& arguments, xCVariant* result) const = 0;
};

// The record over a member function R (TClass::*)(A1, ...) of up to four
// parameters; the positions past the last parameter are void. A const TClass
// stands for a const member function. Virtual member functions dispatch as
// in C++.
template <class TClass, class R, class A1 = void, class A2 = void, class A3 = void, class A4 = void>
class xCTMetaMethod;

// ---------------------------------------------------------------------------
// Implementation.

template <class... T>
struct _xSTTypeList
{
};

// The list of the types that are not void, in order.
template <class TDone, class... T>
struct _xSTDropVoid
{
    using xType = TDone;
};
template <class... TDone, class THead, class... TTail>
struct _xSTDropVoid<_xSTTypeList<TDone...>, THead, TTail...>
    : std::conditional_t<std::is_void_v<THead>, _xSTDropVoid<_xSTTypeList<TDone...>, TTail...>,
                         _xSTDropVoid<_xSTTypeList<TDone..., THead>, TTail...>>
{
};

// The meta type of a parameter: its value type, references dropped.
template <class A>
xIMetaType const* _xTGetArgumentMetaType()
{
    return xTGetValueMetaTypeOf<std::remove_cvref_t<A>>();
}

// The meta type of a result: a reference is the shared reference type over
// the referenced type.
template <class R>
xIMetaType const* _xTGetResultMetaType()
{
    if constexpr (std::is_reference_v<R>)
    {
        xIMetaType const* const pReferenced = xTGetValueMetaTypeOf<std::remove_cvref_t<R>>();
        return pReferenced ? &_xGetSharedReferenceMetaType(*pReferenced) : nullptr;
    }
    else
        return xTGetValueMetaTypeOf<std::remove_cv_t<R>>();
}

// Parameter A read from its variant: a value parameter copies, a reference
// parameter refers to the variant's value.
template <class A>
A _xTGetArgument(xCVariant const& argument)
{
    return static_cast<A>(*argument.GetPtr<std::remove_reference_t<A>>());
}

template <class R>
void _xTStoreResult(R&& value, xCVariant& result)
{
    if constexpr (std::is_reference_v<R>)
    {
        // The reference is kept as the address of the referenced object.
        using xTReferenced = std::remove_reference_t<R>;
        xTReferenced* const pReferenced = &value;
        if (xIMetaType const* const pType = _xTGetResultMetaType<R>())
            result.ConstructCopyOf(&pReferenced, *pType);
        else
            result.Destruct();
    }
    else
        result.ConstructCopy<std::remove_cv_t<R>>(value, false);
}

template <class TClass, class R, class TArguments>
class _xCTMetaMethodImpl;

template <class TClass, class R, class... A>
class _xCTMetaMethodImpl<TClass, R, _xSTTypeList<A...>> : public xIMetaMethod
{
    static_assert(sizeof...(A) <= 4, "at most four parameters");
    using xTObject = std::remove_const_t<TClass>;

public:
    using xTFunction = std::conditional_t<std::is_const_v<TClass>, R (xTObject::*)(A...) const, R (xTObject::*)(A...)>;

    explicit _xCTMetaMethodImpl(xTFunction function) : m_pfFunction(function) {}

    bool IsConst() const override { return std::is_const_v<TClass>; }

    bool Invoke(void* object, xCTBuffer<xCVariant> const& arguments, xCVariant* result) const override
    {
        if (!object || !_AreArgumentsAccepted(arguments))
            return false;
        _Call(static_cast<TClass*>(object), arguments, result, std::index_sequence_for<A...>());
        return true;
    }

    // One argument per parameter, typed by the parameter's value type; the
    // result typed by R's (void's for none).
    void _DescribeSignature()
    {
        (AddArgument().SetValueType(_xTGetArgumentMetaType<A>()), ...);
        xIMetaType const* const pResult = _xTGetResultMetaType<R>();
        GrabResult().SetValueType(pResult);
        SetValueType(pResult);
    }

    xTFunction GetFunction() const { return m_pfFunction; }

private:
    template <std::size_t... I>
    void _Call(TClass* object, xCTBuffer<xCVariant> const& arguments, xCVariant* result, std::index_sequence<I...>) const
    {
        if constexpr (std::is_void_v<R>)
            (object->*m_pfFunction)(_xTGetArgument<A>(arguments[unsigned(I)])...);
        else if (result)
            _xTStoreResult<R>((object->*m_pfFunction)(_xTGetArgument<A>(arguments[unsigned(I)])...), *result);
        else
            (object->*m_pfFunction)(_xTGetArgument<A>(arguments[unsigned(I)])...);
    }

    xTFunction m_pfFunction;
};

template <class TClass, class R, class A1, class A2, class A3, class A4>
class xCTMetaMethod : public _xCTMetaMethodImpl<TClass, R, typename _xSTDropVoid<_xSTTypeList<>, A1, A2, A3, A4>::xType>
{
    using xTBase = _xCTMetaMethodImpl<TClass, R, typename _xSTDropVoid<_xSTTypeList<>, A1, A2, A3, A4>::xType>;

public:
    using xTBase::xTBase;
};
