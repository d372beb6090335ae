// Where a legacy particle's alpha comes from: as emitted, from the fade
// with life, or from the colour ramp.
#pragma once

struct xSParticleColorAlphaMode
{
    enum EType : unsigned
    {
        eOpaque = 0,
        eFadeWithLife = 1,
        eColorRamp = 2
    };
    // Null past the last value.
    static char const* GetLabel(unsigned index);
};
