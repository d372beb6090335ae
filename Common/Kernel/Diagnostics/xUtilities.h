// Small checks and helpers of debug code: special addresses, pointer checks
// (inert on this platform), the kernel's null reference, forced use of
// a value, float invalidation and the forced crash.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// True for a pointer that cannot point at an object: null, all ones,
// 0xFEEEFEEE, or below 128.
xBool __xIsSpecialAddress(void const* p);

// Checks that do nothing on this platform.
template <class T>
inline T* __xCheckPtrTarget(T* p)
{
    return p;
}
template <class T>
inline T* __xCheckPtrAddress(T* p)
{
    return p;
}
template <class... TArgs>
inline void _xSTChildCastDynamicCheck_Assert(TArgs const&...)
{
}

// The kernel's null reference: the address 255, which stands for an absent
// optional object. It is a sentinel to compare with; never bind it to a C++
// reference or read through it.
inline constexpr xUIntPtr c_uNullRefAddress = 255;
template <class T>
inline T* _xGetNullRefPtr()
{
    return reinterpret_cast<T*>(c_uNullRefAddress);
}
inline xBool _xIsNullRef(void const* p)
{
    return reinterpret_cast<xUIntPtr>(p) == c_uNullRefAddress;
}
// Marks the place where an operation has no object to give; the caller then
// answers the null reference.
inline void __xGetNullRef() {}

// Keeps a value referenced: passes it to g_pfForceUseHook when one is set; returns 0.
int _xForceUse(void const* p);
extern void (*g_pfForceUseHook)(void const*);

// Stores the signalling NaN 0x7F800002.
void xInvalidateFloat(xFloat& f);
// All exponent bits set and a non-zero mantissa.
xBool xIsFloatNaN(xFloat const& f);

// Ends the process abnormally at once (the "-crash" switch).
[[noreturn]] void xCrashNow();
