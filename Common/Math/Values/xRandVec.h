// Random 2-D and 3-D vectors from the engine's generator, each component
// drawn in a range, x first.
#pragma once

#include "Common/Kernel/Values/xRandom.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

class xCRandVec2
{
public:
    constexpr xCRandVec2(xFloat min, xFloat max, xUInt32 seed) : m_oRandom(seed), m_fMin(min), m_fMax(max) {}
    // Components in [0, 1].
    constexpr explicit xCRandVec2(xUInt32 seed) : xCRandVec2(0.0f, 1.0f, seed) {}

    xCVec2 Get();
    void Set(xCVec2& v) { v = Get(); }

    xCRandom m_oRandom;
    xFloat m_fMin;
    xFloat m_fMax;
};

class xCRandVec3
{
public:
    constexpr xCRandVec3(xFloat min, xFloat max, xUInt32 seed) : m_oRandom(seed), m_fMin(min), m_fMax(max) {}
    // Components in [0, 1].
    constexpr explicit xCRandVec3(xUInt32 seed) : xCRandVec3(0.0f, 1.0f, seed) {}

    xCVec3 Get();
    void Set(xCVec3& v) { v = Get(); }

    // Each component between a's and b's.
    static xCVec3 GetBetween(xCRandom& r, xCVec3 const& a, xCVec3 const& b);
    // Each component in [centre − spread, centre + spread].
    static xCVec3 GetAround(xCRandom& r, xCVec3 const& centre, xCVec3 const& spread);

    xCRandom m_oRandom;
    xFloat m_fMin;
    xFloat m_fMax;
};
