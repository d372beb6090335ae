// The four-lane sine and cosine, inline so that loops over arrays keep the
// constants in registers. Single-precision Cephes method: reduction by pi/4
// in three parts, then one of two polynomials on [-pi/4, pi/4]. The lanes are
// the compiler's vector types; each lane goes through the operations of the
// one-lane method in the same order, so every lane gives the same bits as
// that method would. Accuracy, the method's own: at most about 1.5 ulp on
// [-pi, pi] (libm's sincosf: about 0.6), and worse as |x| grows, since the
// reduction's three constants carry no more bits (some hundred ulp near the
// zeros of sine at |x| around 5,000). Game angles stay within a few turns.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xSoftSimd.h"

namespace _xSoftSimdSinCos
{
typedef xFloat xTF4 __attribute__((vector_size(16)));
typedef xInt32 xTI4 __attribute__((vector_size(16)));
typedef xUInt32 xTU4 __attribute__((vector_size(16)));

constexpr xTF4 Splat(xFloat f)
{
    return xTF4{f, f, f, f};
}

inline constexpr xUInt32 c_uSignBit = 0x80000000u;
inline constexpr xTF4 c_f4FourOverPi = Splat(1.2732395f);
inline constexpr xTF4 c_f4MinusPiOver4Part1 = Splat(-0.78515625f);
inline constexpr xTF4 c_f4MinusPiOver4Part2 = Splat(-2.4187565e-4f);
inline constexpr xTF4 c_f4MinusPiOver4Part3 = Splat(-3.7748950e-8f);
inline constexpr xTF4 c_af4CosCoef[3] = {Splat(2.4433157e-5f), Splat(-1.3887316e-3f), Splat(4.1666646e-2f)};
inline constexpr xTF4 c_af4SinCoef[3] = {Splat(-1.9515296e-4f), Splat(8.3321612e-3f), Splat(-1.6666655e-1f)};
inline constexpr xTF4 c_f4Half = Splat(0.5f);
inline constexpr xTF4 c_f4One = Splat(1.0f);
inline constexpr xTF4 c_f4TwoPow31 = Splat(2147483648.0f);

inline xTF4 Horner(xTF4 const (&coef)[3], xTF4 x)
{
    return (coef[0] * x + coef[1]) * x + coef[2];
}

// The kernel's saturating float-to-int conversion of each lane, for lanes
// that are not negative: NaN gives 0, 2^31 and above the largest int.
inline xTI4 ToIntSaturated(xTF4 v)
{
    xTI4 const bInRange = v < c_f4TwoPow31;
    xTI4 const bTooBig = v >= c_f4TwoPow31;
    xTI4 const iTrunc = __builtin_convertvector(bInRange ? v : xTF4{}, xTI4);
    return bTooBig ? xTI4{} + xCt::iMax : iTrunc;
}

inline void SinCos(xTF4 fX, xTF4& fSin, xTF4& fCos)
{
    xTU4 const uBits = (xTU4)fX;
    xTF4 const fAbs = (xTF4)(uBits & ~c_uSignBit);

    // j rounded up to even; unsigned so that a saturated j wraps as on the device.
    xTU4 const uJ = ((xTU4)ToIntSaturated(fAbs * c_f4FourOverPi) + 1u) & ~1u;
    xTF4 const fJ = __builtin_convertvector((xTI4)uJ, xTF4);

    xTF4 const r = ((fAbs + fJ * c_f4MinusPiOver4Part1) + fJ * c_f4MinusPiOver4Part2) + fJ * c_f4MinusPiOver4Part3;
    xTF4 const z = r * r;

    xTF4 const fCosPoly = ((Horner(c_af4CosCoef, z) * z) * z - z * c_f4Half) + c_f4One;
    xTF4 const fSinPoly = (Horner(c_af4SinCoef, z) * z) * r + r;

    xTI4 const bSwap = (uJ & 2u) != 0u;
    xTU4 const uSinSign = (uBits & c_uSignBit) ^ ((uJ & 4u) << 29);
    xTU4 const uCosSign = (~(uJ - 2u) & 4u) << 29;
    fSin = (xTF4)((xTU4)(bSwap ? fCosPoly : fSinPoly) ^ uSinSign);
    fCos = (xTF4)((xTU4)(bSwap ? fSinPoly : fCosPoly) ^ uCosSign);
}
} // namespace _xSoftSimdSinCos

inline void xSimdSinCos4(xSoftSimd::xC4Float const& x, xSoftSimd::xC4Float& sinOut, xSoftSimd::xC4Float& cosOut)
{
    using namespace _xSoftSimdSinCos;
    // Through locals: the caller may pass x again as an output.
    xTF4 fX, fSin, fCos;
    __builtin_memcpy(&fX, x.m_aLane, sizeof(fX));
    SinCos(fX, fSin, fCos);
    __builtin_memcpy(sinOut.m_aLane, &fSin, sizeof(fSin));
    __builtin_memcpy(cosOut.m_aLane, &fCos, sizeof(fCos));
}
