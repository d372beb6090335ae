// A message: a deferred call of one member function of a receiver with one
// typed native value, and the two adapters through which a message reaches
// a plain function (xCMessageFunctor) or a bound call (xCMessageRelay).
#pragma once

#include "Common/Basis/Reflection/xNativeUnion.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"

#include <type_traits>

// A receiver and one of its member functions taking A.
template <class T, class R, class A>
class xCTDelegate
{
public:
    using xTMethod = R (T::*)(A);

    xCTDelegate() = default;
    xCTDelegate(T& receiver, xTMethod method) : m_pReceiver(&receiver), m_pMethod(method) {}
    // A member function of a class derived from T.
    template <class X>
        requires(std::is_base_of_v<T, X> && !std::is_same_v<T, X>)
    xCTDelegate(X& receiver, R (X::*method)(A))
        : m_pReceiver(&receiver), m_pMethod(static_cast<xTMethod>(method))
    {
    }

    bool IsEmpty() const { return !m_pReceiver || !m_pMethod; }
    T* GetReceiver() const { return m_pReceiver; }
    // Nothing (and R()) when empty.
    R operator()(A arg) const
    {
        if (IsEmpty())
            return R();
        return (m_pReceiver->*m_pMethod)(arg);
    }

private:
    T* m_pReceiver = nullptr;
    xTMethod m_pMethod = nullptr;
};

// Passes a message to a plain function with a target object.
class xCMessageFunctor : public xIBase
{
public:
    using xTFunction = void (*)(xIBase&, xCNativeUnion const&);

    xCMessageFunctor() = default;
    explicit xCMessageFunctor(xIBase* target) : m_pTarget(target) {}
    explicit xCMessageFunctor(xTFunction function) : m_pFunction(function) {}
    xCMessageFunctor(xIBase* target, xTFunction function) : m_pTarget(target), m_pFunction(function) {}

    void SetTarget(xIBase* target) { m_pTarget = target; }
    void SetFunction(xTFunction function) { m_pFunction = function; }

    // Calls the function with the target, when both are set.
    void _Message(xCNativeUnion const& arg);

private:
    xIBase* m_pTarget = nullptr;
    xTFunction m_pFunction = nullptr;
};

// Passes a message to a bound call.
class xCMessageRelay : public xIBase
{
public:
    using xCCall = xCTCall1<xCNativeUnion const&>;

    xCMessageRelay() = default;
    explicit xCMessageRelay(xCCall const& call) : m_oCall(call) {}

    void SetCall(xCCall const& call) { m_oCall = call; }
    void _Message(xCNativeUnion const& arg) { m_oCall(arg); }

private:
    xCCall m_oCall;
};

class xCMessage
{
public:
    using xCDelegate = xCTDelegate<xIBase, void, xCNativeUnion const&>;
    using xTMethod = xCDelegate::xTMethod;

    // The argument is copied.
    void Set(xCDelegate const& delegate, xCNativeUnion const& arg);
    void Set(xIBase& receiver, xTMethod method, xCNativeUnion const& arg) { Set(xCDelegate(receiver, method), arg); }
    template <class X>
        requires(std::is_base_of_v<xIBase, X> && !std::is_same_v<xIBase, X>)
    void Set(X& receiver, void (X::*method)(xCNativeUnion const&), xCNativeUnion const& arg)
    {
        Set(xCDelegate(receiver, method), arg);
    }
    // The receiver is the adapter, the member function its _Message.
    void Set(xCMessageFunctor& functor, xCNativeUnion const& arg);
    void Set(xCMessageRelay& relay, xCNativeUnion const& arg);

    // Calls the delegate with the argument.
    void Send() const { m_oDelegate(m_oArgument); }

    xIBase* GetReceiver() const { return m_oDelegate.GetReceiver(); }
    xCNativeUnion const& GetArgument() const { return m_oArgument; }

private:
    xCDelegate m_oDelegate;
    // A null pointer until set.
    xCNativeUnion m_oArgument{static_cast<void*>(nullptr)};
};
