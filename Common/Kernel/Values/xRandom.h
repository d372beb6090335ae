// The engine's pseudo-random generator: a linear congruential sequence fully
// determined by its seed, so effects and choices replay identically.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCRandom
{
public:
    static constexpr xUInt32 c_uMultiplier = 214013u;
    static constexpr xUInt32 c_uIncrement = 2531011u;
    static constexpr xUInt32 c_uRawMax = 0x7FFFu;
    // The single-precision value of 1 / 32767: unit draws reach both 0 and 1.
    static constexpr xFloat c_fRawToUnit = 0.000030518509f;

    constexpr xCRandom() : m_uSeed(1) {}
    constexpr explicit xCRandom(xUInt32 seed) : m_uSeed(seed) {}

    xUInt32 GetSeed() const { return m_uSeed; }
    void SetSeed(xUInt32 seed) { m_uSeed = seed; }

    // Every draw below makes exactly one step.
    // The raw draw: 0 to 32767.
    xUInt32 GetRaw()
    {
        m_uSeed = m_uSeed * c_uMultiplier + c_uIncrement;
        return (m_uSeed >> 16) & c_uRawMax;
    }
    // 0 to 1, both inclusive.
    xFloat GetUnit() { return xFloat(GetRaw()) * c_fRawToUnit; }
    // 0 to max inclusive; a maximum below 0 gives 0.
    int GetInt(int max);
    // a to b inclusive.
    xFloat GetFloat(xFloat a, xFloat b);
    xFloat GetFloatAround(xFloat centre, xFloat spread);
    xFloat GetFloatAroundZero(xFloat spread);

private:
    xUInt32 m_uSeed;
};

// A generator with the range it draws floats in.
class xCRandomFloat
{
public:
    constexpr xCRandomFloat() : m_oRandom(), m_fMin(0.0f), m_fMax(1.0f) {}
    constexpr xCRandomFloat(xFloat min, xFloat max, xUInt32 seed) : m_oRandom(seed), m_fMin(min), m_fMax(max) {}

    // One draw from minimum to maximum inclusive.
    xFloat Get() { return m_oRandom.GetFloat(m_fMin, m_fMax); }

    xFloat GetMin() const { return m_fMin; }
    xFloat GetMax() const { return m_fMax; }
    void SetRange(xFloat min, xFloat max)
    {
        m_fMin = min;
        m_fMax = max;
    }
    xCRandom& GetRandom() { return m_oRandom; }
    xCRandom const& GetRandom() const { return m_oRandom; }

private:
    xCRandom m_oRandom;
    xFloat m_fMin;
    xFloat m_fMax;
};
