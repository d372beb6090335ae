// A bound UI callback that may own the functor object it calls: the call
// deletes that object when it is replaced or destroyed, and a copy owns a copy
// of it. Bound to an object and member function it owns nothing, as xCTCall1.
#pragma once

#include "Common/Kernel/Application/xCall.h"

#include <type_traits>
#include <utility>

template <class TArg>
class xCTUiCall;

template <class E>
class xCTUiCall<E&> : public xCTCall1<E&>
{
    using xCBase = xCTCall1<E&>;

public:
    xCTUiCall() = default;
    xCTUiCall(xCBase const& call) : xCBase(call) {}
    template <class X, class Y>
    xCTUiCall(X* object, void (Y::*method)(E&)) : xCBase(object, method)
    {
    }

    // Calls a copy of the functor, which the call owns.
    template <class F>
    static xCTUiCall Owning(F&& functor)
    {
        using xTFunctor = std::decay_t<F>;
        xCTUiCall oCall;
        oCall._Own(new xTFunctor(std::forward<F>(functor)), &xSFunctorOps<xTFunctor>::c_oOps);
        return oCall;
    }

    xCTUiCall(xCTUiCall const& other) : xCBase()
    {
        if (other.m_pFunctor)
            _Own(other.m_pOps->m_pfnClone(other.m_pFunctor), other.m_pOps);
        else
            xCBase::operator=(other);
    }
    xCTUiCall& operator=(xCTUiCall const& other)
    {
        if (this != &other)
        {
            xCTUiCall oCopy(other);
            _Swap(oCopy);
        }
        return *this;
    }
    // Another binding replaces the call: an owned functor goes.
    xCTUiCall& operator=(xCBase const& call)
    {
        xCBase const oCall = call;
        _Release();
        xCBase::operator=(oCall);
        return *this;
    }
    ~xCTUiCall() { _Release(); }

    bool OwnsFunctor() const { return m_pFunctor != nullptr; }

private:
    struct xSOps
    {
        void (*m_pfnDelete)(void*);
        void* (*m_pfnClone)(void const*);
        xCBase (*m_pfnBind)(void*);
    };
    template <class F>
    struct xSFunctorOps
    {
        static void Delete(void* functor) { delete static_cast<F*>(functor); }
        static void* Clone(void const* functor) { return new F(*static_cast<F const*>(functor)); }
        static xCBase Bind(void* functor) { return xCBase(static_cast<F*>(functor), &F::operator()); }
        static constexpr xSOps c_oOps{&Delete, &Clone, &Bind};
    };

    void _Own(void* functor, xSOps const* ops)
    {
        _Release();
        m_pFunctor = functor;
        m_pOps = ops;
        xCBase::operator=(ops->m_pfnBind(functor));
    }
    void _Release()
    {
        xCBase::operator=(xCBase());
        if (m_pFunctor)
            m_pOps->m_pfnDelete(m_pFunctor);
        m_pFunctor = nullptr;
        m_pOps = nullptr;
    }
    void _Swap(xCTUiCall& other)
    {
        xCBase const oCall = *this;
        xCBase::operator=(other);
        static_cast<xCBase&>(other) = oCall;
        std::swap(m_pFunctor, other.m_pFunctor);
        std::swap(m_pOps, other.m_pOps);
    }

    void* m_pFunctor = nullptr;
    xSOps const* m_pOps = nullptr;
};
