// Small float functions used across the engine: rounding, interpolation,
// wrapping and fade envelopes (all single precision).
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// Float to integer toward zero as the device converts: out-of-range values
// saturate and NaN gives 0 (such a conversion is undefined in C++).
xUInt xFloatToUIntSaturated(xFloat v);
xInt xFloatToIntSaturated(xFloat v);

// v rounded to d decimals (0 to 5; more count as 5), exact halves going up.
xFloat xRoundFloatDecimals(xFloat v, xUInt d);
// The nearest whole number, exact halves going down; negative values always
// take the floor. Results beyond the target type saturate (negatives give 0).
xUInt xRoundFloatToUInt(xFloat v);
xInt xRoundFloatToInt(xFloat v);
xUInt xRoundFloatToUIntFloor(xFloat v);
xUInt xRoundFloatToUIntCeil(xFloat v);

// Bilinear blend of the corners p (0, 0), q (1, 0), r (0, 1), s (1, 1) at (x, y).
xFloat xLerp4(xFloat p, xFloat q, xFloat r, xFloat s, xFloat x, xFloat y);
// One step of current towards target at speed × dt, not clamped; the target
// itself when speed is 0 or the two are closer than epsilon.
xFloat xSmoothTimeLerp(xFloat current, xFloat target, xFloat speed, xFloat dt, xFloat epsilon);

// v brought into min to min + step by whole steps (a step of 0 or less leaves
// v as it is). The counter form adds 1 per step added and subtracts 1 per step removed.
xFloat xModuloInc(xFloat v, xFloat step, xFloat min);
xFloat xModuloInc(xFloat v, xFloat step, xFloat min, int& counter);

xFloat xASin(xFloat v);
xFloat xACos(xFloat v);

// An envelope rising from outside to inside between inStart and inEnd and
// falling back between outStart and outEnd; when the ramps overlap the lower wins.
xFloat xFadeInOutValue(xFloat t, xFloat inStart, xFloat inEnd, xFloat outStart, xFloat outEnd, xFloat outside,
                       xFloat inside);

namespace xMath
{
// One period of a cosine, cos(2π t / period) for t in 0 to period, else 0.
xFloat SingleCos(xFloat t, xFloat period);
xFloat SingleCos(xFloat t, xFloat period, xFloat amplitude);
} // namespace xMath
