// Special addresses, forced use, float invalidation and the forced crash.
#include "Common/Kernel/Diagnostics/xUtilities.h"

#include <bit>
#include <cstdlib>

// Offers small debugging helpers that work on raw addresses and float bits; this optional hook
// receives values that must stay referenced.
void (*g_pfForceUseHook)(void const*) = nullptr;

xBool __xIsSpecialAddress(void const* p)
{
    xUIntPtr const uAddress = reinterpret_cast<xUIntPtr>(p);
    return uAddress < 128 || uAddress == ~xUIntPtr(0) || uAddress == 0xFEEEFEEEu;
}

int _xForceUse(void const* p)
{
    if (g_pfForceUseHook)
        g_pfForceUseHook(p);
    return 0;
}

void xInvalidateFloat(xFloat& f)
{
    // Exponent all ones, mantissa 2 with its top bit clear: a signalling NaN.
    f = std::bit_cast<xFloat>(xUInt32(0x7F800002u));
}

xBool xIsFloatNaN(xFloat const& f)
{
    xUInt32 const uBits = std::bit_cast<xUInt32>(f);
    // Infinity, 0x7F800000, has a zero mantissa and gives false; the sign bit is ignored.
    return (uBits & 0x7F800000u) == 0x7F800000u && (uBits & 0x007FFFFFu) != 0;
}

void xCrashNow()
{
    std::abort();
}
