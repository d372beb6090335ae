// Bound calls: plain values naming an object and one of its member functions
// (or a plain function), copied freely and compared so that whoever added a
// call somewhere can find and remove it again.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <bit>
#include <type_traits>
#include <utility>

// The form shared by the bound calls of every argument count. A call is empty
// when it has no function; invoking an empty call does nothing and returns R().
// Two calls are equal when they have the same object and the same function.
template <class R, class... Args>
class xCTCallBase
{
public:
    xCTCallBase() = default;

    // A member function of the object's class; a virtual one reaches the
    // object's override. The object is kept as the class declaring the function.
    template <class X, class Y>
        requires std::is_convertible_v<X*, Y*>
    xCTCallBase(X* pObject, R (Y::*pMethod)(Args...));
    template <class X, class Y>
        requires std::is_convertible_v<X const*, Y const*>
    xCTCallBase(X const* pObject, R (Y::*pMethod)(Args...) const);

    // A plain function; the call has no object.
    explicit xCTCallBase(R (*pFunction)(Args...));

    bool IsEmpty() const { return m_pInvoke == nullptr; }
    // The object as the class declaring the function; null for a plain function.
    void const* GetObject() const { return m_pObject; }

    R operator()(Args... args) const;

    bool operator==(xCTCallBase const& other) const;

private:
    // Functions are kept under one erased type each and turned back into their
    // own type by the invoker, which knows it. Member-function pointers all
    // have one size here, so their bits are carried over unchanged.
    using xPMethod = void (xCNullClass::*)();
    using xPFunction = void (*)();
    using xPInvoke = R (*)(xCTCallBase const&, Args...);

    template <class TObject, class TMethod>
    static R _InvokeMethod(xCTCallBase const& call, Args... args);
    template <class TFunction>
    static R _InvokeFunction(xCTCallBase const& call, Args... args);

    void* m_pObject = nullptr;
    xPMethod m_pMethod = nullptr;
    xPFunction m_pFunction = nullptr;
    // Null for an empty call; also tells which of the two functions is set.
    xPInvoke m_pInvoke = nullptr;
};

template <class R = void>
class xCTCall0 : public xCTCallBase<R>
{
public:
    using xCTCallBase<R>::xCTCallBase;
};

template <class A, class R = void>
class xCTCall1 : public xCTCallBase<R, A>
{
public:
    using xCTCallBase<R, A>::xCTCallBase;
};

template <class A, class B, class R = void>
class xCTCall2 : public xCTCallBase<R, A, B>
{
public:
    using xCTCallBase<R, A, B>::xCTCallBase;
};

template <class A, class B, class C, class R = void>
class xCTCall3 : public xCTCallBase<R, A, B, C>
{
public:
    using xCTCallBase<R, A, B, C>::xCTCallBase;
};

// Implementation.

template <class R, class... Args>
template <class X, class Y>
    requires std::is_convertible_v<X*, Y*>
xCTCallBase<R, Args...>::xCTCallBase(X* pObject, R (Y::*pMethod)(Args...))
    : m_pObject(static_cast<Y*>(pObject))
{
    if (pMethod == nullptr)
        return;
    static_assert(sizeof(pMethod) == sizeof(xPMethod));
    m_pMethod = std::bit_cast<xPMethod>(pMethod);
    m_pInvoke = &_InvokeMethod<Y, R (Y::*)(Args...)>;
}

template <class R, class... Args>
template <class X, class Y>
    requires std::is_convertible_v<X const*, Y const*>
xCTCallBase<R, Args...>::xCTCallBase(X const* pObject, R (Y::*pMethod)(Args...) const)
    : m_pObject(const_cast<Y*>(static_cast<Y const*>(pObject)))
{
    if (pMethod == nullptr)
        return;
    static_assert(sizeof(pMethod) == sizeof(xPMethod));
    m_pMethod = std::bit_cast<xPMethod>(pMethod);
    m_pInvoke = &_InvokeMethod<Y const, R (Y::*)(Args...) const>;
}

template <class R, class... Args>
xCTCallBase<R, Args...>::xCTCallBase(R (*pFunction)(Args...))
{
    if (pFunction == nullptr)
        return;
    m_pFunction = reinterpret_cast<xPFunction>(pFunction);
    m_pInvoke = &_InvokeFunction<R (*)(Args...)>;
}

template <class R, class... Args>
R xCTCallBase<R, Args...>::operator()(Args... args) const
{
    if (m_pInvoke == nullptr)
        return R();
    return m_pInvoke(*this, std::forward<Args>(args)...);
}

template <class R, class... Args>
bool xCTCallBase<R, Args...>::operator==(xCTCallBase const& other) const
{
    // The invoker stands for the function's class and signature, under which
    // the erased function pointers compare meaningfully.
    return m_pObject == other.m_pObject && m_pInvoke == other.m_pInvoke &&
           m_pMethod == other.m_pMethod && m_pFunction == other.m_pFunction;
}

template <class R, class... Args>
template <class TObject, class TMethod>
R xCTCallBase<R, Args...>::_InvokeMethod(xCTCallBase const& call, Args... args)
{
    TObject* pObject = static_cast<TObject*>(call.m_pObject);
    TMethod pMethod = std::bit_cast<TMethod>(call.m_pMethod);
    return (pObject->*pMethod)(std::forward<Args>(args)...);
}

template <class R, class... Args>
template <class TFunction>
R xCTCallBase<R, Args...>::_InvokeFunction(xCTCallBase const& call, Args... args)
{
    return reinterpret_cast<TFunction>(call.m_pFunction)(std::forward<Args>(args)...);
}
