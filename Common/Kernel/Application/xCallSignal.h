// Call signals: ordered lists of bound calls all called with the same argument,
// and proxies that keep one call in a signal for as long as they are attached.
// A bound object must leave every signal (or destroy its proxy) before it dies.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

// What both signals share: the calls in the order they were added.
template <class A>
class xCTCallSignalBase
{
public:
    using xCCall = xCTCall1<A, void>;

    // Appends a copy; a call added twice is called twice.
    void Add(xCCall const& call) { m_oCalls.AddCopy(call); }
    // Frees the storage.
    void Clear() { m_oCalls.Clear(); }
    unsigned GetCount() const { return m_oCalls.GetCount(); }

protected:
    xCTCallSignalBase() = default;
    ~xCTCallSignalBase() = default;

    xCTVector<xCCall> m_oCalls;
};

// Calls must not be removed while this signal notifies; calls added meanwhile are called too.
template <class A>
class xCTCallSignal1 : public xCTCallSignalBase<A>
{
public:
    using typename xCTCallSignalBase<A>::xCCall;

    // Removes the first equal call, keeping the order of the others; none equal, nothing happens.
    void Remove(xCCall const& call);
    // Calls every call in list order.
    void Notify(A arg);
};

// A signal from which any call may be removed while it notifies: the running
// notification goes on with the call that followed the current one.
template <class A>
class xCTCallSafeSignal1 : public xCTCallSignalBase<A>
{
public:
    using typename xCTCallSignalBase<A>::xCCall;

    void Remove(xCCall const& call);
    void Notify(A arg);

private:
    // The 1-based index of the call being made, which is the index of the next
    // one; all ones when not notifying.
    xUInt32 m_uNextCall = xCt::uMax;
};

// Adds its call to a signal at construction and removes it when detached or destroyed.
template <class TSignal>
class xCTCallSignalProxyBase
{
public:
    using xCCall = typename TSignal::xCCall;

    xCTCallSignalProxyBase(TSignal& signal, xCCall const& call);
    ~xCTCallSignalProxyBase() { Detach(); }
    // A copy would remove the call a second time.
    xCTCallSignalProxyBase(xCTCallSignalProxyBase const&) = delete;
    xCTCallSignalProxyBase& operator=(xCTCallSignalProxyBase const&) = delete;

    // Removes the call and forgets the signal; harmless when already detached.
    void Detach();

private:
    TSignal* m_pSignal;
    xCCall m_oCall;
};

template <class A>
class xCTCallSignal1Proxy : public xCTCallSignalProxyBase<xCTCallSignal1<A>>
{
public:
    using xCTCallSignalProxyBase<xCTCallSignal1<A>>::xCTCallSignalProxyBase;
};

template <class A>
class xCTCallSafeSignal1Proxy : public xCTCallSignalProxyBase<xCTCallSafeSignal1<A>>
{
public:
    using xCTCallSignalProxyBase<xCTCallSafeSignal1<A>>::xCTCallSignalProxyBase;
};

// Implementation.

template <class A>
void xCTCallSignal1<A>::Remove(xCCall const& call)
{
    unsigned const uIndex = this->m_oCalls.Find(call);
    if (uIndex != xCt::uMax)
        this->m_oCalls.Remove(uIndex);
}

template <class A>
void xCTCallSignal1<A>::Notify(A arg)
{
    for (unsigned i = 0; i < this->m_oCalls.GetCount(); ++i)
    {
        // A copy: a call added by the callback may move the storage.
        xCCall const oCall = this->m_oCalls[i];
        oCall(arg);
    }
}

template <class A>
void xCTCallSafeSignal1<A>::Remove(xCCall const& call)
{
    unsigned const uIndex = this->m_oCalls.Find(call);
    if (uIndex == xCt::uMax)
        return;
    if (m_uNextCall != xCt::uMax && uIndex < m_uNextCall)
        --m_uNextCall;
    this->m_oCalls.Remove(uIndex);
}

template <class A>
void xCTCallSafeSignal1<A>::Notify(A arg)
{
    for (m_uNextCall = 0; m_uNextCall < this->m_oCalls.GetCount();)
    {
        xCCall const oCall = this->m_oCalls[m_uNextCall];
        ++m_uNextCall;
        oCall(arg);
    }
    m_uNextCall = xCt::uMax;
}

template <class TSignal>
xCTCallSignalProxyBase<TSignal>::xCTCallSignalProxyBase(TSignal& signal, xCCall const& call)
    : m_pSignal(&signal)
    , m_oCall(call)
{
    signal.Add(call);
}

template <class TSignal>
void xCTCallSignalProxyBase<TSignal>::Detach()
{
    if (m_pSignal == nullptr)
        return;
    m_pSignal->Remove(m_oCall);
    m_pSignal = nullptr;
}
