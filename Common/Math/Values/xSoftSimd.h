// Four-lane maths in plain code: the four-float and four-unsigned value types,
// the lane constants, sine, cosine, logarithm and exponential on four lanes at
// once, and a four-lane xorshift128 random generator.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <array>
#include <bit>

namespace xSoftSimd
{
// Four values of one type, one per lane, aligned for four-lane loads.
template <class T>
class alignas(16) xCT4Lanes
{
public:
    constexpr xCT4Lanes() : m_aLane{} {}
    constexpr explicit xCT4Lanes(T all) : m_aLane{all, all, all, all} {}
    constexpr xCT4Lanes(T v0, T v1, T v2, T v3) : m_aLane{v0, v1, v2, v3} {}

    constexpr T& operator[](xUInt uLane) { return m_aLane[uLane]; }
    constexpr T operator[](xUInt uLane) const { return m_aLane[uLane]; }

    T m_aLane[4];
};

// Four floats.
class xC4Float : public xCT4Lanes<xFloat>
{
public:
    using xCT4Lanes::xCT4Lanes;
};

// Four unsigned 32-bit integers.
class xC4UInt32 : public xCT4Lanes<xUInt32>
{
public:
    using xCT4Lanes::xCT4Lanes;
};

static_assert(sizeof(xC4Float) == 16 && alignof(xC4Float) == 16);
static_assert(sizeof(xC4UInt32) == 16 && alignof(xC4UInt32) == 16);
} // namespace xSoftSimd

// Four booleans as one byte per lane in lane order; m_uValue tests all four at once.
union xUSimdReinterpret
{
    constexpr xUSimdReinterpret(bool b0, bool b1, bool b2, bool b3)
        : m_uValue(std::bit_cast<xUInt32>(xSLanes{{b0, b1, b2, b3}}))
    {
    }

    xUInt32 m_uValue;
    xUInt8 m_aubLane[4];

private:
    struct xSLanes
    {
        xUInt8 m_aubLane[4];
    };
};

static_assert(sizeof(xUSimdReinterpret) == 4);

// Sine, cosine, natural logarithm and natural exponential of every lane.
// Sine and cosine keep single precision for |x| up to 8192; the reduction
// loses it beyond, and from about 1.7e9 on the lanes give NaN or infinity.
// Logarithm: lanes that are not positive give NaN. Exponential: the argument
// is clamped to [-88.376259, 88.376259], so no lane overflows to infinity.
xSoftSimd::xC4Float xSimdSin4(xSoftSimd::xC4Float const& x);
xSoftSimd::xC4Float xSimdCos4(xSoftSimd::xC4Float const& x);
inline void xSimdSinCos4(xSoftSimd::xC4Float const& x, xSoftSimd::xC4Float& sinOut, xSoftSimd::xC4Float& cosOut);
xSoftSimd::xC4Float xSimdLog4(xSoftSimd::xC4Float const& x);
xSoftSimd::xC4Float xSimdExp4(xSoftSimd::xC4Float const& x);

// The process-wide xorshift128 generator, one state per lane; not thread-safe.
// Every call below except the seed makes one step in every lane.
void xSimdXorshiftRandSetSeed(xSoftSimd::xC4UInt32 const& s);
xSoftSimd::xC4UInt32 xSimdXorshiftRandUInt4();
// Uniform in [0, 1) per lane.
xSoftSimd::xC4Float xSimdXorshiftRandFloatUnit4();
xSoftSimd::xC4Float xSimdXorshiftRandFloatScaled4(xSoftSimd::xC4Float const& s);
xSoftSimd::xC4Float xSimdXorshiftRandFloatBetween4(xSoftSimd::xC4Float const& a, xSoftSimd::xC4Float const& b);
// A unit direction in the first three lanes (not uniform on the sphere); the
// fourth lane keeps its draw in (-1, 1].
xSoftSimd::xC4Float xSimdXorshiftRandFloatNormalized3();

// Lane masks: entry k has lane i all ones (c_Simdf4MaskComp) or 1.0
// (c_Simdf4MaskZeroOne) when bit i of k is set, and 0 otherwise.
namespace xSoftSimd
{
template <class T, class V>
constexpr std::array<T, 16> _xBuildLaneMaskTable(V on, V off)
{
    std::array<T, 16> aTable{};
    for (xUInt k = 0; k < 16; ++k)
        for (xUInt i = 0; i < 4; ++i)
            aTable[k][i] = (k >> i) & 1 ? on : off;
    return aTable;
}
} // namespace xSoftSimd

inline constexpr std::array<xSoftSimd::xC4UInt32, 16> c_Simdf4MaskComp =
    xSoftSimd::_xBuildLaneMaskTable<xSoftSimd::xC4UInt32>(0xFFFFFFFFu, 0u);
inline constexpr std::array<xSoftSimd::xC4Float, 16> c_Simdf4MaskZeroOne =
    xSoftSimd::_xBuildLaneMaskTable<xSoftSimd::xC4Float>(1.0f, 0.0f);

// Float values in all four lanes.
inline constexpr xSoftSimd::xC4Float c_Simdf4NaN(std::bit_cast<xFloat>(0x7F800002u));
inline constexpr xSoftSimd::xC4Float c_Simdf4MinusFloatMax(-3.4028235e38f);
inline constexpr xSoftSimd::xC4Float c_Simdf4FloatMax(3.4028235e38f);
inline constexpr xSoftSimd::xC4Float c_Simdf4Half(0.5f);
inline constexpr xSoftSimd::xC4Float c_Simdf4Two(2.0f);
inline constexpr xSoftSimd::xC4Float c_Simdf4Three(3.0f);
inline constexpr xSoftSimd::xC4Float c_Simdf4Four(4.0f);
inline constexpr xSoftSimd::xC4Float c_Simdf4Thousandth(0.001f);
inline constexpr xSoftSimd::xC4Float c_Simdf4Millionth(1e-6f);
inline constexpr xSoftSimd::xC4Float c_Simdf4TenMillionth(1e-7f);

// Bit masks of a float's parts and of half words, in all four lanes.
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4SignMask(0x80000000u);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4AbsMask(0x7FFFFFFFu);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4ExponentMask(0x7F800000u);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4MantissaMask(0x007FFFFFu);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4Low16Mask(0x0000FFFFu);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4High16Mask(0xFFFF0000u);

// Integers in all four lanes; 127 is the float exponent bias.
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4One(1u);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4MinusTwo(0xFFFFFFFEu);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4Two(2u);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4Four(4u);
inline constexpr xSoftSimd::xC4UInt32 c_Simdu4ExponentBias(127u);

#include "Common/Math/Values/xSoftSimdSinCos.h"
