// A private stream with lrand48's 48-bit recurrence, so a bake draws the same
// numbers for one seed whatever else in the process draws, on any thread.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCLmRandom48
{
public:
    // As srand48(0).
    xCLmRandom48() { Seed(0); }
    explicit xCLmRandom48(xInt32 seed) { Seed(seed); }

    // As srand48: the seed's 32 bits above 0x330E.
    void Seed(xInt32 seed) { m_u64State = (xUInt64(xUInt32(seed)) << 16) | 0x330Eu; }
    // All 48 bits of the state at once.
    void SetState(xUInt64 state) { m_u64State = state & c_u64Mask; }
    xUInt64 GetState() const { return m_u64State; }

    // The next draw in [0, 2^31), as lrand48 gives.
    xInt32 Draw()
    {
        m_u64State = (m_u64State * 0x5DEECE66Dull + 0xBu) & c_u64Mask;
        return xInt32(m_u64State >> 17);
    }
    // (r mod 1000) × 0.001 − 0.5: a value in [−0.5, 0.499].
    float DrawCentered() { return float(Draw() % 1000) * 0.001f - 0.5f; }

private:
    static constexpr xUInt64 c_u64Mask = (xUInt64(1) << 48) - 1;

    xUInt64 m_u64State = 0;
};
