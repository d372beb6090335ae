// Four-lane transcendental functions (single-precision Cephes methods, one
// lane at a time; sine and cosine are inline, four lanes at once) and the
// four-lane xorshift128 generator.
#include "Common/Math/Values/xSoftSimd.h"

#include "Common/Kernel/Values/xMathUtils.h"

#include <cmath>

using xSoftSimd::xC4Float;
using xSoftSimd::xC4UInt32;

namespace
{
// Logarithm: mantissa in [sqrt(1/2), sqrt(2)) minus one, then a polynomial.
constexpr xFloat c_fMinNormal = std::bit_cast<xFloat>(0x00800000u);
constexpr xFloat c_fSqrtHalf = 0.70710677f;
constexpr xFloat c_afLogCoef[9] = {7.0376836e-2f,  -1.1514610e-1f, 1.1676998e-1f,
                                   -1.2420141e-1f, 1.4249323e-1f,  -1.6668057e-1f,
                                   2.0000714e-1f,  -2.4999994e-1f, 3.3333331e-1f};

// ln 2 split in a part exact in few bits and a small correction; shared by
// the logarithm and the exponential.
constexpr xFloat c_fLn2Hi = 0.693359375f;
constexpr xFloat c_fLn2Lo = -2.1219444e-4f;

// Exponential: x = n ln 2 + r with |r| <= ln 2 / 2, then a polynomial in r.
constexpr xFloat c_fExpMax = 88.376259f;
constexpr xFloat c_fLog2E = 1.442695f;
constexpr xFloat c_afExpCoef[6] = {1.9875691e-4f, 1.3981999e-3f, 8.3334520e-3f,
                                   4.1665796e-2f, 1.6666666e-1f, 0.5f};

constexpr xUInt32 c_uMantissaBits = 0x007FFFFFu;
constexpr xUInt32 c_uOneBits = 0x3F800000u;

template <xUInt N>
xFloat xHorner(xFloat const (&afCoef)[N], xFloat x)
{
    xFloat y = afCoef[0];
    for (xUInt i = 1; i < N; ++i)
        y = y * x + afCoef[i];
    return y;
}

xFloat xLog1(xFloat fIn)
{
    bool const bInvalid = !(fIn > 0.0f);
    xUInt32 const uBits = std::bit_cast<xUInt32>(fIn < c_fMinNormal ? c_fMinNormal : fIn);

    xFloat e = static_cast<xFloat>(static_cast<xInt32>(uBits >> 23) - 127) + 1.0f;
    xFloat const fMantissa = std::bit_cast<xFloat>((uBits & 0x807FFFFFu) | std::bit_cast<xUInt32>(0.5f));
    xFloat x;
    if (fMantissa < c_fSqrtHalf)
    {
        e -= 1.0f;
        x = 2.0f * fMantissa - 1.0f;
    }
    else
        x = fMantissa - 1.0f;

    xFloat const z = x * x;
    xFloat y = (xHorner(c_afLogCoef, x) * x) * z;
    y = y + e * c_fLn2Lo;
    y = y - z * 0.5f;
    x = x + y;
    x = x + e * c_fLn2Hi;
    return bInvalid ? std::bit_cast<xFloat>(0xFFFFFFFFu) : x;
}

xFloat xExp1(xFloat x)
{
    // Written so that a NaN lane stays NaN.
    if (x > c_fExpMax)
        x = c_fExpMax;
    else if (x < -c_fExpMax)
        x = -c_fExpMax;

    xFloat const n = std::floor(x * c_fLog2E + 0.5f);
    x = x - n * c_fLn2Hi;
    x = x - n * c_fLn2Lo;

    xFloat const z = x * x;
    xFloat const y = (xHorner(c_afExpCoef, x) * z + x) + 1.0f;
    // Below about -87.68, n is -127 and 2^n has an exponent field of 0: the result is 0.
    xFloat const fPow2N = std::bit_cast<xFloat>(static_cast<xUInt32>(xFloatToIntSaturated(n) + 127) << 23);
    return y * fPow2N;
}

template <class F>
xC4Float xForEachLane(xC4Float const& x, F fn)
{
    return xC4Float(fn(x[0]), fn(x[1]), fn(x[2]), fn(x[3]));
}

// 1.0 with its mantissa replaced by the low 23 bits of the lane: [1, 2).
xFloat xOneToTwo(xUInt32 u)
{
    return std::bit_cast<xFloat>(c_uOneBits | (u & c_uMantissaBits));
}

xC4Float xUnitOf(xC4UInt32 const& u)
{
    return xC4Float(xOneToTwo(u[0]) - 1.0f, xOneToTwo(u[1]) - 1.0f, xOneToTwo(u[2]) - 1.0f, xOneToTwo(u[3]) - 1.0f);
}

constexpr xC4UInt32 c_oXorshiftStartSeed(123456789u, 362436069u, 521288629u, 88675123u);

alignas(16) constinit xC4UInt32 g_oXorshiftX = c_oXorshiftStartSeed;
alignas(16) constinit xC4UInt32 g_oXorshiftY = c_oXorshiftStartSeed;
alignas(16) constinit xC4UInt32 g_oXorshiftZ = c_oXorshiftStartSeed;
alignas(16) constinit xC4UInt32 g_oXorshiftW = c_oXorshiftStartSeed;
} // namespace

