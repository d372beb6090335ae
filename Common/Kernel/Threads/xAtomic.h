// Atomic counters on unsigned 16-, 32- and 64-bit values, each operation a full barrier.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <type_traits>

template <class T>
concept xAtomicValue = std::is_same_v<T, xUInt16> || std::is_same_v<T, xUInt32> || std::is_same_v<T, xUInt64>;

namespace xAtomic
{
// Each returns the new value, wrapping in the type's width.
template <xAtomicValue T>
inline T Increment(volatile T& value)
{
    return __atomic_add_fetch(&value, T(1), __ATOMIC_SEQ_CST);
}

template <xAtomicValue T>
inline T Decrement(volatile T& value)
{
    return __atomic_sub_fetch(&value, T(1), __ATOMIC_SEQ_CST);
}

template <xAtomicValue T>
inline T Add(volatile T& value, T amount)
{
    return __atomic_add_fetch(&value, amount, __ATOMIC_SEQ_CST);
}

// Stores the new value when the value equals the expected one; returns the
// value found, which equals the expected one on success.
template <xAtomicValue T>
inline T CompareAndSwap(volatile T& value, T expected, T desired)
{
    __atomic_compare_exchange_n(&value, &expected, desired, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return expected;
}
} // namespace xAtomic

// One value with the same atomic operations.
template <xAtomicValue T>
class xCTAtomic
{
public:
    explicit xCTAtomic(T initial) : m_tValue(initial) {}
    xCTAtomic(xCTAtomic const&) = delete;
    xCTAtomic& operator=(xCTAtomic const&) = delete;

    T CompareAndSwap(T expected, T desired) { return xAtomic::CompareAndSwap(m_tValue, expected, desired); }
    T Increment() { return xAtomic::Increment(m_tValue); }
    T Decrement() { return xAtomic::Decrement(m_tValue); }
    T Add(T amount) { return xAtomic::Add(m_tValue, amount); }
    T operator++() { return Increment(); }
    T operator--() { return Decrement(); }
    T Get() const { return __atomic_load_n(&m_tValue, __ATOMIC_SEQ_CST); }

private:
    volatile T m_tValue;
};
