// Scalar types, limits and the null class shared by every subsystem.
#pragma once

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

#include <cstddef>
#include <cstdint>

using xInt8 = std::int8_t;
using xUInt8 = std::uint8_t;
using xInt16 = std::int16_t;
using xUInt16 = std::uint16_t;
using xInt32 = std::int32_t;
using xUInt32 = std::uint32_t;
using xInt64 = std::int64_t;
using xUInt64 = std::uint64_t;
using xInt = int;
using xUInt = unsigned int;
using xBool = bool;
using xFloat = float;
using xDouble = double;
using xChar = char;
using xWChar = wchar_t;
using xByte = unsigned char;
// Sizes in stored formats and statistics are 32-bit, as on the device.
using xSizeT = std::uint32_t;
// An integer as wide as a pointer, for address arithmetic only.
using xUIntPtr = std::uintptr_t;

static_assert(sizeof(xInt) == 4 && sizeof(xUInt) == 4, "32-bit int expected");
static_assert(sizeof(wchar_t) == 4, "32-bit wchar_t expected");

// Engine-wide constants.
namespace xCt
{
inline constexpr xUInt uMax = 0xFFFFFFFFu;
inline constexpr xInt iMax = 0x7FFFFFFF;
inline constexpr xInt iMin = -0x7FFFFFFF - 1;
inline constexpr xUInt64 u64Max = 0xFFFFFFFFFFFFFFFFull;
inline constexpr xFloat fInvSqRootableEpsilon = 1e-12f;
} // namespace xCt

class xIMetaClass;

// The root of class chains that have no super class. Reflection also uses it
// as the "no setter" of getter-only properties and as the static constructor
// of classes that declare no members.
class xCNullClass
{
public:
    // Two null-class values are never compared: doing so is a fatal stop.
    xBool operator==(xCNullClass const&) const
    {
        xFATAL_STOP();
    }
    void NullSetter(xCNullClass const&) {}
    static void _StaticConstructor(xIMetaClass&) {}
};

// Tag that asks an object (mutex, semaphore) to stay uncreated until Initialize.
struct _xCNoInitArg
{
};