xC4Float xSimdSin4(xC4Float const& x)
{
    xC4Float oSin, oCos;
    xSimdSinCos4(x, oSin, oCos);
    return oSin;
}

xC4Float xSimdCos4(xC4Float const& x)
{
    xC4Float oSin, oCos;
    xSimdSinCos4(x, oSin, oCos);
    return oCos;
}

xC4Float xSimdLog4(xC4Float const& x)
{
    return xForEachLane(x, xLog1);
}

xC4Float xSimdExp4(xC4Float const& x)
{
    return xForEachLane(x, xExp1);
}

void xSimdXorshiftRandSetSeed(xC4UInt32 const& s)
{
    g_oXorshiftX = s;
    g_oXorshiftY = s;
    g_oXorshiftZ = s;
    g_oXorshiftW = s;
}

xC4UInt32 xSimdXorshiftRandUInt4()
{
    for (xUInt i = 0; i < 4; ++i)
    {
        xUInt32 const t = g_oXorshiftX[i] ^ (g_oXorshiftX[i] << 11);
        g_oXorshiftX[i] = g_oXorshiftY[i];
        g_oXorshiftY[i] = g_oXorshiftZ[i];
        g_oXorshiftZ[i] = g_oXorshiftW[i];
        g_oXorshiftW[i] = g_oXorshiftW[i] ^ (g_oXorshiftW[i] >> 19) ^ t ^ (t >> 8);
    }
    return g_oXorshiftW;
}

xC4Float xSimdXorshiftRandFloatUnit4()
{
    return xUnitOf(xSimdXorshiftRandUInt4());
}

xC4Float xSimdXorshiftRandFloatScaled4(xC4Float const& s)
{
    xC4Float oValue = xSimdXorshiftRandFloatUnit4();
    for (xUInt i = 0; i < 4; ++i)
        oValue[i] = oValue[i] * s[i];
    return oValue;
}

xC4Float xSimdXorshiftRandFloatBetween4(xC4Float const& a, xC4Float const& b)
{
    xC4Float oValue = xSimdXorshiftRandFloatUnit4();
    for (xUInt i = 0; i < 4; ++i)
        oValue[i] = a[i] + (b[i] - a[i]) * oValue[i];
    return oValue;
}

xC4Float xSimdXorshiftRandFloatNormalized3()
{
    xC4UInt32 const u = xSimdXorshiftRandUInt4();
    xC4Float oDir;
    for (xUInt i = 0; i < 4; ++i)
        oDir[i] = 1.0f - 2.0f * (xOneToTwo(u[i]) - 1.0f);
    xFloat const fLength = std::sqrt(oDir[0] * oDir[0] + oDir[1] * oDir[1] + oDir[2] * oDir[2]);
    for (xUInt i = 0; i < 3; ++i)
        oDir[i] = oDir[i] / fLength;
    return oDir;
}
