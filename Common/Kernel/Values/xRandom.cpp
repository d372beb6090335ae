// Draws of the linear congruential generator.
#include "Common/Kernel/Values/xRandom.h"

int xCRandom::GetInt(int max)
{
    xUInt32 const uRaw = GetRaw();
    // max + 1 would be a modulo by 0 at -1; in unsigned form INT_MAX + 1 does not overflow.
    if (max < 0)
        return 0;
    return int(uRaw % (xUInt32(max) + 1u));
}

xFloat xCRandom::GetFloat(xFloat a, xFloat b)
{
    return a + (b - a) * GetUnit();
}

xFloat xCRandom::GetFloatAround(xFloat centre, xFloat spread)
{
    xFloat const fLow = centre - spread;
    xFloat const fHigh = centre + spread;
    return fLow + (fHigh - fLow) * GetUnit();
}

xFloat xCRandom::GetFloatAroundZero(xFloat spread)
{
    return 2.0f * spread * GetUnit() - spread;
}
