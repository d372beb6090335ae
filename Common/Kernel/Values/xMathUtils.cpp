// Rounding, interpolation, wrapping and envelope functions.
#include "Common/Kernel/Values/xMathUtils.h"

#include <cmath>

namespace
{
// Works on single floats, with constant tables as the only data kept here. The roundings to
// integers first reach a whole number in floating point, then pass through the saturating
// conversions, so the cast sees only values in range. Both wrapping forms share one loop, which
// reports its steps to a callable that the plain form leaves empty.
constexpr xFloat c_afPow10[] = {1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f, 100000.0f};
constexpr xFloat c_afInvPow10[] = {1.0f, 0.1f, 0.01f, 0.001f, 0.0001f, 0.00001f};
constexpr xUInt c_uMaxDecimals = 5;
constexpr xFloat c_fTwoPi = 6.2831855f;

// Halves go down; a negative value always lands on its floor.
xFloat _RoundHalfDown(xFloat v)
{
    // The fraction keeps the sign of v, so a negative one cannot exceed 0.5: 2.5 gives 2, 2.6
    // gives 3 and -2.3 gives -3.
    return v - std::trunc(v) > 0.5f ? std::ceil(v) : std::floor(v);
}

// Stops when a step no longer moves the value (a step too small for v).
template <class F>
xFloat _Wrap(xFloat v, xFloat step, xFloat min, F const& count)
{
    if (!(step > 0.0f))
        return v;
    if (v < min)
    {
        while (v < min)
        {
            xFloat const fNext = v + step;
            if (fNext == v)
                break;
            v = fNext;
            count(1);
        }
        return v;
    }
    xFloat const fMax = min + step;
    // The upper end itself is kept. With min 0 and step 360, 360 stays, 370 becomes 10 and counts
    // -1, and -30 becomes 330 above and counts 1.
    while (v > fMax)
    {
        xFloat const fNext = v - step;
        if (fNext == v)
            break;
        v = fNext;
        count(-1);
    }
    return v;
}
} // namespace

xUInt xFloatToUIntSaturated(xFloat v)
{
    // Written as a negation so that NaN, which fails every ordered comparison, returns here too.
    if (!(v > 0.0f))
        return 0;
    if (v >= 4294967296.0f)
        return xCt::uMax;
    return xUInt(v);
}

xInt xFloatToIntSaturated(xFloat v)
{
    if (v != v)
        return 0;
    if (v >= 2147483648.0f)
        return xCt::iMax;
    // Strictly below, since -2147483648 is itself a valid result.
    if (v < -2147483648.0f)
        return xCt::iMin;
    return xInt(v);
}

xFloat xRoundFloatDecimals(xFloat v, xUInt d)
{
    if (d > c_uMaxDecimals)
        d = c_uMaxDecimals;
    xFloat const w = v * c_afPow10[d];
    xFloat const fFloor = std::floor(w);
    // Up means towards positive infinity: with one decimal 1.25 gives 1.3, but -1.25 gives -1.2.
    xFloat const fRounded = w - fFloor < 0.5f ? fFloor : std::ceil(w);
    return fRounded * c_afInvPow10[d];
}

xUInt xRoundFloatToUInt(xFloat v)
{
    return xFloatToUIntSaturated(_RoundHalfDown(v));
}

xInt xRoundFloatToInt(xFloat v)
{
    return xFloatToIntSaturated(_RoundHalfDown(v));
}

xUInt xRoundFloatToUIntFloor(xFloat v)
{
    return xFloatToUIntSaturated(std::floor(v));
}

xUInt xRoundFloatToUIntCeil(xFloat v)
{
    return xFloatToUIntSaturated(std::ceil(v));
}

xFloat xLerp4(xFloat p, xFloat q, xFloat r, xFloat s, xFloat x, xFloat y)
{
    xFloat const fBottom = (1.0f - x) * p + x * q;
    xFloat const fTop = (1.0f - x) * r + x * s;
    return fBottom * (1.0f - y) + fTop * y;
}

xFloat xSmoothTimeLerp(xFloat current, xFloat target, xFloat speed, xFloat dt, xFloat epsilon)
{
    if (speed == 0.0f || std::fabs(current - target) < epsilon)
        return target;
    xFloat const k = speed * dt;
    return k * target + (1.0f - k) * current;
}

xFloat xModuloInc(xFloat v, xFloat step, xFloat min)
{
    return _Wrap(v, step, min, [](int) {});
}

xFloat xModuloInc(xFloat v, xFloat step, xFloat min, int& counter)
{
    return _Wrap(v, step, min, [&counter](int delta) { counter += delta; });
}

xFloat xASin(xFloat v)
{
    return std::asin(v);
}

xFloat xACos(xFloat v)
{
    return std::acos(v);
}

xFloat xFadeInOutValue(xFloat t, xFloat inStart, xFloat inEnd, xFloat outStart, xFloat outEnd, xFloat outside,
                       xFloat inside)
{
    if (t <= inStart || t >= outEnd)
        return outside;
    // When the ramps do not overlap, one of zero length divides by 0, but its value is not
    // returned: t is already past inEnd, or still before outStart.
    xFloat const a = (t - inStart) / (inEnd - inStart);
    xFloat const fRising = a * inside + (1.0f - a) * outside;
    xFloat const b = (t - outStart) / (outEnd - outStart);
    xFloat const fFalling = b * outside + (1.0f - b) * inside;
    // Each ramp runs on past its own end here. Rising over 0 to 6 and falling over 4 to 10, from 0
    // to 1, t = 7 gives about 1.17 and 0.5, so 0.5 is returned.
    if (outStart < inEnd)
        return fRising < fFalling ? fRising : fFalling;
    if (t <= inEnd)
        return fRising;
    if (t < outStart)
        return inside;
    return fFalling;
}

namespace xMath
{
xFloat SingleCos(xFloat t, xFloat period)
{
    if (t < 0.0f || t > period)
        return 0.0f;
    return std::cos(c_fTwoPi * t / period);
}

xFloat SingleCos(xFloat t, xFloat period, xFloat amplitude)
{
    return SingleCos(t, period) * amplitude;
}
} // namespace xMath
